#pragma once
// "Kniga na prometot na Ugostiteli": the turnover book of one outlet for a
// period (retail/core/hospitality_book.h): a row per day, the balance
// brought forward, the period's total and their sum; the print of the
// book shown.
#include <QWidget>
#include <array>

#include "retail/core/hospitality_book.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx {
class DateBox;
}

namespace dx::retail {

class BookGridModel;

class FrmUgoKniga : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUgoKniga";
  static constexpr const char* kTitle = "Kniga na prometot na Ugostiteli";
  static constexpr int kPickOutlet = 51;

  explicit FrmUgoKniga(QWidget* parent = nullptr);
  ~FrmUgoKniga() override;

  // cmdPregled: the checks of the boxes, then the book.
  void Prikazi();
  // cmdPecati: the book last shown.
  void pecati();
  const HospitalityBook& book() const { return book_; }
  QTableView* grid() const { return grid_; }

 private:
  void showAmounts();

  QLineEdit* txtMagacin_ = nullptr;
  DateBox *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr;
  QLabel* lblImeMagacin_ = nullptr;
  QPushButton *cmdMagacin1_ = nullptr, *cmdPregled_ = nullptr, *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  std::array<std::array<QLabel*, kBookColumns>, 3> amounts_{};  // lblPoc..., lblVk..., lblZb...
  QLabel* lblNeCita_ = nullptr;  // the sales the book leaves out for their journal kind
  QTableView* grid_ = nullptr;
  BookGridModel* model_ = nullptr;
  HospitalityBook book_;
  BookPrint shown_;  // what the last display showed, for its print
};

void registerHospitalityBookWindow();

}  // namespace dx::retail
