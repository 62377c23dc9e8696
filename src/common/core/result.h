#pragma once
// The one result of a check, a save or a posting: success, a refusal with
// the system's message, or a failure of the database.  The logic returns it;
// the window reports it in one call (reportResult()) and moves the focus to the
// refusal's box when it names one.
//
//   Result r = saveSomething(db, ...);
//   if (!reportResult(r)) { focusBox(r.focus()); return; }
//
// A refusal carries its messages (each shown in its own box, in order, with
// the refusal's icon and title), the name of the box that gets the focus,
// and a code of the caller's own enum telling refusals apart.  A database
// failure carries the errors and the title of the database-error report
// ("Greska pri zapisuvanje !!!", ...).
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/messages.h"
#include "common/core/db/transaction.h"

namespace dx {

class Result {
 public:
  enum class Kind { Ok, Refused, DbError };

  Result() = default;  // success
  static Result ok() { return {}; }

  // A refusal: the messages the user is told, the box that gets the focus.
  // Shown by default as information boxes under the application's title.
  static Result refused(const QString& text, const QString& focus = {});
  static Result refused(const QStringList& texts, const QString& focus = {});

  // A failure of the database, reported under `title` with `label` before
  // each error number.
  static Result dbError(const QSqlError& error, const QString& title = kTitleGreskaZapisuvanje,
                        const QString& label = kLabelGreskaBroj);
  static Result dbError(std::vector<DbError> errors, const QString& title = kTitleGreskaZapisuvanje,
                        const QString& label = kLabelGreskaBroj);

  // How a refusal is shown (icon and title of its boxes).
  Result& shownAs(MsgIcon icon, const QString& title = {}) &;
  Result&& shownAs(MsgIcon icon, const QString& title = {}) && { return std::move(shownAs(icon, title)); }
  // The caller's code for the refusal (a value of its own enum, not 0).
  template <class E>
  Result& because(E code) & {
    code_ = static_cast<int>(code);
    return *this;
  }
  template <class E>
  Result&& because(E code) && {
    return std::move(because(code));
  }
  // Another title for the database-error report (e.g. a read failing inside
  // a delete is reported as a failed delete).
  Result& underTitle(const QString& title) &;
  Result&& underTitle(const QString& title) && { return std::move(underTitle(title)); }

  Kind kind() const { return kind_; }
  bool isOk() const { return kind_ == Kind::Ok; }
  bool isRefused() const { return kind_ == Kind::Refused; }
  bool isDbError() const { return kind_ == Kind::DbError; }
  explicit operator bool() const { return isOk(); }

  // Refusal.
  const QStringList& messages() const { return messages_; }
  QString message() const { return messages_.isEmpty() ? QString() : messages_.first(); }
  const QString& focus() const { return focus_; }
  MsgIcon icon() const { return icon_; }
  const QString& title() const { return title_; }
  int code() const { return code_; }
  template <class E>
  E codeAs() const {
    return static_cast<E>(code_);
  }
  // True for a refusal with the code `code`.
  template <class E>
  bool refusedBecause(E code) const {
    return isRefused() && code_ == static_cast<int>(code);
  }

  // Database failure.
  const std::vector<DbError>& errors() const { return errors_; }
  const QString& errorTitle() const { return errorTitle_; }
  const QString& errorLabel() const { return errorLabel_; }
  // The first error's description, for logs and tests.
  QString errorText() const { return errors_.empty() ? QString() : errors_.front().description; }

 private:
  Kind kind_ = Kind::Ok;
  QStringList messages_;
  QString focus_;
  MsgIcon icon_ = MsgIcon::Information;
  QString title_;
  int code_ = 0;
  std::vector<DbError> errors_;
  QString errorTitle_;
  QString errorLabel_;
};

// A result that hands back a value on success (the number taken, the row
// written).
template <class T>
class ResultOf : public Result {
 public:
  ResultOf() = default;
  ResultOf(Result r) : Result(std::move(r)) {}  // NOLINT: a failure converts
  ResultOf(Result r, T v) : Result(std::move(r)), value(std::move(v)) {}
  static ResultOf okWith(T v) { return ResultOf(Result::ok(), std::move(v)); }
  T value{};
};

// Reports the result: nothing for success; each refusal message in a box;
// the database errors through PrikaziGreskiBaza under the result's title,
// then `cancelPending` (as PrikaziGreskiBaza does).  True for success.
bool reportResult(const Result& r, const std::function<void()>& cancelPending = {});

// Runs `body` in a transaction on `db`: commits when it returns success,
// rolls back otherwise.  Returns the body's result, or the failure to begin
// or commit as a database error under `title`.  Nested in an open
// transaction of the same connection it runs in a savepoint.
Result inTransaction(const QSqlDatabase& db, TxMode mode, const std::function<Result()>& body,
                     const QString& title = kTitleGreskaZapisuvanje);

// Commits `tx`: success, or its failure as a database error under `title`.
Result commit(Transaction& tx, const QString& title = kTitleGreskaZapisuvanje);

// Runs the statement `sql` with `values` on `q` (forward only): success or
// the database error under `title`.  `q` holds the rows of a read.
Result run(QSqlQuery& q, const QString& sql, const QVariantList& values = {},
           const QString& title = kTitleGreskaZapisuvanje);
// Runs a statement whose rows nobody reads (an insert, an update) on `db`,
// kept prepared for the connection (common/core/db/kept.h): success or the
// database error under `title`.
Result runWrite(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                const QString& title = kTitleGreskaZapisuvanje);

}  // namespace dx
