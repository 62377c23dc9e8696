#include "finance/core/journal_maintenance.h"

#include "finance/core/journal_texts.h"

#include "common/core/db/dialect.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUuid>

#include "access/core/locks.h"
#include "common/core/closing_text.h"
#include "common/core/db/db.h"
#include "common/core/value.h"

namespace dx::finance {

namespace {

Result lockedChange() {
  return Result::refused(QString::fromLatin1(access::kMsgPeriodLockedChange)).because(JournalRefusal::PeriodLocked);
}

// True when a line of the journal lies in a locked month (journal or
// document date).
ResultOf<bool> journalLocked(const QSqlDatabase& db, const access::LockedMonths& locks, const QString& vid,
                             qint64 broj, const QString& title) {
  if (locks.empty()) return ResultOf<bool>::okWith(false);
  QVariantList params{nalog::storedKind(vid), broj};
  const QString a = locks.lockedSql("nalDatum", &params);
  const QString b = locks.lockedSql("nalDatIzd", &params);
  QSqlQuery q(db);
  if (Result r = run(q, QString("SELECT 1 FROM dNalog WHERE nalVid = ? AND nalBroj = ? AND (%1 OR %2) LIMIT 1").arg(a, b),
                     params, title);
      !r)
    return r;
  return ResultOf<bool>::okWith(q.next());
}

}  // namespace

ResultOf<int> deleteJournal(const QSqlDatabase& db, const Access& access, const QString& vid, qint64 broj,
                            const JournalRead& read) {
  if (Result r = refuseLevel(access, kLevelDelete, kMsgNoRightDelete); !r) return r;
  ResultOf<int> deleted;
  const Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        if (Result c = journalStillAsRead(db, read, vid, broj, kTitleGreskaBrisenje); !c) return c;
        deleted = unpostJournal(db, access, vid, broj);
        return deleted;
      },
      kTitleGreskaBrisenje);
  if (!r) return r;
  return deleted;
}

QDate readMonthDayYear(const QString& text) {
  const QStringList parts = text.trimmed().split(QRegularExpression("[-/.]"));
  if (parts.size() != 3) return {};
  bool okM = false, okD = false, okY = false;
  const int m = parts[0].toInt(&okM), d = parts[1].toInt(&okD), y = parts[2].toInt(&okY);
  if (!okM || !okD || !okY || parts[2].size() != 4) return {};
  return QDate(y, m, d);
}

ResultOf<int> redateJournal(const QSqlDatabase& db, const Access& access, const QString& vid, qint64 broj,
                            const QDate& datum, const JournalRead& read) {
  if (Result r = refuseLevel(access, kLevelChange, kMsgNoRightChange); !r) return r;
  if (!value::dateInRange(datum))
    return Result::refused(QString::fromLatin1(kMsgBadRedate)).because(JournalRefusal::Invalid);
  int changed = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = journalStillAsRead(db, read, vid, broj); !c) return c;
    ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
    if (!locks) return locks;
    if (locks.value.isLocked(datum)) return lockedChange();
    ResultOf<bool> locked = journalLocked(db, locks.value, vid, broj, kTitleGreskaZapisuvanje);
    if (!locked) return locked;
    if (locked.value) return lockedChange();
    QSqlQuery q(db);
    const QVariant d = value::dateToDb(datum);
    if (Result e = run(q, "UPDATE dNalog SET nalDatum = ?, nalDatIzd = ?, nalDatDos = ? WHERE nalVid = ? AND nalBroj = ?",
                       {d, d, d, nalog::storedKind(vid), broj});
        !e)
      return e;
    changed = q.numRowsAffected();
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(changed);
}

