#pragma once
// The storekeeper's document lines at volume, for the benches of the
// warehouse windows: two million lines of dMagac over 50,000 articles.
//   - store 1, 2013: kIssueDocs issues of kind 41 (ten lines each, numbers
//     "00001/13" onwards), and the receipts (kind 1) that cover them;
//   - store 2: the receipt of kCopyLines articles (100 each) and the issue
//     kCopyNumber of kind 41 with one line of each: the source of a copy;
//   - the rest in stores 3 to 10, kinds 1, 3, 41, 44 and 90, 2012 and 2013.
// fillWarehouseVolume writes them in one transaction (the articles and
// partners too); false after the reason was printed.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <utility>

#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/money.h"
#include "common/core/value.h"

namespace dxbench {

struct WarehouseVolume {
  int lines = 2000000;
  int articles = 50000;
  int partners = 1000;
  int issueDocs = 10000;  // store 1, kind 41, 2013
  int issueLines = 10;    // lines per issue
  int copyLines = 300;    // store 2: the copy's source
};

inline QString warehouseArticle(int a) { return QString("M%1").arg(a, 5, 10, QChar('0')); }
inline const QString kCopyNumber = "00001/13";

inline bool fillWarehouseVolume(const QSqlDatabase& db, const WarehouseVolume& v = {}) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  {
    const int have = dx::scalar(db, "SELECT COALESCE(MAX(dobKluc), 0) FROM dDobkup").toInt();
    RowInserter p(db, "dDobkup", {"dobKluc", "dobIme1", "dobIme2"});
    for (int i = have + 1; i <= v.partners; ++i)
      if (!p.add({i, QString("Partner %1").arg(i), QString("Prodavnica %1").arg(i)})) return false;
    RowInserter a(db, "dArtikal", {"artKluc", "artOpis", "artTarifa", "artGrupa", "artEdm", "artProdCena1",
                                   "artParcinja"});
    for (int i = 0; i < v.articles; ++i)
      if (!a.add({warehouseArticle(i), QString("Artikal %1").arg(i), 1, 1 + i % 100, "kom",
                  dx::Money::fromDouble(50 + i % 500).toDb(), 12}))
        return false;
    if (!p.finish() || !a.finish()) return false;
  }
  // The stores and kinds the lines name, where not there yet: an issue line
  // and a copy are written only with their codes on record.
  for (const int s : {1, 2})
    if (dx::scalar(db, "SELECT COUNT(*) FROM dDelObj WHERE delKluc = ?", {s}).toInt() == 0)
      dx::exec(db, "INSERT INTO dDelObj (delKluc, delIme) VALUES (?, ?)", {s, QString("Magacin %1").arg(s)});
  for (const auto& [k, name] : {std::pair{1, "Priem"}, std::pair{41, "Faktura"}})
    if (dx::scalar(db, "SELECT COUNT(*) FROM dDokum WHERE dokKluc = ?", {k}).toInt() == 0)
      dx::exec(db, "INSERT INTO dDokum (dokKluc, dokOpis) VALUES (?, ?)", {k, QString(name)});
  RowInserter ins(db, "dMagac",
                  {"magMagacin", "magVidDok", "magBrojDok", "magStavka", "magDatum", "magDospeva", "magPartner",
                   "magOrgDatum", "magOrgDokum", "magZabeleska", "magArtikal", "magEdm", "magKolicina", "magPaketi",
                   "magGrupa", "magFaktCena", "magProdazna", "magDanok", "magTarifa", "magProcent", "magRabatIzn",
                   "magRabatProc", "magPatnik", "magProfCentar"});
  auto put = [&](int store, int kind, const QString& broj, int stavka, const QDate& d, int partner, int art,
                 double kol) {
    const bool in = kind < 40;
    const double cena = 50 + art % 500;
    return ins.add({store, kind, broj, stavka, dx::value::dateToDb(d), dx::value::dateToDb(d.addDays(15)), partner,
                    dx::value::dateToDb(d), in ? QString("F-%1").arg(broj) : QString("Original"),
                    in ? QString(" ") : QString("Prodavnica %1").arg(partner).leftJustified(35) + "SK-1234-AB",
                    warehouseArticle(art), "kom", kol, 0, 1 + art % 100,
                    dx::Money::fromDouble(in ? cena * 0.7 : 0).toDb(), dx::Money::fromDouble(in ? 0 : cena / 1.18).toDb(),
                    dx::Money::fromDouble(cena * 0.18 / 1.18).toDb(), 1, 18.0, qlonglong(0), 0.0, in ? 0 : 1 + partner % 20,
                    " "});
  };
  auto number = [](int n, int year) { return QString("%1/%2").arg(n, 5, 10, QChar('0')).arg(year % 100, 2, 10, QChar('0')); };
  const QDate first(2013, 1, 1);
  int n = 0;
  // Store 1: receipts on the first day, then the issues through the year.
  const int issueCount = v.issueDocs * v.issueLines;
  for (int i = 0; i < issueCount / 10 + 1; ++i, ++n)
    if (!put(1, 1, number(i / 10 + 1, 2013), i % 10 + 1, first, 1 + i % v.partners, (i * 7) % v.articles, 1000))
      return false;
  for (int i = 0; i < issueCount; ++i, ++n)
    if (!put(1, 41, number(i / v.issueLines + 1, 2013), i % v.issueLines + 1, first.addDays(1 + (i / v.issueLines) % 360),
             1 + (i / v.issueLines) % v.partners, (i * 7) % v.articles, 1 + i % 3))
      return false;
  // Store 2: a receipt of each article of the copy's source, and the source.
  for (int i = 0; i < v.copyLines; ++i, ++n)
    if (!put(2, 1, number(1, 2013), i + 1, first, 1, i * 13, 100)) return false;
  for (int i = 0; i < v.copyLines; ++i, ++n)
    if (!put(2, 41, kCopyNumber, i + 1, first.addDays(2), 7, i * 13, 1 + i % 5)) return false;
  // The rest.
  static const int kKinds[10] = {1, 1, 1, 3, 41, 41, 41, 44, 41, 90};
  for (int i = 0; n < v.lines; ++i, ++n) {
    const int doc = i / 10;  // ten lines a document
    const int store = 3 + doc % 8;
    const QDate d = doc % 3 == 0 ? QDate(2012, 1, 1).addDays(doc % 365) : first.addDays(doc % 365);
    const QString broj = QString("%1/%2").arg(doc + 1, 7, 10, QChar('0')).arg(d.year() % 100);
    if (!put(store, kKinds[doc % 10], broj, i % 10 + 1, d, 1 + doc % v.partners, i % v.articles, 1 + i % 9))
      return false;
  }
  return ins.finish() && tx.commit();
}

}  // namespace dxbench
