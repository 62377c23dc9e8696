#pragma once
// Start-up: the workstation's active year, the company databases of a year
// folder, the login by password and the session it opens.
#include <QString>
#include <QStringList>

namespace dx::app {

inline constexpr int kDefaultYear = 2012;
inline constexpr int kMinYear = 2010;
inline constexpr int kMaxYear = 2050;

inline const char* kMsgChooseCompany = "Molam izberete edna od ponudenite firmi";
inline const char* kMsgYearRange = "Molam odberete Aktivna Godina  pogolema od 2009 i pomala od 2051 !!!";
inline const char* kMsgNoPasswords = "Nemate prijaveno niedna Lozinka";
inline const char* kMsgWrongPassword = "Nemate prijaveno takva Lozinka";

// Reads the stored active year; an empty year table gets a row with
// `yearBox` (the year box's text at load).  Returns the year.
int NajdiAktivnaGodina(int yearBox = kDefaultYear);
// Stores `year` as the active year and creates its folder.
bool ZapisiAktivnaGodina(int year, QString* error = nullptr);
// Creates the year folder when missing; returns its path.
QString PrikaziGodina(int year);
// The company databases of a folder, file names sorted.
QStringList companyFiles(const QString& folder);
bool isValidActiveYear(int year);

enum class LoginResult {
  Ok, NoCompanyChosen, NotAYearFolder, OpenFailed, EmptyRightsTable, WrongPassword,
  SessionKept,  // the user kept a window of the open session: nothing changed
};

// OK in the company window: opens the session on `chosenPath` when
// `password` belongs to a user.  Shows the messages itself.  Before the
// session's connections are touched the windows of the open session close
// (prepareSessionChange); when the user keeps one, nothing changes.
LoginResult login(const QString& chosenPath, const QString& password);

// The login check on the open rights connection.
void ProveriLozinka();
// Empty rates of the business units become 0.
void PopraviPatnik();
// The main window's caption after a login.
QString sessionCaption();
// Closes the session's connections.
void closeSession();
// Ends the session for the exit item and the end of the program: the
// windows of the session close first; false, with the session left open,
// when the user keeps one.
bool endSession();

}  // namespace dx::app
