#pragma once
// Functions of the program that SQL on an SQLite file calls, so that a sum
// or a product worked out by the database is the one the program works out
// (Dialect::moneyTimes, Dialect::sumMoney give the form each engine reads):
//
//   dx_times(money, factor)  Money::times: the exact product, to the
//                            ten-thousandth, a half to the even one; beyond
//                            the range of money a real beyond it
//   dx_printed(money)        Money::asPrinted: two decimals, a half away
//                            from zero (an amount as a paper prints it)
//   dx_sum(money)            the exact sum of money values, never failing
//                            beyond 64 bits: the whole count while it fits
//                            64 bits (Money::fromDb reads one beyond the
//                            range of money as an overflow), else a real
//                            beyond the range; NULL without values, as SUM
//   dx_sum_times(money, factor)  the sum of dx_times over the rows, in one
//                            step
//   dx_within(money, percent, factor)  Money::percentWithin: the part the
//                            rate makes of money x factor that holds it,
//                            exact; beyond the range a real beyond it
//   dx_sum_within(money, percent, factor)  its sum over the rows
//   dx_money(value)          a value worked out from those (a sum, the sums
//                            added and taken from each other) as the program
//                            reads it: a whole count as it is, a real (a
//                            value that left 64 bits on its way) beyond the
//                            range of money (Dialect::moneyResult)
//   dx_kept_paused()         1 while the connection's writer of many rows
//                            adds the sums kept from them itself
//                            (KeptSumsPause), else 0: the row triggers that
//                            keep sums do nothing then
//
// Added to every SQLite connection the program opens on a database
// (openFileDatabase).
#include <QSqlDatabase>

struct sqlite3;

namespace dx {

// The SQLite handle under an open Qt connection; nullptr for another engine.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// The running sum of dx_sum, also for the program that adds up a file's
// values itself (file_grouping.h): zero-initialised, add() for each value,
// then the result dx_sum gives.
struct MoneySumOfValues {
  // 128 bits hold far more than any count of rows of 64-bit values adds
  // up to; the values beyond the range of money are added apart, as reals,
  // for the size of the overflow.
  __int128 total;
  double beyondTotal;
  bool any;
  bool beyond;  // a value beyond the range was added

  void addWhole(qint64 v) {
    total += v;
    any = true;
  }
  // A real: rounded to the whole count, or beyond the range.
  void addReal(double v);
  // The sum of other values (another part of the same rows) added.
  void addSum(const MoneySumOfValues& other) {
    total += other.total;
    beyondTotal += other.beyondTotal;
    any = any || other.any;
    beyond = beyond || other.beyond;
  }
  // The whole count while it fits 64 bits (*whole, true); else a real beyond
  // the range (*real, false).  Only with any.
  bool result(qint64* whole, double* real) const;
};

// False when `db` is no open SQLite connection or the functions could not
// be added.
bool addSqlFunctions(const QSqlDatabase& db);

// While one stands, the row triggers of a file's connection that keep sums
// of the rows written (a table kept in step with another) do nothing: its
// writer of many rows, in its transaction, adds their sums itself in one
// statement after writing them (a file runs a row trigger for each row; a
// server runs its triggers once per statement and is never paused).
//
//   KeptSumsPause paused(db);
//   ... insert the rows, then add their sums from them ...
class KeptSumsPause {
 public:
  explicit KeptSumsPause(const QSqlDatabase& db);
  ~KeptSumsPause();
  KeptSumsPause(const KeptSumsPause&) = delete;
  KeptSumsPause& operator=(const KeptSumsPause&) = delete;
  // Whether the triggers are paused (a file's connection).
  bool paused() const { return paused_; }

 private:
  QSqlDatabase db_;
  bool paused_ = false;
};

}  // namespace dx
