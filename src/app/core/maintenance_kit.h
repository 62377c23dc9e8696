#pragma once
// Small pieces both ways of the maintenance functions use (maintenance.cpp
// for files, maintenance_server.cpp for the office's server).
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QUuid>

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"

namespace dx::app::maint {

inline void setError(QString* out, const QString& text) {
  if (out) *out = text;
}

// An error of the database as the maintenance messages show it: its number
// and description.
inline QString sqlErrorText(const QSqlError& e) {
  const DbError d = toDbError(e);
  return QString("%1%2 - %3").arg(kLabelGreskaBroj).arg(d.number).arg(d.description);
}

// Removes a database file with the side files SQLite may have left.
inline void removeDbFile(const QString& path) {
  QFile::remove(path);
  QFile::remove(path + "-journal");
  QFile::remove(path + "-wal");
  QFile::remove(path + "-shm");
}

// A connection name of our own, closed and removed when it goes out of
// scope.
class OwnConnection {
 public:
  explicit OwnConnection(const QString& kind)
      : name_("dx_" + kind + "_" + QUuid::createUuid().toString(QUuid::Id128)) {}
  ~OwnConnection() { closeDatabase(name_); }
  OwnConnection(const OwnConnection&) = delete;
  OwnConnection& operator=(const OwnConnection&) = delete;
  const QString& name() const { return name_; }
  QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

 private:
  QString name_;
};

// An own connection opened as it is made, by `open` given its name (an
// openDatabase of db.h): whether it opened, and the text why not.
class OpenedConnection : public OwnConnection {
 public:
  template <typename Open>
  OpenedConnection(const QString& kind, Open open) : OwnConnection(kind) {
    const DbOpenResult r = open(name());
    ok_ = r.ok;
    error_ = r.error;
  }
  bool ok() const { return ok_; }
  const QString& error() const { return error_; }

 private:
  bool ok_ = false;
  QString error_;
};

}  // namespace dx::app::maint
