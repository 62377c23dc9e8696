#pragma once
// "Kartica za Prodazba po artikal" (frmKartProdazba): the lines of the
// warehouse documents by which one article went out of one warehouse to one
// buyer in a period (returns, invoices and bills, or one kind), with the
// price with VAT before and after the discount and the sales agent.  Opened
// from its dispatch entry, or by the warehouse issue window's "kartica"
// (PovikuvacFakturaMag 150, with a request naming the line's article,
// warehouse and buyer), shown at once.
#include <QWidget>
#include <optional>
#include <vector>

#include "materials/ui/card_frame.h"
#include "warehouse/core/warehouse_reports.h"


namespace dx::warehouse {

class FrmKartProdazba : public materials::cardui::CardWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmKartProdazba";
  static constexpr const char* kCaption = "Kartica za Prodazba po artikal";
  static constexpr std::uint8_t kCode = 104;

  explicit FrmKartProdazba(QWidget* parent = nullptr);
  ~FrmKartProdazba() override;

  const std::vector<SalesLine>& lines() const { return lines_; }
  void Prikazi();
  void print();

 private:
  void pick(const char* list);
  // The article looked up: nullopt on a read error (reported), else whether
  // it was found (an empty list finds every key).
  std::optional<bool> findArticle();
  std::optional<SalesFilter> readFilter();
  void takeOpener();

  std::vector<SalesLine> lines_;
  materials::cardui::SalesModel<SalesLine>* model_ = nullptr;
};

}  // namespace dx::warehouse
