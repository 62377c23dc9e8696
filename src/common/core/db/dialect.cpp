#include "common/core/db/dialect.h"

#include <charconv>
#include <string>

#include "common/core/value.h"

#include <atomic>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <functional>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>

#include "common/core/db/db.h"
#include "common/core/db/server.h"

namespace dx {

namespace dialect_detail {

// The key of the writer lock of a server database: one lock per database,
// taken by every transaction that reads and then writes, as SQLite's
// BEGIN IMMEDIATE takes the write lock of a file.
constexpr qint64 kWriterLockKey = 0x44756d6172697801LL;  // "Dumarix" + 1

// A column reference: name, "name" or "table"."name".
bool isPlainIdentifier(const QString& expr) {
  static const QRegularExpression plain(
      R"(^(?:(?:"(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_]*)\.)?(?:"(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_]*)$)");
  return plain.match(expr).hasMatch();
}

// A server text compared without regard to case: a case-insensitive text
// (citext) as it is, anything else cast to it.
QString asNoCaseText(const QString& expr) {
  if (expr == "?") return "CAST(? AS citext)";
  return "CAST(" + expr + " AS citext)";
}

schema::ColType typeFromServer(const QString& serverType) {
  const QString t = serverType.toLower();
  if (t.startsWith("bigint") || t.startsWith("integer") || t.startsWith("smallint")) return schema::ColType::Long;
  if (t.startsWith("double") || t.startsWith("real") || t.startsWith("numeric")) return schema::ColType::Double;
  if (t == "date") return schema::ColType::Date;
  return schema::ColType::Text;
}

// A column of one of our tables, as the table description spells and types it.
const schema::Column* describedColumn(const QString& table, const QString& column) {
  for (schema::DbKind k : {schema::DbKind::Company, schema::DbKind::Rights, schema::DbKind::Naslov,
                           schema::DbKind::Veveza}) {
    if (const schema::Table* t = schema::findTable(k, table))
      for (const schema::Column& c : t->columns)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return &c;
  }
  return nullptr;
}

// True when some table description declares a column of this name never
// empty (a key column, or NOT NULL).
bool neverEmpty(const QString& column) {
  static const QSet<QString> names = [] {
    QSet<QString> out;
    for (schema::DbKind k : {schema::DbKind::Company, schema::DbKind::Rights, schema::DbKind::Naslov,
                             schema::DbKind::Veveza}) {
      for (const schema::Table& t : schema::tables(k)) {
        for (const QString& c : t.primaryKey) out.insert(c.toLower());
        for (const schema::Column& c : t.columns)
          if (c.extra.contains("NOT NULL", Qt::CaseInsensitive) || c.extra.contains("PRIMARY KEY", Qt::CaseInsensitive))
            out.insert(c.name.toLower());
      }
    }
    return out;
  }();
  return names.contains(column.toLower());
}

void setError(QSqlError* out, const QSqlError& e) {
  if (out) *out = e;
}

// Runs the catalog read `sql` on `db`, handing each row to `row`; false,
// with the reason in *error, when it cannot run.
std::atomic<int> catalogReadCount{0};

bool readCatalog(const QSqlDatabase& db, const QString& sql, QSqlError* error,
                 const std::function<void(const QSqlQuery&)>& row) {
  ++catalogReadCount;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.exec(sql)) {
    setError(error, q.lastError());
    return false;
  }
  while (q.next()) row(q);
  return true;
}

}  // namespace dialect_detail

using namespace dialect_detail;

const Dialect& Dialect::of(Engine engine) {
  static const Dialect sqlite(Engine::Sqlite);
  static const Dialect postgres(Engine::Postgres);
  return engine == Engine::Postgres ? postgres : sqlite;
}

const Dialect& Dialect::of(const QSqlDatabase& db) {
  return of(db.driverName() == QLatin1String("QPSQL") ? Engine::Postgres : Engine::Sqlite);
}

const Dialect& Dialect::company() { return of(server::isConfigured() ? Engine::Postgres : Engine::Sqlite); }

bool Dialect::isHiddenColumn(const QString& column) const {
  return isServer() && column.compare(rowId(), Qt::CaseInsensitive) == 0;
}

// ---- texts -----------------------------------------------------------------

namespace {

// `key` with the letters value::caseFolded() folds all in their capital
// forms (`capital`) or all in their small forms.
QString letterForms(QString key, bool capital) {
  const char* from = capital ? value::kSmallLetterSigns : value::kCapitalLetterSigns;
  const char* to = capital ? value::kCapitalLetterSigns : value::kSmallLetterSigns;
  for (QChar& ch : key)
    for (int i = 0; from[i]; ++i)
      if (ch == QLatin1Char(from[i])) ch = QLatin1Char(to[i]);
  return key;
}

}  // namespace

QString Dialect::caseFolded(const QString& text) const {
  const QString small = QString::fromLatin1(value::kSmallLetterSigns);
  const QString capital = QString::fromLatin1(value::kCapitalLetterSigns);
  if (isServer()) return "translate(upper(CAST(" + text + " AS text)), '" + small + "', '" + capital + "')";
  QString out = "upper(" + text + ")";
  for (int i = 0; i < small.size(); ++i) out = "replace(" + out + ", '" + small[i] + "', '" + capital[i] + "')";
  return out;
}

