// The posting window at volume: two million lines of dMater and a million
// and a half of dNalog.  Listing store 1, kind 41 for a year (20,000
// invoices, all but 20 in the journal) beside their journals on 31000,
// under 1 s; the run that then posts the 20 unposted invoices, each in its
// own transaction through the journal writer, under 1 s.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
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

  const QDate first(2013, 1, 1);
  {
    dxbench::RowInserter ins(db, "dMater",
                             {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matDospeva",
                              "matPartner", "matPatnik", "matOrgDokum", "matArtikal", "matKolicina", "matGrupa",
                              "matFaktCena", "matProdazna", "matDanok", "matTarifa", "matProcent"});
    auto put = [&](int store, int kind, const QString& broj, int stavka, const QDate& d, int partner, const Line& l) {
      return ins.add({store, kind, broj, stavka, dx::value::dateToDb(d), dx::value::dateToDb(d.addDays(30)), partner,
                      1 + partner % 5, QString("ORG-%1").arg(partner), QString("A%1").arg(stavka * 13 % 5000), l.kol,
                      12, dx::Money::fromDouble(l.fakt).toDb(), dx::Money::fromDouble(l.prod).toDb(),
                      dx::Money::fromDouble(l.prod * 0.18).toDb(), 1, 18.0});
    };
    for (int n = 1; n <= kInvoices; ++n)
      for (int s = 1; s <= kLinesPerInvoice; ++s)
        if (!put(1, 41, invoiceNumber(n), s, first.addDays((n - 1) * 365 / kInvoices), 2 + n % 50, lineOf(n, s)))
          return false;
    // The rest: other stores and kinds, and receipts of store 1.
    for (int i = kInvoices * kLinesPerInvoice; i < kStockLines; ++i) {
      const int doc = i / 10;
      const int store = i % 4 == 0 ? 1 : 2 + i % 8;
      const int kind = store == 1 ? 1 : (i % 3 == 0 ? 1 : i % 3 == 1 ? 41 : 3);
      if (!put(store, kind, QString("%1/13").arg(doc, 6, 10, QChar('0')), i % 10 + 1, first.addDays(doc % 365),
               2 + doc % 50, lineOf(doc, i % 10)))
        return false;
    }
    if (!ins.finish()) return false;
  }

  {
    dxbench::RowInserter ins(db, "dNalog",
                             {"nalVid", "nalBroj", "nalStavka", "nalDatum", "nalKonto", "nalDokument", "nalPartner",
                              "nalPatnik", "nalDolzi", "nalPobaruva"});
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
      const QDate d = first.addDays((n - 1) * 365 / kInvoices);
      const QString doc = invoiceNumber(n);
      const int partner = 2 + n % 50;
      if (!put("F", n, 1, d, "12000", doc, partner, prod + danok, {}) ||
          !put("F", n, 2, d, "74001", doc, partner, {}, prod) || !put("F", n, 3, d, "23001", doc, partner, {}, danok) ||
          !put("F", n, 4, d, "70100", doc, partner, fakt, {}) || !put("F", n, 5, d, "31000", doc, partner, {}, fakt))
        return false;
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
        return false;
    }
    if (!ins.finish()) return false;
  }
  return tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const dxbench::BenchRoot root(dxbench::Options(argc, argv));
  if (!root.ok()) return 1;
  dxbench::openSession(root.company());
  dx::Firma& f = dx::firma();
  f.AktivnaGodina = 2013;
  f.RabotenDatum = QDate(2013, 12, 31);
  QSqlDatabase db = dx::bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db)) return 1;
  std::printf("filled %d stock lines and %d journal lines in %.1f s\n", kStockLines, kJournalLines,
              t.elapsed() / 1000.0);
  dxbench::settleAfterLoad(db);

  // The closing message of a run is recorded, not shown.
  dx::ScopedRecordingMessages messages;
  QTextStream out(stdout);
  dxbench::StepTimer timer(out, 5);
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
  const bool ok = timer.missed().isEmpty() && listed == kInvoices / kUnpostedEvery && posted == listed;
  if (listed != kInvoices / kUnpostedEvery) out << "  EXPECTED " << kInvoices / kUnpostedEvery << " listed\n";
  if (posted != qint64(listed)) out << "  EXPECTED every listed document posted\n";
  out << (ok ? "both limits met\n" : "a limit was MISSED\n");
  out.flush();
  dx::closeAllWindows();
  return ok ? 0 : 2;
}
