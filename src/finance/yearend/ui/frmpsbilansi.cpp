#include "finance/yearend/ui/frmpsbilansi.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/company_lists.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "finance/core/journal_table.h"
#include "finance/ui/journal_ui.h"
#include "finance/yearend/core/statement_export.h"
#include "finance/yearend/core/statement_workbook.h"

namespace dx::yearend {

using finance::box;
using finance::button;
using finance::label;

namespace {

struct ComputedColumn {
  const char* caption;
  int widthTw;
};
const ComputedColumn kComputedColumns[] = {
    {"AOP", 700}, {"opis", 5200}, {"zabele{ka", 1100}, {"tekovna godina", 2300}, {"prethodna godina", 2300}};

std::optional<qint64> unitOf(const QString& text) {
  const std::optional<qint64> n = value::readWhole(text.trimmed());
  if (!n || *n < 0 || *n > 9999) return std::nullopt;
  return n;
}

}  // namespace

// The rows of datBilansi after a computation; the note column takes the
// numbers the user types.
class ComputedModel : public QAbstractTableModel {
 public:
  explicit ComputedModel(QObject* parent) : QAbstractTableModel(parent) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(rows_.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 5; }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 5)
      return cyr::toDisplay(QString::fromLatin1(kComputedColumns[s].caption));
    return QAbstractTableModel::headerData(s, o, role);
  }
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    return i.column() == 2 ? f | Qt::ItemIsEditable : f;
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const ComputedRow& r = rows_[i.row()];
    if (role == Qt::TextAlignmentRole)
      return QVariant::fromValue((i.column() == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    switch (i.column()) {
      case 0: return QString::number(r.aop);
      case 1: return cyr::toDisplay(r.opis);
      case 2: return r.note > 0 ? QString::number(static_cast<qint64>(r.note)) : (role == Qt::EditRole ? "" : "0");
      case 3: return value::amount(r.current);
      case 4: return r.previous ? value::amount(*r.previous) : QString();
    }
    return {};
  }
  bool setData(const QModelIndex& i, const QVariant& v, int role) override {
    if (role != Qt::EditRole || i.column() != 2 || i.row() >= rowCount()) return false;
    const Result r = setNoteNumber(bazaNaslov(), rows_[i.row()].aop, v.toString());
    if (!reportResult(r)) return false;
    rows_[i.row()].note = value::readWhole(v.toString().trimmed()).value_or(0);
    emit dataChanged(i, i);
    return true;
  }
  void reload() {
    beginResetModel();
    rows_.clear();
    ResultOf<std::vector<ComputedRow>> r = readComputedStatement(bazaNaslov());
    if (reportResult(r)) rows_ = std::move(r.value);
    endResetModel();
  }
  void clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
  }

 private:
  std::vector<ComputedRow> rows_;
};

