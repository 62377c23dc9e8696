#include "common/core/messages.h"

#include <QStringList>
#include <cstdio>

namespace dx {

namespace {

// The service used when the program has installed none: nothing waits for a
// person.  Each message goes to the standard error; a question gets its
// cautious answer (No, Cancel), an input box is cancelled.
class UnattendedMessages : public MessageService {
 public:
  MsgAnswer show(const QString& text, MsgIcon, const QString& title, MsgButtons buttons) override {
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title.isEmpty() ? QString(kAppTitle) : title),
                 qUtf8Printable(text));
    switch (buttons) {
      case MsgButtons::Ok: return MsgAnswer::Ok;
      case MsgButtons::YesNo: return MsgAnswer::No;
      case MsgButtons::OkCancel:
      case MsgButtons::YesNoCancel: return MsgAnswer::Cancel;
    }
    return MsgAnswer::Cancel;
  }
  std::optional<QString> input(const QString& prompt, const QString& title, const QString&) override {
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title.isEmpty() ? QString(kAppTitle) : title),
                 qUtf8Printable(prompt));
    return std::nullopt;
  }
  void beep() override {}
};

MessageService& unattended() {
  static UnattendedMessages m;
  return m;
}
MessageService* g_default = nullptr;
MessageService* g_service = nullptr;

}  // namespace

MessageService& messages() {
  if (g_service) return *g_service;
  return g_default ? *g_default : unattended();
}
void setMessageService(MessageService* s) { g_service = s; }
void setDefaultMessageService(MessageService* s) { g_default = s; }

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
