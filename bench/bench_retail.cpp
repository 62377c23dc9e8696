// The shop documents at volume.
//
// A company of 2 million stock lines over 50,000 articles (stock_volume.h,
// 1.2 million; a shop, store 10, of 400,000 lines: a year of 5,000
// receipts of kind 21 of eight lines each, sales of kind 31, and the daily
// takings of kinds 95 and 96, three fiscal reports a day over two
// tariffs; another shop, store 11, of 400,000 lines: retail_posting.h),
// 1.5 million journal lines (journal_volume.h) and cash desk 1 of
// 100,000 documents, the takings of January and February handed over among
// them.
//   - the shop's review of a year of kind 21: the first page of the list
//     and the count and totals of its 5,000 documents, under 500 ms;
//   - the hand-over of March's takings to cash desk 1 (the month's rows
//     read, grouped, each group's numbers looked up in the desk and its two
//     rows written, in one transaction), under 1 s;
//   - the shop receipt window's next number and a line saved into the
//     year's last receipt, each under 50 ms (retail_receipt.h);
//   - the posting of a receipt and of an import of 300 lines each, under
//     300 ms (retail_posting.h);
// each the median of its runs.  Run with --engine files or --engine pg.
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "journal_volume.h"
#include "materials/ui/grid_model.h"
#include "retail_posting.h"
#include "retail_receipt.h"
#include "retail/core/shop_review.h"
#include "retail/core/takings_handover.h"
#include "stock_volume.h"

