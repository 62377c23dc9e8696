#include "app/core/maintenance.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include "access/core/locks.h"
#include "app/core/login.h"
#include "app/core/maintenance_kit.h"
#include "app/core/maintenance_server.h"
#include "common/core/closing_text.h"
#include "common/core/db/db_error.h"
#include "common/core/db/db.h"
#include "common/core/db/sql_functions.h"
#include "common/core/db/db_place.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"

namespace dx::app {

namespace maint {

// A connection of our own on one database file, closed and removed when it
// goes out of scope.
class PrivateDb : public OpenedConnection {
 public:
  // Maintenance works on the files themselves; a copy keeps its journal.
  explicit PrivateDb(const QString& path)
      : OpenedConnection("maint", [&path](const QString& name) {
          return openFileDatabase(name, path, kBusyTimeoutMs, FileJournal::Keep);
        }) {}
};


bool companyOpen() {
  const QSqlDatabase db = bazaFirma();
  // A server connection the server ended is still the session's: its next
  // statement opens it anew.
  return !firma().PatekaFirma.isEmpty() && db.isValid() && (db.isOpen() || connectionLost(db));
}

// "<folder>/.<name>.<tag>": a work file beside `target` that no listing of
// company files shows.
QString workFileBeside(const QString& target, const QString& tag) {
  const QFileInfo fi(target);
  return fi.absolutePath() + "/." + fi.fileName() + "." + tag;
}

// Pushes a finished file to the disk before it replaces another.
bool syncFile(const QString& path) {
#ifdef Q_OS_UNIX
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
#else
  Q_UNUSED(path);
  return true;
#endif
}

void syncFolderOf(const QString& path) {
#ifdef Q_OS_UNIX
  const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#else
  Q_UNUSED(path);
#endif
}

// Puts `from` in the place of `to` in one step: `to` is either the old file
// or the new one, never missing.
bool replaceFile(const QString& from, const QString& to, QString* error) {
  std::error_code ec;
  std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                          std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
  if (ec) {
    setError(error, QString("Datotekata %1 ne moze da se zameni: %2").arg(to, QString::fromStdString(ec.message())));
    return false;
  }
  syncFolderOf(to);
  return true;
}

// Copies every page of the database `from` over the database `to` with
// SQLite's online backup, in one step.  While another connection holds a
// lock it retries every `pollMs` milliseconds, for kBusyTimeoutMs at most.
// Empty when done, else what SQLite said.
QString copyPages(sqlite3* from, sqlite3* to, int pollMs) {
  sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
  if (!b) return QString::fromUtf8(sqlite3_errmsg(to));
  int rc = SQLITE_OK;
  int waited = 0;
  do {
    rc = sqlite3_backup_step(b, -1);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      if (waited >= kBusyTimeoutMs) break;
      QThread::msleep(pollMs);
      waited += pollMs;
    }
  } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
  sqlite3_backup_finish(b);
  return rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errstr(rc));
}

// Writes a copy of the database open on `source` into the new file `dest`
// with SQLite's online backup.  `dest` must not exist; on failure it is
// removed again.
bool onlineCopy(const QSqlDatabase& source, const QString& dest, QString* error) {
  sqlite3* src = sqliteHandle(source);
  if (!src) {
    setError(error, "Bazata na podatoci ne e otvorena.");
    return false;
  }
  removeDbFile(dest);
  if (!QDir().mkpath(QFileInfo(dest).absolutePath())) {
    setError(error, QString("Papkata ne moze da se napravi: %1").arg(QFileInfo(dest).absolutePath()));
    return false;
  }
  sqlite3* out = nullptr;
  int rc = sqlite3_open_v2(QFile::encodeName(dest).constData(), &out,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  QString failure;
  if (rc != SQLITE_OK) {
    failure = out ? QString::fromUtf8(sqlite3_errmsg(out)) : QString("sqlite3_open_v2 %1").arg(rc);
  } else {
    failure = copyPages(src, out, 50);
    // The copy of a WAL file is marked WAL too; a copy is one whole file
    // with the plain rollback journal, which opens anywhere, read-only too.
    if (failure.isEmpty() && sqlite3_exec(out, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
      failure = QString::fromUtf8(sqlite3_errmsg(out));
  }
  if (out) sqlite3_close(out);
  if (!failure.isEmpty()) {
    removeDbFile(dest);
    setError(error, QString("Kopijata na bazata ne moze da se napravi: %1 (%2)").arg(dest, failure));
    return false;
  }
  return true;
}

// Runs one statement on a raw connection and returns its first value as
// text (empty when there is none).  `ok` tells whether it ran.
QString rawValue(sqlite3* db, const char* sql, bool* ok = nullptr) {
  sqlite3_stmt* st = nullptr;
  QString value;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      while (rc == SQLITE_ROW) rc = sqlite3_step(st);
    }
  }
  sqlite3_finalize(st);
  if (ok) *ok = rc == SQLITE_DONE;
  return value;
}

// The write-back of a compaction, holding the write lock of the live file
// from before the copy is taken until the compacted pages are in.
//
// The compacted pages go into the live file through SQLite's online backup,
// as one write transaction under SQLite's own locks; another running copy
// that has the company open keeps writing into the same file and sees the
// new pages (a swapped file would leave it writing into the old, unlinked
// one).  The backup takes the write lock of its destination with its first
// step and keeps it until it ends, but it cannot start while another
// transaction of the destination connection is open, and the compacted file
// does not exist yet when the lock is needed.  So the backup is started from
// a stand-in of one page: its first step copies nothing and takes the lock;
// the compacted pages are loaded into the stand-in through the backup's own
// source connection (SQLite keeps the backup in step with changes made on
// that connection), and the last step writes them on.  In between no other
// connection commits to the live file: other writers wait (their busy
// timeout) instead of the compaction waiting for a quiet moment, and no
// change committed after the copy can be written over.
//
// It needs the live file in WAL mode: there the backup's lock keeps writers
// out and lets readers (the copy among them) go on.
class HeldWriteBack {
 public:
  HeldWriteBack(const QString& live, const QString& standIn) : livePath_(live), standInPath_(standIn) {}
  ~HeldWriteBack() {
    // An unfinished backup rolls the live file back: nothing was written.
    if (backup_) sqlite3_backup_finish(backup_);
    if (standIn_) sqlite3_close(standIn_);
    if (live_) sqlite3_close(live_);
    removeDbFile(standInPath_);
  }
  HeldWriteBack(const HeldWriteBack&) = delete;
  HeldWriteBack& operator=(const HeldWriteBack&) = delete;

  // Takes the write lock of the live file, waiting kBusyTimeoutMs for other
  // writers.  False with the reason in *error (kDbTextBusy when another user
  // held the file throughout).
  bool hold(QString* error) {
    int rc = sqlite3_open_v2(QFile::encodeName(livePath_).constData(), &live_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) return fail(error, live_ ? QString::fromUtf8(sqlite3_errmsg(live_)) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(live_, kBusyTimeoutMs);
    sqlite3_exec(live_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // A file still in the rollback journal switches now, waiting for the
    // transactions of other copies to end.
    if (rawValue(live_, "PRAGMA journal_mode").compare("wal", Qt::CaseInsensitive) != 0 &&
        rawValue(live_, "PRAGMA journal_mode=WAL").compare("wal", Qt::CaseInsensitive) != 0) {
      setError(error, kDbTextBusy);
      return false;
    }
    bool ok = false;
    const QString pageSize = rawValue(live_, "PRAGMA page_size", &ok);
    if (!ok || pageSize.toInt() <= 0) return fail(error, QString::fromUtf8(sqlite3_errmsg(live_)));

    // The stand-in: one page of the live file's page size.
    removeDbFile(standInPath_);
    rc = sqlite3_open_v2(QFile::encodeName(standInPath_).constData(), &standIn_,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(error, standIn_ ? QString::fromUtf8(sqlite3_errmsg(standIn_)) : sqlite3_errstr(rc));
    const QByteArray init = QString("PRAGMA page_size = %1; PRAGMA user_version = 1;").arg(pageSize.toInt()).toUtf8();
    if (sqlite3_exec(standIn_, init.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
      return fail(error, QString::fromUtf8(sqlite3_errmsg(standIn_)));
    // A backup from an empty source would empty the live file at its first
    // step; the stand-in has its page.
    if (rawValue(standIn_, "PRAGMA page_count").toInt() < 1) return fail(error, "PRAGMA page_count");

    backup_ = sqlite3_backup_init(live_, "main", standIn_, "main");
    if (!backup_) return fail(error, QString::fromUtf8(sqlite3_errmsg(live_)));
    rc = step(0);  // the write lock, no page
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      setError(error, kDbTextBusy);
      return false;
    }
    if (rc != SQLITE_OK) return fail(error, sqlite3_errstr(rc));
    return true;
  }

  // Loads the database file `compacted` into the stand-in and writes it into
  // the live file, ending the hold.  On failure the live file is as it was.
  bool writeBack(const QString& compacted, QString* error) {
    sqlite3* src = nullptr;
    QString failure;
    int rc = sqlite3_open_v2(QFile::encodeName(compacted).constData(), &src, SQLITE_OPEN_READWRITE, nullptr);
    bool ok = false;
    if (rc != SQLITE_OK) {
      failure = src ? QString::fromUtf8(sqlite3_errmsg(src)) : sqlite3_errstr(rc);
    } else if (sqlite3_exec(src, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
      // The stand-in stays in the rollback journal, whatever the copy's header says.
      failure = QString::fromUtf8(sqlite3_errmsg(src));
    } else if (sqlite3_backup* load = sqlite3_backup_init(standIn_, "main", src, "main"); !load) {
      failure = QString::fromUtf8(sqlite3_errmsg(standIn_));
    } else {
      rc = sqlite3_backup_step(load, -1);
      sqlite3_backup_finish(load);
      const int want = rawValue(src, "PRAGMA page_count").toInt();
      if (rc != SQLITE_DONE) failure = sqlite3_errstr(rc);
      else if (want < 2 || rawValue(standIn_, "PRAGMA page_count").toInt() != want)
        failure = "Novata baza ne e celosno prenesena.";
      else ok = true;
    }
    if (src) sqlite3_close(src);
    if (!ok) return fail(error, failure);

    rc = step(-1);
    if (rc != SQLITE_DONE) return fail(error, sqlite3_errstr(rc));
    rc = sqlite3_backup_finish(backup_);
    backup_ = nullptr;
    if (rc != SQLITE_OK) return fail(error, QString::fromUtf8(sqlite3_errmsg(live_)));
    // The pages went into the write-ahead log; moved into the file now, the
    // file shrinks and the log is emptied.  A reader that keeps the log
    // going is not waited for long: a later checkpoint does it.
    sqlite3_busy_timeout(live_, kCheckpointWaitMs);
    sqlite3_wal_checkpoint_v2(live_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return true;
  }

 private:
  static constexpr int kCheckpointWaitMs = 1000;

  bool fail(QString* error, const QString& why) {
    setError(error, QString("Novata baza ne moze da se prepise vo postoeckata: %1").arg(why));
    return false;
  }

  // One backup step; a lock that SQLite's own wait did not get is tried
  // again until kBusyTimeoutMs have passed in all.
  int step(int pages) {
    constexpr int kPollMs = 20;
    QElapsedTimer waited;
    waited.start();
    int rc = sqlite3_backup_step(backup_, pages);
    while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited.elapsed() < kBusyTimeoutMs) {
      QThread::msleep(kPollMs);
      rc = sqlite3_backup_step(backup_, pages);
    }
    return rc;
  }

  QString livePath_, standInPath_;
  sqlite3* live_ = nullptr;
  sqlite3* standIn_ = nullptr;
  sqlite3_backup* backup_ = nullptr;
};

// Row counts of every table of a database, by table name.
bool rowCounts(const QSqlDatabase& db, std::vector<std::pair<QString, qlonglong>>* out, QString* error) {
  QStringList names;
  {
    QSqlQuery q(db);
    if (!q.exec("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                "ORDER BY name")) {
      setError(error, sqlErrorText(q.lastError()));
      return false;
    }
    while (q.next()) names << q.value(0).toString();
  }
  out->clear();
  for (const QString& n : names) {
    QString quoted = n;
    quoted.replace('"', "\"\"");
    QSqlQuery q(db);
    if (!q.exec(QString("SELECT COUNT(*) FROM \"%1\"").arg(quoted)) || !q.next()) {
      setError(error, sqlErrorText(q.lastError()));
      return false;
    }
    out->emplace_back(n, q.value(0).toLongLong());
  }
  return true;
}

QString integrityOf(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!q.exec("PRAGMA integrity_check")) return sqlErrorText(q.lastError());
  QStringList lines;
  while (q.next()) lines << q.value(0).toString();
  return lines.join("; ");
}

// Tables whose rows point at the rows of a code list.  The delete of a code
// list is refused while such rows exist, as the database of the old system
// refused it.  Tables that a company database does not hold are passed over.
struct Referrer {
  const char* table;
  const char* column;
};
struct CodeListUse {
  const char* table;
  const char* key;
  std::vector<Referrer> referrers;
};

const CodeListUse& cashKindsUse() {
  static const CodeListUse u{"dVidDokBlagajna", "bldKluc", {{"dBlagajna", "blaVidDokument"}}};
  return u;
}
const CodeListUse& chartUse() {
  static const CodeListUse u{"dKplan",
                             "kplKonto",
                             {{"dNalog", "nalKonto"},
                              {"dBlagajna", "blaKonto"},
                              {"dOsnSr", "osnKonto"},
                              {"dOsnSr", "osnKontoOtpis"},
                              {"dAmort", "amoKonto"}}};
  return u;
}
const CodeListUse& statementsUse() {
  static const CodeListUse u{"dBilansi", "bilKonto", {}};
  return u;
}

// Deletes every row of a code list in one transaction.  False (with the
// message shown) when rows elsewhere still use it or the database refuses.
bool deleteAllRows(const CodeListUse& use) {
  QSqlDatabase db = bazaFirma();
  Transaction tx(db, TxMode::Immediate);
  if (!tx.ok()) {
    PrikaziGreskiBaza(kTitleGreskaBrisenje, kLabelGreskaBroj, tx.error());
    return false;
  }
  for (const Referrer& r : use.referrers) {
    // Table and column names of our own list, never typed text.
    if (!Dialect::hasColumn(db, r.table, r.column)) continue;
    const QVariant inUse =
        scalar(db, QString("SELECT 1 FROM %1 WHERE %2 IN (SELECT %3 FROM %4) LIMIT 1")
                       .arg(quoteIdent(r.table), quoteIdent(r.column), quoteIdent(use.key), quoteIdent(use.table)));
    if (inUse.isValid()) {
      msgBox(QString("Brisenjeto ne e izvrseno: podatocite od %1 se koristat vo %2 !!!").arg(use.table, r.table),
             MsgIcon::Critical, kTitleGreskaBrisenje);
      return false;
    }
  }
  QSqlQuery q = exec(db, QString("DELETE FROM %1").arg(quoteIdent(use.table)));
  if (q.lastError().isValid()) {
    const QSqlError e = q.lastError();
    q = QSqlQuery();
    PrikaziGreskiBaza(kTitleGreskaBrisenje, kLabelGreskaBroj, e);
    return false;
  }
  q = QSqlQuery();
  if (!tx.commit()) {
    PrikaziGreskiBaza(kTitleGreskaBrisenje, kLabelGreskaBroj, tx.error());
    return false;
  }
  return true;
}

// The kind as kinds compare: without its trailing blanks, its leading ones
// kept (" PS" and "PS" both name the opening balances).
bool isOpeningBalanceKind(const QString& kind) {
  const QString k = nalog::storedKind(kind);
  return k.compare("PS", Qt::CaseInsensitive) == 0 || k.compare(" PS", Qt::CaseInsensitive) == 0;
}

// Collapses the journal of the database open on `db` (see
// exportJournalForClient), in one transaction.
bool collapseJournal(const QSqlDatabase& db, QString* error) {
  QSqlDatabase d = db;
  Transaction tx(d, TxMode::Immediate);
  if (!tx.ok()) {
    setError(error, sqlErrorText(tx.error()));
    return false;
  }
  std::vector<std::pair<qlonglong, qint32>> lines;  // rowid, place in the count
  {
    QSqlQuery q(d);
    q.setForwardOnly(true);
    if (!q.exec("SELECT rowid, nalVid FROM dNalog ORDER BY nalKonto, nalPartner, rowid")) {
      setError(error, sqlErrorText(q.lastError()));
      return false;
    }
    qint32 count = 0;
    while (q.next()) {
      ++count;
      if (!isOpeningBalanceKind(q.value(1).toString())) lines.emplace_back(q.value(0).toLongLong(), count);
    }
  }
  // First the new kind and number with the line number negated, then the
  // sign turned: no two lines share a key at any step.
  {
    QSqlQuery u(d);
    if (!u.prepare("UPDATE dNalog SET nalVid = ' ', nalBroj = 1, nalStavka = ? WHERE rowid = ?")) {
      setError(error, sqlErrorText(u.lastError()));
      return false;
    }
    for (const auto& [rowid, place] : lines) {
      u.addBindValue(-static_cast<qlonglong>(place));
      u.addBindValue(rowid);
      if (!u.exec()) {
        setError(error, sqlErrorText(u.lastError()));
        return false;
      }
    }
  }
  {
    QSqlQuery q = exec(d, "UPDATE dNalog SET nalStavka = -nalStavka WHERE nalVid = ' ' AND nalBroj = 1 AND nalStavka < 0");
    if (q.lastError().isValid()) {
      setError(error, sqlErrorText(q.lastError()));
      return false;
    }
  }
  if (!tx.commit()) {
    setError(error, sqlErrorText(tx.error()));
    return false;
  }
  return true;
}

// Where a database file goes inside a backup folder: its place under the
// data root, or its bare name when it lies elsewhere.
QString placeInBackup(const QString& path) {
  const QString root = dataRoot();
  if (isInside(root, path)) return QDir(root).relativeFilePath(QFileInfo(path).absoluteFilePath());
  return QFileInfo(path).fileName();
}

}  // namespace maint

using namespace maint;

// ---- Copies of live databases ---------------------------------------------

bool checkIntegrity(const QString& path, QString* error) {
  PrivateDb p(path);
  if (!p.ok()) {
    setError(error, p.error());
    return false;
  }
  const QString result = integrityOf(p.db());
  if (result != "ok") {
    setError(error, QString("Bazata %1 e ostetena: %2").arg(path, result));
    return false;
  }
  return true;
}

bool backupDatabase(const QSqlDatabase& source, const QString& target, QString* error, bool checkCopy) {
  const QString work = workFileBeside(target, "new");
  if (!onlineCopy(source, work, error)) return false;
  // A copy that is not whole tells of the database it was copied from.
  const auto copyWhole = [&] {
    QString why;
    if (checkIntegrity(work, &why)) return true;
    setError(error, why.replace(work, source.databaseName()));
    return false;
  };
  if ((checkCopy && !copyWhole()) || !syncFile(work)) {
    if (error && error->isEmpty()) *error = QString("Kopijata ne moze da se zapise: %1").arg(target);
    removeDbFile(work);
    return false;
  }
  if (!replaceFile(work, target, error)) {
    removeDbFile(work);
    return false;
  }
  return true;
}

// ---- Journal export for a client ------------------------------------------

QString clientExportPath(const QString& companyPath) {
  const QString folder = mapLegacyPath("J:\\ZaKlienti");
  return folder + "/" + companyFileOf(companyPath);
}

bool exportJournalForClient(QString* targetOut, QString* error) {
  if (!companyOpen()) {
    setError(error, kNoCompanyText);
    return false;
  }
  const QString file = companyFileOf(firma().PatekaFirma);
  const QString target = clientExportPath(firma().PatekaFirma);
  const QString folder = QFileInfo(target).absolutePath();
  if (!isPlainFileName(file) || !isInside(folder, target)) {
    setError(error, QString("Nedozvoleno ime na datoteka: %1").arg(file));
    return false;
  }
  if (!QDir().mkpath(folder)) {
    setError(error, QString("Papkata ne moze da se napravi: %1").arg(folder));
    return false;
  }
  const QString work = workFileBeside(target, "new");
  // A company on the server is copied table by table into a new file.
  const bool copied = placeOf(firma().PatekaFirma).onServer()
                          ? onserver::copyIntoFile(firma().PatekaFirma, work, error)
                          : onlineCopy(bazaFirma(), work, error);
  if (!copied) return false;
  bool ok = false;
  {
    PrivateDb copy(work);
    if (!copy.ok()) setError(error, copy.error());
    else ok = collapseJournal(copy.db(), error);
  }
  if (ok && !syncFile(work)) {
    setError(error, QString("Kopijata ne moze da se zapise: %1").arg(work));
    ok = false;
  }
  if (ok) ok = replaceFile(work, target, error);
  if (!ok) {
    removeDbFile(work);
    return false;
  }
  if (targetOut) *targetOut = target;
  return true;
}

bool runClientExport(const BusyFn& busy) {
  QString error;
  if (busy) busy(true);
  const bool ok = exportJournalForClient(nullptr, &error);
  if (busy) busy(false);
  if (!ok) {
    msgBox(QString("Prenosot na podatocite ne uspea.\n%1").arg(error), MsgIcon::Critical);
    return false;
  }
  msgBox("Zavrsi", MsgIcon::Information);
  return true;
}

// ---- Business-unit repair -------------------------------------------------

UnitRepairResult repairBusinessUnits() {
  UnitRepairResult r;
  if (!companyOpen()) {
    r.error = kNoCompanyText;
    return r;
  }
  QSqlDatabase db = bazaFirma();
  Transaction tx(db, TxMode::Immediate);
  if (!tx.ok()) {
    r.error = sqlErrorText(tx.error());
    return r;
  }
  std::vector<access::Period> locked;
  QSqlError lockError;
  if (!access::lockedPeriods(db, locked, &lockError)) {
    r.error = sqlErrorText(lockError);
    return r;
  }
  // The lines to repair that no partner can give a unit: counted.
  {
    const QString toRepair =
        "SELECT COUNT(*) FROM dNalog n WHERE n.nalPatnik = 0 AND (n.nalKonto = '12000' OR n.nalKonto = '22000') AND ";
    const QString partner = "SELECT 1 FROM dDobkup d WHERE d.dobKluc = n.nalPartner";
    QSqlQuery q(db);
    if (!q.exec(toRepair + "NOT EXISTS (" + partner + ")") || !q.next()) {
      r.error = sqlErrorText(q.lastError());
      return r;
    }
    r.noPartner = q.value(0).toInt();
    if (!q.exec(toRepair + "EXISTS (" + partner + " AND (d.dobPatnik IS NULL OR d.dobPatnik = 0))") || !q.next()) {
      r.error = sqlErrorText(q.lastError());
      return r;
    }
    r.partnerNoUnit = q.value(0).toInt();
  }
  // Lines to repair whose partner carries a unit; the partner is found by
  // the line's partner value, a line without one finds none.
  struct Fix {
    qlonglong rowid;
    QVariant unit;
  };
  std::vector<Fix> fixes;
  {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec("SELECT n.rowid, n.nalDatum, d.dobPatnik FROM dNalog n JOIN dDobkup d ON d.dobKluc = n.nalPartner "
                "WHERE n.nalPatnik = 0 AND (n.nalKonto = '12000' OR n.nalKonto = '22000') "
                "AND d.dobPatnik IS NOT NULL AND d.dobPatnik <> 0")) {
      r.error = sqlErrorText(q.lastError());
      return r;
    }
    while (q.next()) {
      const QDate date = value::dateFromDb(q.value(1));
      if (date.isValid() &&
          std::find(locked.begin(), locked.end(), access::Period{date.year(), date.month()}) != locked.end()) {
        ++r.lockedLeftOut;
        continue;
      }
      fixes.push_back({q.value(0).toLongLong(), q.value(2)});
    }
  }
  {
    QSqlQuery u(db);
    if (!u.prepare("UPDATE dNalog SET nalPatnik = ? WHERE rowid = ?")) {
      r.error = sqlErrorText(u.lastError());
      return r;
    }
    for (const Fix& f : fixes) {
      u.addBindValue(f.unit);
      u.addBindValue(f.rowid);
      if (!u.exec()) {
        r.error = sqlErrorText(u.lastError());
        return r;
      }
    }
  }
  if (!tx.commit()) {
    r.error = sqlErrorText(tx.error());
    return r;
  }
  r.changed = static_cast<int>(fixes.size());
  r.ok = true;
  return r;
}

bool runBusinessUnitRepair(const BusyFn& busy) {
  if (busy) busy(true);
  const UnitRepairResult r = repairBusinessUnits();
  if (busy) busy(false);
  if (!r.ok) {
    if (r.error == kNoCompanyText) msgBox(kNoCompanyText, MsgIcon::None);
    else msgBox(QString("Popravkata ne e izvrsena.\n%1").arg(r.error), MsgIcon::Critical, kTitleGreskaZapisuvanje);
    return false;
  }
  msgBox(unitRepairText(r), MsgIcon::Information);
  return true;
}

QString unitRepairText(const UnitRepairResult& r) {
  QStringList notes;
  if (r.lockedLeftOut > 0) notes << QString("od meseci zabraneti za knizenje: %1").arg(r.lockedLeftOut);
  if (r.noPartner > 0) notes << QString("bez partner ili so partner koj go nema vo sifrarnikot: %1").arg(r.noPartner);
  if (r.partnerNoUnit > 0) notes << QString("partnerot nema delovna edinica: %1").arg(r.partnerNoUnit);
  const ClosingTexts texts{BulkRun::UnitRepair, kMsgUnitRepairDone, kMsgUnitRepairSome, kMsgUnitRepairNone,
                           kMsgUnitRepairNothing, kMsgUnitRepairLeftOut};
  return closingText(texts, r.changed, notes, {}, r.lockedLeftOut + r.noPartner + r.partnerNoUnit);
}

// ---- Clear-all functions --------------------------------------------------

namespace {
bool maintenanceAllowed() {
  if (firma().DozvoliKorisnik.level("dozPristap") != 4) {
    msgBox("Nemate dozvola za Pristap", MsgIcon::Information);
    return false;
  }
  if (!companyOpen()) {
    msgBox(kNoCompanyText, MsgIcon::None);
    return false;
  }
  return true;
}
}  // namespace

bool clearCashKindsAndChart() {
  if (!maintenanceAllowed()) return false;
  msgBox("Brisenjeto da bide uspesno treba da se prazni: Blagajnata, Dizivevazto, Osnovniste Sredstva !!!",
         MsgIcon::Information, "Proverete");
  if (!askYesNo("Dali navistina sakate da brisete ?")) return false;
  if (askYesNo("Dali gi brisete Vidovite KasaPrimi / KasaIsplati ?") && !deleteAllRows(cashKindsUse())) return false;
  if (askYesNo("Dali go brisete Kontniot Plan ?") && !deleteAllRows(chartUse())) return false;
  msgBox("zavrsi", MsgIcon::Information);
  return true;
}

bool clearStatementDefinitions() {
  if (!maintenanceAllowed()) return false;
  if (!askYesNo("Dali navistina sakate da brisete site mapirani bilansi ?")) return false;
  if (!deleteAllRows(statementsUse())) return false;
  msgBox("zavrsi", MsgIcon::Information);
  return true;
}

// ---- Compaction -----------------------------------------------------------

QString compactionBackupPath(const QString& companyPath) {
  return findNoCase(kFolder(), "Staro_" + companyFileOf(companyPath));
}

bool compactCompanyDatabase(QString* error, const CompactHooks& hooks) {
  if (!companyOpen()) {
    setError(error, kNoCompanyText);
    return false;
  }
  const QString untouched = "Bazata na podatoci ostanuva nepromeneta.";
  // On the server the compaction is the server's own, in place.
  if (placeOf(firma().PatekaFirma).onServer()) {
    QString why;
    if (onserver::compact(bazaFirma(), &why)) return true;
    setError(error, why + "\n" + untouched);
    return false;
  }
  const QString live = QFileInfo(firma().PatekaFirma).absoluteFilePath();
  const QString keep = compactionBackupPath(live);
  const QString work = workFileBeside(live, "compact");
  QString why;
  // Four phases: the kept copy, the compacted copy, its check, the
  // write-back.  Stopped before the write-back, the company file stays as
  // it was.
  Progress& progress = hooks.progress ? *hooks.progress : noProgress();
  progress.begin(QString::fromLatin1(kStepCompaction), 4);
  auto stopped = [&] {
    setError(error, QString::fromLatin1(kMsgStoppedNothingWritten));
    return false;
  };

  // Every other writer is held off from here to the end of the write-back;
  // readers (the session connection among them) go on.
  HeldWriteBack held(live, workFileBeside(live, "standin"));
  if (!held.hold(&why)) {
    setError(error, why + "\n" + untouched);
    return false;
  }

  // The copies are read on a connection opened under the lock: it sees the
  // file with every commit, which nobody can change until the write-back.
  PrivateDb reader(live);
  if (!reader.ok()) {
    setError(error, reader.error() + "\n" + untouched);
    return false;
  }
  // The kept copy is a page-by-page copy: it can only be as sound as the
  // live file.
  const bool liveIntact = integrityOf(reader.db()) == "ok";
  if (!backupDatabase(reader.db(), keep, &why, liveIntact)) {
    setError(error, why + "\n" + untouched);
    return false;
  }
  if (!progress.at(1)) return stopped();

  removeDbFile(work);
  {
    QSqlQuery q = exec(reader.db(), "VACUUM INTO ?", {work});
    if (q.lastError().isValid()) {
      setError(error, QString("Kompaktiranjeto ne uspea: %1\n%2").arg(sqlErrorText(q.lastError()), untouched));
      q = QSqlQuery();
      removeDbFile(work);
      return false;
    }
  }
  if (!progress.at(2)) {
    removeDbFile(work);
    return stopped();
  }
  if (hooks.beforeVerify) hooks.beforeVerify(work);

  // The compacted file must be sound and hold every row of the live one.
  bool verified = false;
  {
    std::vector<std::pair<QString, qlonglong>> before, after;
    PrivateDb check(work);
    if (!check.ok()) {
      why = check.error();
    } else if (const QString integrity = integrityOf(check.db()); integrity != "ok") {
      why = QString("Proverkata na novata baza ne uspea: %1").arg(integrity);
    } else if (!rowCounts(reader.db(), &before, &why) || !rowCounts(check.db(), &after, &why)) {
      // why is set
    } else if (before != after) {
      why = "Novata baza nema ist broj zapisi vo site tabeli.";
    } else {
      verified = true;
    }
  }
  if (!verified) {
    removeDbFile(work);
    setError(error, why + "\n" + untouched);
    return false;
  }

  if (!progress.at(3)) {
    removeDbFile(work);
    return stopped();
  }
  if (hooks.beforeWriteBack) hooks.beforeWriteBack();
  const bool written = held.writeBack(work, &why);
  removeDbFile(work);
  if (!written) {
    setError(error, why + "\n" + untouched);
    return false;
  }
  progress.at(4);
  return true;
}

bool runRepairDatabase(const CompactHooks& hooks) {
  if (!companyOpen()) {
    msgBox(kNoCompanyText, MsgIcon::None);
    return false;
  }
  if (!askYesNo("Ne ja popravajte bazata 2 i poveke pati edno po drugo !!!\nDali prodolzuvate ?")) return false;
  QString error;
  if (hooks.busy) hooks.busy(true);
  const bool ok = compactCompanyDatabase(&error, hooks);
  if (hooks.busy) hooks.busy(false);
  if (!ok && error == kMsgStoppedNothingWritten) {
    msgBox(error, MsgIcon::Information);
    return false;
  }
  if (!ok) {
    msgBox(QString("Popravkata na bazata ne uspea.\n%1").arg(error), MsgIcon::Critical);
    return false;
  }
  msgBox("zavrsi", MsgIcon::Information);
  return true;
}

QStringList keyTwins(const QSqlDatabase& db) {
  QStringList out;
  for (const schema::Table& t : schema::tables(schema::DbKind::Company)) {
    if (t.primaryKey.size() != 1) continue;
    const QString column = t.primaryKey.front();
    if (schema::columnType(t.name, column) != schema::ColType::Text) continue;
    const QString k = quoteIdent(column), table = quoteIdent(t.name);
    // Keys equal without regard to case or trailing blanks (A-Z fold, as
    // the key compares).
    const QString folded = "UPPER(RTRIM(" + k + "))";
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A table the file does not hold yet has no twins.
    if (!q.exec("SELECT " + folded + " FROM " + table + " GROUP BY " + folded + " HAVING COUNT(*) > 1")) continue;
    QStringList twins;
    while (q.next()) twins << q.value(0).toString();
    for (const QString& twin : twins) {
      QSqlQuery keys = exec(db, "SELECT " + k + " FROM " + table + " WHERE " + folded + " = ? ORDER BY " + k, {twin});
      QStringList stored;
      while (keys.next()) stored << "\"" + keys.value(0).toString() + "\"";
      out << QString("%1.%2: %3").arg(t.name, column, stored.join(", "));
    }
  }
  return out;
}

bool runRebuild(const CompactHooks& hooks) {
  if (!companyOpen()) {
    msgBox(kNoCompanyText, MsgIcon::None);
    return false;
  }
  // The repair ends the session: its windows close before it starts.
  if (!prepareSessionChange()) return false;
  QString error;
  if (hooks.busy) hooks.busy(true);
  bool ok = false;
  QString integrity;
  const QStringList twins = keyTwins(bazaFirma());
  if (placeOf(firma().PatekaFirma).onServer()) {
    integrity = onserver::integrity(bazaFirma());
    ok = onserver::rebuild(bazaFirma(), &error);
  } else {
    integrity = integrityOf(bazaFirma());
    ok = compactCompanyDatabase(&error, hooks);
  }
  if (hooks.busy) hooks.busy(false);
  if (integrity != "ok")
    msgBox(QString("Proverkata na bazata najde greski:\n%1").arg(integrity), MsgIcon::Warning);
  if (!twins.isEmpty()) msgBox(QString(kKeyTwinsText) + "\n" + twins.join("\n"), MsgIcon::Warning);
  if (!ok && error == kMsgStoppedNothingWritten) msgBox(error, MsgIcon::Information);
  else if (!ok) msgBox(QString("Popravkata na bazata ne uspea.\n%1").arg(error), MsgIcon::Critical);
  // The repair ends the session: every connection is closed and the user
  // has to start the program again.
  closeSession();
  msgBox(kMustExitText, MsgIcon::Information);
  return ok;
}

// ---- Backup of all databases ----------------------------------------------

namespace maint {

constexpr const char* kWorkPrefix = ".work-";

// Removes the work folders of backups that stopped midway: those whose lock
// no running program holds.
void removeStoppedBackups(const QString& base) {
  const QStringList work =
      QDir(base).entryList({QString(kWorkPrefix) + "*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& name : work) {
    QLockFile owner(base + "/" + name + ".lock");
    owner.setStaleLockTime(0);  // only a lock whose program has ended is stale
    if (!owner.tryLock(0)) continue;  // a backup still running
    QDir(base + "/" + name).removeRecursively();
    owner.unlock();
  }
}

// Whether two paths name one database: the same server database, or the
// same file.
bool sameDatabase(const QString& a, const QString& b) {
  const DbPlace pa = placeOf(a), pb = placeOf(b);
  if (pa.onServer() || pb.onServer()) return pa.onServer() && pb.onServer() && pa.database == pb.database;
  return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Puts the folder `from` in the place of the new folder `to`.
bool renameFolder(const QString& from, const QString& to, QString* error) {
  std::error_code ec;
  std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                          std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
  if (ec) {
    setError(error, QString("Papkata %1 ne moze da se preimenuva: %2").arg(from, QString::fromStdString(ec.message())));
    return false;
  }
  syncFolderOf(to);
  return true;
}

}  // namespace maint

bool backupAllDatabases(QString* folderOut, QString* error, const BackupHooks& hooks, QStringList* leftOutOut,
                        int* copiedOut) {
  if (leftOutOut) leftOutOut->clear();
  if (copiedOut) *copiedOut = 0;
  // The session connections may be closed (after a repair): the files are
  // then read on connections of our own.
  const QString company = firma().PatekaFirma;
  if (company.isEmpty() || (!placeOf(company).onServer() && !QFileInfo::exists(company))) {
    setError(error, kNoCompanyText);
    return false;
  }
  // A server that does not answer (or has lost the database) is told as such.
  if (QString why; placeOf(company).onServer() && !databaseExists(company, &why)) {
    setError(error, why);
    return false;
  }
  const QString base = kFolder() + "/Backup";
  if (!QDir().mkpath(base)) {
    setError(error, QString("Papkata ne moze da se napravi: %1").arg(base));
    return false;
  }
  removeStoppedBackups(base);

  // A dated name no other backup has taken, and its work folder, owned
  // through its lock file from before it exists until it is renamed.
  const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
  QString name = stamp;
  std::unique_ptr<QLockFile> owner;
  for (int n = 2;; ++n) {
    const QString work = base + "/" + kWorkPrefix + name;
    if (!QFileInfo::exists(base + "/" + name) && !QFileInfo::exists(work)) {
      owner = std::make_unique<QLockFile>(work + ".lock");
      owner->setStaleLockTime(0);
      if (owner->tryLock(0) && !QFileInfo::exists(work)) break;
      owner.reset();
    }
    name = QString("%1-%2").arg(stamp).arg(n);
  }
  const QString work = base + "/" + kWorkPrefix + name;
  const QString folder = base + "/" + name;
  if (!QDir().mkpath(work)) {
    setError(error, QString("Papkata ne moze da se napravi: %1").arg(work));
    return false;
  }

  struct Source {
    QSqlDatabase session;  // the session's connection, when open
    QString path;
    bool needed = true;  // without it there is no backup; the others are told when left out
  };
  std::vector<Source> sources = {
      {bazaFirma(), firma().PatekaFirma},
      {bazaPristap(), rightsDbPath()},
      {bazaNaslov(), naslovDbPath()},
      {QSqlDatabase(), vevezaDbPath()},
  };
  // Every other database of every year: the other companies of the open
  // company's year and of the other years, their warehouse databases and
  // the templates of the common code lists, each at its place.
  {
    QStringList others;
    if (!rootYearDatabases(&others, error)) {
      QDir(work).removeRecursively();
      return false;
    }
    for (const QString& path : others)
      if (!sameDatabase(path, company)) sources.push_back({QSqlDatabase(), path, false});
  }
  bool ok = true;
  QStringList leftOut;
  int copiedCount = 0;
  // A database at a time; stopped between two, the work folder goes and no
  // backup is left that looks complete.
  Progress& progress = hooks.progress ? *hooks.progress : noProgress();
  progress.begin(QString::fromLatin1(kStepBackup), qint64(std::size(sources)));
  qint64 done = 0;
  for (const Source& s : sources) {
    if (!progress.at(done++)) {
      setError(error, QString::fromLatin1(kMsgStoppedNothingWritten));
      ok = false;
      break;
    }
    const QString target = work + "/" + placeInBackup(s.path);
    QString why;
    QString written = target;
    bool copied = false;
    if (placeOf(s.path).onServer()) {
      // A database of the server goes in as the server's archive of it.
      written = QFileInfo(target).path() + "/" + QFileInfo(target).completeBaseName() + ".dump";
      copied = onserver::dumpDatabase(s.path, written, &why);
    } else if (s.session.isValid() && s.session.isOpen()) {
      copied = backupDatabase(s.session, target, &why);
    } else if (QFileInfo::exists(s.path)) {
      PrivateDb p(s.path);
      copied = p.ok() ? backupDatabase(p.db(), target, &why) : (why = p.error(), false);
    } else {
      continue;
    }
    if (!copied && s.needed) {
      setError(error, why);
      ok = false;
      break;
    }
    if (!copied) {
      // Each line names the database left out.
      leftOut << (why.contains(shownName(s.path)) ? why : QString("%1: %2").arg(shownName(s.path), why));
      continue;
    }
    ++copiedCount;
    if (hooks.afterFile) hooks.afterFile(written);
  }
  // Every copy is whole and checked: only now does the folder get its name.
  if (ok) progress.at(done);
  if (ok) ok = renameFolder(work, folder, error);
  if (!ok) {
    QDir(work).removeRecursively();
    return false;
  }
  if (folderOut) *folderOut = folder;
  if (leftOutOut) *leftOutOut = leftOut;
  if (copiedOut) *copiedOut = copiedCount;
  return true;
}

QString protectClosing(const BackupOutcome& o) {
  // Without a backup nothing went in: the one reason why.
  if (!o.ok) return closingText(kProtectClosing, 0, {}, o.error, 1);
  const QString where =
      o.leftOut.isEmpty() ? QString() : QString(kMsgProtectLeftOut).arg(QDir::toNativeSeparators(o.folder));
  return closingText(kProtectClosing, o.copied, o.leftOut, where);
}

bool runProtect(const BusyFn& busy, Progress& progress) {
  BackupOutcome o;
  if (busy) busy(true);
  BackupHooks hooks;
  hooks.progress = &progress;
  o.ok = backupAllDatabases(&o.folder, &o.error, hooks, &o.leftOut, &o.copied);
  if (busy) busy(false);
  if (!o.ok) {
    // No company open, or the user stopped it: no run to close.
    if (o.error == kNoCompanyText) msgBox(kNoCompanyText, MsgIcon::None);
    else if (o.error == kMsgStoppedNothingWritten) msgBox(o.error, MsgIcon::Information, kTitleProtect);
    else msgBox(protectClosing(o), MsgIcon::Critical, kTitleProtect);
    return false;
  }
  msgBox(protectClosing(o), o.leftOut.isEmpty() ? MsgIcon::Information : MsgIcon::Warning, kTitleProtect);
  return true;
}

}  // namespace dx::app