FrmPSbilansi::FrmPSbilansi(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kStatementCaption);

  txtVidBilans_ = box(this, "txtVidBilans", 3, " ", Qt::AlignRight);
  cmdVidnal1_ = button(this, "cmdVidnal1", "...");
  txtImeNalog_ = finance::textBox(this, "txtImeNalog", 30);
  txtDatPoc_ = periodBox(this, "txtDatPoc", 3, kMsgBadStart);
  txtDatZav_ = periodBox(this, "txtDatZav", 1, kMsgBadEnd);
  txtDel1_ = box(this, "txtDel1", 4, "0", Qt::AlignRight);
  cmdDel1_ = button(this, "cmdDel1", "...");
  txtDel2_ = box(this, "txtDel2", 4, "9999", Qt::AlignRight);
  cmdDel2_ = button(this, "cmdDel2", "...");
  txtProcDanok_ = box(this, "txtProcDanok", 6, "10", Qt::AlignRight);
  optPromet_ = cyr::option(this, "optPromet", "promet");
  optDobivka_ = cyr::option(this, "optDobivka", "dobivka");
  txtFirma_ = box(this, "txtFirma", 260);
  txtFirma_->setReadOnly(true);
  cmdPrikazi_ = button(this, "cmdPrikazi", "prika`i");
  cmdPecNalog_ = button(this, "cmdPecNalog", "pe~ati");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");

  years_ = new CompanyLists(this, [this](const QString& p) { showCompanyPath(txtFirma_, p); });
  years_->folders()->setObjectName("Dir2");
  years_->files()->setObjectName("filDatoteki2");
  // The previous years of the same company: the first three letters of its code.
  years_->setNamePrefix(companyCodeOf(firma().PatekaFirma).left(3));
  years_->showFolder(yearFolder(firma().AktivnaGodina - 1));
  // A company in its first year has no previous year to choose.
  chkBezPrethodna_ = new QCheckBox(this);
  chkBezPrethodna_->setObjectName("chkBezPrethodna");
  cyr::setCaption(chkBezPrethodna_, kNoPreviousYearChoice);
  connect(chkBezPrethodna_, &QCheckBox::toggled, this, [this](bool none) {
    years_->folders()->setEnabled(!none);
    years_->files()->setEnabled(!none);
    if (none) txtFirma_->clear();
  });

  model_ = new ComputedModel(this);
  grid_ = new QTableView(this);
  grid_->setObjectName("DBGrid2");
  grid_->setModel(model_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  grid_->verticalHeader()->hide();
  std::vector<int> widths;
  for (const ComputedColumn& c : kComputedColumns) widths.push_back(c.widthTw);
  setColumnWidthsTw(grid_, widths);

  auto* main = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* head = new QGridLayout;
  finance::codeRow(head, 0, label(this, "Label1", "Vid bilans"), txtVidBilans_, cmdVidnal1_, txtImeNalog_, 3);
  head->addWidget(label(this, "Label2", "Period:"), 1, 0);
  head->addWidget(txtDatPoc_, 1, 1, 1, 2);
  head->addWidget(txtDatZav_, 1, 3);
  head->addWidget(label(this, "Label3", "D.E"), 2, 0);
  head->addWidget(txtDel1_, 2, 1);
  head->addWidget(cmdDel1_, 2, 2);
  auto* del2 = new QHBoxLayout;
  del2->addWidget(txtDel2_);
  del2->addWidget(cmdDel2_);
  del2->addStretch(1);
  head->addLayout(del2, 2, 3);
  auto* tax = new QHBoxLayout;
  tax->addWidget(txtProcDanok_);
  tax->addWidget(label(this, "Label4", "%"));
  tax->addWidget(optPromet_);
  tax->addWidget(optDobivka_);
  tax->addStretch(1);
  head->addLayout(tax, 3, 1, 1, 3);
  head->setColumnStretch(5, 1);
  top->addLayout(head, 1);

  auto* prev = new QGroupBox(cyr::toDisplay(QString("prethodna godina")), this);
  prev->setObjectName("Frame2");
  auto* pl = new QGridLayout(prev);
  pl->addWidget(label(this, "Label5", "od godina"), 0, 0);
  pl->addWidget(label(this, "Label6", "od firma"), 0, 1);
  pl->addWidget(years_->folders(), 1, 0);
  pl->addWidget(years_->files(), 1, 1);
  pl->addWidget(txtFirma_, 2, 0, 1, 2);
  pl->addWidget(chkBezPrethodna_, 3, 0, 1, 2);
  years_->folders()->setMaximumHeight(110);
  years_->files()->setMaximumHeight(110);
  top->addWidget(prev, 1);
  main->addLayout(top);

  // The official workbook the statement is written into.
  filDatoteki_ = new QListWidget(this);
  filDatoteki_->setObjectName("filDatoteki");
  filDatoteki_->setMaximumHeight(90);
  txtIzbor_ = box(this, "txtIzbor", 260);
  txtIzbor_->setReadOnly(true);
  cmbSheets_ = new QComboBox(this);
  cmbSheets_->setObjectName("cmbSheets");
  cmbSheets_->setMinimumContentsLength(20);
  txtAOP_ = box(this, "txtAOP", 2, "3", Qt::AlignRight);
  txtZabeleska_ = box(this, "txtZabeleska", 2, "4", Qt::AlignRight);
  txtTekovna_ = box(this, "txtTekovna", 2, "5", Qt::AlignRight);
  txtPreth_ = box(this, "txtPreth", 2, "6", Qt::AlignRight);
  for (QLineEdit* c : {txtAOP_, txtZabeleska_, txtTekovna_, txtPreth_}) holdsText(c, 3);
  cmdExcel_ = button(this, "cmdExcel", "export");
  cmdExcel_->setText("export");  // a word of the workbook's, drawn as written, not in the display font
  auto* excel = new QGroupBox(this);
  excel->setObjectName("FrameExcel");
  auto* el = new QGridLayout(excel);
  el->addWidget(label(excel, "Label20", "Eksel dokument"), 0, 0);
  el->addWidget(filDatoteki_, 1, 0, 3, 1);
  el->addWidget(txtIzbor_, 4, 0);
  auto* cols = new QGroupBox(cyr::toDisplay(QString("Eksel kolona  #")), excel);
  cols->setObjectName("FrameKoloni");
  auto* cl = new QGridLayout(cols);
  int col = 0;
  for (auto [caption, b] : {std::pair{"AOP {ifra", txtAOP_}, std::pair{"zabele{ka", txtZabeleska_},
                            std::pair{"tekovna g.", txtTekovna_}, std::pair{"prethod.g.", txtPreth_}}) {
    cl->addWidget(label(cols, "", caption), 0, col);
    cl->addWidget(b, 1, col++);
  }
  el->addWidget(label(excel, "Label21", "list"), 0, 1);
  el->addWidget(cmbSheets_, 1, 1);
  el->addWidget(cols, 2, 1, 2, 1);
  el->addWidget(cmdExcel_, 4, 1);
  el->setColumnStretch(0, 1);
  main->addWidget(excel);
  main->addWidget(grid_, 1);
  auto* foot = new QHBoxLayout;
  foot->addWidget(cmdPrikazi_);
  foot->addWidget(cmdPecNalog_);
  foot->addStretch(1);
  foot->addWidget(cmdIzlez_);
  main->addLayout(foot);

  holdsValues(txtVidBilans_, schema::ColType::Long, value::Format::Int, 3);
  holdsText(txtImeNalog_, 30);
  for (QLineEdit* u : {txtDel1_, txtDel2_}) holdsColumn(u, nalog::kTable, nalog::kPatnik);
  holdsText(txtProcDanok_, 6);
  holdsText(txtFirma_, 48);
  holdsText(txtIzbor_, 48);

  setKeyRule(txtVidBilans_, {.allowed = kSetDigitsFromZero, .successor = txtDatPoc_});
  txtDatPoc_->setSuccessor(txtDatZav_);
  txtDatZav_->setSuccessor(txtDel1_);
  setKeyRule(txtDel1_, {.allowed = kSetDigitsFromZero, .successor = txtDel2_});
  setKeyRule(txtDel2_, {.allowed = kSetDigitsFromZero, .successor = cmdPrikazi_});
  setKeyRule(txtProcDanok_, {.allowed = "0123456789.", .successor = cmdPrikazi_, .selectOnFocus = false});

  focus::onLeave(txtVidBilans_, [this] {
    if (txtVidBilans_->text().trimmed().isEmpty()) txtVidBilans_->setText("0");
  });
  focus::onEnter(txtDatPoc_, [this] { lookUpScheme(SchemeLookUp::Entering); });
  for (DateBox* d : {txtDatPoc_, txtDatZav_}) focus::onLeave(d, [this] { dateLeft_ = true; });
  focus::onLeave(txtDel1_, [this] {
    if (txtDel1_->text().trimmed().isEmpty()) txtDel1_->setText("0");
  });
  focus::onEnter(txtDel2_, [this] {
    const qint64 first = value::leadingWhole(txtDel1_->text());
    txtDel2_->setText(first > 0 ? QString::number(first) : QString("9999"));
    txtDel2_->selectAll();
  });
  focus::onLeave(txtDel2_, [this] {
    if (txtDel2_->text().trimmed().isEmpty()) txtDel2_->setText("9999");
  });
  connect(optPromet_, &QRadioButton::clicked, this, [this] { txtProcDanok_->setText("1.5"); });
  connect(optDobivka_, &QRadioButton::clicked, this, [this] { txtProcDanok_->setText("10"); });

  connect(cmdVidnal1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kStatementCaller, "frmVidBilansi1", this); });
  connect(cmdDel1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kStatementCaller, "frmPatnik1", this); });
  connect(cmdDel2_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kStatementCaller2, "frmPatnik1", this); });
  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecNalog_, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  connect(filDatoteki_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { pickWorkbook(it->text()); });
  connect(cmdExcel_, &QPushButton::clicked, this, [this] { exportWorkbook(); });
  // The program's own workbook of the statements is there beside an
  // office's; a folder that cannot take it only lists what it holds.
  ensureStatementWorkbook();
  listWorkbooks({});

  finance::workingYearToDate(txtDatPoc_, txtDatZav_);
  cmdPecNalog_->setEnabled(false);
  placeCentered(this, kWidthTw, kHeightTw);
}

