#pragma once
// The filter boxes of the register's windows (the overview, the
// depreciation list): the code filters with their lists and the names of
// the codes typed, the order options, and the period boxes read before a
// display.
//
//   CodeFilters filters(this, kCallerAmort, CodeFilters::AsksEveryList);
//   filters.addListButtons();
//   focus::onEnter(filters.nomen, [this] { filters_.lookUpAccount(); });
//   if (!periodRead(f.start, f.end, box("txtDatPoc"), box("txtDatZav"))) return;
//
// The windows over them start from FilterWindow: its name and title, the
// code filters, the order options, the boxes and labels by name, and the
// value totals under the grid (valueTotals).
#include <QDate>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <utility>
#include <vector>

#include "assets/core/asset_query.h"
#include "common/ui/windows.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::assets {

// Shows on `label` the name of the code `typed` (trailing blanks aside);
// false when the list holds no such code.
bool showCodeName(const QString& typed, const std::vector<std::pair<QString, QString>>& list, QLabel* label);
// The same for a unit's number.
bool showUnitName(qint64 unit, const std::vector<std::pair<qint64, QString>>& list, QLabel* label);

// False, with the date check's message and the focus on the box, when the
// start or the end read from the boxes is no date.
bool periodRead(const QDate& start, const QDate& end, QLineEdit* startBox, QLineEdit* endBox);

// The code filters konto, nomenklatura and del. edinica ("0": every code):
// each a box, a list button beside it (cmdKonto1, cmdNomen1, cmdDelEdinica1)
// that asks its list under PovikuvacOsnSr with the window's value, and the
// name of the code typed on the window's label (lblKonto, lblNomen,
// lblDelEdinica).
class CodeFilters {
 public:
  // Whether a code no list holds asks its list when that list is empty.
  enum EmptyList { AsksEveryList, AsksOnlyListsWithCodes };
  CodeFilters(QWidget* window, std::uint8_t caller, EmptyList emptyList);
  // The list buttons, made after the window's other boxes.
  void addListButtons();
  // The lists the names come from.
  void readLists(const QSqlDatabase& db);

  // The look-ups as the focus passes on from a box: an empty box becomes
  // "0"; a code other than 0 shows its name, or asks its list.
  void lookUpAccount();
  void lookUpGroup();
  void lookUpUnit();

  QLineEdit *konto, *nomen, *unit;
  QPushButton *kontoList = nullptr, *nomenList = nullptr, *unitList = nullptr;

 private:
  QLabel* label(const char* name) const;
  void lookUpCode(QLineEdit* box, const std::vector<std::pair<QString, QString>>& list, const char* label,
                  const char* listWindow);

  QWidget* window_;
  std::uint8_t caller_;
  EmptyList emptyList_;
  FilterCodeLists codes_;
};

// The order options of a list ({ifra, konto, nomenk, del.ed) two by two in
// a frame, by code at first.
struct OrderOptions {
  QGroupBox* frame;
  QRadioButton *sifra, *konto, *nomen, *unit;
};
OrderOptions orderOptions(QWidget* window, const char* frameName);

// A register window over the code filters: it holds nothing unsaved.
class FilterWindow : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  bool hasUnsavedEntry() const override { return false; }

 protected:
  FilterWindow(QWidget* parent, const char* name, const char* title, std::uint8_t caller,
               CodeFilters::EmptyList emptyList);
  QLineEdit* box(const char* name) const;
  QLabel* lbl(const char* name) const;
  // The base, written-off and present value totals (lblOsnovica, lblOtpis,
  // lblSegasna) under the grid's columns from `firstColumn` on, captioned
  // "vkupno": the row, hidden until a display shows it.
  QWidget* valueTotals(QTableView* grid, int firstColumn);

  OrderOptions order_{};
  // The code filters and the lists their names come from, read at the opening.
  CodeFilters filters_;
};

}  // namespace dx::assets
