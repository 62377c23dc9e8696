#pragma once
// The asset overview: the assets of a selection with their base, written-off
// and present values, one asset's movements with a running present value,
// the delete of an asset's movements, and the selection formulas of the
// inventory lists.
//
//   OverviewFilter f{.status = "1", .from = poc, .to = zav, .basis = DateBasis::Purchased};
//   ResultOf<Overview> o = readOverview(bazaFirma(), f);
//
// In the general mode (purchased, written off, sold) an asset's values are
// the sums of its movements up to the end of the selection's purchase
// bounds; in the additions mode only its movements of kinds below 5 dated
// in the period.  Here every kind of 40 and above is written off.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "assets/core/value_rule.h"
#include "common/core/session.h"

namespace dx::assets {

inline constexpr const char* kMsgBadStatus = "Molam odberete status   0-3";
inline constexpr const char* kMsgStatusCodes =
    "Molam vnesete: 0 - site OS\n                          1 - aktivni\n                          2 - rashoduvani\n"
    "                          3 - prodadeni";
inline constexpr const char* kMsgAskDeleteMovements =
    "Dali sakate da gi izbrisete SITE finansiski iznosi na prikazanoto Osnovno Sredstvo: ";
inline constexpr const char* kMsgAskDescriptions = "Ako sakate da se otpecati OPISOT pritisnete YES";

// The date basis of a selection, numbered as the prints name it.
enum class DateBasis { Purchased = 1, WrittenOff = 2, Sold = 3, Additions = 4 };
enum class OverviewOrder { Sifra, Konto, Nomen, DelEdinica };

// The status date of an asset that is neither written off nor sold.
inline const QDate kOverviewNoStatusDate{1950, 1, 1};

struct OverviewFilter {
  QString status = QStringLiteral("1");  // "0": every status
  QString konto = QStringLiteral("0");
  QString nomen = QStringLiteral("0");
  int delEdinica = 0;
  QDate from, to;
  DateBasis basis = DateBasis::Purchased;
  OverviewOrder order = OverviewOrder::Sifra;
};

struct OverviewRow {
  qint64 sifra = 0;
  QString naziv;
  QString status;                              // one character
  QString konto, kontoOtpis, polisa, nomen;    // six characters
  double rate = 0;
  int delEdinica = 0;
  Money base, written;
  Money present() const { return base - written; }
  QString inventBroj;  // twenty characters
  QDate nabaveno, aktivirano, statusDate;
  qint64 dobavuvac = 0, proizvoditel = 0, osiguritel = 0;
  bool operator==(const OverviewRow&) const = default;
};

struct Overview {
  std::vector<OverviewRow> rows;
  Money base, written;
  // The cards are offered while a total is above zero.
  bool offersCard() const { return base > Money() || written > Money(); }
  bool anyTotal() const { return !base.isZero() || !written.isZero(); }
};

ResultOf<Overview> readOverview(const QSqlDatabase& db, const OverviewFilter& filter);

// One movement of an asset as its card lists it.
struct MovementLine {
  int vid = 0;
  QString opis;
  QDate mesec;
  Money base, written, present;  // present: the running value after the line
  double rate = 0;
  QDate datumPresmetka;
  ValueSide side = ValueSide::Neither;
};

// The movements of an asset by month, then kind, with the running present
// value counted by `mode`.
ResultOf<std::vector<MovementLine>> readMovements(const QSqlDatabase& db, qint64 sifra,
                                                  ValueMode mode = ValueMode::Overview);

// The name of a partner (dobIme1); empty when there is none.
ResultOf<QString> partnerName(const QSqlDatabase& db, qint64 dobKluc);

// Each asset's producer, supplier and insurer names (dobIme1; empty where
// the partner is missing), for every asset with a key above 0, by key: the
// cards of all assets name each asset's own partners.
struct AssetPartners {
  qint64 sifra = 0;
  QString proizvoditel, dobavuvac, osiguritel;
};
ResultOf<std::vector<AssetPartners>> assetPartnerNames(const QSqlDatabase& db);
// The names the asset cards print for their assets, one row of Izlez of the
// report-parameter database `naslov` per asset (Stavka its key); false
// after the failure was shown.
bool cardPartnersToIzlez(const std::vector<AssetPartners>& assets, const QSqlDatabase& naslov);

// Deletes every movement of the asset (its master record stays), in one
// transaction: level 4 of dozOsnSr.  The number of rows deleted.
ResultOf<int> deleteMovements(const QSqlDatabase& db, const RightsRow& rights, qint64 sifra);

// ---- the inventory lists ------------------------------------------------------------

struct InventoryFilter {
  DateBasis basis = DateBasis::Purchased;
  QString nomen = QStringLiteral("0"), konto = QStringLiteral("0"), status = QStringLiteral("0");
  QString delEdinica = QStringLiteral("0");  // as typed; read as a number
};

// The selection formula of the inventory lists: one of 48 texts.
QString inventoryFormula(const InventoryFilter& f);

}  // namespace dx::assets
