#pragma once
// The company list of a distribution run: J/Prenos/ListMDB.txt, one company
// database file name per line, relative to the year folder of the open
// company.  The list is written here, from the company databases of the year
// folder, and read back line by line when the run goes through it.
#include <QString>
#include <QStringList>
#include <vector>

#include "common/core/result.h"

namespace dx::transfer {

inline constexpr const char* kListFolder = "J:\\Prenos\\";
inline constexpr const char* kListFile = "ListMDB.txt";

// The company databases of `yearFolder` that a distribution reaches, file
// names sorted: the templates ("_" names) and the companion warehouse
// databases are not companies of their own and stay out.
QStringList distributionCompanies(const QString& yearFolder, QString* error = nullptr);

// Writes the company list of `yearFolder` (lines ended by CR LF) whole into
// J/Prenos; the path written comes back.
ResultOf<QString> writeCompanyList(const QString& yearFolder);
// The path of the company list under the data root.
QString companyListPath();

// One line of the list the run reaches.
struct ListedCompany {
  int line = 0;       // 1 for the first line of the file
  QString name;       // the file name, blanks trimmed
  QString path;       // the company database in the year folder
};
// A line the run leaves out, with the reason in Macedonian.
struct ListLineLeftOut {
  int line = 0;
  QString text;
  QString reason;
};
struct CompanyList {
  std::vector<ListedCompany> companies;
  std::vector<ListLineLeftOut> leftOut;
};

inline constexpr const char* kMsgListNotPlain = "ne e ime na datoteka vo papkata na godinata";
inline constexpr const char* kMsgListNotCompany = "ne e baza na firma";
inline constexpr const char* kMsgListMissing = "bazata ja nema vo papkata na godinata";
inline constexpr const char* kMsgListUnreadable = "Listata na firmi %1 ne moze da se procita.";

// Reads the lines of `text` against `yearFolder`: empty lines and lines
// beginning with "_" (templates) are passed over without a word; a line
// that is not the plain file name of an existing company database of the
// year folder (separators, "..", a drive or an absolute path, another
// suffix, a database that is not there, a file there that is no company
// database) is left out with its reason.
CompanyList readCompanyList(const QString& text, const QString& yearFolder);
// The same for the list file at `path`; refused when it cannot be read.
ResultOf<CompanyList> readCompanyListFile(const QString& path, const QString& yearFolder);

}  // namespace dx::transfer
