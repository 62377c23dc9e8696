#include "production/ui/frmproizvsecenjepregl.h"

#include <QLineEdit>

#include "common/core/session.h"
#include "production/core/cutting.h"

namespace dx::production {

namespace {

using namespace materials::table;


constexpr std::pair<const char*, CellFormat> kCutReviewLines[] = {
    {" #", CellFormat::Code},  {" artikal", CellFormat::AsTyped}, {"norm.", CellFormat::Code},
    {"  opis", CellFormat::Plain}, {" edm", CellFormat::Plain}, {"  koli~ina", CellFormat::Quantity},
    {"   nabavna cena", CellFormat::Price}};

const materials::MoveReviewDef kCutReview{
    .name = FrmProizvSecenjePregl::kName,
    .title = FrmProizvSecenjePregl::kTitle,
    .caller = FrmProizvSecenjePregl::kReviewCaller,
    .noteCaption = "dokument",
    .listPrintFirst = true,
    .lineColumns = kCutReviewLines,
    .lineColumnsSql = materials::kReviewLineColumnsWithVariant,
    .startStore = 3,
    .startKind = 8,
    .startStoreNamed = true,
    .dates = materials::ReviewDates::StartTypedAfresh,
    .missingNamesSaid = false,
    .notePrintedAfterRefusal = false,
};

}  // namespace

FrmProizvSecenjePregl::FrmProizvSecenjePregl(QWidget* parent) : MoveReview(kCutReview, parent) {}

void FrmProizvSecenjePregl::proposeKind() {
  // Store 2 holds the blocks of the cuttings.
  if (box("txtSifMag")->text().trimmed() == "2") box("txtVidDok")->setText("48");
}

Result FrmProizvSecenjePregl::erase(int store, int kind, const QString& broj) {
  return deleteCuttingDocument(bazaFirma(), {firma().DozvoliKorisnik, QDate::currentDate()}, store, kind, broj);
}

report::Launch FrmProizvSecenjePregl::printLaunch(materials::ReviewPrintKind kind) {
  const CutReviewPrint p = printState<CutReviewPrint>();
  return kind == materials::ReviewPrintKind::List ? cuttingReviewListLaunch(p) : cuttingReviewDocumentLaunch(p);
}

}  // namespace dx::production
