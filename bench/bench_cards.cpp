// The account card at volume: a company with 1.5 million journal lines and
// 50,000 partners.
//   - one partner's card on 22000 for the year: under 50 ms;
//   - the bank account 10000 for a month (about 8,700 lines), the grid
//     filled: under 250 ms;
// each measured in the card window, from the Show button to the grid
// painted, as the median of five runs.  For comparison it prints the same
// month read with the account as a substr() prefix, the kind range leading.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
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
#include "finance/cards/core/account_card.h"
#include "finance/cards/ui/card_windows.h"
#include "finance/cards/ui/frmfinkartica.h"
#include "finance/core/journal_writer.h"
#include "finance/ui/finance_windows.h"

namespace {

constexpr int kLines = 1'500'000;
constexpr int kPartners = 50'000;
constexpr int kJournalLines = 50;
constexpr int kRuns = 5;
constexpr qint64 kPartnerLimitMs = 50;
constexpr qint64 kMonthLimitMs = 250;

const char* const kKinds[] = {"1", "2", "5", "F", "PLT", " PS", "BP  "};
const char* const kOther[] = {"40000", "74000", "10200", "23000", "46903", "12010"};

// The account of line i: 7 in 100 on the bank account (about 8,700 a
// month), 30 on suppliers, 30 on customers, the rest elsewhere.
QString accountOf(int i) {
  const int p = i % 100;
  if (p < 7) return "10000";
  if (p < 37) return "22000";
  if (p < 67) return "12000";
  return kOther[i % 6];
}

bool fill(QSqlDatabase db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dx::exec(db, "DELETE FROM dDobkup");
  dx::exec(db, "DELETE FROM dPatnik");
  dxbench::RowInserter partners(db, "dDobkup", {"dobKluc", "dobIme1", "dobPatnik"});
  for (int k = 1; k <= kPartners; ++k)
    if (!partners.add({k, QString("partner %1").arg(k), 0})) return false;
  if (!partners.finish()) return false;
  for (int u = 0; u < 7; ++u) dx::exec(db, "INSERT INTO dPatnik (patKluc, patIme) VALUES (?, ?)", {u, QString("edinica %1").arg(u)});
  for (const char* k : {"10000", "12000", "22000"})
    dx::exec(db, "INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner) VALUES (?, ?, ?, -1, ?)",
             {k, k, k, QString(k) == "10000" ? 0 : -1});
  QStringList columns = dx::finance::columnList().split(",");
  for (QString& c : columns) c = c.trimmed();
  dxbench::RowInserter ins(db, "dNalog", columns);
  int written = 0;
  for (int j = 0; written < kLines; ++j) {
    const QString vid = kKinds[j % 7];
    const QDate d = QDate(2013, 1, 1).addDays(j % 364);
    for (int s = 1; s <= kJournalLines && written < kLines; ++s, ++written) {
      const int i = written;
      dx::finance::JournalLine l;
      l.stavka = s;
      l.datum = d;
      l.datIzd = d.addDays(-(i % 3));
      l.datDos = d.addDays(30);
      l.konto = accountOf(i);
      l.partner = l.konto == "10000" ? 1 : 2 + (i / 100) % (kPartners - 1);
      l.patnik = i % 7;
      l.dokument = QString("F-%1").arg(i % 100000, 5, 10, QChar('0'));
      l.opis = "stavka na nalog";
      (i % 2 ? l.pobaruva : l.dolzi) = dx::Money::fromRaw(1000000 + (i % 977) * 10000);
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
  out << "engine: " << dxbench::engineName(dx::Dialect::of(dx::bazaFirma()).engine()) << ", journal lines: " << stored
      << ", partners: " << kPartners << " (filled in " << fillTime.elapsed() / 1000 << " s)\n";
  out.flush();
  dx::codelists::registerCodeListWindows();
  dx::finance::registerFinanceWindows();
  dx::cards::registerCardWindows();

  auto report = [&](const QString& label, qint64 ms, qint64 limit) {
    const bool ok = ms < limit;
    if (!ok) missed << label;
    out << label << ": " << ms << " ms"
        << (ok ? QString("  (limit %1 ms)").arg(limit) : QString("  MISSED (limit %1 ms)").arg(limit)) << "\n";
    out.flush();
  };

  // The card window with the boxes set as the user leaves them, computed
  // kRuns times; the median from the Show button to the grid painted.
  auto measure = [&](const QString& konto, qint64 partner, const QString& od, const QString& doo, bool poNalog,
                     int* lines, QString* saldo) {
    std::vector<qint64> times;
    for (int run = 0; run < kRuns; ++run) {
      dx::closeAllWindows();
      QApplication::processEvents();
      auto* w = dx::showWindow<dx::cards::FrmFinKartica>(dx::cards::FrmFinKartica::kName);
      w->findChild<QLineEdit*>("txtKonto")->setText(konto);
      w->findChild<QLineEdit*>("txtSifDob")->setText(QString::number(partner));
      w->findChild<QLineEdit*>("txtDatPoc")->setText(od);
      w->findChild<QLineEdit*>("txtDatZav")->setText(doo);
      if (poNalog) w->findChild<QRadioButton*>("optNalog")->setChecked(true);
      QApplication::processEvents();
      QElapsedTimer t;
      t.start();
      w->Prikazi();
      w->grid()->viewport()->repaint();
      times.push_back(t.elapsed());
      *lines = w->brojStavki();
      *saldo = w->findChild<QLineEdit*>("txtSaldo")->text();
    }
    return dxbench::median(times);
  };

  int lines = 0;
  QString saldo;
  const qint64 partner = 2 + 12345;
  qint64 ms = measure("22000", partner, "01-01-2013", "31-12-2013", false, &lines, &saldo);
  report(QString("one partner's card on 22000 for the year (median of %1)").arg(kRuns), ms, kPartnerLimitMs);
  out << "  lines: " << lines << ", balance " << saldo << "\n";
  ms = measure("10000", 0, "01-06-2013", "30-06-2013", false, &lines, &saldo);
  report(QString("bank account 10000 for June, by document date (median of %1)").arg(kRuns), ms, kMonthLimitMs);
  out << "  lines: " << lines << ", balance " << saldo << "\n";
  ms = measure("10000", 0, "01-06-2013", "30-06-2013", true, &lines, &saldo);
  report(QString("bank account 10000 for June, by journal date (median of %1)").arg(kRuns), ms, kMonthLimitMs);
  out << "  lines: " << lines << ", balance " << saldo << "\n";
  dx::closeAllWindows();
  QApplication::processEvents();

  // For comparison: the month read with a substr() prefix and the kind range,
  // which the journal's own key (led by the kind) then drives.
  {
    QElapsedTimer t;
    t.start();
    QSqlQuery q(dx::bazaFirma());
    q.setForwardOnly(true);
    q.prepare("SELECT nalKonto, nalDolzi, nalPobaruva FROM dNalog WHERE nalVid >= ? AND nalVid <= ? AND "
              "substr(nalKonto, 1, 5) = ? AND nalDatIzd >= ? AND nalDatIzd <= ? ORDER BY nalDatIzd");
    for (const QVariant& v : QVariantList{" ", "ZZZZZ", "10000", QDate(2013, 6, 1), QDate(2013, 6, 30)})
      q.addBindValue(v);
    q.exec();
    int n = 0;
    while (q.next()) ++n;
    out << "for comparison, a substr() prefix with the kind range: " << n << " lines in " << t.elapsed() << " ms\n";
  }

  out << (missed.isEmpty() ? QString("all limits met\n") : "MISSED: " + missed.join(", ") + "\n");
  return 0;
}
