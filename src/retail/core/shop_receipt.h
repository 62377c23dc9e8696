#pragma once
// The lines of a shop document as the shop receipt window enters them: the
// pricing of a typed line, the margin, the last receipt cost and stock of
// an article in the shop, the dMater row every kind writes, the document
// model its lines are saved through (one save per line, one transaction
// each), the totals of the stored lines and the spreading of the dependent
// costs.
//
// A save checks inside its transaction, before anything is written
// (materials/core/receipt_document.h, with the shop's switches): the
// access level of dozPriemProd (2 to add, 3 to change, 4 to delete), the
// posted guard (the journal of the document kind's journal kind and the
// number's value, whatever the shop), the period lock of every date written
// or deleted, the codes the lines name, what lines removed or rewritten
// leave in the shop's stock (materials/core/stock_left.h), and for a number
// opened as new that no other station has taken it meanwhile.  In the same transaction every
// line added or changed sets its article's shop price artProdCena1, and a
// changed line has the stored dependent costs spread again over the stored
// lines.
//
//   auto rules = retail::shopRules(firma().DozvoliKorisnik, vidNalog);
//   doc::Document doc(retail::shopDocumentDef(rules));
//   doc.load(db, materials::documentKey(key));
//   doc.addLine(retail::toShopDocLine(retail::shopRow(head, stavka, in)));
//   if (!reportResult(doc.save(db))) doc.revert();
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <span>

#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/doc_rights.h"
#include "materials/core/receipt.h"
#include "materials/core/receipt_document.h"
#include "retail/core/shop_document.h"

namespace dx::retail {

inline constexpr materials::DocRights kShopRights{
    "dozPriemProd", "Nemate dozvola za vnesuvanje vo Priemot vo Maloprodazba",
    "Nemate dozvola za promena vo Priemot vo Maloprodazba", "Nemate dozvola za brisenje vo Priemot vo Maloprodazba"};
// The profile the shop's posted guard reads the journal number by: none,
// so the number's value counts under every company profile.
inline constexpr const char* kShopProfile = "";

// The kinds entered as amounts (only the sale price is typed).
inline bool isAmountKind(int kind) { return kind == 31 || kind == 41 || kind == 51; }

// ---- pricing ------------------------------------------------------------------------

struct ShopPriceInput {
  int kind = 21;
  Money typed;            // the supplier's price as typed (the currency price of an import)
  double rabatProc = 0;   // discount in per cent
  double procent = 0;     // VAT rate of the article's tariff
  bool nabCenaSoDdv = false;  // chkNabCena: the typed price includes VAT
  bool ddvObvrznik = true;    // chkDDVObvrznik: the supplier is a VAT payer
  double kurs = 0;            // the rate of an import
};
struct ShopPrice {
  Money faktCena;  // net price per unit in denars
  Money ddv;       // VAT per unit
  Money devCena;   // an import's price per unit in its currency; else 0
};
// The line's prices from the price as typed, never from a price already
// reduced: the discount, the VAT taken out of a VAT-inclusive price or
// added on top, none for a supplier outside VAT, an import converted at its
// rate (its VAT comes with the customs).  The amount kinds have none.
ShopPrice shopLinePrice(const ShopPriceInput& in);
// The margin shown for the line: the sale price without VAT less the net
// price, to two decimals.
Money shopMargin(Money prodazna, double procent, Money faktCena);

// ---- last receipt cost and stock -------------------------------------------------

struct LastReceipt {
  double zaliha = 0;  // stock of the article in the shop on the date
  Money posledna;     // price + dependent costs + customs per unit of its latest receipt
};
// Lines of the article in the shop dated up to `date`: kinds below 40 add,
// 40 to 79 take away, 80 and above do not count; the cost is the latest
// incoming line's (not an average).
ResultOf<LastReceipt> lastReceipt(const QSqlDatabase& db, int shop, const QString& article, const QDate& date);

// ---- the row ------------------------------------------------------------------------

// What the line boxes hold besides the head.
struct ShopLineInput {
  QDate orgDatum;
  QString zabeleska;
  QString artikal;
  QString edm;
  qint64 grupa = 0;
  double kolicina = 0;
  Money faktCena, ddv, prodazna;
  qint64 tarifa = 0;
  double procent = 0;
  Money rabatIzn;  // customs per unit a changed import line keeps
  double rabatProc = 0;
  Money devCena;
};
// The row a line writes, as data: every column the writer sets, in its
// order, with where its value comes from (stored form).  The head on every
// line, journal kind "I" and number 1, no packages, business unit or
// profit centre (" "), the dependent costs 0 until they are spread, "MKD"
// without a currency; the amount kinds carry the company as partner and no
// price, VAT or discount.  The second and third discounts are not written:
// they keep the table's defaults.
struct ShopRowColumn {
  const char* column;
  QVariant (*value)(const ShopHead& head, int stavka, const ShopLineInput& in);
};
std::span<const ShopRowColumn> shopRowColumns();
// The row of a line, from the table above.
materials::MaterLine shopRow(const ShopHead& head, int stavka, const ShopLineInput& in);
// The row as a line of the document model (it keeps "I" and 1).
doc::Line toShopDocLine(const materials::MaterLine& row);

// ---- the document model -------------------------------------------------------------

std::shared_ptr<materials::ReceiptRules> shopRules(const RightsRow& rights, const QString& vidNalog);
doc::DocumentDef shopDocumentDef(std::shared_ptr<materials::ReceiptRules> rules);

// One line written through a model of its own (the bench and the tests;
// the window keeps its model).  `asNew`: the number was opened as a new
// document; a NumberTaken refusal hands the next free number back in value.
ResultOf<QString> addShopLine(const QSqlDatabase& db, const RightsRow& rights, const materials::MaterLine& row,
                              bool asNew, const QString& vidNalog);
Result changeShopLine(const QSqlDatabase& db, const RightsRow& rights, const materials::MaterLine& row,
                      const QString& vidNalog);
Result deleteShopLine(const QSqlDatabase& db, const RightsRow& rights, const materials::DocKey& key, int stavka,
                      const QString& vidNalog);

// ---- totals and costs ----------------------------------------------------------------

struct ShopTotals {
  Money bezDdv;    // quantity x matFaktCena
  Money ddv;       // quantity x matDanok
  Money prodazna;  // quantity x matProdazna
  Money trosoci;   // quantity x matZavTros
  Money carina;    // quantity x matRabatIzn
  // "vk.nabavna so ddv": without VAT and VAT, to two decimals.
  Money nabavnaSoDdv() const { return (bezDdv + ddv).roundHalfEven(2); }
};
ShopTotals shopTotals(const doc::Document& doc);

// Spreads the receipt's stored dependent costs (dTrosoci) over its stored
// lines by quantity x price (a line of quantity or price 0 takes none), in
// one transaction, under the change level, the posted guard and the locks.
Result spreadShopCosts(const QSqlDatabase& db, const RightsRow& rights, const materials::DocKey& key,
                       const QString& vidNalog);

}  // namespace dx::retail
