#include "materials/core/receipt_state.h"

namespace dx::materials {

void ReceiptState::enterNumber(int kind) {
  kind_ = kind;
  posted_ = false;
}

void ReceiptState::openDocument(int highestStavka, bool posted) {
  mode_ = LineMode::New;
  nextStavka_ = highestStavka + 1;
  posted_ = posted;
  lineEntry_ = false;
}

bool ReceiptState::enterArticle(bool missingCurrency) {
  if (missingCurrency && isImport()) {
    mode_ = LineMode::Blocked;
    return false;
  }
  if (mode_ == LineMode::Blocked) return false;
  if (mode_ == LineMode::New) {
    headerLocked_ = true;
    lineEntry_ = true;
    return true;
  }
  lineEntry_ = false;  // change mode: the buttons of browsing
  return false;
}

void ReceiptState::currencyLeft() {
  if (mode_ == LineMode::Blocked) mode_ = LineMode::New;
}

void ReceiptState::lineSaved(int stavka) { nextStavka_ = stavka + 1; }

bool ReceiptState::pick() {
  if (!hasLines()) return false;
  if (mode_ != LineMode::Change) remembered_ = nextStavka_;
  mode_ = LineMode::Change;
  lineEntry_ = false;
  return true;
}

void ReceiptState::changed() {
  nextStavka_ = remembered_ + 1;
  mode_ = LineMode::New;
}

void ReceiptState::deleted(int highestLeft) {
  mode_ = LineMode::New;
  nextStavka_ = highestLeft + 1;
  if (highestLeft == 0) {
    headerLocked_ = false;
    lineEntry_ = false;
  }
}

void ReceiptState::finished() {
  mode_ = LineMode::New;
  posted_ = false;
  headerLocked_ = false;
  lineEntry_ = false;
  nextStavka_ = 1;
  remembered_ = 0;
  kind_ = 1;
}

}  // namespace dx::materials
