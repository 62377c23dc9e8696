#pragma once
// The rows of a statement on a file summed by the program into a temporary
// table of the connection, one row for each distinct key.  SQLite groups
// by sorting every row first; for a year's lines a hash of the keys in
// memory over one unsorted read is several times quicker.  The table holds
// what the statement grouped by SQL would give:
//
//   keys   compared as GROUP BY with the binary collation compares them
//          (texts byte by byte, an integer and a real of one value alike,
//          the nulls one key); each key's value is that of its first row
//   Sum    SUM as SQLite adds up: a whole number while every value is one,
//          else the real sum; NULL without values; a whole sum beyond 64
//          bits fails, as "integer overflow"
//   MoneySum  dx_sum of sql_functions.h
//   Min, Max  MIN and MAX with the binary collation (a null never counts)
//
//   file_grouping::Grouping g;
//   g.select = "SELECT a, b, x, y FROM t";  // the keys, then a value per fold
//   g.where = "c = ?";
//   g.params = {c};
//   g.keys = {{"a", "LONG"}, {"b", "TEXT COLLATE NOCASE"}};  // as the table declares them
//   g.folds = {{"x", Fold::Sum}, {"y", Fold::MoneySum}};
//   g.table = "dx_lines_1";
//   if (!file_grouping::groupInto(db, g, &error)) ...
//   ... FROM temp.dx_lines_1 ...
//
// The table goes with the connection (or a DROP); nothing else may run on
// the connection meanwhile.  Only for an SQLite connection.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

namespace dx::file_grouping {

enum class Fold { Sum, MoneySum, Min, Max };

struct Grouping {
  struct Key {
    QString name;
    QString declared;  // the column's declared type and collation
  };
  struct Folded {
    QString name;
    Fold fold = Fold::Sum;
  };
  QString select;  // the keys first, then one value for each fold; its FROM
  QString where;   // the rows' conditions, if any
  QVariantList params;
  std::vector<Key> keys;
  std::vector<Folded> folds;
  QString table;  // the temporary table made
  // With both: the rows are read in parts side by side, each on a
  // connection of its own to `file` (the rows of `select` whose
  // `rowNumber` leaves one remainder), then their groups added up.  All
  // parts read the file at one moment: when another station commits while
  // they begin, they begin again, and the rows are read whole on the
  // connection if it commits once more.  Inside a transaction of the
  // connection the rows are read whole (the parts would not see its
  // changes).
  QString file;
  QString rowNumber;  // the row number of the statement's table ("t".rowid)
};

// The declared type and collation of a column of a file's table, as a
// key of the grouping declares it ("LONG", "TEXT COLLATE NOCASE").
bool declaredColumn(const QSqlDatabase& db, const QString& schema, const QString& table, const QString& column,
                    QString* declared, QSqlError* error);

// Called, when set, once the parts of a read side by side have begun and
// before they are checked to see the file at one moment (for tests that
// commit in that instant).
extern std::function<void()> partsBegunHook;

// Makes the temporary table `g.table` of the groups; false with *error.
bool groupInto(const QSqlDatabase& db, const Grouping& g, QSqlError* error);

}  // namespace dx::file_grouping
