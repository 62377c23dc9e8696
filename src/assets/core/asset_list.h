#pragma once
// The list of the fixed assets "Pregled na Osnovni Sredstva" on the list
// frame: five orders, five selections (every asset, the active ones, one
// business unit, an account beginning with a text, one group), the two
// reports by account and by business unit with the selection's heading in
// Naslov.Tekst1, and the pick of an asset for the asset card
// (PovikuvacOsnSr 3).
#include "common/core/answer_table.h"
#include "common/core/codelist/definition.h"

namespace dx::assets {

inline constexpr const char* kAssetWindow = "frmOsnSr";
inline constexpr const char* kAssetListWindow = "frmOsnSr1";

codelist::ListDef assetList();
AnswerTable assetAnswers();

}  // namespace dx::assets
