#include "payments/ui/frmvirmani1.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "payments/core/order_form.h"
#include "payments/core/saved_orders.h"
#include "payments/ui/frmvirman.h"

namespace dx::payments {

FrmVirmani1::FrmVirmani1(QWidget* parent) : QWidget(parent) {
  setObjectName(kVirmaniListWindow);
  setWindowTitle(kReviewCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* main = new QHBoxLayout(this);
  grid_ = new QTableView(this);
  grid_->setObjectName("DbGrid1");
  model_ = new QStandardItemModel(0, 3, this);
  model_->setHorizontalHeaderLabels({cyr::toDisplay(" opis"), cyr::toDisplay(" prima~"),
                                     cyr::toDisplay(" cel na doznaka")});
  grid_->setModel(model_);
  grid_->setItemDelegate(new CyrItemDelegate(grid_));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  main->addWidget(grid_, 1);
  setColumnWidthsTw(grid_, {2400, 2400, 2400});

  auto* side = new QVBoxLayout;
  auto* frame1 = cyr::frame(this, "Frame1", "Podredeni po");
  auto* f1 = new QVBoxLayout(frame1);
  const std::pair<const char*, const char*> orders[] = {
      {"optSifra", "vid"}, {"optIme", "ime - opis"}, {"optMesto", "nalogodava~"}, {"optPrimac", "prima~"}};
  for (int i = 0; i < 4; ++i) {
    orders_[i] = cyr::option(frame1, orders[i].first, orders[i].second);
    f1->addWidget(orders_[i]);
  }
  auto* frame2 = cyr::frame(this, "Frame2");
  auto* f2 = new QVBoxLayout(frame2);
  const std::pair<const char*, const char*> filters[] = {{"optSite", "site"},
                                                         {"optPocBuk", "po~et. bukva nalogodava~"},
                                                         {"optBanka", "po~et.bukva prima~"},
                                                         {"optPatnik", "samo 1 vid virmani"}};
  for (int i = 0; i < 4; ++i) {
    filters_[i] = cyr::option(frame2, filters[i].first, filters[i].second);
    f2->addWidget(filters_[i]);
  }
  orders_[0]->setChecked(true);
  filters_[3]->setChecked(true);
  side->addWidget(frame1);
  side->addWidget(frame2);
  side->addStretch(1);
  QPushButton* cmdPrikazi = cyr::button(this, "cmdPrikazi", "Prika`i");
  cmdAdresar_ = cyr::button(this, "cmdAdresar", "Pe~ati");
  QPushButton* cmdIzlez = cyr::button(this, "cmdIzlez", "Izlezi");
  side->addWidget(cmdPrikazi);
  side->addWidget(cmdAdresar_);
  side->addWidget(cmdIzlez);
  main->addLayout(side);

  for (QRadioButton* o : orders_) connect(o, &QRadioButton::clicked, this, [this] { list(); });
  for (QRadioButton* f : filters_) connect(f, &QRadioButton::clicked, this, [this] { list(); });
  connect(cmdPrikazi, &QPushButton::clicked, this, [this] { list(); });
  connect(cmdAdresar_, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });
  installPickKeys(grid_, [this] { pick(); });
  placeAsList(this, 9465, 7600);
  fitListGrid(this, grid_);
  list();
}

ReviewOrder FrmVirmani1::order() const {
  for (int i = 0; i < 4; ++i)
    if (orders_[i]->isChecked()) return static_cast<ReviewOrder>(i);
  return ReviewOrder::Vid;
}

ReviewFilter FrmVirmani1::filter() const {
  for (int i = 0; i < 4; ++i)
    if (filters_[i]->isChecked()) return static_cast<ReviewFilter>(i);
  return ReviewFilter::All;
}

void FrmVirmani1::list() {
  const ReviewOrder o = order();
  const ReviewFilter f = filter();
  if (f != ReviewFilter::All) {
    // The kind proposed is the one of the form in use in the order window.
    QString proposed;
    if (f == ReviewFilter::Vid)
      if (auto* v = findWindow<FrmVirman>("frmVirman")) proposed = v->box("txtVidVirman");
    typed_ = inputBox(reviewPrompt(o, f), kReviewTitle, proposed).value_or(QString());
  }
  const ReviewQuery q = reviewQuery(o, f, f == ReviewFilter::All ? QString() : typed_);
  model_->removeRows(0, model_->rowCount());
  QSqlQuery r = exec(bazaFirma(), q.sql, q.params);
  while (r.next()) {
    QList<QStandardItem*> row;
    for (int c = 1; c <= 3; ++c) row << new QStandardItem(r.value(c).toString());
    row[0]->setData(r.value(0), Qt::UserRole);
    model_->appendRow(row);
  }
  if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 0));
}

void FrmVirmani1::print() {
  report::Launch l = report::Launch::forSession("J:\\Virmani\\crVirmanPregled.rpt");
  l.title.clear();
  l.dataFiles[0] = report::companyData();
  l.sortFields = reviewSortFields(order());
  l.formula = reviewFormula(filter(), filter() == ReviewFilter::All ? QString() : typed_);
  l.naslov = report::Params{};
  report::showReport(l, this);
  cmdAdresar_->setEnabled(false);
}

void FrmVirmani1::pick() {
  const QModelIndex cur = grid_->currentIndex();
  auto* order = findWindow<FrmVirman>("frmVirman");
  if (cur.isValid() && order) {
    const qint64 id = model_->index(cur.row(), 0).data(Qt::UserRole).toLongLong();
    QSqlQuery q = exec(bazaFirma(), "SELECT * FROM Virmani WHERE virId = ?", {id});
    if (q.next()) {
      QHash<QString, QString> row;
      for (const QString& c : virmaniColumns()) row[c] = q.value(c).toString();
      const std::optional<OrderForm> f = formOfKind(row.value("virVid"));
      if (f && loadFits(row.value("virVid"), firma().caller(Caller::Virman)))
        order->setBoxes(loadedBoxes(*f, row));
    }
  }
  close();
}

}  // namespace dx::payments
