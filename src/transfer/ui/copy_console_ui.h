#pragma once
// The statement console behind the blank button of the code-list copy and
// of the distribution: the right and the password asked again, the
// statement, the question, the run and its end, each in a message box.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace dx::transfer {

void runConsole(QWidget* parent);

// How the password is asked: a box that shows no letters.  Tests put an
// answer of their own in its place (empty function: the box again).
using PasswordPrompt = std::function<std::optional<QString>(QWidget* parent)>;
void setPasswordPromptForTests(PasswordPrompt prompt);

// Refreshes the company window's list of company databases and puts the
// focus into its password box, when the window is open.
void refreshCompanyWindow(bool focusPassword);

}  // namespace dx::transfer