QVariantList Dialect::textKeyValues(const QString& key) {
  constexpr int kTrailingBlanksLooked = 100;  // more than any key column holds
  const QString k = value::withoutTrailingBlanks(key);
  return {letterForms(k, true), letterForms(k, false) + QString(kTrailingBlanksLooked, QLatin1Char(' ')), k};
}

std::pair<QString, QVariantList> Dialect::textKeyEquals(const QString& column, const QString& key,
                                                        bool folded) const {
  // The folded range holds the key followed by blanks as well: a blank
  // sorts before every printed character byte by byte.
  const QString range = folded ? foldedKey(column) + " >= " + foldedKey("?") + " AND " + foldedKey(column) +
                                     " <= " + foldedKey("?")
                               : textCompare(column, ">=", "?") + " AND " + textCompare(column, "<=", "?");
  return {"(" + range + " AND " + caseFolded("RTRIM(" + column + ")") + " = " + caseFolded("?") + ")",
          textKeyValues(key)};
}

std::pair<QString, QVariantList> Dialect::textKeyRange(const QString& column, const QString& key) const {
  QVariantList values = textKeyValues(key);
  const QString range = textCompare(column, ">=", "?") + " AND " + textCompare(column, "<=", "?");
  // The key's range holds other texts only where its letters have two forms.
  if (values[0] == letterForms(values[2].toString(), false)) {
    values.removeLast();
    return {"(" + range + ")", values};
  }
  return {"(" + range + " AND " + caseFolded("RTRIM(" + column + ")") + " = " + caseFolded("?") + ")", values};
}

QString Dialect::textCompare(const QString& lhs, const QString& op, const QString& rhs) const {
  if (!isServer()) return lhs + " COLLATE NOCASE " + op + " " + rhs;
  // A text column compares without regard to case as it is and keeps its
  // index; a bound value takes its type from the column.
  if (isPlainIdentifier(lhs) && rhs == "?") return lhs + " " + op + " ?";
  return asNoCaseText(lhs) + " " + op + " " + asNoCaseText(rhs);
}

QString Dialect::like(const QString& expr, const QString& pattern) const {
  // SQLite's LIKE ignores the case of A-Z already.
  if (!isServer()) return expr + " LIKE " + pattern + " ESCAPE '\\'";
  // ILIKE on the plain text folds case as the case-insensitive text does
  // (the database's own rules), and lets the planner weigh the pattern by
  // the column's statistics.
  return "CAST(" + expr + " AS text) ILIKE " + pattern + " ESCAPE '\\'";
}

QString Dialect::nearerTheEnd(const QString& table, const QString& column, const QVariant& value,
                              QVariantList* params) const {
  if (!isServer() || value.isNull() || !value.isValid()) return {};
  QString type;
  switch (value.typeId()) {
    case QMetaType::QString: type = "citext"; break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double: type = "numeric"; break;
    default: return {};
  }
  // The column's histogram: the sampled values at equal steps of its order.
  *params << value << table.toLower() << column.toLower();
  return QString(
             "(SELECT 2 * (SELECT count(*) FROM unnest(h.bounds) AS b(v) WHERE b.v < CAST(? AS %1)) > "
             "cardinality(h.bounds) FROM (SELECT CAST(CAST(histogram_bounds AS text) AS %1[]) AS bounds "
             "FROM pg_stats WHERE schemaname = current_schema() AND tablename = ? AND attname = ? AND NOT inherited) AS h)")
      .arg(type);
}

QString Dialect::asText(const QString& expr) const {
  if (!isServer()) return expr;
  return asNoCaseText(expr);
}

QString Dialect::storedText(const QString& column) const {
  return isServer() ? "(" + column + ")::text" : column;
}

QString Dialect::exactGroupKey(const QString& expr) const {
  return isServer() ? "(" + expr + ")::text" : expr + " COLLATE BINARY";
}

// A file shows a grouped column's own value, which keeps its collation; a
// server takes the one value of the group's rows.
QString Dialect::groupedText(const QString& expr) const { return isServer() ? "MIN(" + expr + ")" : expr; }

QString Dialect::groupedTextColumn(const QString& column) const {
  return isServer() ? "CAST(" + exactGroupKey(column) + " AS " + columnType(schema::ColType::Text) + ")" : column;
}

// citext compares the texts folded by lower() at the database's collation,
// which is the order of the folded texts.
QString Dialect::noCaseOrderKey(const QString& columnText) const {
  return isServer() ? "lower(CAST(" + columnText + " AS text))" : columnText;
}

QString Dialect::exactEquals(const QString& expr, const QVariant& bound) const {
  if (!isServer()) return expr + " = ? COLLATE BINARY";
  if (bound.typeId() == QMetaType::QString) return "CAST(" + expr + " AS text) = CAST(? AS text)";
  return expr + " = ?";
}

// ---- keys ------------------------------------------------------------------

QString Dialect::orderKey(const QString& column, bool descending) const {
  QString term = quoteIdent(column);
  if (descending) term += " DESC";
  if (!isServer() || neverEmpty(column)) return term;
  return term + (descending ? " NULLS LAST" : " NULLS FIRST");
}

