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
using controls::Control;
using enum controls::Kind;
using controls::Disabled;
using materials::CellFormat;
using materials::DocGridModel;

const char* const kAllBuyers = "site kupuva~i";
const char* const kDocButtons[] = {"cmdFaktura", "cmdIspratnica", "cmdBrisi", "cmdPromena", "cmdKopiraj"};
const char* const kTotalLabels[] = {"lblBezDDV", "lblDDV", "lblProdazna"};
constexpr int kFirstInvoiceTotalColumn = 12;  // the list query's column of the first total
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

constexpr Control kButtons[] = {
    {Button, "cmdFaktura", "f-ra", 0, 0, 1, 1, Disabled},
    {Button, "cmdIspratnica", "isprat.", 0, 1, 1, 1, Disabled},
    {Button, "cmdPecati", "pregled", 0, 2, 1, 1, Disabled},
    {Button, "cmdKopiraj", "kopiraj", 0, 4, 1, 1, Disabled},
    {Button, "cmdPromena", "promeni", 0, 5, 1, 1, Disabled},
    {Button, "cmdBrisi", "bri{i", 0, 6, 1, 1, Disabled},
};

}  // namespace

FrmFaktPregled::FrmFaktPregled(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  controls::Controls made;
  controls::place(this, g, kHead, 0, made);

  headCaption_ = kit::label(this, "lblGlava", " ");
  g->addWidget(headCaption_, 3, 0, 1, 12);
  head_ = kit::readOnlyGrid(this, "DbGrid1", true);
  headModel_ = new DocGridModel(this);
  using F = CellFormat;
  // In the order of the list query's columns; those past kShownColumns hidden.
  headModel_->setColumns({{" dokument", F::Plain},     {"  org.dokument", F::Plain}, {"   datum", F::Plain},
                          {"  del.", F::Code},         {"  pat.", F::Code},          {"prof.", F::Plain},
                          {"nik", F::Plain},           {"centar", F::Plain},         {"partner", F::Plain},
                          {"dospeva", F::Plain},       {"   prevoznik", F::Plain},   {"    vozilo", F::Plain},
                          {"proda`na - ddv", F::Amount}, {"  vkupen ddv", F::Amount}, {"proda`na + ddv", F::Amount}});
  head_->setModel(headModel_);
  arrange(head_, kShownOrder);
  g->addWidget(head_, 4, 0, 1, 12);
  g->setRowStretch(4, 2);

  // The totals under their columns of the list, hidden until a list has a
  // sale value.
  std::vector<std::pair<int, QWidget*>> totals;
  int c = kFirstInvoiceTotalColumn;
  for (const char* n : kTotalLabels) {
    auto* l = kit::label(this, n, value::amount(Money()));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals.push_back({c++, l});
  }
  totalsRow_ = totalsUnderColumns(head_, kit::label(this, "lblVkupno", "vkupno"), totals);
  totalsRow_->setVisible(false);
  g->addWidget(totalsRow_, 5, 0, 1, 12);

  controls::place(this, g, kPartner, 6, made);

  linesCaption_ = kit::label(this, "lblStavki", " ");
  g->addWidget(linesCaption_, 7, 0, 1, 12);
  lines_ = kit::readOnlyGrid(this, "DbGrid2", false);
  linesModel_ = new DocGridModel(this);
  linesModel_->setColumns({{"  #", F::Code},           {"  {ifra", F::Plain},      {" opis", F::Plain},
                           {"fakt.cena", F::Price},     {" edm", F::Plain},        {"      koli~ina", F::Quantity},
                           {"  paketi", F::Whole},      {"      ddv", F::Amount},  {"     neto cena", F::Amount},
                           {"  %", F::Whole},           {"  %", F::Amount},        {" rabat", F::Amount},
                           {"      cena - ddv", F::Amount}, {"  cena + ddv", F::Amount}});
  lines_->setModel(linesModel_);
  arrange(lines_, kLinesShownOrder);
  lines_->setColumnHidden(kLinesHidden, true);
  g->addWidget(lines_, 8, 0, 1, 12);
  g->setRowStretch(8, 1);
  controls::place(this, g, kButtons, 9, made);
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
    g->addWidget(frame, 9, 7, 1, 4);
  }
  btn("cmdFaktura")->setToolTip("Pecatenje 1 dokument");
  btn("cmdPecati")->setToolTip("Pecatenje na pregledot");

  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtVidDok");
  setKeyRule(box("txtSifMag"), digits);
  digits.successor = box("txtSifDobavuvac");
  setKeyRule(box("txtVidDok"), digits);
  digits.successor = box("txtDatPoc");
  setKeyRule(box("txtSifDobavuvac"), digits);
  setKeyRule(box("txtDatPoc"), KeyRule::enterOnly(box("txtDatZav")));
  setKeyRule(box("txtDatZav"), KeyRule::enterOnly(box("txtPatnik")));
  digits.successor = box("txtProfCentar");
  setKeyRule(box("txtPatnik"), digits);
  setKeyRule(box("txtProfCentar"), KeyRule::enterOnly(btn("cmdPrikazi")));

  auto emptyTo = [this](const char* n, const char* v) {
    if (box(n)->text().trimmed().isEmpty()) box(n)->setText(v);
  };
  focus::onEnter(box("txtVidDok"), [this, emptyTo] {
    kit::setText(box("txtImeMag"), "");
    emptyTo("txtSifMag", "0");
    lookUp("txtSifMag", "txtImeMag", kit::kSqlStore, "frmDelobj1");
  });
  focus::onLeave(box("txtVidDok"), [this] {
    if (value::readWhole(box("txtVidDok")->text()).value_or(0) < 40) {
      btn("cmdFaktura")->setEnabled(false);
      cyr::setCaption(btn("cmdIspratnica"), "dokum.");
    }
  });
  focus::onEnter(box("txtSifDobavuvac"), [this, emptyTo] {
    emptyTo("txtVidDok", "0");
    lookUp("txtVidDok", "txtImeDok", kit::kSqlKind, "frmViddok1");
  });
  focus::onLeave(box("txtSifDobavuvac"), [this, emptyTo] {
    emptyTo("txtSifDobavuvac", "99999");
    if (value::readWhole(box("txtSifDobavuvac")->text()).value_or(kAllCodes) >= kAllCodes) return;
    lookUp("txtSifDobavuvac", "txtImeDobavuvac", kit::kSqlPartner, "frmDelPar1");
  });
  focus::onLeave(box("txtPatnik"), [this, emptyTo] {
    emptyTo("txtPatnik", "0");
    if (value::readWhole(box("txtPatnik")->text()).value_or(kAllCodes) >= kAllCodes) return;
    if (const auto name = kit::nameOf("SELECT patIme FROM dPatnik WHERE patKluc = ?", box("txtPatnik")->text()))
      kit::setText(findChild<QLabel*>("lblPatnik"), *name);
    else
      requestPick(Caller::FaktPregled, 1, "frmPatnik1", this);
  });
  focus::onEnter(box("txtDatPoc"), [this, emptyTo] {
    kit::setText(box("txtImeDok"), "");
    emptyTo("txtVidDok", "0");
    lookUp("txtVidDok", "txtImeDok", kit::kSqlKind, "frmViddok1");
  });
  focus::onLeave(box("txtDatPoc"),
                 [this] { ProveriDatum(box("txtDatPoc")->text(), "Pogresen poceten datum: ", box("txtDatPoc")); });
  // The profit centre is checked as it is typed: one blank means all.
  connect(box("txtProfCentar"), &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text == " ") return;
    if (text.isEmpty()) {
      QSignalBlocker quiet(box("txtProfCentar"));
      box("txtProfCentar")->setText(" ");
    }
    const QString code = box("txtProfCentar")->text();
    if (!kit::lookUpRow("SELECT prfKluc FROM dProfCentar WHERE prfKluc = ?", code).found)
      requestPick(Caller::FaktPregled, 1, "frmProfCentar1", this);
  });
  // The search button: empty codes read 0, and a warehouse or kind 0 is
  // looked up like any other.
  focus::onEnter(btn("cmdPrikazi"), [this, emptyTo] {
    emptyTo("txtSifDobavuvac", "0");
    emptyTo("txtSifMag", "0");
    emptyTo("txtVidDok", "0");
    if (value::readWhole(box("txtSifMag")->text()) == 0) lookUp("txtSifMag", "txtImeMag", kit::kSqlStore, "frmDelobj1");
    if (value::readWhole(box("txtVidDok")->text()) == 0) lookUp("txtVidDok", "txtImeDok", kit::kSqlKind, "frmViddok1");
  });
  focus::onLeave(box("txtDatZav"),
                 [this] { ProveriDatum(box("txtDatZav")->text(), "Pogresen kraen datum: ", box("txtDatZav")); });

  auto ask = [this](const char* b, const char* list) {
    connect(btn(b), &QPushButton::clicked, this, [this, list] { requestPick(Caller::FaktPregled, 1, list, this); });
  };
  ask("cmdDel1", "frmDelobj1");
  ask("cmdDok1", "frmViddok1");
  ask("cmdDob1", "frmDelPar1");
  ask("cmdPatnik1", "frmPatnik1");
  ask("cmdProf1", "frmProfCentar1");
  connect(btn("cmdPrikazi"), &QPushButton::clicked, this, [this] { prikazi(); });
  connect(btn("cmdIzlez"), &QPushButton::clicked, this, [this] { close(); });
  connect(btn("cmdBrisi"), &QPushButton::clicked, this, [this] { brisi(); });
  connect(btn("cmdKopiraj"), &QPushButton::clicked, this, [] {
    firma().caller(Caller::FaktPregled) = 105;
    showWindow("frmKopirajMag");
  });
  connect(btn("cmdPromena"), &QPushButton::clicked, this, [] { showWindow("frmPromeniMag"); });
  installPickKeys(head_, [this] { prikaziDokument(); });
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

