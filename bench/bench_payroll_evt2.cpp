// The yearly record cards of 5,000 employees with 12 final pays and 480
// work lines each in the year (2.4 million lines): the list of the year
// under 1 s, one employee's card under 0.2 s, and every card of the ranges
// worked out for the print under 10 s; on files and, with a server named,
// on the server.
//   bench_payroll_evt2 [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "payroll/core/evt2.h"
#include "payroll/core/pay_store.h"

namespace {

using namespace dx;
using namespace dx::payroll;

constexpr int kRuns = 3;
constexpr int kEmployees = 5000;
constexpr int kLinesEachMonth = 40;
constexpr int kYear = 2013;
constexpr qint64 kListLimitMs = 1000;
constexpr qint64 kCardLimitMs = 200;
constexpr qint64 kAllLimitMs = 10000;

bool fill(const QSqlDatabase& db) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
           std::vector<QVariantList> rows;
           for (int m = 1; m <= 12; ++m)
             for (int e = 1; e <= kEmployees; ++e)
               rows.push_back({kYear, m, 1, e, 1 + e % 10, -1, 100.0 + e % 400, double(e % 30),
                               Money::fromDenars(60).toDb(), QString("Ime%1").arg(e), QString("Prezime%1").arg(e)});
           if (Result r = store::insertRows(db, "dPlata",
                                            {"plaGodina", "plaMesec", "plaPlataBroj", "plaVraboten", "plaDelEdinica",
                                             "plaKonecna", "plaBodoviRZ", "plaBodoviMT", "plaVrednostBod", "plaIme",
                                             "plaPrezime"},
                                            rows);
               !r)
             return r;
           static const int kinds[] = {1, 2, 3, 5, 7, 21, 22, 23, 32, 41, 61, 71, 79, 85, 91};
           for (int m = 1; m <= 12; ++m) {
             rows.clear();
             for (int e = 1; e <= kEmployees; ++e)
               for (int i = 0; i < kLinesEachMonth; ++i)
                 rows.push_back({kYear, m, e, kinds[i % 15], 8, Money::fromDenars(100 + i).toDb(), 1 + e % 10, 0});
             if (Result r = store::insertRows(db, "dVidRabota",
                                              {"vidGodina", "vidMesec", "vidVraboten", "vidRabota", "vidCasovi",
                                               "vidIznos", "vidDelEdinica", "vidRbrSpisok"},
                                              rows);
                 !r)
               return r;
           }
           return Result::ok();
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
  r.out << "final pays: " << scalar(db, "SELECT COUNT(*) FROM dPlata").toLongLong()
        << ", work lines: " << scalar(db, "SELECT COUNT(*) FROM dVidRabota").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  const Evt2Range all{kYear, 1, 9999, 1, 999};
  timer.measure("the list of the year (5,000 employees)", kListLimitMs, [] {}, [&] {
    const ResultOf<std::vector<Evt2Employee>> l = evt2Employees(db, all);
    if (!l.isOk() || l.value.size() != size_t(kEmployees)) {
      r.out << "list failed: " << l.message() << l.errorText() << "\n";
      ok = false;
    }
  });
  timer.measure("one employee's card (12 pays, 480 lines)", kCardLimitMs, [] {}, [&] {
    const ResultOf<Evt2Card> c = readEvt2Card(db, kYear, 2500);
    if (!c.isOk() || c.value.at(kEvt2AmountsTotal, 13).isZero()) {
      r.out << "card failed: " << c.message() << c.errorText() << "\n";
      ok = false;
    }
  });
  timer.measure("every card of the ranges for the print (5,000 cards)", kAllLimitMs, [] {}, [&] {
    const ResultOf<std::vector<Evt2Printed>> p = evt2Prints(db, all, std::nullopt);
    if (!p.isOk() || p.value.size() != size_t(kEmployees)) {
      r.out << "cards failed: " << p.message() << p.errorText() << "\n";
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
