#include "finance/ledger/ui/frmglkniga.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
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
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/ui/card_windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/core/journal_table.h"
#include "finance/core/journal_writer.h"
#include "finance/ledger/core/gl_rounding.h"
#include "finance/ledger/core/ledger_rights.h"
#include "finance/ledger/ui/unit_boxes.h"
#include "finance/ui/column_model.h"
#include "finance/ui/journal_ui.h"

namespace dx::ledger {

using finance::box;
using finance::button;
using finance::label;
using cyr::option;

namespace {

constexpr int kCodeProekt1 = 77;  // the class box and the first unit box ask under it
constexpr int kCodeProekt2 = 78;

inline constexpr const char* kMsgPrvoPrikazi =
    "Saldata se zaokruzuvaat za periodot na prikazot: prvo prikazete gi kontata za periodot.";
inline constexpr const char* kMsgPeriodPromenet =
    "Periodot e promenet po posledniot prikaz: prikazete gi kontata povtorno, pa zaokruzete gi saldata.";
inline constexpr const char* kMsgZatvaranje = "Zatvaranjeto salda zavrsi, dali ke go pecatite nalogot: ZAV / ";

// The captions with their leading blanks.
const finance::GridColumnDef kColumns[] = {
    {" klasa", Qt::AlignLeft, 735},           {" grupa", Qt::AlignLeft, 810},
    {"sintet.", Qt::AlignLeft, 780},          {" konto", Qt::AlignLeft, 825},
    {"  opis", Qt::AlignLeft, 2310},          {"               dol`i", Qt::AlignRight, 1905},
    {"           pobaruva", Qt::AlignRight, 1935}, {"               saldo", Qt::AlignRight, 1935},
};

QVariant balanceCell(const BalanceRow& r, int, int column) {
  switch (column) {
    case 0: return r.klasa();
    case 1: return r.grupa();
    case 2: return r.sintetika();
    case 3: return r.konto;
    case 4: return r.naziv;
    // A blank, then the amount.
    case 5: return " " + value::amount(r.dolzi);
    case 6: return " " + value::amount(r.pobaruva);
    case 7: return " " + value::amount(r.saldo());
  }
  return {};
}

}  // namespace

FrmGlKniga::FrmGlKniga(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  // The period, the level and its text, the units.
  auto* head = new QGridLayout;
  txtDatPoc_ = box(this, "txtDatPoc", 10);
  txtDatZav_ = box(this, "txtDatZav", 10);
  txtKlasa_ = box(this, "txtKlasa", 6);
  cmdKonto_ = button(this, "cmdKonto", "...");
  txtProekt1_ = box(this, "txtProekt1", 5, "0");
  cmdProekt1_ = button(this, "cmdProekt1", "...");
  lblProekt1_ = label(this, "lblProekt1", " ");
  txtProekt2_ = box(this, "txtProekt2", 5, "9999");
  cmdProekt2_ = button(this, "cmdProekt2", "...");
  lblProekt2_ = label(this, "lblProekt2", " ");
  head->addWidget(label(this, "Label1", "period"), 0, 0);
  head->addWidget(txtDatPoc_, 0, 1, 1, 2);
  head->addWidget(txtDatZav_, 0, 3);
  finance::codeRow(head, 1, label(this, "Label2", "od del.ed."), txtProekt1_, cmdProekt1_, lblProekt1_);
  finance::codeRow(head, 2, label(this, "Label3", "do del.ed."), txtProekt2_, cmdProekt2_, lblProekt2_);
  head->setColumnStretch(3, 1);

  optSite_ = option(this, "optSite", "site klasi");
  optKlasa_ = option(this, "optKlasa", "edna klasa");
  optGrupa_ = option(this, "optGrupa", "grupa");
  optSintetika_ = option(this, "optSintetika", "sintetika");
  optAnalitika_ = option(this, "optAnalitika", "analitika");
  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName("Frame1");
  auto* levels = new QGridLayout(frame1);
  levels->addWidget(optSite_, 0, 0);
  levels->addWidget(optKlasa_, 1, 0);
  levels->addWidget(optGrupa_, 2, 0);
  levels->addWidget(optSintetika_, 0, 1);
  levels->addWidget(optAnalitika_, 1, 1);
  auto* klasa = new QHBoxLayout;
  klasa->addWidget(txtKlasa_);
  klasa->addWidget(cmdKonto_);
  levels->addLayout(klasa, 2, 1);
  optSite_->setChecked(true);

  auto* shpKlasa = new QGroupBox(this);
  shpKlasa->setObjectName("shpKlasa");
  auto* shape = new QVBoxLayout(shpKlasa);
  lblImeKlasa_ = label(this, "lblImeKlasa", " ");
  lblImeKlasa_->setAlignment(Qt::AlignCenter);
  shape->addWidget(lblImeKlasa_);
  lblImeKlasa_->setMinimumWidth(QFontMetrics(lblImeKlasa_->font()).horizontalAdvance("Edna KlasaWW"));

  optDok_ = option(this, "optDok", "dokument");
  optNalog_ = option(this, "optNalog", "nalog");
  QGroupBox* frame2 = cyr::optionFrame(this, "Frame2", "ograni~i po datum na:", {optDok_, optNalog_});
  optNalog_->setChecked(true);

  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addWidget(frame1);
  auto* right = new QVBoxLayout;
  right->addWidget(shpKlasa);
  right->addWidget(cmdPregled_);
  top->addLayout(right);
  top->addWidget(frame2);
  main->addLayout(top);

  // The rows of the last show.
  model_ = new finance::RowsModel<BalanceRow>(kColumns, shown_.rows, balanceCell, this);
  grid_ = cards::resultGrid(this, "DBGrid2", model_);
  main->addWidget(grid_, 1);

  totals_ = cards::totalBoxes(this);
  auto* totals = new QHBoxLayout;
  totals->addStretch(1);
  for (QLineEdit* t : {totals_.dolzi, totals_.pobaruva, totals_.saldo}) totals->addWidget(t);
  main->addLayout(totals);

  cmdGlEdna_ = button(this, "cmdGlEdna", "gl.kniga 1 klasa");
  cmdGlSite_ = button(this, "cmdGlSite", "gl.kniga site klasi");
  cmdZakEdna_ = button(this, "cmdZakEdna", "zak.list 1 klasa");
  cmdZakSite_ = button(this, "cmdZakSite", "zak.list site klasi");
  cmdPrenos_ = button(this, "cmdPrenos", "zaokru`i salda");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  auto* foot = new QHBoxLayout;
  for (QPushButton* b : {cmdGlEdna_, cmdGlSite_, cmdZakEdna_, cmdZakSite_, cmdPrenos_}) foot->addWidget(b);
  foot->addStretch(1);
  foot->addWidget(cmdIzlez_);
  main->addLayout(foot);

  for (QLineEdit* d : {txtDatPoc_, txtDatZav_}) holdsValues(d, schema::ColType::Date);
  holdsColumn(txtKlasa_, nalog::kTable, nalog::kKonto);
  for (QLineEdit* u : {txtProekt1_, txtProekt2_}) holdsColumn(u, nalog::kTable, nalog::kPatnik);

  // The keyboard path.
  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(cmdPregled_));
  setKeyRule(txtKlasa_, KeyRule::enterOnly(txtProekt1_));
  setKeyRule(txtProekt1_, KeyRule::enterOnly(txtProekt2_));
  setKeyRule(txtProekt2_, KeyRule::enterOnly(cmdPregled_));

