#pragma once
// "Normativi": the bills of materials of a product by variant.  A bill is
// opened by product and variant; each component line is written as it is
// saved, changed or deleted from the grid; "normativ" prints the bill.
// The outlets' recipe window is this window with the texts and the few
// ways of its own that a BomWindowDef names.
#include <cstdint>

#include "common/core/doc/document.h"
#include "production/core/articles.h"
#include "production/ui/production_window.h"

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

class FrmNormativi : public LinesWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmNormativi";
  static constexpr const char* kTitle = "Normativi";

  explicit FrmNormativi(QWidget* parent = nullptr) : FrmNormativi(BomWindowDef{}, parent) {}
  explicit FrmNormativi(const BomWindowDef& def, QWidget* parent = nullptr);

  const doc::Document& bill() const { return bill_; }

  // The steps a user takes (the focus handlers and buttons call them).
  void enterVariant();
  void leaveVariant();
  void enterComponent();
  void enterQuantity();
  void saveLine();
  void pickLine(int line) override;
  void changeLine();
  void deleteLine();
  void print();

 private:
  void build();
  void defineStates();
  void clearLine() override;
  void showTotal();
  void startOver() override;

  BomWindowDef def_;
  doc::Document bill_;
  ArticleNameCache names_;
  bool printOn_ = false;
};

}  // namespace dx::production
