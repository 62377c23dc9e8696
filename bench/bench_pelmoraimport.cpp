// The take-over of the Pelmora workbooks at volume: a company of two million
// stock lines over 50,000 articles (stock_volume.h) takes a receipt sheet of
// 7,000 rows (1,000 receipts) under 5 s, a work-order sheet of 2,000 orders
// with 5,000 issue lines, each issue costed at its moving average, under
// 15 s, and a sales sheet of 7,000 lines (1,000 documents, each line costed)
// under 15 s.  The sheets are held in memory.  With a server named
// (--pg-host or DUMARIX_TEST_PGHOST) it runs on files and on the server.
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "stock_volume.h"
#include "transfer/core/pelmora_import.h"

namespace {

using namespace dx::transfer;
using namespace dx::workbook;

// A workbook of 7,000 rows: a heading and 6,999 lines.
constexpr int kRows = kLastSheetRow - 1;
constexpr int kOrders = 2000;
constexpr int kIssueLines = 5000;
constexpr qint64 kReceiptsLimitMs = 5000;
constexpr qint64 kOrdersLimitMs = 15000;
constexpr qint64 kSalesLimitMs = 15000;

GridCells receiptSheet() {
  GridCells s;
  for (int i = 0; i < kRows; ++i) {
    const int row = i + 2;
    s.set(row, 'B', QString("PRM/2013-%1").arg(i / 7, 6, 10, QChar('0')));
    s.set(row, 'C', QString("F-%1").arg(i / 7));
    s.set(row, 'D', "10-06-2013").set(row, 'E', "10-07-2013");
    s.set(row, 'F', QString::number(2 + i / 7 % 5000)).set(row, 'G', "Dobavuvac");
    s.set(row, 'H', dxbench::stockArticle(i * 7 % 50000)).set(row, 'I', "199");
    s.set(row, 'J', QString::number(1 + i % 20)).set(row, 'M', QString::number(10 + i % 90)).set(row, 'N', "18");
  }
  return s;
}

GridCells workOrderSheet() {
  GridCells s;
  int row = 2;
  for (int o = 0; o < kOrders; ++o) {
    const int lines = o % 2 ? 3 : 2;  // 2,000 orders, 5,000 issue lines
    for (int k = 0; k < lines; ++k, ++row) {
      s.set(row, 'A', QString("RN/2013-%1-%2").arg(o / 100, 4, 10, QChar('0')).arg(o % 100, 6, 10, QChar('0')));
      s.set(row, 'B', "12-06-2013").set(row, 'C', QString("NAL-%1").arg(o)).set(row, 'D', "11-06-2013");
      s.set(row, 'E', dxbench::stockArticle((o * 11 + 3) % 50000)).set(row, 'H', QString::number(1 + o % 9));
      s.set(row, 'K', dxbench::stockArticle((o * 13 + k * 17) % 50000)).set(row, 'N', QString::number(0.5 + k));
    }
  }
  return s;
}

GridCells salesSheet() {
  GridCells s;
  for (int i = 0; i < kRows; ++i) {
    const int row = i + 2;
    const int doc = i / 7;
    s.set(row, 'A', doc % 10 == 0 ? "355" : "100");
    s.set(row, 'B', QString("00100/2013-%1").arg(doc, 8, 10, QChar('0')));
    s.set(row, 'C', "15-06-2013").set(row, 'D', "15-07-2013");
    s.set(row, 'E', QString::number(2 + doc % 5000)).set(row, 'F', "Kupuvac");
    s.set(row, 'G', dxbench::stockArticle(i * 3 % 50000)).set(row, 'H', doc % 3 ? "1" : "200");
    s.set(row, 'I', QString::number(1 + i % 5)).set(row, 'L', QString::number(50 + i % 50)).set(row, 'M', "18");
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  return dxbench::mainOnEngines(argc, argv, 0, [](const dxbench::EngineRun& run) {
    dxbench::openSession(run.root.company());
    const QSqlDatabase db = dx::bazaFirma();
    QElapsedTimer fill;
    fill.start();
    if (!dxbench::fillStockVolume(db)) return false;
    run.out << "filled 2,000,000 stock lines and 50,000 articles in " << fill.elapsed() / 1000.0 << " s\n";
    dxbench::settleAfterLoad(db);
    dxbench::LimitReport report(run.out, run.figures, run.root.engine());
    struct Step {
      const char* label;
      GridCells sheet;
      KindBox box;
      qint64 limit;
      const char* where;
      int expected;
    };
    const Step steps[] = {
        {"receipts, 7,000 rows", receiptSheet(), KindBox::MaterVlezDoma, kReceiptsLimitMs,
         "matVidDok = 1 AND matBrojDok LIKE 'PRM/%'", kRows},
        {"work orders, 2,000 orders and 5,000 issues", workOrderSheet(), KindBox::RabNalozi, kOrdersLimitMs,
         "matBrojDok LIKE 'RN/2013-%'", kIssueLines + kOrders},
        {"sales, 7,000 lines", salesSheet(), KindBox::Fakturi, kSalesLimitMs, "matBrojDok LIKE '00100/2013-%'",
         kRows},
    };
    for (const Step& st : steps) {
      StockImport cx;
      cx.db = db;
      cx.rights = dx::firma().DozvoliKorisnik;
      cx.sheet = &st.sheet;
      cx.year = 2013;
      KindBoxes boxes;
      boxes.set(st.box, true);
      QElapsedTimer t;
      t.start();
      const dx::Result r = runPelmora(cx, boxes);
      const qint64 ms = t.elapsed();
      if (!r || cx.stop || !cx.leftOut.empty()) {
        report.fault(QString("%1: %2").arg(st.label, cx.stop ? *cx.stop : r.message()));
        continue;
      }
      report.add(st.label, ms, st.limit);
      const int written = dx::scalar(db, QString("SELECT COUNT(*) FROM dMater WHERE ") + st.where).toInt();
      if (written != st.expected) report.fault(QString("%1: %2 lines written, not %3").arg(st.label).arg(written).arg(st.expected));
    }
    report.finish();
    return true;
  });
}