QString Dialect::indexColumn(const QString& column) const {
  return isServer() ? definedName(column) + " NULLS FIRST" : definedName(column);
}

// Text columns fold case on both engines (NOCASE, citext); the exact order
// compares the stored texts byte by byte.
QString Dialect::exactOrderKey(const QString& column) const {
  if (!isServer()) return quoteIdent(column) + " COLLATE BINARY";
  return "(" + quoteIdent(column) + "::text COLLATE \"C\") NULLS FIRST";
}

QString Dialect::exactIndexColumn(const QString& column) const {
  if (!isServer()) return definedName(column) + " COLLATE BINARY";
  return "(" + definedName(column) + "::text COLLATE \"C\") NULLS FIRST";
}

// citext folds both sides by lower() at every comparison; an index on the
// folded text compares bytes alone.
QString Dialect::foldedKey(const QString& text) const {
  if (!isServer()) return text;
  return "(lower(CAST(" + text + " AS text)) COLLATE \"C\")";
}

QString Dialect::foldedIndexColumn(const QString& column) const {
  if (!isServer()) return definedName(column);
  return foldedKey(definedName(column)) + " NULLS FIRST";
}

QString Dialect::foldedIndexInclude(const QString& column) const {
  return isServer() ? " INCLUDE (" + definedName(column) + ")" : QString();
}

QString Dialect::insertReturning(const QString& insertSql, const QString& column) {
  return insertReturning(insertSql, QStringList{column});
}

QString Dialect::insertReturning(const QString& insertSql, const QStringList& columns) {
  QStringList quoted;
  for (const QString& c : columns) quoted << quoteIdent(c);
  return insertSql + " RETURNING " + quoted.join(", ");
}

QString Dialect::upsert(const QString& table, const QStringList& columns, const QStringList& keys) {
  QStringList cols, marks, sets, keyCols;
  for (const QString& c : columns) {
    cols << quoteIdent(c);
    marks << "?";
    bool isKey = false;
    for (const QString& k : keys) isKey = isKey || k.compare(c, Qt::CaseInsensitive) == 0;
    if (!isKey) sets << QString("%1 = excluded.%1").arg(quoteIdent(c));
  }
  for (const QString& k : keys) keyCols << quoteIdent(k);
  const QString action = sets.isEmpty() ? QString("DO NOTHING") : "DO UPDATE SET " + sets.join(", ");
  return QString("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) %5")
      .arg(quoteIdent(table), cols.join(", "), marks.join(", "), keyCols.join(", "), action);
}

// ---- dates -----------------------------------------------------------------

QString Dialect::yearOf(const QString& d) const {
  if (isServer()) return "CAST(EXTRACT(YEAR FROM " + d + ") AS INTEGER)";
  return "CAST(strftime('%Y', " + d + ") AS INTEGER)";
}

QString Dialect::monthOf(const QString& d) const {
  if (isServer()) return "CAST(EXTRACT(MONTH FROM " + d + ") AS INTEGER)";
  return "CAST(strftime('%m', " + d + ") AS INTEGER)";
}

QString Dialect::dayOf(const QString& d) const {
  if (isServer()) return "CAST(EXTRACT(DAY FROM " + d + ") AS INTEGER)";
  return "CAST(strftime('%d', " + d + ") AS INTEGER)";
}

QString Dialect::addDays(const QString& d, const QString& days) const {
  if (isServer()) return "(" + d + " + CAST(" + days + " AS INTEGER))";
  return "date(" + d + ", CAST(" + days + " AS INTEGER) || ' days')";
}

QString Dialect::daysBetween(const QString& from, const QString& to) const {
  if (isServer()) return "(" + to + " - " + from + ")";
  return "CAST(round(julianday(" + to + ") - julianday(" + from + ")) AS INTEGER)";
}

QString Dialect::makeDate(const QString& y, const QString& m, const QString& d) const {
  if (isServer()) return "make_date(CAST(" + y + " AS INTEGER), CAST(" + m + " AS INTEGER), CAST(" + d + " AS INTEGER))";
  // date() refuses a day the month does not have, as make_date does.
  return "date(printf('%04d-%02d-%02d', " + y + ", " + m + ", " + d + "))";
}

// ---- functions -------------------------------------------------------------

QString Dialect::charCode(int code) const {
  return QString(isServer() ? "chr(%1)" : "char(%1)").arg(code);
}

QString Dialect::greatest(const QStringList& e) const {
  return (isServer() ? "greatest(" : "max(") + e.join(", ") + ")";
}

QString Dialect::least(const QStringList& e) const { return (isServer() ? "least(" : "min(") + e.join(", ") + ")"; }

QString Dialect::position(const QString& needle, const QString& haystack) const {
  if (isServer()) return "strpos(" + haystack + ", " + needle + ")";
  return "instr(" + haystack + ", " + needle + ")";
}

QString Dialect::leadingDigits(const QString& expr) const {
  if (isServer())
    return QString("COALESCE(CAST(NULLIF(substring(CAST(%1 AS text) from '^\\s*([0-9]{1,18})'), '') AS BIGINT), 0)")
        .arg(expr);
  // COLLATE BINARY: the value of a NOCASE text column would carry NOCASE,
  // and an index on the expression then no longer serves its order.
  return QString("CAST(%1 AS INTEGER) COLLATE BINARY").arg(expr);
}

