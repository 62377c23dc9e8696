#include "materials/ui/frmuslugipregl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/paged_rows_model.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"
#include "materials/ui/paged_grid_model.h"

namespace dx::materials {

namespace {

const char* const kAllBuyersName = "site kupuva~i";
const char* const kTotalLabels[] = {"txtBezDDV", "lblDDV", "lblProdazna"};

using namespace table;
using namespace review;

constexpr Control kReviewHead[] = {
    {Label, "lblKupuvac", "Kupuva~", 0, 0},
    {Box, "txtSifDobavuvac", "Vnesi sifra na kupuvac", 0, 1},
    {Button, "cmdDob1", "...", 0, 2},
    {NameBox, "txtImeDobavuvac", "Ime na kupuvac", 0, 3, 1, 3, ReadOnly},
    {Label, "lblPeriod", "Period ", 1, 0},
    {Box, "txtDatPoc", "Vnesi poceten datum", 1, 1},
    {Label, "lblDo", "do", 1, 2},
    {Box, "txtDatZav", "Vnesi kraen datum", 1, 3},
    {Button, "cmdPrikazi", "prika`i", 1, 4, 1, 1, 0, "Prikaz samo na izbranite ceni"},
    {Box, "txtVidDok", "", 1, 5, 1, 1, controls::Hidden},
};

constexpr Control kReviewTotals[] = {
    {Box, "txtBezDDV", "", 0, 5, 1, 1, ReadOnly},
    {Label, "lblDDV", "", 0, 6},
    {Label, "lblProdazna", "", 0, 7},
};

constexpr Control kReviewButtons[] = {
    {Button, "cmdFaktura", "dokum.", 0, 0, 1, 1, Disabled, "Pecatenje 1 dokument"},
    {Button, "cmdPecati", "pregled", 0, 1, 1, 1, Disabled, "Pecatenje na pregledot"},
    {Button, "cmdBrisi", "izbri{i", 0, 2, 1, 1, Disabled},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 0, 7, 1, 1, 0, "Izlez od programot"},
};

struct ReviewOption {
  const char* name;
  const char* caption;
  const char* value;
};
constexpr ReviewOption kReviewKindOptions[] = {{"optFaktura", "Faktura", "F"},
                                   {"optProFaktura", "Pro-Faktura", "P"},
                                   {"optOdobrenie", "Odobrenie", "O"},
                                   {"optZadolzenie", "Zadol`enie", "Z"},
                                   {"optPonuda", "Izvozna faktura", "D"}};
constexpr ReviewOption kReviewOrderOptions[] = {
    {"optDokument", "dokum.", "0"}, {"optDatum", "datum", "1"}, {"optKupec", "kupec", "2"}};

QRadioButton* reviewOption(QWidget* parent, QHBoxLayout* into, const ReviewOption& o) {
  auto* r = new QRadioButton(parent);
  r->setObjectName(o.name);
  r->setProperty("optionValue", QString(o.value));
  cyr::setCaption(r, o.caption);
  into->addWidget(r);
  return r;
}

constexpr DocReviewLook kServiceReviewLook{FrmUslugiPregl::kName, FrmUslugiPregl::kTitle, Caller::FaktPreglMat, 11,
                                           NameLookUp::Kept, "uslBrojDok", false};

constexpr std::pair<const char*, CellFormat> kServiceLineColumns[] = {
    {" #", CellFormat::Code},           {" artikal", CellFormat::AsTyped},          {" opis", CellFormat::Plain},
    {" edm", CellFormat::Plain},        {"     koli~ina", CellFormat::Quantity},  {" proda`.-ddv", CellFormat::Amount},
    {"   %", CellFormat::Percent},      {"            ddv", CellFormat::Amount},  {"proda`na+ddv", CellFormat::Amount},
    {"deviza", CellFormat::Plain},      {"  devizna cena", CellFormat::Amount}};

// The totals (a box and two labels) between the grids.
constexpr ReviewGridsDef kServiceGrids{.lineColumns = kServiceLineColumns,
                                       .between = kReviewTotals,
                                       .headStretch = 3,
                                       .linesStretch = 2};

constexpr EnterStep kServiceEnterChain[] = {
    {"txtSifDobavuvac", "txtDatPoc", true}, {"txtDatPoc", "txtDatZav"}, {"txtDatZav", "cmdPrikazi"}};

}  // namespace

// The list of documents, a page at a time.
class ServiceReviewModel : public materials::PagedGridModel<ServiceReviewRows> {
 public:
  using PagedGridModel::PagedGridModel;
};

