// Transfers at volume: two million stock lines, of which a store's 400,000
// are 5,000 transfer notes of one year.  The stock and cost of an article
// with 2,000 movements in the giving store, and the save of its line (both
// rows, the number checked afresh), each under 50 ms; the review of the
// store, kind and year, its first screen with the count and total, under
// 300 ms.  One engine per run: --engine files or --engine pg.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <vector>

#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "materials/core/transfer.h"
#include "materials/core/transfer_review.h"

namespace {

constexpr int kLines = 2000000;
constexpr int kStoreLines = 400000;  // store 1, kind 45: 5,000 notes of 80 lines
constexpr int kNoteLines = 80;
constexpr double kLineLimitMs = 50;
constexpr double kReviewLimitMs = 300;
constexpr int kRuns = 25;
constexpr int kScreen = 50;

// Every thousandth line moves article T0001 in store 1 (in the notes an
// issue of the transfer, elsewhere a receipt of 5 or, every third, an
// issue of 1); the rest spread over stores 2 to 9 and kinds 1, 2 and 40.
bool fill(QSqlDatabase db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dxbench::RowInserter ins(db, "dMater",
                           {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matPartner", "matPaketi",
                            "matArtikal", "matKolicina", "matFaktCena", "matZavTros", "matRabatIzn", "matGrupa",
                            "matDeviza"});
  const QDate first(2013, 1, 1);
  for (int i = 0; i < kLines; ++i) {
    const bool target = i % 1000 == 0;
    int store, kind, stavka, partner = 5, paketi = 0;
    double quantity = 1 + i % 7;
    QString broj;
    QDate date = first.addDays(i % 365);
    if (i < kStoreLines) {
      const int note = i / kNoteLines;
      store = 1;
      kind = 45;
      partner = 3;
      paketi = 5;
      broj = QString("1%1/13").arg(note + 1, 4, 10, QChar('0'));
      stavka = i % kNoteLines + 1;
      date = first.addDays(note * 365 / 5000);
      if (target) quantity = 1;
    } else {
      store = target ? 1 : 2 + i % 8;
      kind = target ? (i % 3000 == 0 ? 40 : 1) : (i % 3 == 0 ? 1 : i % 3 == 1 ? 2 : 40);
      broj = QString::number(i).rightJustified(7, '0');
      stavka = 1;
      if (target) quantity = kind == 1 ? 5 : 1;
    }
    const QString art = target ? QString("T0001") : QString("A%1").arg(i % 5000);
    if (!ins.add({store, kind, broj, stavka, dx::value::dateToDb(date), partner, paketi, art, quantity,
                  dx::Money::fromDouble(10 + i % 90).toDb(), dx::Money::fromDouble(i % 4).toDb(), qlonglong(0), 10,
                  "MKD"}))
      return false;
  }
  return ins.finish() && tx.commit();
}

bool codes(QSqlDatabase db) {
  for (const auto& [sql, values] : std::vector<std::pair<QString, QVariantList>>{
           {"INSERT INTO dDelObj (delKluc, delIme) VALUES (?, ?)", {1, "Magacin"}},
           {"INSERT INTO dDelObj (delKluc, delIme) VALUES (?, ?)", {3, "Gotovi proizvodi"}},
           {"INSERT INTO dArtikal (artKluc, artOpis) VALUES (?, ?)", {"T0001", "Artikal"}},
           {"INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (?, ?, ?)", {45, "Prenos", "PR"}}}) {
    QSqlQuery q = dx::exec(db, sql, values);
    if (q.lastError().isValid()) {
      std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
      return false;
    }
  }
  return true;
}

template <class F>
double medianMs(F f) {
  std::vector<double> ms;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer t;
    t.start();
    f(i);
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  return dxbench::median(ms);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace dx::materials;
  QCoreApplication app(argc, argv);
  const dxbench::BenchRoot root(dxbench::Options(argc, argv));
  if (!root.ok()) return 1;
  if (!dx::openDatabase("bench", root.company()).ok) return 1;
  QSqlDatabase db = QSqlDatabase::database("bench");
  QElapsedTimer t;
  t.start();
  if (!fill(db) || !codes(db)) return 1;
  std::printf("filled %d stock lines in %.1f s\n", kLines, t.elapsed() / 1000.0);
  dxbench::settleAfterLoad(db);

  const QDate date(2013, 12, 31);
  TransferCost cost;
  const double costMs = medianMs([&](int) { cost = transferCost(db, 1, "T0001", date).value; });

  dx::RightsRow rights;
  rights.open = rights.hasRow = true;
  rights.levels[dx::rightsFieldIndex("dozTrebuvanja")] = 4;
  TransferLine line;
  line.giving = 1;
  line.receiving = 3;
  line.datum = date;
  line.artikal = "T0001";
  line.edm = "kom";
  line.kolicina = 1;
  int refused = 0;
  const double saveMs = medianMs([&](int i) {
    line.broj = QString("2%1/13").arg(i + 1, 4, 10, QChar('0'));
    const auto s = saveTransferLine(db, rights, line, true, QDate(2026, 1, 5), "ProfilOsnoven");
    if (!s) {
      ++refused;
      std::fprintf(stderr, "%s %s\n", qPrintable(s.message()), qPrintable(s.errorText()));
    }
  });

  const TransferReviewFilter f{1, 45, QDate(2013, 1, 1), QDate(2013, 12, 31)};
  size_t screen = 0;
  TransferReviewTotals totals;
  const double reviewMs = medianMs([&](int) {
    const auto s = transferReviewScreen(db, f, kScreen).value;
    screen = s.rows.size();
    totals = s.totals;
  });
  const int movements =
      dx::scalar(db, "SELECT COUNT(*) FROM dMater WHERE matArtikal = 'T0001' AND matMagacin = 1").toInt();

  bool ok = refused == 0;
  std::printf("stock and cost, %d movements: %.3f ms (limit %.0f ms) stock %.1f cost %s%s\n", movements, costMs,
              kLineLimitMs, cost.stock, qPrintable(dx::value::price(cost.cost)), costMs < kLineLimitMs ? "" : "  MISSED");
  ok = ok && costMs < kLineLimitMs;
  std::printf("save of a line, both rows and the number checked: %.3f ms (limit %.0f ms)%s%s\n", saveMs, kLineLimitMs,
              saveMs < kLineLimitMs ? "" : "  MISSED", refused ? "  REFUSED" : "");
  ok = ok && saveMs < kLineLimitMs;
  std::printf("review, first %zu of %d notes, total %s: %.3f ms (limit %.0f ms)%s\n", screen, totals.count,
              qPrintable(dx::value::amount(totals.total)), reviewMs, kReviewLimitMs,
              reviewMs < kReviewLimitMs ? "" : "  MISSED");
  ok = ok && reviewMs < kReviewLimitMs;
  std::printf(ok ? "every limit met\n" : "a limit was MISSED\n");
  dx::closeDatabase("bench");
  return ok ? 0 : 2;
}
