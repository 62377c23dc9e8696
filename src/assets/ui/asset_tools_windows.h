#pragma once
// The register's two maintenance windows: the deletion of the movements and
// assets before a year, and the alignment of the movements' accounts.
#include <QWidget>

#include "common/ui/windows.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace dx::assets {

inline constexpr const char* kDeletionWindow = "frmOsnBrisi";
inline constexpr const char* kAlignmentWindow = "frmOsnKontoPopravi";

class FrmOsnBrisi : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  explicit FrmOsnBrisi(QWidget* parent = nullptr);
  // Runs the deletion as "Bri{i" does.
  void run();
  bool hasUnsavedEntry() const override { return false; }

 private:
  QCheckBox* chkAmort_ = nullptr;
  QCheckBox* chkOsnSr_ = nullptr;
  QLineEdit* txtGodina_ = nullptr;
};

class FrmOsnKontoPopravi : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  explicit FrmOsnKontoPopravi(QWidget* parent = nullptr);
  void run();
  bool hasUnsavedEntry() const override { return false; }

 private:
  QLabel* lblArtikal_ = nullptr;
};

}  // namespace dx::assets
