#include "common/ui/qt_messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "common/core/cyrillic.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx {

namespace {

QString titleOr(const QString& title) { return title.isEmpty() ? QString(kAppTitle) : title; }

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
  return box;
}

}  // namespace dx
