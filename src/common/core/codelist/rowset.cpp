#include "common/core/codelist/rowset.h"

#include <QSqlQuery>
#include <QHash>
#include <QSqlDriver>
#include <QSqlRecord>
#include <algorithm>
#include <limits>
#include <memory>

#include "common/core/db/dialect.h"
#include "common/core/db/kept.h"
#include "common/core/value.h"

namespace dx::codelist {

namespace rowset_detail {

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

// A change or delete of one row read earlier: it failed, or it met no row
// (the row was changed or deleted elsewhere since it was read).
bool wroteOneRow(const QSqlQuery& q, DbError* error) {
  if (q.lastError().isValid()) {
    if (error) *error = toDbError(q.lastError());
    return false;
  }
  if (q.numRowsAffected() != 1) {
    if (error) *error = DbError{0, kChangedElsewhere};
    return false;
  }
  return true;
}

// The condition of one value of a key and its values: a number by value; a
// text without regard to case or to trailing blanks (Dialect::textKeyEquals).
struct KeyCondition {
  QString sql;
  QVariantList params;
};
KeyCondition equalsCondition(const Dialect& d, const QString& table, const QString& column, const QVariant& value) {
  const QString c = quoteIdent(column);
  if (isNumber(value)) return {QString("%1 = ?").arg(c), {value}};
  if (schema::columnType(table, column) != schema::ColType::Text) return {d.textEquals(c), {value}};
  auto [sql, params] = d.textKeyEquals(c, value.toString());
  return {sql, params};
}

// The statements with values that row sets run are kept per connection
// (common/core/db/kept.h).
KeptQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& params, QSqlError* error) {
  return runKept(db, sql, params, error);
}

// True when `column` alone is the primary key or a unique key of `t` and
// declared never empty.
bool isUniqueKey(const schema::Table& t, const QString& column) {
  auto only = [&column](const QStringList& key) {
    return key.size() == 1 && key.front().compare(column, Qt::CaseInsensitive) == 0;
  };
  bool unique = only(t.primaryKey);
  for (const QStringList& u : t.unique) unique = unique || only(u);
  if (!unique) return false;
  for (const schema::Column& c : t.columns)
    if (c.name.compare(column, Qt::CaseInsensitive) == 0) return c.extra.contains("NOT NULL", Qt::CaseInsensitive);
  return false;
}

}  // namespace rowset_detail

using namespace rowset_detail;

QString storageColumn() { return Dialect::rowId(); }

bool sameKey(const QVariant& a, const QVariant& b) {
  // A number on either side compares by value, else as text.
  const schema::ColType type = isNumber(a) || isNumber(b) ? schema::ColType::Double : schema::ColType::Text;
  return value::codec(type).sameKey(a, b);
}

// ------------------------------------------------------------- KeyOrder

QString KeyOrder::orderBy(bool descending) const {
  const QString dir = descending ? QStringLiteral(" DESC") : QString();
  if (isStorage()) return QString(" ORDER BY %1%2").arg(storageColumn(), dir);
  if (unique_) return " ORDER BY " + Dialect::company().orderKey(column_, descending);
  QString keys = Dialect::company().orderKey(column_, descending);
  if (!then_.isEmpty()) keys += ", " + Dialect::company().orderKey(then_, descending);
  return QString(" ORDER BY %1, %2%3").arg(keys, storageColumn(), dir);
}

