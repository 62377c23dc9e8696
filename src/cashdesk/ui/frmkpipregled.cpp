#include "cashdesk/ui/frmkpipregled.h"
#include "cashdesk/ui/cash_windows_kit.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/paged_rows_model.h"

#include <QAbstractTableModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/window_states_ui.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/core/journal_writer.h"
#include "finance/ui/journal_ui.h"

namespace dx::cashdesk {

using finance::box;
using finance::boxValue;
using finance::button;
using finance::cyrText;
using finance::display;
using finance::label;
using finance::setBoxValue;

// ------------------------------------------------------------------ model

class ReviewRowsModel : public PagedRowsModel<ReviewRows> {
 public:
  ReviewRowsModel(ReviewRows& rows, QObject* parent) : PagedRowsModel(rows, parent) {}
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 14; }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    static const char* const titles[] = {"vid",     " dokument", "   datum", "del.",      "partner",
                                         "  osnov", "           denari",    "             ~ekovi",
                                         "           vkupno",    " del.",   "edinica",   " dnevnik",
                                         " konto",  "  opis"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 14) return cyrText(titles[s]);
    return QAbstractTableModel::headerData(s, o, role);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const int c = i.column();
    if (role == Qt::TextAlignmentRole)
      return QVariant::fromValue(Qt::Alignment(((c >= 6 && c <= 8) || c == 0 || c == 3 || c == 9 || c == 11)
                                                   ? Qt::AlignRight | Qt::AlignVCenter
                                                   : Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole) return {};
    const ReviewRow& r = rows_.rows()[i.row()];
    switch (c) {
      case 0: return QString::number(r.vidDokument);
      case 1: return r.broj;
      case 2: return value::date(r.datum);
      case 3: return QString::number(r.partner);
      case 4: return cyrText(r.dobavuvac);
      case 5: return cyrText(r.osnov);
      case 6: return " " + value::amount(r.denari);
      case 7: return " " + value::amount(r.cekovi);
      case 8: return " " + value::amount(r.vkupno());
      case 9: return QString::number(r.patnik);
      case 10: return cyrText(r.imePatnik);
      case 11: return QString::number(r.dnevnik);
      case 12: return r.konto;
      case 13: return cyrText(r.opis);
    }
    return {};
  }
};

// ------------------------------------------------------------------ window

namespace {
enum { kOpened = 0 };

qint64 numberOf(const QLineEdit* b) { return static_cast<qint64>(value::readNumber(b->text()).value_or(0)); }
}  // namespace

