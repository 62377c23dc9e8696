#pragma once
// The users of the rights table datPristap: their rows, the 31 access areas,
// the checks of the user window and the writes it makes.  Every function
// works on the connection it is given and on the rights row of the session
// it is given, so that it runs without a window.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::access {

inline constexpr int kAreaCount = 31;
inline constexpr int kMaxNameLength = 20;
inline constexpr int kMaxPasswordLength = 20;
inline constexpr int kLevelDelete = 4;  // the highest level: may delete

// Messages of the user window.
inline constexpr const char* kMsgNoRightSave = "Nemate dozvola za pristap do lozinkite";
inline constexpr const char* kMsgNoRightDelete = "Nemate dozvola za brisenje na lozinkite";
inline constexpr const char* kMsgWrongName = "Pogresno ime na vraboten";
inline constexpr const char* kMsgWrongPassword = "Pogresna lozinka";
inline constexpr const char* kMsgEnterName = "Molam vnesete ime na vraboteniot";
inline constexpr const char* kMsgUserNotFound = "Takov vraboten ne e vnesen !!!";
inline constexpr const char* kMsgDuplicateUser = "Takov VRABOTEN e veke VNESEN !!!";
inline constexpr const char* kTitleDuplicateUser = "DUPLI  VRABOTEN !!!";
inline constexpr const char* kMsgAskDelete = "Dali sakate da go izbrisete prikazaniot vraboten ?";
inline constexpr const char* kPromptSearch = "Vnesi go imeto na vraboteniot sto go baras:";
inline constexpr const char* kTitleSearch = "Dozvola za pristap";
// Refusals that keep the table usable and the users distinguishable.
inline constexpr const char* kMsgPasswordTaken =
    "Takva lozinka veke ima drug vraboten. Vnesete druga lozinka !!!";
inline constexpr const char* kMsgDeleteLoggedIn = "Ne mozete da go izbrisete vraboteniot koj e prijaven !!!";
inline constexpr const char* kMsgDeleteLastAdmin =
    "Ne moze da se izbrise posledniot vraboten so pravo za brisenje na lozinkite !!!";
inline constexpr const char* kMsgDemoteLastAdmin =
    "Posledniot vraboten so pravo za brisenje na lozinkite mora da go zadrzi pravoto 4 za Pristap !!!";
inline constexpr const char* kMsgNothingToDelete = "Nema prikazan zapisan vraboten za brisenje.";
inline constexpr const char* kMsgChangedElsewhere =
    "Vraboteniot e promenet ili izbrisan od drug korisnik. Podatocite se procitani povtorno.";

// One access area as the user window shows it.
struct Area {
  const char* field;       // column of datPristap
  const char* caption;     // label of the level box (display font)
  const char* tab;         // page of the tab strip
  const char* heading;     // heading above a group of areas on its page, or nullptr
  const char* box;         // name of the level box
  const char* label;       // name of the caption beside the box
  const char* wrongLevel;  // message of a wrong level
};
const std::array<Area, kAreaCount>& areas();
// The pages of the tab strip, in their order.
const std::array<const char*, 9>& tabNames();

// "0 - nema pristap" ... "4 - mo`e da bri{e".
QString levelLegend(int level);
// "nema pristap" ... "mo`e da bri{e"; a level outside 0..4 shows as no access.
QString levelCaption(int level);
// How a level box's text reads for its caption: the number it begins with,
// 0 when it does not begin with one.
int leadingLevel(const QString& text);
// A level box's text as a level: a whole number 0 to 4, else nullopt.
std::optional<int> parseLevel(const QString& text);

// One row of datPristap.  The verifier never leaves the program.
struct UserRow {
  qint64 id = 0;  // dozId
  QString name;
  QString verifier;
  std::array<int, kAreaCount> levels{};
  int level(int area) const { return levels[area]; }
};

// All users in the table's stored order.  False on a read error.
bool loadUsers(const QSqlDatabase& db, std::vector<UserRow>& rows, QSqlError* error = nullptr);
// The first row whose name equals `name` (letter case aside, leading blanks
// significant, as the database compares); -1 when none.
int findUserByName(const std::vector<UserRow>& rows, const QString& name);
// Replaces every stored plain password by a verifier, all of them in one
// transaction.  Returns how many; -1 when the database refused (nothing is
// converted then; *error tells why).  `stored`, when given, receives the
// table's rows as they are stored afterwards.
int convertPlainPasswords(const QSqlDatabase& db, QSqlError* error = nullptr,
                          std::vector<UserRow>* stored = nullptr);

