#pragma once
// "Vcituvanje zaednicki sifrarnici": the common code lists of a template
// company of the year folder handed to every company of the year of the
// template's kind, a box per list.
#include <QHash>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dx {
class CompanyLists;
}

namespace dx::transfer {

inline constexpr const char* kDistributionWindow = "frmVcitajKPlan";

class FrmVcitajKPlan : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 10500;
  static constexpr int kHeightTw = 7200;

  explicit FrmVcitajKPlan(QWidget* parent = nullptr);

  QCheckBox* box(const QString& name) const { return boxes_.value(name); }
  void showFolder(const QString& folder);
  // A file of the list clicked: the template's path and kind.
  void chooseTemplate(const QString& path);
  void prevzemi();  // "Prevzemi"
  void izlez();     // "Izlezi"

 private:
  void setAll(bool ticked);
  void finish();

  CompanyLists* companies_ = nullptr;
  QHash<QString, QCheckBox*> boxes_;
  QLineEdit *txtFirma_ = nullptr, *txtKakvaFirma_ = nullptr;
  QLabel *txtGodina_ = nullptr, *lblKojaFirma_ = nullptr;
  QPushButton *cmdPrevzemi_ = nullptr, *cmdIzlez_ = nullptr;
};

}  // namespace dx::transfer
