#pragma once
// The one table copier between company databases.  What is copied is data:
// a rule per table and per use says how the rows of the source table reach
// the target table of the same name, and the copier applies a list of rules
// in their order, all in one transaction on the target, reading the source
// on a connection of its own that writes nothing.
//
//   Source src = openSource(path, firma().PatekaFirma);      // refused: not a company
//   CopyReport r = copyTables(src.db(), bazaFirma(), rules, company);
//   if (!r.committed()) ...;                                 // nothing was written
//
// The algorithms:
//  - KeyedInsert: a source row whose key the target lacks is added with the
//    rule's columns; a row the target holds is left as it is.
//  - KeyedUpdate: as the keyed insert, and a row the target holds takes the
//    source's value in every column of the rule but the key and the columns
//    set only on new rows (newOnly).
//  - Append: every source row that passes the filters is added, without a
//    search by key; a row whose natural key (the rule's key, when it names
//    one) the target holds already, or an earlier source row brought, is
//    passed over, so that a second run adds nothing.
//  - Consolidated: as the keyed insert, and a row whose key the target holds
//    but whose description (the rule's `description` column, blanks at both
//    ends away and in capitals; an empty value equals every other) differs
//    from that of every target row of the key is added beside them, where
//    the target's table admits a second row of one key; otherwise it is
//    left out and named in the report.
//  - SingleRow: the table holds one row (a company's own data).  A target
//    without a row receives the source's first row; a row with the source's
//    key is left as it is; a row with another key takes the source's values
//    only when the caller allows it (CopyRule::replaceSingleRow), else it is
//    left out and named in the report.
//
// Partner 1 is the company itself: no rule writes the target's row of it
// (isOwnCompanyPartner), not one column, whatever its algorithm; the
// source's row of it is counted as left (TableOutcome::ownLeft).  Only a
// rule that copies from the same company's earlier year into its new year
// (CopyRule::carriesOwnPartner) writes it, every column of the rule, the
// columns set only on new rows among them (TableOutcome::ownCarried,
// ownSame).
//
// A found row counts as changed only when a value it holds changes as the
// column stores it (value::sameStored): the columns whose value is the same
// are not written, and a row of none is counted unchanged.
//
// Keys compare as the database's own keys do: a text key as text, without
// regard to the case of the letters A to Z, every other character counting
// ("01" and "1" are two keys); a number key as a number (1 and 1.0 are one).
// A source row without a key value is left out and counted.
//
// A table or a listed column that either database lacks is left out and
// named in the report; the rest goes on.  A database error ends the copy:
// the transaction rolls back, nothing of any table stays, and the report
// names the table and the error.
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

#include "common/core/result.h"

namespace dx::transfer {

enum class KeyType { Text, Number };
struct KeyColumn {
  QString name;
  KeyType type = KeyType::Number;
};

enum class Algorithm { KeyedInsert, KeyedUpdate, Append, Consolidated, SingleRow };

// A source row, its values read by column name without regard to case.
class Row {
 public:
  // `index`: the position of each column (lower case) in `values`.
  Row(const QHash<QString, int>* index, const QVariantList* values) : index_(index), values_(values) {}
  // The value of `column`; an invalid QVariant when the source lacks it.
  QVariant value(const QString& column) const;
  bool has(const QString& column) const;

 private:
  const QHash<QString, int>* index_;
  const QVariantList* values_;
};

// A condition on a source row's column, compared as numbers; an empty value
// (or one that is no number) passes no condition.
struct RowFilter {
  enum class Op { Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual };
  QString column;
  Op op = Op::Less;
  double bound = 0;
};

// The value written into `column` worked out from the source row, in place
// of the source's value.
struct ColumnTransform {
  QString column;
  std::function<QVariant(const Row& source)> value;
};
// The journal kind of `column` written as kinds are stored, without its
// trailing blanks (a source of an earlier build holds "BP  ").
ColumnTransform storedKindOf(const QString& column);

// A value written into `column` of every new row, for a column the rule does
// not copy (or the source lacks).
struct ColumnDefault {
  QString column;
  QVariant value;
};

// Rows copied only when their `column` holds a key that this copy added to
// `table` by an earlier rule (movements of the assets added, and no others).
struct AddedBy {
  QString table;
  QString column;
  bool isSet() const { return !table.isEmpty(); }
};

struct CopyRule {
  // What the user calls the list (a box's label); the report names it.
  QString label;
  QString table;
  Algorithm algorithm = Algorithm::KeyedInsert;
  // The key the target is searched by; for an append the natural key whose
  // rows are not added twice (empty: every row is added).
  std::vector<KeyColumn> key;
  // The columns written, in order, key included.  Empty: every column the
  // source and the target have in common, but those of `never`.
  QStringList columns;
  // Of the columns: those written only into a new row (KeyedUpdate); the
  // key always is.
  QStringList newOnly;
  // Columns never written (with an empty column list).
  QStringList never;
  std::vector<RowFilter> filters;
  // A further condition on the source row; empty: none.
  std::function<bool(const Row& source)> where;
  std::vector<ColumnTransform> transforms;
  std::vector<ColumnDefault> defaults;
  AddedBy onlyForAdded;
  // The description compared by the consolidated algorithm.
  QString description;
  // SingleRow: a target row of another key takes the source's values.
  bool replaceSingleRow = false;
  // The source is the same company's earlier year: its partner 1 is written
  // into the target, every column of the rule (newOnly too).
  bool carriesOwnPartner = false;
  // Shown when the source table holds no rows; empty: nothing is shown.
  QString emptyMessage;
};

// The rule of a list named `label`: `columns` of `table` copied by
// `algorithm` under `key`; `empty` shown when the source holds no rows.
CopyRule copyRule(const char* label, const char* table, Algorithm algorithm, std::vector<KeyColumn> key,
                  QStringList columns, const char* empty = "");

// What one rule did.
struct TableOutcome {
  QString label;
  QString table;
  int read = 0;        // source rows read
  int added = 0;       // rows added to the target
  int updated = 0;     // target rows whose values changed
  int unchanged = 0;   // source rows whose key the target held, left as they were
  int duplicates = 0;  // appended rows whose natural key was there already
  int filtered = 0;    // source rows the rule's conditions passed over
  int noKey = 0;       // source rows without a key value
  int ownLeft = 0;     // the company's own partner (1) of the source, which no copy writes
  int ownCarried = 0;  // partner 1 of the company's earlier year, written into the target
  int ownSame = 0;     // partner 1 of the company's earlier year, which the target held as it is
  bool emptySource = false;
};

// A table, a column or a row the copy left out, with the reason.
struct LeftOut {
  QString table;
  QString company;  // the target company's file name (or its path)
  QString reason;
};

struct CopyReport {
  std::vector<TableOutcome> tables;
  std::vector<LeftOut> leftOut;
  // The empty-source messages of the rules whose source table was empty, in
  // run order.
  QStringList emptyMessages;
  // The failure that rolled the copy back (ok when it committed) and the
  // table it happened in.
  Result failure = Result::ok();
  QString failedTable;
  QString company;  // the target, as the caller named it
  bool committed() const { return failure.isOk(); }
  // True when everything of every rule was copied: committed, and nothing
  // left out.
  bool complete() const { return committed() && leftOut.empty(); }
  const TableOutcome* outcome(const QString& table) const;  // the first of that table
};

// The source database, open for reading on a connection of its own, closed
// with the object.
class Source {
 public:
  Source() = default;
  ~Source();
  Source(Source&& other) noexcept;
  Source& operator=(Source&& other) noexcept;
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;
  QSqlDatabase db() const;
  const QString& path() const { return path_; }
  bool isOpen() const { return !connection_.isEmpty(); }

 private:
  friend ResultOf<Source> openSource(const QString& path, const QString& openCompany);
  QString connection_;
  QString path_;
};

inline constexpr const char* kTitleCopy = "Prevzemanje sifrarnici";
inline constexpr const char* kMsgSourceNotUnderRoot =
    "Izbranata datoteka ne e baza na firma vo papkata na podatocite:\n%1";
inline constexpr const char* kMsgSourceIsOpenCompany =
    "Izbranata baza e firmata vo koja rabotite. Izberete druga firma od koja ke se prevzemat sifrarnicite.";
inline constexpr const char* kMsgSourceMissing = "Bazata %1 ne postoi.";
inline constexpr const char* kMsgSourceNotCompany = "Izbranata datoteka ne e baza na firma:\n%1";
// %1 the column, %2 the table.
inline constexpr const char* kMsgColumnMissingInSource = "kolonata %1 ja nema vo bazata od koja se prevzema";
inline constexpr const char* kMsgColumnMissingInTarget = "kolonata %1 ja nema vo bazata vo koja se prevzema";
inline constexpr const char* kMsgTableMissingInSource = "tabelata ja nema vo bazata od koja se prevzema";
inline constexpr const char* kMsgTableMissingInTarget = "tabelata ja nema vo bazata vo koja se prevzema";
inline constexpr const char* kMsgNoKeyRows = "%1 redovi bez kluc ne se prevzemeni";
inline constexpr const char* kMsgSecondRowRefused =
    "%1: postoi so drug opis, a tabelata ne dozvoluva vtor red so ist kluc";
inline constexpr const char* kMsgOtherSingleRow = "vo bazata veke postoi red na %1; ne e zamenet";
inline constexpr const char* kMsgKeyMissingInRule = "kolonata za kluc %1 ja nema";

// Opens the company database at `path` for reading: only a company database
// of the data root (a file of a year folder, or its database on the
// office's server), not `openCompany` itself, and one of this program's
// company schema.  Refused with a Macedonian message otherwise.
ResultOf<Source> openSource(const QString& path, const QString& openCompany);

// Applies `rules` in their order from `source` to `target` in one
// transaction on `target`; `company` names the target in the report.
CopyReport copyTables(const QSqlDatabase& source, const QSqlDatabase& target, const std::vector<CopyRule>& rules,
                      const QString& company);

// The first row's value of `column` of `table` (its key for a SingleRow
// rule), or an invalid QVariant when the table or the row is missing.
QVariant firstRowValue(const QSqlDatabase& db, const QString& table, const QString& column);

// The report as the user reads it: a line per table left out, column left
// out or failure, each naming the table and the company.
QStringList reportLines(const CopyReport& report);

}  // namespace dx::transfer
