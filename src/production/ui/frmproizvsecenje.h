#pragma once
// "Proizvodstvo Gotovi Proizvodi - Secenje ( 2-48  3-8 )": blocks cut into
// pieces, one block line at a time.  Leaving the variant box cuts the block
// (its cost and stock, its bill, a question per piece); the save button
// writes the block row and its piece rows in one transaction with their
// checks (production/core/cutting.h).  The block grid shows the blocks of
// the document, the piece grid its pieces.  The buttons a line being
// entered closes and "zavr{i" opens are states of the window's table.
#include "materials/ui/move_window.h"
#include "production/core/cutting.h"

namespace dx::production {

class FrmProizvSecenje : public materials::MoveWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmProizvSecenje";
  static constexpr const char* kTitle = "Proizvodstvo Gotovi Proizvodi - Secenje ( 2-48  3-8 )";

  explicit FrmProizvSecenje(QWidget* parent = nullptr);

  QTableView* blockGrid() const { return gridAt(0); }
  QTableView* pieceGrid() const { return gridAt(1); }
  bool lineReady() const override { return ready_; }
  bool posted() const { return state_.posted(); }

  bool enterQuantity() override;  // the focus enters the quantity box: the block looked up
  bool saveLine() override;

 protected:
  ResultOf<QString> proposeNumber(int store) override;
  std::optional<Opened> openDocument(int store, const QString& broj) override;
  ResultOf<int> removeLine(int stavka) override;
  report::Launch printLaunch(materials::NoteButton b) override;
  int gridKind(int i) const override { return i == 0 ? kCutIssueKind : kCutReceiptKind; }
  void post() override;
  QString postedText() const override { return kMsgPostedCutting; }
  void showTotal() override;
  void applyState() override;
  QString exitCaption() const override;
  bool headerOpen() const override;
  bool nothingLeft(int) const override { return piecesLeft_ == 0; }
  void numberEntered() override { enable("cmdZapisi", false); }
  void documentOpened(const Opened& o) override;
  void documentClosed() override;
  void documentGone() override { entering_ = false; }
  void lineCleared() override;
  void linePicked(const QSqlRecord&) override { ready_ = false; }
  void articleEntered(bool pending) override;
  void leaveVariant() override;  // the variant box is left: the cutting

 private:
  CutStores stores() const;
  CuttingRules rules() const;
  QString txt(const char* n) const;
  // The total of the document's blocks as stored.
  void readTotal();
  int highestBlock() const;

  bool ready_ = false;     // the cutting of the line succeeded
  bool entering_ = false;  // a line is being entered ("zavr{i")
  qint64 piecesLeft_ = -1;
  CutPieces cut_;
  CuttingCost cost_;
};

void registerCuttingWindows();

}  // namespace dx::production
