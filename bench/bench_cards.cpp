// The account card at volume: a company with 1.5 million journal lines and
// 50,000 partners.
//   - one partner's card on 22000 for the year: under 50 ms;
//   - the bank account 10000 for a month (about 8,700 lines), the grid
//     filled: under 250 ms;
// each measured in the card window, from the Show button to the grid
// painted, as the median of five runs, on files, on the server or on both
// (bench_root.h: --engine).  For comparison it prints the same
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
#include "journal_volume.h"
#include "codelists/ui/codelist_windows.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "finance/cards/core/account_card.h"
#include "finance/cards/ui/card_windows.h"
#include "finance/cards/ui/frmfinkartica.h"
#include "finance/core/journal_writer.h"
#include "finance/ui/finance_windows.h"

namespace {

constexpr int kRuns = 5;
constexpr qint64 kPartnerLimitMs = 50;
constexpr qint64 kMonthLimitMs = 250;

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

// Line i: issued up to two days before its journal, on every partner in turn.
void makeLine(int i, dx::finance::JournalLine& l) {
  l.datIzd = l.datum.addDays(-(i % 3));
  l.konto = accountOf(i);
  l.partner = l.konto == "10000" ? 1 : 2 + (i / 100) % (dxbench::JournalVolume{}.partners - 1);
  l.dokument = QString("F-%1").arg(i % 100000, 5, 10, QChar('0'));
  (i % 2 ? l.pobaruva : l.dolzi) = dx::Money::fromRaw(1000000 + (i % 977) * 10000);
}

bool run(const dxbench::EngineRun& e) {
  dx::ScopedRecordingMessages msgs;
  QTextStream& out = e.out;
  if (!dxbench::startVolumeSession(e.root, out, {}, makeLine)) return false;
  dx::codelists::registerCodeListWindows();
  dx::finance::registerFinanceWindows();
  dx::cards::registerCardWindows();
  dxbench::LimitReport report(out, e.figures, e.root.engine());

  // The card window with the boxes set as the user leaves them, computed
  // kRuns times.
  auto measure = [&](const QString& konto, qint64 partner, const QString& od, const QString& doo, bool poNalog,
                     int* lines, QString* saldo) {
    using dx::cards::FrmFinKartica;
    return dxbench::showToPaint<FrmFinKartica>(
        kRuns,
        [&](FrmFinKartica* w) {
          w->findChild<QLineEdit*>("txtKonto")->setText(konto);
          w->findChild<QLineEdit*>("txtSifDob")->setText(QString::number(partner));
          w->findChild<QLineEdit*>("txtDatPoc")->setText(od);
          w->findChild<QLineEdit*>("txtDatZav")->setText(doo);
          if (poNalog) w->findChild<QRadioButton*>("optNalog")->setChecked(true);
        },
        [&](FrmFinKartica* w) {
          *lines = w->brojStavki();
          *saldo = w->findChild<QLineEdit*>("txtSaldo")->text();
        });
  };

  int lines = 0;
  QString saldo;
  const qint64 partner = 2 + 12345;
  qint64 ms = measure("22000", partner, "01-01-2013", "31-12-2013", false, &lines, &saldo);
  report.add(QString("one partner's card on 22000 for the year (median of %1)").arg(kRuns), ms, kPartnerLimitMs);
  out << "  lines: " << lines << ", balance " << saldo << "\n";
  ms = measure("10000", 0, "01-06-2013", "30-06-2013", false, &lines, &saldo);
  report.add(QString("bank account 10000 for June, by document date (median of %1)").arg(kRuns), ms, kMonthLimitMs);
  out << "  lines: " << lines << ", balance " << saldo << "\n";
  ms = measure("10000", 0, "01-06-2013", "30-06-2013", true, &lines, &saldo);
  report.add(QString("bank account 10000 for June, by journal date (median of %1)").arg(kRuns), ms, kMonthLimitMs);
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
    for (const QVariant& v : QVariantList{" ", "ZZZZZ", "10000", dx::value::dateToDb(QDate(2013, 6, 1)),
                                        dx::value::dateToDb(QDate(2013, 6, 30))})
      q.addBindValue(v);
    q.exec();
    int n = 0;
    while (q.next()) ++n;
    out << "for comparison, a substr() prefix with the kind range: " << n << " lines in " << t.elapsed() << " ms\n";
  }

  report.finish();
  return true;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
