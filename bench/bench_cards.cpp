// The account card at volume: a company with 1.5 million journal lines and
// 50,000 partners.
//   - one partner's card on 22000 for the year (about 1,000 lines), from
//     the Show button to the grid painted: at most 1.5x the bare SQL of its
//     rows (the plain statement of the same rows, its conditions on the
//     columns as they are, through the engine's own client library, both
//     timed in the same rounds, the rows compared first); beside it the
//     card's own statement through the same library;
//   - the bank account 10000 for a month (about 8,700 lines), the grid
//     filled: under 250 ms;
// each measured in the card window as the median of its runs, on files, on
// the server or on both (bench_root.h: --engine).  For comparison it prints
// the same month read with the account as a substr() prefix, the kind range
// leading.
//
//   bench_cards [--engine files|pg|both] [...] [LINES]
// LINES: the journal lines of the volume (1,500,000); fewer make a quick run
// to look at the window's own share (the partner's card then has fewer lines).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTextStream>
#include <vector>

#include "bare_sql.h"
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
constexpr int kPartnerRuns = 9;
constexpr double kPartnerLimitRatio = 1.5;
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

// The supplier whose card is measured: one line in 1,463 is his, about
// 1,025 of the year.
constexpr qint64 kBusyPartner = 2 + 12345;
constexpr int kBusyEvery = 1463;

// Line i: issued up to two days before its journal, on every partner in turn.
void makeLine(int i, dx::finance::JournalLine& l) {
  l.datIzd = l.datum.addDays(-(i % 3));
  l.konto = accountOf(i);
  l.partner = l.konto == "10000" ? 1 : 2 + (i / 100) % (dxbench::JournalVolume{}.partners - 1);
  if (i % kBusyEvery == 5) {
    l.konto = "22000";
    l.partner = kBusyPartner;
  }
  l.dokument = QString("F-%1").arg(i % 100000, 5, 10, QChar('0'));
  (i % 2 ? l.pobaruva : l.dolzi) = dx::Money::fromRaw(1000000 + (i % 977) * 10000);
}

