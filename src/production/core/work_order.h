#pragma once
// Work orders: one row of DrabNalozi per order line, the order's head
// (date, issuer, executor) written on each line.  The window holds an order
// as a Document (highest line first) and writes each line as it is saved.
// Every save tests inside its transaction: the access level of dozRabNalozi
// (2 a line added, 3 changed, 4 deleted), the period lock of every date it
// writes or deletes, the posted guard (the order's requisition posted), the
// product in the catalogue, the issuer and executor among the persons
// (dProdavaci; an executor left empty is kNoExecutor, nobody); a new order
// whose number another station has taken meanwhile takes the next free
// number.
//
//   doc::Document order(workOrderDef(firma().AktivnaGodina));
//   order.load(db, workOrderKey("10001/25"));
//   std::vector<BoxRefusal> r = workOrderLineRefusals(boxes);
//   order.addLine(workOrderLine(order, boxes));  reportResult(order.save(db));
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "common/core/doc/document.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "production/core/needs.h"
#include "production/core/production_rules.h"

namespace dx::production {

doc::DocumentDef workOrderDef(int activeYear);
QVariantMap workOrderKey(const QString& broj);

// The executor stored when the box was left empty.
inline constexpr int kNoExecutor = 9999;

// The boxes of an order line as typed.
struct WorkOrderBoxes {
  QString broj, datum, izdavac, izvrsitel, artikal, edm, kolicina, normativ, pocetok;
};

// The save's tests in order, every one run: product, number ("0" or empty),
// issuer and executor (empty, or no whole number), quantity (no number, or
// none a line may carry, value::isQuantity: "vnesete KOLICINA"), variant
// (no whole number from 1: "vnesete NORMATIV"), the order date and the
// planned start (no date).
std::vector<BoxRefusal> workOrderLineRefusals(const WorkOrderBoxes& boxes);

// A line of `order` from the boxes (which passed the tests); the number as
// the document proposes it.
doc::Line workOrderLine(const doc::Document& order, const WorkOrderBoxes& boxes);

// The order number a new order proposes (the numbering module's counter).
ResultOf<QString> proposeWorkOrder(const QSqlDatabase& db, int activeYear);

// The head of a stored order from its highest line: date, issuer, executor;
// and the next line number.
struct OrderHead {
  bool exists = false;
  QDate datum;
  qint64 izdavac = 0, izvrsitel = 0;
  qint64 nextStavka = 1;
};
OrderHead orderHead(const doc::Document& order);

// The name of a person (dProdavaci), nullopt when none has the code (or
// the code is no whole number).  A failed read is reported as a read error.
ResultOf<std::optional<QString>> personName(const QSqlDatabase& db, const QString& code);

// ---- the review --------------------------------------------------------------------------

// A person code of 99999 or more: every person.
inline constexpr qint64 kAllPersons = 99999;

enum class OrderSort { Dokument, Datum, Izdavac, Izvrsitel };

struct OrderFilter {
  QDate od, doo;
  qint64 izdavac = kAllPersons, izvrsitel = kAllPersons;
  OrderSort sort = OrderSort::Datum;
};

// The review's list: one row per order and distinct date, issuer and
// executor (both persons in dProdavaci), in the period, ascending by the
// chosen column: rabBrojNalog, rabDatum, rabIzdavac, ImeIzdavac,
// ImeIzvrsitel, rabIzvrsitel.
struct OrderListSql {
  QString sql;
  QVariantList params;
};
OrderListSql orderListSql(const OrderFilter& filter);
// The lines of one order whose product is in the catalogue, by line number:
// rabStavka, rabArtikal, artOpis, rabEdm, rabKolicina, rabNormativ,
// rabPocetok.
OrderListSql orderLinesSql(const QString& broj);

// Deletes every line of the order in one transaction: level 4 of
// dozRabNalozi, refused for an order whose requisition is posted and for a
// line dated in a locked month.  The lines deleted.
ResultOf<int> deleteWorkOrder(const QSqlDatabase& db, const QString& broj);
QString deleteWorkOrderQuestion(const QString& broj);

// ---- prints of the review -------------------------------------------------------------

// "pregled": the list (crRabNaloziPregl), selected by the period and the
// person codes as they stand in the boxes.
QString orderListFormula(qint64 izdavac, qint64 izvrsitel);
struct OrderListPrint {
  QDate od, doo;
  QString izdavac, izvrsitel;          // the boxes' texts
  QString imeIzdavac, imeIzvrsitel;    // the name boxes
  QString picked;                      // the picked order number (" " when none)
};
report::Launch orderListLaunch(const OrderListPrint& p);
// "rab.nalog": one order with its needs (crRabNalog); the persons are the
// picked order's; the needs go into Izlez (izlezRows) before it runs.
struct OrderPrint {
  QDate od, doo;
  QString broj;
  qint64 izdavac = 0, izvrsitel = 0;
  QString imeIzdavac, imeIzvrsitel;
};
report::Launch orderLaunch(const OrderPrint& p);
// Writes the needs rows into Izlez (emptied first); false after telling the
// user when it fails.
bool fillIzlez(const Needs& needs);

}  // namespace dx::production
