// The fixed-asset register at 20,000 assets with 2.5 million value
// movements: opening an asset's card under 50 ms, the first page of the
// asset list under 100 ms, the save of 100 identical assets with their
// purchase movements under 300 ms, the account alignment over every
// movement under 3 s; on files and, with a server named, on the server.
//   bench_assets [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "assets/core/asset_list.h"
#include "assets/core/assets.h"
#include "assets/core/card.h"
#include "assets/core/codelists.h"
#include "assets/core/tools.h"
#include "assets/ui/assets_windows.h"
#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/codelist/list_window.h"
#include "common/ui/windows.h"
#include "payroll/core/pay_store.h"

namespace {

using namespace dx;
using namespace dx::assets;

constexpr int kRuns = 5;
constexpr int kAssets = 20000;
constexpr int kMovementsEach = 125;
constexpr qint64 kCardLimitMs = 50;
constexpr qint64 kListLimitMs = 100;
constexpr qint64 kSaveLimitMs = 300;
constexpr qint64 kAlignLimitMs = 3000;

bool fill(const QSqlDatabase& db) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
           std::vector<QVariantList> rows;
           for (int a = 1; a <= kAssets; ++a)
             rows.push_back({a, QString("Osnovno sredstvo %1").arg(a), "1", QDate(2015, 1, 1), a % 2 ? "020" : "022",
                             "029", QString("0%1.1").arg(a % 9), 1 + a % 10, QString("INV-%1").arg(a),
                             QDate(2015, 1, 1), QDate(2015, 1, 1), 1, 1, 1, "432"});
           if (Result r = payroll::store::insertRows(
                   db, "dOsnSr",
                   {"osnKluc", "osnNaziv", "osnStatus", "osnDatumStatus", "osnKonto", "osnKontoOtpis", "osnNomen",
                    "osnDelEdinica", "osnInventBroj", "osnDatumNabavka", "osnDatumAktiviranje", "osnProizvoditel",
                    "osnDobavuvac", "osnOsiguritel", "osnPolisa"},
                   rows);
               !r)
             return r;
           const QStringList cols{"amoSifra", "amoMesec", "amoVidPromena", "amoDatumPresmetka", "amoKonto",
                                  "amoNomen", "amoDelEdinica", "amoProcentAmort", "amoOpis", "amoIznos"};
           for (int a = 1; a <= kAssets; ++a) {
             rows.clear();
             const QString konto = a % 2 ? "020" : "022";
             rows.push_back({a, QDate(2015, 1, 1), 1, QDate(2015, 1, 1), konto, "01.1", 1, 10.0, "Fakturna Vrednost",
                             Money::fromDenars(120000).toDb()});
             for (int m = 1; m < kMovementsEach; ++m) {
               const QDate month = QDate(2015, 1, 1).addMonths(m).addDays(-1);
               rows.push_back({a, month, 41, month, konto, "01.1", 1, 10.0, "amortizacija", Money::fromDenars(1000).toDb()});
             }
             if (Result r = payroll::store::insertRows(db, "dAmort", cols, rows); !r) return r;
           }
           return Result::ok();
         })
      .isOk();
}

bool runBench(const dxbench::EngineRun& r) {
  ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  RightsRow& rights = firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[rightsFieldIndex(kRightsField)] = 4;
  registerAssetsWindows();
  QSqlDatabase db = bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db)) return false;
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "assets: " << scalar(db, "SELECT COUNT(*) FROM dOsnSr").toLongLong()
        << ", movements: " << scalar(db, "SELECT COUNT(*) FROM dAmort").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  qint64 asset = 7919;
  timer.measure("opening an asset's card (its data, 125 movements and totals)", kCardLimitMs,
                [&] { asset = (asset * 31) % kAssets + 1; },
                [&] {
                  const ResultOf<std::optional<CardAsset>> a = readCardAsset(db, asset);
                  const ResultOf<Card> c = readCard(db, asset);
                  if (!a.isOk() || !a.value || !c.isOk() || c.value.rows.size() != kMovementsEach) {
                    r.out << "card failed\n";
                    ok = false;
                  }
                });
  QWidget* list = nullptr;
  timer.measure("the asset list's first page", kListLimitMs,
                [&] {
                  if (list) list->close();
                  QApplication::processEvents();
                  list = nullptr;
                },
                [&] {
                  list = showWindow(kAssetListWindow);
                  if (!list) ok = false;
                });
  if (list) list->close();
  AssetBoxes b = newAssetBoxes(QDate(2024, 3, 15), kAssets + 1000);
  b.ime = "Stol";
  b.nomen = "01.1";
  b.procent = "10";
  b.profCentar = "1";
  b.komada = "100";
  b.fakturna = "3500";
  timer.measure("saving 100 identical assets with their purchase movements", kSaveLimitMs,
                [&] {
                  exec(db, "DELETE FROM dAmort WHERE amoSifra > ?", {kAssets});
                  exec(db, "DELETE FROM dOsnSr WHERE osnKluc > ?", {kAssets});
                },
                [&] {
                  const ResultOf<qint64> s = saveAssets(db, rights, b, std::nullopt);
                  if (!s.isOk() || s.value != kAssets + 1099) {
                    r.out << "save failed: " << s.message() << s.errorText() << "\n";
                    ok = false;
                  }
                });
  qint64 aligned = 0;
  timer.measure("the account alignment over every movement (the accounts of 200 assets changed)", kAlignLimitMs,
                [&] {
                  exec(db,
                       "UPDATE dOsnSr SET osnKonto = CASE WHEN osnKonto = '020' THEN '021' ELSE '020' END "
                       "WHERE osnKluc % 100 = 7");
                },
                [&] {
                  const ResultOf<qint64> a = alignAccounts(db, rights);
                  if (!a.isOk()) {
                    r.out << "alignment failed: " << a.errorText() << "\n";
                    ok = false;
                  }
                  aligned = a.value;
                });
  r.out << "movements aligned in the last run: " << aligned << "\n";
  timer.measure("the account alignment of every movement (all 2.5 million differing)", kAlignLimitMs,
                [&] { exec(db, "UPDATE dOsnSr SET osnKonto = CASE WHEN osnKonto = '020' THEN '021' ELSE '020' END"); },
                [&] {
                  const ResultOf<qint64> a = alignAccounts(db, rights);
                  if (!a.isOk()) {
                    r.out << "alignment failed: " << a.errorText() << "\n";
                    ok = false;
                  }
                  aligned = a.value;
                });
  r.out << "movements aligned in the last run: " << aligned << "\n";
  for (const QString& missed : timer.missed()) r.out << "MISSED: " << missed << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }
