#pragma once
// "Zavrsni knizenja": the closing of classes 4 and 7 for a period into one
// closing journal of the kind and number in the boxes, with the profit tax
// on the profit or on the revenue, and the journal's print.
#include <QWidget>

#include "finance/yearend/core/closing.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dx::yearend {

class FrmPSzavrs : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = kClosingWindow;
  static constexpr int kWidthTw = 7000;
  static constexpr int kHeightTw = 5200;

  explicit FrmPSzavrs(QWidget* parent = nullptr);

  void Prikazi();       // "zapi{i": the closing
  void printJournal();  // "nalog"

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QLineEdit *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr, *txtVidNalog_ = nullptr, *txtBrojNalog_ = nullptr,
            *txtDatum_ = nullptr, *txtProcent_ = nullptr;
  QLabel* lblVidNalog_ = nullptr;
  QRadioButton *opt10_ = nullptr, *opt15_ = nullptr;
  QPushButton *cmdVidNalog1_ = nullptr, *cmdVidNalog_ = nullptr, *cmdZapisi_ = nullptr, *cmdPrikazi_ = nullptr,
              *cmdIzlez_ = nullptr;
};

}  // namespace dx::yearend
