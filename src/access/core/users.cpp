#include "access/core/users.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "access/core/password.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"

namespace dx::access {

namespace users_detail {

constexpr const char* kPristap = "dozPristap";
constexpr int kPristapArea = 29;  // index of dozPristap among the areas

const char* const kProizvodstvo = "Proizvodstvo";
const char* const kMaloprodazba = "Maloproda`ba";

const std::array<Area, kAreaCount> kAreas{{
    {"dozNalozi", "Nalozi za kni`ewe", "Dizivevaz", nullptr, "txtNalozi", "lblNalozi", "Pogresen pristap za nalozi"},
    {"dozAnalitika", "Analitika", "Dizivevaz", nullptr, "txtAnalitika", "lblAnalitika", "Pogresen pristap za analitika"},
    {"dozSintetika", "Sintetika", "Dizivevaz", nullptr, "txtSintetika", "lblSintetika", "Pogresen pristap za sintetika"},
    {"dozDDV", "DDV prijava", "Dizivevaz", nullptr, "txtDDV", "lblDDV", "Pogresen pristap za DDV"},
    {"dozKontrola", "Kontrola Dizivevaz / Materijalno", "Dizivevaz", nullptr, "txtKontrola", "lblKontrola",
     "Pogresen pristap za Kontrola"},
    {"dozZavrsna", "Zavr{na presmetka", "Dizivevaz", nullptr, "txtZavrsna", "lblZavrsna", "Pogresen pristap za zavrsna"},
    {"dozPriemMat", "Priem na stoka", "Materijalno", nullptr, "txtPriemMat", "lblPriemMat",
     "Pogresen pristap za Priem vo Materijalno"},
    {"dozRabNalozi", "Rabotni nalozi", "Materijalno", kProizvodstvo, "txtRabotniNalozi", "lblRabotniNalozi",
     "Pogresen pristap za Rabotni Nalozi"},
    {"dozNormativi", "Normativi", "Materijalno", kProizvodstvo, "txtNormativi", "lblNormativi",
     "Pogresen pristap za Normativi"},
    {"dozTrebuvanja", "Trebuvawa", "Materijalno", kProizvodstvo, "txtTrebuvanja", "lblTrebuvanja",
     "Pogresen pristap za Trebuvanja"},
    {"dozGotProizvodi", "Gotovi proizvodi", "Materijalno", kProizvodstvo, "txtGotovi", "lblGotovi",
     "Pogresen pristap za Gotovi proizvodi"},
    {"dozFakturiMat", "Fakturirawe", "Materijalno", nullptr, "txtFakturiMat", "lblFakturiMat",
     "Pogresen pristap za Fakturi materijalno"},
    {"dozSostojbaMat", "Sostojba vo magacin", "Materijalno", nullptr, "txtSostojbaMat", "lblSostojbaMat",
     "Pogresen pristap za Sostojba Materijalno"},
    {"dozAnalizi", "Analizi na proda`bata", "Materijalno", nullptr, "txtAnalizi", "lblAnalizi",
     "Pogresen pristap za Analizi"},
    {"dozUslugi", "Uslugi", "Materijalno", nullptr, "txtUslugi", "lblUslugi", "Pogresen pristap za Uslugi"},
    {"dozProdPriMag", "Prodavnica pri magacin", "Materijalno", nullptr, "txtProdPriMag", "lblProdPriMag",
     "Pogresen pristap za Prodavnica pri Magacin"},
    {"dozPriemProd", "Priem na stoka", "Materijalno", kMaloprodazba, "txtPriemProd", "lblPriemProd",
     "Pogresen pristap za Priem vo Prodavnica"},
    {"dozProdazba", "Proda`ba", "Materijalno", kMaloprodazba, "txtProdazba", "lblProdazba",
     "Pogresen pristap za Prodazba od prodavnica"},
    {"dozSostojbaProd", "Sostojba vo prodavnica", "Materijalno", kMaloprodazba, "txtSostojbaProd", "lblSostojbaProd",
     "Pogresen pristap za Sostojba vo Prodavnica"},
    {"dozNivelacii", "Nivelacija na ceni", "Materijalno", kMaloprodazba, "txtNivelacija", "lblNivelacija",
     "Pogresen pristap za Nivelacija"},
    {"dozTrgKniga", "Trgovska kniga na malo", "Materijalno", kMaloprodazba, "txtTrgovska", "lblTrgovska",
     "Pogresen pristap za Trgovska kniga"},
    {"dozPriemMag", "Priem na stoka", "Magacinsko", nullptr, "txtPriemMag", "lblPriemMag",
     "Pogresen pristap za Priem vo Magacin"},
    {"dozFakturiMag", "Fakturirawe", "Magacinsko", nullptr, "txtFakturiMag", "lblFakturiMag",
     "Pogresen pristap za Fakturi od Magacin"},
    {"dozSostojbaMag", "Sostojba vo magacin", "Magacinsko", nullptr, "txtSostojbaMag", "lblSostojbaMag",
     "Pogresen pristap za Sostojba vo Magacin"},
    {"dozPlata", "Program za presmetka na plata", "Plata", nullptr, "txtPlata", "lblPlata",
     "Pogresen pristap za Plata"},
    {"dozOsnSr", "Program za osnovni sredstva", "Osnovni Sredstva", nullptr, "txtOsnSr", "lblOsnovni",
     "Pogresen pristap za Osnovni Sredstva"},
    {"dozBlagajna", "Program za blagajni~ko rabotewe", "Blagajna", nullptr, "txtBlagajna", "lblBlagajna",
     "Pogresen pristap za Blagajna"},
    {"dozVirmani", "Program za pe~atewe virmani", "Virmani", nullptr, "txtVirmani", "lblVirmani",
     "Pogresen pristap za Virmani"},
    {"dozSifrarnici", "Program za {ifrarnici", "[ifrarnici", nullptr, "txtSifrarnici", "lblSifrarnici",
     "Pogresen pristap za Sifrarnici"},
    {"dozPristap", "Pristap do lozinkite", "Pristap", nullptr, "txtPristap", "lblPristap",
     "Pogresen pristap za Pristap"},
    {"dozCenovnik", "Cenovnik", "[ifrarnici", nullptr, "txtCenovnik", "lblCenovnik", "Pogresen pristap za Cenovnik"},
}};

const std::array<const char*, 9> kTabs{"Dizivevaz", "Materijalno", "Magacinsko", "Plata", "Osnovni Sredstva",
                                       "Blagajna",  "Virmani",     "[ifrarnici", "Pristap"};

const char* const kLegends[] = {"0 - nema pristap", "1 - mo`e da gleda", "2 - mo`e da vnesuva",
                                "3 - mo`e da menuva", "4 - mo`e da bri{e"};
const char* const kCaptions[] = {"nema pristap", "mo`e da gleda", "mo`e da vnesuva", "mo`e da menuva",
                                 "mo`e da bri{e"};

bool isEmptyOrBlank(const QString& s) { return s.isEmpty() || s == " "; }

// The name comparison of the database: letter case aside, blanks count.
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Where a user row's columns lie in a query's result.  Values are read by
// position: a lookup by name makes some drivers build the whole record anew.
struct UserColumns {
  int id, name, verifier;
  std::array<int, kAreaCount> levels{};
  explicit UserColumns(const QSqlRecord& r)
      : id(r.indexOf("dozId")), name(r.indexOf("dozVraboten")), verifier(r.indexOf("dozLozinka")) {
    for (int i = 0; i < kAreaCount; ++i) levels[i] = r.indexOf(kRightsFields[i]);
  }
};

UserRow rowFromQuery(const QSqlQuery& q, const UserColumns& c) {
  UserRow r;
  r.id = q.value(c.id).toLongLong();
  r.name = q.value(c.name).toString();
  r.verifier = q.value(c.verifier).toString();
  for (int i = 0; i < kAreaCount; ++i) r.levels[i] = q.value(c.levels[i]).toInt();
  return r;
}

std::optional<UserRow> readUser(const QSqlDatabase& db, qint64 id, QSqlError* error) {
  QSqlQuery q(db);
  if (!execInto(q, "SELECT * FROM datPristap WHERE dozId = ?", {id}, error)) return std::nullopt;
  if (!q.next()) return std::nullopt;
  return rowFromQuery(q, UserColumns(q.record()));
}

bool sameStored(const UserRow& a, const UserRow& b) {
  return a.id == b.id && a.name == b.name && a.verifier == b.verifier && a.levels == b.levels;
}

// How many rows other than `exceptId` may manage the users.  -1 on error.
int otherManagers(const QSqlDatabase& db, qint64 exceptId, QSqlError* error) {
  QSqlQuery q = exec(db, "SELECT COUNT(*) FROM datPristap WHERE dozPristap = ? AND dozId <> ?",
                     {kLevelDelete, exceptId});
  if (!q.isActive() || !q.next()) {
    if (error) *error = q.lastError();
    return -1;
  }
  return q.value(0).toInt();
}

// The id of another row whose stored password `password` verifies; 0 when
// none, -1 on error.
qint64 passwordOwner(const QSqlDatabase& db, const QString& password, qint64 exceptId, QSqlError* error) {
  QSqlQuery q(db);
  if (!execInto(q, "SELECT dozId, dozLozinka FROM datPristap WHERE dozId <> ? ORDER BY dozId", {exceptId},
                        error))
    return -1;
  while (q.next()) {
    const QString stored = q.value(1).toString();
    if (!stored.isEmpty() && verifyPassword(password, stored)) return q.value(0).toLongLong();
  }
  return 0;
}

QString columnList() {
  QString cols = "dozVraboten, dozLozinka";
  for (const char* f : kRightsFields) cols += QString(", ") + f;
  return cols;
}

QString markList(int n) {
  QStringList marks;
  for (int i = 0; i < n; ++i) marks << "?";
  return marks.join(", ");
}

SaveResult refused(SaveRefusal why, const QString& message) {
  Result r = Result::refused(message).because(why);
  if (why == SaveRefusal::ChangedElsewhere) r.shownAs(MsgIcon::Critical, kTitleGreskaZapisuvanje);
  return r;
}

SaveResult dbFailure(const QSqlError& e) { return Result::dbError(e, kTitleGreskaZapisuvanje); }

}  // namespace users_detail

using namespace users_detail;

const std::array<Area, kAreaCount>& areas() { return kAreas; }
const std::array<const char*, 9>& tabNames() { return kTabs; }

QString levelLegend(int level) { return level >= 0 && level <= 4 ? kLegends[level] : QString(); }
QString levelCaption(int level) { return kCaptions[level >= 0 && level <= 4 ? level : 0]; }

int leadingLevel(const QString& text) {
  const QString t = text.trimmed();
  int i = 0;
  while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128) ++i;
  if (i == 0) return 0;
  bool ok = false;
  const int v = t.left(std::min(i, 9)).toInt(&ok);
  return ok ? v : 0;
}

std::optional<int> parseLevel(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 9) return std::nullopt;
  for (QChar c : t)
    if (c < '0' || c > '9') return std::nullopt;
  const int v = t.toInt();
  if (v > kLevelDelete) return std::nullopt;
  return v;
}

bool loadUsers(const QSqlDatabase& db, std::vector<UserRow>& rows, QSqlError* error) {
  rows.clear();
  QSqlQuery q(db);
  if (!execInto(q, "SELECT * FROM datPristap ORDER BY dozId", {}, error)) return false;
  const UserColumns columns(q.record());
  while (q.next()) rows.push_back(rowFromQuery(q, columns));
  return true;
}

int findUserByName(const std::vector<UserRow>& rows, const QString& name) {
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (sameName(rows[i].name, name)) return i;
  return -1;
}

int convertPlainPasswords(const QSqlDatabase& db, QSqlError* error, std::vector<UserRow>* stored) {
  QSqlError err;
  std::vector<UserRow> rows;
  if (!loadUsers(db, rows, &err)) {
    if (error) *error = err;
    return -1;
  }
  int plain = 0;
  for (const UserRow& r : rows) plain += !r.verifier.isEmpty() && !isVerifier(r.verifier);
  if (plain == 0) {
    if (stored) *stored = std::move(rows);
    return 0;
  }

  Transaction tx(db, TxMode::Immediate);
  if (!tx.ok()) {
    if (error) *error = tx.error();
    return -1;
  }
  int n = 0;
  {
    QSqlQuery q(db);
    if (!q.prepare("UPDATE datPristap SET dozLozinka = ? WHERE dozId = ? AND dozLozinka = ?")) {
      if (error) *error = statementError(q);
      return -1;
    }
    for (const UserRow& r : rows) {
      if (r.verifier.isEmpty() || isVerifier(r.verifier)) continue;
      q.addBindValue(makeVerifier(r.verifier));
      q.addBindValue(r.id);
      q.addBindValue(r.verifier);
      if (!q.exec()) {
        if (error) *error = statementError(q);
        return -1;
      }
      n += q.numRowsAffected() > 0;
    }
  }
  if (!tx.commit()) {
    if (error) *error = tx.error();
    return -1;
  }
  if (stored && !loadUsers(db, *stored, error)) return -1;
  return n;
}

