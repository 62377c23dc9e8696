#pragma once
// The outlet transfers at volume: the stock lines of the stock benches
// (stock_volume.h, two million lines over 50,000 articles) with the
// outlet stores 21 and 22, store 22's receipts of 2,000 articles and its
// year of 5,000 transfers to store 21 (two lines each, both sides) among
// them.  A transfer line's cost, stock and pair save under 50 ms; the
// year's review of store 22, its first screen with the count and total of
// the whole list, under 500 ms.
//
//   if (!dxbench::fillTransferVolume(db)) return false;
//   dxbench::settleAfterLoad(db);
//   ok = dxbench::transferFigures(db, timer, out);
#include <QDate>
#include <QSqlDatabase>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/db/transaction.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "hospitality/core/transfer.h"
#include "materials/core/transfer_review.h"
#include "stock_volume.h"

namespace dxbench {

struct TransferVolume {
  int documents = 5000;      // store 22 -> 21 in 2013
  int linesPerDocument = 2;
  int receivedArticles = 2000;
  int year = 2013;
  int rows() const { return documents * linesPerDocument * 2 + receivedArticles; }
};

// `withStock` false: the stock lines are there already (another volume of
// the same bench made them); only the transfers are added.
inline bool fillTransferVolume(const QSqlDatabase& db, const TransferVolume& v = {}, bool withStock = true) {
  StockVolume stock;
  stock.lines -= v.rows();
  if (withStock && !fillStockVolume(db, stock)) return false;
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dx::exec(db, "INSERT INTO dDelObj (delKluc, delIme) VALUES (21, 'Gotovi proizvodi'), (22, 'Surovini')");
  dx::exec(db, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (46, 'Prenos izlez', 'PREN'), "
               "(6, 'Prenos priem', 'PREN')");
  RowInserter ins(db, "dMater",
                  {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matPartner", "matArtikal",
                   "matEdm", "matKolicina", "matFaktCena", "matPaketi", "matBrojNalog", "matGrupa"});
  const QDate first(v.year, 1, 1);
  for (int a = 0; a < v.receivedArticles; ++a)
    if (!ins.add({22, 1, QString("%1/13").arg(a / 10 + 1, 5, 10, QChar('0')), a % 10 + 1, dx::value::dateToDb(first),
                  1, stockArticle(a), "kg", 100000, dx::Money::fromDouble(10 + a % 40).toDb(), 0, 0, 1}))
      return false;
  for (int d = 0; d < v.documents; ++d) {
    const qint64 broj = 20001 + d;
    const QVariant datum = dx::value::dateToDb(first.addDays(d % 364));
    for (int l = 1; l <= v.linesPerDocument; ++l) {
      const QString art = stockArticle((d * v.linesPerDocument + l) % v.receivedArticles);
      const QVariant cena = dx::Money::fromDouble(10 + (d + l) % 40).toDb();
      const QString number = QString("%1/13").arg(broj);
      if (!ins.add({22, 46, number, l, datum, 21, art, "kg", 1 + l, cena, 6, broj, 1}) ||
          !ins.add({21, 6, number, l, datum, 22, art, "kg", 1 + l, cena, 46, broj, 1}))
        return false;
    }
  }
  return ins.finish() && tx.commit();
}

inline bool transferFigures(const QSqlDatabase& db, StepTimer& timer, QTextStream& out, int year = 2013) {
  bool failed = false;
  dx::RightsRow rights;
  rights.open = rights.hasRow = true;
  rights.levels[dx::rightsFieldIndex("dozProdazba")] = 4;
  dx::hospitality::TransferHead head;
  head.brojDok = "29999/13";
  head.datum = QDate(year, 12, 30);
  int saved = 0;
  timer.measure("outlet transfer line: cost, stock and both rows saved", 50, {}, [&] {
    const dx::ResultOf<dx::hospitality::SavedTransferLine> s = dx::hospitality::saveTransferLine(
        db, rights, head, {stockArticle(7), 0.01}, false, QDate(year, 12, 30));
    failed = failed || !s;
    if (s) ++saved;
  });
  dx::materials::TransferReviewScreen screen;
  timer.measure("outlet transfer review of store 22 for a year, first screen with totals", 500, {}, [&] {
    const dx::ResultOf<dx::materials::TransferReviewScreen> s = dx::materials::transferReviewScreen(
        db, {22, dx::hospitality::kKindTransferOut, QDate(year, 1, 1), QDate(year, 12, 31)}, 30);
    failed = failed || !s;
    screen = s.value;
  });
  out << "  lines saved: " << saved << ", documents listed: " << screen.totals.count << ", total "
      << dx::value::amount(screen.totals.total) << (failed ? "  FAILED" : "") << "\n";
  return !failed && screen.totals.count > 0;
}

}  // namespace dxbench
