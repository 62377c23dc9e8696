#pragma once
// Whether a database holds a table, asked of its own catalogue.  The branch
// transfer copies some tables only when the branch's database has them (the
// tax on other income, the travel orders), which a database of an earlier
// build may lack.
//
//   if (tableExists(branch, "PDvidIsplata")) ...
#include <QSqlDatabase>
#include <QString>

namespace dx::transfer {

// True when the catalogue of `db` lists a table whose name, without the
// blanks around it, equals `name` without its own, letter case aside.
// False when the catalogue cannot be read (the connection is closed, the
// file is no database): a table that cannot be seen is not there.
bool tableExists(const QSqlDatabase& db, const QString& name);

}  // namespace dx::transfer
