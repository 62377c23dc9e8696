#include "hospitality/ui/recipe_windows.h"

#include "hospitality/core/recipe.h"

namespace dx::hospitality {

namespace {

production::BomWindowDef recipeWindow() {
  production::BomWindowDef d;
  d.name = FrmUgoNormativi::kName;
  d.title = FrmUgoNormativi::kTitle;
  d.productLabel = "gotov proizvod";
  d.variantLabel = "varijanta";
  d.productPick = 11;
  d.componentPick = 12;
  d.proposesStandard = false;
  d.articleEntry = false;
  d.quantityRetyped = true;
  return d;
}

production::BomReviewDef recipeReview() {
  production::BomReviewDef d;
  d.name = FrmUgoNormatPregl::kName;
  d.title = FrmUgoNormatPregl::kTitle;
  d.productLabel = "artikal";
  d.variantLabel = "varijanta";
  d.productPick = 22;
  d.listLaunch = recipeListLaunch;
  d.billLaunch = recipeLaunch;
  d.deleteQuestion = recipeDeleteQuestion;
  return d;
}

}  // namespace

FrmUgoNormativi::FrmUgoNormativi(QWidget* parent) : production::FrmNormativi(recipeWindow(), parent) {}

FrmUgoNormatPregl::FrmUgoNormatPregl(QWidget* parent) : production::FrmNormatPregl(recipeReview(), parent) {}

}  // namespace dx::hospitality
