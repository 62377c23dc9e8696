#include "common/core/codelist/table_cursor.h"

namespace dx::codelist {

bool TableCursor::open(const QSqlDatabase& db, const QString& table, const QString& orderBy) {
  place_ = Place::BeforeFirst;
  current_ = {};
  return rows_.open(db, table, KeyOrder(orderBy));
}

void TableCursor::close() {
  rows_.close();
  place_ = Place::BeforeFirst;
  current_ = {};
}

QVariant TableCursor::value(const QString& column) const {
  return hasCurrent() ? rows_.value(current_, column) : QVariant();
}

PickRow TableCursor::currentRow() const { return hasCurrent() ? rows_.pickRow(current_) : PickRow(); }

std::optional<Row> TableCursor::peekNext() const {
  switch (place_) {
    case Place::BeforeFirst: return rows_.first();
    case Place::OnRow: return rows_.after(current_);
    case Place::PastLast: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Row> TableCursor::peekPrevious() const {
  switch (place_) {
    case Place::BeforeFirst: return std::nullopt;
    case Place::OnRow: return rows_.before(current_);
    case Place::PastLast: return rows_.last();
  }
  return std::nullopt;
}

void TableCursor::moveTo(const Row& row) {
  current_ = row;
  place_ = Place::OnRow;
}

bool TableCursor::toFirst() {
  std::optional<Row> r = rows_.first();
  if (!r) return false;
  moveTo(*r);
  return true;
}

bool TableCursor::toLast() {
  std::optional<Row> r = rows_.last();
  if (!r) return false;
  moveTo(*r);
  return true;
}

bool TableCursor::step(bool forward) {
  const Place beyond = forward ? Place::PastLast : Place::BeforeFirst;
  if (place_ == beyond) return false;
  std::optional<Row> r = forward ? peekNext() : peekPrevious();
  if (!r) {
    place_ = beyond;
    return false;
  }
  moveTo(*r);
  return true;
}

bool TableCursor::toNext() { return step(true); }

bool TableCursor::toPrevious() { return step(false); }

bool TableCursor::seek(const QString& column, const QVariant& value) {
  std::optional<Row> r = rows_.findFirst(column, value);
  if (!r) return false;
  moveTo(*r);
  return true;
}

bool TableCursor::insert(const QVariantMap& values, DbError* error) {
  Row stored;
  if (!rows_.insert(values, &stored, error)) return false;
  moveTo(stored);
  return true;
}

bool TableCursor::update(const QVariantMap& values, DbError* error) {
  if (!hasCurrent()) return false;
  Row stored;
  if (!rows_.update(current_, values, &stored, error)) return false;
  current_ = std::move(stored);
  return true;
}

bool TableCursor::removeCurrent(DbError* error) {
  if (!hasCurrent()) return false;
  if (!rows_.remove(current_, error)) return false;
  // The deleted row still marks its place in the order.
  if (std::optional<Row> next = rows_.after(current_)) {
    moveTo(*next);
  } else {
    place_ = Place::PastLast;
    current_ = {};
  }
  return true;
}

}  // namespace dx::codelist
