// The open items at volume: a company with 1.5 million journal lines, of
// which 375,000 on the customer account 12000 over 50,000 partners.
//   - every partner's open items on 12000 into datIOS and the grid: under 3 s;
//   - one partner's: under 50 ms;
// each measured in the statement window, from the Show button to the grid
// painted, as the median of a few runs, on files, on the server or on both
// (bench_root.h: --engine).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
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
#include "common/ui/windows.h"
#include "finance/core/journal_writer.h"
#include "finance/openitems/ui/frmios.h"
#include "finance/openitems/ui/openitem_windows.h"
#include "finance/ui/finance_windows.h"

namespace {

constexpr int kRuns = 3;
constexpr qint64 kAllLimitMs = 3000;
constexpr qint64 kPartnerLimitMs = 50;

const char* const kOther[] = {"10000", "22000", "40000", "74000", "10200", "23000"};

// Line i: one in four on the customer account, each partner's invoices,
// every second one met by a payment under the same document (of another
// amount now and then); the rest elsewhere.
void makeLine(int i, dx::finance::JournalLine& l) {
  const int partners = dxbench::JournalVolume{}.partners;
  const dx::Money amount = dx::Money::fromRaw(1000000 + (i % 977) * 10000);
  if (i % 4 == 0) {
    const int k = i / 4;  // the customer lines before it
    const int round = k / (partners - 1);
    l.konto = "12000";
    l.partner = 2 + k % (partners - 1);
    l.dokument = QString("F-%1").arg(round / 2, 5, 10, QChar('0'));
    (round % 2 ? l.pobaruva : l.dolzi) = round % 4 == 3 ? amount : dx::Money::fromRaw(1000000);
  } else {
    l.konto = kOther[i % 6];
    l.partner = l.konto == "10000" ? 1 : 2 + (i / 100) % (partners - 1);
    l.dokument = QString("D-%1").arg(i % 100000, 5, 10, QChar('0'));
    (i % 2 ? l.pobaruva : l.dolzi) = amount;
  }
}

bool run(const dxbench::EngineRun& e) {
  dx::ScopedRecordingMessages msgs;
  QTextStream& out = e.out;
  const auto onCustomers = [] {
    return QString(", on 12000: %1")
        .arg(dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dNalog WHERE nalKonto = '12000'").toLongLong());
  };
  if (!dxbench::startVolumeSession(e.root, out, {}, makeLine, onCustomers)) return false;
  dx::codelists::registerCodeListWindows();
  dx::finance::registerFinanceWindows();
  dx::openitems::registerOpenItemWindows();
  dxbench::LimitReport report(out, e.figures, e.root.engine());

  // The statement window with the boxes as the user leaves them and the
  // Show button's check passed, computed kRuns times.
  auto measure = [&](qint64 partner, int* rows, QString* saldo) {
    using dx::openitems::FrmIOS;
    return dxbench::showToPaint<FrmIOS>(
        kRuns,
        [&](FrmIOS* w) {
          // The window's first focus (its account box) is over before the boxes are set.
          QApplication::processEvents();
          w->findChild<QLineEdit*>("txtKonto")->setText("12000");
          w->findChild<QLineEdit*>("txtSifDob")->setText(QString::number(partner));
          w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
          w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
          w->showCheck();
        },
        [&](FrmIOS* w) {
          *rows = w->outcome().rows;
          *saldo = w->findChild<QLineEdit*>("txtSaldo")->text();
        });
  };

  int rows = 0;
  QString saldo;
  qint64 ms = measure(0, &rows, &saldo);
  report.add(QString("every partner's open items on 12000 into datIOS and the grid (median of %1)").arg(kRuns), ms,
             kAllLimitMs);
  out << "  items: " << rows << ", balance " << saldo << "\n";
  ms = measure(2 + 12345, &rows, &saldo);
  report.add(QString("one partner's open items on 12000 (median of %1)").arg(kRuns), ms, kPartnerLimitMs);
  out << "  items: " << rows << ", balance " << saldo << "\n";
  dx::closeAllWindows();
  QApplication::processEvents();

  report.finish();
  return true;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
