#include "assets/core/movement_sums.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

#include "assets/core/depreciation.h"
#include "assets/core/value_rule.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"

namespace dx::assets {

void MovementSums::add(const MovementSums& o, int sign) {
  if (sign > 0) {
    count += o.count;
    base += o.base;
    investment += o.investment;
    writtenOff += o.writtenOff;
    depreciation += o.depreciation;
    neutral += o.neutral;
    additionCount += o.additionCount;
    additions += o.additions;
  } else {
    count -= o.count;
    base -= o.base;
    investment -= o.investment;
    writtenOff -= o.writtenOff;
    depreciation -= o.depreciation;
    neutral -= o.neutral;
    additionCount -= o.additionCount;
    additions -= o.additions;
  }
}

void MovementSums::addMovement(int kind, Money amount, int sign) {
  MovementSums one;
  one.count = 1;
  switch (sideOf(kind, ValueMode::Card)) {
    case ValueSide::Base: one.base = amount; break;
    case ValueSide::WrittenOff: one.writtenOff = amount; break;
    case ValueSide::Neither: one.neutral = amount; break;
  }
  if (kind == kKindInvestment) one.investment = amount;
  if (kind == kKindDepreciation) one.depreciation = amount;
  if (isAddition(kind)) {
    one.additionCount = 1;
    one.additions = amount;
  }
  add(one, sign);
}

namespace {

// ---- the table's upkeep ----------------------------------------------------------

struct SumColumn {
  const char* column;
  const char* condition;  // on the kind, %1; none: every movement counted
  bool counted;           // a count, not a sum of amounts
};

const std::vector<SumColumn>& sumColumns() {
  static const std::vector<SumColumn> columns{
      {"agBroj", nullptr, true},
      {"agOsnova", "%1 < 40", false},
      {"agInvest", "%1 = 4", false},
      {"agOtpis", "%1 >= 40 AND %1 < 80", false},
      {"agAmort", "%1 = 41", false},
      {"agDrugo", "%1 >= 80", false},
      {"agBrojDodatok", "%1 < 5", true},
      {"agDodatok", "%1 < 5", false},
  };
  return columns;
}

const QStringList& keyColumns() {
  static const QStringList k{"agSifra", "agGodina", "agKonto", "agNomen", "agDelEdinica"};
  return k;
}

QStringList keyOf(const Dialect& d, const QString& row) {
  return {row + ".amoSifra", d.yearOf(row + ".amoMesec"), "COALESCE(" + row + ".amoKonto, '')",
          "COALESCE(" + row + ".amoNomen, '')", "COALESCE(" + row + ".amoDelEdinica, 0)"};
}

// What one movement `row` adds to a column.
QString partOf(const SumColumn& c, const QString& row) {
  const QString kind = "COALESCE(" + row + ".amoVidPromena, 0)";
  const QString amount = c.counted ? QStringLiteral("1") : "COALESCE(" + row + ".amoIznos, 0)";
  if (!c.condition) return amount;
  return QString("(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(QString::fromLatin1(c.condition).arg(kind), amount);
}

// The sum of a column over the rows of a group.
QString groupSum(const Dialect& d, const SumColumn& c, const QString& row) {
  if (c.counted) return "SUM(" + partOf(c, row) + ")";
  return d.storedMoney(d.rawSum(partOf(c, row)));
}

QString matching(const QString& table, const QStringList& values) {
  QStringList parts;
  for (int i = 0; i < keyColumns().size(); ++i) parts << QString("%1.%2 = %3").arg(table, keyColumns()[i], values[i]);
  return parts.join(" AND ");
}

}  // namespace

namespace {

// The statements for the movements of `rows` (a table of them, or a
// subquery), summed per key first.  A file takes away the rows left with
// no movement by a statement of its own.
QStringList groupedSql(const Dialect& d, const QString& rows, bool removed) {
  const QString table = QString::fromLatin1(kMovementSumsTable);
  QStringList columns = keyColumns();
  for (const SumColumn& c : sumColumns()) columns << c.column;
  const QStringList key = keyOf(d, "r");
  QStringList selected, gKey;
  for (int i = 0; i < key.size(); ++i) {
    selected << key[i] + " AS " + keyColumns()[i];
    gKey << "g." + keyColumns()[i];
  }
  const QString from = " FROM " + rows + " r WHERE r.amoMesec IS NOT NULL GROUP BY " + key.join(", ");
  if (removed) {
    QStringList grouped = selected, set;
    for (const SumColumn& c : sumColumns()) {
      grouped << groupSum(d, c, "r") + " AS " + c.column;
      set << QString("%1 = %2.%1 - g.%1").arg(c.column, table);
    }
    const QString update = "UPDATE " + table + " SET " + set.join(", ") + " FROM (SELECT " + grouped.join(", ") +
                           from + ") g WHERE " + matching(table, gKey);
    if (!d.isServer()) return {update, "DELETE FROM " + table + " WHERE agBroj <= 0"};
    return {update, "DELETE FROM " + table + " USING (SELECT DISTINCT " + selected.join(", ") + " FROM " + rows +
                        " r WHERE r.amoMesec IS NOT NULL) g WHERE " + matching(table, gKey) + " AND " + table +
                        ".agBroj <= 0"};
  }
  QStringList values = key, set;
  for (const SumColumn& c : sumColumns()) {
    values << groupSum(d, c, "r");
    set << QString("%1 = %2.%1 + excluded.%1").arg(c.column, table);
  }
  return {"INSERT INTO " + table + " (" + columns.join(", ") + ") SELECT " + values.join(", ") + from +
          " ON CONFLICT (" + keyColumns().join(", ") + ") DO UPDATE SET " + set.join(", ")};
}

}  // namespace

QString movementSumsTriggerSql(const Dialect& d, const QString& rows, bool removed) {
  if (d.isServer()) return groupedSql(d, rows, removed).join("; ") + ";";
  // One movement, `rows` the row itself; nothing while the connection's
  // writer adds the sums itself (KeptSumsPause).
  const QString table = QString::fromLatin1(kMovementSumsTable);
  QStringList columns = keyColumns();
  for (const SumColumn& c : sumColumns()) columns << c.column;
  const QStringList key = keyOf(d, rows);
  if (removed) {
    QStringList set;
    for (const SumColumn& c : sumColumns()) set << QString("%1 = %1 - %2").arg(c.column, partOf(c, rows));
    const QString where = matching(table, key) + " AND dx_kept_paused() = 0";
    return "UPDATE " + table + " SET " + set.join(", ") + " WHERE " + where + "; DELETE FROM " + table + " WHERE " +
           where + " AND " + table + ".agBroj <= 0;";
  }
  QStringList values = key, set;
  for (const SumColumn& c : sumColumns()) {
    values << partOf(c, rows);
    set << QString("%1 = %2.%1 + excluded.%1").arg(c.column, table);
  }
  return "INSERT INTO " + table + " (" + columns.join(", ") + ") SELECT " + values.join(", ") + " WHERE " + rows +
         ".amoMesec IS NOT NULL AND dx_kept_paused() = 0 ON CONFLICT (" + keyColumns().join(", ") +
         ") DO UPDATE SET " + set.join(", ") + ";";
}

Result keepSumsOf(const QSqlDatabase& db, const QString& where, const QVariantList& params, bool removed) {
  const Dialect& d = Dialect::of(db);
  if (d.isServer()) return Result::ok();
  for (const QString& sql : groupedSql(d, "(SELECT * FROM dAmort WHERE " + where + ")", removed)) {
    QSqlQuery q(db);
    if (Result r = run(q, sql, sql.startsWith("DELETE") ? QVariantList() : params,
                       removed ? kTitleGreskaBrisenje : kTitleGreskaZapisuvanje);
        !r)
      return r;
  }
  return Result::ok();
}

Result addMovementSums(const QSqlDatabase& db, const std::vector<KeyedAddition>& added) {
  if (Dialect::of(db).isServer() || added.empty()) return Result::ok();
  const QString table = QString::fromLatin1(kMovementSumsTable);
  QStringList columns = keyColumns(), set;
  for (const SumColumn& c : sumColumns()) {
    columns << c.column;
    set << QString("%1 = %2.%1 + excluded.%1").arg(c.column, table);
  }
  // Keys a statement, their values below a file's oldest limit of 999.
  const qsizetype perStatement = 999 / columns.size();
  const QString one = "(" + QStringList(columns.size(), "?").join(", ") + ")";
  auto statement = [&](qsizetype keys) {
    return "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES " + QStringList(keys, one).join(", ") +
           " ON CONFLICT (" + keyColumns().join(", ") + ") DO UPDATE SET " + set.join(", ");
  };
  QSqlQuery full(db);
  bool fullPrepared = false;
  for (size_t from = 0; from < added.size(); from += perStatement) {
    const size_t to = std::min(added.size(), from + static_cast<size_t>(perStatement));
    QSqlQuery part(db);
    QSqlQuery* q = &part;
    if (to - from == static_cast<size_t>(perStatement)) {
      if (!fullPrepared && !full.prepare(statement(perStatement)))
        return Result::dbError(full.lastError(), kTitleGreskaZapisuvanje);
      fullPrepared = true;
      q = &full;
    } else if (!part.prepare(statement(static_cast<qsizetype>(to - from)))) {
      return Result::dbError(part.lastError(), kTitleGreskaZapisuvanje);
    }
    int at = 0;
    for (size_t i = from; i < to; ++i) {
      const KeyedAddition& k = added[i];
      const MovementSums& m = k.sums;
      for (const QVariant& v : {QVariant(k.sifra), QVariant(k.year), QVariant(k.konto), QVariant(k.nomen),
                                QVariant(k.unit), QVariant(m.count), m.base.toDb(), m.investment.toDb(),
                                m.writtenOff.toDb(), m.depreciation.toDb(), m.neutral.toDb(),
                                QVariant(m.additionCount), m.additions.toDb()})
        q->bindValue(at++, v);
    }
    if (!q->exec()) return Result::dbError(q->lastError(), kTitleGreskaZapisuvanje);
  }
  return Result::ok();
}

QString movementSumsFillSql(const Dialect& d) {
  QStringList columns = keyColumns(), values = keyOf(d, "r");
  for (const SumColumn& c : sumColumns()) {
    columns << c.column;
    values << groupSum(d, c, "r");
  }
  return "INSERT INTO " + QString::fromLatin1(kMovementSumsTable) + " (" + columns.join(", ") + ") SELECT " +
         values.join(", ") + " FROM dAmort r WHERE r.amoMesec IS NOT NULL GROUP BY " + keyOf(d, "r").join(", ");
}

// ---- reading ---------------------------------------------------------------------

namespace {

KeyedSums& keyedIn(std::vector<KeyedSums>& own, const QString& konto, const QString& nomen, qint64 unit,
                   size_t days) {
  for (KeyedSums& k : own)
    if (k.unit == unit && k.konto == konto && k.nomen == nomen) return k;
  own.push_back({konto, nomen, unit, std::vector<MovementSums>(days)});
  return own.back();
}

QString textOf(const StoredValue& v) { return v.isNull() ? QString() : v.string(); }

}  // namespace

ResultOf<SumsByAsset> movementSumsBefore(const QSqlDatabase& db, const std::vector<QDate>& days) {
  SumsByAsset out;
  // Per day: the kept years before `threshold`, and the movements between
  // the 1st of January of that year and the day, added when the day lies
  // after it, else taken away.
  struct Bound {
    int threshold = 0;  // 0: no date, nothing counted
    QDate from, to;     // the movements read for the day; none when equal
    int sign = 1;
  };
  std::vector<Bound> bounds;
  int top = 0;
  for (const QDate& day : days) {
    Bound b;
    if (day.isValid()) {
      b.threshold = day.month() <= 6 ? day.year() : day.year() + 1;
      const QDate january(b.threshold, 1, 1);
      b.sign = day >= january ? 1 : -1;
      b.from = std::min(day, january);
      b.to = std::max(day, january);
      top = std::max(top, b.threshold);
    }
    bounds.push_back(b);
  }
  if (top == 0) return ResultOf<SumsByAsset>::okWith(std::move(out));
  out.reserve(4096);
  {
    RowReader rows(db,
                   "SELECT agSifra, agGodina, agKonto, agNomen, agDelEdinica, agBroj, agOsnova, agInvest, agOtpis, "
                   "agAmort, agDrugo, agBrojDodatok, agDodatok FROM " +
                       QString::fromLatin1(kMovementSumsTable) + " WHERE agGodina < ?",
                   {top});
    StoredValue v[13];
    while (rows.next()) {
      rows.values(0, 13, v);
      const int year = static_cast<int>(v[1].longValue());
      MovementSums s;
      s.count = v[5].longValue();
      s.base = v[6].money();
      s.investment = v[7].money();
      s.writtenOff = v[8].money();
      s.depreciation = v[9].money();
      s.neutral = v[10].money();
      s.additionCount = v[11].longValue();
      s.additions = v[12].money();
      KeyedSums& k = keyedIn(out[v[0].longValue()], textOf(v[2]), textOf(v[3]), v[4].isNull() ? 0 : v[4].longValue(),
                             bounds.size());
      for (size_t i = 0; i < bounds.size(); ++i)
        if (year < bounds[i].threshold) k.before[i].add(s, 1);
    }
    if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  }
  for (size_t i = 0; i < bounds.size(); ++i) {
    const Bound& b = bounds[i];
    if (b.threshold == 0 || b.from == b.to) continue;
    RowReader rows(db,
                   "SELECT amoSifra, amoVidPromena, amoIznos, amoKonto, amoNomen, amoDelEdinica FROM dAmort "
                   "WHERE amoMesec >= ? AND amoMesec < ?",
                   {b.from, b.to});
    StoredValue v[6];
    while (rows.next()) {
      rows.values(0, 6, v);
      KeyedSums& k = keyedIn(out[v[0].longValue()], textOf(v[3]), textOf(v[4]), v[5].isNull() ? 0 : v[5].longValue(),
                             bounds.size());
      k.before[i].addMovement(static_cast<int>(v[1].longValue()), v[2].money(), b.sign);
    }
    if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  }
  return ResultOf<SumsByAsset>::okWith(std::move(out));
}

}  // namespace dx::assets
