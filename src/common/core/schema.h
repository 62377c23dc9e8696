#pragma once
// The tables of every database the program keeps, and their creation.
// Column types are declared by name so that the report renderer and the
// grid reports know how to read a value back:
//   TEXT  text, compared without regard to case
//   LONG  whole number            DOUBLE  number with decimals
//   DATE  date as "yyyy-mm-dd"    MONEY   ten-thousandths of a denar
//   YESNO -1 for true, 0 for false
#include <QSqlDatabase>
#include <QString>
#include <QDate>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace dx {
class Dialect;
}

namespace dx::schema {

enum class ColType { Text, Long, Double, Date, Money, YesNo };
enum class DbKind { Company, Rights, Naslov, Veveza };

struct Column {
  QString name;
  ColType type = ColType::Text;
  QString extra;  // constraints such as "NOT NULL DEFAULT 0"
  // The longest value the column holds, for the boxes and cells that show
  // it: TEXT the letters, LONG, DOUBLE and MONEY the whole digits (0: as
  // many as an amount of money has).  Not part of the table made in the
  // database.
  int width = 0;
};

struct Table {
  QString name;
  std::vector<Column> columns;
  QStringList primaryKey;             // empty: no key of its own
  std::vector<QStringList> unique;    // further unique column sets
  std::vector<QStringList> indexes;   // plain indexes
  // Further statements (indexes on expressions), written for the engine.
  std::vector<std::function<QString(const Dialect&)>> statements;
};

const std::vector<Table>& tables(DbKind kind);
const Table* findTable(DbKind kind, const QString& name);  // name without regard to case
// The declared type of a column of any known table; Text when unknown.
ColType columnType(const QString& table, const QString& column);
// The width the description gives a column of any known table; 0 when it
// gives none or the column is unknown.  Both look a column that `table`
// lacks up by its name in every table (names carry their table's prefix).
int columnWidth(const QString& table, const QString& column);
ColType parseDeclaredType(const QString& declared);
QString declaredType(ColType t);

// The statements that create the table and its indexes on the engine of
// `dialect` (Dialect::of(db)).
QStringList createSql(const Table& t, const Dialect& dialect);
// The same on the engine of this workstation's company databases
// (Dialect::company()).
QStringList createSql(const Table& t);
// The name of the table's `n`th plain index (from 1).
QString indexName(const Table& t, int n);

// Creates a new database with every table of its kind at `path`: a file
// (in WAL mode), or on the server a database (common/core/db_place.h).
// Refuses one that exists already.  The database is built beside its place
// (under a work name) and put there only when complete.
bool createDatabase(DbKind kind, const QString& path, QString* error = nullptr);
// On the server, new databases are copies of a template database of their
// kind, built once from the description and named by a digest of it (a
// changed description builds a template of its own): for programs that
// create databases by the hundred (the tests).  Off by default: each new
// database is built table by table.
void setServerTemplates(bool on);
// The name of the template database of `kind`.
QString serverTemplateName(DbKind kind);
// Adds the tables of `kind` that an existing database lacks.
bool ensureTables(const QSqlDatabase& db, DbKind kind, QString* error = nullptr);
// True when the tables of `kind` that `db` holds have every column their
// description names, and it holds at least one of them: a database of
// another program, or of another kind, is refused as damaged.  *problem
// says what is wrong.
bool checkShape(const QSqlDatabase& db, DbKind kind, QString* problem = nullptr);
// Makes sure this workstation's report-parameter and year databases exist.
// The rights database is not among them: see setUpRightsDatabase.
bool ensureLocalDatabases(QString* error = nullptr);

// The first set-up of a data root: makes the rights database when it is
// missing and the root holds no company database of any year yet
// (db_place.h: rootDatabases), so that the first company's first user can
// be made.  Once a company exists a missing rights database is never made
// anew (Refused): an empty one would hand the first to log in every right
// over every company.  Only `dumarix-newdb rights` makes one then.
enum class RightsSetUp {
  Present,  // there already (whatever its state: the login judges it)
  Created,
  Refused,  // missing while companies exist: nothing made
  Failed,   // *error says why
};
RightsSetUp setUpRightsDatabase(QString* error = nullptr);

// The conversions of stored values are the codecs of common/core/value.h.

}  // namespace dx::schema
