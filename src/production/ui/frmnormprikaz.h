#pragma once
// "Prikaz na normativ": one bill of materials shown read-only, the product
// and variant taken from the window that asked for it (its typed request,
// posted before it shows this window).  While open it keeps the bill it
// was opened with.
#include <QWidget>

class QLabel;
class QTableView;

namespace dx::production {

class FrmNormPrikaz : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmNormPrikaz";
  static constexpr const char* kTitle = "Prikaz na normativ";

  explicit FrmNormPrikaz(QWidget* parent = nullptr);
  QTableView* grid() const { return grid_; }

 private:
  QTableView* grid_ = nullptr;
};

}  // namespace dx::production
