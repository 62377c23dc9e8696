#include "materials/ui/frmfaktpreglmat.h"

#include <QGridLayout>
#include <QSqlError>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/totals_row.h"
#include "common/ui/windows.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"

namespace dx::materials {

namespace {
const char* const kAllBuyers = "site kupuva~i";
const char* const kInvoiceDocButtons[] = {"cmdFaktura", "cmdIspratnica", "cmdBrisi", "cmdPromena", "cmdKopiraj"};
const char* const kInvoiceTotalLabels[] = {"lblNabavna", "lblRazlika", "lblBezDDV", "lblDDV", "lblProdazna"};
constexpr int kFirstInvoiceTotalColumn = 2;
}  // namespace

namespace {

using controls::Control;
using enum controls::Kind;
using controls::Disabled;

// What the review lists: store, kind, buyer, groups, period.
constexpr Control kInvoiceReviewHead[] = {
    {Label, "lblMag", "magacin:", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdDel1", "...", 0, 2},
    {NameBox, "txtImeMag", "", 0, 3, 1, 3},
    {Label, "lblDok", "vid dokument:", 1, 0},
    {Box, "txtVidDok", "Vnesi vid na dokument", 1, 1},
    {Button, "cmdDok1", "...", 1, 2},
    {NameBox, "txtImeDok", "", 1, 3, 1, 3},
    {Label, "lblDob", "kupuva~:", 2, 0},
    {Box, "txtSifDobavuvac", "Vnesi sifra na kupuvac", 2, 1},
    {Button, "cmdDob1", "...", 2, 2},
    {NameBox, "txtImeDobavuvac", "", 2, 3, 1, 3},
    {Label, "lblGr1", "od grupa:", 0, 6},
    {Box, "txtGrupa1", "", 0, 7},
    {Button, "cmdGrupa1", "...", 0, 8},
    {Label, "lblGr2", "do grupa:", 1, 6},
    {Box, "txtGrupa2", "", 1, 7},
    {Button, "cmdGrupa2", "...", 1, 8},
    {Label, "lblOd", "od datum:", 0, 9},
    {Box, "txtDatPoc", "", 0, 10},
    {Label, "lblDo", "do datum:", 1, 9},
    {Box, "txtDatZav", "", 1, 10},
    {Button, "cmdPrikazi", "prikaz", 2, 10},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 2, 11},
};

// The partner of the chosen invoice.
constexpr Control kInvoiceReviewPartner[] = {
    {Label, "lblPartner", "partner:", 0, 0},
    {Box, "txtSifPartner", "", 0, 1},
    {NameBox, "txtImePartner", "", 0, 2, 1, 4},
};

// The work on the chosen invoice; only the calculation until one is chosen.
constexpr Control kInvoiceReviewButtons[] = {
    {Button, "cmdFaktura", "f-ra", 0, 0, 1, 1, Disabled},
    {Button, "cmdIspratnica", "isprat.", 0, 1, 1, 1, Disabled},
    {Button, "cmdKalk", "kalkul.", 0, 2},
    {Button, "cmdPecati", "pregled", 0, 3, 1, 1, Disabled},
    {Button, "cmdKopiraj", "kopiraj", 0, 4, 1, 1, Disabled},
    {Button, "cmdPromena", "promeni", 0, 5, 1, 1, Disabled},
    {Button, "cmdBrisi", "bri{i", 0, 6, 1, 1, Disabled},
};

}  // namespace

FrmFaktPreglMat::FrmFaktPreglMat(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  using namespace kit;
  controls::Controls made;
  controls::place(this, g, kInvoiceReviewHead, 0, made);
  QPushButton* cmdDel1 = made.button("cmdDel1");
  QPushButton* cmdDok1 = made.button("cmdDok1");
  QPushButton* cmdDob1 = made.button("cmdDob1");
  QPushButton* cmdGrupa1 = made.button("cmdGrupa1");
  QPushButton* cmdGrupa2 = made.button("cmdGrupa2");
  QPushButton* cmdPrikazi = made.button("cmdPrikazi");
  QPushButton* cmdIzlez = made.button("cmdIzlez");

  headCaption_ = label(this, "lblGlava", " ");
  // The captions over the grids say how many documents and which one are
  // shown: a long one breaks its line rather than widen the window.
  headCaption_->setWordWrap(true);
  g->addWidget(headCaption_, 3, 0, 1, 12);
  head_ = kit::readOnlyGrid(this, "DbGrid1", true);
  headModel_ = new DocGridModel(this);
  using F = CellFormat;
  headModel_->setColumns({{" dokument", F::Plain}, {"   datum", F::Plain}, {"    nabavna (660)", F::Amount},
                          {"  razlika vo cena", F::Amount}, {"  prod.-ddv (751)", F::Amount},
                          {"          ddv (260)", F::Amount}, {" proda`.(220/221)", F::Amount}, {" del.", F::Code},
                          {"partner", F::Plain}, {"pat.", F::Code}, {"nik", F::Plain}, {"    dospeva", F::Plain},
                          {"deviza", F::Plain}, {"     dev.iznos", F::Amount}});
  head_->setModel(headModel_);
  g->addWidget(head_, 4, 0, 1, 12);
  g->setRowStretch(4, 2);

  // The totals under their columns of the list (nabavna to proda`na),
  // hidden until a list has a sale value.
  std::vector<std::pair<int, QWidget*>> totals;
  int c = kFirstInvoiceTotalColumn;
  for (const char* n : kInvoiceTotalLabels) {
    auto* l = label(this, n, value::amount(Money()));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals.push_back({c++, l});
  }
  totalsRow_ = totalsUnderColumns(head_, label(this, "lblVkupno", "vkupno"), totals);
  totalsRow_->setVisible(false);
  g->addWidget(totalsRow_, 5, 0, 1, 12);

  controls::place(this, g, kInvoiceReviewPartner, 6, made);

  linesCaption_ = label(this, "lblStavki", " ");
  linesCaption_->setWordWrap(true);
  g->addWidget(linesCaption_, 7, 0, 1, 12);
  lines_ = kit::readOnlyGrid(this, "DbGrid2", false);
  linesModel_ = new DocGridModel(this);
  linesModel_->setColumns({{" #", F::Code},         {" {ifra", F::Plain},      {" artikal", F::Plain},
                           {"edm", F::Plain},        {" koli~ina", F::Quantity},   {" cena-ddv", F::Amount},
                           {"  %", F::Percent},      {"  rabat", F::Amount},    {" neto cena", F::Amount},
                           {"  %", F::Percent},      {"      ddv", F::Amount},  {"   cena+ddv", F::Amount},
                           {"paketi", F::Whole},     {"  nab.cena", F::Amount}, {"  razl.cena", F::Amount},
                           {"deviza", F::Plain},     {"   dev.cena", F::Amount}});
  lines_->setModel(linesModel_);
  g->addWidget(lines_, 8, 0, 1, 12);
  g->setRowStretch(8, 1);

  controls::place(this, g, kInvoiceReviewButtons, 9, made);
  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtVidDok");
  setKeyRule(box("txtSifMag"), digits);
  digits.successor = box("txtSifDobavuvac");
  setKeyRule(box("txtVidDok"), digits);
  digits.successor = box("txtGrupa1");
  setKeyRule(box("txtSifDobavuvac"), digits);
  setKeyRule(box("txtGrupa1"), KeyRule::enterOnly(box("txtGrupa2")));
  setKeyRule(box("txtGrupa2"), KeyRule::enterOnly(box("txtDatPoc")));
  setKeyRule(box("txtDatPoc"), KeyRule::enterOnly(box("txtDatZav")));
  setKeyRule(box("txtDatZav"), KeyRule::enterOnly(cmdPrikazi));

  auto emptyTo = [this](const char* n, const char* v) {
    if (box(n)->text().trimmed().isEmpty()) box(n)->setText(v);
  };
  focus::onEnter(box("txtVidDok"), [this, emptyTo] {
    emptyTo("txtSifMag", "0");
    lookUp("txtSifMag", "txtImeMag", kit::kSqlStore, "frmDelobj1");
  });
  focus::onEnter(box("txtSifDobavuvac"), [this, emptyTo] {
    kit::setText(box("txtImeDok"), "");
    emptyTo("txtVidDok", "0");
    lookUp("txtVidDok", "txtImeDok", kit::kSqlKind, "frmViddok1");
  });
  // The buyer is looked up when the focus leaves its box and when it enters
  // the next one; a code already found is not looked up again.
  auto buyer = [this, emptyTo] {
    emptyTo("txtSifDobavuvac", "99999");
    const QString code = box("txtSifDobavuvac")->text();
    if (value::readWhole(code).value_or(kAllPartners) >= kAllPartners || code == buyerFound_) return;
    buyerFound_ = lookUp("txtSifDobavuvac", "txtImeDobavuvac", kit::kSqlPartner, "frmDelPar1") ? code : QString();
  };
  focus::onLeave(box("txtSifDobavuvac"), buyer);
  focus::onEnter(box("txtGrupa1"), buyer);
  focus::onEnter(cmdPrikazi, [this, emptyTo] {
    emptyTo("txtSifMag", "0");
    emptyTo("txtVidDok", "0");
    if (value::readWhole(box("txtSifMag")->text()) == 0 &&
        !lookUp("txtSifMag", "txtImeMag", kit::kSqlStore, "frmDelobj1"))
      return;
    if (value::readWhole(box("txtVidDok")->text()) == 0)
      lookUp("txtVidDok", "txtImeDok", kit::kSqlKind, "frmViddok1");
  });
  focus::onLeave(box("txtDatPoc"),
                 [this] { ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc")); });
  focus::onLeave(box("txtDatZav"),
                 [this] { ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav")); });

  auto ask = [this](QPushButton* b, std::uint8_t v, const char* list) {
    connect(b, &QPushButton::clicked, this, [this, v, list] { requestPick(Caller::FaktPreglMat, v, list, this); });
  };
  ask(cmdDel1, 1, "frmDelobj1");
  ask(cmdDok1, 1, "frmViddok1");
  ask(cmdDob1, 1, "frmDelPar1");
  ask(cmdGrupa1, 1, "frmGrupa1");
  ask(cmdGrupa2, 2, "frmGrupa1");
  connect(cmdPrikazi, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });
  connect(btn("cmdBrisi"), &QPushButton::clicked, this, [this] { brisi(); });
  connect(btn("cmdPecati"), &QPushButton::clicked, this, [this] { printList(); });
  connect(btn("cmdFaktura"), &QPushButton::clicked, this, [this] { printDocument(1); });
  connect(btn("cmdIspratnica"), &QPushButton::clicked, this, [this] { printDocument(2); });
  connect(btn("cmdKalk"), &QPushButton::clicked, this, [this] { printDocument(3); });
  connect(btn("cmdKopiraj"), &QPushButton::clicked, this, [] {
    firma().caller(Caller::FaktPreglMat) = 1;
    showWindow("frmKopiraj");
  });
  connect(btn("cmdPromena"), &QPushButton::clicked, this, [] {
    firma().caller(Caller::FaktPreglMat) = 1;
    showWindow("frmPromeni");
  });
  installPickKeys(head_, [this] { prikaziDokument(); });

  box("txtSifMag")->setText("1");
  box("txtVidDok")->setText("41");
  box("txtSifDobavuvac")->setText("99999");
  kit::setText(box("txtImeDobavuvac"), kAllBuyers);
  box("txtGrupa1")->setText("1");
  box("txtGrupa2")->setText("999");
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  // The names of the store and kind the window opens with, before any list.
  if (const auto name = kit::nameOf(kit::kSqlStore, box("txtSifMag")->text())) kit::setText(box("txtImeMag"), *name);
  if (const auto name = kit::nameOf(kit::kSqlKind, box("txtVidDok")->text())) kit::setText(box("txtImeDok"), *name);
  // The list's columns from the start, without rows (a period that ends
  // before it begins): the window opens as wide as they make it, rather
  // than widen at the first "prikaz".
  {
    InvoiceReviewFilter none;
    none.od = QDate(2000, 1, 2);
    none.doDatum = QDate(2000, 1, 1);
    const SqlQuery head = invoiceReviewHeadQuery(none);
    QSqlQuery q(bazaFirma());
    if (execInto(q, head.sql, head.values, nullptr, Rows::Scrollable)) headModel_->takeQuery(std::move(q));
    for (int col = kInvoiceReviewShown; col < headModel_->columnCount(); ++col) head_->setColumnHidden(col, true);
  }
  kit::holdsDocColumns(this);
  placeCentered(this, 13650, 10050);
}

FrmFaktPreglMat::~FrmFaktPreglMat() { firma().caller(Caller::FaktPreglMat) = 0; }

QLineEdit* FrmFaktPreglMat::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* FrmFaktPreglMat::btn(const char* n) const { return findChild<QPushButton*>(n); }

// Found: the name goes into its box.  Not found: the list window opens for
// this window and false comes back.
bool FrmFaktPreglMat::lookUp(const char* code, const char* nameBox, const char* sql, const char* list) {
  if (const auto name = kit::nameOf(sql, box(code)->text())) {
    kit::setText(box(nameBox), *name);
    return true;
  }
  requestPick(Caller::FaktPreglMat, 1, list, this);
  return false;
}

void FrmFaktPreglMat::setDocButtons(bool on) {
  for (const char* n : kInvoiceDocButtons) btn(n)->setEnabled(on);
}

void FrmFaktPreglMat::prikazi() {
  InvoiceReviewFilter f;
  auto blankTo = [this](const char* n, const char* v) {
    if (box(n)->text().trimmed().isEmpty()) box(n)->setText(v);
  };
  blankTo("txtSifDobavuvac", "99999");
  blankTo("txtGrupa1", "1");
  blankTo("txtGrupa2", "999");
  blankTo("txtSifMag", "0");
  blankTo("txtVidDok", "0");
  // Boxes the query cannot take are refused before it runs.
  for (const char* n : {"txtSifMag", "txtVidDok", "txtSifDobavuvac", "txtGrupa1", "txtGrupa2"}) {
    if (!value::readWhole(box(n)->text())) {
      msgBox(QString(QString(n).startsWith("txtGrupa") ? kMsgBadGroup : "Pogresen broj: ") + box(n)->text(),
             MsgIcon::Question);
      focus::moveFocus(box(n));
      return;
    }
  }
  f.od = value::readDate(box("txtDatPoc")->text());
  f.doDatum = value::readDate(box("txtDatZav")->text());
  if (!f.od.isValid()) {
    ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc"));
    return;
  }
  if (!f.doDatum.isValid()) {
    ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav"));
    return;
  }
  f.magacin = int(*value::readWhole(box("txtSifMag")->text()));
  f.vid = int(*value::readWhole(box("txtVidDok")->text()));
  f.partner = *value::readWhole(box("txtSifDobavuvac")->text());
  f.grupaOd = *value::readWhole(box("txtGrupa1")->text());
  f.grupaDo = *value::readWhole(box("txtGrupa2")->text());

  shownFlag_ = false;
  totalsRow_->setVisible(false);
  setDocButtons(false);
  if (const auto name = kit::nameOf(kit::kSqlStore, box("txtSifMag")->text())) kit::setText(box("txtImeMag"), *name);
  if (const auto name = kit::nameOf(kit::kSqlKind, box("txtVidDok")->text()))
    kit::setText(box("txtImeDok"), *name);
  else
    msgBox(kMsgNoKind, MsgIcon::Information);
  if (f.partner < kAllPartners)
    if (const auto name = kit::nameOf(kit::kSqlPartner, box("txtSifDobavuvac")->text()))
      kit::setText(box("txtImeDobavuvac"), *name);
  filter_ = f;
  haveQuery_ = true;
  presmetaj();
}

void FrmFaktPreglMat::presmetaj() {
  if (!haveQuery_) return;
  // One run of the list query gives the rows and their totals.
  const SqlQuery head = invoiceReviewHeadQuery(filter_);
  QSqlQuery q(bazaFirma());
  if (QSqlError e; !execInto(q, head.sql, head.values, &e, Rows::Scrollable)) {
    totals_ = InvoiceReviewTotals{};
    const Result r = Result::dbError(e, kTitleGreskaCitanje);
    headModel_->clearRows();
    reportResult(r);
  } else {
    totals_ = invoiceReviewTotals(q);
    headModel_->takeQuery(std::move(q));
  }
  for (int col = kInvoiceReviewShown; col < headModel_->columnCount(); ++col) head_->setColumnHidden(col, true);
  cyr::setCaption(headCaption_, QString("za da prika`ete nekoj dokument kliknete 2 pati na nego "
                                        "        vkupno selektirani dokumenti: %1")
                                    .arg(totals_.count));
  if (!totals_.prodazna.isZero()) {
    const Money shown[] = {totals_.nabavna, totals_.razlika, totals_.bezDdv, totals_.ddv, totals_.prodazna};
    for (int i = 0; i < 5; ++i) cyr::setCaption(findChild<QLabel*>(kInvoiceTotalLabels[i]), value::amount(shown[i]));
    totalsRow_->setVisible(true);
  }
  linesModel_->clearRows();
  cyr::setCaption(linesCaption_, " ");
  if (totals_.count > 0) btn("cmdPecati")->setEnabled(true);
  head_->setFocus();
}

void FrmFaktPreglMat::prikaziDokument() {
  shownFlag_ = true;
  if (totals_.prodazna.isZero()) return;
  const QModelIndex cur = head_->currentIndex().isValid() ? head_->currentIndex() : headModel_->index(0, 0);
  if (!cur.isValid()) return;
  setDocButtons(true);
  const QSqlRecord rec = headModel_->record(cur.row());
  shown_ = rec.value("matBrojDok").toString();
  box("txtSifPartner")->setText(rec.value("matPartner").toString());
  kit::setText(box("txtImePartner"), rec.value("Dobavuvac").toString());
  const int mag = int(value::readWhole(box("txtSifMag")->text()).value_or(0));
  const int vid = int(value::readWhole(box("txtVidDok")->text()).value_or(0));
  reportResult(linesModel_->show(bazaFirma(), invoiceReviewLinesQuery({mag, vid, shown_})));
  cyr::setCaption(linesCaption_, QString("prika`an e dokumentot: %1 / %2 - %3")
                                     .arg(box("txtSifMag")->text(), box("txtVidDok")->text(), shown_));
}

void FrmFaktPreglMat::brisi() {
  const int mag = int(value::readWhole(box("txtSifMag")->text()).value_or(0));
  const int vid = int(value::readWhole(box("txtVidDok")->text()).value_or(0));
  if (askYesNo(QString("Dali sakate da go izbrisete prikazaniot dokument  %1/%2-'%3' ?")
                   .arg(box("txtSifMag")->text(), box("txtVidDok")->text(), shown_))) {
    const ResultOf<QString> vidNalog = journalKindOf(bazaFirma(), vid);
    if (!vidNalog)
      reportResult(vidNalog);
    else
      reportResult(deleteDocument(bazaFirma(), firma().DozvoliKorisnik, {mag, vid, shown_}, vidNalog.value,
                                  firma().ProfilFirma, kInvoiceRights));
  }
  presmetaj();
  for (const char* n : {"cmdBrisi", "cmdPromena", "cmdKopiraj"}) btn(n)->setEnabled(false);
}

report::Params FrmFaktPreglMat::polniNaslov(int printKind) {
  if (shown_.isEmpty()) shown_ = " ";
  report::Params p{{"Datum1", value::readDate(box("txtDatPoc")->text())},
                   {"Datum2", value::readDate(box("txtDatZav")->text())},
                   {"Broj1", value::readWhole(box("txtSifMag")->text()).value_or(0)},
                   {"Broj2", value::readWhole(box("txtVidDok")->text()).value_or(0)},
                   {"Broj3", value::readWhole(box("txtSifDobavuvac")->text()).value_or(0)},
                   {"Broj4", 1},
                   {"Broj5", printKind},
                   {"Broj6", value::readWhole(box("txtGrupa1")->text()).value_or(0)},
                   {"Broj7", value::readWhole(box("txtGrupa2")->text()).value_or(0)},
                   {"Tekst1", kit::text(box("txtImeMag"))},
                   {"Tekst2", kit::text(box("txtImeDok"))},
                   {"Tekst3", kit::text(box("txtImeDobavuvac"))},
                   {"Tekst6", " "},
                   {"Tekst7", shown_.left(20)}};
  const qint64 vid = value::readWhole(box("txtVidDok")->text()).value_or(0);
  if (printKind >= 1 && (vid == 41 || vid == 47)) {
    // The issuing company's own data: partner 1, the first in key order.
    QSqlQuery q = exec(bazaFirma(),
                       "SELECT dobIme1, dobAdresa, dobDanBroj, dobTelefon, dobFaks, dobZiro, dobBanka FROM dDobkup "
                       "ORDER BY dobKluc");
    if (q.next()) {
      const char* cols[] = {"Tekst1", "Tekst2", "Tekst3", "Tekst4", "Tekst5", "Tekst6"};
      std::erase_if(p, [](const report::Param& x) {
        return x.column == "Tekst1" || x.column == "Tekst2" || x.column == "Tekst3" || x.column == "Tekst6" ||
               x.column == "Broj7";
      });
      for (int i = 0; i < 6; ++i) p.emplace_back(cols[i], q.value(i).toString());
      p.emplace_back("Broj7", q.value(6).toLongLong());
    }
  }
  return p;
}

void FrmFaktPreglMat::printList() {
  const bool fazi = askYesNo(kAskFazi);
  report::Launch l = report::Launch::forSession(fazi ? kTemplateListFazi : kTemplateList);
  l.dataFiles = {report::companyData(), report::parameterData(), report::companyData(), {}, {}, {}, {}};
  l.naslov = polniNaslov(0);
  l.sortFields[0] = "+{Dmater.matBrojDok}";
  const bool one = value::readWhole(box("txtSifDobavuvac")->text()).value_or(kAllPartners) < kAllPartners;
  l.formula = one ? "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
                    "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and "
                    "{Dmater.matPartner} = {Naslov.Broj3} and {Dmater.matGrupa} >= {Naslov.Broj6} and "
                    "{dMater.matGrupa} <= {Naslov.Broj7}"
                  : "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
                    "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and "
                    "{Dmater.matGrupa} >= {Naslov.Broj6} and {dMater.matGrupa} <= {Naslov.Broj7}";
  report::showReport(l, this);
}

void FrmFaktPreglMat::printDocument(int kind) {
  report::Launch l =
      report::Launch::forSession(kind == 1 ? kTemplateInvoice : kind == 2 ? kTemplateDispatch : kTemplateCalc);
  const QString co = report::companyData(), par = report::parameterData();
  if (kind == 3)
    l.dataFiles = {co, par, co, co, {}, {}, {}};
  else
    l.dataFiles = {co, co, co, co, par, {}, {}};
  l.sortFields[0] = "+{Dmater.matStavka}";
  l.naslov = polniNaslov(kind);
  l.formula = kind == 3 && !shownFlag_
                  ? "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2}"
                  : "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
                    "{Dmater.matBrojDok} = {Naslov.Tekst7}";
  report::showReport(l, this);
}

void registerInvoiceReviewWindow() {
  registerWindow(FrmFaktPreglMat::kName, [] { return new FrmFaktPreglMat; });
}

}  // namespace dx::materials
