// The books of a shop at volume (stock_volume.h: two million stock lines,
// 50,000 articles and partners; the shop, store 1, holds 400,000 lines of
// 2013, renumbered into a document of each kind a day, and store 4's lines
// of 2012 moved to it as its year before):
//   - the shop's stock list (frmLagerListaProd) of store 1 for 2013 at its
//     price list, from the Show button to the grid painted: under 1 s;
//   - the shop's article card (frmMatKarticaProd) of an article with 5,000
//     lines in store 1: under 100 ms;
//   - the retail trade book (frmTrgMalo) of the shop for 2013 with its
//     balance brought forward from 2012, grid filled: under 500 ms
//     (the outlets' turnover book has its own, bench_hospitality);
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
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "materials/ui/frmlagerlista.h"
#include "materials/ui/frmmatkartica.h"
#include "materials/ui/materials_windows.h"
#include "retail/ui/frmtrgmalo.h"
#include "retail/ui/retail_windows.h"

namespace {

constexpr int kRuns = 5;
constexpr qint64 kListLimitMs = 1000;
constexpr qint64 kCardLimitMs = 100;
constexpr qint64 kBookLimitMs = 500;
// The shop of the volume: store 1, with 400,000 lines in 2013 and, moved to
// it from store 4, that store's lines of 2012 as its year before.
constexpr int kShop = 1;

template <class W>
qint64 timed(W* w, const std::function<void()>& show) {
  QApplication::processEvents();
  QElapsedTimer t;
  t.start();
  show();
  w->grid()->viewport()->repaint();
  return t.elapsed();
}

qint64 median(std::vector<qint64> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

bool run(const dxbench::EngineRun& e) {
  dx::ScopedRecordingMessages msgs;
  QTextStream& out = e.out;
  dxbench::openSession(e.root.company());
  dx::firma().AktivnaGodina = 2013;
  dx::firma().RabotenDatum = QDate(2013, 12, 31);
  dx::RightsRow& rights = dx::firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels.fill(1);
  QElapsedTimer fill;
  fill.start();
  if (!dxbench::fillStockVolume(dx::bazaFirma())) return false;
  dx::exec(dx::bazaFirma(), "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (21, 'Priemnica', 'PR'), "
                            "(95, 'Dneven izvestaj', 'DF')");
  {
    // The shop keeps its lines as a shop does: a document of each kind a
    // day (a receipt, a return, a daily report ...), not the volume's
    // documents of ten lines of as many kinds.  Its year before is store 4's.
    const dx::Dialect& d = dx::Dialect::of(dx::bazaFirma());
    dx::exec(dx::bazaFirma(), "UPDATE dMater SET matStavka = " + d.leadingDigits("matBrojDok") +
                                  " * 100 + matStavka, matBrojDok = " + d.asText("matVidDok") + " || '-' || " +
                                  d.asText("matDatum") + " WHERE matMagacin = ?",
             {kShop});
    dx::exec(dx::bazaFirma(), "UPDATE dMater SET matMagacin = ? WHERE matMagacin = 4 AND matDatum < ?",
             {kShop, dx::value::dateToDb(QDate(2013, 1, 1))});
  }
  dxbench::settleAfterLoad(dx::bazaFirma());
  out << "engine: " << dxbench::engineName(e.root.engine())
      << ", stock lines: " << dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dMater").toLongLong()
      << ", of the shop: " << dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dMater WHERE matMagacin = 1").toLongLong()
      << " (filled in " << fill.elapsed() / 1000 << " s)\n";
  dxbench::LimitReport report(out, e.figures, e.root.engine());
  dx::materials::registerMaterialsWindows();
  dx::retail::registerRetailWindows();

  // The shop's stock list at its price list.
  std::vector<qint64> times;
  QString value;
  size_t lines = 0;
  for (int r = 0; r < kRuns; ++r) {
    dx::closeAllWindows();
    QApplication::processEvents();
    auto* w = dynamic_cast<dx::materials::FrmLagerLista*>(dx::showWindow("frmLagerListaProd"));
    w->findChild<QLineEdit*>("txtMagacin")->setText("1");
    w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
    w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
    times.push_back(timed(w, [w] { w->Prikazi(); }));
    lines = w->list().lines.size();
    value = w->findChild<QLineEdit*>("txtNabVrednost")->text();
  }
  report.add(QString("shop stock list of store 1 for 2013 at the price list, grid filled (median of %1)").arg(kRuns),
             median(times), kListLimitMs);
  out << "  articles: " << lines << ", value " << value << "\n";
  {
    // For comparison: the warehouse's list of the same store and year.
    dx::materials::StockListFilter f;
    f.magacin = kShop;
    f.od = QDate(2013, 1, 1);
    f.doo = QDate(2013, 12, 31);
    QElapsedTimer t;
    t.start();
    const auto l = dx::materials::readStockList(dx::bazaFirma(), dx::materials::StockListDef::lager(), f);
    out << "for comparison, the warehouse's list read: " << l.value.lines.size() << " lines in " << t.elapsed()
        << " ms\n";
    f.cena = dx::materials::StockValuation::Cenovnik;
    t.restart();
    const auto s = dx::materials::readStockList(dx::bazaFirma(), dx::materials::StockListDef::prodavnica(), f);
    out << "for comparison, the shop's list read: " << s.value.lines.size() << " lines in " << t.elapsed() << " ms\n";
  }

  // The shop's card of the article with 5,000 lines.
  times.clear();
  size_t cardLines = 0;
  for (int r = 0; r < kRuns; ++r) {
    dx::closeAllWindows();
    QApplication::processEvents();
    auto* w = dynamic_cast<dx::materials::FrmMatKartica*>(dx::showWindow("frmMatKarticaProd"));
    w->findChild<QLineEdit*>("txtArtikal")->setText(dxbench::kCardArticle);
    w->findChild<QLineEdit*>("txtMagacin")->setText("1");
    w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
    w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
    times.push_back(timed(w, [w] { w->Prikazi(); }));
    cardLines = w->card().lines.size();
  }
  report.add(QString("shop article card of %1 lines (median of %2)").arg(cardLines).arg(kRuns), median(times),
             kCardLimitMs);

  // The trade book of the shop for 2013 with its balance from 2012.
  times.clear();
  size_t documents = 0;
  dx::Money pocetno;
  for (int r = 0; r < kRuns; ++r) {
    dx::closeAllWindows();
    QApplication::processEvents();
    auto* w = dynamic_cast<dx::retail::FrmTrgMalo*>(dx::showWindow(dx::retail::FrmTrgMalo::kName));
    w->findChild<QLineEdit*>("txtMagacin")->setText(QString::number(kShop));
    w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
    w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
    times.push_back(timed(w, [w] { w->Prikazi(); }));
    documents = w->book().rows.size();
    pocetno = w->book().pocetno.nabavna;
  }
  report.add(QString("trade book of shop 1 for 2013 with its balance, grid filled (median of %1)").arg(kRuns),
             median(times), kBookLimitMs);
  out << "  documents: " << documents << ", purchases brought forward " << dx::value::amount(pocetno) << "\n";
  {
    // For comparison: the two grouped queries read through, and the book
    // read without its grid.
    dx::retail::TradeBookFilter f;
    f.magacin = kShop;
    f.od = QDate(2013, 1, 1);
    f.doo = QDate(2013, 12, 31);
    const dx::Dialect& d = dx::Dialect::of(dx::bazaFirma());
    const QVariantList kinds = dx::retail::tradeBookKinds(dx::bazaFirma(), f).value;
    for (auto [label, sql] : {std::pair{"balance", &dx::retail::tradeBalanceSql}, {"period", &dx::retail::tradePeriodSql}}) {
      QVariantList params;
      const QString text = sql(d, f, kinds, &params);
      QElapsedTimer t;
      t.start();
      QSqlQuery q(dx::bazaFirma());
      q.setForwardOnly(true);
      q.prepare(text);
      for (const QVariant& v : params) q.addBindValue(v);
      q.exec();
      int rows = 0;
      while (q.next()) ++rows;
      out << "for comparison, the " << label << " query alone: " << rows << " rows in " << t.elapsed() << " ms\n";
      if (qEnvironmentVariableIsSet("DX_BENCH_PLAN")) {
        // The plan with the values written in (a server prepares no EXPLAIN).
        QString literal = text;
        for (const QVariant& v : params) {
          const bool quoted = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QString;
          literal.replace(literal.indexOf('?'), 1, quoted ? "'" + v.toString() + "'" : v.toString());
        }
        QSqlQuery p(dx::bazaFirma());
        p.exec((d.isServer() ? "EXPLAIN ANALYZE " : "EXPLAIN QUERY PLAN ") + literal);
        while (p.next()) {
          QStringList cols;
          for (int i = 0; i < p.record().count(); ++i) cols << p.value(i).toString();
          out << "  " << cols.join(" | ") << "\n";
        }
      }
    }
    QElapsedTimer t;
    t.start();
    const dx::ResultOf<dx::retail::TradeBook> b = dx::retail::readTradeBook(dx::bazaFirma(), f);
    out << "for comparison, the book read: " << b.value.rows.size() << " rows in " << t.elapsed() << " ms\n";
  }
  dx::closeAllWindows();
  QApplication::processEvents();

  report.finish();
  return true;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
