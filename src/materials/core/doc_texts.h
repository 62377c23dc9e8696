#pragma once
// Texts the stock and service document windows share.

namespace dx::materials {

inline constexpr const char* kMsgNoNumber = "Molam vnesete BROJ NA DOKUMENTOT STO GO ZAPISUVATE !!!";
inline constexpr const char* kTitleNoNumber = "POGRESEN BROJ NA DOKUMENT";
inline constexpr const char* kMsgBadDate = "Pogresen datum: ";
// A line's boxes before the line is written (the invoice windows).
inline constexpr const char* kMsgNoBuyer = "Molam vnesete KUPUVAC";
inline constexpr const char* kTitleNoBuyer = "POGRESNA SIFRA NA KUPUVAC";
inline constexpr const char* kMsgArticleMissing = "Molam vnesete SIFRA NA ARTIKAL";
inline constexpr const char* kTitleArticleMissing = "POGRESNA SIFRA NA ARTIKAL";
inline constexpr const char* kMsgQuantityMissing = "Molam vnesete KOLICINA";
inline constexpr const char* kTitleQuantityMissing = "POGRESNA KOLICINA";
inline constexpr const char* kMsgPriceMissing = "Molam vnesete PRODAZNA CENA";
inline constexpr const char* kTitlePriceMissing = "POGRESNA PRODAZNA CENA";

}  // namespace dx::materials