namespace {

constexpr int kShop = 10;
constexpr int kShopLines = 400000;
constexpr int kReceipts = 5000;
constexpr int kReceiptLines = 8;
constexpr int kDeskDocuments = 100000;
constexpr int kRuns = 5;

// The shop's year: receipts, takings (three reports a day, two tariffs,
// cash and cards), then sales to make up its lines.
bool fillShop(const QSqlDatabase& db) {
  // The stock volume's own lines of the store count towards the shop's.
  const int before = dx::scalar(db, "SELECT COUNT(*) FROM dMater WHERE matMagacin = ?", {kShop}).toInt();
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dx::exec(db,
           "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (21, 'Priem vo prodavnica', 'PP'), "
           "(31, 'Prodazba', 'PD'), (95, 'Dneven pazar gotovina', ' '), (96, 'Dneven pazar kartici', ' ')");
  // What the hand-over to cash desk 1 names: the takings' accounts and the
  // shop as a business unit.
  dx::exec(db, "INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi) VALUES ('10095', 'pazar gotovina', "
               "'pazar gotovina', -1), ('10096', 'pazar kartici', 'pazar kartici', -1)");
  dx::exec(db, "INSERT INTO dPatnik (patKluc, patIme) VALUES (?, 'prodavnica')", {kShop});
  dxbench::RowInserter ins(db, "dMater",
                           {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matDospeva",
                            "matPartner", "matArtikal", "matEdm", "matKolicina", "matFaktCena", "matZavTros",
                            "matRabatIzn", "matDanok", "matProdazna", "matTarifa", "matProcent", "matGrupa"});
  const QDate first(2013, 1, 1);
  auto money = [](double v) { return dx::Money::fromDouble(v).toDb(); };
  int n = 0;
  for (int d = 0; d < kReceipts; ++d) {
    const QDate day = first.addDays(d * 365 / kReceipts);
    for (int s = 1; s <= kReceiptLines; ++s, ++n) {
      const double fakt = 20 + (d + s) % 80;
      if (!ins.add({kShop, 21, QString("%1/21").arg(d + 1, 4, 10, QChar('0')), s, dx::value::dateToDb(day),
                    dx::value::dateToDb(day.addDays(30)), 1 + d % 5000, dxbench::stockArticle((d * 7 + s) % 50000),
                    "kom", 1 + s % 5, money(fakt), money(fakt / 20), money(0), money(fakt * 0.18), money(fakt * 1.6),
                    1, 18.0, 1 + s % 100}))
        return false;
    }
  }
  for (int day = 0; day < 365; ++day)
    for (int r = 0; r < 3; ++r)
      for (int t = 1; t <= 2; ++t, ++n) {
        const int kind = r == 2 ? 96 : 95;
        const QDate d = first.addDays(day);
        if (!ins.add({kShop, kind, QString("%1").arg(day * 3 + r + 1), day * 6 + r * 2 + t, dx::value::dateToDb(d),
                      dx::value::dateToDb(d), 1, "2000", " ", 1, money(0), money(0), money(0),
                      money(t == 1 ? 180 : 50), money(t == 1 ? 1180 : 1050), t, t == 1 ? 18.0 : 5.0, 1}))
          return false;
      }
  for (int i = 0; n + before < kShopLines; ++i, ++n)
    if (!ins.add({kShop, 31, QString("%1/31").arg(i / 20 + 1, 5, 10, QChar('0')), i % 20 + 1,
                  dx::value::dateToDb(first.addDays(i % 365)), dx::value::dateToDb(first.addDays(i % 365)), 1,
                  dxbench::stockArticle(i % 50000), "kom", 1, money(30), money(0), money(0), money(0), money(59), 1,
                  18.0, 1}))
      return false;
  return ins.finish() && tx.commit();
}

// Cash desk 1 with documents of its own besides the takings.
bool fillDesk(const QSqlDatabase& db, int documents) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dxbench::RowInserter docs(db, "dBlagajna",
                            {"blaVidBlagajna", "blaVidDokument", "blaBrojDokument", "blaDnevnik", "blaDatum",
                             "blaPartner", "blaPatnik", "blaProfCentar", "blaOpis", "blaOsnov", "blaDenari",
                             "blaCekovi", "blaDeviza", "blaKurs", "blaDevIznos", "blaKonto", "blaZatvVid",
                             "blaZatvDok"});
  for (int i = 0; i < documents; ++i) {
    const bool receipt = i % 2 == 0;
    const QDate d = QDate(2013, 1, 1).addDays(i % 365);
    if (!docs.add({1, receipt ? 2 : 66, QString("%1%2").arg(i / 2 + 1, 5, 10, QChar('0')).arg(receipt ? "/KP" : "/KI"),
                   d.month(), dx::value::dateToDb(d), 1 + i % 5000, 1, " ", "opis", "osnov",
                   dx::Money::fromDenars(100 + i % 900).toDb(), qlonglong(0), "MKD", 1.0, qlonglong(0),
                   receipt ? "4000" : "4020", 1, " "}))
      return false;
  }
  return docs.finish() && tx.commit();
}

