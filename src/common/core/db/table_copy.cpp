#include "common/core/db/table_copy.h"

#include <QSqlError>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"

namespace dx {

namespace {
// Bound values per statement: below the limits of both engines.
constexpr int kValuesPerStatement = 20000;
}  // namespace

bool createTableLike(const QSqlDatabase& db, const QString& table, const std::vector<Dialect::ColumnInfo>& columns,
                     bool temporary, QString* error) {
  const Dialect& d = Dialect::of(db);
  QStringList defs;
  if (const QString rowId = d.rowIdColumn(false); !rowId.isEmpty()) defs << rowId;
  for (const Dialect::ColumnInfo& c : columns) defs << quoteIdent(c.name) + " " + d.columnType(c.type);
  QSqlQuery q(db);
  if (!q.exec(QString("CREATE %1TABLE %2 (%3)").arg(temporary ? "TEMPORARY " : "", quoteIdent(table), defs.join(", ")))) {
    if (error) *error = dbErrorText(q.lastError());
    return false;
  }
  return true;
}

bool copyRows(const QSqlDatabase& from, const QString& fromTable, const QSqlDatabase& into, const QString& intoTable,
              const QStringList& columns, QString* error) {
  if (columns.isEmpty()) return true;
  QStringList cols;
  for (const QString& c : columns) cols << quoteIdent(c);
  QSqlQuery read(from);
  read.setForwardOnly(true);
  if (!read.exec(QString("SELECT %1 FROM %2 ORDER BY %3")
                     .arg(cols.join(", "), quoteIdent(fromTable), Dialect::rowId()))) {
    if (error) *error = dbErrorText(read.lastError());
    return false;
  }
  const int n = static_cast<int>(columns.size());
  const int perStatement = std::max(1, kValuesPerStatement / n);
  const QString head = QString("INSERT INTO %1 (%2) VALUES ").arg(quoteIdent(intoTable), cols.join(", "));
  const QString oneRow = "(" + QStringList(n, "?").join(", ") + ")";
  QVariantList batch;
  int rows = 0;
  auto flush = [&]() {
    if (rows == 0) return true;
    QStringList marks;
    for (int i = 0; i < rows; ++i) marks << oneRow;
    QSqlQuery w = exec(into, head + marks.join(", "), batch);
    batch.clear();
    rows = 0;
    if (w.lastError().isValid()) {
      if (error) *error = dbErrorText(w.lastError());
      return false;
    }
    return true;
  };
  while (read.next()) {
    for (int i = 0; i < n; ++i) batch << read.value(i);
    if (++rows == perStatement && !flush()) return false;
  }
  if (read.lastError().isValid()) {
    if (error) *error = dbErrorText(read.lastError());
    return false;
  }
  return flush();
}

}  // namespace dx
