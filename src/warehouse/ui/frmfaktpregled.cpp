#include "warehouse/ui/frmfaktpregled.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlRecord>
#include <QTableView>

#include <array>

#include "common/core/captions.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/totals_row.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "common/ui/picker.h"
#include "materials/ui/grid_model.h"
#include "warehouse/core/issue_document.h"
#include "warehouse/core/whole_document.h"
#include "warehouse/ui/warehouse_kit.h"

namespace dx::warehouse {

namespace {

namespace kit = materials::kit;
namespace controls = materials::controls;
using namespace materials::table;
using namespace materials::review;
using materials::DocGridModel;

const char* const kAllBuyers = "site kupuva~i";
const char* const kDocButtons[] = {"cmdFaktura", "cmdIspratnica", "cmdBrisi", "cmdPromena", "cmdKopiraj"};

constexpr DocReviewLook kLook{FrmFaktPregled::kName, FrmFaktPregled::kTitle, Caller::FaktPregled, 1,
                              materials::NameLookUp::Kept, "magBrojDok"};
// The list's columns in the order the grid shows them (the due date, for
// the copy and change windows, is hidden).
constexpr int kShownOrder[] = {0, 2, 12, 13, 14, 3, 8, 4, 6, 5, 7, 10, 11, 1};
// The line list's columns as the grid shows them (the invoice price hidden).
constexpr int kLinesShownOrder[] = {0, 1, 2, 4, 5, 12, 10, 11, 8, 13, 9, 7, 6};
constexpr int kLinesHidden = 3;

// Puts a grid's columns in the order shown (again after its model was
// filled anew, which gives the columns back in the query's order).
template <std::size_t N>
void arrange(QTableView* grid, const int (&order)[N]) {
  QHeaderView* h = grid->horizontalHeader();
  if (h->count() < int(N)) return;
  for (int visual = 0; visual < int(N); ++visual) h->moveSection(h->visualIndex(order[visual]), visual);
}

constexpr Control kHead[] = {
    {Label, "lblMag", "Magacin:", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdDel1", "...", 0, 2},
    {NameBox, "txtImeMag", "Ime na magacinot", 0, 3, 1, 3},
    {Label, "lblDok", "Vid dok.", 1, 0},
    {Box, "txtVidDok", "Vnesi vid na dokument", 1, 1},
    {Button, "cmdDok1", "...", 1, 2},
    {NameBox, "txtImeDok", "Ime na dokumentot", 1, 3, 1, 3},
    {Label, "lblDob", "del.partner", 2, 0},
    {Box, "txtSifDobavuvac", "Vnesi sifra na kupuvac", 2, 1},
    {Button, "cmdDob1", "...", 2, 2},
    {NameBox, "txtImeDobavuvac", "Ime na kupuvac", 2, 3, 1, 3},
    {Label, "lblOd", "Period ", 0, 6},
    {Box, "txtDatPoc", "Vnesi poceten datum", 0, 7},
    {Label, "lblDo", "do", 0, 8},
    {Box, "txtDatZav", "Vnesi kraen datum", 0, 9},
    {Label, "lblPat", "Patnik", 1, 6},
    {Box, "txtPatnik", "", 1, 7},
    {Button, "cmdPatnik1", "...", 1, 8},
    {Label, "lblPatnik", "site ", 1, 9},
    {Label, "lblProf", "Prof.C.", 2, 6},
    {Box, "txtProfCentar", "", 2, 7},
    {Button, "cmdProf1", "...", 2, 8},
    {Button, "cmdPrikazi", "prika`i", 2, 9},
    {Button, "cmdIzlez", "izlezi", 2, 10},
};

constexpr Control kPartner[] = {
    {Box, "txtSifPartner", "", 0, 0},
    {NameBox, "txtImePartner", "", 0, 1, 1, 4},
};

// In the order of the list query's columns; those past kShownColumns hidden.
constexpr std::pair<const char*, CellFormat> kHeadColumns[] = {
    {" dokument", CellFormat::Plain},       {"  org.dokument", CellFormat::Plain}, {"   datum", CellFormat::Plain},
    {"  del.", CellFormat::Code},           {"  pat.", CellFormat::Code},          {"prof.", CellFormat::Plain},
    {"nik", CellFormat::Plain},             {"centar", CellFormat::Plain},         {"partner", CellFormat::Plain},
    {"dospeva", CellFormat::Plain},         {"   prevoznik", CellFormat::Plain},   {"    vozilo", CellFormat::Plain},
    {"proda`na - ddv", CellFormat::Amount}, {"  vkupen ddv", CellFormat::Amount},  {"proda`na + ddv", CellFormat::Amount}};

constexpr std::pair<const char*, CellFormat> kLineColumns[] = {
    {"  #", CellFormat::Code},               {"  {ifra", CellFormat::AsTyped},     {" opis", CellFormat::Plain},
    {"fakt.cena", CellFormat::Price},        {" edm", CellFormat::Plain},        {"      koli~ina", CellFormat::Quantity},
    {"  paketi", CellFormat::Whole},         {"      ddv", CellFormat::Amount},  {"     neto cena", CellFormat::Amount},
    {"  %", CellFormat::Whole},              {"  %", CellFormat::Amount},        {" rabat", CellFormat::Amount},
    {"      cena - ddv", CellFormat::Amount}, {"  cena + ddv", CellFormat::Amount}};

// The totals under their columns of the list, hidden until a list has a
// sale value.
constexpr ReviewTotal kTotals[] = {{"lblBezDDV", 12}, {"lblDDV", 13}, {"lblProdazna", 14}};

constexpr ReviewGridsDef kGrids{.headColumns = kHeadColumns,
                                .lineColumns = kLineColumns,
                                .totals = kTotals,
                                .between = kPartner,
                                .headStretch = 2,
                                .linesStretch = 1};

constexpr EnterStep kEnterChain[] = {
    {"txtSifMag", "txtVidDok", true},       {"txtVidDok", "txtSifDobavuvac", true},
    {"txtSifDobavuvac", "txtDatPoc", true}, {"txtDatPoc", "txtDatZav"},
    {"txtDatZav", "txtPatnik"},             {"txtPatnik", "txtProfCentar", true},
    {"txtProfCentar", "cmdPrikazi"}};

constexpr Control kButtons[] = {
    {Button, "cmdFaktura", "f-ra", 0, 0, 1, 1, Disabled},
    {Button, "cmdIspratnica", "isprat.", 0, 1, 1, 1, Disabled},
    {Button, "cmdPecati", "pregled", 0, 2, 1, 1, Disabled},
    {Button, "cmdKopiraj", "kopiraj", 0, 4, 1, 1, Disabled},
    {Button, "cmdPromena", "promeni", 0, 5, 1, 1, Disabled},
    {Button, "cmdBrisi", "bri{i", 0, 6, 1, 1, Disabled},
};

}  // namespace

FrmFaktPregled::FrmFaktPregled(QWidget* parent) : DocReview(kLook, parent) {
  controls::Controls made;
  const ReviewPlace at = layOut(kHead, kGrids, 3, 12, kButtons, made);
  arrange(head_, kShownOrder);
  arrange(lines_, kLinesShownOrder);
  lines_->setColumnHidden(kLinesHidden, true);
  // The lines of a one-document print: all, the article groups up to 19, above.
  {
    auto* frame = new QFrame(this);
    frame->setObjectName("Frame1");
    frame->setFrameShape(QFrame::StyledPanel);
    auto* h = new QHBoxLayout(frame);
    h->setContentsMargins(4, 0, 4, 0);
    auto option = [&](const char* name, const char* caption) {
      auto* o = new QRadioButton(frame);
      o->setObjectName(name);
      cyr::setCaption(o, caption);
      h->addWidget(o);
      return o;
    };
    optZbirno_ = option("optZbirno", "zbirno");
    optKafe_ = option("optKafe", "kafe");
    optUvoz_ = option("optUvoz", "uvoz.");
    optZbirno_->setChecked(true);
    h->addStretch(1);
    at.grid->addWidget(frame, at.row, 7, 1, 4);
  }
  btn("cmdFaktura")->setToolTip("Pecatenje 1 dokument");
  btn("cmdPecati")->setToolTip("Pecatenje na pregledot");

  chainKeys(kEnterChain);

  lookUpOnEnter(box("txtVidDok"), ReviewCode::Store, NameLookUp::Afresh);
  focus::onLeave(box("txtVidDok"), [this] {
    if (value::readWhole(box("txtVidDok")->text()).value_or(0) < 40) {
      btn("cmdFaktura")->setEnabled(false);
      cyr::setCaption(btn("cmdIspratnica"), "dokum.");
    }
  });
  lookUpOnEnter(box("txtSifDobavuvac"), ReviewCode::Kind, NameLookUp::BlankAsZero);
  focus::onLeave(box("txtSifDobavuvac"), [this] {
    emptyTo("txtSifDobavuvac", "99999");
    if (value::readWhole(box("txtSifDobavuvac")->text()).value_or(kAllCodes) >= kAllCodes) return;
    lookUp(ReviewCode::Partner);
  });
  focus::onLeave(box("txtPatnik"), [this] {
    emptyTo("txtPatnik", "0");
    if (value::readWhole(box("txtPatnik")->text()).value_or(kAllCodes) >= kAllCodes) return;
    // A read that fails is told once, the name kept, no list asked.
    if (kit::showName(findChild<QLabel*>("lblPatnik"), "SELECT patIme FROM dPatnik WHERE patKluc = ?",
                      box("txtPatnik")->text()) == kit::Looked::Missing)
      requestPick(Caller::FaktPregled, 1, "frmPatnik1", this);
  });
  lookUpOnEnter(box("txtDatPoc"), ReviewCode::Kind, NameLookUp::Afresh);
  // The profit centre is checked as it is typed: one blank means all.
  connect(box("txtProfCentar"), &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text == " ") return;
    if (text.isEmpty()) {
      QSignalBlocker quiet(box("txtProfCentar"));
      box("txtProfCentar")->setText(" ");
    }
    const QString code = box("txtProfCentar")->text();
    const kit::RowLookup l = kit::lookUpRow("SELECT prfKluc FROM dProfCentar WHERE prfKluc = ?", code);
    // A read that fails is told once and asks no list.
    if (!kit::lookUpFailed(this, l) && !l.found) requestPick(Caller::FaktPregled, 1, "frmProfCentar1", this);
  });
  // The search button: empty codes read 0, and a warehouse or kind 0 is
  // looked up like any other.
  focus::onEnter(btn("cmdPrikazi"), [this] { emptyTo("txtSifDobavuvac", "0"); });
  lookUpZeroCodesOnEnter(btn("cmdPrikazi"), ZeroCodes::EachLookedUp);
  checkDatesOnLeave();

