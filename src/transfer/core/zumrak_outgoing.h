#pragma once
// The outgoing documents of the ZumRak workbooks, one row a line from row 2
// to row 99,000, "DATUM" in A a heading, an A of 8 characters or fewer the
// end:
//   wholesale invoices, kind 41: A date, B number, C store, D partner, F due
//     date, G article, I quantity, J sale price with VAT, K VAT rate, L
//     purchase price;
//   export invoices, kind 41 too: as wholesale with K the currency, L the
//     VAT-rate test and the purchase price, M the rate; no VAT, the price in
//     the currency J / M;
//   retail bills, kind 47, partner 1: A, B, C, F article, H quantity, I sale
//     price with VAT, J VAT rate, K purchase price (0: the purchase cost of
//     the stock at the bill's date);
//   buyer returns, kind 3: as retail bills with D the partner (0 the company).
#include "transfer/core/stock_import.h"

namespace dx::transfer {

inline constexpr int kLastDocumentRow = 99000;

enum class Outgoing { Wholesale, Export, Retail, Returns };

Result importOutgoing(StockImport& cx, Outgoing member);

Result importZumRakWholesale(StockImport& cx);
Result importZumRakExport(StockImport& cx);
Result importZumRakRetail(StockImport& cx);
Result importZumRakReturns(StockImport& cx);

}  // namespace dx::transfer
