#pragma once
// The retail trade book of a shop, "Evidencija vo Trgovija na malo (
// Trgovska kniga )": the documents of a shop in a period, one row each,
// with the purchase value, the value at sale prices and the daily turnover,
// the balance brought forward and the totals; the daily turnover from the
// fiscal reports ("dizivevaz") or the bills in materials ("materijalno"),
// every kind or one; a row opens in the document display (frmPrikazDokMat,
// PovikuvacLager 11); the book prints on crTrgMalo.
#include <QWidget>

#include "materials/ui/card_frame.h"
#include "materials/ui/trade_book_frame.h"
#include "retail/core/trade_book.h"

class QRadioButton;

namespace dx::retail {

class FrmTrgMalo : public materials::bookui::BookWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmTrgMalo";
  static constexpr const char* kTitle = "Evidencija vo Trgovija na malo ( Trgovska kniga )";

  explicit FrmTrgMalo(QWidget* parent = nullptr);
  ~FrmTrgMalo() override;

  void Prikazi();  // "prika`i"
  void drill();    // a double click or Enter on a row
  void pecati();   // "pe~ati"
  const TradeBook& book() const { return book_; }

 private:
  // The boxes and options as a filter; nullopt after the message of a box
  // the book cannot take.
  std::optional<TradeBookFilter> readFilter(bool display);

  TradeBook book_;
  materials::cardui::RowsModel<TradeBookRow>* model_ = nullptr;
  QRadioButton *optDizivevaz_ = nullptr, *optMaterijalno_ = nullptr;
  std::vector<std::pair<QRadioButton*, TradeOption>> filter_;
};

void registerTradeBookWindow();

}  // namespace dx::retail
