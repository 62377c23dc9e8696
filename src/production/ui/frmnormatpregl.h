#pragma once
// "Pregled na Normativi": the bills of materials by product and variant, the
// lines of a picked bill, a whole bill deleted, the list and one bill
// printed.  The outlets' recipe review is this window with the texts, the
// prints and the delete question a BomReviewDef names.
#include <QSqlDatabase>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>

#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "production/core/bom.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::production {

class SqlGridModel;

// What tells one review of bills from another; the defaults are
// production's.
struct BomReviewDef {
  const char* name = "frmNormatPregl";
  const char* title = "Pregled na Normativi";
  const char* productLabel = "gotov proizvod:";
  const char* variantLabel = "varijanta:";
  std::uint8_t productPick = 21;  // the caller code of the article list
  // "pregled": the list as the filter boxes stand, the shown bill and the
  // two name boxes.
  std::function<report::Launch(const BomFilter&, const QString&, int, const QString&, const QString&)> listLaunch =
      [](const BomFilter& f, const QString& p, int v, const QString& name, const QString& vt) {
        return bomListLaunch(f, p, v, name, vt);
      };
  // "normativ": the shown bill.
  std::function<report::Launch(const QString&, int, const QString&, const QString&)> billLaunch =
      [](const QString& p, int v, const QString& name, const QString& vt) { return bomLaunch(p, v, name, vt); };
  // The question before a bill is deleted.
  std::function<ResultOf<QString>(const QSqlDatabase&, const QString&, int)> deleteQuestion =
      [](const QSqlDatabase&, const QString& p, int v) { return ResultOf<QString>::okWith(deleteBillQuestion(p, v)); };
};

class FrmNormatPregl : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmNormatPregl";
  static constexpr const char* kTitle = "Pregled na Normativi";

  explicit FrmNormatPregl(QWidget* parent = nullptr) : FrmNormatPregl(BomReviewDef{}, parent) {}
  explicit FrmNormatPregl(BomReviewDef def, QWidget* parent = nullptr);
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

  BomReviewDef def_;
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
