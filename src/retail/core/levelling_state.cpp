#include "retail/core/levelling_state.h"

#include "common/core/captions.h"

namespace dx::retail {

namespace {

enum { kHead, kLines, kHeadAndLines, kLinesPosted, kDocButtonsOn, kDocButtonsOff };

const QStringList kHeadControls{"txtSifMag", "cmdMag1", "txtBrojDok", "txtDatum"};
const QStringList kLineControls{"txtArtikal", "cmdArt1", "cmdArtikli", "txtKolicina",
                                "txtStaraCena", "txtNovaCena", "cmdZapisi", "DbGrid1"};
const QStringList kDocButtons{"cmdSnimi", "cmdBrisi", "cmdKontiraj"};

}  // namespace

LevellingState::LevellingState() : controls_("cmdIzlez") {
  controls_.define(kHead, {.enable = kHeadControls, .disable = kLineControls});
  controls_.define(kLines, {.enable = kLineControls, .disable = kHeadControls});
  controls_.define(kHeadAndLines, {.enable = kHeadControls + kLineControls});
  controls_.define(kLinesPosted, {.disable = kHeadControls + kLineControls});
  controls_.define(kDocButtonsOn, {.enable = kDocButtons, .layer = 1});
  controls_.define(kDocButtonsOff, {.disable = kDocButtons, .layer = 1});
  controls_.setEnabled("cmdPecati", false);
  controls_.setExitCaption(kCaptionIzleziDoc);
  apply();
}

void LevellingState::apply() {
  if (mode_ == LevellingMode::Choosing)
    controls_.apply(kHead);
  else
    controls_.apply(posted_ ? kLinesPosted : headOpen_ ? kHeadAndLines : kLines);
  const bool buttons = !posted_ && mode_ != LevellingMode::Choosing &&
                       (mode_ == LevellingMode::Changing || stavka_ > 1);
  controls_.apply(buttons ? kDocButtonsOn : kDocButtonsOff);
}

void LevellingState::numberEntered() {
  posted_ = false;
  numberLeft_ = false;
}

void LevellingState::numberLeftWith(int highest, bool posted, bool anyTotal) {
  numberLeft_ = true;
  posted_ = posted;
  stavka_ = highest + 1;
  picked_ = 0;
  // A new document keeps its head open for the date; a stored one goes to its lines.
  mode_ = LevellingMode::Adding;
  headOpen_ = highest == 0 && !posted;
  if (highest > 0) controls_.setExitCaption(kCaptionZavrsi);
  controls_.setEnabled("cmdPecati", anyTotal || highest > 0);
  apply();
}

void LevellingState::dateAccepted() {
  if (!numberLeft_ || mode_ != LevellingMode::Adding) return;
  headOpen_ = false;
  controls_.setExitCaption(kCaptionZavrsi);
  apply();
}

bool LevellingState::articleEntered() {
  if (mode_ == LevellingMode::Changing) {
    controls_.setExitCaption(kCaptionIzleziDoc);
    apply();
    return false;
  }
  mode_ = LevellingMode::Adding;
  headOpen_ = false;
  controls_.setExitCaption(kCaptionZavrsi);
  if (stavka_ > 1) controls_.setEnabled("cmdPecati", true);
  apply();
  return !pickPending_;
}

void LevellingState::lineSaved(int written) {
  if (written + 1 > stavka_) stavka_ = written + 1;
  controls_.setEnabled("cmdPecati", true);
  apply();
}

void LevellingState::pick(int stavka) {
  if (posted_) return;
  mode_ = LevellingMode::Changing;
  picked_ = stavka;
  controls_.setExitCaption(kCaptionIzleziDoc);
  apply();
}

void LevellingState::changed(int highest) {
  mode_ = LevellingMode::Adding;
  picked_ = 0;
  stavka_ = highest + 1;
  controls_.setExitCaption(kCaptionZavrsi);
  apply();
}

void LevellingState::readAgain(int highest) {
  if (mode_ == LevellingMode::Choosing) return;
  stavka_ = highest + 1;
  apply();
}

void LevellingState::deleted(int highest) {
  picked_ = 0;
  stavka_ = highest + 1;
  mode_ = highest > 0 ? LevellingMode::Adding : LevellingMode::Choosing;
  headOpen_ = false;
  if (highest == 0) {
    numberLeft_ = false;
    controls_.setExitCaption(kCaptionIzleziDoc);
  }
  apply();
}

void LevellingState::finished() {
  mode_ = LevellingMode::Choosing;
  posted_ = false;
  numberLeft_ = false;
  pickPending_ = false;
  headOpen_ = false;
  stavka_ = 1;
  picked_ = 0;
  controls_.setExitCaption(kCaptionIzleziDoc);
  apply();
}

}  // namespace dx::retail
