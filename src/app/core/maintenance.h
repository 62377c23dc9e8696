#pragma once
// Maintenance around the open company database: the journal export for a
// client, the business-unit repair of partner journal lines, the clear-all
// functions of the help window, the compaction of the company database and
// the backup of all databases.
//
// Every function works on the session connections (dx::bazaFirma() and the
// others) and the session state (dx::firma()).  The run* functions carry the
// whole dialogue with the user through dx::msgBox; the others only do the
// work and return an error text.
//
// Files are never replaced in place: a new file is written beside its place,
// checked, and then renamed over the old one, so a failure at any step
// leaves the earlier file as it was.
//
// A company or rights database on the office's server (common/core/server.h)
// takes the server's ways (maintenance_server.h): the compaction is the
// server's VACUUM ANALYZE, the backup holds the server's archives of them,
// the client export is an SQLite file copied from the server.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/core/closing_text.h"
#include "common/core/progress.h"

namespace dx::app {

// ---- Copies of live databases ---------------------------------------------

// Copies the database open on `source` into `target` with SQLite's online
// backup.  The copy is written beside the target, checked (integrity check)
// and then put in the target's place, replacing an earlier file only then.
// `source` stays open and usable.  `checkCopy` false skips the integrity
// check (a copy of a damaged database).
bool backupDatabase(const QSqlDatabase& source, const QString& target, QString* error = nullptr,
                    bool checkCopy = true);

// "ok" from PRAGMA integrity_check on the file at `path` (opened on a
// private connection).
bool checkIntegrity(const QString& path, QString* error = nullptr);

// ---- Journal export for a client ------------------------------------------

// <root>/J/ZaKlienti/<company file>.
QString clientExportPath(const QString& companyPath);

// Copies the open company database to clientExportPath() and collapses the
// copy's journal: every line whose kind is neither "PS" nor " PS" gets the
// kind " ", the number 1 and as line number its place in the order of
// account and partner (the opening-balance lines keep theirs but use up
// their places).  The company database and its session connection are left
// as they were.
bool exportJournalForClient(QString* target = nullptr, QString* error = nullptr);
// The same with the user's messages ("Zavrsi" on success).  `busy` is told
// true when the work starts and false when it ends (the wait pointer).
using BusyFn = std::function<void(bool)>;
bool runClientExport(const BusyFn& busy = {});

// ---- Business-unit repair -------------------------------------------------

struct UnitRepairResult {
  bool ok = false;
  int changed = 0;        // lines that got a business unit
  int lockedLeftOut = 0;  // lines left as they were because their month is locked
  int noPartner = 0;      // lines left without a partner, or with one missing from the register
  int partnerNoUnit = 0;  // lines left because their partner carries no unit
  QString error;
};
// Lines on the accounts 12000 and 22000 with business unit 0 get the unit
// of their partner in the partner register.  Lines without a partner, with a
// partner missing from the register or carrying no unit keep 0; lines dated
// in a month locked for posting are left out; each kind is counted.
UnitRepairResult repairBusinessUnits();
// The closing message: "prevzemanjeto 1 zavrsi uspesno !" over a run that
// repaired every line it found; else how many of how many, or why none;
// then the lines left, counted by reason.
inline constexpr const char* kMsgUnitRepairDone = "prevzemanjeto 1 zavrsi uspesno !";
inline constexpr const char* kMsgUnitRepairSome = "Popraveni stavki: %1 od %2";
inline constexpr const char* kMsgUnitRepairNone = "Nitu edna stavka ne e popravena.";
inline constexpr const char* kMsgUnitRepairNothing =
    "Nema stavki na kontata 12000 i 22000 bez delovna edinica: nisto ne e popraveno.";
inline constexpr const char* kMsgUnitRepairLeftOut = "Ne se popraveni stavkite:";
QString unitRepairText(const UnitRepairResult& r);
// The same with the user's messages.
bool runBusinessUnitRepair(const BusyFn& busy = {});

// ---- Clear-all functions of the help window -------------------------------

// Empties the cash document kinds and/or the chart of accounts after the
// three questions.  Returns true when the closing "zavrsi" was shown.
bool clearCashKindsAndChart();
// Empties the financial-statement definitions after one question.
bool clearStatementDefinitions();

// ---- Compaction -----------------------------------------------------------

// <root>/K/Staro_<company file>: the copy kept by each compaction.
QString compactionBackupPath(const QString& companyPath);

struct CompactHooks {
  // Runs on the compacted file before it is checked (tests use it to spoil
  // the file).
  std::function<void(const QString& compactedPath)> beforeVerify;
  // Told true when the work starts (after the questions) and false when it
  // ends: the window shows the wait pointer in between.
  BusyFn busy;
  // Runs after the check, just before the compacted pages are written
  // back, while other writers are still held off (tests try to write there).
  std::function<void()> beforeWriteBack;
  // Learns of each phase (the kept copy, the compacted copy, its check, the
  // write-back); stopped before the write-back, the file stays as it was
  // and the error is kMsgStoppedNothingWritten.
  Progress* progress = nullptr;
};
inline constexpr const char* kStepCompaction = "Kompaktiranje na bazata";

// Compacts the open company database: keeps a copy in
// compactionBackupPath(), writes the compacted database beside the company
// file, checks it (integrity check, same tables, same row count per table)
// and only then writes its pages into the company file, as one transaction
// that every open connection (the session's, other copies') sees.  Other
// writers wait from before the copy to the end of the write-back, so no
// change they commit is written over; a writer that keeps the file past the
// busy timeout before it starts refuses it as busy (kDbTextBusy).  The file
// is left in WAL mode.  On failure the company file is left untouched and
// the session connection open.
// A company on the server is compacted in place by the server (VACUUM
// ANALYZE; the hooks other than `busy` are not called).
bool compactCompanyDatabase(QString* error = nullptr, const CompactHooks& hooks = {});

// "popravi ja bazata" of the help window: the question, then the compaction.
bool runRepairDatabase(const CompactHooks& hooks = {});
// "popravi" of the repair window: integrity check of the open company
// database, then the compaction; then every session connection is closed
// and the user is told to leave the program (kMustExitText).  On the
// server the check reads every table through and the repair rebuilds every
// index before the compaction.  The check names the codes a code list
// holds twice (keyTwins), which the repair leaves for the user to mend.
bool runRebuild(const CompactHooks& hooks = {});

// The codes of the company's code lists stored twice, once with trailing
// blanks, as an earlier build let them in ("74002" and "74002 "): a line
// per code, naming the table, its key column and the keys as stored.
QStringList keyTwins(const QSqlDatabase& db);
inline constexpr const char* kKeyTwinsText = "Sifri vneseni poveke pati, so prazni mesta na krajot:";

// ---- Backup of all databases ----------------------------------------------

struct BackupHooks {
  // Runs after each database is copied and checked in the work folder
  // (tests stop the program there).
  std::function<void(const QString& copy)> afterFile;
  // Learns of each database copied; stopped between two, no backup is left
  // and the error is kMsgStoppedNothingWritten.
  Progress* progress = nullptr;
};
inline constexpr const char* kStepBackup = "Zastita na bazite na podatoci";

// Copies every database into <root>/K/Backup/<yyyyMMdd-HHmmss>/, each at
// its place under the data root: the open company, the rights database,
// this workstation's report-parameter and year databases, and every other
// database of every year (rootYearDatabases(): the other companies of the
// open company's year and of every other year, their warehouse databases,
// the templates of the common code lists).  The copies are written into a
// work folder <root>/K/Backup/.work-<yyyyMMdd-HHmmss>, each checked
// (integrity check), and the folder gets its dated name only when every
// copy in it is whole: a backup stopped midway never leaves a folder that
// looks complete.  Without a copy of the open company or of the rights,
// report-parameter or year database there is no backup (false, *error
// says why); another database that cannot be copied (damaged, held past
// the wait) is left out and named in *leftOut, a line "<database>: <why>"
// each, and the others go in.  The work folders of stopped backups are
// removed by the next backup; the work folder of a backup still running in
// another copy is left alone (a lock file beside it, .work-<stamp>.lock,
// tells which).  A database on the server goes in as its pg_dump archive
// (custom format) at its place with the suffix ".dump" (K/2013/abc.dump,
// K/Pristap.dump), read through by pg_restore before it counts as written;
// on the server the other databases are those of the office's prefix,
// whatever year.
// `copied`, when given, learns how many databases went in.
bool backupAllDatabases(QString* folder = nullptr, QString* error = nullptr, const BackupHooks& hooks = {},
                        QStringList* leftOut = nullptr, int* copied = nullptr);
inline constexpr const char* kTitleProtect = "Zastita na podatoci";
// The closing of a backup: "Zastitata na podatocite zavrsi" only when
// every database went in; else how many of how many, its folder and the
// databases left out, or that there is no backup and why.
inline const ClosingTexts kProtectClosing{BulkRun::Backup, "Zastitata na podatocite zavrsi", "Zastiteni bazi: %1 od %2",
                                          "Zastitata na podatocite ne uspea.", "Nitu edna baza ne e zastitena.",
                                          "Slednite bazi ne mozat da se kopiraat:"};
// %1 the folder of a backup that left databases out.
inline constexpr const char* kMsgProtectLeftOut = "Zastitata e zapisana vo %1.";
struct BackupOutcome {
  bool ok = false;
  QString folder;
  QString error;        // why there is no backup
  QStringList leftOut;  // a line per database left out
  int copied = 0;
};
QString protectClosing(const BackupOutcome& outcome);
// "za{titi" of the backup window.
bool runProtect(const BusyFn& busy = {}, Progress& progress = noProgress());

// Message texts shared by the maintenance windows.
inline constexpr const char* kNoCompanyText = "Molam prvo odberete baza na podatoci";
inline constexpr const char* kMustExitText = "Zadolzitelno izlezete od programot !!! ";

}  // namespace dx::app
