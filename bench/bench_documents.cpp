// The document kit against the database's own speed: a journal of 5,000
// lines and a stock document of 5,000 lines among many others, opened in
// their windows and a line saved into each, every figure printed beside the
// bare SQL of the same rows (the engine's own client library, no Qt), both
// measured in the same run (an open and its bare read in the same rounds).
// The limits:
//   - opening the journal of 5,000 lines (the window shown, its totals
//     filled): at most 1.5x the bare read of those lines; the stock
//     document of 5,000 lines: at most 3x;
//   - saving a line (every check of the save included): at most 1.5x a bare
//     insert of the row in a transaction of its own on files, 2x on a server.
//
//   bench_documents [--engine files|pg|both] [--pg-host HOST] [--pg-user USER] [--rounds N] [OTHER]
// OTHER: the lines of the other journals and stock documents (200,000).
//
// Instructions per step, whatever the machine's load: run it under
//   valgrind --tool=callgrind --collect-atstart=no bench_documents
// which writes one dump per figure, its steps alone counted.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTableView>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "bare_sql.h"
#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "finance/core/journal_lookups.h"
#include "finance/core/journal_writer.h"
#include "finance/ui/finance_windows.h"
#include "finance/ui/frmnalog.h"
#include "materials/core/receipt.h"
#include "materials/core/receipt_document.h"
#include "materials/ui/frmpriemmat.h"
#include "materials/ui/materials_windows.h"

