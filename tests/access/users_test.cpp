#include <gtest/gtest.h>

#include <QSqlQuery>

#include "access/core/password.h"
#include "access/core/users.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "testenv.h"

using namespace dx;
using namespace dx::access;

namespace {

class UsersTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "abc"));
  }
  QSqlDatabase db() { return bazaPristap(); }

  // A stored user; `pristap` is its level of dozPristap, every other area 1.
  qint64 addUser(const QString& name, const QString& password, int pristap = 4, bool plain = false) {
    QString cols = "dozVraboten, dozLozinka", marks = "?, ?";
    QVariantList vals{name, plain ? password : makeVerifier(password, 1000)};
    for (const char* f : kRightsFields) {
      cols += QString(", ") + f;
      marks += ", ?";
      vals << (QString(f) == "dozPristap" ? pristap : 1);
    }
    QSqlQuery q = exec(
        db(), dx::Dialect::insertReturning(QString("INSERT INTO datPristap (%1) VALUES (%2)").arg(cols, marks), "dozId"),
        vals);
    EXPECT_TRUE(q.next()) << q.lastError().text().toStdString();
    return q.value(0).toLongLong();
  }
  static RightsRow loggedIn(qint64 id, int pristap) {
    RightsRow r;
    r.open = r.hasRow = true;
    r.id = id;
    r.levels.fill(1);
    r.levels[rightsFieldIndex("dozPristap")] = pristap;
    return r;
  }
  static RightsRow firstUserSession() {
    RightsRow r;
    r.open = true;
    return r;
  }
  static UserForm form(const QString& name, const QString& password, const QString& level = "2") {
    UserForm f{name, password, {}};
    f.levels.fill(level);
    return f;
  }
  std::vector<UserRow> users() {
    std::vector<UserRow> rows;
    EXPECT_TRUE(loadUsers(db(), rows));
    return rows;
  }
  UserRow user(qint64 id) {
    for (const UserRow& r : users())
      if (r.id == id) return r;
    ADD_FAILURE() << "no user " << id;
    return {};
  }
};

TEST_F(UsersTest, FirstUserGetsEveryRightAndOnlyOneMayBeCreated) {
  const RightsRow first = firstUserSession();
  UserForm f = form("Petko", "tajna", "0");
  SaveResult r = saveUser(db(), first, f, nullptr);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_TRUE(r.firstUser);
  auto rows = users();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Petko");
  for (int lv : rows[0].levels) EXPECT_EQ(lv, 4);
  EXPECT_TRUE(isVerifier(rows[0].verifier));
  EXPECT_TRUE(verifyPassword("tajna", rows[0].verifier));

  // The same session may not add a second user, nor change the first one.
  r = saveUser(db(), first, form("Marko", "druga"), nullptr);
  EXPECT_TRUE(r.refusedBecause(SaveRefusal::NoRight));
  EXPECT_EQ(r.message(), kMsgNoRightSave);
  r = saveUser(db(), first, form("Petko", "", "0"), &rows[0]);
  EXPECT_TRUE(r.refusedBecause(SaveRefusal::NoRight));
  EXPECT_EQ(users().size(), 1u);
  // Nor delete it.
  EXPECT_TRUE(deleteUser(db(), first, rows[0].id).refusedBecause(DeleteRefusal::NoRight));
}

TEST_F(UsersTest, FirstUserRefusedOnceAnotherWorkstationAddedOne) {
  addUser("Drug", "x");
  const SaveResult r = saveUser(db(), firstUserSession(), form("Petko", "tajna"), nullptr);
  EXPECT_TRUE(r.refusedBecause(SaveRefusal::NoRight));
  EXPECT_EQ(users().size(), 1u);
}

