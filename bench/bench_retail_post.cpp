// The posting of a 300-line shop receipt and import at volume, on files and
// on a server (bench/retail_posting.h).
#include <QElapsedTimer>

#include "bench_root.h"
#include "retail_posting.h"

int main(int argc, char** argv) {
  return dxbench::mainOnEngines(argc, argv, 0, [](const dxbench::EngineRun& run) {
    dxbench::openSession(run.root.company());
    const QSqlDatabase db = dx::bazaFirma();
    QElapsedTimer t;
    t.start();
    if (!dxbench::fillRetailPostingVolume(db)) return false;
    run.out << "filled in " << t.elapsed() / 1000.0 << " s\n";
    run.out.flush();
    dxbench::settleAfterLoad(db);
    return dxbench::measureRetailPosting(db, run.figures, run.out);
  });
}
