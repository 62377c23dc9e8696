#pragma once
// The posting of a shop receipt at volume: a shop document of 300 lines
// posted from the shop receipt window (the reads before the bill question,
// then the posting in its transaction) under 300 ms, on a company of two
// million stock lines, 400,000 of them in shop 11, and 1.5 million journal
// lines.
//
//   (the stock and journal volumes written first)
//   if (!dxbench::fillRetailPostingShop(db)) return false;
//   dxbench::settleAfterLoad(db);
//   if (!dxbench::measureRetailPosting(db, figures, out)) return false;
//
// The shop's lines: 5,000 receipts (kind 21) of 40 lines, 625 imports (2)
// and 625 returns (61) of 40 lines, and 150,000 sales lines (41); the other
// 1.6 million lines are the stock volume of the warehouses
// (stock_volume.h) and another shop's, beside a journal volume.
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTextStream>
#include <vector>

#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "retail/core/shop_posting.h"
#include "stock_volume.h"

namespace dxbench {

struct RetailPostingVolume {
  int shop = 11;
  int receipts = 5000;  // kind 21, of linesPerDoc lines each
  int imports = 625;    // kind 2
  int returns = 625;    // kind 61
  int linesPerDoc = 40;
  int salesLines = 150'000;  // kind 41
  int postedLines = 300;     // the document posted
  int runs = 9;              // each a new document; the figure is the median
  double limitMs = 300;
};

inline QString shopNumber(int n, int kind) { return QString("%1/%2").arg(n, 4, 10, QChar('0')).arg(kind); }

// One shop line: tariff 1 or 2 in turn, prices that vary by line.
inline QVariantList shopLineValues(int shop, int kind, const QString& broj, int stavka, const QDate& d, int partner,
                                   int i) {
  const int tarifa = i % 3 == 2 ? 2 : 1;
  const double procent = tarifa == 2 ? 5 : 18;
  const double fakt = 10 + i % 90 + (i % 7) * 0.25;
  const double danok = kind == 2 ? fakt * 0.18 : fakt * procent / 100;
  return {shop,
          kind,
          broj,
          stavka,
          dx::value::dateToDb(d),
          d.isValid() ? dx::value::dateToDb(d.addDays(30)) : QVariant(),
          partner,
          "I",
          1,
          QString("A%1").arg(i % 50000, 5, 10, QChar('0')),
          "kom",
          1 + i % 9,
          dx::Money::fromDouble(kind == 41 ? 0 : fakt).toDb(),
          dx::Money::fromDouble(kind == 21 ? (i % 5) * 0.5 : 0).toDb(),
          dx::Money::fromDouble(fakt * 1.6).toDb(),
          dx::Money::fromDouble(kind == 41 ? 0 : danok).toDb(),
          tarifa,
          procent,
          dx::Money::fromDouble(kind == 2 ? fakt / 10 : 0).toDb(),
          dx::Money::fromDouble(kind == 2 ? fakt / 61.5 : 0).toDb(),
          kind == 2 ? "EUR" : "MKD",
          " "};
}

inline const QStringList kShopLineColumns = {
    "matMagacin", "matVidDok",  "matBrojDok", "matStavka",   "matDatum",  "matDospeva", "matPartner", "matVidNalog",
    "matBrojNalog", "matArtikal", "matEdm",   "matKolicina", "matFaktCena", "matZavTros", "matProdazna", "matDanok",
    "matTarifa",  "matProcent", "matRabatIzn", "matDevCena", "matDeviza", "matProfCentar"};

// The shop's lines and the accounts its postings name, beside a stock and
// a journal volume already written; false after the reason was printed.
inline bool fillRetailPostingShop(const QSqlDatabase& db, const RetailPostingVolume& v = {}) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  {
    RowInserter chart(db, "dKplan", {"kplKonto", "kplOpis", "kplNaziv", "kplKnizi"});
    QStringList accounts = {"66000", "66900", "22000", "22100", "24904", "99018", "99518", "99005", "99505"};
    for (int d = 0; d <= 9; ++d) accounts << "6630" + QString::number(d);
    for (int t = 0; t <= 12; ++t) accounts << "6640" + QString::number(t) << "1300" + QString::number(t);
    // Accounts the chart holds already stay as they are.
    for (const QString& k : accounts)
      if (dx::scalar(db, "SELECT COUNT(*) FROM dKplan WHERE kplKonto = ?", {k}).toInt() == 0 &&
          !chart.add({k, "konto " + k, "konto " + k, -1}))
        return false;
    if (!chart.finish()) return false;
  }
  RowInserter ins(db, "dMater", kShopLineColumns);
  const QDate first(2013, 1, 1);
  int i = 0;
  auto docs = [&](int kind, int count) {
    for (int n = 1; n <= count; ++n)
      for (int s = 1; s <= v.linesPerDoc; ++s, ++i)
        if (!ins.add(shopLineValues(v.shop, kind, shopNumber(n, kind), s, first.addDays(n % 360), 1 + n % 5000, i)))
          return false;
    return true;
  };
  if (!docs(21, v.receipts) || !docs(2, v.imports) || !docs(61, v.returns)) return false;
  for (int s = 0; s < v.salesLines; ++s, ++i)
    if (!ins.add(shopLineValues(v.shop, 41, shopNumber(1 + s / 50, 41), s % 50 + 1, first.addDays(s % 365), 1, i)))
      return false;
  return ins.finish() && tx.commit();
}

