#pragma once
// A table of sums the database keeps in step with another table by itself,
// with every insert, change and delete of a row there, whoever writes it: a
// row per key (parts of the summed row: a day, a kind, an account), with the
// count of the rows it keeps and the sums of their amounts.  A reader of a
// period's totals then reads a few kept rows instead of every row.
//
//   static const KeptSumsDef kDays{"pdIsplataZbir", "pdIsplata", "pzBroj", "pzIzvan",
//       {{"pzZaSto", column("pdZaSto")}, {"pzDatum", column("pdDatum")}},
//       {{"pzNeto", amount("pdNeto")}}};
//   keepSums(table, kDays, "dx_isplata_zbir");   // in the area's tables.cpp
//
// keepSums adds to the sums' table's statements the triggers (on a file for
// each row, doing nothing while the connection's writer of many rows pauses
// them, KeptSumsPause in sql_functions.h; on a server once per writing
// statement over all its rows), and then the sums of every row already
// stored, so a database of an earlier build gains them filled when it is
// brought up to date.
//
// The sums stay far inside 64 bits: a kept row whose sum would reach
// kKeptSumsLimit keeps its count but not its sums (its `beyond` column 1,
// sums 0) until its last row goes, and a reader that meets one sums the rows
// themselves.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

namespace dx {
class Dialect;
namespace schema {
struct Table;
}

inline constexpr const char* kKeptSumsLimit = "4000000000000000000";

struct KeptSumsDef {
  // What a kept column holds of the summed row named `row` (its columns
  // row.column).
  using Of = std::function<QString(const Dialect& d, const QString& row)>;
  struct Part {
    const char* column;  // of the sums' table
    Of of;
  };
  const char* table;   // the sums
  const char* source;  // the table summed
  const char* count;   // the column of the count of the rows kept
  const char* beyond;  // the column that marks sums past the limit
  std::vector<Part> key;
  std::vector<Part> sums;
  // The rows the sums keep, a condition on `row`; none: every row.  A row
  // whose key part is NULL must be left out here.
  Of taken;
};

// A part that is the summed row's column as it stands.
KeptSumsDef::Of keptColumn(const char* column);
// An amount of the summed row, NULL as 0.
KeptSumsDef::Of keptAmount(const char* column);

// The statements a trigger runs for the rows `rows` removed or added
// (Dialect::changedRowsTriggerSql): added ones go into their rows, removed
// ones are taken away (a kept row goes with its last row).
QString keptSumsTriggerSql(const Dialect& d, const KeptSumsDef& k, const QString& rows, bool removed);
// The kept rows of every row (after a DELETE of them all), and then the
// marking of those whose sums reached the limit.
QString keptSumsFillSql(const Dialect& d, const KeptSumsDef& k);
QString keptSumsBeyondSql(const Dialect& d, const KeptSumsDef& k);

// Adds to the kept sums, in one statement, the rows of k.source given by
// `rows`: a row source, "(SELECT * FROM <source> WHERE rowid > ?)", whose
// placeholders take `values`.  The statement a server's trigger runs for the
// rows of an insert, the marking of sums past the limit with it.  For a
// writer of many rows on a file that paused the row triggers
// (KeptSumsPause) and wrote the rows in the same transaction.  False with
// *error set (when given) on failure.
bool addKeptSums(const QSqlDatabase& db, const KeptSumsDef& k, const QString& rows, const QVariantList& values,
                 QSqlError* error = nullptr);

// Adds to `t` (the sums' table, described in full) the triggers named
// `trigger` on k.source, the emptying of the sums and their fill from every
// row.  `k` lives as long as the program (a static description).
void keepSums(schema::Table& t, const KeptSumsDef& k, const char* trigger);

}  // namespace dx
