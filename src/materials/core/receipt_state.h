#pragma once
// The state of the receipt window as one explicit machine: the line mode
// (a new line, a picked line being changed, or blocked while an import lacks
// its currency or rate), the posted flag of the shown document, the lock of
// the header while lines are entered, the exit button's caption and the
// line number the next line gets.  The window feeds it the events and reads
// what its controls are.
#include <QString>

#include "common/core/captions.h"

namespace dx::materials {

enum class LineMode { New, Change, Blocked };

class ReceiptState {
 public:
  LineMode mode() const { return mode_; }
  bool posted() const { return posted_; }
  bool headerLocked() const { return headerLocked_; }
  bool lineEntry() const { return lineEntry_; }
  int nextStavka() const { return nextStavka_; }
  bool hasLines() const { return nextStavka_ > 1; }
  bool isImport() const { return kind_ == 2; }

  // ---- events ----------------------------------------------------------------
  // The focus enters the number box: a document is being chosen.
  void enterNumber(int kind);
  // The number box is left and the document read: its highest line number
  // (0 for a new document) and the posted guard's finding.
  void openDocument(int highestStavka, bool posted);
  // The focus enters the article box.  `missingCurrency`: an import without
  // its currency or rate (the mode becomes blocked).  True when the line
  // boxes are to be cleared (new-line mode).
  bool enterArticle(bool missingCurrency);
  // The currency or rate box is left: blocked ends.
  void currencyLeft();
  // A new line was written under `stavka`.
  void lineSaved(int stavka);
  // A line is picked in the grid; false (nothing changes) when the document
  // has no line.
  bool pick();
  // The picked line was rewritten: the next line number is the one remembered
  // at the pick plus one.
  void changed();
  // A line was deleted; `highestLeft` the highest line number left, 0 when
  // none (the header opens again).
  void deleted(int highestLeft);
  // The shown document was posted: from now on it is only printed; the
  // lines being entered stay as they are, "zavr{i" still finishes it.
  void postedNow() { posted_ = true; }
  // "zavr{i": the document is finished; the window returns to an empty one.
  void finished();

  // ---- what the controls are ---------------------------------------------------
  QString exitCaption() const { return lineEntry_ ? kCaptionZavrsi : kCaptionIzleziDoc; }
  bool canSaveLine() const { return mode_ == LineMode::New && !posted_; }
  bool canChange() const { return mode_ == LineMode::Change && !posted_; }
  bool canDelete() const { return mode_ == LineMode::Change && !posted_; }
  // Posting is offered once a line is stored, also while further lines are
  // being entered.
  bool canPost() const { return hasLines() && !posted_; }
  bool canPrint() const { return hasLines(); }
  bool canCosts() const { return hasLines() && !posted_; }
  bool canCustoms() const { return canCosts() && isImport(); }

 private:
  LineMode mode_ = LineMode::New;
  bool posted_ = false;
  bool headerLocked_ = false;
  bool lineEntry_ = false;
  int nextStavka_ = 1;
  int remembered_ = 0;
  int kind_ = 1;
};

}  // namespace dx::materials
