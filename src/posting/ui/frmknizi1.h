#pragma once
// The posting window "Kontiranje dokumenti od Materijalno vo Dizivevaz":
// the user chooses a store, a document kind and a period, lists each
// document's stock total beside its journal total on the control account
// ("prika`i"), and posts the listed documents that have no journal yet
// ("kontiraj").  The posting button works only on a fresh listing of the
// store and kind in the boxes: once per listing, never after the boxes were
// changed.
//
//   showWindow(FrmKnizi1::kName);      // the entry "&6. Kontiranje veke prevzemeni"
#include <cstdint>

#include "posting/core/posting_context.h"
#include "posting/core/posting_list.h"
#include "posting/ui/listing_window.h"

namespace dx::posting {

class FrmKnizi1 : public ListingWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmKnizi1";
  static constexpr const char* kTitle =
      "Kontiranje dokumenti od Materijalno vo Dizivevaz (vidovi dokumenti: 1, 3, 21, 17, 41, 42, 43,  44, 45, 46, "
      "47, 48, 50, 52, 53, 55, 56, 60, 72 )";
  // The caller code under which this window asks the store and kind lists
  // (the take-over window asks them under 26).
  static constexpr std::uint8_t kCallerValue = 27;

  explicit FrmKnizi1(QWidget* parent = nullptr);

  void prikazi();   // "prika`i"
  void kontiraj();  // "kontiraj"

  const Listing& listing() const { return listing_; }
  const PostingContext& context() const { return ctx_; }

 private:
  void kindLeft();

  PostingContext ctx_;
  Listing listing_;
  bool kontoRacno_ = false;  // the user left the account box since the last listing
  QRadioButton* optNabavna_ = nullptr;
  QRadioButton* optProdazna_ = nullptr;
  QPushButton* cmdKontiraj_ = nullptr;
};

// The windows of the posting area: the posting window, the group
// alignment and the phase cost window.
void registerPostingWindows();

}  // namespace dx::posting
