// The output VAT book ("Promet na dobra i uslugi") at volume: a year of 1.5
// million journal lines over 50,000 partners (journal_volume.h), 8 lines in
// 100 booked as outgoing invoices (the customer's debit, the base and the
// VAT of a group, or an export), about 10,000 of them in a month.  The book
// of June in its window, from the Show button to the grid painted, at most
// 1.5x the bare SQL of its lines (the book's statement through the engine's
// own client library, both timed in the same rounds; the rows compared
// first), on files, on the server or on both (bench_root.h: --engine).
//
//   bench_vat [--engine files|pg|both] [--pg-host HOST] [--pg-user USER] [--rounds N]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTextStream>
#include <vector>

#include "bare_sql.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "finance/core/journal_writer.h"
#include "journal_volume.h"
#include "vat/core/turnover.h"
#include "vat/ui/ddv_grid.h"
#include "vat/ui/frmddv120.h"
#include "vat/ui/vat_windows.h"

namespace {

constexpr int kRuns = 9;
constexpr double kLimitRatio = 1.5;

const char* const kOther[] = {"10000", "22000", "40000", "10200", "46903"};

// Line i: of every 100, the first three a domestic invoice of the first VAT
// group (12000 debit, 74001 base, 23001 VAT), the next two an export
// (12100, 74501), the next three a domestic invoice of the second group
// (12000, 74002, 23002); the rest on accounts the book does not select.
void makeLine(int i, dx::finance::JournalLine& l) {
  const int p = i % 100;
  const qint64 base = 1000000 + (i / 100 % 977) * 10000;
  l.partner = 2 + (i / 100) % (dxbench::JournalVolume{}.partners - 1);
  l.dokument = QString("F-%1").arg(i / 100 % 100000, 5, 10, QChar('0'));
  switch (p) {
    case 0: l.konto = "12000"; l.dolzi = dx::Money::fromRaw(base * 118 / 100); break;
    case 1: l.konto = "74001"; l.pobaruva = dx::Money::fromRaw(base); break;
    case 2: l.konto = "23001"; l.pobaruva = dx::Money::fromRaw(base * 18 / 100); break;
    case 3: l.konto = "12100"; l.dolzi = dx::Money::fromRaw(base); break;
    case 4: l.konto = "74501"; l.pobaruva = dx::Money::fromRaw(base); break;
    case 5: l.konto = "12000"; l.dolzi = dx::Money::fromRaw(base * 105 / 100); break;
    case 6: l.konto = "74002"; l.pobaruva = dx::Money::fromRaw(base); break;
    case 7: l.konto = "23002"; l.pobaruva = dx::Money::fromRaw(base * 5 / 100); break;
    default:
      l.konto = kOther[i % 5];
      l.dokument = QString("N-%1").arg(i % 100000, 5, 10, QChar('0'));
      (i % 2 ? l.pobaruva : l.dolzi) = dx::Money::fromRaw(base);
  }
}

// A line of the book as the bare SQL gives it (texts).
dx::vat::TurnoverLine lineOf(const QStringList& r) {
  dx::vat::TurnoverLine l;
  l.dokument = r[0];
  l.vid = r[1];
  l.datum = QDate::fromString(r[2].left(10), Qt::ISODate);
  l.partner = r[3].toLongLong();
  l.ime = r[4];
  l.konto = r[5];
  if (!r[6].isEmpty()) l.dolzi = dx::Money::fromRaw(r[6].toLongLong());
  if (!r[7].isEmpty()) l.pobaruva = dx::Money::fromRaw(r[7].toLongLong());
  return l;
}

// Where two books part: empty when they hold the same rows and totals.
QString difference(const dx::vat::Turnover& a, const dx::vat::Turnover& b) {
  if (a.rows.size() != b.rows.size()) return QString("%1 rows against %2").arg(a.rows.size()).arg(b.rows.size());
  for (size_t i = 0; i < a.rows.size(); ++i) {
    const dx::vat::TurnoverRow &x = a.rows[i], &y = b.rows[i];
    if (x.datum != y.datum || x.vid != y.vid || x.dokument != y.dokument || x.sums != y.sums ||
        x.partner != y.partner || x.ime != y.ime)
      return QString("row %1 (%2 %3)").arg(i + 1).arg(x.vid, x.dokument);
  }
  if (a.totals != b.totals) return "the totals";
  return {};
}

bool run(const dxbench::EngineRun& e) {
  dx::ScopedRecordingMessages msgs;
  QTextStream& out = e.out;
  if (!dxbench::startVolumeSession(e.root, out, {}, makeLine)) return false;
  dx::vat::registerVatWindows();
  dxbench::BesideReport beside(out, e.figures, e.root.engine());
  const QDate od(2013, 6, 1), doo(2013, 6, 30);

  QVariantList params;
  const QString sql = dx::vat::turnoverSql(od, doo, &params);
  dxbench::Bare bare(dx::bazaFirma());

  // The rows first: the book formed of the bare SQL's lines is the one read.
  std::vector<dx::vat::TurnoverLine> lines;
  for (const QStringList& r : bare.rowsTyped(sql, params)) lines.push_back(lineOf(r));
  const dx::vat::Turnover want = dx::vat::formTurnover(lines);
  const dx::ResultOf<dx::vat::Turnover> got = dx::vat::readTurnover(dx::bazaFirma(), od, doo);
  const QString differ = !got ? QString("the read failed") : got.value.tooMany ? QString("refused as too many")
                                                                               : difference(got.value, want);
  if (lines.empty() || !differ.isEmpty()) {
    out << "  the book DIFFERS from the bare SQL's lines: " << (lines.empty() ? QString("no lines") : differ) << "\n";
    beside.fault("the book's rows");
  }

  using dx::vat::FrmDDV120;
  FrmDDV120* w = nullptr;
  auto open = [&] {
    dx::closeAllWindows();
    QApplication::processEvents();
    w = dx::showWindow<FrmDDV120>(FrmDDV120::kName);
    w->findChild<QLineEdit*>("txtDatPoc")->setText(dx::value::date(od));
    w->findChild<QLineEdit*>("txtDatZav")->setText(dx::value::date(doo));
    QApplication::processEvents();
  };
  auto show = [&] {
    w->Prikazi();
    w->findChild<QTableView*>()->viewport()->repaint();
  };
  int rows = 0;
  const dxbench::Pair p = dxbench::timedBeside([&] { return bare.readTyped(sql, params, &rows); }, open, show, kRuns);
  // What the window shows: the rows and totals of the book.
  const int shown = static_cast<int>(w->model().rows().size());
  const QString total120 = w->findChild<QLineEdit*>("txt120")->text();
  out << "  lines: " << rows << " (bare SQL), book rows shown " << shown << " of " << want.rows.size()
      << ", total 120 " << total120 << "\n";
  if (shown != static_cast<int>(want.rows.size()) || total120 != dx::value::amount(want.totals[dx::vat::T120]))
    beside.fault("the book's window");
  beside.add(QString("output VAT book of June, Show to grid painted (median of %1)").arg(kRuns), p, kLimitRatio);

  // Where the time goes: the book's read alone.
  std::vector<double> readMs;
  for (int r = 0; r < kRuns; ++r) {
    QElapsedTimer t;
    t.start();
    const dx::ResultOf<dx::vat::Turnover> again = dx::vat::readTurnover(dx::bazaFirma(), od, doo);
    readMs.push_back(t.nsecsElapsed() / 1e6);
  }
  out << "  of which the book's read: " << QString::number(dxbench::median(readMs), 'f', 2) << " ms\n";

  // The limit still holds: the first half of the year (about 60,000 lines)
  // is refused in the window with its message.
  {
    open();
    msgs.shown.clear();
    w->findChild<QLineEdit*>("txtDatPoc")->setText(dx::value::date(QDate(2013, 1, 1)));
    w->Prikazi();
    const bool refused = w->model().rows().empty() && msgs.texts().contains(dx::vat::kMsgPregolemBroj);
    out << "  the first half of the year: " << (refused ? "refused as too many lines" : "NOT REFUSED") << "\n";
    if (!refused) beside.fault("the limit of the book's lines");
  }
  beside.finish();
  dx::closeAllWindows();
  return true;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
