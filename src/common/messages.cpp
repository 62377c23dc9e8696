#include "common/messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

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

QtMessages& qtMessages() {
  static QtMessages m;
  return m;
}
MessageService* g_service = nullptr;

}  // namespace

MessageService& messages() { return g_service ? *g_service : qtMessages(); }
void setMessageService(MessageService* s) { g_service = s; }

MsgAnswer msgBox(const QString& text, MsgIcon icon, const QString& title, MsgButtons buttons) {
  return messages().show(text, icon, title, buttons);
}
std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& initial) {
  return messages().input(prompt, title, initial);
}
void beep() { messages().beep(); }

MsgAnswer RecordingMessages::show(const QString& text, MsgIcon icon, const QString& title, MsgButtons buttons) {
  shown.push_back({text, icon, title.isEmpty() ? QString(kAppTitle) : title, buttons});
  if (!answers.empty()) {
    const MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgAnswer::Yes : MsgAnswer::Ok;
}

std::optional<QString> RecordingMessages::input(const QString& prompt, const QString&, const QString&) {
  prompts.push_back(prompt);
  if (inputs.empty()) return std::nullopt;
  auto a = inputs.front();
  inputs.pop_front();
  return a;
}

QStringList RecordingMessages::texts() const {
  QStringList l;
  for (const auto& s : shown) l << s.text;
  return l;
}

}  // namespace dx
