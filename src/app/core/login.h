#pragma once
// Start-up: the workstation's active year, the company databases of a year
// folder, the login by password and the session it opens.
#include <QString>
#include <QStringList>

#include "common/core/company_profile.h"
#include "common/core/result.h"

namespace dx::app {

inline constexpr int kMinYear = 2010;
inline constexpr int kMaxYear = 2050;

inline const char* kMsgChooseCompany = "Molam izberete edna od ponudenite firmi";
inline const char* kMsgYearRange = "Molam odberete Aktivna Godina  pogolema od 2009 i pomala od 2051 !!!";
inline const char* kMsgNoPasswords = "Nemate prijaveno niedna Lozinka";
inline const char* kMsgWrongPassword = "Nemate prijaveno takva Lozinka";
// %1 the company's code, %2 the year; the reason follows on a line of its own.
inline const char* kMsgCompanyNotOpened = "Firmata %1 za %2 godina ne moze da se otvori:";

// Reads the stored active year: the year of the company last logged into
// on this workstation, or the one last stored with "zapisi".  An empty year
// table (a new installation) gets a row with `yearBox`, the year box's text
// at load: the current year.  Returns the year.
int NajdiAktivnaGodina(int yearBox);
// Stores `year` as the active year and creates its folder.
bool ZapisiAktivnaGodina(int year, QString* error = nullptr);
// Creates the year folder when missing; returns its path.
QString PrikaziGodina(int year);
// The company databases of a folder, file names sorted: the files of the
// folder, or the year's databases on the office's server.  *error (when
// given) says why the server could not be asked.
QStringList companyFiles(const QString& folder, QString* error = nullptr);
bool isValidActiveYear(int year);

inline const char* kMsgBadCompanyCode =
    "Pogresna sifra na firma: dozvoleni se bukvi, brojki i znaci bez \\ / : * ? \" < > |";
// Put before access::kMsgRightsMissing when "nova firma" finds the rights
// database missing among existing companies.
inline const char* kMsgNewCompanyRefused = "Novata firma ne e napravena.";

// %1 the folder as the screen names it.
inline const char* kMsgNewCompanyNotInYear =
    "Firma se pravi samo vo papka na godina (K:\\<godina>), a %1 ne e papka na godina.";
// Whether "nova firma" may make a company in `folder`: only in a year
// folder (yearOfFolder()), never in K/Backup, K/Bilansi or any other
// folder (kMsgNewCompanyRefused, then kMsgNewCompanyNotInYear).
Result newCompanyFolderCheck(const QString& folder);

// "nova firma": a new, empty company database <code>.db in `folder`, a year
// folder (newCompanyFolderCheck); its path.  On a data root that holds no company yet this is the root's first
// set-up: the rights database is made first (schema::setUpRightsDatabase),
// so that the first login offers the first-user form.  When companies exist
// but the rights database is missing, nothing is made: a company that no
// one could log into would be of no use, and the rights database is not
// made anew (kMsgNewCompanyRefused, then access::kMsgRightsMissing).
// The company's profile (dProfil) is `profil`, one of companyProfiles();
// an unknown one is refused before anything is made (kMsgUnknownProfile).
ResultOf<QString> createCompany(const QString& folder, const QString& code, const QString& profil = kProfilOsnoven);

// The note of a login that could not make the repair of PopraviPatnik.
inline const char* kMsgRepairSkipped =
    "Praznite rabati na delovnite edinici ne se popraveni: %1\nKe se popravat pri nekoja od slednite najavi.";

// The note of a login into a company that may not be written (its folder is
// read-only): it is open for reading only.
inline const char* kMsgCompanyReadOnly =
    "Papkata na bazata e samo za citanje: bazata e otvorena samo za pregled i promenite ne mozat da se zapisat.\n%1";

enum class LoginResult {
  Ok,
  NoCompanyChosen,
  NotAYearFolder,
  OpenFailed,
  Busy,           // another user holds a database past the login's wait
  RightsDamaged,  // the rights database lacks its user table or its columns
  RightsMissing,  // no rights database while companies exist: none is made
  EmptyRightsTable,
  WrongPassword,
  SessionKept,  // the user kept a window of the open session: nothing changed
};

// OK in the company window: opens the session on `chosenPath` when
// `password` belongs to a user.  Shows the messages itself.  A company file
// in a folder that may not be written opens for reading only
// (kMsgCompanyReadOnly): nothing is written into it, and its saves fail as
// read-only.  Before the session's connections are touched the windows of
// the open session close (prepareSessionChange); when the user keeps one,
// nothing changes.  Its
// statements wait kLoginBusyTimeoutMs at most for another user's lock; the
// session's connections then wait kBusyTimeoutMs as ordinary work does.
LoginResult login(const QString& chosenPath, const QString& password);

// The login check on the open rights connection.
void ProveriLozinka();
// Empty rates of the business units become 0, both in one transaction.  A
// company that another user holds is left as it is, with kMsgRepairSkipped
// shown once; the login goes on.
enum class RepairOutcome { NothingToDo, Done, Skipped };
RepairOutcome PopraviPatnik();
// The main window's caption after a login: the company database as the
// screen names it (on a server "<host>:<port> / <database>") and the user.
QString sessionCaption();
// Closes the session's connections.
void closeSession();
// Ends the session for the exit item and the end of the program: the
// windows of the session close first; false, with the session left open,
// when the user keeps one.
bool endSession();

}  // namespace dx::app
