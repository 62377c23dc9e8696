#include "common/core/doc/change_watch.h"

#include <QSqlDatabase>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/notices.h"
#include "common/core/doc/document.h"

namespace dx::doc {

namespace {

// A notice of `payload` names the document of `doc`, or one of those it
// holds under a shorter key (DocumentDef::noticeKeyColumns).
bool names(const Document& doc, const QString& payload) {
  const QString key = doc.noticeKey();
  if (payload == key) return true;
  return !doc.def().noticeKeyColumns.isEmpty() && payload.startsWith(key + QLatin1Char('|'));
}

}  // namespace

ChangeWatch::ChangeWatch(Document& doc, const QString& connection, QObject* parent)
    : QObject(parent), doc_(doc), connection_(connection) {
  connect(&notices::Local::instance(), &notices::Local::told, this,
          [this](const QString& connection, const QString& payload, const void* by) {
            if (by == &doc_ || connection != connection_ || !names(doc_, payload)) return;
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
  const DocumentDef& def = doc_.def();
  const QStringList told = def.noticeKeyColumns.isEmpty() ? def.keyColumns : def.noticeKeyColumns;
  listening_ = l && notices::tellWrites(db, def.table, told);
  opening_ = opening;
  // What came while the connection was away is lost: the next check reads.
  stale_ = true;
  if (l) {
    disconnect(l, nullptr, this, nullptr);
    connect(l, &notices::Listener::noticed, this, [this](const QString& payload) {
      if (!names(doc_, payload)) return;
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
  if (!db.isValid() || !db.isOpen()) return false;
  // Unsaved changes stay; the notice stays for when they are saved or
  // dropped.
  if (doc_.isDirty()) return false;
  if (Dialect::of(db).isServer()) {
    if (notices::Listener* l = notices::Listener::of(db)) l->poll();
    // Notices hold while the connection is the one subscribed on; they
    // leave out this program's own writes, which other windows' models tell
    // but other writers do not.
    if (subscribe() && !stale_ && doc_.noWriterSinceRead(db)) return false;
  }
  bool changed = false;
  const Result r = doc_.readAgainIfChanged(db, &changed, alongside_);
  if (r) stale_ = false;
  return r && changed;
}

}  // namespace dx::doc
