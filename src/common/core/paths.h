#pragma once
// Where the program keeps its files.  Every fixed folder the system names by
// drive letter maps to a folder under one data root:
//   K:\  -> <root>/K   company databases per year, rights database
//   J:\  -> <root>/J   report templates and exchange files per area
//   C:\Tervik\ -> <root>/C/Tervik   local report-parameter and year databases
// and the prints saved as PDF go to <root>/PDF.  The root defaults to a
// folder under the user's data home and the environment variable
// DUMARIX_ROOT overrides it.
#include <QString>
#include <QStringList>

namespace dx {

QString dataRoot();
// Why the data root cannot serve: DUMARIX_ROOT names a relative folder
// (every path the program writes and names would hang on the folder it was
// started from); empty when it serves.
QString dataRootProblem();
// %1 the folder DUMARIX_ROOT names.
inline constexpr const char* kMsgRelativeRoot =
    "Papkata na podatocite vo DUMARIX_ROOT mora da bide zadadena so celosna (apsolutna) pateka, "
    "na primer /home/korisnik/dumarix, a ne: %1";
QString kFolder();            // <root>/K
QString jFolder();            // <root>/J
QString localFolder();        // <root>/C/Tervik
QString printsFolder();       // <root>/PDF: the prints a preview saves
QString yearFolder(int year); // <root>/K/<year>
QString rightsDbPath();       // <root>/K/Pristap.db
QString naslovDbPath();       // <root>/C/Tervik/Naslov.db
QString vevezaDbPath();       // <root>/C/Tervik/Veveza.db
// The company database of `company` in the year folder; empty for a
// company that is not one name (empty, a separator, "." or "..", an
// absolute path): no caller reaches outside the year folder.
QString companyDbPath(int year, const QString& company);
// True when `name` is one name inside a folder: not empty, no separator (so
// no absolute path), not "." or "..".
bool isOneName(const QString& name);
// True when `path` climbs out of a folder it names: a ".." among its parts.
bool climbs(const QString& path);

// The folders holding the program's own read-only files (the report
// templates under J/, the translation of Qt's dialogs under i18n/), best
// first:
//   <program's folder>/../share/dumarix   the installed layout, wherever the
//                                         package put it (/usr/bin/dumarix
//                                         reads /usr/share/dumarix)
//   ":"                                   the copy built into the program
//                                         (a program in its build folder)
//   dumarix/ in each of the system's data folders (XDG_DATA_DIRS, as
//   QStandardPaths lists them), for a file the program does not carry; the
//   user's own data home is not among them, the data root lives there.
// Only folders that exist, each once.  The program writes into none of them.
//   QString qm = programDataFile("i18n/qt_mk.qm");
QStringList programDataFolders();
// The same for a program that lies in `programFolder`.
QStringList programDataFolders(const QString& programFolder);
// `relative` in the first of programDataFolders() that holds it; empty when none.
QString programDataFile(const QString& relative);

// Company databases carry this suffix.
inline constexpr const char* kCompanySuffix = ".db";

// Maps a path written the old way ("J:\Sifrarnici\crKplan.rpt",
// "K:\2013\abc.mdb", "c:\tervik\naslov.mdb") to a path under the data root.
// Folder names are matched without regard to case against what exists.
// A path that does not start with a known drive is returned unchanged.
QString mapLegacyPath(const QString& legacy);

// Finds `name` inside `folder` without regard to case; returns the existing
// path, or folder/name when nothing matches.  Empty for a name that is not
// one name of the folder (isOneName: a separator, "..", an absolute path).
QString findNoCase(const QString& folder, const QString& name);

// True when `candidate` names a plain file name: no folder separators, no
// "..", no drive, not empty, only characters that are safe in a file name.
bool isPlainFileName(const QString& candidate);

// True when `path`, once made absolute and cleaned, lies inside `folder`.
bool isInside(const QString& folder, const QString& path);

// The year folders.  Only a folder directly under <root>/K whose name is a
// year of four digits is a year: it alone is offered in a list of years and
// holds companies.  K/Backup, K/Bilansi, a folder inside a year folder (a
// backup set's K/2013 among them) and any other folder are no year.
//
//   for (const QString& f : yearFolders()) list->addItem(QFileInfo(f).fileName());
//   if (yearOfFolder(folder) == 0) return refused(...);
//
// The year `folder` stands for; 0 when it is no year folder.
int yearOfFolder(const QString& folder);
// The year folders of the data root, in the order of their years.
QStringList yearFolders();

// Company code and year read from a company database path.
QString companyCodeOf(const QString& companyPath);  // "<root>/K/2005/abc.db" -> "abc"
QString companyFileOf(const QString& companyPath);  // -> "abc.db"
int yearOf(const QString& companyPath);             // -> 2005, 0 when its folder is no year folder

}  // namespace dx
