#include "common/core/db/file_values.h"

#include <QSqlDriver>
#include <QSqlResult>

#include <sqlite3.h>

#include "common/core/db/bound_values.h"

namespace dx::file_values {

sqlite3* handleOf(const QSqlDatabase& db) {
  const QSqlDriver* driver = db.driver();
  if (!driver || !db.isOpen()) return nullptr;
  const QVariant h = driver->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(h.constData());
}

sqlite3_stmt* statementOf(const QSqlQuery& q) {
  const QSqlResult* r = q.result();
  if (!r) return nullptr;
  const QVariant h = r->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0) return nullptr;
  return *static_cast<sqlite3_stmt* const*>(h.constData());
}

int bind(sqlite3_stmt* stmt, const QVariantList& params, int first) {
  for (int at = 0; at < params.size(); ++at) {
    const QVariant& v = params[at];
    const int i = at + first - 1;
    int rc = SQLITE_OK;
    if (bound_values::boundNull(v)) {
      rc = sqlite3_bind_null(stmt, i + 1);
    } else {
      switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::Bool:
          rc = sqlite3_bind_int(stmt, i + 1, v.toInt());
          break;
        case QMetaType::Double:
          rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
          break;
        case QMetaType::UInt:
        case QMetaType::LongLong:
          rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
          break;
        case QMetaType::QString: {
          const QString* s = static_cast<const QString*>(v.constData());
          rc = sqlite3_bind_text16(stmt, i + 1, s->utf16(), static_cast<int>(s->size() * sizeof(QChar)),
                                   SQLITE_STATIC);
          break;
        }
        default: {
          // As text, in the form QVariant gives it (a date as yyyy-MM-dd).
          const QString s = v.toString();
          rc = sqlite3_bind_text16(stmt, i + 1, s.utf16(), static_cast<int>(s.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
        }
      }
    }
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

QVariant read(sqlite3_stmt* stmt, int c) {
  switch (sqlite3_column_type(stmt, c)) {
    case SQLITE_INTEGER:
      return QVariant(static_cast<qint64>(sqlite3_column_int64(stmt, c)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(stmt, c));
    case SQLITE_NULL:
      return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
      return QVariant(
          QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)), sqlite3_column_bytes(stmt, c)));
    default:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                        sqlite3_column_bytes(stmt, c)));
  }
}

QSqlError error(sqlite3* file, const char* what, QSqlError::ErrorType type) {
  return QSqlError(QString::fromLatin1(what), QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(file))), type,
                   QString::number(sqlite3_extended_errcode(file)));
}

namespace {

// The first value of `sql`'s first row as a number; -1 when there is none.
int pragmaValue(sqlite3* file, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(file, sql, -1, &s, nullptr) != SQLITE_OK) return -1;
  int out = -1;
  if (sqlite3_step(s) == SQLITE_ROW) {
    if (sqlite3_column_type(s, 0) == SQLITE_INTEGER) out = sqlite3_column_int(s, 0);
    else if (sqlite3_column_type(s, 0) == SQLITE_TEXT)
      out = qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal") == 0 ? 1 : 0;
  }
  sqlite3_finalize(s);
  return out;
}

constexpr int kNormal = 1;

}  // namespace

ScratchCommits::ScratchCommits(const QSqlDatabase& db) {
  sqlite3* file = handleOf(db);
  if (!file || sqlite3_get_autocommit(file) == 0) return;
  if (pragmaValue(file, "PRAGMA journal_mode") != 1) return;  // WAL only
  const int before = pragmaValue(file, "PRAGMA synchronous");
  if (before <= kNormal) return;  // OFF or NORMAL already
  if (sqlite3_exec(file, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) return;
  file_ = file;
  before_ = before;
}

ScratchCommits::~ScratchCommits() {
  if (!file_) return;
  const QByteArray sql = "PRAGMA synchronous = " + QByteArray::number(before_);
  sqlite3_exec(file_, sql.constData(), nullptr, nullptr, nullptr);
}

}  // namespace dx::file_values
