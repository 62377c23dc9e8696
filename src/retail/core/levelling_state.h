#pragma once
// The levelling window's state as one machine.  Three modes: choosing a
// document (the head open), adding lines, changing a picked line; whether
// the document is posted (its journal exists: read only); whether an
// article list is answering (the return of the focus keeps the line).
//
//   state      | head | line boxes | promeni, izbri{i, kontiraj | exit
//   choosing   | on   | off        | off                          | izlezi
//   adding     | off  | on         | on with saved lines          | zavr{i
//   (a new document keeps its head open with its lines until the date is
//   accepted or the article box entered)
//   changing   | off  | on         | on                           | izlezi
//   posted     | off  | off        | off                          | as it was
// "nivelac." comes on with a total other than 0 or saved lines.
#include <QString>

#include "common/core/window_states.h"

namespace dx::retail {

enum class LevellingMode { Choosing, Adding, Changing };

class LevellingState {
 public:
  LevellingState();

  LevellingMode mode() const { return mode_; }
  bool posted() const { return posted_; }
  bool numberLeft() const { return numberLeft_; }
  bool headOpen() const { return mode_ == LevellingMode::Choosing || headOpen_; }
  int stavka() const { return stavka_; }  // the number the next line gets
  int picked() const { return picked_; }  // the line picked (changing mode)
  WindowStates& controls() { return controls_; }
  const WindowStates& controls() const { return controls_; }
  QString exitCaption() const { return controls_.exitCaption(); }

  // The focus enters the number box: the document is read again when it is left.
  void numberEntered();
  // The number box was left and its document read: its highest line (0:
  // none), whether its journal exists, whether its total is other than 0.
  void numberLeftWith(int highest, bool posted, bool anyTotal);
  // The date was accepted: the head closes.
  void dateAccepted();
  // An article list is asked from the "..." button.
  void articleButton() { pickPending_ = true; }
  void quantityLeft() { pickPending_ = false; }
  // The focus reaches the article box; true when the line boxes are to be
  // cleared for a new line.
  bool articleEntered();
  // A new line was written under `written`.
  void lineSaved(int written);
  // A grid row was picked (its line number).
  void pick(int stavka);
  // The picked line was written again, or a line deleted: back to adding,
  // `highest` the highest line left (0: none, the head opens again).
  void changed(int highest);
  void deleted(int highest);
  // The document was read again (another station changed it): `highest`
  // its highest line now; the mode and the picked line stay.
  void readAgain(int highest);
  // "zavr{i": back to choosing a blank document.
  void finished();

 private:
  void apply();
  WindowStates controls_;
  LevellingMode mode_ = LevellingMode::Choosing;
  bool posted_ = false;
  bool numberLeft_ = false;
  bool pickPending_ = false;
  bool headOpen_ = false;
  int stavka_ = 1;
  int picked_ = 0;
};

}  // namespace dx::retail