FrmUslugiPregl::FrmUslugiPregl(QWidget* parent) : DocReview(kServiceReviewLook, parent) {
  auto* g = new QGridLayout(this);
  controls::Controls made;
  controls::place(this, g, kReviewHead, 0, made);

  auto* kinds = new QGroupBox(this);
  kinds->setObjectName("Frame2");
  auto* kl = new QHBoxLayout(kinds);
  for (const ReviewOption& o : kReviewKindOptions) {
    QRadioButton* r = reviewOption(kinds, kl, o);
    kinds_.push_back(r);
    connect(r, &QRadioButton::clicked, this, [this] { prikazi(); });
  }
  g->addWidget(kinds, 2, 0, 1, 6);
  auto* orders = new QGroupBox(this);
  orders->setObjectName("Frame1");
  orders->setTitle(cyr::toDisplay("podred.po"));
  orders->setToolTip(cyr::toDisplay("Odberi kriterium za podreduvanje na pregledot"));
  auto* ol = new QHBoxLayout(orders);
  for (const ReviewOption& o : kReviewOrderOptions) orders_.push_back(reviewOption(orders, ol, o));
  orders_.front()->setChecked(true);
  g->addWidget(orders, 0, 6, 2, 2);

  listModel_ = new ServiceReviewModel(rows_, this);
  listModel_->setColumns({{"vid", CellFormat::Plain},
                          {" dokument", CellFormat::Plain},
                          {"    datum", CellFormat::Plain},
                          {"    del.", CellFormat::Code},
                          {" partner", CellFormat::Plain},
                          {"    proda`na-ddv", CellFormat::Amount},
                          {"        vkupen ddv", CellFormat::Amount},
                          {"    proda`na+ddv", CellFormat::Amount},
                          {"  dospeva", CellFormat::Plain},
                          {"deviza", CellFormat::Plain},
                          {"   devizen iznos", CellFormat::Amount}});
  ReviewPlace at{g, 3, 8};
  addGrids(kServiceGrids, at, made, nullptr, listModel_);
  for (const char* n : kTotalLabels) findChild<QWidget*>(n)->setVisible(false);
  controls::place(this, g, kReviewButtons, at.row, made);

  chainKeys(kServiceEnterChain);
  box("txtSifDobavuvac")->setMaxLength(5);
  focus::onLeave(box("txtSifDobavuvac"), [this] { leaveBuyer(); });
  checkDatesOnLeave();

  pickOnClick(btn("cmdDob1"), 11, "frmDelPar1");
  wireReview();
  connect(btn("cmdPecati"), &QPushButton::clicked, this, [this] { printList(); });
  connect(btn("cmdFaktura"), &QPushButton::clicked, this, [this] { printDocument(); });

  box("txtVidDok")->setText(" ");
  box("txtSifDobavuvac")->setText("99999");
  kit::setText(box("txtImeDobavuvac"), kAllBuyersName);
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  kit::holdsDocColumns(this);
  holdsColumn(box("txtBezDDV"), "dUslugi", "uslCena", value::Format::Amount);
  for (const char* n : {"lblDDV", "lblProdazna"}) cyr::setCaption(findChild<QLabel*>(n), value::amount(Money()));
  placeAsList(this, 11565, 8175);
}

void FrmUslugiPregl::leaveBuyer() {
  if (box("txtSifDobavuvac")->text().trimmed().isEmpty()) box("txtSifDobavuvac")->setText("99999");
  const qint64 code = value::readWhole(box("txtSifDobavuvac")->text()).value_or(kAllPartners);
  if (code >= kAllPartners) return;
  lookUp(ReviewCode::Partner, NameLookUp::Afresh);
}

ServiceFilter FrmUslugiPregl::filterFromBoxes() const {
  ServiceFilter f;
  f.od = value::readDate(box("txtDatPoc")->text());
  f.doDatum = value::readDate(box("txtDatZav")->text());
  f.vid = box("txtVidDok")->text();
  f.partner = value::readWhole(box("txtSifDobavuvac")->text()).value_or(kAllPartners);
  if (orders_[1]->isChecked()) f.order = ServiceOrder::Datum;
  if (orders_[2]->isChecked()) f.order = ServiceOrder::Kupec;
  return f;
}

