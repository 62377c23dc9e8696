// The month's work lines at volume: 20,000 employees and ten years of
// monthly lines (2.4 million rows of dVidRabota, one per employee and
// month): a month's grid joined with its names and its totals under 200 ms
// (and its totals and first line alone, as a cancel reloads them), a line
// saved (new and changed) under 30 ms; on files and, with a server named,
// on the server.
//   bench_payroll_worklines [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "payroll/core/work_lines.h"

namespace {

constexpr int kRuns = 15;
constexpr int kEmployees = 20000;
constexpr int kFirstYear = 2015, kYears = 10;
constexpr qint64 kGridLimitMs = 200, kSaveLimitMs = 30;

bool fill(const QSqlDatabase& db) {
  if (!dxbench::insertRows(db, "dKadrova", {"kadKluc", "kadIme", "kadPrezime", "kadDelEdinica", "kadRabOdnos"},
                           kEmployees, [](int i) {
                             return QVariantList{i + 1, QString("Ime %1").arg(i + 1),
                                                 QString("Prezime %1").arg(i + 1), 1 + i % 9, 1};
                           }))
    return false;
  if (!dxbench::insertRows(db, "dNacin", {"nacKluc", "nacOpis", "nacNacin"}, 4, [](int i) {
        static const int keys[] = {3, 35, 65, 85};
        return QVariantList{keys[i], QString("Vid %1").arg(keys[i]), dx::value::yesNoToDb(i < 2)};
      }))
    return false;
  // A year at a time: 240,000 rows to a transaction.
  for (int y = 0; y < kYears; ++y) {
    const int year = kFirstYear + y;
    if (!dxbench::insertRows(db, "dVidRabota",
                             {"vidGodina", "vidMesec", "vidVraboten", "vidRabota", "vidCasovi", "vidIznos",
                              "vidDelEdinica", "vidRbrSpisok"},
                             12 * kEmployees, [year](int i) {
                               const int month = 1 + i / kEmployees, e = 1 + i % kEmployees;
                               static const int kinds[] = {3, 35, 65, 85};
                               const int k = kinds[e % 4];
                               return QVariantList{year, month, e, k, k < 60 ? 160 : 0,
                                                   dx::Money::fromDenars(k < 60 ? 0 : (k > 80 ? -500 : 1500)).toDb(),
                                                   1 + e % 9, 0};
                             }))
      return false;
  }
  return true;
}

bool run(const dxbench::EngineRun& r) {
  dx::ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  QSqlDatabase db = dx::bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db)) return false;
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "work lines: " << dx::scalar(db, "SELECT COUNT(*) FROM dVidRabota").toLongLong()
        << ", employees: " << dx::scalar(db, "SELECT COUNT(*) FROM dKadrova").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  const int year = kFirstYear + kYears / 2, month = 6;
  std::size_t shown = 0;
  dx::payroll::WorkTotals totals;
  timer.measure(QString("month grid and totals (%1/%2)").arg(month).arg(year), kGridLimitMs, {}, [&] {
    const auto view = dx::payroll::monthView(db, year, month);
    ok = ok && view.isOk();
    shown = view.value.rows.size();
    totals = view.value.totals;
  });
  // A cancel or a range deletion reloads the totals and the first line alone.
  timer.measure("month totals and first line (a cancel)", kGridLimitMs, {}, [&] {
    ok = dx::payroll::monthTotals(db, year, month).isOk() && ok;
    ok = dx::payroll::firstMonthLine(db, year, month).isOk() && ok;
  });
  r.out << "  rows shown: " << shown << ", hours " << totals.casovi << ", amount " << dx::value::amount(totals.iznos)
        << "\n";
  if (shown != std::size_t(kEmployees)) {
    r.out << "  FAULT: the grid shows " << shown << " rows\n";
    ok = false;
  }
  int next = 0;
  qint64 lastRow = 0;
  timer.measure("line saved (new)", kSaveLimitMs, {}, [&] {
    const auto s = dx::payroll::saveWorkLine(db, dx::firma().DozvoliKorisnik,
                                             {QString::number(year), QString::number(month),
                                              QString::number(1 + (next++ * 997) % kEmployees), "65", "0", "1234"},
                                             std::nullopt);
    ok = ok && s.isOk();
    lastRow = s.value;
  });
  timer.measure("line saved (changed)", kSaveLimitMs, {}, [&] {
    const auto s = dx::payroll::saveWorkLine(db, dx::firma().DozvoliKorisnik,
                                             {QString::number(year), QString::number(month), "17", "3", "168", "0"},
                                             lastRow);
    ok = ok && s.isOk();
  });
  for (const QString& m : timer.missed()) r.out << "MISSED: " << m << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
