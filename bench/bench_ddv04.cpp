// The VAT return DDV-04 at volume: a year of 1.5 million journal lines
// (ledger_volume.h), a quarter of them moved onto the VAT and revenue
// accounts of the return.  The return for the year, in its window from the
// Show button to the boxes painted, under 0.75 times the covering-index
// aggregate of the same run (the year's lines summed per account straight
// from the index (nalKonto, nalDatum, nalPatnik, nalDolzi, nalPobaruva),
// nothing else); each the median of five runs, taken in turns.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTextStream>
#include <vector>

#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "ledger_volume.h"
#include "vat/ui/frmddv04.h"
#include "vat/ui/vat_windows.h"

namespace {

constexpr int kRuns = 5;
constexpr double kLimitRatio = 0.75;

// The accounts of the return the moved lines go to, six-digit ones among them.
const char* const kVatAccounts[] = {"74001", "745011", "23001", "74002", "74502", "23002",
                                    "74200", "130011", "13002", "13003", "13004", "74000"};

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
  QElapsedTimer fillTime;
  fillTime.start();
  if (!dxbench::fillLedgerVolume(dx::bazaFirma())) return 1;
  // A quarter of the lines, spread over the journals and the year, onto
  // the return's accounts.
  {
    dx::Transaction tx(dx::bazaFirma(), dx::TxMode::Immediate);
    const int n = static_cast<int>(std::size(kVatAccounts));
    for (int k = 0; k < n; ++k) {
      QSqlQuery q(dx::bazaFirma());
      if (!dx::execInto(q, "UPDATE dNalog SET nalKonto = ? WHERE (nalBroj + nalStavka) % 4 = 0 AND nalStavka % ? = ?",
                        {QString::fromLatin1(kVatAccounts[k]), n, k}))
        return 1;
    }
    if (!tx.commit()) return 1;
  }
  dxbench::settleAfterLoad(dx::bazaFirma());
  const dx::Dialect& d = dx::Dialect::of(dx::bazaFirma());
  const qint64 stored = dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dNalog").toLongLong();
  const qint64 onVat =
      dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dNalog WHERE (nalBroj + nalStavka) % 4 = 0").toLongLong();
  out << "engine: " << dxbench::engineName(d.engine()) << ", journal lines: " << stored << ", on VAT and revenue accounts: "
      << onVat << " (filled in " << fillTime.elapsed() / 1000 << " s)\n";
  out.flush();
  dx::vat::registerVatWindows();

  auto* w = dx::showWindow<dx::vat::FrmDDV04>(dx::vat::FrmDDV04::kName);
  w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
  w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
  QApplication::processEvents();

  std::vector<qint64> window, aggregate;
  int bareRows = 0;
  QString box7, box15;
  for (int run = 0; run < kRuns; ++run) {
    aggregate.push_back(dxbench::timeYearAggregate(dx::bazaFirma(), 2013, bareRows));

    QElapsedTimer t;
    t.start();
    w->Presmetaj();
    w->repaint();
    window.push_back(t.elapsed());
    box7 = w->findChild<QLineEdit*>("txt07")->text();
    box15 = w->findChild<QLineEdit*>("txt15")->text();
  }
  const qint64 ms = dxbench::median(window), base = dxbench::median(aggregate);
  const double ratio = base > 0 ? static_cast<double>(ms) / base : 0;
  out << "covering-index aggregate of the year (median of " << kRuns << "): " << base << " ms, " << bareRows
      << " accounts\n";
  out << "DDV-04 of the year, Show to boxes painted (median of " << kRuns << "): " << ms << " ms, box 7 " << box7
      << ", box 15 " << box15 << "\n";
  const bool ok = ratio < kLimitRatio;
  out << QString("ratio %1 (limit %2)").arg(ratio, 0, 'f', 2).arg(kLimitRatio, 0, 'f', 2)
      << (ok ? "\nall limits met\n" : "\nMISSED: DDV-04 is not under 0.75 times the bare aggregate\n");
  if (!msgs.shown.empty()) out << "messages: " << msgs.texts().join(" / ") << "\n";
  dx::closeAllWindows();
  return 0;
}
