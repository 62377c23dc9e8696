#include "production/ui/frmproizpregl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/clock.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "materials/core/transfer_review.h"
#include "production/core/finished_goods.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"
#include "materials/ui/review_frame.h"

namespace dx::production {

using namespace dx::materials;

namespace {

using controls::Control;
using enum controls::Kind;
using controls::Disabled;

constexpr Control kGReviewButtons[] = {
    {Button, "cmdPecPriemnica", "dokument", 0, 0, 1, 1, Disabled, "Pecatenje 1 dokument"},
    {Button, "cmdPecati", "pregled", 0, 1, 1, 1, Disabled, "Pecatenje na pregledot"},
    {Button, "cmdBrisi", "izbri{i", 0, 2, 1, 1, Disabled},
    {Label, "lblVkupno", "vkupno", 0, 4},
};

int gWholeOf(const QLineEdit* b) { return int(value::readWhole(b->text()).value_or(0)); }

}  // namespace

FrmProizPregl::FrmProizPregl(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  using F = CellFormat;
  const ReviewFrame f = buildReviewFrame(
      this, FrmProizPregl::kReviewCaller, kGReviewButtons,
      {{" #", F::Code},
       {" artikal", F::Plain},
       {"norm.", F::Whole},
       {"  opis", F::Plain},
       {" edm", F::Plain},
       {"  koli~ina", F::Quantity},
       {"   nabavna cena", F::Amount}},
      {[this] { prikazi(); }, [this] { prikaziDokument(); }, [this] { brisi(); },
       [this] { report::showReport(goodsReviewListLaunch(printState()), this); },
       [this] { report::showReport(goodsReviewDocumentLaunch(printState()), this); }, [this] { lookUpStore(); },
       [this] { lookUpKind(); }});
  frame_ = f;

  focus::onEnter(box("txtVidDok"), [this] { leaveStore(); });
  focus::onEnter(box("txtDatPoc"), [this] { lookUpKind(); });
  focus::onLeave(box("txtDatPoc"), [this] { ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc")); });
  focus::onLeave(box("txtDatZav"), [this] { ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav")); });

  box("txtSifMag")->setText("3");
  box("txtVidDok")->setText("6");
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  kit::holdsDocColumns(this);
  placeCentered(this, 9705, 8190);
}

FrmProizPregl::~FrmProizPregl() { firma().caller(Caller::Proizvodstvo) = 0; }

QLineEdit* FrmProizPregl::box(const char* n) const { return findChild<QLineEdit*>(n); }

void FrmProizPregl::lookUpStore() {
  reviewLookUpStore(this, FrmProizPregl::kReviewCaller);
}

void FrmProizPregl::leaveStore() {
  lookUpStore();
  // The finished goods' store lists its receipts.
  if (gWholeOf(box("txtSifMag")) == 3) box("txtVidDok")->setText("6");
  box("txtVidDok")->selectAll();
}

void FrmProizPregl::lookUpKind() {
  reviewLookUpKind(this, FrmProizPregl::kReviewCaller);
}

void FrmProizPregl::prikazi() {
  const auto period = materials::startReviewList(frame_, this);
  if (!period) return;
  filter_ = {gWholeOf(box("txtSifMag")), gWholeOf(box("txtVidDok")), period->first, period->second};
  materials::showReviewNames(this, true);
  presmetaj();
}

void FrmProizPregl::presmetaj() {
  totals_ = {};
  const materials::SqlQuery q = goodsReviewQuery(bazaFirma(), filter_);
  if (reportResult(frame_.headModel->show(bazaFirma(), q))) {
    // The other half's kind is kept for the print, not shown.
    frame_.head->setColumnHidden(5, true);
    const ResultOf<GoodsReviewTotals> t = goodsReviewTotals(bazaFirma(), filter_);
    if (reportResult(t)) totals_ = t.value;
  }
  materials::showReviewList(frame_, this, totals_.count, totals_.total);
}

void FrmProizPregl::prikaziDokument() {
  if (totals_.total.isZero()) return;
  const std::optional<QString> broj = materials::pickReviewedDocument(frame_, this);
  if (!broj) return;
  shown_ = *broj;
  shownStore_ = filter_.store;
  shownKind_ = filter_.kind;
  materials::showReviewedLines(frame_, this, goodsReviewLinesQuery(shownStore_, shownKind_, shown_), shown_);
}

void FrmProizPregl::brisi() {
  // The document as it was listed and picked, not as the boxes stand now.
  if (askYesNo(goodsDeleteQuestion(QString::number(shownStore_), QString::number(shownKind_), shown_))) {
    ProductionRules rules;
    rules.rights = firma().DozvoliKorisnik;
    rules.profil = firma().ProfilFirma;
    rules.today = today();
    reportResult(deleteProductionDocument(bazaFirma(), rules, shownStore_, shownKind_, shown_));
  }
  presmetaj();
  findChild<QPushButton*>("cmdBrisi")->setEnabled(false);
  findChild<QPushButton*>("cmdPecPriemnica")->setEnabled(false);
}

GoodsReviewPrint FrmProizPregl::printState() const {
  return materials::reviewPrintState<GoodsReviewPrint>(frame_, this, shown_);
}

void registerProductionReviewWindow() { registerWindow(FrmProizPregl::kName, [] { return new FrmProizPregl; }); }

}  // namespace dx::production
