#pragma once
// The results of the reads and writes of the access tables: how a refusal
// and a failure of the database are handed back, a read, and the one write
// that ends a transaction.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <utility>

#include "common/core/db.h"

namespace dx::access::outcome {

// A result of status `s` and nothing else.
template <class Result>
Result statusOnly(decltype(Result::status) s) {
  Result r;
  r.status = s;
  return r;
}

// A refusal: status `s` and what the user is told (the single message or
// the list of messages, whichever the result holds).
template <class Result, class Text>
Result refusal(decltype(Result::status) s, Text text) {
  Result r = statusOnly<Result>(s);
  if constexpr (requires { r.messages; })
    r.messages = std::move(text);
  else
    r.message = std::move(text);
  return r;
}

// The database failed with `e`.
template <class Result>
Result dbFailure(const QSqlError& e) {
  Result r = statusOnly<Result>(decltype(Result::status)::DbError);
  r.error = e;
  return r;
}

// Runs the read `sql` with `values` on `q`, forward only.  False with
// *error set (when given) on failure.
bool runRead(QSqlQuery& q, const QString& sql, const QVariantList& values, QSqlError* error);

// Runs the write `sql` with `values` inside `tx` and commits it.  False with
// *error set when either failed (the transaction then rolls back).
bool writeAndCommit(const QSqlDatabase& db, Transaction& tx, const QString& sql, const QVariantList& values,
                    QSqlError* error);

}  // namespace dx::access::outcome
