#pragma once
// What a value movement of an asset does to its value, and how an asset's
// status and kind of insurance read.
//
// No value is kept on an asset: its base value, its written-off value and
// its present value (base less written off) are summed from its movements
// by their kind of change.  The readers split the kinds in one of two ways,
// which every caller names:
//
//   ValueMode::Card       the asset card and the depreciation calculation:
//                         kinds below 40 raise the base, 40 to 79 are
//                         written off, 80 and above count in neither
//   ValueMode::Overview   the asset overview and its lists: kinds below 40
//                         raise the base, every kind of 40 and above is
//                         written off
//
//   AssetValue v = assets::assetValue(db, 17, ValueMode::Card).value;
//   v.present();
//
// Kinds below 5 are additions (the purchase and further investments).
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::assets {

enum class ValueMode { Card, Overview };
// Where a movement's amount counts.
enum class ValueSide { Base, WrittenOff, Neither };

// The kinds the program writes itself, with the descriptions it gives them.
inline constexpr int kKindPurchase = 1;
inline constexpr int kKindDepreciation = 41;
inline constexpr const char* kPurchaseDescription = "Fakturna Vrednost";
inline constexpr const char* kDepreciationDescription = "amortizacija";
// The bounds of the ranges of kinds.
inline constexpr int kFirstWrittenOffKind = 40;
inline constexpr int kFirstNeutralKind = 80;
inline constexpr int kFirstKindAfterAdditions = 5;

ValueSide sideOf(int kind, ValueMode mode);
// Kinds below 5.
bool isAddition(int kind);

struct AssetValue {
  Money base;
  Money writtenOff;
  Money present() const { return base - writtenOff; }
  // Adds one movement's amount where its kind counts it.
  void add(int kind, Money amount, ValueMode mode);
};

// The SQL condition on the kind column `kindColumn` (e.g. "amoVidPromena" or
// "a.amoVidPromena") that selects the rows counted on `side` in `mode`
// ("... < 40", "... >= 40 AND ... < 80", ...).  Neither in Overview mode
// selects no row.
QString kindCondition(const QString& kindColumn, ValueSide side, ValueMode mode);

// The value of asset `code` from its movements in dAmort; only the rows
// dated up to `upTo` (amoMesec) when one is given.
ResultOf<AssetValue> assetValue(const QSqlDatabase& db, qint64 code, ValueMode mode,
                                std::optional<QDate> upTo = std::nullopt);

// ---- status and insurance ---------------------------------------------------
inline constexpr const char* kStatusActive = "1";
inline constexpr const char* kStatusWrittenOff = "2";
inline constexpr const char* kStatusSold = "3";
// "aktivno", "rashoduvano", "prodadeno"; any other stored value
// "POGRE[EN STATUS".
QString statusText(const QString& status);
// 0 "ne e osigureno" to 5 "celosno"; any other value (or text that is no
// number) "POGRE[NO  OSIGURUVAWE".
QString insuranceText(const QVariant& kind);
inline constexpr int kLastInsuranceKind = 5;
// Kinds above 1 need an insurer.
inline bool insuranceNeedsInsurer(int kind) { return kind > 1; }

}  // namespace dx::assets
