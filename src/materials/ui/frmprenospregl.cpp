#include "materials/ui/frmprenospregl.h"

#include <QLineEdit>

#include "common/ui/windows.h"

namespace dx::materials {

namespace {

using controls::Control;
using enum controls::Kind;
using controls::Disabled;

constexpr Control kTransferReviewButtons[] = {
    {Button, "cmdPecPriemnica", "prenosnica", 0, 0, 1, 1, Disabled, "Pecatenje 1 dokument"},
    {Button, "cmdPecati", "pregled", 0, 1, 1, 1, Disabled, "Pecatenje na pregledot"},
    {Button, "cmdBrisi", "izbri{i", 0, 2, 1, 1, Disabled},
    {Label, "lblVkupno", "vkupno", 0, 4},
};

const MoveReviewDef kTransferReview{
    .name = FrmPrenosPregl::kName,
    .title = FrmPrenosPregl::kTitle,
    .caller = 62,
    .buttons = kTransferReviewButtons,
    .lineColumns = kReviewLines,
    .lineColumnsSql = kReviewLineColumns,
    .startStore = 1,
    .startKind = 45,
    .heightTw = 8160,
};

}  // namespace

FrmPrenosPregl::FrmPrenosPregl(QWidget* parent) : MoveReview(kTransferReview, parent) {}

void FrmPrenosPregl::proposeKind() {
  // The kind the store's transfers are usually reviewed under.
  const QString store = box("txtSifMag")->text().trimmed();
  if (store == "1") box("txtVidDok")->setText("45");
  if (store == "3") box("txtVidDok")->setText("5");
}

report::Launch FrmPrenosPregl::printLaunch(ReviewPrintKind kind) {
  const ReviewPrint p = printState<ReviewPrint>();
  return kind == ReviewPrintKind::List ? reviewListLaunch(p) : reviewNoteLaunch(p);
}

void registerTransferReviewWindow() { registerWindow(FrmPrenosPregl::kName, [] { return new FrmPrenosPregl; }); }

}  // namespace dx::materials
