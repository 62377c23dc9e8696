#pragma once
// The journal review "Pregled na Nalozi za knizenje": the journals of a
// period with their totals, the lines of the journal opened from the list,
// five prints, and the maintenance of a whole journal (delete, redate) and
// of the journal table (missing texts).
#include <QWidget>
#include <optional>
#include <vector>

#include "common/core/window_states.h"
#include "finance/core/journal_lookups.h"
#include "finance/core/journal_review.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::finance {

class ReviewListModel;
class ReviewLinesModel;

class FrmNalPregled : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmNalPregled";
  static constexpr const char* kTitle = "Pregled na Nalozi za knizenje";
  static constexpr int kWidthTw = 14000;
  static constexpr int kHeightTw = 10050;

  explicit FrmNalPregled(QWidget* parent = nullptr);
  ~FrmNalPregled() override;

  // Builds the journal list ("prika`i").
  void Prikazi();
  // Opens the journal of list row `row` (double click, Enter).
  void PrikaziNalog(int row);
  // The rows listed (counted once the list is built).
  int listedCount();
  const ReviewList& list() const { return list_; }
  const std::vector<ShownLine>& lines() const { return lines_; }
  const std::optional<OpenedJournal>& opened() const { return opened_; }
  QTableView* listGrid() const { return grid1_; }
  QTableView* linesGrid() const { return grid2_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void kindCheck();
  void print(ReviewPrint p);
  void deleteClicked();
  void redateClicked();
  void repairClicked();
  void refreshAfterMaintenance();
  ReviewFilter filter() const;
  void showCount();

  QLineEdit *txtVidNalog_ = nullptr, *txtImeNalog_ = nullptr, *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr;
  QRadioButton *optVidNalog_ = nullptr, *optDatum_ = nullptr;
  QPushButton *cmdPrikazi_ = nullptr, *cmdPecati_ = nullptr, *cmdOtvoreni_ = nullptr, *cmdPecNalog_ = nullptr,
              *cmdGrupno_ = nullptr, *cmdZbirenNalog_ = nullptr, *cmdBrisi_ = nullptr, *cmdPromena_ = nullptr,
              *cmdPopraviNull_ = nullptr, *cmdIzlez_ = nullptr;
  QLabel *lblGrid1_ = nullptr, *lblGrid2_ = nullptr;
  QTableView *grid1_ = nullptr, *grid2_ = nullptr;
  ReviewListModel* listModel_ = nullptr;
  ReviewLinesModel* linesModel_ = nullptr;

  WindowStates states_{"cmdIzlez"};
  ReviewList list_;
  ReviewFilter listed_;  // the filter of the list shown
  std::optional<int> count_;
  std::vector<ShownLine> lines_;
  std::optional<OpenedJournal> opened_;
  doc::AsRead openedRead_;  // the opened journal as read, for its delete and new date
  int summaryUnit_ = 0;
};

}  // namespace dx::finance
