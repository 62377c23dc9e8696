#include "materials/ui/materials_windows.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "materials/ui/cost_windows.h"
#include "materials/ui/frmpriemmat.h"
#include "materials/ui/frmpriempreglmat.h"

namespace dx::materials {

namespace {

// The copy and change windows of goods invoicing, until that area registers
// its own under the same names: they say so and close.
QWidget* standIn(const char* name, const char* title) {
  auto* w = new QWidget;
  w->setObjectName(name);
  w->setWindowTitle(title);
  w->setAttribute(Qt::WA_DeleteOnClose);
  auto* l = new QVBoxLayout(w);
  auto* text = new QLabel(w);
  cyr::setCaption(text, "Ovoj prozorec se uste ne e vgraden vo programata.");
  auto* exit = new QPushButton(w);
  exit->setObjectName("cmdIzlez");
  cyr::setCaption(exit, kCaptionIzlezi);
  QObject::connect(exit, &QPushButton::clicked, w, &QWidget::close);
  l->addWidget(text);
  l->addWidget(exit);
  placeCentered(w, 5000, 1500);
  return w;
}

}  // namespace

void registerMaterialsWindows() {
  registerReceiptWindow();
  registerCostWindows();
  registerReviewWindow();
  if (!hasWindowFactory(FrmPriemPreglMat::kCopyWindow))
    registerWindow(FrmPriemPreglMat::kCopyWindow,
                   [] { return standIn(FrmPriemPreglMat::kCopyWindow, "Kopiranje na dokumentot"); });
  if (!hasWindowFactory(FrmPriemPreglMat::kChangeWindow))
    registerWindow(FrmPriemPreglMat::kChangeWindow,
                   [] { return standIn(FrmPriemPreglMat::kChangeWindow, "Promena na dokumentot"); });
}

}  // namespace dx::materials