bool run(const dxbench::EngineRun& e) {
  dx::ScopedRecordingMessages msgs;
  QTextStream& out = e.out;
  dxbench::JournalVolume volume;
  if (!e.args.isEmpty() && e.args.front().toInt() > 0) volume.lines = e.args.front().toInt();
  if (!dxbench::startVolumeSession(e.root, out, volume, makeLine)) return false;
  dx::codelists::registerCodeListWindows();
  dx::finance::registerFinanceWindows();
  dx::cards::registerCardWindows();
  dxbench::LimitReport report(out, e.figures, e.root.engine());
  dxbench::BesideReport beside(out, e.figures, e.root.engine());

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

  // One partner's card beside the bare SQL of its rows.
  const qint64 partner = kBusyPartner;
  {
    using dx::cards::FrmFinKartica;
    dx::cards::CardFilter f;
    f.konto = "22000";
    f.partner = partner;
    f.od = QDate(2013, 1, 1);
    f.doo = QDate(2013, 12, 31);
    QVariantList params;
    const QString sql = dx::cards::cardSql(dx::bazaFirma(), f, &params);
    // The floor: the plain statement of the card's rows, every condition on
    // a column as it is.
    const QString plain = QString(
        "SELECT nalKonto, nalVid, nalBroj, nalStavka, nalDatIzd, nalDokument, nalOpis, nalPartner, nalPatnik, "
        "nalDolzi, nalPobaruva, nalDatDos, nalDeviza, dobIme1, patIme, nalDatum "
        "FROM dNalog JOIN dDobkup ON nalPartner = dobKluc JOIN dPatnik ON nalPatnik = patKluc "
        "WHERE nalKonto = ? AND nalPartner = ? AND nalDatIzd >= ? AND nalDatIzd <= ? AND nalVid >= ? AND nalVid <= ? "
        "AND nalPatnik >= ? AND nalPatnik <= ? ORDER BY nalDatIzd, nalVid, nalBroj, nalStavka LIMIT %1")
        .arg(dx::cards::kCardLineLimit + 1);
    const QVariantList plainParams{f.konto, f.partner, dx::value::dateToDb(f.od), dx::value::dateToDb(f.doo),
                                   f.vidOd, f.vidDo, f.patnikOd, f.patnikDo};
    dxbench::Bare bare(dx::bazaFirma());
    const std::vector<QStringList> want = bare.rowsTyped(plain, plainParams);
    if (bare.rowsTyped(sql, params) != want) {
      out << "  the card's statement and the plain statement give DIFFERENT rows\n";
      beside.fault("one partner's card: the card's statement against the plain one");
    }
    FrmFinKartica* w = nullptr;
    auto open = [&] {
      dx::closeAllWindows();
      QApplication::processEvents();
      w = dx::showWindow<FrmFinKartica>(FrmFinKartica::kName);
      w->findChild<QLineEdit*>("txtKonto")->setText("22000");
      w->findChild<QLineEdit*>("txtSifDob")->setText(QString::number(partner));
      w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
      w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
      QApplication::processEvents();
    };
    auto show = [&] {
      w->Prikazi();
      w->grid()->viewport()->repaint();
    };
    // The rows first: the window's lines are the bare SQL's, in its order.
    open();
    show();
    const std::vector<dx::cards::CardLine>& got = w->card().lines;
    int differ = want.size() == got.size() ? -1 : static_cast<int>(std::min(want.size(), got.size()));
    for (size_t i = 0; differ < 0 && i < got.size(); ++i) {
      const QStringList& b = want[i];
      const dx::cards::CardLine& l = got[i];
      const QStringList mine = {l.konto, l.vid, QString::number(l.broj), QString::number(l.stavka),
                                l.datIzd.toString(Qt::ISODate), l.dokument, l.opis, QString::number(l.partner),
                                QString::number(l.patnik), QString::number(l.dolzi.raw()),
                                QString::number(l.pobaruva.raw()), l.datDos.toString(Qt::ISODate), b[12],
                                l.imePartner, l.imePatnik, l.datum.toString(Qt::ISODate)};
      if (mine != b) differ = static_cast<int>(i);
    }
    if (want.empty() || differ >= 0) {
      out << "  the card's rows DIFFER from the bare SQL's: " << got.size() << " against " << want.size()
          << (differ >= 0 ? QString(", first at row %1").arg(differ) : QString()) << "\n";
      beside.fault("one partner's card: its rows");
    }
    int rows = 0;
    const dxbench::Pair p =
        dxbench::timedBeside([&] { return bare.readTyped(plain, plainParams, &rows); }, open, show, kPartnerRuns);
    out << "  lines: " << w->brojStavki() << " (bare SQL " << rows << "), balance "
        << w->findChild<QLineEdit*>("txtSaldo")->text() << "\n";
    beside.add(QString("one partner's card on 22000 for the year, Show to grid painted (median of %1)").arg(kPartnerRuns),
               p, kPartnerLimitRatio);
    // The card's own statement through the engine's library, beside the
    // plain one: what its conditions cost the engine's plan.
    int cardRows = 0;
    const dxbench::Pair statement = dxbench::timedBeside(
        [&] { return bare.readTyped(plain, plainParams, &rows); }, {},
        [&] { bare.readTyped(sql, params, &cardRows); }, kPartnerRuns);
    beside.add(QString("the card's statement alone, bare (median of %1)").arg(kPartnerRuns), statement,
               kPartnerLimitRatio);
    // Where the time goes: the card's read alone.
    std::vector<double> readMs;
    for (int r = 0; r < kPartnerRuns; ++r) {
      QElapsedTimer t;
      t.start();
      const dx::ResultOf<dx::cards::Card> c = dx::cards::readCard(dx::bazaFirma(), f);
      readMs.push_back(t.nsecsElapsed() / 1e6);
    }
    out << "  of which the card's read: " << QString::number(dxbench::median(readMs), 'f', 2) << " ms\n";
  }

  int lines = 0;
  QString saldo;
  qint64 ms = 0;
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
  beside.finish();
  return true;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
