#include "warehouse/ui/report_kit.h"

#include <QLineEdit>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "finance/ui/journal_ui.h"
#include "materials/ui/card_ui.h"
#include "materials/ui/stock_list_ui.h"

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
  return materials::listTotal(parent, name, schema::ColType::Money,
                              amount ? value::Format::Amount : value::Format::Quantity, 14,
                              Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace dx::warehouse::repkit
