#include "retail/ui/frmugokniga.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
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
#include "finance/ledger/core/valuation.h"
#include "finance/ledger/ui/valuation_ui.h"
#include "finance/ui/column_model.h"
#include "finance/ui/journal_ui.h"

namespace dx::retail {

using finance::button;
using finance::label;

namespace {

constexpr const char* kMsgOutletNotNumber = "Delovniot objekt mora da bide cel broj: ";
constexpr const char* kMsgPickOutlet = "Molam odberete deloven objekt !!!";
constexpr const char* kTitlePickOutlet = "Pogresen deloven objekt";

const finance::GridColumnDef kBookGrid[] = {
    {" # ", Qt::AlignLeft, 400},       {"datum", Qt::AlignCenter, 1050},    {"opis", Qt::AlignLeft, 1450},
    {"gotovina", Qt::AlignRight, 1250}, {"`iralno", Qt::AlignRight, 1250},  {"gotovina", Qt::AlignRight, 1250},
    {"`iralno", Qt::AlignRight, 1250},  {"gotovina", Qt::AlignRight, 1250}, {"`iralno", Qt::AlignRight, 1250},
    {"promet   ", Qt::AlignRight, 1250},
};
// The name parts of the amount labels, in the order of the columns.
const char* const kNameParts[kBookColumns] = {"HranaGot", "HranaZir", "PijalGot", "PijalZir",
                                              "OstanGot", "OstanZir", "DnPromet"};
const char* const kLinePrefix[3] = {"lblPoc", "lblVk", "lblZb"};
const char* const kLineCaption[3] = {"prethodno saldo:", "vkupen promet vo periodot", "vkupno so prethodno saldo:"};

}  // namespace

// The day rows of the book shown.
class BookGridModel : public finance::ColumnModel {
 public:
  BookGridModel(const HospitalityBook& book, QObject* parent) : ColumnModel(kBookGrid, parent), book_(book) {}
  int rowCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : static_cast<int>(book_.days.size());
  }

 protected:
  QVariant cell(int row, int column) const override {
    const BookDay& d = book_.days[row];
    if (column == 0) return QString::number(row + 1);
    if (column == 1) return value::date(d.datum);
    if (column == 2) return d.opis;
    return value::amount(d.amounts[column - 3]);
  }

 private:
  const HospitalityBook& book_;
};

FrmUgoKniga::FrmUgoKniga(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* main = new QVBoxLayout(this);

  txtMagacin_ = finance::box(this, "txtMagacin", 5, "20");
  cmdMagacin1_ = cyr::signButton(this, "cmdMagacin1", "...");
  lblImeMagacin_ = label(this, "lblImeMagacin", " ");
  ledger::holdsNameRoom(lblImeMagacin_);
  txtDatPoc_ = periodBox(this, "txtDatPoc", 3, kPrefixPocetenDatum);
  txtDatZav_ = periodBox(this, "txtDatZav", 1, kPrefixKraenDatum);

  auto* head = new QGridLayout;
  head->addWidget(label(this, "Label1", "deloven objekt"), 0, 0);
  head->addWidget(txtMagacin_, 0, 1);
  head->addWidget(cmdMagacin1_, 0, 2);
  head->addWidget(lblImeMagacin_, 0, 3, 1, 3);
  head->addWidget(label(this, "Label2", "period"), 1, 0);
  head->addWidget(txtDatPoc_, 1, 1);
  head->addWidget(label(this, "Label3", "do"), 1, 2);
  head->addWidget(txtDatZav_, 1, 3);
  head->setColumnStretch(5, 1);

  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) buttons->addWidget(b);
  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addLayout(buttons);
  main->addLayout(top);

  model_ = new BookGridModel(book_, this);
  grid_ = cards::resultGrid(this, "Grid1", model_);
  main->addWidget(grid_, 1);

  // The three lines of totals under the grid's amount columns.
  auto* totals = new QGridLayout;
  const char* const heads[] = {"promet od hrana", "promet od pijaloci", "ostanat promet"};
  for (int h = 0; h < 3; ++h) totals->addWidget(label(this, nullptr, heads[h]), 0, 1 + 2 * h, 1, 2, Qt::AlignCenter);
  totals->addWidget(label(this, nullptr, "vkupen"), 0, 7, Qt::AlignRight);
  for (int line = 0; line < 3; ++line) {
    totals->addWidget(label(this, nullptr, kLineCaption[line]), line + 1, 0);
    for (int c = 0; c < kBookColumns; ++c) {
      const QString name = QString(kLinePrefix[line]) + kNameParts[c];
      QLabel* l = label(this, name.toLatin1().constData(), "0");
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      l->setMinimumWidth(l->fontMetrics().horizontalAdvance("-999,999,999.00"));
      amounts_[line][c] = l;
      totals->addWidget(l, line + 1, c + 1);
    }
  }
  for (int c = 1; c <= kBookColumns; ++c) totals->setColumnStretch(c, 1);
  main->addLayout(totals);
  // Shown after a display whose period holds sales under a journal kind the
  // book does not read.
  lblNeCita_ = label(this, "lblNeCita", QString());
  lblNeCita_->setWordWrap(true);
  lblNeCita_->setStyleSheet("color: #b00000");
  lblNeCita_->hide();
  main->addWidget(lblNeCita_);

  holdsValues(txtMagacin_, schema::ColType::Long, value::Format::Default, 5);
  setKeyRule(txtMagacin_, KeyRule::enterOnly(txtDatPoc_));
  txtDatPoc_->setSuccessor(txtDatZav_);
  txtDatZav_->setSuccessor(cmdPregled_);
  focus::onEnter(txtMagacin_, [this] { txtMagacin_->selectAll(); });
  focus::onEnter(txtDatPoc_,
                 [this] { ledger::checkStoreOnEntering(txtMagacin_, lblImeMagacin_, this, kPickOutlet); });
  connect(cmdMagacin1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kPickOutlet, "frmDelobj1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { pecati(); });
  ledger::closesOnExit(cmdIzlez_, this);

  ledger::openingState(txtDatPoc_, txtDatZav_, cmdPecati_, grid_);
  txtDatPoc_->setDate(QDate(firma().AktivnaGodina, 1, 1));
  placeCentered(this, 11940, 7950);
}