void makeLine(int i, dx::finance::JournalLine& l) {
  const char* const accounts[] = {"10000", "12000", "22000"};
  l.konto = accounts[i % 3];
  l.partner = l.konto == "10000" ? 1 : 1 + i % 5000;
  l.dokument = QString("D-%1").arg(i % 100000, 5, 10, QChar('0'));
  (i % 2 ? l.pobaruva : l.dolzi) = dx::Money::fromRaw(1000000 + (i % 977) * 10000);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const dxbench::BenchRoot root(dxbench::Options(argc, argv));
  if (!root.ok()) return 1;
  dx::ScopedRecordingMessages msgs;
  QTextStream out(stdout);
  dxbench::openSession(root.company());
  dx::firma().AktivnaGodina = 2013;
  dx::firma().RabotenDatum = QDate(2013, 12, 31);
  dx::RightsRow& rights = dx::firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels.fill(4);
  const QSqlDatabase db = dx::bazaFirma();
  QElapsedTimer fill;
  fill.start();
  dxbench::StockVolume v;
  v.lines = 1200000;  // with the two shops' 400,000 lines each: about 2 million in all
  if (!dxbench::fillJournalVolume(db, {}, makeLine) || !dxbench::fillStockVolume(db, v) || !fillShop(db) ||
      !dxbench::fillRetailPostingShop(db))
    return 1;
  // January and February handed over, then the desk's own documents.
  for (const int kind : {95, 96}) {
    const auto r = dx::retail::handOverTakings(db, rights, {kShop, kind, {2013, 1, 1}, {2013, 2, 28}, true, "bench"});
    if (!r.isOk()) {
      out << "the hand-over of January and February failed: " << r.message() << r.errorText() << "\n";
      return 1;
    }
  }
  const int inDesk = dx::scalar(db, "SELECT COUNT(*) FROM dBlagajna WHERE blaVidBlagajna = 1").toInt();
  if (!fillDesk(db, std::max(0, kDeskDocuments - inDesk))) return 1;
  dxbench::settleAfterLoad(db);
  out << "engine: " << dxbench::engineName(root.engine())
      << ", stock lines: " << dx::scalar(db, "SELECT COUNT(*) FROM dMater").toLongLong()
      << " (shop " << kShop << ": " << dx::scalar(db, "SELECT COUNT(*) FROM dMater WHERE matMagacin = ?", {kShop}).toLongLong()
      << "), journal lines: " << dx::scalar(db, "SELECT COUNT(*) FROM dNalog").toLongLong()
      << ", cash desk 1: " << dx::scalar(db, "SELECT COUNT(*) FROM dBlagajna WHERE blaVidBlagajna = 1").toLongLong()
      << " documents (filled in " << fill.elapsed() / 1000 << " s)\n";
  out.flush();

  dxbench::StepTimer timer(out, kRuns);
  const dx::retail::ShopReviewFilter year{kShop, 21, dx::retail::kAllSuppliers, {2013, 1, 1}, {2013, 12, 31}};
  dx::retail::ShopReviewTotals totals;
  int shown = 0;
  timer.measure("the shop's year of kind 21, first page and totals", 500, {}, [&] {
    // As the review does it: the list read once for its totals, then shown.
    const auto list = dx::retail::shopReviewQuery(year);
    QSqlQuery q(db);
    QSqlError e;
    if (!dx::execInto(q, list.sql, list.values, &e, dx::Rows::Scrollable)) out << "the list was not read\n";
    totals = dx::retail::shopReviewTotals(q);
    dx::materials::DocGridModel model;
    model.takeQuery(std::move(q));
    shown = model.rowCount();
  });
  out << "  documents: " << totals.count << ", rows on the first page: " << shown
      << ", sale value: " << dx::value::amount(totals.prodazna) << "\n";

  int written = 0;
  const dx::retail::HandoverRequest march{kShop, 95, {2013, 3, 1}, {2013, 3, 31}, true, "bench"};
  timer.measure(
      "a month's hand-over to cash desk 1", 1000,
      [&] {
        dx::exec(db, "DELETE FROM dBlagajna WHERE blaVidBlagajna = 1 AND blaDatum >= ? AND blaDatum <= ? AND "
                     "blaOsnov = 'Dneven pazar'",
                 {dx::value::dateToDb(march.od), dx::value::dateToDb(march.doDatum)});
      },
      [&] {
        const auto r = dx::retail::handOverTakings(db, rights, march);
        if (!r.isOk()) out << "the hand-over failed: " << r.message() << r.errorText() << "\n";
        written = r.value.written;
      });
  out << "  groups written: " << written << "\n";
  out.flush();
  // The shop receipt window's steps, on the year's last receipt of the shop.
  const bool receiptMet = dxbench::retailReceiptBench(db, out);
  out.flush();
  dxbench::Figures posting;
  if (!dxbench::measureRetailPosting(db, posting, out)) return 1;
  const dxbench::RetailPostingVolume pv;
  bool postingMet = true;
  for (const auto& [label, ms] : posting) postingMet = postingMet && ms < pv.limitMs;
  const bool met = timer.missed().isEmpty() && receiptMet && postingMet;
  out << (met ? "all limits met\n" : "a limit was MISSED\n");
  if (!msgs.shown.empty()) out << "messages: " << msgs.texts().join(" / ") << "\n";
  return met ? 0 : 2;
}
