#pragma once
// "Glavna Kniga / Zaklucen List": the journal lines of a period and a range
// of business units summed per account, at the level of all classes, one
// class, a group, a synthetic or an analytic account; the general ledger and
// the trial balance of one class or of all classes; a double click opens the
// partner summary of the row's account (frmSpecKartici); "zaokru`i salda" writes the
// journal that rounds the balances of the period shown off to whole denars.
#include <QDate>
#include <QHash>
#include <QWidget>
#include <optional>

#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/core/gl_balances.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::finance {
class ColumnModel;
}

namespace dx::ledger {

class FrmGlKniga : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmGlKniga";
  static constexpr const char* kTitle = "Glavna Kniga / Zaklucen List";
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 8050;

  explicit FrmGlKniga(QWidget* parent = nullptr);
  ~FrmGlKniga() override;

  // The checks of a show, then the show (cmdPregled).
  void PrikaziKniga();
  // The selection of the boxes into the grid and the totals.
  void Prikazi();
  // The double click on the grid's current row.
  void openRow();
  // "zaokru`i salda".
  void zaokruzi();
  const Balances& balances() const { return shown_; }
  QTableView* grid() const { return grid_; }

 private:
  Level level() const;
  bool unitCheck(QLineEdit* box, int code);
  void print(GlPrint p, QPushButton* pressed);
  void printJournal(qint64 broj);

  QLineEdit *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr, *txtKlasa_ = nullptr, *txtProekt1_ = nullptr,
            *txtProekt2_ = nullptr;
  cards::TotalBoxes totals_;
  QLabel *lblImeKlasa_ = nullptr, *lblProekt1_ = nullptr, *lblProekt2_ = nullptr;
  QRadioButton *optSite_ = nullptr, *optKlasa_ = nullptr, *optGrupa_ = nullptr, *optSintetika_ = nullptr,
               *optAnalitika_ = nullptr, *optDok_ = nullptr, *optNalog_ = nullptr;
  QPushButton *cmdKonto_ = nullptr, *cmdProekt1_ = nullptr, *cmdProekt2_ = nullptr, *cmdPregled_ = nullptr,
              *cmdGlEdna_ = nullptr, *cmdGlSite_ = nullptr, *cmdZakEdna_ = nullptr, *cmdZakSite_ = nullptr,
              *cmdPrenos_ = nullptr, *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  finance::ColumnModel* model_ = nullptr;
  Balances shown_;
  // The business units as the window read them when it opened.
  QHash<qint64, QString> units_;
  // The period of the last show, as its boxes held it.
  std::optional<std::pair<QString, QString>> shownPeriod_;
};

}  // namespace dx::ledger
