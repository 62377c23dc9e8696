#pragma once
// Whole warehouse documents, as the review acts on them: a copy into a new
// document, a change of the header on every line and a delete.  Each is one
// transaction under the rights of the kind it writes (a copy 2, a change 3,
// a delete 4) and the period locks of every date it touches; a refusal
// writes nothing.
//
//   CopyTarget t{1, 41, "00007/13", datum, dospeva, 5, 0, " ", "Prevoznik", "SK-1234-AB"};
//   Result r = copyDocument(bazaFirma(), rights, {1, 41, "00003/13"}, t);
//   // r.messages(): every reason the copy was refused, the last one kMsgCopyFailed
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "common/core/doc/as_read.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::warehouse {

struct WarehouseDocKey {
  int magacin = 0;
  int vidDok = 0;
  QString broj;
};

inline constexpr const char* kMsgCopyFailed = "Kopiranjeto na dokumentot  NE  E  USPESNO !!!";
inline constexpr const char* kTitleNumberTaken = "ZAFATEN  BROJ  NA  DOKUMENT !!!";
inline constexpr const char* kTitleShortStock = "Nemate dovolna kolicina vo magacin !!!";
inline constexpr const char* kMsgNoDocument = "Dokumentot ne postoi ili vo megjuvreme e izbrisan.";

enum class WholeRefusal { NoRight = 1, BadValue, NumberTaken, NoStock, Locked, NoDocument };

struct CopyTarget {
  int magacin = 0;
  int vidDok = 0;
  QString broj;
  QDate datum, dospeva;
  qint64 partner = 0;
  qint64 patnik = 0;
  QString profCentar = " ";
  QString prevoznik, vozilo;
};

// The question asked before a copy.
QString copyQuestion(const WarehouseDocKey& source);
// Copies the source's lines into the target: the line numbers, articles,
// quantities, prices and source document of each line unchanged, the head
// of the target on every line.  Refused when the target number exists, or
// another store's document of the kind carries it (a kind's numbers run
// over every store), when
// a date of the target is no date or its month is locked, when the store,
// kind, partner (0: none), business unit (0: none) or an article written has
// no row in its code list, and, for a target
// kind of 40 to 79, when any article's lines together need more than its
// stock in the target warehouse on the target date; every such reason is
// one message, followed by kMsgCopyFailed.
Result copyDocument(const QSqlDatabase& db, const RightsRow& rights, const WarehouseDocKey& source,
                    const CopyTarget& target);

struct HeaderChange {
  qint64 partner = 0;
  QDate datum, dospeva;
  qint64 patnik = 0;
  QString profCentar = " ";
  QString orgDokum;
  // The carrier and vehicle; a note is rewritten from them only when they
  // differ from what the window was opened with, so that a receipt's free
  // note survives a change of its date.
  QString prevoznik, vozilo;
  bool noteTouched = false;
};

QString changeQuestion(const WarehouseDocKey& key);
// Writes the head on every line of the document.  Refused for a partner
// without a row (or 0), a business unit other than 0 without a row, a
// profit centre other than one blank without a row, dates that are no
// dates, a locked month of the old or the new date, and a receipt moved
// later than the issues of its goods (materials/core/stock_left.h,
// WholeRefusal::NoStock).  `read` is the document as the window read it
// (headerPlace): a line added, removed or given another head since refuses
// the change with doc::documentChanged(), nothing written.
Result changeHeader(const QSqlDatabase& db, const RightsRow& rights, const WarehouseDocKey& key,
                    const HeaderChange& h, const doc::AsRead& read = {});
// Where the lines of a document are, and the head changeHeader writes over
// them, counted: the change window keeps it as read.
doc::LinesPlace headerPlace(const WarehouseDocKey& key);

QString deleteQuestion(const WarehouseDocKey& key);
// Deletes every line of the document; refused when a line's month is
// locked, and for a receipt whose goods have gone out since
// (materials/core/stock_left.h, WholeRefusal::NoStock).
Result deleteDocument(const QSqlDatabase& db, const RightsRow& rights, const WarehouseDocKey& key);

}  // namespace dx::warehouse
