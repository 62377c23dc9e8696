// The cheques of a year: 200,000 cheques of 20 banks over the days of 2013;
// the list of the whole year with its total under 300 ms, on files and,
// with a server named, on the server.
//   bench_cheques [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "payroll/core/pay_store.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "payments/core/cheques.h"

namespace {

using namespace dx;
using namespace dx::payments;

constexpr int kRuns = 5;
constexpr int kCheques = 200000;
constexpr int kBanks = 20;
constexpr qint64 kYearListLimitMs = 300;

bool fill(const QSqlDatabase& db) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
           std::vector<QVariantList> rows;
           for (int b = 1; b <= kBanks; ++b) rows.push_back({b, QString("Banka %1").arg(b)});
           if (Result r = payroll::store::insertRows(db, "dBanka", {"banKluc", "banIme"}, rows); !r) return r;
           rows.clear();
           const QDate first(2013, 1, 1);
           const int perDay = kCheques / 365 + 1;
           for (int i = 0; i < kCheques; ++i) {
             const QDate day = first.addDays(i / perDay);
             rows.push_back({value::dateToDb(day), i % perDay + 1, 1 + i % kBanks, QString("SB%1").arg(i),
                             QString("300-%1").arg(100000 + i % 5000), value::date(day),
                             Money::fromDenars(500 + i % 3000).toDb()});
           }
           return payroll::store::insertRows(
               db, "dCekovi",
               {"cekDatum", "cekStavka", "cekBanka", "cekSerBroj", "cekTekovna", "cekIzdaden", "cekIznos"}, rows);
         })
      .isOk();
}

bool runBench(const dxbench::EngineRun& r) {
  ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  QSqlDatabase db = bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db)) return false;
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "cheques: " << scalar(db, "SELECT COUNT(*) FROM dCekovi").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  const ChequeRange year{QDate(2013, 1, 1), QDate(2013, 12, 31), kBankRangeLow, kBankRangeHigh};
  timer.measure("a year's cheque list with its total (200,000 cheques)", kYearListLimitMs, {}, [&] {
    ChequeRows rows;
    const Result opened = rows.openRange(db, year);
    if (!opened.isOk() || rows.count() != kCheques || rows.total().isZero() || rows.rows().empty()) {
      r.out << "the list failed: " << opened.message() << opened.errorText() << "\n";
      ok = false;
    }
  });
  for (const QString& missed : timer.missed()) r.out << "MISSED: " << missed << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }
