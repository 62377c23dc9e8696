#pragma once
// The list window of a code list, built from its description: the grid in a
// chosen order and filter, the printout and the pick.
#include <QWidget>

#include "common/core/codelist/list.h"
#include "common/core/codelist/list_model.h"
#include "common/core/codelist/definition.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::codelist {

class ListWindow : public QWidget {
  Q_OBJECT
 public:
  // Builds the window and shows the first listing.
  explicit ListWindow(ListDef def, QWidget* parent = nullptr);

  const ListDef& def() const { return def_; }
  ListLogic& logic() { return logic_; }
  ListModel* model() const { return model_; }
  QTableView* grid() const { return grid_; }
  QRadioButton* orderOption(int i) const;
  QRadioButton* filterOption(int i) const;

  // Lists again by the selected options (asking for letters where needed).
  void PrikaziRedosled();
  // Prints the list as it was last shown; `report` chooses one of the
  // list's several reports.
  bool print(int report = -1);
  // Answers the asking windows with the grid's current row and closes.
  void pick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void load(const ListQuery& q);
  void optionChosen();
  void deleteCurrentRow();

  ListDef def_;
  ListLogic logic_;
  ListModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QWidget* panel_ = nullptr;
  QButtonGroup* orders_ = nullptr;
  QButtonGroup* filters_ = nullptr;
};

}  // namespace dx::codelist
