#pragma once
// A document window that shows what is stored: when another station or
// another window of the program changed or deleted its document, the window
// reads it again before the user acts on what it showed, at the latest when
// it gets the focus back (on a server as soon as the change is told), and
// says so in its status line.
//
//   notice_ = new doc::ChangeNotice(this, doc_, [this] { showDocument(); });
//
// `shown` runs after the model was read again: the window shows the head,
// totals and stock labels of the document as it stands (the grid follows
// the model by itself), or its empty head for a document deleted.  A line
// the user was changing shows as it is stored now (or not at all, when it
// is gone); when the boxes held a change typed into it, `shown` calls
// setAside() and the status line says that the change was not written.
// The status line is a label of its own under the window's controls,
// hidden until it has something to say.
//
// What is watched can be any doc::Watched (change_watch.h): the code lists'
// entry window watches the row it shows, with a text of its own
// (setText()) and its status line where it places it (placeStatusLine()).
//
// A read again that fails (the server out of reach) changes nothing the
// window shows: the failure is told once, as every read tells it, and not
// again until a read succeeds.
#include <QObject>
#include <QString>
#include <functional>

class QBoxLayout;
class QLabel;
class QSqlDatabase;
class QWidget;

namespace dx::doc {

class ChangeWatch;
class Document;
class Watched;

inline constexpr const char* kMsgChangedElsewhere = "Dokumentot e promenet od drug korisnik. Procitan e povtorno.";
// After kMsgChangedElsewhere when a change typed into a line the window
// showed was set aside.
inline constexpr const char* kMsgTypedNotWritten =
    "Vnesenata promena na stavkata ne e zapisana: stavkata e prikazana kako sto e zapisana.";

class ChangeNotice : public QObject {
  Q_OBJECT
 public:
  ChangeNotice(QWidget* window, Document& doc, std::function<void()> shown);
  ChangeNotice(QWidget* window, Watched& watched, std::function<void()> shown);

  // Checks now: true when the document was read again.
  bool checkNow();
  // What the window shows beside the lines (the names of the codes they
  // name), read with a document that changed before it is shown
  // (ChangeWatch::readAlongside).
  void readAlongside(std::function<void(const QSqlDatabase&)> alongside);
  QLabel* statusLine() const { return status_; }
  // The text the status line says a change with (kMsgChangedElsewhere).
  void setText(const QString& text) { text_ = text; }
  // The status line goes into `layout`, where the window wants it.
  void placeStatusLine(QBoxLayout* layout);
  // From `shown`: the window set aside a change typed into what it showed.
  void setAside() { setAside_ = true; }
  // The notice is taken away (the user changed what it spoke of).
  void hideStatus();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Checks once the event that asks for it is over, when nothing holds the
  // user (a message box, a focus check); else at the next activation.
  void checkLater();
  // Tells the failure of the last check once, after the event that asked.
  void tellFailure();

  QWidget* window_;
  std::function<void()> shown_;
  ChangeWatch* watch_ = nullptr;
  QLabel* status_ = nullptr;
  QString text_;
  bool rereading_ = false;
  bool placed_ = false;      // the status line is in the window's layout
  bool setAside_ = false;    // `shown` set a typed change aside
  bool failureTold_ = false; // the failure of the reads since the last one that read
};

}  // namespace dx::doc
