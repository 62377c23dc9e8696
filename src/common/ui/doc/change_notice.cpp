#include "common/ui/doc/change_notice.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSqlDatabase>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "common/core/db/db_error.h"
#include "common/core/doc/change_watch.h"
#include "common/core/doc/document.h"
#include "common/core/doc/watched_rows.h"
#include "common/core/db/transaction.h"
#include "common/core/db/write_note.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "common/ui/focus.h"

namespace dx::doc {

ChangeNotice::ChangeNotice(QWidget* window, Watched& watched, std::function<void()> shown, const QString& connection)
    : QObject(window), window_(window), shown_(std::move(shown)), text_(QString::fromLatin1(kMsgChangedElsewhere)) {
  connection_ = connection.isEmpty() ? QString::fromLatin1(kBazaFirma) : connection;
  watch_ = new ChangeWatch(watched, connection_, this);
  rows_ = dynamic_cast<WatchedRows*>(&watched);
  status_ = new QLabel(window);
  status_->setObjectName("lblPromena");
  status_->setWordWrap(true);
  status_->hide();
  failuresSeen_ = dbFailuresTold();
  window->installEventFilter(this);
  connect(watch_, &ChangeWatch::noticed, this, &ChangeNotice::checkLater);
}

ChangeNotice::ChangeNotice(QWidget* window, Document& doc, std::function<void()> shown)
    : ChangeNotice(window, static_cast<Watched&>(doc), std::move(shown)) {
  // A change the user makes takes the notice away.
  connect(&doc, &Document::changed, this, [this] {
    if (!rereading_) status_->hide();
  });
  // A save refused over another station's change read the document again:
  // shown as it stands, and said, whatever the window's own save then does.
  connect(&doc, &Document::readAgainOnRefusal, this, [this] { showReadAgainAfterRefusal(); });
}

void ChangeNotice::readAlongside(std::function<void(const QSqlDatabase&)> alongside) {
  watch_->readAlongside(std::move(alongside));
}

void ChangeNotice::placeStatusLine(QBoxLayout* layout) {
  layout->addWidget(status_);
  placed_ = true;
}

void ChangeNotice::placeStatusLineAt(const QRect& place) {
  status_->setWordWrap(true);
  status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  status_->setGeometry(place);
  placed_ = placedByHand_ = true;
  // Room for the longest texts it says, made once as the window is built.
  makeRoomFor(text_ + QLatin1Char(' ') + QString::fromLatin1(kMsgTypedNotWritten));
  makeRoomFor(QString::fromLatin1(kMsgNotReadAgain));
}

void ChangeNotice::setText(const QString& text) {
  text_ = text;
  if (placedByHand_) makeRoomFor(text_ + QLatin1Char(' ') + QString::fromLatin1(kMsgTypedNotWritten));
}

void ChangeNotice::makeRoomFor(const QString& text) {
  QWidget* parent = status_->parentWidget();
  if (!parent) return;
  const QString said = status_->text();
  status_->setText(text);
  const int need = status_->heightForWidth(status_->width());
  status_->setText(said);
  const QRect place = status_->geometry();
  const int extra = need - place.height();
  if (extra <= 0) return;
  // What stands below the status line moves down by what it grows.
  for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (c != status_ && !c->isWindow() && c->y() >= place.bottom()) c->move(c->x(), c->y() + extra);
  status_->resize(place.width(), need);
  // Its box and the window grow with it, and keep the room: the placement
  // sizes the window no lower (a window of a fixed size keeps the new one).
  for (QWidget* grown = parent; grown; grown = grown == window_ ? nullptr : grown->parentWidget()) {
    const int h = grown->height() + extra;
    grown->setMinimumHeight(std::max(grown->minimumHeight(), h));
    if (grown->maximumHeight() < h) grown->setMaximumHeight(h);
    grown->resize(grown->width(), h);
  }
}

void ChangeNotice::hideStatus() { status_->hide(); }

bool ChangeNotice::checkNow() {
  rereading_ = true;
  setAside_ = false;
  const bool toldForAction = failureToldForAction();
  const bool changed = watch_->check();
  if (changed) {
    if (shown_) shown_();
    sayReadAgain(setAside_);
  }
  rereading_ = false;
  if (!watch_->lastFailure()) {
    if (toldForAction) {
      // The user's action told it: the status line says what it means here.
      say(QString::fromLatin1(kMsgNotReadAgain));
      notReadSaid_ = true;
    } else if (!failureTold_) {
      tellFailure();
    }
    failureTold_ = true;
  } else if (watch_->lastFailure().isOk()) {
    failureTold_ = false;
    if (notReadSaid_) {
      status_->hide();
      notReadSaid_ = false;
    }
  }
  failuresSeen_ = dbFailuresTold();
  toldBeforeLeaving_ = false;
  return changed;
}

bool ChangeNotice::failureToldForAction() const {
  return toldBeforeLeaving_ || (window_->isActiveWindow() && dbFailuresTold() > failuresSeen_);
}

void ChangeNotice::sayReadAgain(bool typedSetAside) {
  QString text = text_;
  if (typedSetAside) text += QLatin1Char(' ') + QString::fromLatin1(kMsgTypedNotWritten);
  say(text);
  notReadSaid_ = false;
}

void ChangeNotice::say(const QString& text) {
  if (placedByHand_) makeRoomFor(text);
  status_->setText(text);
  // Under the window's controls, once the window has laid them out.
  if (!placed_) {
    if (auto* box = qobject_cast<QBoxLayout*>(window_->layout())) {
      box->addWidget(status_);
      placed_ = true;
    } else if (auto* grid = qobject_cast<QGridLayout*>(window_->layout())) {
      grid->addWidget(status_, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
      placed_ = true;
    }
  }
  if (placed_) status_->show();
}

void ChangeNotice::showReadAgainAfterRefusal() {
  // The refused save told its refusal; the read that followed it succeeded.
  failureTold_ = false;
  rereading_ = true;
  setAside_ = false;
  if (shown_) shown_();
  rereading_ = false;
  sayReadAgain(setAside_);
}

void ChangeNotice::readAgainOverTyped() {
  const QSqlDatabase db = QSqlDatabase::database(connection_, false);
  const Result r = rows_->read(db);
  noteReadOutcome(r);
  if (!r) return;
  rereading_ = true;
  if (shown_) shown_();
  rereading_ = false;
  // What was typed over the rows is not written: the rows show as stored.
  sayReadAgain(true);
}

ChangeNotice* ChangeNotice::of(const QWidget* window) {
  return window ? window->findChild<ChangeNotice*>() : nullptr;
}

bool ChangeNotice::write(const std::function<Result()>& step, const std::function<void()>& written) {
  // What the step writes is the frame's write (common/core/db/write_note.h).
  std::optional<writenote::Framed> framed(std::in_place);
  // Rows the window read are tested as read inside the saving transaction.
  const Result r = rows_ && rows_->holdsRead()
                       ? inTransaction(QSqlDatabase::database(connection_, false), TxMode::Immediate,
                                       [&]() -> Result {
                                         if (Result t = rows_->stillAsRead(QSqlDatabase::database(connection_, false)); !t)
                                           return t;
                                         return step();
                                       })
                       : step();
  framed.reset();
  lastWrite_ = r;
  // Said once; the window returns and keeps what it showed and what was
  // typed for the next save.
  if (!reportResult(r)) {
    // The server out of reach is told: a read again that meets it as the
    // window comes back is not told again until a read succeeds.
    if (r.isDbError()) failureTold_ = true;
    // Another station's change since the rows were read: shown as stored.
    if (rows_ && r.refusedBecause(DocRefusal::DocumentChanged)) readAgainOverTyped();
    return false;
  }
  status_->hide();
  if (written) {
    rereading_ = true;
    written();
    rereading_ = false;
  }
  return true;
}

bool ChangeNotice::read(const std::function<Result()>& step, const std::function<void()>& show) {
  const Result r = step();
  noteReadOutcome(r);
  if (!r) return false;
  if (show) show();
  return true;
}

void ChangeNotice::noteReadOutcome(const Result& r) {
  if (r.isOk()) {
    failureTold_ = false;
    return;
  }
  if (failureTold_ && r.isDbError()) return;
  failureTold_ = r.isDbError();
  reportResult(r);
}

void ChangeNotice::tellFailure() {
  // Once the activation or notice that asked is over: the message box takes
  // the focus from the window, which is then checked again on its return
  // (and stays quiet).
  QPointer<ChangeNotice> self = this;
  const Result failure = watch_->lastFailure();
  QTimer::singleShot(0, this, [self, failure] {
    if (self) reportResult(failure);
  });
}

void ChangeNotice::checkLater() {
  QPointer<ChangeNotice> self = this;
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Else the window checks when it is active again.
    if (!QApplication::activeModalWidget() && !focus::inCallback()) self->checkNow();
  });
}

bool ChangeNotice::eventFilter(QObject* watched, QEvent* event) {
  // A failure told while the window was in front (the box of the user's
  // action takes the focus from it) is the action's.
  // Those told while it was behind are other windows'.
  if (watched == window_ && event->type() == QEvent::WindowDeactivate) {
    toldBeforeLeaving_ = toldBeforeLeaving_ || dbFailuresTold() > failuresSeen_;
    failuresSeen_ = dbFailuresTold();
  }
  if (watched == window_ && event->type() == QEvent::WindowActivate) failuresSeen_ = dbFailuresTold();
  // At once, before the click that brought the window up reaches it.
  if (watched == window_ && event->type() == QEvent::WindowActivate && !QApplication::activeModalWidget() &&
      !focus::inCallback())
    checkNow();
  return QObject::eventFilter(watched, event);
}

bool lookUpFailed(QWidget* window, const Result& read) {
  if (read.isOk()) return false;
  if (ChangeNotice* n = ChangeNotice::of(window)) n->read([&] { return read; });
  else reportResult(read);
  return true;
}

}  // namespace dx::doc
