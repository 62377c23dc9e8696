#include "finance/ledger/ui/frmsinkartica.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>
#include <iterator>

#include "common/core/answer_table.h"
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
#include "finance/cards/ui/summary_grid.h"
#include "finance/core/journal_lookups.h"
#include "finance/core/journal_table.h"
#include "finance/ui/column_model.h"
#include "finance/ui/journal_ui.h"

namespace dx::ledger {

using finance::box;
using finance::button;
using finance::label;

namespace {

constexpr std::uint8_t kCodeKonto = 1;  // the account box asks the chart of accounts under it
constexpr std::uint8_t kHandedToJournal = 7;
constexpr const char* kFinKartica = "frmFinKartica";

const finance::GridColumnDef kSinColumns[] = {
    {"datum", Qt::AlignHCenter, 990},    {"vid", Qt::AlignLeft, 540},          {"broj", Qt::AlignRight, 675},
    {"#", Qt::AlignRight, 555},          {"dokument", Qt::AlignLeft, 1245},    {"konto", Qt::AlignLeft, 1005},
    {"partn.", Qt::AlignRight, 735},     {"patnik", Qt::AlignRight, 765},      {"dol`i", Qt::AlignRight, 2280},
    {"pobaruva", Qt::AlignRight, 2520},  {"opis", Qt::AlignLeft, 3465},        {"data dokument", Qt::AlignHCenter, 1515},
    {"data dospeva", Qt::AlignHCenter, 1515},
};

}  // namespace

// The lines of the last show, each asked of the card as the grid paints it.
class SinGridModel : public finance::ColumnModel {
 public:
  SinGridModel(const SinLines& l, QObject* parent) : finance::ColumnModel(kSinColumns, parent), l_(l) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : l_.count(); }

 protected:
  QVariant cell(int row, int column) const override {
    const SinLine* l = l_.line(row);
    if (!l) return {};
    switch (column) {
      case 0: return value::date(l->datum);
      case 1: return l->vid;
      case 2: return QString::number(l->broj);
      case 3: return QString::number(l->stavka);
      case 4: return l->dokument;
      case 5: return l->konto;
      case 6: return QString::number(l->partner);
      case 7: return QString::number(l->patnik);
      // A blank, then the amount.
      case 8: return " " + value::amount(l->dolzi);
      case 9: return " " + value::amount(l->pobaruva);
      case 10: return l->opis;
      case 11: return value::date(l->datIzd);
      case 12: return value::date(l->datDos);
    }
    return {};
  }

 private:
  const SinLines& l_;
};

FrmSinKartica::FrmSinKartica(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kSinTitle);
  auto* main = new QVBoxLayout(this);

  txtKonto_ = box(this, "txtKonto", nalog::kKontoWidth);
  cmdKonto1_ = button(this, "cmdKonto1", "...");
  lblImeKonto_ = label(this, "lblImeKonto", " ");
  txtDatPoc_ = box(this, "txtDatPoc", 10);
  txtDatZav_ = box(this, "txtDatZav", 10);
  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  auto* head = new QGridLayout;
  finance::codeRow(head, 0, label(this, "Label1", "konto"), txtKonto_, cmdKonto1_, lblImeKonto_, 3);
  head->addWidget(label(this, "Label2", "period"), 1, 0);
  head->addWidget(txtDatPoc_, 1, 1);
  head->addWidget(label(this, "Label3", "do"), 1, 2);
  head->addWidget(txtDatZav_, 1, 3);
  head->addWidget(cmdPregled_, 1, 4);
  head->setColumnStretch(5, 1);
  main->addLayout(head);

  model_ = new SinGridModel(lines_, this);
  grid_ = cards::resultGrid(this, "DBGrid2", model_);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  main->addWidget(grid_, 1);

  totals_ = cards::totalBoxes(this);
  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  auto* foot = new QHBoxLayout;
  foot->addWidget(cmdPecati_);
  foot->addStretch(1);
  for (QLineEdit* t : {totals_.dolzi, totals_.pobaruva}) foot->addWidget(t);
  foot->addWidget(label(this, "Label4", "saldo"));
  foot->addWidget(totals_.saldo);
  foot->addWidget(cmdIzlez_);
  main->addLayout(foot);

  // The account and partner of the line last opened as an analytic card.
  txtKonto1_ = box(this, "txtKonto1", nalog::kKontoWidth, "konto1");
  txtPartner1_ = box(this, "txtPartner1", 10, "partner1");
  txtKonto1_->hide();
  txtPartner1_->hide();

  for (QLineEdit* d : {txtDatPoc_, txtDatZav_}) holdsValues(d, schema::ColType::Date);
  holdsColumn(txtKonto_, nalog::kTable, nalog::kKonto);

  // The keyboard path.
  setKeyRule(txtKonto_, KeyRule::enterOnly(txtDatPoc_));
  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(cmdPregled_));
  setTabOrder(txtKonto_, txtDatPoc_);
  setTabOrder(txtDatPoc_, txtDatZav_);

  // The checks of the boxes.
  focus::onEnter(txtDatPoc_, [this] { kontoCheck(); });
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdKonto1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::SinKartica, kCodeKonto, "frmKplan1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { openLine(i.row()); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] {
    resetCallers({Caller::SinKartica});
    closeWindow(this);
  });

  // The opening state.
  finance::workingYearToDate(txtDatPoc_, txtDatZav_);
  grid_->setEnabled(false);
  cmdPecati_->setEnabled(false);

  placeCentered(this, kWidthTw, kHeightTw);
  txtKonto_->setFocus();
}

