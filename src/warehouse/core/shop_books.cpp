#include "warehouse/core/shop_books.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"
#include "materials/core/receipt.h"

namespace dx::warehouse {

namespace {

// A line's amount at sale price with VAT, as the window adds it up.
QString lineAmount(const Dialect& d) {
  return d.sumTimes("COALESCE(m.matProdazna, 0) + COALESCE(m.matDanok, 0)", "m.matKolicina");
}

}  // namespace

// ---- trade book -------------------------------------------------------------------

void walkTradeBook(const std::vector<TradeBookGroup>& groups, TradeBook& book) {
  book.rows.clear();
  book.nabavna = book.prodazna = book.pazar = Money();
  TradeBookRow doc;
  bool collecting = false;
  auto write = [&] {
    doc.number = static_cast<int>(book.rows.size()) + 1;
    doc.naziv = doc.vid == kKindShopBill ? "PLT" : "DFI";
    book.rows.push_back(doc);
  };
  for (const TradeBookGroup& g : groups) {
    if (collecting && (g.vid != doc.vid || g.broj != doc.broj)) {
      write();
      doc = TradeBookRow{};
    }
    collecting = true;
    if (g.vid == kKindShopBill) {
      doc.nabavna += g.iznos;
      doc.prodazna += g.iznos;
      book.nabavna += g.iznos;
      book.prodazna += g.iznos;
    } else {
      doc.pazar += g.iznos;
      book.pazar += g.iznos;
    }
    doc.vid = g.vid;
    doc.broj = g.broj;
    doc.datum = g.datum;
  }
  if (collecting) write();
}

ResultOf<TradeBook> readTradeBook(const QSqlDatabase& db, const TradeBookFilter& f) {
  const Dialect& d = Dialect::of(db);
  TradeBook book;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT m.matVidDok, " + d.moneyResult(lineAmount(d)) +
                         " FROM dMater m WHERE m.matMagacin = ? AND m.matVidDok IN (47, 95) AND m.matDatum < ? "
                         "GROUP BY m.matVidDok",
                     {f.magacin, value::dateToDb(f.od)}, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next()) {
    const Money sum = Money::fromDb(q.value(1));
    if (q.value(0).toInt() == kKindShopBill) {
      book.pocNabavna += sum;
      book.pocProdazna += sum;
    } else {
      book.pocPazar += sum;
    }
  }
  if (Result r = run(q,
                     "SELECT m.matVidDok, m.matBrojDok, m.matDatum, " + d.moneyResult(lineAmount(d)) +
                         " FROM dMater m JOIN dDokum k ON k.dokKluc = m.matVidDok "
                         "WHERE m.matMagacin = ? AND m.matVidDok IN (47, 95) AND m.matDatum >= ? AND m.matDatum <= ? "
                         "GROUP BY m.matVidDok, m.matBrojDok, m.matDatum "
                         "ORDER BY m.matDatum, m.matVidDok, " +
                         d.exactOrderKey("matBrojDok"),
                     {f.magacin, value::dateToDb(f.od), value::dateToDb(f.doDatum)}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<TradeBookGroup> groups;
  while (q.next())
    groups.push_back({q.value(0).toInt(), q.value(1).toString(), value::dateFromDb(q.value(2)),
                      Money::fromDb(q.value(3))});
  walkTradeBook(groups, book);
  return ResultOf<TradeBook>::okWith(std::move(book));
}

// ---- bill review -------------------------------------------------------------------

namespace {

// The bills of the filter, one row per head, with their raw sums p (sale
// without VAT), v (VAT), s (sale with VAT) and x (currency).
materials::SqlQuery groupedBills(const Dialect& d, const BillFilter& f) {
  auto sum = [&](const char* col) { return d.sumTimes(QString("COALESCE(m.%1, 0)").arg(col), "m.matKolicina"); };
  return {"SELECT m.matBrojDok, m.matDatum, m.matPartner, p.dobIme1 AS Dobavuvac, m.matDospeva, m.matDeviza, " +
              sum("matProdazna") + " AS p, " + sum("matDanok") + " AS v, " + lineAmount(d) + " AS s, " +
              sum("matDevCena") +
              " AS x FROM dMater m JOIN dDobkup p ON p.dobKluc = m.matPartner "
              "WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matDatum >= ? AND m.matDatum <= ? "
              "GROUP BY m.matBrojDok, m.matDatum, m.matPartner, p.dobIme1, m.matDospeva, m.matDeviza",
          {f.magacin, kKindShopBill, value::dateToDb(f.od), value::dateToDb(f.doDatum)}};
}

}  // namespace

ResultOf<BillTotals> billTotals(const QSqlDatabase& db, const BillFilter& f) {
  const Dialect& d = Dialect::of(db);
  const materials::SqlQuery inner = groupedBills(d, f);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT COUNT(*), " + d.moneyResult(d.rawSum("t.p")) + ", " + d.moneyResult(d.rawSum("t.v")) +
                         ", " + d.moneyResult(d.rawSum("t.s")) + " FROM (" + inner.sql + ") t",
                     inner.values, kTitleGreskaCitanje);
      !r)
    return r;
  BillTotals t;
  if (q.next()) {
    t.count = q.value(0).toInt();
    t.nabavna = t.bezDdv = Money::fromDb(q.value(1));
    t.ddv = Money::fromDb(q.value(2));
    t.prodazna = Money::fromDb(q.value(3));
  }
  return ResultOf<BillTotals>::okWith(t);
}

