#pragma once
// The frame of the trade-book windows (the retail book of a shop, the ET
// book of the shop at a warehouse): the store and period boxes read before
// anything is read, the store's name on entering the period, the three
// amount rows (before the period, in it, with the balance brought forward)
// lined up under the grid's amount columns, and partner 1, the company
// itself, for the print's heading.  A book's own file holds its columns,
// its filter and its print.
//
//   FrmBook::FrmBook(QWidget* parent) : BookWindow(parent, kName, kTitle, "DnPazar") { ...
//     grid_ = layBook(this, g_, turnover_, {"knigovodstven dokument", {123, 123, 123}, trailing},
//                     model_, widths, [this] { drill(); });
//   showAmounts(BookRow::Period, nabavna, prodazna, pazar);
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QVariant>
#include <QWidget>

#include "common/core/money.h"
#include "common/core/value.h"
#include "common/core/cyrillic.h"
#include "common/core/result.h"
#include "common/core/session.h"

class QAbstractItemModel;
class QGridLayout;
class QLineEdit;
class QSqlDatabase;
class QTableView;
class QWidget;

namespace dx::materials::bookui {

inline constexpr const char* kMsgStore = "Molam odberete prodavnica !!!";
inline constexpr const char* kTitleStore = "Pogresna prodavnica";

// A trade-book window: its boxes by name, its grid and its amounts.  A
// book closes its window when it is closed; its daily turnover is named
// `turnover` in the names of the amounts' labels ("lblPocDnPromet").
enum class BookRow { Pocetno, Period, Vkupno };
class BookWindow : public QWidget {
 public:
  static constexpr const char* kMsgStore = bookui::kMsgStore;
  static constexpr const char* kTitleStore = bookui::kTitleStore;
  QTableView* grid() const { return grid_; }

 protected:
  BookWindow(QWidget* parent, const char* name, const char* title, const char* turnover);
  QLineEdit* box(const char* name) const;
  // The three amounts of a row, shown.
  void showAmounts(BookRow row, Money nabavna, Money prodazna, Money promet);
  // The window's layout: the head in its row 0, the book under it.
  QGridLayout* g_ = nullptr;
  QTableView* grid_ = nullptr;
  const char* turnover_;
};

// The cells both books show of a row: its number, the dates, the name and
// the kind; the book's own columns give nothing here.
template <class Row>
QVariant commonCell(const Row& r, int c) {
  switch (c) {
    case 0: return QString::number(r.number);
    case 1:
    case 5: return value::date(r.datum);
    case 2: return cyr::toDisplay(r.naziv);
    case 3: return QString::number(r.vid);
  }
  return {};
}

// The amount rows of a book: the heading's caption over the amounts, each
// amount's width in pixels, the room right of them (the columns after them
// and the scroll bar).
struct BookAmountsDef {
  const char* heading;
  std::array<int, 3> widths;
  int trailing;
};
// The book under its head (row 0 of the window's layout): the amounts'
// heading and the amounts before the period, the grid of `model` (each
// column `widthsPx` wide, the name's taking the room left), the amounts of
// the period and the totals with the balance brought forward.  A double
// click or Enter on a row `drill`s.
QTableView* layBook(BookWindow* window, QGridLayout* g, const char* turnover, const BookAmountsDef& d,
                    QAbstractItemModel* model, const std::vector<int>& widthsPx, const std::function<void()>& drill);
// The opening state: the active year up to the work date, the store
// `store`, nothing to print, the grid off.
void openingState(QWidget* window, const char* store, QTableView* grid);

// The store and the period of a book, as its boxes txtMagacin, txtDatPoc
// and txtDatZav hold them; nullopt after the message of the first that the
// book cannot take.  The store is tested as a store whose name is then
// shown beside it, as a store, or only as a number.
struct BookHead {
  qint64 magacin = 0;
  QDate od, doo;
};
enum class StoreTest { NameShown, Name, Number };
std::optional<BookHead> readBookHead(QWidget* window, StoreTest test);

// On entering the start date: an empty store becomes 0; 0, no number or a
// code that is not a store asks the store list (`caller`, `code`), a store
// shows its name in lblImeMagacin.
void storeOnEntry(QWidget* window, Caller caller, std::uint8_t code);

// Partner 1, the company itself: its name, place and tax number; none when
// the company has no partner 1.
struct OwnCompany {
  QString ime, mesto, danBroj;
};
ResultOf<std::optional<OwnCompany>> readOwnCompany(const QSqlDatabase& db);

}  // namespace dx::materials::bookui
