#pragma once
// The state of a transfer entry window as one machine: header entry, line
// entry (lines are saved), line review (a picked line, only its delete),
// and over any of them the posted flag of the shown note; with the exit
// button's caption and the line number the next line gets.
#include <QString>

#include "common/core/captions.h"

namespace dx::materials {

enum class TransferMode { Header, Entry, Review };

class TransferState {
 public:
  TransferMode mode() const { return mode_; }
  bool posted() const { return posted_; }
  bool headerLocked() const { return headerLocked_; }
  int nextStavka() const { return nextStavka_; }
  bool hasLines() const { return nextStavka_ > 1; }
  // Whether the note the number box named had lines when it was opened (a
  // first save then takes the number afresh).
  bool isNew() const { return isNew_; }

  // The focus enters the number box: the posted flag is cleared.
  void enterNumber() { posted_ = false; }
  // The number box is left and the note read: its highest line (0 for a
  // new note) and the posted test's finding.  An existing note locks the
  // header at once.
  void openNote(int highestStavka, bool posted) {
    mode_ = TransferMode::Entry;
    posted_ = posted;
    isNew_ = highestStavka == 0;
    nextStavka_ = highestStavka + 1;
    headerLocked_ = !isNew_;
  }
  // The date is accepted: the header locks and the lines open.
  void acceptDate() { headerLocked_ = true; }
  // The focus enters the article box; true when the line boxes are to be
  // emptied (line entry, no picker answer pending).
  bool enterArticle(bool pickerPending) {
    if (mode_ != TransferMode::Entry) return false;
    headerLocked_ = true;
    entering_ = true;
    return !pickerPending;
  }
  void lineSaved(int stavka) {
    nextStavka_ = stavka + 1;
    isNew_ = false;
  }
  // A grid line picked: nothing on a posted note.
  bool pick() {
    if (posted_) return false;
    mode_ = TransferMode::Review;
    return true;
  }
  // A line deleted; `highestLeft` 0 when the note has none left (the header
  // opens again, the line number stays).
  void deleted(int highestLeft) {
    mode_ = TransferMode::Entry;
    if (highestLeft > 0) {
      nextStavka_ = highestLeft + 1;
    } else {
      headerLocked_ = false;
      isNew_ = true;
    }
  }
  // "zavr{i": back to an empty note.
  void finished() { *this = TransferState(); }

  // ---- what the controls are -----------------------------------------------------
  QString exitCaption() const {
    return entering_ && !(mode_ == TransferMode::Review && hasLines()) ? kCaptionZavrsi : kCaptionIzleziDoc;
  }
  bool canSaveLine() const { return mode_ == TransferMode::Entry && !posted_; }
  bool canDelete() const { return mode_ == TransferMode::Review && !posted_; }
  bool canPrint() const { return hasLines(); }
  bool canPost() const { return hasLines() && !posted_; }

 private:
  TransferMode mode_ = TransferMode::Header;
  bool posted_ = false;
  bool headerLocked_ = false;
  bool isNew_ = true;
  bool entering_ = false;
  int nextStavka_ = 1;
};

}  // namespace dx::materials
