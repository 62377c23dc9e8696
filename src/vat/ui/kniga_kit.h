#pragma once
// Pieces both invoice book windows (frmKniga, frmKnigaQelvan) share: the
// choice of the book's side, the choice of the right of deduction, the
// frame of the documents a book is filled from and the fill itself, and
// the book's print, and the stored entry a book shows, watched for another
// station's change.
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "common/core/doc/watched_rows.h"
#include "vat/core/invoice_book_fill.h"

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::vat {

// The frame "Frame1" of the two books: "Vlezni Fakturi" (optVlezni) over
// "Izlezni Fakturi" (optIzlezni); `column` takes what the window adds below.
struct BookSides {
  QGroupBox* frame = nullptr;
  QVBoxLayout* column = nullptr;
  QRadioButton* vlezni = nullptr;
  QRadioButton* izlezni = nullptr;
};
BookSides bookSides(QWidget* owner);

// The frame "Frame2" (" DDV ") of "so pravo na odbivka" (optPravo, chosen)
// over "bez pravo na odvivka" (optBez).
struct DeductionRights {
  QGroupBox* frame = nullptr;
  QRadioButton* pravo = nullptr;
  QRadioButton* bez = nullptr;
};
DeductionRights deductionRights(QWidget* owner);

// The boxes of a book's entry by name, made or found by the window: a box
// of a code (`maxLength` characters), of an amount, or a label of a name or
// a sum.
enum class BookBox { Code, Amount, Name };
using BookBoxOf = std::function<QWidget*(const char* name, BookBox kind, int maxLength)>;

// The pick buttons of the entry's body.
struct BookPicks {
  QPushButton* partner1 = nullptr;
  QPushButton* partnerList = nullptr;  // the partner list itself, where the window has it
  QPushButton* patnik1 = nullptr;
  QPushButton* kontoVk = nullptr;
  QPushButton* konto = nullptr;
  std::array<QPushButton*, 5> kontoN{};
};
// The partner, the unit, the account and amount of the invoice and the
// five counter accounts with their total, row by row into `body`;
// `partnerList` adds the partner list's button beside the partner's pick
// button, the names moving one column right.
BookPicks bookBody(QWidget* owner, QGridLayout* body, const BookBoxOf& box, bool partnerList);
// The pick buttons ask their lists under the callers' codes from
// `callerBase` (the counter accounts from callerBase + 1).
void connectBookPicks(QWidget* owner, const BookPicks& picks, int callerBase);
// The bases and VAT of the two rates and the base without VAT from row
// `first` of `vat`, and the sums below them (the window puts the caption
// "Kontrolen zbir:").
void bookVatRows(QWidget* owner, QGridLayout* vat, int first, const BookBoxOf& box);

// The frame "Frame3" ("v~itaj dokumenti") of an option per fill setting,
// `chosen` chosen; `place` puts each option, the `index`-th, into the
// frame's grid.
using FillPlace = std::function<void(QGridLayout* grid, QRadioButton* option, const FillSetting& f, int index)>;
QGroupBox* fillFrame(QWidget* parent, FillSource chosen, const FillPlace& place);
// The source of the option chosen in the frame; `otherwise` when none is.
FillSource chosenFill(const QGroupBox* frame, FillSource otherwise);

// Whether a fill shows the busy pointer while it runs (the progress box
// shows the documents it reads either way).
enum class FillPointer { Arrow, Busy };
// Fills `book` from the documents of the option chosen in `frame`, under a
// progress box "Kniga na fakturi"; a failure is reported ("...", and
// kMsgFillFailed after a database error) and gives nothing.  The side
// filled is chosen in `sides`.
std::optional<Filled> fillFromFrame(QWidget* parent, const QGroupBox* frame, FillSource otherwise, FillFor book,
                                    FillPointer pointer, const BookSides& sides);

// The stored entry a book window shows, kept as stored for the window's
// change notice: the dKniga row of the side and number shown.  Another
// station's change or delete of it has `changed` show it again (gone()
// after a delete), unless the boxes no longer show it as it was shown:
// what the user typed over it is not read over.
//
//   entry_ = new ShownEntry(this, left, [this] { return boxTexts(); }, [this] { showAgain(); });
//   entry_->shows(Side::Vlezni, 7);   // after the window showed entry 7
//   entry_->showsNone();              // a new entry is typed
class ShownEntry {
 public:
  // `boxes`: the texts of the boxes the entry is typed into; the status
  // line goes into `statusPlace`.
  ShownEntry(QWidget* window, QBoxLayout* statusPlace, std::function<QStringList()> boxes,
             std::function<void()> changed);
  // The window shows the stored entry `stavka` of `side` now.
  void shows(Side side, qint64 stavka);
  // The window shows no stored entry.
  void showsNone();
  // Before a question of a save or delete of the entry shown: the test the
  // write makes of it as read, made now, so that a write it would refuse
  // asks nothing.  True when the entry stands as it was read (or none is
  // shown); else the refusal is said in the frame's words and the entry read
  // again as the frame reads it after a refused write.  The write tests it
  // again in its transaction.
  bool standsAsRead();
  // The entry shown was deleted elsewhere.
  bool gone() const { return rows_.rows().empty(); }
  doc::ChangeNotice* notice() const { return notice_; }

 private:
  doc::WatchedRows rows_;
  doc::ChangeNotice* notice_ = nullptr;
  std::function<QStringList()> boxes_;
  std::optional<std::pair<Side, qint64>> shown_;
  QStringList shownTexts_;  // the boxes as they showed the entry
};

// The book of one side through the report template `templ`, shown over
// `parent`: the company's data, the side's formula and the book's title.
void showBookReport(const char* templ, bool izlezni, QWidget* parent);

}  // namespace dx::vat
