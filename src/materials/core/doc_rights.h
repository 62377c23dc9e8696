#pragma once
// The access level a write of stock documents needs, per area: adding 2,
// changing 3, deleting 4, each refused with the area's own text.  The
// receipt windows test dozPriemMat, the goods-invoicing windows
// dozFakturiMat; the copy and change windows test the field of the review
// that opened them.  An area whose documents are posted under journals of
// their own (the outlets' purchases) names its posted test and journal
// number too; the others follow the stock documents' (journal_number.h).
#include <QSqlDatabase>
#include <QString>

#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::materials {

struct DocKey;

// Whether the document's journal exists, under the journal kind of its kind.
using PostedTest = ResultOf<bool> (*)(const QSqlDatabase& db, const DocKey& key, const QString& vidNalog);
// The journal number the lines of a document carry (matBrojNalog).
using JournalNumberOf = qint64 (*)(int store, const QString& brojDok);

struct DocRights {
  const char* field;
  const char* msgAdd;
  const char* msgChange;
  const char* msgDelete;
  PostedTest posted = nullptr;              // nullptr: isPosted of journal_number.h
  JournalNumberOf journalNumber = nullptr;  // nullptr: journalNumberValue
  // The kinds of the stock transfers (45 and 5, 55 and 15, ...) are the two
  // sides of one transfer, changed together; in an area where those kinds
  // mean other documents (an outlet's purchase 5, its issue 45) they do not.
  bool transferSides = true;
  // A kind's numbers run over every store, so that no two documents of a
  // kind share one; an area whose numbers begin with their store's digit
  // (the outlets' purchases) counts them per store and kind.
  bool numbersPerStore = false;
};

inline constexpr DocRights kReceiptRights{"dozPriemMat", "Nemate dozvola za vnesuvanje vo Priemot vo Materijalno",
                                          "Nemate dozvola za promena vo Priemot vo Materijalno",
                                          "Nemate dozvola za brisenje vo Priemot vo Materijalno"};
inline constexpr DocRights kInvoiceRights{"dozFakturiMat", "Nemate dozvola za vnesuvanje vo Fakturite vo Materijalno",
                                          "Nemate dozvola za promena vo Fakturite vo Materijalno",
                                          "Nemate dozvola za brisenje vo Fakturite vo Materijalno"};

// Ok when the user's level of the area reaches `level` (2 add, 3 change,
// 4 delete); else the refusal with the area's text.
Result checkDocRight(const RightsRow& rights, const DocRights& area, int level);

}  // namespace dx::materials
