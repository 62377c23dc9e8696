#include "production/ui/frmtrebpregl.h"

#include <QLineEdit>

#include "common/ui/windows.h"
#include "production/core/requisition_prints.h"

namespace dx::production {

namespace {

using namespace materials::table;


const materials::MoveReviewDef kRequisitionReview{
    .name = FrmTrebPregl::kName,
    .title = FrmTrebPregl::kTitle,
    .caller = 61,
    .noteCaption = "trebuvawe",
    .lineColumns = materials::kReviewLines,
    .lineColumnsSql = materials::kReviewLineColumns,
    .startStore = 1,
    .startKind = 44,
    // Each date box is typed afresh; leaving it completes what was typed.
    .dates = materials::ReviewDates::Completed,
};

}  // namespace

FrmTrebPregl::FrmTrebPregl(QWidget* parent) : MoveReview(kRequisitionReview, parent) {}

void FrmTrebPregl::proposeKind() {
  // The kind follows the store: the issue side of store 1, the receipt
  // side of store 2.
  const QString store = box("txtSifMag")->text().trimmed();
  if (store == "1") box("txtVidDok")->setText("44");
  if (store == "2") box("txtVidDok")->setText("4");
}

report::Launch FrmTrebPregl::printLaunch(materials::ReviewPrintKind kind) {
  const ReqReviewPrint p = printState<ReqReviewPrint>();
  return kind == materials::ReviewPrintKind::List ? reviewListLaunch(p) : reviewRequisitionLaunch(p);
}

void registerRequisitionReviewWindow() { registerWindow(FrmTrebPregl::kName, [] { return new FrmTrebPregl; }); }

}  // namespace dx::production