TEST_F(UsersTest, SaveAndDeleteNeedLevelFourOfPristap) {
  const qint64 admin = addUser("Admin", "a", 4);
  const qint64 other = addUser("Vraboten", "v", 1);
  for (const RightsRow& s : {loggedIn(admin, 3), RightsRow{}}) {
    SaveResult r = saveUser(db(), s, form("Nov", "n"), nullptr);
    EXPECT_TRUE(r.refusedBecause(SaveRefusal::NoRight));
    EXPECT_EQ(r.message(), kMsgNoRightSave);
    DeleteResult d = deleteUser(db(), s, other);
    EXPECT_TRUE(d.refusedBecause(DeleteRefusal::NoRight));
    EXPECT_EQ(d.message(), kMsgNoRightDelete);
  }
  EXPECT_EQ(users().size(), 2u);
  EXPECT_FALSE(mayManageUsers(loggedIn(admin, 3)));
  EXPECT_TRUE(mayManageUsers(loggedIn(admin, 4)));
  EXPECT_FALSE(mayManageUsers(firstUserSession()));
}

TEST_F(UsersTest, BadInputGivesTheMessagesAndWritesNothing) {
  const qint64 admin = addUser("Admin", "a");
  const RightsRow s = loggedIn(admin, 4);
  struct Case {
    const char* what;
    UserForm f;
    std::vector<int> boxes;
  };
  auto withLevel = [](int area, const QString& text) {
    UserForm f = form("Nov", "n");
    f.levels[area] = text;
    return f;
  };
  const std::vector<Case> cases = {
      {"letter", withLevel(0, "a"), {0}},
      {"above 4", withLevel(3, "7"), {3}},
      {"empty level", withLevel(5, ""), {5}},
      {"blank level", withLevel(6, " "), {6}},
      {"payroll 10", withLevel(24, "10"), {24}},
      {"price list negative", withLevel(30, "-1"), {30}},
      {"price list fraction", withLevel(30, "2.5"), {30}},
      {"empty name", form("", "n"), {kBoxName}},
      {"blank name", form(" ", "n"), {kBoxName}},
      {"long name", form(QString(21, 'x'), "n"), {kBoxName}},
      {"empty password", form("Nov", ""), {kBoxPassword}},
      {"blank password", form("Nov", " "), {kBoxPassword}},
      {"all wrong", withLevel(30, "x"), {30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SaveResult r = saveUser(db(), s, c.f, nullptr);
    ASSERT_TRUE(r.refusedBecause(SaveRefusal::CheckFailed));
    std::vector<int> boxes;
    for (const FieldFailure& ff : r.failures) boxes.push_back(ff.box);
    EXPECT_EQ(boxes, c.boxes);
  }
  EXPECT_EQ(users().size(), 1u);

  // Name and password empty and two level boxes wrong: all, in order.
  UserForm f = form("", "");
  f.levels[0] = "x";
  f.levels[29] = "5";
  const SaveResult r = saveUser(db(), s, f, nullptr);
  ASSERT_EQ(r.failures.size(), 4u);
  EXPECT_EQ(r.failures[0].message, kMsgWrongName);
  EXPECT_EQ(r.failures[1].message, kMsgWrongPassword);
  EXPECT_EQ(r.failures[2].message, "Pogresen pristap za nalozi");
  EXPECT_EQ(r.failures[3].message, "Pogresen pristap za Pristap");
}

TEST_F(UsersTest, ChangingAUserKeepsItsPasswordWhenTheBoxIsEmpty) {
  const qint64 admin = addUser("Admin", "a");
  const qint64 id = addUser("Vraboten", "stara", 1);
  const RightsRow s = loggedIn(admin, 4);
  UserRow before = user(id);
  UserForm f = form("Vraboten2", "", "3");
  ASSERT_TRUE(saveUser(db(), s, f, &before).isOk());
  UserRow after = user(id);
  EXPECT_EQ(after.name, "Vraboten2");
  EXPECT_EQ(after.verifier, before.verifier);
  for (int lv : after.levels) EXPECT_EQ(lv, 3);

  f.password = "nova";
  ASSERT_TRUE(saveUser(db(), s, f, &after).isOk());
  const UserRow last = user(id);
  EXPECT_TRUE(verifyPassword("nova", last.verifier));
  EXPECT_FALSE(verifyPassword("stara", last.verifier));
  EXPECT_EQ(users().size(), 2u);
}

TEST_F(UsersTest, APasswordThatVerifiesForAnotherUserIsRefused) {
  const qint64 admin = addUser("Admin", "admin");
  const qint64 plain = addUser("Star", "stara", 1, /*plain=*/true);
  const RightsRow s = loggedIn(admin, 4);
  for (const char* pw : {"admin", "stara"}) {
    SCOPED_TRACE(pw);
    const SaveResult r = saveUser(db(), s, form("Nov", pw), nullptr);
    EXPECT_TRUE(r.refusedBecause(SaveRefusal::PasswordTaken));
    EXPECT_EQ(r.message(), kMsgPasswordTaken);
  }
  EXPECT_EQ(users().size(), 2u);
  // Another user's password refused on a change too; one's own accepted.
  UserRow star = user(plain);
  EXPECT_TRUE(saveUser(db(), s, form("Star", "admin", "1"), &star).refusedBecause(SaveRefusal::PasswordTaken));
  EXPECT_TRUE(saveUser(db(), s, form("Star", "stara", "1"), &star).isOk());
  EXPECT_TRUE(isVerifier(user(plain).verifier));
  // Letter case counts in passwords.
  EXPECT_TRUE(saveUser(db(), s, form("Nov", "ADMIN"), nullptr).isOk());
}

TEST_F(UsersTest, DuplicateNamesAreFoundButMayBeStored) {
  const qint64 admin = addUser("Admin", "a");
  addUser("Petko", "p1", 1);
  EXPECT_EQ(findUserByName(users(), "PETKO"), 1);
  EXPECT_EQ(findUserByName(users(), " Petko"), -1);
  EXPECT_EQ(findUserByName(users(), "Petk"), -1);
  // The window warns; the save itself stores a second Petko.
  EXPECT_TRUE(saveUser(db(), loggedIn(admin, 4), form("Petko", "p2"), nullptr).isOk());
  const auto rows = users();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(findUserByName(rows, "petko"), 1);
}

TEST_F(UsersTest, DeleteRemovesTheRowShownAndNoOther) {
  const qint64 admin = addUser("Admin", "a");
  const qint64 first = addUser("Petko", "p1", 1);
  const qint64 second = addUser("Petko", "p2", 1);
  const RightsRow s = loggedIn(admin, 4);
  EXPECT_TRUE(checkDeleteUser(db(), s, second).isOk());
  EXPECT_EQ(users().size(), 3u);  // the check deletes nothing
  ASSERT_TRUE(deleteUser(db(), s, second).isOk());
  const auto rows = users();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].id, first);
  EXPECT_TRUE(verifyPassword("p1", rows[1].verifier));
  // A row deleted meanwhile, or none shown.
  EXPECT_TRUE(deleteUser(db(), s, second).refusedBecause(DeleteRefusal::NoUser));
  EXPECT_TRUE(deleteUser(db(), s, 0).refusedBecause(DeleteRefusal::NoUser));
}

