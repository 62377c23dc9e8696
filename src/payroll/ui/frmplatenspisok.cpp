#include "payroll/ui/frmplatenspisok.h"
#include "payroll/ui/bank_file_run.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/paged_rows_model.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/totals_row.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "payroll/core/company_data.h"
#include "payroll/ui/month_lines_kit.h"

namespace dx::payroll {

// The grid's lines: the 13 cells of each pay row of the selection.
class PayListModel : public PagedRowsModel<PayListRows> {
 public:
  using PagedRowsModel::PagedRowsModel;
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : kPayListColumns; }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || size_t(i.row()) >= rows_.rows().size()) return {};
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignment(i.column()));
    if (role != Qt::DisplayRole) return {};
    return payListCells(rows_.rows()[size_t(i.row())]).value(i.column());
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    static const char* const kTitles[kPayListColumns] = {
        "dosie",      "ime",          "prezime", "redovna rab.", "boleduvawe",     "neto plata", "zadr{ki",
        "hrana+prev.", "za isplata",  "banka",   "tekovna/{tedna", "del.edinica", "op{tina"};
    if (o == Qt::Horizontal && section >= 0 && section < kPayListColumns) {
      if (role == Qt::DisplayRole) return cyr::toDisplay(QString::fromLatin1(kTitles[section]));
      if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignment(section));
    }
    return PagedRowsModel::headerData(section, o, role);
  }
  static Qt::Alignment alignment(int column) {
    if (column == 1 || column == 2) return Qt::AlignLeft | Qt::AlignVCenter;
    if (column == 11 || column == 12) return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignRight | Qt::AlignVCenter;
  }
};

namespace {

// The column widths of the grid, in twips.
constexpr int kColumnTw[kPayListColumns] = {600, 1100, 1500, 1300, 1300, 1300, 1300, 1300, 1300, 700, 2000, 500, 1200};
constexpr int kPxPerTw = 15;

// The bank file of the selection: every row of it, in its order, handed to
// the bank's layout (the bank key is the selection's; 999, all banks, has
// no layout and writes nothing).
void runBankFileFor(QWidget* parent, const PayListFilter& selection) {
  ResultOf<std::vector<PayListRow>> all = payListAllRows(bazaFirma(), selection);
  if (!reportResult(all)) return;
  std::vector<bank::PayRow> rows;
  rows.reserve(all.value.size());
  for (const PayListRow& r : all.value) rows.push_back(bankRow(r));
  runBankFile(parent, int(selection.banka), selection.key, rows);
}

QLineEdit* listBox(QWidget* parent, const char* name, const char* text, int width, int maxLength) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  b->setMaxLength(maxLength);
  holdsText(b, std::max(maxLength, width / 10) + 1);
  return b;
}

}  // namespace

