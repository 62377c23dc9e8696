#include "server_trace.h"

#include <QFile>
#include <QSqlDriver>
#include <libpq-fe.h>

namespace dxtest {

ServerTrace::ServerTrace(const QSqlDatabase& db) {
  const QSqlDriver* driver = db.driver();
  if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL) return;
  conn_ = *static_cast<PGconn* const*>(driver->handle().constData());
  path_ = dir_.filePath("trace.txt");
  file_ = std::fopen(QFile::encodeName(path_).constData(), "w");
  if (!conn_ || !file_) return;
  PQtrace(static_cast<PGconn*>(conn_), file_);
  PQsetTraceFlags(static_cast<PGconn*>(conn_), PQTRACE_SUPPRESS_TIMESTAMPS);
}

ServerTrace::~ServerTrace() { stop(); }

bool ServerTrace::stop() {
  if (!file_) return !sent_.isEmpty() || answered_ > 0;
  if (conn_) PQuntrace(static_cast<PGconn*>(conn_));
  std::fclose(file_);
  file_ = nullptr;
  QFile f(path_);
  if (!conn_ || !f.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& row : f.readAll().split('\n')) {
    const QList<QByteArray> fields = row.split('\t');
    if (fields.size() < 4) continue;
    if (fields[0] == "F" && (fields[2] == "Query" || fields[2] == "Parse"))
      sent_ << QString::fromUtf8(fields.mid(3).join(' ')).trimmed();
    // A statement prepared earlier, run by its name: "Bind <name>".
    if (fields[0] == "F" && fields[2] == "Bind") {
      const QList<QByteArray> words = fields.mid(3).join(' ').trimmed().split(' ');
      if (words.size() > 1 && words[1] != "\"\"") sent_ << "Bind " + QString::fromUtf8(words[1]);
    }
    if (fields[0] == "B" && fields[2] == "ReadyForQuery") ++answered_;
  }
  return true;
}

}  // namespace dxtest
