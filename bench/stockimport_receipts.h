#pragma once
// The ZumRak receipt workbook at volume, for the bench of the stock
// imports: 7,000 rows (a heading and 6,999 lines), five lines a receipt
// (1,400 receipts of store 11,
// domestic and import ones in turn), the first row of each with four cost
// groups (two cost documents, the receipt VAT and the VAT of one cost), over
// the articles and partners of stock_volume.h.  The sheet is held in memory,
// so that the figure is the section's own; the timed step runs the receipt
// section with its costs pass.  Before each run the receipts and costs of
// store 11 are removed.
#include <QSqlDatabase>
#include <QTextStream>
#include <map>

#include "bench_measure.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "stock_volume.h"
#include "common/core/workbook/cells.h"
#include "transfer/core/stock_import.h"
#include "transfer/core/zumrak_costs.h"
#include "transfer/core/zumrak_receipts.h"

namespace dxbench {

inline constexpr int kReceiptRows = 6999;  // below the heading
inline constexpr int kReceiptLinesEach = 5;
inline constexpr int kReceiptStore = 11;
inline constexpr qint64 kReceiptLimitMs = 10000;

// Cells by row and column number (the cost groups run to column CH).
class ReceiptCells : public dx::workbook::Cells {
 public:
  void set(int row, int column, const QString& text) { cells_[{row, column}] = text; }
  QString raw(int row, int column) const override {
    const auto it = cells_.find({row, column});
    return it == cells_.end() ? QString() : it->second;
  }

 private:
  std::map<std::pair<int, int>, QString> cells_;
};

inline ReceiptCells receiptSheet() {
  ReceiptCells ws;
  const auto text = [&](int r, int c, const QString& t) { ws.set(r, c, t); };
  const auto number = [&](int r, int c, double v) { ws.set(r, c, QString::number(v, 'g', 15)); };
  text(1, 1, "DATUM");
  text(1, 2, "BROJ");
  for (int i = 0; i < kReceiptRows; ++i) {
    const int r = i + 2;
    const int receipt = i / kReceiptLinesEach;
    const bool domestic = receipt % 2 == 0;
    const int partner = 2 + receipt % 40000;
    text(r, 1, "15-03-2013");
    number(r, 2, 70000 + receipt);
    text(r, 3, QString("M%1").arg(kReceiptStore, 3, 10, QChar('0')));
    number(r, 4, partner);
    text(r, 5, QString("Dobavuvac %1").arg(partner));
    text(r, 6, "15-04-2013");
    const QString article = stockArticle((i * 7) % 50000);
    text(r, 7, article);
    text(r, 8, "Artikal " + article);
    number(r, 9, 1 + i % 20);
    number(r, 10, domestic ? 0 : 2.5 + i % 7);
    text(r, 11, domestic ? "MKD" : "EUR");
    number(r, 12, 20 + i % 300);
    number(r, 13, i % 3 ? 18 : 5);
    text(r, 15, "D");
    number(r, 16, domestic ? 0 : 61.5);
    if (i % kReceiptLinesEach == 0) {
      const auto group = [&](int g, int p, const QString& doc, double amount, const QString& code) {
        const int c = dx::transfer::costGroupColumn(g);
        if (p > 0) number(r, c, p);
        if (!doc.isEmpty()) text(r, c + 2, doc);
        number(r, c + 3, amount);
        text(r, c + 6, code);
      };
      group(1, partner, QString("F%1").arg(receipt), 300, "22000");
      group(2, 0, "", 54, "13100");
      group(3, 1 + partner, QString("T%1").arg(receipt), 118, "22000");
      group(4, 1 + partner, QString("T%1").arg(receipt), 18, "13000");
    }
  }
  return ws;
}

// Times the receipt section with its costs; false when it failed.
inline bool benchReceiptImport(const QSqlDatabase& db, const dx::RightsRow& rights, StepTimer& timer,
                               QTextStream& out) {
  const ReceiptCells sheet = receiptSheet();
  bool ok = true;
  const qint64 receipts = (kReceiptRows + kReceiptLinesEach - 1) / kReceiptLinesEach;
  const auto stored = [&](const char* sql) { return dx::scalar(db, sql, {kReceiptStore}).toLongLong(); };
  timer.measure(
      "receipts with costs (7,000 rows, 1,400 receipts, into 2 million lines)", kReceiptLimitMs,
      [&] {
        dx::exec(db, "DELETE FROM dMater WHERE matMagacin = ?", {kReceiptStore});
        dx::exec(db, "DELETE FROM dTrosoci WHERE trsMagacin = ?", {kReceiptStore});
      },
      [&] {
        dx::transfer::StockImport cx{.db = db, .rights = rights, .sheet = &sheet, .year = 2013, .shown = {},
                                     .ask = {}};
        const dx::Result r = dx::transfer::importZumRakReceipts(cx);
        if (!r || cx.stop || !cx.leftOut.empty()) {
          out << "the receipts failed: " << r.message() << r.errorText() << cx.stop.value_or(QString()) << " "
              << (cx.leftOut.empty() ? QString() : cx.leftOut.front().line()) << "\n";
          ok = false;
        }
      });
  const qint64 lines = stored("SELECT COUNT(*) FROM dMater WHERE matMagacin = ?");
  const qint64 costs = stored("SELECT COUNT(*) FROM dTrosoci WHERE trsMagacin = ?");
  out << "receipts written: " << receipts << " with " << lines << " lines and " << costs << " cost rows\n";
  if (lines != kReceiptRows || costs != 2 * receipts) {
    out << "the receipts wrote " << lines << " lines and " << costs << " cost rows, not " << kReceiptRows << " and "
        << 2 * receipts << "\n";
    ok = false;
  }
  return ok;
}

}  // namespace dxbench
