#include "common/core/doc/change_watch.h"

#include <QSqlDatabase>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/notices.h"

namespace dx::doc {

ChangeWatch::ChangeWatch(Watched& watched, const QString& connection, QObject* parent)
    : QObject(parent), watched_(watched), connection_(connection) {
  connect(&notices::Local::instance(), &notices::Local::told, this,
          [this](const QString& connection, const QString& payload, const void* by) {
            if (by == watched_.writer() || connection != connection_ || !watched_.namedBy(payload)) return;
            stale_ = true;
            emit noticed();
          });
  subscribe();
}

bool ChangeWatch::subscribe() {
  const QSqlDatabase db = QSqlDatabase::database(connection_, false);
  if (!db.isValid() || !db.isOpen() || !Dialect::of(db).isServer()) return false;
  const quint64 opening = connectionOpening(connection_);
  if (listening_ && opening == opening_) return true;
  notices::Listener* l = notices::Listener::of(db);
  listening_ = l && notices::tellWrites(db, watched_.watchedTable(), watched_.noticeColumns());
  for (const auto& [table, columns] : watched_.furtherTables())
    listening_ = listening_ && notices::tellWrites(db, table, columns);
  opening_ = opening;
  // What came while the connection was away is lost: the next check reads.
  stale_ = true;
  if (l) {
    disconnect(l, nullptr, this, nullptr);
    connect(l, &notices::Listener::noticed, this, [this](const QString& payload) {
      if (!watched_.namedBy(payload)) return;
      stale_ = true;
      emit noticed();
    });
    connect(l, &notices::Listener::reopened, this, [this] {
      stale_ = true;
      emit noticed();
    });
  }
  return listening_;
}

bool ChangeWatch::check() {
  const QSqlDatabase db = QSqlDatabase::database(connection_, false);
  // A server connection the server ended is read on: the read opens it
  // anew, or meets its loss and says so.
  if (!db.isValid() || (!db.isOpen() && !connectionLost(db))) return false;
  // Unsaved changes stay; the notice stays for when they are saved or
  // dropped.
  if (watched_.holdsUnsaved()) return false;
  if (Dialect::of(db).isServer()) {
    // A connection that is gone tells nothing: what it shows is read (the
    // read then meets the lost connection and says so).
    if (notices::Listener* l = notices::Listener::of(db); l && !l->poll()) stale_ = true;
    // Notices hold while the connection is the one subscribed on; they
    // leave out this program's own writes, which other windows' models tell
    // but other writers do not.
    if (subscribe() && !stale_ && watched_.noWriterSinceRead(db)) {
      failure_ = Result::ok();
      return false;
    }
  }
  bool changed = false;
  const Result r = watched_.readAgainIfChanged(db, &changed, alongside_);
  failure_ = r.isOk() ? Result::ok() : r;
  if (r) stale_ = false;
  return r && changed;
}

}  // namespace dx::doc
