// A company file of the build before the payroll's tables: opened by this
// build it gains the payroll's tables, keeping what it held.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "payroll/core/company_data.h"
#include "payroll/core/employee.h"
#include "testenv.h"

namespace payroll_tables_test {

using namespace dx;

bool hasTable(const QSqlDatabase& db, const QString& table) {
  QStringList names;
  EXPECT_TRUE(Dialect::tableNames(db, &names));
  return names.contains(table, Qt::CaseInsensitive);
}

const char* const kPayrollTables[] = {"dKadrova",   "dDelEdinica", "dFirma",     "dMatPridones", "dOpstina",
                                      "dOpstinPrid", "dNacin",      "dKreditor",  "dVidRabota",   "dZadrska",
                                      "dMesec",     "dPlata",      "dPridones"};

class PayrollTablesTest : public dxtest::DxTest {};

TEST_F(PayrollTablesTest, AnEarlierCompanyGainsTheTables) {
  const QString p = makeCompany(2013, "staro");
  ASSERT_TRUE(openDatabase("earlier", p).ok);
  {
    const QSqlDatabase db = QSqlDatabase::database("earlier", false);
    const Dialect& d = Dialect::of(db);
    for (const char* t : kPayrollTables) {
      QSqlQuery q(db);
      EXPECT_TRUE(q.exec(QString("DROP TABLE %1").arg(d.definedName(t)))) << t;
    }
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec("INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('1000', 'Kasa')"));
    // The version the build before wrote.
    ASSERT_TRUE(schema::recordVersion(db, schema::versionStamp(schema::DbKind::Company, 20)).isOk());
    EXPECT_FALSE(hasTable(db, "dKadrova"));
  }
  closeDatabase("earlier");

  // The company opened as the login opens it: brought up to this build.
  openSession(p);
  const QSqlDatabase db = bazaFirma();
  ASSERT_TRUE(schema::bringUpToDate(db, schema::DbKind::Company).isOk());
  for (const char* t : kPayrollTables) EXPECT_TRUE(hasTable(db, t)) << t;
  EXPECT_EQ(scalar(db, "SELECT kplOpis FROM dKplan WHERE kplKonto = '1000'").toString(), "Kasa");
  QSqlQuery q(db);
  EXPECT_TRUE(q.exec("INSERT INTO dDelEdinica (ediKluc, ediOpis) VALUES (1, 'Direkcija')"));
  EXPECT_EQ(scalar(db, "SELECT ediOpstina FROM dDelEdinica WHERE ediKluc = 1").toInt(), 182);
  EXPECT_TRUE(q.exec("INSERT INTO dKreditor (kreKluc, kreNaziv) VALUES (1, 'Banka')"));
  EXPECT_EQ(scalar(db, "SELECT kreSifUplata FROM dKreditor WHERE kreKluc = 1").toString(), "220");
  // One rate row per municipality and contribution.
  EXPECT_TRUE(q.exec("INSERT INTO dOpstinPrid (oprOpstina, oprPridones) VALUES (182, 1)"));
  EXPECT_FALSE(q.exec("INSERT INTO dOpstinPrid (oprOpstina, oprPridones) VALUES (182, 1)"));
}

// The company's row of a build before its address and contact columns:
// the file gains them, the row stays as it was, and the window's save
// writes them.
TEST_F(PayrollTablesTest, AnEarlierCompanyRowGainsItsAddressAndContacts) {
  const QString p = makeCompany(2013, "staro");
  ASSERT_TRUE(openDatabase("earlier", p).ok);
  {
    const QSqlDatabase db = QSqlDatabase::database("earlier", false);
    const Dialect& d = Dialect::of(db);
    const QString t = d.definedName("dFirma");
    QSqlQuery q(db);
    // The table as the build before had it: without the nine columns.
    for (const char* c : {"firBroj", "firMesto", "firGrad", "firPtt", "firEmail", "firLice", "firLiceTelefon",
                          "firPotpisnikIme", "firPotpisnikSvojstvo"})
      ASSERT_TRUE(q.exec(QString("ALTER TABLE %1 DROP COLUMN %2").arg(t, d.definedName(c))))
          << c << " " << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec("INSERT INTO " + t + " (firKluc, firAdresa, firPotpisnik, firSvojstvo, firBanka1) VALUES "
                       "('Staro DOO', 'Ilindenska 5', '02/222-333', 'Karpos', 3)"));
    ASSERT_TRUE(schema::recordVersion(db, schema::versionStamp(schema::DbKind::Company, 32)).isOk());
  }
  closeDatabase("earlier");

  openSession(p);
  const QSqlDatabase db = bazaFirma();
  const Result up = schema::bringUpToDate(db, schema::DbKind::Company);
  ASSERT_TRUE(up.isOk()) << up.message().toStdString() << up.errorText().toStdString();
  ResultOf<std::vector<payroll::CompanyBoxes>> rows = payroll::readCompanyData(db);
  ASSERT_TRUE(rows.isOk());
  ASSERT_EQ(rows.value.size(), 1u);
  payroll::CompanyBoxes b = rows.value.front();
  EXPECT_EQ(b.adresa, "Ilindenska 5");
  EXPECT_EQ(b.potpisnik, "02/222-333");
  EXPECT_EQ(b.email, "");
  firma().DozvoliKorisnik.open = firma().DozvoliKorisnik.hasRow = true;
  firma().DozvoliKorisnik.levels[rightsFieldIndex(payroll::kRightsField)] = 4;
  b.email = "staro@primer.mk";
  b.potpisnikIme = "Jana Janeva";
  ASSERT_TRUE(payroll::saveCompanyData(db, firma().DozvoliKorisnik, b, b.kluc).isOk());
  ResultOf<payroll::CompanyContact> c = payroll::readCompanyContact(db);
  ASSERT_TRUE(c.isOk());
  EXPECT_EQ(c.value.email, "staro@primer.mk");
  EXPECT_EQ(c.value.potpisnik, "Jana Janeva");
  EXPECT_EQ(c.value.faks, "02/222-333");
  EXPECT_EQ(c.value.ulica, "Ilindenska 5");
}

}  // namespace payroll_tables_test
