#pragma once
// The needs of a work order at volume, for bench_workorders: an order of
// 200 lines over the bills the bench has filled (products of the stock
// volume, variants 1 and 2), its raw-material needs read and laid out as
// the work-order window shows them, under 200 ms.
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <cstdio>
#include <vector>

#include "bench_root.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "production/core/needs.h"
#include "stock_volume.h"

namespace dxbench {

inline bool needsFigure(QSqlDatabase db) {
  constexpr int kLines = 200;
  constexpr double kLimitMs = 200;
  constexpr int kRuns = 15;
  const QString broj = "90001/13";
  {
    dx::Transaction tx(db, dx::TxMode::Immediate);
    RowInserter order(db, "DrabNalozi",
                      {"rabBrojNalog", "rabStavka", "rabDatum", "rabIzdavac", "rabIzvrsitel", "rabArtikal", "rabEdm",
                       "rabKolicina", "rabNormativ", "rabPocetok"});
    const QVariant datum = dx::value::dateToDb(QDate(2013, 12, 31));
    for (int i = 0; i < kLines; ++i) {
      const int bill = i * 97;  // spread over the 20,000 bills
      if (!order.add({broj, i + 1, datum, 1, 2, stockArticle(bill), "kom", 10.5, 1 + bill % 2, datum})) return false;
    }
    if (!order.finish() || !tx.commit()) return false;
  }
  std::vector<double> ms;
  int listed = 0;
  bool failed = false;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer t;
    t.start();
    const dx::ResultOf<dx::production::Needs> n = dx::production::readNeeds(db, broj);
    dx::production::NeedsModel grid;
    grid.show(n.value, dx::production::NeedsLayout::Window);
    ms.push_back(t.nsecsElapsed() / 1e6);
    failed = failed || !n.isOk();
    listed = static_cast<int>(n.value.items.size());
  }
  const double m = median(ms);
  std::printf("needs of a %d-line order (%d raw materials, %d grid rows): %.3f ms (limit %.0f ms)%s%s\n", kLines,
              listed, listed + 50, m, kLimitMs, m < kLimitMs ? "" : "  MISSED", failed ? "  FAILED" : "");
  return !failed && m < kLimitMs;
}

}  // namespace dxbench
