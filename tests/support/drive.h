#pragma once
// Driving a window as a user does, for the window tests: the events run
// out, the focus named, text typed over a box and Enter.
//
//   dxtest::typeEnter("20");              // into the box with the focus
//   EXPECT_EQ(dxtest::focusName(), "txtDatPoc");
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace dxtest {

// Runs the events the last step posted (deferred focus moves included).
inline void settle() {
  for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
}

inline QString focusName() {
  QWidget* f = QApplication::focusWidget();
  return f ? f->objectName() : QString();
}

// The child control `name` of `w`; a test failure when there is none.
template <class W = QLineEdit>
W* child(QWidget* w, const char* name) {
  W* x = w->findChild<W*>(name);
  EXPECT_NE(x, nullptr) << name;
  return x;
}

// Gives the control the focus as the Tab key would.
inline void focusOn(QWidget* w, const char* name) {
  child<QWidget>(w, name)->setFocus(Qt::TabFocusReason);
  settle();
}

// Types `text` into the focused control (over what a box holds), then Enter.
inline void typeEnter(const QString& text) {
  QWidget* f = QApplication::focusWidget();
  ASSERT_NE(f, nullptr);
  if (auto* e = qobject_cast<QLineEdit*>(f)) e->selectAll();
  QTest::keyClicks(f, text);
  QTest::keyClick(f, Qt::Key_Return);
  settle();
}

// A change made elsewhere to the document `window` shows reaches it: with
// `byNotice` (a server, another station) as its notice comes, waited for
// up to five seconds until the window's status line says it read the
// document again; else as the window gets the focus back.
inline void changeReaches(QWidget* window, bool byNotice) {
  auto* status = window->findChild<QLabel*>("lblPromena");
  if (byNotice && status) {
    QElapsedTimer waited;
    waited.start();
    while (!status->isVisible() && waited.elapsed() < 5000) QTest::qWait(20);
    return;
  }
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(window, &activate);
}

// What a message box does to the window it was shown over, once the user
// closed it: the window lost the focus to the box and gets it back (the
// recorded boxes of the tests take no focus).
inline void afterMessageBox(QWidget* window) {
  QEvent deactivate(QEvent::WindowDeactivate);
  QApplication::sendEvent(window, &deactivate);
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(window, &activate);
  settle();
}

}  // namespace dxtest
