// The outlets on 1.5 million journal lines and two million stock lines:
// an outlet's turnover book for a month and a year, each at most 1.5 times
// the bare statements of its rows (hospitality_book.h);
// of the outlets' purchases (purchase_volume.h) a line's average cost and
// save under 50 ms, the posting of a 200-line purchase under 300 ms and a
// year's review of an outlet of 5,000 purchases, with its totals, under
// 500 ms; of the outlet transfers (hospitality_transfers.h) a line saved
// under 50 ms and a year's review under 500 ms; of the sales
// (hospitality_sales.h, 20,000 recipes) a line of a 50-ingredient recipe
// under 200 ms, the posting of a 300-line sale under 300 ms and a year's
// review of 10,000 sales under 500 ms; on files and, with a server named,
// on the server.
//   bench_hospitality [engine options of bench_root.h] [book]   (book: the turnover book alone)
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "hospitality_book.h"
#include "hospitality_sales.h"
#include "hospitality_transfers.h"
#include "purchase_volume.h"

namespace {

constexpr int kRuns = 15;

bool run(const dxbench::EngineRun& r) {
  dx::ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  QSqlDatabase db = dx::bazaFirma();
  // "book" given: the turnover book alone, on its journal.
  const bool bookOnly = r.args.contains("book");
  QElapsedTimer t;
  t.start();
  if (!dxbench::fillHospitalityVolume(db) || (!bookOnly && !dxbench::fillPurchaseVolume(db))) return false;
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "journal lines: " << dx::scalar(db, "SELECT COUNT(*) FROM dNalog").toLongLong()
        << ", stock lines: " << dx::scalar(db, "SELECT COUNT(*) FROM dMater").toLongLong() << " (outlet 20: "
        << dx::scalar(db, "SELECT COUNT(*) FROM dMater WHERE matMagacin = 20").toLongLong() << "), articles: "
        << dx::scalar(db, "SELECT COUNT(*) FROM dArtikal").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = dxbench::hospitalityFigure(db, r.out, r.figures);
  if (bookOnly) {
    for (const QString& m : timer.missed()) r.out << "MISSED: " << m << "\n";
    r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
    r.out.flush();
    return ok;
  }
  ok = dxbench::purchaseFigures(db, timer, r.out) && ok;
  // The transfers join the same stock lines.
  t.restart();
  if (!dxbench::fillTransferVolume(db, {}, false)) return false;
  r.out << "stock lines: " << dx::scalar(db, "SELECT COUNT(*) FROM dMater").toLongLong() << " (transfers stored in "
        << t.elapsed() << " ms)\n";
  dxbench::settleAfterLoad(db);
  ok = dxbench::transferFigures(db, timer, r.out) && ok;
  // The sales and their recipes join them too.
  t.restart();
  if (!dxbench::fillSaleVolume(db)) return false;
  r.out << "recipes and sales stored in " << t.elapsed() << " ms\n";
  dxbench::settleAfterLoad(db);
  ok = dxbench::saleFigures(db, timer, r.out, r.figures) && ok;
  for (const QString& m : timer.missed()) r.out << "MISSED: " << m << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
