#include "common/core/codelist/rowset.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/core/report/formula.h"

namespace dx::codelist {

namespace rowset_detail {

QString quoted(const QString& ident) { return quoteIdent(ident); }

bool isNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

DbError sqlError(const QSqlError& e) { return toDbError(e); }

// A change or delete of one row read earlier: it failed, or it met no row
// (the row was changed or deleted elsewhere since it was read).
bool wroteOneRow(const QSqlQuery& q, DbError* error) {
  if (q.lastError().isValid()) {
    if (error) *error = sqlError(q.lastError());
    return false;
  }
  if (q.numRowsAffected() != 1) {
    if (error) *error = DbError{0, kChangedElsewhere};
    return false;
  }
  return true;
}

}  // namespace rowset_detail

using namespace rowset_detail;

bool sameKey(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull() || !a.isValid() || !b.isValid()) return false;
  if (isNumber(a) || isNumber(b)) {
    bool okA = false, okB = false;
    const double x = a.toString().trimmed().toDouble(&okA);
    const double y = b.toString().trimmed().toDouble(&okB);
    return okA && okB && x == y;
  }
  return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

bool RowSet::open(const QSqlDatabase& db, const QString& table, const QString& orderBy) {
  QString sql = QString("SELECT rowid AS dx_rowid, * FROM %1").arg(quoted(table));
  sql += orderBy.isEmpty() ? QString(" ORDER BY rowid") : QString(" ORDER BY %1, rowid").arg(quoted(orderBy));
  return openQuery(db, table, sql, {});
}

bool RowSet::openQuery(const QSqlDatabase& db, const QString& table, const QString& sql, const QVariantList& params,
                       QSqlError* error) {
  close();
  connection_ = db.connectionName();
  table_ = table;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  bool ok = q.prepare(sql);
  if (ok) {
    for (const QVariant& v : params) q.addBindValue(v);
    ok = q.exec();
  }
  if (!ok) {
    if (error) *error = q.lastError();
    return false;
  }
  const QSqlRecord rec = q.record();
  const int n = rec.count();
  for (int i = 1; i < n; ++i) columns_ << rec.fieldName(i);
  while (q.next()) {
    Row r;
    r.rowid = q.value(0).toLongLong();
    r.values.reserve(n - 1);
    for (int i = 1; i < n; ++i) r.values << q.value(i);
    rows_.push_back(std::move(r));
  }
  open_ = true;
  pos_ = -1;
  return true;
}

QSqlDatabase RowSet::db() const { return QSqlDatabase::database(connection_, false); }

void RowSet::close() {
  open_ = false;
  columns_.clear();
  rows_.clear();
  pos_ = -1;
}

int RowSet::columnIndex(const QString& column) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].compare(column, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void RowSet::setPosition(int pos) { pos_ = std::clamp(pos, -1, count()); }

QVariant RowSet::value(int row, const QString& column) const {
  const int c = columnIndex(column);
  if (row < 0 || row >= count() || c < 0) return {};
  return rows_[row].values[c];
}

PickRow RowSet::pickRow(int row) const {
  QVariantMap m;
  if (row < 0 || row >= count()) return {};
  for (int c = 0; c < columns_.size(); ++c) m.insert(columns_[c], rows_[row].values[c]);
  return PickRow(m);
}

int RowSet::find(const QString& column, const QVariant& value) const {
  const int c = columnIndex(column);
  if (c < 0) return -1;
  for (int i = 0; i < count(); ++i)
    if (sameKey(rows_[i].values[c], value)) return i;
  return -1;
}

bool RowSet::readRow(qint64 rowid, Row* out, DbError* error) const {
  QSqlQuery q = exec(db(), QString("SELECT rowid AS dx_rowid, * FROM %1 WHERE rowid = ?").arg(quoted(table_)), {rowid});
  if (q.lastError().isValid()) {
    if (error) *error = sqlError(q.lastError());
    return false;
  }
  if (!q.next()) {
    if (error) *error = DbError{0, kChangedElsewhere};
    return false;
  }
  const QSqlRecord rec = q.record();
  Row r;
  r.rowid = q.value(0).toLongLong();
  for (const QString& c : columns_) r.values << q.value(rec.indexOf(c));
  *out = std::move(r);
  return true;
}

QString RowSet::rowMatchCondition(const Row& r, QVariantList* params) const {
  QString cond = "rowid = ?";
  *params << r.rowid;
  for (int c = 0; c < columns_.size(); ++c) {
    const QVariant& v = r.values[c];
    if (v.isNull()) {
      cond += QString(" AND %1 IS NULL").arg(quoted(columns_[c]));
    } else {
      // Compared as stored: a text column keeps its case here.
      cond += QString(" AND %1 = ? COLLATE BINARY").arg(quoted(columns_[c]));
      *params << v;
    }
  }
  return cond;
}

bool RowSet::insert(const QVariantMap& values, DbError* error) {
  QStringList cols, marks;
  QVariantList params;
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    cols << quoted(it.key());
    marks << "?";
    params << it.value();
  }
  QSqlQuery q = exec(db(), QString("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table_), cols.join(", "), marks.join(", ")),
                     params);
  if (q.lastError().isValid()) {
    if (error) *error = sqlError(q.lastError());
    return false;
  }
  Row r;
  if (!readRow(q.lastInsertId().toLongLong(), &r, error)) return false;
  rows_.push_back(std::move(r));
  pos_ = count() - 1;
  return true;
}

bool RowSet::update(int i, const QVariantMap& values, DbError* error) {
  if (i < 0 || i >= count()) return false;
  QStringList sets;
  QVariantList params;
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    sets << QString("%1 = ?").arg(quoted(it.key()));
    params << it.value();
  }
  const QString cond = rowMatchCondition(rows_[i], &params);
  if (!wroteOneRow(exec(db(), QString("UPDATE %1 SET %2 WHERE %3").arg(quoted(table_), sets.join(", "), cond), params),
                   error))
    return false;
  Row r;
  if (!readRow(rows_[i].rowid, &r, error)) return false;
  rows_[i] = std::move(r);
  return true;
}

bool RowSet::remove(int i, DbError* error) {
  if (!deleteStored(i, error)) return false;
  take(i);
  return true;
}

bool RowSet::deleteStored(int i, DbError* error) {
  if (i < 0 || i >= count()) return false;
  QVariantList params;
  const QString cond = rowMatchCondition(rows_[i], &params);
  return wroteOneRow(exec(db(), QString("DELETE FROM %1 WHERE %2").arg(quoted(table_), cond), params), error);
}

void RowSet::take(int i) {
  if (i < 0 || i >= count()) return;
  rows_.erase(rows_.begin() + i);
  if (pos_ > count()) pos_ = count();
}

}  // namespace dx::codelist
