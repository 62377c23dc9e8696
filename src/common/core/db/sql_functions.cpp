#include "common/core/db/sql_functions.h"

#include <QSqlDriver>
#include <QSqlQuery>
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

// What a value beyond the range of money is as a real: its own size, never
// less than kBeyond (Money::fromDb reads it as an overflow) and never an
// infinity (an infinity less another is no number, which SQLite makes NULL);
// dx_money reads every real as an overflow, so that no sum or difference
// brings one back into the range unnoticed.
constexpr double kBeyond = 1e19, kFarBeyond = 1e300;

double beyondValue(double approx) {
  if (std::isnan(approx)) return kBeyond;
  if (std::fabs(approx) < kBeyond) return std::copysign(kBeyond, approx);
  if (std::fabs(approx) > kFarBeyond) return std::copysign(kFarBeyond, approx);
  return approx;
}

void resultMoney(sqlite3_context* c, Money m, double approx) {
  if (m.isOverflow())
    sqlite3_result_double(c, beyondValue(approx));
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
  resultMoney(c, m.times(factor), sqlite3_value_double(argv[0]) * factor);
}

void printed(sqlite3_context* c, int, sqlite3_value** argv) {
  Money m;
  if (!moneyOf(argv[0], &m)) {
    sqlite3_result_null(c);
    return;
  }
  resultMoney(c, m.asPrinted(), sqlite3_value_double(argv[0]));
}

using Sum = MoneySumOfValues;

void sumTimesStep(sqlite3_context* c, int, sqlite3_value** argv) {
  auto* s = static_cast<Sum*>(sqlite3_aggregate_context(c, sizeof(Sum)));
  Money m;
  if (!s || !moneyOf(argv[0], &m) || sqlite3_value_type(argv[1]) == SQLITE_NULL) return;
  const double factor = sqlite3_value_double(argv[1]);
  const Money p = m.times(factor);
  if (p.isOverflow()) {
    s->beyond = true;
    s->beyondTotal += sqlite3_value_double(argv[0]) * factor;
  } else {
    s->total += p.raw();
  }
  s->any = true;
}

// Money::percentWithin of a row: the money, the rate, the factor; NULL
// when one is NULL.  `approx` its size in floating point.
bool withinOf(sqlite3_value** argv, Money* out, double* approx) {
  Money m;
  if (!moneyOf(argv[0], &m) || sqlite3_value_type(argv[1]) == SQLITE_NULL ||
      sqlite3_value_type(argv[2]) == SQLITE_NULL)
    return false;
  const double p = sqlite3_value_double(argv[1]), factor = sqlite3_value_double(argv[2]);
  *out = m.percentWithin(Percent::fromDouble(p), factor);
  *approx = sqlite3_value_double(argv[0]) * factor * p / (100 + p);
  return true;
}

void within(sqlite3_context* c, int, sqlite3_value** argv) {
  Money m;
  double approx = 0;
  if (!withinOf(argv, &m, &approx)) {
    sqlite3_result_null(c);
    return;
  }
  resultMoney(c, m, approx);
}

void sumWithinStep(sqlite3_context* c, int, sqlite3_value** argv) {
  auto* s = static_cast<Sum*>(sqlite3_aggregate_context(c, sizeof(Sum)));
  Money m;
  double approx = 0;
  if (!s || !withinOf(argv, &m, &approx)) return;
  if (m.isOverflow()) {
    s->beyond = true;
    s->beyondTotal += approx;
  } else {
    s->total += m.raw();
  }
  s->any = true;
}

void sumStep(sqlite3_context* c, int, sqlite3_value** argv) {
  auto* s = static_cast<Sum*>(sqlite3_aggregate_context(c, sizeof(Sum)));
  if (!s) return;
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return;
    case SQLITE_INTEGER: s->addWhole(sqlite3_value_int64(argv[0])); break;
    default: s->addReal(sqlite3_value_double(argv[0]));
  }
}

void sumFinal(sqlite3_context* c) {
  auto* s = static_cast<Sum*>(sqlite3_aggregate_context(c, 0));
  if (!s || !s->any) {
    sqlite3_result_null(c);
    return;
  }
  qint64 whole = 0;
  double real = 0;
  if (s->result(&whole, &real))
    sqlite3_result_int64(c, whole);
  else
    sqlite3_result_double(c, real);
}

