#pragma once
// The code lists of the cash desk on the code-list frame: the desks
// (dVidBlagajna) and the kinds of cash documents (dVidDokBlagajna), each
// with its entry window, list window and the answers of its list.
#include <QString>
#include <optional>

#include "common/core/codelist/definition.h"

namespace dx::cashdesk {

codelist::EntryDef vidBlagajnaEntry();
codelist::ListDef vidBlagajnaList();
AnswerTable vidBlagajnaAnswers();

codelist::EntryDef vidDokBlagEntry();
codelist::ListDef vidDokBlagList();
AnswerTable vidDokBlagAnswers();

inline constexpr const char* kMsgDeskInUse = "Vidot na blagajna ima kasa primi/isplati i ne moze da se izbrise !!!";
inline constexpr const char* kMsgKindInUse = "Vidot na dokument ima kasa primi/isplati i ne moze da se izbrise !!!";

// The refusal of a delete of a desk or kind that cash documents carry;
// nullopt when none does.
std::optional<QString> deskInUse(const QVariant& desk);
std::optional<QString> kindInUse(const QVariant& kind);

}  // namespace dx::cashdesk