FrmKPIpregled::FrmKPIpregled(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  launch_ = report::Launch::forSession({});
  auto* main = new QVBoxLayout(this);

  auto* row1 = new QHBoxLayout;
  desk_ = deskBoxes(this);
  txtVidBlag_ = desk_.desk;
  QPushButton* cmdDel1 = desk_.pick;
  txtImeMag_ = desk_.name;
  txtVidDok_ = box(this, "txtVidDok", 3, "999", Qt::AlignRight);
  txtVidDok_->setToolTip("Vnesi vid na dokument");
  auto* cmdDok1 = button(this, "cmdDok1", "...");
  txtImeDok_ = display(this, "txtImeDok");
  txtImeDok_->setToolTip("Ime na dokumentot");
  row1->addWidget(label(this, "lblBlagajna", "blagajna:"));
  row1->addWidget(txtVidBlag_);
  row1->addWidget(cmdDel1);
  row1->addWidget(txtImeMag_, 1);
  row1->addWidget(label(this, "lblVidDok", "vid dokument"));
  row1->addWidget(txtVidDok_);
  row1->addWidget(cmdDok1);
  row1->addWidget(txtImeDok_, 1);
  main->addLayout(row1);

  auto* row2 = new QHBoxLayout;
  txtSifDobavuvac_ = box(this, "txtSifDobavuvac", 5, "99999", Qt::AlignRight);
  txtSifDobavuvac_->setToolTip("Vnesi sifra na kupuvac");
  auto* cmdDob1 = button(this, "cmdDob1", "...");
  txtImeDobavuvac_ = display(this, "txtImeDobavuvac");
  setBoxValue(txtImeDobavuvac_, "site del.partneri");
  txtImeDobavuvac_->setToolTip("Ime na kupuvac");
  period_ = periodBoxes(this);
  txtDatPoc_ = period_.od;
  txtDatZav_ = period_.doo;
  cmdPrikazi_ = button(this, "cmdPrikazi", "prika`i");
  holdsColumn(txtVidDok_, "dVidDokBlagajna", "bldKluc");
  holdsColumn(txtImeDok_, "dVidDokBlagajna", "bldOpis");
  holdsColumn(txtSifDobavuvac_, "dDobkup", "dobKluc");
  holdsColumn(txtImeDobavuvac_, "dDobkup", "dobIme1");
  for (QLineEdit* d : {txtDatPoc_, txtDatZav_}) holdsValues(d, schema::ColType::Date);
  QGroupBox* frame1 = cyr::frame(this, "Frame1");
  auto* f1 = new QHBoxLayout(frame1);
  optSite_ = cyr::option(frame1, "optSite", "site dokumenti");
  optKasaPrimi_ = cyr::option(frame1, "optKasaPrimi", "site     kasa primi");
  optKasaIsplati_ = cyr::option(frame1, "optKasaIsplati", "site kasa isplati");
  optSite_->setChecked(true);
  for (QRadioButton* o : {optSite_, optKasaPrimi_, optKasaIsplati_}) f1->addWidget(o);
  row2->addWidget(label(this, "lblPartner", "uplatil/isplat.na"));
  row2->addWidget(txtSifDobavuvac_);
  row2->addWidget(cmdDob1);
  row2->addWidget(txtImeDobavuvac_, 1);
  row2->addWidget(label(this, "lblPeriod", "Period "));
  row2->addWidget(txtDatPoc_);
  row2->addWidget(label(this, "lblDo", "do"));
  row2->addWidget(txtDatZav_);
  row2->addWidget(cmdPrikazi_);
  main->addLayout(row2);
  main->addWidget(frame1, 0, Qt::AlignLeft);

  model_ = new ReviewRowsModel(rows_, this);
  lblGrid_ = label(this, "lblDbGrid1", " ");
  grid_ = finance::rowsGrid(this, "DbGrid1", model_);
  main->addWidget(lblGrid_);
  main->addWidget(grid_, 1);

  auto* totals = new QHBoxLayout;
  totals->addStretch(1);
  totals->addWidget(label(this, "lblVk", "vkupno:"));
  lblDenari_ = amountLabel(this, "lblDenari", 150);
  lblCekovi_ = amountLabel(this, "lblCekovi", 150);
  lblVkupno_ = amountLabel(this, "lblVkupno", 150);
  for (QLabel* l : {lblDenari_, lblCekovi_, lblVkupno_}) totals->addWidget(l);
  main->addLayout(totals);

  auto* buttons = new QHBoxLayout;
  cmdFaktura_ = button(this, "cmdFaktura", "1 kasa primi / isplati");
  cmdFaktura_->setToolTip("Pecatenje 1 dokument");
  cmdBrisi_ = button(this, "cmdBrisi", "izbri{i");
  cmdPecati_ = button(this, "cmdPecati", "pregled");
  cmdSite_ = button(this, "cmdSite", "site kasa primi ili isplati");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  for (QPushButton* b : {cmdFaktura_, cmdBrisi_, cmdPecati_, cmdSite_}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(cmdIzlez_);
  main->addLayout(buttons);

  KeyRule digits;
  digits.allowed = kSetDigits;
  keyRuleChain(digits, {txtVidBlag_, txtVidDok_, txtSifDobavuvac_}, txtDatPoc_);
  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(cmdPrikazi_));
  focus::onEnter(txtVidDok_, [this] { checkDesk(desk_, kCaller, this); });
  focus::onEnter(txtDatPoc_, [this] { kindCheck(); });
  focus::onLeave(txtSifDobavuvac_, [this] { partnerCheck(); });
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);
  focus::onEnter(cmdPrikazi_, [this] {
    for (QLineEdit* b : {txtSifDobavuvac_, txtVidBlag_, txtVidDok_})
      if (b->text().isEmpty()) b->setText("0");
    lookUpDeskZero(desk_, kCaller, this);
    if (numberOf(txtVidDok_) == 0) {
      ResultOf<std::optional<QString>> n = kindName(bazaFirma(), 0);
      if (n.isOk() && n.value) setBoxValue(txtImeDok_, *n.value);
      else requestPick(Caller::Opsto, kCaller, "frmVidDokBlag1", this);
    }
  });

  connect(cmdDel1, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kCaller, "frmVidBlagajna1", this); });
  connect(cmdDok1, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kCaller, "frmVidDokBlag1", this); });
  connect(cmdDob1, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, kCaller, "frmDelPar1", this); });
  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(optSite_, &QRadioButton::clicked, this, [this] {
    states_.setEnabled("cmdSite", false);
    Prikazi();
  });
  for (QRadioButton* o : {optKasaPrimi_, optKasaIsplati_})
    connect(o, &QRadioButton::clicked, this, [this] {
      states_.setEnabled("cmdSite", true);
      Prikazi();
    });
  connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& i) { chooseRow(i.row()); });
  onEnterInGrid(grid_, [this](int row) {
    if (!totals_.vkupno().isZero()) chooseRow(row);
  });
  connect(cmdFaktura_, &QPushButton::clicked, this, [this] { printSlip(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { printList(); });
  connect(cmdSite_, &QPushButton::clicked, this, [this] { printAllSlips(); });
  connect(cmdBrisi_, &QPushButton::clicked, this, [this] { deleteSlip(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlez_, Qt::WidgetWithChildrenShortcut);

  states_.define(kOpened, {.disable = {"cmdFaktura", "cmdPecati", "cmdBrisi", "cmdSite"}});
  bindStates(this, states_);
  states_.apply(kOpened);
  cyr::setCaption(lblGrid_, reviewCaption(0));
  placeTopLeft(this, kWidthTw, kHeightTw);
}

FrmKPIpregled::~FrmKPIpregled() = default;

Direction FrmKPIpregled::direction() const {
  return optKasaPrimi_->isChecked() ? Direction::Primi : optKasaIsplati_->isChecked() ? Direction::Isplati : Direction::Site;
}

void FrmKPIpregled::kindCheck() {
  txtImeDok_->clear();
  if (txtVidDok_->text().isEmpty()) txtVidDok_->setText("0");
  if (numberOf(txtVidDok_) == kAllKinds) return;
  ResultOf<std::optional<QString>> n = kindName(bazaFirma(), numberOf(txtVidDok_));
  if (!reportResult(n)) return;
  if (n.value) setBoxValue(txtImeDok_, *n.value);
  else requestPick(Caller::Opsto, kCaller, "frmVidDokBlag1", this);
}

void FrmKPIpregled::partnerCheck() {
  if (numberOf(txtSifDobavuvac_) >= kAllPartners) return;
  if (txtSifDobavuvac_->text().isEmpty()) txtSifDobavuvac_->setText("0");
  txtImeDobavuvac_->clear();
  ResultOf<std::optional<QString>> n = partnerName(bazaFirma(), numberOf(txtSifDobavuvac_));
  if (!reportResult(n)) return;
  if (n.value) setBoxValue(txtImeDobavuvac_, *n.value);
  else requestPick(Caller::Opsto, kCaller, "frmDelPar1", this);
}

void FrmKPIpregled::Prikazi() {
  QDate od, doo;
  if (!readPeriod(period_, od, doo)) return;
  BusyCursor busy;
  for (QLabel* l : {lblDenari_, lblCekovi_, lblVkupno_}) l->hide();
  states_.setEnabled("cmdFaktura", false);
  states_.setEnabled("cmdBrisi", false);
  if (txtVidBlag_->text().isEmpty()) txtVidBlag_->setText("0");
  if (txtVidDok_->text().isEmpty()) txtVidDok_->setText("0");
  ResultOf<std::optional<QString>> desk = deskName(bazaFirma(), numberOf(txtVidBlag_));
  if (desk.isOk() && desk.value) setBoxValue(txtImeMag_, *desk.value);
  ResultOf<std::optional<QString>> kind = kindName(bazaFirma(), numberOf(txtVidDok_));
  setBoxValue(txtImeDok_, kind.isOk() && kind.value ? *kind.value : QStringLiteral("site vidovi dokumenti"));
  QString partner = QStringLiteral("site del.partneri");
  if (numberOf(txtSifDobavuvac_) < kAllPartners) {
    ResultOf<std::optional<QString>> p = partnerName(bazaFirma(), numberOf(txtSifDobavuvac_));
    if (p.isOk() && p.value) partner = *p.value;
  }
  setBoxValue(txtImeDobavuvac_, partner);
  listed_ = {.desk = static_cast<int>(numberOf(txtVidBlag_)), .kind = static_cast<int>(numberOf(txtVidDok_)),
             .partner = numberOf(txtSifDobavuvac_), .od = od, .doo = doo, .direction = direction()};
  shown_ = true;
  Presmetaj();
}

void FrmKPIpregled::Presmetaj() {
  if (!shown_) return;
  reportResult(rows_.open(bazaFirma(), listed_));
  model_->reload();
  ResultOf<ReviewTotals> t = reviewTotals(bazaFirma(), listed_);
  totals_ = reportResult(t) ? t.value : ReviewTotals{};
  cyr::setCaption(lblGrid_, reviewCaption(totals_.count));
  const bool any = !totals_.vkupno().isZero();
  lblDenari_->setText(value::amount(totals_.denari));
  lblCekovi_->setText(value::amount(totals_.cekovi));
  lblVkupno_->setText(value::amount(totals_.vkupno()));
  for (QLabel* l : {lblDenari_, lblCekovi_, lblVkupno_}) l->setVisible(any);
  if (totals_.count > 0) {
    states_.setEnabled("cmdPecati", true);
    grid_->setFocus();
    grid_->setCurrentIndex(model_->index(0, 0));
  }
}

void FrmKPIpregled::chooseRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.rows().size())) return;
  izbranDokument_ = rows_.rows()[row].broj;
  izbranVid_ = rows_.rows()[row].vidDokument;
  states_.setEnabled("cmdFaktura", true);
  states_.setEnabled("cmdBrisi", true);
}

