#pragma once
// The outlet transfer window, "Prenosnica od/vo Magacin": goods moved from
// a giving store (22, "Surovini", when it opens) to a taking store (21,
// "Gotovi proizvodi") line by line, each saved line being both rows at
// once at the giving store's average cost; a line is deleted on both
// sides; a posted transfer is shown and printed only.  The note of each
// side and the posting into a "PREN" journal.
#include "hospitality/core/transfer.h"
#include "materials/ui/move_window.h"

namespace dx::hospitality {

class FrmUgoPrenosnica : public materials::MoveWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUgoPrenosnica";
  static constexpr const char* kTitle = "Prenosnica od/vo Magacin";

  explicit FrmUgoPrenosnica(QWidget* parent = nullptr);

  TransferHead head() const;
  bool saveLine() override;
  void takeOver() override;  // the focus leaves "vrz baza na:"
  void post() override;      // "avtomat. kontirawe"

 protected:
  ResultOf<QString> proposeNumber(int store) override;
  std::optional<Opened> openDocument(int store, const QString& broj) override;
  ResultOf<int> removeLine(int stavka) override;
  report::Launch printLaunch(materials::NoteButton b) override;
  int gridKind(int) const override { return kKindTransferOut; }
  void computeCost() override;
  void showTotal() override;
  void readAgain() override { leaveNumber(); }
  void linePicked(const QSqlRecord& r) override;

 private:
  // The transfer's rows as read or last saved: the next line's save tests
  // that they still stand so.
  void readAsRead();
};

void registerTransferWindow();

}  // namespace dx::hospitality
