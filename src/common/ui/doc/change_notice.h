#pragma once
// The frame every window that shows stored rows and writes them stands on:
// the office's two promises.
//
// 1. What another station or another window of the program changed or
//    deleted is read again before the user acts on what the window showed,
//    at the latest when the window gets the focus back (on a server as soon
//    as the change is told), and the status line says so.
// 2. A write or a read that fails (the server out of reach, a lock held)
//    keeps what the window showed and what was typed, says once why, and
//    leaves the window as it was, so that the next save, once the server is
//    back, writes it once.
//
// A window takes the frame by making a notice over what it shows: a
// document model (common/core/doc/document.h), a code list's row
// (codelist::Entry), or the rows it reads itself (doc::WatchedRows,
// common/core/doc/watched_rows.h), and by passing its writes and reads
// through write() and read():
//
//   notice_ = new doc::ChangeNotice(this, doc_, [this] { showDocument(); });
//   if (!notice_->write([&] { return saveLine(db, ...); })) return;   // nothing cleared
//   notice_->read([&] { return rows_.read(db); }, [this] { showRows(); });
//
// The registry of windows is tested against the two promises
// (tests/app/promises.h): each registered window is driven by a case of
// both (the notice on files and on a server, the outage on a server), or
// marked as one that shows no stored row, with its reason.  A window's case
// is a dxtest::promises::Case added with dxtest::promises::addCases in a
// file tests/app/promises_<area>.cpp; a window that shows no stored row
// goes into the marks of tests/app/promises_marks.cpp.
//
// `shown` runs after the model was read again: the window shows the head,
// totals and stock labels of the document as it stands (the grid follows
// the model by itself), or its empty head for a document deleted.  A line
// the user was changing shows as it is stored now (or not at all, when it
// is gone); when the boxes held a change typed into it, `shown` calls
// setAside() and the status line says that the change was not written.
// A document window whose boxes hold such a change tells its model
// (Document::setUnsaved): the document is not read again under it, as the
// window comes to the front or on a server's notice; its save meets the
// other station's change and is refused, and the document is read again
// and shown so (the stock documents' windows: materials::EntryWindow::
// watchDocument).
// The status line is a label of its own under the window's controls,
// hidden until it has something to say.
//
// What is watched can be any doc::Watched (change_watch.h): the code lists'
// entry window watches the row it shows, with a text of its own
// (setText()) and its status line where it places it (placeStatusLine()).
// It is watched on the company's connection, or on the one it is read and
// written on (the users' window watches the rights database's users):
//
//   notice_ = new doc::ChangeNotice(this, users_, [this] { showChanged(); }, kBazaPristap);
//
// A read again that fails (the server out of reach) changes nothing the
// window shows: the failure is told once, as every read tells it, and not
// again until a read succeeds.  One user action gives one message: when the
// action told a failure already (its own look-up or save, whose box took
// the focus from the window), the read again as the window comes back says
// nothing more; the status line says that the window could not read again
// (kMsgNotReadAgain).
#include <QObject>
#include <QString>
#include <functional>

#include "common/core/result.h"

class QBoxLayout;
class QRect;
class QLabel;
class QSqlDatabase;
class QWidget;

namespace dx::doc {

class ChangeWatch;
class Document;
class Watched;
class WatchedRows;

inline constexpr const char* kMsgChangedElsewhere = "Dokumentot e promenet od drug korisnik. Procitan e povtorno.";
// After kMsgChangedElsewhere when a change typed into a line the window
// showed was set aside.
inline constexpr const char* kMsgTypedNotWritten =
    "Vnesenata promena na stavkata ne e zapisana: stavkata e prikazana kako sto e zapisana.";

// In the status line when a read again failed after the user's action had
// told its failure: what the window shows is as it was read.
inline constexpr const char* kMsgNotReadAgain =
    "Podatocite ne mozat povtorno da se procitaat: prikazani se kako sto bea procitani.";

class ChangeNotice : public QObject {
  Q_OBJECT
 public:
  ChangeNotice(QWidget* window, Document& doc, std::function<void()> shown);
  // `connection`: the connection `watched` is read and written on; empty
  // for the company's (kBazaFirma).
  ChangeNotice(QWidget* window, Watched& watched, std::function<void()> shown, const QString& connection = {});

  // The notice of the window `window` stands on; nullptr when none.
  static ChangeNotice* of(const QWidget* window);

