#pragma once
// The message service of the running program: Qt message boxes and input
// boxes over the active window, their buttons labelled in the program's own
// words (kButtonYes ... in common/core/messages.h) through the display layer.
#include <QString>
#include <memory>

#include "common/core/messages.h"

class QInputDialog;
class QMessageBox;
class QWidget;

namespace dx {

// The Qt message service (one for the program).
MessageService& qtMessages();
// Makes it the default service (setDefaultMessageService); the program does
// this once at start-up.
void installQtMessages();

// The boxes the service shows, built but not shown (tests read them); each
// at least as wide as the desktop's title bar needs for its whole title.
std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, MsgIcon icon, const QString& title,
                                            MsgButtons buttons, QWidget* parent = nullptr);
std::unique_ptr<QInputDialog> makeInputBox(const QString& prompt, const QString& title, const QString& initial,
                                           QWidget* parent = nullptr);

}  // namespace dx
