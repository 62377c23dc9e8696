// The stock lists at volume (stock_volume.h: two million stock lines, 50,000
// articles and partners):
//   - the stock list of store 1 for 2013 (400,000 lines), from the Show
//     button to the grid painted: under 1 s;
//   - the recalculation of the purchase prices of store 3 for 2013 (20,000
//     invoice and bill lines of 2,000 articles), in its one transaction:
//     under 5 s;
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
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "materials/core/purchase_recalc.h"
#include "materials/core/stock_list.h"
#include "materials/ui/frmlagerlista.h"

namespace {

constexpr int kRuns = 5;
constexpr int kRecalcRuns = 3;
constexpr qint64 kListLimitMs = 1000;
constexpr qint64 kRecalcLimitMs = 5000;

bool run(const dxbench::EngineRun& e) {
  dx::ScopedRecordingMessages msgs;
  QTextStream& out = e.out;
  dxbench::openSession(e.root.company());
  dx::firma().AktivnaGodina = 2013;
  dx::firma().RabotenDatum = QDate(2013, 12, 31);
  QElapsedTimer fill;
  fill.start();
  if (!dxbench::fillStockVolume(dx::bazaFirma())) return false;
  dxbench::settleAfterLoad(dx::bazaFirma());
  out << "engine: " << dxbench::engineName(e.root.engine())
      << ", stock lines: " << dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dMater").toLongLong()
      << " (filled in " << fill.elapsed() / 1000 << " s)\n";
  dxbench::LimitReport report(out, e.figures, e.root.engine());
  dx::materials::registerStockListWindows();

  // The stock list window, opened anew for each run, timed from its Show
  // to its grid painted.
  std::vector<qint64> times;
  int lines = 0;
  QString value;
  for (int r = 0; r < kRuns; ++r) {
    dx::closeAllWindows();
    QApplication::processEvents();
    auto* w = dynamic_cast<dx::materials::FrmLagerLista*>(dx::showWindow("frmLagerLista"));
    w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
    w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    w->Prikazi();
    w->grid()->viewport()->repaint();
    times.push_back(t.elapsed());
    lines = static_cast<int>(w->list().lines.size());
    value = w->findChild<QLineEdit*>("txtNabVrednost")->text();
  }
  std::sort(times.begin(), times.end());
  report.add(QString("stock list of store 1 for 2013, grid filled (median of %1)").arg(kRuns), times[kRuns / 2],
             kListLimitMs);
  out << "  articles: " << lines << ", purchase value " << value << "\n";
  dx::closeAllWindows();
  QApplication::processEvents();

  // For comparison: the grouped query alone, read through without the walk.
  {
    dx::materials::StockListFilter f;
    f.magacin = 1;
    f.od = QDate(2013, 1, 1);
    f.doo = QDate(2013, 12, 31);
    QVariantList params;
    const QString sql = dx::materials::stockListSql(dx::Dialect::of(dx::bazaFirma()),
                                                    dx::materials::StockListDef::lager(), f, &params);
    QElapsedTimer t;
    t.start();
    QSqlQuery q(dx::bazaFirma());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : params) q.addBindValue(v);
    q.exec();
    int rows = 0;
    while (q.next()) ++rows;
    out << "for comparison, the grouped query alone: " << rows << " rows in " << t.elapsed() << " ms\n";
    t.restart();
    const dx::ResultOf<dx::materials::StockList> l =
        dx::materials::readStockList(dx::bazaFirma(), dx::materials::StockListDef::lager(), f);
    out << "for comparison, the query walked into lines: " << l.value.lines.size() << " lines in " << t.elapsed()
        << " ms\n";
    if (qEnvironmentVariableIsSet("DX_BENCH_PLAN")) {
      // The plan of the statement with its values written in (a server
      // prepares no EXPLAIN); the values are the bench's own numbers and dates.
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
  }

  // The recalculation, run again over the prices the run before wrote.
  times.clear();
  int rewritten = 0;
  for (int r = 0; r < kRecalcRuns; ++r) {
    QElapsedTimer t;
    t.start();
    const dx::ResultOf<dx::materials::RecalcOutcome> o = dx::materials::recalculatePurchasePrices(
        dx::bazaFirma(), {3, QDate(2013, 1, 1), QDate(2013, 12, 31)}, dx::firma().DozvoliKorisnik,
        dx::firma().ProfilFirma);
    times.push_back(t.elapsed());
    if (!o) {
      out << "recalculation failed: " << o.message() << o.errorText() << "\n";
      return false;
    }
    rewritten = o.value.rewritten;
  }
  std::sort(times.begin(), times.end());
  report.add(QString("purchase-price recalculation of store 3 for 2013 (median of %1)").arg(kRecalcRuns),
             times[kRecalcRuns / 2], kRecalcLimitMs);
  out << "  lines rewritten: " << rewritten << "\n";
  report.finish();
  return true;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
