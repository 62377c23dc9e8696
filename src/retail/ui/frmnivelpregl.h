#pragma once
// The review of the price levellings "Pregled na Nivelacii na ceni": a
// shop's documents of a kind within a period, one row per number and date
// with their sums and totals, the lines of a picked document, the list's
// print and the document's print, and the delete of a whole document
// (levelling_review.h).
#include <QDate>
#include <QWidget>

#include "retail/core/levelling_review.h"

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

namespace dx::retail {

class LevellingListModel;

class FrmNivelPregl : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmNivelPregl";
  static constexpr const char* kTitle = "Pregled na Nivelacii na ceni";
  static constexpr const char* kMsgNotNumber = "Vnesenata vrednost ne e broj: ";

  explicit FrmNivelPregl(QWidget* parent = nullptr);
  ~FrmNivelPregl() override;

  // The document picked last ("" before a pick).
  const QString& chosen() const { return chosen_; }
  const LevellingTotals& totals() const { return totals_; }

 private:
  QLineEdit* box(const char* n) const;
  QPushButton* button(const char* n) const;
  bool readFilter(LevellingFilter& f);
  void lookUpShop(bool onlyWhenEmpty);
  void prikazi();
  void presmetaj();
  void prikaziDokument();
  void brisi();
  void printList();
  void printDocument();

  LevellingListRows listRows_;
  LevellingListModel* listModel_ = nullptr;
  materials::DocGridModel* linesModel_ = nullptr;
  QTableView* list_ = nullptr;
  QTableView* lines_ = nullptr;
  QLabel* listCaption_ = nullptr;
  QLabel* linesCaption_ = nullptr;
  DateBox* datPoc_ = nullptr;
  DateBox* datZav_ = nullptr;
  LevellingFilter filter_;
  LevellingTotals totals_;
  QString chosen_;
  QDate chosenDate_;
};

void registerLevellingReviewWindow();

}  // namespace dx::retail
