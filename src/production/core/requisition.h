#pragma once
// The requisition of raw materials into production: a document of the giving
// store (kind 44, an issue) whose every line has its pair in the receiving
// store (kind 4, a receipt) under the same number and line number, each row
// naming the other store in matPartner and the other kind in matPaketi, both
// at the giving store's average purchase cost on the document date.
//
// The window holds the issue side in the document kit's model; its save
// writes the receipt row of every line added and deletes the receipt row of
// every line removed, in the same transaction.  Inside it, before anything
// is written: the rights of dozTrebuvanja (2 to add a line, 4 to delete
// one), the posted guard (journal "TREB"), the period lock of every date
// written or deleted, the codes the lines name, a quantity on every line
// added (value::isQuantity), the stock of each article added as stored at
// that moment, and for a line removed what its receipt row leaves in the
// receiving store (materials/core/stock_left.h: NoStock when it went into
// production since).
//
//   auto rules = std::make_shared<RequisitionRules>();
//   rules->rights = firma().DozvoliKorisnik; rules->profil = firma().ProfilFirma;
//   doc::Document doc(requisitionDocumentDef(rules));
//   doc.load(db, requisitionKey(1, "10001/26"));
//   ResultOf<RequisitionCost> c = requisitionCost(db, 1, "A1", datum);     // stock and price shown
//   doc.addLine(materials::toDocLine(requisitionRows(in, doc.proposedLineNumber()).first));
//   if (!reportResult(doc.save(db))) doc.revert();
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <utility>

#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/receipt.h"
#include "materials/core/transfer.h"

namespace dx::production {

inline constexpr int kIssueKind = 44;
inline constexpr int kReceiptKind = 4;
inline constexpr int kRawStore = 1;
inline constexpr int kProductionStore = 2;
inline constexpr const char* kVidNalogTreb = "TREB";
inline constexpr const materials::TransferKinds& kReqKinds = materials::kRequisition;
inline constexpr const materials::DocRights& kRequisitionRights = materials::kTransferRights;

// ---- numbering --------------------------------------------------------------------------

// The proposal for the number box: the last digit of the giving store,
// "0001/" and the year's two digits when the store has no requisition; else
// the highest number's value plus 1 in five digits, "/" and the year's digits.
ResultOf<QString> proposeRequisitionNumber(const QSqlDatabase& db, int giving, const QDate& today);

// ---- posted guard -----------------------------------------------------------------------

// The requisition window's test: journal "TREB" under the number's journal
// number in the company profile (composed under ProfilPelmora).
ResultOf<bool> isRequisitionPosted(const QSqlDatabase& db, const QString& broj, const QString& profil);
// The work order's test: journal "TREB" under the number's value, whatever
// the profile.
ResultOf<bool> isOrderRequisitionPosted(const QSqlDatabase& db, const QString& broj);

// ---- stock and cost of a line ------------------------------------------------------------

struct RequisitionCost {
  double stock = 0;  // quantity in the giving store on the date
  Money cena;        // average purchase cost; 0 without an average
};
// Every earlier row of the store counts, the requisition's own issue rows
// included: incoming kinds at their full cost, outgoing at their price.
ResultOf<RequisitionCost> requisitionCost(const QSqlDatabase& db, int giving, const QString& article,
                                          const QDate& date);

// ---- the rows of a line ---------------------------------------------------------------------

struct RequisitionLine {
  int giving = kRawStore;
  int receiving = kProductionStore;
  QString broj;
  QDate datum;
  QString artikal;
  QString edm;
  double kolicina = 0;
  qint64 grupa = 0;
  qint64 tarifa = 0;
  double procent = 0;  // VAT rate of the tariff
  Money cena;          // the average purchase cost
};
// VAT per unit: price x rate / 100, to four decimals.
Money requisitionVat(Money cena, double procent);
// The issue row and the receipt row of line `stavka`.
std::pair<materials::MaterLine, materials::MaterLine> requisitionRows(const RequisitionLine& line, int stavka);

// ---- the document ---------------------------------------------------------------------------

enum class RequisitionRefusal { NoRight = 1, Locked, Posted, BadNumber, BadQuantity, NoStock, Missing, NumberTaken };

// What a save checks with; the window keeps it current.  A document opened
// as new whose number another station has taken since is refused
// (NumberTaken) with the next free number left in nextNumber.
struct RequisitionRules {
  RightsRow rights;
  QString profil;
  QDate today;
  QString nextNumber;
};
doc::DocumentDef requisitionDocumentDef(std::shared_ptr<RequisitionRules> rules);
// The key of the issue side.
QVariantMap requisitionKey(int giving, const QString& broj);

// The running total of the document: quantity x price of every issue row.
Money requisitionTotal(const doc::Document& doc);

}  // namespace dx::production