namespace users_detail {

// The columns the user table must have, as loadUsers and the login read them.
QStringList userColumns() {
  QStringList want{"dozId", "dozVraboten", "dozLozinka"};
  for (const char* f : kRightsFields) want << f;
  return want;
}

}  // namespace users_detail

RightsDbCheck prepareRightsDatabase(const QSqlDatabase& db) {
  RightsDbCheck r;
  auto damaged = [&](const QString& why) {
    r.status = RightsDbStatus::Damaged;
    r.message = QString("%1\n%2").arg(kMsgRightsDamaged, why);
    return r;
  };
  // A read of the table with no row: its columns, or why it cannot be read.
  // A missing table is a damaged database; a locked one is only busy.
  QSqlRecord have;
  {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!execInto(q, "SELECT * FROM datPristap WHERE 1 = 0", {}, &r.error)) {
      switch (dbErrorKind(r.error)) {
        case DbErrorKind::Other: return damaged("Nema tabela datPristap.");
        case DbErrorKind::Damaged: return damaged(dbErrorText(r.error));
        default:
          r.status = RightsDbStatus::Failed;
          r.message = dbErrorText(r.error);
          r.busy = dbErrorKind(r.error) == DbErrorKind::Busy;
          return r;
      }
    }
    have = q.record();
  }
  QStringList missing;
  for (const QString& c : userColumns())
    if (have.indexOf(c) < 0) missing << c;
  if (!missing.isEmpty()) return damaged("Vo tabelata datPristap nedostasuvaat kolonite: " + missing.join(", "));
  // A rights database of an earlier build gains what this one adds; one of
  // a newer build is refused, unwritten.
  if (const Result up = schema::bringUpToDate(db, schema::DbKind::Rights); !up) {
    if (up.isRefused()) {
      r.status = RightsDbStatus::Damaged;
      r.message = up.code() == static_cast<int>(schema::SchemaRefusal::Newer)
                      ? up.message()
                      : QString("%1\n%2").arg(kMsgRightsDamaged, up.message());
      return r;
    }
    r.status = RightsDbStatus::Failed;
    r.message = up.errorText();
    r.busy = !up.errors().empty() && up.errors().front().kind == DbErrorKind::Busy;
    return r;
  }

  const int n = convertPlainPasswords(db, &r.error, &r.users);
  if (n < 0) {
    r.status = RightsDbStatus::Failed;
    r.message = QString("%1\n%2").arg(kMsgRightsPasswords, dbErrorText(r.error));
    r.busy = dbErrorKind(r.error) == DbErrorKind::Busy;
    return r;
  }
  r.converted = n;
  r.status = RightsDbStatus::Ready;
  return r;
}

bool mayManageUsers(const RightsRow& s) { return s.open && s.hasRow && s.level(kPristap) == kLevelDelete; }
bool isFirstUserSession(const RightsRow& s) { return s.open && !s.hasRow; }

std::vector<FieldFailure> KontrolaPodatoci(const UserForm& form, bool existingUser) {
  std::vector<FieldFailure> out;
  if (isEmptyOrBlank(form.name) || form.name.size() > kMaxNameLength) out.push_back({kBoxName, kMsgWrongName});
  const bool keepStored = existingUser && form.password.isEmpty();
  if (!keepStored && (isEmptyOrBlank(form.password) || form.password.size() > kMaxPasswordLength))
    out.push_back({kBoxPassword, kMsgWrongPassword});
  for (int i = 0; i < kAreaCount; ++i)
    if (!parseLevel(form.levels[i])) out.push_back({i, kAreas[i].wrongLevel});
  return out;
}

SaveResult saveUser(const QSqlDatabase& db, const RightsRow& session, const UserForm& form,
                    const UserRow* existing) {
  const bool firstUser = isFirstUserSession(session);
  if (!firstUser && !mayManageUsers(session)) return refused(SaveRefusal::NoRight, kMsgNoRightSave);

  // The first-user session may add one user while the table is empty, and
  // nothing else.
  if (firstUser) {
    if (scalar(db, "SELECT 1 FROM datPristap LIMIT 1").isValid())
      return refused(SaveRefusal::NoRight, kMsgNoRightSave);
    existing = nullptr;
  }
  std::vector<FieldFailure> failures = KontrolaPodatoci(form, existing != nullptr);
  if (!failures.empty()) {
    QStringList texts;
    for (const FieldFailure& f : failures) texts << f.message;
    SaveResult failed = Result::refused(texts).because(SaveRefusal::CheckFailed);
    failed.failures = std::move(failures);
    return failed;
  }

  std::array<int, kAreaCount> levels{};
  for (int i = 0; i < kAreaCount; ++i) levels[i] = firstUser ? kLevelDelete : *parseLevel(form.levels[i]);

  Transaction tx(db, TxMode::Immediate);
  if (!tx.ok()) return dbFailure(tx.error());
  QSqlError err;

  // For the first user, the insert below adds the row only while the table
  // is still empty, so a second first user can never appear.
  if (!firstUser && existing) {
    const std::optional<UserRow> now = readUser(db, existing->id, &err);
    if (err.isValid()) return dbFailure(err);
    if (!now || !sameStored(*now, *existing)) return refused(SaveRefusal::ChangedElsewhere, kMsgChangedElsewhere);
    if (existing->levels[kPristapArea] == kLevelDelete && levels[kPristapArea] != kLevelDelete) {
      const int others = otherManagers(db, existing->id, &err);
      if (others < 0) return dbFailure(err);
      if (others == 0) return refused(SaveRefusal::LastAdmin, kMsgDemoteLastAdmin);
    }
  }

  const bool newPassword = !form.password.isEmpty();
  if (newPassword) {
    const qint64 owner = passwordOwner(db, form.password, existing ? existing->id : 0, &err);
    if (owner < 0) return dbFailure(err);
    if (owner > 0) return refused(SaveRefusal::PasswordTaken, kMsgPasswordTaken);
  }

  const QString verifier = newPassword ? makeVerifier(form.password) : existing->verifier;
  QVariantList values{form.name, verifier};
  for (int v : levels) values << v;

  QSqlQuery q(db);
  if (firstUser) {
    q = exec(db,
             Dialect::insertReturning(
                 QString("INSERT INTO datPristap (%1) SELECT %2 WHERE NOT EXISTS (SELECT 1 FROM datPristap)")
                     .arg(columnList(), markList(2 + kAreaCount)),
                 "dozId"),
             values);
  } else if (!existing) {
    q = exec(db,
             Dialect::insertReturning(
                 QString("INSERT INTO datPristap (%1) VALUES (%2)").arg(columnList(), markList(2 + kAreaCount)), "dozId"),
             values);
  } else {
    QString sets = "dozVraboten = ?, dozLozinka = ?";
    for (const char* f : kRightsFields) sets += QString(", %1 = ?").arg(f);
    values << existing->id;
    q = exec(db, QString("UPDATE datPristap SET %1 WHERE dozId = ?").arg(sets), values);
  }
  if (!q.isActive()) return dbFailure(q.lastError());
  // An insert hands back the new row's key; none when it wrote nothing.
  const bool written = existing ? q.numRowsAffected() == 1 : q.next();
  if (!written) {
    if (firstUser) return refused(SaveRefusal::NoRight, kMsgNoRightSave);
    return refused(SaveRefusal::ChangedElsewhere, kMsgChangedElsewhere);
  }
  const qint64 id = existing ? existing->id : q.value(0).toLongLong();
  q = QSqlQuery();
  if (!tx.commit()) return dbFailure(tx.error());

  SaveResult saved;
  saved.id = id;
  saved.firstUser = firstUser;
  return saved;
}

