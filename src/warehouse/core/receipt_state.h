#pragma once
// The receipt window's state as one machine.  Three states: the head being
// entered, lines being added, a line picked in the grid; the line mode
// (RezimStavka: 0 at opening and while an article button is answering, 1
// adding, 2 changing the picked line); the number the next line gets and
// the one it got back to after a picked line; whether the number box was
// left (the document read); whether the head is locked.  The counter moves
// only on a write that succeeded.
//
//   state        | head, check boxes | line boxes | cmdSnimi, cmdBrisi | exit
//   head entry   | on                | off        | off                | izlezi
//   line entry   | off               | on         | off                | zavr{i
//   line chosen  | off               | on         | on                 | zavr{i
// "pe~ati" comes on when the article box gets the focus with a saved line,
// goes off after it printed and when a document is finished.
#include <QString>

#include "common/core/window_states.h"

namespace dx::warehouse {

enum class ReceiptWindowState { HeaderEntry, LineEntry, LineChosen };

class ReceiptState {
 public:
  ReceiptState();

  ReceiptWindowState state() const { return state_; }
  int rezimStavka() const { return rezim_; }
  int stavka() const { return stavka_; }  // the number the next line gets
  bool numberLeft() const { return numberLeft_; }
  bool headLocked() const { return state_ != ReceiptWindowState::HeaderEntry; }
  WindowStates& controls() { return controls_; }
  const WindowStates& controls() const { return controls_; }
  QString exitCaption() const { return controls_.exitCaption(); }

  // ---- events --------------------------------------------------------------------
  // The focus enters the warehouse box: the head opens, the line closes.
  void headEntered();
  // The focus enters the number box: the document is read again when it is left.
  void numberEntered() { numberLeft_ = false; }
  // The number box was left and its document read: its highest line (0 when new).
  void numberLeftWith(int highestStavka);
  // Enter in the note box: the head closes, the line opens.
  void noteEntered();
  // The focus reaches the article box; true when the line boxes are to be
  // cleared (line mode 1).
  bool articleEntered();
  // An article button asks a list: the return of the focus keeps the boxes.
  void articleButton() {
    if (rezim_ == 1) rezim_ = 0;
  }
  // A new line was written under `written`.  Called only after success.
  void lineSaved(int written);
  // A line was picked in the grid.
  void pick();
  // The picked line was written again ("promeni"), after success.
  void changed();
  // A line was deleted (after success) or the delete was declined; `highest`
  // the highest line the document has left (0: none, the head opens again).
  void deleted(int highest);
  // "pe~ati" printed the goods-received note.
  void printed() { controls_.setEnabled("cmdPecati", false); }
  // "zavr{i": back to the head of a blank document.
  void finished();

 private:
  void apply(ReceiptWindowState s);
  ReceiptWindowState state_ = ReceiptWindowState::HeaderEntry;
  WindowStates controls_;
  int rezim_ = 0;
  int stavka_ = 1;
  int sledna_ = 1;
  bool numberLeft_ = false;
};

}  // namespace dx::warehouse
