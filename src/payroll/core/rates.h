#pragma once
// The rates and payee accounts of each contribution or tax in each
// municipality (dOpstinPrid): the boxes of the rates window as typed, the
// defaults of a new row, the earlier-years twins, the ten checks of a save
// in their order, the rows in browsing order by their row identity, the
// save (one row per municipality and contribution: a second one is
// refused), the delete, the names of the three codes, and the selection of
// the rates list with its printout.
//
//   RateBoxes b = newRateBoxes();
//   std::vector<BoxRefusal> r = rateRefusals(b);      // every failed check; the focus to the last
//   ResultOf<qint64> id = saveRate(db, rights, b, std::nullopt);   // a new row: its row identity
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>

#include "common/core/box_refusal.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::payroll {

inline constexpr const char* kRateDefaultPayee = "Trezorska smetka";
inline constexpr int kRateDefaultBank = 7;
inline constexpr const char* kRateDefaultAccount = "100-0000000630-95";
inline constexpr const char* kRateDefaultPayment = "843-03";
inline constexpr const char* kRateDefaultRevenue = "71";

inline constexpr const char* kAskDeleteRate = "Dali sakate da go izbrisete prikazaniot Pridones/Opstina ?";
inline constexpr const char* kMsgRateTaken = "Za opstina %1 i pridones %2 veke postoi zapis !!!";
inline constexpr const char* kTitleRateTaken = "DUPLA OPSTINA I PRIDONES";
inline constexpr const char* kMsgRateGone = "Prikazaniot zapis ne postoi: izbrisan e od drug korisnik.";
inline constexpr const char* kMsgRateBadNumber = "Pogresen broj: %1";
inline constexpr const char* kMsgNoRightAddRate = "Nemate dozvola za vnes vo Pridonesi po Opstini !!!";
inline constexpr const char* kMsgNoRightChangeRate = "Nemate dozvola za promena vo Pridonesi po Opstini !!!";
inline constexpr const char* kMsgNoRightDeleteRate = "Nemate dozvola za brisenje vo Pridonesi po Opstini !!!";
// Said when the focus moves on from a bank code that the banks lack (the
// treasury's bank 7 of a new row, in a company without it), before the bank
// list opens: %1 the code.  The box keeps its code until a bank is picked.
inline constexpr const char* kMsgRateBankMissing =
    "Bankata so sifra %1 ne postoi vo sifrarnikot na banki !!!\n"
    "Izberete banka od pregledot ili vnesete ja bankata vo Banki.";
inline constexpr const char* kTitleRateBankMissing = "POGRESNA BANKA";

// The boxes of the rates window as typed, in the order of the table's
// columns.
struct RateBoxes {
  QString opstina, pridones, procent, primac, banka, ziroSka, uplatnaSka, prihSifra, budzet, ziroSkaMG,
      uplatnaSkaMG, prihSifraMG, budzetMG;
  bool operator==(const RateBoxes&) const = default;
};

// The box names of the window, in the order of RateBoxes, and each box's
// text by name (nullptr for another name).
extern const std::array<const char*, 13> kRateBoxNames;
QString* rateBox(RateBoxes& b, const QString& box);
const QString* rateBox(const RateBoxes& b, const QString& box);

// The earlier-years boxes and their current-year twins.
struct RateTwin {
  const char* earlier;
  const char* current;
};
extern const std::array<RateTwin, 4> kRateTwins;
// The twin of an earlier-years box; nullptr for any other box.
const char* currentYearTwin(const QString& earlierBox);

// A new row: the codes and the rate "0", the payee, bank 7, the account,
// payment account and revenue code of the treasury, the budget user code
// and the four earlier-years boxes empty (they take their twins as they are
// entered).
RateBoxes newRateBoxes();

// An empty budget user code (either year) becomes one blank.
void applyRateBlanks(RateBoxes& b);

// The ten checks of a save, every one whatever the earlier found, from the
// bottom of the window up: the earlier and current revenue code, payment
// account and account, the bank, the payee, the contribution, the
// municipality.  A text counts as empty when it is empty or one blank; a
// code as its whole number, 0 when empty or no number.
std::vector<BoxRefusal> rateRefusals(const RateBoxes& b);

// A code box as a code: nullopt when it holds no whole number ("" is 0).
std::optional<qint64> rateCode(const QString& box);

// A stored row: its row identity and its boxes as the window shows them.
struct RateRow {
  qint64 id = 0;
  RateBoxes boxes;
};

// Every row ordered by municipality, then contribution (the browsing order).
ResultOf<std::vector<RateRow>> readRates(const QSqlDatabase& db);
// One row by its identity; nullopt when it is gone.
ResultOf<std::optional<RateRow>> readRate(const QSqlDatabase& db, qint64 id);

// Writes the boxes (after applyRateBlanks): `stored` nullopt adds a row,
// otherwise rewrites the row of that identity, its codes included.  Refused
// without dozPlata 2 (add) or 3 (change), on a failed check (the last one
// of rateRefusals), a number box that holds no number, a row no longer
// there and a municipality and contribution another row has already
// (kMsgRateTaken).  The identity of the row written comes back.
ResultOf<qint64> saveRate(const QSqlDatabase& db, const RightsRow& rights, RateBoxes b,
                          std::optional<qint64> stored);

// Deletes the row of that identity (dozPlata 4); false when it was gone.
ResultOf<bool> deleteRate(const QSqlDatabase& db, const RightsRow& rights, qint64 id);

// The names the window looks its three codes up in.
struct RateCodeNames {
  QMap<qint64, QString> opstini;   // dOpstina: opsKluc -> opsNaziv
  QMap<qint64, QString> pridonesi; // dMatPridones: mprKluc -> mprOpis
  QMap<qint64, QString> banki;     // dBanka: banKluc -> banIme
};
// The three lists; one that cannot be read stays empty.
RateCodeNames readRateCodeNames(const QSqlDatabase& db);
// The name of a code box's code in `names`; nullopt when the box holds no
// code of the list.
std::optional<QString> codeName(const QMap<qint64, QString>& names, const QString& box);

// The selection of the rates list: one or all contributions, one or all
// municipalities, and the two codes asked for (as typed; empty until asked).
struct RateSelection {
  bool onePridones = false;
  bool oneOpstina = false;
  QString opstina;   // the municipality answer
  QString pridones;  // the contribution answer
};

// The rows the list shows: always ordered by municipality, then
// contribution.  An empty answer, or one that is no whole number, selects
// nothing on its code: with one municipality and one contribution an empty
// municipality answer shows every row, an empty contribution answer every
// row of the municipality.
struct RateQuery {
  QString where;  // empty: every row
  QVariantList values;
};
inline constexpr const char* kRateListOrder = "oprOpstina, oprPridones";
RateQuery rateListQuery(const RateSelection& s);

// The printout of the list: the report parameters Broj1 (municipality) and
// Broj2 (contribution), an empty answer written as 0, sorted by
// contribution, selected by the options as they stand.
report::Launch rateListLaunch(const RateSelection& s);

inline constexpr const char* kRateListTemplate = "J:\\Plata\\crPridOpstina.rpt";

}  // namespace dx::payroll
