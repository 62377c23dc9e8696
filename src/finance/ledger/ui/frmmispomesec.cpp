#include "finance/ledger/ui/frmmispomesec.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/report/naslov.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/core/journal_table.h"
#include "finance/ledger/core/gl_balances.h"
#include "finance/ledger/ui/unit_boxes.h"
#include "finance/ui/column_model.h"
#include "finance/ui/journal_ui.h"

namespace dx::ledger {

using finance::box;
using finance::button;
using finance::label;

namespace {

constexpr int kMisCodeSema = 82;     // the scheme list answers the scheme boxes
constexpr int kMisCodeProekt1 = 83;  // the business-unit list answers the first unit
constexpr int kMisCodeProekt2 = 84;  // and the last

const finance::GridColumnDef kMisColumns[] = {
    {" aop ", Qt::AlignLeft, 450}, {"Descripiton", Qt::AlignLeft, 1400}, {"Jan", Qt::AlignRight, 1000},
    {"Feb", Qt::AlignRight, 1000}, {"Mar", Qt::AlignRight, 1000},         {"Apr", Qt::AlignRight, 1000},
    {"May", Qt::AlignRight, 1000}, {"Jun", Qt::AlignRight, 1000},         {"Jul", Qt::AlignRight, 1000},
    {"Aug", Qt::AlignRight, 1000}, {"Sep", Qt::AlignRight, 1000},         {"Oct", Qt::AlignRight, 1000},
    {"Nov", Qt::AlignRight, 1000}, {"Dec", Qt::AlignRight, 1000},         {"Total", Qt::AlignRight, 1000},
};
// The cells of one report line as the grid shows them.
QString misCell(const MisLine& line, int column) {
  if (column == 0) return QString::number(line.mark);
  if (column == 1) return line.text;
  return value::number(line.cells[column - 1], 1);  // "##,##0.0"; the total is cell 13
}

}  // namespace

// The report lines 1 to the line count of the last computation, under the
// report's own Latin titles.
class MisGridModel : public finance::ColumnModel {
 public:
  MisGridModel(const MisReport& m, QObject* parent) : finance::ColumnModel(kMisColumns, parent, Captions::AsWritten), m_(m) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_.lineCount; }

 protected:
  QVariant cell(int row, int column) const override { return misCell(m_.lines[row + 1], column); }

 private:
  const MisReport& m_;
};

