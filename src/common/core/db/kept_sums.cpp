#include "common/core/db/kept_sums.h"

#include <QSqlQuery>
#include <QStringList>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"

namespace dx {

KeptSumsDef::Of keptColumn(const char* column) {
  return [column](const Dialect&, const QString& row) { return row + "." + QString::fromLatin1(column); };
}

KeptSumsDef::Of keptAmount(const char* column) {
  return [column](const Dialect&, const QString& row) {
    return QString("COALESCE(%1.%2, 0)").arg(row, QString::fromLatin1(column));
  };
}

namespace {

QString beyond(const QString& expr) { return QString("abs(%1) >= %2").arg(expr, kKeptSumsLimit); }

// The upsert's assignments that add a row's count and sums to its kept row:
// a kept row that came in marked, was marked, or whose sums reach the limit
// keeps its count only.
QStringList addedSet(const KeptSumsDef& k, const QString& table, const QString& broj, const QString& izvan) {
  QStringList off{"excluded." + izvan + " = 1", table + "." + izvan + " = 1"};
  for (const KeptSumsDef::Part& s : k.sums) off << beyond(table + "." + s.column);
  const QString offOr = "(" + off.join(" OR ") + ")";
  QStringList set{QString("%1 = %2.%1 + excluded.%1").arg(broj, table),
                  QString("%1 = CASE WHEN %2 THEN 1 ELSE 0 END").arg(izvan, offOr)};
  for (const KeptSumsDef::Part& s : k.sums)
    set << QString("%1 = CASE WHEN %2 THEN 0 ELSE %3.%1 + excluded.%1 END").arg(s.column, offOr, table);
  return set;
}

QString takenWhere(const Dialect& d, const KeptSumsDef& k, const QString& row) {
  return k.taken ? " WHERE " + k.taken(d, row) : QString();
}

// The statements for the rows of a table of them (a server's statement
// trigger): each row's sums grouped by the key first.
QString groupedTriggerSql(const Dialect& d, const KeptSumsDef& k, const QString& rows, bool removed) {
  const QString table = QString::fromLatin1(k.table), broj = QString::fromLatin1(k.count),
                izvan = QString::fromLatin1(k.beyond);
  QStringList keyColumns, keyExprs, selected, matched;
  for (const KeptSumsDef::Part& c : k.key) {
    keyColumns << c.column;
    keyExprs << c.of(d, "r");
    selected << c.of(d, "r") + " AS " + c.column;
    matched << QString("%1.%2 = g.%2").arg(table, c.column);
  }
  QStringList sums, gOff;
  for (const KeptSumsDef::Part& s : k.sums) {
    const QString v = d.storedMoney(d.rawSum(s.of(d, "r")));
    sums << v;
    gOff << beyond(v);
  }
  const QString where = takenWhere(d, k, "r");
  const QString from = " FROM " + rows + " r" + where + " GROUP BY " + keyExprs.join(", ");
  if (removed) {
    QStringList groupColumns = selected;
    groupColumns << "COUNT(*) AS dx_n";
    for (size_t i = 0; i < k.sums.size(); ++i) groupColumns << sums[i] + " AS " + k.sums[i].column;
    QStringList off{table + "." + izvan + " = 1"};
    for (const KeptSumsDef::Part& s : k.sums) off << beyond(table + "." + s.column) << beyond(QString("g.") + s.column);
    const QString offOr = "(" + off.join(" OR ") + ")";
    QStringList set{QString("%1 = %2.%1 - g.dx_n").arg(broj, table),
                    QString("%1 = CASE WHEN %2 THEN 1 ELSE 0 END").arg(izvan, offOr)};
    for (const KeptSumsDef::Part& s : k.sums)
      set << QString("%1 = CASE WHEN %2 THEN 0 ELSE %3.%1 - g.%1 END").arg(s.column, offOr, table);
    return "UPDATE " + table + " SET " + set.join(", ") + " FROM (SELECT " + groupColumns.join(", ") + from +
           ") g WHERE " + matched.join(" AND ") + "; DELETE FROM " + table + " USING (SELECT DISTINCT " +
           selected.join(", ") + " FROM " + rows + " r" + where + ") g WHERE " + matched.join(" AND ") + " AND " +
           table + "." + broj + " <= 0;";
  }
  QStringList columns = keyColumns, values = keyExprs;
  columns << broj << izvan;
  const QString ownOff = "(" + gOff.join(" OR ") + ")";
  values << "COUNT(*)" << QString("CASE WHEN %1 THEN 1 ELSE 0 END").arg(ownOff);
  for (size_t i = 0; i < k.sums.size(); ++i) {
    columns << k.sums[i].column;
    values << QString("CASE WHEN %1 THEN 0 ELSE %2 END").arg(ownOff, sums[i]);
  }
  const QStringList set = addedSet(k, table, broj, izvan);
  // In the order of the key, so that two statements that add to the same
  // kept rows take them in one order.
  return "INSERT INTO " + table + " (" + columns.join(", ") + ") SELECT " + values.join(", ") + from +
         " ORDER BY " + keyExprs.join(", ") + " ON CONFLICT (" + keyColumns.join(", ") + ") DO UPDATE SET " +
         set.join(", ") + ";";
}

// A file's row trigger does nothing while the connection's writer of many
// rows adds their sums itself (KeptSumsPause).
constexpr const char* kNotPaused = "dx_kept_paused() = 0";

}  // namespace

bool addKeptSums(const QSqlDatabase& db, const KeptSumsDef& k, const QString& rows, const QVariantList& values,
                 QSqlError* error) {
  QSqlQuery q(db);
  return execInto(q, groupedTriggerSql(Dialect::of(db), k, rows, false), values, error);
}

QString keptSumsTriggerSql(const Dialect& d, const KeptSumsDef& k, const QString& rows, bool removed) {
  if (d.isServer()) return groupedTriggerSql(d, k, rows, removed);
  const QString& row = rows;
  const QString table = QString::fromLatin1(k.table), broj = QString::fromLatin1(k.count),
                izvan = QString::fromLatin1(k.beyond);
  QStringList keyColumns, keyParts;
  for (const KeptSumsDef::Part& c : k.key) {
    keyColumns << c.column;
    keyParts << QString("%1 = %2").arg(c.column, c.of(d, row));
  }
  const QString key = keyParts.join(" AND ");
  if (removed) {
    // Taken away; a kept row whose sums or the row's amounts reach the
    // limit keeps no sums.
    QStringList off{izvan + " = 1"};
    for (const KeptSumsDef::Part& s : k.sums) off << beyond(s.column) << beyond(s.of(d, row));
    const QString offOr = "(" + off.join(" OR ") + ")";
    QStringList set{broj + " = " + broj + " - 1", QString("%1 = CASE WHEN %2 THEN 1 ELSE 0 END").arg(izvan, offOr)};
    for (const KeptSumsDef::Part& s : k.sums)
      set << QString("%1 = CASE WHEN %2 THEN 0 ELSE %1 - %3 END").arg(s.column, offOr, s.of(d, row));
    const QString taken = (k.taken ? " AND " + k.taken(d, row) : QString()) + " AND " + kNotPaused;
    return "UPDATE " + table + " SET " + set.join(", ") + " WHERE " + key + taken + "; DELETE FROM " + table +
           " WHERE " + key + " AND " + broj + " <= 0 AND " + kNotPaused + ";";
  }
  QStringList columns = keyColumns, values, own;
  columns << broj << izvan;
  for (const KeptSumsDef::Part& c : k.key) values << c.of(d, row);
  for (const KeptSumsDef::Part& s : k.sums) {
    columns << s.column;
    own << beyond(s.of(d, row));
  }
  const QString ownOff = "(" + own.join(" OR ") + ")";
  values << "1" << QString("CASE WHEN %1 THEN 1 ELSE 0 END").arg(ownOff);
  for (const KeptSumsDef::Part& s : k.sums)
    values << QString("CASE WHEN %1 THEN 0 ELSE %2 END").arg(ownOff, s.of(d, row));
  // Added to the row: the row's amounts are below the limit unless it came
  // in marked.
  const QStringList set = addedSet(k, table, broj, izvan);
  // A row the sums leave out adds nothing, nor any while paused (the WHERE
  // also keeps SQLite's reading of the upsert after a SELECT plain).
  const QString source =
      "SELECT " + values.join(", ") + " WHERE " + (k.taken ? "(" + k.taken(d, row) + ") AND " : QString()) + kNotPaused;
  return "INSERT INTO " + table + " (" + columns.join(", ") + ") " + source + " ON CONFLICT (" +
         keyColumns.join(", ") + ") DO UPDATE SET " + set.join(", ") + ";";
}

QString keptSumsFillSql(const Dialect& d, const KeptSumsDef& k) {
  QStringList columns, values, groups;
  for (const KeptSumsDef::Part& c : k.key) {
    columns << c.column;
    values << c.of(d, "i");
    groups << c.of(d, "i");
  }
  columns << k.count;
  values << "COUNT(*)";
  for (const KeptSumsDef::Part& s : k.sums) {
    columns << s.column;
    values << d.storedMoney(d.rawSum(s.of(d, "i")));
  }
  return "INSERT INTO " + QString::fromLatin1(k.table) + " (" + columns.join(", ") + ") SELECT " + values.join(", ") +
         " FROM " + QString::fromLatin1(k.source) + " i" + takenWhere(d, k, "i") + " GROUP BY " + groups.join(", ");
}

QString keptSumsBeyondSql(const Dialect&, const KeptSumsDef& k) {
  QStringList off, set{QString("%1 = 1").arg(k.beyond)};
  for (const KeptSumsDef::Part& s : k.sums) {
    off << beyond(s.column);
    set << QString("%1 = 0").arg(s.column);
  }
  return "UPDATE " + QString::fromLatin1(k.table) + " SET " + set.join(", ") + " WHERE " + off.join(" OR ");
}

void keepSums(schema::Table& t, const KeptSumsDef& k, const char* trigger) {
  const KeptSumsDef* def = &k;
  for (int i = 0; i < Dialect::kRowTriggerStatements; ++i)
    t.statements.push_back([i, def, trigger](const Dialect& d) {
      return d.changedRowsTriggerSql(trigger, QString::fromLatin1(def->source),
                                     [&d, def](const QString& rows, bool removed) {
                                       return keptSumsTriggerSql(d, *def, rows, removed);
                                     })
          .value(i);
    });
  t.statements.push_back([def](const Dialect&) { return "DELETE FROM " + QString::fromLatin1(def->table); });
  t.statements.push_back([def](const Dialect& d) { return keptSumsFillSql(d, *def); });
  t.statements.push_back([def](const Dialect& d) { return keptSumsBeyondSql(d, *def); });
}

}  // namespace dx
