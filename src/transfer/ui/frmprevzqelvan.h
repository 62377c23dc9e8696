#pragma once
// Prevzemanje Podatoci od Qelvan: the take-over of a client's workbooks
// (partners, business units, the three cash books, output invoices) from
// the exchange folder, the print of an imported cash diary and the posting
// of what the last take-over brought in.
#include <QStringList>
#include <QWidget>
#include <memory>

#include "common/core/money.h"
#include "transfer/core/cashbook_import.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dx {
class DateBox;
}

namespace dx::transfer {

inline constexpr const char* kImportWindow = "frmPrevzQelvan";
inline constexpr const char* kImportCaption = "Prevzemanje Podatoci od Qelvan";

class WorkbookPicker;

class FrmPrevzQelvan : public QWidget {
 public:
  explicit FrmPrevzQelvan(QWidget* parent = nullptr);
  ~FrmPrevzQelvan() override;

  // The form state shared by the sections and postings.
  Taken vidPrevzemanje() const { return vid_; }
  qint64 brojDnevnik() const { return dnevnik_; }
  QString vidUsluga() const { return vidUsluga_; }
  Money pocetnoSaldo() const { return saldo_; }

  // Chooses a workbook of the folder shown, as a click on it does.
  void chooseWorkbook(const QString& fileName);
  // The folder the lists show.
  void showFolder(const QString& folder);
  void prevzemi();
  void kontiraj();
  void printDiary();

 private:
  void showDate(bool focus);
  // A section's showing of the date: only while the date is hidden, so
  // that the date the user gave for the batch stays in the box (entering
  // the box empties it).
  void showDateIfHidden(bool focus);
  void hideDate();
  bool najdiDnevnik();
  void showState();
  std::optional<Money> askRate(const RateQuestion& q);

  std::unique_ptr<WorkbookPicker> picker_;
  QLineEdit* txtFirma_ = nullptr;
  QLabel* lblDoKade_ = nullptr;
  QCheckBox *chkDelPar_ = nullptr, *chkDE_ = nullptr, *chkTroskovna_ = nullptr, *chkGotovina_ = nullptr,
            *chkKartici_ = nullptr, *chkFakturi_ = nullptr, *chkIzvoz_ = nullptr;
  QLabel* lblDatum_ = nullptr;
  DateBox* txtDatPoc_ = nullptr;
  QLineEdit* txtDnevnik_ = nullptr;
  QLabel* lblStanje_ = nullptr;
  QPushButton *cmdPrevzemi_ = nullptr, *cmdPecati_ = nullptr, *cmdKontiraj_ = nullptr, *cmdIzlez_ = nullptr;

  Taken vid_ = Taken::Nothing;
  // The code lists (partners, units) the last take-over took.
  QStringList takenLists_;
  // Whether it took a book too (else the state names the book taken before).
  bool bookTaken_ = false;
  qint64 dnevnik_ = 0;
  QString vidUsluga_;
  QString nalogVid_;
  Money saldo_;
};

}  // namespace dx::transfer
