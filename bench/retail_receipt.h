#pragma once
// The shop receipt window's two steps at volume: the number proposed for a
// shop and kind, and one line saved into a stored receipt (its checks, the
// row, the shop price, one transaction).  Each must take under 50 ms.
//
// addShopReceipts writes a shop's receipts of kind 21 beside the stock
// volume (stock_volume.h); retailReceiptBench measures on that database.
#include <QDate>
#include <QSqlDatabase>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "retail/core/shop_numbering.h"
#include "retail/core/shop_receipt.h"
#include "stock_volume.h"

namespace dxbench {

inline constexpr int kShopBench = 10;
inline constexpr int kShopKindBench = 21;
inline constexpr qint64 kShopLineLimitMs = 50;

// `documents` receipts of `linesEach` lines into the shop, numbered
// 0001/21 upwards over 2013.
inline bool addShopReceipts(const QSqlDatabase& db, int documents = 5000, int linesEach = 80, int articles = 50000) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dx::exec(db, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (21, 'Priem vo prodavnica', 'PP')");
  RowInserter ins(db, "dMater",
                  {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matPartner", "matVidNalog",
                   "matBrojNalog", "matArtikal", "matEdm", "matKolicina", "matFaktCena", "matDanok", "matProdazna",
                   "matTarifa", "matProcent", "matGrupa", "matDeviza", "matProfCentar"});
  const QDate first(2013, 1, 1);
  for (int d = 0; d < documents; ++d)
    for (int s = 1; s <= linesEach; ++s) {
      const int a = (d * linesEach + s) % articles;
      const double cena = 10 + a % 90;
      if (!ins.add({kShopBench, kShopKindBench, dx::retail::shopNumber(d + 1, kShopKindBench), s,
                    dx::value::dateToDb(first.addDays(d * 365 / documents)), 1 + d % 500, "I", 1, stockArticle(a),
                    "kom", 1 + s % 9, dx::Money::fromDouble(cena).toDb(), dx::Money::fromDouble(cena * 0.18).toDb(),
                    dx::Money::fromDouble(cena * 1.5).toDb(), 1, 18.0, 1 + a % 100, "MKD", " "}))
        return false;
    }
  return ins.finish() && tx.commit();
}

// Measures both steps; false when a limit was missed.
inline bool retailReceiptBench(const QSqlDatabase& db, QTextStream& out, int runs = 15) {
  dx::RightsRow rights;
  rights.open = rights.hasRow = true;
  rights.levels[dx::rightsFieldIndex("dozPriemProd")] = 4;
  StepTimer timer(out, runs);
  QString proposal;
  timer.measure("next shop number", kShopLineLimitMs, {}, [&] {
    proposal = dx::retail::proposeShopNumber(db, kShopBench, kShopKindBench).value;
  });
  out << "  proposed " << proposal << "\n";
  // Lines added to the year's last receipt, one save each.
  const qint64 last = dx::scalar(db, "SELECT COUNT(DISTINCT matBrojDok) FROM dMater WHERE matMagacin = ? AND "
                                     "matVidDok = ?",
                                 {kShopBench, kShopKindBench})
                        .toLongLong();
  const QString broj = dx::retail::shopNumber(last, kShopKindBench);
  int stavka = dx::scalar(db, "SELECT MAX(matStavka) FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND "
                              "matBrojDok = ?",
                          {kShopBench, kShopKindBench, broj})
                   .toInt();
  bool saved = true;
  timer.measure("a saved shop line", kShopLineLimitMs, {}, [&] {
    dx::retail::ShopHead h;
    h.magacin = kShopBench;
    h.vidDok = kShopKindBench;
    h.brojDok = broj;
    h.vidNalog = "PP";
    h.datum = h.dospeva = QDate(2013, 12, 30);
    h.partner = 1;
    dx::retail::ShopLineInput in;
    in.artikal = stockArticle(7);
    in.edm = "kom";
    in.kolicina = 3;
    in.faktCena = dx::Money::fromDouble(100);
    in.ddv = dx::Money::fromDouble(18);
    in.prodazna = dx::Money::fromDouble(150);
    in.tarifa = 1;
    in.procent = 18;
    const dx::Result r =
        dx::retail::addShopLine(db, rights, dx::retail::shopRow(h, ++stavka, in), false, "PP");
    if (!r) {
      saved = false;
      out << "  not saved: " << r.message() << r.errorText() << "\n";
    }
  });
  return saved && timer.missed().isEmpty();
}

}  // namespace dxbench