FrmUgoKniga::~FrmUgoKniga() = default;

void FrmUgoKniga::Prikazi() {
  // Nothing prints until a display has shown a book to print.
  cmdPecati_->setEnabled(false);
  if (!ledger::displayStarts(grid_, cmdPregled_, txtDatPoc_, txtDatZav_)) return;
  const std::optional<qint64> outlet = ledger::codeNumber(txtMagacin_->text());
  if (!outlet) {
    msgBox(kMsgOutletNotNumber + txtMagacin_->text(), MsgIcon::Information);
    return;
  }
  const ResultOf<finance::CodeLookup> found = ledger::lookUpStore(bazaFirma(), *outlet);
  if (!reportResult(found)) return;
  if (found.value.name) {
    cyr::setCaption(lblImeMagacin_, *found.value.name);
  } else if (!found.value.listEmpty) {
    msgBox(kMsgPickOutlet, MsgIcon::Information, kTitlePickOutlet);
    return;
  }
  BookRequest r{*outlet, txtMagacin_->text().trimmed(), txtDatPoc_->date(), txtDatZav_->date()};
  ResultOf<HospitalityBook> b = readHospitalityBook(bazaFirma(), r);
  if (!reportResult(b)) return;
  book_ = std::move(b.value);
  shown_ = {r.from, r.to, r.outlet, cyr::caption(lblImeMagacin_)};
  model_->reload();
  showAmounts();
  const QString note = unreadKindsNote(book_);
  cyr::setCaption(lblNeCita_, note);
  lblNeCita_->setVisible(!note.isEmpty());
  if (book_.printable()) {
    cmdPecati_->setEnabled(true);
    grid_->setEnabled(true);
  }
}

void FrmUgoKniga::showAmounts() {
  const BookAmounts* lines[3] = {&book_.previous, &book_.period, nullptr};
  const BookAmounts cumulative = book_.cumulative();
  lines[2] = &cumulative;
  for (int line = 0; line < 3; ++line)
    for (int c = 0; c < kBookColumns; ++c) cyr::setCaption(amounts_[line][c], value::amount((*lines[line])[c]));
}

void FrmUgoKniga::pecati() {
  if (!cmdPecati_->isEnabled()) return;
  const ResultOf<report::Launch> l = hospitalityLaunch(bazaFirma(), book_, shown_);
  if (!reportResult(l)) return;
  // The rows of this display only: Izlez is emptied first.
  if (!report::polniIzlez(bookPrintRows(book_), bookPrintColumns())) return;
  report::showReport(l.value, this);
  cmdPecati_->setEnabled(false);
}

void registerHospitalityBookWindow() {
  registerWindow(FrmUgoKniga::kName, [] { return new FrmUgoKniga; });
}

}  // namespace dx::retail
