#pragma once
// Posting-period locks: a row (zabGodina, zabMesec) of dZabrana in the
// company database closes that month for posting.  ProveriZabrana is the one
// test every writer of journal lines and documents applies before it writes,
// changes, deletes or re-dates a line of a month.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "common/core/db/flight.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::access {

// What the writers say for a date in a locked month.
inline constexpr const char* kMsgPeriodLocked = "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!";
// What the review windows say before they change or delete a locked journal.
inline constexpr const char* kMsgPeriodLockedChange =
    "Toj Period ( Mesec/Godina ) e zabranet za promeni / brisenje !!!";

// Messages of the period-lock window.
inline constexpr const char* kMsgWrongMonth = "Pogresen mesec";
inline constexpr const char* kMsgWrongYear = "Pogresna godina";
inline constexpr const char* kMsgAlreadyLocked = "Toj period e veke zabranet za knizenje";
inline constexpr const char* kMsgAlreadyLockedLeave = "Toj period e veke zabranet za knizenje !";
// Said once a period is locked: %1 the month, %2 the year.
inline constexpr const char* kMsgLockedNow = "Periodot %1/%2 (mesec/godina) e zabranet za knizenje";
inline constexpr const char* kMsgAskUnlock = "Dali sakate da go dozvolite za knizenje prikazaniot period ?";
inline constexpr const char* kMsgNoRightLock = "Nemate dozvola za pristap do Zabrana/Dozvola za knizenje";
inline constexpr const char* kMsgNoRightUnlock = "Nemate dozvola za dozvoluvanje na zabraneti periodi";

// Years a lock may name.
inline constexpr int kMinLockYear = 2005;
inline constexpr int kMaxLockYear = 2050;

struct Period {
  int godina = 0;
  int mesec = 0;
  bool operator==(const Period&) const = default;
};

enum class LockState { Open, Locked, Error };
// The state of the date's month on `db`, read afresh.  An invalid date is
// open (it names no month).
LockState zabranaStatus(const QSqlDatabase& db, const QDate& date, QSqlError* error = nullptr);
// True when the date's month is locked on the session's company database.
// A lock table that cannot be read counts as locked: nothing is written
// into a month whose state is unknown.
bool ProveriZabrana(const QDate& date);
bool ProveriZabrana(const QSqlDatabase& db, const QDate& date);

// The locked months of a company, read once by a writer that tests many
// dates (a journal's lines, a bulk change), inside its own transaction.
class LockedMonths {
 public:
  // Reads every locked month; a table that cannot be read is a database
  // error under `title` (and nothing may be written).
  static ResultOf<LockedMonths> read(const QSqlDatabase& db, const QString& title = kTitleGreskaCitanje);
  // The same read as one of a flight's statements (flight.h), sent with
  // others: addTo() queues it, fromAnswer() takes the months from its answer.
  static int addTo(Flight& f);
  static ResultOf<LockedMonths> fromAnswer(const Flight::Answer& a, const QString& title = kTitleGreskaCitanje);
  bool isLocked(const QDate& date) const;  // an invalid date is open
  bool empty() const { return periods_.empty(); }
  const std::vector<Period>& periods() const { return periods_; }
  // An SQL condition true when the date `column` lies in a locked month
  // ("(1 = 0)" when none is locked), its values appended to `params`.  The
  // column is a name of our own, never typed text.
  QString lockedSql(const QString& column, QVariantList* params) const;

 private:
  std::vector<Period> periods_;
};

// Every locked month, by year and month.
bool lockedPeriods(const QSqlDatabase& db, std::vector<Period>& out, QSqlError* error = nullptr);
// The rows of dZabrana in the order the database returns them.
bool readLockRows(const QSqlDatabase& db, std::vector<Period>& out, QSqlError* error = nullptr);

// A month or year box as a number: an empty box reads 0; a text that is not
// a whole number reads -1 (out of every range).
int readPeriodBox(const QString& text);
bool isValidLockMonth(int mesec);
bool isValidLockYear(int godina);

// The checks of a lock, in their order, against the rows the window read:
// every message that applies ("Pogresen mesec", "Pogresna godina",
// "Toj period e veke zabranet za knizenje").  Empty when the lock may go on.
QStringList lockRefusals(int mesec, int godina, const std::vector<Period>& known);
// The bounds of an unlock: the month and year messages.
QStringList unlockRefusals(int mesec, int godina);

// The refusals of a lock or an unlock (Result::code): the right, and the
// checks of the month and year.  A database failure is reported under
// "Greska pri zapisuvanje !!!" for a lock and "Greska pri brisenje !!!" for
// an unlock.
enum class LockRefusal { NoRight = 1, Refused };
using LockResult = Result;

// Locks the month: needs level 4 of dozDDV; the bounds; refused when the
// table holds the month already (read afresh inside the transaction).
LockResult zabraniPeriod(const QSqlDatabase& db, const RightsRow& session, int mesec, int godina);
// Unlocks the month (deletes every row of it): needs level 4 of dozPristap;
// the bounds.  A month that is not locked deletes nothing and is no error.
LockResult dozvoliPeriod(const QSqlDatabase& db, const RightsRow& session, int mesec, int godina);

}  // namespace dx::access
