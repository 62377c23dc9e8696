#include "retail/ui/frmnivelpregl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/paged_rows_model.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"
#include "materials/ui/paged_grid_model.h"
#include "retail/core/levelling_prints.h"

namespace dx::retail {

namespace {

namespace kit = materials::kit;
namespace controls = materials::controls;
using namespace materials::table;
using materials::CellFormat;

constexpr Control kFilter[] = {
    {Label, "lblProd", "Prodavnica", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdDel1", "...", 0, 2},
    {NameBox, "txtImeMag", "Ime na magacinot", 0, 3, 1, 3, ReadOnly},
    {Label, "lblVid", "vid", 0, 6},
    {Box, "txtVidDok", "", 0, 7},
    {Label, "lblPeriod", "Period", 1, 0},
    {Label, "lblDo", "do", 1, 2},
    {Button, "cmdPrikazi", "prika`i", 0, 8, 1, 1, 0, "Prikaz samo na izbranite ceni"},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 1, 8, 1, 1, 0, "Izlez od programot"},
};

constexpr Control kButtons[] = {
    {Button, "cmdNivelacija", "nivelacija", 0, 0, 1, 1, Disabled},
    {Button, "cmdPecati", "pregled", 0, 1, 1, 1, Disabled, "Pecatenje na pregledot"},
    {Button, "cmdBrisi", "izbri{i", 0, 2, 1, 1, Disabled},
};

constexpr const char* kTotalLabels[] = {"lblStara", "lblNova", "lblZgolemNamal", "lblDDV", "lblRazlika"};

}  // namespace

// The list of documents, a page at a time.
class LevellingListModel : public materials::PagedGridModel<LevellingListRows> {
 public:
  using PagedGridModel::PagedGridModel;
};

FrmNivelPregl::FrmNivelPregl(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  controls::Controls made;
  auto* gFilter = new QGridLayout;
  g->addLayout(gFilter, 0, 0, 2, 9);
  controls::place(this, gFilter, kFilter, 0, made);
  datPoc_ = new DateBox(this);
  datPoc_->setObjectName("txtDatPoc");
  datPoc_->setMode(3);
  datPoc_->setPrefix(kPrefixPocetenDatum);
  datZav_ = new DateBox(this);
  datZav_->setObjectName("txtDatZav");
  datZav_->setMode(1);
  datZav_->setPrefix(kPrefixKraenDatum);
  gFilter->addWidget(datPoc_, 1, 1);
  gFilter->addWidget(datZav_, 1, 3);
  gFilter->setColumnStretch(5, 1);

  listCaption_ = kit::label(this, "lblGlava", " ");
  g->addWidget(listCaption_, 2, 0, 1, 9);
  list_ = kit::readOnlyGrid(this, "DbGrid1", true);
  listModel_ = new LevellingListModel(listRows_, this);
  listModel_->setColumns({{" dokument", CellFormat::Plain},
                          {"    datum", CellFormat::Plain},
                          {"iznos stara cena", CellFormat::Amount},
                          {" iznos nova cena", CellFormat::Amount},
                          {"zgolem/namal 663", CellFormat::Amount},
                          {"  vkupen ddv 664", CellFormat::Amount},
                          {"razlika cena 669", CellFormat::Amount}});
  list_->setModel(listModel_);
  list_->setEnabled(false);
  g->addWidget(list_, 3, 0, 1, 9);
  auto* totals = new QGridLayout;
  totals->addWidget(kit::label(this, "lblVkupno", "vkupno"), 0, 0);
  for (int i = 0; i < 5; ++i) {
    auto* l = kit::label(this, kTotalLabels[i], value::amount(Money()));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setVisible(false);
    totals->addWidget(l, 0, i + 1);
  }
  totals->setColumnStretch(0, 1);
  g->addLayout(totals, 4, 0, 1, 9);
  linesCaption_ = kit::label(this, "lblStavki", " ");
  g->addWidget(linesCaption_, 5, 0, 1, 9);
  lines_ = kit::readOnlyGrid(this, "DbGrid2", false);
  linesModel_ = new materials::DocGridModel(this);
  linesModel_->setColumns({{" #", CellFormat::Code},
                           {" {ifra", CellFormat::AsTyped},
                           {"  opis", CellFormat::Plain},
                           {" edm", CellFormat::Plain},
                           {"  koli~ina", CellFormat::Quantity},
                           {"stara cena", CellFormat::Amount},
                           {" nova cena", CellFormat::Amount},
                           {"zgol/namal", CellFormat::Amount},
                           {" vkupen ddv", CellFormat::Amount},
                           {"razl.cena", CellFormat::Amount},
                           {"  ddv %", CellFormat::Code}});
  lines_->setModel(linesModel_);
  g->addWidget(lines_, 6, 0, 1, 9);
  g->setRowStretch(3, 3);
  g->setRowStretch(6, 2);
  auto* gButtons = new QGridLayout;
  g->addLayout(gButtons, 7, 0, 1, 9);
  controls::place(this, gButtons, kButtons, 0, made);
  gButtons->setColumnStretch(3, 1);

  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = datPoc_;
  setKeyRule(box("txtSifMag"), digits);
  digits.successor = nullptr;
  setKeyRule(box("txtVidDok"), digits);
  datPoc_->setSuccessor(datZav_);
  datZav_->setSuccessor(button("cmdPrikazi"));
  escPresses(this, button("cmdIzlez"));

  focus::onEnter(datPoc_, [this] { lookUpShop(false); });
  focus::onEnter(button("cmdPrikazi"), [this] { lookUpShop(true); });
  connect(button("cmdDel1"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::Nivelacija, 2, "frmDelobj1", this); });
  connect(button("cmdPrikazi"), &QPushButton::clicked, this, [this] { prikazi(); });
  connect(button("cmdIzlez"), &QPushButton::clicked, this, [this] { close(); });
  connect(button("cmdPecati"), &QPushButton::clicked, this, [this] { printList(); });
  connect(button("cmdNivelacija"), &QPushButton::clicked, this, [this] { printDocument(); });
  connect(button("cmdBrisi"), &QPushButton::clicked, this, [this] { brisi(); });
  installPickKeys(list_, [this] { prikaziDokument(); });

