// Creates a new, empty database with every table of its kind.
//   dumarix-newdb company <year> <code>   -> <root>/K/<year>/<code>.db
//   dumarix-newdb rights|naslov|veveza    -> the fixed local files
//   dumarix-newdb <kind> --file <path>    -> any path
#include <QCoreApplication>
#include <QTextStream>

#include "common/core/paths.h"
#include "common/core/db/schema.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  const QStringList a = app.arguments().mid(1);
  if (a.isEmpty()) {
    err << "Upotreba: dumarix-newdb company <godina> <firma> | rights | naslov | veveza [--file <pateka>]\n";
    return 2;
  }
  using dx::schema::DbKind;
  const QString kindName = a.at(0).toLower();
  DbKind kind;
  QString path;
  if (kindName == "company") kind = DbKind::Company;
  else if (kindName == "rights") { kind = DbKind::Rights; path = dx::rightsDbPath(); }
  else if (kindName == "naslov") { kind = DbKind::Naslov; path = dx::naslovDbPath(); }
  else if (kindName == "veveza") { kind = DbKind::Veveza; path = dx::vevezaDbPath(); }
  else { err << "Nepoznat vid na baza: " << a.at(0) << "\n"; return 2; }
  const int fileAt = a.indexOf("--file");
  if (fileAt >= 0) {
    if (fileAt + 1 >= a.size()) { err << "Nedostasuva pateka po --file\n"; return 2; }
    path = a.at(fileAt + 1);
  } else if (const QString problem = dx::dataRootProblem(); !problem.isEmpty()) {
    err << problem << "\n";
    return 1;
  } else if (kind == DbKind::Company) {
    bool ok = false;
    const int year = a.value(1).toInt(&ok);
    const QString code = a.value(2);
    if (!ok || year < 1900 || year > 2100) { err << "Pogresna godina: " << a.value(1) << "\n"; return 2; }
    if (!dx::isPlainFileName(code)) { err << "Pogresno ime na firma: " << code << "\n"; return 2; }
    path = dx::companyDbPath(year, code);
  }
  QString error;
  if (!dx::schema::createDatabase(kind, path, &error)) {
    err << error << "\n";
    return 1;
  }
  QTextStream(stdout) << path << "\n";
  return 0;
}
