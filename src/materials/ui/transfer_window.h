#pragma once
// The entry windows of the transfers on one base: "Prenosnica od/vo
// Magacin" (frmPrenosnica, warehouse to warehouse) and "Prenosnica Magacin
// <> Prodavnica" (frmPrenMP, warehouse to shop and back).  A note is entered
// line by line; each saved line is both rows at once, at the giving store's
// average cost; a line is deleted on both sides; a posted note is shown and
// printed only.
#include "materials/core/transfer.h"
#include "materials/core/transfer_prints.h"
#include "materials/ui/move_window.h"

class QRadioButton;

namespace dx::materials {

class TransferWindow : public MoveWindow {
  Q_OBJECT
 public:
  // `shop`: frmPrenMP, with the direction options, the sale price and the
  // PLT form.
  TransferWindow(const MoveWindowDef& def, bool shop, QWidget* parent = nullptr);

  const TransferKinds& kinds() const { return *kinds_; }
  bool saveLine() override;

 protected:
  ResultOf<QString> proposeNumber(int store) override;
  std::optional<Opened> openDocument(int store, const QString& broj) override;
  ResultOf<int> removeLine(int stavka) override;
  report::Launch printLaunch(NoteButton b) override;
  int gridKind(int) const override { return kinds_->giving; }
  QString vidNalog() const override { return kinds_->vidNalog; }
  void computeCost() override;
  void showTotal() override;
  void clearTotal() override;
  void readAgain() override;
  void numberEntered() override;
  void documentOpened(const Opened& o) override;
  void documentClosed() override;
  void articleShown(const ArticleRow& a) override;

 private:
  NoteStores stores() const;
  bool readNote(const QString& broj);

  bool shop_;
  const TransferKinds* kinds_;
  TransferCost cost_;
  TransferDocInfo info_;
  QRadioButton* odMagacin_ = nullptr;
  QRadioButton* odProd_ = nullptr;
};

void registerTransferWindows();

}  // namespace dx::materials
