// The sales summaries and procurement needs at volume: two million stock
// lines over 20,000 articles (stock_volume.h) and 1.5 million journal lines
// of 50,000 partners in 30 places (journal_volume.h), half of them on the
// customer account 12000:
//   - the sales of store 1 for 2013 per article group: under 1 s;
//   - the sales of store 1 for 2013 per article of one group: under 500 ms;
//   - the customers of 2013 ranked by turnover, every place, top 10:
//     under 1 s;
//   - the procurement needs of store 1 for 2013 by 30-day intervals, every
//     article: under 3 s;
// each timed from its Show to its grid painted, the median of its runs, on
// files, on the server or on both (bench_root.h: --engine).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTextStream>
#include <functional>
#include <vector>

#include "bench_root.h"
#include "journal_volume.h"
#include "stock_volume.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "sales/ui/frmnabavka.h"
#include "sales/ui/frmprodpo.h"
#include "sales/ui/frmprodpomesto.h"

namespace {

constexpr int kRuns = 5;

// The median of `kRuns` displays of the window `name`, opened anew each
// time with its boxes set by `setUp`; `read` says what it showed.
template <class W>
qint64 timed(const char* name, const std::function<void(W*)>& setUp, const std::function<void(W*)>& read) {
  std::vector<qint64> times;
  for (int r = 0; r < kRuns; ++r) {
    dx::closeAllWindows();
    QApplication::processEvents();
    auto* w = dynamic_cast<W*>(dx::showWindow(name));
    w->template findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
    w->template findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
    setUp(w);
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    w->Prikazi();
    w->grid()->viewport()->repaint();
    times.push_back(t.elapsed());
    read(w);
  }
  return dxbench::median(times);
}

bool run(const dxbench::EngineRun& e) {
  dx::ScopedRecordingMessages msgs;
  QTextStream& out = e.out;
  dxbench::JournalVolume jv;
  // Half the lines on the customer account, the turnover of a partner
  // growing with its number.
  if (!dxbench::startVolumeSession(e.root, out, jv, [](int i, dx::finance::JournalLine& l) {
        l.partner = 1 + i % 50000;
        if (i % 2 == 0) {
          l.konto = "12000";
          l.dolzi = dx::Money::fromDouble(100 + (i % 50000) / 10);
        } else {
          l.konto = i % 4 == 1 ? "12000" : "22000";
          l.pobaruva = dx::Money::fromDouble(90 + i % 13);
        }
      }))
    return false;
  dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozAnalizi")] = 1;
  dxbench::StockVolume sv;
  sv.articles = 20000;
  QElapsedTimer fill;
  fill.start();
  if (!dxbench::fillStockVolume(dx::bazaFirma(), sv)) return false;
  for (int g = 1; g <= 100; ++g)
    dx::exec(dx::bazaFirma(), "INSERT INTO dGrupa (gruKluc, gruOpis) VALUES (?, ?)", {g, QString("Grupa %1").arg(g)});
  dx::exec(dx::bazaFirma(), "UPDATE dDobkup SET dobMesto = 'MESTO ' || CAST(dobKluc % 30 AS TEXT)");
  dx::exec(dx::bazaFirma(), "UPDATE dArtikal SET artMinZaliha = 50");
  dxbench::settleAfterLoad(dx::bazaFirma());
  out << "stock lines: " << dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dMater").toLongLong()
      << ", articles: " << sv.articles << " (filled in " << fill.elapsed() / 1000 << " s)\n";
  dxbench::LimitReport report(out, e.figures, e.root.engine());
  dx::sales::registerSalesSummaryWindows();
  dx::sales::registerTurnoverWindow();
  dx::sales::registerNeedsWindows();

  size_t rows = 0;
  report.add(QString("sales per group, store 1, 2013 (median of %1)").arg(kRuns),
             timed<dx::sales::FrmProdPoGrupa>(
                 "frmProdPoGrupa", [](dx::sales::FrmProdPoGrupa*) {}, [&](dx::sales::FrmProdPoGrupa* w) { rows = w->sales().lines.size(); }),
             1000);
  out << "  groups: " << rows << "\n";
  report.add(QString("sales per article of group 10, store 1, 2013 (median of %1)").arg(kRuns),
             timed<dx::sales::FrmProdPoArtikli>(
                 "frmProdPoArtikli",
                 [](dx::sales::FrmProdPoArtikli* w) {
                   w->findChild<QLineEdit*>("txtGrupa1")->setText("10");
                   w->findChild<QLineEdit*>("txtGrupa2")->setText("10");
                 },
                 [&](dx::sales::FrmProdPoArtikli* w) { rows = w->sales().lines.size(); }),
             500);
  out << "  articles: " << rows << "\n";
  report.add(QString("customers by turnover, top 10 over every place, 2013 (median of %1)").arg(kRuns),
             timed<dx::sales::FrmProdPoMesto>(
                 "frmProdPoMesto", [](dx::sales::FrmProdPoMesto*) {}, [&](dx::sales::FrmProdPoMesto* w) { rows = w->turnover().lines.size(); }),
             1000);
  out << "  partners: " << rows << "\n";
  report.add(QString("procurement needs by 30-day intervals, store 1, 2013 (median of %1)").arg(kRuns),
             timed<dx::sales::FrmNabavka>(
                 "frmNabavkaInterval",
                 [](dx::sales::FrmNabavka* w) { w->findChild<QRadioButton*>("optSite")->setChecked(true); },
                 [&](dx::sales::FrmNabavka* w) { rows = w->needs().lines.size(); }),
             3000);
  out << "  articles: " << rows << "\n";
  dx::closeAllWindows();
  QApplication::processEvents();
  report.finish();
  return true;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
