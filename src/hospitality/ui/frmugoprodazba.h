#pragma once
// "Prodazba od Ugostitelstvo": an outlet's sale entered line by line.  The
// header (outlet, kind, number, dates, buyer) is checked box by box; each
// saved line writes its produced, sale and consumption rows in one
// transaction (hospitality/core/sale.h), each deleted line removes them
// together.  A posted sale is shown and printed only.  Its prints: the sale
// note, the charge and discharge notes and the PLT form
// (hospitality/core/sale_prints.h); its posting button posts the sale
// (sale_posting.h).
#include <QWidget>
#include <optional>

#include "common/core/money.h"
#include "hospitality/core/sale.h"
#include "hospitality/core/sale_prints.h"
#include "hospitality/core/sale_window.h"
#include "materials/core/transfer_state.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::materials {
class DocGridModel;
}

namespace dx::hospitality {

class FrmUgoProdazba : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUgoProdazba";
  static constexpr const char* kTitle = "Prodazba od Ugostitelstvo";
  // The caller code the window's lists answer (PovikuvacFaktura).
  static constexpr std::uint8_t kPick = 2;

  explicit FrmUgoProdazba(QWidget* parent = nullptr);
  ~FrmUgoProdazba() override;

  // RezimStavka: Header before the number box is left, Entry (1) a new
  // line, Review (2) a picked line; posted() is Kontirano.
  const materials::TransferState& state() const { return state_; }
  QTableView* grid() const { return grid_; }
  Money total() const { return vkupenIznos_; }
  const RecipeCheck& lastCheck() const { return check_; }
  // The sale as the boxes show it.
  SaleHead head() const;

  // The steps a user takes, also for the tests.
  void checkStore();      // the focus enters the kind box
  void enterNumber();     // the focus enters the number box
  void leaveNumber();     // and leaves it: the stored sale, the posted check
  void checkBuyer();      // the focus enters the note box
  void enterArticle();    // the focus enters the article box
  void enterQuantity();   // the focus enters the quantity box: the article
  void leaveQuantity();   // and leaves it: the recipe check
  void enterPrice();      // the focus enters the price box
  void leavePrice();      // and leaves it: the line checks
  bool saveLine();        // "zapi{i ja stavkata"
  void pickLine();        // a double click in the grid
  void deleteLine();      // "izbri{i"
  bool post();            // "avtomat. kontirawe"
  void exitButton();      // "izlezi" / "zavr{i"
  void print(SalePrintMode mode);

 private:
  QLineEdit* box(const char* n) const;
  QPushButton* button(const char* n) const;
  std::optional<int> whole(const char* n) const;
  void dropOwnPick();  // PovikuvacFaktura back to 0 when it names this window
  void headerEnabled(bool on);
  void applyState();
  void printsEnabled(bool on);
  void clearLine();   // ClearForm1
  void clearForm();   // ClearForm
  bool lookUpArticle();
  void showGrid();
  void showTotal();
  // ProveriKontirano: the sale's journal exists; with `tell` the message.
  bool checkPosted(bool tell);
  void finish();

  // The sale as stored, read into the model the window shows and watches;
  // the model's record as read (doc::asReadOf) is what the next line's
  // save tests still stands.
  void readSale();
  // The head boxes of a stored sale.
  void showHead(const StoredSale& s);
  // The sale as another station or window left it.
  void showChanged();
  // The recipe check of the line in the boxes: its stock label and cost;
  // with `tell`, the messages of a missing recipe or a short ingredient and
  // the read's failure.
  void checkLine(bool tell);

  materials::TransferState state_;
  doc::Document sale_{saleDocumentDef()};
  RecipeCheck check_;
  bool checked_ = false;    // check_ belongs to the line in the boxes
  int stavkaIspravna_ = 1;  // StavkaIspravna
  int picked_ = 0;          // the line picked in the grid
  Money vkupenIznos_;       // VkupenIznos
  QRadioButton* optDatum_ = nullptr;
  QRadioButton* optDenes_ = nullptr;
  materials::DocGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  doc::ChangeNotice* changes_ = nullptr;
};

void registerSaleWindow();

}  // namespace dx::hospitality
