#pragma once
// The stock lines of a company at volume, for the benches of the stock
// lists and the article cards: two million lines of dMater over 50,000
// articles and 50,000 partners.
//   - store 1, 2013: 400,000 lines (receipts of kinds 1, 2 and 3, issues of
//     kinds 40 and 41, counts of kind 90), among them kCardLines lines of the
//     article kCardArticle;
//   - store 3, 2013: the goods invoices and bills (kinds 41 and 47,
//     kRecalcLines lines) of kRecalcArticles articles and their receipts;
//   - the rest in stores 4 to 10 and in 2012.
// fillStockVolume writes them in one transaction; false after the reason
// was printed.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/money.h"
#include "common/core/value.h"

namespace dxbench {

struct StockVolume {
  int lines = 2000000;
  int articles = 50000;
  int partners = 50000;
  int storeLines = 400000;    // store 1, 2013
  int cardLines = 5000;       // of them, the card's article
  int recalcLines = 20000;    // store 3, kinds 41 and 47
  int recalcArticles = 2000;
  int recalcReceipts = 10000; // store 3, kind 1
};

inline QString stockArticle(int a) { return QString("A%1").arg(a, 5, 10, QChar('0')); }
inline const QString kCardArticle = "A00007";

inline bool fillStockVolume(const QSqlDatabase& db, const StockVolume& v = {}) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  {
    // A new company may hold a partner or two of its own.
    const int have = dx::scalar(db, "SELECT COALESCE(MAX(dobKluc), 0) FROM dDobkup").toInt();
    RowInserter p(db, "dDobkup", {"dobKluc", "dobIme1"});
    for (int i = have + 1; i <= v.partners; ++i)
      if (!p.add({i, QString("Partner %1").arg(i)})) return false;
    RowInserter a(db, "dArtikal", {"artKluc", "artOpis", "artTarifa", "artGrupa", "artEdm", "artGramaza",
                                   "artProdCena1"});
    for (int i = 0; i < v.articles; ++i)
      if (!a.add({stockArticle(i), QString("Artikal %1").arg(i), 1, 1 + i % 100, "kom", i % 4 ? 0 : 250,
                  dx::Money::fromDouble(50 + i % 500).toDb()}))
        return false;
    if (!p.finish() || !a.finish()) return false;
  }
  dx::exec(db, "DELETE FROM dDelObj");
  dx::exec(db, "DELETE FROM dDokum");
  for (int s = 1; s <= 10; ++s)
    dx::exec(db, "INSERT INTO dDelObj (delKluc, delIme) VALUES (?, ?)", {s, QString("Magacin %1").arg(s)});
  dx::exec(db,
           "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (1, 'Priem', 'PM'), (2, 'Uvoz', 'UV'), "
           "(3, 'Povratnica', 'PV'), (40, 'Izdatnica', 'IZ'), (41, 'Faktura', 'FA'), (47, 'Smetka', 'SM'), "
           "(90, 'Popis', 'PO')");
  RowInserter ins(db, "dMater",
                  {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matPartner", "matArtikal",
                   "matEdm", "matKolicina", "matFaktCena", "matZavTros", "matRabatIzn", "matProdazna", "matGrupa"});
  auto put = [&](int store, int kind, int doc, int stavka, const QDate& d, int partner, const QString& art,
                 double kol, double fakt, int grupa) {
    return ins.add({store, kind, QString("%1/13").arg(doc, 6, 10, QChar('0')), stavka, dx::value::dateToDb(d),
                    partner, art, "kom", kol, dx::Money::fromDouble(fakt).toDb(),
                    dx::Money::fromDouble(kind <= 2 ? fakt / 20 : 0).toDb(),
                    dx::Money::fromDouble(kind == 2 ? fakt / 10 : 0).toDb(), dx::Money::fromDouble(fakt * 1.3).toDb(),
                    grupa});
  };
  static const int kKinds[20] = {1, 1, 1, 1, 1, 1, 1, 2, 3, 41, 41, 41, 41, 41, 41, 41, 40, 40, 90, 1};
  const QDate first(2013, 1, 1);
  int n = 0;
  // Store 1, 2013.
  for (int i = 0; i < v.storeLines; ++i, ++n) {
    const int a = i < v.cardLines ? 7 : i % v.articles;
    const int kind = kKinds[i % 20];
    if (!put(1, kind, i / 10 + 1, i % 10 + 1, first.addDays((i / 7) % 365), 1 + i % v.partners, stockArticle(a),
             1 + i % 9, 10 + a % 90 + i % 7, 1 + a % 100))
      return false;
  }
  // Store 3, 2013: receipts, then the invoices and bills to recalculate.
  for (int i = 0; i < v.recalcReceipts; ++i, ++n)
    if (!put(3, 1, 500000 + i / 10, i % 10 + 1, first.addDays((i * 7) % 360), 1 + i % 50,
             stockArticle(i % v.recalcArticles), 20 + i % 11, 30 + i % 40, 1))
      return false;
  for (int i = 0; i < v.recalcLines; ++i, ++n)
    if (!put(3, i % 4 == 3 ? 47 : 41, 600000 + i / 10, i % 10 + 1, first.addDays((i * 11) % 365), 1 + i % 50,
             stockArticle(i % v.recalcArticles), 1 + i % 5, 40 + i % 30, 1))
      return false;
  // The rest: other stores, and the year before.
  for (int i = 0; n < v.lines; ++i, ++n) {
    const int a = i % v.articles;
    const int store = 4 + i % 7;
    const QDate d = i % 3 == 0 ? QDate(2012, 1, 1).addDays(i % 365) : first.addDays(i % 365);
    if (!put(store, kKinds[i % 20], 700000 + i / 10, i % 10 + 1, d, 1 + i % v.partners, stockArticle(a), 1 + i % 9,
             10 + a % 90, 1 + a % 100))
      return false;
  }
  return ins.finish() && tx.commit();
}

}  // namespace dxbench
