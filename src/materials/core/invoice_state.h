#pragma once
// The state of the goods invoice window as one explicit machine.  The line
// mode: unset until the number box is first left, adding lines, or changing
// the line picked in the grid; the posted flag of the shown document lies
// over every state.  The window feeds it the events and reads from it what
// its controls are:
//
//   state         | cmdZapisi        | cmdSnimi/Brisi | print, ispratnica | kontiraj       | odjavi           | exit
//   head entry    | as it was        | off            | off               | off            | off              | izlezi
//   adding lines  | on after Enter   | off            | on with a line    | on with a line | on with a line   | zavr{i
//                 | in the price box |                |                   |                | and "Odjavnica"  |
//   changing      | off              | on             | as before         | as before      | as before        | izlezi
//   posted        | off              | off            | as before         | off            | as before        | as the state
//
// "ios" and "fin. kart." are on once the buyer has been found.
#include <QString>

#include "common/core/captions.h"

namespace dx::materials {

enum class InvoiceMode { Unset, Adding, Changing };

class InvoiceState {
 public:
  InvoiceMode mode() const { return mode_; }
  bool posted() const { return posted_; }
  bool headLocked() const { return headLocked_; }
  bool lineEntry() const { return lineEntry_; }
  int nextStavka() const { return nextStavka_; }
  bool hasLines() const { return nextStavka_ > 1; }

  // ---- events ---------------------------------------------------------------------
  // The focus enters the number box: the posted flag is cleared.
  void enterNumber() { posted_ = false; }
  // The number box is left and the document read: its highest line number
  // (0 for a new document) and the posted test's finding.
  void openDocument(int highestStavka, bool posted);
  // The focus enters the article box; `odjavnica` the box "Odjavnica".  True
  // when the line boxes are to be cleared (a new line).
  bool enterArticle(bool odjavnica);
  // Enter in the price box of a new line: the save button is offered.
  void priceEntered();
  // A new line was stored; `highestStavka` the document's highest line number.
  void lineSaved(int highestStavka);
  // A line is picked in the grid; false (nothing changes) while the document
  // is posted or before a document is open.
  bool pick();
  // The picked line was written again.
  void changed();
  // A line was deleted; `highestLeft` the highest line number left, 0 when
  // none (the head opens again).
  void deleted(int highestLeft);
  // The buyer was found (true) or the store box entered (false).
  void setBuyerFound(bool found) { buyerFound_ = found; }
  // "zavr{i": the document is finished; the window returns to head entry.
  void finished();

  // ---- what the controls are ---------------------------------------------------------
  QString exitCaption() const { return lineEntry_ ? kCaptionZavrsi : kCaptionIzleziDoc; }
  bool canSaveLine() const { return saveOffered_ && mode_ != InvoiceMode::Changing && !posted_; }
  bool canChange() const { return mode_ == InvoiceMode::Changing && !posted_; }
  bool canDelete() const { return canChange(); }
  bool canPrint() const { return printOn_; }
  bool canPost() const { return printOn_ && !posted_; }
  bool canSignOff() const { return signOffOn_; }
  bool canOpenBuyer() const { return buyerFound_; }

 private:
  InvoiceMode mode_ = InvoiceMode::Unset;
  bool posted_ = false;
  bool headLocked_ = false;
  bool lineEntry_ = false;
  bool saveOffered_ = true;
  bool printOn_ = false;
  bool signOffOn_ = false;
  bool buyerFound_ = false;
  int nextStavka_ = 1;
};

}  // namespace dx::materials
