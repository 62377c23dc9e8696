#pragma once
// The frame of every review of a store's documents (receipts, invoices,
// sales, shop receipts, and the documents that move goods: move_review.h):
// the window's name, title and the caller code its lists are asked under;
// the look-up of a typed code's name, the pick buttons, the Enter chain of
// the filter's boxes, the period's boxes and their checks, the list and the
// lines grids with their captions and the totals under the list's columns,
// the read of the list with its totals, and the document picked in it.  A
// review lays out its own tables of controls (doc_controls.h) and keeps
// what its window says and does differently:
//
//   class FrmPriemPreglMat : public DocReview {
//     FrmPriemPreglMat() : DocReview(kLook) {
//       controls::place(this, g, kHead, 0, made);
//       ReviewPlace rows{g, 3, 10};
//       addGrids(kGrids, rows);
//       chainKeys(kEnterChain);
//       pickOnClick(made.button("cmdDel1"), 1, "frmDelobj1");
//       ...
//     }
//   };
#include <QDate>
#include <QLineEdit>
#include <QModelIndex>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>

#include "materials/ui/form_kit.h"
#include "common/core/captions.h"
#include "common/core/db/db.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/review.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/grid_model.h"

class QAbstractItemModel;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;
class QTableView;

namespace dx::materials {

// How a code's name is looked up as the focus moves on.
enum class NameLookUp {
  Kept,         // found: its name into the name box; else the list opens and the name box stays
  BlankAsZero,  // the same, an empty code read as 0 first
  Afresh,       // the name box emptied and an empty code read as 0 first
};

// The codes of a review's filter whose names stand beside them: the store
// (txtSifMag, txtImeMag), the kind (txtVidDok, txtImeDok) and the partner
// (txtSifDobavuvac, txtImeDobavuvac), each with its list window.
enum class ReviewCode { Store, Kind, Partner };

// What a review is called and how it asks its lists.
struct DocReviewLook {
  const char* name;
  const char* title;
  Caller caller;          // the lists answer the window under this code (cleared when it closes)
  std::uint8_t pickCode;  // the code its look-ups ask the lists under
  NameLookUp lookUp = NameLookUp::Kept;  // the look-ups' way unless one says otherwise
  const char* numberColumn = "matBrojDok";  // the list's column of the document number
  bool callerCleared = true;  // the caller code cleared when the window closes
};

// A total of the list and the list's column it stands under.
struct ReviewTotal {
  const char* label;
  int column;
};

// The grids of a review and what stands round them, from the top: the
// caption of the list, the list, the totals under its columns, the rows a
// review shows between (the picked document's partner), the caption of the
// lines and the lines.
struct ReviewGridsDef {
  std::span<const std::pair<const char*, CellFormat>> headColumns;
  std::span<const std::pair<const char*, CellFormat>> lineColumns;
  std::span<const ReviewTotal> totals;  // none: no row of totals
  const char* totalBefore = nullptr;    // a total's text before any list (nullptr: a zero amount)
  bool totalsHidden = true;             // the row hidden until a list has totals
  std::span<const controls::Control> between;  // rows between the totals and the lines' caption
  int headStretch = 0;                  // the rows' stretch in a grid layout, the widgets' in a box
  int linesStretch = 0;
  bool captionsWrap = false;  // a long caption breaks its line rather than widen the window
  bool linesWholeRows = false;  // a click in the lines picks the whole line
};

// Where the grids go: the rows of a grid layout from `row` on, `span`
// columns wide; or one under the other in a box layout.
struct ReviewPlace {
  QGridLayout* grid = nullptr;
  int row = 0;
  int span = 1;
  QBoxLayout* column = nullptr;
};

// One step of the filter's Enter chain: Enter in `box` moves to `next` (a
// box or a button); a `digits` box takes digits only.
struct EnterStep {
  const char* box;
  const char* next;
  bool digits = false;
};

// A box of a whole number the list's query takes, and what a blank one
// takes first (nullptr: it stays blank and reads as 0).
struct NumberBox {
  const char* box;
  const char* blank = nullptr;
};

// A button that opens a list window, and the code its answer comes under.
struct PickButton {
  const char* button;
  std::uint8_t code;
  const char* list;
};

// The pick buttons of the store, kind, partner and groups most reviews
// have, their answers under code 1 (the upper group under 2).
inline constexpr PickButton kReviewPickButtons[] = {{"cmdDel1", 1, "frmDelobj1"},
                                                    {"cmdDok1", 1, "frmViddok1"},
                                                    {"cmdDob1", 1, "frmDelPar1"},
                                                    {"cmdGrupa1", 1, "frmGrupa1"},
                                                    {"cmdGrupa2", 2, "frmGrupa1"}};

// The filter of the receipts' reviews (readReceiptFilter): its Enter chain,
// and what the supplier's name box says of every supplier when the window
// opens and after a list.
inline constexpr EnterStep kReceiptEnterChain[] = {
    {"txtSifMag", "txtVidDok", true}, {"txtVidDok", "txtSifDobavuvac", true}, {"txtSifDobavuvac", "txtDatPoc", true},
    {"txtDatPoc", "txtDatZav"},       {"txtDatZav", "txtGrupa1"},             {"txtGrupa1", "txtGrupa2"},
    {"txtGrupa2", "cmdPrikazi"}};
inline constexpr const char* kReviewAllSuppliersAtOpening = "site del.partneri";
inline constexpr const char* kReviewAllSuppliersListed = "site dobavuva~i";

// What a review does with a store or kind of 0 as the focus enters its
// "prika`i" (an empty box read as 0 first): each looked up, or the kind
// only once the store was found.
enum class ZeroCodes { EachLookedUp, KindAfterStore };

// The names a review's tables are written in:
//   using namespace materials::review;
namespace review {
using materials::CellFormat;
using materials::DocReviewLook;
using materials::EnterStep;
using materials::NameLookUp;
using materials::NumberBox;
using materials::PickButton;
using materials::ReviewCode;
using materials::ReviewGridsDef;
using materials::ReviewPlace;
using materials::ReviewTotal;
using materials::ZeroCodes;
}  // namespace review

// The caption over the list most reviews show, and the one over the lines.
inline constexpr const char* kReviewListCaption =
    "za da prika`ete nekoj dokument kliknete 2 pati na nego         vkupno selektirani dokumenti: %1";
inline constexpr const char* kReviewShownCaption = "prika`an e dokumentot: %1 / %2 - %3";
// What a box the list's query cannot take says in most reviews.
inline constexpr const char* kReviewBadNumber = "Pogresen broj: ";

class DocReview : public QWidget {
  Q_OBJECT
 public:
  ~DocReview() override;

