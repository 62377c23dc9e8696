#include "sales/core/breakdown_config.h"

namespace dx::sales {

namespace {

constexpr std::array<const char*, 4> kPricesCapital = {"prod.Bruto", "rabat", "prod.Neto", "prod+ddv"};
constexpr std::array<const char*, 4> kPricesSmall = {"prod.brto", "rabat", "prod.neto", "prod+ddv"};

constexpr GridColumn col(const char* title, int twips, bool right) { return GridColumn{title, twips, right}; }

// Columns 2, 3 and 6 to 9 are the same in every window.
constexpr std::array<GridColumn, 10> columnsOf(const char* c0, int w0, const char* c1, int w1, int w4, int w5) {
  return {col(c0, w0, true),         col(c1, w1, false),     col("grupa", 600, true), col("opis", 1000, false),
          col("artikal", w4, true),  col("opis", w5, false), col("kgr", 1300, true),  col("komada", 1300, true),
          col("neto cena", 1000, true), col("iznos", 1400, true)};
}

const std::array<BreakdownConfig, kBreakdownKinds> kConfigs = {{
    {BreakdownKind::ByUnit, "frmProdProfCentar", "Prodazba po Patnik (Fri + Ski - Povratnici)", FirstLevel::Unit,
     "samo patnici", "kupuva~", "vid dok.", "", kPricesCapital, "1", "999", 3, 3, ArticleOrder::Text,
     /*unit*/ true, /*article*/ false, /*place*/ false, /*chain*/ false, /*clears*/ false, 0, false,
     99, 99, 99, 100, 0, 99, 98, 0, columnsOf(" pat.", 900, "nik", 1000, 800, 2200)},
    {BreakdownKind::ArticleByBuyer, "frmProdArtikal", "Prodazba na artikli po kupuvaci", FirstLevel::Customer,
     "samo kupuva~i", "kupuva~", "vid dokum.", "", kPricesCapital, "1", "9999", 4, 3, ArticleOrder::Text,
     false, true, false, false, false, 0, true, 95, 101, 101, 0, 100, 95, 94, 0,
     columnsOf(" del.", 900, "partner", 1000, 1800, 1200)},
    {BreakdownKind::ByBuyer, "frmProdKupuvac", "Prodazba po Kupuvac (Fri + Ski - Povratnici)", FirstLevel::Customer,
     "samo kupuva~i", "kupuva~", "vid dokum.", "cena vid", kPricesSmall, "1", "9999", 4, 0, ArticleOrder::Numeric,
     false, false, true, false, true, 1, false, 96, 96, 96, 0, 0, 96, 97, 96,
     columnsOf(" del.", 600, "partner", 1250, 1800, 1200)},
    {BreakdownKind::Chain, "frmProdLanci", "Prodazba za Lanec marketi", FirstLevel::Customer, "samo kupuva~i",
     "lanec na marketi", "vid dokument", "cena vid", kPricesSmall, "3", "9999", 4, 0, ArticleOrder::Numeric,
     false, false, true, true, true, 4, false, 94, 97, 97, 0, 0, 92, 93, 97,
     columnsOf(" del.", 600, "partner", 1250, 1800, 1200)},
    {BreakdownKind::ChainSummary, "frmProdLanciZbirno", "Prodazba po Lanci - Zbirno", FirstLevel::Chain,
     "samo kupuva~i", "lanec na marketi", "vid dokument", "cena vid", kPricesSmall, "1", "999", 4, 0,
     ArticleOrder::Numeric, false, false, false, true, true, 4, false, 91, 98, 98, 0, 0, 120, 121, 0,
     columnsOf(" del.", 600, "partner", 1250, 1800, 1200)},
}};

}  // namespace

const std::array<BreakdownConfig, kBreakdownKinds>& allConfigs() { return kConfigs; }

const BreakdownConfig& configOf(BreakdownKind kind) { return kConfigs[static_cast<std::size_t>(kind)]; }

const BreakdownConfig* configOfWindow(const QString& window) {
  for (const BreakdownConfig& c : kConfigs)
    if (window == QLatin1String(c.window)) return &c;
  return nullptr;
}

QString articleKey(const QString& code) { return code.left(15).leftJustified(15, QLatin1Char(' ')); }

Money kilograms(Money quantity, Money gramsPerPiece) {
  const Money weight = gramsPerPiece == Money() ? Money::fromDenars(1000) : gramsPerPiece;
  const Money product = quantity.times(weight.toDouble());
  return product.dividedBy(1000).value_or(Money::overflow());
}

QString priceColumnTitle(PriceBasis basis) {
  switch (basis) {
    case PriceBasis::Bruto: return QStringLiteral("bruto cena");
    case PriceBasis::Rabat: return QStringLiteral("rabat");
    case PriceBasis::Neto: return QStringLiteral("neto cena");
    case PriceBasis::SoDDV: return QStringLiteral("cena+ddv");
  }
  return {};
}

int kindSign(int kind) {
  if (kind == 3) return -1;
  if (kind == 41 || kind == 44) return 1;
  return 0;
}

QString placeUpper(const QString& place) {
  QString out = place;
  for (QChar& ch : out)
    if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ch = QChar(ch.unicode() - 'a' + 'A');
  return out;
}

}  // namespace dx::sales
