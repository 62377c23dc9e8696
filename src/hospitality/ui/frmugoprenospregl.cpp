#include "hospitality/ui/frmugoprenospregl.h"

#include <QLineEdit>

#include "common/core/session.h"
#include "common/ui/windows.h"
#include "hospitality/core/transfer.h"
#include "hospitality/core/transfer_prints.h"

namespace dx::hospitality {

namespace {

using namespace materials::table;


constexpr std::pair<const char*, CellFormat> kUgoReviewLines[] = {
    {" #", CellFormat::Code},    {" artikal", CellFormat::AsTyped},       {"  opis", CellFormat::Plain},
    {" edm", CellFormat::Plain}, {"  koli~ina", CellFormat::Quantity}, {"   nabavna cena", CellFormat::Price}};

const materials::MoveReviewDef kUgoReview{
    .name = FrmUgoPrenosPregl::kName,
    .title = FrmUgoPrenosPregl::kTitle,
    // The caller code of the store and kind lists; none of them answers it.
    .caller = 63,
    .noteCaption = "prenosnica",
    .lineColumns = kUgoReviewLines,
    .lineColumnsSql = materials::kReviewLineColumns,
    .startStore = 20,
    .startKind = kKindTransferOut,
    .heightTw = 8160,
};

}  // namespace

FrmUgoPrenosPregl::FrmUgoPrenosPregl(QWidget* parent) : MoveReview(kUgoReview, parent) {}

void FrmUgoPrenosPregl::proposeKind() { box("txtVidDok")->setText(QString::number(kKindTransferOut)); }

Result FrmUgoPrenosPregl::erase(int store, int kind, const QString& broj) {
  return deleteTransfer(bazaFirma(), firma().DozvoliKorisnik, store, kind, broj);
}

report::Launch FrmUgoPrenosPregl::printLaunch(materials::ReviewPrintKind kind) {
  const materials::ReviewPrint p = printState<materials::ReviewPrint>();
  return kind == materials::ReviewPrintKind::List ? transferReviewListLaunch(p) : transferReviewNoteLaunch(p);
}

void registerTransferReviewWindow() {
  registerWindow(FrmUgoPrenosPregl::kName, [] { return new FrmUgoPrenosPregl; });
}

}  // namespace dx::hospitality
