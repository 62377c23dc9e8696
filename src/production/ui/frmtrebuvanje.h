#pragma once
// "Trebuvanje surovini od magacin vo proizvodstvo": a requisition of raw
// materials entered line by line.  The issue side is held in the document
// kit's model; each saved line writes both rows, each deleted line removes
// both, in one transaction with its checks (production/core/requisition.h).
// A posted requisition is shown and printed only.
#include <memory>

#include "common/core/doc/document.h"
#include "materials/ui/move_window.h"
#include "production/core/requisition.h"
#include "production/core/requisition_prints.h"

namespace dx::production {

class FrmTrebuvanje : public materials::MoveWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmTrebuvanje";
  static constexpr const char* kTitle = "Trebuvanje surovini od magacin vo proizvodstvo   ( 1-44   2-4 )";

  explicit FrmTrebuvanje(QWidget* parent = nullptr);

  const doc::Document& document() const { return *doc_; }
  bool saveLine() override;

 protected:
  ResultOf<QString> proposeNumber(int store) override;
  std::optional<Opened> openDocument(int store, const QString& broj) override;
  ResultOf<int> removeLine(int stavka) override;
  report::Launch printLaunch(materials::NoteButton b) override;
  int gridKind(int) const override { return kIssueKind; }
  void computeCost() override;
  void showTotal() override;
  void documentClosed() override { doc_->clear(); }
  // The lines its save writes are the ones a notice reads again.
  doc::Document& watched() override { return *doc_; }

 private:
  ReqStores stores() const;
  void newDocument();
  int highestLine() const;

  std::shared_ptr<RequisitionRules> rules_;
  std::unique_ptr<doc::Document> doc_;
  RequisitionCost cost_;
};

void registerRequisitionWindow();

}  // namespace dx::production
