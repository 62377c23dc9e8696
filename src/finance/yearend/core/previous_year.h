#pragma once
// The previous year's company database the year-end windows read: chosen
// among the company databases of the data root's year folders, opened for
// reading only on a connection of its own, and checked to be a company
// database that holds the tables and columns the reader needs.  A database
// of another year than the one before the session's, or of another company,
// is read all the same, after the window has warned about it.
//
//   ResultOf<PreviousYearCheck> c = checkPreviousYear(path, firma().PatekaFirma, firma().AktivnaGodina);
//   if (!reportResult(c)) return;
//   for (const QString& w : c.value.warnings) ... ask whether to go on ...
//   PreviousYearDb prev;
//   if (Result r = prev.open(path, {{"dNalog", {"nalKonto", "nalVid"}}}); !reportResult(r)) return;
//   readJournalSums(prev.db(), ...);   // closed when prev goes
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "common/core/result.h"

namespace dx::yearend {

enum class PreviousYearRefusal { NotChosen = 1, OutsideYears, NotCompany, OwnDatabase };

inline constexpr const char* kMsgChooseSource = "Molam odberete od koja Godina/Firma da se prenese sostojbata !!!";
// %1 the path.
inline constexpr const char* kMsgOutsideYears =
    "Izbranata datoteka ne e baza na firma vo papkite na godinite: %1";
inline constexpr const char* kMsgNotCompanyDb = "Izbranata datoteka ne e baza na firma: %1";
// %1 the path.
inline constexpr const char* kMsgOwnDatabase =
    "Izbranata datoteka e bazata na otvorenata firma, a ne nejzinata prethodna godina: %1";
// %1 the table.
inline constexpr const char* kMsgMissingTable = "Vo izbranata baza na firma nema tabela %1 kakva sto e potrebna.";
// %1 the chosen file's year, %2 the year before the session's.
inline constexpr const char* kWarnNotYearBefore =
    "Izbranata firma e od godinata %1, a ne od prethodnata godina %2.";
// %1 the chosen company's code, %2 the open company's.
inline constexpr const char* kWarnOtherCompany = "Izbranata firma %1 ne e istata firma kako otvorenata %2.";
inline constexpr const char* kAskGoOn = "Dali sepak da se prodolzi ?";

struct PreviousYearCheck {
  QString path;
  int year = 0;
  QStringList warnings;  // not the year before, not the same company
};

// Where the chosen database lies: a company database (".db") directly in a
// year folder of the data root.  Refused: an empty path (NotChosen,
// kMsgChooseSource), one elsewhere (OutsideYears), one that is no database
// (NotCompany), the open company's own database (OwnDatabase: it holds this
// year, not the one before).
ResultOf<PreviousYearCheck> checkPreviousYear(const QString& path, const QString& companyPath, int activeYear);

// The tables and columns a reader needs of the previous year.
using NeededColumns = std::vector<std::pair<QString, QStringList>>;

// The previous year's database on a connection of its own, for reading only;
// closed when the object goes or is opened again.
class PreviousYearDb {
 public:
  PreviousYearDb();
  ~PreviousYearDb();
  PreviousYearDb(const PreviousYearDb&) = delete;
  PreviousYearDb& operator=(const PreviousYearDb&) = delete;
  // Opens `path` (checked with checkPreviousYear first) and checks that it
  // is a company database with the columns `needed`; refused NotCompany.
  Result open(const QString& path, const NeededColumns& needed);
  void close();
  bool isOpen() const { return open_; }
  QSqlDatabase db() const;

 private:
  QString name_;
  bool open_ = false;
};

}  // namespace dx::yearend
