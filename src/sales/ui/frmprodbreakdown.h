#pragma once
// The sales breakdown window: one frame for the five breakdowns (by
// business unit, articles by customer, by customer and place, one retail
// chain, a chain in summary), each opened under its own name with its own
// configuration.
#include <QWidget>
#include <memory>

#include "sales/core/breakdown_config.h"
#include "sales/core/breakdown_listing.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::sales {

class FrmProdBreakdown : public QWidget {
  Q_OBJECT
 public:
  explicit FrmProdBreakdown(const BreakdownConfig& config, QWidget* parent = nullptr);
  ~FrmProdBreakdown() override;

  const BreakdownConfig& config() const { return config_; }
  BreakdownModel* model() const { return model_; }

  // The listing from the boxes as they stand (the show button and the
  // options run it).
  void Prikazi();
  // The print of the listing's filter.
  void print();

 private:
  QLineEdit* box(const char* name, int maxLength, const QString& text);
  void pick(std::uint8_t code, const char* list);
  void storeCheck();
  void articleCheck();
  void listAgain();
  // The chain windows list only for a chain; false after the message.
  bool chainChosen();
  BreakdownBoxes readBoxes() const;
  BreakdownLabels readLabels() const;
  void writeBack(const BreakdownBoxes& b, const BreakdownLabels& l);
  Detail detail() const;
  PriceBasis price() const;

  const BreakdownConfig& config_;
  BreakdownLookups lookups_;
  BreakdownModel* model_ = nullptr;
  QLineEdit *txtMagacin_ = nullptr, *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr, *txtGrupa1_ = nullptr,
            *txtGrupa2_ = nullptr, *txtPatnik_ = nullptr, *txtArtikal_ = nullptr, *txtViddok_ = nullptr,
            *txtKupuvac_ = nullptr, *txtMesto_ = nullptr, *txtMesto1_ = nullptr;
  QLabel *lblImeMagacin_ = nullptr, *lblImeDok_ = nullptr, *lblKupuvac_ = nullptr, *lblPatnik_ = nullptr,
         *lblArtikal_ = nullptr, *lblLanec_ = nullptr;
  QRadioButton *optProf_ = nullptr, *optGrupa_ = nullptr, *optArtikli_ = nullptr;
  QRadioButton *optBruto_ = nullptr, *optRabat_ = nullptr, *optNeto_ = nullptr, *optSoDDV_ = nullptr;
  QPushButton *cmdPregled_ = nullptr, *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  QLineEdit *txtKgr_ = nullptr, *txtKomada_ = nullptr, *txtIznos_ = nullptr;
};

}  // namespace dx::sales
