#include "common/ui/qt_messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "common/core/cyrillic.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx {

namespace {

QString titleOr(const QString& title) { return title.isEmpty() ? QString(kAppTitle) : title; }

// The width a box's frame needs for its whole title: the desktop draws the
// title in a bold face between the window's icon on the left and its
// buttons (minimise, maximise, close) on the right, each about as wide as
// the bar is high, with a margin at either end.
int titleBarWidth(const QString& title) {
  QFont f = QApplication::font("QMdiSubWindowTitleBar");
  f.setBold(true);
  const QFontMetrics fm(f);
  const int bar = fm.height() + 4;
  return fm.horizontalAdvance(title) + 5 * bar;
}

// A message box lays itself out when it is shown, as wide as its text and
// buttons need: an item as wide as its title's bar keeps it from being
// narrower, so that the desktop cuts none of the title.
void widenToTitle(QMessageBox* box) {
  auto* grid = qobject_cast<QGridLayout*>(box->layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(titleBarWidth(box->windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

class QtMessages : public MessageService {
 public:
  MsgAnswer show(const QString& text, MsgIcon icon, const QString& title, MsgButtons buttons) override {
    const std::unique_ptr<QMessageBox> box = makeMessageBox(text, icon, title, buttons, QApplication::activeWindow());
    switch (box->exec()) {
      case QMessageBox::Yes: return MsgAnswer::Yes;
      case QMessageBox::No: return MsgAnswer::No;
      case QMessageBox::Cancel: return MsgAnswer::Cancel;
      default: return MsgAnswer::Ok;
    }
  }
  std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) override {
    const std::unique_ptr<QInputDialog> box = makeInputBox(prompt, title, initial, QApplication::activeWindow());
    if (box->exec() != QDialog::Accepted) return std::nullopt;
    return box->textValue();
  }
  void beep() override { QApplication::beep(); }
};

}  // namespace

MessageService& qtMessages() {
  static QtMessages m;
  return m;
}

void installQtMessages() { setDefaultMessageService(&qtMessages()); }

std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, MsgIcon icon, const QString& title,
                                            MsgButtons buttons, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setText(text);
  box->setWindowTitle(titleOr(title));
  switch (icon) {
    case MsgIcon::None: box->setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box->setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box->setIcon(QMessageBox::Question); break;
    case MsgIcon::Warning: box->setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box->setIcon(QMessageBox::Critical); break;
  }
  switch (buttons) {
    case MsgButtons::Ok: box->setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  const std::pair<QMessageBox::StandardButton, const char*> labels[] = {
      {QMessageBox::Ok, kButtonOk}, {QMessageBox::Cancel, kButtonCancel},
      {QMessageBox::Yes, kButtonYes}, {QMessageBox::No, kButtonNo}};
  for (const auto& [which, label] : labels)
    if (QAbstractButton* b = box->button(which)) cyr::setCaption(b, QString::fromLatin1(label));
  widenToTitle(box.get());
  return box;
}

std::unique_ptr<QInputDialog> makeInputBox(const QString& prompt, const QString& title, const QString& initial,
                                           QWidget* parent) {
  auto box = std::make_unique<QInputDialog>(parent);
  box->setInputMode(QInputDialog::TextInput);
  box->setWindowTitle(titleOr(title));
  box->setLabelText(prompt);
  box->setTextEchoMode(QLineEdit::Normal);
  box->setTextValue(initial);
  box->setOkButtonText(cyr::toDisplay(QString::fromLatin1(kButtonOk)));
  box->setCancelButtonText(cyr::toDisplay(QString::fromLatin1(kButtonCancel)));
  // The dialog keeps itself as small as its layout allows: its prompt holds
  // the width.
  if (auto* label = box->findChild<QLabel*>()) label->setMinimumWidth(titleBarWidth(box->windowTitle()));
  return box;
}

}  // namespace dx
