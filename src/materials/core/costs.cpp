#include "materials/core/costs.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/doc/document.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"

namespace dx::materials {

namespace {

QVariantList costKey(const DocKey& k) { return {k.magacin, k.vid, k.broj}; }
const char* const kCostWhere = "trsMagacin = ? AND trsVidPriem = ? AND trsBrojPriem = ?";

// The checks every write of a receipt's costs passes: the right, the posted
// guard, the lock of every date of the receipt's lines.
Result costWriteChecks(const QSqlDatabase& db, const RightsRow& rights, int level, const DocKey& receipt,
                       const QString& vidNalog, const QString& profil, const DocRights& area) {
  return checkStoredDocumentWrite(db, rights, area, level, receipt, vidNalog, profil);
}

// Spreads the costs over the stored lines, in the caller's transaction.
Result spread(const QSqlDatabase& db, const DocKey& receipt, Money costs) {
  if (!(costs > Money())) return Result::ok();
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT matStavka, matKolicina, matFaktCena FROM dMater WHERE matMagacin = ? AND "
                     "matVidDok = ? AND matBrojDok = ? ORDER BY matStavka DESC",
                     costKey(receipt), kTitleGreskaCitanje);
      !r)
    return r;
  struct L {
    int stavka;
    double kol;
    Money cena;
  };
  std::vector<L> lines;
  Money total;
  while (q.next()) {
    L l{q.value(0).toInt(), q.value(1).toDouble(), Money::fromDb(q.value(2))};
    total += l.cena.times(l.kol);
    lines.push_back(l);
  }
  // A receipt worth more than money holds, or a cost per unit beyond it:
  // nothing is spread that could not be stated.
  if (total.isOverflow()) return doc::amountOverflow();
  if (!(total > Money())) return Result::ok();
  std::vector<Money> perUnit;
  for (const L& l : lines) {
    perUnit.push_back(receiptCostPerUnit(costs, l.kol, l.cena, total));
    if (perUnit.back().isOverflow()) return doc::amountOverflow();
  }
  QSqlQuery u(db);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const L& l = lines[i];
    if (Result r = run(u,
                       "UPDATE dMater SET matZavTros = ? WHERE matMagacin = ? AND matVidDok = ? AND "
                       "matBrojDok = ? AND matStavka = ?",
                       {perUnit[i].toDb(), receipt.magacin, receipt.vid, receipt.broj, l.stavka});
        !r)
      return r;
  }
  return Result::ok();
}

}  // namespace

ResultOf<std::vector<CostRow>> readCosts(const QSqlDatabase& db, const DocKey& receipt) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     QString("SELECT t.trsVidTrosok, t.trsDokument, t.trsPartner, t.trsDatum, t.trsDospeva, "
                             "t.trsIznos, t.trsDanok, v.vtrOpis FROM dTrosoci t LEFT JOIN dVidTros v ON "
                             "v.vtrKluc = t.trsVidTrosok WHERE t.%1 ORDER BY t.trsVidTrosok")
                         .arg(QString(kCostWhere).replace(" AND ", " AND t.")),
                     costKey(receipt), kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<CostRow> out;
  while (q.next()) {
    CostRow c;
    c.vidTrosok = q.value(0).toInt();
    c.dokument = q.value(1).toString();
    c.partner = q.value(2).toLongLong();
    c.datum = value::dateFromDb(q.value(3));
    c.dospeva = value::dateFromDb(q.value(4));
    c.iznos = Money::fromDb(q.value(5));
    c.danok = Money::fromDb(q.value(6));
    c.imeTrosok = q.value(7).toString();
    out.push_back(c);
  }
  return ResultOf<std::vector<CostRow>>::okWith(std::move(out));
}

ResultOf<CostTotals> costTotals(const QSqlDatabase& db, const DocKey& receipt) {
  QSqlQuery q(db);
  const Dialect& d = Dialect::of(db);
  if (Result r = run(q,
                     QString("SELECT %1, %2 FROM dTrosoci WHERE %3")
                         .arg(d.sumMoney("trsIznos"), d.sumMoney("trsDanok"), kCostWhere),
                     costKey(receipt), kTitleGreskaCitanje);
      !r)
    return r;
  CostTotals t;
  if (q.next()) {
    t.iznos = Money::fromDb(q.value(0));
    t.danok = Money::fromDb(q.value(1));
  }
  return ResultOf<CostTotals>::okWith(t);
}

