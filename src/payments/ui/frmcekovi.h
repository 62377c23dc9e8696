#pragma once
// The cheque list "Specifikacija na cekovi": the cheques received
// on a day, entered, changed and deleted one at a time, and the period frame
// that lists a range of days and banks with its total, deletes what it lists
// and prints the review, one bank's cheque list of a day and the pay-in
// order (PP30) of that list.
#include <QSet>
#include <QWidget>
#include <optional>
#include <vector>

#include "common/core/doc/watched_rows.h"
#include "common/ui/windows.h"
#include "payments/core/cheques.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::payments {

class ChequeModel;

class FrmCekovi : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmCekovi";
  static constexpr const char* kTitle = "Specifikacija na cekovi";
  static constexpr int kWidthTw = 12102;
  static constexpr int kHeightTw = 7800;

  explicit FrmCekovi(QWidget* parent = nullptr);
  ~FrmCekovi() override;

  // The boxes hold a cheque typed over the one they showed.
  bool hasUnsavedEntry() const override;

  // The day part.
  void confirmDay();
  void save();       // "zapi{i "
  void saveChange(); // "promeni"
  void removeShown();
  void pickRow(int row);
  void exitOrCancel();
  // The period frame.
  void openFrame();
  void Prikazi1();
  void deleteRange();
  void printReview();
  void printSpec();
  void printPayIn();
  void closeFrame();

  const std::vector<Cheque>& shown() const { return rows_.rows(); }
  Money total() const { return total_; }
  qint64 counter() const { return counter_; }
  int rezim() const { return rezim_; }
  QTableView* grid() const { return grid_; }

 private:
  void build();
  void showDay();          // PrikaziStavki: the day's list, boxes and total
  void refreshForm();      // the day read again, the boxes on its highest line
  void populate(const Cheque& c);
  void showTotal();
  void lockEntry();        // ZabraniStavki
  void allowEntry();       // DozvoliStavki
  void resetButtons();
  void dataBeingEntered();
  void bankLookUp();
  void amountLeft();
  void rangeChanged();
  // True when the cheque was written; a failure keeps the mode, the
  // cheque picked and the boxes.
  bool storeCheque();
  void readAgainAfterGone();
  // The boxes, as the cheque shown or typed.
  QStringList boxes() const;
  // The day as another station left it, read again before the user acts:
  // the cheque picked as it now stands, on the new line a change gave it
  // (still the cheque changed), or, gone, the highest line.
  void showChanged();
  // The cheque `was` moved to a line of `day` not among `shownLines`; end()
  // when none is it.
  static std::vector<Cheque>::const_iterator movedCheque(const std::vector<Cheque>& day, const Cheque& was,
                                                         const QSet<qint64>& shownLines);
  std::optional<ChequeRange> range(bool quiet);
  void print(const ResultOf<report::Launch>& l);

  QLineEdit *txtDatum_ = nullptr, *txtVkIznos_ = nullptr, *txtStavka_ = nullptr, *txtBanka_ = nullptr,
            *lblBanka_ = nullptr, *txtCekBroj_ = nullptr, *txtTekovna_ = nullptr, *txtIzdaden_ = nullptr,
            *txtIznos_ = nullptr;
  QPushButton *cmdBanka11_ = nullptr, *cmdBanka_ = nullptr, *cmdZapisi_ = nullptr, *cmdSnimi_ = nullptr,
              *cmdBrisi_ = nullptr, *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QLineEdit *txtDatum1_ = nullptr, *txtDatum2_ = nullptr, *txtBanka1_ = nullptr, *lblBanka1_ = nullptr,
            *txtBanka2_ = nullptr, *lblBanka2_ = nullptr;
  QPushButton *cmdBanka1_ = nullptr, *cmdBanka2_ = nullptr, *cmdPec1_ = nullptr, *cmdSpecif_ = nullptr,
              *cmdVirman_ = nullptr, *cmdIzbrisi_ = nullptr, *cmdIzl1_ = nullptr, *cmdPrikazi_ = nullptr;
  QTableView* grid_ = nullptr;
  ChequeModel* model_ = nullptr;
  // The day's cheques as last read, kept as stored (the period frame's
  // list is not).
  doc::WatchedRows dayRows_;
  doc::ChangeNotice* notice_ = nullptr;
  QStringList shownBoxes_;  // the boxes as the window last filled them

  QDate day_;                     // the day confirmed
  int rezim_ = 1;                 // 1 adding, 2 changing the cheque picked
  qint64 counter_ = 0;            // the highest line handed out for the day
  std::optional<qint64> picked_;  // the line of the cheque picked for a change
  qint64 shownLine_ = 0;          // the line the boxes show
  ChequeRows rows_;               // the list shown (the day, or the range)
  Money total_;
  // The range last listed, while its boxes are unchanged.
  std::optional<ChequeRange> listed_;
  ChequeSummary listedSummary_;
};

}  // namespace dx::payments
