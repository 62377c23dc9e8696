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

namespace {

const QString kStara = "COALESCE(m.matFaktCena, 0)", kNova = "COALESCE(m.matProdazna, 0)",
              kDdv = "COALESCE(m.matDanok, 0)";

// The five sums of lines, each line's amounts as the levelling window adds
// them up: every unit value times the quantity on its own (Money::times).
QStringList lineSums(const Dialect& d) {
  auto sum = [&](const QString& unit) { return d.sumTimes(unit, "m.matKolicina"); };
  return {sum(kStara), sum(kNova), sum(kNova + " - " + kStara), sum(kDdv), sum(kNova + " - " + kStara + " - " + kDdv)};
}

const char* const kWhere = " FROM dMater m WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matDatum >= ? AND m.matDatum <= ?";

QVariantList whereValues(const LevellingFilter& f) {
  return {f.magacin, f.vid, value::dateToDb(f.od), value::dateToDb(f.doDatum)};
}

// The list's query; `after` the row the page follows (none: from the first).
materials::SqlQuery listQuery(const Dialect& d, const LevellingFilter& f, const QSqlRecord* after, int limit) {
  const QStringList sums = lineSums(d);
  materials::SqlQuery q;
  q.sql = "SELECT g.matBrojDok, g.matDatum, " + d.moneyResult("g.s") + " AS VkStara, " + d.moneyResult("g.n") +
          " AS VkNova, " + d.moneyResult("g.z") + " AS VkZgolemNamal, " + d.moneyResult("g.v") + " AS VkDDV, " +
          d.moneyResult("g.r") + " AS VkRazlika FROM (SELECT m.matBrojDok, m.matDatum, " + sums[0] + " AS s, " +
          sums[1] + " AS n, " + sums[2] + " AS z, " + sums[3] + " AS v, " + sums[4] + " AS r" + kWhere;
  q.values = whereValues(f);
  if (after) {
    q.sql += " AND (m.matBrojDok > ? OR (m.matBrojDok = ? AND m.matDatum > ?))";
    q.values << after->value(0) << after->value(0) << after->value(1);
  }
  q.sql += " GROUP BY m.matBrojDok, m.matDatum) g ORDER BY g.matBrojDok, g.matDatum";
  if (limit > 0) q.sql += QString(" LIMIT %1").arg(limit);
  return q;
}

}  // namespace

materials::SqlQuery levellingListQuery(const LevellingFilter& f) { return listQuery(Dialect::company(), f, nullptr, 0); }

bool LevellingListRows::fetchMore(Result* error) {
  if (atEnd_) return false;
  const materials::SqlQuery q =
      listQuery(Dialect::of(db_), filter_, rows_.empty() ? nullptr : &rows_.back(), kPage);
  return readPage(q.sql, q.values, error, [](const QSqlQuery& r) { return r.record(); },
                  Dialect::of(db_).pagesForwardOnly());
}

ResultOf<LevellingTotals> levellingTotals(const QSqlDatabase& db, const LevellingFilter& f) {
  const Dialect& d = Dialect::of(db);
  LevellingTotals t;
  {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result r = run(q, QString("SELECT COUNT(*) FROM (SELECT m.matBrojDok") + kWhere +
                              " GROUP BY m.matBrojDok, m.matDatum) g",
                       whereValues(f), kTitleGreskaCitanje);
        !r)
      return r;
    if (q.next()) t.count = q.value(0).toInt();
  }
  QStringList cols;
  for (const QString& s : lineSums(d)) cols << d.moneyResult(s);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, "SELECT " + cols.join(", ") + kWhere, whereValues(f), kTitleGreskaCitanje); !r) return r;
  if (q.next()) {
    t.stara = Money::fromDb(q.value(0));
    t.nova = Money::fromDb(q.value(1));
    t.zgolemNamal = Money::fromDb(q.value(2));
    t.ddv = Money::fromDb(q.value(3));
    t.razlika = Money::fromDb(q.value(4));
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
