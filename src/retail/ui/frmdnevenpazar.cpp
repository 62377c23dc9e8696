#include "retail/ui/frmdnevenpazar.h"

#include <utility>

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/core/doc/document.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"
#include "retail/core/daily_takings.h"
#include "retail/ui/frmpriemprodpregl.h"

namespace dx::retail {

namespace {

using materials::CellFormat;
using materials::controls::Control;
using materials::controls::Disabled;
using materials::controls::ReadOnly;
using enum materials::controls::Kind;
namespace kit = materials::kit;

constexpr Control kBoxes[] = {
    {Label, "lblMag", "prodavn.", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdMag1", "...", 0, 2},
    {NameBox, "txtImeMag", "Ime na magacinot", 0, 3, 1, 3, ReadOnly},
    {Label, "lblDok", "vid dok.", 1, 0},
    {Box, "txtVidDok", "Vnesi vid na dokument", 1, 1},
    {Button, "cmdDok1", "...", 1, 2},
    {NameBox, "txtImeDok", "Ime na vidot na dokument", 1, 3, 1, 3, ReadOnly},
    {Label, "lblStavka", "stavka", 2, 0},
    {Box, "txtStavka", "Reden broj na stavkata", 2, 1},
    {Label, "lblDatum", "datum", 2, 3},
    {Label, "lblTarifa", "tarifa", 3, 0},
    {Box, "txtTarifa", "", 3, 1},
    {Label, "lblProcent", "%", 3, 3},
    {Box, "txtProcent", "", 3, 4, 1, 1, ReadOnly},
    {Label, "lblOrgDokum", "DFI broj", 4, 0},
    {Box, "txtOrgDokum", "Broj na fiskalniot dneven izvestaj", 4, 1, 1, 2},
    {Label, "lblIznos", "iznos so ddv", 5, 0},
    {Box, "txtIznos", "Iznos na stavkata (kolicina * cena)", 5, 1, 1, 2},
    {Label, "lblDDViznos", "vkupen ddv:", 5, 3},
    {Box, "txtDDViznos", "", 5, 4, 1, 1, ReadOnly},
    {Label, "lblDDVmkd", "MKD ddv", 6, 0},
    {Box, "txtDDVmkd", "", 6, 1, 1, 2},
    {Button, "cmdZapisi", "zapi{i ja stavkata", 6, 3, 1, 2, Disabled},
    {Label, "lblVkupno", "vkupno", 7, 0},
    {Box, "txtVkProdazna", "", 7, 1, 1, 2, ReadOnly},
    {Box, "txtVkDDVmkd", "", 7, 3, 1, 2, ReadOnly},
    {Button, "cmdPregled", "pregled ", 8, 0, 1, 2, 0, "Pregled na dosega vneseni dokumenti"},
    {Button, "cmdIzlez", "izlezi", 8, 3, 1, 2, 0, "Prestanok so vnes / Izlez od programot"},
};

bool isZeroAmount(const QString& t) {
  const auto m = Money::parse(t.trimmed().isEmpty() ? "0" : t);
  return m && m->isZero();
}
bool aboveZero(const QString& t) {
  const auto m = Money::parse(t.trimmed().isEmpty() ? "0" : t);
  return m && *m > Money();
}

}  // namespace

FrmDnevenPazar::FrmDnevenPazar(QWidget* parent)
    : QWidget(parent), reports_(std::make_unique<doc::Document>(takingsDocumentDef())) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  v->addLayout(g);
  materials::controls::Controls made;
  materials::controls::place(this, g, kBoxes, 0, made);
  datum_ = new DateBox(this);
  datum_->setObjectName("txtDatum");
  datum_->setMode(1);
  g->addWidget(datum_, 2, 4);
  g->setColumnStretch(5, 1);
  list_ = kit::readOnlyGrid(this, "DbGrid1", true);
  listModel_ = new materials::DocGridModel(this);
  listModel_->setColumns({{" #", CellFormat::Code},
                          {"   datum", CellFormat::Plain},
                          {"t.", CellFormat::Code},
                          {" %", CellFormat::Code},
                          {" DFI broj", CellFormat::Plain},
                          {"       iznos so ddv", CellFormat::Amount},
                          {"     MKD ddv", CellFormat::Amount}});
  list_->setModel(listModel_);
  list_->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(list_, 1);