namespace {

using dxbench::Bare;
using dxbench::bareMedian;
using dxbench::Pair;

constexpr int kBig = 5'000;             // lines of the journal and of the stock document opened
int otherLines = 200'000;  // lines of the other journals, and of the other stock documents
constexpr int kRuns = 7;                // each step, its median
constexpr int kSaveRounds = 3;          // rounds of a stock line's saves and bare inserts in turn
constexpr double kOpenLimit = 3.0;
constexpr double kJournalOpenLimit = 1.5;
constexpr double kSaveLimitFiles = 1.5;
constexpr double kSaveLimitServer = 2.0;
const char* const kStockNumber = "00001/13";

const char* const kAccounts[] = {"10000", "12000", "22000", "40000", "74000", "10200", "23000", "46903"};

// ---- the data -----------------------------------------------------------------------

bool fill(const QSqlDatabase& db) {
  {
    dx::Transaction tx(db, dx::TxMode::Immediate);
    for (int k = 0; k < 8; ++k)
      dx::exec(db, "INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)",
               {kAccounts[k], QString("Konto %1").arg(kAccounts[k])});
    for (int p = 2; p <= 500; ++p)
      dx::exec(db, "INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (?, ?)", {p, QString("Partner %1").arg(p)});
    for (int u = 1; u <= 6; ++u)
      dx::exec(db, "INSERT INTO dPatnik (patKluc, patIme) VALUES (?, ?)", {u, QString("Patnik %1").arg(u)});
    dx::exec(db, "INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('BIG', 'golem nalog')");
    dx::exec(db, "INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1')");
    dx::exec(db, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (1, 'Priem', 'PM')");
    if (!tx.commit()) return false;
  }
  if (!dxbench::insertRows(db, "dArtikal", {"artKluc", "artOpis", "artTarifa", "artGrupa", "artEdm"}, kBig, [](int a) {
        return QVariantList{QString("A%1").arg(a, 4, 10, QChar('0')), QString("Artikal %1").arg(a), 1, 10, "kom"};
      }))
    return false;
  QStringList nal = dx::finance::columnList().split(",");
  for (QString& c : nal) c = c.trimmed();
  const bool journal = dxbench::insertRows(db, "dNalog", nal, kBig + otherLines, [](int i) {
    const bool big = i < kBig;
    dx::finance::JournalLine l;
    l.stavka = big ? i + 1 : i % 50 + 1;
    l.datum = l.datIzd = l.datDos = big ? QDate(2013, 3, 1) : QDate(2013, 1, 1).addDays(i / 50 % 364);
    l.konto = kAccounts[i % 8];
    l.partner = 1 + i % 500;
    l.patnik = i % 7;
    l.dokument = QString("F-%1").arg(i % 100000, 5, 10, QChar('0'));
    l.opis = "stavka na nalog";
    (i % 2 ? l.pobaruva : l.dolzi) = dx::Money::fromRaw(1000000 + (i % 977) * 10000);
    return dx::finance::rowValues(big ? "BIG" : "F", big ? 1 : 2 + i / 50, l);
  });
  if (!journal) return false;
  const bool stock = dxbench::insertRows(db, "dMater", dx::materials::materColumns(), kBig + otherLines, [](int i) {
    const bool big = i < kBig;
    dx::materials::MaterLine l;
    l.matMagacin = 1;
    l.matVidDok = 1;
    l.matBrojDok = big ? QString(kStockNumber) : QString("%1/13").arg(2 + i / 20, 5, 10, QChar('0'));
    l.matStavka = big ? i + 1 : i % 20 + 1;
    l.matDatum = l.matDospeva = l.matOrgDatum = big ? QDate(2013, 3, 1) : QDate(2013, 1, 1).addDays(i / 20 % 364);
    l.matPartner = 2;
    l.matPatnik = 1;
    l.matVidNalog = "PM";
    l.matBrojNalog = big ? 1 : 2 + i / 20;
    l.matOrgDokum = "F-1";
    l.matArtikal = QString("A%1").arg(i % kBig, 4, 10, QChar('0'));
    l.matEdm = "kom";
    l.matKolicina = 1 + i % 9;
    l.matGrupa = 10;
    l.matFaktCena = dx::Money::fromDouble(10 + i % 90);
    l.matProdazna = dx::Money::fromDouble(13 + i % 90);
    l.matDanok = dx::Money::fromDouble((10 + i % 90) * 0.18);
    l.matTarifa = 1;
    l.matProcent = 18;
    l.matDeviza = "MKD";
    return dx::materials::materValues(l);
  });
  return stock;
}

// ---- the steps ---------------------------------------------------------------------------

Pair timedBeside(const std::function<double()>& bare, const std::function<void()>& prepare,
                 const std::function<void()>& step, int runs = kRuns) {
  return dxbench::timedBeside(bare, prepare, step, runs);
}

// The median of `runs` timings of `step` alone.
double timed(const std::function<void()>& prepare, const std::function<void()>& step, int runs = kRuns) {
  return timedBeside({}, prepare, step, runs).ms;
}

// Closes callgrind's count of the steps timed since the last one under `label`.
void instructionsOf(const QString& label) {
  const QByteArray l = label.toUtf8();
  (void)l;
  CALLGRIND_DUMP_STATS_AT(l.constData());
}

// Counts the paints a widget receives.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget* w) : QObject(w) { w->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The grid on the screen: the paint the event loop gave it after the
// step, or one made now when it gave none (the grid shown once, as the
// user sees it, not twice).
void shown(QAbstractItemView* grid, const PaintCount& before, int paintsBefore) {
  if (before.paints == paintsBefore) grid->viewport()->repaint();
}

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

bool run(const dxbench::EngineRun& e) {
  QTextStream& out = e.out;
  if (!e.args.isEmpty()) otherLines = std::max(0, e.args.front().toInt());
  dx::ScopedRecordingMessages msgs;
  dxbench::openSession(e.root.company());
  dx::Firma& f = dx::firma();
  f.AktivnaGodina = 2013;
  f.RabotenDatum = QDate(2013, 12, 31);
  f.ProfilFirma = "ProfilOsnoven";
  QSqlDatabase db = dx::bazaFirma();
  QElapsedTimer fillTime;
  fillTime.start();
  if (!fill(db)) return false;
  dxbench::settleAfterLoad(db);
  out << "filled " << kBig + otherLines << " journal and " << kBig + otherLines << " stock lines in "
      << fillTime.elapsed() / 1000 << " s\n";
  const bool server = e.root.engine() == dx::Engine::Postgres;
  const double saveLimit = server ? kSaveLimitServer : kSaveLimitFiles;
  dx::finance::registerFinanceWindows();
  dx::materials::registerMaterialsWindows();
  Bare bare(db);
  QStringList missed;
  // Prints a step beside its bare SQL against the limit.
  auto compare = [&](const QString& label, double ms, double bareMs, double limit) {
    const double ratio = bareMs > 0 ? ms / bareMs : 0;
    const bool over = bareMs <= 0 || ratio > limit;
    if (over) missed << label;
    out << label << ": " << QString::number(ms, 'f', 2) << " ms, bare SQL " << QString::number(bareMs, 'f', 2)
        << " ms, " << QString::number(ratio, 'f', 2) << "x" << (over ? QString("  MISSED (limit %1x)").arg(limit)
                                                                       : QString("  (limit %1x)").arg(limit))
        << "\n";
    out.flush();
    e.figures.emplace_back(label, ms);
    e.figures.emplace_back(label + ", bare SQL", bareMs);
    instructionsOf(label);
  };

  // The first window pays for Qt's own start, as the main window does in the program.
  dx::showWindow<dx::finance::FrmNalog>("frmNalog");
  dx::closeAllWindows();
  settle();

  // 1. The journal of 5,000 lines in the entry window: leaving the number
  //    box reads the lines, their names, the totals and the next number.
  {
    const QString sql = QString("SELECT %1 FROM dNalog WHERE nalVid = ? AND nalBroj = ? ORDER BY nalStavka DESC")
                            .arg(dx::finance::columnList());
    int rows = 0;
    dx::finance::FrmNalog* w = nullptr;
    const auto [ms, bareMs] = timedBeside(
        [&] { return bare.read(sql, {"BIG", "1"}, &rows); },
        [&] {
          dx::closeAllWindows();
          settle();
          w = dx::showWindow<dx::finance::FrmNalog>("frmNalog");
          w->activateWindow();
          settle();
          auto* kind = w->findChild<QLineEdit*>("txtVidNalog");
          auto* number = w->findChild<QLineEdit*>("txtBrojNalog");
          kind->setFocus();
          kind->setText("BIG");
          number->setFocus();
          settle();
          number->setText("1");
        },
        [&] {
          auto* paints = new PaintCount(w->grid()->viewport());
          w->findChild<QLineEdit*>("txtDatumNalog")->setFocus();
          QApplication::processEvents();
          shown(w->grid(), *paints, 0);
        });
    instructionsOf(QString("open a journal of %1 lines in its window").arg(kBig));
    {
      // Where the time goes: the kit's read of the lines with their names,
      // and the names' read alone; the rest is the window's (its boxes, its
      // grid laid out and painted).
      dx::doc::Document doc(w->document().def());
      const QVariantMap key{{dx::nalog::kVid, "BIG"}, {dx::nalog::kBroj, 1}};
      const auto names = [&] {
        return dx::finance::readJournalNames(db, doc.distinctValues(dx::nalog::kPartner),
                                             doc.distinctValues(dx::nalog::kPatnik));
      };
      const double kitMs = timed({}, [&] { doc.load(db, key, [&](const QSqlDatabase&) { names(); }); });
      const double linesMs = timed({}, [&] { doc.load(db, key); });
      const double namesMs = timed({}, [&] { names(); });
      // A read-only transaction with nothing in it: its BEGIN and COMMIT.
      const double txMs = timed({}, [&] { dx::Transaction tx(db, dx::TxMode::Deferred); tx.commit(); });
      CALLGRIND_ZERO_STATS;
      out << "  of which: the kit's read with the names " << QString::number(kitMs, 'f', 2)
          << " ms, without the names " << QString::number(linesMs, 'f', 2) << " ms, the names alone "
          << QString::number(namesMs, 'f', 2) << " ms, an empty transaction " << QString::number(txMs, 'f', 2)
          << " ms\n";
    }
    out << "  journal read: " << w->gridRows() << " lines in the grid, " << rows
        << " by the bare SQL; balance shown " << w->findChild<QLineEdit*>("txtSaldo")->text() << "\n";
    if (w->gridRows() != kBig) missed << "the journal's lines";
    compare(QString("open a journal of %1 lines in its window").arg(kBig), ms, bareMs, kJournalOpenLimit);
  }
  dx::closeAllWindows();
  settle();

  // 2. The stock document of 5,000 lines in the receipt window: leaving the
  //    number box reads its lines, their article names, its head and totals.
  {
    const QString sql = QString("SELECT %1 FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? "
                                "ORDER BY matStavka DESC")
                            .arg(dx::materials::materColumns().join(", "));
    int rows = 0;
    dx::materials::FrmPriemMat* w = nullptr;
    auto go = [&](const char* box) {
      w->findChild<QLineEdit*>(box)->setFocus(Qt::TabFocusReason);
      settle();
    };
    const auto [ms, bareMs] = timedBeside(
        [&] { return bare.read(sql, {"1", "1", kStockNumber}, &rows); },
        [&] {
          dx::closeAllWindows();
          settle();
          w = dx::showWindow<dx::materials::FrmPriemMat>(dx::materials::FrmPriemMat::kName);
          w->activateWindow();
          settle();
          go("txtSifMag");
          w->findChild<QLineEdit*>("txtSifMag")->setText("1");
          go("txtVidDok");
          w->findChild<QLineEdit*>("txtVidDok")->setText("1");
          go("txtBrojDok");
          w->findChild<QLineEdit*>("txtBrojDok")->setText(kStockNumber);
        },
        [&] {
          auto* grid = w->findChild<QTableView*>();
          auto* paints = grid ? new PaintCount(grid->viewport()) : nullptr;
          w->findChild<QLineEdit*>("txtDatum")->setFocus(Qt::TabFocusReason);
          QApplication::processEvents();
          if (grid) shown(grid, *paints, 0);
        });
    instructionsOf(QString("open a stock document of %1 lines in its window").arg(kBig));
    {
      // Where the time goes: Qt's SQL layer alone, and the kit's read.
      const double qtMs = timed({}, [&] {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(1);
        q.addBindValue(1);
        q.addBindValue(kStockNumber);
        q.exec();
        while (q.next())
          for (int c = 0; c < 34; ++c) q.value(c);
      });
      auto rules = std::make_shared<dx::materials::ReceiptRules>();
      dx::doc::Document doc(dx::materials::receiptDocumentDef(rules));
      const double kitMs = timed({}, [&] { doc.load(db, dx::materials::documentKey({1, 1, kStockNumber})); });
      CALLGRIND_ZERO_STATS;
      out << "  of which: Qt's SQL layer reading the rows " << QString::number(qtMs, 'f', 2) << " ms, the kit's read "
          << QString::number(kitMs, 'f', 2) << " ms\n";
    }
    out << "  stock document read: " << w->document().lineCount() << " lines in the window, " << rows
        << " by the bare SQL; without VAT " << w->findChild<QLineEdit*>("txtVkBezDDV")->text() << "\n";
    if (w->document().lineCount() != kBig) missed << "the stock document's lines";
    compare(QString("open a stock document of %1 lines in its window").arg(kBig), ms, bareMs, kOpenLimit);
  }
  dx::closeAllWindows();
  settle();

  // 3. A line saved into the journal: the journal writer's add with its
  //    checks (rights, period lock, codes, the line number), as the entry
  //    window saves it; beside it the bare insert of such a row.
  {
    const QString insert = QString("INSERT INTO dNalog (%1) VALUES (%2)")
                               .arg(dx::finance::columnList(), QStringList(16, "?").join(", "));
    int n = 0;
    const double bareMs = bareMedian([&] {
      ++n;
      return bare.insert(insert, {"BIG", "2", QString::number(n), "2013-03-01", "10000", "1", "0", "F-1", "gola",
                                  "2013-03-01", "2013-03-01", "1000000", "0", "MKD", "0", "0"});
    });
    const dx::finance::Access access = dx::finance::Access::session();
    int refused = 0;
    const dx::ResultOf<dx::doc::AsRead> read = dx::finance::readJournalAsRead(db, "BIG", 1);
    if (!read) ++refused;
    const double ms = timed({}, [&] {
      dx::finance::JournalLine l;
      l.datum = QDate(2013, 3, 1);
      l.konto = "10000";
      l.partner = 25;
      l.patnik = 3;
      l.dolzi = dx::Money::fromDenars(100);
      if (!dx::finance::addLine(db, access, "BIG", 1, l, read.value)) ++refused;
    });
    if (refused > 0) {
      out << "  " << refused << " journal saves were REFUSED\n";
      missed << "journal saves";
    }
    compare("save a line into the journal", ms, bareMs, saveLimit);
  }

  // 4. A line saved into the stock document: the document model as the
  //    receipt window holds it, its save with the receipt's checks (rights,
  //    codes, posted guard, period lock, the document still as read).
  {
    dx::materials::MaterLine line;
    line.matMagacin = 1;
    line.matVidDok = 1;
    line.matPartner = 2;
    line.matPatnik = 1;
    line.matVidNalog = "PM";
    line.matDatum = line.matDospeva = line.matOrgDatum = QDate(2013, 3, 1);
    line.matOrgDokum = "F-1";
    line.matArtikal = "A0007";
    line.matEdm = "kom";
    line.matKolicina = 3;
    line.matGrupa = 10;
    line.matFaktCena = dx::Money::fromDenars(12);
    line.matDeviza = "MKD";
    const QString insert = QString("INSERT INTO dMater (%1) VALUES (%2)")
                               .arg(dx::materials::materColumns().join(", "), QStringList(34, "?").join(", "));
    auto rules = std::make_shared<dx::materials::ReceiptRules>();
    rules->rights = f.DozvoliKorisnik;
    rules->profil = f.ProfilFirma;
    rules->today = QDate(2013, 12, 31);
    rules->vidNalog = "PM";
    dx::doc::Document doc(dx::materials::receiptDocumentDef(rules));
    const QVariantMap key = dx::materials::documentKey({1, 1, kStockNumber});
    if (!doc.load(db, key)) return false;
    // The bare inserts and the saves in turn, a few rounds of each, so that
    // a server busy with other work weighs on both alike.  A bare row is
    // another station's write to the model: it reads the document again,
    // untimed, before its saves (else the first would read it back, as it
    // must).
    int n = 0;
    int refused = 0;
    std::vector<double> saveRounds, bareRounds;
    for (int round = 0; round < kSaveRounds; ++round) {
      bareRounds.push_back(bareMedian([&] {
        dx::materials::MaterLine l = line;
        l.matBrojDok = "00002/99";
        l.matStavka = ++n;
        QStringList values;
        for (const QVariant& v : dx::materials::materValues(l)) values << v.toString();
        return bare.insert(insert, values);
      }));
      if (!doc.load(db, key)) return false;
      saveRounds.push_back(timed({}, [&] {
        dx::materials::MaterLine l = line;
        l.matBrojDok = kStockNumber;
        l.matStavka = static_cast<int>(doc.proposedLineNumber());
        doc.addLine(dx::materials::toDocLine(l));
        if (!doc.save(db)) {
          ++refused;
          doc.revert();
        }
      }));
    }
    const double ms = dxbench::median(saveRounds);
    const double bareMs = std::any_of(bareRounds.begin(), bareRounds.end(), [](double b) { return b < 0; })
                              ? -1
                              : dxbench::median(bareRounds);
    if (refused > 0) {
      out << "  " << refused << " stock saves were REFUSED\n";
      missed << "stock saves";
    }
    compare("save a line into the stock document", ms, bareMs, saveLimit);
  }

  out << (missed.isEmpty() ? QString("every limit met on %1\n").arg(dxbench::engineName(e.root.engine()))
                           : QString("MISSED on %1: %2\n").arg(dxbench::engineName(e.root.engine()), missed.join(", ")));
  out.flush();
  dx::closeAllWindows();
  return true;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
