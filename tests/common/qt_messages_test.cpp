// The program's message and input boxes label their buttons in its own
// words, in the display font, and answer by the button pressed.
#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/core/cyrillic.h"
#include "common/core/messages.h"
#include "common/ui/qt_messages.h"

using namespace dx;

namespace qt_messages_test {

QStringList labels(const QList<QAbstractButton*>& buttons) {
  QStringList l;
  for (const QAbstractButton* b : buttons) l << b->text();
  l.sort();
  return l;
}

QString shown(const char* label7) { return cyr::toDisplay(QString::fromLatin1(label7)); }

// Presses the button labelled `label` of the modal box once it is up.
void pressWhenShown(const QString& label, const QString& typed = {}) {
  QTimer::singleShot(0, [label, typed] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    if (auto* edit = box->findChild<QLineEdit*>(); edit && !typed.isNull()) edit->setText(typed);
    for (QPushButton* b : box->findChildren<QPushButton*>())
      if (b->text() == label && b->isVisible()) {
        b->click();
        return;
      }
    ADD_FAILURE() << "no button " << label.toStdString();
    box->close();
  });
}

TEST(QtMessages, ButtonsCarryTheProgramsOwnWords) {
  EXPECT_EQ(shown(kButtonYes), QString::fromUtf8("Да"));
  EXPECT_EQ(shown(kButtonNo), QString::fromUtf8("Не"));
  EXPECT_EQ(shown(kButtonCancel), QString::fromUtf8("Откажи"));
  EXPECT_EQ(shown(kButtonOk), QString::fromUtf8("Во ред"));

  struct Case {
    MsgButtons buttons;
    QStringList labels;
  };
  const Case cases[] = {
      {MsgButtons::Ok, {shown(kButtonOk)}},
      {MsgButtons::OkCancel, {shown(kButtonOk), shown(kButtonCancel)}},
      {MsgButtons::YesNo, {shown(kButtonYes), shown(kButtonNo)}},
      {MsgButtons::YesNoCancel, {shown(kButtonYes), shown(kButtonNo), shown(kButtonCancel)}},
  };
  for (const Case& c : cases) {
    const auto box = makeMessageBox("Dali prodolzuvate ?", MsgIcon::Question, {}, c.buttons);
    QStringList expected = c.labels;
    expected.sort();
    EXPECT_EQ(labels(box->buttons()), expected);
    EXPECT_EQ(box->windowTitle(), kAppTitle);
    EXPECT_EQ(box->text(), "Dali prodolzuvate ?");
  }

  const auto input = makeInputBox("Vnesete sifra:", "Baranje", "100");
  EXPECT_EQ(input->okButtonText(), shown(kButtonOk));
  EXPECT_EQ(input->cancelButtonText(), shown(kButtonCancel));
  EXPECT_EQ(input->textValue(), "100");
  EXPECT_EQ(input->labelText(), "Vnesete sifra:");
}

TEST(QtMessages, TheButtonPressedIsTheAnswer) {
  struct Case {
    MsgButtons buttons;
    const char* press;
    MsgAnswer answer;
  };
  const Case cases[] = {
      {MsgButtons::Ok, kButtonOk, MsgAnswer::Ok},
      {MsgButtons::OkCancel, kButtonCancel, MsgAnswer::Cancel},
      {MsgButtons::YesNo, kButtonYes, MsgAnswer::Yes},
      {MsgButtons::YesNo, kButtonNo, MsgAnswer::No},
      {MsgButtons::YesNoCancel, kButtonCancel, MsgAnswer::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    pressWhenShown(shown(c.press));
    EXPECT_EQ(qtMessages().show("Tekst", MsgIcon::None, {}, c.buttons), c.answer);
  }

  pressWhenShown(shown(kButtonOk), "A*");
  EXPECT_EQ(qtMessages().input("Vnesete:", {}, {}), std::optional<QString>("A*"));
  pressWhenShown(shown(kButtonCancel), "A*");
  EXPECT_EQ(qtMessages().input("Vnesete:", {}, {}), std::nullopt);
}

// The desktop draws a box's title in a bold face beside the window's icon
// and buttons: a box is never so narrow that it cuts its title, whatever
// its text.
TEST(QtMessages, ABoxIsAsWideAsItsWholeTitle) {
  QFont bold = QApplication::font("QMdiSubWindowTitleBar");
  bold.setBold(true);
  const QFontMetrics fm(bold);
  // The title's text and, at the least, the icon and three buttons beside it.
  auto needs = [&](const QString& title) { return fm.horizontalAdvance(title) + 4 * fm.height(); };
  const QString titles[] = {"Proverete da ne e dokumentot VEKE KONTIRAN !!!",
                            "Greska pri zapisuvanje na dokumentot vo knigata na vlezni i izlezni fakturi"};
  for (const QString& title : titles) {
    SCOPED_TRACE(title.toStdString());
    const auto box = makeMessageBox("Dali ke kontirate vo DIZIVEVAZ ? ", MsgIcon::None, title, MsgButtons::YesNo);
    box->show();
    QApplication::processEvents();
    EXPECT_GE(box->width(), needs(title));
    box->hide();
    const auto input = makeInputBox("Molam vnesete DEVIZA: ", title, "EUR");
    input->show();
    QApplication::processEvents();
    EXPECT_GE(input->width(), needs(title));
    input->hide();
  }
}

}  // namespace qt_messages_test
