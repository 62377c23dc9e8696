#pragma once
// The grid of a card summary: a model over the lines of a SpecList,
// which reads them a page at a time as the grid scrolls, and the grid view
// with its columns (captions in the display font, widths in twips).  Also
// the pieces the card summaries and the open-item windows build alike: the
// result grid, the account and period head, the foot of totals; and the
// frame of the card summaries (SummaryFrame).
#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "common/ui/busy_cursor.h"
#include "common/ui/date_check.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "finance/cards/core/card_summaries.h"
#include "finance/core/journal_lookups.h"

class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace dx::finance {
class ColumnModel;
}

namespace dx::cards {

enum class SpecField { Konto, Sifra, Ime, Deviza, Dolzi, Pobaruva, Saldo };

struct SpecColumn {
  const char* caption;  // 7-bit, shown in the display font
  SpecField field;
  Qt::Alignment align;
  int widthTw;
};

class SpecGridModel : public QAbstractTableModel {
 public:
  SpecGridModel(SpecList& list, std::vector<SpecColumn> columns, QObject* parent);
  int rowCount(const QModelIndex& p = {}) const override;
  int columnCount(const QModelIndex& p = {}) const override;
  bool canFetchMore(const QModelIndex& p) const override;
  void fetchMore(const QModelIndex& p) override;
  QVariant headerData(int s, Qt::Orientation o, int role) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  // Opens or empties the list anew through `change`, within the model's
  // reset: the grid lays out its columns on the lines it then shows.
  void reload(const std::function<void()>& change);
  const std::vector<SpecColumn>& columns() const { return columns_; }

 private:
  SpecList& list_;
  std::vector<SpecColumn> columns_;
};

// The grid named `name` over `model`, its columns at their widths.
QTableView* specGrid(QWidget* parent, const char* name, SpecGridModel* model);
// A grid of results named `name` over `model`: whole rows chosen one at a
// time, nothing edited, no row numbers, texts in the display font, the
// columns `widthsTw` wide (twips).  Enabled or disabled, it paints again
// what the change shows: its cells, header and scroll bars, and its frame
// where the style draws that otherwise in the two states.
QTableView* resultGrid(QWidget* parent, const char* name, QAbstractItemModel* model, const std::vector<int>& widthsTw);
// The same over a finance column model, its columns at their widths.
QTableView* resultGrid(QWidget* parent, const char* name, finance::ColumnModel* model);

// The account and the period at the head of a card summary by partner or by unit.
struct KontoPeriod {
  QLineEdit* konto = nullptr;
  QPushButton* cmdKonto1 = nullptr;
  QLabel* imeKonto = nullptr;
  QLineEdit* datPoc = nullptr;
  QLineEdit* datZav = nullptr;
};
// Builds txtKonto, cmdKonto1, lblImeKonto (showing `imeKonto`), txtDatPoc
// and txtDatZav: the account's row with its caption "konto" is row 0 of
// `head`, the account's name from column 3 over `nameSpan` columns; row 1
// gets the caption "period" and the window places the two dates.  Enter
// goes from the account to the start date and on to the end date; the
// dates check themselves (checkPeriodOnLeave).
KontoPeriod kontoPeriodHead(QWidget* parent, QGridLayout* head, const QString& imeKonto, int nameSpan);

// The totals of debit, credit and balance under a summary's or a card's grid.
struct TotalBoxes {
  QLineEdit* dolzi = nullptr;
  QLineEdit* pobaruva = nullptr;
  QLineEdit* saldo = nullptr;
  // The totals shown, the balance their difference.
  void show(Money d, Money p) const;
};
// The three read-only boxes txtDolzi, txtPobaruva and txtSaldo showing "0",
// right-aligned, as wide as an amount; the window lays them out.
TotalBoxes totalBoxes(QWidget* parent);
// The foot of a card summary added to `main`: the print buttons `prints` at
// the left, the three totals (txtDolzi, txtPobaruva, txtSaldo, showing "0")
// and `exit` at the right.
TotalBoxes summaryFoot(QWidget* parent, QBoxLayout* main, const std::vector<QPushButton*>& prints, QPushButton* exit);

// The line of the grid's current row; nullptr when there is none.
const SpecLine* currentLine(const QTableView* grid, const SpecList& list);

// The frame of a card summary (frmSpecKartici, frmSpecKartPatnik,
// frmPobObvrski): the list and its grid, the foot of prints, totals and
// exit, the display of the list and its totals, the checks a display
// starts with, the line a double click opens.  The window lays out its
// head and gives its columns, its query and its prints.
//
//   FrmPobObvrski() : SummaryFrame(kName, kTitle) {
//     ... the head ...
//     addGrid(kPobObvColumns);
//     cmdPecati_ = button(this, "cmdPecati", "pe~ati");
//     addFoot({cmdPecati_});
//     finish(kWidthTw, kHeightTw, WindowSizing::Fixed);
//   }
class SummaryFrame : public QWidget {
  Q_OBJECT
 public:
  const SpecList& list() const { return list_; }
  QTableView* grid() const { return grid_; }
  // The double click on the grid's current line.
  virtual void openLine() = 0;

 protected:
  SummaryFrame(const char* name, const char* title, QWidget* parent);

  // The grid DBGrid2 over the list in `columns`, the next row of the window.
  void addGrid(std::vector<SpecColumn> columns);
  // The foot: the prints `prints`, the totals and izlezi, which closes the
  // window (after leaving()).
  void addFoot(const std::vector<QPushButton*>& prints);
  // The opening state: nothing to print, the grid off; the window's size.
  void finish(int widthTw, int heightTw, WindowSizing sizing = WindowSizing::Resizable);
  virtual void leaving() {}

  // Nothing shown: the list empty, the totals 0, the prints off.
  void clearShown();
  // The account of `konto` with its name on `imeKonto`; none: the message,
  // and nothing shown.
  std::optional<finance::Account> shownAccount(QLineEdit* konto, QLabel* imeKonto);
  // Whether the period boxes hold dates; no query runs with a date that is
  // not one: the message, and nothing shown.
  bool periodShown(QLineEdit* datPoc, QLineEdit* datZav);
  // The list opened on `sql` within the grid's reset.
  Result openList(const SpecSql& sql);
  // The list's totals shown; true when they hold an amount.
  bool showTotals();
  // A display of `sql`: a failure reported and nothing shown; an amount
  // enables the first print and the grid.  True when it holds an amount.
  bool display(const SpecSql& sql);
  // The line under a double click, when it may open (the analytics level).
  const SpecLine* lineToOpen();

  QVBoxLayout* main_ = nullptr;
  SpecList list_;
  SpecGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  std::vector<QPushButton*> prints_;
  QPushButton* cmdIzlez_ = nullptr;
  TotalBoxes totals_;
};

}  // namespace dx::cards
