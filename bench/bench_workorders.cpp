// Work orders and requisitions at volume: two million stock lines over 50,000
// articles (stock_volume.h) and 20,000 bills of materials.  The requisition
// of a work order of 150 raw materials (the stock and cost of each in store
// 1, then 300 rows in one transaction) under 1 s; the stock and cost of a
// requisition line and the save of its pair under 50 ms.  One engine per
// run: --engine files or --engine pg.
//
// The needs of a 200-line order under 200 ms are timed by workorders_needs.h
// (needsFigure: it fills what it needs, prints its own line and says
// whether its limit held).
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
#include "materials/core/receipt_document.h"
#include "production/core/requisition.h"
#include "production/core/work_order_requisition.h"
#include "stock_volume.h"

#include "workorders_needs.h"

namespace {

constexpr int kBills = 20000;
constexpr int kBillLines = 6;
constexpr int kRawMaterials = 150;
constexpr double kTrebuvajLimitMs = 1000;
constexpr double kLineLimitMs = 50;
constexpr int kRuns = 15;
const QDate kDate(2013, 12, 31);

// 20,000 bills of six components each over the 50,000 articles, and a
// receipt of every raw material the requisition takes, so that its stock
// suffices.
bool fill(QSqlDatabase db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dxbench::RowInserter bills(db, "dNormativi",
                             {"norGotovProizvod", "norVarijanta", "norStavka", "norOpis", "norSurovina", "norKolicina"});
  for (int b = 0; b < kBills; ++b)
    for (int s = 1; s <= kBillLines; ++s)
      if (!bills.add({dxbench::stockArticle(b), 1 + b % 2, s, "standard", dxbench::stockArticle((b * 7 + s * 13) % 50000),
                      0.25 * s}))
        return false;
  dxbench::RowInserter stock(db, "dMater",
                             {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matPartner",
                              "matArtikal", "matKolicina", "matFaktCena", "matZavTros", "matRabatIzn"});
  for (int r = 0; r < kRawMaterials; ++r)
    if (!stock.add({1, 1, "900000/13", r + 1, dx::value::dateToDb(QDate(2013, 1, 2)), 1,
                    dxbench::stockArticle(1000 + r * 37), 100000.0, dx::Money::fromDouble(12.5).toDb(),
                    dx::Money::fromDouble(0.5).toDb(), qlonglong(0)}))
      return false;
  return bills.finish() && stock.finish() && tx.commit();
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
  std::printf("filled 2,000,000 stock lines and %d bills in %.1f s\n", kBills, t.elapsed() / 1000.0);
  dxbench::settleAfterLoad(db);

  dx::RightsRow rights;
  rights.open = rights.hasRow = true;
  rights.levels[dx::rightsFieldIndex("dozRabNalozi")] = 4;
  rights.levels[dx::rightsFieldIndex("dozTrebuvanja")] = 4;

  // The needs list as the work-order window shows it: 150 raw materials,
  // then blank rows.
  std::vector<NeedRow> rows;
  for (int r = 0; r < kRawMaterials; ++r)
    rows.push_back({dxbench::stockArticle(1000 + r * 37), "Artikal", "kom", 2, "2.0000", false});
  for (int r = 0; r < 50; ++r) rows.push_back({" ", " ", " ", 0, " ", true});
  int refused = 0, written = 0;
  const double trebuvajMs = medianMs([&](int i) {
    const auto r = trebuvaj(db, rights, QString("1%1/13").arg(i + 1, 4, 10, QChar('0')), kDate, rows);
    if (!r) {
      ++refused;
      std::fprintf(stderr, "%s %s\n", qPrintable(r.message()), qPrintable(r.errorText()));
    }
    written = r.value.rowsWritten;
  });

  // A line of the requisition window: the stock and cost of an article of
  // store 1, then its pair saved through the document's save.
  const QString article = dxbench::kCardArticle;
  const int movements =
      dx::scalar(db, "SELECT COUNT(*) FROM dMater WHERE matArtikal = ? AND matMagacin = 1", {article}).toInt();
  // Enough stock for every round.
  dx::exec(db,
           "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
           "matKolicina, matFaktCena, matZavTros, matRabatIzn) VALUES (1, 1, '900001/13', 1, ?, 1, ?, 1000000, ?, 0, 0)",
           {dx::value::dateToDb(QDate(2013, 1, 2)), article, dx::Money::fromDouble(20).toDb()});
  RequisitionCost cost;
  const double costMs = medianMs([&](int) { cost = requisitionCost(db, 1, article, kDate).value; });
  auto rules = std::make_shared<RequisitionRules>();
  rules->rights = rights;
  rules->today = QDate(2026, 1, 5);
  const double lineMs = medianMs([&](int i) {
    const QString broj = QString("2%1/13").arg(i + 1, 4, 10, QChar('0'));
    cost = requisitionCost(db, 1, article, kDate).value;
    dx::doc::Document doc(requisitionDocumentDef(rules));
    doc.startNew(requisitionKey(1, broj));
    RequisitionLine l;
    l.broj = broj;
    l.datum = kDate;
    l.artikal = article;
    l.edm = "kom";
    l.kolicina = 1;
    l.cena = cost.cena;
    doc.addLine(dx::materials::toDocLine(requisitionRows(l, 1).first));
    const dx::Result r = doc.save(db);
    if (!r) {
      ++refused;
      std::fprintf(stderr, "%s %s\n", qPrintable(r.message()), qPrintable(r.errorText()));
    }
  });

  bool ok = refused == 0;
  std::printf("trebuvaj of %d raw materials (stock, cost, %d rows in one transaction): %.1f ms (limit %.0f ms)%s%s\n",
              kRawMaterials, written, trebuvajMs, kTrebuvajLimitMs, trebuvajMs < kTrebuvajLimitMs ? "" : "  MISSED",
              refused ? "  REFUSED" : "");
  ok = ok && trebuvajMs < kTrebuvajLimitMs;
  std::printf("stock and cost of a line, %d movements: %.3f ms (limit %.0f ms) stock %.1f cost %s%s\n", movements,
              costMs, kLineLimitMs, cost.stock, qPrintable(dx::value::price(cost.cena)),
              costMs < kLineLimitMs ? "" : "  MISSED");
  ok = ok && costMs < kLineLimitMs;
  std::printf("a line's cost and pair save: %.3f ms (limit %.0f ms)%s\n", lineMs, kLineLimitMs,
              lineMs < kLineLimitMs ? "" : "  MISSED");
  ok = ok && lineMs < kLineLimitMs;
  ok = dxbench::needsFigure(db) && ok;
  std::printf(ok ? "every limit met\n" : "a limit was MISSED\n");
  dx::closeDatabase("bench");
  return ok ? 0 : 2;
}
