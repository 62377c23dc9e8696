#pragma once
// "Pregled na Normativi": the bills of materials by product and variant, the
// lines of a picked bill, a whole bill deleted, the list and one bill
// printed.  The outlets' recipe review is this window with the texts, the
// prints and the delete question a BomReviewDef names.
#include <QSqlDatabase>
#include <cstdint>
#include <functional>

#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "production/core/bom.h"
#include "production/ui/production_window.h"

namespace dx::production {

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

class FrmNormatPregl : public ListReview {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmNormatPregl";
  static constexpr const char* kTitle = "Pregled na Normativi";

  explicit FrmNormatPregl(QWidget* parent = nullptr) : FrmNormatPregl(BomReviewDef{}, parent) {}
  explicit FrmNormatPregl(BomReviewDef def, QWidget* parent = nullptr);

  void enterVariant();
  void show();
  void pick();
  void deleteBill();
  void printList();
  void printBill();

 private:
  void refreshList();

  BomReviewDef def_;
  QString shownProduct_ = " ";
  int shownVariant_ = 0;
};

}  // namespace dx::production
