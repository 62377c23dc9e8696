#include "hospitality/ui/frmugoprodazbapregl.h"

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
#include "hospitality/core/sale.h"
#include "hospitality/core/sale_prints.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"

namespace dx::hospitality {

namespace {

using namespace materials::table;
using namespace materials::review;
namespace kit = materials::kit;
namespace controls = materials::controls;

constexpr DocReviewLook kSaleReviewLook{FrmUgoProdazbaPregl::kName, FrmUgoProdazbaPregl::kTitle, Caller::FaktPreglMat,
                                        2};

// The work on the shown document; the delete takes only the last three
// away again.
const char* const kSaleDocButtons[] = {"cmdFaktura", "cmdIspratnica", "cmdZadolz", "cmdPLT",
                                       "cmdBrisi",   "cmdPromena",    "cmdKopiraj"};
const char* const kSaleEditButtons[] = {"cmdBrisi", "cmdPromena", "cmdKopiraj"};
// The totals under their columns, hidden until a list has a sale value.
constexpr ReviewTotal kSaleTotals[] = {{"lblNabavna", kSaleReviewFirstSum},
                                       {"lblBezDDV", kSaleReviewFirstSum + 1},
                                       {"lblDDV", kSaleReviewFirstSum + 2},
                                       {"lblProdazna", kSaleReviewFirstSum + 3},
                                       {"lblRazlika", kSaleReviewFirstSum + 4}};
constexpr const char* kListFormula =
    "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
    "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and "
    "{Dmater.matGrupa} >= {Naslov.Broj6} and {dMater.matGrupa} <= {Naslov.Broj7}";

// What the review lists: store, kind, groups, period.
constexpr Control kSaleReviewHead[] = {
    {Label, "lblMag", "Magacin:", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdDel1", "...", 0, 2},
    {NameBox, "txtImeMag", "", 0, 3, 1, 3},
    {Label, "lblDok", "Vid dokum", 1, 0},
    {Box, "txtVidDok", "Vnesi vid na dokument", 1, 1},
    {Button, "cmdDok1", "...", 1, 2},
    {NameBox, "txtImeDok", "", 1, 3, 1, 3},
    {Label, "lblGr", "grupa od - do", 0, 6},
    {Box, "txtGrupa1", "", 0, 7},
    {Button, "cmdGrupa1", "...", 0, 8},
    {Box, "txtGrupa2", "", 1, 7},
    {Button, "cmdGrupa2", "...", 1, 8},
    {Label, "lblOd", "Period od", 0, 9},
    {Box, "txtDatPoc", "", 0, 10},
    {Label, "lblDo", "do", 1, 9},
    {Box, "txtDatZav", "", 1, 10},
    {Button, "cmdPrikazi", "prikaz", 2, 10},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 2, 11},
};

// The partner of the shown document.
constexpr Control kSaleReviewPartner[] = {
    {Label, "lblPartner", "partner:", 0, 0},
    {Box, "txtSifPartner", "", 0, 1},
    {NameBox, "txtImePartner", "", 0, 2, 1, 4},
};

// The work on the list and on the shown document.
constexpr Control kSaleReviewButtons[] = {
    {Button, "cmdPecati", "pregled", 0, 0, 1, 1, Disabled},
    {Button, "cmdFaktura", "proda`.", 0, 1, 1, 1, Disabled},
    {Button, "cmdIspratnica", "zadol`", 0, 2, 1, 1, Disabled},
    {Button, "cmdZadolz", "razdol.", 0, 3, 1, 1, Disabled},
    {Button, "cmdPLT", "plt", 0, 4, 1, 1, Disabled},
    {Button, "cmdKopiraj", "kopiraj", 0, 5, 1, 1, Disabled},
    {Button, "cmdPromena", "promeni", 0, 6, 1, 1, Disabled},
    {Button, "cmdBrisi", "bri{i", 0, 7, 1, 1, Disabled},
};

constexpr std::pair<const char*, CellFormat> kSaleReviewColumns[] = {
    {" dokument", CellFormat::Plain},   {"   datum", CellFormat::Plain},      {" partn.", CellFormat::Code},
    {"partner", CellFormat::Plain},     {"    dospeva", CellFormat::Plain},   {"      nabavna", CellFormat::Amount},
    {"   bez ddv", CellFormat::Amount}, {"        ddv", CellFormat::Amount},  {"  so ddv", CellFormat::Amount},
    {"    razlika", CellFormat::Amount}};

constexpr std::pair<const char*, CellFormat> kSaleLineColumns[] = {
    {" #", CellFormat::Code},           {" {ifra", CellFormat::AsTyped},      {" artikal", CellFormat::Plain},
    {"  nab.cena", CellFormat::Amount}, {"edm", CellFormat::Plain},         {" koli~ina", CellFormat::Quantity},
    {"paketi", CellFormat::Whole},      {"  razlika", CellFormat::Amount},  {"      ddv", CellFormat::Amount},
    {" prod.cena", CellFormat::Amount}, {"  %", CellFormat::Percent},       {" rab.%", CellFormat::Percent},
    {"  rabat", CellFormat::Amount},    {" bez rabat", CellFormat::Amount}, {"  prodazna", CellFormat::Amount},
    {"deviza", CellFormat::Plain},      {"   dev.cena", CellFormat::Amount}};

constexpr ReviewGridsDef kSaleGrids{.headColumns = kSaleReviewColumns,
                                    .lineColumns = kSaleLineColumns,
                                    .totals = kSaleTotals,
                                    .between = kSaleReviewPartner,
                                    .headStretch = 2,
                                    .linesStretch = 1};

constexpr EnterStep kSaleEnterChain[] = {{"txtSifMag", "txtVidDok", true}, {"txtVidDok", "txtGrupa1", true},
                                         {"txtGrupa1", "txtGrupa2"},       {"txtGrupa2", "txtDatPoc"},
                                         {"txtDatPoc", "txtDatZav"},       {"txtDatZav", "cmdPrikazi"}};

}  // namespace

FrmUgoProdazbaPregl::FrmUgoProdazbaPregl(QWidget* parent) : DocReview(kSaleReviewLook, parent) {
  controls::Controls made;
  layOut(kSaleReviewHead, kSaleGrids, 3, 12, kSaleReviewButtons, made);
  QPushButton* cmdPrikazi = made.button("cmdPrikazi");
  chainKeys(kSaleEnterChain);

  lookUpOnEnter(box("txtVidDok"), ReviewCode::Store, NameLookUp::BlankAsZero);
  lookUpOnEnter(box("txtGrupa1"), ReviewCode::Kind, NameLookUp::Afresh);
  lookUpZeroCodesOnEnter(cmdPrikazi, ZeroCodes::EachLookedUp);
  checkDatesOnLeave();

  static constexpr PickButton kPicks[] = {
      {"cmdDel1", 2, "frmDelobj1"}, {"cmdDok1", 2, "frmViddok1"}, {"cmdGrupa1", 3, "frmGrupa1"}, {"cmdGrupa2", 4, "frmGrupa1"}};
  pickOnClick(kPicks);
  wireReview();
  connect(btn("cmdPecati"), &QPushButton::clicked, this, [this] { printList(); });
  connect(btn("cmdFaktura"), &QPushButton::clicked, this, [this] { printDocument(SalePrintMode::Sale); });
  connect(btn("cmdIspratnica"), &QPushButton::clicked, this, [this] { printDocument(SalePrintMode::Charge); });
  connect(btn("cmdZadolz"), &QPushButton::clicked, this, [this] { printDocument(SalePrintMode::Discharge); });
  connect(btn("cmdPLT"), &QPushButton::clicked, this, [this] { printDocument(SalePrintMode::Plt); });
  materials::opensDocumentEditors(this, Caller::FaktPreglMat, 2);

  box("txtSifMag")->setText("20");
  box("txtVidDok")->setText("47");
  box("txtGrupa1")->setText("1");
  box("txtGrupa2")->setText("999");
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  kit::holdsDocColumns(this);
  placeTopLeft(this, 11500, 8460);
}

int FrmUgoProdazbaPregl::store() const { return wholeOf("txtSifMag"); }
int FrmUgoProdazbaPregl::kind() const { return wholeOf("txtVidDok"); }

void FrmUgoProdazbaPregl::prikazi() {
  // Boxes the query cannot take are refused before it runs.
  static constexpr materials::NumberBox kBoxes[] = {
      {"txtSifMag", "0"}, {"txtVidDok", "0"}, {"txtGrupa1", "1"}, {"txtGrupa2", "999"}};
  qint64 v[4] = {};
  SaleReviewFilter f;
  if (!numbersIn(kBoxes, materials::kReviewBadNumber, v) || !readPeriod(f.od, f.doDatum)) return;
  f.magacin = store();
  f.vid = kind();
  f.grupaOd = v[2];
  f.grupaDo = v[3];

  totalsRow_->setVisible(false);
  enable(kSaleDocButtons, false);
  // A name that cannot be read is told once, and the list is not read.
  if (nameInto(kit::kSqlStore, box("txtSifMag")->text(), "txtImeMag") == kit::Looked::Failed) return;
  const kit::Looked kind = nameInto(kit::kSqlKind, box("txtVidDok")->text(), "txtImeDok");
  if (kind == kit::Looked::Failed) return;
  if (kind == kit::Looked::Missing) msgBox(kMsgNoKind, MsgIcon::Information);
  filter_ = f;
  haveQuery_ = true;
  presmetaj();
}

void FrmUgoProdazbaPregl::presmetaj() {
  if (!haveQuery_) return;
  // One run of the list query gives the rows and their totals.
  totals_ = listOnce<SaleReviewTotals>(saleReviewHeadQuery(filter_), [](QSqlQuery& q) { return saleReviewTotals(q); });
  showList(totals_.count, !totals_.prodazna.isZero(),
           std::array{totals_.nabavna, totals_.bezDdv, totals_.ddv, totals_.prodazna, totals_.razlika});
  if (totals_.count > 0) btn("cmdPecati")->setEnabled(true);
  head_->setFocus();
}

void FrmUgoProdazbaPregl::prikaziDokument() {
  // A list of produced or consumption rows has no sale value: its cost opens it.
  if (totals_.prodazna.isZero() && totals_.nabavna.isZero()) return;
  const QModelIndex cur = pickedRow();
  if (!cur.isValid()) return;
  enable(kSaleDocButtons, true);
  takeShown(cur);
  showPartnerOf(cur);
  reportResult(docLines_->show(bazaFirma(), saleReviewLinesQuery(store(), kind(), shown_)));
  showLinesCaption(box("txtSifMag")->text(), box("txtVidDok")->text());
}

void FrmUgoProdazbaPregl::brisi() {
  if (askYesNo(saleDeleteQuestion(shownStoreText(), shownKindText(), shown_))) {
    SaleHead h;
    h.magacin = shownStore();
    h.vidDok = shownKind();
    h.brojDok = shown_;
    const ResultOf<QString> vidNalog = materials::journalKindOf(bazaFirma(), h.vidDok);
    if (!vidNalog) {
      reportResult(vidNalog);
    } else {
      h.vidNalog = vidNalog.value;
      reportResult(deleteSale(bazaFirma(), firma().DozvoliKorisnik, h).underTitle(kTitleGreskaBrisenje));
    }
  }
  presmetaj();
  enable(kSaleEditButtons, false);
}

report::Params FrmUgoProdazbaPregl::listNaslov() {
  if (shown_.isEmpty()) shown_ = " ";
  return {{"Datum1", value::readDate(box("txtDatPoc")->text())},
          {"Datum2", value::readDate(box("txtDatZav")->text())},
          {"Broj1", store()},
          {"Broj2", kind()},
          {"Broj3", 11},
          {"Broj4", 1},
          {"Broj5", 0},
          {"Broj6", value::readWhole(box("txtGrupa1")->text()).value_or(0)},
          {"Broj7", value::readWhole(box("txtGrupa2")->text()).value_or(0)},
          {"Tekst1", materials::kit::text(box("txtImeMag"))},
          {"Tekst2", materials::kit::text(box("txtImeDok"))},
          {"Tekst3", kUnknownBuyer},
          {"Tekst6", " "},
          {"Tekst7", shown_.left(20)}};
}

void FrmUgoProdazbaPregl::printDocument(SalePrintMode mode) {
  SalePrintHead h;
  h.magacin = store();
  h.vidDok = kind();
  h.brojDok = shown_.isEmpty() ? QStringLiteral(" ") : shown_;
  h.review = SaleReviewPrint{value::readDate(box("txtDatPoc")->text()), value::readDate(box("txtDatZav")->text()),
                             value::readWhole(box("txtGrupa1")->text()).value_or(0),
                             value::readWhole(box("txtGrupa2")->text()).value_or(0),
                             materials::kit::text(box("txtImeMag")), materials::kit::text(box("txtImeDok"))};
  if (mode != SalePrintMode::Plt) {
    report::showReport(printSaleNote(h, mode), this);
    return;
  }
  const ResultOf<report::Launch> plt = printSalePlt(bazaFirma(), h);
  if (reportResult(plt)) report::showReport(plt.value, this);
}

void FrmUgoProdazbaPregl::printList() {
  report::Launch l = report::Launch::forSession(kTemplateList);
  l.dataFiles = {report::companyData(), report::parameterData(), report::companyData(), {}, {}, {}, {}};
  l.naslov = listNaslov();
  l.sortFields[0] = "+{Dmater.matBrojDok}";
  l.formula = kListFormula;
  report::showReport(l, this);
}

void registerSaleReviewWindow() {
  registerWindow(FrmUgoProdazbaPregl::kName, [] { return new FrmUgoProdazbaPregl; });
}

}  // namespace dx::hospitality
