#pragma once
// The writes made beside the frame's write, noted for the tests.
//
// A window writes the rows it shows through its change notice's write()
// (common/ui/doc/change_notice.h), which tests them as read before anything
// is written, or through the frame's own writers that test what they write
// as read in their transaction: a document model's save (doc::Document) and
// a code list entry's (codelist::Entry).  A write made beside them (a save
// of the window's own, straight to the database) is never tested so.  While
// a test notes (Noting), every statement that writes a table through the
// statement helpers (db.h exec, execInto and execBatch, result.h run and
// runWrite, Flight, BulkInsert) is noted unless a framed write (Framed,
// which those writers hold) runs; the test names the window whose action
// made it, with the statement:
//
//   dx::writenote::Noting noting;
//   ... the window's action ...
//   for (const dx::writenote::Written& w : noting.outside()) ...
//
// With nothing noting, a statement costs one test of a flag.  Noting and
// framing are of the program's main thread, where windows write.
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <vector>

namespace dx::writenote {

struct Written {
  const void* driver = nullptr;  // the connection it ran on, by its driver
  QString sql;                   // the statement
};

// A framed write runs while it lives: what it writes is not noted.
class Framed {
 public:
  Framed();
  ~Framed();
  Framed(const Framed&) = delete;
  Framed& operator=(const Framed&) = delete;
};

// Notes the writes beside a framed write while it lives (one at a time).
class Noting {
 public:
  Noting();
  ~Noting();
  Noting(const Noting&) = delete;
  Noting& operator=(const Noting&) = delete;
  // The writes noted so far on the connection `db`.
  std::vector<Written> outside(const QSqlDatabase& db) const;
};

// Whether `sql` writes a table (INSERT, UPDATE, DELETE, REPLACE, MERGE, or
// a WITH that does).
bool writes(const QString& sql);

// From the statement helpers: `sql` runs on the connection of `driver`.
void note(const QSqlDriver* driver, const QString& sql);
inline void note(const QSqlDatabase& db, const QString& sql) { note(db.driver(), sql); }

}  // namespace dx::writenote
