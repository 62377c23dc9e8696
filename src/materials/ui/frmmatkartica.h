#pragma once
// The movement cards of one article in one store: the article card
// (frmMatKartica, "Kartica na artikal"), the consignment card
// (frmMatKarticaKons) and the material card (frmMatMETG), one window class
// over the card engine (materials/core/article_card.h), each kind with its
// own grid, options, picker code, caption and openers.  The sales card per
// buyer (frmKartProdMat) is in frmkartprodmat.h.
//
// Every road into a card (menu, stock lists, document display, invoice)
// needs the right dozSostojbaMat of at least 1.  The opener's code
// (PovikuvacLager 7 / 77, PovikuvacFaktura 150) is read when the card
// loads; a card shown again is only brought forward.
#include <QWidget>

#include "materials/core/article_card.h"
#include "materials/ui/card_frame.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace dx::materials {

class CardGridModel;

class FrmMatKartica : public cardui::CardWindow {
  Q_OBJECT
 public:
  static constexpr const char* kArtikal = "frmMatKartica";
  static constexpr const char* kKonsignacija = "frmMatKarticaKons";
  static constexpr const char* kMetg = "frmMatMETG";
  static constexpr const char* kProdavnica = "frmMatKarticaProd";
  static constexpr const char* kUgostitel = "frmUgoKartica";

  explicit FrmMatKartica(CardKind kind, QWidget* parent = nullptr);
  ~FrmMatKartica() override;

  CardKind kind() const { return kind_; }
  const Card& card() const { return card_; }
  // The display of the card ("prika`i"); the print ("pe~ati").
  void Prikazi();
  void print();

 private:
  std::uint8_t pickCode(const char* list) const;
  void pick(const char* list);
  void articleOnEntry();
  // The article's name in the chosen script, and the caption with it.
  void showArticle(const QStringList& row);
  void switchScript();
  // The filter of the boxes; nullopt (with its message) when a box holds
  // what is no code or date.
  std::optional<CardFilter> readFilter();
  void takeOpener();

  CardKind kind_;
  QString quoted_;         // the article of the last look-up, quoted
  QStringList article_;    // its names and unit
  Card card_;
  CardGridModel* model_ = nullptr;
  QLineEdit* txtEdm_ = nullptr;
  QRadioButton *optSite_, *optPriem_, *optIzlez_;
  QRadioButton *optNabCena_ = nullptr, *optFakCena_ = nullptr, *optDevCena_ = nullptr, *optProdCena_ = nullptr;
  QRadioButton* optCenovnik_ = nullptr;
  QRadioButton *optKirilica_ = nullptr, *optLatinica_ = nullptr;
  QCheckBox* chkOdjava_ = nullptr;
  QLineEdit *txtVlez_, *txtIzlez_, *txtSaldo_, *txtNabVrednost_ = nullptr;
};

// Registers the four card windows.
void registerCardWindows();
// Registers the shop's and the outlet's card (dozSostojbaProd).
void registerShopCardWindows();

}  // namespace dx::materials
