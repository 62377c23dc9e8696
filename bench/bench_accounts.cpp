// The chart of accounts with 100,000 accounts: the account list and the
// account entry window each open and move to a found key in under 100 ms.
// Also the list's filters and orders and the entry window's steps, which
// read by key like the rest.  With a server named, the same steps on the
// server within 2x of the files.
//   bench_accounts [accounts] [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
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
#include "common/ui/codelist/entry_window.h"
#include "common/ui/codelist/list_window.h"
#include "common/ui/windows.h"

namespace {

constexpr int kAccounts = 100000;
constexpr qint64 kLimitMs = 100;
constexpr double kServerRatio = 2;
constexpr int kRuns = 15;

const char* const kWords[] = {"Banka", "Kupuvaci", "Dobavuvaci", "Zaliha", "Trosoci", "Prihodi",
                              "Oprema", "Kapital", "Plati", "Danok", "Kasa", "Avansi"};

QString kontoOf(int i) { return QString::number(100000 + i * 37 % 900000).left(6); }

// The account codes are distinct: 37 and 900,000 have no common divisor.
bool fillChart(const QSqlDatabase& db, int accounts) {
  return dxbench::insertRows(db, "dKplan", {"kplKonto", "kplOpis", "kplNaziv", "kplKnizi", "kplPartner"}, accounts,
                             [](int i) {
                               const QString opis = QString("%1 %2 analitika %3")
                                                        .arg(kWords[i % 12], kWords[(i / 12) % 12])
                                                        .arg(i);
                               return QVariantList{kontoOf(i), opis, opis.left(20), i % 3 ? -1 : 0, i % 5 ? 0 : -1};
                             });
}

bool run(const dxbench::EngineRun& r) {
  const int accounts = r.args.isEmpty() ? kAccounts : std::max(1, r.args[0].toInt());
  QTextStream& out = r.out;
  dx::ScopedRecordingMessages msgs;
  const QString company = r.root.company();
  dxbench::openSession(company);
  QElapsedTimer fillTime;
  fillTime.start();
  if (!fillChart(dx::bazaFirma(), accounts)) return false;
  const qint64 fillMs = fillTime.elapsed();
  dxbench::settleAfterLoad(dx::bazaFirma());
  const int stored = dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dKplan").toInt();
  // A key deep in the order, as a user would look it up.
  const QString deepKey =
      dx::scalar(dx::bazaFirma(), "SELECT kplKonto FROM dKplan ORDER BY kplKonto LIMIT 1 OFFSET ?", {std::max(0, stored - 1234)})
          .toString();
  dx::codelists::registerCodeListWindows();

  out << "accounts: " << stored << " (stored in " << fillMs << " ms), limit " << kLimitMs
      << " ms per step (median of " << kRuns << " runs; the slowest run in brackets)\n";
  dxbench::StepTimer timer(out, kRuns, &r.figures);
  auto measure = [&](const QString& label, const std::function<void()>& prepare, const std::function<void()>& step) {
    timer.measure(label, kLimitMs, prepare, step);
  };

  // The program's first window pays for Qt's own start (fonts, style); in
  // the program the main window has paid it already.
  dx::showWindow("frmVidNalog1");
  dx::closeAllWindows();

  // The list window.
  dx::codelist::ListWindow* list = nullptr;
  auto openList = [&] { list = dynamic_cast<dx::codelist::ListWindow*>(dx::showWindow("frmKplan1")); };
  auto rows = [&] { return list ? list->model()->rowCount() : 0; };
  auto held = [&] { return list ? list->model()->rows().heldRows() : 0; };
  measure("list: open", [] { dx::closeAllWindows(); }, openList);
  out << "  rows listed: " << rows() << ", rows held: " << held() << "\n";
  int foundRow = -1;
  measure("list: move to a found key (" + deepKey + ")", [&] { list->grid()->scrollToTop(); }, [&] {
    foundRow = list->model()->find("kplKonto", deepKey);
    list->grid()->setCurrentIndex(list->model()->index(foundRow, 0));
    list->grid()->scrollTo(list->grid()->currentIndex());
  });
  out << "  grid row: " << foundRow << ", shows " << list->model()->data(list->grid()->currentIndex()).toString()
      << ", rows held: " << held() << "\n";
  measure("list: open and move to the key", [] { dx::closeAllWindows(); }, [&] {
    openList();
    const int row = list->model()->find("kplKonto", deepKey);
    list->grid()->setCurrentIndex(list->model()->index(row, 0));
    list->grid()->scrollTo(list->grid()->currentIndex());
  });
  measure("list: scroll to the last row", [&] { list->grid()->scrollToTop(); }, [&] { list->grid()->scrollToBottom(); });
  measure("list: filter, posting accounts", {}, [&] { list->findChild<QPushButton*>("cmdIzvrsi")->click(); });
  out << "  rows listed: " << rows() << "\n";
  measure("list: filter, accounts starting with 12",
          [&] {
            list->findChild<QRadioButton*>("optKnizenje")->setChecked(true);
            msgs.inputs = {QString("12")};
          },
          [&] { list->findChild<QRadioButton*>("optKonPocB")->click(); });
  out << "  rows listed: " << rows() << "\n";
  measure("list: filter, descriptions containing \"ban\"",
          [&] {
            list->findChild<QRadioButton*>("optKnizenje")->setChecked(true);
            msgs.inputs = {QString("ban")};
          },
          [&] { list->findChild<QRadioButton*>("optNazPocb")->click(); });
  out << "  rows listed: " << rows() << "\n";
  msgs.inputs = {QString()};
  list->findChild<QRadioButton*>("optSiteKonta")->click();
  measure("list: order by description, all accounts",
          [&] { list->findChild<QRadioButton*>("optPoKonto")->setChecked(true); },
          [&] { list->findChild<QRadioButton*>("optPoNaziv")->click(); });
  out << "  rows listed: " << rows() << "\n";
  measure("list: scroll to the last row", [&] { list->grid()->scrollToTop(); }, [&] { list->grid()->scrollToBottom(); });
  measure("list: order by account, all accounts",
          [&] { list->findChild<QRadioButton*>("optPoNaziv")->setChecked(true); },
          [&] { list->findChild<QRadioButton*>("optPoKonto")->click(); });
  out << "  rows listed: " << rows() << ", rows held: " << held() << "\n";
  dx::closeAllWindows();

  // The entry window.
  dx::codelist::EntryWindow* entry = nullptr;
  auto openEntry = [&] { entry = dynamic_cast<dx::codelist::EntryWindow*>(dx::showWindow("frmKplan")); };
  measure("entry: open", [] { dx::closeAllWindows(); }, openEntry);
  auto browse = [&] {
    if (entry->logic().state() != dx::codelist::State::Browse) entry->button("cmdIzlez")->click();  // "Otka`i se"
    entry->button("cmdPrv")->click();
    msgs.inputs = {deepKey};
  };
  measure("entry: move to a found key (" + deepKey + ")", browse, [&] { entry->button("cmdBaraj")->click(); });
  out << "  shows " << entry->textBox("kplKonto")->text() << "\n";
  measure("entry: open and move to the key", [] { dx::closeAllWindows(); }, [&] {
    openEntry();
    browse();
    entry->button("cmdBaraj")->click();
  });
  measure("entry: next", {}, [&] { entry->button("cmdNared")->click(); });
  measure("entry: last", [&] { entry->button("cmdPrv")->click(); }, [&] { entry->button("cmdKraen")->click(); });
  measure("entry: new account", [&] { browse(); }, [&] { entry->button("cmdNov")->click(); });
  dx::closeAllWindows();

  if (timer.missed().isEmpty()) out << "every step under " << kLimitMs << " ms\n";
  else out << "MISSED THE " << kLimitMs << " ms LIMIT: " << timer.missed().join(", ") << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, kServerRatio, run); }
