#include "common/core/db/sql_functions.h"

#include <QSqlDriver>
#include <cmath>
#include <sqlite3.h>

#include "common/core/money.h"

namespace dx {

sqlite3* sqliteHandle(const QSqlDatabase& db) {
  if (!db.isValid() || !db.isOpen() || !db.driver()) return nullptr;
  const QVariant v = db.driver()->handle();
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(v.data());
}

namespace sql_functions_detail {

// A stored money value: the whole count, or a real rounded to it (the
// ten-thousandths of a computed value).  False for NULL.
bool moneyOf(sqlite3_value* v, Money* out) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER: *out = Money::fromDb(QVariant(static_cast<qlonglong>(sqlite3_value_int64(v)))); return true;
    default: *out = Money::fromDb(QVariant(sqlite3_value_double(v))); return true;
  }
}

void resultMoney(sqlite3_context* c, Money m, double beyond) {
  if (m.isOverflow())
    sqlite3_result_double(c, std::isfinite(beyond) ? beyond : HUGE_VAL);
  else
    sqlite3_result_int64(c, m.raw());
}

void times(sqlite3_context* c, int, sqlite3_value** argv) {
  Money m;
  if (!moneyOf(argv[0], &m) || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(c);
    return;
  }
  const double factor = sqlite3_value_double(argv[1]);
  resultMoney(c, m.times(factor), static_cast<double>(m.raw()) * factor);
}

// The running sum of dx_sum: 128 bits hold far more than any count of
// rows of 64-bit values adds up to.
struct Sum {
  __int128 total;
  bool any;
  bool beyond;  // a real value beyond 64 bits was added
};

void sumTimesStep(sqlite3_context* c, int, sqlite3_value** argv) {
  auto* s = static_cast<Sum*>(sqlite3_aggregate_context(c, sizeof(Sum)));
  Money m;
  if (!s || !moneyOf(argv[0], &m) || sqlite3_value_type(argv[1]) == SQLITE_NULL) return;
  const Money p = m.times(sqlite3_value_double(argv[1]));
  if (p.isOverflow())
    s->beyond = true;
  else
    s->total += p.raw();
  s->any = true;
}

void sumStep(sqlite3_context* c, int, sqlite3_value** argv) {
  auto* s = static_cast<Sum*>(sqlite3_aggregate_context(c, sizeof(Sum)));
  if (!s) return;
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return;
    case SQLITE_INTEGER: s->total += sqlite3_value_int64(argv[0]); break;
    default: {
      const double d = std::nearbyint(sqlite3_value_double(argv[0]));
      if (!std::isfinite(d) || std::fabs(d) > 9.0e18)
        s->beyond = true;
      else
        s->total += static_cast<qint64>(d);
    }
  }
  s->any = true;
}

void sumFinal(sqlite3_context* c) {
  auto* s = static_cast<Sum*>(sqlite3_aggregate_context(c, 0));
  if (!s || !s->any) {
    sqlite3_result_null(c);
    return;
  }
  if (s->beyond || s->total > Money::kMaxRaw || s->total < -Money::kMaxRaw)
    sqlite3_result_double(c, s->total < 0 ? -HUGE_VAL : HUGE_VAL);
  else
    sqlite3_result_int64(c, static_cast<sqlite3_int64>(s->total));
}

}  // namespace sql_functions_detail

using namespace sql_functions_detail;

bool addSqlFunctions(const QSqlDatabase& db) {
  sqlite3* h = sqliteHandle(db);
  if (!h) return false;
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  return sqlite3_create_function_v2(h, "dx_times", 2, flags, nullptr, times, nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(h, "dx_sum", 1, flags, nullptr, nullptr, sumStep, sumFinal, nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(h, "dx_sum_times", 2, flags, nullptr, nullptr, sumTimesStep, sumFinal, nullptr) ==
             SQLITE_OK;
}

}  // namespace dx
