#include "warehouse/ui/frmprodprimag.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableView>

#include <array>

#include "common/core/captions.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/paged_rows_model.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/totals_row.h"
#include "common/ui/windows.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"

namespace dx::warehouse {

namespace kit = materials::kit;

// The bills, a page at a time.
class BillRowsModel : public PagedRowsModel<BillRows> {
 public:
  using PagedRowsModel::PagedRowsModel;
  // Runs `change` on the rows between a reset of the grid.
  template <class F>
  void reload(F change) {
    beginResetModel();
    change();
    endResetModel();
  }
  int columnCount(const QModelIndex& = {}) const override { return 12; }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const BillRow& b = rows_.rows()[i.row()];
    const bool amount = (i.column() >= 2 && i.column() <= 6) || i.column() == 11;
    if (role == Qt::TextAlignmentRole)
      return int((amount || i.column() == 7 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    auto shown = [](Money m) { return " " + value::amount(m); };
    switch (i.column()) {
      case 0: return cyr::toDisplay(b.broj);
      case 1: return value::date(b.datum);
      case 2: return shown(b.nabavna);
      case 3: return shown(b.razlika);
      case 4: return shown(b.bezDdv);
      case 5: return shown(b.ddv);
      case 6: return shown(b.prodazna);
      case 7: return QString::number(b.partner);
      case 8: return cyr::toDisplay(b.dobavuvac);
      case 9: return value::date(b.dospeva);
      case 10: return cyr::toDisplay(b.deviza);
      case 11: return shown(b.devizna);
    }
    return {};
  }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    static const char* const kTitles[] = {" dokument",          "     datum",        "    nabavna (660)",
                                          " razlika vo cena",   "  prod. - ddv(751)", "           ddv (260)",
                                          "prod. + ddv (120)",  "  del.",             " partner",
                                          "   dospeva",         "deviza",             "devizna cena"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 12) return cyr::toDisplay(kTitles[s]);
    return PagedRowsModel::headerData(s, o, role);
  }
};

namespace {

using namespace materials::table;
using namespace materials::review;

constexpr DocReviewLook kBillReviewLook{FrmProdPriMag::kName, FrmProdPriMag::kTitle, Caller::FaktPreglMat, 15,
                                        NameLookUp::BlankAsZero, "matBrojDok", false};

constexpr Control kBillHead[] = {
    {Label, "lblProdavnica", "prodavnica:", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdDel1", "...", 0, 2},
    {NameBox, "txtImeMag", "Ime na magacinot", 0, 3, 1, 2, ReadOnly},
    {Box, "txtVidDok", "", 0, 5, 1, 1, Hidden},
    {Label, "lblPeriod", "Period ", 1, 0},
    {Box, "txtDatPoc", "Vnesi poceten datum", 1, 1},
    {Label, "lblDo", "do", 1, 2},
    {Box, "txtDatZav", "Vnesi kraen datum", 1, 3},
};

constexpr Control kBillButtons[] = {
    {Button, "cmdBrisi", "izbri{i", 0, 0, 1, 1, Disabled},
    {Button, "cmdPecati", "pregled", 0, 1, 1, 1, Disabled, "Pecatenje na pregledot"},
    {Button, "cmdPlt", "plt ", 0, 2, 1, 1, Disabled},
    {Button, "cmdIspratnica", "ispratnica   magacin -> prodavnica", 0, 3, 1, 2, Disabled, "Pecatenje 1 dokument"},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 0, 6, 1, 1, 0, "Izlez od programot"},
};

// The totals under their columns of the list (nabavna to prod. + ddv),
// hidden until a list has a sale value.
constexpr ReviewTotal kBillTotals[] = {
    {"lblNabavna", 2}, {"lblRazlika", 3}, {"lblBezDDV", 4}, {"lblDDV", 5}, {"lblProdazna", 6}};

constexpr std::pair<const char*, CellFormat> kBillLineColumns[] = {{"  #", CellFormat::Code},
                                                                   {" artikal", CellFormat::Plain},
                                                                   {"  opis", CellFormat::Plain},
                                                                   {"edm", CellFormat::Plain},
                                                                   {"     koli~ina", CellFormat::Quantity},
                                                                   {"     nab.cena", CellFormat::Amount},
                                                                   {"    prod-ddv", CellFormat::Amount},
                                                                   {"          ddv", CellFormat::Amount},
                                                                   {"    cena+ddv", CellFormat::Amount},
                                                                   {"deviza", CellFormat::Plain},
                                                                   {"devizna cena", CellFormat::Amount}};

constexpr ReviewGridsDef kBillGrids{.lineColumns = kBillLineColumns,
                                    .totals = kBillTotals,
                                    .headStretch = 3,
                                    .linesStretch = 2,
                                    .linesWholeRows = true};

constexpr EnterStep kBillEnterChain[] = {
    {"txtSifMag", "txtDatPoc", true}, {"txtDatPoc", "txtDatZav"}, {"txtDatZav", "cmdPrikazi"}};

// The filter of no bill: the grids open empty.
BillFilter noBillsFilter() { return {99999, QDate(1, 1, 1), QDate(1, 1, 1), BillOrder::Number}; }

}  // namespace

FrmProdPriMag::FrmProdPriMag(QWidget* parent) : DocReview(kBillReviewLook, parent), rows_() {
  auto* g = new QGridLayout(this);
  materials::controls::Controls made;
  auto* head = new QGridLayout;
  materials::controls::place(this, head, kBillHead, 0, made);
  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  cyr::setCaption(frame, "podred.po");
  frame->setToolTip(cyr::toDisplay("Odberi kriterium za podreduvanje na pregledot"));
  auto* fl = new QHBoxLayout(frame);
  optDokument_ = new QRadioButton(frame);
  optDokument_->setObjectName("optDokument");
  cyr::setCaption(optDokument_, "dokum.");
  optDatum_ = new QRadioButton(frame);
  optDatum_->setObjectName("optDatum");
  cyr::setCaption(optDatum_, "datum");
  fl->addWidget(optDokument_);
  fl->addWidget(optDatum_);
  optDokument_->setChecked(true);
  head->addWidget(frame, 0, 6, 2, 1);
  QPushButton* cmdPrikazi = kit::button(this, "cmdPrikazi", "prika`i");
  cmdPrikazi->setToolTip(cyr::toDisplay("Prikaz samo na izbranite ceni"));
  head->addWidget(cmdPrikazi, 1, 7);
  head->setColumnStretch(4, 1);
  g->addLayout(head, 0, 0);

  billsModel_ = new BillRowsModel(rows_, this);
  ReviewPlace at{g, 1, 1};
  addGrids(kBillGrids, at, made, nullptr, billsModel_);
  head_->setMinimumHeight(3375 / 15);
  lines_->setMinimumHeight(2535 / 15);
  for (const ReviewTotal& t : kBillTotals) {
    auto* l = findChild<QLabel*>(t.label);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
  }

  auto* buttons = new QGridLayout;
  materials::controls::place(this, buttons, kBillButtons, 0, made);
  buttons->setColumnStretch(5, 1);
  g->addLayout(buttons, at.row, 0);

  chainKeys(kBillEnterChain);
  lookUpOnEnter(box("txtDatPoc"), ReviewCode::Store);
  focus::onEnter(cmdPrikazi, [this] {
    const QString t = box("txtSifMag")->text().trimmed();
    if (t.isEmpty() || value::readWhole(t) == 0) lookUp(ReviewCode::Store);
  });
  checkDatesOnLeave();

  pickOnClick(made.button("cmdDel1"), 15, "frmDelobj1");
  wireReview();
  connect(btn("cmdPecati"), &QPushButton::clicked, this, [this] { print(0); });
  connect(btn("cmdPlt"), &QPushButton::clicked, this, [this] { print(1); });
  connect(btn("cmdIspratnica"), &QPushButton::clicked, this, [this] { print(2); });

  box("txtSifMag")->setText("1");
  box("txtVidDok")->setText("47");
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  billsModel_->reload([this] { rows_.clear(); });
  kit::holdsDocColumns(this);
  placeTopLeft(this, 11565, 8175);
}

void FrmProdPriMag::prikazi() {
  // Nothing is read while a box holds what the list cannot take.
  const std::optional<qint64> store = value::readWhole(box("txtSifMag")->text().trimmed());
  if (!store) {
    msgBox(kMsgNoStore, MsgIcon::Information);
    focus::moveFocus(box("txtSifMag"));
    return;
  }
  BillFilter f;
  if (!readPeriod(f.od, f.doDatum)) return;
  f.magacin = int(*store);
  f.order = optDatum_->isChecked() ? BillOrder::Date : BillOrder::Number;
  setCursor(Qt::WaitCursor);
  totalsRow_->setVisible(false);
  enable({"cmdPlt", "cmdIspratnica", "cmdBrisi"}, false);
  const kit::Looked name = nameInto(kit::kSqlStore, box("txtSifMag")->text(), "txtImeMag");
  if (name == kit::Looked::Failed) {  // told once; the list is not read
    unsetCursor();
    return;
  }
  if (name == kit::Looked::Missing) msgBox(kMsgNoStore, MsgIcon::Information);
  filter_ = f;
  haveQuery_ = true;
  presmetaj();
  unsetCursor();
}

// The list of the held query again: its bills, count and totals.
void FrmProdPriMag::presmetaj() {
  const ResultOf<BillTotals> t = haveQuery_ ? billTotals(bazaFirma(), filter_) : ResultOf<BillTotals>::okWith({});
  totals_ = t ? t.value : BillTotals{};
  Result read = t;
  billsModel_->reload([&] {
    if (read) read = rows_.open(bazaFirma(), haveQuery_ ? filter_ : noBillsFilter());
    if (!read) rows_.clear();
  });
  if (!read) reportResult(read);
  showListCaption(totals_.count);
  if (!totals_.prodazna.isZero())
    showTotals(std::array{totals_.nabavna, totals_.razlika, totals_.bezDdv, totals_.ddv, totals_.prodazna});
  clearLines();
  if (totals_.count > 0) {
    btn("cmdPecati")->setEnabled(true);
    head_->setCurrentIndex(billsModel_->index(0, 0));
    head_->setFocus();
  }
}

void FrmProdPriMag::prikaziDokument() {
  if (totals_.prodazna.isZero()) return;
  const QModelIndex cur = pickedRow();
  if (!cur.isValid() || cur.row() >= int(rows_.rows().size())) return;
  enable({"cmdPlt", "cmdIspratnica", "cmdBrisi"}, true);
  const BillRow& b = rows_.rows()[cur.row()];
  shown_ = b.broj;
  pickedPartner_ = b.partner;
  // The bill belongs to the store the list was read for.
  pickedStore_ = filter_.magacin;
  reportResult(docLines_->show(bazaFirma(), billLinesQuery(pickedStore_, shown_)));
  for (int col = 11; col < docLines_->columnCount(); ++col) lines_->setColumnHidden(col, true);
  showLinesCaption(QString::number(pickedStore_), QString::number(kKindShopBill));
}

void FrmProdPriMag::brisi() {
  bool deleted = false;
  if (askYesNo(QString("Dali sakate da go izbrisete prikazaniot dokument  %1/%2-'%3' ?")
                   .arg(pickedStore_)
                   .arg(kKindShopBill)
                   .arg(shown_))) {
    deleted = reportResult(deleteBill(bazaFirma(), firma().DozvoliKorisnik, pickedStore_, shown_,
                                      firma().ProfilFirma));
  }
  presmetaj();
  btn("cmdBrisi")->setEnabled(false);
  // The prints of one bill have nothing left to print.
  if (deleted)
    for (const char* n : {"cmdPlt", "cmdIspratnica"}) btn(n)->setEnabled(false);
}

report::Params FrmProdPriMag::polniNaslov(int kind) {
  if (shown_.isEmpty()) shown_ = " ";
  // The list takes the store in the box; a bill's prints, its own.
  const qint64 store =
      kind == 0 ? value::readWhole(box("txtSifMag")->text().trimmed()).value_or(0) : qint64(pickedStore_);
  report::Params p{{"Datum1", value::readDate(box("txtDatPoc")->text())},
                   {"Datum2", value::readDate(box("txtDatZav")->text())},
                   {"Broj1", store},
                   {"Broj2", kKindShopBill},
                   {"Broj6", 0}};
  auto add = [&p](const char* c, const QVariant& v) { p.emplace_back(c, v); };
  // The company: the first partner in key order.
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT dobIme1, dobAdresa, dobDanBroj, dobTelefon, dobFaks, dobZiro, dobBanka, dobMesto "
                     "FROM dDobkup ORDER BY dobKluc");
  const bool company = q.next();
  auto co = [&q](int i) { return q.value(i).toString(); };
  switch (kind) {
    case 0:
      add("Broj3", 10);
      add("Broj4", 1);
      add("Broj7", 0);
      add("Tekst1", kit::text(box("txtImeMag")));
      add("Tekst2", "Smetka od Magacin");
      add("Tekst3", "Prodavnica pri Magacin");
      add("Tekst6", " ");
      add("Tekst7", shown_);
      break;
    case 1:
      add("Broj3", 10);
      add("Broj4", 1);
      add("Broj7", 0);
      add("Tekst1", kit::text(box("txtImeMag")));
      add("Tekst2", "Smetka od Magacin");
      add("Tekst3", company ? co(2) : QString("Prodavnica pri Magacin"));
      add("Tekst6", company ? co(0) : QString(" "));
      if (company) {
        add("Tekst4", co(1));
        add("Tekst5", co(7));
      }
      add("Tekst7", shown_);
      break;
    default:
      add("Broj3", pickedPartner_);
      add("Broj4", kKindShopBill);
      add("Broj5", kKindShopBill);
      add("Tekst1", company ? co(0) : QString("Magacin"));
      add("Tekst2", company ? co(1) : QString("Ispratnica kon Prodavnica"));
      add("Tekst3", company ? co(2) : QString("Razni kupuva~i"));
      add("Tekst6", company ? co(5) : QString(" "));
      if (company) {
        add("Broj7", q.value(6).toLongLong());
        add("Tekst4", co(3));
        add("Tekst5", co(4));
      }
      add("Tekst7", shown_.left(20));
      break;
  }
  return p;
}

