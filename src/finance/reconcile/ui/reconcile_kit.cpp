#include "finance/reconcile/ui/reconcile_kit.h"

#include <QLabel>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/result.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::reconcile {

std::optional<QString> codeName(const QString& sql, const QVariantList& values, const char* anySql, QLabel* label,
                                bool* failed) {
  *failed = false;
  QSqlQuery q(bazaFirma());
  q.setForwardOnly(true);
  if (!reportResult(run(q, sql, values, kTitleGreskaCitanje))) {
    *failed = true;
    return std::nullopt;
  }
  if (q.next()) return q.value(0).toString();
  QSqlQuery any(bazaFirma());
  any.setForwardOnly(true);
  if (!reportResult(run(any, anySql, {}, kTitleGreskaCitanje))) {
    *failed = true;
    return std::nullopt;
  }
  // An empty list names nothing and refuses nothing.
  return any.next() ? std::nullopt : std::optional<QString>(cyr::caption(label));
}

void nameOrPick(const QString& sql, const QVariantList& values, const char* anySql, QLabel* label, Caller caller,
                std::uint8_t code, const char* listWindow, QWidget* asker) {
  bool failed = false;
  if (const std::optional<QString> n = codeName(sql, values, anySql, label, &failed))
    cyr::setCaption(label, *n);
  else if (!failed)
    requestPick(caller, code, listWindow, asker);
}

}  // namespace dx::reconcile