std::vector<CostCheck> checkCost(const CostRow& row) {
  std::vector<CostCheck> out;
  if (row.vidTrosok < 1) out.push_back({kMsgCostKind, kTitleCostKind, "txtSifTrosok"});
  if (row.partner < 1) out.push_back({kMsgCostPartner, kTitleCostPartner, "txtSifdob"});
  if (row.dokument.isEmpty()) out.push_back({kMsgCostDocument, kTitleCostDocument, "txtBrojDok"});
  if (row.iznos < Money::fromDenars(1)) out.push_back({kMsgCostAmount, kTitleCostAmount, "txtIznos"});
  return out;
}

Result insertCostRow(const QSqlDatabase& db, const DocKey& receipt, const CostRow& row) {
  QSqlQuery q(db);
  return run(q,
             "INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsDokument, trsPartner, "
             "trsDatum, trsDospeva, trsIznos, trsDanok) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {receipt.magacin, receipt.vid, receipt.broj, row.vidTrosok, row.dokument, row.partner,
              value::dateToDb(row.datum), value::dateToDb(row.dospeva), row.iznos.toDb(), row.danok.toDb()});
}

Result updateCostRow(const QSqlDatabase& db, const DocKey& receipt, const CostRow& row) {
  QVariantList v{row.dokument, row.partner, value::dateToDb(row.datum), value::dateToDb(row.dospeva),
                 row.iznos.toDb(), row.danok.toDb()};
  v << costKey(receipt) << row.vidTrosok;
  QSqlQuery q(db);
  return run(q,
             QString("UPDATE dTrosoci SET trsDokument = ?, trsPartner = ?, trsDatum = ?, trsDospeva = ?, "
                     "trsIznos = ?, trsDanok = ? WHERE %1 AND trsVidTrosok = ?")
                 .arg(kCostWhere),
             v);
}

Result deleteCostRows(const QSqlDatabase& db, const DocKey& receipt, int vidTrosok) {
  QVariantList v = costKey(receipt);
  v << vidTrosok;
  QSqlQuery q(db);
  return run(q, QString("DELETE FROM dTrosoci WHERE %1 AND trsVidTrosok = ?").arg(kCostWhere), v,
             kTitleGreskaBrisenje);
}

ResultOf<bool> hasCostRow(const QSqlDatabase& db, const DocKey& receipt, int vidTrosok) {
  QVariantList v = costKey(receipt);
  v << vidTrosok;
  QSqlQuery q(db);
  if (Result r = run(q, QString("SELECT 1 FROM dTrosoci WHERE %1 AND trsVidTrosok = ?").arg(kCostWhere), v,
                     kTitleGreskaCitanje);
      !r)
    return r;
  return ResultOf<bool>::okWith(q.next());
}

Result saveCost(const QSqlDatabase& db, const RightsRow& rights, const DocKey& receipt, const CostRow& row,
                const QString& vidNalog, const QString& profil, const DocRights& area) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = costWriteChecks(db, rights, 2, receipt, vidNalog, profil, area); !c) return c;
    return insertCostRow(db, receipt, row);
  });
}

Result deleteCost(const QSqlDatabase& db, const RightsRow& rights, const DocKey& receipt, int vidTrosok,
                  const QString& vidNalog, const QString& profil, const DocRights& area) {
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        if (Result c = costWriteChecks(db, rights, 4, receipt, vidNalog, profil, area); !c) return c;
        return deleteCostRows(db, receipt, vidTrosok);
      },
      kTitleGreskaBrisenje);
}

Result rasporediTrosoci(const QSqlDatabase& db, const RightsRow& rights, const DocKey& receipt, Money costs,
                        const QString& vidNalog, const QString& profil, const DocRights& area) {
  if (!(costs > Money())) return Result::ok();
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = costWriteChecks(db, rights, 3, receipt, vidNalog, profil, area); !c) return c;
    return spread(db, receipt, costs);
  });
}

Result spreadCostsUnchecked(const QSqlDatabase& db, const DocKey& receipt, Money costs) {
  return spread(db, receipt, costs);
}

}  // namespace dx::materials
