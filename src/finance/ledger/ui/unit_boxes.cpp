#include "finance/ledger/ui/unit_boxes.h"

#include <QLineEdit>

#include "common/core/messages.h"
#include "common/ui/focus.h"
#include "finance/ledger/core/gl_balances.h"

namespace dx::ledger {

std::optional<std::pair<qint64, qint64>> unitRange(QLineEdit* od, QLineEdit* doo, bool focusRefused) {
  for (QLineEdit* b : {od, doo})
    if (!unitNumber(b->text())) {
      msgBox(QString::fromLatin1(kMsgUnitNotNumber) + b->text(), MsgIcon::Information);
      if (focusRefused) focus::moveFocus(b);
      return std::nullopt;
    }
  return std::pair{*unitNumber(od->text()), *unitNumber(doo->text())};
}

}  // namespace dx::ledger
