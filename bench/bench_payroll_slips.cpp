// The pay slips of a pay of 5,000 employees (12 contribution rows each, 8
// of them above 0): the slips of the whole pay, every line the slip window
// shows (the hours and net, the contributions, the ten totals), read, laid
// out as one report and written to a PDF file, under 60 s; on files and,
// with a server named, on the server.
//   bench_payroll_slips [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/ui/report/report_render.h"
#include "payroll/core/employee.h"
#include "payroll/core/pay.h"
#include "payroll/core/pay_slips.h"
#include "payroll/core/pay_store.h"

namespace {

using namespace dx;
using namespace dx::payroll;

constexpr int kRuns = 3;
constexpr int kEmployees = 5000;
constexpr qint64 kSlipsLimitMs = 60000;
const PayKey kPay{2013, 3, 1};

bool fill(const QSqlDatabase& db) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
           std::vector<QVariantList> rows;
           for (int u = 1; u <= 10; ++u) rows.push_back({u, QString("Edinica %1").arg(u), 120});
           if (Result r = store::insertRows(db, "dDelEdinica", {"ediKluc", "ediOpis", "ediOpstina"}, rows); !r) return r;
           rows.clear();
           const int codes[] = {1, 2, 3, 4, 31, 32, 33, 34, 50, 51, 91, 92};
           for (int c : codes) rows.push_back({c, QString("Pridones %1").arg(c)});
           if (Result r = store::insertRows(db, "dMatPridones", {"mprKluc", "mprOpis"}, rows); !r) return r;
           rows.clear();
           for (int e = 1; e <= kEmployees; ++e)
             rows.push_back({e, QString("Ime%1").arg(e), QString("Prezime%1").arg(e), QString::number(100 + e % 85),
                             QString("01019804500%1").arg(e % 100, 2, 10, QChar('0')), 1, 1 + e % 10});
           if (Result r = store::insertRows(
                   db, "dKadrova",
                   {"kadKluc", "kadIme", "kadPrezime", "kadPtt", "kadMaticBroj", "kadRabOdnos", "kadDelEdinica"}, rows);
               !r)
             return r;
           rows.clear();
           for (int e = 1; e <= kEmployees; ++e) {
             const Money neto = Money::fromDenars(20000 + e % 7000);
             rows.push_back({kPay.godina, kPay.mesec, kPay.broj, e, QString("Ime%1").arg(e),
                             QString("Prezime%1").arg(e), 1 + e % 10, QString::number(100 + e % 85), 176,
                             neto.toDb(), Money::fromDenars(3000).toDb(), Money::fromDenars(1200).toDb(),
                             Money::fromDenars(2000).toDb(), Money::fromDenars(7000).toDb()});
           }
           if (Result r = store::insertRows(db, "dPlata",
                                            {"plaGodina", "plaMesec", "plaPlataBroj", "plaVraboten", "plaIme",
                                             "plaPrezime", "plaDelEdinica", "plaOpstina", "plaCasNeto", "plaNetoPlata",
                                             "plaHrana", "plaPrevoz", "plaPersDanok15", "plaPridBruto1"},
                                            rows);
               !r)
             return r;
           rows.clear();
           for (int e = 1; e <= kEmployees; ++e)
             for (int c : codes)
               rows.push_back({kPay.godina, kPay.mesec, kPay.broj, e, 1 + e % 10, 120, c,
                               Money::fromDenars(c >= 31 && c <= 34 ? 0 : 100 + c).toDb(), 1.5});
           return store::insertRows(db, "dPridones",
                                    {"priGodina", "priMesec", "priPlataBroj", "priVraboten", "priDelEdinica",
                                     "priOpstina", "priPridones", "priIznos", "priProcent"},
                                    rows);
         })
      .isOk();
}

// Writes the prepared report to a PDF file.
class PdfOutput : public report::ReportOutput {
 public:
  explicit PdfOutput(QString path) : path_(std::move(path)) {}
  bool deliver(const report::ReportRun& run, QString* error) override {
    records = run.report ? run.report->rows().size() : 0;
    return run.report && report::renderToPdf(*run.report, path_, error);
  }
  size_t records = 0;

 private:
  QString path_;
};

bool runBench(const dxbench::EngineRun& r) {
  ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  RightsRow& rights = firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[rightsFieldIndex(kRightsField)] = 4;
  QSqlDatabase db = bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db)) return false;
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "pay rows: " << scalar(db, "SELECT COUNT(*) FROM dPlata").toLongLong()
        << ", contribution rows: " << scalar(db, "SELECT COUNT(*) FROM dPridones").toLongLong() << " (stored in "
        << fillMs << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  const ResultOf<SlipSets> sets = readSlipSets(db);
  if (!sets.isOk()) return false;
  SlipPrint p;
  p.range = {kPay, 1, 9999, 1, 999};
  const QString pdf = r.root.filePath("slips.pdf");
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  size_t records = 0;
  timer.measure(
      "all 5,000 slips of the pay read, laid out and written to PDF", kSlipsLimitMs, [&] { QFile::remove(pdf); },
      [&] {
        PdfOutput out(pdf);
        const ResultOf<report::Launch> l = slipLaunch(db, p, sets.value);
        if (!l.isOk() || !report::runReport(l.value, out)) ok = false;
        records = out.records;
      });
  r.out << "slip lines: " << records << ", PDF of " << QFileInfo(pdf).size() / 1024 << " KB\n";
  // Each slip: its hours and net, 8 contributions and 10 totals.
  constexpr int kLinesPerSlip = 1 + 8 + 10;
  if (records != size_t(kEmployees) * kLinesPerSlip) {
    r.out << "expected " << kEmployees * kLinesPerSlip << " slip lines\n";
    ok = false;
  }
  for (const QString& missed : timer.missed()) r.out << "MISSED: " << missed << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }
