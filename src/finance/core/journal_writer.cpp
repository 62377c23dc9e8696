#include "finance/core/journal_writer.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QSet>
#include <algorithm>
#include <optional>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/doc/as_read.h"
#include "common/core/doc/document.h"
#include "common/core/db/bulk_insert.h"
#include "common/core/db/bulk_update.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/flight.h"
#include "common/core/db/kept.h"
#include "common/core/db/kept_sums.h"
#include "common/core/db/sql_functions.h"
#include "common/core/numbering.h"
#include "common/core/value.h"
#include "common/core/db/transaction.h"

namespace dx::finance {

Access Access::session(const QString& field) { return Access{firma().DozvoliKorisnik, field}; }

Result refuseLevel(const Access& access, int needed, const QString& text) {
  if (access.level() >= needed) return Result::ok();
  return Result::refused(text).because(JournalRefusal::NoRight);
}

std::vector<JournalLine> applyRules(const Journal& journal, const PostingRules& rules) {
  std::vector<JournalLine> out;
  out.reserve(journal.lines.size() + 1);
  qint64 last = 0;
  for (const JournalLine& l : journal.lines) last = std::max(last, l.stavka);
  Money dolzi, pobaruva;
  for (JournalLine l : journal.lines) {
    if (!l.datum.isValid()) l.datum = journal.datum;
    if (!l.datIzd.isValid()) l.datIzd = l.datum;
    if (!l.datDos.isValid()) l.datDos = l.datum;
    if (rules.rounding == Rounding::WholeDenars) {
      l.dolzi = l.dolzi.zaokruzi();
      l.pobaruva = l.pobaruva.zaokruzi();
    }
    if (l.stavka <= 0) l.stavka = ++last;
    dolzi += l.dolzi;
    pobaruva += l.pobaruva;
    out.push_back(std::move(l));
  }
  if (rules.balancing && !out.empty()) {
    const Balancing& b = *rules.balancing;
    const Money diff = dolzi - pobaruva;
    if (!diff.isZero()) {
      JournalLine l;
      l.stavka = last + 1;
      l.datum = journal.datum;
      l.partner = b.partner;
      l.patnik = b.patnik;
      l.datIzd = b.datIzd.isValid() ? b.datIzd : journal.datum;
      l.datDos = b.datDos.isValid() ? b.datDos : journal.datum;
      if (diff > Money()) {
        l.konto = b.creditAccount;
        l.opis = b.creditText;
        l.dokument = b.creditDocument;
        l.pobaruva = diff;
      } else {
        l.konto = b.debitAccount;
        l.opis = b.debitText;
        l.dokument = b.debitDocument;
        l.dolzi = -diff;
      }
      out.push_back(std::move(l));
    }
  }
  return out;
}

std::vector<size_t> bulkWriteOrder(const std::vector<JournalLine>& lines) {
  std::vector<size_t> order(lines.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The account as the index compares it: case folded (a file's NOCASE, a
  // server's citext).
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const JournalLine& x = lines[a];
    const JournalLine& y = lines[b];
    if (const int k = x.konto.compare(y.konto, Qt::CaseInsensitive); k != 0) return k < 0;
    if (x.datum != y.datum) return x.datum < y.datum;
    if (x.patnik != y.patnik) return x.patnik < y.patnik;
    if (x.dolzi != y.dolzi) return x.dolzi < y.dolzi;
    return x.pobaruva < y.pobaruva;
  });
  return order;
}

ResultOf<bool> isPosted(const QSqlDatabase& db, const QString& vid, qint64 broj) {
  QSqlError e;
  const KeptQuery q = runKept(db, postedSql(), {nalog::storedKind(vid), broj}, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  return ResultOf<bool>::okWith(q->next());
}

QString postedSql() { return QStringLiteral("SELECT 1 FROM dNalog WHERE nalVid = ? AND nalBroj = ? LIMIT 1"); }

ResultOf<QSet<qint64>> postedAmong(const QSqlDatabase& db, const QString& vid, const std::vector<qint64>& numbers) {
  // Numbers per statement: well within the bound values an engine takes.
  constexpr size_t kNumbersPerRead = 500;
  std::vector<qint64> distinct = numbers;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  QSet<qint64> out;
  for (size_t first = 0; first < distinct.size(); first += kNumbersPerRead) {
    const size_t n = std::min(kNumbersPerRead, distinct.size() - first);
    QVariantList params{nalog::storedKind(vid)};
    for (size_t i = first; i < first + n; ++i) params << distinct[i];
    const QString sql = "SELECT DISTINCT nalBroj FROM dNalog WHERE nalVid = ? AND nalBroj IN (" +
                        QStringList(static_cast<int>(n), QStringLiteral("?")).join(", ") + ")";
    QSqlError e;
    const KeptQuery q = runKept(db, sql, params, &e);
    if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
    while (q->next()) out.insert(q->value(0).toLongLong());
  }
  return ResultOf<QSet<qint64>>::okWith(std::move(out));
}

ResultOf<int> unpostJournal(const QSqlDatabase& db, const Access& access, const QString& kind, qint64 broj) {
  if (Result r = refuseLevel(access, kLevelDelete, kMsgNoRightDelete); !r) return r;
  const QString vid = nalog::storedKind(kind);
  int deleted = 0;
  Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db, kTitleGreskaBrisenje);
        if (!locks) return locks;
        QVariantList params{vid, broj};
        const QString locked = QString("SELECT 1 FROM dNalog WHERE nalVid = ? AND nalBroj = ? AND (%1 OR %2) LIMIT 1")
                                   .arg(locks.value.lockedSql("nalDatum", &params),
                                        locks.value.lockedSql("nalDatIzd", &params));
        QSqlQuery q(db);
        if (Result e = run(q, locked, params, kTitleGreskaBrisenje); !e) return e;
        if (q.next())
          return Result::refused(access::kMsgPeriodLockedChange).because(JournalRefusal::PeriodLocked);
        QSqlQuery d(db);
        if (Result e = run(d, "DELETE FROM dNalog WHERE nalVid = ? AND nalBroj = ?", {vid, broj},
                           kTitleGreskaBrisenje);
            !e)
          return e;
        deleted = d.numRowsAffected();
        return Result::ok();
      },
      kTitleGreskaBrisenje);
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

// ---- rows ---------------------------------------------------------------------

QString columnList(const QString& prefix) {
  QStringList cols;
  for (const char* c : nalog::kColumns) cols << prefix + QString::fromLatin1(c);
  return cols.join(", ");
}

QVariantList rowValues(const QString& vid, qint64 broj, const JournalLine& l) {
  return {nalog::storedKind(vid),
          broj,
          l.stavka,
          value::dateToDb(l.datum),
          // The account as codes are stored, without its trailing blanks: a
          // posting that carries "40000 " from a padded source writes the
          // account "40000" its card and the ledger find.
          value::storedCode(l.konto),
          l.partner,
          l.patnik,
          l.dokument,
          l.opis,
          value::dateToDb(l.datIzd),
          value::dateToDb(l.datDos),
          l.dolzi.toDb(),
          l.pobaruva.toDb(),
          l.deviza,
          l.devDolzi.toDb(),
          l.devPobaruva.toDb()};
}

JournalLine lineFromRow(const QSqlQuery& q, int f, QString* vid, qint64* broj) {
  if (vid) *vid = q.value(f + 0).toString();
  if (broj) *broj = q.value(f + 1).toLongLong();
  JournalLine l;
  l.stavka = q.value(f + 2).toLongLong();
  l.datum = value::dateFromDb(q.value(f + 3));
  l.konto = q.value(f + 4).toString();
  l.partner = q.value(f + 5).toLongLong();
  l.patnik = q.value(f + 6).toLongLong();
  l.dokument = q.value(f + 7).toString();
  l.opis = q.value(f + 8).toString();
  l.datIzd = value::dateFromDb(q.value(f + 9));
  l.datDos = value::dateFromDb(q.value(f + 10));
  l.dolzi = Money::fromDb(q.value(f + 11));
  l.pobaruva = Money::fromDb(q.value(f + 12));
  l.deviza = q.value(f + 13).toString();
  l.devDolzi = Money::fromDb(q.value(f + 14));
  l.devPobaruva = Money::fromDb(q.value(f + 15));
  return l;
}

namespace {

// The insert of `rows` lines.
QString insertSql(int rows = 1) {
  const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  return QString("INSERT INTO dNalog (%1) VALUES %2").arg(columnList(), QStringList(rows, row).join(", "));
}

// The insert of one line whose number is given as: the number, the key
// and the number again for the look whether it is taken, the key for the
// highest, and the number once more (in place of the number of
// rowValues()).  It writes the number given when it is above 0 and free,
// else the one after the highest, and returns the number written.
QString numberedInsertSql() {
  return Dialect::insertReturning(
      QString("INSERT INTO dNalog (%1) VALUES (?, ?, CASE WHEN ? > 0 AND NOT EXISTS (SELECT 1 FROM dNalog WHERE "
              "nalVid = ? AND nalBroj = ? AND nalStavka = ?) THEN ? ELSE COALESCE((SELECT MAX(nalStavka) FROM dNalog "
              "WHERE nalVid = ? AND nalBroj = ?), 0) + 1 END, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
          .arg(columnList()),
      QStringLiteral("nalStavka"));
}

// Lines per statement of a whole journal's write (a journal of more: a
// cash journal, a payroll).
constexpr size_t kInsertRows = 64;

// A journal of this many lines and more is generated (a year's closing, an
// opening carry-over): its lines go through the bulk writer, on a file under
// a page cache of kLargeCacheMegabytes.
constexpr size_t kLargeJournal = 4096;
constexpr int kLargeCacheMegabytes = 512;

// The dates of a line the locks apply to: the journal date and the
// document date.
bool lineLocked(const access::LockedMonths& locks, const JournalLine& l) {
  return locks.isLocked(l.datum) || locks.isLocked(l.datIzd);
}

Result refusedLocked(const char* text = access::kMsgPeriodLocked) {
  return Result::refused(QString::fromLatin1(text)).because(JournalRefusal::PeriodLocked);
}

// The line vid/broj/stavka as stored now; nullopt when there is none.
ResultOf<std::optional<JournalLine>> readLine(const QSqlDatabase& db, const QString& vid, qint64 broj,
                                              qint64 stavka, const QString& title) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     QString("SELECT %1 FROM dNalog WHERE nalVid = ? AND nalBroj = ? AND nalStavka = ?")
                         .arg(columnList()),
                     {vid, broj, stavka}, title);
      !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<JournalLine>>::okWith(std::nullopt);
  return ResultOf<std::optional<JournalLine>>::okWith(lineFromRow(q));
}

// The line as the entry window's dates leave it: empty dates filled.
JournalLine filled(JournalLine l, const QDate& journalDate) {
  l.konto = value::storedCode(l.konto);
  if (!l.datum.isValid()) l.datum = journalDate;
  if (!l.datIzd.isValid()) l.datIzd = l.datum;
  if (!l.datDos.isValid()) l.datDos = l.datum;
  return l;
}

Result changedElsewhere() {
  return Result::refused(QString::fromLatin1(kMsgLineChanged)).because(JournalRefusal::ChangedElsewhere);
}

Result checkText(const QString& vid, const JournalLine& l) {
  if (vid.trimmed().isEmpty()) return Result::refused(QString::fromLatin1(kMsgNoKind)).because(JournalRefusal::Invalid);
  if (!value::dateInRange(l.datum))
    return Result::refused(QString::fromLatin1(kMsgNoDate)).because(JournalRefusal::Invalid);
  for (const QDate& d : {l.datIzd, l.datDos})
    if (d.isValid() && !value::dateInRange(d))
      return Result::refused(QString::fromLatin1(kMsgBadLineDate) + value::date(d)).because(JournalRefusal::Invalid);
  for (const Money& m : {l.dolzi, l.pobaruva, l.devDolzi, l.devPobaruva})
    if (m.isOverflow())
      return doc::amountOverflow().because(JournalRefusal::Invalid);
  return Result::ok();
}

// The account, partner and business unit of every line have their rows, as
// stored now.  A line without a partner names partner 1 (or 0).
Result checkCodes(const QSqlDatabase& db, const std::vector<JournalLine>& lines) {
  CodeCheck codes;
  for (const JournalLine& l : lines) {
    codes.need(codelists::kAccounts, l.konto);
    if (l.partner != nalog::kNoPartner) codes.needUnlessZero(codelists::kPartners, l.partner);
    codes.needUnlessZero(codelists::kUnits, l.patnik);
  }
  return codes.run(db);
}

}  // namespace

// ---- whole journals -------------------------------------------------------------

ResultOf<Posted> postJournal(const QSqlDatabase& db, const Access& access, const Journal& journal,
                             const PostingRules& rules) {
  if (Result r = refuseLevel(access, kLevelAdd, kMsgNoRightWrite); !r) return r;
  // The journal under its kind as stored ("BP  " given is the kind "BP").
  const QString vid = nalog::storedKind(journal.vid);
  if (journal.lines.empty()) return ResultOf<Posted>::okWith(Posted{vid, journal.broj, 0, {}, {}});
  const std::vector<JournalLine> lines = applyRules(journal, rules);
  for (const JournalLine& l : lines)
    if (Result r = checkText(vid, l); !r) return r;
  Posted posted{vid, journal.broj, 0, {}, {}};

  // Every check in one read: the period lock on the months of the lines'
  // journal and document dates, the codes they name, and whether the
  // journal has lines already (a number given).  On a server it is one
  // request (with the BEGIN and the writer lock when the transaction is the
  // writer's own), the lines the next.
  CodeCheck codes;
  for (const JournalLine& l : lines) {
    codes.need(codelists::kAccounts, l.konto);
    if (l.partner != nalog::kNoPartner) codes.needUnlessZero(codelists::kPartners, l.partner);
    codes.needUnlessZero(codelists::kUnits, l.patnik);
  }
  QVariantList params;
  QStringList months;
  QSet<int> seen;
  for (const JournalLine& l : lines)
    for (const QDate& d : {l.datum, l.datIzd})
      if (d.isValid() && !seen.contains(d.year() * 100 + d.month())) {
        seen.insert(d.year() * 100 + d.month());
        months << QStringLiteral("(zabGodina = ? AND zabMesec = ?)");
        params << d.year() << d.month();
      }
  if (months.isEmpty()) months << QStringLiteral("1 = 0");
  QStringList reads{QString("(SELECT COUNT(*) FROM dZabrana WHERE %1)").arg(months.join(" OR "))};
  const bool given = posted.broj > 0;
  if (given) {
    reads << "(" + postedSql() + ")";
    params << vid << posted.broj;
  }
  reads << codes.foundCounts(db, &params);
  Flight checks(db);
  const int read = checks.add("SELECT " + reads.join(", "), params);
  // The caller's transaction, or one of its own begun with the checks.
  std::optional<Transaction> own;
  if (Transaction::depth(db.connectionName()) > 0) {
    checks.run();
  } else {
    own.emplace(db, TxMode::Immediate, &checks);
    if (!own->ok()) return Result::dbError(own->error());
  }
  const Flight::Answer& a = checks.answer(read);
  if (a.error.isValid()) return Result::dbError(a.error, kTitleGreskaCitanje);
  if (!a.hasRow()) return Result::dbError(QSqlError(), kTitleGreskaCitanje);
  if (a.value(0).toLongLong() > 0) return refusedLocked();
  const int first = given ? 2 : 1;
  std::vector<qint64> found;
  for (int i = first; i < reads.size(); ++i) found.push_back(a.value(i).toLongLong());
  if (Result c = codes.found(db, found); !c) return c;
  if (!given) {
    ResultOf<qint64> broj = numbering::takeJournalNumber(db, vid);
    if (!broj) return broj;
    posted.broj = broj.value;
  } else if (!rules.addToJournal && !a.value(1).isNull()) {
    return Result::refused(QString::fromLatin1(kMsgPosted)).because(JournalRefusal::Posted);
  }
  std::optional<LargerPageCache> cache;
  std::optional<Transaction> part;
  if (lines.size() >= kLargeJournal) {
    // A generated journal's lines go through the bulk writer: on a file one
    // statement of a line, prepared once and stepped for each, under a large
    // page cache, so that the pages of the journal's indexes its lines change
    // again and again stay in memory until the commit; on a server in the
    // server's copy format.  In the caller's transaction under a savepoint
    // of their own, so that a failure leaves none of them.  On a file the
    // row triggers that keep the journal's sums per account, kind and day
    // stand still meanwhile, and the sums of the lines are added after them
    // in one statement: the file gives the lines rowids above the greatest
    // before them (a server's trigger runs once for the copy).
    cache.emplace(db, kLargeCacheMegabytes);
    if (!own) {
      part.emplace(db, TxMode::Immediate);
      if (!part->ok()) return Result::dbError(part->error());
    }
    const KeptSumsPause paused(db);
    qint64 last = 0;
    if (paused.paused()) {
      QSqlQuery top(db);
      if (Result r = run(top, QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM dNalog"), {}, kTitleGreskaCitanje);
          !r)
        return r;
      if (top.next()) last = top.value(0).toLongLong();
    }
    QStringList columns;
    for (const char* c : nalog::kColumns) columns << QString::fromLatin1(c);
    BulkInsert ins(db, QString::fromLatin1(nalog::kTable), columns);
    // In the order of the table's indexes (a closing's lines come by
    // account and partner, which scatters them over the amounts' indexes).
    for (const size_t i : bulkWriteOrder(lines)) {
      const JournalLine& l = lines[i];
      if (!ins.add(rowValues(vid, posted.broj, l))) return Result::dbError(ins.error());
      posted.dolzi += l.dolzi;
      posted.pobaruva += l.pobaruva;
      ++posted.lines;
    }
    if (!ins.flush()) return Result::dbError(ins.error());
    if (paused.paused()) {
      QSqlError e;
      if (!addKeptSums(db, nalog::keptDays(), QStringLiteral("(SELECT * FROM dNalog WHERE rowid > ?)"), {last}, &e))
        return Result::dbError(e);
    }
  } else {
    // The lines in statements of kInsertRows rows, the rest in one of its
    // own size: a journal of up to kInsertRows lines is a single statement,
    // written whole or not at all.  More statements than one in the caller's
    // transaction go under a savepoint of their own.
    Flight inserts(db);
    for (size_t from = 0; from < lines.size();) {
      const size_t to = std::min(lines.size(), from + kInsertRows);
      QVariantList values;
      values.reserve(static_cast<qsizetype>((to - from) * nalog::kColumns.size()));
      for (size_t i = from; i < to; ++i) {
        values << rowValues(vid, posted.broj, lines[i]);
        posted.dolzi += lines[i].dolzi;
        posted.pobaruva += lines[i].pobaruva;
        ++posted.lines;
      }
      inserts.add(insertSql(static_cast<int>(to - from)), values);
      from = to;
    }
    if (!own && inserts.size() > 1) {
      part.emplace(db, TxMode::Immediate, &inserts);
      if (!part->ok()) return Result::dbError(part->error());
    }
    QSqlError e;
    if (!inserts.run(&e)) return Result::dbError(e);
  }
  if (part)
    if (Result c = commit(*part); !c) return c;
  if (own)
    if (Result c = commit(*own); !c) return c;
  return ResultOf<Posted>::okWith(posted);
}

// ---- single lines -----------------------------------------------------------------

ResultOf<std::vector<JournalLine>> readJournal(const QSqlDatabase& db, const QString& vid, qint64 broj) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     QString("SELECT %1 FROM dNalog WHERE nalVid = ? AND nalBroj = ? ORDER BY nalStavka DESC")
                         .arg(columnList()),
                     {nalog::storedKind(vid), broj}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<JournalLine> out;
  while (q.next()) out.push_back(lineFromRow(q));
  return ResultOf<std::vector<JournalLine>>::okWith(std::move(out));
}

doc::LinesPlace journalPlace(const QString& vid, qint64 broj, bool counted) {
  return {QString::fromLatin1(nalog::kTable),
          {QString::fromLatin1(nalog::kVid), QString::fromLatin1(nalog::kBroj)},
          {nalog::storedKind(vid), broj},
          QString::fromLatin1(nalog::kStavka),
          {QString::fromLatin1(nalog::kDatum)},
          counted};
}

ResultOf<doc::AsRead> readJournalAsRead(const QSqlDatabase& db, const QString& vid, qint64 broj, bool counted) {
  return doc::readAsRead(db, {journalPlace(vid, broj, counted)});
}

namespace {

Result journalChanged() {
  return Result::refused(QString::fromLatin1(doc::kMsgDocumentChanged))
      .shownAs(MsgIcon::Critical)
      .because(doc::DocRefusal::DocumentChanged);
}

}  // namespace

bool namesJournal(const JournalRead& read, const QString& vid, qint64 broj) {
  if (!read.ofWindow()) return true;
  const std::vector<doc::AsRead::Part>& parts = read.record().parts;
  if (parts.size() != 1) return false;
  const doc::LinesPlace& p = parts.front().place;
  if (p.table.compare(QString::fromLatin1(nalog::kTable), Qt::CaseInsensitive) != 0 || p.key.size() != 2) return false;
  const QVariant& v = p.key[0];
  const QVariant& b = p.key[1];
  if (!v.isValid() || v.isNull() || !b.isValid() || b.isNull()) return false;
  // The kind as codes compare (case and trailing blanks aside).
  return value::withoutTrailingBlanks(v.toString()).compare(value::withoutTrailingBlanks(vid), Qt::CaseInsensitive) ==
             0 &&
         b.toLongLong() == broj;
}

Result journalStillAsRead(const QSqlDatabase& db, const JournalRead& read, const QString& vid, qint64 broj,
                          const QString& title) {
  if (!namesJournal(read, vid, broj)) return journalChanged();
  if (!read.ofWindow()) return Result::ok();
  return doc::stillAsRead(db, read.record(), title);
}

ResultOf<JournalLine> addLine(const QSqlDatabase& db, const Access& access, const QString& kind, qint64 broj,
                              const JournalLine& line, const JournalRead& read) {
  if (Result r = refuseLevel(access, kLevelAdd, kMsgNoRightWrite); !r) return r;
  const QString vid = nalog::storedKind(kind);
  if (!namesJournal(read, vid, broj)) return journalChanged();
  JournalLine l = filled(line, line.datum);
  if (Result r = checkText(vid, l); !r) return r;
  // Every check in one read: the period lock on the line's journal and
  // document dates, the codes it names, the journal's highest line and
  // whether the line's own number is taken.  The line goes with it, under
  // the number the same reads give (its own, or the one after the highest
  // when it has none or it is taken), and is kept only when the checks
  // pass: a server has it all in one request with the BEGIN.
  CodeCheck codes;
  codes.need(codelists::kAccounts, l.konto);
  if (l.partner != nalog::kNoPartner) codes.needUnlessZero(codelists::kPartners, l.partner);
  codes.needUnlessZero(codelists::kUnits, l.patnik);
  QVariantList params{l.datum.year(), l.datum.month(), l.datIzd.year(), l.datIzd.month(), vid, broj,
                      vid,           broj,           l.stavka};
  QStringList reads{
      "(SELECT COUNT(*) FROM dZabrana WHERE (zabGodina = ? AND zabMesec = ?) OR (zabGodina = ? AND zabMesec = ?))",
      "(SELECT MAX(nalStavka) FROM dNalog WHERE nalVid = ? AND nalBroj = ?)",
      "(SELECT 1 FROM dNalog WHERE nalVid = ? AND nalBroj = ? AND nalStavka = ? LIMIT 1)"};
  reads << codes.foundCounts(db, &params);
  QVariantList values = rowValues(vid, broj, l);
  values.erase(values.begin(), values.begin() + 3);
  values = QVariantList{vid, broj, l.stavka, vid, broj, l.stavka, l.stavka, vid, broj} + values;
  Flight f(db);
  const int checks = f.add("SELECT " + reads.join(", "), params);
  // The journal as the window read it, in the same request.
  std::vector<int> stillRead;
  for (const doc::AsRead::Part& p : read.record().parts) {
    if (!p.stored) continue;
    const doc::SaveRead q = doc::stillAsReadQuery(db, p);
    stillRead.push_back(f.add(q.sql, q.params));
  }
  f.add(QStringLiteral("SAVEPOINT dx_line"));
  const int inserted = f.add(numberedInsertSql(), values);
  Transaction tx(db, TxMode::Immediate, &f);
  if (!tx.ok()) return Result::dbError(tx.error());
  const Flight::Answer& a = f.answer(checks);
  if (a.error.isValid()) return Result::dbError(a.error, kTitleGreskaCitanje);
  if (!a.hasRow()) return Result::dbError(QSqlError(), kTitleGreskaCitanje);
  for (const int i : stillRead)
    if (Result c = doc::stillAsReadAnswer(f.answer(i)); !c) return c;
  const Flight::Answer& ins = f.answer(inserted);
  // A line that could not be written leaves the transaction as it was
  // before it, for the reads of a refusal's message.
  if (ins.failed) {
    QSqlError e;
    if (!execBatch(db, QStringLiteral("ROLLBACK TO SAVEPOINT dx_line"), &e)) return Result::dbError(e);
  }
  const bool locked = a.value(0).toLongLong() > 0;
  const qint64 highest = a.value(1).toLongLong();
  std::vector<qint64> found;
  for (int i = 3; i < reads.size(); ++i) found.push_back(a.value(i).toLongLong());
  if (locked) return refusedLocked();
  if (Result c = codes.found(db, found); !c) return c;
  if (ins.error.isValid()) return Result::dbError(ins.error);
  l.stavka = ins.hasRow() ? ins.value(0).toLongLong() : (l.stavka <= 0 || !a.value(2).isNull() ? highest + 1 : l.stavka);
  if (Result c = commit(tx); !c) return c;
  return ResultOf<JournalLine>::okWith(l);
}

