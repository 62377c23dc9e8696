#include "materials/ui/frmfaktpreglmat.h"

#include <QGridLayout>
#include <QSqlError>
#include <QTableView>

#include <array>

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
#include "materials/ui/doc_edit_windows.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"

namespace dx::materials {

namespace {

using namespace table;

const char* const kAllBuyers = "site kupuva~i";
const char* const kInvoiceDocButtons[] = {"cmdFaktura", "cmdIspratnica", "cmdBrisi", "cmdPromena", "cmdKopiraj"};

constexpr DocReviewLook kInvoiceReviewLook{FrmFaktPreglMat::kName, FrmFaktPreglMat::kTitle, Caller::FaktPreglMat, 1};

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

constexpr std::pair<const char*, CellFormat> kInvoiceReviewColumns[] = {
    {" dokument", CellFormat::Plain},           {"   datum", CellFormat::Plain},
    {"    nabavna (660)", CellFormat::Amount},  {"  razlika vo cena", CellFormat::Amount},
    {"  prod.-ddv (751)", CellFormat::Amount},  {"          ddv (260)", CellFormat::Amount},
    {" proda`.(220/221)", CellFormat::Amount},  {" del.", CellFormat::Code},
    {"partner", CellFormat::Plain},             {"pat.", CellFormat::Code},
    {"nik", CellFormat::Plain},                 {"    dospeva", CellFormat::Plain},
    {"deviza", CellFormat::Plain},              {"     dev.iznos", CellFormat::Amount}};

constexpr std::pair<const char*, CellFormat> kInvoiceLineColumns[] = {
    {" #", CellFormat::Code},          {" {ifra", CellFormat::AsTyped},      {" artikal", CellFormat::Plain},
    {"edm", CellFormat::Plain},        {" koli~ina", CellFormat::Quantity}, {" cena-ddv", CellFormat::Amount},
    {"  %", CellFormat::Percent},      {"  rabat", CellFormat::Amount},    {" neto cena", CellFormat::Amount},
    {"  %", CellFormat::Percent},      {"      ddv", CellFormat::Amount},  {"   cena+ddv", CellFormat::Amount},
    {"paketi", CellFormat::Whole},     {"  nab.cena", CellFormat::Amount}, {"  razl.cena", CellFormat::Amount},
    {"deviza", CellFormat::Plain},     {"   dev.cena", CellFormat::Amount}};

// The totals under their columns of the list (nabavna to proda`na).
constexpr ReviewTotal kInvoiceTotals[] = {
    {"lblNabavna", 2}, {"lblRazlika", 3}, {"lblBezDDV", 4}, {"lblDDV", 5}, {"lblProdazna", 6}};

constexpr ReviewGridsDef kInvoiceGrids{.headColumns = kInvoiceReviewColumns,
                                       .lineColumns = kInvoiceLineColumns,
                                       .totals = kInvoiceTotals,
                                       .between = kInvoiceReviewPartner,
                                       .headStretch = 2,
                                       .linesStretch = 1,
                                       // The captions over the grids say how many documents and which
                                       // one are shown: a long one breaks its line rather than widen
                                       // the window.
                                       .captionsWrap = true};

constexpr EnterStep kInvoiceEnterChain[] = {
    {"txtSifMag", "txtVidDok", true},        {"txtVidDok", "txtSifDobavuvac", true},
    {"txtSifDobavuvac", "txtGrupa1", true},  {"txtGrupa1", "txtGrupa2"},
    {"txtGrupa2", "txtDatPoc"},              {"txtDatPoc", "txtDatZav"},
    {"txtDatZav", "cmdPrikazi"}};

}  // namespace

FrmFaktPreglMat::FrmFaktPreglMat(QWidget* parent) : DocReview(kInvoiceReviewLook, parent) {
  controls::Controls made;
  layOut(kInvoiceReviewHead, kInvoiceGrids, 3, 12, kInvoiceReviewButtons, made);
  QPushButton* cmdPrikazi = made.button("cmdPrikazi");
  chainKeys(kInvoiceEnterChain);

  lookUpOnEnter(box("txtVidDok"), ReviewCode::Store, NameLookUp::BlankAsZero);
  lookUpOnEnter(box("txtSifDobavuvac"), ReviewCode::Kind, NameLookUp::Afresh);
  // The buyer is looked up when the focus leaves its box and when it enters
  // the next one; a code already found is not looked up again.
  auto buyer = [this] {
    emptyTo("txtSifDobavuvac", "99999");
    const QString code = box("txtSifDobavuvac")->text();
    if (value::readWhole(code).value_or(kAllPartners) >= kAllPartners || code == buyerFound_) return;
    buyerFound_ = lookUp(ReviewCode::Partner) ? code : QString();
  };
  focus::onLeave(box("txtSifDobavuvac"), buyer);
  focus::onEnter(box("txtGrupa1"), buyer);
  lookUpZeroCodesOnEnter(cmdPrikazi, ZeroCodes::KindAfterStore);
  checkDatesOnLeave();

  pickOnClick(kReviewPickButtons);
  wireReview();
  connect(btn("cmdPecati"), &QPushButton::clicked, this, [this] { printList(); });
  connect(btn("cmdFaktura"), &QPushButton::clicked, this, [this] { printDocument(1); });
  connect(btn("cmdIspratnica"), &QPushButton::clicked, this, [this] { printDocument(2); });
  connect(btn("cmdKalk"), &QPushButton::clicked, this, [this] { printDocument(3); });
  opensDocumentEditors(this, Caller::FaktPreglMat, 1);

  box("txtSifMag")->setText("1");
  box("txtVidDok")->setText("41");
  box("txtSifDobavuvac")->setText("99999");
  kit::setText(box("txtImeDobavuvac"), kAllBuyers);
  box("txtGrupa1")->setText("1");
  box("txtGrupa2")->setText("999");
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  // The names of the store and kind the window opens with, before any list.
  if (nameInto(kit::kSqlStore, box("txtSifMag")->text(), "txtImeMag") != kit::Looked::Failed)
    nameInto(kit::kSqlKind, box("txtVidDok")->text(), "txtImeDok");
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

void FrmFaktPreglMat::prikazi() {
  InvoiceReviewFilter f;
  // Boxes the query cannot take are refused before it runs.
  static constexpr NumberBox kBoxes[] = {
      {"txtSifMag", "0"}, {"txtVidDok", "0"}, {"txtSifDobavuvac", "99999"}, {"txtGrupa1", "1"}, {"txtGrupa2", "999"}};
  qint64 v[5] = {};
  if (!numbersIn(kBoxes, kReviewBadNumber, v) || !readPeriod(f.od, f.doDatum)) return;
  f.magacin = int(v[0]);
  f.vid = int(v[1]);
  f.partner = v[2];
  f.grupaOd = v[3];
  f.grupaDo = v[4];

  shownFlag_ = false;
  totalsRow_->setVisible(false);
  enable(kInvoiceDocButtons, false);
  // A name that cannot be read is told once, and the list is not read.
  if (nameInto(kit::kSqlStore, box("txtSifMag")->text(), "txtImeMag") == kit::Looked::Failed) return;
  const kit::Looked kind = nameInto(kit::kSqlKind, box("txtVidDok")->text(), "txtImeDok");
  if (kind == kit::Looked::Failed) return;
  if (kind == kit::Looked::Missing) msgBox(kMsgNoKind, MsgIcon::Information);
  if (f.partner < kAllPartners &&
      nameInto(kit::kSqlPartner, box("txtSifDobavuvac")->text(), "txtImeDobavuvac") == kit::Looked::Failed)
    return;
  filter_ = f;
  haveQuery_ = true;
  presmetaj();
}

void FrmFaktPreglMat::presmetaj() {
  if (!haveQuery_) return;
  // One run of the list query gives the rows and their totals.
  totals_ = listOnce<InvoiceReviewTotals>(invoiceReviewHeadQuery(filter_),
                                          [](QSqlQuery& q) { return invoiceReviewTotals(q); });
  for (int col = kInvoiceReviewShown; col < headModel_->columnCount(); ++col) head_->setColumnHidden(col, true);
  showList(totals_.count, !totals_.prodazna.isZero(),
           std::array{totals_.nabavna, totals_.razlika, totals_.bezDdv, totals_.ddv, totals_.prodazna});
  if (totals_.count > 0) btn("cmdPecati")->setEnabled(true);
  head_->setFocus();
}

void FrmFaktPreglMat::prikaziDokument() {
  shownFlag_ = true;
  if (totals_.prodazna.isZero()) return;
  const QModelIndex cur = pickedRow();
  if (!cur.isValid()) return;
  enable(kInvoiceDocButtons, true);
  takeShown(cur);
  showPartnerOf(cur);
  reportResult(docLines_->show(bazaFirma(), invoiceReviewLinesQuery({wholeOf("txtSifMag"), wholeOf("txtVidDok"), shown_})));
  showLinesCaption(box("txtSifMag")->text(), box("txtVidDok")->text());
}

void FrmFaktPreglMat::brisi() {
  const int mag = shownStore();
  const int vid = shownKind();
  if (askYesNo(QString("Dali sakate da go izbrisete prikazaniot dokument  %1/%2-'%3' ?")
                   .arg(shownStoreText(), shownKindText(), shown_))) {
    const ResultOf<QString> vidNalog = journalKindOf(bazaFirma(), vid);
    if (!vidNalog)
      reportResult(vidNalog);
    else
      reportResult(deleteDocument(bazaFirma(), firma().DozvoliKorisnik, {mag, vid, shown_}, vidNalog.value,
                                  firma().ProfilFirma, kInvoiceRights));
  }
  presmetaj();
  enable({"cmdBrisi", "cmdPromena", "cmdKopiraj"}, false);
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