ReviewPrintState FrmKPIpregled::printState() {
  return {.datPoc = txtDatPoc_->text(),
          .datZav = txtDatZav_->text(),
          .desk = txtVidBlag_->text(),
          .kind = txtVidDok_->text(),
          .partner = txtSifDobavuvac_->text(),
          .deskName = boxValue(txtImeMag_),
          .kindName = boxValue(txtImeDok_),
          .partnerName = boxValue(txtImeDobavuvac_),
          .direction = direction(),
          .izbranDokument = izbranDokument_,
          .izbranVid = izbranVid_};
}

void FrmKPIpregled::runPrint() {
  launch_.destination = report::kPreview;
  report::showReport(launch_, this);
}

void FrmKPIpregled::printSlip() {
  const QString company = report::companyData();
  launch_.templateFile = slipTemplate(izbranVid_);
  launch_.dataFiles = {company, report::parameterData(), company, QString()};
  ReviewPrintState s = printState();
  launch_.naslov = reviewNaslov(ReviewPrint::Slip, s);
  izbranDokument_ = s.izbranDokument;
  launch_.formula = kReviewSlipFormula;
  runPrint();
}

void FrmKPIpregled::printList() {
  const bool grouped = askYesNo(kAskGrouped);
  const QString company = report::companyData();
  launch_.templateFile = grouped ? kListGroupedTemplate : kListTemplate;
  launch_.dataFiles = {company, company, report::parameterData(), company};
  ReviewPrintState s = printState();
  launch_.naslov = reviewNaslov(ReviewPrint::List, s);
  izbranDokument_ = s.izbranDokument;
  launch_.sortFields[0] = kListSort;
  launch_.formula = listFormula(numberOf(txtSifDobavuvac_), static_cast<int>(numberOf(txtVidDok_)), direction());
  runPrint();
}

