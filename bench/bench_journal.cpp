// The journal at volume: a company with 1.5 million journal lines.
//   - opening a journal of 5,000 lines in the entry window: under 200 ms;
//   - the review over the whole year showing its first screen: under 200 ms
//     (the list is read a page at a time; the count of its rows follows the
//     first screen and is printed apart);
//   - saving a line (the writer's add and the re-read of the journal that
//     the entry window makes) into the full company: under 2x the same save
//     into an empty company, both measured in this run.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

#include "bench_root.h"
#include "codelists/ui/codelist_windows.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "common/core/db/transaction.h"
#include "common/ui/windows.h"
#include "finance/core/journal_lookups.h"
#include "finance/core/journal_writer.h"
#include "finance/ui/finance_windows.h"
#include "finance/ui/frmnalog.h"
#include "finance/ui/frmnalpregled.h"

namespace {

constexpr int kLines = 1'500'000;
constexpr int kBigJournal = 5'000;
constexpr int kJournalLines = 50;  // lines of the other journals
constexpr qint64 kLimitMs = 200;
constexpr double kSaveRatio = 2.0;
constexpr int kRuns = 5;
constexpr int kSaves = 30;

const char* const kKinds[] = {"1", "2", "5", "F", "PLT", " PS", "BP  "};
const char* const kAccounts[] = {"10000", "12000", "22000", "40000", "74000", "10200", "23000", "46903"};

// Fills dNalog with `lines` lines: one journal "BIG"/1 of kBigJournal
// lines, the rest in journals of kJournalLines lines spread over the year.
void fill(QSqlDatabase db, int lines) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  QStringList columns = dx::finance::columnList().split(",");
  for (QString& c : columns) c = c.trimmed();
  dxbench::RowInserter ins(db, "dNalog", columns);
  auto add = [&](const QString& vid, qint64 broj, qint64 stavka, const QDate& d, int i) {
    dx::finance::JournalLine l;
    l.stavka = stavka;
    l.datum = l.datIzd = l.datDos = d;
    l.konto = kAccounts[i % 8];
    l.partner = 1 + i % 500;
    l.patnik = i % 7;
    l.dokument = QString("F-%1").arg(i % 100000, 5, 10, QChar('0'));
    l.opis = "stavka na nalog";
    (i % 2 ? l.pobaruva : l.dolzi) = dx::Money::fromRaw(1000000 + (i % 977) * 10000);
    ins.add(dx::finance::rowValues(vid, broj, l));
  };
  for (int s = 1; s <= kBigJournal; ++s) add("BIG", 1, s, QDate(2013, 3, 1), s);
  int written = kBigJournal;
  for (int j = 0; written < lines; ++j) {
    const QString vid = kKinds[j % 7];
    const QDate d = QDate(2013, 1, 1).addDays(j % 364);
    for (int s = 1; s <= kJournalLines && written < lines; ++s, ++written) add(vid, 1 + j / 7, s, d, written);
  }
  if (ins.finish()) tx.commit();
}