  // Checks now: true when the document was read again.
  bool checkNow();
  // A write of what the window shows: `step` writes (in one transaction).
  // Its failure is said once (reportResult) and nothing else happens: the
  // window keeps what it showed and what was typed, and returns.  On
  // success `written` shows what is stored now and the status line's notice
  // goes.  True when it wrote.
  // Over rows the window reads itself (WatchedRows) the write is tested,
  // in its transaction before `step` writes, against what was read
  // (WatchedRows::stillAsRead): rows another station changed since refuse
  // it (doc::documentChanged(), said once), nothing is written, and the
  // rows are read again over what was typed; `shown` shows them, and the
  // status line says so and that the typed change was not written.  A
  // writer's own refusal of that kind (DocRefusal::DocumentChanged) is
  // read again alike.  Over a document the save's own test refuses it
  // (Document::save, a line or head another station changed since); the
  // model reads the document again and the notice shows it so, whether
  // the save went through write() or not.
  bool write(const std::function<Result()>& step, const std::function<void()>& written = {});
  // What the last write() came to: its step's result, or the frame's own
  // (the transaction that did not begin, the refusal of its test) when the
  // step did not run.
  const Result& lastWrite() const { return lastWrite_; }
  // A read of what the window shows: `step` reads into what the window
  // keeps as read (a model, WatchedRows::read), which a failure leaves as
  // it was; only a read that succeeds is shown (`show`).  A failure is
  // told once, as a check's, until a read succeeds.  True when it read.
  bool read(const std::function<Result()>& step, const std::function<void()>& show = {});
  // What the window shows beside the lines (the names of the codes they
  // name), read with a document that changed before it is shown
  // (ChangeWatch::readAlongside).
  void readAlongside(std::function<void(const QSqlDatabase&)> alongside);
  QLabel* statusLine() const { return status_; }
  // The text the status line says a change with (kMsgChangedElsewhere).
  void setText(const QString& text);
  // The status line goes into `layout`, where the window wants it.
  void placeStatusLine(QBoxLayout* layout);
  // The status line stands at `place` of a window laid out by hand (placed
  // already, common/ui/placement.h), as wide as the place and as high as
  // its longest text needs, wrapped: where that is more than the place,
  // the controls below it move down and the window grows by the rest.
  void placeStatusLineAt(const QRect& place);
  // From `shown`: the window set aside a change typed into what it showed.
  void setAside() { setAside_ = true; }
  // The notice is taken away (the user changed what it spoke of).
  void hideStatus();
  // Says in the status line that what the window shows was read again
  // (`typedSetAside`: and that a change typed into it was not written), as
  // a frame that read it again after a refused write of its own does.
  void sayReadAgain(bool typedSetAside);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Checks once the event that asks for it is over, when nothing holds the
  // user (a message box, a focus check); else at the next activation.
  void checkLater();
  // Tells the failure of the last check once, after the event that asked.
  void tellFailure();
  // A read's outcome: a failure told once until a read succeeds.
  void noteReadOutcome(const Result& r);
  // The status line says `text`, under the window's controls.
  void say(const QString& text);
  // A failure was told for the user's last action in the window: since the
  // notice last looked, while the window was active.
  bool failureToldForAction() const;
  // The status line placed by hand made as high as `text` needs at its
  // width, the controls below it moved down to make the room.
  void makeRoomFor(const QString& text);
  // After a write refused over another station's change: the rows read
  // again whatever was typed, shown, and said with the typed change set aside.
  void readAgainOverTyped();
  // After a document's save refused over another station's change, which
  // read the document again (Document::readAgainOnRefusal): `shown`, and
  // the status line says so (and that the typed change was not written,
  // when `shown` set it aside).
  void showReadAgainAfterRefusal();

  QWidget* window_;
  std::function<void()> shown_;
  ChangeWatch* watch_ = nullptr;
  WatchedRows* rows_ = nullptr;  // what is watched, when rows the window reads itself
  QString connection_;
  Result lastWrite_;
  QLabel* status_ = nullptr;
  QString text_;
  bool rereading_ = false;
  bool placed_ = false;      // the status line is in the window's layout
  bool placedByHand_ = false; // at a place of a window laid out by hand
  bool setAside_ = false;    // `shown` set a typed change aside
  bool failureTold_ = false; // the failure of the reads since the last one that read
  bool notReadSaid_ = false; // the status line says kMsgNotReadAgain
  // The failures told (dbFailuresTold) when the notice last looked, and
  // whether more were told before the window lost the focus since.
  quint64 failuresSeen_ = 0;
  bool toldBeforeLeaving_ = false;
};

// A look-up of `window` (the name or row of a code beside a box) whose
// read failed (`read`), told as the window's reads are: once, through its
// notice, and not again until a read succeeds; a window without a notice
// tells it (reportResult).  True when it failed: the caller then keeps what
// the window shows and what was typed, and opens no list.
bool lookUpFailed(QWidget* window, const Result& read);

}  // namespace dx::doc
