// The depreciation of 20,000 assets with ten years of movements (2.5
// million rows): a year's calculation under 5 s, the list of a year under
// 1 s, the posting of a month under 0.5 s, the overview of all assets
// under 1 s; on files and, with a server named, on the server.
//   bench_depreciation [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "assets/core/depreciation.h"
#include "assets/core/depreciation_list.h"
#include "assets/core/overview.h"
#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "payroll/core/pay_store.h"

namespace {

using namespace dx;
using namespace dx::assets;

constexpr int kRuns = 5;
constexpr int kAssets = 20000;
constexpr int kYears = 10;
constexpr int kYear = 2013;  // the year calculated; the movements are of the ten before
constexpr qint64 kCalcLimitMs = 5000;
constexpr qint64 kListLimitMs = 1000;
constexpr qint64 kPostLimitMs = 500;
constexpr qint64 kOverviewLimitMs = 1000;

bool exec(const QSqlDatabase& db, const QString& sql, const QVariantList& v = {}) {
  QSqlQuery q(db);
  const Result r = run(q, sql, v);
  if (!r) std::printf("%s: %s\n", qPrintable(sql), qPrintable(r.errorText()));
  return r.isOk();
}

bool fill(const QSqlDatabase& db, QTextStream& out) {
  const Result filled = inTransaction(db, TxMode::Immediate, [&]() -> Result {
           std::vector<QVariantList> rows;
           for (const char* k : {"020", "022", "029", "0291", "432", "433", "46903", "76904"})
             rows.push_back({k, QString("konto %1").arg(k)});
           if (Result r = payroll::store::insertRows(db, "dKplan", {"kplKonto", "kplNaziv"}, rows); !r) return r;
           rows.clear();
           for (int u = 1; u <= 10; ++u) rows.push_back({u, QString("edinica %1").arg(u)});
           if (Result r = payroll::store::insertRows(db, "dPatnik", {"patKluc", "patIme"}, rows); !r) return r;
           rows.clear();
           for (int g = 1; g <= 20; ++g) rows.push_back({QString::number(g), QString("grupa %1").arg(g), 2.5 + g % 4});
           if (Result r = payroll::store::insertRows(db, "dNomen", {"nomKluc", "nomOpis", "nomProcent"}, rows); !r)
             return r;
           rows.clear();
           const QDate bought(kYear - kYears, 1, 15);
           for (int a = 1; a <= kAssets; ++a)
             rows.push_back({a, QString("Osnovno sredstvo %1").arg(a), a % 50 == 0 ? "2" : "1",
                             a % 50 == 0 ? QDate(kYear, 7, 1) : bought, a % 3 == 0 ? "022" : "020",
                             a % 7 == 0 ? "0291" : "029", QString::number(1 + a % 20), 1 + a % 10,
                             QString("INV-%1").arg(a), 0, bought, bought, a % 5 == 0 ? "433" : "432", 1, 1, 1});
           if (Result r = payroll::store::insertRows(
                   db, "dOsnSr",
                   {"osnKluc", "osnNaziv", "osnStatus", "osnDatumStatus", "osnKonto", "osnKontoOtpis", "osnNomen",
                    "osnDelEdinica", "osnInventBroj", "osnNadPropis", "osnDatumNabavka", "osnDatumAktiviranje",
                    "osnPolisa", "osnProizvoditel", "osnDobavuvac", "osnOsiguritel"},
                   rows);
               !r)
             return r;
           rows.clear();
           // Per asset: the purchase, an investment and a revaluation each
           // year but the first few, and a month's depreciation for every
           // month of the ten years: 125 rows.
           const QStringList columns{"amoSifra",        "amoMesec",        "amoVidPromena",       "amoDatumPresmetka",
                                     "amoKonto",        "amoNomen",        "amoDelEdinica",       "amoProcentAmort",
                                     "amoProcentNadPropis", "amoOpis",     "amoIznos"};
           for (int a = 1; a <= kAssets; ++a) {
             const QString konto = a % 3 == 0 ? "022" : "020", nomen = QString::number(1 + a % 20);
             const int unit = 1 + a % 10;
             auto row = [&](QDate month, int kind, const char* text, std::int64_t denars) {
               rows.push_back({a, month, kind, month, konto, nomen, unit, 5, 0, text, Money::fromDenars(denars).toDb()});
             };
             row(QDate(kYear - kYears, 1, 1), 1, "Fakturna Vrednost", 100000 + a % 1000);
             for (int y = kYear - kYears + 6; y < kYear; ++y) row(QDate(y, 6, 1), 2, "Vlo`uvawe", 1000);
             row(QDate(kYear - 1, 3, 1), 85, "Prenos", 10);
             for (int y = kYear - kYears; y < kYear; ++y)
               for (int m = 1; m <= 12; ++m) row(QDate(y, m, 1), kKindDepreciation, "amortizacija", 300);
             if (rows.size() >= 50000) {
               if (Result r = payroll::store::insertRows(db, "dAmort", columns, rows); !r) return r;
               rows.clear();
             }
           }
           return payroll::store::insertRows(db, "dAmort", columns, rows);
         });
  if (!filled) out << "the data could not be stored: " << filled.message() << filled.errorText() << "\n";
  return filled.isOk();
}

bool runBench(const dxbench::EngineRun& r) {
  ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  RightsRow& rights = firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[rightsFieldIndex(kRightsField)] = 4;
  QSqlDatabase db = bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db, r.out)) return false;
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "assets: " << scalar(db, "SELECT COUNT(*) FROM dOsnSr").toLongLong()
        << ", movements: " << scalar(db, "SELECT COUNT(*) FROM dAmort").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  const QDate yearStart(kYear, 1, 1), yearEnd(kYear, 12, 31);
  auto removeYear = [&] {
    exec(db, "DELETE FROM dAmort WHERE amoVidPromena = 41 AND amoMesec >= ?", {yearStart});
  };
  timer.measure("calculation of a year (20,000 assets, 2.5 million movements)", kCalcLimitMs, removeYear, [&] {
    const ResultOf<CalcDone> c = calculateDepreciation(db, rights, {yearStart, yearEnd, yearEnd});
    if (!c.isOk() || c.value.rows < kAssets * 11) {
      r.out << "calculation failed: " << c.message() << c.errorText() << " rows " << c.value.rows << "\n";
      ok = false;
    }
  });
  timer.measure("list of a year, by account", kListLimitMs, {}, [&] {
    ListFilter f{yearStart, yearEnd};
    f.onlyActive = false;
    f.order = ListOrder::Konto;
    const ResultOf<DepreciationList> l = readDepreciationList(db, f);
    if (!l.isOk() || l.value.rows.size() < kAssets) {
      r.out << "list failed: " << l.errorText() << "\n";
      ok = false;
    }
  });
  const QDate decStart(kYear, 12, 1);
  timer.measure(
      "posting of a month", kPostLimitMs, [&] { exec(db, "DELETE FROM dNalog WHERE nalVid = 'AMO'"); },
      [&] {
        const ResultOf<finance::Posted> p = postDepreciation(db, rights, {decStart, yearEnd, decStart, yearEnd});
        if (!p.isOk()) {
          r.out << "posting failed: " << p.message() << p.errorText() << "\n";
          ok = false;
        }
      });
  timer.measure("overview of all assets", kOverviewLimitMs, {}, [&] {
    OverviewFilter f;
    f.status = "0";
    f.from = QDate(1950, 1, 1);
    f.to = yearEnd;
    const ResultOf<Overview> o = readOverview(db, f);
    if (!o.isOk() || o.value.rows.size() != kAssets) {
      r.out << "overview failed: " << o.errorText() << "\n";
      ok = false;
    }
  });
  r.out << "journal lines of December: " << scalar(db, "SELECT COUNT(*) FROM dNalog WHERE nalVid = 'AMO'").toLongLong()
        << "\n";
  for (const QString& missed : timer.missed()) r.out << "MISSED: " << missed << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }
