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
  headModel_ = f.headModel;
  linesModel_ = f.linesModel;
  head_ = f.head;
  lines_ = f.lines;
  headCaption_ = f.headCaption;
  linesCaption_ = f.linesCaption;
  total_ = f.total;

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
  const QDate from = value::readDate(box("txtDatPoc")->text());
  const QDate to = value::readDate(box("txtDatZav")->text());
  if (!from.isValid()) {
    ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc"));
    return;
  }
  if (!to.isValid()) {
    ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav"));
    return;
  }
  total_->setVisible(false);
  for (const char* n : {"cmdPecPriemnica", "cmdPecati", "cmdBrisi"}) findChild<QPushButton*>(n)->setEnabled(false);
  filter_ = {gWholeOf(box("txtSifMag")), gWholeOf(box("txtVidDok")), from, to};
  if (const auto name = kit::nameOf(kit::kSqlStore, box("txtSifMag")->text()))
    kit::setText(box("txtImeMag"), *name);
  else
    msgBox(kMsgNoSuchStore, MsgIcon::Information);
  if (const auto name = kit::nameOf(kit::kSqlKind, box("txtVidDok")->text()))
    kit::setText(box("txtImeDok"), *name);
  else
    msgBox(kMsgNoSuchKind, MsgIcon::Information);
  presmetaj();
}

void FrmProizPregl::presmetaj() {
  totals_ = {};
  const materials::SqlQuery q = goodsReviewQuery(bazaFirma(), filter_);
  if (reportResult(headModel_->show(bazaFirma(), q))) {
    // The other half's kind is kept for the print, not shown.
    head_->setColumnHidden(5, true);
    const ResultOf<GoodsReviewTotals> t = goodsReviewTotals(bazaFirma(), filter_);
    if (reportResult(t)) totals_ = t.value;
  }
  cyr::setCaption(headCaption_, QString("za da prika`ete dokument kliknete 2 pati na nego "
                                        "        vkupno selekt.dokumenti: %1")
                                    .arg(totals_.count));
  if (!totals_.total.isZero()) {
    cyr::setCaption(total_, value::amount(totals_.total));
    total_->setVisible(true);
  } else {
    total_->setVisible(false);
  }
  linesModel_->clearRows();
  cyr::setCaption(linesCaption_, " ");
  findChild<QPushButton*>("cmdPecati")->setEnabled(totals_.count > 0);
  head_->setFocus();
}

void FrmProizPregl::prikaziDokument() {
  if (totals_.total.isZero()) return;
  const QModelIndex cur = head_->currentIndex().isValid() ? head_->currentIndex() : headModel_->index(0, 0);
  if (!cur.isValid()) return;
  head_->setCurrentIndex(cur);
  findChild<QPushButton*>("cmdPecPriemnica")->setEnabled(true);
  findChild<QPushButton*>("cmdBrisi")->setEnabled(true);
  shown_ = headModel_->record(cur.row()).value("matBrojDok").toString();
  shownStore_ = filter_.store;
  shownKind_ = filter_.kind;
  reportResult(linesModel_->show(bazaFirma(), goodsReviewLinesQuery(shownStore_, shownKind_, shown_)));
  cyr::setCaption(linesCaption_, QString("prika`an e dokumentot: %1 / %2 - %3")
                                     .arg(box("txtSifMag")->text(), box("txtVidDok")->text(), shown_));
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
  GoodsReviewPrint p;
  p.store = gWholeOf(box("txtSifMag"));
  p.kind = gWholeOf(box("txtVidDok"));
  p.storeName = controlValue(box("txtImeMag")).toString();
  p.kindName = controlValue(box("txtImeDok")).toString();
  p.from = value::readDate(box("txtDatPoc")->text());
  p.to = value::readDate(box("txtDatZav")->text());
  const QModelIndex cur = head_->currentIndex().isValid() ? head_->currentIndex() : headModel_->index(0, 0);
  if (cur.isValid()) {
    const QSqlRecord rec = headModel_->record(cur.row());
    p.rowPartner = rec.value("matPartner").toLongLong();
    p.rowPaketi = rec.value("matPaketi").toInt();
    p.rowDobavuvac = rec.value("Dobavuvac").toString();
  }
  p.broj = shown_;
  return p;
}

void registerProductionReviewWindow() { registerWindow(FrmProizPregl::kName, [] { return new FrmProizPregl; }); }

}  // namespace dx::production