TEST_F(UsersTest, TheLoggedInUserAndTheLastManagerCannotBeDeleted) {
  const qint64 admin = addUser("Admin", "a", 4);
  const qint64 second = addUser("Drug", "d", 4);
  const qint64 clerk = addUser("Vraboten", "v", 1);
  const RightsRow s = loggedIn(admin, 4);

  DeleteResult d = deleteUser(db(), s, admin);
  EXPECT_TRUE(d.refusedBecause(DeleteRefusal::LoggedIn));
  EXPECT_EQ(d.message(), kMsgDeleteLoggedIn);
  // Another manager may go while this one remains.
  EXPECT_TRUE(deleteUser(db(), s, second).isOk());

  // Another session whose rights row still carries level 4 (read at its
  // login) may not remove the one row left with level 4 in the table.
  const RightsRow stale = loggedIn(clerk, 4);
  d = deleteUser(db(), stale, admin);
  EXPECT_TRUE(d.refusedBecause(DeleteRefusal::LastAdmin));
  EXPECT_EQ(d.message(), kMsgDeleteLastAdmin);
  EXPECT_EQ(users().size(), 2u);
}

TEST_F(UsersTest, TheLastManagerKeepsLevelFourOfPristap) {
  const qint64 admin = addUser("Admin", "a", 4);
  const RightsRow s = loggedIn(admin, 4);
  UserRow row = user(admin);
  UserForm f = form("Admin", "", "4");
  f.levels[rightsFieldIndex("dozPristap")] = "3";
  SaveResult r = saveUser(db(), s, f, &row);
  EXPECT_TRUE(r.refusedBecause(SaveRefusal::LastAdmin));
  EXPECT_EQ(r.message(), kMsgDemoteLastAdmin);
  EXPECT_EQ(user(admin).levels[29], 4);

  addUser("Drug", "d", 4);
  EXPECT_TRUE(saveUser(db(), s, f, &row).isOk());
  EXPECT_EQ(user(admin).levels[29], 3);
  RightsRow session = s;
  refreshSessionRow(session, user(admin));
  EXPECT_EQ(session.level("dozPristap"), 3);
}

