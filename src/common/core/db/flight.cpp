#include "common/core/db/flight.h"

#include <QDate>
#include <QHash>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <libpq-fe.h>

#include "common/core/db/bound_values.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/kept.h"
#include "common/core/db/write_note.h"

namespace dx {

namespace db_detail {
QSqlError lostError(const QString& text);
PGconn* clientOf(const QSqlDatabase& db);
}  // namespace db_detail

namespace flight_detail {

using bound_values::boundNull;
using bound_values::numbered;
using bound_values::plainValue;
using bound_values::serverText;

// The values of a statement as the server is sent them: each its text,
// kept in `texts` while the statement goes out, or null.
std::vector<const char*> serverValues(const QVariantList& params, std::vector<QByteArray>* texts) {
  std::vector<const char*> values;
  values.reserve(static_cast<size_t>(params.size()));
  texts->reserve(static_cast<size_t>(params.size()));
  for (const QVariant& v : params) {
    if (boundNull(v)) {
      texts->emplace_back();
      values.push_back(nullptr);
    } else {
      texts->push_back(serverText(v));
      values.push_back(texts->back().constData());
    }
  }
  return values;
}

// A value of a server's result as Qt's driver makes it of the column's type.
QVariant valueOf(const PGresult* r, int row, int c) {
  const Oid type = PQftype(r, c);
  QMetaType meta = QMetaType::fromType<QString>();
  switch (type) {
    case 16: meta = QMetaType::fromType<bool>(); break;
    case 20: meta = QMetaType::fromType<qlonglong>(); break;
    case 21: case 23: case 26: case 24: case 28: case 29: meta = QMetaType::fromType<int>(); break;
    case 700: case 701: case 1700: meta = QMetaType::fromType<double>(); break;
    case 1082: meta = QMetaType::fromType<QDate>(); break;
    default: break;
  }
  if (PQgetisnull(r, row, c)) return QVariant(meta);
  const char* v = PQgetvalue(r, row, c);
  const int n = PQgetlength(r, row, c);
  switch (meta.id()) {
    case QMetaType::Bool: return QVariant(v[0] == 't');
    case QMetaType::Int: return QVariant(atoi(v));
    case QMetaType::LongLong:
      if (v[0] == '-') return QVariant(QByteArray::fromRawData(v, n).toLongLong());
      return QVariant(QByteArray::fromRawData(v, n).toULongLong());
    case QMetaType::Double: {
      bool ok = false;
      const double d = QByteArray::fromRawData(v, n).toDouble(&ok);
      return ok ? QVariant(d) : QVariant();
    }
    case QMetaType::QDate: return QVariant(QDate::fromString(QString::fromLatin1(v, n), Qt::ISODate));
    default: return QVariant(QString::fromUtf8(v, n));
  }
}

QSqlError serverError(PGconn* conn, const PGresult* r) {
  const QString text = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn));
  if (PQstatus(conn) == CONNECTION_BAD) return db_detail::lostError(text);
  const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  return QSqlError(QStringLiteral("QPSQL: Unable to create query"), text, QSqlError::StatementError,
                   state ? QString::fromLatin1(state) : QString());
}

}  // namespace flight_detail

namespace fd = flight_detail;

Flight::Flight(QSqlDatabase db) : db_(std::move(db)) {}

int Flight::add(const QString& sql, const QVariantList& params) {
  writenote::note(db_, sql);
  statements_.push_back({sql, params});
  return static_cast<int>(statements_.size()) - 1;
}

bool Flight::inOneRequest(const QSqlDatabase& db, bool outsideTransaction) {
  PGconn* conn = db.isOpen() ? db_detail::clientOf(db) : nullptr;
  if (!conn || PQstatus(conn) != CONNECTION_OK || PQpipelineStatus(conn) != PQ_PIPELINE_OFF || PQisBusy(conn))
    return false;
  const PGTransactionStatusType t = PQtransactionStatus(conn);
  return t == PQTRANS_IDLE || (t == PQTRANS_INTRANS && !outsideTransaction);
}

bool Flight::finish(QSqlError* error) const {
  for (const Answer& a : answers_)
    if (a.error.isValid()) {
      if (error) *error = a.error;
      return false;
    }
  return true;
}

bool Flight::run(QSqlError* error) {
  if (answers_.size() == statements_.size()) return finish(error);
  QSqlError lead;
  if (!inOneRequest(db_) || !runInOneRequest({}, &lead)) runOneByOne();
  return finish(error);
}

