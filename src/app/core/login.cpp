#include "app/core/login.h"

#include <QDir>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include "access/core/password.h"
#include "access/core/users.h"
#include "app/core/menu.h"
#include "common/core/clock.h"
#include "common/core/company_profile.h"
#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/db/db_error.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"

namespace dx::app {

namespace {
constexpr const char* kYearConn = "dx_veveza";

// Runs `fn` on a private connection to the year database.
template <class Fn>
bool withYearDb(Fn fn) {
  QString err;
  if (!QFileInfo::exists(vevezaDbPath()) && !schema::createDatabase(schema::DbKind::Veveza, vevezaDbPath(), &err))
    return false;
  if (!openDatabase(kYearConn, vevezaDbPath()).ok) return false;
  // A year database of an earlier build gains what this one adds.
  bool ok = schema::bringUpToDate(QSqlDatabase::database(kYearConn, false), schema::DbKind::Veveza) &&
            fn(QSqlDatabase::database(kYearConn, false));
  closeDatabase(kYearConn);
  return ok;
}

bool insertYearRow(const QSqlDatabase& db, int year) {
  return exec(db,
              "INSERT INTO dCekovi (cekDatum, cekStavka, cekBanka, cekSerBroj, cekTekovna, cekIzdaden, cekIznos) "
              "VALUES ('2000-01-01', ?, 1, '1', '1', '01/01/2000', 0)",
              {year})
      .isActive();
}
}  // namespace

bool isValidActiveYear(int year) { return year >= kMinYear && year <= kMaxYear; }

int NajdiAktivnaGodina(int yearBox) {
  int year = yearBox;
  withYearDb([&](const QSqlDatabase& db) {
    const QVariant v = scalar(db, "SELECT cekStavka FROM dCekovi ORDER BY rowid LIMIT 1");
    if (!v.isValid()) return insertYearRow(db, yearBox);
    year = v.toInt();
    return true;
  });
  return year;
}

bool ZapisiAktivnaGodina(int year, QString* error) {
  if (!QDir().mkpath(yearFolder(year))) {
    if (error) *error = QString("Papkata za godinata ne moze da se napravi: %1").arg(yearFolder(year));
    return false;
  }
  const bool ok = withYearDb([&](const QSqlDatabase& db) {
    const QVariant id = scalar(db, "SELECT rowid FROM dCekovi ORDER BY rowid LIMIT 1");
    if (!id.isValid()) return insertYearRow(db, year);
    return exec(db, "UPDATE dCekovi SET cekStavka = ? WHERE rowid = ?", {year, id}).isActive();
  });
  if (!ok && error) *error = "Aktivnata godina ne moze da se zapise.";
  return ok;
}

QString PrikaziGodina(int year) {
  const QString folder = yearFolder(year);
  QDir().mkpath(folder);
  return folder;
}

QStringList companyFiles(const QString& folder, QString* error) { return companyDatabases(folder, error); }

Result newCompanyFolderCheck(const QString& folder) {
  if (yearOfFolder(folder) != 0) return Result::ok();
  return Result::refused(QString("%1\n%2").arg(kMsgNewCompanyRefused,
                                               QString(kMsgNewCompanyNotInYear).arg(QDir::toNativeSeparators(folder))))
      .shownAs(MsgIcon::Information);
}

ResultOf<QString> createCompany(const QString& folder, const QString& code, const QString& profil) {
  if (const Result where = newCompanyFolderCheck(folder); !where) return where;
  if (!isPlainFileName(code)) return Result::refused(kMsgBadCompanyCode);
  const QString known = knownProfile(profil);
  if (known.isEmpty()) return Result::refused(QString::fromLatin1(kMsgUnknownProfile).arg(profil.trimmed()));
  auto failed = [](const QString& text) { return Result::refused(text).shownAs(MsgIcon::Critical); };
  QString error;
  switch (schema::setUpRightsDatabase(&error)) {
    case schema::RightsSetUp::Present:
    case schema::RightsSetUp::Created: break;
    case schema::RightsSetUp::Refused:
      return failed(QString("%1\n%2").arg(kMsgNewCompanyRefused,
                                          QString(access::kMsgRightsMissing).arg(shownName(rightsDbPath()))));
    case schema::RightsSetUp::Failed: return failed(error);
  }
  const QString path = QDir(folder).filePath(code + kCompanySuffix);
  if (!schema::createDatabase(schema::DbKind::Company, path, &error)) return failed(error);
  {
    const QString name = "dx_new_company";
    const DbOpenResult opened = openDatabase(name, path);
    Result kept = opened.ok ? setCompanyProfile(QSqlDatabase::database(name, false), known)
                            : Result::refused(opened.error).shownAs(MsgIcon::Critical);
    closeDatabase(name);
    if (!kept) return kept;
  }
  return ResultOf<QString>::okWith(path);
}

namespace {
// The first stored form, in table order, that a typed password matches.
// Each check is slow on purpose, so the rows are checked on the other cores
// from the start, and on this one too once it asks for the outcome.
class PasswordMatch {
 public:
  PasswordMatch(const QString& password, const QStringList& stored)
      : password_(password), stored_(stored), n_(static_cast<int>(stored.size())), best_(n_) {
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    for (int w = 1; w < std::min(n_, cores); ++w) pool_.emplace_back([this] { work(); });
  }
  PasswordMatch(const PasswordMatch&) = delete;
  PasswordMatch& operator=(const PasswordMatch&) = delete;
  ~PasswordMatch() {
    stop_ = true;
    join();
  }
  // The index of the match, or -1.
  int outcome() {
    work();
    join();
    return best_.load() < n_ ? best_.load() : -1;
  }