  static constexpr PickButton kPicks[] = {{"cmdDel1", 1, "frmDelobj1"},    {"cmdDok1", 1, "frmViddok1"},
                                          {"cmdDob1", 1, "frmDelPar1"},    {"cmdPatnik1", 1, "frmPatnik1"},
                                          {"cmdProf1", 1, "frmProfCentar1"}};
  pickOnClick(kPicks);
  wireReview();
  connect(btn("cmdKopiraj"), &QPushButton::clicked, this, [] {
    firma().caller(Caller::FaktPregled) = 105;
    showWindow("frmKopirajMag");
  });
  connect(btn("cmdPromena"), &QPushButton::clicked, this, [] { showWindow("frmPromeniMag"); });
  connect(btn("cmdFaktura"), &QPushButton::clicked, this, [this] { printDocument(ReviewDocument::Faktura); });
  connect(btn("cmdIspratnica"), &QPushButton::clicked, this, [this] { printDocument(ReviewDocument::Dokument); });
  connect(btn("cmdPecati"), &QPushButton::clicked, this, [this] { printList(); });

  box("txtSifMag")->setText("1");
  box("txtVidDok")->setText("41");
  box("txtSifDobavuvac")->setText("99999");
  kit::setText(box("txtImeDobavuvac"), "site partneri");
  box("txtPatnik")->setText("99999");
  box("txtProfCentar")->setText(" ");
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  holdsWarehouseColumns(this);
  placeCentered(this, 11500, 8460);
}