  virtual void prikazi() = 0;          // "prika`i" ("prikaz"): the list of the filter
  virtual void prikaziDokument() = 0;  // a double click or Enter on a listed document: its lines
  virtual void brisi() = 0;            // "izbri{i" ("bri{i"): the shown document

  const QString& shownNumber() const { return shown_; }
  // The store and kind boxes as they stood when the document was picked:
  // what its delete takes, whatever the boxes hold by then.
  const QString& shownStoreText() const { return shownStore_; }
  const QString& shownKindText() const { return shownKind_; }
  int shownStore() const;
  int shownKind() const;
  QTableView* headGrid() const { return head_; }
  QTableView* linesGrid() const { return lines_; }

 protected:
  explicit DocReview(const DocReviewLook& look, QWidget* parent = nullptr);

  QLineEdit* box(const char* n) const;
  QPushButton* btn(const char* n) const;
  int wholeOf(const char* n) const;  // 0 for a box that holds no whole number
  void emptyTo(const char* n, const char* v);  // a blank box takes `v`
  void enable(std::initializer_list<const char*> buttons, bool on);
  void enable(std::span<const char* const> buttons, bool on);

  // The grids, their captions and the totals' row at `at`; `lines` and
  // `list` are the models of a review that keeps its own (else each a
  // DocGridModel of the def's columns).
  void addGrids(const ReviewGridsDef& d, ReviewPlace& at, controls::Controls& made,
                QAbstractItemModel* lines = nullptr, QAbstractItemModel* list = nullptr);
  // The review in one grid layout: the filter's table from its first row,
  // the grids from row `gridsRow` on, `span` columns wide, and the
  // buttons' table under them.  Gives the layout and the buttons' row.
  ReviewPlace layOut(std::span<const controls::Control> filter, const ReviewGridsDef& grids, int gridsRow, int span,
                     std::span<const controls::Control> buttons, controls::Controls& made);
  void chainKeys(std::span<const EnterStep> steps);
  void pickOnClick(QPushButton* b, std::uint8_t code, const char* list);
  void pickOnClick(std::span<const PickButton> buttons);
  // "prika`i", the exit, "izbri{i" and the pick keys of the list.
  void wireReview();
  // The name of the code `c` into its name box, `how` (else as the review
  // looks names up); not found, the list opens.  True when found; a read
  // that fails is told once, keeps the name shown and opens no list.
  bool lookUp(ReviewCode c);
  bool lookUp(ReviewCode c, NameLookUp how);
  // The same each time the focus enters `entered`.
  void lookUpOnEnter(QWidget* entered, ReviewCode c);
  void lookUpOnEnter(QWidget* entered, ReviewCode c, NameLookUp how);
  // The store and kind of 0 looked up `how` each time the focus enters
  // `entered`.
  void lookUpZeroCodesOnEnter(QWidget* entered, ZeroCodes how);
  // The name of `code` into `nameBox` when there is one.  A read that fails
  // is told once (kit::lookUpFailed) and keeps the name shown.
  kit::Looked nameInto(const char* sql, const QString& code, const char* nameBox);
  // The dates checked as their boxes are left.
  void checkDatesOnLeave();
  // The period's boxes as dates; a box that holds none is told (and false).
  bool readPeriod(QDate& from, QDate& to);
  // A box's whole number (a blank box 0); one that holds none is told,
  // the group boxes with kMsgBadGroup, the others with `notNumber`, and
  // the focus goes to it.
  std::optional<qint64> numberIn(const char* n, const char* notNumber);
  // The whole numbers of `boxes` into `out`, in their order: the blank
  // boxes first take what they take, then the first box that holds no
  // number is told (numberIn) and false comes back.
  bool numbersIn(std::span<const NumberBox> boxes, const char* notNumber, std::span<qint64> out);
  // The filter of the receipts' reviews: the store, kind, partner and group
  // boxes (`boxes`, in that order) and the period.
  bool readReceiptFilter(ReviewFilter& f, std::span<const NumberBox, 5> boxes);
  // Such a filter's Enter chain (kReceiptEnterChain), the store's name
  // looked up as the focus enters the kind, the kind's as it enters the
  // period, and the dates checked as their boxes are left.
  void wireReceiptFilter();
  // Such a filter's codes as typed and the names beside them into a
  // print's state (magacin, vid, dobavuvac; imeMag, imeDok, imeDob).
  template <class State>
  void putFilterTexts(State& s) const {
    s.magacin = box("txtSifMag")->text();
    s.vid = box("txtVidDok")->text();
    s.dobavuvac = box("txtSifDobavuvac")->text();
    s.imeMag = nameText("txtImeMag");
    s.imeDok = nameText("txtImeDok");
    s.imeDob = nameText("txtImeDobavuvac");
  }
  QString nameText(const char* nameBox) const;  // what a name box holds, as stored
  // The names of such a filter's store, kind and supplier beside their
  // boxes (every supplier: kReviewAllSuppliersListed).
  void showReceiptFilterNames(const ReviewFilter& f);

