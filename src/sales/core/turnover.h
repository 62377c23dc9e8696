#pragma once
// The customers ranked by their turnover on the customer accounts (every
// account beginning "1200") of the journal in a period, optionally within
// one place: the first N by debit turnover, those tied with the N-th
// included, with one measure (turnover, payments or debt), each one's share
// of its place's total and of the whole list.
//
//   TurnoverFilter f{.od = QDate(2024, 1, 1), .doo = QDate(2024, 12, 31), .mesto = "SKOPJE", .najDobri = 10};
//   ResultOf<Turnover> t = readTurnover(db, f);
//
// The rows stand by place, each place's rows by turnover; the place shares
// are of the total of each place name.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"

namespace dx::sales {

// The accounts of the customers.
inline constexpr const char* kKupuvaciKonto = "1200";
// N of 0 lists every partner, up to this many ranks.
inline constexpr qint64 kSiteNajDobri = 99999;

enum class TurnoverMeasure { Promet = 1, Plakanja = 2, Dolg = 3 };  // Naslov.Broj1
enum class TurnoverOrder { Sifra, Naziv };  // within a place and a turnover

struct TurnoverFilter {
  QDate od, doo;  // both included
  QString mesto;  // empty: every place
  qint64 najDobri = 10;
  TurnoverMeasure measure = TurnoverMeasure::Promet;
  TurnoverOrder order = TurnoverOrder::Sifra;
};

// The title of the measure's column.
QString measureTitle(TurnoverMeasure m);

struct TurnoverRow {
  qint64 partner = 0;
  QString mesto, ime;
  Money dolzi, pobaruva;
  Money saldo() const { return dolzi - pobaruva; }
  Money measure(TurnoverMeasure m) const;
};

struct TurnoverLine {
  TurnoverRow row;
  Money iznos;  // the measure
  double procMesto = 0, procVkupno = 0;
};

struct Turnover {
  std::vector<TurnoverLine> lines;
  Money vkupno;
  // The print and the grid open for a grand total not 0.
  bool printable() const { return !vkupno.isZero(); }
};

// The shares of the rows (already in the list's order) by the measure: of
// the total of each place name, and of the grand total; 0 for a total of 0.
Turnover summariseTurnover(const std::vector<TurnoverRow>& rows, TurnoverMeasure m);

// The partners of the selection with their sums, the first N ranks by
// turnover (ties kept), by place, turnover and the order.
ResultOf<std::vector<TurnoverRow>> readTurnoverRows(const QSqlDatabase& db, const TurnoverFilter& f);
ResultOf<Turnover> readTurnover(const QSqlDatabase& db, const TurnoverFilter& f);

// The print: the parameter row, and the listed rows as the scratch rows.
struct TurnoverPrintState {
  QString datPoc, datZav;
};
report::Params turnoverNaslov(const TurnoverFilter& f, const TurnoverPrintState& s);
std::vector<report::Params> turnoverIzlez(const Turnover& t);

}  // namespace dx::sales