QString Dialect::roundTo(const QString& expr, int decimals) const {
  if (isServer()) return QString("CAST(round(CAST(%1 AS numeric), %2) AS double precision)").arg(expr).arg(decimals);
  return QString("round(%1, %2)").arg(expr).arg(decimals);
}

// ---- money ------------------------------------------------------------------

namespace {

// How a server works out Money::times of `money` and `factor`, as a whole
// number (bigint) for each row.  Nearly every factor has at most four
// decimals: factor x 10^4 is then a whole number k, and below 10^15 the
// product money x k is exact in a double, its ten-thousandth to the even
// one exact too (round() of a double goes half to even): `fast` says when,
// `quick` is the product then.  Any other factor goes by its 15 significant
// digits (as a double becomes a numeric) and the exact product, to the even
// one: `exact`, while it fits 64 bits; `beyond` says when it does not.
// Whole numbers keep a server's sums over many groups small enough to be
// added up in memory.
struct ServerTimes {
  QString fast, quick, exact, beyond;
  QString p_, q_, k_;  // the money, the factor and the factor in ten-thousandths, as doubles
  ServerTimes(const QString& money, const QString& factor) {
    const QString p = QString("CAST(%1 AS double precision)").arg(money);
    const QString q = QString("CAST(%1 AS double precision)").arg(factor);
    const QString k = QString("(%1 * 10000)").arg(q);
    p_ = p;
    q_ = q;
    k_ = k;
    fast = QString("(abs(%1) < 1e11 AND %2 = round(%2) AND abs(%3 * %2) < 1e15)").arg(q, k, p);
    quick = QString("CAST(round((%1 * %2) / 10000) AS bigint)").arg(p, k);
    const QString v = QString("(CAST(%1 AS numeric) * CAST(%2 AS numeric))").arg(money, q);
    exact = QString("CAST(round(%1) - sign(%1) * (CASE WHEN abs(mod(%1, 2)) = 0.5 THEN 1 ELSE 0 END) AS bigint)").arg(v);
    // Beyond the range once rounded: past 9 x 10^18 and a half.
    beyond = QString("abs(%1) > 9000000000000000000.5").arg(v);
  }
  // The product of a row: NaN beyond 64 bits, which every sum keeps.
  QString product() const {
    return QString("(CASE WHEN %1 THEN %2 WHEN NOT %3 THEN CAST(%4 AS numeric) ELSE CAST('NaN' AS numeric) END)")
        .arg(fast, quick, beyond, exact);
  }
  // The sum of the products as printed (two decimals, a half away from
  // zero), the sum of printedMoney(product()) in one step, as whole
  // numbers: a product of the quick way rounded as the whole number it is
  // in doubles (below 10^11, exact), another in numerics.  NaN where a
  // product is (beyond 64 bits, or of a missing value), told by a double
  // first: the product in doubles is within a millionth of the exact one.
  QString sumPrinted() const {
    const QString r = QString("round((%1 * %2) / 10000)").arg(p_, k_);
    const QString printedQuick = QString("CAST(sign(%1) * floor((abs(%1) + 50) / 100) * 100 AS bigint)").arg(r);
    const QString printedOther = QString("CAST(round(CAST(%1 AS numeric), -2) AS bigint)").arg(exact);
    const QString nan = QString("((abs(%1 * %2) > 8.9e18 AND %3) IS NOT FALSE)").arg(p_, q_, beyond);
    return QString("(CASE WHEN bool_or(%1) THEN CAST('NaN' AS numeric) "
                   "ELSE SUM(CASE WHEN %2 THEN %3 WHEN NOT %4 THEN %5 END) END)")
        .arg(nan, fast, printedQuick, beyond, printedOther);
  }
  // The sum of the products: whole numbers, NaN when one was beyond (also
  // when every one was: then the sum of the others is NULL).
  QString sum() const {
    return QString("(CASE WHEN bool_or(NOT %1 AND %3) THEN CAST('NaN' AS numeric) "
                   "ELSE SUM(CASE WHEN %1 THEN %2 WHEN NOT %3 THEN %4 END) END)")
        .arg(fast, quick, beyond, exact);
  }
};

}  // namespace

QString Dialect::moneyTimes(const QString& money, const QString& factor) const {
  if (!isServer()) return QString("dx_times(%1, %2)").arg(money, factor);
  return ServerTimes(money, factor).product();
}

QString Dialect::printedMoney(const QString& money) const {
  // A server's numeric rounds a half away from zero, exactly at any size.
  if (!isServer()) return QString("dx_printed(%1)").arg(money);
  return QString("round(CAST(%1 AS numeric), -2)").arg(money);
}

QString Dialect::sumPrinted(const QString& money, const QString& factor) const {
  if (!isServer()) return rawSum(printedMoney(moneyTimes(money, factor)));
  return ServerTimes(money, factor).sumPrinted();
}

QString Dialect::sumMoney(const QString& expr) const { return moneyResult(rawSum(expr)); }

QString Dialect::rawSum(const QString& expr) const {
  // The server's sum of whole numbers is exact at any size.
  return isServer() ? QString("SUM(%1)").arg(expr) : QString("dx_sum(%1)").arg(expr);
}

QString Dialect::sumTimes(const QString& money, const QString& factor) const {
  if (!isServer()) return QString("dx_sum_times(%1, %2)").arg(money, factor);
  return ServerTimes(money, factor).sum();
}

namespace {

// How a server works out Money::percentWithin: money x factor x p over
// 100 + p in numerics (the factor by its 15 significant digits, the rate to
// its four decimals), the quotient taken whole and the remainder deciding
// the rounding, a half to the even one.  Exact at any size.
//
// A factor and a rate of at most four decimals (as nearly every line has)
// and a product well within 64 bits take the same steps in whole numbers
// of ten-thousandths instead: n x 10^8 over d x 10^4, the same quotient,
// remainder and rounding, many times quicker than numerics.
QString serverWithinWhole(const QString& money, const QString& percent, const QString& factor) {
  const QString f = QString("CAST(%1 AS double precision)").arg(factor);
  const QString p = QString("CAST(%1 AS double precision)").arg(percent);
  const QString fits = QString("(abs(%1) < 1e11 AND %1 * 10000 = round(%1 * 10000) AND abs(%2) < 1e6 AND %2 * 10000 = "
                               "round(%2 * 10000) AND CAST(%3 AS double precision) = round(CAST(%3 AS double precision)) AND "
                               "abs(CAST(%3 AS double precision) * %1 * %2) < 1e10)")
                           .arg(f, p, money);
  const QString rate = QString("CAST(round(%1 * 10000) AS bigint)").arg(p);
  const QString n = QString("(CAST(%1 AS bigint) * CAST(round(%2 * 10000) AS bigint) * %3)").arg(money, f, rate);
  const QString d = QString("((1000000 + %1) * 10000)").arg(rate);
  const QString q = QString("(%1 / %2)").arg(n, d);
  const QString r = QString("abs(%1 - %2 * %3)").arg(n, q, d);
  const QString whole =
      QString("(CASE WHEN %2 = 0 THEN 0 ELSE %1 + CASE WHEN 2 * %3 > abs(%2) OR (2 * %3 = abs(%2) AND mod(%1, 2) <> 0) "
              "THEN (CASE WHEN %4 > 0 THEN 1 WHEN %4 < 0 THEN -1 ELSE 0 END) * (CASE WHEN %2 > 0 THEN 1 ELSE -1 END) "
              "ELSE 0 END END)")
          .arg(q, d, r, n);
  return QString("CASE WHEN %1 THEN CAST(%2 AS numeric) ELSE ").arg(fits, whole);
}

QString serverWithin(const QString& money, const QString& percent, const QString& factor) {
  const QString p = QString("round(CAST(CAST(%1 AS double precision) AS numeric), 4)").arg(percent);
  const QString n = QString("(CAST(%1 AS numeric) * CAST(CAST(%2 AS double precision) AS numeric) * %3)")
                        .arg(money, factor, p);
  const QString d = QString("(100 + %1)").arg(p);
  const QString q = QString("div(%1, %2)").arg(n, d);
  const QString r = QString("abs(%1 - %2 * %3)").arg(n, q, d);
  return QString("(%5(CASE WHEN %2 = 0 THEN CAST(0 AS numeric) ELSE %1 + CASE WHEN 2 * %3 > abs(%2) OR "
                 "(2 * %3 = abs(%2) AND mod(%1, 2) <> 0) THEN sign(%4) * sign(%2) ELSE 0 END END) END)")
      .arg(q, d, r, n, serverWithinWhole(money, percent, factor));
}

}  // namespace

QString Dialect::moneyWithin(const QString& money, const QString& percent, const QString& factor) const {
  if (!isServer()) return QString("dx_within(%1, %2, %3)").arg(money, percent, factor);
  return serverWithin(money, percent, factor);
}

QString Dialect::sumWithin(const QString& money, const QString& percent, const QString& factor) const {
  if (!isServer()) return QString("dx_sum_within(%1, %2, %3)").arg(money, percent, factor);
  return QString("SUM(%1)").arg(serverWithin(money, percent, factor));
}

QString Dialect::storedMoney(const QString& expr) const {
  if (!isServer()) return QString("dx_money(%1)").arg(expr);
  // NaN is above every number: beyond too.  (A server works out an
  // aggregate named more than once in a query once.)
  return QString("(CASE WHEN abs(%1) > 9000000000000000000 THEN CASE WHEN %1 < 0 THEN -9223372036854775807 "
                 "ELSE 9223372036854775807 END ELSE %1 END)")
      .arg(expr);
}

QString Dialect::moneyResult(const QString& expr) const {
  // As a text a server's exact number reaches the program unrounded; on a
  // file a value that left 64 bits on its way is a real, read as beyond the
  // range whatever it came to after it (dx_money).
  return isServer() ? QString("CAST(%1 AS text)").arg(expr) : QString("dx_money(%1)").arg(expr);
}

// ---- transactions ------------------------------------------------------------

