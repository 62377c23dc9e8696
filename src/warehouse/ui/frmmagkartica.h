#pragma once
// The movement cards of one article in one warehouse over the warehouse
// documents: the METG card (frmKartMETGmag, "Magacinska kartica - METG"),
// at the purchase price with the kind's name, opened from the menu or from
// a row of the stock list; and the article card (frmMagKartica,
// "Magacinska Kartica") at the purchase or the sale price, with the
// article's name in Cyrillic or Latin letters.  One window class, told by
// its kind which card it is.
#include <QWidget>
#include <optional>

#include "materials/ui/card_frame.h"
#include "warehouse/core/warehouse_reports.h"

class QLineEdit;
class QRadioButton;

namespace dx::warehouse {

class MagCardModel;

class FrmMagCard : public materials::cardui::CardWindow {
  Q_OBJECT
 public:
  enum class Kind { Metg, Artikal };
  static constexpr const char* kMetg = "frmKartMETGmag";
  static constexpr const char* kArtikal = "frmMagKartica";

  explicit FrmMagCard(Kind kind, QWidget* parent = nullptr);
  ~FrmMagCard() override;

  Kind kind() const { return kind_; }
  const MagCard& card() const { return card_; }
  void Prikazi();
  void print();

 private:
  std::uint8_t code() const { return kind_ == Kind::Metg ? 103 : 13; }
  void pick(const char* list);
  void articleOnEntry();
  // Looks the article up; shows its name and the caption when found.
  // nullopt: a read error (reported).
  std::optional<bool> findArticle();
  void showArticle();
  std::optional<MagCardFilter> readFilter();
  void takeOpener();

  Kind kind_;
  QString quoted_;
  QString opis_, opis1_;  // the names of the article last found
  MagCard card_;
  MagCardModel* model_ = nullptr;
  QRadioButton *optSite_, *optPriem_, *optIzlez_;
  QRadioButton *optNabCena_ = nullptr, *optProdCena_ = nullptr, *optKirilica_ = nullptr, *optLatinica_ = nullptr;
  QLineEdit *txtVlez_, *txtIzlez_, *txtSaldo_, *txtNabVrednost_ = nullptr;
};

}  // namespace dx::warehouse
