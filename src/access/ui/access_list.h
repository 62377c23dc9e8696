#pragma once
// The frame of the two list windows of the access tables (the users and the
// locked months): the grid of a query at the left, a column of buttons at
// the right, and the printout of the list.
#include <QString>
#include <QWidget>
#include <optional>

#include "common/core/report/launch.h"

class QPushButton;
class QSqlQueryModel;
class QTableView;
class QVBoxLayout;

namespace dx::access {

class AccessListWindow : public QWidget {
  Q_OBJECT
 protected:
  // The window `name` titled `title` with its grid "DbGrid1" (whole rows,
  // not editable, no row header) and an empty button column.
  AccessListWindow(const char* name, const char* title, QWidget* parent);

  // A button of the button column (not added to it).
  QPushButton* sideButton(const char* name, const char* caption7);
  // Sizes and stands the window as a list, the grid as high as the window.
  void placeList(int widthTw, int heightTw);
  // Prints the list with the template `tpl` on the database `dataFile`, the
  // window titled with the company file, the report heading filled and
  // sorted by `sortField`; without one the template's own order holds.
  // Nothing prints when the heading cannot be filled.
  void printList(const QString& tpl, const QString& dataFile, const std::optional<QString>& sortField);

  void closeEvent(QCloseEvent* e) override;

  QTableView* grid_ = nullptr;
  QSqlQueryModel* model_ = nullptr;
  QVBoxLayout* side_ = nullptr;
};

}  // namespace dx::access