// A money value worked out in SQL as the program reads it: a whole count
// as it is; a real (only a value that left 64 bits on its way, in a sum,
// a product or in the arithmetic over sums) beyond the range.
void moneyValue(sqlite3_context* c, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(c); return;
    case SQLITE_INTEGER: sqlite3_result_int64(c, sqlite3_value_int64(argv[0])); return;
    default: sqlite3_result_double(c, beyondValue(sqlite3_value_double(argv[0])));
  }
}

// The connection's count of the pauses of its kept sums' triggers.
void keptPaused(sqlite3_context* c, int, sqlite3_value**) {
  sqlite3_result_int(c, *static_cast<int*>(sqlite3_user_data(c)) > 0 ? 1 : 0);
}
void keptPause(sqlite3_context* c, int, sqlite3_value** argv) {
  int* n = static_cast<int*>(sqlite3_user_data(c));
  *n += sqlite3_value_int(argv[0]) > 0 ? 1 : -1;
  if (*n < 0) *n = 0;
  sqlite3_result_int(c, *n);
}
void deletePauses(void* p) { delete static_cast<int*>(p); }

}  // namespace sql_functions_detail

using namespace sql_functions_detail;

void MoneySumOfValues::addReal(double v) {
  const double d = std::nearbyint(v);
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(Money::kMaxRaw)) {
    beyond = true;
    beyondTotal += d;
  } else {
    total += static_cast<qint64>(d);
  }
  any = true;
}

// The whole count while it fits 64 bits (past the range of money too: a
// difference of two such sums in an outer query is then exact, and it is
// read as an overflow while it stays beyond the range); else a real beyond
// the range.
bool MoneySumOfValues::result(qint64* whole, double* real) const {
  constexpr __int128 lo = INT64_MIN, hi = INT64_MAX;
  if (!beyond && total >= lo && total <= hi) {
    *whole = static_cast<qint64>(total);
    return true;
  }
  *real = beyondValue(static_cast<double>(total) + beyondTotal);
  return false;
}

KeptSumsPause::KeptSumsPause(const QSqlDatabase& db) : db_(db) {
  if (!sqliteHandle(db)) return;
  QSqlQuery q(db);
  paused_ = q.exec(QStringLiteral("SELECT dx_kept_pause(1)"));
}

KeptSumsPause::~KeptSumsPause() {
  if (!paused_) return;
  QSqlQuery q(db_);
  q.exec(QStringLiteral("SELECT dx_kept_pause(0)"));
}

namespace {

// The two share one count of the connection, let go with it.
bool addPauseFunctions(sqlite3* h) {
  int* pauses = new int(0);
  if (sqlite3_create_function_v2(h, "dx_kept_pause", 1, SQLITE_UTF8, pauses, keptPause, nullptr, nullptr,
                                 deletePauses) != SQLITE_OK)
    return false;  // SQLite let the count go
  return sqlite3_create_function_v2(h, "dx_kept_paused", 0, SQLITE_UTF8, pauses, keptPaused, nullptr, nullptr,
                                    nullptr) == SQLITE_OK;
}

}  // namespace

bool addSqlFunctions(const QSqlDatabase& db) {
  sqlite3* h = sqliteHandle(db);
  if (!h) return false;
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  return sqlite3_create_function_v2(h, "dx_times", 2, flags, nullptr, times, nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(h, "dx_printed", 1, flags, nullptr, printed, nullptr, nullptr, nullptr) ==
             SQLITE_OK &&
         sqlite3_create_function_v2(h, "dx_sum", 1, flags, nullptr, nullptr, sumStep, sumFinal, nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(h, "dx_sum_times", 2, flags, nullptr, nullptr, sumTimesStep, sumFinal, nullptr) ==
             SQLITE_OK &&
         sqlite3_create_function_v2(h, "dx_money", 1, flags, nullptr, moneyValue, nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(h, "dx_within", 3, flags, nullptr, within, nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(h, "dx_sum_within", 3, flags, nullptr, nullptr, sumWithinStep, sumFinal, nullptr) ==
             SQLITE_OK &&
         addPauseFunctions(h);
}

}  // namespace dx