Result changeLine(const QSqlDatabase& db, const Access& access, const QString& kind, qint64 broj,
                  const JournalLine& before, const JournalLine& after, const JournalRead& read) {
  if (Result r = refuseLevel(access, kLevelChange, kMsgNoRightChange); !r) return r;
  const QString vid = nalog::storedKind(kind);
  const JournalLine l = filled(after, after.datum.isValid() ? after.datum : before.datum);
  if (Result r = checkText(vid, l); !r) return r;
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = journalStillAsRead(db, read, vid, broj); !c) return c;
    ResultOf<std::optional<JournalLine>> there = readLine(db, vid, broj, before.stavka, kTitleGreskaZapisuvanje);
    if (!there) return there;
    if (!there.value || !(*there.value == before)) return changedElsewhere();
    ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
    if (!locks) return locks;
    if (lineLocked(locks.value, before) || lineLocked(locks.value, l)) return refusedLocked();
    if (Result c = checkCodes(db, {l}); !c) return c;
    if (l.stavka != before.stavka) {
      ResultOf<std::optional<JournalLine>> other = readLine(db, vid, broj, l.stavka, kTitleGreskaZapisuvanje);
      if (!other) return other;
      if (other.value || l.stavka <= 0)
        return Result::refused(QString::fromLatin1(kMsgLineNumberTaken)).because(JournalRefusal::Invalid);
    }
    QStringList sets;
    for (const char* c : nalog::kColumns) sets << QString::fromLatin1(c) + " = ?";
    QVariantList values = rowValues(vid, broj, l);
    values << vid << broj << before.stavka;
    QSqlQuery q(db);
    if (Result e = run(q,
                       QString("UPDATE dNalog SET %1 WHERE nalVid = ? AND nalBroj = ? AND nalStavka = ?")
                           .arg(sets.join(", ")),
                       values);
        !e)
      return e;
    if (q.numRowsAffected() != 1) return changedElsewhere();
    return Result::ok();
  });
}

Result deleteLine(const QSqlDatabase& db, const Access& access, const QString& kind, qint64 broj,
                  const JournalLine& before, const JournalRead& read) {
  if (Result r = refuseLevel(access, kLevelChange, kMsgNoRightChange); !r) return r;
  const QString vid = nalog::storedKind(kind);
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        if (Result c = journalStillAsRead(db, read, vid, broj, kTitleGreskaBrisenje); !c) return c;
        ResultOf<std::optional<JournalLine>> there = readLine(db, vid, broj, before.stavka, kTitleGreskaBrisenje);
        if (!there) return there;
        if (!there.value || !(*there.value == before)) return changedElsewhere();
        ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db, kTitleGreskaBrisenje);
        if (!locks) return locks;
        if (lineLocked(locks.value, before)) return refusedLocked();
        QSqlQuery q(db);
        return run(q, "DELETE FROM dNalog WHERE nalVid = ? AND nalBroj = ? AND nalStavka = ?",
                   {vid, broj, before.stavka}, kTitleGreskaBrisenje);
      },
      kTitleGreskaBrisenje);
}

Result deleteLineRefused(const QSqlDatabase& db, const Access& access, const JournalLine& line) {
  if (Result r = refuseLevel(access, kLevelChange, kMsgNoRightChange); !r) return r;
  ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db, kTitleGreskaBrisenje);
  if (!locks) return locks;
  if (lineLocked(locks.value, line)) return refusedLocked();
  return Result::ok();
}

// ---- the business unit of posted lines ------------------------------------------

LinesUnitWriter::LinesUnitWriter(const QSqlDatabase& db, const Access& access) : db_(db), access_(access) {}

namespace {

// A line a document of the unit's writer matched, as it stands.
struct UnitLine {
  QString vid;
  qint64 broj = 0;
  qint64 stavka = 0;
  QDate datum, datIzd;
  qint64 patnik = 0;
};

// A document looked for: its kind and document without trailing blanks.
struct UnitKey {
  QString kind;
  QString dokument;
  DocumentMatch match;
  bool operator==(const UnitKey& o) const { return kind == o.kind && dokument == o.dokument && match == o.match; }
};

size_t qHash(const UnitKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.kind, k.dokument, static_cast<int>(k.match));
}

// The kind as stored with any trailing blanks up to its width, each an
// equal probe of the index on kind and document.
QVariantList storedKinds(const QString& kind) {
  QVariantList out;
  for (qsizetype n = kind.size(); n <= nalog::kVidWidth; ++n) out << kind.leftJustified(n, QLatin1Char(' '));
  return out;
}

