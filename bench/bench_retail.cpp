// The retail shop at volume, on files and on a server: two million stock
// lines, 400,000 of them in one shop (5,000 receipts of kind 21, imports,
// returns and sales), 50,000 articles and 1.5 million journal lines.
//   - the shop receipt window: a number proposed and a line saved, each
//     under 50 ms (retail_receipt.h);
//   - the posting of a 300-line receipt and of a 300-line import with three
//     cost rows, each under 300 ms (retail_posting.h).
#include <QElapsedTimer>

#include "bench_root.h"
#include "retail_posting.h"
#include "retail_receipt.h"

int main(int argc, char** argv) {
  return dxbench::mainOnEngines(argc, argv, 0, [](const dxbench::EngineRun& run) {
    dxbench::openSession(run.root.company());
    const QSqlDatabase db = dx::bazaFirma();
    const dxbench::RetailPostingVolume v;
    QElapsedTimer t;
    t.start();
    if (!dxbench::fillRetailPostingVolume(db, v)) return false;
    // The shop and its receipt kind, as the company's code lists hold them.
    if (dx::scalar(db, "SELECT COUNT(*) FROM dDelObj WHERE delKluc = ?", {v.shop}).toInt() == 0)
      dx::exec(db, "INSERT INTO dDelObj (delKluc, delIme) VALUES (?, 'Prodavnica')", {v.shop});
    if (dx::scalar(db, "SELECT COUNT(*) FROM dDokum WHERE dokKluc = 21").toInt() == 0)
      dx::exec(db, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (21, 'Priem vo prodavnica', 'PP')");
    run.out << "filled in " << t.elapsed() / 1000.0 << " s\n";
    run.out.flush();
    dxbench::settleAfterLoad(db);
    const bool receipt = dxbench::retailReceiptBench(db, run.out, 15, v.shop);
    return dxbench::measureRetailPosting(db, run.figures, run.out, v) && receipt;
  });
}
