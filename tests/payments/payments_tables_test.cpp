// The tables of the payment orders and the cheques: a company file of the
// build before them gains them, keeping what it held; the code lists refuse a
// second row of a key, the saved orders take any number of rows of a name
// and the cheques one row per day and line.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "testenv.h"

namespace payments_tables_test {

using namespace dx;

bool hasTable(const QSqlDatabase& db, const QString& table) {
  QStringList names;
  EXPECT_TRUE(Dialect::tableNames(db, &names));
  return names.contains(table, Qt::CaseInsensitive);
}

const char* const kTables[] = {"Virmani", "dVirmanSifri", "dVirmanSmetki", "dVirmanPrihod", "dVirmanBudzet", "dCekovi"};

class PaymentsTablesTest : public dxtest::DxTest {};

TEST_F(PaymentsTablesTest, AnEarlierCompanyGainsTheTables) {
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
    ASSERT_TRUE(schema::recordVersion(db, schema::versionStamp(schema::DbKind::Company, 24)).isOk());
  }
  closeDatabase("earlier");

  openSession(p);
  const QSqlDatabase db = bazaFirma();
  ASSERT_TRUE(schema::bringUpToDate(db, schema::DbKind::Company).isOk());
  for (const char* t : kTables) EXPECT_TRUE(hasTable(db, t)) << t;
  EXPECT_EQ(scalar(db, "SELECT kplOpis FROM dKplan WHERE kplKonto = '1000'").toString(), "Kasa");
}

TEST_F(PaymentsTablesTest, KeysOfTheCodeListsTheOrdersAndTheCheques) {
  openSession(makeCompany(2024, "firma"));
  const QSqlDatabase db = bazaFirma();
  struct Case {
    const char* first;
    const char* again;
  };
  // Each code list holds a key once, whatever the description.
  const Case cases[] = {
      {"INSERT INTO dVirmanSifri (virSifra, virSifraOpis) VALUES (220, 'Plakanje')",
       "INSERT INTO dVirmanSifri (virSifra, virSifraOpis) VALUES (220, 'Drugo')"},
      {"INSERT INTO dVirmanSmetki (virSmetka, virSmetkaOpis) VALUES ('840-014-03113', 'Trezor')",
       "INSERT INTO dVirmanSmetki (virSmetka, virSmetkaOpis) VALUES ('840-014-03113', 'Drugo')"},
      {"INSERT INTO dVirmanPrihod (virPrihod, virPrihodOpis) VALUES ('722315', 'Taksa')",
       "INSERT INTO dVirmanPrihod (virPrihod, virPrihodOpis) VALUES ('722315', 'Drugo')"},
      {"INSERT INTO dVirmanBudzet (virBudzet, virBudzetOpis) VALUES ('630010001963019', 'Opstina')",
       "INSERT INTO dVirmanBudzet (virBudzet, virBudzetOpis) VALUES ('630010001963019', 'Drugo')"},
      {"INSERT INTO dCekovi (cekDatum, cekStavka, cekBanka, cekIznos) VALUES ('2024-03-01', 1, 5, 12000000)",
       "INSERT INTO dCekovi (cekDatum, cekStavka, cekBanka, cekIznos) VALUES ('2024-03-01', 1, 7, 10000)"},
  };
  for (const Case& c : cases) {
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(c.first)) << c.first;
    EXPECT_FALSE(q.exec(c.again)) << c.again;
  }
  // A second line of the day, and the first line of the next day, are rows
  // of their own.
  QSqlQuery q(db);
  EXPECT_TRUE(q.exec("INSERT INTO dCekovi (cekDatum, cekStavka, cekBanka) VALUES ('2024-03-01', 2, 5)"));
  EXPECT_TRUE(q.exec("INSERT INTO dCekovi (cekDatum, cekStavka, cekBanka) VALUES ('2024-03-02', 1, 5)"));

  // Saved orders: a name may be saved twice; each row is numbered in the
  // order it was added.
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(q.exec("INSERT INTO Virmani (virOpis, virVid, virIznos) VALUES ('Kirija', 'PP30', '100')"));
  EXPECT_EQ(dxtest::rows(db, "SELECT virOpis, virVid FROM Virmani ORDER BY virId"),
            (QStringList{"Kirija|PP30", "Kirija|PP30"}));
  const QStringList ids = dxtest::rows(db, "SELECT virId FROM Virmani ORDER BY virId");
  ASSERT_EQ(ids.size(), 2);
  EXPECT_LT(ids[0].toLongLong(), ids[1].toLongLong());
}

TEST_F(PaymentsTablesTest, TheCompanysChequesAreNotTheYearFilesRow) {
  const schema::Table* company = schema::findTable(schema::DbKind::Company, "dCekovi");
  const schema::Table* year = schema::findTable(schema::DbKind::Veveza, "dCekovi");
  ASSERT_TRUE(company && year);
  EXPECT_EQ(company->primaryKey, (QStringList{"cekDatum", "cekStavka"}));
  EXPECT_TRUE(year->primaryKey.isEmpty());
  // The types the program reads by a column's name are the company table's.
  EXPECT_EQ(schema::columnType("dCekovi", "cekIznos"), schema::ColType::Money);
  EXPECT_EQ(schema::columnType("dCekovi", "cekStavka"), schema::ColType::Long);
}

}  // namespace payments_tables_test