std::vector<KeyOrder::Band> KeyOrder::after(const QVariant& value, qint64 id, bool inclusive,
                                            const QVariant& thenValue) const {
  const QString id_ = storageColumn();
  const QString gt = inclusive ? ">=" : ">";
  if (isStorage()) return {{QString("%1 %2 ?").arg(id_, gt), {id}}};
  const QString c = quoteIdent(column_);
  if (!then_.isEmpty()) {
    // Among the rows of the column's value: those after it by the second
    // column (NULL first), then by identity.
    const QString t = quoteIdent(then_);
    QString within;
    QVariantList params;
    if (thenValue.isNull()) {
      within = QString("(%1 IS NULL AND %2 %3 ?) OR %1 IS NOT NULL").arg(t, id_, gt);
      params = {id};
    } else {
      within = QString("%1 > ? OR (%1 = ? AND %2 %3 ?)").arg(t, id_, gt);
      params = {thenValue, thenValue, id};
    }
    if (value.isNull())
      return {{QString("%1 IS NULL AND (%2)").arg(c, within), params}, {QString("%1 IS NOT NULL").arg(c), {}}};
    return {{QString("%1 >= ? AND (%1 > ? OR (%1 = ? AND (%2)))").arg(c, within), QVariantList{value, value, value} + params}};
  }
  if (unique_ && !value.isNull()) return {{QString("%1 %2 ?").arg(c, gt), {value}}};
  if (value.isNull())
    return {{QString("%1 IS NULL AND %2 %3 ?").arg(c, id_, gt), {id}}, {QString("%1 IS NOT NULL").arg(c), {}}};
  // The range on the column alone reads through its index; the rest only
  // sorts out the rows of the same value.
  return {{QString("%1 >= ? AND (%1 > ? OR %2 %3 ?)").arg(c, id_, gt), {value, value, id}}};
}

std::vector<KeyOrder::Band> KeyOrder::before(const QVariant& value, qint64 id, bool inclusive,
                                             const QVariant& thenValue) const {
  const QString id_ = storageColumn();
  const QString lt = inclusive ? "<=" : "<";
  if (isStorage()) return {{QString("%1 %2 ?").arg(id_, lt), {id}}};
  const QString c = quoteIdent(column_);
  if (!then_.isEmpty()) {
    const QString t = quoteIdent(then_);
    QString within;
    QVariantList params;
    if (thenValue.isNull()) {
      within = QString("%1 IS NULL AND %2 %3 ?").arg(t, id_, lt);
      params = {id};
    } else {
      within = QString("%1 IS NULL OR %1 < ? OR (%1 = ? AND %2 %3 ?)").arg(t, id_, lt);
      params = {thenValue, thenValue, id};
    }
    if (value.isNull()) return {{QString("%1 IS NULL AND (%2)").arg(c, within), params}};
    return {{QString("%1 IS NULL").arg(c), {}},
            {QString("%1 <= ? AND (%1 < ? OR (%1 = ? AND (%2)))").arg(c, within), QVariantList{value, value, value} + params}};
  }
  if (unique_ && !value.isNull()) return {{QString("%1 %2 ?").arg(c, lt), {value}}};
  if (value.isNull()) return {{QString("%1 IS NULL AND %2 %3 ?").arg(c, id_, lt), {id}}};
  return {{QString("%1 IS NULL").arg(c), {}},
          {QString("%1 <= ? AND (%1 < ? OR %2 %3 ?)").arg(c, id_, lt), {value, value, id}}};
}

// ------------------------------------------------------------- TableRows

bool TableRows::open(const QSqlDatabase& db, const QString& table, const KeyOrder& order, const QString& where,
                     const QVariantList& params, QSqlError* error) {
  close();
  connection_ = db.connectionName();
  stamp_ = ReadStamp(db);
  table_ = table;
  order_ = order;
  where_ = where;
  params_ = params;
  // The column names, as the table declares them.
  QSqlQuery q(db);
  if (!execInto(q, QString("SELECT * FROM %1 LIMIT 0").arg(quoteIdent(table)), {}, &error_)) {
    ++failures_;
    if (error) *error = error_;
    return false;
  }
  // A server names the columns in lower case and adds the row identity:
  // the columns are those of the table's description, spelled as there.
  const QSqlRecord rec = q.record();
  const Dialect& d = Dialect::of(db);
  const schema::Table* described = nullptr;
  for (schema::DbKind k : {schema::DbKind::Company, schema::DbKind::Rights, schema::DbKind::Naslov})
    if (!described) described = schema::findTable(k, table);
  for (int i = 0; i < rec.count(); ++i) {
    QString name = rec.fieldName(i);
    if (d.isHiddenColumn(name)) continue;
    if (described)
      for (const schema::Column& c : described->columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) name = c.name;
    columns_ << name;
  }
  if (!order.isStorage()) {
    // The table's own key, never empty, has no equal values.
    if (!order.isUniqueKey() && described && isUniqueKey(*described, order.column()))
      order_ = KeyOrder(order.column(), true);
    sortIndex_ = columnIndex(order.column());
    thenIndex_ = order_.then().isEmpty() ? -1 : columnIndex(order_.then());
    if (sortIndex_ < 0 || (!order_.then().isEmpty() && thenIndex_ < 0)) {
      error_ = QSqlError(QString("no column %1").arg(sortIndex_ < 0 ? order.column() : order_.then()), {},
                         QSqlError::StatementError);
      if (error) *error = error_;
      columns_.clear();
      return false;
    }
  }
  open_ = true;
  return true;
}