ResultOf<Repair> popraviNul(const QSqlDatabase& db, const Access& access) {
  if (Result r = refuseLevel(access, kLevelChange, kMsgNoRightChange); !r) return r;
  Repair out;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
    if (!locks) return locks;
    QVariantList lp;
    const QString locked = QString("(%1 OR %2)").arg(locks.value.lockedSql("nalDatum", &lp),
                                                     locks.value.lockedSql("nalDatIzd", &lp));
    QSqlQuery c(db);
    if (Result e = run(c, QString("SELECT COUNT(*) FROM dNalog WHERE (nalDokument IS NULL OR nalOpis IS NULL) AND %1")
                              .arg(locked),
                       lp);
        !e)
      return e;
    out.locked = c.next() ? c.value(0).toInt() : 0;
    for (const char* column : {nalog::kDokument, nalog::kOpis}) {
      QVariantList params{QString::fromLatin1(kPlaceholderText)};
      params << lp;
      QSqlQuery q(db);
      // The column is one of our own names.
      if (Result e = run(q, QString("UPDATE dNalog SET %1 = ? WHERE %1 IS NULL AND NOT %2").arg(column, locked), params);
          !e)
        return e;
      (column == nalog::kDokument ? out.dokument : out.opis) = q.numRowsAffected();
    }
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<Repair>::okWith(out);
}

