#include "finance/openitems/ui/window_parts.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "finance/openitems/core/ageing.h"
#include "finance/ui/journal_ui.h"

namespace dx::openitems {

void kontoCheckOnDate(QLineEdit* konto, QLabel* name, int code, QWidget* window) {
  const auto pick = [&] { requestPick(Caller::IOS, static_cast<std::uint8_t>(code), "frmKplan1", window); };
  if (konto->text().isEmpty()) {
    pick();
    return;
  }
  ResultOf<KontoLookup> k = lookUpKonto(bazaFirma(), konto->text());
  if (!k.isOk() || k.value.chartEmpty) return;
  if (k.value.found) cyr::setCaption(name, k.value.naziv);
  else pick();
}

QLineEdit* totalBox(QWidget* parent, const char* name) {
  QLineEdit* t = finance::display(parent, name, "0");
  t->setAlignment(Qt::AlignRight);
  holdsValues(t, schema::ColType::Money);
  return t;
}

}  // namespace dx::openitems
