#include "retail/core/levelling_review.h"

#include <QSqlQuery>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"
#include "retail/core/levelling.h"
#include "retail/core/shop_document.h"
#include "warehouse/core/issue_lines.h"

namespace dx::retail {

materials::SqlQuery levellingListQuery(const LevellingFilter& f) {
  // Each line's amounts as the levelling window adds them up: every unit
  // value times the quantity on its own (Money::times).
  const Dialect& d = Dialect::company();
  auto sum = [&](const QString& unit) { return d.sumTimes(unit, "m.matKolicina"); };
  const QString stara = "COALESCE(m.matFaktCena, 0)", nova = "COALESCE(m.matProdazna, 0)",
                ddv = "COALESCE(m.matDanok, 0)";
  materials::SqlQuery q;
  q.sql = "SELECT g.matBrojDok, g.matDatum, " + d.moneyResult("g.s") + " AS VkStara, " + d.moneyResult("g.n") +
          " AS VkNova, " + d.moneyResult("g.z") + " AS VkZgolemNamal, " + d.moneyResult("g.v") + " AS VkDDV, " +
          d.moneyResult("g.r") + " AS VkRazlika FROM (SELECT m.matBrojDok, m.matDatum, " + sum(stara) + " AS s, " +
          sum(nova) + " AS n, " + sum(nova + " - " + stara) + " AS z, " + sum(ddv) + " AS v, " +
          sum(nova + " - " + stara + " - " + ddv) +
          " AS r FROM dMater m WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matDatum >= ? AND m.matDatum <= ? "
          "GROUP BY m.matBrojDok, m.matDatum) g ORDER BY g.matBrojDok, g.matDatum";
  q.values << f.magacin << f.vid << value::dateToDb(f.od) << value::dateToDb(f.doDatum);
  return q;
}

ResultOf<LevellingTotals> levellingTotals(const QSqlDatabase& db, const LevellingFilter& f) {
  const materials::SqlQuery list = levellingListQuery(f);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, list.sql, list.values, kTitleGreskaCitanje); !r) return r;
  LevellingTotals t;
  while (q.next()) {
    ++t.count;
    t.stara += Money::fromDb(q.value(2));
    t.nova += Money::fromDb(q.value(3));
    t.zgolemNamal += Money::fromDb(q.value(4));
    t.ddv += Money::fromDb(q.value(5));
    t.razlika += Money::fromDb(q.value(6));
  }
  return ResultOf<LevellingTotals>::okWith(t);
}

materials::SqlQuery levellingLinesQuery(int magacin, int vid, const QString& broj) {
  return {"SELECT m.matStavka, m.matArtikal, COALESCE(a.artOpis, '" + QString(materials::kMissingCodeName) +
              "') AS ImeArtikal, m.matEdm, m.matKolicina, m.matFaktCena, m.matProdazna, "
              "COALESCE(m.matProdazna, 0) - COALESCE(m.matFaktCena, 0) AS ZgolemNamal, m.matDanok, "
              "COALESCE(m.matProdazna, 0) - COALESCE(m.matFaktCena, 0) - COALESCE(m.matDanok, 0) AS Razlika, "
              "m.matProcent FROM dMater m LEFT JOIN dArtikal a ON a.artKluc = m.matArtikal "
              "WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matBrojDok = ? ORDER BY m.matStavka",
          {magacin, vid, broj}};
}

ResultOf<int> deleteLevelling(const QSqlDatabase& db, const RightsRow& rights, int magacin, int vid,
                              const QString& broj) {
  int deleted = 0;
  const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (rights.level(kRightsNivelacii) < 4)
      return Result::refused(kMsgNoRightDeleteDocument).shownAs(MsgIcon::Information).because(LevellingRefusal::NoRight);
    const auto kind = kindJournal(db, vid);
    if (!kind) return kind;
    const ResultOf<bool> posted = shopDocumentPosted(db, kind.value.value_or(QString()), broj);
    if (!posted) return posted;
    if (posted.value)
      return Result::refused(warehouse::kMsgProknizen).shownAs(MsgIcon::Information).because(LevellingRefusal::Posted);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result e = run(q, "SELECT DISTINCT matDatum FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ?",
                       {magacin, vid, broj}, kTitleGreskaCitanje);
        !e)
      return e;
    std::vector<QDate> dates;
    while (q.next()) dates.push_back(value::dateFromDb(q.value(0)));
    for (const QDate& d : dates) {
      if (d.isValid() && access::ProveriZabrana(db, d))
        return Result::refused(access::kMsgPeriodLocked).shownAs(MsgIcon::Critical).because(LevellingRefusal::Locked);
    }
    QSqlQuery del(db);
    if (Result e = run(del, "DELETE FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ?",
                       {magacin, vid, broj}, kTitleGreskaBrisenje);
        !e)
      return e;
    deleted = del.numRowsAffected();
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

}  // namespace dx::retail