  // The list read once, its rows shown from the same results and its
  // totals made from them (`totalsOf(QSqlQuery&)`); a failed read shows no
  // row, is told and gives empty totals.
  template <class T, class Q, class F>
  T listOnce(const Q& query, F totalsOf) {
    QSqlQuery rows(bazaFirma());
    if (QSqlError e; !execInto(rows, query.sql, query.values, &e, Rows::Scrollable)) {
      headModel_->clearRows();
      reportResult(Result::dbError(e, kTitleGreskaCitanje));
      return T{};
    }
    T t = totalsOf(rows);
    headModel_->takeQuery(std::move(rows));
    return t;
  }
  void showListCaption(qint64 count, const char* format = kReviewListCaption);
  // The list's totals in the order of the totals' labels, from `from` on,
  // and their row shown.
  void showTotals(std::span<const Money> values, int from = 0);
  // A list read: its caption of `count` documents, its totals (`totals`,
  // from `from` on) when `withTotals`, and the lines emptied.
  void showList(qint64 count, bool withTotals, std::span<const Money> totals, int from = 0);
  // The lines and their caption emptied (a new list).
  void clearLines();
  // The lines emptied; a review that keeps its own lines' model empties it.
  virtual void emptyLines();
  // The list's current row, else its first; invalid for an empty list.
  QModelIndex pickedRow() const;
  // The number of the document in `row` becomes the shown one.
  void takeShown(const QModelIndex& row);
  void showLinesCaption(const QString& store, const QString& kind);
  // The partner of the document in `row` into the row between the grids:
  // the list's `column` into txtSifPartner, its Dobavuvac into txtImePartner.
  void showPartnerOf(const QModelIndex& row, const char* column = "matPartner");

  const DocReviewLook look_;
  QString shown_;
  QString shownStore_;
  QString shownKind_;
  DocGridModel* headModel_ = nullptr;  // the list's model when the frame made it
  QTableView* head_ = nullptr;
  QAbstractItemModel* linesModel_ = nullptr;
  DocGridModel* docLines_ = nullptr;  // the lines' model when the frame made it
  QTableView* lines_ = nullptr;
  QLabel* headCaption_ = nullptr;
  QLabel* linesCaption_ = nullptr;
  QWidget* totalsRow_ = nullptr;

 private:
  std::span<const ReviewTotal> totals_;
};

}  // namespace dx::materials