FrmFaktPregled::~FrmFaktPregled() { firma().caller(Caller::FaktPregled) = 0; }

QLineEdit* FrmFaktPregled::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* FrmFaktPregled::btn(const char* n) const { return findChild<QPushButton*>(n); }

bool FrmFaktPregled::lookUp(const char* code, const char* nameBox, const char* sql, const char* list) {
  if (const auto name = kit::nameOf(sql, box(code)->text())) {
    kit::setText(box(nameBox), *name);
    return true;
  }
  requestPick(Caller::FaktPregled, 1, list, this);
  return false;
}

void FrmFaktPregled::setDocButtons(bool on) {
  for (const char* n : kDocButtons) btn(n)->setEnabled(on);
}

int FrmFaktPregled::magacin() const { return int(value::readWhole(box("txtSifMag")->text()).value_or(0)); }
int FrmFaktPregled::vidDok() const { return int(value::readWhole(box("txtVidDok")->text()).value_or(0)); }

QVariant FrmFaktPregled::currentValue(const char* column) const {
  const QModelIndex cur = head_->currentIndex().isValid() ? head_->currentIndex() : headModel_->index(0, 0);
  if (!cur.isValid()) return {};
  return headModel_->record(cur.row()).value(column);
}

void FrmFaktPregled::prikazi() {
  auto blankTo = [this](const char* n, const char* v) {
    if (box(n)->text().trimmed().isEmpty()) box(n)->setText(v);
  };
  blankTo("txtSifDobavuvac", "99999");
  blankTo("txtPatnik", "0");
  blankTo("txtSifMag", "0");
  blankTo("txtVidDok", "0");
  // Codes the query cannot take are refused before it runs.
  for (const char* n : {"txtSifMag", "txtVidDok", "txtSifDobavuvac", "txtPatnik"}) {
    if (!value::readWhole(box(n)->text())) {
      msgBox(QString("Pogresen broj: ") + box(n)->text(), MsgIcon::Question);
      focus::moveFocus(box(n));
      return;
    }
  }
  ReviewFilter f;
  f.od = value::readDate(box("txtDatPoc")->text());
  f.doDatum = value::readDate(box("txtDatZav")->text());
  if (!f.od.isValid()) {
    ProveriDatum(box("txtDatPoc")->text(), "Pogresen poceten datum: ", box("txtDatPoc"));
    return;
  }
  if (!f.doDatum.isValid()) {
    ProveriDatum(box("txtDatZav")->text(), "Pogresen kraen datum: ", box("txtDatZav"));
    return;
  }
  if (box("txtProfCentar")->text().isEmpty()) box("txtProfCentar")->setText(" ");
  f.magacin = magacin();
  f.vidDok = vidDok();
  f.partner = *value::readWhole(box("txtSifDobavuvac")->text());
  f.patnik = *value::readWhole(box("txtPatnik")->text());
  f.profCentar = box("txtProfCentar")->text();

  totalsRow_->setVisible(false);
  setDocButtons(false);
  if (const auto name = kit::nameOf(kit::kSqlStore, box("txtSifMag")->text())) kit::setText(box("txtImeMag"), *name);
  if (const auto name = kit::nameOf(kit::kSqlKind, box("txtVidDok")->text())) kit::setText(box("txtImeDok"), *name);
  if (f.partner >= kAllCodes)
    kit::setText(box("txtImeDobavuvac"), kAllBuyers);
  else if (const auto name = kit::nameOf(kit::kSqlPartner, box("txtSifDobavuvac")->text()))
    kit::setText(box("txtImeDobavuvac"), *name);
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
  cyr::setCaption(headCaption_, reviewCaption(totals_.count));
  if (!totals_.soDdv.isZero()) {
    const Money shown[] = {totals_.bezDdv, totals_.ddv, totals_.soDdv};
    for (int i = 0; i < 3; ++i) cyr::setCaption(findChild<QLabel*>(kTotalLabels[i]), value::amount(shown[i]));
    totalsRow_->setVisible(true);
  }
  linesModel_->clearRows();
  cyr::setCaption(linesCaption_, " ");
  if (totals_.count > 0) {
    btn("cmdPecati")->setEnabled(true);
    head_->setFocus();
  }
}

