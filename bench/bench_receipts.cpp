// Stock lines at volume: two million lines of dMater.  The moving-average
// purchase price of an article with 2,000 movements in its store must take
// under 5 ms; the next-number proposal of a store and kind of 400,000 lines
// under 10 ms.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "materials/core/receipt.h"
#include "materials/core/stock_price.h"

namespace {

constexpr int kLines = 2000000;
constexpr int kStoreKindLines = 400000;  // store 1, kind 1
constexpr double kPriceLimitMs = 5;
constexpr double kNumberLimitMs = 10;
constexpr int kRuns = 25;

// Line i: the first 400,000 are the receipts of store 1, five lines a
// document; every thousandth line is a movement of article T0001 in store
// 1; the rest spread over stores 2 to 9 and kinds 1, 2 and 40.
bool fill(QSqlDatabase db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dxbench::RowInserter ins(db, "dMater",
                           {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matPartner", "matArtikal",
                            "matKolicina", "matFaktCena", "matZavTros", "matRabatIzn", "matDanok", "matGrupa",
                            "matDeviza"});
  const QDate first(2013, 1, 1);
  for (int i = 0; i < kLines; ++i) {
    const bool target = i % 1000 == 0;
    int store, kind, stavka;
    QString broj;
    if (i < kStoreKindLines) {
      store = 1;
      kind = 1;
      broj = QString("%1/13").arg(i / 5 + 1, 5, 10, QChar('0'));
      stavka = i % 5 + 1;
    } else {
      store = target ? 1 : 2 + i % 8;
      kind = target ? (i % 3000 == 0 ? 40 : 2) : (i % 3 == 0 ? 1 : i % 3 == 1 ? 2 : 40);
      broj = QString::number(i).rightJustified(7, '0');
      stavka = 1;
    }
    const QString art = target ? QString("T0001") : QString("A%1").arg(i % 5000);
    if (!ins.add({store, kind, broj, stavka, dx::value::dateToDb(first.addDays(i % 365)), 5, art, 1 + i % 7,
                  dx::Money::fromDouble(10 + i % 90).toDb(), dx::Money::fromDouble(i % 4).toDb(), qlonglong(0),
                  dx::Money::fromDouble(1.8).toDb(), 10, "MKD"}))
      return false;
  }
  return ins.finish() && tx.commit();
}

template <class F>
double medianMs(F f) {
  std::vector<double> ms;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer t;
    t.start();
    f();
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  return dxbench::median(ms);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const dxbench::BenchRoot root(dxbench::Options(argc, argv));
  if (!root.ok()) return 1;
  if (!dx::openDatabase("bench", root.company()).ok) return 1;
  QSqlDatabase db = QSqlDatabase::database("bench");
  QElapsedTimer t;
  t.start();
  if (!fill(db)) return 1;
  std::printf("filled %d stock lines in %.1f s\n", kLines, t.elapsed() / 1000.0);
  dxbench::settleAfterLoad(db);

  dx::materials::StockPrice sp;
  const double priceMs = medianMs([&] {
    sp = dx::materials::nabavnaCena(db, 1, "T0001", QDate(2013, 12, 31)).value;
  });
  QString proposal;
  const double numberMs = medianMs([&] {
    proposal = dx::materials::proposeNumber(db, 1, QDate(2026, 1, 5), "ProfilOsnoven").value;
  });
  const int movements = dx::scalar(db, "SELECT COUNT(*) FROM dMater WHERE matArtikal = 'T0001' AND matMagacin = 1").toInt();
  const int kindLines = dx::scalar(db, "SELECT COUNT(*) FROM dMater WHERE matVidDok = 1").toInt();

  bool ok = true;
  std::printf("NabavnaCena, %d movements: %.3f ms (limit %.0f ms) stock %.1f price %s%s\n", movements, priceMs,
              kPriceLimitMs, sp.kolicina, qPrintable(dx::value::price(sp.cena)),
              priceMs < kPriceLimitMs ? "" : "  MISSED");
  ok = ok && priceMs < kPriceLimitMs;
  std::printf("next number, %d lines of the kind over every store: %.3f ms (limit %.0f ms) -> %s%s\n", kindLines, numberMs,
              kNumberLimitMs, qPrintable(proposal), numberMs < kNumberLimitMs ? "" : "  MISSED");
  ok = ok && numberMs < kNumberLimitMs;
  std::printf(ok ? "both limits met\n" : "a limit was MISSED\n");
  dx::closeDatabase("bench");
  return ok ? 0 : 2;
}
