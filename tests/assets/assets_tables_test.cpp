// The register's tables: what a new asset row and movement hold when a
// writer leaves columns out, the identity of movements, the keys of the code
// lists, and a company file of an earlier build gaining the tables.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "testenv.h"

namespace assets_tables_test {

using namespace dx;

const char* const kTables[] = {"dOsnSr", "dAmort", "dNomen", "dVidPromeni", "dRevalProc"};

class AssetTablesTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2024, "osn"));
  }
};

TEST_F(AssetTablesTest, AnAssetRowStartsWithTheDefaultsOfANewAsset) {
  const QSqlDatabase db = bazaFirma();
  QSqlQuery q(db);
  ASSERT_TRUE(q.exec("INSERT INTO dOsnSr (osnKluc, osnNaziv) VALUES (1, 'Kompjuter')"));
  EXPECT_EQ(dxtest::rows(db,
                         "SELECT osnStatus, osnKonto, osnKontoOtpis, osnNomen, osnDelEdinica, osnProfCentar, "
                         "osnInventBroj, osnNadPropis, osnProizvoditel, osnGodinaProizv, osnRokUpotreba, "
                         "osnDobavuvac, osnOsigureno, osnOsiguritel, osnPolisa, osnIznosOsigur FROM dOsnSr"),
            QStringList{"1|02|029| |1| | |0|1|2000|60|1|0|1|432|0"});
  EXPECT_FALSE(q.exec("INSERT INTO dOsnSr (osnKluc, osnNaziv) VALUES (1, 'Pak')")) << "the code is the key";
}

TEST_F(AssetTablesTest, MovementsOfOneMonthAndKindAreRowsOfTheirOwn) {
  const QSqlDatabase db = bazaFirma();
  QSqlQuery q(db);
  for (int i = 0; i < 2; ++i) {
    q.prepare("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoIznos) VALUES (?, ?, ?, ?)");
    q.addBindValue(7);
    q.addBindValue(QDate(2024, 3, 31));
    q.addBindValue(41);
    q.addBindValue(1000000);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }
  const QStringList ids = dxtest::rows(db, "SELECT amoId FROM dAmort ORDER BY amoId");
  ASSERT_EQ(ids.size(), 2);
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_EQ(dxtest::rows(db, "SELECT " + Dialect::rowId() + " = amoId FROM dAmort").size(), 2);
}

TEST_F(AssetTablesTest, TheCodeListsRefuseADuplicateKeyAndKnowTheProgramsKinds) {
  const QSqlDatabase db = bazaFirma();
  QSqlQuery q(db);
  EXPECT_TRUE(q.exec("INSERT INTO dNomen (nomKluc, nomOpis, nomNaziv, nomProcent) VALUES ('1.1', 'Zgradi', 'Z', 2.5)"));
  EXPECT_FALSE(q.exec("INSERT INTO dNomen (nomKluc, nomOpis) VALUES ('1.1', 'Pak')"));
  EXPECT_TRUE(q.exec("INSERT INTO dRevalProc (revDatum, revProcent) VALUES ('2024-01-01', 3.25)"));
  EXPECT_FALSE(q.exec("INSERT INTO dRevalProc (revDatum, revProcent) VALUES ('2024-01-01', 4)"));
  EXPECT_EQ(dxtest::rows(db, "SELECT vdpKluc, vdpOpis FROM dVidPromeni ORDER BY vdpKluc"),
            (QStringList{"1|Fakturna Vrednost", "41|amortizacija"}));
  EXPECT_FALSE(q.exec("INSERT INTO dVidPromeni (vdpKluc, vdpOpis) VALUES (41, 'Pak')"));
}

bool hasTable(const QSqlDatabase& db, const QString& table) {
  QStringList names;
  EXPECT_TRUE(Dialect::tableNames(db, &names));
  return names.contains(table, Qt::CaseInsensitive);
}

class AssetTablesEarlierTest : public dxtest::DxTest {};

TEST_F(AssetTablesEarlierTest, AnEarlierCompanyGainsTheTables) {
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
    EXPECT_TRUE(q.exec("INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('020', 'Oprema')"));
    ASSERT_TRUE(schema::recordVersion(db, schema::versionStamp(schema::DbKind::Company, 24)).isOk());
  }
  closeDatabase("earlier");

  openSession(p);
  const QSqlDatabase db = bazaFirma();
  ASSERT_TRUE(schema::bringUpToDate(db, schema::DbKind::Company).isOk());
  for (const char* t : kTables) EXPECT_TRUE(hasTable(db, t)) << t;
  EXPECT_EQ(scalar(db, "SELECT kplOpis FROM dKplan WHERE kplKonto = '020'").toString(), "Oprema");
  QSqlQuery q(db);
  EXPECT_TRUE(q.exec("INSERT INTO dAmort (amoSifra, amoVidPromena, amoIznos) VALUES (1, 1, 5)"));
  EXPECT_FALSE(dxtest::rows(db, "SELECT amoId FROM dAmort").value(0).isEmpty());
}

}  // namespace assets_tables_test