ResultOf<int> copyJournal(const QSqlDatabase& db, const Access& access, const CopyRequest& req) {
  if (Result r = refuseLevel(access, kLevelAdd, kMsgNoRightWrite); !r) return r;
  if (req.sourcePath.trimmed().isEmpty())
    return Result::refused(QString::fromLatin1(kMsgCopyNoSource)).because(JournalRefusal::Invalid);
  if (req.targetBroj <= 0 || req.targetVid.trimmed().isEmpty())
    return Result::refused(QString::fromLatin1(req.targetBroj <= 0 ? kMsgCopyBadNumber : kMsgNoKind))
        .because(JournalRefusal::Invalid);

  // The source lines, read on a connection of their own and closed before
  // anything is written.
  std::vector<JournalLine> lines;
  {
    const QString name = "dx_copy_" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const DbOpenResult open = openDatabase(name, QFileInfo(req.sourcePath).absoluteFilePath());
    if (!open.ok) {
      closeDatabase(name);
      return Result::refused(open.error.isEmpty() ? QString::fromLatin1(kMsgCopyBadSource) : open.error)
          .because(JournalRefusal::Invalid);
    }
    {
      QSqlDatabase src = QSqlDatabase::database(name, false);
      if (!Dialect::hasColumn(src, nalog::kTable, nalog::kDevPobaruva)) {
        src = QSqlDatabase();
        closeDatabase(name);
        return Result::refused(QString::fromLatin1(kMsgCopyBadSource)).because(JournalRefusal::Invalid);
      }
      QSqlQuery q(src);
      // The source's kind with or without trailing blanks: its file may be
      // one an earlier build wrote that this program has not opened since.
      const auto [kind, kindValues] = Dialect::of(src).textKeyEquals(nalog::kVid, req.sourceVid);
      Result rr = run(q,
                      QString("SELECT %1 FROM dNalog WHERE %2 AND nalBroj = ? ORDER BY nalStavka").arg(columnList(), kind),
                      kindValues + QVariantList{req.sourceBroj}, kTitleGreskaCitanje);
      if (rr)
        while (q.next()) lines.push_back(lineFromRow(q));
      q = QSqlQuery();
      src = QSqlDatabase();
      closeDatabase(name);
      if (!rr) return rr;
    }
  }
  if (lines.empty()) return ResultOf<int>::okWith(0);

  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    ResultOf<bool> exists = isPosted(db, req.targetVid, req.targetBroj);
    if (!exists) return exists;
    if (exists.value) return Result::refused(QString::fromLatin1(kMsgCopyTargetExists)).because(JournalRefusal::Posted);
    ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
    if (!locks) return locks;
    for (const JournalLine& l : lines)
      if (locks.value.isLocked(l.datum) || locks.value.isLocked(l.datIzd))
        return Result::refused(QString::fromLatin1(access::kMsgPeriodLocked)).because(JournalRefusal::PeriodLocked);
    QSqlQuery q(db);
    const QString sql = QString("INSERT INTO dNalog (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(columnList());
    if (!q.prepare(sql)) return Result::dbError(statementError(q));
    for (const JournalLine& l : lines) {
      const QVariantList values = rowValues(req.targetVid, req.targetBroj, l);
      for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
      if (!q.exec()) return Result::dbError(statementError(q));
    }
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(static_cast<int>(lines.size()));
}

QString copyText(int copied) {
  const ClosingTexts texts{BulkRun::JournalCopy, QString("%1: %2").arg(kMsgCopyDone).arg(copied), {}, {},
                           kMsgCopyNotDone, {}};
  return closingText(texts, copied, {}, copied > 0 ? QString() : QString::fromLatin1(kMsgCopySourceEmpty));
}

int Replaced::total() const {
  int n = 0;
  for (const auto& [name, count] : counts) n += count;
  return n;
}

ResultOf<Replaced> replaceAccount(const QSqlDatabase& db, const Access& access, const Replacement& rep) {
  const QString oldK = rep.oldKonto.trimmed(), newK = rep.newKonto.trimmed();
  if (oldK.size() < 3 || newK.size() < 3 || !(rep.journal || rep.cashDesk || rep.fixedAssets))
    return Result::refused(QString::fromLatin1(kMsgReplaceNotDone)).because(JournalRefusal::Invalid).shownAs(MsgIcon::None);
  if (Result r = refuseLevel(access, kLevelChange, kMsgNoRightChange); !r) return r;
  // A row written with the account it holds is no change.
  if (value::sameStored(schema::columnType(nalog::kTable, nalog::kKonto), oldK, newK)) {
    Replaced same;
    same.sameAccount = true;
    return ResultOf<Replaced>::okWith(same);
  }
  const bool oneKind = !rep.vid.trimmed().isEmpty();
  struct Target {
    const char* table;
    const char* column;
  };
  std::vector<Target> targets;
  if (rep.journal) targets.push_back({"dNalog", "nalKonto"});
  if (rep.cashDesk) {
    targets.push_back({"dBlagajna", "blaKonto"});
    targets.push_back({"dVidDokBlagajna", "bldKonto"});
  }
  if (rep.fixedAssets) {
    targets.push_back({"dOsnSr", "osnKonto"});
    targets.push_back({"dOsnSr", "osnKontoOtpis"});
    targets.push_back({"dOsnSr", "osnPolisa"});
    targets.push_back({"dAmort", "amoKonto"});
  }
  Replaced out;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (rep.journal) {
      ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
      if (!locks) return locks;
      if (!locks.value.empty()) {
        QVariantList params{oldK};
        QString sql = "SELECT 1 FROM dNalog WHERE nalKonto = ?";
        if (oneKind) {
          sql += " AND nalVid = ?";
          params << nalog::storedKind(rep.vid);
        }
        const QString a = locks.value.lockedSql("nalDatum", &params);
        const QString b = locks.value.lockedSql("nalDatIzd", &params);
        sql += QString(" AND (%1 OR %2) LIMIT 1").arg(a, b);
        QSqlQuery q(db);
        if (Result e = run(q, sql, params); !e) return e;
        if (q.next()) return lockedChange();
      }
    }
    for (const Target& t : targets) {
      if (!Dialect::hasColumn(db, t.table, t.column)) continue;
      QVariantList params{newK, oldK};
      // Table and column names of our own list.
      QString sql = QString("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(t.table, t.column);
      if (oneKind && QString(t.table) == "dNalog") {
        sql += " AND nalVid = ?";
        params << nalog::storedKind(rep.vid);
      }
      QSqlQuery q(db);
      if (Result e = run(q, sql, params); !e) return e;
      out.counts.emplace_back(QString("%1.%2").arg(t.table, t.column), q.numRowsAffected());
    }
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<Replaced>::okWith(out);
}

QString replacementText(const Replaced& r) {
  QStringList changed;
  for (const auto& [where, n] : r.counts) changed << QString("%1: %2").arg(where).arg(n);
  const ClosingTexts texts{BulkRun::AccountReplacement, kMsgReplaceDone, {}, {},
                           r.sameAccount ? kMsgReplaceSame : kMsgReplaceNothing, {}};
  const int total = r.total();
  return closingText(texts, total, {}, total > 0 ? changed.join("\n") : QString());
}

}  // namespace dx::finance
