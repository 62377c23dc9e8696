#pragma once
// Texts the stock and service document windows share.
namespace dx::materials {

inline constexpr const char* kMsgNoNumber = "Molam vnesete BROJ NA DOKUMENTOT STO GO ZAPISUVATE !!!";
inline constexpr const char* kTitleNoNumber = "POGRESEN BROJ NA DOKUMENT";
inline constexpr const char* kMsgBadDate = "Pogresen datum: ";

}  // namespace dx::materials
