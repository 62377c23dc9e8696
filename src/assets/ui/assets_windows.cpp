#include "assets/ui/assets_windows.h"

#include "assets/core/asset_list.h"
#include "assets/core/codelists.h"
#include "assets/core/card.h"
#include "assets/ui/asset_tools_windows.h"
#include "assets/ui/frmosnfinan.h"
#include "assets/ui/frmosnsr.h"
#include "assets/ui/frmosnamort.h"
#include "assets/ui/frmosnpregled.h"
#include "common/ui/codelist/register_windows.h"
#include "common/ui/windows.h"

namespace dx::assets {

void registerAssetsWindows() {
  // The depreciation groups, the kinds of change and their lists (the
  // pickers of a group and of a kind).
  codelist::registerCodeListPair(&groupEntry, &groupList);
  codelist::registerCodeListPair(&kindEntry, &kindList);
  // The revaluation rates: no menu item, a dispatch entry only.
  codelist::registerCodeListPair(&rateEntry, &rateList);
  // The list of the assets with its two reports, the picker of an asset.
  codelist::registerCodeListPair({}, &assetList);
  // The asset window, the asset card and the two maintenance tools.
  registerWindow(kAssetWindow, [] { return new FrmOsnSr; });
  registerWindow(kCardWindow, [] { return new FrmOsnFinan; });
  registerWindow(kDeletionWindow, [] { return new FrmOsnBrisi; });
  registerWindow(kAlignmentWindow, [] { return new FrmOsnKontoPopravi; });
  // The monthly depreciation and the asset overview.
  registerWindow(kAmortWindow, [] { return new FrmOsnAmort; });
  registerWindow(kOverviewWindow, [] { return new FrmOsnPregled; });
}

}  // namespace dx::assets
