#include "warehouse/ui/frmprodprimag.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableView>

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

using materials::controls::Control;
using enum materials::controls::Kind;
using materials::controls::Disabled;
using materials::controls::Hidden;
using materials::controls::ReadOnly;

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

const char* const kBillTotalLabels[] = {"lblNabavna", "lblRazlika", "lblBezDDV", "lblDDV", "lblProdazna"};
constexpr int kFirstBillTotalColumn = 2;

// The filter of no bill: the grids open empty.
BillFilter noBillsFilter() { return {99999, QDate(1, 1, 1), QDate(1, 1, 1), BillOrder::Number}; }

}  // namespace

FrmProdPriMag::FrmProdPriMag(QWidget* parent) : QWidget(parent), rows_() {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  using kit::label;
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

  billsCaption_ = label(this, "lblGlava", " ");
  g->addWidget(billsCaption_, 1, 0);
  bills_ = kit::readOnlyGrid(this, "DbGrid1", true);
  billsModel_ = new BillRowsModel(rows_, this);
  bills_->setModel(billsModel_);
  bills_->setMinimumHeight(3375 / 15);
  g->addWidget(bills_, 2, 0);
  g->setRowStretch(2, 3);

  // The totals under their columns of the list (nabavna to prod. + ddv),
  // hidden until a list has a sale value.
  std::vector<std::pair<int, QWidget*>> totals;
  int c = kFirstBillTotalColumn;
  for (const char* n : kBillTotalLabels) {
    QLabel* l = label(this, n, "0,00");
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    totals.push_back({c++, l});
  }
  totalsRow_ = totalsUnderColumns(bills_, label(this, "lblVkupno", "vkupno"), totals);
  totalsRow_->setVisible(false);
  g->addWidget(totalsRow_, 3, 0);

  linesCaption_ = label(this, "lblStavki", " ");
  g->addWidget(linesCaption_, 4, 0);
  lines_ = kit::readOnlyGrid(this, "DbGrid2", true);
  linesModel_ = new materials::DocGridModel(this);
  using F = materials::CellFormat;
  linesModel_->setColumns({{"  #", F::Code},
                           {" artikal", F::Plain},
                           {"  opis", F::Plain},
                           {"edm", F::Plain},
                           {"     koli~ina", F::Quantity},
                           {"     nab.cena", F::Amount},
                           {"    prod-ddv", F::Amount},
                           {"          ddv", F::Amount},
                           {"    cena+ddv", F::Amount},
                           {"deviza", F::Plain},
                           {"devizna cena", F::Amount}});
  lines_->setModel(linesModel_);
  lines_->setMinimumHeight(2535 / 15);
  g->addWidget(lines_, 5, 0);
  g->setRowStretch(5, 2);

  auto* buttons = new QGridLayout;
  materials::controls::place(this, buttons, kBillButtons, 0, made);
  buttons->setColumnStretch(5, 1);
  g->addLayout(buttons, 6, 0);

  QLineEdit* sifMag = made.box("txtSifMag");
  QLineEdit* datPoc = made.box("txtDatPoc");
  QLineEdit* datZav = made.box("txtDatZav");
  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = datPoc;
  setKeyRule(sifMag, digits);
  setKeyRule(datPoc, KeyRule::enterOnly(datZav));
  setKeyRule(datZav, KeyRule::enterOnly(cmdPrikazi));
  focus::onEnter(datPoc, [this] { storeLookUp(); });
  focus::onEnter(cmdPrikazi, [this] {
    const QString t = box("txtSifMag")->text().trimmed();
    if (t.isEmpty() || value::readWhole(t) == 0) storeLookUp();
  });
  focus::onLeave(datPoc, [datPoc] { ProveriDatum(datPoc->text(), kPrefixPocetenDatum, datPoc); });
  focus::onLeave(datZav, [datZav] { ProveriDatum(datZav->text(), kPrefixKraenDatum, datZav); });

  connect(made.button("cmdDel1"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::FaktPreglMat, 15, "frmDelobj1", this); });
  connect(cmdPrikazi, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(btn("cmdBrisi"), &QPushButton::clicked, this, [this] { brisi(); });
  connect(btn("cmdPecati"), &QPushButton::clicked, this, [this] { print(0); });
  connect(btn("cmdPlt"), &QPushButton::clicked, this, [this] { print(1); });
  connect(btn("cmdIspratnica"), &QPushButton::clicked, this, [this] { print(2); });
  connect(btn("cmdIzlez"), &QPushButton::clicked, this, [this] { close(); });
  installPickKeys(bills_, [this] { prikaziDokum(); });

  sifMag->setText("1");
  made.box("txtVidDok")->setText("47");
  datPoc->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  datZav->setText(value::date(firma().RabotenDatum));
  billsModel_->reload([this] { rows_.clear(); });
  kit::holdsDocColumns(this);
  placeTopLeft(this, 11565, 8175);
}

