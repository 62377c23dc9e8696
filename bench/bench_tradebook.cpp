// The trade book of the shop at a warehouse at volume (whreports_tradebook.h),
// on files, on the server or on both (bench_root.h: --engine).
#include <QElapsedTimer>

#include "bench_root.h"
#include "stock_volume.h"
#include "whreports_tradebook.h"
#include "common/core/messages.h"

namespace {

bool run(const dxbench::EngineRun& e) {
  dx::ScopedRecordingMessages msgs;
  dxbench::openSession(e.root.company());
  dx::firma().AktivnaGodina = 2013;
  dx::firma().RabotenDatum = QDate(2013, 12, 31);
  QElapsedTimer fill;
  fill.start();
  if (!dxbench::fillStockVolume(dx::bazaFirma())) return false;
  if (!dxbench::addDailyReports(dx::bazaFirma())) return false;
  dxbench::settleAfterLoad(dx::bazaFirma());
  e.out << "engine: " << dxbench::engineName(e.root.engine())
        << ", stock lines: " << dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dMater").toLongLong()
        << " (filled in " << fill.elapsed() / 1000 << " s)\n";
  dxbench::LimitReport report(e.out, e.figures, e.root.engine());
  dxbench::benchTradeBook(report, e.out);
  report.finish();
  if (msgs.shown.empty()) return true;
  e.out << "messages: " << msgs.texts().join(" | ") << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