void Flight::runOneByOne() {
  const size_t from = answers_.size();
  answers_.resize(statements_.size());
  const QSqlError* stopped = nullptr;
  for (size_t i = from; i < statements_.size(); ++i) {
    Answer& a = answers_[i];
    if (stopped) {
      a.error = *stopped;
      continue;
    }
    // A file's statement runs straight through SQLite.
    if (FileAnswer f; runKeptOnFile(db_, statements_[i].sql, statements_[i].params, &f)) {
      a.rows = std::move(f.rows);
      a.affected = f.affected;
      if ((a.error = f.error).isValid()) {
        a.failed = true;
        stopped = &a.error;
      }
      continue;
    }
    KeptQuery q = runKept(db_, statements_[i].sql, statements_[i].params, &a.error);
    if (a.error.isValid() || !q) {
      a.failed = true;
      stopped = &a.error;
      continue;
    }
    if (q->isSelect()) {
      const int columns = q->record().count();
      while (q->next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) row << q->value(c);
        a.rows.push_back(std::move(row));
      }
    }
    a.affected = q->numRowsAffected();
  }
}

// What went out in one request, in order (a lead statement, a statement
// prepared, a statement run, the rows' statement prepared and run), and
// how far its answers have been read.
struct Flight::Request {
  enum class Kind { Lead, Prepare, Run, PrepareRows, RunRows, Trail };
  struct Sent {
    Kind kind;
    size_t index;  // the lead's or the statement's
    QByteArray name;
  };
  PGconn* conn = nullptr;
  std::vector<Sent> sent;
  size_t at = 0;  // the first statement whose answers are still to come
  size_t from = 0;  // the first statement of the flight sent in it
  size_t leading = 0;
  bool sending = true;
  bool synced = false;
  std::vector<bool> answered;
  QSqlError first;  // the first failure: the statements after it did not run
  bool leadFailed = false;
  bool rowsAnswered = false;
  Rows* rows = nullptr;
  Rows held;  // the rows' statement while its rows arrive after the request's caller returned
  QSqlError* leadError = nullptr;
  std::vector<std::vector<QByteArray>> texts;  // the values, kept while they go out
  std::vector<QByteArray> rowsTexts;
};

Flight::~Flight() {
  // Rows still arriving when nobody reads them any more: the rest of the
  // request is read, the connection ready again.
  if (request_) {
    QSqlError e;
    while (PGresult* r = nextRow(&e)) PQclear(r);
  }
}