void FrmKPIpregled::printAllSlips() {
  if (direction() == Direction::Site) {
    msgBox(kMsgNoDirection, MsgIcon::Information);
    return;
  }
  const QString company = report::companyData();
  launch_.templateFile = allSlipsTemplate(direction());
  launch_.dataFiles = {company, report::parameterData(), company, QString()};
  ReviewPrintState s = printState();
  launch_.naslov = reviewNaslov(ReviewPrint::AllSlips, s);
  izbranDokument_ = s.izbranDokument;
  launch_.formula = allSlipsFormula(direction());
  runPrint();
}

void FrmKPIpregled::deleteSlip() {
  if (firma().DozvoliKorisnik.level("dozBlagajna") < finance::kLevelDelete) {
    msgBox(kMsgNoRightDeleteSlip, MsgIcon::Information);
    focus::moveFocusLater(cmdIzlez_);
  } else if (askYesNo(deleteSlipQuestion(txtVidBlag_->text(), izbranVid_, izbranDokument_))) {
    reportResult(cashdesk::deleteSlip(bazaFirma(), finance::Access::session("dozBlagajna"),
                                      static_cast<int>(numberOf(txtVidBlag_)), izbranDokument_));
  }
  Presmetaj();
  states_.setEnabled("cmdBrisi", false);
}

}  // namespace dx::cashdesk
