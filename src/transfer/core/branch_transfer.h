#pragma once
// The transfer of a branch's database into the company open in the session:
// the branch's code lists where the company lacks them (partners and
// business units partly refreshed), its stock documents in place of the
// company's for the months neither side has locked, and its service
// documents, bills of materials, dependent costs, cash documents, payments
// of other income and travel orders where the company lacks them.  The
// branch is a company database that the branch sends into the exchange
// folder J/Prenos; it is only read.
//
//   ResultOf<BranchCheck> c = checkBranch(firma().PatekaFirma, rights, path);   // before the questions
//   ... the two questions of stock_replace.h ...
//   ResultOf<BranchOutcome> r = runBranchTransfer(bazaFirma(), rights, {.path = path, ...});
//   // r.value.emptyTables: the messages of the branch's empty tables, in the run's order
//   // r.value.leftOut: what was not taken over, and why
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/core/closing_text.h"
#include "common/core/company_profile.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "transfer/core/stock_replace.h"

namespace dx::transfer {

inline constexpr const char* kBranchWindow = "frmPrevzArtVyx";
inline constexpr const char* kBranchCaption = "Prevzemanje Podatoci od: Vyx-Tarn, Hupo, Jovtrek ...";

// The company profiles whose branches have a file pattern of their own
// (with kProfilJovtRek and kProfilQelvan of company_profile.h); under
// ProfilJwq every stock line and dependent cost taken over goes into store 3.
inline constexpr const char* kProfilHupo = "ProfilHupo";
inline constexpr const char* kProfilVyxTarn = "ProfilVyxTarn";
inline constexpr const char* kProfilJwq = "ProfilJwq";

inline constexpr const char* kMsgChooseBranch = "Molam odberete Firma od koja ke prevzemate !!!";
inline constexpr const char* kMsgWrongBranch = "Proverete OD KOJA - VO KOJA firma prevzemate podatoci !!!";
inline constexpr const char* kMsgTransferDone = "Prevzemanjeto zavrsi";
inline constexpr const char* kMsgChooseCompany = "Molam zadil`itelno odberete vo koja firma ke vrsite prenos";
inline constexpr const char* kTitleChooseCompany = "PRVO odberete FIRMA !!!";
inline constexpr const char* kMsgOwnCompany =
    "Izbranata baza e bazata na firmata vo koja rabotite.\nOdberete ja bazata na podruznicata.";
inline constexpr const char* kMsgNotBranchDatabase =
    "Izbranata datoteka ne e baza na firma od ovaa programa:\n%1\nNisto ne e prevzemeno.";
inline constexpr const char* kMsgNoRightTransfer = "Nemate dozvola za brisenje vo Fakturite vo Materijalno";
inline constexpr const char* kTitleLeftOut = "Prevzemanje od podruznica";
inline constexpr const char* kMsgLeftOutMore = "... i uste %1";
// %1 the payments left out, %2 the taxpayer's key, %3 the name, %4 the
// branch's EMBG, %5 the company's.
inline constexpr const char* kMsgTaxpayerConflict =
    "pdIsplata: %1 isplati na obvrznikot %2 %3 (EMBG %4) ne se prevzemeni: vo firmata obvrznikot %2 ima EMBG %5";

enum class BranchRefusal { NoBranch = 7921, WrongBranch, NoRight, OwnCompany, NotCompany };

// A database another company sends (a branch's, the companion warehouse's),
// opened for reading on a connection of its own and closed with the object.
class SourceConnection {
 public:
  explicit SourceConnection(const QString& path);
  ~SourceConnection();
  SourceConnection(const SourceConnection&) = delete;
  SourceConnection& operator=(const SourceConnection&) = delete;
  const DbOpenResult& opened() const { return open_; }
  QSqlDatabase db() const;

 private:
  QString name_;
  DbOpenResult open_;
};

// The exchange folder (J/Prenos).
QString exchangeFolder();
// The file pattern of the branch databases the window lists first, by the
// company's profile ("HUPO*.db"; "*.db" for a profile without one).
QString branchFilePattern(const QString& profil);
// The files of `folder` that match `pattern` (letter case aside), sorted.
QStringList matchingFiles(const QString& folder, const QString& pattern);

// True when the file names of the two paths begin with the same three
// letters, letter case aside.
bool sameFirstLetters(const QString& branchPath, const QString& companyPath);
// The title of the refusal of another company's file: both paths.
QString wrongBranchTitle(const QString& companyPath, const QString& branchPath);
// The branch's name in the questions: its file name without the extension.
QString branchName(const QString& branchPath);

// What the checks read of a branch before anything is asked or written.
struct BranchCheck {
  QString name;        // branchName()
  BranchStock stock;   // its locks
};
// Refused, each before anything is written: no file chosen, a file of
// another company (the first three letters), a user below level 4 of
// dozFakturiMat (the run deletes whole months), the company's own database,
// a file that is no company database of this program (or whose stock lines
// or locks cannot be read).
ResultOf<BranchCheck> checkBranch(const QString& companyPath, const RightsRow& rights, const QString& branchPath);

struct BranchRun {
  QString path;                 // the branch database
  QString companyPath;          // the company's own (firma().PatekaFirma)
  int year = 0;                 // the active year
  QString profil;               // the company's profile
  bool deleteLines = false;     // the answers of the two questions
  bool deleteJournals = false;
  std::function<void(const QString&)> shown;  // the stock line being copied
};

struct TableCount {
  QString table;
  qint64 added = 0;
  qint64 changed = 0;
};
struct BranchOutcome {
  QStringList emptyTables;        // the message of each empty branch table, in order
  QStringList leftOut;            // what was not taken over, and why
  std::vector<TableCount> counts; // per table copied, in order
  StockOutcome stock;
};

// The whole transfer in one transaction on `db`: the checks of checkBranch
// again, then every table in its order.  A database failure rolls all of it
// back; rows or tables left out are named in the outcome.
ResultOf<BranchOutcome> runBranchTransfer(const QSqlDatabase& db, const RightsRow& rights, const BranchRun& run);

// The text of the end of a run: "Prevzemanjeto zavrsi" when the rows were
// taken and nothing left out, else how many rows and what was left out, or
// that nothing was taken and why.
inline const ClosingTexts kBranchClosing{BulkRun::BranchTransfer, kMsgTransferDone,
                                         "Prevzemanjeto zavrsi: prevzemeni se %1 od %2 reda", "Nisto ne e prevzemeno.",
                                         "Nisto ne e prevzemeno.", "Ne e prevzemeno:"};
inline constexpr const char* kMsgBranchNothingNew = "Podruznicata nema novi podatoci za prevzemanje.";
QString branchEndText(const BranchOutcome& outcome);

}  // namespace dx::transfer
