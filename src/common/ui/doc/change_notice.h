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
// the model by itself), or its empty head for a document deleted.  The
// status line is a label of its own under the window's controls, hidden
// until it has something to say.
#include <QObject>
#include <QString>
#include <functional>

class QLabel;
class QSqlDatabase;
class QWidget;

namespace dx::doc {

class ChangeWatch;
class Document;

inline constexpr const char* kMsgChangedElsewhere = "Dokumentot e promenet od drug korisnik. Procitan e povtorno.";

class ChangeNotice : public QObject {
  Q_OBJECT
 public:
  ChangeNotice(QWidget* window, Document& doc, std::function<void()> shown);

  // Checks now: true when the document was read again.
  bool checkNow();
  // What the window shows beside the lines (the names of the codes they
  // name), read with a document that changed before it is shown
  // (ChangeWatch::readAlongside).
  void readAlongside(std::function<void(const QSqlDatabase&)> alongside);
  QLabel* statusLine() const { return status_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Checks once the event that asks for it is over, when nothing holds the
  // user (a message box, a focus check); else at the next activation.
  void checkLater();

  QWidget* window_;
  Document& doc_;
  std::function<void()> shown_;
  ChangeWatch* watch_ = nullptr;
  QLabel* status_ = nullptr;
  bool rereading_ = false;
  bool placed_ = false;  // the status line is in the window's layout
};

}  // namespace dx::doc