FrmPlatenSpisok::FrmPlatenSpisok(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kPayListCaption);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* outer = new QVBoxLayout(this);

  // The pay and the bank.
  auto* top = new QHBoxLayout;
  outer->addLayout(top);
  top->addWidget(cyr::label(this, "Label6", "za:"));
  QLineEdit* mesec = listBox(this, "txtMesec", "1", 36, 2);
  QLineEdit* godina = listBox(this, "txtGodina", "2005", 56, 4);
  QLineEdit* broj = listBox(this, "txtBroj", "1", 30, 1);
  top->addWidget(mesec);
  top->addWidget(godina);
  top->addWidget(broj);
  top->addSpacing(24);
  top->addWidget(cyr::label(this, "Label5", "banka"));
  QLineEdit* banka = listBox(this, "txtBanka", "999", 50, 5);
  top->addWidget(banka);
  top->addWidget(cyr::signButton(this, "cmdBanka", "..."));
  QLabel* lblBanka = cyr::label(this, "lblBanka", kPayListAllBanksName);
  lblBanka->setMinimumWidth(260);
  top->addWidget(lblBanka, 1);

  // The order, the payment method, the unit range, the display.
  auto* mid = new QHBoxLayout;
  outer->addLayout(mid);
  auto* frame1 = cyr::frame(this, "Frame1", "podredeni po");
  auto* f1 = new QHBoxLayout(frame1);
  QRadioButton* optVraboten = cyr::option(frame1, "optVraboten", "dosie");
  QRadioButton* optPrezime = cyr::option(frame1, "optPrezime", "prezime");
  QRadioButton* optDelEdinica = cyr::option(frame1, "optDelEdinica", "del.ed.");
  for (QRadioButton* r : {optVraboten, optPrezime, optDelEdinica}) f1->addWidget(r);
  optVraboten->setChecked(true);
  mid->addWidget(frame1);
  auto* frame2 = cyr::frame(this, "Frame2");
  auto* f2 = new QHBoxLayout(frame2);
  QRadioButton* optSite = cyr::option(frame2, "optSite", "site");
  QRadioButton* optGotovo = cyr::option(frame2, "optGotovo", "gotovo");
  QRadioButton* optStedna = cyr::option(frame2, "optStedna", "{tedni");
  QRadioButton* optTekovna = cyr::option(frame2, "optTekovna", "tekovni");
  for (QRadioButton* r : {optSite, optGotovo, optStedna, optTekovna}) f2->addWidget(r);
  optSite->setChecked(true);
  mid->addWidget(frame2);
  mid->addSpacing(12);
  mid->addWidget(cyr::label(this, "Label1", "del. edin."));
  QLineEdit* del1 = listBox(this, "txtDelEd1", "1", 50, 5);
  mid->addWidget(del1);
  mid->addWidget(cyr::signButton(this, "cmdDel1", "..."));
  mid->addWidget(cyr::label(this, "Label2", "do"));
  QLineEdit* del2 = listBox(this, "txtDelEd2", "999", 50, 5);
  mid->addWidget(del2);
  mid->addWidget(cyr::signButton(this, "cmdDel2", "..."));
  mid->addStretch(1);
  QPushButton* cmdPrikazi = cyr::button(this, "cmdPrikazi", "prika`i");
  mid->addWidget(cmdPrikazi);

  // The grid and its totals.
  grid_ = linesGrid(this, "Grid2");
  model_ = new PayListModel(rows_, this);
  grid_->setModel(model_);
  grid_->horizontalHeader()->setStretchLastSection(false);
  for (int c = 0; c < kPayListColumns; ++c) {
    // Each title fits its column.
    const int title = grid_->horizontalHeader()->sectionSizeHint(c);
    int width = std::max(kColumnTw[c] / kPxPerTw, title);
    // An amount column holds the largest total of a pay under it.
    if (c >= 3 && c <= 8) width = std::max(width, grid_->fontMetrics().horizontalAdvance("999,999,999.00") + 10);
    grid_->setColumnWidth(c, width);
  }
  grid_->setMinimumHeight(220);
  outer->addWidget(grid_, 1);
  std::vector<std::pair<int, QWidget*>> totals;
  int column = 3;
  for (const char* name : {"txtRedRab", "txtBoleduv", "txtNetoPlata", "txtZadrski", "txtNadomest", "txtZaIsplata"}) {
    auto* t = new QLineEdit(this);
    t->setObjectName(name);
    t->setText("0.00");
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    holdsText(t, 13);
    totals.push_back({column++, t});
  }
  outer->addWidget(totalsUnderColumns(grid_, cyr::label(this, "Label4", "vkupno:"), totals));

  // The prints, the file, the exit.
  auto* buttons = new QHBoxLayout;
  outer->addLayout(buttons);
  const std::pair<const char*, const char*> kButtons[] = {
      {"cmdPlatenSpisok", "pl.spisok"}, {"cmdKomplet", "komplet."},        {"cmdHrana", "hrana+prev."},
      {"cmdSocijalno", "za socijal."},  {"cmdZaBanka", "za banka"},       {"cmdTutEksel", "Excell Tutunska"},
      {"cmdDisketa", "za banka"}};
  for (auto [name, caption] : kButtons) buttons->addWidget(cyr::button(this, name, caption));
  buttons->addStretch(1);
  buttons->addWidget(cyr::button(this, "cmdIzlezi", kCaptionIzlezi));
  // The bank's own name for its workbook list stays in Latin letters.
  button("cmdTutEksel")->setText("Excell Tutunska");
  button("cmdDisketa")->setToolTip("1-Alfa   3-Tutunska   4-Stopanska  5-Komercijalna   10-IK Banka");
  // The two "za banka" told apart: this one prints the list for the bank,
  // the other writes the bank's file.
  button("cmdZaBanka")->setToolTip(kTipListForBank);

  // The Enter chain and the checks of the boxes.
  setKeyRule(mesec, KeyRule::enterOnly(broj));
  setKeyRule(godina, KeyRule::enterOnly(broj));
  setKeyRule(broj, KeyRule::enterOnly(del1));
  setKeyRule(del1, KeyRule::enterOnly(del2));
  setKeyRule(del2, KeyRule::enterOnly(banka));
  setKeyRule(banka, KeyRule::enterOnly(cmdPrikazi));
  focus::onLeave(mesec, [this] { checkRange("txtMesec", 1, 12, kPayListMsgMonth); });
  focus::onLeave(godina, [this] { checkRange("txtGodina", kPayListFirstYear, kPayListLastYear, kPayListMsgYear); });
  focus::onLeave(broj, [this] { checkRange("txtBroj", 1, 4, kPayListMsgNumber); });
  focus::onLeave(banka, [this] { checkBank(); });
  focus::onEnter(del1, [this] { checkBank(); });
  focus::onEnter(del2, [this] { checkLowUnit(); });
  focus::onEnter(cmdPrikazi, [this] { checkHighUnit(); });
  setTabOrder(mesec, godina);
  setTabOrder(godina, broj);
  setTabOrder(broj, banka);
  setTabOrder(banka, cmdPrikazi);
  setTabOrder(cmdPrikazi, optVraboten);
  setTabOrder(optVraboten, optSite);
  setTabOrder(optSite, del1);
  setTabOrder(del1, del2);

  // The pickers.
  asksList(button("cmdDel1"), Caller::Opsto, kPickUnitLow, "frmDelEdinici1", this);
  asksList(button("cmdDel2"), Caller::Opsto, kPickUnitHigh, "frmDelEdinici1", this);
  asksList(button("cmdBanka"), Caller::Opsto, kPickBank, "frmBanka1", this);

  // A display at once for every option.
  for (QRadioButton* r : {optVraboten, optPrezime, optDelEdinica, optSite, optGotovo, optStedna, optTekovna})
    connect(r, &QRadioButton::clicked, this, [this] { prikazi(); });
  connect(cmdPrikazi, &QPushButton::clicked, this, [this] { this->prikazi(); });
  connect(button("cmdPlatenSpisok"), &QPushButton::clicked, this, [this] { print(PayListPrint::PlatenSpisok); });
  connect(button("cmdKomplet"), &QPushButton::clicked, this, [this] { print(PayListPrint::Komplet); });
  connect(button("cmdHrana"), &QPushButton::clicked, this, [this] { print(PayListPrint::HranaPrevoz); });
  connect(button("cmdSocijalno"), &QPushButton::clicked, this, [this] { print(PayListPrint::Socijalno); });
  connect(button("cmdZaBanka"), &QPushButton::clicked, this, [this] { print(PayListPrint::ZaBanka); });
  connect(button("cmdTutEksel"), &QPushButton::clicked, this, [this] { print(PayListPrint::Tutunska); });
  connect(button("cmdDisketa"), &QPushButton::clicked, this, [this] { writeBankFile(); });
  connect(button("cmdIzlezi"), &QPushButton::clicked, this, [this] { close(); });
  escPresses(this, button("cmdIzlezi"));

  // Opening: the look-up sets, the work date's month and year.
  const QSqlDatabase db = bazaFirma();
  if (auto u = payListUnitKeys(db)) units_ = u.value;
  else reportResult(u);
  if (auto b = readBankNames(db)) banks_ = b.value;
  else reportResult(b);
  const QDate d = firma().RabotenDatum.isValid() ? firma().RabotenDatum : QDate::currentDate();
  mesec->setText(QString::number(d.month()));
  godina->setText(QString::number(d.year()));
  placeCentered(this, 11460, 7970);
  focus::moveFocusLater(mesec);
}

