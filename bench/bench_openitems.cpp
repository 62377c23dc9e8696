// The open items at volume: a company with 1.5 million journal lines, of
// which 375,000 on the customer account 12000 over 50,000 partners.
//   - every partner's open items on 12000 into datIOS and the grid: under 3 s;
//   - one partner's: under 50 ms;
// each measured in the statement window, from the Show button to the grid
// painted, as the median of a few runs.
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
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "finance/core/journal_writer.h"
#include "finance/openitems/ui/frmios.h"
#include "finance/openitems/ui/openitem_windows.h"
#include "finance/ui/finance_windows.h"

namespace {

constexpr int kLines = 1'500'000;
constexpr int kPartners = 50'000;
constexpr int kJournalLines = 50;
constexpr int kRuns = 3;
constexpr qint64 kAllLimitMs = 3000;
constexpr qint64 kPartnerLimitMs = 50;

const char* const kKinds[] = {"1", "2", "5", "F", "PLT", " PS", "BP  "};
const char* const kOther[] = {"10000", "22000", "40000", "74000", "10200", "23000"};

bool fill(QSqlDatabase db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dx::exec(db, "DELETE FROM dDobkup");
  dx::exec(db, "DELETE FROM dPatnik");
  dxbench::RowInserter partners(db, "dDobkup", {"dobKluc", "dobIme1", "dobPatnik"});
  for (int k = 1; k <= kPartners; ++k)
    if (!partners.add({k, QString("partner %1").arg(k), 0})) return false;
  if (!partners.finish()) return false;
  for (int u = 0; u < 7; ++u)
    dx::exec(db, "INSERT INTO dPatnik (patKluc, patIme) VALUES (?, ?)", {u, QString("edinica %1").arg(u)});
  for (const char* k : {"10000", "12000", "22000"})
    dx::exec(db, "INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner) VALUES (?, ?, ?, -1, ?)",
             {k, k, k, QString(k) == "10000" ? 0 : -1});
  QStringList columns = dx::finance::columnList().split(",");
  for (QString& c : columns) c = c.trimmed();
  dxbench::RowInserter ins(db, "dNalog", columns);
  int written = 0, customer = 0;
  for (int j = 0; written < kLines; ++j) {
    const QString vid = kKinds[j % 7];
    const QDate d = QDate(2013, 1, 1).addDays(j % 364);
    for (int s = 1; s <= kJournalLines && written < kLines; ++s, ++written) {
      const int i = written;
      dx::finance::JournalLine l;
      l.stavka = s;
      l.datum = d;
      l.datIzd = d;
      l.datDos = d.addDays(30);
      l.patnik = i % 7;
      l.opis = "stavka na nalog";
      const dx::Money amount = dx::Money::fromRaw(1000000 + (i % 977) * 10000);
      if (i % 4 == 0) {
        // A customer line: each partner's invoices, every second one met by
        // a payment under the same document (of another amount now and then).
        const int k = customer++;
        const int round = k / (kPartners - 1);
        l.konto = "12000";
        l.partner = 2 + k % (kPartners - 1);
        l.dokument = QString("F-%1").arg(round / 2, 5, 10, QChar('0'));
        (round % 2 ? l.pobaruva : l.dolzi) = round % 4 == 3 ? amount : dx::Money::fromRaw(1000000);
      } else {
        l.konto = kOther[i % 6];
        l.partner = l.konto == "10000" ? 1 : 2 + (i / 100) % (kPartners - 1);
        l.dokument = QString("D-%1").arg(i % 100000, 5, 10, QChar('0'));
        (i % 2 ? l.pobaruva : l.dolzi) = amount;
      }
      if (!ins.add(dx::finance::rowValues(vid, 1 + j / 7, l))) return false;
    }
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
  QTextStream out(stdout);
  QStringList missed;

  dxbench::openSession(root.company());
  dx::firma().AktivnaGodina = 2013;
  dx::firma().RabotenDatum = QDate(2013, 12, 31);
  dx::firma().DozvoliKorisnik.open = dx::firma().DozvoliKorisnik.hasRow = true;
  dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozAnalitika")] = 1;
  QElapsedTimer fillTime;
  fillTime.start();
  if (!fill(dx::bazaFirma())) return 1;
  dxbench::settleAfterLoad(dx::bazaFirma());
  const qint64 stored = dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dNalog").toLongLong();
  const qint64 customer =
      dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dNalog WHERE nalKonto = '12000'").toLongLong();
  out << "engine: " << dxbench::engineName(dx::Dialect::of(dx::bazaFirma()).engine()) << ", journal lines: " << stored
      << ", on 12000: " << customer << ", partners: " << kPartners << " (filled in " << fillTime.elapsed() / 1000
      << " s)\n";
  out.flush();
  dx::codelists::registerCodeListWindows();
  dx::finance::registerFinanceWindows();
  dx::openitems::registerOpenItemWindows();

  auto report = [&](const QString& label, qint64 ms, qint64 limit) {
    const bool ok = ms < limit;
    if (!ok) missed << label;
    out << label << ": " << ms << " ms"
        << (ok ? QString("  (limit %1 ms)").arg(limit) : QString("  MISSED (limit %1 ms)").arg(limit)) << "\n";
    out.flush();
  };

  // The statement window with the boxes as the user leaves them and the
  // Show button's check passed; the median from the Show button's click to
  // the grid painted.
  auto measure = [&](qint64 partner, int* rows, QString* saldo) {
    std::vector<qint64> times;
    for (int run = 0; run < kRuns; ++run) {
      dx::closeAllWindows();
      QApplication::processEvents();
      auto* w = dx::showWindow<dx::openitems::FrmIOS>(dx::openitems::FrmIOS::kName);
      // The window's first focus (its account box) is over before the boxes are set.
      QApplication::processEvents();
      w->findChild<QLineEdit*>("txtKonto")->setText("12000");
      w->findChild<QLineEdit*>("txtSifDob")->setText(QString::number(partner));
      w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
      w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
      w->showCheck();
      QApplication::processEvents();
      QElapsedTimer t;
      t.start();
      w->Prikazi();
      w->grid()->viewport()->repaint();
      times.push_back(t.elapsed());
      *rows = w->outcome().rows;
      *saldo = w->findChild<QLineEdit*>("txtSaldo")->text();
    }
    return dxbench::median(times);
  };

  int rows = 0;
  QString saldo;
  qint64 ms = measure(0, &rows, &saldo);
  report(QString("every partner's open items on 12000 into datIOS and the grid (median of %1)").arg(kRuns), ms,
         kAllLimitMs);
  out << "  items: " << rows << ", balance " << saldo << "\n";
  ms = measure(2 + 12345, &rows, &saldo);
  report(QString("one partner's open items on 12000 (median of %1)").arg(kRuns), ms, kPartnerLimitMs);
  out << "  items: " << rows << ", balance " << saldo << "\n";
  dx::closeAllWindows();
  QApplication::processEvents();

  out << (missed.isEmpty() ? QString("all limits met\n") : "MISSED: " + missed.join(", ") + "\n");
  return 0;
}