FrmMISpoMesec::FrmMISpoMesec(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  txtVidBilans_ = box(this, "txtVidBilans", 3, "100", Qt::AlignRight);
  cmdVidnal1_ = button(this, "cmdVidnal1", "...");
  txtImeNalog_ = finance::textBox(this, "txtImeNalog", 30);
  txtDatPoc_ = periodBox(this, "txtDatPoc", 3, kPrefixPocetenDatum);
  txtDatZav_ = periodBox(this, "txtDatZav", 1, kPrefixKraenDatum);
  txtProekt1_ = box(this, "txtProekt1", 5, "0", Qt::AlignRight);
  cmdProekt1_ = button(this, "cmdProekt1", "...");
  lblProekt1_ = label(this, "lblProekt1", "");
  txtProekt2_ = box(this, "txtProekt2", 5, "9999", Qt::AlignRight);
  cmdProekt2_ = button(this, "cmdProekt2", "...");
  lblProekt2_ = label(this, "lblProekt2", "");
  txtKurs_ = box(this, "txtKurs", 12, "61.5", Qt::AlignRight);
  chkOpfat_ = new QCheckBox(this);
  chkOpfat_->setObjectName("chkOpfat");
  cyr::setCaption(chkOpfat_, "proveri ja opfatenosta na kontata");
  chkOpfat_->setChecked(true);
  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  // Room for a unit's name of 40 letters of the display font.
  for (QLabel* l : {lblProekt1_, lblProekt2_})
    l->setMinimumWidth(QFontMetrics(l->font()).horizontalAdvance(cyr::toDisplay(QString(40, 'n'))));

  auto* head = new QGridLayout;
  finance::codeRow(head, 0, label(this, "Label6", "Izve{taj"), txtVidBilans_, cmdVidnal1_, txtImeNalog_, 2);
  head->addWidget(label(this, "Label4", "period"), 1, 0);
  auto* period = new QHBoxLayout;
  period->addWidget(txtDatPoc_);
  period->addWidget(txtDatZav_);
  period->addStretch(1);
  head->addLayout(period, 1, 1, 1, 4);
  finance::codeRow(head, 2, label(this, "Label1", "od del.ed."), txtProekt1_, cmdProekt1_, lblProekt1_, 2);
  finance::codeRow(head, 3, label(this, "Label2", "do del.ed."), txtProekt2_, cmdProekt2_, lblProekt2_, 2);
  head->setColumnStretch(4, 1);

  auto* side = new QGridLayout;
  side->addWidget(label(this, "Label5", "kurs"), 0, 0);
  side->addWidget(txtKurs_, 0, 1);
  side->addWidget(chkOpfat_, 1, 0, 1, 2);
  side->addWidget(cmdPregled_, 2, 0, 1, 2);
  side->setRowStretch(3, 1);

  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addSpacing(24);
  top->addLayout(side);
  top->addStretch(1);
  main->addLayout(top);

  model_ = new MisGridModel(shown_, this);
  grid_ = cards::resultGrid(this, "Grid1", model_);
  main->addWidget(grid_, 1);

  auto* foot = new QHBoxLayout;
  foot->addWidget(cmdPecati_);
  foot->addStretch(1);
  foot->addWidget(cmdIzlez_);
  main->addLayout(foot);

  holdsValues(txtVidBilans_, schema::ColType::Long, value::Format::Int, 3);
  holdsText(txtImeNalog_, 30);
  for (QLineEdit* u : {txtProekt1_, txtProekt2_}) holdsColumn(u, nalog::kTable, nalog::kPatnik);
  holdsText(txtKurs_, 12);

  // The keyboard path: scheme, period, units, rate, show.
  setKeyRule(txtVidBilans_, {.allowed = kSetDigitsFromZero, .successor = txtDatPoc_});
  txtDatPoc_->setSuccessor(txtDatZav_);
  txtDatZav_->setSuccessor(txtProekt1_);
  setKeyRule(txtProekt1_, {.allowed = kSetDigitsFromZero, .successor = txtProekt2_});
  setKeyRule(txtProekt2_, {.allowed = kSetDigitsFromZero, .successor = txtKurs_});
  setKeyRule(txtKurs_, {.allowed = kSetDecimal, .successor = cmdPregled_});

  connect(cmdVidnal1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kMisCodeSema, "frmVidBilansi1", this); });
  connect(cmdProekt1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kMisCodeProekt1, "frmPatnik1", this); });
  connect(cmdProekt2_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kMisCodeProekt2, "frmPatnik1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(chkOpfat_, &QCheckBox::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });

  // The opening state: the schemes, the defaults, an empty grid.
  if (ResultOf<std::vector<finance::BalanceScheme>> s = finance::readBalanceSchemes(bazaFirma()); reportResult(s))
    schemes_ = std::move(s.value);
  finance::workingYearToDate(txtDatPoc_, txtDatZav_);
  grid_->setEnabled(false);

  placeTopLeft(this, kWidthTw, kHeightTw);
}

FrmMISpoMesec::~FrmMISpoMesec() = default;

