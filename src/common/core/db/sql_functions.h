#pragma once
// Functions of the program that SQL on an SQLite file calls, so that a sum
// or a product worked out by the database is the one the program works out
// (Dialect::moneyTimes, Dialect::sumMoney give the form each engine reads):
//
//   dx_times(money, factor)  Money::times: the exact product, to the
//                            ten-thousandth, a half to the even one; beyond
//                            the range of money a real beyond it
//   dx_sum(money)            the exact sum of money values, never failing
//                            beyond 64 bits: the whole count while it lies in
//                            the range of money, else a real beyond it (which
//                            Money::fromDb reads as an overflow); NULL
//                            without values, as SUM
//   dx_sum_times(money, factor)  the sum of dx_times over the rows, in one
//                            step
//
// Added to every SQLite connection the program opens on a database
// (openFileDatabase).
#include <QSqlDatabase>

struct sqlite3;

namespace dx {

// The SQLite handle under an open Qt connection; nullptr for another engine.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// False when `db` is no open SQLite connection or the functions could not
// be added.
bool addSqlFunctions(const QSqlDatabase& db);

}  // namespace dx
