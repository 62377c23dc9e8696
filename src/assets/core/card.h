#pragma once
// The asset card of value changes: one asset's data, its movements below
// kind 80 (latest month first, then by kind) with their row identity, the
// base, written-off and present value of the rows shown, the save of a
// movement typed on the card (new, or the very row taken into the boxes),
// its delete, and the card's print.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "assets/core/value_rule.h"
#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::assets {

inline constexpr const char* kCardWindow = "frmOsnFinan";
inline constexpr const char* kCardTemplate = "J:\\Osnovni Sredstva\\crKarticaOS.rpt";

// The asset's data on the card's top band.  Names of codes without a row
// are empty.
struct CardAsset {
  qint64 code = 0;
  QString name, inventBroj, status, statusName;
  qint64 delEdinica = 0;
  QString delEdinicaName;
  QDate datumStatus, nabaveno, aktivirano;
  QString konto, kontoOtpis, nomen;
  double procent = 0, nadPropis = 0;
  QString producer, supplier, insurer;  // partner names
};
ResultOf<std::optional<CardAsset>> readCardAsset(const QSqlDatabase& db, qint64 code);

// One row of the card.
struct CardRow {
  qint64 id = 0;  // amoId
  int kind = 0;
  QString opis;
  QDate mesec;
  Money amount;
  QString konto;
  bool isBase() const { return sideOf(kind, ValueMode::Card) == ValueSide::Base; }
};
struct Card {
  std::vector<CardRow> rows;
  AssetValue totals;
};
// The asset's rows of kinds below 80, by amoMesec descending, then kind.
ResultOf<Card> readCard(const QSqlDatabase& db, qint64 code);

// The entry row of the card, as typed.
struct MovementBoxes {
  QString kind, opis, datum, osnovica, otpis;
};
// Why a movement was not written (Result::code).  NoKind carries no
// message: a kind of 0 or less writes nothing and says nothing.
enum class CardRefusal { Rights = 1, NoKind, BadDate, BadAmount, NoAsset, Gone };
inline constexpr const char* kMsgBadCardDate = "Pogresen datum na dokumentot: ";

// Writes the entry row for asset `asset`: a new row when `rowId` is
// nullopt, else the row with that identity.  The amount is the write-off
// box's for a kind of 40 or more, else the base box's; account, group,
// unit and rates are the asset's present ones, the date of entry
// `workDate`.  Rights: dozOsnSr 2 to add, 3 to change.  The row's identity
// comes back.
ResultOf<qint64> saveMovement(const QSqlDatabase& db, const RightsRow& rights, qint64 asset,
                              const MovementBoxes& b, const QDate& workDate, std::optional<qint64> rowId);
// Deletes the movement with that identity (dozOsnSr 4).
Result deleteMovement(const QSqlDatabase& db, const RightsRow& rights, qint64 rowId);

// The card's print: the asset in Broj1, producer, supplier and insurer in
// Tekst1 to Tekst3, by month and kind.
report::Launch cardLaunch(const CardAsset& a);

}  // namespace dx::assets
