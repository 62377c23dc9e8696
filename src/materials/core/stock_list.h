#pragma once
// The stock lists of a store: per article the quantities in and out, the
// balance, the average purchase price and the purchase value over a period,
// for the warehouse list (every stock kind), the consignment list (the
// consignment charges and sign-offs), and the lists of a shop and of a
// hospitality outlet, which value the stock also at sale prices or at a
// price list.  One engine, and a StockListDef per list that says, as data,
// which kinds it reads, how each kind counts, how it shows and what it
// prints.
//
//   StockListFilter f;
//   f.magacin = 1; f.od = QDate(2024, 1, 1); f.doo = QDate(2024, 6, 30);
//   ResultOf<StockList> l = readStockList(db, StockListDef::lager(), f);
//
// The database sums the lines per article and kind, whatever unit and group
// each line carries (a component issued by production carries its
// product's): a line shows the article's own unit and group from the
// catalogue, and the group boxes bound the articles by that group.  The
// result is walked once with a break on the article key's first 15 characters
// (compared without regard to case, as the database groups them), so an
// article's rows meet in every order.  Only lines dated inside the period
// count: there is no opening balance.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/db/dialect.h"
#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"
#include "finance/ledger/core/valuation.h"

namespace dx::materials {

// The article key of a stock list: the code's first 15 characters.
inline constexpr int kStockKeyWidth = 15;
// The kind of a shop's price levelling: each line's old sale price in
// matFaktCena, the new one in matProdazna.
inline constexpr int kLevellingKind = 81;

// Whether a view of a store's stock takes the store's price levellings
// (kLevellingKind): a store whose sale prices are levelled (a shop), valued
// at the sale prices of the lines, over every kind (`everyKind`: no kind
// typed, every movement) or the levelling's kind typed (`vid`).  Such a
// view adds each levelling's change of value (levellingChange) and moves no
// quantity by it: a shop's stock stands at the prices of its last
// levelling, as the levelling's journal and the trade book have it.  The
// stock list and the shop's article card read their levellings so, on
// screen and on paper.
bool takesLevellings(bool levelledStore, bool salePrices, qint64 vid, bool everyKind);
// A levelling's change of the value at sale prices: its new prices times
// its quantities (matProdazna) less its old ones (matFaktCena).
inline Money levellingChange(Money stariIznos, Money noviIznos) { return noviIznos - stariIznos; }
// The kinds a view reads with the levellings joined: an SQL condition on
// m.matVidDok ("(<condition> OR m.matVidDok = 81)"), and a paper's
// selection " and <condition>" (" and (<condition> or {Dmater.matViddok} =
// 81)").
QString withLevellings(const QString& condition);
QString withLevellingsFormula(const QString& selection);

enum class KindOption { Site, Priem, Izlez };      // optSite, optPriem, optIzlez
enum class BalanceOption { Se, SoRazl, So0 };      // optSe, optSoRazl, optSo0
enum class StockOrder { Grupa, Sifra, Naziv };     // optGrupa, optSifra, optNaziv
// The price that values the stock: the purchase cost, the sale price on each
// line, or the article's sale price list (optNabavna, optProdazna,
// optCenovnik).
enum class StockValuation { Nabavna, Prodazna, Cenovnik };
// Which sale price lists a list reads: none (the value is the purchase cost
// alone), the shop's list 1, or an outlet's own list, chosen by its code.
enum class StockPriceLists { None, Shop, Outlet };

// The outlet's own sale price list (1, 2 or 3: artProdCena1..3) by its
// store code: 21 list 1, 22 list 2, 20 list 3; 0 for any other store, which
// has no list of its own.
int outletPriceList(qint64 magacin);

// How the lines of a range of kinds count: into the receipts (In) or the
// issues (Out) column, and which sums make their value.
struct KindRule {
  int from = 0, to = 0;  // kinds, both included
  enum Side { In, Out } side = In;
  bool trosoci = false;  // in: + dependent costs
  bool carina = false;   // in: + customs
};

// One list, as data.
struct StockListDef {
  const char* window;      // "frmLagerLista"
  const char* caption;     // the window's title
  const char* card;        // the card a line opens
  const char* templateFile;
  std::vector<KindRule> rules;
  // The kinds read with a kind box of 0, by option: an SQL condition on
  // matVidDok of constants only.
  const char* kindsSite;
  const char* kindsPriem;
  const char* kindsIzlez;
  // The same conditions as the print's selection formula writes them.
  const char* formulaSite;
  const char* formulaPriem;
  const char* formulaIzlez;
  // Quantities shown with three decimals, or as whole numbers.
  bool wholeQuantities = false;
  // Captions (7-bit, shown in the display font).
  const char* optPriem;
  const char* optIzlez;
  const char* colIn;
  const char* colOut;
  const char* colInKgr;
  const char* colOutKgr;
  std::vector<int> widthsTw;  // the ten columns
  // The check box that leaves the consignment kinds out.
  bool hasOdjava = false;
  // The upper group bound at load; under ProfilPelmora the list may start
  // lower (empty: the same).
  const char* grupaDo;
  const char* grupaDoPelmora;
  // The caller codes of the pickers (PovikuvacIzvestaj).
  int codeMagacin, codePartner, codeVidDok, codeGrupaOd, codeGrupaDo;

