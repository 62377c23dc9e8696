#pragma once
// The trade book (ET form) of the shop at a warehouse, "Trgovska Kniga za
// Prodavnica pri Magacin (ET obrazec)": the bills and daily reports of a
// store in a period, one row per document, with the turnover before the
// period and the running totals; a document opens in the document display
// (frmPrikazDokMat); the book prints on crTrgPriMag.
#include <QWidget>

#include "common/core/report/naslov.h"
#include "materials/ui/card_frame.h"
#include "materials/ui/trade_book_frame.h"
#include "warehouse/core/shop_books.h"


namespace dx::warehouse {

class FrmTrgPriMag : public materials::bookui::BookWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmTrgPriMag";
  static constexpr const char* kTitle = "Trgovska Kniga za Prodavnica pri Magacin (ET obrazec)";
  static constexpr const char* kTemplate = "j:\\Materijalno\\crTrgPriMag.rpt";
  static constexpr const char* kFormula =
      "{Dmater.matMagacin} = {Naslov.Broj1} and ({Dmater.matViddok} = 47 or {Dmater.matViddok} = 95) and "
      "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}";

  explicit FrmTrgPriMag(QWidget* parent = nullptr);
  ~FrmTrgPriMag() override;

  void prikazi();  // "prika`i"
  void drill();    // a double click or Enter on a row
  void pecati();   // "pe~ati"
  const TradeBook& book() const { return book_; }

 private:
  // The print's parameter row; nullopt after a read error, reported.
  std::optional<report::Params> polniNaslov();

  TradeBook book_;
  int documents_ = 0;  // written by the last show
  materials::cardui::RowsModel<TradeBookRow>* model_ = nullptr;
};

void registerTradeBookWindow();

}  // namespace dx::warehouse
