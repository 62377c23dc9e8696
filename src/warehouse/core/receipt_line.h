#pragma once
// The arithmetic of a warehouse receipt line: the price box's clean-up, the
// VAT per unit and the line amount, as the receipt window shows them.  The
// shown two-decimal texts are the values stored: magFaktCena and magDanok
// are written from what the boxes read, not from the four-decimal result.
//
//   ReceiptLineInput in{"118", 18, 3, true, true};
//   ReceiptLineValues v = receiptLineValues(in);   // v.priceText "100.00", v.vatText "18.00"
//   if (v.badNumber) ...                             // the price was no number
#include <QString>
#include <optional>

#include "common/core/money.h"

namespace dx::warehouse {

struct ReceiptLineInput {
  QString priceText;          // txtFaktCena as typed
  double procent = 0;         // txtProcent: the tariff's rate
  double kolicina = 0;        // txtKolicina
  bool priceWithVat = true;   // chkNabCena: the typed price includes VAT
  bool vatPayer = true;       // chkDDVObvrznik: the supplier charges VAT
};

struct ReceiptLineValues {
  bool badNumber = false;  // the price text is no number (two points, a lone "-"): nothing is computed
  QString priceText;       // what txtFaktCena shows afterwards
  QString vatText;         // txtDDV
  QString amountText;      // txtIznos
  Money faktCena;          // the price stored (the value of priceText)
  Money danok;             // the VAT per unit stored (the value of vatText)
  Money iznos;             // quantity x price, to the ten-thousandth
  Money ddvIznos;          // quantity x the VAT per unit shown: what the VAT total grows by
};

// A typed number as the entry boxes take it: digits with at most one point,
// a leading "-" allowed, surrounding blanks ignored; a comma groups nothing
// and is refused.  nullopt for an empty text and for anything else.
std::optional<double> typedNumber(const QString& text);

// Leaving the price box: a price below 1 (an empty box too) or above
// 999999999 becomes 0; then the VAT per unit is taken out of a price that
// includes it or put on one that does not, and for a supplier who is no VAT
// payer the VAT goes back into the price and shows 0.
ReceiptLineValues receiptLineValues(const ReceiptLineInput& in);

// The price check of the save button: below 0 or above 999999999999.99 the
// price is 0.
Money savePrice(Money price);

}  // namespace dx::warehouse
