#pragma once
// The semi-products a hospitality outlet makes from its recipes: one
// document number in one outlet store, each product line the receipt of
// the semi-product (dMater kind 4) and the issue of every component of its
// recipe variant (kind 44), all in that store.  A component row names its
// product row's line in matDevCena and the variant in matRabatProc; the
// product row names the components' kind (44) in matPaketi, a component
// row the product's (4).  Components are costed at their moving average in
// the outlet on the document date, their incoming lines at price alone;
// where there is no average the user types the price.  Never posted: the
// rows carry the journal kind " ".
//
//   ResultOf<QString> n = numbering::proposeOutletSemiProductNumber(db, 22, today);   // "20001/26"
//   ResultOf<Explosion> e = expandSemiRecipe(db, 22, "P1", 1, 4, datum, askPrice);   // on leaving the variant
//   ResultOf<SavedSemiLine> s = saveSemiProductLine(db, rights, head, line, e.value, read, today);
//   ResultOf<int> left = deleteSemiProductLine(db, rights, head, 2);                // with its components
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/doc/as_read.h"
#include "common/core/money.h"
#include "common/core/numbering.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/doc_rights.h"
#include "materials/core/receipt.h"
#include "materials/core/stock_price.h"
#include "production/core/finished_goods.h"

namespace dx::hospitality {

inline constexpr int kKindSemiProduct = numbering::kOutletSemiProductKind;  // 4, received
inline constexpr int kKindSemiComponent = 44;                               // issued
inline constexpr int kSemiDefaultStore = 20;

inline constexpr materials::DocRights kSemiRights{
    "dozProdazba", "Nemate dozvola za vnesuvanje na poluproizvodi vo Ugostitelstvo",
    "Nemate dozvola za promena na poluproizvodi vo Ugostitelstvo",
    "Nemate dozvola za brisenje na poluproizvodi vo Ugostitelstvo"};

// The question for a component's price, its title followed by the code.
inline constexpr const char* kMsgAskComponentPrice = "Vnesete nabavna cena za surovinata: ";
inline constexpr const char* kTitleAskComponentPrice = "Surovina: ";
inline constexpr const char* kProposedComponentPrice = "1";
// The line after the question was cancelled, the component following.
inline constexpr const char* kMsgPriceNotGiven =
    "Stavkata ne e zapisana: ne e vnesena nabavna cena za komponentata/surovina: ";
// The zero-cost stop's second line, the store following.
inline constexpr const char* kMsgCheckOutlet = "Molam proverete gi priemite i sostojbata vo magacin: ";
// The recipe changed between the expansion and the save.
inline constexpr const char* kMsgRecipeChanged =
    "Normativot ili zalihata se promeneti vo megjuvreme: izlezete od poleto za normativ za povtorna presmetka.";
inline constexpr const char* kMsgSemiLineDeleted = "Uspesno izbrisana stavka";
inline constexpr const char* kMsgSemiAllDeleted = "Izbrisani se site stavki vo toj dokument";
inline constexpr const char* kTitleSemiAllDeleted = "CELOSNI IZBRISAN DOKUMENT !!!";

enum class SemiRefusal {
  NoRight = 1,
  Locked,
  BadNumber,
  BadDate,
  BadQuantity,
  BadVariant,
  Stopped,       // a refused expansion (R1, R2, R3), or the recipe changed since
  PriceNotGiven, // the price question cancelled
  Missing,       // a code the rows name is not in its list
  NumberTaken,
  NotFound,
  NoStock,       // a delete that takes back a product issued since (stock_left.h)
};

// ---- the cost of a component ------------------------------------------------------

// The component's stock and average in the outlet up to the date
// (AverageRule::outletComponent); an average exists when both the value and
// the stock on hand are above 0.
ResultOf<materials::StockPrice> componentAverage(const QSqlDatabase& db, int store, const QString& code,
                                                 const QDate& date);
bool hasAverage(const materials::StockPrice& p);

// What the price question's answer gives: the price typed (a number not
// below 0, the comma read as the decimal sign; 0 is taken, and the
// expansion then stops at the zero cost), the question asked again (no
// number), or the line refused (Cancel: nullopt).
enum class PriceAnswer { Taken, AskAgain, Refused };
struct AskedPrice {
  PriceAnswer answer = PriceAnswer::Refused;
  Money price;
};
AskedPrice askedComponentPrice(const std::optional<QString>& typed);

// The window's price question for a component: the text typed, nullopt
// when cancelled.
using AskPrice = std::function<std::optional<QString>(const QString& code)>;
// The component's stock and unit cost: its average, or the price asked of
// `ask` until it answers a number; refused (PriceNotGiven) when cancelled.
ResultOf<production::ComponentCost> semiComponentCost(const QSqlDatabase& db, int store, const QString& code,
                                                      const QDate& date, const AskPrice& ask);

// ---- the expansion ------------------------------------------------------------------

// The recipe of `product`, variant `variant`, expanded for `quantity` in
// the outlet on `date`: each component's need (quantity x recipe quantity,
// four decimals), stock and cost; stopped at the 51st component (R1), at a
// need above the stock (R2, an equal stock passes), at a cost of 0 (R3).
// The product's unit cost is the sum of need x cost over the components
// divided by the quantity.  A product without that recipe gives the
// "Nemate vneseno takov normativ" note and no components.
ResultOf<production::Explosion> expandSemiRecipe(const QSqlDatabase& db, int store, const QString& product,
                                                 int variant, double quantity, const QDate& date,
                                                 const AskPrice& ask);

// ---- the rows of a line -------------------------------------------------------------

struct SemiHead {
  int magacin = kSemiDefaultStore;
  QString brojDok;
  QDate datum;
};

struct SemiLine {
  QString artikal;
  QString edm;
  double kolicina = 0;
  qint64 grupa = 0;
  qint64 tarifa = 0;
  double procent = 0;
  int variant = 1;
  Money nabavna;  // the product's unit cost (the expansion's, or as typed over it)
};

// The line's amount, quantity x unit cost, and its VAT per unit, unit cost
// x rate / 100, both to two decimals as the window shows them.
Money semiLineAmount(const SemiLine& line);
Money semiLineVat(const SemiLine& line);

struct SemiRows {
  materials::MaterLine product;
  std::vector<materials::MaterLine> components;
};
// The product row numbered `stavka` and one component row per component,
// numbered `componentBase` + its slot (1 up), carrying the product's unit,
// group, tariff, rate and VAT.
SemiRows semiProductRows(const SemiHead& head, const SemiLine& line,
                         const std::vector<production::Component>& components, int stavka, int componentBase);

// ---- the document -------------------------------------------------------------------

// Where a semi-product document's rows are (doc/as_read.h): its products
// and its components under the number in the outlet.
std::vector<doc::LinesPlace> semiProductPlaces(int store, const QString& broj);
ResultOf<doc::AsRead> readSemiProduct(const QSqlDatabase& db, int store, const QString& broj);

struct SavedSemiLine {
  int stavka = 0;      // the product row's line
  int components = 0;  // component rows written
  Money iznos;         // semiLineAmount
  QString nextNumber;  // NumberTaken: the next free number
  doc::AsRead read;    // the document as the save left it, for the next line's save
};

// Saves a product line with its components in one transaction: the
// document still as `read` (DocRefusal::DocumentChanged), the right
// (dozProdazba 2), number, date, quantity, variant, the period lock of the
// date, the codes; then the recipe expanded again on the rows as stored,
// each component at the cost `expansion` gave it, so that a component whose
// stock has gone since refuses the line (R2) and a recipe changed since
// refuses it too.  A number the window opened as new that another station
// has used since is refused with the next free one.  The product row
// follows the highest product line, the component rows the highest
// component line of the document.
ResultOf<SavedSemiLine> saveSemiProductLine(const QSqlDatabase& db, const RightsRow& rights, const SemiHead& head,
                                            const SemiLine& line, const production::Explosion& expansion,
                                            bool newDocument, const doc::AsRead& read, const QDate& today);

// Deletes product line `stavka` and the component rows that name it in
// matDevCena in one transaction: dozProdazba 4, the period lock of their
// dates, and the stock the product leaves (refused, NoStock, when it has
// been used since).  Returns the highest product line left (0: none).
ResultOf<int> deleteSemiProductLine(const QSqlDatabase& db, const RightsRow& rights, const SemiHead& head,
                                    int stavka);

// A document as its window loads it: its product lines, the highest, the
// date and basis of the highest, the total (the line amounts summed).
struct SemiDocInfo {
  int lines = 0;
  int highestLine = 0;
  QDate datum;
  QString orgDokum;
  Money total;
};
ResultOf<SemiDocInfo> semiProductInfo(const QSqlDatabase& db, int store, const QString& broj);

}  // namespace dx::hospitality
