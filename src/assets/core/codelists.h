#pragma once
// The register's three code lists on the code-list frame: the depreciation
// groups (dNomen) with their annual rates, the kinds of change
// (dVidPromeni) and the revaluation rates by date of validity (dRevalProc).
// Each has its entry window and its list window; the group list is the
// picker of a group for the asset window, the overview and the depreciation
// window, the kind list that of a kind for the asset card.
#include "common/core/answer_table.h"
#include "common/core/codelist/definition.h"

namespace dx::assets {

// The rights field of the register and the levels of its writes.
inline constexpr const char* kRightsField = "dozOsnSr";
inline constexpr int kLevelAdd = 2;
inline constexpr int kLevelChange = 3;
inline constexpr int kLevelDelete = 4;
inline constexpr const char* kMsgNoRightAdd = "Nemate dozvola za vnes vo Osnovnite sredstva !!!";
inline constexpr const char* kMsgNoRightChange = "Nemate dozvola za promena vo Osnovnite sredstva !!!";
inline constexpr const char* kMsgNoRightDelete = "Nemate dozvola za brisenje vo Osnovnite sredstva !!!";

inline constexpr const char* kGroupEntryWindow = "frmOsnNomen";
inline constexpr const char* kGroupListWindow = "frmOsnNomen1";
inline constexpr const char* kKindEntryWindow = "frmOsnVidPromena";
inline constexpr const char* kKindListWindow = "frmOsnVidPromena1";
inline constexpr const char* kRateEntryWindow = "frmOsnRevalProc";
inline constexpr const char* kRateListWindow = "frmOsnRevalProc1";

codelist::Rights assetRights();

codelist::EntryDef groupEntry();
codelist::ListDef groupList();
// The asset window (PovikuvacOsnSr 2), the overview (4), the depreciation
// window (5).
AnswerTable groupAnswers();

codelist::EntryDef kindEntry();
codelist::ListDef kindList();
// The asset card (PovikuvacOsnSr 3).
AnswerTable kindAnswers();

codelist::EntryDef rateEntry();
codelist::ListDef rateList();

}  // namespace dx::assets
