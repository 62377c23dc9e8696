#pragma once
// The head the two sales summaries share: store, period, group range,
// buyer and sale kind with their lists, the Enter chain, the store check on
// entering the period, and the checks of a display (a store, buyer or kind
// not found, a kind that is no sale kind).  Each window names its own
// caller codes and kind refusal.
#include <QWidget>
#include <optional>

#include "sales/core/summary.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dx::sales {

struct SalesHeadCodes {
  int magacin, partner, vidDok, grupaOd, grupaDo;
  // The kind refusal, and whether the kind is sought in its list before
  // its range is tested.
  const char* msgVid;
  const char* titleVid;
  bool lookUpKindFirst;
};

class SalesHead {
 public:
  SalesHead(QWidget* window, const SalesHeadCodes& codes);
  // The boxes in their rows, from row 0 of `grid`.
  void layOut(QGridLayout* grid);
  // The filter as the boxes stand (an empty kind or buyer box becomes "0");
  // nullopt after a message about a box that does not read.
  std::optional<SalesFilter> read();
  // The checks of a display: the names beside the boxes, false when
  // nothing is to be listed (a message shown or a list opened).
  bool check(const SalesFilter& f);
  SalesPrintState printState() const;

  QLineEdit *txtMagacin, *txtDatPoc, *txtDatZav, *txtGrupa1, *txtGrupa2, *txtSifDob, *txtViddok;
  QLabel *lblImeMagacin, *lblImeDob, *lblImeDok;
  QPushButton* cmdPregled;

 private:
  QWidget* window_;
  SalesHeadCodes codes_;
  QPushButton *cmdMagacin1_, *cmdGrupa1_, *cmdGrupa_, *cmdDobkup_, *cmdViddok1_;
};

}  // namespace dx::sales
