#pragma once
// One dKniga row as both invoice books read and write it: the columns of the
// entry itself, with room for the columns a book keeps beside them.
//
//   QSqlQuery q(db);
//   run(q, bookSelect(", kniVidNalog") + "WHERE kniVid = ? AND kniStavka = ?", {1, 7});
//   if (q.next()) { BookEntry e = bookEntryFromRow(q); QString vid = q.value(kBookColumnCount).toString(); }
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "common/core/result.h"
#include "vat/core/invoice_book.h"

namespace dx::vat {

// How many columns bookSelect() reads before the extra ones.
inline constexpr int kBookColumnCount = 27;

// "SELECT <the entry's columns><extra> FROM dKniga " (extra begins with a
// comma when given).
QString bookSelect(const char* extra = "");

// The entry of a row read with bookSelect(): the journal number is the
// archive number, the journal kind and VAT accounts are the side's.
BookEntry bookEntryFromRow(const QSqlQuery& q);

// Inserts or updates (by side and entry number) the row: the archive number
// `arhBroj`, the archive, invoice, partner and unit columns always; with
// `amounts` the accounts, amounts, bases, VAT and note too, followed by the
// extra columns and their values.
Result writeBookRow(const QSqlDatabase& db, const BookEntry& e, qint64 arhBroj, bool insert, bool amounts,
                    const QStringList& extraCols = {}, const QVariantList& extraVals = {});

}  // namespace dx::vat
