// The posting window at volume: two million lines of dMater and a million
// and a half of dNalog.  Listing store 1, kind 41 for a year (20,000
// invoices, all but 20 in the journal) beside their journals on 31000,
// under 1 s; the run that then posts the 20 unposted invoices, under 1 s.
// Then the posting run of a month: January's 1,699 invoices unposted,
// listed and posted, each in its own transaction through the journal
// writer, beside its floor: the same journal rows written by bare SQL (the
// engine's own client library), a transaction per invoice with the
// statements an invoice needs (its lines read, its journal lines inserted),
// at most 1.5x on files and 2x on the server; and, for information, beside
// the same inserts in one transaction.  The rows the run writes are
// compared with those the floor writes before anything is timed.
//
//   bench_posting [--engine files|pg|both] [--pg-host HOST] [--pg-user USER] [--rounds N]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>
#include <set>

#include <QCryptographicHash>

#include "bare_sql.h"
#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/db/bulk_insert.h"
#include "common/core/db/db.h"
#include "common/core/db/kept_sums.h"
#include "common/core/db/sql_functions.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "finance/core/journal_table.h"
#include "posting/ui/frmknizi1.h"

namespace {

constexpr int kStockLines = 2000000;
constexpr int kJournalLines = 1500000;
constexpr int kInvoices = 20000;        // store 1, kind 41, 2013
constexpr int kLinesPerInvoice = 5;
constexpr int kUnpostedEvery = 1000;    // invoices 1000, 2000, ... have no journal: 20
constexpr int kJournalLinesPerInvoice = 5;
constexpr qint64 kListLimitMs = 1000;
constexpr qint64 kPostLimitMs = 1000;
constexpr double kRunLimitFiles = 1.5;
constexpr double kRunLimitServer = 2.0;
constexpr int kRuns = 5;
const QDate kYear(2013, 1, 1);

// The invoice's date: the year's days spread over the invoices.
QDate invoiceDate(int n) { return kYear.addDays((n - 1) * 365 / kInvoices); }

QString invoiceNumber(int n) { return QString("%1/13").arg(n, 5, 10, QChar('0')); }
bool unposted(int n) { return n % kUnpostedEvery == 0; }

// An invoice line: quantity, purchase and sale price, VAT at 18 %.
struct Line {
  double kol, fakt, prod;
};
Line lineOf(int invoice, int stavka) {
  const double fakt = 10 + (invoice * 7 + stavka) % 90;
  return {double(1 + stavka % 3), fakt, fakt * 1.5};
}

// A statement of the set-up; a failure is printed.
bool run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
  QSqlQuery q = dx::exec(db, sql, values);
  if (!q.lastError().isValid()) return true;
  std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
  return false;
}

