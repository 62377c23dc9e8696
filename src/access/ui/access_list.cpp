#include "access/ui/access_list.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

#include "common/ui/placement.h"
#include "common/core/paths.h"
#include "common/ui/report/report_output.h"
#include "common/core/session.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::access {

AccessListWindow::AccessListWindow(const char* name, const char* title, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setWindowTitle(title);

  auto* main = new QHBoxLayout(this);
  main->setContentsMargins(0, 0, 6, 0);
  grid_ = new QTableView(this);
  grid_->setObjectName("DbGrid1");
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  model_ = new QSqlQueryModel(this);
  grid_->setModel(model_);
  main->addWidget(grid_, 1);
  side_ = new QVBoxLayout;
  main->addLayout(side_);
}

QPushButton* AccessListWindow::sideButton(const char* name, const char* caption7) {
  return cyr::button(this, name, caption7);
}

void AccessListWindow::placeList(int widthTw, int heightTw) {
  placeAsList(this, widthTw, heightTw);
  fitListGrid(this, grid_);
}

void AccessListWindow::printList(const QString& tpl, const QString& dataFile,
                                 const std::optional<QString>& sortField) {
  report::Launch l = report::Launch::forSession(tpl);
  l.dataFiles[0] = dataFile;
  if (sortField) l.sortFields[0] = *sortField;
  l.naslov = report::Params{};
  report::showReport(l, this);
}

void AccessListWindow::closeEvent(QCloseEvent* e) {
  unsetCursor();
  QWidget::closeEvent(e);
}

}  // namespace dx::access