 private:
  void work() {
    for (int i = next_++; i < n_ && !stop_; i = next_++) {
      if (i > best_.load()) break;  // an earlier row matched already
      if (!stored_[i].isEmpty() && access::verifyPassword(password_, stored_[i])) {
        int b = best_.load();
        while (i < b && !best_.compare_exchange_weak(b, i)) {
        }
      }
    }
  }
  void join() {
    for (std::thread& t : pool_) t.join();
    pool_.clear();
  }

  const QString password_;
  const QStringList stored_;
  const int n_;
  std::atomic<int> next_{0};
  std::atomic<int> best_;
  std::atomic<bool> stop_{false};
  std::vector<std::thread> pool_;
};

// The typed password checked against the rows of the rights table: the
// match, slow on purpose, runs on other threads while the login opens the
// company, and its outcome is taken at finish.
class PasswordCheck {
 public:
  PasswordCheck(const std::vector<access::UserRow>& users, const QString& password) {
    for (const access::UserRow& u : users) {
      RightsRow row;
      row.open = true;
      row.hasRow = true;
      row.id = u.id;
      row.name = u.name;
      // A level that another program wrote outside 0 to 4 grants nothing.
      for (size_t i = 0; i < row.levels.size(); ++i)
        row.levels[i] = u.levels[i] >= 0 && u.levels[i] <= 4 ? u.levels[i] : 0;
      rows_.push_back(row);
      stored_ << u.verifier;
    }
    if (!rows_.empty()) match_ = std::make_unique<PasswordMatch>(password, stored_);
  }
  // Waits for the match; the messages, and the session's user when one matched.
  void finish(const QSqlDatabase& db) {
    Firma& f = firma();
    f.DozvoliKorisnik = RightsRow{};
    f.Korisnik.clear();
    if (rows_.empty()) {
      msgBox(kMsgNoPasswords, MsgIcon::Information);
      f.DozvoliKorisnik.open = true;  // open, holding no row
      showWindow("frmPristap");
      return;
    }
    const int i = match_->outcome();
    if (i < 0) {
      msgBox(kMsgWrongPassword, MsgIcon::Information);
      return;
    }
    if (!access::isVerifier(stored_[i])) {
      // An old plain password becomes a verifier at its first login.
      exec(db, "UPDATE datPristap SET dozLozinka = ? WHERE dozId = ?",
           {access::makeVerifier(f.VnesenaLozinka), rows_[i].id});
    }
    f.Korisnik = rows_[i].name;
    f.DozvoliKorisnik = rows_[i];
  }

