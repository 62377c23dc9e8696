#include "hospitality/core/recipe.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"

namespace dx::hospitality {

report::Launch recipeLaunch(const QString& product, int variant, const QString& productName,
                            const QString& variantText) {
  report::Launch l = production::bomLaunch(product, variant, productName, variantText, kRecipeTemplate);
  l.destination = report::kPrinter;
  return l;
}

report::Launch recipeListLaunch(const production::BomFilter& boxes, const QString& shownProduct, int shownVariant,
                                const QString& productName, const QString& variantText) {
  return production::bomListLaunch(boxes, shownProduct, shownVariant, productName, variantText,
                                   kRecipeListTemplate);
}

ResultOf<bool> isOutletArticle(const QSqlDatabase& db, const QString& article) {
  // A row an earlier build stored with the code padded is the same article.
  auto [key, params] = Dialect::of(db).textKeyEquals("matArtikal", value::withoutTrailingBlanks(article), true);
  params << kFirstOutletStore;
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT 1 FROM dMater WHERE " + key + " AND matMagacin >= ? LIMIT 1", params,
                     kTitleGreskaCitanje);
      !r)
    return r;
  return ResultOf<bool>::okWith(q.next());
}

ResultOf<QString> recipeDeleteQuestion(const QSqlDatabase& db, const QString& product, int variant) {
  const ResultOf<bool> outlet = isOutletArticle(db, product);
  if (!outlet) return Result(outlet);
  return ResultOf<QString>::okWith(outlet.value ? production::deleteBillQuestion(product, variant)
                                                : QString(kAskDeleteForeignRecipe).arg(product).arg(variant));
}

}  // namespace dx::hospitality
