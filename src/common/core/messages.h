#pragma once
// Every message box, question and input box of the program goes through this
// one interface.  The program installs the Qt implementation at start-up
// (common/ui/qt_messages.h); tests install RecordingMessages, which records
// each text and answers from a script, so that no modal dialog ever blocks a
// test.
#include <QString>
#include <deque>
#include <optional>
#include <vector>

namespace dx {

inline constexpr const char* kAppTitle = "Dumarix";

// The labels of the buttons of message boxes and input boxes, typed for the
// display font and shown through it like every other caption.
inline constexpr const char* kButtonYes = "Da";
inline constexpr const char* kButtonNo = "Ne";
inline constexpr const char* kButtonCancel = "Otka`i";
inline constexpr const char* kButtonOk = "Vo red";

enum class MsgIcon { None, Information, Question, Warning, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class MessageService {
 public:
  virtual ~MessageService() = default;
  // An empty title means the application's title.
  virtual MsgAnswer show(const QString& text, MsgIcon icon, const QString& title, MsgButtons buttons) = 0;
  // An input box; nullopt when the user cancels.
  virtual std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) = 0;
  // The workstation's beep for a refused key.
  virtual void beep() = 0;
};

// The service in force.  Never null: until one is installed, the default
// service; until a default is set, an unattended one that writes each text to
// the standard error and gives questions their cautious answer (No, Cancel).
MessageService& messages();
// Installs `s` (not owned); nullptr restores the default service.
void setMessageService(MessageService* s);
// Sets the default service (not owned): the program's own message boxes,
// set once at start-up.  nullptr restores the unattended one.
void setDefaultMessageService(MessageService* s);

// Shorthands.
MsgAnswer msgBox(const QString& text, MsgIcon icon = MsgIcon::Information, const QString& title = {},
                 MsgButtons buttons = MsgButtons::Ok);
inline bool askYesNo(const QString& text, const QString& title = {}, MsgIcon icon = MsgIcon::None) {
  return msgBox(text, icon, title, MsgButtons::YesNo) == MsgAnswer::Yes;
}
std::optional<QString> inputBox(const QString& prompt, const QString& title = {}, const QString& initial = {});
void beep();

// Shown message boxes of the running program, for tests.
class RecordingMessages : public MessageService {
 public:
  struct Shown {
    QString text;
    MsgIcon icon;
    QString title;  // as shown: the application's title when none was given
    MsgButtons buttons;
  };
  std::vector<Shown> shown;
  std::deque<MsgAnswer> answers;                 // next answers; default Yes/Ok
  std::deque<std::optional<QString>> inputs;     // next input answers; default cancel
  std::vector<QString> prompts;
  int beeps = 0;

  MsgAnswer show(const QString& text, MsgIcon icon, const QString& title, MsgButtons buttons) override;
  std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) override;
  void beep() override { ++beeps; }

  void clear() { shown.clear(); prompts.clear(); beeps = 0; }
  QString lastText() const { return shown.empty() ? QString() : shown.back().text; }
  QStringList texts() const;
};

// Installs a RecordingMessages for the life of the object.
class ScopedRecordingMessages : public RecordingMessages {
 public:
  ScopedRecordingMessages() { setMessageService(this); }
  ~ScopedRecordingMessages() override { setMessageService(nullptr); }
};

}  // namespace dx
