#pragma once
// The outlets' recipes: production's bills of materials (dNormativi, the
// core of production/core/bom.h) by product and variant, of which an outlet
// sale consumes variant 1.  What the outlets add: their own print folder,
// and the question before a whole recipe is deleted from their review,
// which names a product that no outlet keeps (most likely a production
// bill, since both share the table).
//
//   report::Launch l = recipeLaunch("1005", 1, "kafe", " ");          // straight to the printer
//   ResultOf<QString> q = recipeDeleteQuestion(db, "P1", 1);           // then production::deleteBill
#include <QSqlDatabase>
#include <QString>

#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "production/core/bom.h"

namespace dx::hospitality {

inline constexpr const char* kRecipeTemplate = "j:\\Ugostitelstvo\\crNormativ.rpt";
inline constexpr const char* kRecipeListTemplate = "j:\\Ugostitelstvo\\crNormatPregl.rpt";
// The first store code of an outlet.
inline constexpr int kFirstOutletStore = 20;

// The review's print of one recipe: production's bill print from the
// outlets' folder, sent to the printer (the preview where there is none).
report::Launch recipeLaunch(const QString& product, int variant, const QString& productName,
                            const QString& variantText);
// The review's print of its list, from the outlets' folder.
report::Launch recipeListLaunch(const production::BomFilter& boxes, const QString& shownProduct, int shownVariant,
                                const QString& productName, const QString& variantText);

// Whether an outlet keeps the article: it has a stock row in a store of 20
// and above (bought, produced or sold there).
ResultOf<bool> isOutletArticle(const QSqlDatabase& db, const QString& article);

// The question before a recipe is deleted: production's for an outlet
// article, otherwise one that names the product as none of the outlets'.
inline constexpr const char* kAskDeleteForeignRecipe =
    "Artiklot '%1' ne se vodi vo nitu eden ugostitelski objekt, pa normativot  '%1'-%2 mo`ebi e normativ "
    "od proizvodstvoto. Dali sakate sepak da go izbrisete ?";
ResultOf<QString> recipeDeleteQuestion(const QSqlDatabase& db, const QString& product, int variant);

}  // namespace dx::hospitality