void TableRows::close() {
  open_ = false;
  columns_.clear();
  sortIndex_ = -1;
  thenIndex_ = -1;
}

// Another opening of the connection (another company or year) is no
// database of this table.
QSqlDatabase TableRows::db() const {
  return stamp_.isCurrent() ? QSqlDatabase::database(connection_, false) : QSqlDatabase();
}

bool TableRows::sameSession(DbError* error) const {
  if (!open_) {
    // A table that could not be read takes no write: the reason it could
    // not, else that it was not read.
    if (error) *error = error_.isValid() ? toDbError(error_) : DbError{0, kMsgTableNotRead};
    return false;
  }
  if (stamp_.isCurrent()) return true;
  if (error) *error = DbError{0, kMsgOtherSession};
  return false;
}

int TableRows::columnIndex(const QString& column) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].compare(column, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant TableRows::value(const Row& row, const QString& column) const {
  const int c = columnIndex(column);
  if (c < 0 || c >= row.values.size()) return {};
  return row.values[c];
}

PickRow TableRows::pickRow(const Row& row) const {
  QVariantMap m;
  for (int c = 0; c < columns_.size() && c < row.values.size(); ++c) m.insert(columns_[c], row.values[c]);
  return PickRow(m);
}

QVariant TableRows::sortValue(const Row& row) const {
  return sortIndex_ >= 0 && sortIndex_ < row.values.size() ? row.values[sortIndex_] : QVariant();
}

QVariant TableRows::thenValue(const Row& row) const {
  return thenIndex_ >= 0 && thenIndex_ < row.values.size() ? row.values[thenIndex_] : QVariant();
}

QString TableRows::selectList(const QString& extra) const {
  QStringList cols{storageColumn()};
  for (const QString& c : columns_) cols << quoteIdent(c);
  if (!extra.isEmpty()) cols << extra;
  return QString("SELECT %1 FROM %2").arg(cols.join(", "), quoteIdent(table_));
}

QString TableRows::countOf(const QString& where) const {
  return QString("SELECT COUNT(*) FROM %1").arg(quoteIdent(table_)) + where;
}

QString TableRows::whereWith(const QString& band) const {
  QStringList parts;
  if (!where_.isEmpty()) parts << "(" + where_ + ")";
  if (!band.isEmpty()) parts << "(" + band + ")";
  return parts.isEmpty() ? QString() : " WHERE " + parts.join(" AND ");
}

QVariantList TableRows::paramsWith(const QVariantList& band) const { return params_ + band; }

// The row the query stands on: its identity, then the columns in order.
Row TableRows::rowOf(const QSqlQuery& q) const {
  const int n = static_cast<int>(columns_.size());
  Row r;
  r.id = q.value(0).toLongLong();
  r.values.reserve(n);
  for (int i = 1; i <= n; ++i) r.values << q.value(i);
  return r;
}

std::vector<Row> TableRows::select(const QString& sql, const QVariantList& params) const {
  std::vector<Row> out;
  if (!open_) return out;
  QSqlError e;
  const KeptQuery q = run(db(), sql, params, &e);
  if (e.isValid()) {
    error_ = e;
    ++failures_;
    return out;
  }
  while (q->next()) out.push_back(rowOf(*q));
  q->finish();
  return out;
}

QVariant TableRows::scalarOf(const QString& sql, const QVariantList& params) const {
  if (!open_) return {};
  QSqlError e;
  const KeptQuery q = run(db(), sql, params, &e);
  if (e.isValid()) {
    error_ = e;
    ++failures_;
    return {};
  }
  const QVariant v = q->next() ? q->value(0) : QVariant();
  q->finish();
  return v;
}

qint64 TableRows::count() const {
  return scalarOf(countOf(whereWith({})), params_).toLongLong();
}

bool TableRows::isEmpty() const {
  const QVariant any = scalarOf(QString("SELECT 1 FROM %1").arg(quoteIdent(table_)) + whereWith({}) + " LIMIT 1", params_);
  return !any.isValid();
}

// Up to `n` rows of the bands in turn, each read in the order's direction
// (backward: the other way).
std::vector<Row> TableRows::readBands(const std::vector<KeyOrder::Band>& bands, int n, bool backward) const {
  std::vector<Row> out;
  for (const KeyOrder::Band& b : bands) {
    const int want = n - static_cast<int>(out.size());
    if (want <= 0) break;
    std::vector<Row> part = select(
        selectList() + whereWith(b.condition) + order_.orderBy(backward) + QString(" LIMIT %1").arg(want),
        paramsWith(b.params));
    std::move(part.begin(), part.end(), std::back_inserter(out));
  }
  return out;
}

std::vector<Row> TableRows::readForward(const Row* from, bool inclusive, int n) const {
  if (n <= 0) return {};
  return readBands(from ? order_.after(sortValue(*from), from->id, inclusive, thenValue(*from))
                        : std::vector<KeyOrder::Band>{{}},
                   n, false);
}

std::vector<Row> TableRows::readBackward(const Row* from, bool inclusive, int n) const {
  if (n <= 0) return {};
  std::vector<KeyOrder::Band> bands =
      from ? order_.before(sortValue(*from), from->id, inclusive, thenValue(*from)) : std::vector<KeyOrder::Band>{{}};
  std::reverse(bands.begin(), bands.end());  // the nearest band first
  return readBands(bands, n, true);
}

std::optional<Row> TableRows::first() const {
  std::vector<Row> r = readForward(nullptr, false, 1);
  return r.empty() ? std::nullopt : std::optional<Row>(std::move(r.front()));
}

std::optional<Row> TableRows::last() const {
  std::vector<Row> r = readBackward(nullptr, false, 1);
  return r.empty() ? std::nullopt : std::optional<Row>(std::move(r.front()));
}

std::optional<Row> TableRows::after(const Row& row) const {
  std::vector<Row> r = readForward(&row, false, 1);
  return r.empty() ? std::nullopt : std::optional<Row>(std::move(r.front()));
}

std::optional<Row> TableRows::before(const Row& row) const {
  std::vector<Row> r = readBackward(&row, false, 1);
  return r.empty() ? std::nullopt : std::optional<Row>(std::move(r.front()));
}

qint64 TableRows::countBefore(const Row& row) const {
  qint64 n = 0;
  for (const KeyOrder::Band& b : order_.before(sortValue(row), row.id, false, thenValue(row)))
    n += scalarOf(countOf(whereWith(b.condition)), paramsWith(b.params)).toLongLong();
  return n;
}

std::vector<Row> TableRows::readFrom(const QVariant& value, int n) const {
  if (order_.isStorage() || n <= 0 || value.isNull() || !value.isValid()) return {};
  // From before every row of the value on.
  if (!order_.then().isEmpty())
    return readBands({{QString("%1 >= ?").arg(quoteIdent(order_.column())), {value}}}, n, false);
  return readBands(order_.after(value, std::numeric_limits<qint64>::min(), true), n, false);
}

// The rows `where` selects, in `orderAndLimit`, with the value of the
// scalar query `count` (a number) riding along; none when the read fails.
std::optional<std::pair<std::vector<Row>, qint64>> TableRows::selectCounting(const QString& count,
                                                                             const QVariantList& countParams,
                                                                             const QString& where,
                                                                             const QVariantList& params,
                                                                             const QString& orderAndLimit) const {
  if (!open_) return std::nullopt;
  QSqlError e;
  const KeptQuery q =
      run(db(), selectList("(" + count + ")") + where + orderAndLimit, countParams + params, &e);
  if (e.isValid()) {
    error_ = e;
    ++failures_;
    return std::nullopt;
  }
  std::pair<std::vector<Row>, qint64> out{{}, 0};
  while (q->next()) {
    out.first.push_back(rowOf(*q));
    out.second = q->value(static_cast<int>(columns_.size()) + 1).toLongLong();
  }
  q->finish();
  return out;
}

std::optional<std::pair<std::vector<Row>, qint64>> TableRows::readFirstCounting(int n) const {
  if (n <= 0) return std::nullopt;
  const QString where = whereWith({});
  return selectCounting(countOf(where), params_, where, params_, order_.orderBy() + QString(" LIMIT %1").arg(n));
}

std::optional<std::pair<std::vector<Row>, qint64>> TableRows::readBackwardPlacing(const Row& row, int n,
                                                                                  qint64 total) const {
  if (!open_ || !order_.isUniqueKey() || n <= 0) return std::nullopt;
  const std::vector<KeyOrder::Band> before = order_.before(sortValue(row), row.id, false);
  if (before.size() != 1) return std::nullopt;
  const QString where = whereWith(before.front().condition);
  const QVariantList params = paramsWith(before.front().params);
  QString place = countOf(where);
  QVariantList placeParams = params;
  // Only the chosen count is read: a server evaluates the other not at all.
  const std::vector<KeyOrder::Band> from = order_.after(sortValue(row), row.id, true);
  QVariantList nearerParams;
  const QString nearer =
      total < 0 || from.size() != 1
          ? QString()
          : Dialect::of(db()).nearerTheEnd(table_, order_.column(), sortValue(row), &nearerParams);
  if (!nearer.isEmpty()) {
    const QString fromWhere = whereWith(from.front().condition);
    place = QString("CASE WHEN %1 THEN CAST(? AS bigint) - (%2) ELSE (%3) END").arg(nearer, countOf(fromWhere), place);
    placeParams = nearerParams + QVariantList{total} + paramsWith(from.front().params) + params;
  }
  return selectCounting(place, placeParams, where, params, order_.orderBy(true) + QString(" LIMIT %1").arg(n));
}

std::optional<Row> TableRows::at(qint64 index, qint64 total) const {
  if (index < 0 || (total >= 0 && index >= total)) return std::nullopt;
  // Only the identity is read while skipping, so the skip walks the order's
  // index and not the rows; from the end when that is nearer.
  const bool fromEnd = total >= 0 && index > total / 2;
  const qint64 skip = fromEnd ? total - 1 - index : index;
  const QVariant id = scalarOf(QString("SELECT %1 FROM %2").arg(storageColumn(), quoteIdent(table_)) + whereWith({}) +
                                   order_.orderBy(fromEnd) + " LIMIT 1 OFFSET ?",
                               paramsWith({skip}));
  if (!id.isValid()) return std::nullopt;
  Row r;
  if (!readById(id.toLongLong(), &r, nullptr)) return std::nullopt;
  return r;
}

std::optional<Row> TableRows::findFirst(const QString& column, const QVariant& value) const {
  if (columnIndex(column) < 0 || value.isNull() || !value.isValid()) return std::nullopt;
  const KeyCondition k = equalsCondition(Dialect::of(db()), table_, column, value);
  std::vector<Row> r = select(selectList() + whereWith(k.sql) + order_.orderBy() + " LIMIT 1", paramsWith(k.params));
  return r.empty() ? std::nullopt : std::optional<Row>(std::move(r.front()));
}

bool TableRows::contains(const QString& column, const QVariant& value) const {
  if (columnIndex(column) < 0 || value.isNull() || !value.isValid()) return false;
  const KeyCondition k = equalsCondition(Dialect::of(db()), table_, column, value);
  return scalarOf(QString("SELECT 1 FROM %1").arg(quoteIdent(table_)) + whereWith(k.sql) + " LIMIT 1",
                  paramsWith(k.params))
      .isValid();
}

QVariant TableRows::maximum(const QString& column, const QVariant& limit) const {
  if (columnIndex(column) < 0) return {};
  const bool below = limit.isValid() && !limit.isNull();
  const QVariant v = scalarOf(QString("SELECT MAX(%1) FROM %2").arg(quoteIdent(column), quoteIdent(table_)) +
                                  whereWith(below ? QString("%1 < ?").arg(quoteIdent(column)) : QString()),
                              below ? paramsWith({limit}) : params_);
  return v.isNull() ? QVariant() : v;
}

std::optional<Row> TableRows::reread(const Row& row) const {
  Row r;
  if (!readById(row.id, &r, nullptr)) return std::nullopt;
  return r;
}

bool TableRows::readById(qint64 id, Row* out, DbError* error) const {
  QSqlError e;
  const KeptQuery q =
      run(db(), selectList() + QString(" WHERE %1 = ?").arg(storageColumn()), {id}, &e);
  if (e.isValid()) {
    error_ = e;
    ++failures_;
    if (error) *error = toDbError(e);
    return false;
  }
  if (!q->next()) {
    q->finish();
    if (error) *error = DbError{0, kChangedElsewhere};
    return false;
  }
  *out = rowOf(*q);
  q->finish();
  return true;
}

QString TableRows::rowMatchCondition(const Row& r, QVariantList* params) const {
  QString cond = storageColumn() + " = ?";
  *params << r.id;
  for (int c = 0; c < columns_.size() && c < r.values.size(); ++c) {
    const QVariant& v = r.values[c];
    if (v.isNull()) {
      cond += QString(" AND %1 IS NULL").arg(quoteIdent(columns_[c]));
    } else {
      // Compared as stored: a text column keeps its case here.
      cond += " AND " + Dialect::of(db()).exactEquals(quoteIdent(columns_[c]), v);
      *params << v;
    }
  }
  return cond;
}

bool isChangedElsewhere(const DbError& e) {
  return e.number == 0 && e.kind == DbErrorKind::Other && e.description == QLatin1String(kChangedElsewhere);
}

bool TableRows::insert(const QVariantMap& values, Row* stored, DbError* error) {
  if (!sameSession(error)) return false;
  QStringList cols, marks;
  QVariantList params;
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    cols << quoteIdent(it.key());
    marks << "?";
    params << it.value();
  }
  QSqlQuery q = exec(db(),
                     Dialect::insertReturning(QString("INSERT INTO %1 (%2) VALUES (%3)")
                                                  .arg(quoteIdent(table_), cols.join(", "), marks.join(", ")),
                                              storageColumn()),
                     params);
  if (q.lastError().isValid()) {
    if (error) *error = toDbError(q.lastError());
    return false;
  }
  const qint64 id = q.next() ? q.value(0).toLongLong() : 0;
  q = QSqlQuery();
  Row r;
  if (!readById(id, &r, error)) return false;
  if (stored) *stored = std::move(r);
  return true;
}

bool TableRows::update(const Row& row, const QVariantMap& values, Row* stored, DbError* error) {
  if (!sameSession(error)) return false;
  QStringList sets;
  QVariantList params;
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    sets << QString("%1 = ?").arg(quoteIdent(it.key()));
    params << it.value();
  }
  const QString cond = rowMatchCondition(row, &params);
  if (!wroteOneRow(exec(db(), QString("UPDATE %1 SET %2 WHERE %3").arg(quoteIdent(table_), sets.join(", "), cond), params),
                   error))
    return false;
  Row r;
  if (!readById(row.id, &r, error)) return false;
  if (stored) *stored = std::move(r);
  return true;
}

bool TableRows::remove(const Row& row, DbError* error) {
  if (!sameSession(error)) return false;
  QVariantList params;
  const QString cond = rowMatchCondition(row, &params);
  return wroteOneRow(exec(db(), QString("DELETE FROM %1 WHERE %2").arg(quoteIdent(table_), cond), params), error);
}

}  // namespace dx::codelist
