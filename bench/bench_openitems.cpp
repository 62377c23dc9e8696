// The open items at volume against the database's own speed: a company with
// 1.5 million journal lines, of which 375,000 on the customer account 12000
// over 50,000 partners, one of them (partner 7) with some 190 open items.
// Two steps, each measured in its window from the Show button to the grid
// painted and printed beside the bare SQL of the same journal lines (the
// engine's own client library, no Qt), both in the same rounds:
//   - the ageing of every partner on 12000 at the year's end (frmDospeanost:
//     the buckets in the grid, the items held for its print to write into
//     datIOS);
//   - one partner's open items on 12000 (frmIOS: the grid, the items held
//     for a print to write into datIOS).
// The limit: at most 1.5x the bare SQL, on files and on the server.
//
//   bench_openitems [--engine files|pg|both] [--pg-host HOST] [--pg-user USER] [--rounds N] [STEP...] [LINES]
// STEP: ageing or partner, the steps to run (both when none is named);
// LINES: the journal lines of the volume (1,500,000); fewer make a quick run
// to look at the windows' own share (partner 7 then has fewer items).
//
// Before timing, each step's items and totals are checked against those the
// bare SQL's lines make, and the datIOS rows are printed as a digest (the
// same digest before and after a change of the computation: the same rows).
#include <QApplication>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTextStream>
#include <vector>

#include "bare_sql.h"
#include "bench_root.h"
#include "journal_volume.h"
#include "codelists/ui/codelist_windows.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "finance/core/journal_writer.h"
#include "finance/openitems/core/ageing.h"
#include "finance/openitems/core/open_items.h"
#include "finance/openitems/ui/frmdospeanost.h"
#include "finance/openitems/ui/frmios.h"
#include "finance/openitems/ui/openitem_windows.h"
#include "finance/ui/finance_windows.h"

