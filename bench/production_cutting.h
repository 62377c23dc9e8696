#pragma once
// Block cutting at volume, for the production benches: a block of the stock
// volume (stock_volume.h) with a bill of 200 pieces, cut and saved as the
// cutting window does it (the block's cost walk in store 2, the bill, the
// 200 answers, the block row and 200 piece rows in one transaction), under
// 200 ms.  cuttingFigure fills what it needs, prints its own line and says
// whether its limit held.
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <cstdio>
#include <vector>

#include "bench_root.h"
#include "common/core/db/transaction.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "production/core/cutting.h"
#include "stock_volume.h"

namespace dxbench {

inline bool cuttingFigure(QSqlDatabase db) {
  using namespace dx::production;
  constexpr int kPieces = 200;
  constexpr double kLimitMs = 200;
  constexpr int kRuns = 15;
  const QString block = stockArticle(49999);
  const QDate datum(2013, 12, 31);
  {
    dx::Transaction tx(db, dx::TxMode::Immediate);
    RowInserter bill(db, "dNormativi",
                     {"norGotovProizvod", "norVarijanta", "norStavka", "norOpis", "norSurovina", "norKolicina"});
    for (int s = 1; s <= kPieces; ++s)
      if (!bill.add({block, 11, s, "secenje", stockArticle((s * 211) % 50000), 0.5})) return false;
    RowInserter stock(db, "dMater",
                      {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matPartner", "matArtikal",
                       "matKolicina", "matFaktCena", "matZavTros", "matRabatIzn"});
    // 2,000 movements of the block in store 2: receipts and issues.
    for (int i = 0; i < 2000; ++i)
      if (!stock.add({2, i % 4 ? 1 : 48, QString("8%1/13").arg(i, 4, 10, QChar('0')), 1,
                      dx::value::dateToDb(QDate(2013, 1, 1).addDays(i % 360)), 2, block, i % 4 ? 100.0 : 10.0,
                      dx::Money::fromDouble(40 + i % 7).toDb(), dx::Money::fromDouble(1).toDb(), qlonglong(0)}))
        return false;
    if (!bill.finish() || !stock.finish() || !tx.commit()) return false;
  }
  CuttingRules rules;
  rules.rights.open = rules.rights.hasRow = true;
  rules.rights.levels[dx::rightsFieldIndex("dozGotProizvodi")] = 4;
  rules.today = QDate(2013, 12, 31);
  const AskPiece ask = [](const QString&, const QString&, const QString& proposed) {
    return std::optional<QString>(proposed);
  };
  std::vector<double> ms;
  bool failed = false;
  int rows = 0;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer t;
    t.start();
    const dx::ResultOf<CuttingCost> cost = cuttingCost(db, 2, block, datum);
    const dx::ResultOf<std::vector<BillPiece>> bill = readCuttingBill(db, block, 11);
    CutInput in{block, 2, 2, 11, cost.value};
    const dx::ResultOf<CutPieces> cut = cutBlock(in, bill.value, ask);
    CutLine l;
    l.broj = QString("3%1/13").arg(i + 1, 4, 10, QChar('0'));
    l.datum = datum;
    l.block = block;
    l.edm = "kom";
    l.kolicina = 2;
    l.cena = cost.value.cena;
    l.variant = 11;
    const dx::ResultOf<SavedCut> s = saveCutBlock(db, rules, l, cut.value, true);
    ms.push_back(t.nsecsElapsed() / 1e6);
    if (!cost || !bill || !cut || !s) {
      failed = true;
      std::fprintf(stderr, "%s %s %s\n", qPrintable(cut.message()), qPrintable(s.message()),
                   qPrintable(s.errorText()));
    }
    rows = s.value.pieceRows;
  }
  const double m = median(ms);
  std::printf("cutting a block into %d pieces and saving (%d piece rows): %.3f ms (limit %.0f ms)%s%s\n", kPieces,
              rows, m, kLimitMs, m < kLimitMs ? "" : "  MISSED", failed ? "  FAILED" : "");
  return !failed && m < kLimitMs;
}

}  // namespace dxbench