FrmProdPriMag::~FrmProdPriMag() = default;

QLineEdit* FrmProdPriMag::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* FrmProdPriMag::btn(const char* n) const { return findChild<QPushButton*>(n); }

// An empty store box becomes 0; a store shows its name, any other code
// opens the store list.
bool FrmProdPriMag::storeLookUp() {
  if (box("txtSifMag")->text().trimmed().isEmpty()) box("txtSifMag")->setText("0");
  if (const auto name = kit::nameOf(kit::kSqlStore, box("txtSifMag")->text())) {
    kit::setText(box("txtImeMag"), *name);
    return true;
  }
  requestPick(Caller::FaktPreglMat, 15, "frmDelobj1", this);
  return false;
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
  f.od = value::readDate(box("txtDatPoc")->text());
  if (!f.od.isValid()) {
    ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc"));
    return;
  }
  f.doDatum = value::readDate(box("txtDatZav")->text());
  if (!f.doDatum.isValid()) {
    ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav"));
    return;
  }
  f.magacin = int(*store);
  f.order = optDatum_->isChecked() ? BillOrder::Date : BillOrder::Number;
  setCursor(Qt::WaitCursor);
  totalsRow_->setVisible(false);
  for (const char* n : {"cmdPlt", "cmdIspratnica", "cmdBrisi"}) btn(n)->setEnabled(false);
  if (const auto name = kit::nameOf(kit::kSqlStore, box("txtSifMag")->text()))
    kit::setText(box("txtImeMag"), *name);
  else
    msgBox(kMsgNoStore, MsgIcon::Information);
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
  cyr::setCaption(billsCaption_, QString("za da prika`ete nekoj dokument kliknete 2 pati na nego "
                                         "        vkupno selektirani dokumenti: %1")
                                     .arg(totals_.count));
  if (!totals_.prodazna.isZero()) {
    const Money shown[] = {totals_.nabavna, totals_.razlika, totals_.bezDdv, totals_.ddv, totals_.prodazna};
    for (int i = 0; i < 5; ++i) cyr::setCaption(findChild<QLabel*>(kBillTotalLabels[i]), value::amount(shown[i]));
    totalsRow_->setVisible(true);
  }
  linesModel_->clearRows();
  cyr::setCaption(linesCaption_, " ");
  if (totals_.count > 0) {
    btn("cmdPecati")->setEnabled(true);
    bills_->setCurrentIndex(billsModel_->index(0, 0));
    bills_->setFocus();
  }
}

void FrmProdPriMag::prikaziDokum() {
  if (totals_.prodazna.isZero()) return;
  const QModelIndex cur = bills_->currentIndex().isValid() ? bills_->currentIndex() : billsModel_->index(0, 0);
  if (!cur.isValid() || cur.row() >= int(rows_.rows().size())) return;
  for (const char* n : {"cmdPlt", "cmdIspratnica", "cmdBrisi"}) btn(n)->setEnabled(true);
  const BillRow& b = rows_.rows()[cur.row()];
  picked_ = b.broj;
  pickedPartner_ = b.partner;
  // The bill belongs to the store the list was read for.
  pickedStore_ = filter_.magacin;
  reportResult(linesModel_->show(bazaFirma(), billLinesQuery(pickedStore_, picked_)));
  for (int col = 11; col < linesModel_->columnCount(); ++col) lines_->setColumnHidden(col, true);
  cyr::setCaption(linesCaption_,
                  QString("prika`an e dokumentot: %1 / %2 - %3").arg(pickedStore_).arg(kKindShopBill).arg(picked_));
}

void FrmProdPriMag::brisi() {
  bool deleted = false;
  if (askYesNo(QString("Dali sakate da go izbrisete prikazaniot dokument  %1/%2-'%3' ?")
                   .arg(pickedStore_)
                   .arg(kKindShopBill)
                   .arg(picked_))) {
    deleted = reportResult(deleteBill(bazaFirma(), firma().DozvoliKorisnik, pickedStore_, picked_,
                                      firma().ProfilFirma));
  }
  presmetaj();
  btn("cmdBrisi")->setEnabled(false);
  // The prints of one bill have nothing left to print.
  if (deleted)
    for (const char* n : {"cmdPlt", "cmdIspratnica"}) btn(n)->setEnabled(false);
}

report::Params FrmProdPriMag::polniNaslov(int kind) {
  if (picked_.isEmpty()) picked_ = " ";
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
      add("Tekst7", picked_);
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
      add("Tekst7", picked_);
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
      add("Tekst7", picked_.left(20));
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