int FrmFaktPregled::magacin() const { return wholeOf("txtSifMag"); }
int FrmFaktPregled::vidDok() const { return wholeOf("txtVidDok"); }

QVariant FrmFaktPregled::currentValue(const char* column) const {
  const QModelIndex cur = pickedRow();
  if (!cur.isValid()) return {};
  return headModel_->record(cur.row()).value(column);
}

void FrmFaktPregled::prikazi() {
  // Codes the query cannot take are refused before it runs.
  static constexpr materials::NumberBox kBoxes[] = {
      {"txtSifMag", "0"}, {"txtVidDok", "0"}, {"txtSifDobavuvac", "99999"}, {"txtPatnik", "0"}};
  qint64 v[4] = {};
  ReviewFilter f;
  if (!numbersIn(kBoxes, materials::kReviewBadNumber, v) || !readPeriod(f.od, f.doDatum)) return;
  if (box("txtProfCentar")->text().isEmpty()) box("txtProfCentar")->setText(" ");
  f.magacin = magacin();
  f.vidDok = vidDok();
  f.partner = v[2];
  f.patnik = v[3];
  f.profCentar = box("txtProfCentar")->text();

  totalsRow_->setVisible(false);
  enable(kDocButtons, false);
  // A name that cannot be read is told once, and the list is not read.
  if (nameInto(kit::kSqlStore, box("txtSifMag")->text(), "txtImeMag") == kit::Looked::Failed ||
      nameInto(kit::kSqlKind, box("txtVidDok")->text(), "txtImeDok") == kit::Looked::Failed)
    return;
  if (f.partner >= kAllCodes)
    kit::setText(box("txtImeDobavuvac"), kAllBuyers);
  else if (nameInto(kit::kSqlPartner, box("txtSifDobavuvac")->text(), "txtImeDobavuvac") == kit::Looked::Failed)
    return;
  filter_ = f;
  haveQuery_ = true;
  presmetaj();
}

