#pragma once
// The five sales breakdown windows and what sets each apart: the first level
// of its listing (business unit, customer, member of a retail chain, the
// chain), its captions and loading defaults, its grid columns, how it shows
// pieces and orders the articles, and what a failed check leaves.  The
// listing (breakdown_listing.h) and the window read one configuration each;
// the rest of the listing is common to all five.
#include <QString>
#include <array>
#include <cstdint>

#include "common/core/money.h"

namespace dx::sales {

enum class BreakdownKind : std::uint8_t {
  ByUnit,          // frmProdProfCentar: by business unit
  ArticleByBuyer,  // frmProdArtikal: articles by customer
  ByBuyer,         // frmProdKupuvac: by customer within a range of places
  Chain,           // frmProdLanci: the member shops of one retail chain
  ChainSummary,    // frmProdLanciZbirno: one retail chain in summary
};

inline constexpr int kBreakdownKinds = 5;

// How deep a listing goes: the first level alone, with its groups, or with
// groups and articles.
enum class Detail : std::uint8_t { First, Groups, Articles };

// The price basis of the amounts: before discount, the discount, net of
// discount, with VAT (tested in this order).
enum class PriceBasis : std::uint8_t { Bruto, Rabat, Neto, SoDDV };

// The first level of a listing.
enum class FirstLevel : std::uint8_t { Unit, Customer, Chain };

// The order of the articles within a group: by the code as text, or by the
// number the code starts with.
enum class ArticleOrder : std::uint8_t { Text, Numeric };

struct GridColumn {
  const char* title;
  int twips;        // width in the original's units (15 to a pixel)
  bool rightAligned;
};

struct BreakdownConfig {
  BreakdownKind kind;
  const char* window;          // dispatch name
  const char* caption;         // the window's title
  FirstLevel firstLevel;
  const char* firstOption;     // caption of the first detail option
  const char* customerCaption; // caption of txtKupuvac
  const char* kindCaption;     // caption of txtViddok
  const char* priceFrame;      // caption of the price options' frame ("" none)
  std::array<const char*, 4> priceOptions;  // in PriceBasis order
  const char* defaultStore;    // txtMagacin on loading
  const char* defaultGroupTo;  // txtGrupa2 on loading
  int groupLength;             // the most digits of a group box
  int pieceDecimals;           // pieces "##,##0.000" (3) or "##,##0" (0)
  ArticleOrder articleOrder;
  bool hasUnit;                // txtPatnik
  bool hasArticle;             // txtArtikal
  bool hasPlace;               // txtMesto (and the hidden upper bound)
  bool chainKey;               // txtKupuvac holds the chain key (dobRabat2)
  // A failed check empties the grid and zeroes the totals (true) or leaves
  // the previous listing as it stands (false).
  bool failedCheckClears;
  // Empty rows below the last written row; a listing that writes nothing
  // shows one more (the empty grid of the chain windows holds five).
  int trailingEmptyRows;
  // The average price of an article row shows for pieces above 0 (false) or
  // for any pieces but 0 (true).
  bool priceForNegativePieces;
  // The caller codes of the window's own pickers and checks.
  std::uint8_t storeCode, customerCode, kindCode, unitCode, articleCode;
  std::uint8_t group1Code, group2Code, placeCode;
  std::array<GridColumn, 10> columns;  // column 8's title follows the price
};

const BreakdownConfig& configOf(BreakdownKind kind);
const std::array<BreakdownConfig, kBreakdownKinds>& allConfigs();
// The configuration of a window by its dispatch name; nullptr for another.
const BreakdownConfig* configOfWindow(const QString& window);

// ---- rules of a line -------------------------------------------------------

// The article key of a line: its code cut or padded with spaces to exactly
// 15 characters, so that codes agreeing in their first 15 characters are one
// article.
QString articleKey(const QString& code);

// The kilograms of a line: quantity x grams per piece / 1000, the product
// and the quotient each taken to the ten-thousandth (a half to the even
// one).  A weight of 0 counts one kilogram per piece.
Money kilograms(Money quantity, Money gramsPerPiece);

// The title of the price column of the grid for a price basis.
QString priceColumnTitle(PriceBasis basis);

// The sign a line of `kind` takes in the sums: -1 for a buyer's return (3),
// +1 for an invoice (41) or a bill (44), 0 for any other kind.
int kindSign(int kind);

// A place as the customer listings compare it: the letters a to z upper-cased,
// every other character (the 7-bit forms of the Macedonian letters among
// them) kept.
QString placeUpper(const QString& place);

}  // namespace dx::sales
