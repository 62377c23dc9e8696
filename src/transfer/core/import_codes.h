#pragma once
// What the code-list sections of the take-overs do alike (partners,
// objects and articles of the stock workbooks, the registers of a cash
// book): the codes a table holds when a section reads it, a row's first
// unreadable cell named as left out, and the question whether the rows
// already stored are overwritten.
//
//   ResultOf<QSet<qint64>> known = storedCodes(cx.db, "SELECT dobKluc FROM dDobkup");
//   if (leftOutUnreadable(cx, row, {'B', 'C'})) continue;
//   const bool overwrite = mayOverwrite(cx, existing, kAskOverwritePartners, "partnerot");
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <initializer_list>
#include <vector>

#include "common/core/messages.h"
#include "common/core/result.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/stock_import.h"

namespace dx::transfer {

// The whole-number codes of the first column of the rows `sql` reads; a
// failure under `title`.
ResultOf<QSet<qint64>> storedCodes(const QSqlDatabase& db, const char* sql,
                                   const QString& title = QString::fromLatin1(kTitleGreskaCitanje));
// The texts of the first column of the rows `sql` reads with `values`, as
// codes compare (value::codeKey).
ResultOf<QSet<QString>> storedKeys(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                                   const QString& title);
// The stored values of `columns` of each row of `table`, by the row's
// whole-number `key`; and whether such a row holds `values` already, as the
// columns store them (value::sameStored): a rewrite of it is no change and
// is not counted as one.
ResultOf<QHash<qint64, QVariantList>> storedRows(const QSqlDatabase& db, const QString& table, const QString& key,
                                                 const QStringList& columns, const QString& title);
bool holdsAlready(const QString& table, const QStringList& columns, const QVariantList& held,
                  const QVariantList& values);
// Every stored article code (dArtikal) under its key as codes compare.
ResultOf<QHash<QString, QString>> storedArticleCodes(const QSqlDatabase& db);

// What column A makes of a row of a code list: its heading ("SIFRA"), the
// end of the list (empty), or a row of it.
enum class ListRow { Data, Heading, End };
ListRow listRowKind(const QString& a);
// A row of a code list as its section starts on it: shown in the progress
// text with the code as `shownCode` and column B cut to `nameWidth`.
ListRow listRowStart(StockImport& cx, int row, const QString& shownCode, int nameWidth);

// The first cell of `columns` in `row` the reader could not read, named in
// cx.leftOut with the reader's reason; true when there is one.
bool leftOutUnreadable(StockImport& cx, int row, std::initializer_list<char> columns);

// A row of a list whose code is stored already: its sheet row and its code
// as the report names it.
struct StoredRow {
  int row = 0;
  QString shownKey;
};
// Whether the `existing` rows may be overwritten: level 3 and a yes to
// `question` (%1 how many); otherwise each is named in cx.leftOut, `what`
// ("partnerot") saying that it stays.  False without existing rows.
bool mayOverwrite(StockImport& cx, const std::vector<StoredRow>& existing, const char* question, const char* what);

}  // namespace dx::transfer
