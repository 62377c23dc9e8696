#pragma once
// Small builders of the document-upkeep windows: named boxes, labels and
// buttons in the display font, and the look-up of a code's name.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "common/core/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/core/cyrillic.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::materials::kit {

// A box; `cyrillic` boxes hold texts shown in the display font (names).
inline QLineEdit* box(QWidget* parent, const char* name, const char* tip = "", bool cyrillic = false) {
  QLineEdit* e = cyrillic ? new CyrLineEdit(parent) : new QLineEdit(parent);
  e->setObjectName(name);
  if (*tip) e->setToolTip(cyr::toDisplay(tip));
  return e;
}

inline QLabel* label(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  cyr::setCaption(l, caption);
  return l;
}

inline QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  cyr::setCaption(b, caption);
  return b;
}

// The stored text of a box or label (a name box keeps its 7-bit text).
inline QString text(const QWidget* w) {
  if (auto* c = qobject_cast<const CyrLineEdit*>(w)) return c->value();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return cyr::caption(l);
  return {};
}
inline void setText(QWidget* w, const QString& t) { setControlValue(w, t); }

// The name of `code` from `sql` (one bound key), or nullopt when the key is
// not a whole number or is not in the table.
inline std::optional<QString> nameOf(const char* sql, const QString& code) {
  const auto v = value::readWhole(code.trimmed());
  if (!v) return std::nullopt;
  QSqlQuery q = exec(bazaFirma(), sql, {*v});
  if (!q.next()) return std::nullopt;
  return q.value(0).toString();
}

inline constexpr const char* kSqlStore = "SELECT delIme FROM dDelObj WHERE delKluc = ?";
inline constexpr const char* kSqlKind = "SELECT dokOpis FROM dDokum WHERE dokKluc = ?";
inline constexpr const char* kSqlPartner = "SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?";

}  // namespace dx::materials::kit