namespace users_detail {

DeleteResult deleteRefusal(DeleteRefusal why, const QString& message) {
  return Result::refused(message).because(why);
}

DeleteResult deleteDbFailure(const QSqlError& e) { return Result::dbError(e, kTitleGreskaBrisenje); }

// The checks of a delete on the table as it is now.
DeleteResult deleteChecks(const QSqlDatabase& db, const RightsRow& session, qint64 id) {
  if (!mayManageUsers(session)) return deleteRefusal(DeleteRefusal::NoRight, kMsgNoRightDelete);
  if (id <= 0) return deleteRefusal(DeleteRefusal::NoUser, kMsgNothingToDelete);
  if (id == session.id) return deleteRefusal(DeleteRefusal::LoggedIn, kMsgDeleteLoggedIn);
  QSqlError err;
  const std::optional<UserRow> row = readUser(db, id, &err);
  if (err.isValid()) return deleteDbFailure(err);
  if (!row) return deleteRefusal(DeleteRefusal::NoUser, kMsgNothingToDelete);
  if (row->levels[kPristapArea] == kLevelDelete) {
    const int others = otherManagers(db, id, &err);
    if (others < 0) return deleteDbFailure(err);
    if (others == 0) return deleteRefusal(DeleteRefusal::LastAdmin, kMsgDeleteLastAdmin);
  }
  return Result::ok();
}

}  // namespace users_detail

DeleteResult checkDeleteUser(const QSqlDatabase& db, const RightsRow& session, qint64 id) {
  return deleteChecks(db, session, id);
}

DeleteResult deleteUser(const QSqlDatabase& db, const RightsRow& session, qint64 id) {
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        Result r = deleteChecks(db, session, id);
        if (!r.isOk()) return r;
        QSqlQuery q(db);
        return run(q, "DELETE FROM datPristap WHERE dozId = ?", {id}, kTitleGreskaBrisenje);
      },
      kTitleGreskaBrisenje);
}

void refreshSessionRow(RightsRow& session, const UserRow& stored) {
  if (!session.hasRow || session.id != stored.id) return;
  session.name = stored.name;
  session.levels = stored.levels;
}

}  // namespace dx::access