TEST_F(UsersTest, ARowChangedElsewhereSinceItWasReadIsNotOverwritten) {
  const qint64 admin = addUser("Admin", "a");
  const qint64 id = addUser("Vraboten", "v", 1);
  UserRow read = user(id);
  exec(db(), "UPDATE datPristap SET dozNalozi = 3 WHERE dozId = ?", {id});
  SaveResult r = saveUser(db(), loggedIn(admin, 4), form("Vraboten", "", "2"), &read);
  EXPECT_TRUE(r.refusedBecause(SaveRefusal::ChangedElsewhere));
  EXPECT_EQ(user(id).levels[0], 3);
  exec(db(), "DELETE FROM datPristap WHERE dozId = ?", {id});
  r = saveUser(db(), loggedIn(admin, 4), form("Vraboten", "", "2"), &read);
  EXPECT_TRUE(r.refusedBecause(SaveRefusal::ChangedElsewhere));
  EXPECT_EQ(users().size(), 1u);
}

TEST_F(UsersTest, PlainPasswordsBecomeVerifiers) {
  addUser("Star", "stara", 4, /*plain=*/true);
  addUser("Nov", "nova", 1);
  EXPECT_EQ(convertPlainPasswords(db()), 1);
  for (const UserRow& r : users()) EXPECT_TRUE(isVerifier(r.verifier));
  EXPECT_TRUE(verifyPassword("stara", users()[0].verifier));
  EXPECT_EQ(convertPlainPasswords(db()), 0);
}

TEST(UserLevels, TextsReadAsLevelsAndCaptions) {
  struct Case {
    const char* text;
    std::optional<int> level;
    int leading;
  };
  const Case cases[] = {{"0", 0, 0}, {"4", 4, 4}, {"5", std::nullopt, 5},   {"10", std::nullopt, 10},
                        {"", std::nullopt, 0}, {" ", std::nullopt, 0}, {"a", std::nullopt, 0},
                        {"-1", std::nullopt, 0}, {"2.5", std::nullopt, 2}, {"03", 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseLevel(c.text), c.level);
    EXPECT_EQ(leadingLevel(c.text), c.leading);
  }
  EXPECT_EQ(levelCaption(0), "nema pristap");
  EXPECT_EQ(levelCaption(4), "mo`e da bri{e");
  EXPECT_EQ(levelCaption(7), "nema pristap");
  EXPECT_EQ(levelLegend(2), "2 - mo`e da vnesuva");
  for (int i = 0; i < kAreaCount; ++i) EXPECT_STREQ(areas()[i].field, kRightsFields[i]);
}

}  // namespace
