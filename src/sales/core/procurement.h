#pragma once
// What to procure for one store: per article of a range of groups, from
// the lines of a period, the sales and the stock, and the quantity missing
// up to the minimum stock (frmNabavkaLZ: sales per 30 days) or up to the
// average sales of an interval of N days (frmNabavkaInterval: the sales of
// each interval, the largest of them, the first and last dates).
//
//   NeedsFilter f{.magacin = 1, .od = QDate(2024, 1, 1), .doo = QDate(2024, 12, 31)};
//   ResultOf<Needs> n = readMinimumNeeds(db, f);      // against artMinZaliha
//   f.denovi = 15;
//   ResultOf<Needs> i = readIntervalNeeds(db, f);     // by 15-day intervals
//
// Over the lines of the period, kinds below 40 add to the current stock and
// kinds 40 to 79 take from it; kinds 41 and 47 are sales and kind 3 (the
// buyer's return) counts against them.  An article is the run of lines whose
// keys agree in their first 10 characters, without regard to case.  A period
// of no days, and an interval of no days, are refused before anything is
// read.  Interval slots are kept in a map: any number of intervals counts.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/report/naslov.h"
#include "common/core/result.h"

namespace dx::sales {

inline constexpr int kNeedsKeyWidth = 10;
inline constexpr int kNeedsGroupWidth = 30;

inline constexpr const char* kMsgPeriodBezDenovi =
    "Periodot nema nitu eden den: krajniot datum mora da bide posle pocetniot !!!";
inline constexpr const char* kMsgDenoviNula = "Intervalot mora da ima barem eden den !!!";
inline constexpr const char* kMsgDenoviNeBroj = "Brojot na denovi mora da bide cel broj: ";
inline constexpr const char* kTitlePogresenPeriod = "Pogresen period";

struct NeedsFilter {
  qint64 magacin = 0;
  QDate od, doo;  // both included
  qint64 grupaOd = 1, grupaDo = 9999;
  bool site = false;  // optSite: every article; else only those to procure
  qint64 denovi = 30; // N, the days of one interval
};

// One line of the store as the listing reads it, or (as the database reads
// them) the lines of one article of one group summed: what they add to the
// stock, their sales, the sales of their largest interval of N days, their
// first date and their last (`datumDo`; not valid: the one date `datum`).
// An article of one key in several groups also gets the sales of each of
// its intervals of N days in each group, as rows of their own after its
// summed row, so that the intervals of one article listed from two groups
// side by side add up.
struct NeedsRow {
  enum class Part { Line, Summed, Interval };
  QString artikal;
  qint64 grupa = 0;
  QString gruOpis, artOpis, artEdm;
  double minZaliha = 0;
  int vidDok = 0;
  double kolicina = 0;
  QDate datum;
  QDate datumDo;
  Part part = Part::Line;
  double zaliha = 0, prodazba = 0;  // summed: the stock they add, their sales; an interval: its sales
  double maksInterval = 0;          // summed
  qint64 interval = 0;              // an interval: from 0
};

struct NeedsLine {
  QString kluc;     // 10 characters, upper case, blank-padded
  QString opis, edm;
  qint64 grupa = 0;
  QString gruOpis;  // 30 characters
  double prodazba = 0;   // total sales of the period
  double prosek = 0;     // per 30 days, or per N days
  double minimalna = 0;  // the minimum stock (the minimum list)
  double zaliha = 0;     // current stock
  double zaNabavka = 0;
  // The interval list.
  double maksInterval = 0;
  QDate prva, posledna;
  qint64 intervali = 0;
};

struct Needs {
  std::vector<NeedsLine> lines;
  qint64 denovi = 0;    // D, the days of the period
  qint64 intervali = 0; // the intervals of the period: D / N + 1
};

// D: the days from the first to the last day of the period.
qint64 periodDays(const QDate& od, const QDate& doo);
// A period of no days, or an interval of no days, refused.
Result checkNeedsPeriod(const NeedsFilter& f, bool intervals);

// The listings of the rows (ordered by group, then article).
Needs summariseMinimumNeeds(const std::vector<NeedsRow>& rows, const NeedsFilter& f);
Needs summariseIntervalNeeds(const std::vector<NeedsRow>& rows, const NeedsFilter& f);

ResultOf<std::vector<NeedsRow>> readNeedsRows(const QSqlDatabase& db, const NeedsFilter& f);
ResultOf<Needs> readMinimumNeeds(const QSqlDatabase& db, const NeedsFilter& f);
ResultOf<Needs> readIntervalNeeds(const QSqlDatabase& db, const NeedsFilter& f);

// The grid's texts of a line, in the column order of each listing.
QStringList minimumNeedsCells(const NeedsLine& l);
QStringList intervalNeedsCells(const NeedsLine& l);
// The column titles of each listing (N in the titles of the interval list).
QStringList minimumNeedsTitles();
QStringList intervalNeedsTitles(const QString& denovi);

// The prints: the parameter row and how the grid's columns go into Izlez.
struct NeedsPrintState {
  QString datPoc, datZav, imeMagacin, magacin, grupaOd, grupaDo, denovi;
};
report::Params minimumNeedsNaslov(const NeedsPrintState& s);
report::Params intervalNeedsNaslov(const NeedsPrintState& s, qint64 intervali);
report::GridColumns minimumNeedsIzlez();
report::GridColumns intervalNeedsIzlez();

}  // namespace dx::sales
