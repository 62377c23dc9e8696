#pragma once
// "Prevzemanje sifrarnici": chosen code lists and master data copied from
// another company database (as a rule the previous year's) into the open
// company, a box per list.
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

inline constexpr const char* kCopyWindow = "frmPrevzemi";
inline constexpr const char* kCopyCaption = "Prevzemanje sifrarnici vo firmata: ";

class FrmPrevzemi : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11040;
  static constexpr int kHeightTw = 7375;

  explicit FrmPrevzemi(QWidget* parent = nullptr);

  // A box by its name ("chkKplan", "chkZbiren").
  QCheckBox* box(const QString& name) const { return boxes_.value(name); }
  void showFolder(const QString& folder);
  void prevzemi();  // "Prevzemi gi {tikliranite {ifrarnici"
  void izlez();     // "Izlezi"

 private:
  void setAll(bool ticked);

  CompanyLists* companies_ = nullptr;
  QHash<QString, QCheckBox*> boxes_;
  QLineEdit* txtFirma_ = nullptr;
  QLabel* txtGodina_ = nullptr;
  QPushButton *cmdPrevzemi_ = nullptr, *cmdIzlez_ = nullptr;
};

}  // namespace dx::transfer
