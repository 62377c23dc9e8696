#include "assets/ui/filter_kit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <tuple>

#include "assets/core/codelists.h"
#include "common/core/answer_table.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/totals_row.h"
#include "common/ui/windows.h"
#include "payroll/ui/pay_review_kit.h"

namespace dx::assets {

bool showCodeName(const QString& typed, const std::vector<std::pair<QString, QString>>& list, QLabel* label) {
  for (const auto& [k, n] : list)
    if (value::withoutTrailingBlanks(k) == value::withoutTrailingBlanks(typed)) {
      cyr::setCaption(label, n);
      return true;
    }
  return false;
}

bool showUnitName(qint64 unit, const std::vector<std::pair<qint64, QString>>& list, QLabel* label) {
  for (const auto& [k, n] : list)
    if (k == unit) {
      cyr::setCaption(label, n);
      return true;
    }
  return false;
}

bool periodRead(const QDate& start, const QDate& end, QLineEdit* startBox, QLineEdit* endBox) {
  if (!start.isValid()) {
    ProveriDatum(startBox->text(), kPrefixPocetenDatum, startBox);
    return false;
  }
  if (!end.isValid()) {
    ProveriDatum(endBox->text(), kPrefixKraenDatum, endBox);
    return false;
  }
  return true;
}

namespace {

constexpr const char* kAccountList = "frmKplan1";
constexpr const char* kUnitList = "frmDelEdinici1";

QLineEdit* filterBox(QWidget* window, const char* name, int letters, int maxLength) {
  auto* b = new QLineEdit("0", window);
  b->setObjectName(name);
  b->setMaxLength(maxLength);
  holdsText(b, letters);
  b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return b;
}

}  // namespace

CodeFilters::CodeFilters(QWidget* window, std::uint8_t caller, EmptyList emptyList)
    : konto(filterBox(window, "txtKonto", 7, 6)),
      nomen(filterBox(window, "txtNomen", 7, 6)),
      unit(filterBox(window, "txtDelEdinica", 6, 5)),
      window_(window),
      caller_(caller),
      emptyList_(emptyList) {}

void CodeFilters::addListButtons() {
  const std::tuple<QPushButton**, const char*, const char*> buttons[] = {{&kontoList, "cmdKonto1", kAccountList},
                                                                         {&nomenList, "cmdNomen1", kGroupListWindow},
                                                                         {&unitList, "cmdDelEdinica1", kUnitList}};
  for (const auto& [b, name, list] : buttons) *b = cyr::signButton(window_, name, "...");
  for (const auto& [b, name, list] : buttons) asksList(*b, Caller::OsnSr, caller_, list, window_);
}

void CodeFilters::readLists(const QSqlDatabase& db) { codes_ = readFilterCodeLists(db); }

QLabel* CodeFilters::label(const char* name) const { return window_->findChild<QLabel*>(name); }

void CodeFilters::lookUpCode(QLineEdit* box, const std::vector<std::pair<QString, QString>>& list, const char* label,
                             const char* listWindow) {
  if (box->text().isEmpty()) box->setText("0");
  if (box->text() == QLatin1String("0") || (emptyList_ == AsksOnlyListsWithCodes && list.empty())) return;
  if (!showCodeName(box->text(), list, this->label(label))) requestPick(Caller::OsnSr, caller_, listWindow, window_);
}

void CodeFilters::lookUpAccount() { lookUpCode(konto, codes_.accounts, "lblKonto", kAccountList); }

void CodeFilters::lookUpGroup() { lookUpCode(nomen, codes_.groups, "lblNomen", kGroupListWindow); }

void CodeFilters::lookUpUnit() {
  if (unit->text().isEmpty()) unit->setText("0");
  const qint64 u = value::leadingWhole(unit->text());
  if (u <= 0 || (emptyList_ == AsksOnlyListsWithCodes && codes_.units.empty())) return;
  if (!showUnitName(u, codes_.units, label("lblDelEdinica"))) requestPick(Caller::OsnSr, caller_, kUnitList, window_);
}

OrderOptions orderOptions(QWidget* window, const char* frameName) {
  OrderOptions o{};
  o.frame = cyr::frame(window, frameName);
  auto* g = new QGridLayout(o.frame);
  o.sifra = cyr::option(o.frame, "optSifra", "{ifra");
  o.konto = cyr::option(o.frame, "optKonto", "konto");
  o.nomen = cyr::option(o.frame, "optNomen", "nomenk");
  o.unit = cyr::option(o.frame, "optDelEdinica", "del.ed");
  g->addWidget(o.sifra, 0, 0);
  g->addWidget(o.konto, 0, 1);
  g->addWidget(o.nomen, 1, 0);
  g->addWidget(o.unit, 1, 1);
  o.sifra->setChecked(true);
  return o;
}

FilterWindow::FilterWindow(QWidget* parent, const char* name, const char* title, std::uint8_t caller,
                           CodeFilters::EmptyList emptyList)
    : QWidget(parent), filters_(this, caller, emptyList) {
  setObjectName(name);
  setWindowTitle(title);
  setAttribute(Qt::WA_DeleteOnClose);
}

QLineEdit* FilterWindow::box(const char* name) const { return findChild<QLineEdit*>(name); }
QLabel* FilterWindow::lbl(const char* name) const { return findChild<QLabel*>(name); }

QWidget* FilterWindow::valueTotals(QTableView* grid, int firstColumn) {
  std::vector<std::pair<int, QWidget*>> totals;
  int column = firstColumn;
  for (const char* n : {"lblOsnovica", "lblOtpis", "lblSegasna"})
    totals.push_back({column++, payroll::totalLabel(this, n, value::amount(Money()))});
  QWidget* row = totalsUnderColumns(grid, cyr::label(this, "lblVkupno", "vkupno"), totals);
  row->hide();
  return row;
}

}  // namespace dx::assets
