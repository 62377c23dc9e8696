#pragma once
// Several statements sent together: on a server connection in one request
// (the client library's pipeline: the server answers them all at once, one
// round trip in place of one each), elsewhere one after the other through
// the kept statements (kept.h).  For a save whose statements do not wait on
// each other's answers: its checks, its insert, the count of its writes.
//
//   Flight f(db);
//   const int checks = f.add("SELECT (SELECT COUNT(*) FROM dZabrana WHERE ...), ...", {year, month});
//   const int ins = f.add("INSERT INTO dNalog (...) VALUES (?, ...) RETURNING nalStavka", values);
//   Transaction tx(db, TxMode::Immediate, &f);   // the BEGIN goes with them
//   if (!tx.ok()) return Result::dbError(tx.error(), title);
//   const Flight::Answer& a = f.answer(checks);
//   if (a.error.isValid()) return Result::dbError(a.error, title);
//   const qint64 locked = a.value(0).toLongLong();
//
// The statements run in the order added.  After one that fails the others
// do not run: their answers hold the error of the one that failed, and
// `failed` tells which did.  A server ends a transaction in which a
// statement failed with a rollback, so a flight whose later statements may
// fail while the earlier ones decide the outcome sets a savepoint between
// them (add("SAVEPOINT ...")) and rolls back to it before it reads further.
//
// A statement is prepared once for each opening of the connection and kept,
// as runKept() keeps its statements.  Nothing else may run on the
// connection while the flight is out.  Many rows read after the flight's
// statements go in the same request through RowReader(flight, ...)
// (row_reader.h).
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

struct pg_result;

namespace dx {

class Flight {
 public:
  // The answer of one statement: its rows (values as Qt's driver of the
  // engine gives them), or its error.
  struct Answer {
    QSqlError error;
    bool failed = false;  // this statement failed (not one before it)
    std::vector<QVariantList> rows;
    int affected = -1;  // rows written; -1 when not known
    // The value at place `column` of the first row; invalid when none.
    QVariant value(int column, int row = 0) const {
      if (row < 0 || row >= static_cast<int>(rows.size())) return {};
      const QVariantList& r = rows[static_cast<size_t>(row)];
      return column >= 0 && column < r.size() ? r[column] : QVariant();
    }
    bool hasRow() const { return !rows.empty(); }
  };

  explicit Flight(QSqlDatabase db);
  ~Flight();
  Flight(const Flight&) = delete;
  Flight& operator=(const Flight&) = delete;

  // Queues `sql` with `params`; the place of its answer.
  int add(const QString& sql, const QVariantList& params = {});
  int size() const { return static_cast<int>(statements_.size()); }

  // Runs the statements queued and not yet run.  False with *error (when
  // given) set to the first failure.
  bool run(QSqlError* error = nullptr);
  const Answer& answer(int i) const { return answers_[static_cast<size_t>(i)]; }
  const QSqlDatabase& database() const { return db_; }

  // Whether `db` is a server connection a flight goes out on in one
  // request now (its client library at hand, no statement of it being
  // read); with `outsideTransaction`, also no transaction open on it.
  static bool inOneRequest(const QSqlDatabase& db, bool outsideTransaction = false);

 private:
  friend class Transaction;
  friend class RowReader;
  struct Statement {
    QString sql;
    QVariantList params;
  };
  // A statement whose rows a RowReader reads, sent after the queued ones:
  // its result whole as the client library gives it (owned by the reader
  // once answered), or its error.
  struct Rows {
    QString sql;
    QVariantList params;
    bool keptPlan = false;  // prepared under a name of its own (RowReader::Statement::KeptWithPlan)
    pg_result* result = nullptr;
    QSqlError error;
    // The rows handed over as they arrive (the client library's single-row
    // mode): `result` the first of them while `arriving`, the others asked
    // for with nextRow() - the reader works on a row while the server
    // sends the next ones.
    bool oneByOne = false;
    bool arriving = false;
  };
  // On a server: `lead` (statements without values: the BEGIN, the writer
  // lock), then the statements queued, then `rows` when given, in one
  // request.  The answers of the lead go to *leadError (the first that
  // failed).  False when the request could not be made at all (nothing ran).
  bool runInOneRequest(const QStringList& lead, QSqlError* leadError, Rows* rows = nullptr);
  // Forgets the answers from `answered` on (a request that did not go out:
  // the statements run again).
  void forgetAnswers(size_t answered) { answers_.resize(answered); }
  // Reads the answers of the request from the statement it stands at on
  // (`end`: the result that ended rows handed over one by one).  Stops at
  // the first of such rows, else ends the request and gives the rows'
  // error, when they failed.
  QSqlError receive(pg_result* end);
  // The next of the rows arriving one by one; null after the last one,
  // when the rest of the request has been read (and *error set when they
  // failed).
  pg_result* nextRow(QSqlError* error);
  void runOneByOne();
  bool finish(QSqlError* error) const;

  QSqlDatabase db_;
  std::vector<Statement> statements_;
  std::vector<Answer> answers_;
  struct Request;
  std::unique_ptr<Request> request_;  // a request whose answers are still being read
};

}  // namespace dx
