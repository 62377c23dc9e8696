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

#include "common/core/result.h"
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

// The columns of a table as the areas' tables.cpp write them, each file with
// `using columns::c;`:  c("kadKluc", T::Long, "NOT NULL", 6).
namespace columns {
inline Column c(const char* name, ColType type, const char* extra = "", int width = 0) {
  return {name, type, extra, width};
}
}  // namespace columns

struct Table {
  QString name;
  std::vector<Column> columns;
  QStringList primaryKey;             // empty: no key of its own
  std::vector<QStringList> unique;    // further unique column sets
  std::vector<QStringList> indexes;   // plain indexes
  // Further statements (indexes on expressions), written for the engine;
  // each must be one that can run again (CREATE ... IF NOT EXISTS).
  std::vector<std::function<QString(const Dialect&)>> statements;
  // The version of the schema in which this description last changed.  A
  // change to a table (an added column, index or statement; a new table)
  // gives it a version above every version the program has had, so that
  // the databases of earlier builds gain it when they are next opened.
  int version = 1;
};

// ---- the tables of the areas ---------------------------------------------
// Every area declares the tables it owns in its own core folder, in a file
// `core/tables.cpp` that the build compiles into every program (so that its
// registration runs before main):
//
//   namespace {
//   const schema::Registration stock(DbKind::Company, [] {
//     return std::vector<schema::Table>{Table{"dMater", {...}, ...}, ...};
//   });
//   }
//
// A registration may add rows a new database of its kind starts with (`fill`,
// given the database's name: a company's code).
using NewDatabaseFill = std::function<bool(const QSqlDatabase& db, const QString& name, QString* error)>;
class Registration {
 public:
  Registration(DbKind kind, std::function<std::vector<Table>()> tables, NewDatabaseFill fill = {});
};

// The tables of a kind of database, every area's, by name.
const std::vector<Table>& tables(DbKind kind);
// The version of the schema of `kind` this program knows: the highest
// version of its tables.
int programVersion(DbKind kind);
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
// A statement of `Table::statements` that takes the trailing blanks off a
// key column's values stored with them (keys are stored without them); it
// can run again: the second time it finds none.
QString trimmedKeysSql(const QString& table, const QString& column);
// The same for a code column that may hold the blank an empty text stores
// (" ", value::orBlank): a value of blanks alone stays as it is.
QString trimmedCodesSql(const QString& table, const QString& column);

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
// ---- the version of a database, and bringing it up to date ----------------
// Every database records the version of the schema it was last brought to,
// with its kind (the kind's number x 1,000,000 + the version): an SQLite file
// in its header (PRAGMA user_version), a server database in the one-row
// table dx_schema.  0: a database of a build before versions.
ResultOf<int> storedVersion(const QSqlDatabase& db);
// The number a database of `kind` at `version` stores.
int versionStamp(DbKind kind, int version);
// Records `stored` (as storedVersion reads it) in `db`.
Result recordVersion(const QSqlDatabase& db, int stored);

// How a database is brought up to date: one made just now (empty), an
// existing one, or one that may only be read.
enum class Evolve { New, Existing, ReadOnly };
// The refusals of bringUpToDate (Result::code).
enum class SchemaRefusal { Newer = 960, Damaged, ReadOnly };
// %1 the database's version, %2 the program's.
inline constexpr const char* kMsgNewerDatabase =
    "Bazata e napravena od ponova verzija na programata (verzija na bazata %1, na programata %2).\n"
    "Otvorete ja so ponovata verzija na programata.";
inline constexpr const char* kMsgOtherKind = "Vo bazata ja nema nitu edna od tabelite na programot.";
inline constexpr const char* kMsgOlderReadOnly =
    "Bazata e napravena od postara verzija na programata i treba da se dopolni, a e samo za citanje.";

// Brings `db` to programVersion(kind).  A database at that version is not
// inspected (one read of its version).  An older one gains, in one
// transaction under the write lock, the tables, columns (with their
// defaults) and indexes it lacks, and records the version; a failing step
// (disk full, busy, read-only) rolls it all back and leaves the database as
// it was.  Refused, writing nothing: a database of a newer version
// (kMsgNewerDatabase), a table the program knows with a column of another
// type or a column it cannot add (damaged), an existing database that holds
// none of the kind's tables (another program's: damaged), and, for one that
// may only be read, an older version that lacks what the program reads.
Result bringUpToDate(const QSqlDatabase& db, DbKind kind, Evolve how = Evolve::Existing);
// bringUpToDate of a new database (Evolve::New), the reason in *error.
bool ensureTables(const QSqlDatabase& db, DbKind kind, QString* error = nullptr);
// True when `db` has every table and column of `kind` with their types and
// holds at least one of its tables (a database of another program, or of
// another kind, does not).  *problem says what is wrong.  Reads only.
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
