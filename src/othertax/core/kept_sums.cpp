#include "othertax/core/kept_sums.h"

#include <QStringList>
#include <vector>

#include "common/core/db/dialect.h"
#include "othertax/core/review.h"

namespace dx::othertax {

namespace {

struct Summed {
  const char* sum;      // the column of the sums' table
  const char* payment;  // the amount of pdIsplata it sums; none: pzPlata24
};

struct Keyed {
  const char* column;  // of the sums' table
  const char* part;    // what of the payment: "pdZaSto", "pdVid", "pdDatum", "pdObvrznik", "year"
};

struct Kept {
  const char* table;
  const char* broj;
  const char* izvan;
  std::vector<Keyed> key;
  std::vector<Summed> sums;
};

const Kept& kept(KeptSums which) {
  static const Kept days{"pdIsplataZbir",
                         "pzBroj",
                         "pzIzvan",
                         {{"pzZaSto", "pdZaSto"}, {"pzVid", "pdVid"}, {"pzDatum", "pdDatum"}},
                         {{"pzNeto", "pdNeto"},
                          {"pzPers15", "pdPers15"},
                          {"pzPers18", "pdPers18"},
                          {"pzPers24", "pdPers24"},
                          {"pzPlata24", nullptr},
                          {"pzOslobod", "pdOslobod"}}};
  static const Kept years{"pdIsplataGod",
                          "pgBroj",
                          "pgIzvan",
                          {{"pgGodina", "year"}, {"pgVid", "pdVid"}, {"pgObvrznik", "pdObvrznik"}},
                          {{"pgNeto", "pdNeto"}, {"pgPers15", "pdPers15"}, {"pgOslobod", "pdOslobod"},
                           {"pgPers24", "pdPers24"}}};
  return which == KeptSums::Days ? days : years;
}

// The payment `row`'s value of a key column.
QString keyOf(const Dialect& d, const Keyed& k, const QString& row) {
  const QString part = QString::fromLatin1(k.part);
  if (part == QLatin1String("year")) return d.yearOf(row + ".pdDatum");
  if (part == QLatin1String("pdVid")) return "COALESCE(" + row + ".pdVid, 0)";
  return row + "." + part;
}

// The amount a payment `row` adds to `s`: its column, or for pzPlata24 its
// third amount when the description is exactly the salaries'.
QString amountOf(const Dialect& d, const Summed& s, const QString& row) {
  if (s.payment) return QString("COALESCE(%1.%2, 0)").arg(row, s.payment);
  QString exact = d.exactEquals(row + ".pdZaSto", QString::fromLatin1(kSalaryDescription));
  exact.replace("?", QString("'%1'").arg(kSalaryDescription));
  return QString("(CASE WHEN %1 THEN COALESCE(%2.pdPers24, 0) ELSE 0 END)").arg(exact, row);
}

QString beyond(const QString& expr) { return QString("abs(%1) >= %2").arg(expr, kKeptSumsLimit); }

}  // namespace

QString keptSumsTable(KeptSums which) { return QString::fromLatin1(kept(which).table); }

namespace {

// The statements for the rows of a table of them (a server's statement
// trigger): each row's sums grouped by the key first.
QString groupedTriggerSql(const Dialect& d, const Kept& k, const QString& rows, bool removed) {
  const QString table = QString::fromLatin1(k.table), broj = QString::fromLatin1(k.broj),
                izvan = QString::fromLatin1(k.izvan);
  QStringList keyColumns, keyExprs, selected, matched;
  for (const Keyed& c : k.key) {
    keyColumns << c.column;
    keyExprs << keyOf(d, c, "r");
    selected << keyOf(d, c, "r") + " AS " + c.column;
    matched << QString("%1.%2 = g.%2").arg(table, c.column);
  }
  QStringList sums, gOff;
  for (const Summed& s : k.sums) {
    const QString v = d.storedMoney(d.rawSum(amountOf(d, s, "r")));
    sums << v;
    gOff << beyond(v);
  }
  const QString from = " FROM " + rows + " r GROUP BY " + keyExprs.join(", ");
  if (removed) {
    QStringList groupColumns = selected;
    groupColumns << "COUNT(*) AS dx_n";
    for (size_t i = 0; i < k.sums.size(); ++i) groupColumns << sums[i] + " AS " + k.sums[i].sum;
    QStringList off{table + "." + izvan + " = 1"};
    for (const Summed& s : k.sums) off << beyond(table + "." + s.sum) << beyond(QString("g.") + s.sum);
    const QString offOr = "(" + off.join(" OR ") + ")";
    QStringList set{QString("%1 = %2.%1 - g.dx_n").arg(broj, table),
                    QString("%1 = CASE WHEN %2 THEN 1 ELSE 0 END").arg(izvan, offOr)};
    for (const Summed& s : k.sums)
      set << QString("%1 = CASE WHEN %2 THEN 0 ELSE %3.%1 - g.%1 END").arg(s.sum, offOr, table);
    return "UPDATE " + table + " SET " + set.join(", ") + " FROM (SELECT " + groupColumns.join(", ") + from +
           ") g WHERE " + matched.join(" AND ") + "; DELETE FROM " + table + " USING (SELECT DISTINCT " +
           selected.join(", ") + " FROM " + rows + " r) g WHERE " + matched.join(" AND ") + " AND " + table + "." +
           broj + " <= 0;";
  }
  QStringList columns = keyColumns, values = keyExprs;
  columns << broj << izvan;
  const QString ownOff = "(" + gOff.join(" OR ") + ")";
  values << "COUNT(*)" << QString("CASE WHEN %1 THEN 1 ELSE 0 END").arg(ownOff);
  for (size_t i = 0; i < k.sums.size(); ++i) {
    columns << k.sums[i].sum;
    values << QString("CASE WHEN %1 THEN 0 ELSE %2 END").arg(ownOff, sums[i]);
  }
  QStringList off{"excluded." + izvan + " = 1", table + "." + izvan + " = 1"};
  for (const Summed& s : k.sums) off << beyond(table + "." + s.sum);
  const QString offOr = "(" + off.join(" OR ") + ")";
  QStringList set{QString("%1 = %2.%1 + excluded.%1").arg(broj, table),
                  QString("%1 = CASE WHEN %2 THEN 1 ELSE 0 END").arg(izvan, offOr)};
  for (const Summed& s : k.sums)
    set << QString("%1 = CASE WHEN %2 THEN 0 ELSE %3.%1 + excluded.%1 END").arg(s.sum, offOr, table);
  return "INSERT INTO " + table + " (" + columns.join(", ") + ") SELECT " + values.join(", ") + from +
         " ON CONFLICT (" + keyColumns.join(", ") + ") DO UPDATE SET " + set.join(", ") + ";";
}

}  // namespace

QString keptSumsTriggerSql(const Dialect& d, KeptSums which, const QString& rows, bool removed) {
  const Kept& k = kept(which);
  if (d.isServer()) return groupedTriggerSql(d, k, rows, removed);
  const QString& row = rows;
  const QString table = QString::fromLatin1(k.table), broj = QString::fromLatin1(k.broj),
                izvan = QString::fromLatin1(k.izvan);
  QStringList keyColumns, keyParts;
  for (const Keyed& c : k.key) {
    keyColumns << c.column;
    keyParts << QString("%1 = %2").arg(c.column, keyOf(d, c, row));
  }
  const QString key = keyParts.join(" AND ");
  if (removed) {
    // Taken away; a row whose sums or the payment's amounts reach the
    // limit keeps no sums.
    QStringList off{izvan + " = 1"};
    for (const Summed& s : k.sums) off << beyond(s.sum) << beyond(amountOf(d, s, row));
    const QString offOr = "(" + off.join(" OR ") + ")";
    QStringList set{broj + " = " + broj + " - 1", QString("%1 = CASE WHEN %2 THEN 1 ELSE 0 END").arg(izvan, offOr)};
    for (const Summed& s : k.sums)
      set << QString("%1 = CASE WHEN %2 THEN 0 ELSE %1 - %3 END").arg(s.sum, offOr, amountOf(d, s, row));
    return "UPDATE " + table + " SET " + set.join(", ") + " WHERE " + key + "; DELETE FROM " + table + " WHERE " +
           key + " AND " + broj + " <= 0;";
  }
  QStringList columns = keyColumns, values, own;
  columns << broj << izvan;
  for (const Keyed& c : k.key) values << keyOf(d, c, row);
  for (const Summed& s : k.sums) {
    columns << s.sum;
    own << beyond(amountOf(d, s, row));
  }
  const QString ownOff = "(" + own.join(" OR ") + ")";
  values << "1" << QString("CASE WHEN %1 THEN 1 ELSE 0 END").arg(ownOff);
  for (const Summed& s : k.sums) values << QString("CASE WHEN %1 THEN 0 ELSE %2 END").arg(ownOff, amountOf(d, s, row));
  // Added to the row: the payment's amounts are below the limit unless it
  // came in marked.
  QStringList off{"excluded." + izvan + " = 1", table + "." + izvan + " = 1"};
  for (const Summed& s : k.sums) off << beyond(table + "." + s.sum);
  const QString offOr = "(" + off.join(" OR ") + ")";
  QStringList set{QString("%1 = %2.%1 + excluded.%1").arg(broj, table), QString("%1 = CASE WHEN %2 THEN 1 ELSE 0 END").arg(izvan, offOr)};
  for (const Summed& s : k.sums)
    set << QString("%1 = CASE WHEN %2 THEN 0 ELSE %3.%1 + excluded.%1 END").arg(s.sum, offOr, table);
  return "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES (" + values.join(", ") + ") ON CONFLICT (" +
         keyColumns.join(", ") + ") DO UPDATE SET " + set.join(", ") + ";";
}

QString keptSumsFillSql(const Dialect& d, KeptSums which) {
  const Kept& k = kept(which);
  QStringList columns, values, groups;
  for (const Keyed& c : k.key) {
    columns << c.column;
    values << keyOf(d, c, "i");
    groups << keyOf(d, c, "i");
  }
  columns << k.broj;
  values << "COUNT(*)";
  for (const Summed& s : k.sums) {
    columns << s.sum;
    values << d.storedMoney(d.rawSum(amountOf(d, s, "i")));
  }
  return "INSERT INTO " + QString::fromLatin1(k.table) + " (" + columns.join(", ") + ") SELECT " + values.join(", ") +
         " FROM pdIsplata i GROUP BY " + groups.join(", ");
}

QString keptSumsBeyondSql(const Dialect&, KeptSums which) {
  const Kept& k = kept(which);
  QStringList off, set{QString("%1 = 1").arg(k.izvan)};
  for (const Summed& s : k.sums) {
    off << beyond(s.sum);
    set << QString("%1 = 0").arg(s.sum);
  }
  return "UPDATE " + QString::fromLatin1(k.table) + " SET " + set.join(", ") + " WHERE " + off.join(" OR ");
}

}  // namespace dx::othertax