void FrmFaktPregled::prikaziDokument() {
  if (totals_.soDdv.isZero()) return;
  const QModelIndex cur = head_->currentIndex().isValid() ? head_->currentIndex() : headModel_->index(0, 0);
  if (!cur.isValid()) return;
  setDocButtons(true);
  btn("cmdFaktura")->setEnabled(vidDok() > 39);
  const QSqlRecord rec = headModel_->record(cur.row());
  shown_ = rec.value("magBrojDok").toString();
  shownDate_ = value::dateFromDb(rec.value("magDatum"));
  box("txtSifPartner")->setText(rec.value("magPartner").toString());
  kit::setText(box("txtImePartner"), rec.value("Dobavuvac").toString());
  const SqlQuery l = reviewLinesQuery(magacin(), vidDok(), shown_);
  reportResult(linesModel_->show(bazaFirma(), {l.sql, l.values}));
  arrange(lines_, kLinesShownOrder);
  lines_->setColumnHidden(kLinesHidden, true);
  cyr::setCaption(linesCaption_, QString("prika`an e dokumentot: %1 / %2 - %3")
                                     .arg(box("txtSifMag")->text(), box("txtVidDok")->text(), shown_));
}

void FrmFaktPregled::brisi() {
  const WarehouseDocKey key{magacin(), vidDok(), shown_};
  const Result right = checkRight(firma().DozvoliKorisnik, key.vidDok, Level::Brisenje);
  if (!right) {
    reportResult(right);
    return;
  }
  if (askYesNo(deleteQuestion(key))) reportResult(deleteDocument(bazaFirma(), firma().DozvoliKorisnik, key));
  presmetaj();
  for (const char* n : {"cmdBrisi", "cmdPromena", "cmdKopiraj"}) btn(n)->setEnabled(false);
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