QString Dialect::beginSql(bool writer) const {
  if (isServer()) return QStringLiteral("BEGIN");
  return writer ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString Dialect::writerLockSql() const {
  if (!isServer()) return {};
  return QString("SELECT pg_advisory_xact_lock(%1)").arg(kWriterLockKey);
}

QString Dialect::keptPlansSql(bool on) const {
  if (!isServer()) return {};
  return on ? QStringLiteral("SET LOCAL plan_cache_mode = force_generic_plan")
            : QStringLiteral("SET LOCAL plan_cache_mode = DEFAULT");
}

QStringList Dialect::largeGroupingSql() const {
  // A file sorts a year's lines into groups in sorted runs that helper
  // threads sort and merge side by side; only a sort too large for the page
  // cache starts them.  The setting holds for the connection.
  if (!isServer()) return {QStringLiteral("PRAGMA threads = 8")};
  // The hash of a year's lines by article takes some 40 MB; compiling the
  // expressions of a one-off read costs more than it saves.
  return {QStringLiteral("SET LOCAL work_mem = '128MB'"), QStringLiteral("SET LOCAL jit = off")};
}

QStringList Dialect::summedReportSql() const {
  QStringList out = largeGroupingSql();
  if (isServer()) out << QStringLiteral("SET LOCAL max_parallel_workers_per_gather = 4")
                      << QStringLiteral("SET LOCAL enable_nestloop = off");
  return out;
}

QString Dialect::failedTransactionCheckSql() const { return isServer() ? QStringLiteral("SELECT 1") : QString(); }

QStringList Dialect::changeCountingSql(const QString& table) const {
  if (!isServer()) return {};
  const QString key = changeCountKey(table);
  QString literal = key;
  literal.replace('\'', "''");
  return {
      QStringLiteral("CREATE TABLE IF NOT EXISTS dx_changes (tbl TEXT PRIMARY KEY, n BIGINT NOT NULL)"),
      QString("INSERT INTO dx_changes (tbl, n) VALUES ('%1', 0) ON CONFLICT (tbl) DO NOTHING").arg(literal),
      QStringLiteral("CREATE OR REPLACE FUNCTION dx_count_change() RETURNS trigger LANGUAGE plpgsql AS $f$ "
                     "BEGIN UPDATE dx_changes SET n = n + 1 WHERE tbl = TG_TABLE_NAME; RETURN NULL; END $f$"),
      QString("CREATE OR REPLACE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %2 "
              "FOR EACH STATEMENT EXECUTE FUNCTION dx_count_change()")
          .arg(quoteIdent("dx_count_" + key), definedName(table))};
}

QString Dialect::testedOnly(const QString& column) const { return isServer() ? column : "+" + column; }

QStringList Dialect::rowTriggerSql(const QString& name, const QString& table,
                                   const std::function<QString(const QString& row)>& body) const {
  if (!isServer()) {
    // A file's trigger is dropped and made again: one of an earlier build
    // takes the program's body.
    const QString t = definedName(table);
    const QString ins = definedName(name + "_ins"), upd = definedName(name + "_upd"),
                  del = definedName(name + "_del");
    return {QString("DROP TRIGGER IF EXISTS %1").arg(ins),
            QString("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END").arg(ins, t, body("NEW")),
            QString("DROP TRIGGER IF EXISTS %1").arg(upd),
            QString("CREATE TRIGGER %1 AFTER UPDATE ON %2 BEGIN %3 %4 END").arg(upd, t, body("OLD"), body("NEW")),
            QString("DROP TRIGGER IF EXISTS %1").arg(del),
            QString("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END").arg(del, t, body("OLD"))};
  }
  const QString f = quoteIdent(name);
  return {QString("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                  "IF TG_OP <> 'INSERT' THEN %2 END IF; IF TG_OP <> 'DELETE' THEN %3 END IF; RETURN NULL; END $f$")
              .arg(f, body("OLD"), body("NEW")),
          QString("CREATE OR REPLACE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE ON %2 FOR EACH ROW EXECUTE FUNCTION %1()")
              .arg(f, definedName(table))};
}

QStringList Dialect::changedRowsTriggerSql(const QString& name, const QString& table,
                                           const std::function<QString(const QString& rows, bool removed)>& body) const {
  if (!isServer())
    return rowTriggerSql(name, table, [&body](const QString& row) { return body(row, row == QLatin1String("OLD")); });
  const QString t = definedName(table);
  QStringList out;
  const struct {
    const char* suffix;
    const char* event;
    const char* referencing;
    bool removed, added;
  } kinds[] = {{"_ins", "INSERT", "NEW TABLE AS dx_new", false, true},
               {"_upd", "UPDATE", "OLD TABLE AS dx_old NEW TABLE AS dx_new", true, true},
               {"_del", "DELETE", "OLD TABLE AS dx_old", true, false}};
  for (const auto& k : kinds) {
    const QString f = quoteIdent(name + k.suffix);
    QString statements;
    if (k.removed) statements += body(QStringLiteral("dx_old"), true);
    if (k.added) statements += " " + body(QStringLiteral("dx_new"), false);
    out << QString("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN %2 RETURN NULL; END $f$")
               .arg(f, statements)
        << QString("CREATE OR REPLACE TRIGGER %1 AFTER %2 ON %3 REFERENCING %4 FOR EACH STATEMENT EXECUTE FUNCTION %1()")
               .arg(f, QString::fromLatin1(k.event), t, QString::fromLatin1(k.referencing));
  }
  return out;
}

QStringList Dialect::droppedRowTriggerSql(const QString& name, const QString& table) const {
  if (!isServer()) return {};
  const QString f = quoteIdent(name);
  return {QString("DROP TRIGGER IF EXISTS %1 ON %2").arg(f, definedName(table)),
          QString("DROP FUNCTION IF EXISTS %1()").arg(f)};
}

QString Dialect::changeCountSql() { return QStringLiteral("SELECT n FROM dx_changes WHERE tbl = ?"); }

QString Dialect::changeCountKey(const QString& table) { return table.toLower(); }

QString Dialect::forUpdate() const { return isServer() ? QStringLiteral(" FOR UPDATE") : QString(); }

QString Dialect::statisticsSql(const QString& table, const QStringList& columns) const {
  if (!isServer()) return {};
  return QStringLiteral("ANALYZE ") + table + (columns.isEmpty() ? QString() : " (" + columns.join(", ") + ")");
}

QString Dialect::statisticsRowsSql() {
  return QStringLiteral("SELECT CAST(reltuples AS BIGINT) FROM pg_class WHERE oid = to_regclass(CAST(? AS text))");
}

QString Dialect::boundRowsSource(int width, const QString& alias) const {
  return boundRowsSource(std::vector<schema::ColType>(static_cast<size_t>(std::max(0, width)), schema::ColType::Long),
                         alias);
}

QString Dialect::boundRowsSource(const std::vector<schema::ColType>& types, const QString& alias) const {
  if (!isServer() || types.empty()) return {};
  QStringList lists, columns;
  for (size_t c = 0; c < types.size(); ++c) {
    lists << (types[c] == schema::ColType::Text ? QStringLiteral("CAST(? AS citext[])")
                                                : QStringLiteral("CAST(? AS BIGINT[])"));
    columns << "c" + QString::number(c + 1);
  }
  return "unnest(" + lists.join(", ") + ") AS " + alias + " (" + columns.join(", ") + ")";
}

QString Dialect::eachRowJoin(const QString& select, const QString& alias) const {
  if (!isServer()) return {};
  // OFFSET 0 keeps the subquery from being pulled up into the join.
  return "CROSS JOIN LATERAL (" + select + " OFFSET 0) AS " + alias;
}

QString Dialect::textList(const QStringList& values) {
  // Every element quoted, its quotes and backslashes escaped: the array's
  // own syntax, whatever the text holds.
  QString out;
  out += '{';
  for (qsizetype i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    out += '"';
    for (const QChar ch : values[i]) {
      if (ch == QLatin1Char('"') || ch == QLatin1Char('\\')) out += '\\';
      out += ch;
    }
    out += '"';
  }
  out += '}';
  return out;
}

QString Dialect::spareRoomSql(const QString& table, int percent) const {
  if (!isServer() || percent <= 0 || percent >= 90) return {};
  return QString("ALTER TABLE %1 SET (fillfactor = %2)").arg(definedName(table)).arg(100 - percent);
}

QString Dialect::wholeNumberList(const std::vector<qint64>& values) {
  // Written as bytes in one buffer (no string made for each number), then
  // made a string once.
  std::string bytes;
  bytes.reserve(values.size() * 8 + 2);
  bytes += '{';
  char digits[24];
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) bytes += ',';
    const auto end = std::to_chars(digits, digits + sizeof digits, values[i]).ptr;
    bytes.append(digits, static_cast<size_t>(end - digits));
  }
  bytes += '}';
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString Dialect::oneOfWholeNumbers(const QString& column) const {
  if (isServer()) return column + QStringLiteral(" = ANY(CAST(? AS BIGINT[]))");
  return column + QStringLiteral(" IN (SELECT value FROM json_each(?))");
}

QString Dialect::wholeNumbersValue(const std::vector<qint64>& values) const {
  if (isServer()) return wholeNumberList(values);
  QString out = wholeNumberList(values);
  out.front() = '[';
  out.back() = ']';
  return out;
}

QString Dialect::oneOfTexts(const QString& column) const {
  if (isServer()) return column + QStringLiteral(" = ANY(CAST(? AS citext[]))");
  return column + QStringLiteral(" IN (SELECT value FROM json_each(?))");
}

QString Dialect::oneOfFoldedTexts(const QString& column) const {
  if (!isServer()) return oneOfTexts(column);
  // The list folded once (an initial step of the plan), then looked up in
  // the folded index.
  return foldedKey(column) + " = ANY(ARRAY(SELECT " + foldedKey("t") + " FROM unnest(CAST(? AS text[])) AS t))";
}

QString Dialect::textsValue(const QStringList& values) const {
  if (isServer()) return textList(values);
  return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact));
}

