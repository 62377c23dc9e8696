// The take-over window at volume: two million lines of dMater (5,000
// articles in 6 stores) and a million and a half of dNalog.  Taking over 100
// warehouse invoices of store 1 (3,000 lines, none with a purchase price,
// so that every line walks its article's stock for the moving average), a
// transaction per document, under 5 s.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "posting/ui/frmknizi.h"
#include "posting/ui/frmknizi1.h"

namespace {

constexpr int kStockLines = 2000000;
constexpr int kJournalLines = 1500000;
constexpr int kArticles = 5000;
constexpr int kStores = 6;
constexpr int kInvoices = 100;
constexpr int kLinesPerInvoice = 30;
constexpr qint64 kTakeOverLimitMs = 5000;

QString article(int a) { return QString("A%1").arg(a, 4, 10, QChar('0')); }
QString invoiceNumber(int n) { return QString("T%1/13").arg(n, 5, 10, QChar('0')); }

bool run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
  QSqlQuery q = dx::exec(db, sql, values);
  if (!q.lastError().isValid()) return true;
  std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
  return false;
}

bool fill(QSqlDatabase db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  for (int s = 1; s <= 9; ++s)
    if (!run(db, "INSERT INTO dDelObj (delKluc, delIme) VALUES (?, ?)", {s, QString("Magacin %1").arg(s)})) return false;
  if (!run(db, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (1, 'Priem', 'PRIEM'), (41, 'Fakturi', 'F')"))
    return false;
  const QDate first(2013, 1, 1);
  {
    dxbench::RowInserter ins(db, "dMater",
                             {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matDospeva",
                              "matPartner", "matArtikal", "matKolicina", "matGrupa", "matFaktCena", "matZavTros",
                              "matProdazna", "matDanok", "matTarifa"});
    // Each article in each store: receipts, and issues (one line in four)
    // at the price of their day, through the year.
    for (int i = 0; i < kStockLines; ++i) {
      const int doc = i / 10;
      const int a = i % kArticles;
      const int store = 1 + (i / kArticles) % kStores;
      const bool issue = (i / (kArticles * kStores)) % 4 == 3;
      const double fakt = 50 + (a * 7 + i / kArticles) % 100;
      if (!ins.add({store, issue ? 41 : 1, QString("%1/13").arg(doc, 6, 10, QChar('0')), i % 10 + 1,
                    dx::value::dateToDb(first.addDays((i / (kArticles * kStores)) % 360)),
                    dx::value::dateToDb(first.addDays(30)), 2 + doc % 50, article(a), double(1 + i % 5), 12,
                    dx::Money::fromDouble(fakt).toDb(), dx::Money::fromDouble(issue ? 0 : 2).toDb(),
                    dx::Money::fromDouble(fakt * 1.5).toDb(), dx::Money::fromDouble(fakt * 0.27).toDb(), 1}))
        return false;
    }
    if (!ins.finish()) return false;
  }
  {
    dxbench::RowInserter ins(db, "dNalog",
                             {"nalVid", "nalBroj", "nalStavka", "nalDatum", "nalKonto", "nalDokument", "nalPartner",
                              "nalDolzi", "nalPobaruva"});
    const char* const kinds[] = {"F", "PRIEM", "K", "FM"};
    const char* const accounts[] = {"22000", "31000", "66000", "70100", "74001", "23001"};
    for (int i = 0; i < kJournalLines; ++i) {
      const dx::Money a = dx::Money::fromDouble(100 + i % 9000);
      if (!ins.add({kinds[i % 4], 100000 + i / 6, i % 6 + 1, dx::value::dateToDb(first.addDays(i % 365)),
                    accounts[i % 6], QString("M%1/13").arg(i / 6, 7, 10, QChar('0')), 2 + i % 50,
                    (i % 2 ? a : dx::Money()).toDb(), (i % 2 ? dx::Money() : a).toDb()}))
        return false;
    }
    if (!ins.finish()) return false;
  }
  return tx.commit();
}

// The storekeeper's 100 invoices of store 1 in December: 30 lines each,
// no purchase price, articles spread over the catalogue.
bool fillCompanion(const QSqlDatabase& db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dxbench::RowInserter ins(db, "dMagac",
                           {"magMagacin", "magVidDok", "magBrojDok", "magStavka", "magDatum", "magDospeva",
                            "magPartner", "magOrgDatum", "magOrgDokum", "magArtikal", "magEdm", "magKolicina",
                            "magGrupa", "magFaktCena", "magProdazna", "magDanok", "magTarifa", "magProcent",
                            "magProfCentar"});
  const QDate d(2013, 12, 20);
  for (int n = 1; n <= kInvoices; ++n)
    for (int s = 1; s <= kLinesPerInvoice; ++s)
      if (!ins.add({1, 41, invoiceNumber(n), s, dx::value::dateToDb(d), dx::value::dateToDb(d.addDays(15)), 2 + n % 50,
                    dx::value::dateToDb(d), " ", article((n * 37 + s * 101) % kArticles), "kom", 1.0, 12,
                    dx::Money().toDb(), dx::Money::fromDenars(200).toDb(), dx::Money::fromDenars(36).toDb(), 1, 18.0,
                    " "}))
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
  const QString companion = dx::companionPath(root.company());
  QString err;
  if (!dx::schema::createDatabase(dx::schema::DbKind::Company, companion, &err)) {
    std::fprintf(stderr, "%s\n", qPrintable(err));
    return 1;
  }
  {
    if (!dx::openDatabase("bench_magacin", companion).ok) return 1;
    const bool ok = fillCompanion(QSqlDatabase::database("bench_magacin", false));
    dx::closeDatabase("bench_magacin");
    if (!ok) return 1;
  }
  std::printf("filled %d stock lines, %d journal lines and %d warehouse lines in %.1f s\n", kStockLines,
              kJournalLines, kInvoices * kLinesPerInvoice, t.elapsed() / 1000.0);
  dxbench::settleAfterLoad(db);

  QTextStream out(stdout);
  if (!dx::Dialect::of(db).isServer()) {
    // The cost walk reads the article's index alone.
    QSqlQuery plan(db);
    plan.exec("EXPLAIN QUERY PLAN SELECT matVidDok, matKolicina, matFaktCena, matZavTros, matRabatIzn FROM dMater "
              "WHERE matArtikal = 'A0001' AND matMagacin = 1 ORDER BY matDatum");
    while (plan.next()) out << "  plan of the cost walk: " << plan.value(3).toString() << "\n";
  }

  // The messages are recorded, not shown; no price is asked (every article
  // has stock), so a question would be a fault.
  dx::ScopedRecordingMessages messages;
  dxbench::StepTimer timer(out, 3);
  dx::posting::registerPostingWindows();
  auto* w = dx::showWindow<dx::posting::FrmKnizi>(dx::posting::FrmKnizi::kName);
  auto box = [&](const char* n) { return w->findChild<QLineEdit*>(n); };
  box("txtMagacin1")->setText("1");
  box("txtVidDok1")->setText("41");
  box("txtDatPoc")->setText("01-01-2013");
  box("txtDatZav")->setText("31-12-2013");
  // Each run from a listing with the 100 invoices missing in dMater.
  auto prepare = [&] {
    dx::exec(db, "DELETE FROM dMater WHERE matMagacin = 1 AND matVidDok = 41 AND matBrojDok LIKE 'T%'");
    w->prikazi();
    messages.clear();
  };
  prepare();
  const size_t listed = w->listing().rows.size();
  out << "  listed " << listed << " warehouse invoices\n";
  timer.measure("take-over of 100 invoices, 3,000 lines priced by the moving average", kTakeOverLimitMs, prepare,
                [&] { w->prevzemi(); });
  const qint64 taken =
      dx::scalar(db, "SELECT COUNT(*) FROM dMater WHERE matMagacin = 1 AND matVidDok = 41 AND matBrojDok LIKE 'T%'")
          .toLongLong();
  const qint64 unpriced = dx::scalar(db, "SELECT COUNT(*) FROM dMater WHERE matMagacin = 1 AND matVidDok = 41 AND "
                                         "matBrojDok LIKE 'T%' AND matFaktCena = 0")
                              .toLongLong();
  out << "  " << taken << " lines taken over, " << unpriced << " without a price; questions asked: "
      << messages.prompts.size() << "; message: " << messages.lastText() << "\n";
  const bool ok = timer.missed().isEmpty() && listed == kInvoices && taken == kInvoices * kLinesPerInvoice &&
                  unpriced == 0 && messages.prompts.empty();
  if (listed != kInvoices) out << "  EXPECTED " << kInvoices << " listed\n";
  if (taken != kInvoices * kLinesPerInvoice) out << "  EXPECTED every line taken over\n";
  out << (ok ? "the limit was met\n" : "the limit was MISSED\n");
  out.flush();
  dx::closeAllWindows();
  return ok ? 0 : 2;
}