// The volume in one transaction, the way a take-over writes it: the
// indexes of dMater and dNalog that no key stands behind set aside and made
// again once the rows are in, the rows through the bulk writer (a file's
// statement stepped row by row under a large page cache, a server's copy
// format), the journal's kept sums per account, kind and day on a file
// added in one statement after its lines, with its row triggers paused.
// The rows are those a statement of values per row would write.
bool fill(QSqlDatabase db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  QStringList accounts = {"12000", "31000", "66000", "70100", "76904", "46903", "22000", "10000"};
  for (int t = 0; t <= 9; ++t)
    for (const char* stem : {"7400", "7420", "2300", "6640"}) accounts << QString(stem) + QString::number(t);
  for (const QString& k : accounts)
    if (!run(db, "INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, "Konto " + k})) return false;
  for (int p = 2; p <= 51; ++p)
    if (!run(db, "INSERT INTO dDobkup (dobKluc, dobIme1, dobRabat2) VALUES (?, ?, 0)",
             {p, QString("Kupuvac %1").arg(p)}))
      return false;
  for (int p = 1; p <= 5; ++p)
    if (!run(db, "INSERT INTO dPatnik (patKluc, patIme) VALUES (?, ?)", {p, QString("Edinica %1").arg(p)})) return false;
  for (int s = 1; s <= 9; ++s)
    if (!run(db, "INSERT INTO dDelObj (delKluc, delIme) VALUES (?, ?)", {s, QString("Magacin %1").arg(s)})) return false;
  if (!run(db, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (1, 'Priem', 'PRIEM'), (41, 'Fakturi', 'F'), "
               "(3, 'Povratnici', 'F')"))
    return false;

  auto failed = [](const char* what, const QSqlError& e) {
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(e.text()));
    return false;
  };
  const dx::LargerPageCache cache(db, 1024);
  dx::IndexesSetAside stockIndexes, journalIndexes;
  if (QSqlError e; !stockIndexes.takeOff(db, "dMater", &e) || !journalIndexes.takeOff(db, "dNalog", &e))
    return failed("indexes set aside", e);

  const QDate first = kYear;
  {
    dx::BulkInsert ins(db, "dMater",
                       {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matDospeva", "matPartner",
                        "matPatnik", "matOrgDokum", "matArtikal", "matKolicina", "matGrupa", "matFaktCena",
                        "matProdazna", "matDanok", "matTarifa", "matProcent"},
                       dx::BulkInsert::Between::Nothing, dx::BulkInsert::Statistics::ByCaller);
    auto put = [&](int store, int kind, const QString& broj, int stavka, const QDate& d, int partner, const Line& l) {
      return ins.add({store, kind, broj, stavka, dx::value::dateToDb(d), dx::value::dateToDb(d.addDays(30)), partner,
                      1 + partner % 5, QString("ORG-%1").arg(partner), QString("A%1").arg(stavka * 13 % 5000), l.kol,
                      12, dx::Money::fromDouble(l.fakt).toDb(), dx::Money::fromDouble(l.prod).toDb(),
                      dx::Money::fromDouble(l.prod * 0.18).toDb(), 1, 18.0});
    };
    for (int n = 1; n <= kInvoices; ++n)
      for (int s = 1; s <= kLinesPerInvoice; ++s)
        if (!put(1, 41, invoiceNumber(n), s, invoiceDate(n), 2 + n % 50, lineOf(n, s)))
          return failed("dMater", ins.error());
    // The rest: other stores and kinds, and receipts of store 1.
    for (int i = kInvoices * kLinesPerInvoice; i < kStockLines; ++i) {
      const int doc = i / 10;
      const int store = i % 4 == 0 ? 1 : 2 + i % 8;
      const int kind = store == 1 ? 1 : (i % 3 == 0 ? 1 : i % 3 == 1 ? 41 : 3);
      if (!put(store, kind, QString("%1/13").arg(doc, 6, 10, QChar('0')), i % 10 + 1, first.addDays(doc % 365),
               2 + doc % 50, lineOf(doc, i % 10)))
        return failed("dMater", ins.error());
    }
    if (!ins.flush()) return failed("dMater", ins.error());
  }

  {
    const dx::KeptSumsPause paused(db);
    const qint64 before = paused.paused() ? dx::scalar(db, "SELECT COALESCE(MAX(rowid), 0) FROM dNalog").toLongLong() : 0;
    dx::BulkInsert ins(db, "dNalog",
                       {"nalVid", "nalBroj", "nalStavka", "nalDatum", "nalKonto", "nalDokument", "nalPartner",
                        "nalPatnik", "nalDolzi", "nalPobaruva"},
                       dx::BulkInsert::Between::Nothing, dx::BulkInsert::Statistics::ByCaller);
    auto put = [&](const QString& vid, qint64 broj, int stavka, const QDate& d, const QString& konto,
                   const QString& dokument, int partner, dx::Money dolzi, dx::Money pobaruva) {
      return ins.add({vid, broj, stavka, dx::value::dateToDb(d), konto, dokument, partner, 1 + partner % 5,
                      dolzi.toDb(), pobaruva.toDb()});
    };
    int written = 0;
    // The journals of the posted invoices: customer, revenue, VAT, cost, stock.
    for (int n = 1; n <= kInvoices; ++n) {
      if (unposted(n)) continue;
      dx::Money prod, danok, fakt;
      for (int s = 1; s <= kLinesPerInvoice; ++s) {
        const Line l = lineOf(n, s);
        prod += dx::Money::fromDouble(l.prod * l.kol);
        danok += dx::Money::fromDouble(l.prod * 0.18 * l.kol);
        fakt += dx::Money::fromDouble(l.fakt * l.kol);
      }
      const QDate d = invoiceDate(n);
      const QString doc = invoiceNumber(n);
      const int partner = 2 + n % 50;
      if (!put("F", n, 1, d, "12000", doc, partner, prod + danok, {}) ||
          !put("F", n, 2, d, "74001", doc, partner, {}, prod) || !put("F", n, 3, d, "23001", doc, partner, {}, danok) ||
          !put("F", n, 4, d, "70100", doc, partner, fakt, {}) || !put("F", n, 5, d, "31000", doc, partner, {}, fakt))
        return failed("dNalog", ins.error());
      written += kJournalLinesPerInvoice;
    }
    // The rest: the journals of other stores' invoices on 12000 and of
    // other kinds on other accounts.
    const char* const kinds[] = {"F", "PRIEM", "K", "B"};
    const char* const others[] = {"22000", "10000", "66000", "31000", "74001", "23001"};
    for (int i = 0; written < kJournalLines; ++i, ++written) {
      const QString vid = kinds[i % 4];
      const qint64 broj = 100000 + i / 6;
      const QString konto = vid == "F" && i % 2 == 0 ? QString("12000") : QString(others[i % 6]);
      const dx::Money a = dx::Money::fromDouble(100 + i % 9000);
      if (!put(vid, broj, i % 6 + 1, first.addDays(i % 365), konto, QString("M%1/13").arg(i / 6, 7, 10, QChar('0')),
               2 + i % 50, i % 2 ? a : dx::Money(), i % 2 ? dx::Money() : a))
        return failed("dNalog", ins.error());
    }
    if (!ins.flush()) return failed("dNalog", ins.error());
    if (QSqlError e; paused.paused() &&
                     !dx::addKeptSums(db, dx::nalog::keptDays(), "(SELECT * FROM dNalog WHERE rowid > ?)", {before}, &e))
      return failed("the journal's kept sums", e);
  }
  // A server builds the indexes in more memory than a session's default
  // (for this transaction only).
  if (dx::Dialect::of(db).isServer() && !run(db, "SELECT set_config('maintenance_work_mem', '256MB', true)"))
    return false;
  if (QSqlError e; !stockIndexes.putBack(&e) || !journalIndexes.putBack(&e)) return failed("indexes put back", e);
  return tx.commit();
}

const char* const kStockColumns =
    "matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, matPatnik, matOrgDokum, "
    "matArtikal, matKolicina, matGrupa, matFaktCena, matProdazna, matDanok, matDevCena, matTarifa, matProcent";
const char* const kJournalColumns =
    "nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument, nalOpis, nalDatIzd, "
    "nalDatDos, nalDolzi, nalPobaruva, nalDeviza, nalDevDolzi, nalDevPobaruva";

// The month's journals: kind F, numbers 1 to the month's last invoice.
QString monthJournals(int last) { return QString("nalVid = 'F' AND nalBroj >= 1 AND nalBroj <= %1").arg(last); }

// The floor of the run: per invoice its lines read and its journal rows
// inserted in one statement, in a transaction of its own (`perInvoice`),
// or every invoice's insert in one transaction.
struct Floor {
  struct Invoice {
    QStringList readParams;
    QString insert;
    QStringList values;
  };
  std::vector<Invoice> invoices;
  QString read;

  double write(dxbench::Bare& bare, bool server, bool perInvoice) const {
    const QString begin = server ? "BEGIN" : "BEGIN IMMEDIATE";
    QElapsedTimer t;
    t.start();
    if (!perInvoice && !bare.run(begin)) return -1;
    for (const Invoice& i : invoices) {
      if (perInvoice) {
        int rows = 0;
        if (!bare.run(begin) || bare.read(read, i.readParams, &rows) < 0 || rows == 0) return -1;
      }
      if (!bare.write(i.insert, i.values)) return -1;
      if (perInvoice && !bare.run("COMMIT")) return -1;
    }
    if (!perInvoice && !bare.run("COMMIT")) return -1;
    return t.nsecsElapsed() / 1e6;
  }
};

// The floor's statements for the journal rows `rows` (ordered by number and
// line), read as texts.
Floor floorOf(const std::vector<QStringList>& rows) {
  Floor f;
  f.read = QString("SELECT %1 FROM dMater WHERE matVidDok = ? AND matBrojDok = ? AND matMagacin = ? AND matDatum >= ? "
                   "AND matDatum <= ? ORDER BY matMagacin, matStavka")
               .arg(kStockColumns);
  const QString row = "(" + QStringList(16, "?").join(", ") + ")";
  for (size_t i = 0; i < rows.size();) {
    size_t j = i;
    Floor::Invoice inv;
    int count = 0;
    while (j < rows.size() && rows[j][1] == rows[i][1]) {
      inv.values << rows[j];
      ++count;
      ++j;
    }
    inv.insert = QString("INSERT INTO dNalog (%1) VALUES %2").arg(kJournalColumns, QStringList(count, row).join(", "));
    const int n = rows[i][1].toInt();
    inv.readParams = {"41", invoiceNumber(n), "1", dx::value::dateToDb(QDate(2013, 1, 1)).toString(),
                      dx::value::dateToDb(QDate(2013, 1, 31)).toString()};
    f.invoices.push_back(std::move(inv));
    i = j;
  }
  return f;
}

QString checksum(const std::vector<QStringList>& rows) {
  QCryptographicHash h(QCryptographicHash::Md5);
  for (const QStringList& r : rows) h.addData(r.join(QChar(0x1f)).toUtf8() + "\n");
  return QString::fromLatin1(h.result().toHex().left(12));
}

bool runBench(const dxbench::EngineRun& e) {
  QTextStream& out = e.out;
  dxbench::openSession(e.root.company());
  dx::Firma& f = dx::firma();
  f.AktivnaGodina = 2013;
  f.RabotenDatum = QDate(2013, 12, 31);
  f.ProfilFirma = "ProfilOsnoven";
  QSqlDatabase db = dx::bazaFirma();
  const bool server = e.root.engine() == dx::Engine::Postgres;
  QElapsedTimer t;
  t.start();
  if (!fill(db)) return false;
  out << "filled " << kStockLines << " stock lines and " << kJournalLines << " journal lines in "
      << QString::number(t.elapsed() / 1000.0, 'f', 1) << " s\n";
  out.flush();
  dxbench::settleAfterLoad(db);

  // The closing message of a run is recorded, not shown.
  dx::ScopedRecordingMessages messages;
  dxbench::StepTimer timer(out, 5, &e.figures);
  QStringList missed;
  dx::posting::registerPostingWindows();
  auto* w = dx::showWindow<dx::posting::FrmKnizi1>(dx::posting::FrmKnizi1::kName);
  auto box = [&](const char* n) { return w->findChild<QLineEdit*>(n); };
  box("txtMagacin1")->setText("1");
  box("txtVidDok1")->setText("41");
  box("txtDatPoc")->setText("01-01-2013");
  box("txtDatZav")->setText("31-12-2013");
  // Purchase prices and the account the window proposes for kind 41 (31000).
  w->findChild<QRadioButton*>("optNabavna")->setChecked(true);
  auto list = [&] { w->prikazi(); };
  timer.measure("list of store 1, kind 41, 2013 (20,000 invoices) beside their journals on 31000", kListLimitMs,
                {}, list);
  const size_t listed = w->listing().rows.size();
  out << "  listed " << listed << " documents, stock " << dx::value::amount(w->listing().vkupnoMater) << ", journal "
      << dx::value::amount(w->listing().vkupnoNalog) << "\n";

  // Each run starts from a fresh listing with the 20 unposted again.
  auto unpost = [&] {
    dx::exec(db, "DELETE FROM dNalog WHERE nalVid = 'F' AND nalBroj >= 1000 AND nalBroj <= 20000 AND "
                 "nalBroj - 1000 * (nalBroj / 1000) = 0");
    list();
  };
  timer.measure("post of the 20 unposted invoices", kPostLimitMs, unpost, [&] {
    messages.clear();
    w->kontiraj();
  });
  const qint64 posted =
      dx::scalar(db, "SELECT COUNT(DISTINCT nalBroj) FROM dNalog WHERE nalVid = 'F' AND nalBroj >= 1000 AND "
                     "nalBroj <= 20000 AND nalBroj - 1000 * (nalBroj / 1000) = 0")
          .toLongLong();
  out << "  " << posted << " journals written; closing message: " << messages.lastText() << "\n";
  if (listed != kInvoices / kUnpostedEvery) missed << QString("EXPECTED %1 listed").arg(kInvoices / kUnpostedEvery);
  if (posted != qint64(listed)) missed << "EXPECTED every listed document posted";
  missed << timer.missed();

  // ---- the posting run of a month ----------------------------------------------------
  int lastOfMonth = 0;
  while (invoiceDate(lastOfMonth + 1).month() == 1) ++lastOfMonth;
  box("txtDatZav")->setText("31-01-2013");
  dxbench::Bare bare(db);
  const QString monthRows =
      QString("SELECT %1 FROM dNalog WHERE %2 ORDER BY nalBroj, nalStavka").arg(kJournalColumns, monthJournals(lastOfMonth));
  // On files the deleted rows' pages are written back into the database
  // at once: neither the run nor its floor meets the checkpoint of the
  // delete before them.
  auto unpostMonth = [&] {
    return bare.run("DELETE FROM dNalog WHERE " + monthJournals(lastOfMonth)) &&
           (server || bare.run("PRAGMA wal_checkpoint(TRUNCATE)"));
  };
  auto postMonth = [&] {
    messages.clear();
    w->kontiraj();
  };
  // The run once: the rows it writes are the floor's.
  if (!unpostMonth()) return false;
  list();
  const size_t monthListed = w->listing().rows.size();
  postMonth();
  const std::vector<QStringList> runRows = bare.rows(monthRows, {});
  const QString closing = messages.lastText();
  std::set<QString> journals;
  for (const QStringList& r : runRows) journals.insert(r[1]);
  out << "  the month: " << monthListed << " invoices listed, " << journals.size() << " journals of "
      << runRows.size() << " lines written (checksum " << checksum(runRows) << "); closing message: "
      << QString(closing).replace('\n', ' ') << "\n";
  if (monthListed != size_t(lastOfMonth) || journals.size() != size_t(lastOfMonth)) {
    out << "  EXPECTED " << lastOfMonth << " invoices listed and posted\n";
    return false;
  }
  const Floor floor = floorOf(runRows);
  // The floor writes the same rows, both ways.
  for (const bool perInvoice : {true, false}) {
    if (!unpostMonth() || floor.write(bare, server, perInvoice) < 0) return false;
    if (bare.rows(monthRows, {}) != runRows) {
      out << "  the floor's journal rows DIFFER from the run's\n";
      return false;
    }
  }

  std::vector<double> oneTransaction;
  const dxbench::Pair p = dxbench::timedBeside(
      [&] {
        if (!unpostMonth()) return -1.0;
        const double ms = floor.write(bare, server, true);
        if (!unpostMonth()) return -1.0;
        oneTransaction.push_back(floor.write(bare, server, false));
        return unpostMonth() ? ms : -1.0;
      },
      list, postMonth, kRuns);
  if (bare.rows(monthRows, {}) != runRows || messages.lastText() != closing) {
    out << "  the timed runs wrote OTHER journal rows or closed with another message\n";
    return false;
  }
  const double limit = server ? kRunLimitServer : kRunLimitFiles;
  const double oneMs = dxbench::median(oneTransaction);
  const double ratio = p.bareMs > 0 ? p.ms / p.bareMs : 0;
  const bool over = p.bareMs <= 0 || ratio > limit;
  const QString label = QString("posting run of a month (%1 invoices, %2 journal lines)").arg(lastOfMonth).arg(runRows.size());
  if (over) missed << label;
  out << label << ": " << QString::number(p.ms, 'f', 0) << " ms, bare SQL " << QString::number(p.bareMs, 'f', 0)
      << " ms, " << QString::number(ratio, 'f', 2) << "x"
      << (over ? QString("  MISSED (limit %1x)").arg(limit) : QString("  (limit %1x)").arg(limit)) << "\n";
  out << "  beside the same inserts in one transaction: " << QString::number(oneMs, 'f', 0) << " ms, "
      << QString::number(oneMs > 0 ? p.ms / oneMs : 0, 'f', 2) << "x (for information)\n";
  e.figures.emplace_back(label, p.ms);
  e.figures.emplace_back(label + ", bare SQL", p.bareMs);
  e.figures.emplace_back(label + ", one transaction", oneMs);

  out << (missed.isEmpty() ? QString("every limit met on %1\n").arg(dxbench::engineName(e.root.engine()))
                           : QString("MISSED on %1: %2\n").arg(dxbench::engineName(e.root.engine()), missed.join(", ")));
  out.flush();
  dx::closeAllWindows();
  return true;  // a limit missed is said above; the run itself went through
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }

