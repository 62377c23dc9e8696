#include "finance/reconcile/ui/reconcile_kit.h"

#include <QButtonGroup>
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

#include "common/core/answer_table.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/totals_row.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/reconcile/core/mat_fin.h"
#include "finance/ui/column_model.h"
#include "finance/ui/journal_ui.h"

namespace dx::reconcile {

std::optional<QString> codeName(const QString& sql, const QVariantList& values, const char* anySql, QLabel* label,
                                bool* failed) {
  *failed = false;
  QSqlQuery q(bazaFirma());
  q.setForwardOnly(true);
  if (!reportResult(run(q, sql, values, kTitleGreskaCitanje))) {
    *failed = true;
    return std::nullopt;
  }
  if (q.next()) return q.value(0).toString();
  QSqlQuery any(bazaFirma());
  any.setForwardOnly(true);
  if (!reportResult(run(any, anySql, {}, kTitleGreskaCitanje))) {
    *failed = true;
    return std::nullopt;
  }
  // An empty list names nothing and refuses nothing.
  return any.next() ? std::nullopt : std::optional<QString>(cyr::caption(label));
}

void nameOrPick(const QString& sql, const QVariantList& values, const char* anySql, QLabel* label, Caller caller,
                std::uint8_t code, const char* listWindow, QWidget* asker) {
  bool failed = false;
  if (const std::optional<QString> n = codeName(sql, values, anySql, label, &failed))
    cyr::setCaption(label, *n);
  else if (!failed)
    requestPick(caller, code, listWindow, asker);
}

namespace {
constexpr const char* kStoreNameSql = "SELECT delIme FROM dDelObj WHERE delKluc = ?";
constexpr const char* kAnyStoreSql = "SELECT 1 FROM dDelObj LIMIT 1";
}  // namespace

std::optional<QString> storeName(qint64 magacin, QLabel* label, bool* failed) {
  return codeName(kStoreNameSql, {magacin}, kAnyStoreSql, label, failed);
}

std::optional<QString> accountName(const QString& konto, QLabel* label, bool* failed) {
  const auto [cond, values] = Dialect::of(bazaFirma()).textKeyEquals("kplKonto", konto);
  return codeName("SELECT kplNaziv FROM dKplan WHERE " + cond, values, "SELECT 1 FROM dKplan LIMIT 1", label, failed);
}

void wholeCodeNameOrPick(QLineEdit* box, QLabel* label, const char* sql, const char* anySql, std::uint8_t code,
                         const char* listWindow, QWidget* asker) {
  if (box->text().isEmpty()) box->setText("0");
  const qint64 n = value::leadingWhole(box->text());
  if (n == 0)
    requestPick(Caller::Izvestaj, code, listWindow, asker);
  else
    nameOrPick(sql, {n}, anySql, label, Caller::Izvestaj, code, listWindow, asker);
}

void storeNameOrPick(QLineEdit* box, QLabel* label, std::uint8_t code, QWidget* asker) {
  wholeCodeNameOrPick(box, label, kStoreNameSql, kAnyStoreSql, code, "frmDelobj1", asker);
}

int checkedCode(QRadioButton* const* options, std::size_t count, int none) {
  for (std::size_t i = 0; i < count; ++i)
    if (options[i]->isChecked()) return static_cast<int>(i) + 1;
  return none;
}

// ---- the frame ---------------------------------------------------------------------

ReconcileFrame::ReconcileFrame(const char* name, const char* title, Caller caller, QWidget* parent)
    : QWidget(parent), caller_(caller) {
  setObjectName(name);
  setWindowTitle(title);
  main_ = new QVBoxLayout(this);
}

void ReconcileFrame::makePeriod() {
  txtDatPoc_ = finance::box(this, "txtDatPoc", 10);
  txtDatZav_ = finance::box(this, "txtDatZav", 10);
}

void ReconcileFrame::makeButtons(bool deletes) {
  cmdPregled_ = finance::button(this, "cmdPregled", "prika`i");
  cmdPecati_ = finance::button(this, "cmdPecati", "pe~ati");
  if (deletes) cmdBrisi_ = finance::button(this, "cmdBrisi", "bri{i nalozi");
  cmdIzlez_ = finance::button(this, "cmdIzlez", "izlezi");
}

void ReconcileFrame::makeRazlika(bool decimalKeys) {
  txtRazlika_ = finance::box(this, "txtRazlika", 12, "1");
  holdsValues(txtRazlika_, schema::ColType::Money, value::Format::Amount);
  if (decimalKeys) {
    KeyRule razlika;
    razlika.allowed = kSetDecimalAlt;
    setKeyRule(txtRazlika_, razlika);
  }
}

void ReconcileFrame::addGrid(const char* name, finance::ColumnModel* model,
                             const std::vector<std::pair<int, QWidget*>>& headings) {
  grid_ = cards::resultGrid(this, name, model, model->widthsTw());
  // Every row keeps one height.
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  if (!headings.empty())
    main_->addWidget(totalsUnderColumns(grid_, finance::label(this, "lblStrani", " "), headings));
  main_->addWidget(grid_, 1);
}

void ReconcileFrame::addTotals(const std::array<const char*, 3>& names, const std::array<int, 3>& columns,
                               QLabel* caption) {
  std::vector<std::pair<int, QWidget*>> under;
  for (size_t i = 0; i < names.size(); ++i) {
    totalBoxes_[i] = finance::display(this, names[i], "0");
    totalBoxes_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    holdsValues(totalBoxes_[i], schema::ColType::Money, value::Format::Amount);
    under.push_back({columns[i], totalBoxes_[i]});
  }
  main_->addWidget(totalsUnderColumns(grid_, caption, under));
}

void ReconcileFrame::finish(int widthTw, int heightTw, QWidget* first) {
  for (QLineEdit* d : {txtDatPoc_, txtDatZav_}) holdsValues(d, schema::ColType::Date);
  txtDatPoc_->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  txtDatZav_->setText(value::date(firma().RabotenDatum));
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  if (cmdBrisi_) connect(cmdBrisi_, &QPushButton::clicked, this, [this] { brisi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  // The exit button forgets the lists' pending answers and closes the window.
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] {
    resetCallers({caller_});
    closeWindow(this);
  });
  cmdPecati_->setEnabled(false);

  placeCentered(this, widthTw, heightTw);
  first->setFocus();
}

bool ReconcileFrame::refused(const Result& r) {
  if (reportResult(r)) return false;
  if (QWidget* b = findChild<QWidget*>(r.focus())) focus::keepFocus(b);
  return true;
}

bool ReconcileFrame::periodRead(QDate* od, QDate* doo) {
  Money none;
  return !refused(readPeriodAndDifference(txtDatPoc_->text(), txtDatZav_->text(), {}, od, doo, &none));
}

void ReconcileFrame::showTotals(const std::array<Money, 3>& amounts, bool any) {
  for (size_t i = 0; i < amounts.size(); ++i) totalBoxes_[i]->setText(value::amount(amounts[i]));
  if (any) cmdPecati_->setEnabled(true);
}

void ReconcileFrame::printOnce(const report::Launch& l) {
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

// ---- the stock documents against their journals ----------------------------------

ComparisonFrame::ComparisonFrame(const ComparisonLook& look, QWidget* parent)
    : ReconcileFrame(look.name, look.title, Caller::Izvestaj, parent), look_(look) {}

void ComparisonFrame::build(finance::ColumnModel* model) {
  const ComparisonLook& k = look_;
  for (size_t i = 0; i < k.rows.size(); ++i) {
    const CodeRowDef& r = k.rows[i];
    boxes_[i] = finance::box(this, r.box, r.width, r.text);
    picks_[i] = cyr::signButton(this, r.pick, "...");
    names_[i] = finance::label(this, r.name, r.nameText);
  }
  makePeriod();
  auto* head = new QGridLayout;
  int row = 0;
  for (size_t i = 0; i < k.rows.size(); ++i, ++row) {
    head->addWidget(finance::label(this, QString("Label%1").arg(row + 1).toLatin1().constData(), k.rows[i].caption),
                    row, 0);
    head->addWidget(boxes_[i], row, 1);
    head->addWidget(picks_[i], row, 2);
    head->addWidget(names_[i], row, 3, 1, 2);
  }
  head->addWidget(finance::label(this, QString("Label%1").arg(row + 1).toLatin1().constData(), "period"), row, 0);
  head->addWidget(txtDatPoc_, row, 1);
  head->addWidget(txtDatZav_, row, 3);
  head->setColumnStretch(4, 1);

  // The six value options, three a column in the order shown; each lands
  // at its print code less one.
  auto* valueFrame = new QGroupBox(finance::cyrText("materijalno konto"), this);
  valueFrame->setObjectName(k.valueFrame);
  {
    auto* layout = new QGridLayout(valueFrame);
    auto* group = new QButtonGroup(this);
    auto at = [this](MatValue v) -> QRadioButton*& { return values_[static_cast<size_t>(static_cast<int>(v) - 1)]; };
    for (int i = 0; i < 6; ++i) {
      const MatValue v = k.shown[static_cast<size_t>(i)];
      const char* caption = k.combined660 && v == MatValue::V660 ? "660/630/310" : matFinCaption(v);
      QRadioButton* o = cyr::option(valueFrame, matFinOption(v), caption);
      at(v) = o;
      group->addButton(o);
      layout->addWidget(o, i % 3, i / 3);
    }
    // The selling and the average price options explain themselves.
    at(MatValue::V120)->setToolTip(finance::cyrText("prodazna cena od DOKUMENTI"));
    at(MatValue::V660)->setToolTip(finance::cyrText("prosecna nabavna cena"));
    at(k.value)->setChecked(true);
  }
  auto* sideFrame = new QGroupBox(finance::cyrText("strana"), this);
  sideFrame->setObjectName(k.sideFrame);
  {
    auto* layout = new QVBoxLayout(sideFrame);
    auto* group = new QButtonGroup(this);
    sides_ = {cyr::option(sideFrame, "optDolzi", "dol`i"), cyr::option(sideFrame, "optPobaruva", "pobaruva"),
              cyr::option(sideFrame, "optSaldo", "saldo")};
    for (QRadioButton* o : sides_) {
      group->addButton(o);
      layout->addWidget(o);
    }
    sides_[static_cast<size_t>(static_cast<int>(k.side) - 1)]->setChecked(true);
  }

  makeRazlika(true);
  makeButtons(k.deletes);
  auto* buttons = new QGridLayout;
  buttons->addWidget(cmdPregled_, 0, 0);
  buttons->addWidget(cmdPecati_, 0, 1);
  if (cmdBrisi_) buttons->addWidget(cmdBrisi_, 1, 0);
  buttons->addWidget(cmdIzlez_, 1, 1);
  buttons->addWidget(finance::label(this, "lblRazlika", k.razlikaCaption), 2, 0, 1, 2);
  buttons->addWidget(txtRazlika_, 3, 0);
  buttons->setRowStretch(4, 1);

  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addWidget(valueFrame);
  top->addWidget(sideFrame);
  top->addLayout(buttons);
  main_->addLayout(top);

  addGrid("Grid1", model,
          {{3, finance::label(this, k.headings[0].first, k.headings[0].second)},
           {5, finance::label(this, k.headings[1].first, k.headings[1].second)}});
  addTotals(k.totals, {3, 4, 5}, finance::label(this, "lblVkupno", " "));

  std::vector<const QWidget*> digits;
  for (size_t i = 0; i < k.rows.size(); ++i) {
    const CodeRowDef& r = k.rows[i];
    if (r.table)
      holdsColumn(boxes_[i], r.table, r.column);
    else
      holdsText(boxes_[i], r.width);
    if (r.digits) digits.push_back(boxes_[i]);
  }
  std::vector<QWidget*> path{boxes_[0], boxes_[1], boxes_[2], txtDatPoc_, txtDatZav_, cmdPregled_, cmdIzlez_};
  if (k.tabToRazlika) path.push_back(txtRazlika_);
  enterPath(path, digits);

  // Entering the next box checks the row before it.
  focus::onEnter(boxes_[1], [this] { checkRow(0); });
  focus::onEnter(boxes_[2], [this] { checkRow(1); });
  focus::onEnter(txtDatPoc_, [this] { checkRow(2); });

  for (int i = 0; i < 3; ++i)
    connect(picks_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { pickRow(i); });
  // A value compares again at once; a side where the window says so.
  for (QRadioButton* o : values_) connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
  if (k.sideShows)
    for (QRadioButton* o : sides_) connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
}

MatValue ComparisonFrame::value() const {
  return static_cast<MatValue>(checkedCode(values_, static_cast<int>(look_.value)));
}

Side ComparisonFrame::side() const { return static_cast<Side>(checkedCode(sides_, static_cast<int>(look_.side))); }

void ComparisonFrame::pickRow(int row) {
  requestPick(Caller::Izvestaj, look_.code, look_.rows[static_cast<size_t>(row)].listWindow, this);
}

void ComparisonFrame::printList(const char* templ, const std::vector<report::Params>& rows, report::Params naslov) {
  if (!report::polniIzlezRows(rows)) return;
  report::Launch l = report::Launch::forSession(templ);
  l.dataFiles = {report::parameterData(), report::parameterData()};
  l.sortFields[0] = "+{Izlez.Stavka}";
  l.naslov = std::move(naslov);
  printOnce(l);
}

}  // namespace dx::reconcile