bool Flight::runInOneRequest(const QStringList& lead, QSqlError* leadError, Rows* rows) {
  PGconn* conn = db_detail::clientOf(db_);
  const size_t from = answers_.size();
  for (size_t i = from; i < statements_.size(); ++i)
    for (const QVariant& v : statements_[i].params)
      if (!fd::plainValue(v)) return false;
  if (rows)
    for (const QVariant& v : rows->params)
      if (!fd::plainValue(v)) return false;
  if (!PQenterPipelineMode(conn)) return false;

  auto request = std::make_unique<Request>();
  Request& q = *request;
  using Kind = Request::Kind;
  q.conn = conn;
  q.from = from;
  q.rows = rows;
  q.leadError = leadError;
  std::vector<Request::Sent>& sent = q.sent;
  bool& sending = q.sending;
  // Inside the transaction the statements run on their kept plans: a plan
  // made for each run's values would cost more than the statement.
  const bool inTransaction = !lead.isEmpty() || PQtransactionStatus(conn) == PQTRANS_INTRANS;
  const QString keptPlans = inTransaction ? Dialect::of(db_).keptPlansSql(true) : QString();
  QStringList leading = lead;
  if (!keptPlans.isEmpty()) leading << keptPlans;
  q.leading = static_cast<size_t>(leading.size());
  for (int k = 0; sending && k < leading.size(); ++k) {
    sending = PQsendQueryParams(conn, leading[k].toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    if (sending) sent.push_back({Kind::Lead, static_cast<size_t>(k), {}});
  }
  q.texts.resize(statements_.size());
  for (size_t i = from; sending && i < statements_.size(); ++i) {
    const Statement& s = statements_[i];
    const std::vector<const char*> values = fd::serverValues(s.params, &q.texts[i]);
    const int n = static_cast<int>(values.size());
    QByteArray name = keptServerName(db_, s.sql);
    if (name.isEmpty()) {
      name = freshServerName(db_);
      if (name.isEmpty()) {
        sending = PQsendQueryParams(conn, fd::numbered(s.sql).constData(), n, nullptr, values.data(), nullptr, nullptr,
                                    0) == 1;
        if (sending) sent.push_back({Kind::Run, i, {}});
        continue;
      }
      sending = PQsendPrepare(conn, name.constData(), fd::numbered(s.sql).constData(), n, nullptr) == 1;
      if (!sending) break;
      sent.push_back({Kind::Prepare, i, name});
    }
    sending = PQsendQueryPrepared(conn, name.constData(), n, values.data(), nullptr, nullptr, 0) == 1;
    if (sending) sent.push_back({Kind::Run, i, name});
  }
  if (sending && rows) {
    const std::vector<const char*> values = fd::serverValues(rows->params, &q.rowsTexts);
    const int n = static_cast<int>(values.size());
    QByteArray name = rows->keptPlan ? keptServerName(db_, rows->sql) : QByteArray();
    if (rows->keptPlan && name.isEmpty() && !(name = freshServerName(db_)).isEmpty()) {
      sending = PQsendPrepare(conn, name.constData(), fd::numbered(rows->sql).constData(), n, nullptr) == 1;
      if (sending) sent.push_back({Kind::PrepareRows, 0, name});
    }
    if (sending) {
      sending = name.isEmpty() ? PQsendQueryParams(conn, fd::numbered(rows->sql).constData(), n, nullptr,
                                                   values.data(), nullptr, nullptr, 0) == 1
                               : PQsendQueryPrepared(conn, name.constData(), n, values.data(), nullptr, nullptr, 0) == 1;
      if (sending) sent.push_back({Kind::RunRows, 0, name});
    }
  }
  if (sending && !keptPlans.isEmpty()) {
    // The statements after the flight choose their plans again.
    const QByteArray back = Dialect::of(db_).keptPlansSql(false).toUtf8();
    sending = PQsendQueryParams(conn, back.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    if (sending) sent.push_back({Kind::Trail, 0, {}});
  }
  q.synced = PQpipelineSync(conn) == 1;

  answers_.resize(statements_.size());
  q.answered.assign(statements_.size(), false);
  request_ = std::move(request);
  receive(nullptr);
  return true;
}

QSqlError Flight::receive(PGresult* end) {
  Request& q = *request_;
  using Kind = Request::Kind;
  PGconn* conn = q.conn;
  Rows* rows = q.rows;
  auto fail = [&](const QSqlError& e) {
    if (!q.first.isValid()) q.first = e;
  };
  for (; q.at < q.sent.size(); ++q.at) {
    const Request::Sent& s = q.sent[q.at];
    // Each statement's results, then a null.  Rows read one by one have
    // been taken up to `end`, the result after their last.
    const bool resumed = end != nullptr;
    PGresult* r = nullptr;
    QSqlError error;
    bool aborted = false, got = resumed;
    bool firstResult = true;
    // Rows handed over as they arrive: the client library's single-row
    // mode, chosen for the statement before its first result is asked for.
    if (s.kind == Kind::RunRows && rows->oneByOne && !resumed && PQsetSingleRowMode(conn) != 1) rows->oneByOne = false;
    while ((r = resumed && firstResult ? end : PQgetResult(conn)) != nullptr) {
      if (s.kind == Kind::RunRows && rows->oneByOne && firstResult && !resumed) {
        // Rows handed over as they arrive: the first of them goes to the
        // reader, who asks for the rest (nextRow()).
        if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
          q.rowsAnswered = true;
          rows->result = r;
          rows->arriving = true;
          q.held = *rows;
          q.held.result = nullptr;
          q.rows = &q.held;
          return {};
        }
      }
      firstResult = false;
      got = true;
      const ExecStatusType status = PQresultStatus(r);
      if (status == PGRES_PIPELINE_ABORTED) {
        aborted = true;
      } else if (status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE || status == PGRES_NONFATAL_ERROR) {
        error = fd::serverError(conn, r);
      } else if (s.kind == Kind::Prepare) {
        if (status == PGRES_COMMAND_OK) keepServerName(db_, statements_[s.index].sql, s.name);
      } else if (s.kind == Kind::PrepareRows) {
        if (status == PGRES_COMMAND_OK) keepServerName(db_, rows->sql, s.name);
      } else if (s.kind == Kind::RunRows) {
        q.rowsAnswered = true;
        if (status == PGRES_TUPLES_OK && !rows->result && !resumed) {
          rows->result = r;
          r = nullptr;  // the reader's now
        }
      } else if (s.kind == Kind::Run) {
        q.answered[s.index] = true;
        Answer& a = answers_[s.index];
        if (status == PGRES_TUPLES_OK) {
          const int n = PQntuples(r), columns = PQnfields(r);
          a.rows.reserve(static_cast<size_t>(n));
          for (int row = 0; row < n; ++row) {
            QVariantList values;
            values.reserve(columns);
            for (int c = 0; c < columns; ++c) values << fd::valueOf(r, row, c);
            a.rows.push_back(std::move(values));
          }
        }
        const char* tuples = PQcmdTuples(r);
        a.affected = tuples && *tuples ? atoi(tuples) : (status == PGRES_TUPLES_OK ? PQntuples(r) : -1);
      }
      if (r) PQclear(r);
      if (PQstatus(conn) == CONNECTION_BAD) break;
    }
    end = nullptr;
    if (!got && PQstatus(conn) == CONNECTION_BAD) error = db_detail::lostError(QString::fromUtf8(PQerrorMessage(conn)));
    const bool ofRows = s.kind == Kind::PrepareRows || s.kind == Kind::RunRows;
    if (error.isValid()) {
      fail(error);
      if (s.kind == Kind::Lead) q.leadFailed = true;
      else if (s.kind != Kind::Trail && !ofRows) answers_[s.index].failed = true;
    }
    if ((s.kind == Kind::Prepare || s.kind == Kind::Run) && (error.isValid() || aborted)) {
      answers_[s.index].error = error.isValid() ? error : q.first;
      q.answered[s.index] = true;
    }
    if (ofRows && (error.isValid() || aborted)) {
      // A kept statement that failed is prepared anew next time.
      if (!s.name.isEmpty()) forgetServerName(db_, rows->sql);
      if (!rows->error.isValid()) rows->error = error.isValid() ? error : q.first;
      q.rowsAnswered = true;
    }
    if (PQstatus(conn) == CONNECTION_BAD) break;
  }
  if (q.synced && PQstatus(conn) != CONNECTION_BAD) {
    // The answer to the sync: the server is ready again.
    while (PGresult* r = PQgetResult(conn)) {
      const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
      PQclear(r);
      if (sync) break;
    }
  }
  PQexitPipelineMode(conn);

  // What did not go out, or went and was not answered.
  if (!q.sending || !q.synced || PQstatus(conn) == CONNECTION_BAD) {
    const QSqlError lost = PQstatus(conn) == CONNECTION_BAD
                               ? db_detail::lostError(QString::fromUtf8(PQerrorMessage(conn)))
                               : fd::serverError(conn, nullptr);
    fail(lost);
    if (!q.leadFailed && q.sent.size() < q.leading) q.leadFailed = true;
    bool marked = false;
    for (size_t i = q.from; i < statements_.size(); ++i) {
      Answer& a = answers_[i];
      if (q.answered[i]) continue;
      a.error = q.first;
      if (!marked && !q.leadFailed) {
        a.failed = true;
        marked = true;
      }
    }
    if (rows && !q.rowsAnswered) rows->error = q.first;
    if (rows && rows->arriving && !rows->error.isValid()) rows->error = q.first;
  }
  if (rows && !q.rowsAnswered && !rows->error.isValid())
    rows->error = q.first.isValid() ? q.first : fd::serverError(conn, nullptr);
  if (q.leadFailed && q.leadError) *q.leadError = q.first;
  const QSqlError rowsError = rows ? rows->error : QSqlError();
  request_.reset();
  return rowsError;
}

PGresult* Flight::nextRow(QSqlError* error) {
  if (!request_) return nullptr;
  Rows* rows = request_->rows;
  PGresult* r = PQgetResult(request_->conn);
  if (r && PQresultStatus(r) == PGRES_SINGLE_TUPLE) return r;
  // After the last row: the result that ends them (or their failure, or
  // nothing when the connection was lost), and the rest of the request.
  if (!r && PQstatus(request_->conn) == CONNECTION_BAD && !rows->error.isValid())
    rows->error = db_detail::lostError(QString::fromUtf8(PQerrorMessage(request_->conn)));
  if (!r) ++request_->at;
  const QSqlError e = receive(r);
  if (e.isValid() && error) *error = e;
  return nullptr;
}

}  // namespace dx