FrmPSbilansi::~FrmPSbilansi() = default;

const finance::BalanceScheme* FrmPSbilansi::lookUpScheme(SchemeLookUp how) {
  const bool computing = how == SchemeLookUp::Computing;
  const QString t = txtVidBilans_->text().trimmed();
  const std::optional<qint64> code = value::readWhole(t);
  if (t.isEmpty() || !code) {
    if (computing) {
      msgBox(kMsgChooseScheme, MsgIcon::Information);
      focus::moveFocus(txtVidBilans_);
    }
    return nullptr;
  }
  // The schemes are read at every look-up (a handful of rows): one added or
  // renamed in its entry window while this one is open is the scheme.
  ResultOf<std::vector<finance::BalanceScheme>> read = finance::readBalanceSchemes(bazaFirma());
  if (!reportResult(read)) return nullptr;
  schemes_ = std::move(read.value);
  if (const finance::BalanceScheme* s = finance::findScheme(schemes_, *code)) {
    finance::setBoxValue(txtImeNalog_, s->opis);
    return s;
  }
  // No scheme at all: an empty list has nothing to pick.
  if (schemes_.empty()) {
    if (computing) msgBox(kMsgNoSchemes, MsgIcon::Information);
    return nullptr;
  }
  // A code of a management scheme is told so after the look-up.
  if (computing && *code < kFirstManagementScheme)
    msgBox(QString::fromLatin1(kMsgSchemeMissing).arg(*code), MsgIcon::Information);
  requestPick(Caller::Opsto, kStatementCaller, "frmVidBilansi1", this);
  return nullptr;
}

