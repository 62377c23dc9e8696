#pragma once
// Production of finished goods: a product line explodes the bill of
// materials of its product and variant into components, tests the stock of
// each in the issuing store and costs it at its moving average; the save
// writes the product's receipt (kind 6, receiving store) and the issue of
// every component (kind 46, issuing store) under one number, in one
// transaction.  Each row names the other half's store in matPartner and its
// kind in matPaketi; a component row names its product row's line in
// matDevCena.
//
//   ResultOf<Explosion> e = explodeBill(db, "P1", 1, 10, issuing, datum);
//   ResultOf<doc::AsRead> read = readProduction(db, 3, 1, broj);      // when the document is opened
//   if (e && !e.value.stopped()) {
//     ResultOf<SavedProductionLine> s = saveProductionLine(db, rules, line, e.value, newDocument, read.value);
//     if (reportResult(s)) read.value = s.value.read;                  // for the next line
//   }
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/doc/as_read.h"
#include "common/core/messages.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/doc_rights.h"
#include "materials/core/receipt.h"
#include "materials/core/stock_price.h"

namespace dx::production {

inline constexpr int kGoodsReceiptKind = 6;
inline constexpr int kGoodsIssueKind = 46;
inline constexpr int kGoodsReceivingStore = 3;
inline constexpr int kGoodsIssuingStore = 1;
inline constexpr const char* kJournalKindProiz = "PROIZ";
inline constexpr int kMaxComponents = 50;
// The code an empty component slot holds.
inline constexpr const char* kEmptySlot = "Dumarix";

inline constexpr materials::DocRights kGoodsRights{
    "dozGotProizvodi", "Nemate dozvola za vnesuvanje vo Gotovi Proizvodi",
    "Nemate dozvola za promena vo Gotovi Proizvodi", "Nemate dozvola za brisenje vo Gotovi Proizvodi"};

inline constexpr const char* kMsgNoBill = "Nemate vneseno takov normativ za toj artikal !!!";
inline constexpr const char* kMsgTooMany = "Vo 1 normativ ne e dozvoleno poveke od 50 komponenti/surovini !!!";
inline constexpr const char* kTitleTooMany = "Prekin poradi pregolem broj na komponenti/surovini";
inline constexpr const char* kTitleShortage = "Nemate dovolno surovina na zaliha !!!";
inline constexpr const char* kTitleZeroCost = "Pogresna nabavna cena";
// The second line of the zero-cost stop, the store following it.
inline constexpr const char* kMsgCheckStoreUpToDate = "Molam proverete gi priemite i sostojbata vo magacin do datum: ";
inline constexpr const char* kMsgStopped =
    "Presmetkata na normativot e prekinata: stavkata ne moze da se zapise dodeka ne se ispravi normativot ili "
    "zalihata.";
inline constexpr const char* kMsgBadVariant = "Varijantata na normativot mora da bide broj od 1 nagore.";
inline constexpr const char* kMsgBadNumberText = "Pogresen broj: ";

// ---- the cost of a component ---------------------------------------------------------

// The moving average of a component (NabCenaSurovina): lines up to the
// document date in date and kind order; receipts of kind 1 at price and
// dependent costs, of kind 2 with customs too, other inputs at their price
// (their last price with dependent costs), issues at their own price;
// without a positive average, the price of the last line counted.
materials::AverageRule componentCostRule();
struct ComponentCost {
  double stock = 0;
  Money cena;
};
ResultOf<ComponentCost> componentCost(const QSqlDatabase& db, int store, const QString& article, const QDate& date);
// The same from the component's stock and price under componentCostRule()
// (materials::stockPrices, many components in one read).
ComponentCost costOfComponent(const materials::StockPrice& sp);

// ---- the explosion --------------------------------------------------------------------

struct BillRow {
  QString surovina;
  double kolicina = 0;  // per one unit of product
};

enum class ExplosionStop { None, NoBill, TooMany, Shortage, ZeroCost };

struct Component {
  QString code;
  double need = 0;  // four decimals
  Money cost;       // unit cost; 0 on the component that stopped the explosion
  double stock = 0; // its stock in the issuing store on the date
};

struct Explosion {
  std::vector<Component> components;  // the slots filled, in bill order
  Money total;                        // need x unit cost over the components accepted
  ExplosionStop stop = ExplosionStop::None;
  // The box the explosion shows (none when it ran through).
  QString message;
  QString title;
  MsgIcon icon = MsgIcon::Information;
  // The product's purchase price per unit; none after a stop or for a
  // quantity not above 0.
  std::optional<Money> unitPrice;
  // A stopped explosion (51st component, shortage, cost 0) blocks the save.
  bool stopped() const {
    return stop == ExplosionStop::TooMany || stop == ExplosionStop::Shortage || stop == ExplosionStop::ZeroCost;
  }
};

using CostOf = std::function<ResultOf<ComponentCost>(const QString& code)>;
// The explosion of `bill` for `quantity` units, costing each component by
// `cost`; `storeText` is the issuing store as the messages name it,
// `checkStore` the zero-cost stop's second line before it.  A refusal of
// `cost` (a price the user was asked for and refused) ends the explosion
// with that refusal.
ResultOf<Explosion> explode(const std::vector<BillRow>& bill, double quantity, const QString& storeText,
                            const CostOf& cost, const char* checkStore = kMsgCheckStoreUpToDate);
// The bill of a product and variant in line order.
ResultOf<std::vector<BillRow>> readBill(const QSqlDatabase& db, const QString& product, int variant);
// The bill read and exploded against the issuing store's stock on `date`.
ResultOf<Explosion> explodeBill(const QSqlDatabase& db, const QString& product, int variant, double quantity,
                                int issuing, const QDate& date);

// ---- the rows of a line -------------------------------------------------------------

struct ProductionLine {
  int receiving = kGoodsReceivingStore;
  int issuing = kGoodsIssuingStore;
  QString broj;
  QDate datum;
  QString artikal;
  QString edm;
  double kolicina = 0;
  qint64 grupa = 0;
  qint64 tarifa = 0;
  double procent = 0;
  int variant = 1;
  Money nabavna;  // the product's purchase price per unit
};
// VAT per unit at the purchase price: price x rate / 100, two decimals.
Money productionVat(Money nabavna, double procent);
// The line's amount: quantity x purchase price, two decimals.
Money productionAmount(const ProductionLine& line);
struct ProductionRows {
  materials::MaterLine product;
  std::vector<materials::MaterLine> components;
};
// The product row numbered `stavka` and a component row per component,
// numbered `componentBase` + its slot.
ProductionRows productionRows(const ProductionLine& line, const std::vector<Component>& components, int stavka,
                              int componentBase);

// The component rows of a product row: each a copy of it in the store and
// kind `issuing`, naming the product's store and kind back (matPartner,
// matPaketi), numbered `componentBase` + its slot (1 up) and carrying the
// product's line in matDevCena, with the component's code, need and cost;
// an empty slot gives no row.
std::vector<materials::MaterLine> componentRows(const materials::MaterLine& product,
                                                const std::vector<Component>& components, int issuing,
                                                int issueKind, int componentBase);

// ---- numbering ---------------------------------------------------------------------

// "10001/" and the year's two digits when the receiving store has no
// product row; else the store's last digit, the last four digits of the
// highest number's value plus 1, "/" and the year's two digits.
QString nextProductionNumber(int receiving, std::optional<qint64> highest, const QDate& today);
// The proposal (a number in use is passed over) and the take inside the
// saving transaction.
ResultOf<QString> proposeProductionNumber(const QSqlDatabase& db, int receiving, const QDate& today);
ResultOf<QString> takeProductionNumber(const QSqlDatabase& db, int receiving, const QDate& today);

// ---- posted guard ------------------------------------------------------------------

// Journal "PROIZ" under the number's journal number in the company profile.
qint64 productionJournalNumber(const QString& broj, const QString& profil);
ResultOf<bool> isProductionPosted(const QSqlDatabase& db, const QString& broj, const QString& profil);

// ---- the document -------------------------------------------------------------------

enum class ProductionRefusal {
  NoRight = 1,
  Locked,
  Posted,
  BadNumber,
  BadDate,
  BadQuantity,
  BadVariant,
  Stopped,
  Missing,
  NumberTaken,
  NotFound,
  // A delete that takes back goods that have gone on since (materials/core/stock_left.h).
  NoStock
};

struct ProductionRules {
  RightsRow rights;
  QString profil;
  QDate today;
};

struct SavedProductionLine {
  int stavka = 0;          // the product row's line
  int components = 0;      // component rows written
  Money iznos;             // the line's amount
  QString nextNumber;      // NumberTaken: the next free number
  doc::AsRead read;        // the document as the save left it: what the next line's save is given
};
// Where a production document's lines are (doc/as_read.h): the products of
// the receiving store and the components of the issuing store under the
// number, each line carrying the other half's store and the date.
std::vector<doc::LinesPlace> productionPlaces(int receiving, int issuing, const QString& broj);
// The document as a window opens it, for the saves of its lines.
ResultOf<doc::AsRead> readProduction(const QSqlDatabase& db, int receiving, int issuing, const QString& broj);
// Saves a product line with its components in one transaction: a document
// that had lines when `read` was read still stands as read (else refused
// with doc::kMsgDocumentChanged, doc::DocRefusal::DocumentChanged), the
// right (2), number, date, quantity (value::isQuantity), variant, a complete
// explosion, the period lock, the posted guard and the codes; a number the
// window opened as new that another station has taken since is refused
// with the next free one.  The product row follows the highest product
// line, the component rows the highest component line.
ResultOf<SavedProductionLine> saveProductionLine(const QSqlDatabase& db, ProductionRules& rules,
                                                 const ProductionLine& line, const Explosion& explosion,
                                                 bool newDocument, const doc::AsRead& read = {});

// Deletes product line `stavka` and its component rows in one transaction
// under the right (4), the posted guard, the period lock and the stock the
// product leaves (materials/core/stock_left.h: refused, NoStock, when it has
// been issued since).  Returns the
// highest product line left (0: none).
ResultOf<int> deleteProductionLine(const QSqlDatabase& db, const ProductionRules& rules, int receiving,
                                   int issuing, const QString& broj, int stavka);

struct ProductionDocInfo {
  int lines = 0;
  int highestLine = 0;
  QDate datum;  // of the highest line
  Money total;  // quantity x price over the product rows
};
ResultOf<ProductionDocInfo> productionDocInfo(const QSqlDatabase& db, int receiving, const QString& broj);

// Deletes a reviewed document (store, kind, number) as listed and, for a
// production half (6 or 46), its other half (the rows' matPartner and
// matPaketi naming this store and kind back), in one transaction; refused
// without the right (4), for a posted document, in a locked month and when
// it takes back goods that have gone on since (NoStock, stock_left.h).
// Returns the rows deleted.
ResultOf<int> deleteProductionDocument(const QSqlDatabase& db, const ProductionRules& rules, int store, int kind,
                                       const QString& broj);

}  // namespace dx::production
