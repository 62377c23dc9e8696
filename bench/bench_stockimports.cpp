// The take-over of a client's stock workbooks at volume: a company of two
// million stock lines over 50,000 articles (stock_volume.h) takes a sheet of
// outgoing invoices of 99,000 rows (rows 2 to 99,000, ten lines a document)
// under 30 s; a receipt workbook of 7,000 rows with its dependent costs
// (stockimport_receipts.h) under 10 s; the purchase cost of one article of 5,000 lines in its store,
// as the imports work it out for a bill without a price, under 10 ms.  The
// sheet is held in memory, so that the figure is the section's own.  The
// section is timed once (its volume takes minutes to build), the cost as the
// median of 21 runs.  One engine per run: --engine files or --engine pg.
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "materials/core/stock_price.h"
#include "stock_volume.h"
#include "stockimport_receipts.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/stock_import.h"
#include "transfer/core/zumrak_outgoing.h"

namespace {

using namespace dx::transfer;
using namespace dx::workbook;

constexpr int kOutgoingRuns = 1;
constexpr int kCostRuns = 21;
constexpr qint64 kOutgoingLimitMs = 30000;
constexpr qint64 kCostLimitMs = 10;
constexpr int kLinesPerDocument = 10;

GridCells outgoingSheet() {
  GridCells s;
  s.set(1, 'A', "Datum").set(1, 'B', "Broj");
  for (int r = 2; r <= kLastDocumentRow; ++r) {
    const int doc = (r - 2) / kLinesPerDocument + 1;
    s.set(r, 'A', QDate(2013, 1, 1).addDays(doc % 360).toString("dd-MM-yyyy")).set(r, 'B', QString::number(doc));
    s.set(r, 'C', "M02").set(r, 'D', QString::number(2 + doc % 49000));
    s.set(r, 'F', QDate(2013, 1, 31).addDays(doc % 360).toString("dd-MM-yyyy"));
    s.set(r, 'G', dxbench::stockArticle((r * 7) % 50000)).set(r, 'I', QString::number(1 + r % 9));
    s.set(r, 'J', QString::number(100 + r % 400) + ".50").set(r, 'K', r % 5 ? "18" : "5");
    s.set(r, 'L', QString::number(60 + r % 300) + ".25");
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const dxbench::BenchRoot root(dxbench::Options(argc, argv));
  if (!root.ok()) return 1;
  dx::ScopedRecordingMessages msgs;
  QTextStream out(stdout);
  if (!dx::openDatabase("bench", root.company()).ok) return 1;
  const QSqlDatabase db = QSqlDatabase::database("bench");
  QElapsedTimer fill;
  fill.start();
  if (!dxbench::fillStockVolume(db)) return 1;
  dxbench::settleAfterLoad(db);
  out << "stock lines: " << dx::scalar(db, "SELECT COUNT(*) FROM dMater").toLongLong() << ", articles: "
      << dx::scalar(db, "SELECT COUNT(*) FROM dArtikal").toLongLong() << " (filled in " << fill.elapsed() / 1000
      << " s)\n";
  out.flush();

  dx::RightsRow rights;
  rights.open = rights.hasRow = true;
  rights.levels[dx::rightsFieldIndex(kImportRights)] = 3;
  std::vector<std::pair<QString, double>> figures;
  bool ok = true;

  const GridCells sheet = outgoingSheet();
  int written = 0;
  dxbench::StepTimer outgoing(out, kOutgoingRuns, &figures);
  outgoing.measure(
      "outgoing invoices of 99,000 rows", kOutgoingLimitMs,
      [&] { dx::exec(db, "DELETE FROM dMater WHERE matMagacin = 2 AND matVidDok = 41"); },
      [&] {
        StockImport cx{.db = db, .rights = rights, .sheet = &sheet, .year = 2013, .shown = {}, .ask = {}};
        const dx::Result r = importZumRakWholesale(cx);
        if (!r || cx.stop || !cx.leftOut.empty()) {
          out << "the outgoing section failed: " << r.errorText() << cx.stop.value_or(QString()) << " "
              << cx.leftOut.size() << " rows left out\n";
          ok = false;
        }
        written = dx::scalar(db, "SELECT COUNT(*) FROM dMater WHERE matMagacin = 2 AND matVidDok = 41").toInt();
      });
  out << "lines written: " << written << "\n";
  if (written != kLastDocumentRow - 1) ok = false;

  dxbench::StepTimer receipts(out, kOutgoingRuns, &figures);
  if (!dxbench::benchReceiptImport(db, rights, receipts, out)) ok = false;

  dxbench::StepTimer cost(out, kCostRuns, &figures);
  dx::Money price;
  cost.measure("purchase cost of an article of 5,000 lines", kCostLimitMs, {}, [&] {
    const dx::ResultOf<dx::materials::StockPrice> p =
        dx::materials::nabavnaCena(db, 1, dxbench::kCardArticle, QDate(2013, 12, 31),
                                   dx::materials::AverageRule::workbookImport());
    if (!p) ok = false;
    price = p.value.cena;
  });
  out << "its cost: " << price.toDouble() << "\n";

  const bool met = ok && outgoing.missed().isEmpty() && receipts.missed().isEmpty() && cost.missed().isEmpty();
  out << (met ? "every limit met\n" : "a limit was MISSED or a step failed\n");
  out.flush();
  dx::closeDatabase("bench");
  return met ? 0 : 2;
}
