#include "common/core/codelist/paged_rows.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace dx::codelist {

template <class Read>
void PagedRows::reading(Read read) const {
  const int before = rows_.failedReads();
  read();
  if (rows_.failedReads() == before) return;
  failed_ = true;
  readError_ = rows_.lastError();
}

QSqlError PagedRows::takeReadError() const { return std::exchange(readError_, QSqlError()); }

bool PagedRows::open(const QSqlDatabase& db, const ListQuery& query, QSqlError* error) {
  close();
  if (!rows_.open(db, query.table, KeyOrder(query.orderBy, false, query.thenBy), query.where, query.params, error)) return false;
  // The count and the first page in one read.
  auto first = rows_.readFirstCounting(kPage);
  if (!first) {
    if (error) *error = rows_.lastError();
    rows_.close();
    return false;
  }
  count_ = static_cast<int>(std::min<qint64>(first->second, INT_MAX));
  window_.assign(std::make_move_iterator(first->first.begin()), std::make_move_iterator(first->first.end()));
  start_ = 0;
  return true;
}

void PagedRows::close() {
  rows_.close();
  failed_ = false;
  readError_ = QSqlError();
  count_ = 0;
  window_.clear();
  start_ = 0;
}

const Row* PagedRows::row(int i) const {
  if (i < 0 || i >= count_ || !rows_.isOpen()) return nullptr;
  if (!holds(i) && !failed_) reading([&] { load(i); });
  return holds(i) ? &window_[i - start_] : nullptr;
}

QVariant PagedRows::value(int i, const QString& column) const {
  const Row* r = row(i);
  return r ? rows_.value(*r, column) : QVariant();
}

PickRow PagedRows::pickRow(int i) const {
  const Row* r = row(i);
  return r ? rows_.pickRow(*r) : PickRow();
}

void PagedRows::trimFront() const {
  while (heldRows() > kWindow) {
    window_.pop_front();
    ++start_;
  }
}

void PagedRows::trimBack() const {
  while (heldRows() > kWindow) window_.pop_back();
}

void PagedRows::load(int i) const {
  const int end = start_ + heldRows();
  if (!window_.empty() && i >= end && i < end + 2 * kPage) {
    // On past the window's end, by key from its last row.
    std::vector<Row> more = rows_.readForward(&window_.back(), false, i - end + kPage);
    for (Row& r : more) window_.push_back(std::move(r));
    trimFront();
    return;
  }
  if (!window_.empty() && i < start_ && i >= start_ - 2 * kPage) {
    // Back before the window's start, by key from its first row.
    std::vector<Row> more = rows_.readBackward(&window_.front(), false, start_ - i + kPage);
    for (Row& r : more) {
      window_.push_front(std::move(r));
      --start_;
    }
    while (start_ < 0) {  // rows added elsewhere meanwhile lie before the first place
      window_.pop_front();
      ++start_;
    }
    trimBack();
    return;
  }
  jump(i);
}

void PagedRows::jump(int i) const {
  window_.clear();
  const int from = std::max(0, i - kPage / 2);
  std::optional<Row> at = rows_.at(from, count_);
  start_ = from;
  if (!at) return;
  std::vector<Row> page = rows_.readForward(&*at, true, kPage);
  window_.assign(std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
}

int PagedRows::find(const QString& column, const QVariant& value) const {
  if (!rows_.isOpen() || failed_) return -1;
  int place = -1;
  reading([&] { place = findPlace(column, value); });
  return place;
}

int PagedRows::findPlace(const QString& column, const QVariant& value) const {
  if (rows_.order().isUniqueKey() && rows_.order().column().compare(column, Qt::CaseInsensitive) == 0 &&
      rows_.columnIndex(column) >= 0) {
    // By the listing's own key: the page from the key on, and the rows
    // before it with their count, in two reads.
    std::vector<Row> after = rows_.readFrom(value, kPage);
    if (after.empty() || !sameKey(rows_.value(after.front(), column), value)) return -1;
    if (auto before = rows_.readBackwardPlacing(after.front(), kPage / 2, count_)) {
      const qint64 place = before->second;
      // Written elsewhere after the listing was counted.
      if (place >= count_ || place < static_cast<qint64>(before->first.size())) return -1;
      window_.clear();
      for (Row& r : before->first) window_.push_front(std::move(r));
      for (Row& r : after) window_.push_back(std::move(r));
      start_ = static_cast<int>(place) - static_cast<int>(before->first.size());
      return static_cast<int>(place);
    }
  }
  const std::optional<Row> found = rows_.findFirst(column, value);
  if (!found) return -1;
  const qint64 place = rows_.countBefore(*found);
  if (place >= count_) return -1;  // written elsewhere after the listing was counted
  // The window: some rows before the one found, the row and a page after it.
  std::vector<Row> before = rows_.readBackward(&*found, false, static_cast<int>(std::min<qint64>(place, kPage / 2)));
  std::vector<Row> after = rows_.readForward(&*found, true, kPage);
  window_.clear();
  for (Row& r : before) window_.push_front(std::move(r));
  for (Row& r : after) window_.push_back(std::move(r));
  start_ = static_cast<int>(place) - static_cast<int>(before.size());
  return static_cast<int>(place);
}

bool PagedRows::update(int i, const QVariantMap& values, DbError* error) {
  const Row* r = row(i);
  if (!r) return false;
  Row stored;
  if (!rows_.update(*r, values, &stored, error)) return false;
  window_[i - start_] = std::move(stored);
  return true;
}

bool PagedRows::deleteStored(int i, DbError* error) {
  const Row* r = row(i);
  if (!r) return false;
  return rows_.remove(*r, error);
}

void PagedRows::take(int i) {
  if (i < 0 || i >= count_) return;
  if (holds(i)) window_.erase(window_.begin() + (i - start_));
  else if (i < start_) --start_;
  --count_;
}

}  // namespace dx::codelist