namespace {

using dxbench::Bare;

constexpr int kAgeingRuns = 5;
constexpr int kPartnerRuns = 15;
constexpr double kLimit = 1.5;
constexpr qint64 kBusyPartner = 7;

const char* const kOther[] = {"10000", "22000", "40000", "74000", "10200", "23000"};

// Line i: one in four on the customer account, each partner's invoices,
// every second one met by a payment under the same document (of another
// amount now and then); one customer line in a thousand is partner 7's, an
// invoice and its payment under a document of their own; the rest
// elsewhere.
void makeLine(int i, dx::finance::JournalLine& l) {
  const int partners = dxbench::JournalVolume{}.partners;
  const dx::Money amount = dx::Money::fromRaw(1000000 + (i % 977) * 10000);
  if (i % 4 == 0) {
    const int k = i / 4;  // the customer lines before it
    l.konto = "12000";
    if (k % 1000 == 500) {
      const int m = k / 1000;
      l.partner = kBusyPartner;
      l.dokument = QString("G-%1").arg(m / 2, 5, 10, QChar('0'));
      (m % 2 ? l.pobaruva : l.dolzi) = m % 2 ? amount : dx::Money::fromRaw(1000000);
      return;
    }
    const int round = k / (partners - 1);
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

// The items the bare SQL's lines make: consecutive lines of one partner and
// document key, summed; those whose debits and credits differ counted.
struct Made {
  int items = 0;
  qint64 dolzi = 0, pobaruva = 0;
};
Made itemsOf(const std::vector<QStringList>& lines, int pad) {
  Made m;
  QString partner, key;
  qint64 d = 0, c = 0;
  bool open = false;
  auto close = [&] {
    if (open && d != c) {
      ++m.items;
      m.dolzi += d;
      m.pobaruva += c;
    }
  };
  for (const QStringList& l : lines) {
    const QString k = dx::openitems::documentKey(l[3], pad);
    if (!open || l[4] != partner || k != key) {
      close();
      partner = l[4];
      key = k;
      d = c = 0;
      open = true;
    }
    d += l[5].toLongLong();
    c += l[6].toLongLong();
  }
  close();
  return m;
}

// The rows of datIOS in the order written, as a count and a digest of every value.
QString datIosDigest() {
  QSqlQuery q(dx::bazaNaslov());
  q.setForwardOnly(true);
  q.exec("SELECT * FROM datIOS ORDER BY RedenBroj");
  QCryptographicHash h(QCryptographicHash::Md5);
  int rows = 0;
  while (q.next()) {
    ++rows;
    for (int c = 0; c < q.record().count(); ++c) {
      const QVariant v = q.value(c);
      h.addData((v.isNull() ? QString("<null>") : v.toString()).toUtf8());
      h.addData(QByteArrayView("|"));
    }
  }
  return QString("%1 rows, digest %2").arg(rows).arg(QString::fromLatin1(h.result().toHex().left(16)));
}

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

bool run(const dxbench::EngineRun& e) {
  dx::ScopedRecordingMessages msgs;
  QTextStream& out = e.out;
  const auto onCustomers = [] {
    return QString(", on 12000: %1")
        .arg(dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dNalog WHERE nalKonto = '12000'").toLongLong());
  };
  dxbench::JournalVolume volume;
  bool ageingStep = false, partnerStep = false;
  for (const QString& a : e.args) {
    if (a == "ageing") ageingStep = true;
    else if (a == "partner") partnerStep = true;
    else if (a.toInt() > 0) volume.lines = a.toInt();
  }
  if (!ageingStep && !partnerStep) ageingStep = partnerStep = true;
  if (!dxbench::startVolumeSession(e.root, out, volume, makeLine, onCustomers)) return false;
  dx::codelists::registerCodeListWindows();
  dx::finance::registerFinanceWindows();
  dx::openitems::registerOpenItemWindows();
  QSqlDatabase db = dx::bazaFirma();
  Bare bare(db);
  QStringList missed;
  bool same = true;
  auto compare = [&](const QString& label, double ms, double bareMs) {
    const double ratio = bareMs > 0 ? ms / bareMs : 0;
    const bool over = bareMs <= 0 || ratio > kLimit;
    if (over) missed << label;
    out << label << ": " << QString::number(ms, 'f', 2) << " ms, bare SQL " << QString::number(bareMs, 'f', 2)
        << " ms, " << QString::number(ratio, 'f', 2) << "x"
        << (over ? QString("  MISSED (limit %1x)").arg(kLimit) : QString("  (limit %1x)").arg(kLimit)) << "\n";
    out.flush();
    e.figures.emplace_back(label, ms);
    e.figures.emplace_back(label + ", bare SQL", bareMs);
  };
  auto check = [&](const QString& what, qint64 got, qint64 want) {
    if (got == want) return;
    out << "  DIFFERENT " << what << ": the window " << got << ", the bare SQL's lines " << want << "\n";
    same = false;
  };
  // The journal read of a selection as the computation sends it.
  auto bareRead = [&](dx::openitems::Selection s, const dx::openitems::Rules& r, QString* sql, QStringList* params) {
    s.onlyKonto = "12000";
    QVariantList values;
    *sql = dx::openitems::openItemsSql(dx::Dialect::of(db), s, r, values);
    params->clear();
    for (const QVariant& v : values) *params << v.toString();
  };

  // The first window pays for Qt's own start, as the main window does in the program.
  dx::showWindow<dx::openitems::FrmDospeanost>(dx::openitems::FrmDospeanost::kName);
  dx::closeAllWindows();
  settle();

  // 1. The ageing of every partner on 12000 at the year's end.
  if (ageingStep) {
    using dx::openitems::FrmDospeanost;
    dx::openitems::AgeingBoxes b{"12000", QDate(2013, 1, 1), QDate(2013, 12, 31), 0, false, {"30", "60", "90"}};
    QString sql;
    QStringList params;
    bareRead(dx::openitems::ageingSelection(b), dx::openitems::Rules::ageing(b.konto), &sql, &params);
    FrmDospeanost* w = nullptr;
    auto open = [&] {
      dx::closeAllWindows();
      settle();
      w = dx::showWindow<FrmDospeanost>(FrmDospeanost::kName);
      settle();
      w->findChild<QLineEdit*>("txtKonto")->setText("12000");
      w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
      w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
    };
    auto step = [&] {
      w->Prikazi();
      w->grid()->viewport()->repaint();
    };
    open();
    step();
    const Made want = itemsOf(bare.rows(sql, params), 19);
    const dx::openitems::Ageing& a = w->ageing();
    // The window holds its items until its print writes them into datIOS, as it does first here.
    w->writeHeld();
    dx::ResultOf<int> n = dx::openitems::countItems(dx::bazaNaslov());
    check("items in datIOS", n.value, want.items);
    check("debt", a.vkupno.dolg.raw(), want.dolzi - want.pobaruva);
    out << "  ageing: " << a.rows.size() << " partners, " << want.items << " items, debt "
        << dx::value::amount(a.vkupno.dolg) << ", due " << dx::value::amount(a.vkupno.dospeano) << "; datIOS "
        << datIosDigest() << "\n";
    int rows = 0;
    const dxbench::Pair p = dxbench::timedBeside([&] { return bare.read(sql, params, &rows); }, open, step, kAgeingRuns);
    compare("ageing of every partner on 12000 at 31-12-2013", p.ms, p.bareMs);
    // The computation alone, as the window runs it, without the window.
    dx::closeAllWindows();
    settle();
    const dx::openitems::Selection sel = dx::openitems::ageingSelection(b);
    const dx::openitems::Rules rules = dx::openitems::Rules::ageing(b.konto);
    const dxbench::Pair core = dxbench::timedBeside(
        [&] { return bare.read(sql, params, &rows); }, {},
        [&] {
          std::vector<dx::openitems::Item> items;
          if (dx::openitems::holdOpenItems(db, sel, rules, &items).isOk()) dx::openitems::ageBuckets(items, 30, 60, 90);
        },
        kAgeingRuns);
    compare("  its computation without the window", core.ms, core.bareMs);
  }
  dx::closeAllWindows();
  settle();

  // 2. One partner's open items on 12000 in the statement window.
  if (partnerStep) {
    using dx::openitems::FrmIOS;
    dx::openitems::Selection s;
    s.konto = "12000";
    s.partner = kBusyPartner;
    s.od = QDate(2013, 1, 1);
    s.doo = QDate(2013, 12, 31);
    QString sql;
    QStringList params;
    bareRead(s, dx::openitems::Rules::statement(false, false), &sql, &params);
    FrmIOS* w = nullptr;
    auto open = [&] {
      dx::closeAllWindows();
      settle();
      w = dx::showWindow<FrmIOS>(FrmIOS::kName);
      // The window's first focus (its account box) is over before the boxes are set.
      settle();
      w->findChild<QLineEdit*>("txtKonto")->setText("12000");
      w->findChild<QLineEdit*>("txtSifDob")->setText(QString::number(kBusyPartner));
      w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
      w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
      w->showCheck();
      settle();
    };
    auto step = [&] {
      w->Prikazi();
      w->grid()->viewport()->repaint();
    };
    open();
    step();
    const Made want = itemsOf(bare.rows(sql, params), 19);
    check("items", w->outcome().rows, want.items);
    check("debits", w->outcome().dolzi.raw(), want.dolzi);
    check("credits", w->outcome().pobaruva.raw(), want.pobaruva);
    check("grid rows", w->rowCount(), want.items);
    // The window holds its items until a print writes them into datIOS, as it does first here.
    w->writeHeld();
    out << "  partner " << kBusyPartner << ": " << want.items << " items, balance "
        << w->findChild<QLineEdit*>("txtSaldo")->text() << "; datIOS " << datIosDigest() << "\n";
    int rows = 0;
    const dxbench::Pair p =
        dxbench::timedBeside([&] { return bare.read(sql, params, &rows); }, open, step, kPartnerRuns);
    compare(QString("open items of one partner (%1 items) on 12000").arg(want.items), p.ms, p.bareMs);
    // The computation alone, as the window runs it, without the window.
    dx::closeAllWindows();
    settle();
    const dxbench::Pair core = dxbench::timedBeside(
        [&] { return bare.read(sql, params, &rows); }, {},
        [&] {
          std::vector<dx::openitems::Item> items;
          dx::openitems::holdOpenItems(db, s, dx::openitems::Rules::statement(false, false), &items);
        },
        kPartnerRuns);
    compare("  its computation without the window", core.ms, core.bareMs);
  }
  dx::closeAllWindows();
  settle();

  if (!same) {
    out << "THE WINDOWS' ITEMS DIFFER FROM THE BARE SQL'S on " << dxbench::engineName(e.root.engine()) << "\n";
    return false;
  }
  out << (missed.isEmpty() ? QString("all within %1x of the bare SQL on %2\n").arg(kLimit).arg(dxbench::engineName(e.root.engine()))
                           : QString("MISSED on %1: %2\n").arg(dxbench::engineName(e.root.engine()), missed.join(", ")));
  out.flush();
  return true;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
