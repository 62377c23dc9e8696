#pragma once
// The business-unit account card "Analiticka kartica za Delovna Edinica":
// the journal lines of an account (or of every account beginning with the
// digits typed) over a range of business units, with a running balance, and
// its four prints.
//
// It opens from the menu, from a line of the card summary by business
// unit, and on the journal entry window's line (a CardRequest posted for
// kName, card_opener.h).  Opened on the journal's line, a double click on a
// card line hands its document and unit back to that journal window while
// it is open.
#include <QPointer>
#include <QWidget>
#include <optional>

#include "finance/cards/core/card_opener.h"
#include "finance/cards/core/unit_card.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::cards {

class UnitCardModel;

class FrmKartPatnik : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmKartPatnik";
  static constexpr const char* kTitle = "Analiticka kartica za Delovna Edinica";
  static constexpr int kWidthTw = 15000;
  static constexpr int kHeightTw = 10050;  // 10150 in its design: within a laptop screen

  explicit FrmKartPatnik(QWidget* parent = nullptr);
  ~FrmKartPatnik() override;

  // Computes and shows the card from the boxes as they stand.
  void Prikazi();
  // The card of the last computation (no lines after a stop).
  const UnitCard& card() const { return card_; }
  QTableView* grid() const { return grid_; }
  // The hand-back of grid row `row` (0 the first line), as a double click.
  void pickRow(int row);
  // Whether the window serves a journal entry window that is still open.
  bool journalLinked() const;

 private:
  void applyRequest(const CardRequest& r);
  void kontoCheckOnPeriod();
  void stopEarly();
  void showCard();
  void print(UnitCardPrint p);
  void exitClicked();
  // The filter of the boxes for a print; nullopt after telling the user
  // what is wrong.
  std::optional<UnitCardFilter> printFilter();
  // The unit boxes: blanks become the bounds in the boxes; nullopt after the
  // message for a box that holds no whole number.
  std::optional<std::pair<qint64, qint64>> unitBounds();

  QLineEdit *txtKonto_ = nullptr, *txtPatnik_ = nullptr, *txtPatnikK_ = nullptr, *txtDatPoc_ = nullptr,
            *txtDatZav_ = nullptr, *txtVidNalog1_ = nullptr, *txtVidNalog2_ = nullptr, *txtDolzi_ = nullptr,
            *txtPobaruva_ = nullptr, *txtSaldo_ = nullptr;
  QLabel *lblImeKonto_ = nullptr, *lblImePatnik_ = nullptr, *lblImePatnikK_ = nullptr;
  QRadioButton *optNalog_ = nullptr, *optDok_ = nullptr;
  QPushButton *cmdPatnik_ = nullptr, *cmdPregled_ = nullptr, *cmdPecati_ = nullptr, *cmdSoPartner_ = nullptr,
              *cmdQelvan_ = nullptr, *cmdQelvanZbirno_ = nullptr, *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  UnitCardModel* model_ = nullptr;
  UnitCard card_;
  // The journal entry window this card serves, while it is open.
  QPointer<QObject> journal_;
};

}  // namespace dx::cards
