// The partner list with 50,000 partners: opening the list window (which asks
// for letters first), filtering and ordering it, each with the grid shown;
// also the partner entry window, its checks as the cursor leaves a box, and
// a pick into a waiting window.  Each should take under 200 ms.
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
#include "codelists/ui/frmdelpar.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/codelist/list_window.h"
#include "common/ui/picker.h"
#include "common/ui/windows.h"

namespace {

constexpr int kPartners = 50000;
constexpr qint64 kLimitMs = 200;

const char* const kWords[] = {"Trgovija", "Gradba", "Promet", "Komerc", "Servis", "Transport",
                              "Market", "Agro", "Tekstil", "Pekara", "Apteka", "Avto"};
const char* const kPlaces[] = {"SKOPJE", "BITOLA", "OHRID", "KUMANOVO", "PRILEP", "TETOVO", "VELES", "STIP"};

void fillPartners(QSqlDatabase db) {
  dx::Transaction tx(db);
  for (int i = 0; i < 8; ++i) dx::exec(db, "INSERT INTO dMesta (mesNaziv, mesRegion) VALUES (?, 'R')", {kPlaces[i]});
  for (int b = 1; b <= 20; ++b)
    dx::exec(db, "INSERT INTO dBanka (banKluc, banIme) VALUES (?, ?)", {b, QString("BANKA %1").arg(b)});
  dxbench::RowInserter ins(db, "dDobkup",
                           {"dobKluc", "dobIme1", "dobIme2", "dobAdresa", "dobMesto", "dobPtt", "dobBanka", "dobZiro",
                            "dobDanBroj", "dobLice", "dobTelefon", "dobCena", "dobRabat", "dobRabat1", "dobRabat2",
                            "dobOdlozeno", "dobPatnik"});
  for (int i = 2; i <= kPartners + 1; ++i)
    ins.add({i, QString("%1 %2 %3").arg(kWords[i % 12], kWords[(i / 12) % 12]).arg(i), "",
             QString("Ulica %1 br. %2").arg(kWords[(i / 7) % 12]).arg(i % 200), kPlaces[i % 8], "1000", i % 20 + 1,
             QString("300-%1").arg(i, 9, 10, QChar('0')), QString("MK40%1").arg(i, 9, 10, QChar('0')),
             QString("Lice %1").arg(i), QString("02/%1").arg(i), 1, 0, 0, 0, 15, 0});
  if (!ins.finish()) return;
  tx.commit();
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
  fillPartners(dx::bazaFirma());
  const int stored = dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dDobkup").toInt();
  dx::codelists::registerCodeListWindows();

  QTextStream out(stdout);
  out << "partners: " << stored << "   limit per step: " << kLimitMs << " ms\n";
  // Each step runs once: it opens or changes what the next step meets.
  dxbench::StepTimer timer(out, 1);
  auto measure = [&](const char* label, const std::function<void()>& step) {
    timer.measure(label, kLimitMs, nullptr, step);
  };

  dx::codelist::ListWindow* list = nullptr;
  auto rows = [&] { return list ? list->model()->rowCount() : 0; };
  msgs.inputs = {QString()};
  measure("open the partner list (no letters: every partner by name)", [&] {
    list = dynamic_cast<dx::codelist::ListWindow*>(dx::showWindow("frmDelPar1"));
  });
  out << "  rows listed: " << rows() << "\n";
  msgs.inputs = {QString("gradba promet")};
  measure("filter: names containing \"gradba promet\"", [&] { list->findChild<QPushButton*>("cmdPrikazi")->click(); });
  out << "  rows listed: " << rows() << "\n";
  msgs.inputs = {QString("ag")};
  measure("filter: names starting with \"ag\"", [&] { list->findChild<QRadioButton*>("optPocBuk")->click(); });
  out << "  rows listed: " << rows() << "\n";
  msgs.inputs = {QString("7")};
  measure("filter: partners of bank 7", [&] { list->findChild<QRadioButton*>("optBanka")->click(); });
  out << "  rows listed: " << rows() << "\n";
  measure("order: by place", [&] { list->findChild<QRadioButton*>("optMesto")->click(); });
  measure("all partners by code", [&] {
    list->findChild<QRadioButton*>("optSite")->click();
    list->findChild<QRadioButton*>("optSifra")->click();
  });
  out << "  rows listed: " << rows() << "\n";
  measure("scroll to the last row", [&] { list->grid()->scrollToBottom(); });

  auto* stub = new QWidget;
  stub->setObjectName("frmUslugi");
  for (const char* c : {"txtPartner", "txtImePartner", "txtDatum"}) (new QLineEdit(stub))->setObjectName(c);
  dx::trackWindow(stub, "frmUslugi");
  stub->show();
  dx::firma().caller(dx::Caller::Faktura) = 10;
  measure("pick the last partner into a waiting window", [&] {
    list->grid()->setCurrentIndex(list->model()->index(rows() - 1, 0));
    list->pick();
  });

  dx::codelists::FrmDelPar* entry = nullptr;
  measure("open the partner entry window", [&] {
    entry = dynamic_cast<dx::codelists::FrmDelPar*>(dx::showWindow("frmDelPar"));
  });
  measure("leave the name box (duplicate-name check)", [&] {
    entry->form().boxLeft("dobIme1");
  });
  measure("leave the giro box (duplicate-account check)", [&] { entry->form().boxLeft("dobZiro"); });

  dx::closeAllWindows();
  out << (timer.missed().isEmpty() ? "all under 200 ms" : "SOME STEPS MISSED THE 200 ms LIMIT") << "\n";
  return 0;
}
