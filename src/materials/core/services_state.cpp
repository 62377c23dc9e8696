#include "materials/core/services_state.h"

namespace dx::materials {

void ServiceState::openDocument(qint64 highestStavka, bool posted) {
  mode_ = ServiceMode::Adding;
  posted_ = posted;
  changeOn_ = false;
  numberReopened_ = false;
  nextStavka_ = highestStavka + 1;
}

bool ServiceState::enterCode() {
  printOn_ = printOn_ || hasLines();
  if (mode_ == ServiceMode::Changing) {
    lineEntry_ = false;
    return false;
  }
  headLocked_ = true;
  numberReopened_ = false;
  lineEntry_ = true;
  changeOn_ = false;
  return true;
}

void ServiceState::priceLeft() { saveOffered_ = mode_ == ServiceMode::Adding; }

void ServiceState::lineSaved(qint64 highestStavka) {
  saveOffered_ = false;
  nextStavka_ = highestStavka + 1;
}

void ServiceState::saveFailed() {
  saveOffered_ = false;
  numberReopened_ = true;
}

bool ServiceState::pick() {
  if (posted_ || !hasLines()) return false;
  mode_ = ServiceMode::Changing;
  saveOffered_ = false;
  changeOn_ = true;
  return true;
}

void ServiceState::changed() {
  mode_ = ServiceMode::Adding;
  changeOn_ = false;
  lineEntry_ = true;
}

void ServiceState::deleted(qint64 highestLeft) {
  mode_ = ServiceMode::Adding;
  changeOn_ = false;
  nextStavka_ = highestLeft + 1;
  if (highestLeft == 0) {
    headLocked_ = false;
    lineEntry_ = false;
    printOn_ = false;
  }
}

void ServiceState::finished() { *this = ServiceState{}; }

}  // namespace dx::materials