// [doc, doc with its last character raised): every text that begins with it.
QString pastPrefix(const QString& doc) {
  QString hi = doc;
  hi[hi.size() - 1] = QChar(hi.at(hi.size() - 1).unicode() + 1);
  return hi;
}

UnitLine unitLine(const QSqlQuery& q, int first) {
  return {q.value(first).toString(), q.value(first + 1).toLongLong(), q.value(first + 2).toLongLong(),
          value::dateFromDb(q.value(first + 3)), value::dateFromDb(q.value(first + 4)),
          q.value(first + 5).toLongLong()};
}

constexpr const char* kUnitLineColumns = "nalVid, nalBroj, nalStavka, nalDatum, nalDatIzd, nalPatnik";

// The lines of each key, one statement a key (a file: each costs next to
// nothing).
bool readKeysOneByOne(const QSqlDatabase& db, const std::vector<UnitKey>& keys, std::vector<std::vector<UnitLine>>* out,
                      QSqlError* e) {
  const Dialect& d = Dialect::of(db);
  for (size_t i = 0; i < keys.size(); ++i) {
    const UnitKey& k = keys[i];
    QVariantList params = storedKinds(k.kind);
    QString where = "nalVid IN (" + QStringList(params.size(), "?").join(", ") + ") AND ";
    if (k.match == DocumentMatch::BeginsWith) {
      where += "nalDokument >= ? AND nalDokument < ?";
      params << k.dokument << pastPrefix(k.dokument);
    } else {
      const auto [cond, values] = d.textKeyEquals(nalog::kDokument, k.dokument);
      where += cond;
      params += values;
    }
    KeptQuery q = runKept(db, QString("SELECT %1 FROM dNalog WHERE ").arg(kUnitLineColumns) + where, params, e);
    if (e->isValid()) return false;
    while (q->next()) (*out)[i].push_back(unitLine(*q, 0));
  }
  return true;
}

// The lines of every key of one kind and match, in one statement over the
// keys bound as rows (a server).
bool readKeysAtOnce(const QSqlDatabase& db, const std::vector<UnitKey>& keys, const std::vector<size_t>& which,
                    const QString& source, std::vector<std::vector<UnitLine>>* out, QSqlError* e) {
  const Dialect& d = Dialect::of(db);
  const UnitKey& first = keys[which.front()];
  std::vector<qint64> index;
  QStringList lo, hi;
  for (const size_t i : which) {
    index.push_back(static_cast<qint64>(i));
    lo << keys[i].dokument;
    // As textKeyEquals compares: the document with any trailing blanks.
    hi << (first.match == DocumentMatch::BeginsWith ? pastPrefix(keys[i].dokument)
                                                    : keys[i].dokument + QString(100, QLatin1Char(' ')));
  }
  const QVariantList kinds = storedKinds(first.kind);
  // Each key probes the index on kind and document by itself: a kind many
  // lines carry would otherwise lead the planner into one pass over them.
  const QString doc = QString::fromLatin1(nalog::kDokument);
  const QString cond = first.match == DocumentMatch::BeginsWith
                           ? d.textCompare(doc, ">=", "k.c2") + " AND " + d.textCompare(doc, "<", "k.c3")
                           : d.textCompare(doc, ">=", "k.c2") + " AND " + d.textCompare(doc, "<=", "k.c3") + " AND " +
                                 d.textCompare("RTRIM(" + doc + ")", "=", "k.c2");
  QStringList columns;
  for (const QString& c : QString::fromLatin1(kUnitLineColumns).split(", ")) columns << "n." + c;
  const QString lines = QString("SELECT %1 FROM dNalog WHERE nalVid IN (%2) AND %3")
                            .arg(QString::fromLatin1(kUnitLineColumns), QStringList(kinds.size(), "?").join(", "), cond);
  const QString sql = QString("SELECT k.c1, %1 FROM %2 %3").arg(columns.join(", "), source, d.eachRowJoin(lines, "n"));
  QVariantList params{Dialect::wholeNumberList(index), Dialect::textList(lo), Dialect::textList(hi)};
  params += kinds;
  KeptQuery q = runKept(db, sql, params, e);
  if (e->isValid()) return false;
  while (q->next()) (*out)[static_cast<size_t>(q->value(0).toLongLong())].push_back(unitLine(*q, 1));
  return true;
}

}  // namespace

ResultOf<int> LinesUnitWriter::set(const QString& vid, const QString& dokument, DocumentMatch match, qint64 patnik) {
  ResultOf<std::vector<ResultOf<int>>> r = setAll({{vid, dokument, match, patnik}});
  if (!r) return static_cast<const Result&>(r);
  return r.value.front();
}

