#pragma once
// "Podgotovka za Presmetka na Plata": the parameters of a month's pay, their
// change ("promeni"), the preparation of the pay ("podgotvi") and the prints
// of the month's parameters and of the prepared pay rows.
#include <QStringList>
#include <QWidget>
#include <optional>

#include "common/core/doc/watched_rows.h"
#include "payroll/core/pay.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::payroll {

class FrmPlataPodgotovka : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 6300;
  static constexpr int kHeightTw = 5970;
  enum class Mode { Idle, NewMonth, Change };

  explicit FrmPlataPodgotovka(QWidget* parent = nullptr);
  ~FrmPlataPodgotovka() override;

  Mode mode() const { return mode_; }
  // The municipality whose rates the pay takes.
  int opstinaPridonesi() const { return opstinaPridonesi_; }

  void podgotvi();  // "podgotvi"
  void promeni();   // "promeni"
  void printMonth();     // "mese~ni podatoci"
  void printPrepared();  // "podgotvena plata"

 private:
  QLineEdit* box(const char* name) const;
  // The month's parameters as the boxes give them.
  MonthParams fromBoxes() const;
  void showMonth(const MonthParams& m, bool withTopUps);
  // The stored month of the last good read in change mode; none stored,
  // the new month's values of `key`.
  void showStored();
  void showNewMonth(const PayKey& key);
  // The parameter boxes as they stand.
  QStringList paramTexts() const;
  void applyYearDefaults();
  void leavePayNumber();
  void resetButtons();
  // The checks of the parameters, each refusal shown; false on any.
  bool checkParams();
  void computePointValue();

  QCheckBox *chkVrdBod_ = nullptr, *chkKonecna_ = nullptr;
  QPushButton *cmdPodgotvi_ = nullptr, *cmdSnimi_ = nullptr, *cmdMesec_ = nullptr, *cmdPecati_ = nullptr,
              *cmdIzlez_ = nullptr;
  Mode mode_ = Mode::Idle;
  bool valid_ = false;
  int opstinaPridonesi_ = 0;
  // The stored month that change mode shows: its top-ups and coefficient
  // are written back as loaded.
  MonthParams loaded_;
  // The month change mode shows, kept as stored: another station's change
  // of it is read again before the user acts on it, and said.
  PayKey watchedKey_;
  std::optional<MonthParams> read_;  // the last good read; nullopt: none stored
  QStringList shownTexts_;           // the boxes as they showed the stored month
  doc::WatchedRows stored_;
  doc::ChangeNotice* notice_ = nullptr;
};

}  // namespace dx::payroll
