#include "common/ui/date_check.h"

#include <QLineEdit>
#include <QWidget>

#include "common/core/value.h"
#include "common/core/messages.h"
#include "common/ui/focus.h"

namespace dx {

namespace {

bool onlyDigits(const QString& t) {
  for (QChar c : t)
    if (!c.isDigit()) return false;
  return !t.isEmpty();
}

// A date typed without separators ("26012026") shown as the box formats
// it once it is read, a box of a mask aside.
void showTakenDate(QLineEdit* e, const QString& text, const QDate& d) {
  if (e && e->inputMask().isEmpty() && e->text() == text && onlyDigits(text.trimmed())) e->setText(value::date(d));
}

}  // namespace

QDate takeTypedDate(QLineEdit* box) {
  if (!box) return {};
  const QString text = box->text();
  const QDate d = value::readDate(text);
  if (d.isValid()) showTakenDate(box, text, d);
  return d;
}

bool ProveriDatum(const QString& text, const QString& prefix, QWidget* box) {
  const QDate d = value::readDate(text);
  if (d.isValid()) {
    // "01122026" typed without separators: the box shows the date it took.
    showTakenDate(qobject_cast<QLineEdit*>(box), text, d);
    return true;
  }
  msgBox(prefix + text, MsgIcon::Question, QString(), MsgButtons::Ok);
  if (box) box->setFocus();
  return false;
}

void checkPeriodOnLeave(QLineEdit* datPoc, QLineEdit* datZav) {
  for (auto [box, prefix] : {std::pair{datPoc, kPrefixPocetenDatum}, std::pair{datZav, kPrefixKraenDatum}})
    focus::onLeave(box, [box = box, prefix = prefix] {
      const QString text = box->text();
      if (takeTypedDate(box).isValid()) return;
      msgBox(prefix + text, MsgIcon::Question);
      focus::keepFocus(box);
    });
}

bool periodHoldsDates(const QString& datPoc, const QString& datZav) {
  return ProveriDatum(datPoc, kPrefixPocetenDatum, nullptr) && ProveriDatum(datZav, kPrefixKraenDatum, nullptr);
}

}  // namespace dx
