// The article catalogue with 50,000 articles: the article list opening on
// starting letters and filtering again (each under 200 ms), the change of
// sale prices opening (under 200 ms) and saving one article's prices with
// the grid read again (under 100 ms).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextStream>
#include <functional>

#include "bench_measure.h"
#include "bench_root.h"
#include "codelists/ui/codelist_windows.h"
#include "codelists/ui/frmartikal1.h"
#include "codelists/ui/price_windows.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/windows.h"

namespace {

constexpr int kArticles = 50000;

const char* const kWords[] = {"Mleko", "Sirewe", "Leb", "Kafe", "Sok", "~aj", "[e}er", "Sol", "Brasno", "Jogurt",
                              "Maslo", "Oriz", "Keks", "Vino", "Pivo", "Voda", "Makaroni", "Ja{ka", "Kakao", "Med"};
const char* const kKinds[] = {"svetlo", "temno", "domasno", "bio", "ekstra", "lesno", "polno", "mal", "golem", "paket"};

bool fillCatalogue(QSqlDatabase db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  for (int g = 1; g <= 60; ++g) dx::exec(db, "INSERT INTO dGrupa (gruKluc, gruOpis) VALUES (?, ?)", {g, QString("Grupa %1").arg(g)});
  for (int t = 1; t <= 5; ++t)
    dx::exec(db, "INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (?, ?, ?)", {t, QString("Tarifa %1").arg(t), 5.0 * t});
  dxbench::RowInserter ins(db, "dArtikal",
                           {"artKluc", "artOpis", "artOpis1", "artTarifa", "artGrupa", "artEdm", "artBarKod", "artNabavna",
                            "artProdCena1", "artProdCena2", "artProdCena3", "artGramaza", "artParcinja"});
  for (int i = 0; i < kArticles; ++i) {
    const QString key = QString::number(100000 + i * 7 % kArticles);
    const QString opis = QString("%1 %2 %3g").arg(kWords[(i * 13) % 20], kKinds[(i / 20) % 10]).arg(50 + i % 950);
    const qlonglong price = 10000LL * (10 + i % 900);
    if (!ins.add({key, opis, opis, 1 + i % 5, 1 + i % 60, "kom", QString("531%1").arg(i, 10, 10, QChar('0')), price / 2,
                  price, price + 10000, price + 20000, 250.0, 12.0}))
      return false;
  }
  return ins.finish() && tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const dxbench::BenchRoot root(dxbench::Options(argc, argv));
  if (!root.ok()) return 1;
  dx::ScopedRecordingMessages msgs;
  const QString company = root.company();
  dxbench::openSession(company);
  if (!fillCatalogue(dx::bazaFirma())) return 1;
  const int stored = dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dArtikal").toInt();
  dx::codelists::registerCodeListWindows();

  QTextStream out(stdout);
  out << "articles: " << stored << "\n";
  // Each step runs once: it opens or changes what the next step meets.
  dxbench::StepTimer timer(out, 1);
  auto measure = [&](const QString& label, qint64 limit, const std::function<void()>& step) {
    timer.measure(label, limit, nullptr, step);
  };

  // The program shows its main window before any list: the first window's
  // set-up of styles and fonts is not the list's.
  {
    QTableView first;
    first.show();
    QApplication::processEvents();
  }

  // The article list.
  dx::codelists::FrmArtikal1* list = nullptr;
  auto rows = [&] { out << "  rows listed: " << (list ? list->model()->rowCount() : 0) << "\n"; };
  msgs.inputs = {QString("mle")};
  measure("open the article list on starting letters \"mle\"", 200, [&] {
    list = dynamic_cast<dx::codelists::FrmArtikal1*>(dx::showWindow("frmArtikal1"));
    list->grid()->viewport()->repaint();
  });
  rows();
  auto again = [&](const QString& label, std::vector<std::optional<QString>> answers, const char* option) {
    msgs.inputs.assign(answers.begin(), answers.end());
    measure(label, 200, [&] {
      if (option) list->findChild<QRadioButton*>(option)->click();
      else list->findChild<QPushButton*>("cmdPrikazi")->click();
      list->grid()->viewport()->repaint();
    });
    rows();
  };
  again("filter again: starting letters \"kafe t\"", {QString("kafe t")}, nullptr);
  again("filter again: starting letters \"s\"", {QString("s")}, nullptr);
  again("filter again: no letters (every article)", {QString()}, nullptr);
  again("order by key, starting letters \"j\"", {QString("j")}, "optSifra");
  again("one group (17)", {QString("17")}, "optGrupa");
  again("groups 3 to 40", {QString("3"), QString("40")}, "optOdDo");
  again("every article by key", {}, "optSite");
  measure("scroll to the last article", 200, [&] {
    list->grid()->scrollToBottom();
    list->grid()->viewport()->repaint();
  });
  dx::closeAllWindows();

  // The change of sale prices.
  QApplication::processEvents();
  dx::codelists::FrmCenovnik* prices = nullptr;
  measure("open the change of sale prices", 200, [&] {
    prices = dynamic_cast<dx::codelists::FrmCenovnik*>(dx::showWindow("frmCenovnik"));
    prices->grid()->viewport()->repaint();
  });
  out << "  rows: " << dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dArtikal").toInt() << "\n";
  for (const char* key : {"100000", "125000", "149999"}) {
    prices->findChild<QLineEdit*>("txtArtikal")->setText(key);
    prices->findChild<QLineEdit*>("txtMali")->setText("123.45");
    prices->findChild<QLineEdit*>("txtMagacin")->setText("130");
    prices->findChild<QLineEdit*>("txtLanci")->setText("140");
    measure(QString("save the prices of article %1 and read the grid again").arg(key), 100, [&] {
      prices->findChild<QPushButton*>("cmdZapisi")->click();
      prices->grid()->viewport()->repaint();
    });
  }
  const QString check = dx::scalar(dx::bazaFirma(), "SELECT artProdCena1 FROM dArtikal WHERE artKluc = '149999'").toString();
  out << "  stored price of 149999: " << check << " (123.45 as ten-thousandths: 1234500)\n";
  if (!msgs.shown.empty()) out << "  messages: " << msgs.texts().join(" | ") << "\n";
  dx::closeAllWindows();
  out << (timer.missed().isEmpty() ? "all within their limits" : "SOME STEPS MISSED THEIR LIMITS") << "\n";
  return 0;
}
