// Production of finished goods at volume: two million stock lines over
// 50,000 articles (stock_volume.h) and 20,000 bills of materials, one of them
// of 50 components with 2,000 movements each in the issuing store.  The
// explosion of that bill (50 stock walks) under 200 ms; the save of its
// product line (51 rows in one transaction, with its checks) under 100 ms;
// a year's review of store 3, kind 6 (5,000 documents), its first page and
// its totals, under 300 ms.  One engine per run: --engine files or --engine
// pg.
//
// The cutting's figure is timed by production_cutting.h when it is there:
// it defines `bool dxbench::cuttingFigure(QSqlDatabase db)`, which fills
// what it needs, prints its own line and returns whether its limit held.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <vector>

#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "production/core/finished_goods.h"
#include "production/core/finished_goods_review.h"
#include "stock_volume.h"

#if __has_include("production_cutting.h")
#include "production_cutting.h"
#define DX_BENCH_CUTTING 1
#endif

namespace {

constexpr int kBills = 20000;
constexpr int kBillLines = 6;
constexpr int kComponents = 50;
constexpr int kMovements = 2000;
constexpr int kReviewDocuments = 5000;
constexpr double kExplodeLimitMs = 200;
constexpr double kSaveLimitMs = 100;
constexpr double kReviewLimitMs = 300;
constexpr int kRuns = 15;
constexpr int kPage = 256;
const QDate kDate(2013, 12, 31);
const QString kProduct = "P50";

QString component(int k) { return dxbench::stockArticle(40000 + k * 11); }

// 20,000 bills (19,999 of six components, the product P50 of 50), 2,000
// movements of each of P50's components in store 1 (receipts outweigh the
// issues), and 5,000 production documents of store 3 in the year.
bool fill(QSqlDatabase db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dx::exec(db, "INSERT INTO dArtikal (artKluc, artOpis, artTarifa, artGrupa, artEdm) VALUES (?, 'Proizvod', 1, 1, 'kom')",
           {kProduct});
  dxbench::RowInserter bills(db, "dNormativi",
                             {"norGotovProizvod", "norVarijanta", "norStavka", "norOpis", "norSurovina", "norKolicina"});
  for (int b = 0; b < kBills - 1; ++b)
    for (int s = 1; s <= kBillLines; ++s)
      if (!bills.add({dxbench::stockArticle(b), 1 + b % 2, s, "standard",
                      dxbench::stockArticle((b * 7 + s * 13) % 50000), 0.25 * s}))
        return false;
  for (int k = 0; k < kComponents; ++k)
    if (!bills.add({kProduct, 1, k + 1, "standard", component(k), 0.5 + k % 3}))
      return false;
  dxbench::RowInserter stock(db, "dMater",
                             {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matPartner",
                              "matArtikal", "matKolicina", "matFaktCena", "matZavTros", "matRabatIzn"});
  for (int k = 0; k < kComponents; ++k)
    for (int m = 0; m < kMovements; ++m) {
      const bool in = m % 2 == 0;
      if (!stock.add({1, in ? 1 : 46, QString("%1/13").arg(800000 + m), k + 1,
                      dx::value::dateToDb(QDate(2013, 1, 1).addDays(m % 360)), 1, component(k), in ? 50.0 : 20.0,
                      dx::Money::fromDouble(10 + k % 7 + (m % 5) * 0.25).toDb(), dx::Money::fromDouble(0.5).toDb(),
                      qlonglong(0)}))
        return false;
    }
  dxbench::RowInserter goods(db, "dMater",
                             {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matPartner",
                              "matPaketi", "matArtikal", "matKolicina", "matFaktCena"});
  for (int d = 0; d < kReviewDocuments; ++d)
    for (int s = 1; s <= 2; ++s)
      if (!goods.add({3, 6, QString("3%1/13").arg(d, 4, 10, QChar('0')) + (d >= 10000 ? "x" : ""), s,
                      dx::value::dateToDb(QDate(2013, 1, 1).addDays(d % 365)), 1, 46, dxbench::stockArticle(d * 3 + s),
                      2.0, dx::Money::fromDouble(100 + d % 50).toDb()}))
        return false;
  return bills.finish() && stock.finish() && goods.finish() && tx.commit();
}

template <class F>
double medianMs(F f) {
  std::vector<double> ms;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer t;
    t.start();
    f(i);
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  return dxbench::median(ms);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace dx::production;
  QCoreApplication app(argc, argv);
  const dxbench::BenchRoot root(dxbench::Options(argc, argv));
  if (!root.ok()) return 1;
  if (!dx::openDatabase("bench", root.company()).ok) return 1;
  QSqlDatabase db = QSqlDatabase::database("bench");
  QElapsedTimer t;
  t.start();
  if (!dxbench::fillStockVolume(db) || !fill(db)) return 1;
  std::printf("filled 2,000,000 stock lines, %d bills and %d production documents in %.1f s\n", kBills,
              kReviewDocuments, t.elapsed() / 1000.0);
  dxbench::settleAfterLoad(db);

  int refused = 0;
  Explosion e;
  const double explodeMs = medianMs([&](int) {
    const dx::ResultOf<Explosion> r = explodeBill(db, kProduct, 1, 10, 1, kDate);
    if (!r || r.value.stop != ExplosionStop::None) {
      ++refused;
      std::fprintf(stderr, "%s %s %s\n", qPrintable(r.message()), qPrintable(r.errorText()),
                   qPrintable(r.value.message));
    }
    e = r.value;
  });

  ProductionRules rules;
  rules.rights.open = rules.rights.hasRow = true;
  rules.rights.levels[dx::rightsFieldIndex("dozGotProizvodi")] = 4;
  rules.today = QDate(2026, 1, 5);
  int written = 0;
  const double saveMs = medianMs([&](int i) {
    ProductionLine l;
    l.broj = QString("2%1/13").arg(i + 1, 4, 10, QChar('0'));
    l.datum = kDate;
    l.artikal = kProduct;
    l.edm = "kom";
    l.kolicina = 1;
    l.nabavna = e.unitPrice.value_or(dx::Money());
    const dx::ResultOf<SavedProductionLine> r = saveProductionLine(db, rules, l, e, true);
    if (!r) {
      ++refused;
      std::fprintf(stderr, "%s %s\n", qPrintable(r.message()), qPrintable(r.errorText()));
    }
    written = r.value.components + 1;
  });

  GoodsReviewTotals totals;
  int listed = 0;
  const GoodsReviewFilter f{3, 6, QDate(2013, 1, 1), kDate};
  const double reviewMs = medianMs([&](int) {
    dx::materials::SqlQuery q = goodsReviewQuery(db, f);
    q.sql += " LIMIT ?";
    q.values << kPage;
    QSqlQuery page(db);
    page.setForwardOnly(true);
    if (!dx::run(page, q.sql, q.values)) ++refused;
    listed = 0;
    while (page.next()) ++listed;
    const dx::ResultOf<GoodsReviewTotals> r = goodsReviewTotals(db, f);
    if (!r) ++refused;
    totals = r.value;
  });

  bool ok = refused == 0;
  std::printf("explosion of a %d-component bill, %d movements each: %.1f ms (limit %.0f ms)%s\n", kComponents,
              kMovements, explodeMs, kExplodeLimitMs, explodeMs < kExplodeLimitMs ? "" : "  MISSED");
  ok = ok && explodeMs < kExplodeLimitMs;
  std::printf("save of its line (%d rows in one transaction): %.1f ms (limit %.0f ms)%s\n", written, saveMs,
              kSaveLimitMs, saveMs < kSaveLimitMs ? "" : "  MISSED");
  ok = ok && saveMs < kSaveLimitMs;
  std::printf("review of store 3, kind 6, a year (%d documents, %d on the first page, total %s): %.1f ms (limit %.0f "
              "ms)%s\n",
              totals.count, listed, qPrintable(dx::value::amount(totals.total)), reviewMs, kReviewLimitMs,
              reviewMs < kReviewLimitMs ? "" : "  MISSED");
  ok = ok && reviewMs < kReviewLimitMs;
  if (refused) std::printf("REFUSED %d times\n", refused);
#ifdef DX_BENCH_CUTTING
  ok = dxbench::cuttingFigure(db) && ok;
#endif
  std::printf(ok ? "every limit met\n" : "a limit was MISSED\n");
  dx::closeDatabase("bench");
  return ok ? 0 : 2;
}