ResultOf<std::vector<ResultOf<int>>> LinesUnitWriter::setAll(const std::vector<Change>& changes) {
  using Answers = std::vector<ResultOf<int>>;
  if (!rightsChecked_) {
    if (Result r = refuseLevel(access_, kLevelChange, kMsgNoRightChange); !r)
      return ResultOf<Answers>::okWith(Answers(changes.size(), ResultOf<int>(r)));
    rightsChecked_ = true;
  }
  // Each document looked for once, however many changes name it.
  std::vector<UnitKey> keys;
  QHash<UnitKey, size_t> keyOf;
  std::vector<std::optional<size_t>> keyOfChange;
  keyOfChange.reserve(changes.size());
  for (const Change& c : changes) {
    UnitKey k{value::withoutTrailingBlanks(c.vid), value::withoutTrailingBlanks(c.dokument), c.match};
    if (k.dokument.isEmpty()) {
      keyOfChange.emplace_back();
      continue;
    }
    const auto it = keyOf.constFind(k);
    if (it != keyOf.constEnd()) {
      keyOfChange.push_back(*it);
      continue;
    }
    keyOf.insert(k, keys.size());
    keyOfChange.push_back(keys.size());
    keys.push_back(std::move(k));
  }

  QSqlError e;
  std::vector<std::vector<UnitLine>> lines(keys.size());
  const Dialect& d = Dialect::of(db_);
  const QString source = d.boundRowsSource({schema::ColType::Long, schema::ColType::Text, schema::ColType::Text}, "k");
  if (source.isEmpty()) {
    if (!readKeysOneByOne(db_, keys, &lines, &e)) return Result::dbError(e, kTitleGreskaZapisuvanje);
  } else {
    // The keys of one kind and match together: one probe of the kind's
    // stored forms and a range of documents for each.
    std::vector<std::pair<std::pair<QString, DocumentMatch>, std::vector<size_t>>> groups;
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::pair<QString, DocumentMatch> g{keys[i].kind, keys[i].match};
      auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& x) { return x.first == g; });
      if (it == groups.end()) it = groups.insert(groups.end(), {g, {}});
      it->second.push_back(i);
    }
    for (const auto& [g, which] : groups)
      if (!readKeysAtOnce(db_, keys, which, source, &lines, &e)) return Result::dbError(e, kTitleGreskaZapisuvanje);
  }

  const bool anyLine = std::any_of(lines.begin(), lines.end(), [](const auto& l) { return !l.empty(); });
  if (anyLine && !locks_) {
    ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db_);
    if (!locks) return static_cast<const Result&>(locks);
    locks_ = std::move(locks.value);
  }
  std::vector<char> locked(keys.size(), 0);
  for (size_t i = 0; i < keys.size(); ++i)
    for (const UnitLine& l : lines[i])
      if (locks_->isLocked(l.datum) || locks_->isLocked(l.datIzd)) {
        locked[i] = 1;
        break;
      }

  // Each change in its turn; the unit each line ends with.
  QHash<qint64, Result> unitRefused;
  struct LineAt {
    size_t key, line;
  };
  QHash<QString, QHash<QPair<qint64, qint64>, std::pair<LineAt, qint64>>> finalUnit;  // by kind, journal and line
  Answers answers;
  answers.reserve(changes.size());
  for (size_t c = 0; c < changes.size(); ++c) {
    if (!keyOfChange[c] || lines[*keyOfChange[c]].empty()) {
      answers.push_back(ResultOf<int>::okWith(0));
      continue;
    }
    const size_t k = *keyOfChange[c];
    if (locked[k]) {
      answers.push_back(Result::refused(QString::fromLatin1(access::kMsgPeriodLockedChange))
                            .because(JournalRefusal::PeriodLocked));
      continue;
    }
    const qint64 patnik = changes[c].patnik;
    if (!knownUnits_.contains(patnik)) {
      if (const auto refused = unitRefused.constFind(patnik); refused != unitRefused.constEnd()) {
        answers.push_back(*refused);
        continue;
      }
      CodeCheck codes;
      codes.needUnlessZero(codelists::kUnits, patnik);
      if (Result r = codes.run(db_); !r) {
        if (r.isDbError()) return r;
        unitRefused.insert(patnik, r);
        answers.push_back(r);
        continue;
      }
      knownUnits_.insert(patnik);
    }
    for (size_t i = 0; i < lines[k].size(); ++i) {
      const UnitLine& l = lines[k][i];
      finalUnit[l.vid][{l.broj, l.stavka}] = {LineAt{k, i}, patnik};
    }
    answers.push_back(ResultOf<int>::okWith(static_cast<int>(lines[k].size())));
  }

  // The lines whose unit changes, each written once.
  for (auto kind = finalUnit.constBegin(); kind != finalUnit.constEnd(); ++kind) {
    std::vector<QVariantList> changes;
    for (auto l = kind->constBegin(); l != kind->constEnd(); ++l) {
      const auto& [at, unit] = l.value();
      if (lines[at.key][at.line].patnik == unit) continue;
      changes.push_back({l.key().first, l.key().second, unit});
    }
    RowsUpdate u{"dNalog", {"nalBroj", "nalStavka"}, {"nalPatnik"}, "nalVid = ?", {kind.key()}};
    if (ResultOf<qint64> w = updateRows(db_, u, changes); !w) return w;
  }
  return ResultOf<Answers>::okWith(std::move(answers));
}

ResultOf<int> setLinesUnit(const QSqlDatabase& db, const Access& access, const QString& vid, const QString& dokument,
                           DocumentMatch match, qint64 patnik) {
  ResultOf<int> out = ResultOf<int>::okWith(0);
  const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    out = LinesUnitWriter(db, access).set(vid, dokument, match, patnik);
    return out;
  });
  if (!r) return r;
  return out;
}

}  // namespace dx::finance