bool BillRows::fetchMore(Result* error) {
  if (atEnd_) return false;
  const Dialect& d = Dialect::of(db_);
  const materials::SqlQuery inner = groupedBills(d, filter_);
  const QString number = d.exactOrderKey("matBrojDok");
  // The chosen order, then the rest of the head: a total order, so that the
  // pages neither repeat nor skip a bill.
  const QString order = filter_.order == BillOrder::Number
                            ? number + ", g.matDatum"
                            : "g.matDatum, " + number;
  QVariantList values = inner.values;
  values << kPage << static_cast<int>(rows_.size());
  return readPage("SELECT g.matBrojDok, g.matDatum, g.matPartner, g.Dobavuvac, g.matDospeva, g.matDeviza, " +
                      d.moneyResult("g.p") + ", " + d.moneyResult("g.v") + ", " + d.moneyResult("g.s") + ", " +
                      d.moneyResult("g.x") + " FROM (" + inner.sql + ") g ORDER BY " + order +
                      ", g.matPartner, g.matDospeva, g.matDeviza LIMIT ? OFFSET ?",
                  values, error, [](const QSqlQuery& q) {
                    BillRow b;
                    b.broj = q.value(0).toString();
                    b.datum = value::dateFromDb(q.value(1));
                    b.partner = q.value(2).toLongLong();
                    b.dobavuvac = q.value(3).toString();
                    b.dospeva = value::dateFromDb(q.value(4));
                    b.deviza = q.value(5).toString();
                    b.bezDdv = b.nabavna = Money::fromDb(q.value(6));
                    b.ddv = Money::fromDb(q.value(7));
                    b.prodazna = Money::fromDb(q.value(8));
                    b.devizna = Money::fromDb(q.value(9));
                    return b;
                  });
}

materials::SqlQuery billLinesQuery(int magacin, const QString& broj) {
  return {"SELECT m.matStavka, m.matArtikal, a.artOpis AS ImeArtikal, m.matEdm, m.matKolicina, "
          "m.matProdazna AS CenaBez, m.matProdazna AS CenaBez2, m.matDanok, "
          "COALESCE(m.matProdazna, 0) + COALESCE(m.matDanok, 0) AS Prodazna, m.matDeviza, m.matDevCena, m.matProcent "
          "FROM dMater m JOIN dArtikal a ON a.artKluc = m.matArtikal "
          "WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matBrojDok = ? ORDER BY m.matStavka",
          {magacin, kKindShopBill, broj}};
}

Result deleteBill(const QSqlDatabase& db, const RightsRow& rights, int magacin, const QString& broj,
                  const QString& profil) {
  if (Result r = materials::checkDocRight(rights, kShopRights, 4); !r) return r;
  // The journal kind under which the posting writes kind 47.
  const ResultOf<QString> vidNalog = materials::journalKindOf(db, kKindShopBill);
  if (!vidNalog) return vidNalog;
  return materials::deleteDocument(db, rights, {magacin, kKindShopBill, broj}, vidNalog.value, profil, kShopRights);
}

}  // namespace dx::warehouse
