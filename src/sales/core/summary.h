#pragma once
// The sales of one store over a period, per article (of a range of groups)
// and per article group: kilograms, pieces, revenue at sale price and the
// price difference (sale price less purchase cost), with their shares of the
// group and of the whole list.
//
//   SalesFilter f{.magacin = 1, .od = QDate(2024, 1, 1), .doo = QDate(2024, 6, 30)};
//   ResultOf<GroupSales> g = readGroupSales(db, f);                    // frmProdPoGrupa
//   f.grupaOd = f.grupaDo = 7;
//   ResultOf<ArticleSales> a = readArticleSales(db, f, SalesOrder::Grupa);  // frmProdPoArtikli
//
// Sales are the lines of kinds 41 and 44, less the buyer's returns (kind 3);
// one sale kind (41 to 79) may be chosen instead.  A line of a kind above 39
// counts positive, one below it negative.  The database sums the lines per
// article (or group), kind and weight; the pure summaries below walk those
// rows, so that they can be checked as tables.  Groups are kept in a map:
// any group number counts.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <map>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"

namespace dx::sales {

// The article key of the summary: the code's first 15 characters, padded.
inline constexpr int kSalesKeyWidth = 15;

inline constexpr const char* kSiteDokumenti = "site dokumenti";
// The kind refusals of the two windows, as each states it.
inline constexpr const char* kMsgVidArtikli = "Molam odberete vid na dokument za prodaqzba ( > 40 < 80 ) !!!";
inline constexpr const char* kTitleVidArtikli = "Pogresen vid dokument";
inline constexpr const char* kMsgVidGrupi = "Molam odberete dokumenti pogolemi od 40 i pomali od 80";
inline constexpr const char* kTitleVidGrupi = "Odberete dokumenti za PRODAZBA !!!";

struct SalesFilter {
  qint64 magacin = 0;
  QDate od, doo;  // both included
  qint64 grupaOd = 1, grupaDo = 9999;
  qint64 partner = 0;  // 0: every buyer
  qint64 vidDok = 0;   // 0: the kinds 3, 41 and 44
};

// A chosen sale kind must lie above 40 and below 80 (0: the sales kinds).
bool isSaleKind(qint64 vidDok);

enum class SalesOrder { Grupa, Naziv, Sifra };  // optGrupa, optNaziv, optSifra

// Kilograms of a quantity: artGramaza grams a piece, 0 counting as 1000;
// four decimals.
double saleKilograms(double kolicina, double gramaza);

// One row of the database's sums: per article, group and kind (the article
// summary) or per group, kind and weight (the group summary).
struct SalesRow {
  QString artikal;  // the article key (empty in the group summary)
  qint64 grupa = 0;
  int vidDok = 0;
  QString opis;     // artOpis, or gruOpis in the group summary
  double gramaza = 0;
  double kolicina = 0;
  Money prihod, razlika;
};

struct Measures {
  double kgr = 0, kol = 0;  // four decimals
  Money prihod, razlika;
  // Adds a row, or takes it away for a kind below 40.
  void add(const SalesRow& r);
};

// A share in per cent, four decimals; 0 where the base is 0.
double share(double part, double base);
double share(Money part, Money base);

struct ArticleSalesLine {
  QString kluc;  // 15 characters, blank-padded
  QString opis;
  qint64 grupa = 0;
  Measures m;
  // Shares of kilograms, revenue and difference in the article's group and
  // in the whole list.
  double kgrGr = 0, kgrVk = 0, prihGr = 0, prihVk = 0, razlGr = 0, razlVk = 0;
};

struct ArticleSales {
  std::vector<ArticleSalesLine> lines;
  Measures total;
  std::map<qint64, Measures> groups;
  // A list worth printing: pieces or difference not 0.
  bool printable() const;
};

// The article summary of the database's rows, in their order: one line per
// run of rows with the same key (first 15 characters, without regard to
// case).
ArticleSales summariseArticles(const std::vector<SalesRow>& rows);

struct GroupSalesLine {
  qint64 grupa = 0;
  QString opis;
  Measures m;
  double kgrVk = 0, prihVk = 0, razlVk = 0;
};

struct GroupSales {
  std::vector<GroupSalesLine> lines;
  Measures total;
  // A list worth printing: revenue or pieces not 0.
  bool printable() const;
};

// The group summary of the rows (ordered by group): one line per run of one
// group.  The kilogram share counts for a total not 0, the revenue and
// difference shares only for a total above 0.
GroupSales summariseGroups(const std::vector<SalesRow>& rows);

ResultOf<std::vector<SalesRow>> readArticleRows(const QSqlDatabase& db, const SalesFilter& f, SalesOrder order);
ResultOf<std::vector<SalesRow>> readGroupRows(const QSqlDatabase& db, const SalesFilter& f);
ResultOf<ArticleSales> readArticleSales(const QSqlDatabase& db, const SalesFilter& f, SalesOrder order);
ResultOf<GroupSales> readGroupSales(const QSqlDatabase& db, const SalesFilter& f);

// ---- the prints ---------------------------------------------------------------

// Which summary prints.
enum class SalesPrint { Artikli, Grupi };

// The names beside the boxes and the dates as typed.
struct SalesPrintState {
  QString datPoc, datZav;
  QString imeMagacin, imeDob, imeDok;
};
// The selection formula of the print by the kind and buyer boxes.
QString salesFormula(SalesPrint p, const SalesFilter& f);
// The report-parameter row.
report::Params salesNaslov(SalesPrint p, const SalesFilter& f, const SalesPrintState& s);

}  // namespace dx::sales