  box("txtSifMag")->setText("10");
  box("txtVidDok")->setText("81");
  datPoc_->setDate(QDate(firma().AktivnaGodina, 1, 1));
  datZav_->setDate(firma().RabotenDatum);
  kit::holdsDocColumns(this);
  placeCentered(this, 11505, 8250);
}

FrmNivelPregl::~FrmNivelPregl() {
  if (firma().caller(Caller::Nivelacija) == 2) firma().caller(Caller::Nivelacija) = 0;
}

QLineEdit* FrmNivelPregl::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* FrmNivelPregl::button(const char* n) const { return findChild<QPushButton*>(n); }

void FrmNivelPregl::lookUpShop(bool onlyWhenEmpty) {
  const QString code = box("txtSifMag")->text().trimmed();
  if (onlyWhenEmpty && !code.isEmpty() && code != "0") return;
  if (code.isEmpty()) box("txtSifMag")->setText("0");
  // A read that fails is told once, the name kept, no list asked.
  if (kit::showName(box("txtImeMag"), kit::kSqlStore, box("txtSifMag")->text()) == kit::Looked::Missing)
    requestPick(Caller::Nivelacija, 2, "frmDelobj1", this);
}

// The boxes as a filter; a code that is no whole number or a date that is
// none is told, and nothing is read.
bool FrmNivelPregl::readFilter(LevellingFilter& f) {
  for (const char* n : {"txtSifMag", "txtVidDok"}) {
    const auto v = value::readWhole(box(n)->text().trimmed().isEmpty() ? "0" : box(n)->text());
    if (!v || *v < 0 || *v > 99999) {
      msgBox(kMsgNotNumber + box(n)->text(), MsgIcon::Question);
      focus::moveFocus(box(n));
      return false;
    }
    (QByteArray(n) == "txtSifMag" ? f.magacin : f.vid) = int(*v);
  }
  f.od = datPoc_->date();
  f.doDatum = datZav_->date();
  if (!f.od.isValid()) return ProveriDatum(datPoc_->displayText(), kPrefixPocetenDatum, datPoc_);
  if (!f.doDatum.isValid()) return ProveriDatum(datZav_->displayText(), kPrefixKraenDatum, datZav_);
  return true;
}

void FrmNivelPregl::prikazi() {
  LevellingFilter f;
  if (!readFilter(f)) return;
  // A name that cannot be read is told once, and the list is not read.
  if (kit::showName(box("txtImeMag"), kit::kSqlStore, box("txtSifMag")->text()) == kit::Looked::Failed) return;
  filter_ = f;
  for (const char* n : {"cmdNivelacija", "cmdPecati", "cmdBrisi"}) button(n)->setEnabled(false);
  presmetaj();
  if (list_->isEnabled()) list_->setFocus();
}

