#pragma once
// A document model kept as stored while a window shows it: another
// station, or another window of this program, that changes or deletes the
// document is noticed, and the model reads it again before the user acts on
// what it showed.
//
// On the office's server the document's table tells its writes
// (common/core/db/notices.h): a notice of the document's key marks it
// stale, and noticed() asks the window to check at once (a model of several
// documents under a shorter key, DocumentDef::noticeKeyColumns, by the
// notice of any of them).  Within the
// program a save of another model of the same document does the same, and
// any other writer of the program on the connection since the model read
// (a posting, a review's delete) has the next check compare.  On files,
// and on a server whose notices could not be had, check() compares the
// store's version with the one the model read (Document::
// readAgainIfChanged).
//
//   ChangeWatch watch(doc_);
//   connect(&watch, &ChangeWatch::noticed, this, [this] { if (watch.check()) showDocument(); });
//   // and when the window gets the focus back: if (watch.check()) showDocument();
//   // what the window shows beside the lines, read with them once they differ:
//   watch.readAlongside([this](const QSqlDatabase& db) { readNames(db); });
//
// What a watch keeps as stored is a Watched: a document model, or the row a
// code list's entry window shows (common/core/codelist/entry.h), each of
// which says how its table's notices name it and reads itself again.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "common/core/result.h"

class QSqlDatabase;

namespace dx::doc {

class Document;

// What a window shows of a table, kept as stored.
class Watched {
 public:
  virtual ~Watched() = default;
  // The table it is read from, and the columns its notices name a row by
  // (notices::tellWrites).
  virtual QString watchedTable() const = 0;
  virtual QStringList noticeColumns() const = 0;
  // Further tables what it shows is read from, each with the columns its
  // notices name a row by: their writes are told to it as well.
  virtual std::vector<std::pair<QString, QStringList>> furtherTables() const { return {}; }
  // A notice of `payload` (notices::payloadOf) concerns what it shows.
  virtual bool namedBy(const QString& payload) const = 0;
  // What the program's own writes of it are told under (notices::tellLocal):
  // they are not told back to it.
  virtual const void* writer() const = 0;
  // Changes not yet saved: it is not read again under them.
  virtual bool holdsUnsaved() const = 0;
  // No writer of this program began on the connection since it read
  // (Transaction::writersBegun).
  virtual bool noWriterSinceRead(const QSqlDatabase& db) const = 0;
  // Reads it again when it no longer stands as read; *changed tells whether
  // it did.  A read that fails changes nothing.
  virtual Result readAgainIfChanged(const QSqlDatabase& db, bool* changed,
                                    const std::function<void(const QSqlDatabase&)>& alongside) = 0;
};

class ChangeWatch : public QObject {
  Q_OBJECT
 public:
  // `connection` is the connection the document is read and saved on.
  explicit ChangeWatch(Watched& watched, const QString& connection, QObject* parent = nullptr);

  // Reads the document again when it changed or was deleted elsewhere since
  // the model read it; true when it did.  A read that fails changes nothing
  // (the failure in lastFailure(), until a check reads).
  bool check();
  // The failure of the last check's read; ok when it read, or read nothing.
  const Result& lastFailure() const { return failure_; }
  // A notice came since the last check.
  bool stale() const { return stale_; }
  // Runs `alongside` in the read of a document that changed, before the
  // model shows it (Document::readAgainIfChanged).
  void readAlongside(std::function<void(const QSqlDatabase&)> alongside) { alongside_ = std::move(alongside); }

 signals:
  // A change of the document was told (another station's, or another
  // window's of this program).
  void noticed();

 private:
  // Listens on the connection's current opening; false when the server's
  // notices cannot be had (a file: no notices).
  bool subscribe();

  Watched& watched_;
  QString connection_;
  Result failure_ = Result::ok();
  std::function<void(const QSqlDatabase&)> alongside_;
  bool stale_ = true;       // checked once before notices are known
  bool listening_ = false;  // notices of the document's table come
  quint64 opening_ = 0;     // the connection's opening subscribed to
};

}  // namespace dx::doc
