#pragma once
// What the two code-list copy windows (the copy from another company, the
// common lists handed to the year's companies) show alike: the columns of
// ticked boxes, each box named by its object name ("chkDrzavi"), its label
// "lbl" + the rest of that name beside it, every column a grid of its own
// beside the others; the choice that ticks or clears them all; the button
// of the statement console; the exit.
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace dx::transfer {

// Said when a copy window opens with no company open.
inline constexpr const char* kMsgNoCompanyOpen = "Molam zadil`itelno odberete so koja firma sakate da rabotite";
inline constexpr const char* kTitleNoCompanyOpen = "PRVO odberete FIRMA !!!";

struct BoxFace {
  QString label;
  bool ticked = false;
};

// Adds the columns to `body` and each box to `boxes` under its name.
void addBoxColumns(QWidget* owner, QHBoxLayout* body, const std::vector<std::vector<const char*>>& columns,
                   const std::function<BoxFace(const char* name)>& faceOf, QHash<QString, QCheckBox*>& boxes);

// The frame "Frame1" of "{tikliraj gi site" (optSite, chosen as the window
// opens) and "de{tikliraj gi site" (optNieden): a click on either ticks or
// clears every box through `setAll`.
QGroupBox* tickAllChoice(QWidget* owner, const std::function<void(bool ticked)>& setAll);
// The blank button "cmdSQL" that opens the statement console (runConsole).
QPushButton* consoleButton(QWidget* owner);
// The exit of a copy window: with nothing chosen to copy from it says
// "Sifrarnicite ne se prevzemeni" under `title` first; the company window's
// list is refreshed and the window closed.
void leaveCopyWindow(QWidget* window, bool nothingChosen, const char* title);

}  // namespace dx::transfer
