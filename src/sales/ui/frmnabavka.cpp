#include "sales/ui/frmnabavka.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/clock.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ledger/ui/valuation_ui.h"
#include "finance/ui/journal_ui.h"
#include "materials/ui/stock_list_ui.h"
#include "sales/ui/summary_frame.h"
#include "sales/ui/summary_kit.h"

namespace dx::sales {

FrmNabavka::FrmNabavka(bool intervals, QWidget* parent)
    : SummaryFrame(parent, intervals ? "frmNabavkaInterval" : "frmNabavkaLZ", "Potrebno za Nabavka"),
      intervals_(intervals) {
  const int codeMagacin = intervals ? 102 : 101;
  const int codeGrupaOd = intervals ? 106 : 108;
  const int codeGrupaDo = intervals ? 105 : 107;

  txtMagacin_ = finance::box(this, "txtMagacin", 6, "1");
  auto* cmdMagacin1 = cyr::signButton(this, "cmdMagacin1", "...");
  lblImeMagacin_ = finance::label(this, "lblImeMagacin", " ");
  txtDatPoc_ = finance::box(this, "txtDatPoc", 10, materials::defaultStart());
  txtDatZav_ = finance::box(this, "txtDatZav", 10, value::date(today()));
  txtGrupa1_ = finance::box(this, "txtGrupa1", 4, "1");
  auto* cmdGrupa1 = cyr::signButton(this, "cmdGrupa1", "...");
  txtGrupa2_ = finance::box(this, "txtGrupa2", 4, "9999");
  auto* cmdGrupa = cyr::signButton(this, "cmdGrupa", "...");
  ledger::holdsNameRoom(lblImeMagacin_);
  materials::holdsListHead({txtDatPoc_, txtDatZav_, txtMagacin_, txtGrupa1_, txtGrupa2_});
  optNabavi_ = cyr::option(this, "optNabavi", "samo potrebi za  nabavka");
  optSite_ = cyr::option(this, "optSite", "site artikli");
  optNabavi_->setChecked(true);
  auto* frame = cyr::frame(this, "Frame1", "artikli od zaliha");
  auto* fl = new QVBoxLayout(frame);
  fl->addWidget(optNabavi_);
  fl->addWidget(optSite_);
  addButtons();

  auto* head = new QGridLayout;
  head->addWidget(finance::label(this, "Label1", "magacin"), 0, 0);
  head->addWidget(txtMagacin_, 0, 1);
  head->addWidget(cmdMagacin1, 0, 2);
  head->addWidget(lblImeMagacin_, 0, 3, 1, 4);
  head->addWidget(finance::label(this, "Label2", "period"), 1, 0);
  head->addWidget(txtDatPoc_, 1, 1);
  head->addWidget(finance::label(this, "Label5", "do"), 1, 3, Qt::AlignRight);
  head->addWidget(txtDatZav_, 1, 4);
  head->addWidget(finance::label(this, "Label3", "grupa od"), 2, 0);
  head->addWidget(txtGrupa1_, 2, 1);
  head->addWidget(cmdGrupa1, 2, 2);
  head->addWidget(finance::label(this, "Label4", "do"), 2, 3, Qt::AlignRight);
  head->addWidget(txtGrupa2_, 2, 4);
  head->addWidget(cmdGrupa, 2, 5);
  if (intervals) {
    txtDenovi_ = finance::box(this, "txtDenovi", 4, "30");
    holdsValues(txtDenovi_, schema::ColType::Long, value::Format::Default, 4);
    auto* row = new QHBoxLayout;
    row->addWidget(finance::label(this, "Label6", "1 interval e period od"));
    row->addWidget(txtDenovi_);
    row->addWidget(finance::label(this, "Label7", "dena"));
    row->addWidget(finance::label(this, "Label8", "proda`ba"));
    row->addStretch(1);
    head->addLayout(row, 3, 0, 1, 7);
  }
  head->setColumnStretch(6, 1);

  constexpr Qt::Alignment R = Qt::AlignRight, L = Qt::AlignLeft, C = Qt::AlignHCenter;
  if (intervals)
    addGrid(intervalNeedsTitles("30"), {L, L, C, R, R, R, R, R, R, R, C, C, C},
            {1100, 2600, 450, 1300, 1300, 1300, 1300, 1300, 1200, 1200, 1000, 600, 2400});
  else
    addGrid(minimumNeedsTitles(), {L, L, C, R, R, R, R, R, R, R},
            {1100, 2600, 450, 1500, 1500, 1500, 1500, 1500, 800, 2400});
  layOut(head, {frame});

  std::vector<QWidget*> path{txtMagacin_, txtDatPoc_, txtDatZav_, txtGrupa1_, txtGrupa2_};
  if (txtDenovi_) path.push_back(txtDenovi_);
  path.insert(path.end(), {cmdPregled_, cmdPecati_, cmdIzlez_});
  enterPath(path);
  focus::onEnter(txtDatPoc_, [this, codeMagacin] {
    ledger::checkStoreOnEntering(txtMagacin_, lblImeMagacin_, this, codeMagacin);
  });
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdMagacin1, &QPushButton::clicked, this,
          [this, codeMagacin] { requestPick(Caller::Izvestaj, codeMagacin, "frmDelobj1", this); });
  connect(cmdGrupa1, &QPushButton::clicked, this,
          [this, codeGrupaOd] { requestPick(Caller::Izvestaj, codeGrupaOd, "frmGrupa1", this); });
  connect(cmdGrupa, &QPushButton::clicked, this,
          [this, codeGrupaDo] { requestPick(Caller::Izvestaj, codeGrupaDo, "frmGrupa1", this); });
  wire({cmdPregled_, optNabavi_, optSite_}, Caller::Izvestaj, kWidthTw, kHeightTw);
  txtMagacin_->setFocus();
}

