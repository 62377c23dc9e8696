#include "finance/reconcile/ui/reconcile_kit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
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
#include "common/core/messages.h"
#include "common/core/result.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/ui/column_model.h"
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

QGridLayout* codeRowsAndPeriod(QWidget* w, std::initializer_list<CodeRow> rows, QLineEdit* from, QLineEdit* to) {
  auto* head = new QGridLayout;
  int row = 0;
  for (const CodeRow& r : rows) {
    head->addWidget(finance::label(w, QString("Label%1").arg(row + 1).toLatin1().constData(), r.caption), row, 0);
    head->addWidget(r.box, row, 1);
    head->addWidget(r.pick, row, 2);
    head->addWidget(r.name, row, 3, 1, 2);
    ++row;
  }
  head->addWidget(finance::label(w, QString("Label%1").arg(row + 1).toLatin1().constData(), "period"), row, 0);
  head->addWidget(from, row, 1);
  head->addWidget(to, row, 3);
  head->setColumnStretch(4, 1);
  return head;
}

QGroupBox* valueOptions(QWidget* w, const char* frameName, const std::array<MatValue, 6>& shown,
                        std::array<QRadioButton*, 6>& out, bool combined660, MatValue checked) {
  auto* frame = new QGroupBox(finance::cyrText("materijalno konto"), w);
  frame->setObjectName(frameName);
  auto* layout = new QGridLayout(frame);
  auto* group = new QButtonGroup(w);
  auto at = [&out](MatValue v) -> QRadioButton*& { return out[static_cast<size_t>(static_cast<int>(v) - 1)]; };
  for (int i = 0; i < 6; ++i) {
    const MatValue v = shown[static_cast<size_t>(i)];
    const char* caption = combined660 && v == MatValue::V660 ? "660/630/310" : matFinCaption(v);
    QRadioButton* o = cards::option(frame, matFinOption(v), caption);
    at(v) = o;
    group->addButton(o);
    layout->addWidget(o, i % 3, i / 3);
  }
  at(MatValue::V120)->setToolTip(finance::cyrText("prodazna cena od DOKUMENTI"));
  at(MatValue::V660)->setToolTip(finance::cyrText("prosecna nabavna cena"));
  at(checked)->setChecked(true);
  return frame;
}

QGroupBox* sideOptions(QWidget* w, const char* frameName, std::array<QRadioButton*, 3>& out, Side checked) {
  auto* frame = new QGroupBox(finance::cyrText("strana"), w);
  frame->setObjectName(frameName);
  auto* layout = new QVBoxLayout(frame);
  auto* group = new QButtonGroup(w);
  out = {cards::option(frame, "optDolzi", "dol`i"), cards::option(frame, "optPobaruva", "pobaruva"),
         cards::option(frame, "optSaldo", "saldo")};
  for (QRadioButton* o : out) {
    group->addButton(o);
    layout->addWidget(o);
  }
  out[static_cast<size_t>(static_cast<int>(checked) - 1)]->setChecked(true);
  return frame;
}

int checkedCode(QRadioButton* const* options, std::size_t count, int none) {
  for (std::size_t i = 0; i < count; ++i)
    if (options[i]->isChecked()) return static_cast<int>(i) + 1;
  return none;
}

QTableView* listGrid(QWidget* w, const char* name, ledger::ColumnModel* model) {
  QTableView* grid = ledger::columnGrid(w, name, model);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  return grid;
}

std::array<QLineEdit*, 3> amountDisplays(QWidget* w, const std::array<const char*, 3>& names) {
  std::array<QLineEdit*, 3> out{};
  for (size_t i = 0; i < names.size(); ++i) {
    out[i] = finance::display(w, names[i], "0");
    out[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    holdsValues(out[i], schema::ColType::Money, value::Format::Amount);
  }
  return out;
}

void yearToDatePeriod(QLineEdit* from, QLineEdit* to) {
  for (QLineEdit* d : {from, to}) holdsValues(d, schema::ColType::Date);
  from->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  to->setText(value::date(firma().RabotenDatum));
}

void closesWindow(QPushButton* exit, QWidget* window, Caller caller) {
  QObject::connect(exit, &QPushButton::clicked, window, [window, caller] {
    resetCallers({caller});
    closeWindow(window);
  });
}

}  // namespace dx::reconcile
