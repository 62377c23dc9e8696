// The warehouse stock reports at volume: two million warehouse-document
// lines (warehouse_volume.h, 50,000 articles; store 1 holds 400,000 lines of
// 2013) and two million stock-document lines (stock_volume.h):
//   - the stock list of warehouse 1 for 2013, from the show button to the
//     grid painted: under 1 s;
//   - the METG card of one article of warehouse 1 for 2013, shown: under
//     100 ms;
//   - the trade book of the shop at the warehouse for a year with its
//     previous balance: under 500 ms (whreports_tradebook.h, when built);
// each the median of its runs, on files, on the server or on both
// (bench_root.h: --engine).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "bench_root.h"
#include "journal_volume.h"
#include "stock_volume.h"
#include "warehouse_volume.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "warehouse/core/warehouse_reports.h"
#include "warehouse/ui/frmlagermag.h"
#include "warehouse/ui/frmmagkartica.h"
#include "whreports_tradebook.h"

namespace {

constexpr int kRuns = 5;
constexpr int kCardRuns = 9;
constexpr qint64 kListLimitMs = 1000;
constexpr qint64 kCardLimitMs = 100;

// The plan of a statement with its values written in (a server prepares no
// EXPLAIN); the values are the bench's own numbers and dates.
void printPlan(QTextStream& out, const QString& sql, const QVariantList& params) {
  QString literal = sql;
  for (const QVariant& v : params) {
    const QString text = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QString
                             ? "'" + v.toString() + "'"
                             : v.toString();
    literal.replace(literal.indexOf('?'), 1, text);
  }
  QSqlQuery p(dx::bazaFirma());
  p.exec((dx::Dialect::of(dx::bazaFirma()).isServer() ? "EXPLAIN ANALYZE " : "EXPLAIN QUERY PLAN ") + literal);
  while (p.next()) {
    QStringList cols;
    for (int i = 0; i < p.record().count(); ++i) cols << p.value(i).toString();
    out << "  " << cols.join(" | ") << "\n";
  }
}

bool run(const dxbench::EngineRun& e) {
  dx::ScopedRecordingMessages msgs;
  QTextStream& out = e.out;
  dxbench::openSession(e.root.company());
  dx::firma().AktivnaGodina = 2013;
  dx::firma().RabotenDatum = QDate(2013, 12, 31);
  dx::RightsRow& rights = dx::firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[dx::rightsFieldIndex("dozSostojbaMag")] = 1;
  QElapsedTimer fill;
  fill.start();
  // Store 1 of the warehouse: 36,364 issues of ten lines and their
  // receipts, 400,005 lines of 2013.
  dxbench::WarehouseVolume wv;
  wv.issueDocs = 36364;
  if (!dxbench::fillWarehouseVolume(dx::bazaFirma(), wv)) return false;
  if (!dxbench::fillStockVolume(dx::bazaFirma())) return false;
  dxbench::settleAfterLoad(dx::bazaFirma());
  out << "engine: " << dxbench::engineName(e.root.engine())
      << ", warehouse lines: " << dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dMagac").toLongLong()
      << " (store 1 in 2013: "
      << dx::scalar(dx::bazaFirma(),
                    "SELECT count(*) FROM dMagac WHERE magMagacin = 1 AND magDatum >= '2013-01-01' AND magDatum <= "
                    "'2013-12-31'")
             .toLongLong()
      << "), stock lines: " << dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dMater").toLongLong()
      << " (filled in " << fill.elapsed() / 1000 << " s)\n";
  dxbench::LimitReport report(out, e.figures, e.root.engine());
  dx::warehouse::registerStockReportWindows();

  // The stock list, opened anew for each run, timed from its show to its
  // grid painted.
  std::vector<qint64> times;
  int rows = 0;
  QString value;
  for (int r = 0; r < kRuns; ++r) {
    dx::closeAllWindows();
    QApplication::processEvents();
    auto* w = dynamic_cast<dx::warehouse::FrmLagerMag*>(dx::showWindow("frmLagerMag"));
    if (!w) return false;
    w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
    w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    w->Prikazi();
    w->grid()->viewport()->repaint();
    times.push_back(t.elapsed());
    rows = int(w->list().rows.size());
    value = w->findChild<QLineEdit*>("txtNabVrednost")->text();
  }
  std::sort(times.begin(), times.end());
  report.add(QString("stock list of warehouse 1 for 2013, grid filled (median of %1)").arg(kRuns), times[kRuns / 2],
             kListLimitMs);
  out << "  articles: " << rows << ", value " << value << "\n";
  if (!msgs.texts().isEmpty()) out << "  messages: " << msgs.texts().join(" | ") << "\n";
  {
    dx::warehouse::LagerFilter f;
    f.magacin = 1;
    f.od = QDate(2013, 1, 1);
    f.doo = QDate(2013, 12, 31);
    QVariantList params;
    const QString sql = dx::warehouse::lagerSql(dx::Dialect::of(dx::bazaFirma()), f, &params);
    QElapsedTimer t;
    t.start();
    QSqlQuery q(dx::bazaFirma());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : params) q.addBindValue(v);
    q.exec();
    int n = 0;
    while (q.next()) ++n;
    out << "for comparison, the grouped query alone: " << n << " groups in " << t.elapsed() << " ms\n";
    if (qEnvironmentVariableIsSet("DX_BENCH_PLAN")) printPlan(out, sql, params);
  }
  dx::closeAllWindows();
  QApplication::processEvents();

  // The METG card of one article of warehouse 1, shown anew each run.
  const QString article = dxbench::warehouseArticle(7);
  times.clear();
  int lines = 0;
  for (int r = 0; r < kCardRuns; ++r) {
    dx::closeAllWindows();
    QApplication::processEvents();
    auto* k = dynamic_cast<dx::warehouse::FrmMagCard*>(dx::showWindow("frmKartMETGmag"));
    if (!k) return false;
    k->findChild<QLineEdit*>("txtArtikal")->setText(article);
    k->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
    k->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    k->Prikazi();
    k->grid()->viewport()->repaint();
    times.push_back(t.elapsed());
    lines = int(k->card().lines.size());
  }
  std::sort(times.begin(), times.end());
  report.add(QString("METG card of %1 in warehouse 1 for 2013 (median of %2)").arg(article).arg(kCardRuns),
             times[kCardRuns / 2], kCardLimitMs);
  out << "  lines: " << lines << "\n";
  dx::closeAllWindows();
  QApplication::processEvents();

  // The trade book of the shop at the warehouse (whreports_tradebook.h).
  dxbench::benchTradeBook(report, out);

  report.finish();
  return true;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
