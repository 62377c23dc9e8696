// The outlets' turnover book on 1.5 million journal lines: an outlet's book
// for a year under 500 ms (hospitality_book.h); the outlet transfers on two
// million stock lines: a line saved under 50 ms, a year's review under 500
// ms (hospitality_transfers.h); on files and, with a server named, on the
// server.
//   bench_hospitality [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "hospitality_book.h"
#include "hospitality_transfers.h"

namespace {

constexpr int kRuns = 15;

bool run(const dxbench::EngineRun& r) {
  dx::ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  QSqlDatabase db = dx::bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!dxbench::fillHospitalityVolume(db)) return false;
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "journal lines: " << dx::scalar(db, "SELECT COUNT(*) FROM dNalog").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = dxbench::hospitalityFigure(db, timer, r.out);
  t.restart();
  if (!dxbench::fillTransferVolume(db)) return false;
  r.out << "stock lines: " << dx::scalar(db, "SELECT COUNT(*) FROM dMater").toLongLong() << " (stored in "
        << t.elapsed() << " ms)\n";
  dxbench::settleAfterLoad(db);
  ok = dxbench::transferFigures(db, timer, r.out) && ok;
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
