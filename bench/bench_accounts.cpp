// The account list with 20,000 accounts: opening the list window, filtering
// and sorting it, each with the grid shown.  Also the entry window, which
// reads the whole chart when it opens.  Each should take under 200 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextStream>
#include <functional>

#include "bench_root.h"
#include "codelists/ui/codelist_windows.h"
#include "common/ui/codelist/entry_window.h"
#include "common/ui/codelist/list_window.h"
#include "common/core/db.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/schema.h"
#include "common/core/schema_codelists.h"
#include "common/core/session.h"
#include "common/ui/windows.h"

namespace {

constexpr int kAccounts = 20000;
constexpr qint64 kLimitMs = 200;

const char* const kWords[] = {"Banka", "Kupuvaci", "Dobavuvaci", "Zaliha", "Trosoci", "Prihodi",
                              "Oprema", "Kapital", "Plati", "Danok", "Kasa", "Avansi"};

void fillChart(QSqlDatabase db) {
  dx::Transaction tx(db);
  for (int i = 0; i < kAccounts; ++i) {
    const QString konto = QString::number(100000 + i * 37 % 900000).left(6);
    const QString opis = QString("%1 %2 analitika %3").arg(kWords[i % 12], kWords[(i / 12) % 12]).arg(i);
    dx::exec(db,
             "INSERT OR IGNORE INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner) VALUES (?, ?, ?, ?, ?)",
             {konto, opis, opis.left(20), i % 3 ? -1 : 0, i % 5 ? 0 : -1});
  }
  tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const dxbench::BenchRoot root;
  if (!root.ok()) return 1;
  dx::ScopedRecordingMessages msgs;
  const QString company = root.company();
  dx::openDatabase(dx::kBazaFirma, company);
  dx::openDatabase(dx::kBazaNaslov, dx::naslovDbPath());
  dx::Firma& f = dx::firma();
  f.PatekaFirma = company;
  f.DozvoliKorisnik.open = f.DozvoliKorisnik.hasRow = true;
  f.DozvoliKorisnik.levels.fill(4);
  for (const dx::schema::Table& t : dx::schema::codeListTables())
    for (const QString& sql : dx::schema::createSql(t)) dx::exec(dx::bazaFirma(), sql);
  fillChart(dx::bazaFirma());
  const int stored = dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dKplan").toInt();
  dx::codelists::registerCodeListWindows();

  QTextStream out(stdout);
  out << "accounts: " << stored << "\n";
  bool allFast = true;
  auto measure = [&](const char* label, const std::function<void()>& step) {
    QElapsedTimer t;
    t.start();
    step();
    QApplication::processEvents();
    const qint64 ms = t.elapsed();
    allFast = allFast && ms < kLimitMs;
    out << label << ": " << ms << " ms" << (ms < kLimitMs ? "" : "  (over 200 ms)") << "\n";
    out.flush();
  };

  dx::codelist::ListWindow* list = nullptr;
  auto rows = [&] { return list ? list->model()->rowCount() : 0; };
  measure("open the account list", [&] {
    list = dynamic_cast<dx::codelist::ListWindow*>(dx::showWindow("frmKplan1"));
  });
  out << "  rows listed: " << rows() << "\n";
  measure("filter: posting accounts", [&] { list->findChild<QPushButton*>("cmdIzvrsi")->click(); });
  out << "  rows listed: " << rows() << "\n";
  msgs.inputs = {QString("12")};
  measure("filter: accounts starting with 12", [&] { list->findChild<QRadioButton*>("optKonPocB")->click(); });
  out << "  rows listed: " << rows() << "\n";
  msgs.inputs = {QString("ban")};
  measure("filter: descriptions containing \"ban\"", [&] {
    list->findChild<QRadioButton*>("optNazPocb")->click();
  });
  out << "  rows listed: " << rows() << "\n";
  msgs.inputs = {QString()};
  measure("sort: by description, all accounts", [&] { list->findChild<QRadioButton*>("optPoNaziv")->click(); });
  out << "  rows listed: " << rows() << "\n";
  measure("sort: by account, all accounts", [&] { list->findChild<QRadioButton*>("optPoKonto")->click(); });
  out << "  rows listed: " << rows() << "\n";
  measure("scroll to the last row", [&] { list->grid()->scrollToBottom(); });
  measure("open the chart of accounts entry window", [&] { dx::showWindow("frmKplan"); });

  dx::closeAllWindows();
  out << (allFast ? "all under 200 ms" : "SOME STEPS TOOK 200 ms OR MORE") << "\n";
  return 0;
}
