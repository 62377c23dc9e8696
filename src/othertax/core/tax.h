#pragma once
// The personal tax on a payment outside employment.
//
// The amount is entered either as the net paid out or as the gross; a
// percentage of it may be exempt; one rate (10 % of the gross unless typed
// over) applies to the whole taxable part.  The rate grid of the entry has
// three rows, but only the first one is charged: the taxes of rows 2 and 3
// are always 0.
//
//   exemption E   gross entry:  gross x p / 100
//                 net entry:    net x (p x 100) / (100 - (100 - p) / r) / 100
//                 both whole denars, a half to the even neighbour
//   net entry     NE = net - E; tax = NE x q / 100 (q the rate on net,
//                 100 x r / (100 - r) to four decimals); base = NE + tax
//   gross entry   BE = gross - E; tax = BE x r / 100; net = BE - tax
//
// Taxes are whole denars, a half to the even neighbour (752.5 gives 752).
// The typed amounts count as whole denars (a half away from zero), as the
// entry shows them before it computes.  The gross entry takes its
// exemption from the gross alone, so computing twice gives the same result.
#include <QString>
#include <optional>
#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::othertax {

enum class AmountAs { Net, Gross };

// How the save stores the exemption: as a deduction (pdPers24) or as a tax
// exemption (pdOslobod).
enum class ExemptionAs { Deduction, TaxExemption };

struct TaxInput {
  AmountAs entry = AmountAs::Net;
  Money net;                  // the net typed (net entry) or shown (gross entry)
  Money gross;                // the gross typed (gross entry)
  double exemptPercent = 0;   // p
  double rate = 10;           // r, the rate on gross of the first row
};

struct TaxResult {
  Money exemption;  // E
  Money net;        // N, the net paid out
  Money base;       // the tax base: net entry NE + tax, gross entry BE
  Money tax1;       // the tax of the first row
  Money tax2;       // 0
  Money tax3;       // 0
  Money total;      // tax1 + tax2 + tax3
  // False when the taxable part was not above 0: nothing was computed, the
  // taxes are 0 and the shown amounts stay as they were.
  bool computed = false;
  // The payment may be saved: the net is above 0.
  bool savable() const { return net > Money(); }
};

enum class TaxRefusal { None, Percent, Rate, Amount };

// The exemption percentage a kind of income proposes: 25 for kind 9 (author
// fees), 0 for every other kind.
int defaultExemptionPercent(int kind);

// The rate on net of a rate on gross: 100 x r / (100 - r); the first row
// keeps four decimals (10 gives 11.1111), the other rows whole numbers (24
// gives 32).  nullopt for a rate of 100 or more (or below 0).
std::optional<double> rateOnNet(double rateOnGross, int row = 1);

// The exemption alone, as leaving the amount box computes it.
std::optional<Money> exemptionOf(const TaxInput& in);

// The calculation.  Refused (nothing computed) for an exemption outside
// 0-100, a rate outside 0-<100 (a rate of 0 on a net entry with an
// exemption cannot be worked back either) or a negative amount.
Result checkTaxInput(const TaxInput& in);
std::optional<TaxResult> calculateTax(const TaxInput& in);

// A typed amount, percentage or rate: digits with "." or "," as the decimal
// sign ("1,234.50" too); nullopt for anything else.
std::optional<double> parseNumber(const QString& text);

// The amounts a payment stores, from its last calculation.
struct StoredAmounts {
  Money neto;
  Money pers15;
  Money pers18;
  Money pers24;
  Money oslobod;
};
StoredAmounts storedAmounts(const TaxResult& r, Money exemption, ExemptionAs as);

}  // namespace dx::othertax
