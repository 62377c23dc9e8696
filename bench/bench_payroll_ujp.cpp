// The annual return of the pay for 5,000 employees with 12 final pays and
// 2.4 million work lines in the year: the return's list and totals under
// 2 s, both return files under 1 s; on files and, with a server named, on
// the server.
//   bench_payroll_ujp [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "payroll/core/annual_return.h"
#include "payroll/core/employee.h"
#include "payroll/core/pay_store.h"

namespace {

using namespace dx;
using namespace dx::payroll;

constexpr int kRuns = 5;
constexpr int kEmployees = 5000;
constexpr int kYear = 2013;
constexpr int kWorkLinesPerMonth = 40;  // 5,000 x 12 x 40 = 2.4 million
constexpr qint64 kShowLimitMs = 2000;
constexpr qint64 kFilesLimitMs = 1000;

bool fill(const QSqlDatabase& db) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
           std::vector<QVariantList> rows;
           if (Result r = store::insertRows(db, "dFirma", {"firKluc", "firEDB"}, {{"Firma DOOEL", "4030001234567"}});
               !r)
             return r;
           for (int e = 1; e <= kEmployees; ++e)
             rows.push_back({e, QString("Ime%1").arg(e), QString("Prezime%1").arg(e), QString::number(120),
                             QString("%1").arg(1010980000000LL + e, 13, 10, QChar('0')), 1, 1 + e % 10});
           if (Result r = store::insertRows(
                   db, "dKadrova",
                   {"kadKluc", "kadIme", "kadPrezime", "kadPtt", "kadMaticBroj", "kadRabOdnos", "kadDelEdinica"}, rows);
               !r)
             return r;
           rows.clear();
           for (int m = 1; m <= 12; ++m)
             for (int e = 1; e <= kEmployees; ++e)
               rows.push_back({kYear, m, 1, e, 1 + e % 10, 1, Money::fromDouble(21000.25 + e % 7).toDb(),
                               Money::fromDenars(e % 13 == 0 ? 1500 : 0).toDb(), Money::fromDouble(7600.5).toDb(),
                               Money::fromDouble(1450.75).toDb(), Money::fromDenars(7269).toDb()});
           if (Result r = store::insertRows(db, "dPlata",
                                            {"plaGodina", "plaMesec", "plaPlataBroj", "plaVraboten", "plaDelEdinica",
                                             "plaKonecna", "plaNetoPlata", "plaBoleduvanje", "plaPridBruto1",
                                             "plaPersDanok15", "plaOsloboduvanje"},
                                            rows);
               !r)
             return r;
           rows.clear();
           for (int m = 1; m <= 12; ++m)
             for (int e = 1; e <= kEmployees; ++e)
               for (int k = 0; k < kWorkLinesPerMonth; ++k)
                 rows.push_back({kYear, m, e, 1 + k % 30, 4, Money::fromDenars(500).toDb(), 1 + e % 10, 1});
           return store::insertRows(db, "dVidRabota",
                                    {"vidGodina", "vidMesec", "vidVraboten", "vidRabota", "vidCasovi", "vidIznos",
                                     "vidDelEdinica", "vidRbrSpisok"},
                                    rows);
         })
      .isOk();
}

bool runBench(const dxbench::EngineRun& r) {
  ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  RightsRow& rights = firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[rightsFieldIndex(kRightsField)] = 2;
  QSqlDatabase db = bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db)) return false;
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "employees: " << scalar(db, "SELECT COUNT(*) FROM dKadrova").toLongLong()
        << ", pay rows: " << scalar(db, "SELECT COUNT(*) FROM dPlata").toLongLong()
        << ", work lines: " << scalar(db, "SELECT COUNT(*) FROM dVidRabota").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  AnnualReturn shown;
  timer.measure(
      "the annual return's list and totals of 5,000 employees", kShowLimitMs, [] {},
      [&] {
        ResultOf<AnnualReturn> a = annualReturn(db, {1, kYear, 12, kYear, {}});
        if (!a.isOk() || a.value.broj != kEmployees) {
          r.out << "the return failed: " << a.message() << a.errorText() << "\n";
          ok = false;
        }
        shown = std::move(a.value);
      });
  int lines = 0;
  timer.measure(
      "both return files (GI_SUMAR.txt, GI_POED.txt)", kFilesLimitMs, [] {},
      [&] {
        ResultOf<GiHeader> h = giHeaderOf(db, kYear);
        ResultOf<GiFiles> f = h.isOk() ? giFiles(h.value, {giTotal(shown)}, giPersons(shown))
                                       : ResultOf<GiFiles>(Result(h));
        ResultOf<GiWritten> w = f.isOk() ? writeGiFiles(rights, f.value) : ResultOf<GiWritten>(Result(f));
        if (!w.isOk()) {
          r.out << "the files failed: " << w.message() << w.errorText() << "\n";
          ok = false;
        }
        lines = int(f.value.detail.count('\n'));
      });
  r.out << "person lines: " << lines << ", net of the year: " << shown.vkupno.neto.wholeDenars() << "\n";
  for (const QString& missed : timer.missed()) r.out << "MISSED: " << missed << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }
