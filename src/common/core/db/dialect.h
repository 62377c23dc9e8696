#pragma once
// Everything in which the two database engines differ, in one place.
//
// The company and rights databases lie either in SQLite files on this
// workstation or on the office's PostgreSQL server (common/core/server.h);
// the report-parameter and year databases and the exports for clients are
// always SQLite files.  Code that builds SQL writes standard SQL and takes
// each of the following from the dialect of the connection it runs on
// (Dialect::of(db)), never writing the engine's own form:
//
//  - storage order and row identity: the column rowId() ("rowid" on both; a
//    server table carries it as a column of its own, which catalog reads
//    hide);
//  - texts compare without regard to letter case on both (as SQLite's NOCASE
//    does: only A-Z fold, leading and trailing blanks count): a plain column
//    compared with =, <, ORDER BY or a unique key needs nothing; a computed
//    text (substr(...), a bound value against a computed text) goes through
//    textCompare(); LIKE through like();
//  - ordering: empty values (NULL) come first, as SQLite sorts them:
//    orderKey() for a column of ORDER BY, indexColumn() in an index;
//  - an exact, case-sensitive comparison (the check that a row still holds
//    what was read): exactEquals();
//  - identity keys: insertReturning() (INSERT ... RETURNING on both);
//    upserts: upsert();
//  - date arithmetic: yearOf(), monthOf(), dayOf(), addDays(), daysBetween(),
//    makeDate();
//  - functions named differently: charCode(), greatest(), least(),
//    position(), roundTo();
//  - money worked out in SQL exactly as the program does: moneyTimes(),
//    sumMoney(), rawSum(), sumTimes(), moneyResult(), moneyWithin(),
//    sumWithin();
//  - transactions that write after reading take the database's writer lock
//    (see transaction.h): writerLockSql(); statistics after a bulk insert:
//    statisticsSql(); many rows of whole numbers bound to one statement:
//    boundRowsSource(); a column among many whole numbers bound as one
//    value: oneOfWholeNumbers(); room kept in a table's pages for changed rows:
//    spareRoomSql();
//  - catalog reads: tableNames(), tableColumns(), columnNamesOfTables(),
//    hasColumn();
//  - how the client reads a page of rows: pagesForwardOnly();
//  - which end of an order a value lies nearer, by the engine's statistics:
//    nearerTheEnd().
// Quoted identifiers are written with quoteIdent() (common/core/db.h), which
// gives the lower-case form: a server folds unquoted names to lower case, so
// `SELECT kplKonto FROM dKplan` and quoteIdent("kplKonto") name the same
// column on both engines.
#include <functional>

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

#include "common/core/db/schema.h"

namespace dx {

enum class Engine { Sqlite, Postgres };

class Dialect {
 public:
  // The dialect of an open connection (SQLite for an invalid one).
  static const Dialect& of(const QSqlDatabase& db);
  static const Dialect& of(Engine engine);
  // The dialect of the company and rights databases of this workstation:
  // PostgreSQL when the server setting names a server, else SQLite.
  static const Dialect& company();

  Engine engine() const { return engine_; }
  bool isServer() const { return engine_ == Engine::Postgres; }

  // ---- storage order and row identity -----------------------------------
  // The column that identifies a row and gives a table its stored order.
  static QString rowId() { return QStringLiteral("rowid"); }
  // True for a column the engine adds of its own (the server's rowid):
  // reads of a table's columns leave it out.
  bool isHiddenColumn(const QString& column) const;

  // ---- texts without regard to case --------------------------------------
  // `lhs op rhs` (op one of = <> < <= > >=) comparing texts without regard
  // to case, whatever either side is (a column, a computed text, "?").
  QString textCompare(const QString& lhs, const QString& op, const QString& rhs) const;
  // `expr = ?` without regard to case.
  QString textEquals(const QString& expr) const { return textCompare(expr, "=", "?"); }
  // A text (a column, a computed text, "?") folded as value::caseFolded()
  // folds it: upper-cased, the 7-bit layout's small forms of ч ш ж ѓ ќ
  // (`~ { ` | }`) as their capitals (`^ [ @ \ ]`), which neither engine's
  // own comparison folds.  Two texts compare without regard to case, those
  // letters included, when their folded texts are equal.
  QString caseFolded(const QString& text) const;
  // A text key equal to `key` without regard to case (the five letters of
  // caseFolded() included) or to trailing blanks, so that a row an earlier
  // build stored with them ("74001 ") is the code "74001" and "KO~ANI" the
  // place "Ko^ani": looked for in the key's own range (the key with those
  // letters in their capital forms up to the key with them in their small
  // forms followed by blanks: a capital sorts before its small form on
  // both engines), which the index of `column` serves.  The condition and
  // the values it binds, in order.  `folded`: the range on the column's
  // foldedKey(), for a column whose index is built on that.
  std::pair<QString, QVariantList> textKeyEquals(const QString& column, const QString& key,
                                                 bool folded = false) const;
  // The same for a read a server weighs by the column's statistics (an
  // account's card): the key's range alone where the key holds none of the
  // letters of two forms (an account of digits), so that the server counts
  // the key's rows as the column's statistics give them; with the test of
  // textKeyEquals() otherwise.  The range holds the key with trailing
  // blanks and nothing else a code holds.
  std::pair<QString, QVariantList> textKeyRange(const QString& column, const QString& key) const;
  // The values textKeyEquals() binds for `key`, alone (for a condition made
  // once and bound again with other keys).
  static QVariantList textKeyValues(const QString& key);
  // `expr LIKE pattern ESCAPE '\'` without regard to case; `pattern` is "?"
  // or an SQL expression; "\" escapes "%", "_" and itself.
  QString like(const QString& expr, const QString& pattern = QStringLiteral("?")) const;

  // A value as a text, as SQLite keeps it (a date "yyyy-mm-dd"), compared
  // without regard to case.
  QString asText(const QString& expr) const;
  // A text column as the key of a grouping whose groups a later grouping
  // merges again without regard to case (asText()): the text as stored,
  // which a server groups many times quicker than its case-folding type;
  // on a file the column itself.
  QString storedText(const QString& column) const;
  // A text (a column or worked out) as the key of a grouping whose groups
  // hold texts equal exactly as stored (letter case counts), and the text of
  // such a group's rows as the grouping's result shows it, compared and
  // ordered as the text itself is.
  QString exactGroupKey(const QString& expr) const;
  QString groupedText(const QString& expr) const;
  // The same for a text column of a table grouped by exactGroupKey(): the
  // column's value in the group's rows, of the column's own kind, worked
  // out from the key once a group (not looked at in each row).
  QString groupedTextColumn(const QString& column) const;
  // A text of a column (which folds case on both engines), worked out once
  // a row, as the key that orders the rows as the text itself orders them:
  // on a server the text folded once, not at each comparison of the sort;
  // on a file the text itself.
  QString noCaseOrderKey(const QString& columnText) const;

  // ---- ordering -----------------------------------------------------------
  // `column` (a plain column name) as a term of ORDER BY that puts empty
  // values first ascending and last descending, as SQLite does.  A column
  // the table descriptions declare never empty is left plain, so that its
  // key reads through its unique index on a server too.
  QString orderKey(const QString& column, bool descending = false) const;
  // `column` as a column of a plain index, matching orderKey().
  QString indexColumn(const QString& column) const;
  // A text column ordered exactly as stored (letter case counts), the order
  // in which a comparison of equal texts finds neighbours; and the same as
  // a column of an index that serves that order.
  QString exactOrderKey(const QString& column) const;
  QString exactIndexColumn(const QString& column) const;
  // A text (a column, or "?" for a bound value) as a key that compares as
  // the column compares, without regard to case, for a condition served by
  // an index built on foldedIndexColumn(): on a server the text folded by
  // lower() once, as citext folds it, then compared byte by byte (equal
  // exactly when citext says equal; ordered as citext orders where the
  // database's collation is C); on a file the text as it is (NOCASE).
  QString foldedKey(const QString& text) const;
  // `column` as the first column of an index that serves foldedKey(column),
  // and the clause after the index's columns that carries the column itself
  // (on a server INCLUDE: a read that names the column, as each condition on
  // its folded key does, then walks the index alone; a file's index holds
  // the column).
  QString foldedIndexColumn(const QString& column) const;
  QString foldedIndexInclude(const QString& column) const;

  // ---- exact comparison ---------------------------------------------------
  // `expr = ?` comparing exactly as stored (letter case counts for texts);
  // `bound` is the value that will be bound.
  QString exactEquals(const QString& expr, const QVariant& bound) const;

  // ---- identity keys and upserts -------------------------------------------
  // The INSERT statement with `RETURNING column` appended.
  static QString insertReturning(const QString& insertSql, const QString& column);
  // The same with several columns, in their order.
  static QString insertReturning(const QString& insertSql, const QStringList& columns);
  // INSERT of `columns` into `table` (one "?" each) that changes the row
  // with the same `keys` instead when there is one.  Every key must be
  // covered by a unique index.
  static QString upsert(const QString& table, const QStringList& columns, const QStringList& keys);

  // ---- dates (stored as DATE columns) ----------------------------------------
  QString yearOf(const QString& dateExpr) const;
  QString monthOf(const QString& dateExpr) const;
  QString dayOf(const QString& dateExpr) const;
  // The date `days` (an integer expression) after `dateExpr`.
  QString addDays(const QString& dateExpr, const QString& days) const;
  // Whole days from `fromExpr` to `toExpr` (negative when before).
  QString daysBetween(const QString& fromExpr, const QString& toExpr) const;
  // The date of three integer expressions.
  QString makeDate(const QString& year, const QString& month, const QString& day) const;

  // ---- functions named differently -------------------------------------------
  QString charCode(int code) const;  // the one-character text of a code point
  QString greatest(const QStringList& exprs) const;
  QString least(const QStringList& exprs) const;
  // The 1-based place of `needle` in `haystack`, 0 when absent.
  QString position(const QString& needle, const QString& haystack) const;
  // The whole number a text starts with ("00012/26" is 12; 0 without
  // leading digits), as an expression an index can be built on.
  QString leadingDigits(const QString& expr) const;
  // A column tested in a condition without an index on it driving the read:
  // for a read along the index of its order, most of whose rows meet the
  // condition.  Files would rather read the column's range and sort it
  // whole; a server weighs the two by its statistics, the column as it is.
  QString testedOnly(const QString& column) const;
  // `expr` rounded half away from zero to `decimals` places.
  QString roundTo(const QString& expr, int decimals) const;

  // ---- money ----------------------------------------------------------------
  // `money` (a money column or expression) times `factor` as Money::times
  // works it out: the exact product with the factor's 15 significant digits,
  // to the ten-thousandth, a half to the even one.  So a line's amount
  // summed in SQL is the one a window adds up.  Beyond the range of money the
  // value reads (Money::fromDb) as an overflow.
  QString moneyTimes(const QString& money, const QString& factor) const;
  // A money value (a column or worked out, as moneyTimes gives it) as a
  // paper prints it, Money::asPrinted: two decimals, a half away from zero.
  // Summed with rawSum (read through moneyResult): the total of a paper's
  // lines as printed.  Beyond the range of money it stays beyond it.
  QString printedMoney(const QString& money) const;
  // The sum of printedMoney(moneyTimes(money, factor)) over the rows: the
  // total of the line amounts as printed.  Read through moneyResult().
  QString sumPrinted(const QString& money, const QString& factor) const;
  // The exact sum of a money expression, which never fails for its size:
  // read it with Money::fromDb (an overflow beyond the range).  NULL without
  // values, as SUM.
  QString sumMoney(const QString& expr) const;
  // Exact sums to be added to or taken from each other before they are read
  // (in an outer query over the sums): the sum of a money expression, and
  // the sum of moneyTimes(money, factor) in one step.  The result is read
  // through moneyResult().
  QString rawSum(const QString& expr) const;
  QString sumTimes(const QString& money, const QString& factor) const;
  QString moneyResult(const QString& expr) const;
  // Money::percentWithin of `money` at the rate `percent` for `factor`
  // units, as the program works it out (exact, one rounding): the VAT that
  // many units at a price with VAT hold; per row, and its sum over the rows
  // in one step.  Both are read through moneyResult().
  QString moneyWithin(const QString& money, const QString& percent, const QString& factor) const;
  QString sumWithin(const QString& money, const QString& percent, const QString& factor) const;
  // A money value worked out in SQL (a sum, as rawSum() gives it) as a
  // money column stores it (a table the database keeps from another): within
  // the range of money the value itself, beyond it a value Money::fromDb
  // reads as an overflow (on a server the largest 64-bit number with its
  // sign, for a bigint holds no larger one and no NaN).
  QString storedMoney(const QString& expr) const;

  // ---- transactions -------------------------------------------------------
  // The statement that begins the outermost transaction.
  QString beginSql(bool writer) const;
  // A statement run right after beginSql(true) that takes the database's
  // writer lock (waiting for another writer up to the busy timeout); empty
  // when the begin takes it already.
  QString writerLockSql() const;
  // A statement that fails when an earlier statement of the open
  // transaction failed (a server then commits nothing); empty where a
  // failed statement leaves the transaction going.
  QString failedTransactionCheckSql() const;
  // Statements, run inside a transaction, after which the statements kept
  // prepared run on the plan made once for them (`on`), or again on a plan
  // made for their values when the engine finds it better; empty where
  // there is no such choice.  For the keyed reads and writes of a save,
  // whose plan does not depend on the values.
  QString keptPlansSql(bool on) const;
  // " FOR UPDATE" after a SELECT whose rows the transaction will change;
  // empty where the writer lock covers it.
  QString forUpdate() const;
  // A statement, run inside a transaction right after a bulk insert into
  // `table`, that gathers the table's statistics, so that the statements
  // that follow in the transaction read and change its new rows along its
  // keys; empty where the engine plans well without (a file reads a key
  // range by its index whatever it knows of the table).  With `columns`
  // (quoted names), the statistics of those columns alone (and of the
  // table's size): far less work on a large table, for a step that picks
  // its rows by them.
  QString statisticsSql(const QString& table, const QStringList& columns = {}) const;
  // A read of the rows the engine's statistics know of a table (bound to
  // the table's quoted name; -1 or no row when it has none), where
  // statisticsSql() is not empty.
  static QString statisticsRowsSql();

  // Statements, run inside a transaction, after which its statements sum or
  // sort very many rows into many groups (a year's stock lines by article):
  // a server in memory, not spilling them to disk, and without compiling
  // each expression first; a file with helper threads sorting its runs (a
  // setting of the connection, which only sorts beyond its page cache use).
  QStringList largeGroupingSql() const;
  // The same for a report that sums a year's lines into many groups and
  // then joins the code lists to the groups' rows: a server also reads the
  // lines with more helper processes, and joins the code lists by hashes
  // (its estimate of the groups' rows is far too low, and a lookup of each
  // row by index costs many times a hash of the few code lists).
  QStringList summedReportSql() const;
  // Whether very many rows are better grouped by the program, by a hash of
  // their keys over one unsorted read (file_grouping.h), than by a GROUP BY
  // of the engine: a file sorts every row into its group, a server hashes
  // them itself.
  bool groupsLargeByHash() const { return !isServer(); }

  // ---- many rows bound to one statement ---------------------------------
  // A row source of a FROM clause, `alias` with the whole-number columns
  // c1 ... c<width>, whose rows come from `width` bound values, one per
  // column: its values in row order as wholeNumberList() writes them.  A
  // server takes a list of any length so in one statement, and joins it
  // with a table in one pass.  Empty where the engine has no such source (a
  // file takes the rows into a table of the connection, many statements
  // costing it little).
  QString boundRowsSource(int width, const QString& alias) const;
  static QString wholeNumberList(const std::vector<qint64>& values);
  // The same with columns of the types `columns` names (ColType::Long or
  // ColType::Text; a text compares as a text column does, without regard
  // to case): a whole-number column bound as wholeNumberList() writes it,
  // a text column as textList() does.
  QString boundRowsSource(const std::vector<schema::ColType>& columns, const QString& alias) const;
  static QString textList(const QStringList& values);
  // What follows such a source to join with each of its rows the rows
  // `select` gives for it (a SELECT whose conditions name the source's
  // columns), `alias` naming them: `select` runs for one row at a time,
  // along the indexes its conditions name, whatever the statistics weigh
  // (a join the planner may not fold into one pass over the table).  Empty
  // where boundRowsSource() is.
  QString eachRowJoin(const QString& select, const QString& alias) const;

  // A condition that `column` holds one of many whole numbers bound as one
  // value, as wholeNumbersValue() writes them (a file reads a JSON array,
  // a server an array of its own): one statement of the same text for any
  // count, each value found along the column's index.
  //
  //   "SELECT dobKluc, dobIme1 FROM dDobkup WHERE " + d.oneOfWholeNumbers("dobKluc")
  //   bound with {d.wholeNumbersValue(keys)}
  QString oneOfWholeNumbers(const QString& column) const;
  QString wholeNumbersValue(const std::vector<qint64>& values) const;
  // A condition that the text `column` holds one of many texts bound as one
  // value, as textsValue() writes them (a file reads a JSON array, a server
  // an array of its own), compared as the column compares (without regard
  // to case), each found along the column's index; oneOfFoldedTexts() the
  // same for a column whose index is built on foldedKey().
  //
  //   "SELECT artKluc, artEdm FROM dArtikal WHERE " + d.oneOfTexts("artKluc")
  //   bound with {d.textsValue(codes)}
  QString oneOfTexts(const QString& column) const;
  QString oneOfFoldedTexts(const QString& column) const;
  QString textsValue(const QStringList& values) const;
  // The rows of `table` whose `column` holds one of the whole numbers bound
  // as one value (wholeNumbersValue(), each value once), to follow a FROM: a
  // file walks the values and finds each along the column's index (a CROSS
  // JOIN keeps the values the outer loop), a server as oneOfWholeNumbers().
  //
  //   "SELECT dobKluc, dobIme1 FROM " + d.rowsOfWholeNumbers("dDobkup", "dobKluc")
  QString rowsOfWholeNumbers(const QString& table, const QString& column) const;

  // A statement that keeps `percent` of each page of `table` free as rows
  // are added, so that a later change of columns no index names writes the
  // changed row within its own page, without new index entries (a pay's
  // amounts written into the rows of the month); empty where the engine has
  // no such setting.  It can run again.
  QString spareRoomSql(const QString& table, int percent) const;

  // ---- counting the changes of a table -------------------------------------------
  // A file tells a connection whether anything changed since it last looked
  // (fileVersion in db.h).  A server counts instead the statements that
  // write a counted table: a statement trigger moves the table's row of
  // dx_changes on by one, within the writing transaction.  The statements
  // that set the counting up for `table`, each one that can run again
  // (none on a file).
  QStringList changeCountingSql(const QString& table) const;
  // The count of a table: one value, bound to the table's name
  // (changeCountKey); no row when the table is not counted.  Server only.
  static QString changeCountSql();
  static QString changeCountKey(const QString& table);

  // ---- keeping a table in step with another -----------------------------------
  // The statements, each one that can run again, that make every insert,
  // change and delete of a row of `table` run the statements `body` gives
  // for the row as it was (`body("OLD")`, after a change or delete) and as
  // it is (`body("NEW")`, after an insert or change), within the writing
  // statement.  `body` names the row's columns as row.column and ends each
  // statement with ";".  `name` names the trigger (and on a server its
  // function).  The statements can run again, and replace a trigger of an
  // earlier build; at most kRowTriggerStatements of them.
  static constexpr int kRowTriggerStatements = 6;
  QStringList rowTriggerSql(const QString& name, const QString& table,
                            const std::function<QString(const QString& row)>& body) const;
  // The same for a table written many rows at a time (a take-over, a
  // calculation): on a file the statements run for each row as above
  // (`rows` "OLD" or "NEW", the row's columns rows.column); on a server once
  // per writing statement over all the rows it removed or added (`rows` a
  // table of them, dx_old or dx_new, with the table's columns), so that a
  // statement of many rows costs one pass.  `body(rows, removed)`: removed
  // true for the rows as they were (a change or delete), false for the rows
  // as they are (an insert or change).  At most kRowTriggerStatements.
  QStringList changedRowsTriggerSql(const QString& name, const QString& table,
                                    const std::function<QString(const QString& rows, bool removed)>& body) const;
  // The statements that take away, on a server, the trigger rowTriggerSql
  // made under `name` (and its function), for a table kept since by
  // changedRowsTriggerSql under the same name; none on a file, whose
  // triggers both make alike.  Each can run again.
  QStringList droppedRowTriggerSql(const QString& name, const QString& table) const;

  // ---- reading rows ------------------------------------------------------------
  // Whether a read of a page of rows goes forward only: a file hands its
  // rows over one at a time at no cost; a server's client reads a forward-
  // only result a row at a time, each row a result of its own, which costs
  // more than taking the page whole.
  bool pagesForwardOnly() const { return !isServer(); }

  // ---- where a value lies in a column's order ----------------------------
  // A condition, true when by the engine's sample of `table` (from its last
  // ANALYZE) most values of `column` come before `value` in the column's
  // order; NULL when the engine has no sample of the column yet.  It only
  // chooses which side of a row to count: a server counts an index range a
  // row at a time, so the nearer side costs less.  Empty where the engine
  // keeps no such sample (files count a range fast enough) and for a value
  // that is neither a text nor a number.  Appends the condition's values to
  // *params.
  QString nearerTheEnd(const QString& table, const QString& column, const QVariant& value,
                       QVariantList* params) const;

  // ---- table definitions -----------------------------------------------------
  // A table, column or index name in a definition: as written on SQLite
  // (its catalog keeps the spelling), in lower case on a server (which folds
  // unquoted names), quoted.
  QString definedName(const QString& name) const;
  // The column type of a column type of the table descriptions: on both
  // engines money and whole numbers are 64-bit integers, texts compare
  // without regard to case.
  QString columnType(schema::ColType type) const;
  // A whole-number key the database numbers itself (the users' dozId).
  QString identityKey() const;
  // The definition of the row-identity column a server table carries (a key
  // of its own, or a unique column beside the table's key); empty on SQLite,
  // where every table has its rowid.
  QString rowIdColumn(bool tableHasKey) const;

  // ---- catalog ------------------------------------------------------------
  struct ColumnInfo {
    QString name;  // as the table description spells it, when it knows it
    schema::ColType type = schema::ColType::Text;
  };
  // The tables of the database, sorted without regard to case; false when
  // they cannot be read.
  static bool tableNames(const QSqlDatabase& db, QStringList* out, QSqlError* error = nullptr);
  // The table's name as stored (`table` without regard to case), empty
  // when there is no such table.
  static QString storedTableName(const QSqlDatabase& db, const QString& table);
  // The table's columns in their order, without hidden ones; false when the
  // table cannot be read (an empty list: no such table).
  static bool tableColumns(const QSqlDatabase& db, const QString& table, std::vector<ColumnInfo>* out,
                           QSqlError* error = nullptr);
  // The columns of every table in one read, with the type each is declared
  // with as the engine writes it (table -> column -> type; names in lower
  // case, hidden columns left out); false when the catalog cannot be read.
  using CatalogColumns = QHash<QString, QHash<QString, QString>>;
  static bool columnsOfTables(const QSqlDatabase& db, CatalogColumns* out, QSqlError* error = nullptr);
  // Whether a column declared as `declared` (as columnsOfTables gives it) is
  // of the type the table descriptions name.
  bool declaredAs(const QString& declared, schema::ColType type) const;
  // The number of catalog reads made so far by this program (tests count
  // what an opening costs).
  static int catalogReads();
  // The names of the tables and indexes of the database.
  static bool objectNames(const QSqlDatabase& db, QStringList* out);
  static bool hasColumn(const QSqlDatabase& db, const QString& table, const QString& column);

 private:
  explicit Dialect(Engine e) : engine_(e) {}
  Engine engine_;
};

}  // namespace dx
