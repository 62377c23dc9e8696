#pragma once
// The carry-over windows of the new year: one run frame, each window its own
// rules as its parameters.
//   frmPSfinan        the balances of accounts ("bez IOS")
//   frmPSios          the open items of an account
//   frmPSdevIOS       the open items in a foreign currency
//   frmPSmaterijalno  the stock of a store
#include <QWidget>

#include "finance/yearend/core/carryover.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dx {
class CompanyLists;
}

namespace dx::yearend {

enum class CarryWindow { Balances, OpenItems, Foreign, Stock };

class FrmCarryOver : public QWidget {
  Q_OBJECT
 public:
  static const char* nameOf(CarryWindow w);
  explicit FrmCarryOver(CarryWindow kind, QWidget* parent = nullptr);

  void Prevzemi();  // the carry-over
  void printJournal();
  void exitButton();

 private:
  // The kind the box proposes: the company's opening kind (openingKind).
  QString proposedKind() const;
  bool fillJournalBoxes();
  bool readPeriod(QDate* od, QDate* doo);

  CarryWindow kind_;
  CompanyLists* years_ = nullptr;
  QLineEdit *txtFirma_ = nullptr, *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr, *txtVidNalog_ = nullptr,
            *txtBrojNalog_ = nullptr, *txtDatum_ = nullptr, *txtKonto_ = nullptr, *txtKolku_ = nullptr,
            *txtDeviza_ = nullptr, *txtKurs_ = nullptr, *txtSifMag_ = nullptr;
  QLabel *lblVidNalog_ = nullptr, *lblKonto_ = nullptr, *lblSifMag_ = nullptr;
  QRadioButton *optSoPatnik_ = nullptr, *optBezPatnik_ = nullptr, *optIOS_ = nullptr, *optSaldo_ = nullptr;
  QCheckBox *chkGrupa99_ = nullptr, *chkMinus_ = nullptr;
  QPushButton *cmdPrevzemi_ = nullptr, *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
};

}  // namespace dx::yearend
