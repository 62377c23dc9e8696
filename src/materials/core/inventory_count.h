#pragma once
// The book stock of a store's articles over a period set against the count
// of an inventory (lines of kind 90 dated the period's last day): per
// article the book quantity, the counted quantity, the shortage or surplus
// and their value at a unit price of the user's choice.
//
//   CountFilter f{.magacin = 1, .od = od, .doo = countDay};
//   ResultOf<CountList> l = readCountList(db, f);
//
// The database sums the lines per article, kind and day, whatever unit and
// group each line carries: a line shows the article's own unit, and the group
// boxes bound the articles by their own group.  The result is walked once
// in article order with a break on the key's first 15 characters,
// upper-cased.  Kinds below 40 take in and 40 to 79 take out;
// 80 to 89, and count lines of other days, change nothing.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"

namespace dx::materials {

inline constexpr int kCountKind = 90;
// The article key of the comparison: the first 15 characters, upper-cased.
inline constexpr int kCountKeyWidth = 15;

enum class CountPrice { Nabavna, Prodazna, Cenovnik };  // optNabavna, optProdazna, optCenovnik

struct CountFilter {
  qint64 magacin = 0;
  QDate od, doo;  // doo: the day of the count
  qint64 grupaOd = 1, grupaDo = 999;
  bool samoRazliki = false;  // optSamo: only lines with a shortage or a surplus
  CountPrice cena = CountPrice::Nabavna;
};

struct CountLine {
  QString kluc;  // first 15 characters, upper case
  QString opis, edm;
  double smetk = 0;  // book quantity
  double popis = 0;  // counted quantity
  double kusok = 0, visok = 0;
  Money cena, finKusok, finVisok;
};

struct CountList {
  std::vector<CountLine> lines;
  double smetk = 0, popis = 0, kusok = 0, visok = 0;
  Money finKusok, finVisok;
  bool printable() const { return smetk != 0 || popis != 0; }
};

ResultOf<CountList> readCountList(const QSqlDatabase& db, const CountFilter& f);

// The price column's caption and the print's name of the price.
const char* countPriceCaption(CountPrice p);
const char* countPriceText(CountPrice p);

// The report-parameter row of the print.
struct CountPrintState {
  QString datPoc, datZav;
  QString imeMagacin, imeGrupa1, imeGrupa2;
};
report::Params countNaslov(const CountFilter& f, const CountPrintState& s);

}  // namespace dx::materials
