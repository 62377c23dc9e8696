#pragma once
// The entry of a shop's daily takings from its fiscal daily reports,
// "Dneven Pazar vnes ...": one dMater row of kind 95 (cash) or 96 (cards)
// per report line, the earlier reports of the store and kind beneath, the
// running totals of the entry.
#include <QWidget>

#include <memory>

#include "common/core/money.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx {
class DateBox;
}
namespace dx::materials {
class DocGridModel;
}
namespace dx::doc {
class ChangeNotice;
class Document;
}

namespace dx::retail {

class FrmDnevenPazar : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmDnevenPazar";
  static constexpr const char* kTitle = "Dneven Pazar vnes ... ( vo Artikli MORA da postoi ARTIKAL so sifra: 2000 !!! )";

  explicit FrmDnevenPazar(QWidget* parent = nullptr);
  ~FrmDnevenPazar() override;

  void barajDokum();  // leaving the kind box: the kind check and the earlier reports
  void zapisi();      // "zapi{i ja stavkata"
  void izlez();       // "izlezi" / "zavr{i"
  bool entering() const { return entering_; }
  const QString& currentNumber() const { return current_; }
  Money totalAmount() const { return vkIznos_; }
  Money totalVat() const { return vkDdv_; }

 private:
  QLineEdit* box(const char* n) const;
  void clearForm();
  void showList(int magacin, int vid, bool newestFirst);
  void showTotals();
  void enterDate();
  void enterNumber();
  // The rate of the tariff typed, into its box: found, not in the list, or
  // not read (told once; `forSave`: told as the save's failure).
  enum class Rate { Found, Missing, Failed };
  Rate readRate(bool forSave = false);
  void lockHead(bool locked);
  // The reports of the store and kind as stored, for the notice of their
  // change (none: the window shows none it takes up).
  void watchReports(int magacin, int vid);
  // Another station or window changed them: the list, the totals of the
  // reports and the next line as they now stand.
  void showChanged();

  QString current_ = " ";  // the current report number
  QString datum2_;         // the date remembered on entering the report number
  // The report number was entered with a tariff not in the list: the focus
  // goes back to the tariff, and the number, never typed, is not checked.
  bool backToTariff_ = false;
  // The tariff's rate could not be read: the save looks it up again.
  bool rateUnread_ = false;
  Money vkIznos_, vkDdv_;
  // The totals are those of every report of the store and kind (not begun
  // again at 0 for a new date).
  bool totalsOfAll_ = false;
  int shownStore_ = 0, shownKind_ = 0;  // the store and kind of reports_
  std::unique_ptr<doc::Document> reports_;
  doc::ChangeNotice* changes_ = nullptr;
  bool entering_ = false;
  DateBox* datum_ = nullptr;
  materials::DocGridModel* listModel_ = nullptr;
  QTableView* list_ = nullptr;
};

void registerTakingsWindow();

}  // namespace dx::retail
