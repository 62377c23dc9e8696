#pragma once
// What the two code-list copy windows (the copy from another company, the
// common lists handed to the year's companies) show alike: the columns of
// ticked boxes, each box named by its object name ("chkDrzavi"), its label
// "lbl" + the rest of that name beside it, every column a grid of its own
// beside the others; the choice that ticks or clears them all; the button
// of the statement console; the exit.
#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace dx {
class CompanyLists;
}

namespace dx::transfer {

inline constexpr const char* kCopyCaption = "Prevzemanje sifrarnici vo firmata: ";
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

// The frame of both copy windows: the window's name, its title with the
// open company's path, the lists of the companies to copy from, the boxes
// by name, the chosen company's box and the two buttons.
class CopyWindow : public QWidget {
 public:
  // A box by its name ("chkKplan", "chkZbiren").
  QCheckBox* box(const QString& name) const { return boxes_.value(name); }
  void showFolder(const QString& folder);

 protected:
  CopyWindow(const char* name, QWidget* parent);
  // The company lists, `chosen` told the path of a company clicked; the
  // folder clicked is shown in txtGodina (made here, laid out by the window).
  void makeCompanyLists(const std::function<void(const QString& path)>& chosen);
  // The opening's warning when no company is open.
  void warnWithoutCompany();

  CompanyLists* companies_ = nullptr;
  QHash<QString, QCheckBox*> boxes_;
  QLineEdit* txtFirma_ = nullptr;
  QLabel* txtGodina_ = nullptr;
  QPushButton *cmdPrevzemi_ = nullptr, *cmdIzlez_ = nullptr;
};

}  // namespace dx::transfer
