#pragma once
// The rights the windows of the general ledger and the valuation prices ask.
#include <QString>

namespace dx::ledger {

inline constexpr const char* kSintetikaField = "dozSintetika";
inline constexpr const char* kMsgNemateSintetika = "Nemate dozvola za pristap do Sintetikata";
inline constexpr const char* kSostojbaMatField = "dozSostojbaMat";
inline constexpr const char* kMsgNemateSostojbaMat = "Nemate dozvola za pristap do Sostojba vo Materijalnoto";

// The logged-in user's level of a rights field (0 when there is none).
int rightsLevel(const QString& field);

}  // namespace dx::ledger
