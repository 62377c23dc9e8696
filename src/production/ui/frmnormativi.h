#pragma once
// "Normativi": the bills of materials of a product by variant.  A bill is
// opened by product and variant; each component line is written as it is
// saved, changed or deleted from the grid; "normativ" prints the bill.
#include <QWidget>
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

class FrmNormativi : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmNormativi";
  static constexpr const char* kTitle = "Normativi";

  enum class Mode { NoBill, Adding, Changing };

  explicit FrmNormativi(QWidget* parent = nullptr);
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
