#include "common/core/doc/watched_rows.h"

#include <QSqlDatabase>

#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/doc/as_read.h"

namespace dx::doc {

WatchedRows::WatchedRows(QString table, QStringList noticeColumns, Reader read)
    : table_(std::move(table)), noticeColumns_(std::move(noticeColumns)), read_(std::move(read)) {}

void WatchedRows::noteRead(const QSqlDatabase& db) {
  readOn_ = db.connectionName();
  readOpening_ = connectionOpening(readOn_);
  readVersion_ = db.isOpen() && !Dialect::of(db).isServer() ? fileVersion(db) : FileVersion{};
  readWriters_ = Transaction::writersBegun(readOn_);
}

Result WatchedRows::read(const QSqlDatabase& db) {
  ResultOf<Rows> now = read_(db);
  if (!now) return now.isDbError() ? Result(now).underTitle(kTitleGreskaCitanje) : Result(now);
  rows_ = std::move(now.value);
  shown_ = true;
  noteRead(db);
  return Result::ok();
}

Result WatchedRows::stillAsRead(const QSqlDatabase& db, const QString& title) {
  if (!shown_) return Result::ok();
  testing_ = true;
  ResultOf<Rows> now = read_(db);
  testing_ = false;
  if (!now) return now.isDbError() ? Result(now).underTitle(title) : Result(now);
  const bool same = written_ ? written_(now.value) == written_(rows_) : now.value == rows_;
  return same ? Result::ok() : documentChanged();
}

void WatchedRows::clear() {
  rows_.clear();
  shown_ = false;
}

bool WatchedRows::namedBy(const QString& payload) const {
  if (payload.startsWith(table_.toLower() + QLatin1Char('|'))) return true;
  for (const auto& t : further_)
    if (payload.startsWith(t.first.toLower() + QLatin1Char('|'))) return true;
  return false;
}

bool WatchedRows::noWriterSinceRead(const QSqlDatabase& db) const {
  return readOn_ == db.connectionName() && readWriters_ == Transaction::writersBegun(db.connectionName());
}

Result WatchedRows::readAgainIfChanged(const QSqlDatabase& db, bool* changed,
                                       const std::function<void(const QSqlDatabase&)>& alongside) {
  *changed = false;
  if (!shown_ || holdsUnsaved()) return Result::ok();
  // A file that nobody wrote since the rows were read holds them as read.
  if (!Dialect::of(db).isServer() && readOn_ == db.connectionName() &&
      readOpening_ == connectionOpening(db.connectionName())) {
    const FileVersion now = fileVersion(db);
    if (now.known() && now == readVersion_) return Result::ok();
  }
  ResultOf<Rows> now = read_(db);
  if (!now) return now.isDbError() ? Result(now).underTitle(kTitleGreskaCitanje) : Result(now);
  noteRead(db);
  if (now.value == rows_) return Result::ok();
  rows_ = std::move(now.value);
  *changed = true;
  if (alongside) alongside(db);
  return Result::ok();
}

}  // namespace dx::doc
