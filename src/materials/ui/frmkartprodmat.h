#pragma once
// The sales card of an article to one buyer (frmKartProdMat, "Kartica na
// Prodazba od materijalno"): the buyer's returns, invoices and bills of the
// article out of one store, with the price before and after the discount.
// Opened from the menu, or by the goods invoice's "kartica"
// (PovikuvacFaktura 150, read when it loads) with the invoice's article,
// store and buyer, shown at once.
#include <QWidget>
#include <optional>
#include <vector>

#include "materials/core/article_card.h"
#include "materials/ui/card_frame.h"

class QLineEdit;

namespace dx::materials {

class FrmKartProdMat : public cardui::CardWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmKartProdMat";
  static constexpr const char* kTitle = "Kartica na Prodazba od materijalno";
  static constexpr std::uint8_t kCode = 105;

  explicit FrmKartProdMat(QWidget* parent = nullptr);
  ~FrmKartProdMat() override;

  const std::vector<SalesLine>& lines() const { return lines_; }
  void Prikazi();
  void print();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::optional<SalesFilter> readFilter();
  bool articleFound(bool ask);
  bool storeFound(bool message);
  void closeCard();

  std::vector<SalesLine> lines_;
  cardui::SalesModel<SalesLine>* model_ = nullptr;
  QLineEdit* txtCena_ = nullptr;
};

}  // namespace dx::materials
