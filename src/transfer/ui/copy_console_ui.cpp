#include "transfer/ui/copy_console_ui.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "transfer/core/copy_console.h"

namespace dx::transfer {

namespace {

PasswordPrompt& passwordPrompt() {
  static PasswordPrompt p;
  return p;
}

std::optional<QString> askPassword(QWidget* parent) {
  if (passwordPrompt()) return passwordPrompt()(parent);
  bool ok = false;
  const QString typed =
      QInputDialog::getText(parent, kTitleConsole, kMsgConsolePassword, QLineEdit::Password, QString(), &ok);
  if (!ok) return std::nullopt;
  return typed;
}

}  // namespace

void setPasswordPromptForTests(PasswordPrompt prompt) { passwordPrompt() = std::move(prompt); }

void runConsole(QWidget* parent) {
  const RightsRow& rights = firma().DozvoliKorisnik;
  if (!consoleAllowed(rights)) {
    msgBox(kMsgConsoleNoRight, MsgIcon::Information, kTitleConsole);
    return;
  }
  const std::optional<QString> password = askPassword(parent);
  if (!password) return;
  if (Result r = checkConsoleUser(bazaPristap(), rights, *password); !reportResult(r)) return;
  const std::optional<QString> statement = inputBox(kMsgConsolePrompt);
  if (!statement) return;
  if (!askYesNo(kMsgConsoleSure)) return;
  if (!reportResult(runConsoleStatement(bazaFirma(), bazaPristap(), rights, *password, *statement))) return;
  msgBox(kMsgConsoleDone, MsgIcon::Information);
}

void refreshCompanyWindow(bool focusPassword) {
  QWidget* w = findWindow("frmFirma");
  if (!w) return;
  QMetaObject::invokeMethod(w, "refreshFiles");
  if (!focusPassword) return;
  if (auto* box = w->findChild<QLineEdit*>("txtLozinka")) {
    activateWindow(w);
    box->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace dx::transfer
