// The shop receipt at volume: two million stock lines, among them a shop's
// 400,000 lines of kind 21 (5,000 receipts), 50,000 articles.  A number and
// a saved line each under 50 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>

#include "bench_root.h"
#include "retail_receipt.h"
#include "stock_volume.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const dxbench::Options options(argc, argv);
  QTextStream out(stdout);
  bool ok = true;
  for (dx::Engine engine : options.engines()) {
    const dxbench::BenchRoot root(options, engine);
    if (!root.ok()) return 1;
    dxbench::openSession(root.company());
    const QSqlDatabase db = dx::bazaFirma();
    QElapsedTimer t;
    t.start();
    dxbench::StockVolume v;
    v.lines = 1600000;
    if (!dxbench::fillStockVolume(db, v) || !dxbench::addShopReceipts(db)) return 1;
    dxbench::settleAfterLoad(db);
    out << dxbench::engineName(engine) << ": filled in " << t.elapsed() / 1000.0 << " s\n";
    out.flush();
    ok = dxbench::retailReceiptBench(db, out) && ok;
  }
  out << (ok ? "both limits met\n" : "a limit was MISSED\n");
  return ok ? 0 : 2;
}