FrmPlatenSpisok::~FrmPlatenSpisok() {
  const auto code = firma().caller(Caller::Opsto);
  if (code == kPickUnitLow || code == kPickUnitHigh) firma().caller(Caller::Opsto) = 0;
}

QLineEdit* FrmPlatenSpisok::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* FrmPlatenSpisok::button(const char* n) const { return findChild<QPushButton*>(n); }
QRadioButton* FrmPlatenSpisok::option(const char* n) const { return findChild<QRadioButton*>(n); }
QLabel* FrmPlatenSpisok::label(const char* n) const { return findChild<QLabel*>(n); }

int FrmPlatenSpisok::methodOfOptions() const {
  if (option("optTekovna")->isChecked()) return kMethodTekovna;
  if (option("optStedna")->isChecked()) return kMethodStedna;
  if (option("optGotovo")->isChecked()) return kMethodGotovo;
  return kAllMethods;
}

PayListOrder FrmPlatenSpisok::orderOfOptions() const {
  if (option("optPrezime")->isChecked()) return PayListOrder::Prezime;
  if (option("optDelEdinica")->isChecked()) return PayListOrder::DelEdinica;
  return PayListOrder::Vraboten;
}

PayListFilter FrmPlatenSpisok::filterOfBoxes() const {
  PayListFilter f;
  f.key = {int(value::leadingWhole(box("txtGodina")->text())), int(value::leadingWhole(box("txtMesec")->text())),
           int(value::leadingWhole(box("txtBroj")->text()))};
  f.delEd1 = value::leadingWhole(box("txtDelEd1")->text());
  f.delEd2 = value::leadingWhole(box("txtDelEd2")->text());
  f.banka = value::leadingWhole(box("txtBanka")->text());
  f.nacin = methodOfOptions();
  f.order = orderOfOptions();
  return f;
}

