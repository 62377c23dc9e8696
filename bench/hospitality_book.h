#pragma once
// The outlets' turnover book at volume: the year's journal of the ledger
// benches (ledger_volume.h) with the sales postings of ten outlets (20 to
// 29) in it, 1.5 million lines in all; an outlet's book for a month and
// for the year (a guide: under 500 ms), each at most 1.5 times the bare
// statements of its rows.  fillHospitalityVolume writes the journal, hospitalityFigure
// measures the book and says whether its limits held.
//
//   if (!dxbench::fillHospitalityVolume(db)) return false;
//   dxbench::settleAfterLoad(db);
//   ok = dxbench::hospitalityFigure(db, out, figures);
#include <QDate>
#include <QSqlDatabase>
#include <QTextStream>

#include <QSet>

#include "bare_sql.h"
#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/db/transaction.h"
#include "common/core/money.h"
#include "common/core/value.h"
#include "ledger_volume.h"
#include "retail/core/hospitality_book.h"

namespace dxbench {

struct HospitalityVolume {
  int lines = 1'500'000;  // the whole journal
  int year = 2013;
  int outlets = 10;       // 20, 21, ...
  int billsPerDay = 15;   // "SF", two lines on "10096" (drinks, food)
  int invoicesPerDay = 5; // "F", two lines on "12000"
  int outletLines() const { return outlets * 364 * (billsPerDay + invoicesPerDay) * 2; }
};

inline bool fillHospitalityVolume(QSqlDatabase db, const HospitalityVolume& v = {}) {
  LedgerVolume ledger;
  ledger.lines = v.lines - v.outletLines();
  ledger.year = v.year;
  if (!fillLedgerVolume(db, ledger)) return false;
  dx::Transaction tx(db, dx::TxMode::Immediate);
  RowInserter ins(db, "dNalog",
                  {"nalVid", "nalBroj", "nalStavka", "nalDatum", "nalKonto", "nalPatnik", "nalDokument", "nalDolzi",
                   "nalDevDolzi"});
  qint64 bill = 200000, invoice = 100000;
  for (int day = 0; day < 364; ++day) {
    const QVariant datum = dx::value::dateToDb(QDate(v.year, 1, 1).addDays(day));
    for (int o = 0; o < v.outlets; ++o) {
      const int outlet = 20 + o;
      for (int b = 0; b < v.billsPerDay + v.invoicesPerDay; ++b) {
        const bool isBill = b < v.billsPerDay;
        const qint64 broj = isBill ? ++bill : ++invoice;
        for (int category = 1; category <= 2; ++category)
          if (!ins.add({isBill ? "SF" : "F", broj, category, datum, isBill ? "10096" : "12000", outlet,
                        QString::number(broj), dx::Money::fromRaw(1000000 + (broj * 37 + category) % 900000).toDb(),
                        dx::Money::fromDenars(category).toDb()}))
            return false;
      }
    }
  }
  return ins.finish() && tx.commit();
}

// The bare statements of the book of outlet 20 over a period, the same
// rows through the engine's own library: the groups before the period and
// in it on the three accounts, and the lines of the period under the kinds
// the book does not read, one account range at a time.
struct BareBook {
  QString previous, period, unread;
  QVariantList previousParams, periodParams, unreadParams;
};

inline BareBook bareBook(const QDate& from, const QDate& to) {
  BareBook b;
  const QVariantList ranges{"10096", "10097", "12000", "12001", "4423", "4424"};
  const QString accounts =
      "(nalKonto >= ? AND nalKonto < ? OR nalKonto >= ? AND nalKonto < ? OR nalKonto >= ? AND nalKonto < ?)";
  const QString kinds = " AND nalPatnik = ? AND nalDolzi <> 0 AND UPPER(RTRIM(nalVid)) ";
  b.previous = "SELECT nalKonto, nalVid, nalBroj, nalDevDolzi, SUM(nalDolzi) FROM dNalog WHERE " + accounts + kinds +
               "IN (?, ?) AND nalDatum < ? GROUP BY nalKonto, nalVid, nalBroj, nalDevDolzi";
  b.previousParams = ranges + QVariantList{20, "F", "SF", dx::value::dateToDb(from)};
  b.period = "SELECT nalDatum, nalKonto, nalVid, nalBroj, nalDokument, nalDevDolzi, SUM(nalDolzi) FROM dNalog WHERE " +
             accounts + kinds +
             "IN (?, ?) AND nalDatum >= ? AND nalDatum <= ? "
             "GROUP BY nalDatum, nalKonto, nalVid, nalBroj, nalDokument, nalDevDolzi "
             "ORDER BY nalDatum, nalVid, nalDokument, nalKonto, nalBroj, nalDevDolzi";
  b.periodParams = ranges + QVariantList{20, "F", "SF", dx::value::dateToDb(from), dx::value::dateToDb(to)};
  QStringList one;
  for (int i = 0; i < 3; ++i) {
    one << "SELECT UPPER(RTRIM(nalVid)) AS vid, nalBroj, nalDolzi FROM dNalog WHERE nalKonto >= ? AND nalKonto < ?" +
               kinds + "NOT IN (?, ?) AND nalDatum >= ? AND nalDatum <= ?";
    b.unreadParams << ranges[2 * i] << ranges[2 * i + 1] << 20 << "F" << "SF" << dx::value::dateToDb(from)
                   << dx::value::dateToDb(to);
  }
  b.unread = "SELECT vid, COUNT(DISTINCT nalBroj), SUM(nalDolzi) FROM (" + one.join(" UNION ALL ") +
             ") l GROUP BY vid ORDER BY vid";
  return b;
}

// The book of outlet 20 for a month and for the year, as its window reads
// it, each beside the bare statements of its rows (at most 1.5 times them);
// the book's groups and day rows are the bare statements' own.
inline bool hospitalityFigure(QSqlDatabase db, QTextStream& out, Figures& figures, int year = 2013) {
  constexpr int kRunsBeside = 15;
  bool failed = false;
  BesideReport beside(out, figures, dx::Dialect::of(db).engine());
  Bare bare(db);
  struct Period {
    const char* label;
    QDate from, to;
  };
  const Period periods[] = {
      {"hospitality book of outlet 20 for a month", QDate(year, 6, 1), QDate(year, 6, 30)},
      {"hospitality book of outlet 20 for a year", QDate(year, 1, 1), QDate(year, 12, 31)},
  };
  for (const Period& p : periods) {
    dx::retail::HospitalityBook book;
    auto read = [&] {
      dx::ResultOf<dx::retail::HospitalityBook> b = dx::retail::readHospitalityBook(db, {20, "20", p.from, p.to});
      failed = failed || !b;
      book = std::move(b.value);
    };
    read();
    const BareBook b = bareBook(p.from, p.to);
    // The same rows: the day rows of the bare groups and the kinds left out.
    const std::vector<QStringList> groups = bare.rowsTyped(b.period, b.periodParams);
    const std::vector<QStringList> unread = bare.rowsTyped(b.unread, b.unreadParams);
    QSet<QString> days;
    for (const QStringList& g : groups) days.insert(g.value(0));
    if (qsizetype(book.days.size()) != days.size() || book.unread.size() != unread.size())
      beside.fault(QString("%1: %2 day rows and %3 kinds left out, the bare statements %4 and %5")
                       .arg(p.label)
                       .arg(book.days.size())
                       .arg(book.unread.size())
                       .arg(days.size())
                       .arg(unread.size()));
    const Pair pair = timedBeside(
        [&] {
          int n = 0;
          double ms = 0;
          for (const auto& [sql, params] : {std::pair{&b.previous, &b.previousParams}, {&b.period, &b.periodParams},
                                            {&b.unread, &b.unreadParams}}) {
            const double one = bare.readTyped(*sql, *params, &n);
            if (one < 0) return -1.0;
            ms += one;
          }
          return ms;
        },
        {}, read, kRunsBeside);
    beside.add(QString("%1 beside its bare statements").arg(p.label), pair, 1.5);
    out << "  day rows: " << book.days.size() << " (bare groups " << groups.size() << "), turnover "
        << dx::value::amount(book.period[dx::retail::kTurnover]) << (failed ? "  FAILED" : "") << "\n";
    failed = failed || book.days.empty();
  }
  return !failed && beside.allMet();
}

}  // namespace dxbench