  QPushButton* cmdZapisi = made.button("cmdZapisi");
  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtVidDok");
  setKeyRule(box("txtSifMag"), digits);
  // The date box opens when the kind box is first left: Enter opens it first.
  digits.successor = nullptr;
  setKeyRule(box("txtVidDok"), digits);
  connect(box("txtVidDok"), &QLineEdit::returnPressed, this, [this] {
    datum_->setEnabled(true);
    focus::moveFocus(datum_);
  });
  digits.successor = nullptr;
  setKeyRule(box("txtStavka"), digits);
  box("txtSifMag")->setMaxLength(5);
  box("txtVidDok")->setMaxLength(2);
  box("txtStavka")->setMaxLength(5);
  datum_->setSuccessor(box("txtTarifa"));
  setKeyRule(box("txtTarifa"), KeyRule::enterOnly(box("txtOrgDokum")));
  setKeyRule(box("txtOrgDokum"), KeyRule::enterOnly(box("txtIznos")));
  KeyRule amount;
  amount.allowed = kSetAmount;
  amount.conversion = DecimalConversion::CommaToPoint;
  setKeyRule(box("txtIznos"), amount);
  setKeyRule(box("txtDDVmkd"), amount);
  // Enter in the amount: an empty box takes 0 and stays, a filled one moves on.
  connect(box("txtIznos"), &QLineEdit::returnPressed, this, [this] {
    if (box("txtIznos")->text().trimmed().isEmpty())
      box("txtIznos")->setText("0");
    else
      focus::moveFocus(box("txtDDVmkd"));
  });
  // Enter in the VAT: 0 for an empty box, the save button on, the focus on it.
  connect(box("txtDDVmkd"), &QLineEdit::returnPressed, this, [this, cmdZapisi] {
    if (box("txtDDVmkd")->text().trimmed().isEmpty()) box("txtDDVmkd")->setText("0");
    cmdZapisi->setEnabled(true);
    focus::moveFocus(cmdZapisi);
  });

  focus::onLeave(box("txtSifMag"), [this] {
    if (box("txtSifMag")->text().trimmed().isEmpty()) box("txtSifMag")->setText("10");
  });
  focus::onEnter(box("txtVidDok"), [this] {
    // A read that fails is told once, the name kept, no list asked.
    if (kit::showName(box("txtImeMag"), kit::kSqlStore, box("txtSifMag")->text()) == kit::Looked::Missing)
      requestPick(Caller::PriemProd, 2, "frmDelobj1", this);
  });
  focus::onLeave(box("txtVidDok"), [this] { barajDokum(); });
  focus::onEnter(datum_, [this] { enterDate(); });
  connect(datum_, &DateBox::dateLeft, this, [this](bool valid) {
    if (valid && datum_->text() != datum2_) {
      vkIznos_ = vkDdv_ = Money();
      totalsOfAll_ = false;
      box("txtVkProdazna")->setText("0");
      box("txtVkDDVmkd")->setText("0");
    }
  });
  focus::onLeave(box("txtTarifa"), [this] {
    if (box("txtTarifa")->text().trimmed().isEmpty()) box("txtTarifa")->setText("1");
  });
  focus::onEnter(box("txtOrgDokum"), [this] { enterNumber(); });
  focus::onLeave(box("txtOrgDokum"), [this] {
    if (std::exchange(backToTariff_, false)) return;
    const QString n = reportNumber(box("txtOrgDokum")->text());
    box("txtOrgDokum")->setText(n);
    if (n.isEmpty()) {
      msgBox(kMsgNoReportNumber, MsgIcon::Information);
      focus::keepFocus(box("txtOrgDokum"));
      return;
    }
    current_ = n;
  });
  focus::onLeave(box("txtIznos"), [this] {
    if (box("txtIznos")->text().trimmed().isEmpty()) box("txtIznos")->setText("0");
    const auto m = Money::parse(box("txtIznos")->text());
    const auto tarifa = value::readWhole(box("txtTarifa")->text());
    box("txtDDViznos")->setText(m && tarifa ? value::amount(shownVat(*tarifa, *m)) : QString("0"));
  });
  focus::onLeave(box("txtDDVmkd"), [this, cmdZapisi] {
    if (aboveZero(box("txtIznos")->text())) {
      cmdZapisi->setEnabled(true);
      focus::moveFocus(cmdZapisi);
    }
  });
  focus::onEnter(cmdZapisi, [this] {
    current_ = box("txtOrgDokum")->text();
    if (box("txtIznos")->text().trimmed().isEmpty()) box("txtIznos")->setText("0");
    if (isZeroAmount(box("txtIznos")->text())) {
      msgBox("Molam vnesete IZNOS", MsgIcon::Information);
      focus::moveFocus(box("txtIznos"));
    }
  });