void FrmUslugiPregl::prikazi() {
  // Dates that are no dates are refused before the query runs.
  if (!ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc"))) return;
  if (!ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav"))) return;
  QString vid = " ";
  for (QRadioButton* r : kinds_)
    if (r->isChecked()) vid = r->property("optionValue").toString();
  box("txtVidDok")->setText(vid);
  tekovenVid_ = vid;
  for (const char* n : kTotalLabels) findChild<QWidget*>(n)->setVisible(false);
  btn("cmdFaktura")->setEnabled(false);
  btn("cmdBrisi")->setEnabled(false);
  filter_ = filterFromBoxes();
  if (filter_.partner >= kAllPartners)
    kit::setText(box("txtImeDobavuvac"), kAllBuyersName);
  else if (kit::showName(box("txtImeDobavuvac"), kit::kSqlPartner, box("txtSifDobavuvac")->text()) ==
           kit::Looked::Failed)
    return;  // told once; the list is not read
  haveQuery_ = true;
  presmetaj();
}

void FrmUslugiPregl::presmetaj() {
  if (!haveQuery_) return;
  setCursor(Qt::WaitCursor);
  totals_ = ServiceTotals{};
  const ResultOf<ServiceTotals> t = serviceReviewTotals(bazaFirma(), filter_);
  if (reportResult(t)) totals_ = t.value;
  reportResult(rows_.open(bazaFirma(), filter_, totals_.count));
  listModel_->reload();
  showListCaption(totals_.count);
  const bool shown = !totals_.prodazna.isZero();
  if (shown) {
    kit::setText(box("txtBezDDV"), value::amount(totals_.bezDdv));
    cyr::setCaption(findChild<QLabel*>("lblDDV"), value::amount(totals_.ddv));
    cyr::setCaption(findChild<QLabel*>("lblProdazna"), value::amount(totals_.prodazna));
  }
  for (const char* n : kTotalLabels) findChild<QWidget*>(n)->setVisible(shown);
  clearLines();
  if (totals_.count > 0) {
    btn("cmdPecati")->setEnabled(true);
    head_->setFocus();
  }
  unsetCursor();
}

void FrmUslugiPregl::prikaziDokument() {
  if (totals_.prodazna.isZero()) return;
  const QModelIndex cur = pickedRow();
  if (!cur.isValid()) return;
  btn("cmdFaktura")->setEnabled(true);
  btn("cmdBrisi")->setEnabled(true);
  if (cur.row() >= int(rows_.rows().size())) return;
  const QSqlRecord rec = rows_.rows()[cur.row()];
  tekovenVid_ = rec.value("uslVidDok").toString();
  shown_ = rec.value("uslBrojDok").toString();
  reportResult(docLines_->show(bazaFirma(), serviceLinesQuery(tekovenVid_, shown_)));
  cyr::setCaption(linesCaption_,
                  QString("prika`an e dokumentot: '%1' - '%2'").arg(tekovenVid_, shown_));
}

void FrmUslugiPregl::brisi() {
  if (askYesNo(QString("Dali sakate da go izbrisete prikazaniot dokument  '%1'-'%2' ?").arg(tekovenVid_, shown_)))
    reportResult(deleteServiceDocument(bazaFirma(), firma().DozvoliKorisnik, tekovenVid_, shown_));
  presmetaj();
  btn("cmdBrisi")->setEnabled(false);
}

void FrmUslugiPregl::printList() {
  const ServiceFilter f = filterFromBoxes();
  const ResultOf<report::Params> naslov = serviceReviewNaslov(bazaFirma(), f, tekovenVid_, shown_);
  if (!reportResult(naslov)) return;
  report::Launch l = report::Launch::forSession(kTemplateUslugiPregl);
  l.dataFiles = {report::companyData(), report::companyData(), report::parameterData(), {}, {}, {}, {}};
  l.naslov = naslov.value;
  l.sortFields[0] = serviceListSort(f.order);
  l.formula = serviceListFormula(f);
  report::showReport(l, this);
}

void FrmUslugiPregl::printDocument() {
  const ResultOf<report::Params> naslov =
      serviceReviewNaslov(bazaFirma(), filterFromBoxes(), tekovenVid_, shown_);
  if (!reportResult(naslov)) return;
  report::Launch l = report::Launch::forSession(serviceTemplate(firma().ProfilFirma));
  l.dataFiles = {report::companyData(), report::companyData(), report::parameterData(), {}, {}, {}, {}};
  l.naslov = naslov.value;
  l.sortFields[0] = kServiceDocSort;
  l.formula = serviceDocFormula(tekovenVid_);
  report::showReport(l, this);
}

}  // namespace dx::materials