  // ---- the shop and outlet lists ----
  // The price options and the price lists they read.
  StockPriceLists prices = StockPriceLists::None;
  StockValuation cenaAtLoad = StockValuation::Nabavna;
  // At sale prices ("proda`na") over every kind, the price levellings
  // (kLevellingKind) move the value by their difference, new price less
  // old, times their quantity, and no quantity: a shop's stock stands at
  // the prices of its last levelling, as the levelling's journal and the
  // trade book have it.
  bool levellings = false;
  // Decimals of the price column.
  int priceDecimals = 4;
  // "po {ifra" and "po grupa" order the code by its numeric value.
  bool numericOrder = false;
  // The print of every kind (kind 0, "site dok.") bounds the groups.
  bool siteFormulaGroups = true;
  // The parameter row: Broj2 the price option (1 to 3) instead of the
  // partner, Tekst2 blank; Tekst4/Tekst5 the group boxes' texts.
  bool naslovPriceOption = false;
  bool naslovGroupTexts = false;
  // The window: a partner box; list buttons beside the group boxes; date
  // boxes kept as typed (checked, never completed); a fourth data file in
  // the print.
  bool hasPartner = true;
  bool hasGroupPickers = true;
  bool plainDates = false;
  bool maskedDates = false;  // masked boxes completed on leaving
  bool dataSlot3 = true;
  const char* magacinAtLoad = "1";
  const char* grupaOdAtLoad = "1";
  const char* labelMagacin = "magacin";
  const char* labelGrupaOd = "grupa od";
  // The rights field that opens the window and its refusal.
  const char* rightsField = "dozSostojbaMat";
  const char* rightsMessage = "";

  static const StockListDef& lager();         // frmLagerLista
  static const StockListDef& konsignacija();  // frmLagerKons
  static const StockListDef& prodavnica();    // frmLagerListaProd
  static const StockListDef& ugostitelstvo(); // frmUgoLagerLista
};

struct StockListFilter {
  qint64 magacin = 0;
  QDate od, doo;  // both included
  qint64 grupaOd = 1, grupaDo = 999;
  qint64 partner = 0;  // 0: every partner
  qint64 vidDok = 0;   // 0: the kinds of the option
  KindOption kinds = KindOption::Site;
  BalanceOption saldo = BalanceOption::Se;
  bool kgr = false;
  StockOrder order = StockOrder::Grupa;
  bool bezKonsignacija = false;  // kinds 30 and 50 count nothing
  StockValuation cena = StockValuation::Nabavna;  // with a list of price options
};

struct StockListLine {
  QString kluc;  // the key's first 15 characters
  QString opis;  // artOpis, as stored
  QString edm;
  qint64 grupa = 0;
  double vlez = 0, izlez = 0;  // four decimals
  Money vrednost;
  double saldo() const;
  // The value divided by the balance (by 1 when the balance is 0), four
  // decimals.
  Money cena() const;
};

struct StockList {
  std::vector<StockListLine> lines;  // the listed lines, in order
  double vlez = 0, izlez = 0;        // totals of the listed lines
  Money vrednost;
  double saldo() const;
  // The balance of the last article closed, listed or not (0 without rows).
  double lastBalance = 0;
  bool anyRows = false;
  // Whether the print is to be enabled: a total not zero.
  bool printable() const;
};

// The list of a display.  A database failure is a read error.
ResultOf<StockList> readStockList(const QSqlDatabase& db, const StockListDef& def, const StockListFilter& f);

// The grouped query of a list and its values.
QString stockListSql(const Dialect& d, const StockListDef& def, const StockListFilter& f, QVariantList* params);

// Whether the list's value takes the levellings (StockListDef::levellings):
// at sale prices, with every kind or the levelling's kind alone.
bool countsLevellings(const StockListDef& def, const StockListFilter& f);
// The caption of the price column under "cenovnik": the price list it reads
// ("cenovnik 1" for a shop, an outlet's own list; "cenovnik" for none).
QString priceListCaption(const StockListDef& def, qint64 magacin);

// A quantity as the list shows it ("##,##0.000", or "##,##0").
QString shownQuantity(const StockListDef& def, double q);

// The name of a document kind (dokOpis) or of an article group (gruOpis) by
// its key, read by the key alone.
ResultOf<finance::CodeLookup> lookUpDocKind(const QSqlDatabase& db, qint64 key);
ResultOf<finance::CodeLookup> lookUpGroup(const QSqlDatabase& db, qint64 key);

// ---- the print ---------------------------------------------------------------

// What the print reads from the window besides the filter: the names beside
// the boxes and the last display's closing balance.
struct StockListPrintState {
  QString datPoc, datZav;  // the boxes' texts
  QString imeMagacin, imeDob, imeDok;
  double lastBalance = 0;
  QString grupaOd, grupaDo;  // the group boxes' texts
};
// The selection formula of the print, from the boxes and options as they
// stand.
QString stockListFormula(const StockListDef& def, const StockListFilter& f);
// The report-parameter row of the print.
report::Params stockListNaslov(const StockListDef& def, const StockListFilter& f, const StockListPrintState& s);

}  // namespace dx::materials
