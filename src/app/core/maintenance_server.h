#pragma once
// The ways of the maintenance functions (maintenance.h) for databases that
// lie on the office's server (common/core/server.h).  The maintenance
// functions take these ways by one early test of where the database lies;
// the questions and messages around them are the same on both engines.
#include <QSqlDatabase>
#include <QString>

namespace dx::app::onserver {

// The server's own compaction of the database open on `db`: VACUUM ANALYZE.
// Other stations keep working meanwhile; no row is touched.
bool compact(const QSqlDatabase& db, QString* error);

// The check of the repair window: every table the database should hold has
// its columns, and every table reads through to its last row (a damaged
// page fails the read).  "ok", or what is wrong.
QString integrity(const QSqlDatabase& db);

// The rebuild of the repair window: every index of the program's tables
// rebuilt (REINDEX of their schema), then the compaction.
bool rebuild(const QSqlDatabase& db, QString* error);

// Writes the archive (pg_dump, custom format) of the server database the
// program names by `path` into the new file `target`, and reads it through
// (pg_restore) before it counts as written.  On failure `target` is removed.
bool dumpDatabase(const QString& path, const QString& target, QString* error);

// Copies the database the program names by `path` (a company database on
// the server) into the new SQLite file `target`: every table with every row
// in its stored order, read in one snapshot, so that the copy is the
// database as it was at one moment.  The copy keeps the plain rollback
// journal: one whole file.  On failure `target` is removed.
bool copyIntoFile(const QString& path, const QString& target, QString* error);

}  // namespace dx::app::onserver
