#include "warehouse/ui/report_kit.h"

#include <QLineEdit>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "finance/ui/journal_ui.h"
#include "materials/ui/card_ui.h"

namespace dx::warehouse::repkit {

bool mayOpen() {
  if (firma().DozvoliKorisnik.level(kRightsField) >= 1) return true;
  msgBox(kMsgNemate, MsgIcon::Information);
  return false;
}

std::optional<qint64> number(QLineEdit* box, const char* notNumber) {
  return materials::cardui::codeBox(box, notNumber);
}

QLineEdit* totalBox(QWidget* parent, const char* name, bool amount) {
  QLineEdit* b = finance::display(parent, name, "0");
  b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  holdsValues(b, schema::ColType::Money, amount ? value::Format::Amount : value::Format::Quantity, 14);
  return b;
}

}  // namespace dx::warehouse::repkit
