#pragma once
// The issue window's state as one machine.  Three states: the head being
// entered, lines being added, a line picked in the grid; the line mode
// (RezimStavka: 0 an article button is answering, 1 adding, 2 changing the
// picked line); whether the number had no lines when it was left; whether
// its journal exists; whether the invoice was printed since the last line;
// the running total and the next line number.  The total, the counter and
// the printed mark move only on a write that succeeded; a changed or
// deleted line leaves the total at what the stored lines come to.
//
//   state        | cmdZapisi | cmdSnimi, cmdBrisi | cmdPecati, cmdIspratn | exit
//   head entry   | as it was | on (ResetButtons)  | off after "zavr{i"    | izlezi
//   line entry   | on        | off                | as it was             | zavr{i
//   line chosen  | as it was | on                 | as it was             | izlezi
//   posted       | off       | off                | as it was             | as the state
#include <QString>

#include "common/core/money.h"
#include "common/core/window_states.h"

namespace dx::warehouse {

enum class IssueWindowState { HeaderEntry, LineEntry, LineChosen };

class IssueState {
 public:
  IssueState();

  IssueWindowState state() const { return state_; }
  int rezimStavka() const { return rezim_; }
  bool novDokument() const { return nov_; }
  bool kontirano() const { return kontirano_; }
  bool ispecateno() const { return ispecateno_; }
  Money iznosVkupno() const { return vkupno_; }
  int stavka() const { return stavka_; }          // the number the next line gets
  bool headLocked() const { return headLocked_; }
  const WindowStates& controls() const { return controls_; }
  WindowStates& controls() { return controls_; }
  QString exitCaption() const { return controls_.exitCaption(); }

  // ---- events --------------------------------------------------------------------
  // The focus enters the number box: a new proposal, nothing printed.
  void numberEntered() { ispecateno_ = false; }
  // The number box was left: the posted test's finding, and the document
  // read (its highest line number, 0 when new, and its total).
  void numberLeft(bool posted, int highestStavka, Money total);
  // The focus reaches the article box (line mode 0 or 1 locks the head;
  // the prints open once the document has a line); true when the line
  // boxes are to be cleared (line mode 1).
  bool articleEntered();
  // An article button asks a list: the return of the focus keeps the boxes.
  void articleButton() {
    if (rezim_ == 1) rezim_ = 0;
  }
  // A new line was written with its amount.  Called only after success.
  void lineSaved(Money amount);
  // Leaving the quantity of a picked line: the line is saved by "promeni".
  void pickedQuantityLeft() { controls_.setEnabled("cmdZapisi", false); }
  // A line was picked in the grid: false while the document is posted.
  bool pick();
  // The picked line was written again ("promeni"), after success; the
  // total of the document as now stored.
  void changed(Money total);
  // A line was deleted (after success); `left` the lines the document has,
  // `total` what they come to.
  void deleted(int left, Money total);
  // "samo faktura" printed the invoice; the copies of "komplet" do not count.
  void invoicePrinted() { ispecateno_ = true; }
  // The exit button: what it does in the state.  A document without a
  // line has nothing to print: "zavr{i" finishes it at once.
  enum class Exit { Close, Finish, AskToPrint };
  Exit exitClicked(bool documentHasLines = true);

 private:
  void apply(IssueWindowState s);
  IssueWindowState state_ = IssueWindowState::HeaderEntry;
  WindowStates controls_;
  int rezim_ = 0;
  bool nov_ = false;
  bool kontirano_ = false;
  bool ispecateno_ = false;
  bool headLocked_ = false;
  Money vkupno_;
  int stavka_ = 1;
  int sledna_ = 1;  // the next number as the document stood when a line was picked
};

}  // namespace dx::warehouse
