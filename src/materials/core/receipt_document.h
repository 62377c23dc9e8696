#pragma once
// A stock document of dMater in the document kit's model (doc::Document):
// the receipt window holds its document in it and writes every line through
// its save, and the line writes of receipt.h run on it too.  A save checks,
// inside its transaction and before anything is written:
//   - the rights of dozPriemMat: 2 to add a line, 3 to change one, 4 to
//     delete one;
//   - the posted guard (journal_number.h);
//   - a quantity (value::isQuantity: above 0 to four decimals) and a date
//     on every line added or changed;
//   - the article, partner, business unit, store and document kind of the
//     lines written have their rows (common/core/code_check.h);
//   - the period lock on the date of every line added, changed (before and
//     after) or deleted;
//   - for lines added to a document of an outgoing kind (40 to 79, not a
//     consignment sale): each article's quantity against its stock as
//     stored at that moment (WriteRefusal::NoStock, "Na zaliha imate samo:
//     ..."), so that two stations cannot both take the last pieces;
//   - for lines removed or rewritten (a lower quantity, another article,
//     a later date): what they leave in stock (stock_left.h), so that a
//     receipt whose goods went out since is not taken back;
//   - for a document opened as new: that no other station has written lines
//     under its number since (else WriteRefusal::NumberTaken, with the next
//     free number left in ReceiptRules::nextNumber).
// A line added to a document that another station deleted, or whose head
// (partner and dates) it changed, since the model read it is refused and
// the model reads the document again (document.h).
// After the lines are written, inside the same transaction, a changed line
// has its dependent cost spread again from the receipt's stored cost rows
// over its stored lines, and a changed import line keeps its customs and its
// customs VAT.
//
//   auto rules = std::make_shared<ReceiptRules>();
//   doc::Document doc(receiptDocumentDef(rules));
//   doc.load(db, documentKey(key));              // the working set
//   rules->rights = firma().DozvoliKorisnik; rules->vidNalog = ...;
//   doc.addLine(toDocLine(line));
//   if (!reportResult(doc.save(db))) doc.revert();
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/core/doc/document.h"
#include "common/core/session.h"
#include "common/core/numbering.h"
#include "materials/core/doc_rights.h"
#include "materials/core/receipt.h"
#include "materials/core/stock_price.h"

namespace dx::materials {

// What a save checks with.  The window keeps it current (the user's rights,
// the company profile, today's date for the next number, the kind's journal
// kind); a NumberTaken refusal writes the next free number into nextNumber.
struct ReceiptRules {
  RightsRow rights;
  QString profil;
  QDate today;
  QString vidNalog;
  QString nextNumber;
  // The area whose access level the writes need (the goods invoices:
  // kInvoiceRights), and whether its numbers count per store
  // (DocRights::numbersPerStore).
  DocRights area = kReceiptRights;
  // How the next free number is made; none: the receipts' rule
  // (proposeNumber).
  std::optional<numbering::DocNumbering> numbering;
  // A numbering of its own (the shops' "0001/21"), before `numbering`.
  std::function<ResultOf<QString>(const QSqlDatabase& db, int store, int kind)> proposeNext;
  // A changed line has its dependent cost spread again (receipts only).
  bool spreadCosts = true;
  // The stock test of lines added to a document of an outgoing kind (40 to
  // 79): the rule the stock is read by (the invoice window's option "do
  // datum na Dokument" is upToDate), and a consignment sale ("Odjavnica"),
  // which is not tested.
  AverageRule stockRule = AverageRule::invoice(true);
  bool odjavnica = false;
  // false: a quantity above the stock is only told when it is typed (the
  // shops), never refused at the save.  Lines taken back are tested
  // whatever it holds (stock_left.h).
  bool stockRefused = true;
  // The journal number the posted guard looks for; none: the document
  // number's value under the profile (journalNumber).  The outlet purchases
  // carry their store in it.
  std::function<qint64(const DocKey& key)> journalNumberOf;
};

doc::DocumentDef receiptDocumentDef(std::shared_ptr<ReceiptRules> rules);

// The key of a document as the model takes it.
QVariantMap documentKey(const DocKey& key);
// A line record as a model line (every column, stored forms; the journal
// number from the document number) and back.
doc::Line toDocLine(const MaterLine& line);
MaterLine fromDocLine(const doc::Line& line);
// The lines of the model in its order.
std::vector<MaterLine> linesOf(const doc::Document& doc);
// Line `i` of the model with the document's key.
MaterLine keyedLine(const doc::Document& doc, int i);
// The totals of the model's lines (totalsOf of linesOf), in one pass over them.
DocTotals totalsOf(const doc::Document& doc);

}  // namespace dx::materials