void FrmMISpoMesec::Prikazi() {
  BusyCursor busy;
  cmdPecati_->setEnabled(false);
  QString kursText = txtKurs_->text();
  kursText.remove(' ');
  if (kursText.isEmpty()) kursText = "1";
  txtKurs_->setText(kursText);

  // The scheme, in the list read at the opening: a code not there opens
  // the list; the statutory statements are refused.
  // Without a scheme of a management report there is nothing to pick: the
  // user is told where the reports are defined.
  const qint64 sema = value::leadingWhole(txtVidBilans_->text());
  const bool anyReport = std::any_of(schemes_.begin(), schemes_.end(),
                                     [](const finance::BalanceScheme& s) { return s.kluc >= kMisFirstScheme; });
  const finance::BalanceScheme* scheme = finance::findScheme(schemes_, sema);
  const bool found = scheme != nullptr;
  if (scheme) finance::setBoxValue(txtImeNalog_, scheme->opis);
  else if (!schemes_.empty() && anyReport) requestPick(Caller::Opsto, kMisCodeSema, "frmVidBilansi1", this);
  if (sema < kMisFirstScheme) {
    msgBox(kMsgMisSifra, MsgIcon::Information);
    focus::moveFocus(txtVidBilans_);
    return;
  }
  if (!anyReport) {
    msgBox(kMsgMisNemaSemi, MsgIcon::Information);
    focus::moveFocus(txtVidBilans_);
    return;
  }
  if (!found) return;

  // Nothing is read with a box that holds no date or number.
  MisRequest r;
  r.sema = sema;
  if (!periodHoldsDates(txtDatPoc_->displayText(), txtDatZav_->displayText())) return;
  r.od = value::readDate(txtDatPoc_->displayText());
  r.doo = value::readDate(txtDatZav_->displayText());
  const std::optional<std::pair<qint64, qint64>> units = unitRange(txtProekt1_, txtProekt2_, true);
  if (!units) return;
  std::tie(r.patnik1, r.patnik2) = *units;
  const std::optional<Money> kurs = misKurs(kursText);
  if (!kurs) {
    msgBox(QString::fromLatin1(kMsgMisKurs) + kursText, MsgIcon::Information);
    focus::moveFocus(txtKurs_);
    return;
  }
  if (Money::parse(kursText).value_or(Money()).isZero()) txtKurs_->setText("1");
  r.kurs = *kurs;
  r.opfat = chkOpfat_->isChecked();
  exec(bazaNaslov(), "DELETE FROM Izlez");

  ResultOf<MisReport> m = runMis(bazaFirma(), r);
  if (!reportResult(m)) return;
  shown_ = std::move(m.value);
  model_->reload();
  grid_->setEnabled(true);

  if (shown_.coverageChecked) {
    for (const QString& konto : shown_.uncovered) msgBox(kMsgMisNeOpfateno + konto, MsgIcon::Information);
    if (shown_.uncovered.isEmpty()) msgBox(misCoveredText(sema), misCoveredIcon(sema));
  }
  cmdPecati_->setEnabled(true);
}

void FrmMISpoMesec::print() {
  const QString datPoc = txtDatPoc_->displayText(), datZav = txtDatZav_->displayText();
  if (!periodHoldsDates(datPoc, datZav)) return;
  const std::optional<std::pair<qint64, qint64>> units = unitRange(txtProekt1_, txtProekt2_, false);
  if (!units) return;
  QString kursText = txtKurs_->text();
  kursText.remove(' ');
  if (!kursText.isEmpty() && !misKurs(kursText)) {
    msgBox(QString::fromLatin1(kMsgMisKurs) + kursText, MsgIcon::Information);
    return;
  }

  report::Launch l = report::Launch::forSession(kTemplate);
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::parameterData();
  // This report names the company by the whole path of its database.
  l.naslov = report::Params{{"firma", firma().PatekaFirma},
                            {"Datum1", datPoc},
                            {"Datum2", datZav},
                            {"Tekst1", finance::boxValue(txtImeNalog_)},
                            {"Tekst2", cyr::labelText(lblProekt1_)},
                            {"Tekst3", cyr::labelText(lblProekt2_)},
                            {"Tekst4", " "},
                            {"Broj1", units->first},
                            {"Broj2", units->second},
                            {"Broj3", 0},
                            {"Iznos1", kursText}};
  // One row per report line, the cells as the grid shows them.
  report::GridColumns columns{{0, "Broj1"}, {1, "Tekst1"}};
  for (int c = 2; c <= 14; ++c) columns.push_back({c, QString("Iznos%1").arg(c - 1)});
  if (!report::polniIzlez(*model_, columns)) return;
  report::showReport(l, this);
}

}  // namespace dx::ledger