void FrmFaktPregled::presmetaj() {
  if (!haveQuery_) return;
  totals_ = ReviewTotals{};
  // The list is read as the grid scrolls; its totals in one read of their own.
  if (const Result r = headModel_->show(bazaFirma(), [&] {
        const SqlQuery q = reviewQuery(filter_);
        return materials::SqlQuery{q.sql, q.values};
      }());
      !r) {
    reportResult(r);
  } else if (ResultOf<ReviewTotals> t = reviewTotals(bazaFirma(), filter_); !t) {
    reportResult(t);
  } else {
    totals_ = t.value;
  }
  arrange(head_, kShownOrder);
  head_->setColumnHidden(9, true);
  showList(totals_.count, !totals_.soDdv.isZero(), std::array{totals_.bezDdv, totals_.ddv, totals_.soDdv});
  if (totals_.count > 0) {
    btn("cmdPecati")->setEnabled(true);
    head_->setFocus();
  }
}

void FrmFaktPregled::prikaziDokument() {
  if (totals_.soDdv.isZero()) return;
  const QModelIndex cur = pickedRow();
  if (!cur.isValid()) return;
  enable(kDocButtons, true);
  btn("cmdFaktura")->setEnabled(vidDok() > 39);
  const QSqlRecord rec = headModel_->record(cur.row());
  takeShown(cur);
  shownDate_ = value::dateFromDb(rec.value("magDatum"));
  showPartnerOf(cur, "magPartner");
  const SqlQuery l = reviewLinesQuery(magacin(), vidDok(), shown_);
  reportResult(docLines_->show(bazaFirma(), {l.sql, l.values}));
  arrange(lines_, kLinesShownOrder);
  lines_->setColumnHidden(kLinesHidden, true);
  showLinesCaption(box("txtSifMag")->text(), box("txtVidDok")->text());
}

void FrmFaktPregled::brisi() {
  const WarehouseDocKey key{shownStore(), shownKind(), shown_};
  const Result right = checkRight(firma().DozvoliKorisnik, key.vidDok, Level::Brisenje);
  if (!right) {
    reportResult(right);
    return;
  }
  if (askYesNo(deleteQuestion(key))) reportResult(deleteDocument(bazaFirma(), firma().DozvoliKorisnik, key));
  presmetaj();
  enable({"cmdBrisi", "cmdPromena", "cmdKopiraj"}, false);
}

ReviewPrintBoxes FrmFaktPregled::printBoxes() const {
  ReviewPrintBoxes b;
  b.sifMag = box("txtSifMag")->text();
  b.vidDok = box("txtVidDok")->text();
  b.sifPartner = box("txtSifDobavuvac")->text();
  b.patnik = box("txtPatnik")->text();
  b.profCentar = box("txtProfCentar")->text();
  b.imeMag = kit::text(box("txtImeMag"));
  b.imeDok = kit::text(box("txtImeDok"));
  b.imePartner = kit::text(box("txtImeDobavuvac"));
  b.datPoc = value::readDate(box("txtDatPoc")->text());
  b.datZav = value::readDate(box("txtDatZav")->text());
  b.prikazanDokument = shown_;
  return b;
}

ReviewLines FrmFaktPregled::printLines() const {
  return optKafe_->isChecked() ? ReviewLines::Kafe : optUvoz_->isChecked() ? ReviewLines::Uvoz : ReviewLines::Zbirno;
}

void FrmFaktPregled::printDocument(ReviewDocument which) {
  const report::Launch l = reviewDocumentPrint(which, printLines(), printBoxes());
  if (shown_.isEmpty()) shown_ = " ";
  report::showReport(l, this);
}

void FrmFaktPregled::printList() {
  const report::Launch l = reviewListPrint(printBoxes());
  if (shown_.isEmpty()) shown_ = " ";
  report::showReport(l, this);
}

void registerReviewWindow() {
  registerWindow(FrmFaktPregled::kName, [] { return new FrmFaktPregled; });
}

}  // namespace dx::warehouse
