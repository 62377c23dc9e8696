#include "materials/ui/frmpriempreglmat.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

#include <array>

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
#include "materials/ui/doc_edit_windows.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/frmpriemmat.h"
#include "materials/ui/grid_model.h"

namespace dx::materials {

namespace {

using namespace table;

constexpr DocReviewLook kReceiptReviewLook{FrmPriemPreglMat::kName, FrmPriemPreglMat::kTitle, Caller::PriemPreglMat,
                                           1, NameLookUp::Afresh};

// The list's totals and the columns they stand under: invoice value, costs,
// purchase value without VAT, VAT, with VAT.
constexpr ReviewTotal kReceiptTotals[] = {
    {"lblFakt", 11}, {"lblZavTros", 12}, {"lblBezDDV", 8}, {"lblDDV", 9}, {"lblNabavna", 10}};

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

constexpr std::pair<const char*, CellFormat> kReceiptReviewColumns[] = {
    {"dokument", CellFormat::Plain},          {"datum", CellFormat::Plain},
    {"del.", CellFormat::Code},               {"partner", CellFormat::Plain},
    {"dospeva", CellFormat::Plain},           {"origin.dokum.", CellFormat::Plain},
    {"deviza", CellFormat::Plain},            {"datum org.", CellFormat::Plain},
    {"nabaven izn.(660)", CellFormat::Amount}, {"platen ddv(160)", CellFormat::Amount},
    {"plateno (220/221)", CellFormat::Amount}, {"fakturen iznos", CellFormat::Amount},
    {"zavisni tro{oci", CellFormat::Amount},  {"devizen iznos", CellFormat::Amount}};

constexpr std::pair<const char*, CellFormat> kReceiptLineColumns[] = {
    {"#", CellFormat::Code},               {"{ifra", CellFormat::AsTyped},          {"artikal", CellFormat::Plain},
    {"edm", CellFormat::Plain},            {"koli~ina", CellFormat::Quantity},    {"fakturna cena", CellFormat::Amount},
    {"zav.tro{oci", CellFormat::Amount},   {"nabavna cena", CellFormat::Amount},  {"platen ddv", CellFormat::Amount},
    {"platena cena", CellFormat::Amount},  {"deviza", CellFormat::Plain},         {"devizna cena", CellFormat::Amount},
    {"ddv %", CellFormat::Percent},        {"rabat%", CellFormat::Percent}};

// The totals hidden until a list has an invoice value.
constexpr ReviewGridsDef kReceiptGrids{
    .headColumns = kReceiptReviewColumns, .lineColumns = kReceiptLineColumns, .totals = kReceiptTotals};

}  // namespace

FrmPriemPreglMat::FrmPriemPreglMat(QWidget* parent) : DocReview(kReceiptReviewLook, parent) {
  controls::Controls made;
  layOut(kReceiptReviewHead, kReceiptGrids, 3, 10, kReceiptReviewButtons, made);

  wireReceiptFilter();
  box("txtSifDobavuvac")->setMaxLength(5);
  box("txtGrupa1")->setMaxLength(4);
  box("txtGrupa2")->setMaxLength(4);
  focus::onLeave(box("txtSifDobavuvac"), [this] {
    emptyTo("txtSifDobavuvac", "99999");
    if (value::readWhole(box("txtSifDobavuvac")->text()).value_or(0) >= kAllPartners) return;
    lookUp(ReviewCode::Partner);
  });

  pickOnClick(kReviewPickButtons);
  wireReview();
  connect(made.button("cmdPecati"), &QPushButton::clicked, this, [this] { printList(); });
  connect(made.button("cmdPecPriemnica"), &QPushButton::clicked, this, [this] { printNote(); });
  opensDocumentEditors(this, Caller::PriemPreglMat, 1);

  box("txtSifMag")->setText("1");
  box("txtVidDok")->setText("1");
  box("txtSifDobavuvac")->setText("99999");
  setControlValue(box("txtImeDobavuvac"), kReviewAllSuppliersAtOpening);
  box("txtGrupa1")->setText("0");
  box("txtGrupa2")->setText("9999");
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  kit::holdsDocColumns(this);
  placeCentered(this, 12445, 8415);
}

// The boxes as a filter; unusable boxes are refused before the query.
bool FrmPriemPreglMat::readFilter(ReviewFilter& f) {
  static constexpr NumberBox kBoxes[] = {{"txtSifMag"}, {"txtVidDok"}, {"txtSifDobavuvac"}, {"txtGrupa1"}, {"txtGrupa2"}};
  return readReceiptFilter(f, kBoxes);
}

void FrmPriemPreglMat::prikazi() {
  ReviewFilter f;
  if (!readFilter(f)) return;
  filter_ = f;
  enable({"cmdPecPriemnica", "cmdPecati", "cmdBrisi", "cmdPromena", "cmdKopiraj"}, false);
  showReceiptFilterNames(f);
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
  showList(totals_.count, !totals_.fakt.isZero(),
           std::array{totals_.fakt, totals_.zavTros, totals_.bezDdv, totals_.ddv, totals_.nabavna});
  btn("cmdPecati")->setEnabled(totals_.count > 0);
  head_->setEnabled(true);
  head_->setFocus();
}

void FrmPriemPreglMat::prikaziDokument() {
  if (totals_.count <= 0) return;
  const QModelIndex cur = pickedRow();
  if (!cur.isValid()) return;
  enable({"cmdPecPriemnica", "cmdBrisi", "cmdPromena", "cmdKopiraj"}, true);
  takeShown(cur);
  const int mag = wholeOf("txtSifMag");
  const int vid = wholeOf("txtVidDok");
  reportResult(docLines_->show(bazaFirma(), reviewLinesQuery(mag, vid, shown_)));
  showLinesCaption(QString::number(mag), QString::number(vid));
}

void FrmPriemPreglMat::brisi() {
  const int mag = shownStore();
  const int vid = shownKind();
  QString vidNalog;
  QSqlQuery q = exec(bazaFirma(), "SELECT dokVidNalog FROM dDokum WHERE dokKluc = ?", {vid});
  if (q.next()) vidNalog = q.value(0).toString();
  // A delete that cannot happen (no right, a posted receipt, a locked
  // month) is refused before the question; the delete tests it again, and
  // tells a read that fails here.
  const DocKey key{mag, vid, shown_};
  if (Result c = checkStoredDocumentWrite(bazaFirma(), firma().DozvoliKorisnik, kReceiptRights, 4, key, vidNalog,
                                          firma().ProfilFirma);
      !c && !c.isDbError()) {
    reportResult(c.underTitle(kTitleGreskaBrisenje));
  } else if (askYesNo(QString("Dali sakate da go izbrisete prikazaniot dokument  %1/%2-'%3' ?")
                          .arg(shownStoreText(), shownKindText(), shown_))) {
    reportResult(deleteDocument(bazaFirma(), firma().DozvoliKorisnik, key, vidNalog, firma().ProfilFirma));
  }
  presmetaj();
  enable({"cmdBrisi", "cmdPromena", "cmdKopiraj"}, false);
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