void openCompany(const QString& path) {
  dxbench::openSession(path);
  dx::firma().AktivnaGodina = 2013;
  dx::firma().RabotenDatum = QDate(2013, 12, 31);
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

  // The empty company, for the save it is compared with.
  const QString empty = dx::companyDbPath(2013, "prazna");
  QString err;
  dx::schema::createDatabase(dx::schema::DbKind::Company, empty, &err);

  openCompany(root.company());
  dx::exec(dx::bazaFirma(), "INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('BIG', 'golem nalog')");
  QElapsedTimer fillTime;
  fillTime.start();
  fill(dx::bazaFirma(), kLines);
  const qint64 stored = dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dNalog").toLongLong();
  out << "journal lines: " << stored << " (filled in " << fillTime.elapsed() / 1000 << " s)\n";
  out.flush();
  dx::codelists::registerCodeListWindows();
  dx::finance::registerFinanceWindows();
  // The first window pays for Qt's own start, as the main window does in
  // the program.
  dx::showWindow("frmVidNalog1");
  dx::closeAllWindows();
  QApplication::processEvents();

  auto report = [&](const QString& label, qint64 ms, qint64 limit) {
    const bool ok = ms < limit;
    if (!ok) missed << label;
    out << label << ": " << ms << " ms" << (ok ? QString("  (limit %1 ms)").arg(limit)
                                                : QString("  MISSED (limit %1 ms)").arg(limit))
        << "\n";
    out.flush();
  };

  // 1. Opening the journal of 5,000 lines: leaving the number box reads the
  //    lines with their names, the totals and the next line number.
  {
    std::vector<qint64> times;
    int rows = 0;
    QString saldo;
    for (int run = 0; run < kRuns; ++run) {
      dx::closeAllWindows();
      QApplication::processEvents();
      auto* w = dx::showWindow<dx::finance::FrmNalog>("frmNalog");
      w->activateWindow();
      QApplication::processEvents();
      auto* kind = w->findChild<QLineEdit*>("txtVidNalog");
      auto* number = w->findChild<QLineEdit*>("txtBrojNalog");
      kind->setFocus();
      kind->setText("BIG");
      number->setFocus();
      QApplication::processEvents();
      number->setText("1");
      QElapsedTimer t;
      t.start();
      w->findChild<QLineEdit*>("txtDatumNalog")->setFocus();
      QApplication::processEvents();
      w->grid()->viewport()->repaint();
      times.push_back(t.elapsed());
      rows = w->gridRows();
      saldo = w->findChild<QLineEdit*>("txtSaldo")->text();
    }
    report(QString("open a journal of %1 lines (median of %2)").arg(rows).arg(kRuns), dxbench::median(times), kLimitMs);
    out << "  balance shown: " << saldo << "\n";
  }

  // 2. The review over the year: the first screen.
  {
    std::vector<qint64> first, counts;
    int listed = 0, held = 0;
    for (int run = 0; run < kRuns; ++run) {
      dx::closeAllWindows();
      QApplication::processEvents();
      auto* w = dx::showWindow<dx::finance::FrmNalPregled>("frmNalPregled");
      w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
      w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
      QApplication::processEvents();
      QElapsedTimer t;
      t.start();
      w->Prikazi();
      w->listGrid()->viewport()->repaint();
      first.push_back(t.elapsed());
      t.restart();
      listed = w->listedCount();
      counts.push_back(t.elapsed());
      held = static_cast<int>(w->list().rows().size());
    }
    report(QString("review of the year, first screen (median of %1)").arg(kRuns), dxbench::median(first), kLimitMs);
    out << "  journals listed: " << listed << ", rows read for the screen: " << held << "; counting them took "
        << dxbench::median(counts) << " ms after the screen\n";
  }
  dx::closeAllWindows();
  QApplication::processEvents();

  // 3. Saving a line: the same saves into the empty and the full company.
  int refused = 0;
  auto saves = [&](const QString& path) {
    openCompany(path);
    // The account the lines name: a line of an account without its row is refused.
    dx::exec(dx::bazaFirma(), "INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES ('10000', 'Kasa', -1)");
    std::vector<qint64> times;
    const dx::finance::Access access = dx::finance::Access::session();
    for (int i = 0; i < kSaves; ++i) {
      dx::finance::JournalLine l;
      l.datum = QDate(2013, 6, 14);
      l.konto = "10000";
      l.dolzi = dx::Money::fromDenars(100 + i);
      QElapsedTimer t;
      t.start();
      if (!dx::finance::addLine(dx::bazaFirma(), access, "S", 1, l, dx::finance::kNoWindow)) ++refused;
      dx::finance::readShownLines(dx::bazaFirma(), "S", 1);
      times.push_back(t.nsecsElapsed() / 1000);
    }
    return dxbench::median(times);
  };
  const qint64 emptyUs = saves(empty);
  const qint64 fullUs = saves(root.company());
  const double ratio = emptyUs > 0 ? static_cast<double>(fullUs) / emptyUs : 0;
  const bool saveOk = ratio < kSaveRatio && refused == 0;
  if (refused > 0) out << "  " << refused << " saves were REFUSED\n";
  if (!saveOk) missed << "save ratio";
  out << "save a line (median of " << kSaves << "): empty company " << emptyUs << " us, " << stored
      << " lines " << fullUs << " us, ratio " << QString::number(ratio, 'f', 2)
      << (saveOk ? QString("  (limit %1x)").arg(kSaveRatio) : QString("  MISSED (limit %1x)").arg(kSaveRatio))
      << "\n";

  out << (missed.isEmpty() ? QString("all limits met\n") : "MISSED: " + missed.join(", ") + "\n");
  return 0;
}