void FrmProdPriMag::print(int kind) {
  if (kind == 0) {
    // The list prints the boxes as they stand: they must hold a store and dates.
    if (!value::readWhole(box("txtSifMag")->text().trimmed())) {
      msgBox(kMsgNoStore, MsgIcon::Information);
      return;
    }
    for (auto [n, prefix] : {std::pair{"txtDatPoc", kPrefixPocetenDatum}, {"txtDatZav", kPrefixKraenDatum}})
      if (!value::readDate(box(n)->text()).isValid()) {
        ProveriDatum(box(n)->text(), prefix, box(n));
        return;
      }
  }
  report::Launch l =
      report::Launch::forSession(kind == 0 ? kTemplateList : kind == 1 ? kTemplatePlt : kTemplateDispatch);
  l.dataFiles[0] = report::companyData();
  l.naslov = polniNaslov(kind);
  if (kind == 0) {
    l.sortFields[0] = optDatum_->isChecked() ? "+{Dmater.matDatum}" : "+{Dmater.matBrojDok}";
    l.formula = kFormulaList;
  } else {
    l.sortFields[0] = "+{Dmater.matStavka}";
    l.formula = kFormulaBill;
  }
  report::showReport(l, this);
}

void registerBillReviewWindow() {
  registerWindow(FrmProdPriMag::kName, [] { return new FrmProdPriMag; });
}

}  // namespace dx::warehouse