  connect(made.button("cmdMag1"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::PriemProd, 2, "frmDelobj1", this); });
  connect(made.button("cmdDok1"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::PriemProd, 2, "frmViddok1", this); });
  connect(cmdZapisi, &QPushButton::clicked, this, [this] { zapisi(); });
  connect(made.button("cmdIzlez"), &QPushButton::clicked, this, [this] { izlez(); });
  connect(made.button("cmdPregled"), &QPushButton::clicked, this, [] {
    if (QWidget* w = showWindow(FrmPriemProdPregl::kName))
      if (auto* b = w->findChild<QLineEdit*>("txtSifMag")) focus::moveFocus(b);
  });

  clearForm();
  datum_->setEnabled(false);
  box("txtDDVmkd")->setText("0");
  box("txtVkProdazna")->setText("0");
  box("txtVkDDVmkd")->setText("0");
  box("txtProcent")->setText("0");
  {
    // Rows of store 10 and kind 95 under a blank number: normally none.
    const QString blank = " ";
    reportResult(listModel_->show(bazaFirma(), takingsListQuery(10, kTakingsCash, TakingsOrder::HighestLineFirst,
                                                                &blank)));
  }
  kit::holdsDocColumns(this);
  // The amounts beside and below the entry hold what the report's amounts do.
  for (const char* n : {"txtDDViznos", "txtDDVmkd", "txtVkDDVmkd"})
    holdsColumn(box(n), "dMater", "matDanok", value::Format::Amount);
  holdsColumn(box("txtVkProdazna"), "dMater", "matProdazna", value::Format::Amount);
  changes_ = new doc::ChangeNotice(this, *reports_, [this] { showChanged(); });
  placeCentered(this, 7800, 7560);
}

FrmDnevenPazar::~FrmDnevenPazar() {
  if (firma().caller(Caller::PriemProd) == 2) firma().caller(Caller::PriemProd) = 0;
}

void FrmDnevenPazar::watchReports(int magacin, int vid) {
  shownStore_ = magacin;
  shownKind_ = vid;
  // A read that fails leaves nothing to compare.
  if (!reports_->load(bazaFirma(), takingsKey(magacin, vid))) reports_->clear();
}

void FrmDnevenPazar::showChanged() {
  showList(shownStore_, shownKind_, true);
  if (totalsOfAll_) {
    vkIznos_ = reports_->total("iznos");
    vkDdv_ = reports_->total("ddv");
    showTotals();
  }
  // The line proposed, when another took it meanwhile: after the highest.
  const qint64 stavka = value::readWhole(box("txtStavka")->text()).value_or(0);
  if (reports_->lineCount() > 0 && reports_->findLine(stavka) >= 0)
    box("txtStavka")->setText(QString::number(reports_->lineNumber(0) + 1));
}

QLineEdit* FrmDnevenPazar::box(const char* n) const { return findChild<QLineEdit*>(n); }

void FrmDnevenPazar::clearForm() {
  box("txtSifMag")->setText("10");
  box("txtVidDok")->setText("95");
  current_ = " ";
  box("txtStavka")->setText("1");
  datum_->setDate(firma().RabotenDatum);
  box("txtTarifa")->setText("1");
  box("txtProcent")->setText("18");
  box("txtIznos")->setText("0");
}