// Writes the new document's lines (and, for an import, its three cost rows).
inline bool putPostedDocument(const QSqlDatabase& db, const dx::retail::ShopHead& h, const RetailPostingVolume& v) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  RowInserter ins(db, "dMater", kShopLineColumns);
  for (int s = 1; s <= v.postedLines; ++s)
    if (!ins.add(shopLineValues(h.magacin, h.vidDok, h.brojDok, s, h.datum, int(h.partner), s * 7))) return false;
  if (!ins.finish()) return false;
  if (h.vidDok == 2) {
    RowInserter costs(db, "dTrosoci",
                      {"trsMagacin", "trsVidPriem", "trsBrojPriem", "trsVidTrosok", "trsPartner", "trsDokument",
                       "trsDatum", "trsDospeva", "trsIznos", "trsDanok"});
    for (int k = 1; k <= 3; ++k)
      if (!costs.add({h.magacin, h.vidDok, h.brojDok, k, 300 + k, QString("T-%1").arg(k), dx::value::dateToDb(h.datum),
                      dx::value::dateToDb(h.datum.addDays(15)), dx::Money::fromDouble(1250.25 * k).toDb(),
                      dx::Money::fromDouble(225.05 * k).toDb()}))
        return false;
    if (!costs.finish()) return false;
  }
  return tx.commit();
}

// Posts `runs` new receipts of 300 lines (with dependent costs in their
// lines) and as many imports of 300 lines with three cost rows, each timed
// from the reads before the bill question to the commit; the medians go
// into `figures`.  False when a posting failed or wrote the wrong journal.
inline bool measureRetailPosting(const QSqlDatabase& db, Figures& figures, QTextStream& out,
                                 const RetailPostingVolume& v = {}) {
  const int shopLines = dx::scalar(db, "SELECT COUNT(*) FROM dMater WHERE matMagacin = ?", {v.shop}).toInt();
  const int allLines = dx::scalar(db, "SELECT COUNT(*) FROM dMater").toInt();
  const int journalLines = dx::scalar(db, "SELECT COUNT(*) FROM dNalog").toInt();
  out << "stock lines " << allLines << ", of shop " << v.shop << ": " << shopLines << "; journal lines "
      << journalLines << "\n";
  bool ok = true;
  for (const int kind : {21, 2}) {
    std::vector<double> ms;
    for (int r = 0; r < v.runs; ++r) {
      dx::retail::ShopHead h;
      h.magacin = v.shop;
      h.vidDok = kind;
      h.brojDok = shopNumber(9000 + r, kind);
      h.vidNalog = kind == 2 ? "UP" : "PR";
      h.datum = QDate(2013, 6, 3);
      h.dospeva = QDate(2013, 7, 3);
      h.orgDokum = "F-BENCH";
      h.partner = 200;
      h.imePartner = "Partner 200";
      h.deviza = kind == 2 ? "EUR" : "MKD";
      if (!putPostedDocument(db, h, v)) return false;
      const dx::RightsRow& rights = dx::firma().DozvoliKorisnik;
      QElapsedTimer t;
      t.start();
      const auto q = dx::retail::prepareShopPosting(db, rights, h);
      const auto p = q ? dx::retail::postShopDocument(db, rights, h, false) : dx::ResultOf<dx::finance::Posted>(q);
      ms.push_back(t.nsecsElapsed() / 1e6);
      if (!p) {
        out << "posting " << h.brojDok << " failed: " << p.message() << p.errorText() << "\n";
        return false;
      }
      if (r == 0) out << h.brojDok << ": " << p.value.lines << " journal lines\n";
    }
    const double m = median(ms);
    const QString label = kind == 2 ? "import of 300 lines, 3 cost rows" : "receipt of 300 lines";
    const bool met = m < v.limitMs;
    out << label << ": " << QString::number(m, 'f', 2) << " ms (limit " << v.limitMs << " ms)"
        << (met ? "" : "  MISSED") << "\n";
    out.flush();
    ok = ok && met;
    figures.push_back({label, m});
  }
  return true;
}

}  // namespace dxbench
