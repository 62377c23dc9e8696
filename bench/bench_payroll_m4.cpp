// The M4 year of 5,000 employees with 12 final pays and their work lines:
// the list of the year, all 5,000 years and the pension fund's file under
// 5 s; on files and, with a server named, on the server.
//   bench_payroll_m4 [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "payroll/core/employee.h"
#include "payroll/core/m4.h"
#include "payroll/core/pay_store.h"

namespace {

using namespace dx;
using namespace dx::payroll;

constexpr int kRuns = 5;
constexpr int kEmployees = 5000;
constexpr int kYear = 2013;
constexpr qint64 kM4LimitMs = 5000;

bool fill(const QSqlDatabase& db) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
           std::vector<QVariantList> rows;
           if (Result r = store::insertRows(db, "dFirma", {"firKluc", "firRegBroj"}, {{"Firma DOOEL", "1234567"}}); !r)
             return r;
           for (int e = 1; e <= kEmployees; ++e) {
             // Every 25th has left in the year, every 40th came in it.
             const bool left = e % 25 == 0, came = e % 40 == 0;
             rows.push_back({e, QString("Ime%1").arg(e), QString("Prezime%1").arg(e), QString::number(120),
                             QString("%1").arg(1010980000000LL + e, 13, 10, QChar('0')), left || came ? 3 : 1,
                             1 + e % 10,
                             value::dateToDb(came ? QDate(kYear, 1 + e % 12, 1 + e % 28) : QDate(2001, 1, 1)),
                             left ? value::dateToDb(QDate(kYear, 1 + e % 12, 1 + e % 28)) : QVariant()});
           }
           if (Result r = store::insertRows(db, "dKadrova",
                                            {"kadKluc", "kadIme", "kadPrezime", "kadPtt", "kadMaticBroj",
                                             "kadRabOdnos", "kadDelEdinica", "kadVraboten", "kadPrestanok"},
                                            rows);
               !r)
             return r;
           rows.clear();
           for (int m = 1; m <= 12; ++m)
             for (int e = 1; e <= kEmployees; ++e) rows.push_back({kYear, m, 1, e, 1 + e % 10, 1});
           if (Result r = store::insertRows(db, "dPlata",
                                            {"plaGodina", "plaMesec", "plaPlataBroj", "plaVraboten", "plaDelEdinica",
                                             "plaKonecna"},
                                            rows);
               !r)
             return r;
           rows.clear();
           // Eight lines a month: work, overtime, a top-up, sick leave, a
           // deduction, an advance, food and a kind that counts nothing.
           const std::tuple<int, int, std::int64_t> kinds[] = {{1, 150, 18000}, {2, 10, 1500}, {79, 0, 400},
                                                               {31, 8, 900},    {85, 0, -300},  {91, 0, 5000},
                                                               {10, 0, 2000},   {50, 16, 0}};
           for (int m = 1; m <= 12; ++m)
             for (int e = 1; e <= kEmployees; ++e)
               for (const auto& [k, h, a] : kinds)
                 rows.push_back({kYear, m, e, k, h, Money::fromDenars(a).toDb(), 1 + e % 10, 1});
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
  int lines = 0;
  timer.measure(
      "the list of the year, 5,000 M4 years and the fund's file", kM4LimitMs, [] {},
      [&] {
        ResultOf<std::vector<M4Person>> list = m4List(db, {kYear, 1, 9999, 1, 999});
        ResultOf<std::vector<M4Year>> years =
            list.isOk() ? readM4Years(db, kYear, list.value) : ResultOf<std::vector<M4Year>>(Result(list));
        ResultOf<M4Company> company = m4CompanyOf(db);
        ResultOf<QByteArray> bytes = years.isOk() && company.isOk()
                                         ? m4File(company.value, kYear, years.value)
                                         : ResultOf<QByteArray>(Result::refused("no years"));
        ResultOf<QString> w = bytes.isOk() ? writeM4File(rights, firma().PatekaFirma, kYear, bytes.value)
                                           : ResultOf<QString>(Result(bytes));
        if (!w.isOk() || list.value.size() != size_t(kEmployees)) {
          r.out << "M4 failed: " << w.message() << w.errorText() << "\n";
          ok = false;
        }
        lines = int(bytes.value.count('\n'));
      });
  r.out << "file lines: " << lines << "\n";
  for (const QString& missed : timer.missed()) r.out << "MISSED: " << missed << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }
