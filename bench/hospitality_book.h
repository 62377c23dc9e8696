#pragma once
// The outlets' turnover book at volume: the year's journal of the ledger
// benches (ledger_volume.h) with the sales postings of ten outlets (20 to
// 29) in it, 1.5 million lines in all; an outlet's book for the year under
// 500 ms.  fillHospitalityVolume writes the journal, hospitalityFigure
// measures the book and says whether its limit held.
//
//   if (!dxbench::fillHospitalityVolume(db)) return false;
//   dxbench::settleAfterLoad(db);
//   ok = dxbench::hospitalityFigure(db, timer);
#include <QDate>
#include <QSqlDatabase>
#include <QTextStream>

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

// The book of outlet 20 for the year, as its window reads it.
inline bool hospitalityFigure(QSqlDatabase db, StepTimer& timer, QTextStream& out, int year = 2013) {
  constexpr qint64 kLimitMs = 500;
  dx::retail::HospitalityBook book;
  bool failed = false;
  timer.measure("hospitality book of outlet 20 for a year", kLimitMs, {}, [&] {
    dx::ResultOf<dx::retail::HospitalityBook> b =
        dx::retail::readHospitalityBook(db, {20, "20", QDate(year, 1, 1), QDate(year, 12, 31)});
    failed = failed || !b;
    book = std::move(b.value);
  });
  out << "  day rows: " << book.days.size() << ", turnover "
      << dx::value::amount(book.period[dx::retail::kTurnover]) << (failed ? "  FAILED" : "") << "\n";
  return !failed && !book.days.empty();
}

}  // namespace dxbench
