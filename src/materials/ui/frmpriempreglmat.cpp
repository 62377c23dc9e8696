#include "materials/ui/frmpriempreglmat.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/totals_row.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "materials/core/receipt.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/frmpriemmat.h"
#include "materials/ui/grid_model.h"

namespace dx::materials {

namespace {

// The list's totals and the columns they stand under: invoice value, costs,
// purchase value without VAT, VAT, with VAT.
const std::pair<const char*, int> kReceiptTotals[] = {
    {"lblFakt", 11}, {"lblZavTros", 12}, {"lblBezDDV", 8}, {"lblDDV", 9}, {"lblNabavna", 10}};

using controls::Control;
using enum controls::Kind;
using controls::Disabled;

// What the review lists: store, kind, partner, period, groups.
constexpr Control kReceiptReviewHead[] = {
    {Label, "lblMag", "Magacin:", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdDel1", "...", 0, 2},
    {NameBox, "txtImeMag", "Ime na magacinot", 0, 3, 1, 2},
    {Label, "lblDok", "Vid priem", 1, 0},
    {Box, "txtVidDok", "Vnesi vid na dokument", 1, 1},
    {Button, "cmdDok1", "...", 1, 2},
    {NameBox, "txtImeDok", "Ime na dokumentot", 1, 3, 1, 2},
    {Label, "lblDob", "Del.partner ", 2, 0},
    {Box, "txtSifDobavuvac", "Vnesi sifra na kupuvac", 2, 1},
    {Button, "cmdDob1", "...", 2, 2},
    {NameBox, "txtImeDobavuvac", "Ime na kupuvac", 2, 3, 1, 2},
    {Label, "lblOd", "Period od", 0, 5},
    {Box, "txtDatPoc", "Vnesi poceten datum", 0, 6},
    {Label, "lblDo", "do", 0, 7},
    {Box, "txtDatZav", "Vnesi kraen datum", 0, 8},
    {Label, "lblGr1", "od grupa:", 1, 5},
    {Box, "txtGrupa1", "", 1, 6},
    {Button, "cmdGrupa1", "...", 1, 7},
    {Label, "lblGr2", "do grupa:", 2, 5},
    {Box, "txtGrupa2", "", 2, 6},
    {Button, "cmdGrupa2", "...", 2, 7},
    {Button, "cmdPrikazi", "prika`i", 0, 9},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 1, 9},
};

// The work on the chosen receipt, off until one is chosen.
constexpr Control kReceiptReviewButtons[] = {
    {Button, "cmdPecPriemnica", "priemn.", 0, 0, 1, 1, Disabled},
    {Button, "cmdPecati", "pregled", 0, 1, 1, 1, Disabled},
    {Button, "cmdKopiraj", "kopiraj", 0, 2, 1, 1, Disabled},
    {Button, "cmdPromena", "promeni", 0, 3, 1, 1, Disabled},
    {Button, "cmdBrisi", "izbri{i", 0, 4, 1, 1, Disabled},
};

const char* const kAllSuppliers = "site del.partneri";
const char* const kAllSuppliersShown = "site dobavuva~i";
}  // namespace

FrmPriemPreglMat::FrmPriemPreglMat(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  auto mkLabel = [&](const char* n, const char* c) { return kit::label(this, n, c); };
  controls::Controls made;
  controls::place(this, g, kReceiptReviewHead, 0, made);
  QPushButton* cmdDel1 = made.button("cmdDel1");
  QPushButton* cmdDok1 = made.button("cmdDok1");
  QPushButton* cmdDob1 = made.button("cmdDob1");
  QPushButton* cmdGrupa1 = made.button("cmdGrupa1");
  QPushButton* cmdGrupa2 = made.button("cmdGrupa2");
  QPushButton* cmdPrikazi = made.button("cmdPrikazi");
  QPushButton* cmdIzlez = made.button("cmdIzlez");
  headCaption_ = mkLabel("lblGlava", " ");
  g->addWidget(headCaption_, 3, 0, 1, 10);
  head_ = kit::readOnlyGrid(this, "DbGrid1", true);
  headModel_ = new DocGridModel(this);
  using F = CellFormat;
  headModel_->setColumns({{"dokument", F::Plain}, {"datum", F::Plain}, {"del.", F::Code}, {"partner", F::Plain},
                          {"dospeva", F::Plain}, {"origin.dokum.", F::Plain}, {"deviza", F::Plain},
                          {"datum org.", F::Plain}, {"nabaven izn.(660)", F::Amount}, {"platen ddv(160)", F::Amount},
                          {"plateno (220/221)", F::Amount}, {"fakturen iznos", F::Amount},
                          {"zavisni tro{oci", F::Amount}, {"devizen iznos", F::Amount}});
  head_->setModel(headModel_);
  g->addWidget(head_, 4, 0, 1, 10);
  // The totals under their columns of the list, hidden until a list has an
  // invoice value.
  {
    const QByteArray zero = value::amount(Money()).toLatin1();
    std::vector<std::pair<int, QWidget*>> totals;
    for (const auto& [n, column] : kReceiptTotals) {
      auto* l = mkLabel(n, zero.constData());
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      totals.push_back({column, l});
    }
    totalsRow_ = totalsUnderColumns(head_, mkLabel("lblVkupno", "vkupno"), totals);
    totalsRow_->setVisible(false);
    g->addWidget(totalsRow_, 5, 0, 1, 10);
  }
  linesCaption_ = mkLabel("lblStavki", " ");
  g->addWidget(linesCaption_, 6, 0, 1, 10);
  lines_ = kit::readOnlyGrid(this, "DbGrid2", false);
  linesModel_ = new DocGridModel(this);
  linesModel_->setColumns({{"#", F::Code}, {"{ifra", F::Plain}, {"artikal", F::Plain}, {"edm", F::Plain},
                           {"koli~ina", F::Quantity}, {"fakturna cena", F::Amount}, {"zav.tro{oci", F::Amount},
                           {"nabavna cena", F::Amount}, {"platen ddv", F::Amount}, {"platena cena", F::Amount},
                           {"deviza", F::Plain}, {"devizna cena", F::Amount}, {"ddv %", F::Percent},
                           {"rabat%", F::Percent}});
  lines_->setModel(linesModel_);
  g->addWidget(lines_, 7, 0, 1, 10);
  controls::place(this, g, kReceiptReviewButtons, 8, made);
  QPushButton* cmdPecPriemnica = made.button("cmdPecPriemnica");
  QPushButton* cmdPecati = made.button("cmdPecati");
  QPushButton* cmdKopiraj = made.button("cmdKopiraj");
  QPushButton* cmdPromena = made.button("cmdPromena");
  QPushButton* cmdBrisi = made.button("cmdBrisi");

  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtVidDok");
  setKeyRule(box("txtSifMag"), digits);
  digits.successor = box("txtSifDobavuvac");
  setKeyRule(box("txtVidDok"), digits);
  digits.successor = box("txtDatPoc");
  setKeyRule(box("txtSifDobavuvac"), digits);
  box("txtSifDobavuvac")->setMaxLength(5);
  box("txtGrupa1")->setMaxLength(4);
  box("txtGrupa2")->setMaxLength(4);
  setKeyRule(box("txtDatPoc"), KeyRule::enterOnly(box("txtDatZav")));
  setKeyRule(box("txtDatZav"), KeyRule::enterOnly(box("txtGrupa1")));
  setKeyRule(box("txtGrupa1"), KeyRule::enterOnly(box("txtGrupa2")));
  setKeyRule(box("txtGrupa2"), KeyRule::enterOnly(cmdPrikazi));

  focus::onEnter(box("txtVidDok"), [this] {
    lookUp("txtSifMag", "txtImeMag", kit::kSqlStore, "frmDelobj1");
  });
  focus::onEnter(box("txtDatPoc"), [this] {
    lookUp("txtVidDok", "txtImeDok", kit::kSqlKind, "frmViddok1");
  });
  focus::onLeave(box("txtSifDobavuvac"), [this] {
    if (box("txtSifDobavuvac")->text().trimmed().isEmpty()) box("txtSifDobavuvac")->setText("99999");
    if (value::readWhole(box("txtSifDobavuvac")->text()).value_or(0) >= kAllPartners) return;
    lookUp("txtSifDobavuvac", "txtImeDobavuvac", kit::kSqlPartner, "frmDelPar1");
  });
  focus::onLeave(box("txtDatPoc"), [this] { ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc")); });
  focus::onLeave(box("txtDatZav"), [this] { ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav")); });

  auto ask = [this](QPushButton* b, std::uint8_t v, const char* list) {
    connect(b, &QPushButton::clicked, this, [this, v, list] { requestPick(Caller::PriemPreglMat, v, list, this); });
  };
  ask(cmdDel1, 1, "frmDelobj1");
  ask(cmdDok1, 1, "frmViddok1");
  ask(cmdDob1, 1, "frmDelPar1");
  ask(cmdGrupa1, 1, "frmGrupa1");
  ask(cmdGrupa2, 2, "frmGrupa1");
  connect(cmdPrikazi, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });
  connect(cmdBrisi, &QPushButton::clicked, this, [this] { brisi(); });
  connect(cmdPecati, &QPushButton::clicked, this, [this] { printList(); });
  connect(cmdPecPriemnica, &QPushButton::clicked, this, [this] { printNote(); });
  connect(cmdKopiraj, &QPushButton::clicked, this, [] {
    firma().caller(Caller::FaktPreglMat) = 0;
    firma().caller(Caller::PriemPreglMat) = 1;
    showWindow(kCopyWindow);
  });
  connect(cmdPromena, &QPushButton::clicked, this, [] {
    firma().caller(Caller::FaktPreglMat) = 0;
    firma().caller(Caller::PriemPreglMat) = 1;
    showWindow(kChangeWindow);
  });
  installPickKeys(head_, [this] { prikaziDokument(); });

  box("txtSifMag")->setText("1");
  box("txtVidDok")->setText("1");
  box("txtSifDobavuvac")->setText("99999");
  setControlValue(box("txtImeDobavuvac"), kAllSuppliers);
  box("txtGrupa1")->setText("0");
  box("txtGrupa2")->setText("9999");
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  kit::holdsDocColumns(this);
  placeCentered(this, 12445, 8415);
}

FrmPriemPreglMat::~FrmPriemPreglMat() { firma().caller(Caller::PriemPreglMat) = 0; }

QLineEdit* FrmPriemPreglMat::box(const char* n) const { return findChild<QLineEdit*>(n); }

void FrmPriemPreglMat::lookUp(const char* code, const char* nameBox, const char* sql, const char* list) {
  box(nameBox)->clear();
  if (box(code)->text().trimmed().isEmpty()) box(code)->setText("0");
  if (const auto name = kit::nameOf(sql, box(code)->text()))
    kit::setText(box(nameBox), *name);
  else
    requestPick(Caller::PriemPreglMat, 1, list, this);
}

// The boxes as a filter; unusable boxes are refused before the query.
bool FrmPriemPreglMat::readFilter(ReviewFilter& f) {
  auto whole = [&](const char* n, qint64& out) {
    const auto v = value::readWhole(box(n)->text().trimmed().isEmpty() ? "0" : box(n)->text());
    if (!v) {
      msgBox(QString(n).startsWith("txtGrupa") ? kMsgBadGroup + box(n)->text()
                                                : QString(FrmPriemMat::kMsgNotNumber) + box(n)->text(),
             MsgIcon::Question);
      focus::moveFocus(box(n));
      return false;
    }
    out = *v;
    return true;
  };
  qint64 mag = 0, vid = 0;
  if (!whole("txtSifMag", mag) || !whole("txtVidDok", vid) || !whole("txtSifDobavuvac", f.partner) ||
      !whole("txtGrupa1", f.grupaOd) || !whole("txtGrupa2", f.grupaDo))
    return false;
  f.magacin = int(mag);
  f.vid = int(vid);
  f.od = value::readDate(box("txtDatPoc")->text());
  f.doDatum = value::readDate(box("txtDatZav")->text());
  if (!f.od.isValid()) return ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc"));
  if (!f.doDatum.isValid()) return ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav"));
  return true;
}

void FrmPriemPreglMat::prikazi() {
  ReviewFilter f;
  if (!readFilter(f)) return;
  filter_ = f;
  for (const char* n : {"cmdPecPriemnica", "cmdPecati", "cmdBrisi", "cmdPromena", "cmdKopiraj"})
    findChild<QPushButton*>(n)->setEnabled(false);
  QSqlQuery q = exec(bazaFirma(), "SELECT delIme FROM dDelObj WHERE delKluc = ?", {f.magacin});
  if (q.next()) setControlValue(box("txtImeMag"), q.value(0).toString());
  q = exec(bazaFirma(), "SELECT dokOpis FROM dDokum WHERE dokKluc = ?", {f.vid});
  if (q.next()) setControlValue(box("txtImeDok"), q.value(0).toString());
  setControlValue(box("txtImeDobavuvac"), kAllSuppliersShown);
  if (f.partner < kAllPartners) {
    q = exec(bazaFirma(), "SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", {f.partner});
    if (q.next()) setControlValue(box("txtImeDobavuvac"), q.value(0).toString());
  }
  presmetaj();
}

void FrmPriemPreglMat::presmetaj() {
  totalsRow_->setVisible(false);
  // A list that cannot be read is reported once, its totals not read after it.
  const bool listed = reportResult(headModel_->show(bazaFirma(), reviewHeadQuery(filter_)));
  const ResultOf<ReviewTotals> t =
      listed ? reviewTotals(bazaFirma(), filter_) : ResultOf<ReviewTotals>::okWith(ReviewTotals{});
  totals_ = t.isOk() ? t.value : ReviewTotals{};
  reportResult(t);
  cyr::setCaption(headCaption_, QString("za da prika`ete nekoj dokument kliknete 2 pati na nego "
                                        "        vkupno selektirani dokumenti: %1")
                                    .arg(totals_.count));
  if (!totals_.fakt.isZero()) {
    const std::pair<const char*, Money> shown[] = {{"lblFakt", totals_.fakt},
                                                   {"lblZavTros", totals_.zavTros},
                                                   {"lblBezDDV", totals_.bezDdv},
                                                   {"lblDDV", totals_.ddv},
                                                   {"lblNabavna", totals_.nabavna}};
    for (const auto& [n, m] : shown) cyr::setCaption(findChild<QLabel*>(n), value::amount(m));
    totalsRow_->setVisible(true);
  }
  linesModel_->clearRows();
  cyr::setCaption(linesCaption_, " ");
  findChild<QPushButton*>("cmdPecati")->setEnabled(totals_.count > 0);
  head_->setEnabled(true);
  head_->setFocus();
}

void FrmPriemPreglMat::prikaziDokument() {
  if (totals_.count <= 0) return;
  const QModelIndex cur = head_->currentIndex().isValid() ? head_->currentIndex() : headModel_->index(0, 0);
  if (!cur.isValid()) return;
  for (const char* n : {"cmdPecPriemnica", "cmdBrisi", "cmdPromena", "cmdKopiraj"})
    findChild<QPushButton*>(n)->setEnabled(true);
  shown_ = headModel_->record(cur.row()).value("matBrojDok").toString();
  const int mag = int(value::readWhole(box("txtSifMag")->text()).value_or(0));
  const int vid = int(value::readWhole(box("txtVidDok")->text()).value_or(0));
  reportResult(linesModel_->show(bazaFirma(), reviewLinesQuery(mag, vid, shown_)));
  cyr::setCaption(linesCaption_, QString("prika`an e dokumentot: %1 / %2 - %3").arg(mag).arg(vid).arg(shown_));
}

void FrmPriemPreglMat::brisi() {
  const int mag = int(value::readWhole(box("txtSifMag")->text()).value_or(0));
  const int vid = int(value::readWhole(box("txtVidDok")->text()).value_or(0));
  if (askYesNo(QString("Dali sakate da go izbrisete prikazaniot dokument  %1/%2-'%3' ?")
                   .arg(box("txtSifMag")->text(), box("txtVidDok")->text(), shown_))) {
    QString vidNalog;
    QSqlQuery q = exec(bazaFirma(), "SELECT dokVidNalog FROM dDokum WHERE dokKluc = ?", {vid});
    if (q.next()) vidNalog = q.value(0).toString();
    reportResult(deleteDocument(bazaFirma(), firma().DozvoliKorisnik, {mag, vid, shown_}, vidNalog,
                                firma().ProfilFirma));
  }
  presmetaj();
  for (const char* n : {"cmdBrisi", "cmdPromena", "cmdKopiraj"}) findChild<QPushButton*>(n)->setEnabled(false);
}

report::Params FrmPriemPreglMat::naslov() const {
  return {{"Datum1", value::readDate(box("txtDatPoc")->text())},
          {"Datum2", value::readDate(box("txtDatZav")->text())},
          {"Broj1", value::readWhole(box("txtSifMag")->text()).value_or(0)},
          {"Broj2", value::readWhole(box("txtVidDok")->text()).value_or(0)},
          {"Broj3", value::readWhole(box("txtSifDobavuvac")->text()).value_or(0)},
          {"Broj4", noteFlag_},
          {"Tekst1", controlValue(box("txtImeMag")).toString()},
          {"Tekst2", controlValue(box("txtImeDok")).toString()},
          {"Tekst3", controlValue(box("txtImeDobavuvac")).toString()},
          {"Tekst7", shown_}};
}

void FrmPriemPreglMat::printList() {
  report::Launch l = report::Launch::forSession(kTemplateList);
  l.dataFiles = {report::companyData(), report::companyData(), report::parameterData(), report::companyData(), {}, {}};
  l.naslov = naslov();
  l.sortFields[0] = "+{Dmater.matBrojDok}";
  const bool one = value::readWhole(box("txtSifDobavuvac")->text()).value_or(kAllPartners) < kAllPartners;
  l.formula = one ? "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
                    "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and "
                    "{Dmater.matPartner} = {Naslov.Broj3}"
                  : "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
                    "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}";
  report::showReport(l, this);
}

void FrmPriemPreglMat::printNote() {
  const bool import = value::readWhole(box("txtVidDok")->text()).value_or(0) == 2;
  report::Launch l = report::Launch::forSession(import ? kTemplateImport : kTemplateDomestic);
  if (import)
    l.dataFiles = {report::companyData(), report::parameterData(), report::companyData(), report::companyData(), {}, {}};
  else
    l.dataFiles = {report::companyData(), report::companyData(), report::companyData(), report::companyData(),
                   report::parameterData(), report::companyData()};
  noteFlag_ = 1;
  l.naslov = naslov();
  l.formula =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and {Dmater.matBrojDok} = "
      "{Naslov.Tekst7}";
  l.sortFields[0] = "+{Dmater.matStavka}";
  report::showReport(l, this);
}

void registerReviewWindow() { registerWindow(FrmPriemPreglMat::kName, [] { return new FrmPriemPreglMat; }); }

}  // namespace dx::materials
