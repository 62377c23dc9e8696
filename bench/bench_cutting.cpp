// Block cutting at volume: two million stock lines over 50,000 articles
// (stock_volume.h) and 20,000 bills of materials; cutting a block into 200
// pieces and saving it under 200 ms (production_cutting.h).  One engine per
// run: --engine files or --engine pg.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/session.h"
#include "production_cutting.h"
#include "stock_volume.h"

namespace {

constexpr int kBills = 20000;
constexpr int kBillLines = 6;

bool fillBills(QSqlDatabase db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dxbench::RowInserter bills(db, "dNormativi",
                             {"norGotovProizvod", "norVarijanta", "norStavka", "norOpis", "norSurovina", "norKolicina"});
  for (int b = 0; b < kBills; ++b)
    for (int s = 1; s <= kBillLines; ++s)
      if (!bills.add({dxbench::stockArticle(b), 11 + b % 2, s, "standard",
                      dxbench::stockArticle((b * 7 + s * 13) % 50000), 0.25 * s}))
        return false;
  return bills.finish() && tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const dxbench::BenchRoot root(dxbench::Options(argc, argv));
  if (!root.ok()) return 1;
  if (!dx::openDatabase("bench", root.company()).ok) return 1;
  QSqlDatabase db = QSqlDatabase::database("bench");
  QElapsedTimer t;
  t.start();
  if (!dxbench::fillStockVolume(db) || !fillBills(db)) return 1;
  std::printf("filled 2,000,000 stock lines and %d bills in %.1f s\n", kBills, t.elapsed() / 1000.0);
  dxbench::settleAfterLoad(db);
  const bool ok = dxbench::cuttingFigure(db);
  std::printf(ok ? "every limit met\n" : "a limit was MISSED\n");
  dx::closeDatabase("bench");
  return ok ? 0 : 2;
}
