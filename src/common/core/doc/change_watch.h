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
#include <QObject>
#include <QString>
#include <functional>

class QSqlDatabase;

namespace dx::doc {

class Document;

class ChangeWatch : public QObject {
  Q_OBJECT
 public:
  // `connection` is the connection the document is read and saved on.
  explicit ChangeWatch(Document& doc, const QString& connection, QObject* parent = nullptr);

  // Reads the document again when it changed or was deleted elsewhere since
  // the model read it; true when it did.  A read that fails changes nothing
  // and says nothing: the next action meets the failure itself.
  bool check();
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

  Document& doc_;
  QString connection_;
  std::function<void(const QSqlDatabase&)> alongside_;
  bool stale_ = true;       // checked once before notices are known
  bool listening_ = false;  // notices of the document's table come
  quint64 opening_ = 0;     // the connection's opening subscribed to
};

}  // namespace dx::doc