FrmNabavka::~FrmNabavka() = default;

void FrmNabavka::Prikazi() {
  beginListing();
  const std::optional<materials::ListHeadCodes> c =
      materials::readListHead({txtDatPoc_, txtDatZav_, txtMagacin_, txtGrupa1_, txtGrupa2_});
  std::optional<qint64> n = 30;
  if (c && txtDenovi_) n = materials::wholeNumber(txtDenovi_, kMsgDenoviNeBroj);
  if (!c || !n) {
    grid_->setEnabled(true);
    return;
  }
  BusyCursor busy;
  const ResultOf<finance::CodeLookup> store = ledger::lookUpStore(bazaFirma(), c->magacin);
  if (!reportResult(store)) return;
  if (store.value.name) {
    cyr::setCaption(lblImeMagacin_, *store.value.name);
  } else if (!store.value.listEmpty) {
    msgBox(ledger::kMsgOdberiMagacin, MsgIcon::Information, ledger::kTitlePogresenMagacin);
    grid_->setEnabled(true);
    return;
  }
  NeedsFilter f;
  materials::putListHead(f, *c);
  f.site = optSite_->isChecked();
  f.denovi = *n;
  ResultOf<Needs> r = intervals_ ? readIntervalNeeds(bazaFirma(), f) : readMinimumNeeds(bazaFirma(), f);
  if (!reportResult(r)) {
    grid_->setEnabled(true);
    if (r.isRefused()) {
      if (QWidget* w = findChild<QWidget*>(r.focus())) w->setFocus();
    }
    return;
  }
  needs_ = std::move(r.value);
  shown_ = {txtDatPoc_->text(), txtDatZav_->text(), cyr::caption(lblImeMagacin_), txtMagacin_->text(),
            txtGrupa1_->text(), txtGrupa2_->text(), txtDenovi_ ? txtDenovi_->text().trimmed() : QString()};
  if (intervals_) model_->setTitles(intervalNeedsTitles(shown_.denovi));
  std::vector<QStringList> rows;
  rows.reserve(needs_.lines.size());
  for (const NeedsLine& l : needs_.lines) rows.push_back(intervals_ ? intervalNeedsCells(l) : minimumNeedsCells(l));
  model_->setRows(std::move(rows));
  openListing();
  if (!needs_.lines.empty()) grid_->setCurrentIndex(model_->index(0, 0));
}

// The list shown, under the boxes of its listing.
void FrmNabavka::print() {
  report::Launch l = report::Launch::forSession(intervals_ ? "j:\\Materijalno\\crNabavka.rpt"
                                                           : "j:\\Materijalno\\crNabavkaLZ.rpt");
  l.dataFiles[0] = report::parameterData();
  l.naslov = intervals_ ? intervalNeedsNaslov(shown_, needs_.intervali) : minimumNeedsNaslov(shown_);
  if (!report::polniIzlez(model_->rows(), intervals_ ? intervalNeedsIzlez() : minimumNeedsIzlez())) return;
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

void registerNeedsWindows() {
  registerWindow("frmNabavkaLZ", [] { return new FrmNabavka(false); });
  registerWindow("frmNabavkaInterval", [] { return new FrmNabavka(true); });
}

}  // namespace dx::sales