FrmSinKartica::~FrmSinKartica() = default;

std::optional<QString> FrmSinKartica::kontoName(bool* failed) {
  const ResultOf<finance::CodeLookup> k =
      finance::lookUpCode(bazaFirma(), "dKplan", "kplKonto", "kplNaziv", txtKonto_->text());
  *failed = !reportResult(k);
  if (*failed) return std::nullopt;
  if (k.value.name) return k.value.name;
  // An empty chart of accounts names no account and refuses none.
  return k.value.listEmpty ? std::optional<QString>(cyr::caption(lblImeKonto_)) : std::nullopt;
}

// The account as the start box gets the focus: a missing or unknown one is
// asked of the chart of accounts; one of the wrong length is refused.
void FrmSinKartica::kontoCheck() {
  bool failed = false;
  if (txtKonto_->text().isEmpty()) {
    requestPick(Caller::SinKartica, kCodeKonto, "frmKplan1", this);
  } else if (const std::optional<QString> name = kontoName(&failed)) {
    cyr::setCaption(lblImeKonto_, *name);
  } else if (!failed) {
    requestPick(Caller::SinKartica, kCodeKonto, "frmKplan1", this);
  }
  if (!sinKontoLength(txtKonto_->text())) {
    reportResult(checkSinKonto(txtKonto_->text()));
    focus::keepFocus(txtKonto_);
  }
}

void FrmSinKartica::Prikazi() {
  BusyCursor busy;
  // Nothing is selected for a period that is no period or for an account
  // of another length; the grid and the totals stay as they were.
  if (!periodHoldsDates(txtDatPoc_->text(), txtDatZav_->text())) return;
  if (Result r = checkSinKonto(txtKonto_->text()); !r) {
    reportResult(r);
    return;
  }
  bool failed = false;
  const std::optional<QString> name = kontoName(&failed);
  if (failed) return;
  if (!name) {
    msgBox(kMsgSinNemaKonto, MsgIcon::Information, kTitleSinNemaKonto);
    return;
  }
  cyr::setCaption(lblImeKonto_, *name);
  const SinFilter f{txtKonto_->text(), value::readDate(txtDatPoc_->text()), value::readDate(txtDatZav_->text())};
  if (!reportResult(lines_.open(bazaFirma(), f))) return;
  model_->reload();
  grid_->setEnabled(true);
  const SinTotals& t = lines_.totals();
  totals_.show(t.dolzi, t.pobaruva);
  if (t.anyAmount()) cmdPecati_->setEnabled(true);
}

void FrmSinKartica::openLine(int row) {
  const SinLine* l = lines_.line(row);
  if (!l) return;
  Firma& fi = firma();
  // The journal entry window waiting for an account takes the line's
  // document; the card has done its part and closes.
  if (fi.caller(Caller::Nalog) == 1) {
    if (QWidget* nalog = findWindow("frmNalog")) {
      setControlValue(nalog->findChild<QWidget*>("txtDokument"), l->dokument);
      fi.caller(Caller::Nalog) = 0;
      fi.caller(Caller::Kartica) = kHandedToJournal;
      resetCallers({Caller::SinKartica});
      closeWindow(this);
      dx::activateWindow(nalog);
      return;
    }
  }
  txtKonto1_->setText(l->konto);
  txtPartner1_->setText(QString::number(l->partner));
  if (!windowBuilt(kFinKartica)) return;
  // An analytic card already open only comes forward and takes nothing.
  if (!findWindow(kFinKartica)) {
    cards::CardRequest r{cards::Road::SinKartica};
    r.konto = txtKonto1_->text();
    r.partner = l->partner;
    r.datPoc = txtDatPoc_->text();
    r.datZav = txtDatZav_->text();
    r.opener = this;
    cards::postRequest(kFinKartica, r);
  }
  showWindow(kFinKartica);
}

void FrmSinKartica::print() {
  // The boxes as they stand now, whatever the last show was.
  if (!periodHoldsDates(txtDatPoc_->text(), txtDatZav_->text())) return;
  if (Result r = checkSinKonto(txtKonto_->text()); !r) {
    reportResult(r);
    return;
  }
  SinPrintBoxes b{txtKonto_->text(), txtDatPoc_->text(), txtDatZav_->text(), cyr::caption(lblImeKonto_)};
  report::Launch l = report::Launch::forSession(kTemplateSinKartica);
  l.dataFiles = {report::companyData(), report::parameterData()};
  l.sortFields[0] = "+{Dnalog.nalDatum}";
  l.naslov = sinNaslov(b);
  l.formula = sinFormula(b.konto);
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

}  // namespace dx::ledger