bool FrmPlatenSpisok::checkRange(const char* name, int lo, int hi, const char* message) {
  QLineEdit* b = box(name);
  if (b->text().trimmed().isEmpty()) b->setText("0");
  const std::optional<qint64> v = value::readWhole(b->text());
  if (v && *v >= lo && *v <= hi) return true;
  msgBox(message, MsgIcon::Information);
  focus::keepFocus(b);
  return false;
}

void FrmPlatenSpisok::checkBank() {
  QLineEdit* b = box("txtBanka");
  if (b->text().trimmed().isEmpty()) b->setText(QString::number(kAllBanks));
  if (value::leadingWhole(b->text()) == kAllBanks) {
    // Every bank: the label says so again, for the display and the prints.
    cyr::setCaption(label("lblBanka"), kPayListAllBanksName);
    return;
  }
  if (banks_.empty()) return;
  if (const std::optional<QString> name = bankNameOf(banks_, b->text().trimmed())) {
    cyr::setCaption(label("lblBanka"), *name);
    return;
  }
  requestPick(Caller::Opsto, kPickBank, "frmBanka1", this);
}

bool FrmPlatenSpisok::unitKnown(qint64 key) const {
  return units_.empty() || std::binary_search(units_.begin(), units_.end(), key);
}

void FrmPlatenSpisok::checkLowUnit() {
  QLineEdit* b = box("txtDelEd1");
  if (b->text().trimmed().isEmpty()) b->setText("1");
  if (!unitKnown(value::leadingWhole(b->text()))) requestPick(Caller::Opsto, kPickUnitLow, "frmDelEdinici1", this);
}

void FrmPlatenSpisok::checkHighUnit() {
  const qint64 key = value::leadingWhole(box("txtDelEd2")->text());
  if (key < 999 && !unitKnown(key)) requestPick(Caller::Opsto, kPickUnitHigh, "frmDelEdinici1", this);
}

void FrmPlatenSpisok::prikazi() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const PayListFilter f = filterOfBoxes();
  nacin_ = f.nacin;
  const QSqlDatabase db = bazaFirma();
  const Result r = rows_.open(db, f);
  model_->reload();
  const ResultOf<PayListTotals> t = payListTotals(db, f);
  const PayListTotals shown = t ? t.value.rounded() : PayListTotals{};
  const std::pair<const char*, Money> boxes[] = {{"txtRedRab", shown.redRab},   {"txtBoleduv", shown.boleduv},
                                                 {"txtNetoPlata", shown.netoPlata}, {"txtZadrski", shown.zadrski},
                                                 {"txtNadomest", shown.nadomest}, {"txtZaIsplata", shown.zaIsplata}};
  for (auto [name, m] : boxes) box(name)->setText(value::amount(m));
  if (!rows_.rows().empty()) grid_->selectRow(0);
  QApplication::restoreOverrideCursor();
  if (!r) reportResult(r);
  else if (!t) reportResult(t);
}

void FrmPlatenSpisok::print(PayListPrint p) {
  if (const std::optional<KindQuestion> q = kindQuestion(p)) {
    const std::optional<int> k = payroll::kindOfPayment(inputBox(q->prompt, q->title, "1"));
    if (!k) {
      msgBox(kPayListMsgKind, MsgIcon::Information);
      return;
    }
    vid_ = *k;
  }
  PayListPrintState s;
  s.mesec = int(value::leadingWhole(box("txtMesec")->text()));
  s.godina = int(value::leadingWhole(box("txtGodina")->text()));
  s.broj = int(value::leadingWhole(box("txtBroj")->text()));
  s.delEd1 = value::leadingWhole(box("txtDelEd1")->text());
  s.delEd2 = value::leadingWhole(box("txtDelEd2")->text());
  s.banka = value::leadingWhole(box("txtBanka")->text());
  // Before the first display the method the options show.
  s.nacin = nacin_ != 0 ? nacin_ : methodOfOptions();
  s.bankName = cyr::caption(label("lblBanka"));
  s.vidIsplata = vid_;
  report::showReport(payListPrintLaunch(p, s), this);
}

void FrmPlatenSpisok::writeBankFile() {
  prikazi();
  runBankFileFor(this, rows_.filter());
}

}  // namespace dx::payroll
