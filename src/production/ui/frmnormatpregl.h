#pragma once
// "Pregled na Normativi": the bills of materials by product and variant, the
// lines of a picked bill, a whole bill deleted, the list and one bill
// printed.
#include <QWidget>
#include <map>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::production {

class SqlGridModel;

class FrmNormatPregl : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmNormatPregl";
  static constexpr const char* kTitle = "Pregled na Normativi";

  explicit FrmNormatPregl(QWidget* parent = nullptr);
  ~FrmNormatPregl() override;

  int listed() const { return listed_; }

  void enterVariant();
  void show();
  void pick();
  void deleteBill();
  void printList();
  void printBill();

 private:
  QLineEdit* box(const char* n) const { return boxes_.at(n); }
  QString txt(const char* n) const;
  void put(const char* n, const QString& t);
  void refreshList();

  std::map<QString, QLineEdit*> boxes_;
  std::map<QString, QPushButton*> buttons_;
  QTableView* list_ = nullptr;
  QTableView* lines_ = nullptr;
  QLabel* listCaption_ = nullptr;
  QLabel* linesCaption_ = nullptr;
  SqlGridModel* listModel_ = nullptr;
  SqlGridModel* linesModel_ = nullptr;
  int listed_ = 0;
  QString shownProduct_ = " ";
  int shownVariant_ = 0;
};

}  // namespace dx::production