QString Dialect::rowsOfWholeNumbers(const QString& table, const QString& column) const {
  if (isServer()) return table + QStringLiteral(" WHERE ") + oneOfWholeNumbers(column);
  return QStringLiteral("json_each(?) AS kv CROSS JOIN %1 WHERE %2 = kv.value").arg(table, column);
}

// ---- table definitions ---------------------------------------------------------

QString Dialect::definedName(const QString& name) const {
  if (isServer()) return quoteIdent(name);
  QString n = name;
  n.replace('"', "\"\"");
  return "\"" + n + "\"";
}

QString Dialect::columnType(schema::ColType type) const {
  using schema::ColType;
  if (!isServer()) {
    // The declared names are kept: the report reads a column's kind back
    // from them.
    const QString declared = schema::declaredType(type);
    return type == ColType::Text ? declared + " COLLATE NOCASE" : declared;
  }
  switch (type) {
    case ColType::Text: return "citext";
    case ColType::Long: return "bigint";
    case ColType::Double: return "double precision";
    case ColType::Date: return "date";
    case ColType::Money: return "bigint";
    case ColType::YesNo: return "integer";
  }
  return "citext";
}

QString Dialect::identityKey() const {
  return isServer() ? QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                    : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
}

QString Dialect::rowIdColumn(bool tableHasKey) const {
  if (!isServer()) return {};
  return QString("%1 bigint GENERATED BY DEFAULT AS IDENTITY %2").arg(quoteIdent(rowId()), tableHasKey ? "UNIQUE" : "PRIMARY KEY");
}

