#pragma once
// The master record of a fixed asset (dOsnSr) as the asset window keeps it:
// its boxes, a new asset's values, the window's fourteen checks, the save of
// one asset or of several identical ones with their purchase movements, the
// delete and the next free code.
//
//   AssetBoxes b = newAssetBoxes(firma().RabotenDatum, nextAssetCode(db).value);
//   ... the user types ...
//   std::vector<AssetCheck> failed = checkAsset(b);     // each shown, the last one's box focused
//   fillFirstEmpty(b, firma().RabotenDatum);
//   ResultOf<qint64> last = saveAssets(db, rights, b, std::nullopt);
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::assets {

// The boxes of the asset window, each as typed.
struct AssetBoxes {
  QString kluc, ime, komada, fakturna, status, datumStatus;
  QString konto, kontoOtpis, polisa, nomen;
  QString procent;  // the group's rate shown (lblProcent), the rate of a purchase movement
  QString nad, datumNabavka, datumAktiviranje, delEdinica, profCentar, inventBroj;
  QString sifDob, sifProizv, markaTip, fabrickiBroj, godinaProizv, rokUpotreba, garancija, tehnOpis;
  QString vidOsiguruvanje, sifOsigur, osigurenoDo, iznos;
  bool operator==(const AssetBoxes&) const = default;
};

// The codes an asset takes: 1 to 999999.
inline constexpr qint64 kLastAssetCode = 999999;
// The date boxes show dates so.
QString dateText(const QDate& d);

// What a new asset starts with (the group's rate is left as it was shown).
AssetBoxes newAssetBoxes(const QDate& workDate, qint64 nextCode);
// The code a new asset takes: above every asset's code and above every code
// the movements still carry (those of a deleted asset), so that a new asset
// never inherits another's movements.
ResultOf<qint64> nextAssetCode(const QSqlDatabase& db);

// One failed check of the asset window: its number (1 to 14), message,
// title and the box that gets the focus.
struct AssetCheck {
  int number = 0;
  QString message, title, focus;
};
// Every check in order; the failed ones.  The last decides the focus.
std::vector<AssetCheck> checkAsset(const AssetBoxes& b);
// The first empty box of the optional ones gets its filler (only that one).
void fillFirstEmpty(AssetBoxes& b, const QDate& workDate);

// The inventory number proposed for an asset: the group, "-" and the code.
QString proposedInventoryNumber(const QString& group, const QString& code);
// An account as it is written (the rule of every code key: without the
// blanks after it).
QString storedAccount(const QString& typed);

// Why a save or delete was refused (Result::code).
enum class AssetRefusal { Rights = 1, BadValue, CodeTaken, CodesRunOut, HasMovements, Gone };
inline constexpr const char* kMsgCodeTaken =
    "Taa sifra e veke zafatena.\r\nProverete go redosledot na sifrite.\r\nRacno vnesete druga sifra !!!";

// Saves from the boxes, in one transaction.  `shown` nullopt: new assets,
// as many as `komada` says (empty or 0 is refused, writing nothing), with consecutive codes
// from the one typed; each further one gets the inventory number of its
// group and code; each gets a purchase movement (kind 1) of the unit
// amount when that is above 0.  Otherwise rewrites the asset `shown` (its
// code is not changed; no movement is written).  Refused, writing nothing:
// the rights (dozOsnSr 2 to add, 3 to change), a box that is no value of
// its column (its message, its box), a code taken, a count whose codes
// would pass 999999.  The code of the last asset written comes back.
ResultOf<qint64> saveAssets(const QSqlDatabase& db, const RightsRow& rights, const AssetBoxes& b,
                            std::optional<qint64> shown);

// The asset's movements in dAmort.
ResultOf<qint64> movementCount(const QSqlDatabase& db, qint64 code);
// Deletes the asset (dozOsnSr 4).  An asset with movements is refused,
// unless `withMovements`: then they go with it, in the same transaction.
Result deleteAsset(const QSqlDatabase& db, const RightsRow& rights, qint64 code, bool withMovements);
inline constexpr const char* kMsgHasMovements =
    "Osnovnoto sredstvo ima promeni na vrednosta.\r\nDali sakate da se izbrisat i promenite ?";

// The stored asset as the boxes show it (the unit amount and count empty);
// nullopt when there is none.
ResultOf<std::optional<AssetBoxes>> readAsset(const QSqlDatabase& db, qint64 code);
// The neighbouring codes of an asset in code order (first, previous, next,
// last): nullopt at an end.
enum class Step { First, Previous, Next, Last };
ResultOf<std::optional<qint64>> stepFrom(const QSqlDatabase& db, std::optional<qint64> code, Step step);

}  // namespace dx::assets