void FrmPSbilansi::Prikazi() {
  statement_ = Statement{};
  cmdPecNalog_->setEnabled(false);
  if (!dateLeft_) {
    finance::workingYearToDate(txtDatPoc_, txtDatZav_);
  }
  const finance::BalanceScheme* scheme = lookUpScheme(SchemeLookUp::Computing);
  const qint64 code = value::leadingWhole(txtVidBilans_->text());
  if (code >= kFirstManagementScheme) {
    msgBox(kMsgSchemeBelow100, MsgIcon::Information);
    focus::moveFocus(txtVidBilans_);
    return;
  }
  if (!scheme) return;

  StatementRequest r;
  r.scheme = scheme->kluc;
  r.heading.firma = firma().PatekaFirma;
  r.heading.naslov = scheme->opis;
  r.heading.od = value::readDate(txtDatPoc_->displayText());
  r.heading.doo = value::readDate(txtDatZav_->displayText());
  if (!r.heading.od.isValid() || !r.heading.doo.isValid()) {
    const bool start = !r.heading.od.isValid();
    msgBox((start ? kMsgBadStart : kMsgBadEnd) + (start ? txtDatPoc_ : txtDatZav_)->displayText(), MsgIcon::Question);
    focus::moveFocus(start ? txtDatPoc_ : txtDatZav_);
    return;
  }
  for (QLineEdit* b : {txtDel1_, txtDel2_})
    if (!unitOf(b->text())) {
      msgBox(QString::fromLatin1(kMsgUnitRange) + b->text(), MsgIcon::Information);
      focus::moveFocus(b);
      return;
    }
  r.patnik1 = *unitOf(txtDel1_->text());
  r.patnik2 = *unitOf(txtDel2_->text());

  // The previous year: none chosen is said and the statement goes on
  // without it; a chosen one is checked before it is read.
  previous_.close();
  const QSqlDatabase* before = nullptr;
  QSqlDatabase previousDb;
  r.noPreviousYear = chkBezPrethodna_->isChecked();
  if (r.noPreviousYear) {
    // A first year: the previous year's column stays empty.
  } else if (txtFirma_->text().trimmed().isEmpty()) {
    msgBox(kMsgNoPreviousYear, MsgIcon::Information);
  } else {
    const ResultOf<PreviousYearCheck> c =
        checkPreviousYear(companyPathIn(txtFirma_), firma().PatekaFirma, firma().AktivnaGodina);
    if (c.refusedBecause(PreviousYearRefusal::OwnDatabase)) {
      msgBox(c.message() + "\n" + kHintFirstYear, MsgIcon::Information);
      return;
    }
    if (!reportResult(c)) return;
    if (!c.value.warnings.isEmpty() &&
        !askYesNo(c.value.warnings.join("\n") + "\n" + kAskGoOn, {}, MsgIcon::Question))
      return;
    if (!reportResult(previous_.open(c.value.path, {{"dNalog", {"nalKonto", "nalVid", "nalPatnik", "nalDolzi",
                                                                "nalPobaruva"}}})))
      return;
    previousDb = previous_.db();
    before = &previousDb;
  }

  BusyCursor busy;
  ResultOf<Statement> s = runStatement(bazaFirma(), bazaNaslov(), r, before);
  if (!reportResult(s)) {
    model_->clear();
    return;
  }
  statement_ = std::move(s.value);
  computed_ = *scheme;
  model_->reload();
  cmdPecNalog_->setEnabled(true);
  // The workbooks of this scheme, by the first letters of its name.
  listWorkbooks(scheme->opis.left(3));
}

