#include "materials/core/invoice_state.h"

namespace dx::materials {

void InvoiceState::openDocument(int highestStavka, bool posted) {
  mode_ = InvoiceMode::Adding;
  nextStavka_ = highestStavka + 1;
  posted_ = posted;
}

bool InvoiceState::enterArticle(bool odjavnica) {
  if (mode_ == InvoiceMode::Adding) {
    headLocked_ = true;
    lineEntry_ = true;
    if (hasLines()) {
      printOn_ = true;
      signOffOn_ = odjavnica;
    }
    return true;
  }
  if (mode_ == InvoiceMode::Changing) lineEntry_ = false;
  return false;
}

void InvoiceState::priceEntered() {
  if (mode_ != InvoiceMode::Changing) saveOffered_ = true;
}

void InvoiceState::lineSaved(int highestStavka) { nextStavka_ = highestStavka + 1; }

bool InvoiceState::pick() {
  if (posted_ || mode_ == InvoiceMode::Unset) return false;
  mode_ = InvoiceMode::Changing;
  saveOffered_ = false;
  return true;
}

void InvoiceState::changed() {
  mode_ = InvoiceMode::Adding;
  lineEntry_ = true;
  saveOffered_ = true;
}

void InvoiceState::deleted(int highestLeft) {
  mode_ = InvoiceMode::Adding;
  saveOffered_ = true;
  nextStavka_ = highestLeft + 1;
  if (highestLeft == 0) {
    headLocked_ = false;
    lineEntry_ = false;
  }
}

void InvoiceState::finished() {
  mode_ = InvoiceMode::Unset;
  posted_ = false;
  headLocked_ = false;
  lineEntry_ = false;
  printOn_ = signOffOn_ = false;
  nextStavka_ = 1;
}

}  // namespace dx::materials
