#pragma once
// The storekeeper's document as both entry windows (issues and receipts)
// keep it: the lines of one store, kind and number of dMagac in a document
// model whose every save is one transaction under the checks that guard a
// write:
//   - the user's level of the kind's rights field (dozFakturiMag for kinds of
//     40 and above, dozPriemMag below): 2 to add a line; 3 to change and 4 to
//     delete one, except in an issue that had no lines when its number was
//     entered;
//   - a document number, a valid date and a quantity on every line written
//     (value::isQuantity: above 0 to four decimals);
//   - the period lock on every date a write touches (a changed or deleted
//     line's stored date and its new one);
//   - the posted guard (the journal of the kind's journal kind with the
//     number's value);
//   - for a new line of an outgoing kind (40 to 79) the stock of its article
//     on the document's date;
//   - for lines removed or rewritten (a receipt's line deleted, lowered,
//     given another article, its date moved later): what they leave in
//     stock (materials/core/stock_left.h, DocRefusalCode::Stock);
//   - the first line of a new number: the number still free in every store
//     (a kind's numbers run over every store).
//
//   auto rules = std::make_shared<warehouse::DocRules>(warehouse::DocRules{session.DozvoliKorisnik, "IF", true});
//   doc::Document doc(warehouse::warehouseDocumentDef(rules));
//   doc.startNew(warehouse::headValues(head));
//   doc::Line l = doc.blankLine(); warehouse::setIssueLine(l, line); doc.addLine(l);
//   reportResult(doc.save(bazaFirma()));
//
// A receipt: DocRules{rights, "", false, true, true}, headValues(head, false)
// and setReceiptLine for each line.
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "warehouse/core/issue_lines.h"

namespace dx::warehouse {

// ---- rights -----------------------------------------------------------------------

enum class Level { Pregled = 1, Vnes = 2, Promena = 3, Brisenje = 4 };
// The rights field of a kind.
QString rightsField(int vidDok);
// The refusal text of a level for a kind.  The receipt window words a line
// entry "vnesuvanje", every other window "vnes na".
QString rightsMessage(int vidDok, Level level, bool priemWords = false);
// Ok when the user's level of the kind's field reaches `level`; else the
// refusal (information icon, no title of its own).
Result checkRight(const RightsRow& rights, int vidDok, Level level, bool priemWords = false);

// ---- the header ----------------------------------------------------------------------

struct Head {
  int magacin = 1;
  int vidDok = 41;
  QString brojDok;
  QDate datum, dospeva, orgDatum;
  qint64 partner = 0;
  QString orgDokum;
  QString prodavnica;  // the shop, or a receipt's note as typed
  QString vozilo;      // issues only: packed with the shop
  qint64 patnik = 0;
};
// The head values of a Document; an issue's remark is packRemark(shop,
// vehicle), a receipt's the note as typed.  The profit centre is a blank.
QVariantMap headValues(const Head& h, bool issue);

// ---- an issue line --------------------------------------------------------------------

struct IssueLine {
  QString artikal, edm;
  double kolicina = 0;
  qint64 paketi = 0;
  qint64 grupa = 0;
  qint64 tarifa = 0;
  double rabatProc = 0;
  IssueLineValues values;  // issueLineValues() of the typed price
};
// The line columns of an issue line: magFaktCena 0, magProdazna the net
// price, magDanok, magProcent and magRabatIzn as computed.
void setIssueLine(doc::Line& l, const IssueLine& in);

// ---- a receipt line ------------------------------------------------------------------

struct ReceiptLine {
  QString artikal, edm;
  double kolicina = 0;
  qint64 grupa = 0;
  Money faktCena, danok;  // as the VAT step left them (receiptLineValues)
  qint64 tarifa = 0;
  double procent = 0;
};
// The line columns of a receipt line: 0 in the package, sale-price and
// discount columns.
void setReceiptLine(doc::Line& l, const ReceiptLine& in);

// A receipt's totals from its lines: quantity x price, quantity x VAT per
// unit (each line's as printed), and the two together.
struct ReceiptTotals {
  Money bezDdv, ddv, soDdv;
};
ReceiptTotals receiptTotals(const doc::Document& d);

// ---- the document ----------------------------------------------------------------------

struct DocRules {
  RightsRow rights;
  QString vidNalog;          // the journal kind of the document kind (dokVidNalog); empty: no posted guard
  bool novDokument = false;  // an issue whose number had no lines when it was entered
  bool priem = false;        // the receipt window: its words
  bool checkCodes = true;    // the store, kind, partner, business unit and articles written have their rows
};

enum class DocRefusalCode { Rights = 1, Locked, Posted, Stock, NumberTaken, BadNumber, BadValue };

inline constexpr const char* kMsgNoNumber = "vnesete BROJ NA DOKUMENT";
inline constexpr const char* kTitleNoNumber = "POGRESEN BROJ NA DOKUMENT";
inline constexpr const char* kMsgNoQuantity = "vnesete KOLICINA";
inline constexpr const char* kTitleNoQuantity = "POGRESNA KOLICINA";
inline constexpr const char* kMsgNoDate = "Molam vnesete datum na dokumentot !";

// "Na zaliha imate samo: " and the stock.
inline constexpr const char* kMsgZaliha = "Na zaliha imate samo: ";
inline constexpr const char* kTitleZaliha = "Ne e dozvoleno da odite vo minus so kolicinata !!!";
inline constexpr const char* kMsgBrojZafaten =
    "Dokument so toj broj veke postoi (vnesen od drug korisnik). Vnesete drug broj na dokumentot !!!";
inline constexpr const char* kTitleBrojZafaten = "POGRESEN BROJ NA DOKUMENT";

doc::DocumentDef warehouseDocumentDef(std::shared_ptr<const DocRules> rules);

// The key of a document as the model takes it.
QVariantMap warehouseKey(int magacin, int vidDok, const QString& broj);

// The money a line comes to with VAT: quantity x net price and quantity x
// VAT, each as printed.
Money lineAmount(const doc::Line& l);

}  // namespace dx::warehouse
