#pragma once
// The journals of the shop documents the receipt window posts itself: a
// receipt (21), an import (2) and a return to the supplier (61).  Each is a
// pure function from the shown head, the stored lines and (for an import)
// the cost rows to the journal lines in the order of writing; accounts,
// texts and signs are the tables of shop_posting_rules.cpp.  Every denar
// amount is rounded by itself to whole denars (Money::zaokruzi, a half
// going up); no balancing line is written, so the two sides of a shop
// journal can differ by the rounding of its lines.
//
//   posting::ReceiptData d = ...;                          // stored lines and costs
//   bool ask = shopAsksSmetka(head, d);                     // "Dali e priemot vrz baza na SMETKA"
//   ResultOf<finance::Journal> j = shopJournal(head, d, answer);
//
// A shop keeps its stock at sale prices with VAT: the goods enter the
// shop's account ("6630" and the store's last digit) at sale value per
// tariff, the VAT contained in it leaves on "6640" and the tariff, the
// margin on 66900, and the supplier is owed (a return: 66000 is debited
// with) the purchase value.
#include <QString>
#include <array>

#include "common/core/money.h"
#include "common/core/result.h"
#include "finance/core/journal_writer.h"
#include "posting/core/window_postings.h"
#include "retail/core/shop_document.h"

namespace dx::retail {

// The kinds the window posts.
inline constexpr int kPostedKindImport = 2;
inline constexpr int kPostedKindReceipt = 21;
inline constexpr int kPostedKindReturn = 61;
bool shopKindPosted(int vidDok);

// The highest tariff the shop postings have a place for.
inline constexpr int kShopMaxTariff = 10;
using PostingTariffSums = std::array<Money, kShopMaxTariff + 1>;

// The sums of a receipt or a return, each running sum to four decimals.
struct ReceiptPostingSums {
  PostingTariffSums prodazna{};  // S(t): quantity x sale price
  PostingTariffSums danok{};     // U(t): quantity x input VAT
  PostingTariffSums vkalk{};     // V(t): quantity x VAT contained in the sale price
  Money nabavna;          // P: quantity x (supplier's price + VAT + dependent costs)
  Money razlika;          // M: the sum over tariffs 1 to 10 of S + U - V, less P
};
// The sums of an import; its margin M is without the costs K.
struct ImportPostingSums {
  PostingTariffSums prodazna{};  // S(t)
  PostingTariffSums vkalk{};     // V(t)
  PostingTariffSums danok{};     // U(t): quantity x import VAT
  Money fakturna;         // P: quantity x supplier's price in denars
  Money devizna;          // F: quantity x supplier's price in the currency
  Money carina;           // C: quantity x (customs and customs costs + import VAT)
  Money trosoci;          // K: each cost amount to one decimal, a half to the even digit
  Money razlika;          // M: the sum over tariffs 1 to 10 of S - V + U, less C, P and K
};

// The VAT contained in `quantity` units at the sale price with VAT at the
// rate: quantity x (price x rate / (100 + rate)), exact and rounded once to
// four decimals (Money::percentWithin); beyond the range the overflow.
Money postedContainedVat(double kolicina, Money prodazna, double procent);
// The VAT base of an amount of VAT: 100 x VAT / rate, exact, to four
// decimals (Money::percentBase); the rate 5 for tariff 2 and 18 for every
// other tariff.
Money postedVatBase(Money vat, int rate);
int postedBaseRate(qint64 tarifa);
// A cost amount as the import's margin takes it: one decimal, a half to the
// even digit.
Money costToOneDecimal(Money iznos);

// The sums; refused, naming the line, for a tariff outside 0 to 10.
ResultOf<ReceiptPostingSums> receiptPostingSums(const posting::ReceiptData& d);
ResultOf<ImportPostingSums> importPostingSums(const posting::ReceiptData& d);

// The accounts that carry the store or the tariff.
QString postedGoodsAccount(int magacin);  // "6630" + the store code's last character
QString postedTariffAccount(const char* stem, int n);  // the stem followed by n in decimal

// Whether posting the receipt writes the supplier's line, where it asks
// "Dali e priemot vrz baza na SMETKA": a receipt with a purchase value.
bool shopAsksSmetka(const ShopHead& head, const posting::ReceiptData& d);

// KniziPriemProd: the journal of a receipt (21); `smetka` sends the
// supplier's line to 24904 in place of 22000.
ResultOf<finance::Journal> shopReceiptJournal(const ShopHead& head, const posting::ReceiptData& d, bool smetka);
// KniziUvozProd: the journal of an import (2), with its cost rows.
ResultOf<finance::Journal> shopImportJournal(const ShopHead& head, const posting::ReceiptData& d);
// KniziPovratProd: the journal of a return (61): the receipt's groups 1 to
// 4 with negative amounts, the purchase value debited to 66000.
ResultOf<finance::Journal> shopReturnJournal(const ShopHead& head, const posting::ReceiptData& d);
// The journal of the document's kind; a kind the window does not post
// gives a journal without lines.
ResultOf<finance::Journal> shopJournal(const ShopHead& head, const posting::ReceiptData& d, bool smetka);

}  // namespace dx::retail