  // The checks of the boxes.
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);
  focus::onEnter(txtProekt1_, [this] { txtProekt1_->clear(); });
  focus::onLeave(txtProekt1_, [this] {
    if (txtProekt1_->text().trimmed().isEmpty()) txtProekt1_->setText(QString::number(kFirstUnit));
  });
  focus::onEnter(txtProekt2_, [this] {
    txtProekt2_->setText(QString::number(kLastUnit));
    unitCheck(txtProekt1_, kCodeProekt1);
  });
  focus::onLeave(txtProekt2_, [this] {
    if (txtProekt2_->text().trimmed().isEmpty()) txtProekt2_->setText(QString::number(kLastUnit));
  });
  focus::onEnter(cmdPregled_, [this] { unitCheck(txtProekt2_, kCodeProekt2); });

  connect(cmdKonto_, &QPushButton::clicked, this, [this] { requestPick(Caller::Kartica, kCodeProekt1, "frmKplan1", this); });
  connect(cmdProekt1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Kartica, kCodeProekt1, "frmPatnik1", this); });
  connect(cmdProekt2_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Kartica, kCodeProekt2, "frmPatnik1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { PrikaziKniga(); });
  for (QRadioButton* o : {optDok_, optNalog_}) connect(o, &QRadioButton::clicked, this, [this] { PrikaziKniga(); });
  connect(grid_, &QTableView::doubleClicked, this, [this] { openRow(); });
  connect(cmdGlEdna_, &QPushButton::clicked, this, [this] { print(GlPrint::GlEdna, cmdGlEdna_); });
  connect(cmdGlSite_, &QPushButton::clicked, this, [this] { print(GlPrint::GlSite, cmdGlSite_); });
  connect(cmdZakEdna_, &QPushButton::clicked, this, [this] { print(GlPrint::ZakEdna, cmdZakEdna_); });
  connect(cmdZakSite_, &QPushButton::clicked, this, [this] { print(GlPrint::ZakSite, cmdZakSite_); });
  connect(cmdPrenos_, &QPushButton::clicked, this, [this] { zaokruzi(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] {
    resetCallers({Caller::Kartica});
    closeWindow(this);
  });

  // The opening state.
  finance::workingYearToDate(txtDatPoc_, txtDatZav_);
  QSqlQuery q(bazaFirma());
  q.setForwardOnly(true);
  if (reportResult(run(q, "SELECT patKluc, patIme FROM dPatnik ORDER BY patKluc", {}, kTitleGreskaCitanje)))
    while (q.next()) units_.insert(q.value(0).toLongLong(), q.value(1).toString());
  for (QWidget* w : std::initializer_list<QWidget*>{cmdGlEdna_, cmdGlSite_, cmdZakEdna_, cmdZakSite_, grid_})
    w->setEnabled(false);

  placeCentered(this, kWidthTw, kHeightTw);
}

FrmGlKniga::~FrmGlKniga() = default;

Level FrmGlKniga::level() const {
  if (optKlasa_->isChecked()) return Level::Klasa;
  if (optGrupa_->isChecked()) return Level::Grupa;
  if (optSintetika_->isChecked()) return Level::Sintetika;
  if (optAnalitika_->isChecked()) return Level::Analitika;
  return Level::Site;
}

// The unit of the box must be in the list read at the opening: else the
// business-unit list opens for a pick under the box's code.  The first
// unit 0 and the last 9999 stand for "from the first" and "to the last".
bool FrmGlKniga::unitCheck(QLineEdit* box, int code) {
  const std::optional<qint64> n = unitNumber(box->text());
  if (!n) return false;  // the show refuses it
  const bool first = box == txtProekt1_;
  if ((first ? *n <= kFirstUnit : *n >= kLastUnit) || units_.isEmpty()) return true;
  auto it = units_.constFind(*n);
  if (it == units_.constEnd()) {
    requestPick(Caller::Kartica, static_cast<std::uint8_t>(code), "frmPatnik1", this);
    return false;
  }
  cyr::setCaption(first ? lblProekt1_ : lblProekt2_, *it);
  return true;
}

void FrmGlKniga::PrikaziKniga() {
  if (txtProekt1_->text().isEmpty()) txtProekt1_->setText(QString::number(kFirstUnit));
  if (txtProekt2_->text().isEmpty()) txtProekt2_->setText(QString::number(kLastUnit));
  const Level lv = level();
  cyr::setCaption(lblImeKlasa_, levelName(lv));
  if (lv == Level::Site) txtKlasa_->clear();
  if (Result r = checkKlasa(lv, txtKlasa_->text()); !r) {
    reportResult(r);
    focus::moveFocus(txtKlasa_);
    return;
  }
  if (!unitRange(txtProekt1_, txtProekt2_, false)) return;
  // Both units are looked up: when neither is found, the list answers the
  // second box and the next show asks for the first again.
  const bool first = unitCheck(txtProekt1_, kCodeProekt1);
  const bool second = unitCheck(txtProekt2_, kCodeProekt2);
  if (!first || !second) return;
  Prikazi();
  cmdGlEdna_->setEnabled(lv != Level::Site);
  cmdZakEdna_->setEnabled(lv != Level::Site);
}

void FrmGlKniga::Prikazi() {
  BusyCursor busy;
  BalanceFilter f;
  f.level = level();
  f.klasa = txtKlasa_->text();
  f.od = value::readDate(txtDatPoc_->text());
  f.doo = value::readDate(txtDatZav_->text());
  // No query runs with a date that is not one.
  if (!periodHoldsDates(txtDatPoc_->text(), txtDatZav_->text())) return;
  if (f.klasa.isEmpty() && f.level != Level::Site) {
    msgBox(kMsgPogresenIzbor, MsgIcon::Information, kTitlePogresenIzbor);
    focus::moveFocus(txtKlasa_);
    return;
  }
  const std::optional<std::pair<qint64, qint64>> units = unitRange(txtProekt1_, txtProekt2_, false);
  if (!units) return;
  f.units = *units;
  f.poDokument = optDok_->isChecked();
  ResultOf<Balances> b = readBalances(bazaFirma(), f);
  if (!reportResult(b)) return;
  shownPeriod_ = std::pair{txtDatPoc_->text(), txtDatZav_->text()};
  shown_ = std::move(b.value);
  model_->reload();
  grid_->setEnabled(true);
  totals_.show(shown_.dolzi, shown_.pobaruva);
  if (!shown_.dolzi.isZero() || !shown_.pobaruva.isZero())
    for (QPushButton* p : {cmdGlEdna_, cmdGlSite_, cmdZakEdna_, cmdZakSite_}) p->setEnabled(true);
}

void FrmGlKniga::openRow() {
  const QModelIndex i = grid_->currentIndex();
  if (!i.isValid() || i.row() >= static_cast<int>(shown_.rows.size())) return;
  cards::CardRequest r{cards::Road::GlKniga};
  r.konto = shown_.rows[i.row()].konto;
  r.datPoc = txtDatPoc_->text();
  r.datZav = txtDatZav_->text();
  cards::openOnRoad("frmSpecKartici", r, this);
}

void FrmGlKniga::print(GlPrint p, QPushButton* pressed) {
  GlPrintBoxes b;
  b.klasa = txtKlasa_->text();
  b.datPoc = txtDatPoc_->text();
  b.datZav = txtDatZav_->text();
  b.imeKlasa = cyr::caption(lblImeKlasa_);
  if (!periodHoldsDates(b.datPoc, b.datZav)) return;
  const std::optional<std::pair<qint64, qint64>> units = unitRange(txtProekt1_, txtProekt2_, false);
  if (!units) return;
  std::tie(b.proekt1, b.proekt2) = *units;
  report::Launch l = report::Launch::forSession(printTemplate(p));
  const QString company = report::companyData();
  l.dataFiles = {company, company, report::parameterData()};
  l.sortFields[0] = "+{Dnalog.nalKonto}";
  l.naslov = glNaslov(p, b);
  l.formula = glFormula(p, optDok_->isChecked());
  report::showReport(l, this);
  pressed->setEnabled(false);
}

void FrmGlKniga::zaokruzi() {
  if (!shownPeriod_) {
    msgBox(kMsgPrvoPrikazi, MsgIcon::Information);
    return;
  }
  if (shownPeriod_->first != txtDatPoc_->text() || shownPeriod_->second != txtDatZav_->text()) {
    msgBox(kMsgPeriodPromenet, MsgIcon::Information);
    return;
  }
  const finance::Access access = finance::Access::session(kSintetikaField);
  if (access.level() < finance::kLevelAdd) {
    msgBox(finance::kMsgNoRightWrite, MsgIcon::Information);
    return;
  }
  const QDate od = value::readDate(shownPeriod_->first), doo = value::readDate(shownPeriod_->second);
  if (!askYesNo(QString("Dali da se zaokruzat saldata na site konta za periodot %1 - %2 ?")
                    .arg(shownPeriod_->first, shownPeriod_->second)))
    return;
  const ResultOf<RoundingDone> r = [&] {
    BusyCursor busy;
    return writeRounding(bazaFirma(), access, od, doo);
  }();
  if (!reportResult(r)) return;
  if (askYesNo(kMsgZatvaranje + QString::number(r.value.broj))) printJournal(r.value.broj);
  Prikazi();
}

void FrmGlKniga::printJournal(qint64 broj) {
  report::Launch l = report::Launch::forSession("j:\\Dizivevaz\\crNalPrikaz.rpt");
  const QString company = report::companyData();
  l.dataFiles = {company, company, company, report::parameterData()};
  l.destination = report::kPreview;
  l.naslov = report::Params{{"Datum1", value::readDate(shownPeriod_->second)}, {"Tekst1", kVidZav}, {"Broj1", broj}};
  l.formula = "{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} =  {Naslov.Broj1}";
  l.sortFields[0] = "+{Dnalog.nalStavka}";
  report::showReport(l, this);
}

}  // namespace dx::ledger
