#include "common/ui/widgets/select_text.h"

#include <QLineEdit>

namespace dx {

void OznaciTekst(QLineEdit* box) {
  if (!box) return;
  box->setSelection(0, static_cast<int>(box->text().size()));
}

}  // namespace dx
