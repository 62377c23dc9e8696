#include "materials/ui/card_ui.h"

#include <QFont>
#include <QGridLayout>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "finance/ledger/core/ledger_rights.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ui/journal_ui.h"
#include "materials/ui/form_kit.h"

namespace dx::materials::cardui {

std::vector<int> widths(std::span<const Col> cols) {
  std::vector<int> w;
  for (const Col& c : cols) w.push_back(c.widthTw);
  return w;
}

QString readQuoted(const QString& code) { return "'" + code + "'"; }

// A code box read as a whole number: empty is 0; nullopt (after the
// message) for any other text that is no whole number.
std::optional<qint64> codeBox(QLineEdit* b, const char* message) {
  if (b->text().trimmed().isEmpty()) b->setText("0");
  const std::optional<qint64> n = ledger::codeNumber(b->text());
  if (!n) {
    msgBox(QString::fromLatin1(message) + b->text(), MsgIcon::Information);
    focus::moveFocus(b);
  }
  return n;
}

// The two period boxes read as dates; nullopt after the message of the
// first that is none.
std::optional<std::pair<QDate, QDate>> periodOf(QLineEdit* od, QLineEdit* doo) {
  const QDate a = value::readDate(od->text());
  if (!a.isValid()) {
    ProveriDatum(od->text(), kPrefixPocetenDatum, od);
    return std::nullopt;
  }
  const QDate b = value::readDate(doo->text());
  if (!b.isValid()) {
    ProveriDatum(doo->text(), kPrefixKraenDatum, doo);
    return std::nullopt;
  }
  return std::pair{a, b};
}

bool mayOpen() {
  if (firma().DozvoliKorisnik.level(kRightsField) >= 1) return true;
  msgBox(ledger::kMsgNemateSostojbaMat, MsgIcon::Information);
  return false;
}

// A label shown in the display font, from a 7-bit text.
void setName(QLabel* l, const QString& text7) {
  l->setFont(QFont());
  cyr::setCaption(l, text7);
}

// The value of the opener's box of that name, as text.
QString openerBox(QWidget* opener, const char* name) {
  QWidget* w = opener ? opener->findChild<QWidget*>(name) : nullptr;
  return w ? kit::text(w) : QString();
}


void codeRow(QWidget* owner, QGridLayout* head, int& r, const char* lbl, const char* caption, QLineEdit* box,
             QPushButton* pick, QLabel* name) {
  head->addWidget(finance::label(owner, lbl, caption), r, 0);
  head->addWidget(box, r, 1);
  head->addWidget(pick, r, 2);
  head->addWidget(name, r, 3, 1, 2);
  ++r;
}

}  // namespace dx::materials::cardui