 private:
  std::vector<RightsRow> rows_;
  QStringList stored_;
  std::unique_ptr<PasswordMatch> match_;
};
}  // namespace

void ProveriLozinka() {
  std::vector<access::UserRow> users;
  if (QSqlError err; !access::loadUsers(bazaPristap(), users, &err)) {
    firma().DozvoliKorisnik = RightsRow{};
    firma().Korisnik.clear();
    msgBox(QString("Bazata na pristap ne moze da se procita: %1").arg(dbErrorText(err)), MsgIcon::Critical);
    return;
  }
  PasswordCheck(users, firma().VnesenaLozinka).finish(bazaPristap());
}

RepairOutcome PopraviPatnik() {
  QSqlDatabase db = bazaFirma();
  auto skipped = [](const QSqlError& e) {
    msgBox(QString(kMsgRepairSkipped).arg(dbErrorText(e)), MsgIcon::Information);
    return RepairOutcome::Skipped;
  };
  // A read takes no write lock: a login that finds nothing to repair never
  // waits for another user's write.
  {
    QSqlQuery q = exec(db, "SELECT 1 FROM dPatnik WHERE patRabatFri IS NULL OR patRabatSki IS NULL LIMIT 1");
    if (!q.isActive()) return skipped(q.lastError());
    if (!q.next()) return RepairOutcome::NothingToDo;
  }
  Transaction tx(db, TxMode::Immediate);
  if (!tx.ok()) return skipped(tx.error());
  for (const char* sql : {"UPDATE dPatnik SET patRabatFri = 0 WHERE patRabatFri IS NULL",
                          "UPDATE dPatnik SET patRabatSki = 0 WHERE patRabatSki IS NULL"}) {
    const QSqlQuery q = exec(db, sql);
    if (!q.isActive()) return skipped(q.lastError());
  }
  if (!tx.commit()) return skipped(tx.error());
  return RepairOutcome::Done;
}

QString sessionCaption() { return screenName(firma().PatekaFirma) + "  korisnik: " + firma().Korisnik; }

void closeSession() {
  closeDatabase(kBazaFirma);
  closeDatabase(kBazaPristap);
  firma().DozvoliKorisnik = RightsRow{};
  firma().ProfilFirma = kProfilOsnoven;
  closeDatabase(kBazaNaslov);
}

bool endSession() {
  if (!prepareSessionChange()) return false;
  closeSession();
  return true;
}

LoginResult login(const QString& chosenPath, const QString& password) {
  Firma& f = firma();
  const QString typedBefore = f.VnesenaLozinka;
  f.VnesenaLozinka = password;
  if (chosenPath.isEmpty()) {
    msgBox(kMsgChooseCompany, MsgIcon::None);
    return LoginResult::NoCompanyChosen;
  }
  // The session's year comes from the folder of the database: it must lie
  // directly in a year folder of the company drive.
  const QFileInfo fi(chosenPath);
  const int year = yearOf(chosenPath);
  if (year < 1900 || QDir::cleanPath(fi.absoluteDir().absolutePath()) != QDir::cleanPath(yearFolder(year))) {
    msgBox(QString("Izbranata baza ne e vo papka na godina (%1\\<godina>): %2").arg("K:", chosenPath),
           MsgIcon::Information);
    return LoginResult::NotAYearFolder;
  }
  // Check every database before the open session is touched.  A missing
  // rights database is refused, never made here: companies exist (the
  // chosen one at least), and an empty one would hand every right to the
  // first to log in.
  QString err;
  schema::ensureLocalDatabases(&err);
  if (QString why, missing; !databasesExist({chosenPath, rightsDbPath(), naslovDbPath()}, &why, &missing)) {
    if (missing == rightsDbPath()) {
      msgBox(QString(access::kMsgRightsMissing).arg(shownName(rightsDbPath())), MsgIcon::Critical);
      return LoginResult::RightsMissing;
    }
    msgBox(why, MsgIcon::Critical);
    return LoginResult::OpenFailed;
  }
  // No window of the open session outlives it.
  if (!prepareSessionChange()) {
    f.VnesenaLozinka = typedBefore;
    return LoginResult::SessionKept;
  }
  f.PatekaFirma = chosenPath;
  auto refuse = [&](const QString& text, LoginResult result) {
    msgBox(text, MsgIcon::Critical);
    closeSession();
    f.PatekaFirma.clear();
    f.Korisnik.clear();
    return result;
  };
  // Whatever the outcome, the connections left open wait as ordinary work does.
  struct OrdinaryWait {
    ~OrdinaryWait() {
      for (const QSqlDatabase& db : {bazaFirma(), bazaPristap(), bazaNaslov()})
        if (db.isOpen()) setBusyTimeout(db, kBusyTimeoutMs);
    }
  } ordinaryWait;
  // Opens one of the session's connections: the refusal when it cannot.
  auto open = [&](const char* name, const QString& path) -> std::optional<LoginResult> {
    const DbOpenResult r = openDatabase(name, path, kLoginBusyTimeoutMs);
    if (r.ok) return std::nullopt;
    return refuse(r.error, r.kind == DbErrorKind::Busy ? LoginResult::Busy : LoginResult::OpenFailed);
  };
  // The rights first: the password is checked on the other cores while the
  // company opens.
  if (const auto refused = open(kBazaPristap, rightsDbPath())) return *refused;
  // The rights database has no table that later versions added: one
  // without its user table is damaged, never new.
  const access::RightsDbCheck rights = access::prepareRightsDatabase(bazaPristap());
  switch (rights.status) {
    case access::RightsDbStatus::Ready: break;
    case access::RightsDbStatus::Damaged: return refuse(rights.message, LoginResult::RightsDamaged);
    case access::RightsDbStatus::Failed:
      return refuse(rights.message,
                    rights.busy ? LoginResult::Busy : LoginResult::OpenFailed);
  }
  PasswordCheck check(rights.users, password);
  for (const auto& [name, path] : {std::pair{kBazaFirma, chosenPath}, std::pair{kBazaNaslov, naslovDbPath()}})
    if (const auto refused = open(name, path)) return *refused;
  f.KonekcijaFirma = chosenPath;
  f.KonekcijaPristap = rightsDbPath();
  f.KonekcijaNaslov = naslovDbPath();
  // A company made by an earlier build gains what this one adds (a newer
  // one, or one of another shape, is refused and left as it is).  A company
  // that may not be written (a read-only folder) is only read: nothing is
  // added or repaired in it.
  const bool companyReadOnly = isReadOnly(kBazaFirma);
  if (const Result up = schema::bringUpToDate(bazaFirma(), schema::DbKind::Company,
                                              companyReadOnly ? schema::Evolve::ReadOnly : schema::Evolve::Existing);
      !up) {
    // Another program holding the company is busy, as everywhere in the login.
    if (up.isDbError() && !up.errors().empty() && up.errors().front().kind == DbErrorKind::Busy)
      return refuse(QString("%1\n%2").arg(kDbTextBusy, chosenPath), LoginResult::Busy);
    const QString why = up.isRefused() ? up.message() : up.errorText();
    return refuse(QString(kMsgCompanyNotOpened).arg(companyCodeOf(chosenPath)).arg(year) + "\n" + why,
                  LoginResult::OpenFailed);
  }
  if (const Result up = schema::bringUpToDate(bazaNaslov(), schema::DbKind::Naslov); !up)
    return refuse(up.isRefused() ? up.message() : up.errorText(), LoginResult::OpenFailed);

  check.finish(bazaPristap());
  if (f.Korisnik.isEmpty()) {
    f.PatekaFirma.clear();
    // The rights are left open without a row only for the first user.
    return f.DozvoliKorisnik.open ? LoginResult::EmptyRightsTable : LoginResult::WrongPassword;
  }
  f.PapkaGodina = fi.absolutePath();
  f.AktivnaGodina = year;
  f.RabotenDatum = rabotenDatumZa(year, today());
  f.ImeBaza = companyCodeOf(chosenPath);
  // The company's first read: a company whose tables another program keeps
  // to itself past the login's wait (on a server, where opening takes no
  // lock, e.g. a restore under way) is refused as busy, never opened with
  // the default profile in place of its own.
  QSqlError profileError;
  f.ProfilFirma = readCompanyProfile(bazaFirma(), &profileError);
  if (dbErrorKind(profileError) == DbErrorKind::Busy)
    return refuse(QString("%1\n%2").arg(kDbTextBusy, chosenPath), LoginResult::Busy);
  if (companyReadOnly) {
    msgBox(QString(kMsgCompanyReadOnly).arg(chosenPath), MsgIcon::Information);
    return LoginResult::Ok;
  }
  PopraviPatnik();
  // The next start of the program opens this year.
  ZapisiAktivnaGodina(year);
  return LoginResult::Ok;
}

}  // namespace dx::app
