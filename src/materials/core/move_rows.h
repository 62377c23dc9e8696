#pragma once
// The stock rows (dMater) of a document that moves goods between stores or
// turns some goods into others: a transfer, a requisition, production, a
// cutting, an outlet's transfer or semi-products.  Each is one or more sides
// (a store and a kind under one number); a line is a row of a side and the
// rows of another side that go with it.  What every such writer does alike:
//
//   const ResultOf<int> top = highestLine(db, store, kind, broj);     // the next line follows it
//   MaterLine row = movedRow({.store = 3, .kind = 6, .broj = broj, ...});
//   saved.read = afterLineSave(db, read, sidePlaces({{3, 6}, {1, 46}}, broj));
//   deleteLineRows(db, {productWhere, productValues}, {componentsWhere, componentsValues}, refusals);
//   deleteWithOtherSides(db, store, kind, broj, review);                 // a review's delete
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "common/core/doc/as_read.h"
#include "common/core/messages.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "materials/core/doc_texts.h"
#include "materials/core/receipt.h"

namespace dx::materials {

class StockLeft;

// The rows of one side: its store, kind and number.
inline constexpr const char* kSideWhere = "matMagacin = ? AND matVidDok = ? AND matBrojDok = ?";

// The highest line of a side (0: none).
ResultOf<int> highestLine(const QSqlDatabase& db, int store, int kind, const QString& broj);
// Whether the side has rows.
ResultOf<bool> sideHasRows(const QSqlDatabase& db, int store, int kind, const QString& broj);

// `d` added to `dates` when it is a date not among them yet.
void addDate(std::vector<QDate>& dates, const QDate& d);
// The distinct dates of the rows selected.
ResultOf<std::vector<QDate>> rowDates(const QSqlDatabase& db, const QString& where, const QVariantList& values);

// What a document window shows of a side: how many lines, the highest and
// its date, the quantity x price of its rows added up.
struct SideSums {
  int lines = 0;
  int highestLine = 0;
  QDate datum;
  Money total;
};
ResultOf<SideSums> sideSums(const QSqlDatabase& db, int store, int kind, const QString& broj);

// Where a document's lines are (doc/as_read.h): a part per side under the
// number, each line carrying the `shared` head columns.
struct Side {
  int store = 0;
  int kind = 0;
};
std::vector<doc::LinesPlace> sidePlaces(const std::vector<Side>& sides, const QString& broj,
                                        const QStringList& shared = {"matPartner", "matDatum"});
// The document as a line's save leaves it, for the next line's save: as
// read when every side had lines then, else read again (a side begun now).
ResultOf<doc::AsRead> afterLineSave(const QSqlDatabase& db, const doc::AsRead& read,
                                    const std::vector<doc::LinesPlace>& places);

// A row of a moving document: its side, line and date (due and original
// date alike), the store and kind of the other side it names (matPartner,
// matPaketi), its journal number and the article's values; the blanks of
// the unused texts and the currency as every such row stores them.
struct MovedRow {
  int store = 0, kind = 0, stavka = 0;
  qint64 partner = 0, paketi = 0;  // the other side's store and kind
  QString broj, artikal, edm;
  QDate datum;
  qint64 brojNalog = 0, grupa = 0, tarifa = 0;
  double kolicina = 0, procent = 0;
  Money cena;  // matFaktCena
};
MaterLine movedRow(const MovedRow& r);

// Whether a stock row of `kind` whose matPaketi holds `paketi` is a side of
// a move between stores (movedRow): a transfer (45 and 5, 55 and 15, 56 and
// 16, an outlet's 46 and 6), a requisition (44 and 4), finished goods (46
// and 6) or a cutting (48 and 8).  Its matPartner holds a store, never a
// partner: the cards name the store (dDelObj) there.
bool namesStore(qint64 kind, qint64 paketi);

// How a family's deletes refuse: the codes of its own enum and the icon of
// its lock refusal.  A code of 0 leaves that test out (notFound: a line
// without rows is deleted as nothing).
struct MoveRefusals {
  int locked = 0;
  MsgIcon lockedIcon = MsgIcon::Critical;
  int noStock = 0;
  int notFound = 0;
  int posted = 0;
};
// The period lock of the dates, refused under the family's code and icon.
Result checkLockedAs(const QSqlDatabase& db, const std::vector<QDate>& dates, const MoveRefusals& how);
// What a delete leaves in stock (stock_left.h), refused under the family's code.
Result checkStockLeftAs(const StockLeft& left, const QSqlDatabase& db, const MoveRefusals& how);
// The posted guard of a document of another kind (a receipt listed in a
// production review): the journal of its kind (journal_number.h).
Result checkKindPosted(const QSqlDatabase& db, const QString& broj, int kind, const QString& profil,
                       const MoveRefusals& how);

// A part of the rows a delete takes.
struct RowsWhere {
  QString where;
  QVariantList values;
};
// Inside the caller's transaction, after its right and posted guard: a line
// and the rows that go with it (the components or pieces that name it)
// deleted under the locks of their dates and the stock they leave; refused
// (how.notFound) when the line has no rows.  A failed read or delete is
// reported as a failed delete.
Result deleteLineRows(const QSqlDatabase& db, const RowsWhere& line, const RowsWhere& withIt, const MoveRefusals& how);

// A review's delete of the document listed (store, kind, number) with the
// other sides its rows name back (their matPartner and matPaketi naming
// this store and kind), inside the caller's transaction after its right.
struct ListedDelete {
  MoveRefusals how;
  // The refusal when the listed side has no rows.
  QString missingText = kMsgLineNotFound;
  // Whether the kind a listed row names (matPaketi) is another side of it.
  std::function<bool(int otherKind)> isOtherSide;
  // The posted guard, once the listed rows are found.
  std::function<Result()> checkPosted;
  // The title a failed delete is reported under; empty: each step's own.
  QString deleteTitle = kTitleGreskaBrisenje;
};
ResultOf<int> deleteWithOtherSides(const QSqlDatabase& db, int store, int kind, const QString& broj,
                                   const ListedDelete& d);

}  // namespace dx::materials
