#pragma once
// The account card "Analiticka kartica": the journal lines of an account or
// of an account prefix in a period, narrowed by partner, business unit,
// journal kind and currency, with a running balance and totals; three
// prints; and, when the journal entry window opened it, a double click that
// hands a line back to that window as the counter-entry of a payment.
//
// Other windows open it on a choice of their own through a CardRequest
// (finance/cards/core/card_opener.h) posted under kName before they show it:
// the load copies what the road gives and computes the card at once.
#include <QPointer>
#include <QWidget>
#include <optional>

#include "finance/cards/core/account_card.h"
#include "finance/core/journal_lookups.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx {
class DateBox;
}

namespace dx::cards {

class CardLinesModel;

class FrmFinKartica : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmFinKartica";
  static constexpr const char* kTitle = "Analiticka kartica";
  static constexpr int kWidthTw = 15000;
  static constexpr int kHeightTw = 10050;

  explicit FrmFinKartica(QWidget* parent = nullptr);
  ~FrmFinKartica() override;

  // Computes and shows the card from the boxes as they stand.
  void Prikazi();
  // The lines shown (BrojStavki of them) and the totals.
  const Card& card() const { return card_; }
  int brojStavki() const { return static_cast<int>(card_.lines.size()); }
  QTableView* grid() const { return grid_; }
  // The road the window was opened by; nullopt from the menu.
  std::optional<Road> road() const { return road_; }
  // A double click on grid row `row` (0 = the first line).
  void lineChosen(int row);
  // The three prints.
  void print(CardPrint p);

 private:
  void load();
  void accountCheck();
  void clearCard();
  void showTotals();
  void exitClicked();
  void setCurrencyControls(bool on);
  CardHeader header() const;

  QLineEdit *txtKonto_ = nullptr, *txtSifDob_ = nullptr, *txtPatnik_ = nullptr, *txtPatnik1_ = nullptr,
            *txtVidNalog1_ = nullptr, *txtVidNalog2_ = nullptr, *txtDeviza_ = nullptr, *txtDolzi_ = nullptr,
            *txtPobaruva_ = nullptr, *txtSaldo_ = nullptr;
  DateBox *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr;
  QLabel *lblImeKonto_ = nullptr, *lblImeDob_ = nullptr, *lblVidNalog_ = nullptr, *lblImeDeviza_ = nullptr;
  QPushButton *cmdKonto1_ = nullptr, *cmdDobkup_ = nullptr, *cmdPatnik_ = nullptr, *cmdVidNalog_ = nullptr,
              *cmdDeviza_ = nullptr, *cmdPregled_ = nullptr, *cmdPecati_ = nullptr, *cmdSoPatnik_ = nullptr,
              *cmdZbirna_ = nullptr, *cmdIzlez_ = nullptr;
  QRadioButton *optDenari_ = nullptr, *optDevizi_ = nullptr, *optAnal_ = nullptr, *optKonto_ = nullptr,
               *optNalog_ = nullptr, *optDokument_ = nullptr;
  QTableView* grid_ = nullptr;
  CardLinesModel* model_ = nullptr;

  Card card_;
  QString kontoShown_;                  // the account of the card shown (the hand-back's class)
  std::optional<finance::Account> current_;  // the account the last check found
  std::optional<Road> road_;
  QPointer<QObject> opener_;            // the window that opened this one
};

}  // namespace dx::cards