void FrmPSbilansi::listWorkbooks(const QString& prefix) {
  filDatoteki_->clear();
  filDatoteki_->addItems(statementWorkbooks(prefix));
  txtIzbor_->clear();
  cmbSheets_->clear();
}

void FrmPSbilansi::pickWorkbook(const QString& file) {
  txtIzbor_->setText(QDir(QDir(kFolder()).filePath(kWorkbookFolder)).filePath(file));
  cmbSheets_->clear();
  const ResultOf<QStringList> names = sheetNames(txtIzbor_->text());
  if (!reportResult(names)) return;
  cmbSheets_->addItems(names.value);
}

void FrmPSbilansi::exportWorkbook() {
  if (txtIzbor_->text().isEmpty()) {
    msgBox(kMsgChooseWorkbook, MsgIcon::Information);
    return;
  }
  ExportColumns c;
  for (auto [b, v] : {std::pair{txtAOP_, &c.aop}, std::pair{txtZabeleska_, &c.note}, std::pair{txtTekovna_, &c.current},
                      std::pair{txtPreth_, &c.previous}}) {
    const std::optional<qint64> n = value::readWhole(b->text().trimmed());
    if (!n || *n < 0 || *n > 16384) {
      msgBox(kMsgExportFailed, MsgIcon::Information);
      focus::moveFocus(b);
      return;
    }
    *v = static_cast<int>(*n);
  }
  const ResultOf<std::map<int, double>> notes = readNoteNumbers(bazaNaslov());
  if (!reportResult(notes)) return;
  ResultOf<QString> r;
  {
    BusyCursor busy;
    r = exportStatement(txtIzbor_->text(), cmbSheets_->currentText(), c, statement_, notes.value,
                        companyCodeOf(firma().PatekaFirma));
  }
  if (!reportResult(r)) return;
  msgBox(kMsgExportDone, MsgIcon::Information);
}

void FrmPSbilansi::print() {
  const bool toExport = askYesNo(kAskExport);
  report::showReport(statementLaunch(computed_.kolona1, computed_.kolona2, computed_.kolona3, toExport), this);
}

}  // namespace dx::yearend
