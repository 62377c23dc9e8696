#include "production/ui/production_kit.h"

#include <QLineEdit>
#include <QPushButton>

#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "materials/core/doc_texts.h"
#include "materials/core/stock_price.h"

namespace dx::production {

namespace {

constexpr const char* kMsgBadQuantityTyped = "Pogresna kolicina: ";
constexpr const char* kMsgBadPriceTyped = "Pogresna nabavna cena: ";
constexpr const char* kMsgBadStoreTyped = "Pogresen magacin: ";

// A typed number: nullopt for text that is no number ("1..2", a lone "-");
// an empty box is 0.
std::optional<double> numberIn(const QLineEdit* b) {
  const QString t = b->text().trimmed();
  if (t.isEmpty()) return 0.0;
  return value::readNumber(t);
}

}  // namespace

void articleBeforeUnit(QLineEdit* unit, QLineEdit* name, QLineEdit* article) {
  focus::onEnter(unit, [name, article] {
    if (materials::kit::text(name).isEmpty()) {
      msgBox("Molam vnesete artikal", MsgIcon::Question, "POGRESEN ARTIKAL !!!");
      focus::moveFocusLater(article);
    }
  });
}

void BillLineWindow::holdOwnColumns() {
  holdsColumn(box("txtSurovina"), "dNormativi", "norSurovina");
  holdsColumn(box("txtZaliha"), "dMater", "matKolicina", value::Format::Quantity);
  holdsColumn(box("txtCena"), "dMater", "matFaktCena", value::Format::Price);
}

bool BillLineWindow::refuseBox(const QString& text, const char* focusBox) {
  msgBox(text, MsgIcon::Information);
  enable(focusBox, true);
  focus::moveFocusLater(box(focusBox));
  applyState();
  return false;
}

std::optional<BillLineWindow::BillInput> BillLineWindow::billInput(const char* storeBox) {
  explosion_.reset();
  if (box("txtNormativ")->text().trimmed().isEmpty()) box("txtNormativ")->setText("1");
  const std::optional<double> kolicina = numberIn(box("txtKolicina"));
  const std::optional<qint64> variant = value::readWhole(box("txtNormativ")->text().trimmed());
  const std::optional<int> store = storeIn(storeBox);
  if (!kolicina) {
    refuseBox(kMsgBadQuantityTyped + box("txtKolicina")->text(), "txtKolicina");
    return std::nullopt;
  }
  if (!variant || *variant < 1) {
    refuseBox(kMsgBadVariant, "txtNormativ");
    return std::nullopt;
  }
  if (!store) {
    refuseBox(kMsgBadStoreTyped + box(storeBox)->text(), storeBox);
    return std::nullopt;
  }
  return BillInput{*kolicina, int(*variant), *store};
}

bool BillLineWindow::showExplosion(const Explosion& e) {
  explosion_ = e;
  if (!e.components.empty()) {
    const Component& last = e.components.back();
    box("txtSurovina")->setText(last.code);
    box("txtCena")->setText(materials::stockNumber(last.cost.toDouble()));
    box("txtZaliha")->setText(materials::stockNumber(last.stock));
  }
  if (!e.message.isEmpty()) msgBox(e.message, e.icon, e.title);
  return !e.stopped();
}

void BillLineWindow::explosionDone(const Explosion& e, double kolicina, bool pricedAlways) {
  if (e.stop == ExplosionStop::NoBill) enable("txtKolicina", true);
  if (e.unitPrice && (pricedAlways || kolicina > 0)) box("txtNabavna")->setText(value::price(*e.unitPrice));
  enable("txtNabavna", true);
  applyState();
  enable("cmdZapisi", state_.canSaveLine());
  focus::moveFocusLater(button("cmdZapisi"));
}

bool BillLineWindow::productEntered(bool zeroQuantityTypedAfresh) {
  if (box("txtArtikal")->text().trimmed().isEmpty()) box("txtArtikal")->setText("0");
  if (zeroQuantityTypedAfresh && numberIn(box("txtKolicina")).value_or(1) == 0) box("txtKolicina")->clear();
  if (!lookUpArticle()) return false;
  enable("txtNormativ", true);
  return true;
}

std::optional<std::pair<double, Money>> BillLineWindow::pricedLine() {
  const bool noPrice = box("txtNabavna")->text().trimmed().isEmpty();
  if (noPrice) box("txtNabavna")->setText("0");
  const std::optional<double> kolicina = numberIn(box("txtKolicina"));
  const std::optional<double> nabavna = numberIn(box("txtNabavna"));
  const BoxCheck checks[] = {
      {number().trimmed().isEmpty(), "txtBrojDok", materials::kMsgNoNumber, materials::kTitleNoNumber},
      {box("txtArtikal")->text().trimmed().isEmpty(), "txtArtikal", "Molam vnesete SIFRA NA ARTIKAL",
       "POGRESNA SIFRA NA ARTIKAL"},
      {box("txtKolicina")->text().trimmed().isEmpty(), "txtKolicina", "Molam vnesete KOLICINA", "POGRESNA KOLICINA"},
      {noPrice, "txtNabavna", "Molam proverete ja NABAVNATA CENA", "POGRESNA NABAVNA CENA"},
      {!kolicina, "txtKolicina", kMsgBadQuantityTyped + box("txtKolicina")->text(), "POGRESNA KOLICINA"},
      {!nabavna, "txtNabavna", kMsgBadPriceTyped + box("txtNabavna")->text(), "POGRESNA NABAVNA CENA"},
  };
  if (sayFailed(checks)) {
    refuseIncomplete("txtNormativ");
    return std::nullopt;
  }
  return std::pair{*kolicina, Money::fromDouble(*nabavna)};
}

}  // namespace dx::production
