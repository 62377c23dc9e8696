#pragma once
// The document comparison windows ("Kontrola Materijalno <-> Materijalno",
// "Kontrola Magacinsko -> Materijalno", "Kontrola na Materijalno vo
// Magacinsko"): one window over the description of each (CompareWindowDef).
// Two selections of one store and kind each over one period, compared
// document by document on the chosen price basis; the differences above
// the threshold with the totals.  Printing is not offered: its button
// stays disabled.
#include <array>

#include "finance/reconcile/core/doc_compare.h"
#include "finance/reconcile/ui/reconcile_kit.h"

namespace dx::reconcile {

class FrmKontrola : public ReconcileFrame {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7950;

  explicit FrmKontrola(const CompareWindowDef& def, QWidget* parent = nullptr);
  ~FrmKontrola() override;

  void Prikazi() override;
  const CompareResult& result() const { return result_; }
  Basis basis() const;

 private:
  // The boxes of digit 1 or 2.
  struct Column {
    QLineEdit *magacin = nullptr, *vidDok = nullptr;
    QLabel *imeMagacin = nullptr, *imeDok = nullptr;
    QPushButton *cmdMagacin = nullptr, *cmdVidDok = nullptr;
  };
  Column& column(int digit) { return columns_[static_cast<size_t>(digit - 1)]; }
  // A store or kind checked against its list, its name shown; false with
  // the message when it is none.
  bool checkCode(int digit, bool store);

  const CompareWindowDef& def_;
  std::array<Column, 2> columns_;
  std::array<QRadioButton*, 4> bases_{};
  finance::ColumnModel* model_ = nullptr;
  CompareResult result_;
  QString leftKind_, rightKind_;  // the kinds of the comparison shown
};

}  // namespace dx::reconcile
