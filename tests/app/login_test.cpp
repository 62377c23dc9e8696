#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "access/core/password.h"
#include "app/core/login.h"
#include "app/core/menu.h"
#include "common/core/db.h"
#include "common/core/paths.h"
#include "common/core/schema.h"
#include "common/core/session.h"
#include "dispatch_fixture.h"
#include "testenv.h"

using namespace dx;
using namespace dx::app;

namespace {

class LoginTest : public dxtest::DispatchTest {
 protected:
  // Adds a user with the given password (stored as a verifier unless plain).
  qint64 addUser(const QString& name, const QString& password, int level = 4, bool plain = false) {
    openDatabase("t_rights", rightsDbPath());
    QSqlDatabase db = QSqlDatabase::database("t_rights");
    QString cols = "dozVraboten, dozLozinka", marks = "?, ?";
    QVariantList vals{name, plain ? password : access::makeVerifier(password, 1000)};
    for (const char* f : kRightsFields) {
      cols += QString(", ") + f;
      marks += ", ?";
      vals << level;
    }
    QSqlQuery q = exec(db, QString("INSERT INTO datPristap (%1) VALUES (%2)").arg(cols, marks), vals);
    const qint64 id = q.lastInsertId().toLongLong();
    q = QSqlQuery();
    closeDatabase("t_rights");
    return id;
  }
};

TEST_F(LoginTest, YearTableGetsItsRowAndKeepsTheStoredYear) {
  EXPECT_EQ(NajdiAktivnaGodina(2012), 2012);
  EXPECT_TRUE(QDir(yearFolder(2012)).exists() || PrikaziGodina(2012) == yearFolder(2012));
  ASSERT_TRUE(ZapisiAktivnaGodina(2013));
  EXPECT_TRUE(QDir(yearFolder(2013)).exists());
  EXPECT_EQ(NajdiAktivnaGodina(2012), 2013);
  EXPECT_FALSE(isValidActiveYear(2009));
  EXPECT_FALSE(isValidActiveYear(2051));
  EXPECT_TRUE(isValidActiveYear(2050));
}

TEST_F(LoginTest, NoCompanyChosen) {
  EXPECT_EQ(login("", "x"), LoginResult::NoCompanyChosen);
  EXPECT_EQ(msgs.lastText(), "Molam izberete edna od ponudenite firmi");
  EXPECT_EQ(msgs.shown.back().icon, MsgIcon::None);
  EXPECT_TRUE(firma().PatekaFirma.isEmpty());
}

TEST_F(LoginTest, EmptyRightsTableOpensTheUserWindow) {
  const QString p = makeCompany(2013, "abc");
  EXPECT_EQ(login(p, "x"), LoginResult::EmptyRightsTable);
  EXPECT_EQ(msgs.lastText(), "Nemate prijaveno niedna Lozinka");
  EXPECT_TRUE(shown.contains("frmPristap"));
  EXPECT_TRUE(firma().PatekaFirma.isEmpty());
  EXPECT_TRUE(firma().DozvoliKorisnik.open);
  EXPECT_FALSE(firma().DozvoliKorisnik.hasRow);
}

TEST_F(LoginTest, RightAndWrongPassword) {
  const QString p2012 = makeCompany(2012, "abc");
  addUser("ANA", "tajna'1", 2);
  addUser("BOBI", "tajna'1", 4);  // same password: the first row wins
  ASSERT_EQ(login(p2012, "tajna'1"), LoginResult::Ok);
  EXPECT_EQ(firma().Korisnik, "ANA");
  EXPECT_EQ(firma().AktivnaGodina, 2012);
  EXPECT_EQ(firma().RabotenDatum, QDate(2012, 12, 31));  // today is 15-03-2013
  EXPECT_EQ(firma().DozvoliKorisnik.level("dozNalozi"), 2);
  EXPECT_EQ(sessionCaption(), p2012 + "  korisnik: ANA");

  // A refused login into another company ends the earlier session too.
  const QString p2013 = makeCompany(2013, "xyz");
  EXPECT_EQ(login(p2013, "TAJNA'1"), LoginResult::WrongPassword);
  EXPECT_EQ(msgs.lastText(), "Nemate prijaveno takva Lozinka");
  EXPECT_TRUE(firma().PatekaFirma.isEmpty());
  EXPECT_TRUE(firma().Korisnik.isEmpty());
  EXPECT_FALSE(firma().DozvoliKorisnik.open);
  EXPECT_EQ(dispatch("mnuNalKniz"), Outcome::CompanyWindow);

  ASSERT_EQ(login(p2013, "tajna'1"), LoginResult::Ok);
  EXPECT_EQ(firma().RabotenDatum, QDate(2013, 3, 15));
}

TEST_F(LoginTest, PlainPasswordIsConvertedAtFirstLogin) {
  const QString p = makeCompany(2013, "abc");
  const qint64 id = addUser("STARI", "staro", 4, true);
  ASSERT_EQ(login(p, "staro"), LoginResult::Ok);
  const QString stored = scalar(bazaPristap(), "SELECT dozLozinka FROM datPristap WHERE dozId = ?", {id}).toString();
  EXPECT_TRUE(access::isVerifier(stored));
  EXPECT_TRUE(access::verifyPassword("staro", stored));
  EXPECT_EQ(login(p, "staro"), LoginResult::Ok);
}

TEST_F(LoginTest, DamagedOrMisplacedCompanyFileOpensNothing) {
  const QString bad = yearFolder(2013) + "/lose.db";
  QDir().mkpath(yearFolder(2013));
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a database at all");
  f.close();
  addUser("ANA", "x");
  EXPECT_EQ(login(bad, "x"), LoginResult::OpenFailed);
  EXPECT_TRUE(firma().PatekaFirma.isEmpty());
  EXPECT_FALSE(bazaFirma().isOpen());

  const QString elsewhere = root->path() + "/drugo/abc.db";
  QDir().mkpath(root->path() + "/drugo");
  schema::createDatabase(schema::DbKind::Company, elsewhere);
  EXPECT_EQ(login(elsewhere, "x"), LoginResult::NotAYearFolder);
  EXPECT_TRUE(firma().PatekaFirma.isEmpty());
}

}  // namespace
