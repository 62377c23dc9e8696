// The general ledger at volume: a year of 1.5 million journal lines over
// 1,300 accounts and 60 business units (ledger_volume.h).
//   - the trial balance of every class for the year, in the window from the
//     Show button to the grid painted, under 1.5 times the covering-index
//     aggregate of the same run (the journal's lines summed per account
//     straight from the index (nalKonto, nalDatum, nalPatnik, nalDolzi,
//     nalPobaruva), nothing else);
//   - the synthetic card of the three-digit account "120" (70,000 lines of
//     the year) in its window, from the Show button to the totals set and
//     the first screen of the grid painted, under 100 ms;
// each the median of five runs, taken in turns.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTextStream>
#include <vector>

#include "bench_root.h"
#include "codelists/ui/codelist_windows.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "finance/ledger/ui/frmglkniga.h"
#include "finance/ledger/ui/frmsinkartica.h"
#include "finance/ledger/ui/ledger_windows.h"
#include "ledger_volume.h"

namespace {

constexpr int kRuns = 5;
constexpr double kLimitRatio = 1.5;
constexpr qint64 kLimitSinKarticaMs = 100;

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const dxbench::BenchRoot root(dxbench::Options(argc, argv));
  if (!root.ok()) return 1;
  dx::ScopedRecordingMessages msgs;
  QTextStream out(stdout);

  dxbench::openSession(root.company());
  dx::firma().AktivnaGodina = 2013;
  dx::firma().RabotenDatum = QDate(2013, 12, 31);
  dx::firma().DozvoliKorisnik.open = dx::firma().DozvoliKorisnik.hasRow = true;
  dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozSintetika")] = 1;
  QElapsedTimer fillTime;
  fillTime.start();
  if (!dxbench::fillLedgerVolume(dx::bazaFirma())) return 1;
  dxbench::settleAfterLoad(dx::bazaFirma());
  const dx::Dialect& d = dx::Dialect::of(dx::bazaFirma());
  const qint64 stored = dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dNalog").toLongLong();
  out << "engine: " << dxbench::engineName(d.engine()) << ", journal lines: " << stored
      << ", accounts: " << dxbench::LedgerVolume::kAccounts << " (filled in " << fillTime.elapsed() / 1000 << " s)\n";
  out.flush();
  dx::codelists::registerCodeListWindows();
  dx::ledger::registerLedgerWindows();

  auto* w = dx::showWindow<dx::ledger::FrmGlKniga>(dx::ledger::FrmGlKniga::kName);
  w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
  w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
  QApplication::processEvents();

  std::vector<qint64> window, aggregate;
  int rows = 0, bareRows = 0;
  QString saldo;
  for (int run = 0; run < kRuns; ++run) {
    aggregate.push_back(dxbench::timeYearAggregate(dx::bazaFirma(), 2013, bareRows));

    QElapsedTimer t;
    t.start();
    w->PrikaziKniga();
    w->grid()->viewport()->repaint();
    window.push_back(t.elapsed());
    rows = static_cast<int>(w->balances().rows.size());
    saldo = w->findChild<QLineEdit*>("txtDolzi")->text();
  }
  const qint64 ms = dxbench::median(window), base = dxbench::median(aggregate);
  const double ratio = base > 0 ? static_cast<double>(ms) / base : 0;
  out << "covering-index aggregate of the year (median of " << kRuns << "): " << base << " ms, " << bareRows
      << " accounts\n";
  out << "trial balance of every class, Show to grid painted (median of " << kRuns << "): " << ms << " ms, " << rows
      << " accounts, debit " << saldo << "\n";
  const bool ok = ratio < kLimitRatio;
  out << QString("ratio %1 (limit %2)").arg(ratio, 0, 'f', 2).arg(kLimitRatio, 0, 'f', 1)
      << (ok ? "\n" : "\nMISSED: the trial balance is not under 1.5 times the bare aggregate\n");
  out.flush();

  // The synthetic card of "120": the window's show (the totals per day from
  // the account index, then the first page of lines) and the grid painted.
  auto* s = dx::showWindow<dx::ledger::FrmSinKartica>(dx::ledger::FrmSinKartica::kName);
  s->findChild<QLineEdit*>("txtKonto")->setText("120");
  s->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
  s->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
  QApplication::processEvents();
  std::vector<qint64> card;
  int lines = 0;
  QString dolzi;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer t;
    t.start();
    s->Prikazi();
    s->grid()->viewport()->repaint();
    card.push_back(t.elapsed());
    lines = s->lines().count();
    dolzi = s->findChild<QLineEdit*>("txtDolzi")->text();
  }
  const qint64 cardMs = dxbench::median(card);
  const bool cardOk = cardMs < kLimitSinKarticaMs;
  out << "synthetic card of 120, Show to totals and first grid screen (median of " << kRuns << "): " << cardMs
      << " ms, " << lines << " lines, debit " << dolzi << ", pages held " << s->lines().heldPages() << " (limit "
      << kLimitSinKarticaMs << " ms)\n";
  if (!msgs.shown.empty()) out << "messages: " << msgs.texts().join(" / ") << "\n";
  out << (cardOk ? "" : "MISSED: the synthetic card is not under 100 ms\n");
  out << (ok && cardOk ? "all limits met\n" : "NOT all limits met\n");
  dx::closeAllWindows();
  return 0;
}