// ---- catalog -------------------------------------------------------------------

bool Dialect::tableNames(const QSqlDatabase& db, QStringList* out, QSqlError* error) {
  out->clear();
  const QString sql = of(db).isServer()
                          ? QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                           "WHERE c.relkind IN ('r', 'p') AND n.nspname = current_schema() "
                                           "AND c.relname NOT IN ('dx_schema', 'dx_changes') ORDER BY lower(c.relname)")
                          : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY lower(name)");
  return readCatalog(db, sql, error, [out](const QSqlQuery& q) { *out << q.value(0).toString(); });
}

QString Dialect::storedTableName(const QSqlDatabase& db, const QString& table) {
  const QString sql = of(db).isServer()
                          ? QStringLiteral("SELECT relname FROM pg_class WHERE relkind IN ('r', 'p', 'v') "
                                           "AND lower(relname) = lower(?) AND pg_table_is_visible(oid)")
                          : QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                           "AND lower(name) = lower(?)");
  return scalar(db, sql, {table}).toString();
}

bool Dialect::tableColumns(const QSqlDatabase& db, const QString& table, std::vector<ColumnInfo>* out,
                           QSqlError* error) {
  out->clear();
  const Dialect& d = of(db);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  bool ok = false;
  if (d.isServer()) {
    ok = q.prepare("SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                   "WHERE a.attrelid = to_regclass(quote_ident(lower(?))) AND a.attnum > 0 AND NOT a.attisdropped "
                   "ORDER BY a.attnum");
    if (ok) {
      q.addBindValue(table);
      ok = q.exec();
    }
  } else {
    ok = q.exec(QString("PRAGMA table_info(%1)").arg(quoteIdent(table)));
  }
  if (!ok) {
    setError(error, q.lastError());
    return false;
  }
  while (q.next()) {
    const QString name = q.value(d.isServer() ? 0 : 1).toString();
    const QString declared = q.value(d.isServer() ? 1 : 2).toString();
    if (d.isHiddenColumn(name)) continue;
    ColumnInfo c;
    if (d.isServer()) {
      const schema::Column* known = describedColumn(table, name);
      c.name = known ? known->name : name;
      c.type = known ? known->type : typeFromServer(declared);
    } else {
      c.name = name;
      c.type = schema::parseDeclaredType(declared);
    }
    out->push_back(c);
  }
  return true;
}

bool Dialect::columnsOfTables(const QSqlDatabase& db, CatalogColumns* out, QSqlError* error) {
  out->clear();
  const Dialect& d = of(db);
  const QString sql =
      d.isServer()
          ? QStringLiteral("SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                           "JOIN pg_class c ON c.oid = a.attrelid "
                           "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind IN ('r', 'p') "
                           "AND n.nspname = current_schema() AND a.attnum > 0 AND NOT a.attisdropped")
          : QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p "
                           "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
  return readCatalog(db, sql, error, [&d, out](const QSqlQuery& q) {
    const QString column = q.value(1).toString();
    if (!d.isHiddenColumn(column)) (*out)[q.value(0).toString().toLower()].insert(column.toLower(), q.value(2).toString());
  });
}

bool Dialect::declaredAs(const QString& declared, schema::ColType type) const {
  if (!isServer()) return schema::parseDeclaredType(declared) == type;
  // A server writes the text type with its schema when it is not on the path.
  QString t = declared.trimmed().toLower();
  if (t.endsWith(".citext")) t = "citext";
  return t == columnType(type).toLower();
}

int Dialect::catalogReads() { return catalogReadCount.load(); }

bool Dialect::objectNames(const QSqlDatabase& db, QStringList* out) {
  out->clear();
  const QString sql = of(db).isServer()
                          ? QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                           "WHERE c.relkind IN ('r', 'p', 'i') AND n.nspname = current_schema()")
                          : QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'index')");
  return readCatalog(db, sql, nullptr, [out](const QSqlQuery& q) { *out << q.value(0).toString(); });
}

bool Dialect::hasColumn(const QSqlDatabase& db, const QString& table, const QString& column) {
  std::vector<ColumnInfo> cols;
  if (!tableColumns(db, table, &cols)) return false;
  for (const ColumnInfo& c : cols)
    if (c.name.compare(column, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace dx
