#include "materials/ui/frmprenospregl.h"

#include <QLineEdit>

#include "common/ui/windows.h"

namespace dx::materials {

namespace {

using namespace table;


const MoveReviewDef kTransferReview{
    .name = FrmPrenosPregl::kName,
    .title = FrmPrenosPregl::kTitle,
    .caller = 62,
    .noteCaption = "prenosnica",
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
