#pragma once
// The frame of the reviews of the documents that move goods between stores
// (transfers, requisitions, production, cuttings, an outlet's transfers):
// the store, kind and period boxes with their pick buttons, the documents
// grid over the chosen document's lines, the print and delete buttons and
// the total; the list, the lines of a picked document, its delete and the
// prints.  A review is a MoveReviewDef (what its window says and does
// differently) and the few steps only it takes:
//
//   class FrmTrebPregl : public materials::MoveReview {
//    public:
//     FrmTrebPregl() : MoveReview(kDef) {}
//    protected:
//     void proposeKind() override;                   // the kind its store is reviewed under
//     report::Launch printLaunch(ReviewPrintKind k) override;
//   };
//
// The grid reads its rows a page at a time; the count and the total of the
// whole list come from one read.
#include <QDate>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "materials/core/review.h"
#include "materials/core/transfer_prints.h"
#include "materials/core/transfer_review.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/doc_review.h"
#include "materials/ui/grid_model.h"

class QLabel;

namespace dx::materials {

// How the period's boxes take their dates.
enum class ReviewDates {
  Checked,           // each as typed, checked when it is left
  StartTypedAfresh,  // the start emptied when it is entered, each checked when left
  Completed,         // each emptied when entered; leaving completes what was typed
};

struct MoveReviewDef {
  const char* name;
  const char* title;
  std::uint8_t caller;  // the code the store and kind lists are asked under
  const char* noteCaption;  // the print of the picked document
  bool listPrintFirst = false;  // the list's print left of the document's
  std::span<const std::pair<const char*, CellFormat>> lineColumns;
  // The columns of the lines query, in the grid's order, over dMater m and
  // dArtikal a.
  const char* lineColumnsSql;
  int startStore;
  int startKind;
  bool startStoreNamed = false;  // the start store's name beside it when the window opens
  int heightTw = 8190;
  ReviewDates dates = ReviewDates::Checked;
  bool missingNamesSaid = true;  // "prika`i" tells a store or kind without a name
  // After a refused delete the picked document may still be printed.
  bool notePrintedAfterRefusal = true;
};

enum class ReviewPrintKind { List, Document };

// The lines of a document as most reviews show them, and with the variant
// of the bill they were made by.
inline constexpr const char* kReviewLineColumns =
    "m.matStavka, m.matArtikal, a.artOpis AS ImeArtikal, m.matEdm, m.matKolicina, m.matFaktCena";
inline constexpr const char* kReviewLineColumnsWithVariant =
    "m.matStavka, m.matArtikal, m.matRabatProc, a.artOpis AS ImeArtikal, m.matEdm, m.matKolicina, m.matFaktCena";
inline constexpr std::pair<const char*, CellFormat> kReviewLines[] = {
    {" #", CellFormat::Code},    {" artikal", CellFormat::Plain},       {"  opis", CellFormat::Plain},
    {" edm", CellFormat::Plain}, {"  koli~ina", CellFormat::Quantity}, {"   nabavna cena", CellFormat::Amount}};

namespace table {
using materials::CellFormat;
}  // namespace table

class MoveReview : public DocReview {
  Q_OBJECT
 public:

  void prikazi() override;          // "prika`i"
  void prikaziDokument() override;  // a double click or Enter on a document
  void brisi() override;            // "izbri{i"
  const TransferReviewTotals& totals() const { return totals_; }

 protected:
  MoveReview(const MoveReviewDef& def, QWidget* parent = nullptr);

  // The kind box is entered, the store's name just looked up: the kind the
  // store's documents are reviewed under, when the review proposes one.
  virtual void proposeKind() {}
  // The list of `f` into the head grid: its count and total.
  virtual TransferReviewTotals list(const TransferReviewFilter& f);
  // The delete of a document with its other half; the question was asked.
  virtual Result erase(int store, int kind, const QString& broj);
  virtual report::Launch printLaunch(ReviewPrintKind kind) = 0;
  // What the prints take: the boxes and names, the period, the list's
  // current row and the shown number.  `P` is the print description of
  // the review, with the fields of ReviewPrint in its order.
  ReviewPrint printFields() const;
  template <class P>
  P printState() const {
    const ReviewPrint r = printFields();
    return P{r.store, r.kind, r.storeName, r.kindName, r.from, r.to, r.rowPartner, r.rowPaketi, r.rowDobavuvac, r.broj};
  }

 private:
  void lookUpStore();
  void lookUpKind();
  void presmetaj();
  void completeDate(const char* name, int mode, const char* prefix);

  const MoveReviewDef& def_;
  TransferReviewFilter filter_;
  TransferReviewTotals totals_;
  int shownStore_ = 0;
  int shownKind_ = 0;
  QLabel* total_ = nullptr;
};

}  // namespace dx::materials
