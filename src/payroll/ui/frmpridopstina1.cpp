#include "payroll/ui/frmpridopstina1.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/value.h"
#include "common/core/db/db_error.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::payroll {

namespace pridopstina1_detail {

struct RateListColumn {
  const char* caption;
  const char* column;
  int widthTw;
};
constexpr RateListColumn kRateListColumns[9] = {
    {"op{tina", "oprOpstina", 870},          {"pridones", "oprPridones", 915},
    {"   %", "oprProcent", 570},             {"prima~", "oprPrimac", 2475},
    {"banka", "oprBanka", 660},              {"`iro smetka", "oprZiroSka", 1515},
    {"uplatna s-ka", "oprUplatnaSka", 1515}, {"prihodna {ifra", "oprPrihSifra", 1515},
    {"buxetski korisnik", "oprBudzet", 1515}};

// The rows of the list: the rate with two decimals and thousands grouped,
// the captions in the display font.
class RateListModel : public QSqlQueryModel {
 public:
  using QSqlQueryModel::QSqlQueryModel;
  QVariant data(const QModelIndex& index, int role) const override {
    if (index.column() == 2 && role == Qt::DisplayRole) {
      const QVariant v = QSqlQueryModel::data(index, role);
      return v.isNull() ? QVariant() : QVariant(value::byPattern(v.toDouble(), "##,##0.00"));
    }
    if (role == Qt::TextAlignmentRole && (index.column() < 3 || index.column() == 4))
      return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return QSqlQueryModel::data(index, role);
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 9)
      return cyr::toDisplay(QString::fromLatin1(kRateListColumns[section].caption));
    return QSqlQueryModel::headerData(section, o, role);
  }
};

}  // namespace pridopstina1_detail

using namespace pridopstina1_detail;

FrmPridOpstina1::FrmPridOpstina1(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);

  model_ = new RateListModel(this);
  grid_ = new QTableView(this);
  grid_->setObjectName("DbGrid1");
  grid_->setModel(model_);
  grid_->setItemDelegate(new CyrItemDelegate(grid_));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setHighlightSections(false);
  // A double click or F1 closes the list and writes nothing anywhere.
  installPickKeys(grid_, [this] { close(); }, PickKeys::F1Only);

  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 4);
  main->addWidget(grid_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(6, 0, 6, 0);
  auto frame = [this](QRadioButton*& one, const char* oneName, const char* oneCaption, QRadioButton*& all,
                      const char* allName, const char* allCaption) {
    auto* g = new QGroupBox(this);
    auto* v = new QVBoxLayout(g);
    one = cyr::option(g, oneName, oneCaption);
    all = cyr::option(g, allName, allCaption);
    v->addWidget(one);
    v->addWidget(all);
    all->setChecked(true);
    for (QRadioButton* r : {one, all}) connect(r, &QRadioButton::clicked, this, [this] { PrikaziRedosled(); });
    return g;
  };
  bottom->addWidget(frame(optEdenPrid_, "optEdenPrid", "eden pridones", optSitePrid_, "optSitePrid", "site pridonesi"));
  bottom->addWidget(frame(optEdna_, "optEdna", "edna op{tina ", optSite_, "optSite", "site op{tini"));
  bottom->addStretch();
  QPushButton* cmdPrikazi = cyr::button(this, "cmdPrikazi", "Prika`i");
  QPushButton* cmdPecati = cyr::button(this, "cmdPecati", "Pe~ati");
  QPushButton* cmdIzlez = cyr::button(this, "cmdIzlez", kCaptionIzlezi);
  for (QPushButton* b : {cmdPrikazi, cmdPecati, cmdIzlez}) bottom->addWidget(b);
  main->addLayout(bottom);
  connect(cmdPrikazi, &QPushButton::clicked, this, [this] { PrikaziRedosled(); });
  connect(cmdPecati, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });
  escPresses(this, cmdIzlez);

  placeAsList(this, kWidthTw, kHeightTw);
  load();
}

void FrmPridOpstina1::takeOptions() {
  sel_.onePridones = optEdenPrid_->isChecked();
  sel_.oneOpstina = optEdna_->isChecked();
}

void FrmPridOpstina1::PrikaziRedosled() {
  takeOptions();
  auto ask = [](const char* prompt, const char* title) { return inputBox(prompt, title).value_or(QString()); };
  if (sel_.onePridones && !sel_.oneOpstina) {
    sel_.pridones = ask("Vnesi sifra na pridonesot:", "Pregled na eden pridones");
  } else if (!sel_.onePridones && sel_.oneOpstina) {
    sel_.opstina = ask("Vnesi sifra na opstinata:", "Pregled na pridonesi za opstina");
  } else if (sel_.onePridones && sel_.oneOpstina) {
    sel_.opstina = ask("Vnesi sifra na opstinata:", "Pregled na eden pridones za opstina");
    sel_.pridones = ask("Vnesi sifra na pridonesot:", "Pregled na eden pridones za opstina");
  }
  load();
}

void FrmPridOpstina1::load() {
  const RateQuery q = rateListQuery(sel_);
  QStringList columns;
  std::vector<int> widths;
  for (const RateListColumn& c : kRateListColumns) {
    columns << c.column;
    widths.push_back(c.widthTw);
  }
  QString sql = QString("SELECT %1 FROM dOpstinPrid").arg(columns.join(", "));
  if (!q.where.isEmpty()) sql += " WHERE " + q.where;
  sql += QString(" ORDER BY %1").arg(kRateListOrder);
  QSqlQuery query(bazaFirma());
  QSqlError error;
  if (!execInto(query, sql, q.values, &error, Rows::Scrollable)) {
    model_->clear();
    PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, error);
    return;
  }
  model_->setQuery(std::move(query));
  while (model_->canFetchMore()) model_->fetchMore();
  setColumnWidthsTw(grid_, widths);
}

void FrmPridOpstina1::print() {
  takeOptions();
  report::showReport(rateListLaunch(sel_), this);
}

void FrmPridOpstina1::keyPressEvent(QKeyEvent* e) {
  // Enter anywhere presses "Prika`i".
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    PrikaziRedosled();
    return;
  }
  QWidget::keyPressEvent(e);
}

void FrmPridOpstina1::closeEvent(QCloseEvent* e) {
  unsetCursor();
  QWidget::closeEvent(e);
}

}  // namespace dx::payroll
