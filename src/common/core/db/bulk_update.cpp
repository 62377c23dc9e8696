#include "common/core/db/bulk_update.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include <sqlite3.h>

#include "common/core/db/bound_values.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/file_values.h"
#include "common/core/db/row_reader.h"

namespace dx {

namespace {

using schema::ColType;

ColType typeAt(const RowsUpdate& u, int i) {
  return i < static_cast<int>(u.types.size()) ? u.types[static_cast<size_t>(i)] : ColType::Long;
}

// A row of the list with another count of values than the keys and columns.
Result widthError(qsizetype got, int width, const QString& title) {
  return Result::dbError(QSqlError(QStringLiteral("updateRows"),
                                   QStringLiteral("a row of %1 values, not %2").arg(got).arg(width),
                                   QSqlError::StatementError),
                         title);
}

QString whereFirst(const RowsUpdate& u) { return u.where.isEmpty() ? QString() : "(" + u.where + ") AND "; }

// ---- a file: one row's statement stepped for every row ----------------------

// UPDATE t SET c = ?3 WHERE (where) AND k1 = ?1 AND k2 = ?2 AND (c IS NOT ?3 COLLATE BINARY):
// each value of a row bound once, at its place in the row; the condition's
// own marks come after them.
QString fileStatement(const RowsUpdate& u, const Dialect& d) {
  const int nk = static_cast<int>(u.keys.size());
  QStringList sets, keys, changed;
  for (int c = 0; c < u.columns.size(); ++c) {
    const QString mark = "?" + QString::number(nk + c + 1);
    sets << u.columns[c] + " = " + mark;
    changed << u.columns[c] + " IS NOT " + mark + " COLLATE BINARY";
  }
  for (int k = 0; k < nk; ++k) {
    const QString mark = "?" + QString::number(k + 1);
    keys << (u.foldedKeys && typeAt(u, k) == ColType::Text ? d.foldedKey(u.keys[k]) + " = " + d.foldedKey(mark)
                                                           : u.keys[k] + " = " + mark);
  }
  return "UPDATE " + u.table + " SET " + sets.join(", ") + " WHERE " + whereFirst(u) + keys.join(" AND ") + " AND (" +
         changed.join(" OR ") + ")";
}

ResultOf<qint64> updateFile(sqlite3* file, const RowsUpdate& u, const std::vector<QVariantList>& rows,
                            const QString& title) {
  const QByteArray sql = fileStatement(u, Dialect::of(Engine::Sqlite)).toUtf8();
  sqlite3_stmt* stmt = nullptr;
  auto failed = [&](const char* what) -> ResultOf<qint64> {
    const QSqlError e = file_values::error(file, what, QSqlError::StatementError);
    sqlite3_finalize(stmt);
    return Result::dbError(e, title);
  };
  if (sqlite3_prepare_v2(file, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
    return failed("Unable to execute statement");
  const int width = static_cast<int>(u.keys.size() + u.columns.size());
  // The condition's values stay bound for every row.
  if (file_values::bind(stmt, u.whereParams, width + 1) != SQLITE_OK) return failed("Unable to bind parameters");
  qint64 changed = 0;
  for (const QVariantList& row : rows) {
    if (row.size() != width) {
      sqlite3_finalize(stmt);
      return widthError(row.size(), width, title);
    }
    // The texts are bound without a copy: `row` outlives the step.
    if (file_values::bind(stmt, row) != SQLITE_OK) return failed("Unable to bind parameters");
    if (sqlite3_step(stmt) != SQLITE_DONE) return failed("Unable to fetch row");
    changed += sqlite3_changes(file);
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  return ResultOf<qint64>::okWith(changed);
}

// ---- a server: one statement with the whole list -----------------------------

QString arrayType(const RowsUpdate& u, int i) {
  switch (typeAt(u, i)) {
    case ColType::Text:
      // A key compares as the column does; a value set keeps its letters.
      return i < u.keys.size() && !u.foldedKeys ? QStringLiteral("citext[]") : QStringLiteral("text[]");
    case ColType::Double: return QStringLiteral("double precision[]");
    case ColType::Date: return QStringLiteral("date[]");
    case ColType::Long:
    case ColType::Money:
    case ColType::YesNo: break;
  }
  return QStringLiteral("bigint[]");
}

// The values at place `i` of every row as the server's array text: each
// value quoted (its quotes and backslashes escaped), NULL bare.
QString arrayOf(const std::vector<QVariantList>& rows, int i) {
  QByteArray out;
  out.reserve(static_cast<qsizetype>(rows.size()) * 10 + 2);
  out += '{';
  bool first = true;
  for (const QVariantList& row : rows) {
    if (!first) out += ',';
    first = false;
    const QVariant& v = row.at(i);
    if (bound_values::boundNull(v)) {
      out += "NULL";
      continue;
    }
    out += '"';
    for (const char ch : bound_values::serverText(v)) {
      if (ch == '"' || ch == '\\') out += '\\';
      out += ch;
    }
    out += '"';
  }
  out += '}';
  return QString::fromUtf8(out);
}

ResultOf<qint64> updateServer(const QSqlDatabase& db, const RowsUpdate& u, const std::vector<QVariantList>& rows,
                              const QString& title) {
  const Dialect& d = Dialect::of(db);
  const int nk = static_cast<int>(u.keys.size());
  const int width = nk + static_cast<int>(u.columns.size());
  for (const QVariantList& row : rows)
    if (row.size() != width)
      return widthError(row.size(), width, title);
  QStringList lists, names, sets, keys, changed;
  QVariantList params;
  for (int i = 0; i < width; ++i) {
    lists << "CAST(? AS " + arrayType(u, i) + ")";
    names << "c" + QString::number(i + 1);
    params << arrayOf(rows, i);
  }
  for (int k = 0; k < nk; ++k) {
    const QString mine = u.table + "." + u.keys[k], theirs = "v.c" + QString::number(k + 1);
    keys << (u.foldedKeys && typeAt(u, k) == ColType::Text ? d.foldedKey(mine) + " = " + d.foldedKey(theirs)
                                                           : mine + " = " + theirs);
  }
  for (int c = 0; c < u.columns.size(); ++c) {
    const QString mine = u.table + "." + u.columns[c], theirs = "v.c" + QString::number(nk + c + 1);
    sets << u.columns[c] + " = " + theirs;
    changed << (typeAt(u, nk + c) == ColType::Text ? "CAST(" + mine + " AS text)" : mine) + " IS DISTINCT FROM " +
                   theirs;
  }
  const QString sql = "UPDATE " + u.table + " SET " + sets.join(", ") + " FROM unnest(" + lists.join(", ") +
                      ") AS v (" + names.join(", ") + ") WHERE " + whereFirst(u) + keys.join(" AND ") + " AND (" +
                      changed.join(" OR ") + ")";
  // Planned for its values, in one request: the server then knows the
  // list's length and joins it with the table the way that suits it (a
  // plan kept for any list would take it for a few rows).
  RowReader changedRows(db, "WITH changed AS (" + sql + " RETURNING 1) SELECT COUNT(*) FROM changed",
                        params + u.whereParams);
  const qint64 count = changedRows.next() ? changedRows.value(0).toLongLong() : 0;
  if (changedRows.error().isValid()) return Result::dbError(changedRows.error(), title);
  return ResultOf<qint64>::okWith(count);
}

// ---- any other connection: one statement a row through Qt's driver ----------

ResultOf<qint64> updateEach(const QSqlDatabase& db, const RowsUpdate& u, const std::vector<QVariantList>& rows,
                            const QString& title) {
  const int nk = static_cast<int>(u.keys.size());
  QStringList sets, keys, changed;
  for (const QString& c : u.columns) {
    sets << c + " = ?";
    changed << c + " IS NOT ?";
  }
  for (const QString& k : u.keys) keys << k + " = ?";
  QSqlQuery q(db);
  if (!q.prepare("UPDATE " + u.table + " SET " + sets.join(", ") + " WHERE " + whereFirst(u) + keys.join(" AND ") +
                 " AND (" + changed.join(" OR ") + ")"))
    return Result::dbError(q.lastError(), title);
  qint64 out = 0;
  for (const QVariantList& row : rows) {
    int at = 0;
    for (int c = nk; c < row.size(); ++c) q.bindValue(at++, row[c]);
    for (const QVariant& v : u.whereParams) q.bindValue(at++, v);
    for (int k = 0; k < nk; ++k) q.bindValue(at++, row.value(k));
    for (int c = nk; c < row.size(); ++c) q.bindValue(at++, row[c]);
    if (!q.exec()) return Result::dbError(q.lastError(), title);
    out += std::max(0, q.numRowsAffected());
  }
  return ResultOf<qint64>::okWith(out);
}

}  // namespace

ResultOf<qint64> updateRows(const QSqlDatabase& db, const RowsUpdate& u, const std::vector<QVariantList>& rows,
                            const QString& title) {
  if (rows.empty() || u.columns.isEmpty() || u.keys.isEmpty()) return ResultOf<qint64>::okWith(0);
  if (sqlite3* file = file_values::handleOf(db)) return updateFile(file, u, rows, title);
  if (Dialect::of(db).isServer()) return updateServer(db, u, rows, title);
  return updateEach(db, u, rows, title);
}

}  // namespace dx
