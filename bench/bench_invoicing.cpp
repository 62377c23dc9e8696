// Invoices at volume: two million lines of dMater.  The invoice review of
// one warehouse, kind 41 and a year (10,000 invoices, 100,000 lines) lists
// with its totals under 500 ms; copying a 300-line document into kind 41,
// with the stock test and a fresh average price per line, in one
// transaction, under 1 s.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "materials/core/doc_maintenance.h"
#include "materials/ui/frmfaktpreglmat.h"

namespace {

constexpr int kLines = 2000000;
constexpr int kInvoiceLines = 100000;  // store 1, kind 41, ten lines an invoice
constexpr int kReceiptLines = 300000;  // store 1, kind 1: the stock the invoices and the copy take
constexpr int kArticles = 5000;
constexpr int kCopyLines = 300;
constexpr qint64 kReviewLimitMs = 500;
constexpr qint64 kCopyLimitMs = 1000;
const char* const kSource = "90000/13";

bool fill(QSqlDatabase db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  for (int p = 2; p < 52; ++p)
    dx::exec(db, "INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (?, ?)", {p, QString("Kupuvac %1").arg(p)});
  for (int p = 1; p <= 5; ++p)
    dx::exec(db, "INSERT INTO dPatnik (patKluc, patIme) VALUES (?, ?)", {p, QString("Patnik %1").arg(p)});
  for (int a = 0; a < kArticles; ++a)
    dx::exec(db, "INSERT INTO dArtikal (artKluc, artOpis, artTarifa, artGrupa, artEdm) VALUES (?, ?, 1, 10, 'kom')",
             {QString("A%1").arg(a, 4, 10, QChar('0')), QString("Artikal %1").arg(a)});
  dx::exec(db, "INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1')");
  dx::exec(db, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (1, 'Priem', 'PM'), (41, 'Faktura', 'FA')");
  dxbench::RowInserter ins(db, "dMater",
                           {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matPartner", "matPatnik",
                            "matArtikal", "matKolicina", "matFaktCena", "matProdazna", "matDanok", "matZavTros",
                            "matGrupa", "matDeviza"});
  const QDate first(2013, 1, 1);
  auto put = [&](int store, int kind, const QString& broj, int stavka, const QDate& d, int partner, int patnik,
                 const QString& art, double kol, double fakt, double prod) {
    return ins.add({QVariant(store), QVariant(kind), QVariant(broj), QVariant(stavka), dx::value::dateToDb(d),
                    QVariant(partner), QVariant(patnik), QVariant(art), QVariant(kol),
                    dx::Money::fromDouble(fakt).toDb(), dx::Money::fromDouble(prod).toDb(),
                    dx::Money::fromDouble(prod * 0.18).toDb(), dx::Money::fromDouble(fakt / 10).toDb(), QVariant(10),
                    QVariant("MKD")});
  };
  for (int i = 0; i < kLines; ++i) {
    const QString art = QString("A%1").arg(i % kArticles, 4, 10, QChar('0'));
    const double fakt = 10 + i % 90;
    bool ok;
    if (i < kInvoiceLines) {
      const int doc = i / 10;
      ok = put(1, 41, QString("%1/13").arg(doc + 1, 5, 10, QChar('0')), i % 10 + 1, first.addDays(doc % 365),
               2 + doc % 50, 1 + doc % 5, art, 1 + i % 3, fakt, fakt * 1.3);
    } else if (i < kInvoiceLines + kReceiptLines) {
      const int doc = (i - kInvoiceLines) / 10;
      ok = put(1, 1, QString("%1/13").arg(doc + 1, 5, 10, QChar('0')), i % 10 + 1, first.addDays(doc % 365), 2, 1,
               art, 50, fakt, 0);
    } else {
      ok = put(2 + i % 8, i % 3 == 0 ? 1 : i % 3 == 1 ? 2 : 40, QString::number(i).rightJustified(7, '0'), 1,
               first.addDays(i % 365), 2, 1, art, 1 + i % 7, fakt, fakt * 1.2);
    }
    if (!ok) return false;
  }
  // The document copied: a receipt of 300 articles.
  for (int i = 0; i < kCopyLines; ++i)
    if (!put(1, 1, kSource, i + 1, QDate(2013, 6, 1), 2, 1, QString("A%1").arg(i * 7, 4, 10, QChar('0')), 5,
             20 + i % 30, 0))
      return false;
  return ins.finish() && tx.commit();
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
  std::printf("filled %d stock lines in %.1f s\n", kLines + kCopyLines, t.elapsed() / 1000.0);
  dxbench::settleAfterLoad(db);

  QTextStream out(stdout);
  dxbench::StepTimer timer(out, 5);
  dx::materials::registerInvoiceReviewWindow();
  auto* w = dx::showWindow<dx::materials::FrmFaktPreglMat>(dx::materials::FrmFaktPreglMat::kName);
  w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
  w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
  timer.measure("invoice review of store 1, kind 41, 2013, with its totals", kReviewLimitMs, {},
                [&] { w->prikazi(); });
  {
    dx::materials::InvoiceReviewFilter filter;
    filter.od = QDate(2013, 1, 1);
    filter.doDatum = QDate(2013, 12, 31);
    timer.measure("  of which the list query run and read once", kReviewLimitMs, {},
                  [&] { dx::materials::invoiceReviewTotals(db, filter); });
  }
  out << "  listed " << w->totals().count << " invoices, sale value with VAT "
      << dx::value::amount(w->totals().prodazna) << "\n";

  const dx::materials::DocKey target{1, 41, "90000/13"};
  dx::materials::CopyOutcome copy;
  timer.measure(
      "copy of a 300-line receipt into kind 41 (stock test, fresh average per line)", kCopyLimitMs,
      [&] {
        dx::exec(db, "DELETE FROM dMater WHERE matMagacin = 1 AND matVidDok = 41 AND matBrojDok = ?", {target.broj});
      },
      [&] {
        copy = dx::materials::copyDocument(db, f.DozvoliKorisnik, dx::materials::kInvoiceRights, {1, 1, kSource},
                                           {target, 2, QDate(2013, 12, 31), QDate(2013, 12, 31)});
      });
  out << "  copy " << (copy.result.isOk() ? "written" : "REFUSED: " + copy.result.message()) << ", " << copy.written
      << " lines\n";
  for (const dx::materials::CopyMessage& m : copy.messages) out << "    " << m.text << "\n";
  const bool ok = timer.missed().isEmpty() && copy.result.isOk() && copy.written == kCopyLines;
  out << (ok ? "both limits met\n" : "a limit was MISSED\n");
  out.flush();
  dx::closeAllWindows();
  return ok ? 0 : 2;
}
