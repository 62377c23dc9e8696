#include "warehouse/core/receipt_state.h"

#include "common/core/captions.h"

namespace dx::warehouse {

namespace {

enum { kRcHead, kRcLines, kRcChosen, kRcNotChosen };

const QStringList kRcHeadControls{"txtSifMag", "cmdMag1",   "cmdDelobj",    "txtVidDok",     "cmdVidDok",
                                "cmdDok1",   "txtBrojDok", "txtPartner",  "cmdPartner",    "cmdDob1",
                                "txtOrgDokum", "txtZabeleska", "txtDatum", "txtDospeva",   "txtOrgDatum",
                                "chkDDVObvrznik", "chkNabCena"};
const QStringList kRcLineControls{"txtArtikal", "txtKolicina", "txtFaktCena", "cmdZapisi", "cmdArt1", "cmdArtikli"};

}  // namespace

ReceiptState::ReceiptState() : controls_("cmdIzlez") {
  controls_.define(kRcHead, {.enable = kRcHeadControls, .disable = kRcLineControls});
  controls_.define(kRcLines, {.enable = kRcLineControls, .disable = kRcHeadControls});
  controls_.define(kRcChosen, {.enable = {"cmdSnimi", "cmdBrisi"}, .layer = 1});
  controls_.define(kRcNotChosen, {.disable = {"cmdSnimi", "cmdBrisi"}, .layer = 1});
  controls_.apply(kRcHead);
  controls_.apply(kRcNotChosen);
  controls_.setEnabled("cmdPecati", false);
  controls_.setExitCaption(kCaptionIzleziDoc);
}

void ReceiptState::apply(ReceiptWindowState s) {
  state_ = s;
  controls_.apply(s == ReceiptWindowState::HeaderEntry ? kRcHead : kRcLines);
  controls_.apply(s == ReceiptWindowState::LineChosen ? kRcChosen : kRcNotChosen);
}

void ReceiptState::headEntered() {
  if (rezim_ == 2) rezim_ = 1;
  apply(ReceiptWindowState::HeaderEntry);
}

void ReceiptState::numberLeftWith(int highestStavka) {
  rezim_ = 1;
  numberLeft_ = true;
  stavka_ = sledna_ = highestStavka + 1;
}

void ReceiptState::noteEntered() { apply(ReceiptWindowState::LineEntry); }

bool ReceiptState::articleEntered() {
  const bool clear = rezim_ == 1;
  if (rezim_ == 0 || rezim_ == 1) {
    if (state_ != ReceiptWindowState::LineEntry) apply(ReceiptWindowState::LineEntry);
    controls_.setExitCaption(kCaptionZavrsi);
  }
  if (rezim_ == 0) rezim_ = 1;
  if (stavka_ > 1) controls_.setEnabled("cmdPecati", true);
  return clear;
}

void ReceiptState::lineSaved(int written) {
  rezim_ = 1;
  if (written + 1 > stavka_) stavka_ = written + 1;
  sledna_ = stavka_;
}

void ReceiptState::pick() {
  if (rezim_ != 2) sledna_ = stavka_;
  rezim_ = 2;
  apply(ReceiptWindowState::LineChosen);
}

void ReceiptState::changed() {
  rezim_ = 1;
  stavka_ = sledna_;
  apply(ReceiptWindowState::LineEntry);
}

void ReceiptState::deleted(int highest) {
  rezim_ = 1;
  stavka_ = sledna_ = highest + 1;
  if (highest == 0) {
    apply(ReceiptWindowState::HeaderEntry);
    return;
  }
  apply(ReceiptWindowState::LineEntry);
}

void ReceiptState::finished() {
  rezim_ = 0;
  stavka_ = sledna_ = 1;
  numberLeft_ = false;
  apply(ReceiptWindowState::HeaderEntry);
  controls_.setEnabled("cmdPecati", false);
  controls_.setExitCaption(kCaptionIzleziDoc);
}

}  // namespace dx::warehouse
