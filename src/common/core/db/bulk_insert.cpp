#include "common/core/db/bulk_insert.h"

#include <QSqlQuery>
#include <algorithm>
#include <optional>

#include <sqlite3.h>

#include "common/core/db/db.h"
#include "common/core/db/file_values.h"

namespace dx {

class BulkInsert::Writer {
 public:
  virtual ~Writer() = default;
  virtual bool add(const QVariantList& row, QSqlError* error) = 0;
  virtual bool flush(QSqlError* error) = 0;
};

namespace {

QString insertHead(const QString& table, const QStringList& columns) {
  QStringList quoted;
  for (const QString& c : columns) quoted << quoteIdent(c);
  return QString("INSERT INTO %1 (%2) VALUES ").arg(quoteIdent(table), quoted.join(", "));
}

QString oneRowMarks(int width) { return "(" + QStringList(width, "?").join(", ") + ")"; }

// A file: the row's statement stepped straight through SQLite.
class FileWriter : public BulkInsert::Writer {
 public:
  FileWriter(sqlite3* file, const QString& sql) : file_(file) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(file_, text.constData(), static_cast<int>(text.size()), &stmt_, nullptr) != SQLITE_OK) {
      prepareError_ = file_values::error(file_, "Unable to execute statement", QSqlError::StatementError);
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
    }
  }
  ~FileWriter() override { sqlite3_finalize(stmt_); }

  bool add(const QVariantList& row, QSqlError* error) override {
    if (!stmt_) {
      *error = prepareError_;
      return false;
    }
    // The texts are bound without a copy: `row` outlives the step.
    int rc = file_values::bind(stmt_, row);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt_);
    const bool ok = rc == SQLITE_DONE;
    if (!ok) *error = file_values::error(file_, "Unable to fetch row", QSqlError::StatementError);
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return ok;
  }
  bool flush(QSqlError*) override { return true; }

 private:
  sqlite3* file_;
  sqlite3_stmt* stmt_ = nullptr;
  QSqlError prepareError_;
};

// Any other connection: many rows a statement, the full batch prepared once.
class BatchWriter : public BulkInsert::Writer {
 public:
  // Bound values a statement: a server parses many values as fast, and the
  // rows cross the network in fewer requests (its limit is 65,535 values).
  static constexpr int kValuesPerStatement = 20000;

  BatchWriter(const QSqlDatabase& db, const QString& table, const QStringList& columns)
      : db_(db),
        head_(insertHead(table, columns)),
        oneRow_(oneRowMarks(static_cast<int>(columns.size()))),
        perStatement_(std::max(1, kValuesPerStatement / std::max(1, static_cast<int>(columns.size())))) {}

  bool add(const QVariantList& row, QSqlError* error) override {
    batch_ += row;
    if (++held_ < perStatement_) return true;
    return flush(error);
  }
  bool flush(QSqlError* error) override {
    if (held_ == 0) return true;
    QSqlQuery partial(db_);
    QSqlQuery* q = &partial;
    if (held_ == perStatement_) {
      // Inside the caller's transaction the connection is not opened anew,
      // so the statement prepared once stays good for every batch.
      if (!full_) {
        full_.emplace(db_);
        if (!full_->prepare(statement(held_))) {
          *error = statementError(*full_);
          full_.reset();
          return false;
        }
      }
      q = &*full_;
    } else if (!partial.prepare(statement(held_))) {
      *error = statementError(partial);
      return false;
    }
    for (int i = 0; i < batch_.size(); ++i) q->bindValue(i, batch_.at(i));
    batch_.clear();
    held_ = 0;
    if (!q->exec()) {
      *error = statementError(*q);
      return false;
    }
    return true;
  }

 private:
  QString statement(int rows) const { return head_ + QStringList(rows, oneRow_).join(", "); }

  QSqlDatabase db_;
  QString head_;
  QString oneRow_;
  int perStatement_;
  QVariantList batch_;
  int held_ = 0;
  std::optional<QSqlQuery> full_;
};

}  // namespace

BulkInsert::BulkInsert(const QSqlDatabase& db, const QString& table, const QStringList& columns) {
  if (sqlite3* file = file_values::handleOf(db))
    writer_ = std::make_unique<FileWriter>(file, insertHead(table, columns) + oneRowMarks(static_cast<int>(columns.size())));
  else
    writer_ = std::make_unique<BatchWriter>(db, table, columns);
}

BulkInsert::~BulkInsert() = default;

bool BulkInsert::add(const QVariantList& row) {
  if (error_.isValid()) return false;
  if (!writer_->add(row, &error_)) return false;
  ++rows_;
  return true;
}

bool BulkInsert::flush() { return !error_.isValid() && writer_->flush(&error_); }

}  // namespace dx