void FrmDnevenPazar::showList(int magacin, int vid, bool newestFirst) {
  reportResult(listModel_->show(
      bazaFirma(), takingsListQuery(magacin, vid, newestFirst ? TakingsOrder::NewestFirst : TakingsOrder::HighestLineFirst)));
}

void FrmDnevenPazar::showTotals() {
  box("txtVkProdazna")->setText(value::amount(vkIznos_));
  box("txtVkDDVmkd")->setText(value::amount(vkDdv_));
}

void FrmDnevenPazar::lockHead(bool locked) {
  for (const char* n : {"txtSifMag", "txtVidDok", "txtStavka"}) box(n)->setReadOnly(locked);
  entering_ = locked;
  cyr::setCaption(findChild<QPushButton*>("cmdIzlez"), locked ? "zavr{i" : "izlezi");
}

void FrmDnevenPazar::barajDokum() {
  datum_->setEnabled(true);
  setControlValue(box("txtImeDok"), QString());
  if (box("txtVidDok")->text().trimmed().isEmpty()) box("txtVidDok")->setText("95");
  const qint64 vid = value::leadingWhole(box("txtVidDok")->text());
  if (!isTakingsKind(vid)) {
    msgBox(kMsgTakingsKinds, MsgIcon::Information, kTitleTakingsKinds);
    focus::keepFocus(box("txtVidDok"));
    return;
  }
  // A read that fails is told once, the name kept, no list asked, and the
  // earlier reports are not read.
  const kit::Looked kind = kit::showName(box("txtImeDok"), kit::kSqlKind, box("txtVidDok")->text());
  if (kind == kit::Looked::Failed) return;
  if (kind == kit::Looked::Missing) {
    setControlValue(box("txtImeDok"), " ");
    requestPick(Caller::PriemProd, 2, "frmViddok1", this);
  }
  const int mag = int(value::leadingWhole(box("txtSifMag")->text()));
  const ResultOf<EarlierReports> e = earlierReports(bazaFirma(), mag, int(vid));
  if (!reportResult(e)) return;
  totalsOfAll_ = true;
  watchReports(mag, int(vid));
  if (!e.value.any) {
    focus::moveFocus(datum_);
    return;
  }
  setWindowTitle("Posleden vnesen dneven pazar e od: " + value::date(e.value.datum));
  datum_->setDate(e.value.datum);
  box("txtStavka")->setText(QString::number(e.value.stavka + 1));
  current_ = e.value.broj;
  showList(mag, int(vid), true);
  vkIznos_ = e.value.iznos;
  vkDdv_ = e.value.ddv;
  showTotals();
}

void FrmDnevenPazar::enterDate() {
  auto refuse = [this](const char* text, const char* title, const char* box_) {
    msgBox(text, MsgIcon::Question, title);
    if (box_) focus::moveFocus(box(box_));
  };
  if (current_.isEmpty() || current_ == "0")
    return refuse("Molam vnesete broj na dokument", "POGRESEN BROJ NA DOKUMENT !!!", "txtOrgDokum");
  if (value::leadingWhole(box("txtVidDok")->text()) == 0)
    return refuse("Molam vnesete vid na dokument", "POGRESEN VID NA DOKUMENT !!!", "txtVidDok");
  if (value::leadingWhole(box("txtSifMag")->text()) == 0)
    return refuse("Molam vnesete broj na deloven objekt", "POGRESEN DELOVEN OBJEKT !!!", "txtSifMag");
  if (value::leadingWhole(box("txtStavka")->text()) > 1) {
    box("txtIznos")->setText("0");
    box("txtProcent")->setText("18");
    box("txtTarifa")->setText("1");
  }
  lockHead(true);
}

