#pragma once
// The sums of the value movements that the database keeps in step with
// dAmort by itself, with every insert, change and delete of a movement,
// whoever writes it (the card, the calculation, a take-over):
//
//   dAmortGod   a row per asset, year of amoMesec, and the account, group
//               and unit the movement carries: the count of its movements
//               and the sums of their amounts by kind (below 40, kind 4,
//               40 to 79, kind 41, 80 and above, below 5 with its count).
//
// A movement without a date is kept nowhere: every reader leaves it out.
//
// The readers that sum every movement of every asset (the depreciation's
// calculation and list, the overview) take the years from these rows and
// only the movements of the year of the day they stop at from dAmort: the
// movements from the 1st of January to that day are added to the years
// before, or, when the day lies late in its year, those from the day to
// the year's end taken from the years up to it.
//
//   std::vector<KeyedSums> s = movementSumsBefore(db, {start, end}).value[17];
//   s[0].before[1].base;  // asset 17's base from movements dated before `end`
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <unordered_map>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx {
class Dialect;
}

namespace dx::assets {

inline constexpr const char* kMovementSumsTable = "dAmortGod";

// What the movements of one key come to.
struct MovementSums {
  qint64 count = 0;  // every movement
  Money base;        // kinds below 40
  Money investment;  // kind 4
  Money writtenOff;  // kinds 40 to 79
  Money depreciation;  // kind 41
  Money neutral;       // kinds 80 and above
  qint64 additionCount = 0;  // kinds below 5
  Money additions;

  void add(const MovementSums& o, int sign);
  void addMovement(int kind, Money amount, int sign);
};

// The sums of one asset's movements that carry one account, group and unit
// (as the movements store them; none read as "" and 0), before each day
// asked for, in the order of the days.
struct KeyedSums {
  QString konto, nomen;
  qint64 unit = 0;
  std::vector<MovementSums> before;
};

using SumsByAsset = std::unordered_map<qint64, std::vector<KeyedSums>>;

// The sums of the movements dated before each of `days`, per asset and
// key; a day that is no date counts no movement.  A key appears when a
// movement of it is dated before one of the days.
ResultOf<SumsByAsset> movementSumsBefore(const QSqlDatabase& db, const std::vector<QDate>& days);

// ---- the table's upkeep (tables.cpp) ------------------------------------------
// The statements a trigger runs for the movements `rows` removed or added
// (Dialect::changedRowsTriggerSql).
QString movementSumsTriggerSql(const Dialect& d, const QString& rows, bool removed);
// The rows of every movement, after a DELETE of them all.
QString movementSumsFillSql(const Dialect& d);

// A writer of many movements at once on a file pauses the row triggers
// (KeptSumsPause, sql_functions.h) and, in its transaction, adds the sums
// of the movements `where` (a condition on dAmort, bound to `params`)
// after writing them, or takes them away before deleting them (`removed`).
// Nothing on a server, whose triggers run once per statement.
Result keepSumsOf(const QSqlDatabase& db, const QString& where, const QVariantList& params, bool removed);

// What a writer of many movements on a file, its row triggers paused, adds
// to the kept row of a key, summed by itself from the movements it wrote:
// one upsert for many keys instead of a statement that reads the movements
// back.  Each key once; sums as MovementSums::addMovement gives them, none
// an overflow.  Nothing on a server, whose triggers run once per statement.
struct KeyedAddition {
  qint64 sifra = 0;
  int year = 0;
  QString konto, nomen;  // as the movements store them
  qint64 unit = 0;
  MovementSums sums;
};
Result addMovementSums(const QSqlDatabase& db, const std::vector<KeyedAddition>& added);

}  // namespace dx::assets
