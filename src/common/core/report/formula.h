#pragma once
// Selection formulas, sort fields and value expressions of reports, turned
// into SQL with bound parameters.
//
// The formula language:
//   {Table.column}            a column; table and column names compare
//                             without regard to case
//   12  3.5  -4               numbers
//   'text'  "text"            texts; the quote doubled inside ('it''s')
//   #mm-dd-yyyy#              a date (also #mm/dd/yyyy#, #yyyy-mm-dd#)
//   True  False               yes/no values (-1 and 0 as the databases keep them)
//   left(text, length)        the first `length` characters; the length a
//                             number or a column
//   ucase(text)               the text in capitals (a comparison does not
//                             heed case anyway)
//   =  <>  <  >  <=  >=       comparisons; texts compare without regard to case
//   like                      a pattern: * any run of characters, ? one character;
//                             \* a star, \? a question mark and \\ a backslash
//                             as themselves; % and _ and every other character
//                             (a backslash before any other character too)
//                             match themselves.  An empty text matches as "".
//   and  or  not  ( )         in any letter case; not binds tighter than and,
//                             and tighter than or
//
// A value of a report (a column, a group, a summary line; compileValue) may
// also work amounts out:
//   times(amount, factor)     the amount times the factor as a document line
//                             works it out (Money::times: to the
//                             ten-thousandth, a half to the even one), e.g.
//                             times({dMater.matProdazna}, {dMater.matKolicina})
//   within(amount, percent, factor)
//                             the VAT that `factor` units at the price
//                             `amount` with VAT at `percent` hold
//                             (Money::percentWithin, as Dialect::moneyWithin
//                             works it out), e.g. the price without VAT is
//                             times({T.p}, {T.q}) - within({T.p}, {T.pct}, {T.q})
//   printed(amount)           the amount as a paper prints it
//                             (Money::asPrinted: two decimals, a half away
//                             from zero): a line amount made of printed
//                             parts, printed({T.a}) + printed({T.b}), so
//                             that it is the sum of what the paper shows
//   days(date, date)          the whole days from the first date to the second
//   kilograms(pieces, grams)  the weight of `pieces` pieces of `grams` grams
//                             each, in kilograms; an article of no weight
//                             (0) counts a kilogram a piece
//   a + b   a - b             two amounts, or two numbers, added or taken
//                             away, left to right; two texts joined by +
//   iif(condition, a, b)      a where the condition holds, else b (also where
//                             a value the condition names is missing); a and
//                             b two amounts (a number beside an amount is an
//                             amount), two numbers, two texts or two dates.
//                             The sides of its comparisons may add and take
//                             away: iif({T.d} - {T.p} > 0, {T.d} - {T.p}, 0)
// A value missing from a row counts as 0 in times(), + and -, as a window
// reads it.  Selection formulas know none of these.
//
// Numbers are written with the digits 0-9.  A formula nests parentheses, not
// and left() at most kFormulaMaxDepth deep and joins at most
// kFormulaMaxConditions conditions with and/or; beyond that it is refused as
// malformed.
//
// Every literal becomes a bound parameter and every column a quoted column
// name that the resolver supplies, so no value of a formula is ever spliced
// into the SQL text.  The SQL is written for the engine of `dialect`, the
// one the query runs on.  An amount column (ten-thousandths) compared with a
// number is compared in denars; a date column compared with a text reads the
// text as "dd-mm-yyyy".
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"

namespace dx::report {

// A column that a formula names, as the query sees it.
struct ColumnInfo {
  QString sql;  // quoted, e.g. "dNalog"."nalVid"
  schema::ColType type = schema::ColType::Text;
  // The values `sql` binds: a column of a one-row table whose value is known
  // before the query is that value, bound ("?").
  QVariantList params;
};

// Finds {table.column}; on failure returns nullopt and puts a short
// Macedonian reason into *why ("nepoznata kolona {X.y}").
using ColumnResolver =
    std::function<std::optional<ColumnInfo>(const QString& table, const QString& column, QString* why)>;

// A piece of SQL with its parameters in the order of their '?' marks.
struct SqlFragment {
  QString sql;
  QVariantList params;
  schema::ColType type = schema::ColType::Text;  // for value expressions
  bool isEmpty() const { return sql.isEmpty(); }
};

inline constexpr int kFormulaMaxDepth = 8;
inline constexpr int kFormulaMaxConditions = 500;

// The prefix of every message about a bad selection formula.
inline constexpr const char* kBadFormula = "Pogresna formula za izbor na zapisi: ";
inline constexpr const char* kBadSortField = "Pogresno pole za podreduvanje: ";

// A whole formula into a WHERE condition.  An empty or blank formula gives an
// empty fragment.  On failure returns nullopt and *error holds a message for
// the user (kBadFormula followed by the reason).
std::optional<SqlFragment> compileCondition(const QString& formula, const ColumnResolver& resolve,
                                            QString* error,
    const Dialect& dialect = Dialect::of(Engine::Sqlite));

// One value (a column, left(), times(), days(), iif(), a literal, values
// added or taken away) into an SQL expression with its type.
std::optional<SqlFragment> compileValue(const QString& expression, const ColumnResolver& resolve,
                                        QString* error,
    const Dialect& dialect = Dialect::of(Engine::Sqlite));

// The same, with an amount the query works out (times(), within(), ...)
// left in the engine's own form, to be summed with Dialect::rawSum or read
// through Dialect::moneyResult; *computed says whether the value is one.
std::optional<SqlFragment> compileRawValue(const QString& expression, const ColumnResolver& resolve,
                                           QString* error, const Dialect& dialect, bool* computed);

// A value of the form times(amount, factor) as the sum over the rows of its
// amounts as printed, Dialect::sumPrinted (to be read through
// Dialect::moneyResult); nullopt with *error untouched for a value of
// another form.
std::optional<SqlFragment> compileSumPrinted(const QString& expression, const ColumnResolver& resolve,
                                             QString* error, const Dialect& dialect);

// A value of the form kilograms(pieces, grams), in two steps: its pieces
// alone (nullopt with *error untouched for a value of another form), and
// the kilograms of `pieces` (an SQL number worked out elsewhere, such as
// the sum of the pieces of many rows) at the value's grams.  The weight is
// in proportion to the pieces, so that the kilograms of the sum of the
// pieces of rows of one grams are the sum of their kilograms.
std::optional<SqlFragment> compileKilogramsPieces(const QString& expression, const ColumnResolver& resolve,
                                                  QString* error, const Dialect& dialect);
std::optional<SqlFragment> compileKilogramsOf(const QString& expression, const SqlFragment& pieces,
                                              const ColumnResolver& resolve, QString* error, const Dialect& dialect);

// A formula as the conditions it joins with "and" at its top, each into SQL
// as compileCondition writes a whole formula (a row is selected when each
// holds); a formula whose top is no "and" is one condition, an empty one
// none.  `starting`, when given, is told the index of each condition before
// it is compiled (so that a resolver may note what each one names).
std::optional<std::vector<SqlFragment>> compileConjuncts(const QString& formula, const ColumnResolver& resolve,
                                                         QString* error, const Dialect& dialect,
                                                         const std::function<void(int)>& starting = {});

// A sort field ("+{Dnalog.nalStavka}", "+ {dBlagajna.blaVidBlagajna}",
// "{T.c}", "-{T.c}") into "<column> ASC|DESC".  An empty text gives an empty
// fragment.
std::optional<SqlFragment> compileSortField(const QString& field, const ColumnResolver& resolve,
                                            QString* error,
    const Dialect& dialect = Dialect::of(Engine::Sqlite));

// True when `text` as a whole is one value of a report (compileValue would
// read it), whatever its columns; a text with fields ("{A.x}/{A.y}",
// "{A.x} kom") is not.
bool isValueExpression(const QString& text);

// A text typed by the user as a text literal of a formula: in single quotes,
// every single quote inside doubled ("O'Brien" -> 'O''Brien').
QString formulaText(const QString& typed);

// A text typed by the user as part of a `like` pattern: every '*', '?' and
// '\' preceded by a backslash, so that they match only themselves
// ("A*" -> "A\*").  Put the result into formulaText:
//   "{T.c} like " + formulaText(likeLiteral(typed) + "*")
QString likeLiteral(const QString& typed);

// A pattern of the formula language into an SQL LIKE pattern with '\' as its
// escape character.
QString likePattern(const QString& formulaPattern);

}  // namespace dx::report
