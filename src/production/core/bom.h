#pragma once
// Bills of materials: one row of dNormativi per component line of a
// product's variant, lines numbered from 1 (the next one more than the
// highest; never renumbered).  The entry window holds a bill as a Document
// (highest line first) and writes each line as it is saved; every save
// tests the access level (2 a line added, 3 changed, 4 deleted) and the
// quantity of each line written inside its transaction.
//
//   doc::Document bill(bomDef());
//   bill.load(db, bomKey("P1", 1));
//   std::vector<BoxRefusal> r = bomLineRefusals(boxes);   // the save's tests, in order
//   bill.addLine(bomLine(bill, boxes));  reportResult(bill.save(db));
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "common/core/value.h"
#include "production/core/production_rules.h"

namespace dx::production {

// The product and variant that stand for "no bill" (an empty grid); no
// bill may use them.
inline constexpr const char* kNoBillProduct = "Dumarix";
inline constexpr int kNoBillVariant = 99;
// The description a new variant proposes.
inline constexpr const char* kStandardOpis = "standard";

doc::DocumentDef bomDef();
QVariantMap bomKey(const QString& product, int variant);

// The boxes of a line as typed.
struct BomBoxes {
  QString product, variant, opis, component, quantity;
};

// The save's tests in order, each failing one with its message, title and
// box: product, variant (empty, or no whole number of the table's range),
// component, quantity (empty, no number, or none a line may carry:
// value::isQuantity under kBomQuantitySign, so that -0.5 of a component
// is one and 0 none).  A box holding one blank is not empty.  Empty: the
// line may be saved.  The save itself refuses a line written without a
// quantity with the same message.
inline constexpr value::QuantitySign kBomQuantitySign = value::QuantitySign::NotZero;
inline constexpr const char* kMsgNoBomQuantity = "Molam vnesete KOLICINA";
inline constexpr const char* kTitleNoBomQuantity = "POGRESNA KOLICINA";
std::vector<BoxRefusal> bomLineRefusals(const BomBoxes& boxes);
// The variant as typed: a whole number the table holds; nullopt otherwise.
std::optional<int> readVariant(const QString& text);

// A line of `bill` from the boxes (the component, quantity and the
// description); the number as the document proposes it.
doc::Line bomLine(const doc::Document& bill, const BomBoxes& boxes);

// The bill's total quantity: the sum of its lines' quantities, each held to
// four decimals; shown "##,##0.00000000".
Money bomTotal(const doc::Document& bill);
QString bomTotalText(Money total);

// The description the window shows for a bill: that of its highest line.
QString bomOpis(const doc::Document& bill);

// ---- the review ------------------------------------------------------------------------

// The filter of the review: a product (one blank: every product) and a
// variant (0: every variant).
struct BomFilter {
  QString product = " ";
  int variant = 0;
  bool allProducts() const { return product == " " || product.isEmpty(); }
};

// One row of the review's list: one description of one bill with the sum
// of its lines' quantities, ordered by product and variant.
struct BomListRow {
  QString product, productName;
  int variant = 0;
  QString opis;
  double total = 0;
};
// The listing's statement and values (bills whose product is in the
// catalogue), for a grid that reads it a page at a time.
struct ListSql {
  QString sql;
  QVariantList params;
};
ListSql bomListSql(const BomFilter& filter);
ResultOf<int> countBomList(const QSqlDatabase& db, const BomFilter& filter);

// The lines of one bill whose component is in the catalogue, by line number
// (the review's lower grid and the display window): norStavka, norSurovina,
// the component's artOpis and artEdm, norKolicina.
ListSql bomLinesSql(const QString& product, int variant);

// Deletes every line of the bill in one transaction: level 4 of
// dozNormativi; the number of lines deleted.
ResultOf<int> deleteBill(const QSqlDatabase& db, const QString& product, int variant);
// The question before the delete.
QString deleteBillQuestion(const QString& product, int variant);

// ---- prints ----------------------------------------------------------------------------

// The templates of the two prints: production's in the materials folder;
// the outlets' recipes print the same reports from a folder of their own.
inline constexpr const char* kBomTemplate = "J:\\Materijalno\\crNormativ.rpt";
inline constexpr const char* kBomListTemplate = "J:\\Materijalno\\crNormatPregl.rpt";

// "normativ": one bill (crNormativ), the parameter row's Broj1 the variant,
// Tekst1 the product, Tekst2 its description, Tekst3 the variant's.
report::Launch bomLaunch(const QString& product, int variant, const QString& productName, const QString& opis,
                         const char* templ = kBomTemplate);
// "pregled": the review's list (crNormatPregl), its selection by the
// filter boxes as they stand; `shown` the bill the window shows.
report::Launch bomListLaunch(const BomFilter& boxes, const QString& shownProduct, int shownVariant,
                             const QString& productName, const QString& variantText,
                             const char* templ = kBomListTemplate);
// The selection formula of the list print.
QString bomListFormula(const BomFilter& boxes);

}  // namespace dx::production
