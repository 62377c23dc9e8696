// 20,000 business units and 5,000 business objects: each list opens and
// filters in under 100 ms, and a pick answers the waiting window in under
// 50 ms.  The entry windows' opening (with the key proposal) is shown too.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QKeyEvent>
#include <QLabel>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

#include "bench_measure.h"
#include "bench_root.h"
#include "codelists/ui/codelist_windows.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "common/core/db/transaction.h"
#include "common/ui/codelist/entry_window.h"
#include "common/ui/codelist/list_window.h"
#include "common/ui/picker.h"
#include "common/ui/windows.h"

namespace {

constexpr int kUnits = 20000;
constexpr int kObjects = 5000;
constexpr qint64 kListLimitMs = 100;
constexpr qint64 kPickLimitMs = 50;
constexpr int kRuns = 5;

const char* const kNames[] = {"Komercijala", "Prodazba", "Nabavka", "Magacin", "Servis", "Marketing",
                              "Logistika", "Izvoz", "Uvoz", "Maloprodazba", "Golemoprodazba", "Finansii"};
const char* const kPlaces[] = {"Skopje", "Bitola", "Ohrid", "Stip", "Kumanovo", "Prilep", "Tetovo", "Veles"};

void fill(QSqlDatabase db) {
  dx::Transaction tx(db);
  dxbench::RowInserter centres(db, "dProfCentar", {"prfKluc", "prfNaziv"});
  for (int i = 1; i <= 50; ++i) centres.add({QString::number(i), QString("Centar %1").arg(i)});
  dxbench::RowInserter units(db, "dPatnik",
                             {"patKluc", "patIme", "patMobilen", "patTelefon", "patAdresa", "patRabatSki", "patRabatFri",
                              "patProfCentar"});
  for (int i = 1; i <= kUnits; ++i)
    units.add({i, QString("%1 %2 %3").arg(kNames[i % 12], kNames[(i / 12) % 12]).arg(i),
               QString("07%1").arg(i, 7, 10, QChar('0')), QString("02%1").arg(i, 7, 10, QChar('0')),
               QString("Ulica %1").arg(i % 300), i % 13, (i % 20) * 0.5, QString::number(1 + i % 50)});
  dxbench::RowInserter objects(db, "dDelObj", {"delKluc", "delIme", "delTelefon", "delMesto"});
  for (int i = 1; i <= kObjects; ++i)
    objects.add({i, QString("%1 %2").arg(QString(kNames[i % 12]).toUpper()).arg(i),
                 QString("02%1").arg(i, 7, 10, QChar('0')), kPlaces[i % 8]});
  if (!centres.finish() || !units.finish() || !objects.finish()) return;
  tx.commit();
}

// A stand-in for a window that asks for a code: line edits and labels by name.
QWidget* asker(const QString& name, const QStringList& controls) {
  auto* w = new QWidget;
  w->setObjectName(name);
  int y = 0;
  for (const QString& c : controls) {
    QWidget* child = c.startsWith("lbl") ? static_cast<QWidget*>(new QLabel(w)) : new QLineEdit(w);
    child->setObjectName(c);
    child->setGeometry(0, y, 120, 20);
    y += 22;
  }
  w->resize(200, y + 10);
  dx::trackWindow(w, name);
  w->show();
  return w;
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
  fill(dx::bazaFirma());
  dx::codelists::registerCodeListWindows();

  QTextStream out(stdout);
  out << "business units: " << dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dPatnik").toInt()
      << ", business objects: " << dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dDelObj").toInt()
      << "; limits " << kListLimitMs << " ms to open or filter a list, " << kPickLimitMs
      << " ms for a pick (median of " << kRuns << " runs; the slowest run in brackets)\n";
  dxbench::StepTimer timer(out, kRuns);
  auto measure = [&](const QString& label, qint64 limit, const std::function<void()>& prepare,
                     const std::function<void()>& step) { timer.measure(label, limit, prepare, step); };

  // The program's first window pays for Qt's own start (fonts, style); in
  // the program the main window has paid it already.
  dx::showWindow("frmVidNalog1");
  dx::closeAllWindows();

  dx::codelist::ListWindow* list = nullptr;
  auto rows = [&] { return list ? list->model()->rowCount() : 0; };
  auto option = [&](const char* name) { return list->findChild<QRadioButton*>(name); };
  auto open = [&](const char* name) {
    return [&list, name] { list = dynamic_cast<dx::codelist::ListWindow*>(dx::showWindow(name)); };
  };

  // Business units.
  measure("units list: open", kListLimitMs, [] { dx::closeAllWindows(); }, open("frmPatnik1"));
  out << "  rows listed: " << rows() << ", rows held: " << list->model()->rows().heldRows() << "\n";
  measure("units list: order by name", kListLimitMs, [&] { option("optSifra")->setChecked(true); },
          [&] { option("optNaziv")->click(); });
  measure("units list: order by profit centre", kListLimitMs, [&] { option("optSifra")->setChecked(true); },
          [&] { option("optProf")->click(); });
  measure("units list: names starting with \"mag\", by code", kListLimitMs,
          [&] {
            option("optSite")->setChecked(true);
            option("optSifra")->setChecked(true);
            msgs.inputs = {QString("mag")};
          },
          [&] { option("optPocBuk")->click(); });
  out << "  rows listed: " << rows() << "\n";
  measure("units list: names starting with \"servis prodazba 1\", by name", kListLimitMs,
          [&] {
            option("optSite")->setChecked(true);
            option("optNaziv")->setChecked(true);
            msgs.inputs = {QString("servis prodazba 1")};
          },
          [&] { option("optPocBuk")->click(); });
  out << "  rows listed: " << rows() << "\n";
  measure("units list: all again", kListLimitMs, [&] { option("optPocBuk")->setChecked(true); },
          [&] { option("optSite")->click(); });
  measure("units list: scroll to the last row", kListLimitMs, [&] { list->grid()->scrollToTop(); },
          [&] { list->grid()->scrollToBottom(); });
  dx::closeAllWindows();

  // Business objects.
  measure("objects list: open", kListLimitMs, [] { dx::closeAllWindows(); }, open("frmDelobj1"));
  out << "  rows listed: " << rows() << "\n";
  measure("objects list: order by name", kListLimitMs, [&] { option("optSifra")->setChecked(true); },
          [&] { option("optIme")->click(); });
  measure("objects list: names starting with \"MAG\"", kListLimitMs,
          [&] {
            option("optSite")->setChecked(true);
            msgs.inputs = {QString("MAG")};
          },
          [&] { option("optPocBuk")->click(); });
  out << "  rows listed: " << rows() << "\n";
  measure("objects list: place \"ohrid\"", kListLimitMs,
          [&] {
            option("optSite")->setChecked(true);
            msgs.inputs = {QString("ohrid")};
          },
          [&] { option("optMesto")->click(); });
  out << "  rows listed: " << rows() << "\n";
  dx::closeAllWindows();

  // Picks: a row deep in the list, picked with F1, answers the waiting
  // window (key, name, focus) and closes the list.
  struct Pick {
    const char* label;
    const char* list;
    dx::Caller caller;
    std::uint8_t value;
    const char* window;
    QStringList controls;
    const char* keyBox;
  };
  const Pick picks[] = {
      {"units list: a pick into the journal", "frmPatnik1", dx::Caller::Nalog, 11, "frmNalog",
       {"txtPatnik", "lblDelEdinica", "txtOpis"}, "txtPatnik"},
      {"units list: a pick into the warehouse issue (with the profit centre)", "frmPatnik1", dx::Caller::FakturaMag, 1,
       "frmFakturaMag", {"txtPatnik", "lblImePatnik", "txtProfCentar", "txtZabeleska"}, "txtPatnik"},
      {"objects list: a pick into goods invoicing", "frmDelobj1", dx::Caller::Faktura, 1, "frmFaktMat",
       {"txtSifMag", "txtImeMag", "txtVidDok"}, "txtSifMag"},
  };
  for (const Pick& p : picks) {
    QWidget* waiting = asker(p.window, p.controls);
    QString written;
    measure(p.label, kPickLimitMs,
            [&] {
              qobject_cast<QLineEdit*>(waiting->findChild<QWidget*>(p.keyBox))->clear();
              dx::firma().caller(p.caller) = p.value;
              list = dynamic_cast<dx::codelist::ListWindow*>(dx::showWindow(p.list));
              QApplication::processEvents();
              QTableView* g = list->grid();
              const QModelIndex deep = list->model()->index(std::min(rows(), 4000) - 7, 0);
              g->setFocus();
              g->setCurrentIndex(deep);
              g->scrollTo(deep);
            },
            [&] {
              QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
              QApplication::sendEvent(list->grid(), &press);
            });
    written = qobject_cast<QLineEdit*>(waiting->findChild<QWidget*>(p.keyBox))->text();
    out << "  answered: " << written << ", list closed: " << (dx::findWindow(p.list) ? "no" : "yes") << "\n";
    dx::closeAllWindows();
  }

  // The entry windows open with the key proposal.
  measure("units entry: open (proposes " + QString::number(kUnits + 1) + ")", kListLimitMs,
          [] { dx::closeAllWindows(); }, [] { dx::showWindow("frmPatnik"); });
  measure("objects entry: open (proposes " + QString::number(kObjects + 1) + ")", kListLimitMs,
          [] { dx::closeAllWindows(); }, [] { dx::showWindow("frmDelobj"); });
  dx::closeAllWindows();

  if (timer.missed().isEmpty()) out << "every step within its limit\n";
  else out << "MISSED ITS LIMIT: " << timer.missed().join(", ") << "\n";
  return 0;
}
