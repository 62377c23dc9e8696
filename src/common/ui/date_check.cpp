#include "common/ui/date_check.h"

#include <QWidget>

#include "common/core/value.h"
#include "common/core/messages.h"

namespace dx {

bool ProveriDatum(const QString& text, const QString& prefix, QWidget* box) {
  if (value::readDate(text).isValid()) return true;
  msgBox(prefix + text, MsgIcon::Question, QString(), MsgButtons::Ok);
  if (box) box->setFocus();
  return false;
}

}  // namespace dx