void FrmNivelPregl::presmetaj() {
  for (const char* n : kTotalLabels) findChild<QLabel*>(n)->setVisible(false);
  const bool listed = reportResult(listRows_.open(bazaFirma(), filter_));
  listModel_->reload();
  const ResultOf<LevellingTotals> t =
      listed ? levellingTotals(bazaFirma(), filter_) : ResultOf<LevellingTotals>::okWith(LevellingTotals{});
  reportResult(t);
  totals_ = t.isOk() ? t.value : LevellingTotals{};
  cyr::setCaption(listCaption_, QString("za da prika`ete nekoj dokument kliknete 2 pati na nego "
                                        "        vkupno selektirani dokumenti: %1")
                                    .arg(totals_.count));
  list_->setEnabled(totals_.count > 0);
  if (!totals_.nova.isZero()) {
    const Money shown[] = {totals_.stara, totals_.nova, totals_.zgolemNamal, totals_.ddv, totals_.razlika};
    for (int i = 0; i < 5; ++i) {
      auto* l = findChild<QLabel*>(kTotalLabels[i]);
      cyr::setCaption(l, value::amount(shown[i]));
      l->setVisible(true);
    }
  }
  linesModel_->clearRows();
  cyr::setCaption(linesCaption_, " ");
  button("cmdPecati")->setEnabled(totals_.count > 0);
  if (isVisible()) fitGridColumns(list_);
}

void FrmNivelPregl::prikaziDokument() {
  if (totals_.nova.isZero()) return;
  const QModelIndex cur = list_->currentIndex().isValid() ? list_->currentIndex() : listModel_->index(0, 0);
  if (!cur.isValid()) return;
  button("cmdNivelacija")->setEnabled(true);
  button("cmdBrisi")->setEnabled(true);
  if (cur.row() >= int(listRows_.rows().size())) return;
  const QSqlRecord& row = listRows_.rows()[std::size_t(cur.row())];
  chosen_ = row.value("matBrojDok").toString();
  chosenDate_ = value::dateFromDb(row.value("matDatum"));
  reportResult(linesModel_->show(bazaFirma(), levellingLinesQuery(filter_.magacin, filter_.vid, chosen_)));
  cyr::setCaption(linesCaption_,
                  QString("prika`an e dokumentot: %1 / %2 - %3").arg(filter_.magacin).arg(filter_.vid).arg(chosen_));
  if (isVisible()) fitGridColumns(lines_);
}

void FrmNivelPregl::brisi() {
  // The document as it was picked: the store and kind it was listed and
  // shown under, whatever the boxes hold by then.
  if (askYesNo(QString("Dali sakate da go izbrisete prikazaniot dokument  %1/%2-'%3' ?")
                   .arg(filter_.magacin)
                   .arg(filter_.vid)
                   .arg(chosen_)))
    reportResult(deleteLevelling(bazaFirma(), firma().DozvoliKorisnik, filter_.magacin, filter_.vid, chosen_));
  presmetaj();
  button("cmdBrisi")->setEnabled(false);
}

void FrmNivelPregl::printList() {
  LevellingListPrint p;
  p.magacin = int(value::readWhole(box("txtSifMag")->text()).value_or(0));
  p.vid = int(value::readWhole(box("txtVidDok")->text()).value_or(0));
  p.imeMag = kit::text(box("txtImeMag"));
  p.od = datPoc_->date();
  p.doDatum = datZav_->date();
  p.chosen = chosen_;
  if (!p.od.isValid() || !p.doDatum.isValid()) {
    LevellingFilter f;
    readFilter(f);
    return;
  }
  report::showReport(levellingListPrint(p), this);
}

void FrmNivelPregl::printDocument() {
  LevellingDocPrint p;
  p.magacin = int(value::readWhole(box("txtSifMag")->text()).value_or(0));
  p.vid = int(value::readWhole(box("txtVidDok")->text()).value_or(0));
  p.imeMag = kit::text(box("txtImeMag"));
  p.broj = chosen_;
  p.datum = chosenDate_;
  p.doDatum = datZav_->date();
  p.fromReview = true;
  report::showReport(levellingDocumentPrint(p), this);
}

void registerLevellingReviewWindow() { registerWindow(FrmNivelPregl::kName, [] { return new FrmNivelPregl; }); }

}  // namespace dx::retail
