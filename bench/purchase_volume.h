#pragma once
// The outlets' purchases at volume: the stock lines of stock_volume.h with
// outlet 20's year in them, two million dMater lines over 50,000 articles:
//   - outlet 20, 2013: 300,000 lines: 5,000 purchases of kind 5 of 10
//     lines each (the first line of every one the article kPurchaseArticle,
//     so that its average walks 5,000 lines), 10,000 lines of kind 45, and
//     the rows of its sales: kinds 47 (sold), 35 (produced), 65 (consumed);
//   - the rest as fillStockVolume lays them out;
// the kinds, the outlet, the accounts the posting names, and the purchase
// the posting figure posts: kPostedLines lines, one cost row, number
// kPostedNumber.  Three figures, each with its limit (purchaseFigures):
// a line's average cost and its save, the posting of the 200-line
// purchase, and the year's review of the outlet with its totals.
//
//   if (!dxbench::fillPurchaseVolume(db)) return false;
//   dxbench::settleAfterLoad(db);
//   ok = dxbench::purchaseFigures(db, timer, out);
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

#include "access/core/locks.h"
#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/code_check.h"
#include "codelists/core/code_lists.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/money.h"
#include "common/core/value.h"
#include "hospitality/core/purchase.h"
#include "hospitality/core/purchase_posting.h"
#include "hospitality/core/purchase_review.h"
#include "materials/core/receipt.h"
#include "stock_volume.h"

