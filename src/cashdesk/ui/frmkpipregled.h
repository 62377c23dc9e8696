#pragma once
// The review "Pregled na Kasa Primi / Isplati": the cash documents of a desk
// in a period, narrowed by kind, partner and direction, with their count and
// totals; the slip of a chosen document, the list and all slips of one
// direction printed; a chosen document deleted.
#include <QWidget>

#include "cashdesk/core/cash_review.h"
#include "cashdesk/ui/cash_windows_kit.h"
#include "common/core/report/launch.h"
#include "common/core/window_states.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::cashdesk {

class ReviewRowsModel;

class FrmKPIpregled : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmKPIpregled";
  static constexpr const char* kTitle = "Pregled na Kasa Primi / Isplati";
  static constexpr int kWidthTw = 14400;
  static constexpr int kHeightTw = 10050;

  explicit FrmKPIpregled(QWidget* parent = nullptr);
  ~FrmKPIpregled() override;

  // Reads the filters and shows the selection ("prika`i", an option).
  void Prikazi();
  // Shows the last selection again with its count and totals.
  void Presmetaj();
  // Chooses the document of grid row `row`.
  void chooseRow(int row);
  void printSlip();
  void printList();
  void printAllSlips();
  void deleteSlip();

  const ReviewRows& rows() const { return rows_; }
  const ReviewTotals& totals() const { return totals_; }
  const QString& izbranDokument() const { return izbranDokument_; }
  QTableView* grid() const { return grid_; }

 private:
  // The caller code under which the window asks its lists.
  static constexpr std::uint8_t kCaller = 103;

  void kindCheck();
  void partnerCheck();
  Direction direction() const;
  ReviewPrintState printState();
  void runPrint();

  DeskBoxes desk_;
  PeriodBoxes period_;
  QLineEdit *txtVidBlag_ = nullptr, *txtImeMag_ = nullptr, *txtVidDok_ = nullptr, *txtImeDok_ = nullptr,
            *txtSifDobavuvac_ = nullptr, *txtImeDobavuvac_ = nullptr, *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr;
  QRadioButton *optSite_ = nullptr, *optKasaPrimi_ = nullptr, *optKasaIsplati_ = nullptr;
  QPushButton *cmdPrikazi_ = nullptr, *cmdFaktura_ = nullptr, *cmdBrisi_ = nullptr, *cmdPecati_ = nullptr,
              *cmdSite_ = nullptr, *cmdIzlez_ = nullptr;
  QLabel *lblGrid_ = nullptr, *lblDenari_ = nullptr, *lblCekovi_ = nullptr, *lblVkupno_ = nullptr;
  QTableView* grid_ = nullptr;
  ReviewRowsModel* model_ = nullptr;

  WindowStates states_{"cmdIzlez"};
  ReviewRows rows_;
  ReviewFilter listed_;
  bool shown_ = false;
  ReviewTotals totals_;
  QString izbranDokument_;
  int izbranVid_ = 0;
  // The report control: what a print does not set stays as the last one left it.
  report::Launch launch_;
};

}  // namespace dx::cashdesk