FrmDnevenPazar::Rate FrmDnevenPazar::readRate(bool forSave) {
  const auto tarifa = value::readWhole(box("txtTarifa")->text());
  QSqlQuery q(bazaFirma());
  q.setForwardOnly(true);
  const Result read =
      run(q, "SELECT danProcent FROM dDanok WHERE danKluc = ?", {tarifa.value_or(-1)}, kTitleGreskaCitanje);
  // A read that fails is told once, never as a tariff missing: the rate
  // shown stays, and the save looks it up again (its failure then is the
  // save's, told as such).
  if (forSave ? !reportResult(read) : doc::lookUpFailed(this, read)) {
    rateUnread_ = true;
    return Rate::Failed;
  }
  rateUnread_ = false;
  box("txtProcent")->setText("0");
  if (tarifa && q.next()) {
    box("txtProcent")->setText(value::number(q.value(0).toDouble(), 0));
    return Rate::Found;
  }
  return Rate::Missing;
}

void FrmDnevenPazar::enterNumber() {
  datum2_ = datum_->text();
  if (box("txtTarifa")->text().trimmed().isEmpty()) box("txtTarifa")->setText("0");
  if (readRate() != Rate::Missing) return;
  backToTariff_ = true;
  focus::moveFocus(box("txtTarifa"));
}

void FrmDnevenPazar::zapisi() {
  current_ = box("txtOrgDokum")->text();
  struct Check {
    bool failed;
    const char* text;
    const char* title;
  } checks[] = {
      {box("txtSifMag")->text().trimmed().isEmpty(), "vnesete sifra na MAGACIN", "POGRESNA SIFRA NA MAGACIN"},
      {box("txtVidDok")->text().trimmed().isEmpty(), "vnesete VID NA DOKUMENT", "POGRESEN VID DOKUMENT"},
      {isZeroAmount(box("txtIznos")->text()), "Molam vnesete dneven pazar", "POGRESEN  IZNOS"},
  };
  bool failed = false;
  for (const Check& c : checks)
    if (c.failed) {
      msgBox(c.text, MsgIcon::Critical, c.title);
      failed = true;
    }
  if (failed) {
    msgBox("Vnesete ispravni vrednosti vo site polinja za da moze da bide zapisana stavkata !!!", MsgIcon::Warning,
           "Nepotpoln vnes !!!");
    return;
  }
  if (reportNumber(current_).isEmpty()) return;
  // The tariff's rate whose look-up failed is looked up now, for the row.
  if (rateUnread_) {
    const Rate rate = readRate(true);
    if (rate == Rate::Missing) focus::moveFocus(box("txtTarifa"));
    if (rate != Rate::Found) return;
  }
  TakingsTexts t{box("txtSifMag")->text(), box("txtVidDok")->text(), box("txtStavka")->text(), datum_->text(),
                 box("txtTarifa")->text(), box("txtProcent")->text(), current_, box("txtIznos")->text(),
                 box("txtDDVmkd")->text()};
  const ResultOf<TakingsEntry> e = readTakings(t);
  if (!reportResult(e)) {
    if (auto* w = findChild<QWidget*>(e.focus())) focus::moveFocus(w);
    return;
  }
  // Through the notice: a failure is said once, and what was typed stays.
  ResultOf<int> saved;
  if (!changes_->write([&]() -> Result {
        saved = saveTakings(bazaFirma(), firma().DozvoliKorisnik, e.value);
        return saved;
      })) {
    if (auto* w = findChild<QWidget*>(changes_->lastWrite().focus())) focus::moveFocus(w);
    return;
  }
  vkIznos_ += e.value.iznos;
  vkDdv_ += e.value.ddv;
  showTotals();
  showList(e.value.magacin, e.value.vid, true);
  watchReports(e.value.magacin, e.value.vid);
  box("txtStavka")->setText(QString::number(saved.value + 1));
  focus::moveFocus(datum_);
}

void FrmDnevenPazar::izlez() {
  if (!entering_) {
    close();
    return;
  }
  clearForm();
  vkIznos_ = vkDdv_ = Money();
  totalsOfAll_ = false;
  reports_->clear();
  box("txtVkProdazna")->setText("0");
  box("txtVkDDVmkd")->setText("0");
  showList(10, kTakingsCash, false);
  lockHead(false);
  focus::moveFocus(box("txtSifMag"));
}

void registerTakingsWindow() { registerWindow(FrmDnevenPazar::kName, [] { return new FrmDnevenPazar; }); }

}  // namespace dx::retail
