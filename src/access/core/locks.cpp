#include "access/core/locks.h"

#include "common/core/db/dialect.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/kept.h"
#include "common/core/value.h"

namespace dx::access {

namespace locks_detail {

bool readPeriods(const QSqlDatabase& db, const QString& sql, std::vector<Period>& out, QSqlError* error) {
  out.clear();
  QSqlQuery q(db);
  if (!execInto(q, sql, {}, error)) return false;
  while (q.next()) out.push_back(Period{q.value(0).toInt(), q.value(1).toInt()});
  return true;
}

LockResult lockRefusal(LockRefusal why, const QStringList& messages) {
  return Result::refused(messages).because(why);
}

}  // namespace locks_detail

using namespace locks_detail;

LockState zabranaStatus(const QSqlDatabase& db, const QDate& date, QSqlError* error) {
  if (!date.isValid()) return LockState::Open;
  // Without a connection the table cannot be read: that counts as locked.
  // A server connection the server ended is read on: the read opens it
  // anew, or meets its loss and says so.
  if (!db.isValid() || (!db.isOpen() && !connectionLost(db))) {
    QSqlQuery q(db);
    execInto(q, "SELECT zabMesec FROM dZabrana WHERE zabGodina = ?", {date.year()}, error);
    return LockState::Error;
  }
  // Asked at every opening of a document and at every save: kept prepared
  // (one round trip on a server).
  QSqlError failed;
  KeptQuery q = runKept(db, "SELECT zabMesec FROM dZabrana WHERE zabGodina = ?", {date.year()}, &failed);
  if (failed.isValid() || !q) {
    if (error) *error = failed;
    return LockState::Error;
  }
  while (q->next())
    if (q->value(0).toInt() == date.month()) return LockState::Locked;
  return LockState::Open;
}

bool ProveriZabrana(const QSqlDatabase& db, const QDate& date) {
  return zabranaStatus(db, date) != LockState::Open;
}

bool ProveriZabrana(const QDate& date) { return ProveriZabrana(bazaFirma(), date); }

namespace {
const char* const kLockedPeriodsSql = "SELECT zabGodina, zabMesec FROM dZabrana ORDER BY zabGodina, zabMesec";
}  // namespace

bool lockedPeriods(const QSqlDatabase& db, std::vector<Period>& out, QSqlError* error) {
  return readPeriods(db, kLockedPeriodsSql, out, error);
}

bool readLockRows(const QSqlDatabase& db, std::vector<Period>& out, QSqlError* error) {
  return readPeriods(db, "SELECT zabGodina, zabMesec FROM dZabrana ORDER BY " + Dialect::rowId(), out, error);
}

ResultOf<LockedMonths> LockedMonths::read(const QSqlDatabase& db, const QString& title) {
  LockedMonths m;
  QSqlError err;
  if (!lockedPeriods(db, m.periods_, &err)) return Result::dbError(err, title);
  return ResultOf<LockedMonths>::okWith(std::move(m));
}

int LockedMonths::addTo(Flight& f) { return f.add(kLockedPeriodsSql); }

ResultOf<LockedMonths> LockedMonths::fromAnswer(const Flight::Answer& a, const QString& title) {
  if (a.error.isValid()) return Result::dbError(a.error, title);
  LockedMonths m;
  m.periods_.reserve(a.rows.size());
  for (const QVariantList& row : a.rows) m.periods_.push_back(Period{row.value(0).toInt(), row.value(1).toInt()});
  return ResultOf<LockedMonths>::okWith(std::move(m));
}

bool LockedMonths::isLocked(const QDate& date) const {
  if (!date.isValid()) return false;
  for (const Period& p : periods_)
    if (p.godina == date.year() && p.mesec == date.month()) return true;
  return false;
}

QString LockedMonths::lockedSql(const QString& column, QVariantList* params) const {
  QStringList parts;
  for (const Period& p : periods_) {
    const QDate first(p.godina, p.mesec, 1);
    if (!first.isValid()) continue;
    parts << QString("(%1 >= ? AND %1 < ?)").arg(column);
    *params << value::dateToDb(first) << value::dateToDb(first.addMonths(1));
  }
  if (parts.isEmpty()) return "(1 = 0)";
  return "(" + parts.join(" OR ") + ")";
}

int readPeriodBox(const QString& text) {
  if (text.isEmpty()) return 0;
  if (text.size() > 9) return -1;
  for (QChar c : text)
    if (c < '0' || c > '9') return -1;
  return text.toInt();
}

bool isValidLockMonth(int mesec) { return mesec >= 1 && mesec <= 12; }
bool isValidLockYear(int godina) { return godina >= kMinLockYear && godina <= kMaxLockYear; }

QStringList unlockRefusals(int mesec, int godina) {
  QStringList out;
  if (!isValidLockMonth(mesec)) out << kMsgWrongMonth;
  if (!isValidLockYear(godina)) out << kMsgWrongYear;
  return out;
}

QStringList lockRefusals(int mesec, int godina, const std::vector<Period>& known) {
  QStringList out = unlockRefusals(mesec, godina);
  for (const Period& p : known) {
    if (p.godina == godina && p.mesec == mesec) {
      out << kMsgAlreadyLocked;
      break;
    }
  }
  return out;
}

LockResult zabraniPeriod(const QSqlDatabase& db, const RightsRow& session, int mesec, int godina) {
  if (session.level("dozDDV") < 4) return lockRefusal(LockRefusal::NoRight, {kMsgNoRightLock});
  const QString title = kTitleGreskaZapisuvanje;
  // The rows are read afresh under the write lock, so that two stations
  // never lock one month twice.
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        std::vector<Period> now;
        QSqlError err;
        if (!readLockRows(db, now, &err)) return Result::dbError(err, title);
        const QStringList refusals = lockRefusals(mesec, godina, now);
        if (!refusals.isEmpty()) return lockRefusal(LockRefusal::Refused, refusals);
        QSqlQuery q(db);
        return run(q, "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (?, ?)", {godina, mesec}, title);
      },
      title);
}

LockResult dozvoliPeriod(const QSqlDatabase& db, const RightsRow& session, int mesec, int godina) {
  if (session.level("dozPristap") != 4) return lockRefusal(LockRefusal::NoRight, {kMsgNoRightUnlock});
  const QStringList refusals = unlockRefusals(mesec, godina);
  if (!refusals.isEmpty()) return lockRefusal(LockRefusal::Refused, refusals);
  const QString title = kTitleGreskaBrisenje;
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        QSqlQuery q(db);
        return run(q, "DELETE FROM dZabrana WHERE zabMesec = ? AND zabGodina = ?", {mesec, godina}, title);
      },
      title);
}

}  // namespace dx::access
