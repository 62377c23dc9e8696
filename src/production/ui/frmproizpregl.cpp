#include "production/ui/frmproizpregl.h"

#include <QLineEdit>

#include "common/core/clock.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "production/core/finished_goods.h"
#include "production/core/finished_goods_review.h"

namespace dx::production {

namespace {

using namespace materials::table;


constexpr std::pair<const char*, CellFormat> kGReviewLines[] = {
    {" #", CellFormat::Code},  {" artikal", CellFormat::AsTyped}, {"norm.", CellFormat::Whole},
    {"  opis", CellFormat::Plain}, {" edm", CellFormat::Plain}, {"  koli~ina", CellFormat::Quantity},
    {"   nabavna cena", CellFormat::Amount}};

const materials::MoveReviewDef kGoodsReview{
    .name = FrmProizPregl::kName,
    .title = FrmProizPregl::kTitle,
    .caller = FrmProizPregl::kReviewCaller,
    .noteCaption = "dokument",
    .lineColumns = kGReviewLines,
    .lineColumnsSql = materials::kReviewLineColumnsWithVariant,
    .startStore = 3,
    .startKind = 6,
    .notePrintedAfterRefusal = false,
};

}  // namespace

FrmProizPregl::FrmProizPregl(QWidget* parent) : MoveReview(kGoodsReview, parent) {}

void FrmProizPregl::proposeKind() {
  // The finished goods' store lists its receipts.
  if (wholeOf("txtSifMag") == 3) box("txtVidDok")->setText("6");
}

materials::TransferReviewTotals FrmProizPregl::list(const materials::TransferReviewFilter& f) {
  const GoodsReviewFilter g{f.store, f.kind, f.from, f.to};
  if (!reportResult(headModel_->show(bazaFirma(), goodsReviewQuery(bazaFirma(), g)))) return {};
  const ResultOf<GoodsReviewTotals> t = goodsReviewTotals(bazaFirma(), g);
  if (!reportResult(t)) return {};
  return {t.value.count, t.value.total};
}

Result FrmProizPregl::erase(int store, int kind, const QString& broj) {
  ProductionRules rules;
  rules.rights = firma().DozvoliKorisnik;
  rules.profil = firma().ProfilFirma;
  rules.today = today();
  return deleteProductionDocument(bazaFirma(), rules, store, kind, broj);
}

GoodsReviewPrint FrmProizPregl::printState() const { return MoveReview::printState<GoodsReviewPrint>(); }

report::Launch FrmProizPregl::printLaunch(materials::ReviewPrintKind kind) {
  const GoodsReviewPrint p = printState();
  return kind == materials::ReviewPrintKind::List ? goodsReviewListLaunch(p) : goodsReviewDocumentLaunch(p);
}

void registerProductionReviewWindow() { registerWindow(FrmProizPregl::kName, [] { return new FrmProizPregl; }); }

}  // namespace dx::production
