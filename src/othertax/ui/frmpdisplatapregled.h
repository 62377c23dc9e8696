#pragma once
// The review of the payments to taxpayers: the filters (description, kind,
// taxpayer, period) with their look-ups, the four orders, the list and its
// totals, the pick of a payment and its delete; and from the last search
// the posting, the return files, the reports, the payment orders and the
// e-banking file.
#include <QWidget>
#include <optional>

#include "common/ui/windows.h"
#include "othertax/core/review.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::othertax {

class ReviewModel;

class FrmPDisplataPregled : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  explicit FrmPDisplataPregled(QWidget* parent = nullptr);
  ~FrmPDisplataPregled() override;
  bool hasUnsavedEntry() const override { return false; }

  // What the window holds, for its tests.
  const std::optional<LastSearch>& lastSearch() const { return last_; }
  const std::optional<PickedPayment>& picked() const { return picked_; }

 private:
  QLineEdit* box(const char* name) const;
  ReviewBoxes boxes() const;
  void lookUpDescription();
  void lookUpKind();
  void lookUpTaxpayer();
  void dateLeft(QLineEdit* box, int mode);
  void search();
  void pick();
  void deletePicked();
  void post();
  void writeGi();
  void printReport(int which);
  void printOrder(int which);
  void writeEbank();
  bool needSearch();

  QRadioButton* optOpis_ = nullptr;
  QRadioButton* optDatum_ = nullptr;
  QRadioButton* optObvrznik_ = nullptr;
  QRadioButton* optVid_ = nullptr;
  QTableView* grid_ = nullptr;
  ReviewModel* model_ = nullptr;
  QLabel* lblOpisSifra_ = nullptr;
  QLabel* totals_[5] = {};
  QPushButton* cmdPrikazi_ = nullptr;
  QPushButton* cmdBrisi_ = nullptr;
  QPushButton* cmdKontiraj_ = nullptr;
  QPushButton* cmdDisketa_ = nullptr;
  QPushButton* cmdPecati_ = nullptr;
  QPushButton* cmdPDDGI_ = nullptr;
  QPushButton* cmdRekap_ = nullptr;
  QPushButton* cmdIspratnica_ = nullptr;
  QPushButton* cmdFaktura_ = nullptr;
  QPushButton* cmdPP30Zbirno_ = nullptr;
  QPushButton* cmdPP50zbir_ = nullptr;
  QPushButton* cmdEBank_ = nullptr;
  QCheckBox* chkPlata_ = nullptr;
  QCheckBox* chkPD_ = nullptr;
  ReviewRows rows_;
  std::optional<LastSearch> last_;
  std::optional<PickedPayment> picked_;
};

}  // namespace dx::othertax
