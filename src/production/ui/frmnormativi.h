#pragma once
// "Normativi": the bills of materials of a product by variant.  A bill is
// opened by product and variant; each component line is written as it is
// saved, changed or deleted from the grid; "normativ" prints the bill.
// The outlets' recipe window is this window with the texts and the few
// ways of its own that a BomWindowDef names.
#include <QWidget>
#include <cstdint>
#include <map>

#include "common/core/doc/document.h"
#include "common/core/window_states.h"
#include "common/ui/windows.h"
#include "production/core/articles.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::doc {
class LinesModel;
}

namespace dx::production {

// What tells one bill window from another; the defaults are production's.
struct BomWindowDef {
  const char* name = "frmNormativi";
  const char* title = "Normativi";
  const char* productLabel = "gotov proizvod:";
  const char* variantLabel = "varijanta:";
  // The caller codes of the article list for the product and a component.
  std::uint8_t productPick = 1;
  std::uint8_t componentPick = 2;
  // The description box proposes "standard" while lines are added.
  bool proposesStandard = true;
  // "+" opens the article entry window.
  bool articleEntry = true;
  // The quantity box is emptied when it gets the focus, with the
  // component's names: a quantity is always typed, a changed line's too.
  bool quantityRetyped = false;
};

class FrmNormativi : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmNormativi";
  static constexpr const char* kTitle = "Normativi";

  enum class Mode { NoBill, Adding, Changing };

  explicit FrmNormativi(QWidget* parent = nullptr) : FrmNormativi(BomWindowDef{}, parent) {}
  explicit FrmNormativi(const BomWindowDef& def, QWidget* parent = nullptr);
  ~FrmNormativi() override;

  bool hasUnsavedEntry() const override { return false; }  // every line is written when saved
  Mode mode() const { return mode_; }
  const doc::Document& bill() const { return bill_; }
  QTableView* grid() const { return grid_; }

  // The steps a user takes (the focus handlers and buttons call them).
  void enterVariant();
  void leaveVariant();
  void enterComponent();
  void enterQuantity();
  void saveLine();
  void pickLine(int line);
  void changeLine();
  void deleteLine();
  void exitPressed();
  void print();

 private:
  QLineEdit* box(const char* n) const { return boxes_.at(n); }
  QString txt(const char* n) const;
  void put(const char* n, const QString& t);
  void build();
  void defineStates();
  void applyState();
  void clearLine();
  void showTotal();
  void openHead(bool on);
  bool lookUpComponent();
  void startOver();

  BomWindowDef def_;
  doc::Document bill_;
  ArticleNameCache names_;
  doc::LinesModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  WindowStates states_{"cmdIzlez"};
  std::map<QString, QLineEdit*> boxes_;
  std::map<QString, QLabel*> labels_;
  std::map<QString, QPushButton*> buttons_;
  Mode mode_ = Mode::NoBill;
  bool headOpen_ = true;
  bool entering_ = false;  // the exit button reads "zavr{i"
  bool saveOn_ = false;
  bool changeOn_ = false;
  bool printOn_ = false;
  qint64 picked_ = 0;
};

}  // namespace dx::production
