// The article card at volume: two million stock lines of 50,000 articles
// and 50,000 partners; one article of store 1 has 5,000 lines in the year.
//   - that article's card for the year, read: under 100 ms;
//   - the same in the card window, from "prika`i" to the grid painted:
//     under 100 ms;
//   - its material card (METG) in the window: under 100 ms;
// each the median of its runs, on files, on the server or on both
// (bench_root.h: --engine).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTextStream>
#include <vector>

#include "bench_root.h"
#include "journal_volume.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "materials/core/article_card.h"
#include "materials/ui/frmmatkartica.h"

namespace {

constexpr int kLines = 2000000;
constexpr int kArticles = 50000;
constexpr int kPartners = 50000;
constexpr int kTargetEvery = 400;  // 5,000 lines of the article T0001 in store 1
constexpr int kRuns = 9;
constexpr qint64 kLimitMs = 100;

bool fill(QSqlDatabase db) {
  if (!dxbench::insertRows(db, "dArtikal", {"artKluc", "artOpis", "artOpis1", "artEdm"}, kArticles,
                           [](int i) -> QVariantList {
                             const QString k = i == 0 ? QString("T0001") : QString("A%1").arg(i);
                             return {k, "Artikal " + k, "Article " + k, "kom"};
                           }))
    return false;
  // Partner 1, the company itself, comes with the company.
  if (!dxbench::insertRows(db, "dDobkup", {"dobKluc", "dobIme1"}, kPartners - 1,
                           [](int i) -> QVariantList { return {i + 2, QString("Partner %1").arg(i + 2)}; }))
    return false;
  if (!dxbench::insertRows(db, "dDelObj", {"delKluc", "delIme"}, 9,
                           [](int i) -> QVariantList { return {i + 1, QString("Magacin %1").arg(i + 1)}; }))
    return false;
  if (!dxbench::insertRows(db, "dDokum", {"dokKluc", "dokOpis"}, 4, [](int i) -> QVariantList {
        const int kinds[] = {1, 2, 41, 45};
        return {kinds[i], QString("Vid %1").arg(kinds[i])};
      }))
    return false;
  const QDate first(2013, 1, 1);
  return dxbench::insertRows(
      db, "dMater",
      {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matPartner", "matArtikal", "matKolicina",
       "matFaktCena", "matZavTros", "matRabatIzn", "matProdazna", "matTarifa", "matGrupa"},
      kLines, [&](int i) -> QVariantList {
        const bool target = i % kTargetEvery == 0;
        const int store = target ? 1 : 1 + i % 9;
        const int kinds[] = {1, 2, 41, 45};
        const int kind = kinds[i % 4];
        // Transfers name the other store as their partner.
        const int partner = kind == 45 ? 2 : 1 + (i * 7) % kPartners;
        const QString art = target ? QString("T0001") : QString("A%1").arg(1 + i % (kArticles - 1));
        return {store, kind, QString::number(i).rightJustified(7, '0'), 1, dx::value::dateToDb(first.addDays(i % 365)),
                partner, art, 1 + i % 7, dx::Money::fromDouble(10 + i % 90).toDb(),
                dx::Money::fromDouble(i % 4).toDb(), dx::Money::fromDouble(i % 3).toDb(),
                dx::Money::fromDouble(20 + i % 90).toDb(), 1, 10};
      });
}

bool run(const dxbench::EngineRun& e) {
  dx::ScopedRecordingMessages msgs;
  QTextStream& out = e.out;
  QSqlDatabase db;
  {
    dxbench::openSession(e.root.company());
    db = dx::bazaFirma();
    dx::firma().AktivnaGodina = 2013;
    dx::firma().RabotenDatum = QDate(2013, 12, 31);
    QElapsedTimer t;
    t.start();
    if (!fill(db)) return false;
    out << "filled " << kLines << " stock lines in " << QString::number(t.elapsed() / 1000.0, 'f', 1) << " s\n";
    dxbench::settleAfterLoad(db);
  }
  dx::materials::registerCardWindows();
  dxbench::LimitReport report(out, e.figures, e.root.engine());

  dx::materials::CardFilter f;
  f.artikal = "T0001";
  f.magacin = 1;
  f.od = QDate(2013, 1, 1);
  f.doo = QDate(2013, 12, 31);
  std::vector<qint64> times;
  size_t lines = 0;
  for (int r = 0; r < kRuns; ++r) {
    QElapsedTimer t;
    t.start();
    const dx::ResultOf<dx::materials::Card> c = readCard(db, dx::materials::CardKind::Artikal, f);
    times.push_back(t.elapsed());
    if (!c.ok()) return false;
    lines = c.value.lines.size();
  }
  report.add(QString("the article's card of %1 lines, read (median of %2)").arg(lines).arg(kRuns),
             dxbench::median(times), kLimitMs);

  for (const char* name : {dx::materials::FrmMatKartica::kArtikal, dx::materials::FrmMatKartica::kMetg}) {
    times.clear();
    int rows = 0;
    for (int r = 0; r < kRuns; ++r) {
      dx::closeAllWindows();
      QApplication::processEvents();
      auto* w = dx::showWindow<dx::materials::FrmMatKartica>(name);
      if (!w) return false;
      w->findChild<QLineEdit*>("txtArtikal")->setText("T0001");
      w->findChild<QLineEdit*>("txtMagacin")->setText("1");
      QApplication::processEvents();
      QElapsedTimer t;
      t.start();
      w->Prikazi();
      w->grid()->viewport()->repaint();
      times.push_back(t.elapsed());
      rows = w->grid()->model()->rowCount();
    }
    report.add(QString("%1 of %2 lines in the window, shown (median of %3)").arg(name).arg(rows).arg(kRuns),
               dxbench::median(times), kLimitMs);
  }
  dx::closeAllWindows();
  QApplication::processEvents();
  if (!msgs.shown.empty()) out << "messages: " << msgs.texts().join(" | ") << "\n";
  report.finish();
  return true;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
