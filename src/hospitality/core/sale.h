#pragma once
// A sale of a hospitality outlet: dishes and drinks sold line by line, each
// made from the ingredients of its recipe (variant 1 of dNormativi) kept in
// the same outlet.  A saved line is three groups of dMater rows under the
// sale's number in the outlet: the produced row of the sold article (kind
// 35, line n), the sale row (the document's kind, line n) and one
// consumption row per ingredient (kind 65, line n x 50 + i), all at the
// recipe's moving-average cost.
//
//   ResultOf<QString> n = numbering::proposeOutletSaleNumber(db, 22, 47);     // "20001/47"
//   ResultOf<RecipeCheck> c = checkSaleRecipe(db, 22, "1005", 2, datum, true);  // nab.cena, stock
//   ResultOf<SavedSaleLine> s = saveSaleLine(db, rights, head, line, opts);    // one transaction
//   Result d = deleteSaleLine(db, rights, head, 3);                            // with its 35/65 rows
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/doc/as_read.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "hospitality/core/purchase.h"
#include "materials/core/doc_rights.h"
#include "materials/core/receipt.h"

namespace dx::hospitality {

// The rights field of the outlet sales.
inline constexpr const char* kSaleRightsField = "dozProdazba";
inline constexpr const char* kMsgNoSaleAccess = "Nemate dozvola za pristap do Dneven Pazar";
inline constexpr const char* kMsgNoSaleRightAdd = "Nemate dozvola za vnesuvanje na prodazba vo Ugostitelstvo";
inline constexpr const char* kMsgNoSaleRightPost = "Nemate dozvola za kontirawe na prodazba vo Ugostitelstvo";
inline constexpr const char* kMsgNoSaleRightDelete = "Nemate dozvola za brisenje na prodazba vo Ugostitelstvo";

// The kinds of a sale's rows.
inline constexpr int kKindSale = 47;       // the window's default
inline constexpr int kKindProduced = 35;   // the sold article made
inline constexpr int kKindConsumed = 65;   // its ingredients used up
inline constexpr int kKindAtCost = 45;     // sold at cost: the price is the cost
inline constexpr int kMaxIngredients = 50;
inline constexpr int kIngredientCodeWidth = 15;

inline constexpr const char* kMsgNoRecipe = "Fali normativ !!!!";
// %1 the ingredient as the recipe holds it, %2 its stock, %3 the need.
inline constexpr const char* kMsgShortIngredient = "Od surovinata: %1 imate samo: %2 ,a potrebni se: %3";
inline constexpr const char* kMsgNoSaleQuantity = "Molam vnesete KOLICINA !!!";
inline constexpr const char* kMsgNoSalePrice = "Molam vnesete PRODAZNA CENA !!!";
inline constexpr const char* kMsgBelowCost = "Prodaznata cena e POMALA od nabavnata !!!";
inline constexpr const char* kTitleBelowCost = "Prodavate poevtino od nabavkata !!!";
inline constexpr const char* kMsgSmallQuantity = materials::kMsgNoQuantity;      // "Molam vnesete kolicina"
inline constexpr const char* kTitleSmallQuantity = materials::kTitleBadQuantity;  // "Pogresna kolicina !!!"
inline constexpr const char* kMsgShortStock = "Na zaliha imate samo: %1";
inline constexpr const char* kTitleShortStock = materials::kTitleNoStockLeft;
inline constexpr const char* kMsgNoBuyer = "Molam vnesete deloven partner";
inline constexpr const char* kMsgUnknownArticle = "Artiklot %1 ne postoi vo sifrarnikot.";

// An ingredient or product code as a recipe and a consumption row hold it:
// cut after 15 characters, without trailing blanks (codes compare without
// them).
QString ingredientCode(const QString& code);

// The sale price an outlet proposes from the article's price list: outlet
// 21 artProdCena1, 22 artProdCena2, 20 artProdCena3; nullopt for any other
// (the box keeps what it holds).
std::optional<Money> outletListPrice(int store, Money cena1, Money cena2, Money cena3);

// Drinks: a code beginning with "2", "600", "601", "6025", "6026" or
// "6028"; food otherwise.
bool isDrink(const QString& artikal);

// The VAT a price with VAT holds per unit at `rate` per cent: price x rate
// / (rate + 100), to four decimals.
Money vatWithin(Money price, double rate);

// ---- the recipe check ----------------------------------------------------------------

struct RecipeLine {
  QString surovina;  // as the recipe holds it
  double kolicina = 0;
};

// An ingredient's stock in the outlet and its value at purchase cost.
struct IngredientStock {
  double kolicina = 0;
  Money vrednost;
};

// One examined ingredient (slot i - 1 of the line's consumption).
struct Ingredient {
  QString code;         // ingredientCode of the recipe's
  double kolicina = 0;  // consumed by the line; 0 for the one that stopped the check
  Money cena;           // its average purchase price per unit
};

enum class RecipeOutcome {
  NoQuantity,  // the quantity sold is not above 0: nothing examined
  NoRecipe,    // no line of variant 1: "Fali normativ !!!!"
  Stopped,     // an ingredient short, or without value: "Od surovinata: ..."
  Covered,     // every ingredient covered: the line may be saved
};

struct RecipeCheck {
  RecipeOutcome outcome = RecipeOutcome::NoQuantity;
  std::vector<Ingredient> ingredients;  // those examined, in recipe order, at most 50
  Money cena;             // the line's purchase price per unit; 0 unless covered
  double potrebna = 0;    // the need of the last ingredient examined
  double zaliha = 0;      // its stock
  std::optional<double> pokriva;  // its stock / recipe quantity, three decimals ("zaliha")
  QString message;        // NoRecipe and Stopped: the message shown
  bool covered() const { return outcome == RecipeOutcome::Covered; }
  // The stock does not cover the need (the save's stock refusal).
  bool shortOfStock() const { return outcome == RecipeOutcome::Stopped && potrebna > zaliha; }
};

// The check of a line as a pure function: the recipe's lines in order
// (only the first 50 are examined; a recipe quantity of 0 counts as 1),
// the sold quantity, and each ingredient's stock.  An ingredient passes when
// its stock reaches its need (equal passes) and both its stock and value are
// above 0; its price is value / stock.  The line's price per unit is the
// sum of price x need over the ingredients, divided by the quantity sold,
// to four decimals.
RecipeCheck checkRecipe(const std::vector<RecipeLine>& recipe, double sold,
                        const std::function<IngredientStock(const QString&)>& stockOf);

// The recipe of an article (variant 1, first 50 lines by line number).
ResultOf<std::vector<RecipeLine>> readRecipe(const QSqlDatabase& db, const QString& article);
// An ingredient's stock in the outlet: up to the date ("do datum na
// Dokument") or every row ("bez ograni~uvawe").
ResultOf<IngredientStock> ingredientStock(const QSqlDatabase& db, int store, const QString& code, const QDate& date,
                                          bool upToDate);
// readRecipe, ingredientStock and checkRecipe together.
ResultOf<RecipeCheck> checkSaleRecipe(const QSqlDatabase& db, int store, const QString& article, double sold,
                                      const QDate& date, bool upToDate);

// ---- the rows of a line ---------------------------------------------------------------

// The head of a sale as the window shows it.
struct SaleHead {
  int magacin = 20;
  int vidDok = kKindSale;
  QString brojDok;
  QString vidNalog;  // the kind's journal kind (dokVidNalog)
  QDate datum, dospeva, orgDatum;
  QString orgDokum;
  QString zabeleska = QStringLiteral(" ");
  qint64 partner = 1;
  QString imePartner;
};

// The sold article's data a line carries, and an ingredient's.
struct ArticleData {
  QString edm;
  qint64 grupa = 0;
  qint64 tarifa = 0;
  double procent = 0;  // the tariff's rate (dDanok)
  Money cena1, cena2, cena3;
};
ResultOf<std::optional<ArticleData>> readArticle(const QSqlDatabase& db, const QString& code);
// The data of many articles in one read, each under its value::codeKey
// (an article not in the list of articles left out).
ResultOf<QHash<QString, ArticleData>> readArticles(const QSqlDatabase& db, const QStringList& codes);

// A line as typed.
struct SaleLine {
  QString artikal;
  double kolicina = 0;
  Money prodazna;  // per unit with VAT
};

// The rows of a saved line n, in writing order: produced (35, n), sale
// (kind, n), consumption (65, n x 50 + i) with the ingredients' unit, group
// and tariff, rate 18 for tariff 1, 5 for 2, else 0.
std::vector<materials::MaterLine> saleLineRows(const SaleHead& head, int stavka, const SaleLine& line,
                                               const ArticleData& article, const RecipeCheck& check,
                                               const std::function<ArticleData(const QString&)>& ingredientOf);

// A stored sale as the window read it (its sale rows, their buyer and
// date), for the test that it still stands so when the next line is saved.
ResultOf<doc::AsRead> readSaleAsRead(const QSqlDatabase& db, const SaleHead& head);

// The save of one line: `newDocument` the window showed the number as a
// new document (another station writing under it since is refused with the
// next free number, as in the receipt windows); `upToDate` the stock option;
// `read` the sale as the window read it or last saved it (another station
// having changed its buyer or date, or deleted it, since: refused with
// DocRefusal::DocumentChanged, and the window reads it again).
struct SaleLineOptions {
  bool newDocument = false;
  bool upToDate = true;
  doc::AsRead read;
};
struct SavedSaleLine {
  int stavka = 0;       // the line number written
  RecipeCheck check;    // as made inside the save
  Money iznos;          // quantity x price, two decimals
  doc::AsRead read;     // the sale as this save left it, for the next line
};
enum class SaleRefusal { NoRight = 1, Posted, Locked, NoRecipe, ShortStock, BadValue, NumberTaken, KindNotPosted, NothingPosted };

// Saves a line in one transaction: the right (dozProdazba 2), the posted
// test, the period lock of the date, quantity (at least 0.01) and price
// (not 0), the article, then the recipe check made again on the rows as
// stored: a line whose check did not cover every ingredient (no recipe, an
// ingredient short or without value) is refused whole.
ResultOf<SavedSaleLine> saveSaleLine(const QSqlDatabase& db, const RightsRow& rights, const SaleHead& head,
                                     const SaleLine& line, const SaleLineOptions& opts);

// Deletes line n: its sale row, its produced row and its consumption rows
// (n x 50 + 1 to n x 50 + 50), in one transaction; dozProdazba 4, refused
// when posted or dated in a locked month.
Result deleteSaleLine(const QSqlDatabase& db, const RightsRow& rights, const SaleHead& head, int stavka);
// Deletes the whole sale with its produced and consumption rows.
Result deleteSale(const QSqlDatabase& db, const RightsRow& rights, const SaleHead& head);

// The posted guard: whether the sale's journal exists.
ResultOf<bool> isSalePosted(const QSqlDatabase& db, const SaleHead& head);
// The same for a document of the sale kinds as the copy and change windows
// name it.
ResultOf<bool> isSaleDocPosted(const QSqlDatabase& db, const materials::DocKey& key, const QString& vidNalog);

inline constexpr const char* kMsgNoSaleRightChange = "Nemate dozvola za promena na prodazba vo Ugostitelstvo";
// What the copy and change windows write a sale under: dozProdazba, the
// outlets' posted test and journal numbers; the sale kinds are no sides of
// a transfer.
inline constexpr materials::DocRights kSaleRights{kSaleRightsField,       kMsgNoSaleRightAdd, kMsgNoSaleRightChange,
                                                  kMsgNoSaleRightDelete, &isSaleDocPosted,   &outletJournalNumber,
                                                  false};

// The total of the sale as the window shows it: quantity x price over its
// sale rows.
ResultOf<Money> saleTotal(const QSqlDatabase& db, const SaleHead& head);

}  // namespace dx::hospitality
