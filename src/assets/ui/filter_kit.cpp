#include "assets/ui/filter_kit.h"

#include <QLabel>
#include <QLineEdit>

#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::assets {

bool showCodeName(const QString& typed, const std::vector<std::pair<QString, QString>>& list, QLabel* label) {
  for (const auto& [k, n] : list)
    if (value::withoutTrailingBlanks(k) == value::withoutTrailingBlanks(typed)) {
      cyr::setCaption(label, n);
      return true;
    }
  return false;
}

bool showUnitName(qint64 unit, const std::vector<std::pair<qint64, QString>>& list, QLabel* label) {
  for (const auto& [k, n] : list)
    if (k == unit) {
      cyr::setCaption(label, n);
      return true;
    }
  return false;
}

bool periodRead(const QDate& start, const QDate& end, QLineEdit* startBox, QLineEdit* endBox) {
  if (!start.isValid()) {
    ProveriDatum(startBox->text(), kPrefixPocetenDatum, startBox);
    return false;
  }
  if (!end.isValid()) {
    ProveriDatum(endBox->text(), kPrefixKraenDatum, endBox);
    return false;
  }
  return true;
}

}  // namespace dx::assets
