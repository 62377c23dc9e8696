// The payroll's monthly deductions on 20,000 employees and 500,000 lines
// over ten years (December 2013 with a line for every employee): the
// month's grid with names (its first page) and its total under 200 ms, a
// further page on scrolling and the window opened on that month under
// 200 ms as well, a line saved under
// 30 ms, the review's listing of the month's 20,000 lines under 200 ms and
// their copy into the next month under 1 s; on files and, with a server
// named, on the server.
//   bench_payroll_deductions [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "payroll/core/deductions.h"
#include "payroll/ui/frmzadrska.h"
#include "payroll/ui/payroll_windows.h"

namespace {

constexpr int kRuns = 15;
constexpr int kEmployees = 20000;
constexpr int kLines = 500000;
constexpr int kCreditors = 50;
constexpr int kMonths = 120;  // January 2004 to December 2013

bool fill(const QSqlDatabase& db) {
  if (!dxbench::insertRows(db, "dKadrova", {"kadKluc", "kadIme", "kadPrezime", "kadRabOdnos"}, kEmployees,
                           [](int i) -> QVariantList {
                             return {i + 1, QString("Ime %1").arg(i % 700), QString("Prezime %1").arg(i), 1 + i % 2};
                           }))
    return false;
  if (!dxbench::insertRows(db, "dKreditor", {"kreKluc", "kreNaziv", "kreOpis"}, kCreditors, [](int i) -> QVariantList {
        return {i + 1, QString("Kreditor %1").arg(i + 1), QString("Kredit %1").arg(i + 1)};
      }))
    return false;
  // December 2013: one line for every employee; the rest spread over the
  // 119 months before it.
  const int rest = kLines - kEmployees;
  return dxbench::insertRows(
      db, "dZadrska", {"zadGodina", "zadMesec", "zadVraboten", "zadKreditor", "zadDokument", "zadIznos"}, kLines,
      [rest](int i) -> QVariantList {
        if (i < kEmployees)
          return {2013, 12, i + 1, 1 + i % kCreditors, QString("Dog. %1/2013").arg(i),
                  dx::Money::fromDenars(500 + i % 3000).toDb()};
        const int k = i - kEmployees;
        const int month = k % (kMonths - 1);  // 0 = January 2004
        return {2004 + month / 12, 1 + month % 12, 1 + (k * 7) % kEmployees, 1 + k % kCreditors,
                QString("Dog. %1").arg(k), dx::Money::fromDenars(100 + k % 5000).toDb()};
      });
}

bool run(const dxbench::EngineRun& r) {
  dx::ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  dx::firma().RabotenDatum = QDate(2013, 12, 31);
  dx::payroll::registerPayrollWindows();
  QSqlDatabase db = dx::bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db)) return false;
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "employees: " << dx::scalar(db, "SELECT COUNT(*) FROM dKadrova").toLongLong()
        << ", deduction lines: " << dx::scalar(db, "SELECT COUNT(*) FROM dZadrska").toLongLong() << " (stored in "
        << fillMs << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  const dx::RightsRow& rights = dx::firma().DozvoliKorisnik;

  // The grid reads the month a page at a time, as the window shows it.
  size_t shown = 0;
  timer.measure("the month's grid and total (limit 200 ms)", 200, {}, [&] {
    dx::payroll::MonthLineRows rows;
    ok = rows.open(db, {2013, 12}).isOk() && dx::payroll::deductionMonthTotal(db, 2013, 12).isOk() && ok;
    shown = rows.rows().size();
  });
  ok = ok && shown > 0;
  // Scrolling on: a further page of the grid, here the month's last.
  dx::payroll::MonthLineRows nearEnd;
  ok = nearEnd.open(db, {2013, 12}).isOk() && ok;
  while (nearEnd.rows().size() + dx::payroll::MonthLineRows::kPage < size_t(kEmployees) && nearEnd.fetchMore()) {
  }
  dx::payroll::MonthLineRows scrolled;
  timer.measure(
      "the grid's last page read on scrolling (limit 200 ms)", 200, [&] { scrolled = nearEnd; },
      [&] { ok = scrolled.fetchMore() && ok; });
  shown = scrolled.rows().size();
  r.out << "the month's lines: " << shown << "\n";
  timer.measure("the window opened on the month (limit 200 ms)", 200, {}, [&] {
    ok = dx::showWindow(dx::payroll::FrmZadrska::kName) != nullptr && ok;
    dx::closeAllWindows();
  });
  int n = 0;
  timer.measure("a line saved (limit 30 ms)", 30, {}, [&] {
    const dx::payroll::DeductionBoxes b{"2013", "12", QString::number(1 + (n++ * 13) % kEmployees), "7",
                                        "Kredit bench", "1250.50"};
    ok = dx::payroll::saveDeduction(db, rights, b, std::nullopt).isOk() && ok;
  });
  std::vector<dx::payroll::DeductionLine> listed;
  timer.measure("the month listed in the review (limit 200 ms)", 200, {}, [&] {
    dx::ResultOf<std::vector<dx::payroll::DeductionLine>> l =
        dx::payroll::deductionReviewLines(db, {2013, 2013, 12, 12, 0, 0});
    ok = ok && l.isOk();
    listed = std::move(l.value);
  });
  r.out << "listed for the copy: " << listed.size() << " lines\n";
  int copied = 0;
  timer.measure(
      "the month's lines copied into the next (limit 1000 ms)", 1000,
      [&] { dx::exec(db, "DELETE FROM dZadrska WHERE zadGodina = 2014 AND zadMesec = 1"); },
      [&] {
        const dx::ResultOf<dx::payroll::DeductionCopy> c = dx::payroll::copyDeductions(db, rights, listed, 2014, 1);
        ok = ok && c.isOk();
        copied = c.value.copied;
      });
  r.out << "copied: " << copied << " lines\n";
  for (const QString& m : timer.missed()) r.out << "MISSED: " << m << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
