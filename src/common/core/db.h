#pragma once
// Opening SQLite databases through Qt SQL, and small query helpers that
// always bind their values.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "common/core/transaction.h"

namespace dx {

// Milliseconds one running copy waits for another that holds a write lock.
inline constexpr int kBusyTimeoutMs = 10000;

struct DbOpenResult {
  bool ok = false;
  QString error;  // Macedonian text for the user when !ok
};

// Opens (or re-opens) the named connection on an existing database file.
// Refuses a missing file and a file that is not an SQLite database.
DbOpenResult openDatabase(const QString& connectionName, const QString& path);

// Closes and removes the named connection.
void closeDatabase(const QString& connectionName);

// True when the file exists and starts with the SQLite header.
bool isSqliteFile(const QString& path);

// Runs one statement with bound values. Returns the executed query; on
// failure query.lastError() is set.
QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Runs one statement with bound values on `q`, forward only (a read keeps
// its rows in `q`).  False with *error set (when given) on failure.
bool execInto(QSqlQuery& q, const QString& sql, const QVariantList& values = {}, QSqlError* error = nullptr);

// The quoted SQL form of an identifier (a table or column name read from a
// template or a definition; never typed text).
QString quoteIdent(const QString& name);

// First column of the first row, or an invalid QVariant.
QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// A database error in the form the error report shows it.
struct DbError {
  qlonglong number = 0;
  QString description;
};
DbError toDbError(const QSqlError& e);

}  // namespace dx
