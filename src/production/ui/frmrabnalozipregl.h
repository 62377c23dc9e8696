#pragma once
// "Pregled na izdadeni Rabotni Nalozi": the work orders of a period, of one
// issuer and/or executor, one row per order; the lines of a picked order;
// the picked order deleted; the list printed, and the picked order with the
// raw materials it needs.
#include <QWidget>
#include <map>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx {
class DateBox;
}

namespace dx::production {

class SqlGridModel;

class FrmRabNaloziPregl : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmRabNaloziPregl";
  static constexpr const char* kTitle = "Pregled na izdadeni Rabotni Nalozi";

  explicit FrmRabNaloziPregl(QWidget* parent = nullptr);
  ~FrmRabNaloziPregl() override;

  int listed() const { return listed_; }
  const QString& picked() const { return picked_; }

  void show();
  void pick();
  void deleteOrder();
  void printList();
  void printOrder();

 private:
  QLineEdit* box(const char* n) const { return boxes_.at(n); }
  QString txt(const char* n) const;
  void put(const char* n, const QString& t);
  qint64 code(const char* n) const;
  void leavePerson(const char* codeBox, const char* nameBox, std::uint8_t pick);
  void nameAll(const char* codeBox, const char* nameBox, const char* all);
  int currentRow() const;

  std::map<QString, QLineEdit*> boxes_;
  std::map<QString, QPushButton*> buttons_;
  DateBox* od_ = nullptr;
  DateBox* do_ = nullptr;
  std::map<QString, QRadioButton*> sort_;
  QTableView* list_ = nullptr;
  QTableView* lines_ = nullptr;
  QLabel* linesCaption_ = nullptr;
  SqlGridModel* listModel_ = nullptr;
  SqlGridModel* linesModel_ = nullptr;
  QString listSql_;
  QVariantList listParams_;
  int listed_ = 0;
  QString picked_;
};

}  // namespace dx::production