namespace dxbench {

struct PurchaseVolume {
  int lines = 2'000'000;     // every dMater line
  int outletLines = 300'000;
  int purchases = 5'000;     // of 10 lines each
  int purchaseLines = 10;
  int issueLines = 10'000;   // kind 45
  int postedLines = 200;
};

inline const QString kPurchaseArticle = "A00011";
inline const QString kPostedNumber = "07001/13";
inline const QString kSavedNumber = "00017/13";  // a purchase of the year a line is saved into

inline QString outletNumber(int d) { return QString("%1/13").arg(d, 5, 10, QChar('0')); }

inline bool fillPurchaseVolume(const QSqlDatabase& db, const PurchaseVolume& v = {}) {
  StockVolume stock;
  stock.lines = v.lines - v.outletLines - v.postedLines;
  if (!fillStockVolume(db, stock)) return false;
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dx::exec(db, "INSERT INTO dDelObj (delKluc, delIme) VALUES (20, 'Restoran')");
  dx::exec(db,
           "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (5, 'Nabavka', 'UGO'), (45, 'Izdavanje', 'UGO'), "
           "(61, 'Povratnica', 'UGO')");
  // The accounts the posting of an outlet purchase names.
  for (const char* k : {"22000", "24904", "31000", "13001", "99018", "99518", "46903", "76904"})
    if (dx::scalar(db, "SELECT COUNT(*) FROM dKplan WHERE kplKonto = ?", {k}).toInt() == 0)
      dx::exec(db, "INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, QString("konto ") + k});
  RowInserter ins(db, "dMater",
                  {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matDospeva", "matPartner",
                   "matVidNalog", "matBrojNalog", "matOrgDokum", "matArtikal", "matEdm", "matKolicina", "matGrupa",
                   "matFaktCena", "matZavTros", "matDanok", "matTarifa", "matProcent", "matDeviza"});
  auto put = [&](int kind, const QString& broj, int stavka, const QDate& d, int partner, const QString& art,
                 double kol, double fakt) {
    return ins.add({20, kind, broj, stavka, dx::value::dateToDb(d), dx::value::dateToDb(d.addDays(30)), partner,
                    "UGO", dx::hospitality::outletJournalNumber(20, broj), "F-" + broj, art, "kom", kol, 1 + stavka % 60,
                    dx::Money::fromDouble(fakt).toDb(), dx::Money::fromDouble(fakt / 50).toDb(),
                    dx::Money::fromDouble(fakt * 0.18).toDb(), 1, 18.0, "MKD"});
  };
  const QDate first(2013, 1, 1);
  int n = 0;
  for (int d = 1; d <= v.purchases; ++d)
    for (int s = 1; s <= v.purchaseLines; ++s, ++n)
      if (!put(5, outletNumber(d), s, first.addDays((d - 1) * 364 / v.purchases), 1 + d % 200,
               s == 1 ? kPurchaseArticle : stockArticle((d * 37 + s * 101) % 50000), 5 + s % 20, 20 + (d + s) % 300))
        return false;
  for (int i = 0; i < v.issueLines; ++i, ++n)
    if (!put(45, QString("%1/45").arg(i / 10 + 1, 5, 10, QChar('0')), i % 10 + 1, first.addDays(i % 364), 1,
             stockArticle((i * 13) % 50000), 1, 0))
      return false;
  static const int kSaleKinds[3] = {47, 35, 65};
  for (int i = 0; n < v.outletLines; ++i, ++n)
    if (!put(kSaleKinds[i % 3], QString("%1/47").arg(i / 30 + 1, 5, 10, QChar('0')), i / 3 % 10 + 1,
             first.addDays(i / 30 % 364), 1, stockArticle((i * 7) % 50000), 1, 0))
      return false;
  for (int s = 1; s <= v.postedLines; ++s)
    if (!put(5, kPostedNumber, s, QDate(2013, 12, 20), 7, stockArticle(s * 7), 3, 100 + s))
      return false;
  if (!ins.finish()) return false;
  dx::exec(db,
           "INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsPartner, trsDokument, "
           "trsDatum, trsDospeva, trsIznos, trsDanok) VALUES (20, 5, ?, 1, 300, 'T-1', ?, ?, ?, 0), "
           "(20, 5, ?, 1, 300, 'T-2', ?, ?, ?, 0)",
           {kSavedNumber, dx::value::dateToDb(first), dx::value::dateToDb(first), dx::Money::fromDenars(500).toDb(),
            kPostedNumber, dx::value::dateToDb(first), dx::value::dateToDb(first), dx::Money::fromDenars(900).toDb()});
  return tx.commit();
}

inline dx::hospitality::PurchaseHead volumeHead(const QString& broj, const QDate& datum) {
  dx::hospitality::PurchaseHead h;
  h.magacin = 20;
  h.vidDok = 5;
  h.brojDok = broj;
  h.vidNalog = "UGO";
  h.datum = datum;
  h.dospeva = datum.addDays(30);
  h.partner = 7;
  return h;
}

// The three figures of the outlets' purchases; false when one failed.
inline bool purchaseFigures(QSqlDatabase db, StepTimer& timer, QTextStream& out) {
  using namespace dx;
  using namespace dx::hospitality;
  RightsRow rights;
  rights.open = rights.hasRow = true;
  rights.levels[rightsFieldIndex(kRightsField)] = 4;
  bool failed = false;
  auto fail = [&](const Result& r, const char* what) {
    if (r.isOk()) return;
    failed = true;
    out << "  " << what << " FAILED: " << (r.message().isEmpty() ? r.errorText() : r.message()) << "\n";
  };

  // A line added to a purchase of the year: the article's moving average in
  // the outlet on the document's date, then the save as one transaction:
  // the posted guard, the period lock, the article's code, the line, and
  // the costs spread again over the document's lines.
  const PurchaseHead saved = volumeHead(kSavedNumber, QDate(2013, 1, 2));
  Money cena;
  timer.measure("a line's average cost and save (5,000 lines of the article in the outlet)", 50,
                [&] { exec(db, "DELETE FROM dMater WHERE matMagacin = 20 AND matVidDok = 5 AND matBrojDok = ? AND matStavka > 10",
                           {kSavedNumber}); },
                [&] {
                  const ResultOf<materials::StockPrice> avg = outletAverage(db, 20, kPurchaseArticle, saved.datum);
                  fail(avg, "average");
                  cena = avg.value.cena;
                  fail(inTransaction(db, TxMode::Immediate,
                                     [&]() -> Result {
                                       const ResultOf<bool> posted = isPurchasePosted(db, saved);
                                       if (!posted) return posted;
                                       if (posted.value) return Result::refused(postedMessage());
                                       if (access::ProveriZabrana(db, saved.datum))
                                         return Result::refused(access::kMsgPeriodLocked);
                                       CodeCheck codes;
                                       codes.need(codelists::kArticles, kPurchaseArticle);
                                       if (Result c = codes.run(db); !c) return c;
                                       materials::MaterLine l;
                                       l.matMagacin = 20;
                                       l.matVidDok = 5;
                                       l.matBrojDok = kSavedNumber;
                                       l.matStavka = 11;
                                       l.matDatum = saved.datum;
                                       l.matDospeva = saved.dospeva;
                                       l.matPartner = 7;
                                       l.matVidNalog = "UGO";
                                       l.matBrojNalog = outletJournalNumber(20, kSavedNumber);
                                       l.matArtikal = kPurchaseArticle;
                                       l.matEdm = "kom";
                                       l.matKolicina = 4;
                                       l.matFaktCena = Money::fromDenars(80);
                                       l.matDanok = Money::fromDouble(14.4);
                                       l.matTarifa = 1;
                                       l.matProcent = 18;
                                       if (Result c = materials::insertLine(db, l); !c) return c;
                                       return spreadPurchaseCosts(db, rights, saved);
                                     }),
                       "save");
                });
  exec(db, "DELETE FROM dMater WHERE matMagacin = 20 AND matVidDok = 5 AND matBrojDok = ? AND matStavka > 10",
       {kSavedNumber});
  out << "  average cost of " << kPurchaseArticle << ": " << value::price(cena) << (failed ? "  FAILED" : "") << "\n";

  // The posting of a 200-line purchase with its cost row, answered with
  // the offered invoice total; the journal taken away again between runs.
  const PurchaseHead posted = volumeHead(kPostedNumber, QDate(2013, 12, 20));
  int written = 0;
  timer.measure("posting a 200-line purchase", 300,
                [&] { exec(db, "DELETE FROM dNalog WHERE nalVid = 'UGO' AND nalBroj = ?",
                           {outletJournalNumber(20, kPostedNumber)}); },
                [&] {
                  const ResultOf<finance::Posted> r = postPurchase(db, rights, posted, {});
                  fail(r, "posting");
                  written = r.isOk() ? int(r.value.lines) : 0;
                });
  out << "  journal lines written: " << written << "\n";

  // The review of outlet 20's year: the list with its sums read once, the
  // five totals from it, and the first page of the first document's lines.
  materials::ReviewFilter f = purchaseReviewFilter();
  f.od = QDate(2013, 1, 1);
  f.doDatum = QDate(2013, 12, 31);
  materials::ReviewTotals totals;
  int lineRows = 0;
  timer.measure("a year's review of outlet 20 with its totals and a document's lines", 500, {}, [&] {
    const materials::SqlQuery list = purchaseReviewQuery(f);
    QSqlQuery q(db);
    QSqlError e;
    if (!execInto(q, list.sql, list.values, &e, Rows::Scrollable)) {
      fail(Result::dbError(e, kTitleGreskaCitanje), "review");
      return;
    }
    totals = materials::reviewTotals(q);
    q.first();
    PurchaseLineRows lines;
    fail(lines.open(db, {20, 5, q.value("matBrojDok").toString()}), "lines");
    lineRows = int(lines.rows().size());
  });
  out << "  documents: " << totals.count << ", invoice value " << value::amount(totals.fakt) << ", with VAT "
      << value::amount(totals.nabavna) << ", lines of the first: " << lineRows << "\n";
  return !failed && totals.count > 0;
}

}  // namespace dxbench
