// A company file of the build before the tax on other income: opened by
// this build it gains the taxpayers, their payments and the two code lists,
// keeping what it held.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "testenv.h"

namespace othertax_tables_test {

using namespace dx;

bool hasTable(const QSqlDatabase& db, const QString& table) {
  QStringList names;
  EXPECT_TRUE(Dialect::tableNames(db, &names));
  return names.contains(table, Qt::CaseInsensitive);
}

const char* const kTables[] = {"PDobvrznik", "pdIsplata", "PDZaSto", "PDvidIsplata"};

class OtherTaxTablesTest : public dxtest::DxTest {};

TEST_F(OtherTaxTablesTest, AnEarlierCompanyGainsTheTables) {
  const QString p = makeCompany(2013, "staro");
  ASSERT_TRUE(openDatabase("earlier", p).ok);
  {
    const QSqlDatabase db = QSqlDatabase::database("earlier", false);
    const Dialect& d = Dialect::of(db);
    for (const char* t : kTables) {
      QSqlQuery q(db);
      EXPECT_TRUE(q.exec(QString("DROP TABLE %1").arg(d.definedName(t)))) << t;
    }
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec("INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('1000', 'Kasa')"));
    // The version the build before wrote.
    ASSERT_TRUE(schema::recordVersion(db, schema::versionStamp(schema::DbKind::Company, 23)).isOk());
    EXPECT_FALSE(hasTable(db, "PDobvrznik"));
  }
  closeDatabase("earlier");

  openSession(p);
  const QSqlDatabase db = bazaFirma();
  ASSERT_TRUE(schema::bringUpToDate(db, schema::DbKind::Company).isOk());
  for (const char* t : kTables) EXPECT_TRUE(hasTable(db, t)) << t;
  EXPECT_EQ(scalar(db, "SELECT kplOpis FROM dKplan WHERE kplKonto = '1000'").toString(), "Kasa");
  QSqlQuery q(db);
  EXPECT_TRUE(q.exec("INSERT INTO PDZaSto (pdStoSifra, PDStoOpis, PDStoVid) VALUES ('DELO', 'Dogovor', 1)"));
  EXPECT_FALSE(q.exec("INSERT INTO PDZaSto (pdStoSifra, PDStoOpis, PDStoVid) VALUES ('DELO', 'Pak', 1)"));
}

}  // namespace othertax_tables_test
