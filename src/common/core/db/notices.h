#pragma once
// Notices of a document's change, between the stations of an office and the
// windows of one program.
//
// On the office's server every writing statement on a table that tells its
// writes (tellWrites(), made once per database and table) sends, when its
// transaction commits, one notice per document it wrote to every session
// that listens on that database: channel kChannel, the payload the
// document's table and key (payloadOf()).  A session listens with
// Listener::of(db); its notices come as the connection's data arrive (and
// at poll()), also the session's own.  A connection the server ended
// listens again once it is opened anew, and says so (reopened()): what
// came meanwhile is lost, so a listener reads again what it shows.
//
// Within one program the writes of a document model are told to its other
// windows through tellLocal() and Local::told(), on files and on a server
// alike.  A file has no notices between programs: its data version tells
// (common/core/db/db.h, fileVersion()).
//
//   if (notices::Listener* l = notices::Listener::of(db))
//     connect(l, &notices::Listener::noticed, this, [this](const QString& p) { if (p == mine) stale = true; });
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSocketNotifier;

namespace dx::notices {

inline constexpr const char* kChannel = "dx_doc";

// The payload of the document of `table` with the key `values` (the key
// columns' values in order): the table in lower case, then each value as
// text, in lower case and without trailing blanks (keys compare so), "|"
// between them.
QString payloadOf(const QString& table, const QVariantList& values);

// Makes the table `table` of the server database `db` tell its writes, the
// document's key being `keyColumns`: nothing when it does already (asked
// once per opening of the connection) or on a file.  A session that may not
// change the table (another owner) is left without notices of it: false.
bool tellWrites(const QSqlDatabase& db, const QString& table, const QStringList& keyColumns);

class Listener : public QObject {
  Q_OBJECT
 public:
  // The listener of the server connection `db` (made, and LISTEN sent, at
  // the first call); nullptr for a file or a connection that is not open.
  // Main thread only.
  static Listener* of(const QSqlDatabase& db);
  ~Listener() override;

  // Takes the notices the client library holds and signals them; false
  // when the connection it listens on is gone (ended by the server, or
  // another opening): notices may be lost until it listens again.
  bool poll();

 signals:
  void noticed(const QString& payload);
  // The connection was opened anew: notices may have been lost.
  void reopened();

 private:
  explicit Listener(const QString& connection);
  bool listen(const QSqlDatabase& db);
  void watchSocket(const QSqlDatabase& db);

  QString connection_;
  quint64 opening_ = 0;
  QSocketNotifier* socket_ = nullptr;
};

// Writes of a document made by a model of this program, told to the other
// models of the same connection.
class Local : public QObject {
  Q_OBJECT
 public:
  static Local& instance();
 signals:
  // `by` the model that wrote (compared only, never used).
  void told(const QString& connection, const QString& payload, const void* by);
};
void tellLocal(const QString& connection, const QString& payload, const void* by);

}  // namespace dx::notices
