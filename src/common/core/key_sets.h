#pragma once
// The allowed sets of the key filter of entry boxes, and the decimal-sign
// conversion a box may ask for.  Code-list definitions name them; the filter
// itself is in common/ui/key_filter.h.

namespace dx {

enum class DecimalConversion { None, CommaToPoint, PointToComma };

// Allowed sets.  A typed character passes when it occurs in the set.
inline constexpr const char* kSetDigits = "1234567890";            // numeric codes and numbers
inline constexpr const char* kSetDigitsFromZero = "0123456789";    // the same, other order
inline constexpr const char* kSetCashDeskCode = "123456789";       // digits without 0
inline constexpr const char* kSetPriceListNumber = "12";           // price list of a partner
inline constexpr const char* kSetAllowanceCode = "012345";         // meal, travel, milk allowance
inline constexpr const char* kSetAccountKey = "1234567890 ";       // account key, VAT month, payer/payee
inline constexpr const char* kSetDigitsSpace = "0123456789 ";      // the same, other order
inline constexpr const char* kSetDigitsTwoSpaces = "1234567890  "; // the same, space written twice
inline constexpr const char* kSetGiroAccount = "0123456789-";      // giro account numbers
inline constexpr const char* kSetDashedCode = "1234567890-";       // codes with a dash
inline constexpr const char* kSetBankAccountNumber = "0123456789- ";
inline constexpr const char* kSetProfitCentreKey = " 1234567890-";
inline constexpr const char* kSetTaxNumber = "MK0123456789";
inline constexpr const char* kSetTaxNumberDash = "MK0123456789-";
inline constexpr const char* kSetDecimal = "0123456789.";          // prices, rates, percentages
inline constexpr const char* kSetDecimalAlt = "1234567890.";
inline constexpr const char* kSetDecimalTwoPoints = "0123456789..";
inline constexpr const char* kSetDepreciationGroup = "01234567890. ";
inline constexpr const char* kSetAmount = "1234567890.-";          // amounts that may be negative
inline constexpr const char* kSetInvoiceBookAmount = "0123456789.,";
inline constexpr const char* kSetOtherIncomePayment = "1234567890,.";
inline constexpr const char* kSetProductionQuantity = "1234567890.,-";
inline constexpr const char* kSetProductionQuantityAlt = "1234567890,.-";
inline constexpr const char* kSetLevellingPrice = "1234567890,";
inline constexpr const char* kSetLevellingQuantity = "1234567890,-";
inline constexpr const char* kSetJournalKind = ".QWERTYUIOPASDFGHJKLZXCVBNM^@[]\\@0123456789 ";
inline constexpr const char* kSetCurrencyCode = ".QWERTYUIOPASDFGHJKLZXCVBNM^@ ";
inline constexpr const char* kSetShortName = "0123456789/-QWERTYUIOP[]ASDFGHJKLZXCVBNM^@\\ ";
inline constexpr const char* kSetPlaceName = "./-QWERTYUIOPASDFGHJKLZXCVBNM^[]@\\ ";
inline constexpr const char* kSetPlaceRegion = "0123456789/-.QWERTYUIOPASDFGHJKLZXCVBNM^@\\ ";

}  // namespace dx