// ---- Opening the rights database ------------------------------------------

inline constexpr const char* kMsgRightsDamaged = "Bazata na pristap e ostetena i ne moze da se koristi:";
inline constexpr const char* kMsgRightsPasswords = "Lozinkite vo bazata na pristap ne mozat da se zastitat:";
// A missing rights database once companies exist (%1: its name, db_place.h
// shownName): it is never made anew by itself, since an empty one would let
// the first to log in give himself every right.
inline constexpr const char* kMsgRightsMissing =
    "Bazata na pristap %1 ne postoi.\n"
    "Vo programot veke ima firmi, pa nova prazna baza na pristap ne se pravi: "
    "vo nea prviot korisnik bi dobil pravo za se.\n"
    "Vratete ja bazata na pristap od rezervnata kopija; ako kopija nema, "
    "administratorot pravi nova so \"dumarix-newdb rights\".";

enum class RightsDbStatus { Ready, Damaged, Failed };
struct RightsDbCheck {
  RightsDbStatus status = RightsDbStatus::Failed;
  QString message;  // the refusal shown to the user, when not Ready
  QSqlError error;  // Failed: what the database said
  bool busy = false;  // Failed: another station or program holds the database
  int converted = 0;
  std::vector<UserRow> users;  // Ready: the table's rows as stored
};
// What a session does first on the rights database it opened: the user
// table must exist with every column of a user row (a missing, renamed or
// differently built table is a damaged database, never an empty one), and
// every plain password becomes a verifier at once, in one transaction,
// before anything else (a backup among them) reads the file.
RightsDbCheck prepareRightsDatabase(const QSqlDatabase& db);

// Whether the session may change the users (level 4 of dozPristap in a
// rights row that exists).
bool mayManageUsers(const RightsRow& session);
// Whether the session is the first-user case: the rights table was empty at
// the login, so the session has an open rights source without a row.
bool isFirstUserSession(const RightsRow& session);

// The boxes of the user window as typed.
struct UserForm {
  QString name;
  QString password;
  std::array<QString, kAreaCount> levels;
};

// A failed check: the box it concerns and its message.
inline constexpr int kBoxName = -2;
inline constexpr int kBoxPassword = -1;  // level boxes are 0..30
struct FieldFailure {
  int box;
  QString message;
};
// The checks of a save, all of them, in the order the window shows them.
// `existingUser`: an empty password box keeps the stored password.
std::vector<FieldFailure> KontrolaPodatoci(const UserForm& form, bool existingUser);

// The refusals of a save (Result::code).  A database failure is reported
// under "Greska pri zapisuvanje !!!".
enum class SaveRefusal { NoRight = 1, CheckFailed, PasswordTaken, LastAdmin, ChangedElsewhere };
struct SaveResult : Result {
  SaveResult() = default;
  SaveResult(Result r) : Result(std::move(r)) {}  // NOLINT: a refusal or failure converts
  std::vector<FieldFailure> failures;  // CheckFailed: every failed check, in order
  qint64 id = 0;                       // the row written
  bool firstUser = false;              // the row is the table's first user
};

// Saves the form: a new user when `existing` is null, else the changes of
// `existing` (the row as it was read).  The right, the checks, the password
// of another user, the last user allowed to manage the users, and a row
// changed elsewhere since it was read are all refused before anything is
// written.  In the first-user case exactly one user may be added while the
// table is empty, and it gets level 4 in every area.  One transaction.
SaveResult saveUser(const QSqlDatabase& db, const RightsRow& session, const UserForm& form,
                    const UserRow* existing);

// The refusals of a delete (Result::code).  A database failure is reported
// under "Greska pri brisenje !!!".
enum class DeleteRefusal { NoRight = 1, NoUser, LoggedIn, LastAdmin };
using DeleteResult = Result;

// The refusals of a delete of the row `id`, without deleting: the right, the
// row gone, the logged-in user, the last user with level 4 of dozPristap.
DeleteResult checkDeleteUser(const QSqlDatabase& db, const RightsRow& session, qint64 id);
// Deletes the row `id` and no other, after the same checks, in one
// transaction.
DeleteResult deleteUser(const QSqlDatabase& db, const RightsRow& session, qint64 id);

// The session's own rights after its row was saved: the name and levels of
// the stored row.
void refreshSessionRow(RightsRow& session, const UserRow& stored);

}  // namespace dx::access
