#pragma once
// The lines of an outlet purchase as its window saves them: the dMater row
// of a line, the document model every line is saved through (one save per
// line, one transaction each), and the totals of its lines.
//
// A save checks inside its transaction, before anything is written
// (materials/core/receipt_document.h with the outlets' switches): the
// access level of dozPriemProd (2 to add a line, 3 to change, 4 to delete),
// the posted guard of the outlet (isPurchasePosted: the journal of the
// kind's journal kind under outletJournalNumber), the period lock of
// every date written, changed or deleted, the codes the lines name, the
// stock of the outlet for the lines of an issue (kinds 40 to 79) at the
// moving average of the outlets, what lines removed or rewritten leave in
// stock, and for a number opened as new that no other station has taken it
// (the next number then taken inside the transaction, takeOutletNumber).
// After a line is changed or deleted the stored dependent costs are spread
// again over the stored lines in the same transaction, a changed line
// taking its share.
//
//   auto rules = hospitality::purchaseRules(firma().DozvoliKorisnik, vidNalog, today);
//   doc::Document doc(hospitality::purchaseDocumentDef(rules));
//   doc.load(db, materials::documentKey(key));
//   doc.addLine(hospitality::toPurchaseDocLine(hospitality::purchaseRow(head, stavka, in)));
//   if (!reportResult(doc.save(db))) doc.revert();
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <memory>

#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "hospitality/core/purchase.h"
#include "materials/core/doc_rights.h"
#include "materials/core/receipt.h"
#include "materials/core/receipt_document.h"

namespace dx::hospitality {

// The head of a purchase as its boxes hold it, beyond PurchaseHead.
struct PurchaseDocHead {
  PurchaseHead head;
  QDate orgDatum;
  QString zabeleska;
  QString deviza;  // empty: "MKD"
  double kurs = 0;
};

// What the line boxes hold.
struct PurchaseLineInput {
  QString artikal;
  QString edm;
  qint64 grupa = 0;
  double kolicina = 0;
  Money faktCena;  // the price box: net of discount and VAT, in denars
  Money ddv;       // the VAT box
  qint64 tarifa = 0;
  double procent = 0;
  Money rabatIzn;  // customs per unit (the hidden customs box)
  double rabatProc = 0;
  Money devCena;
};

// The row of a line: the head on it, no business unit, packages, sale
// price or profit centre ("  "), the dependent costs 0 until they are
// spread, the second and third discounts 0, "MKD" without a currency, the
// journal number outletJournalNumber.
materials::MaterLine purchaseRow(const PurchaseDocHead& head, int stavka, const PurchaseLineInput& in);
// The row as a line of the document model (keeping its journal number).
doc::Line toPurchaseDocLine(const materials::MaterLine& row);

std::shared_ptr<materials::ReceiptRules> purchaseRules(const RightsRow& rights, const QString& vidNalog,
                                                       const QDate& today);
doc::DocumentDef purchaseDocumentDef(std::shared_ptr<materials::ReceiptRules> rules);

// The totals of the lines: materials::totalsOf(doc).

}  // namespace dx::hospitality
