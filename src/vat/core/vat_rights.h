#pragma once
// The rights the invoice book and the VAT forms ask.
#include <QString>

namespace dx::vat {

inline constexpr const char* kDdvField = "dozDDV";
inline constexpr const char* kMsgNemateDdv = "Nemate dozvola za pristap do DDV";
inline constexpr const char* kNaloziField = "dozNalozi";
inline constexpr const char* kMsgNemateNalozi = "Nemate dozvola za pristap do Nalozite za knizenje";

// The logged-in user's level of a rights field (0 when there is none).
int rightsLevel(const QString& field);

}  // namespace dx::vat
