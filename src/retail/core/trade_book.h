#pragma once
// The retail trade book of a shop: for a store and a period, one row per
// stock document in date order with its purchase value ("nabavna"), its
// value at sale prices ("proda`na") and the daily turnover it brings
// ("dn.promet"), the balance brought forward from before the period, the
// period's totals and both together.
//
//   TradeBookFilter f;
//   f.magacin = 10; f.od = QDate(2024, 3, 1); f.doo = QDate(2024, 3, 31);
//   f.mode = TurnoverMode::Dizivevaz; f.vid = tradeBookKind(TradeOption::Site, f.mode);
//   ResultOf<TradeBook> b = readTradeBook(db, f);
//
// The database sums the lines: the balance per kind, the period per
// document and date; the walk breaks on kind and number, so consecutive
// groups of one document make one row, shown with its last group's date and
// source number.  How each kind counts is the table
// tradeBookRules(), per turnover mode.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "common/core/db/dialect.h"
#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"

namespace dx::retail {

// Where the daily turnover comes from: the fiscal daily reports (kind 95),
// or the shop bills entered in materials (kind 51).  The other kind is left
// out of the book.
enum class TurnoverMode { Dizivevaz, Materijalno };

// The document filter of the window.
enum class TradeOption { Site, Priemi, Povratnici, Uvozi, Nivel, Smetki, Fakturi, Storno, PrenPlus, PrenMinus };

// The kind an option lists (0: every kind of the mode).
int tradeBookKind(TradeOption o, TurnoverMode mode);
// The turnover kind the mode leaves out: 51 under "dizivevaz", 95 under
// "materijalno".
int leftOutKind(TurnoverMode mode);

// How the lines of a kind count in the three columns.
struct TradeKindRule {
  int vid;
  enum Effect {
    Stock,       // nabavna +/- purchase value, proda`na +/- sale value
    Levelling,   // proda`na + (sale value - invoice value)
    Sale,        // dn.promet +/- sale value
    SaleWithVat  // dn.promet + sale value + VAT
  } effect;
  int sign;
  std::optional<TurnoverMode> only;  // counted only in this mode
};
std::span<const TradeKindRule> tradeBookRules();

// The two sums of a group of lines of one kind: the sale value, and the
// second sum the kind's rule takes (none for the others): the purchase
// value of the stock kinds, quantity x (purchase price + costs + customs +
// VAT); the invoice value of a levelling, quantity x its old price; the VAT
// of an invoice, quantity x VAT.
struct TradeSums {
  Money prodazna;  // quantity x sale price
  Money druga;
};
// The money expression of one line whose sum is the second sum of its kind:
// a CASE on m.matVidDok built from the kind table.
QString tradeSecondSumSql();
// The three columns of a book row.
struct TradeAmounts {
  Money nabavna, prodazna, promet;
  TradeAmounts& operator+=(const TradeAmounts& o);
  bool isZero() const { return nabavna.isZero() && prodazna.isZero() && promet.isZero(); }
};
// A group of a kind in the mode, by the table; a kind outside it counts
// nothing.
TradeAmounts tradeAmounts(int vid, const TradeSums& s, TurnoverMode mode);

struct TradeBookFilter {
  qint64 magacin = 10;
  QDate od, doo;  // both included
  TurnoverMode mode = TurnoverMode::Dizivevaz;
  int vid = 0;  // 0: every kind but the one the mode leaves out
};

// One document of the book.
struct TradeBookRow {
  int number = 0;  // 1, 2, 3 ...
  QDate datum;
  QString naziv;  // the kind's name
  int vid = 0;
  QString broj, orgDokum;
  TradeAmounts iznos;
};

// One group of the period query, in its order.
struct TradeBookGroup {
  int vid = 0;
  QString broj, orgDokum;
  QDate datum;
  QString naziv;
  TradeSums sums;
};

struct TradeBook {
  TradeAmounts pocetno;  // before the period
  TradeAmounts period;   // in the period
  std::vector<TradeBookRow> rows;
  TradeAmounts vkupno() const {
    TradeAmounts v = pocetno;
    v += period;
    return v;
  }
  // The print and the grid open when the period moved any column.
  bool printable() const { return !period.isZero(); }
};

// The walk over the period's groups: a change of kind or number closes the
// document (shown with its last group's date and source number).
void walkTradeBook(std::span<const TradeBookGroup> groups, TurnoverMode mode, TradeBook& book);

// The kinds the book reads: the filter's, or every kind of the store's lines
// but the one the mode leaves out.
ResultOf<QVariantList> tradeBookKinds(const QSqlDatabase& db, const TradeBookFilter& f);
// The two grouped queries over those kinds, each kind read on its own, and
// their values.
QString tradeBalanceSql(const Dialect& d, const TradeBookFilter& f, const QVariantList& kinds, QVariantList* params);
QString tradePeriodSql(const Dialect& d, const TradeBookFilter& f, const QVariantList& kinds, QVariantList* params);
ResultOf<TradeBook> readTradeBook(const QSqlDatabase& db, const TradeBookFilter& f);

// ---- the print ------------------------------------------------------------------

inline constexpr const char* kTplTrgMalo = "j:\\Prodavnica\\crTrgMalo.rpt";
// The selection formula: the store's lines of the period but the left-out
// turnover kind and kind 55; with one kind chosen, that kind (Broj3) alone,
// as the screen lists it.
QString tradeBookFormula(const TradeBookFilter& f);
// The parameter row: the period boxes' texts, the company's name, place and
// tax number (partner 1, blank without it), the store, the left-out kind
// and the balance brought forward of the last display.
struct TradeBookHeading {
  QString datPoc, datZav;
  QString ime, mesto, danBroj;
};
report::Params tradeBookNaslov(const TradeBookFilter& f, const TradeBookHeading& h, const TradeAmounts& pocetno);

}  // namespace dx::retail
