#include "vat/ui/ddv_period.h"

#include <QLineEdit>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ui/journal_ui.h"

namespace dx::vat {

DdvPeriod::DdvPeriod(QWidget* window)
    : datPoc_(finance::box(window, "txtDatPoc", 10)), datZav_(finance::box(window, "txtDatZav", 10)) {}

void DdvPeriod::bind(QWidget* next) {
  for (QLineEdit* d : {datPoc_, datZav_}) holdsValues(d, schema::ColType::Date);
  setKeyRule(datPoc_, KeyRule::enterOnly(datZav_));
  setKeyRule(datZav_, KeyRule::enterOnly(next));
  checkPeriodOnLeave(datPoc_, datZav_);
  datPoc_->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  datZav_->setText(value::date(firma().RabotenDatum));
}

std::optional<DdvDates> DdvPeriod::read(BadDate bad) const {
  const QDate od = value::readDate(datPoc_->text()), doo = value::readDate(datZav_->text());
  if (od.isValid() && doo.isValid()) return DdvDates{od, doo};
  msgBox(!od.isValid() ? "Pogresen poceten datum: " + datPoc_->text() : "Pogresen kraen datum: " + datZav_->text(),
         MsgIcon::Question);
  if (bad == BadDate::SaidAndFocused) focus::moveFocus(!od.isValid() ? datPoc_ : datZav_);
  return std::nullopt;
}

QLineEdit* ddvTotalBox(QWidget* window, const char* name, const QString& text) {
  QLineEdit* t = finance::display(window, name, text);
  t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  holdsValues(t, schema::ColType::Money, value::Format::Amount);
  return t;
}

}  // namespace dx::vat
