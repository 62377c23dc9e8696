#include "common/ui/qt_messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "common/core/messages.h"

namespace dx {

namespace {

class QtMessages : public MessageService {
 public:
  MsgAnswer show(const QString& text, MsgIcon icon, const QString& title, MsgButtons buttons) override {
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QString(kAppTitle) : title);
    switch (icon) {
      case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
      case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
      case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
      case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
      case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
      case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
      case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
      case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
      case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
      case QMessageBox::Yes: return MsgAnswer::Yes;
      case QMessageBox::No: return MsgAnswer::No;
      case QMessageBox::Cancel: return MsgAnswer::Cancel;
      default: return MsgAnswer::Ok;
    }
  }
  std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) override {
    bool ok = false;
    const QString t = QInputDialog::getText(QApplication::activeWindow(),
                                            title.isEmpty() ? QString(kAppTitle) : title, prompt,
                                            QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return t;
  }
  void beep() override { QApplication::beep(); }
};

}  // namespace

MessageService& qtMessages() {
  static QtMessages m;
  return m;
}

void installQtMessages() { setDefaultMessageService(&qtMessages()); }

}  // namespace dx
