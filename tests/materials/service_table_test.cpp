// The service-document table: a company file of the build before it gains
// the table with its columns and keeps its own rows.
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/money.h"
#include "testenv.h"

namespace {

using dx::schema::DbKind;

class ServiceTableTest : public dxtest::DxTest {};

TEST_F(ServiceTableTest, ACompanyOfTheBuildBeforeGainsItAndKeepsItsRows) {
  const QString p = makeCompany(2013, "usl");
  const char* conn = "usl_evolve";
  ASSERT_TRUE(dx::openDatabase(conn, p).ok);
  {
    const QSqlDatabase db = QSqlDatabase::database(conn, false);
    const dx::Dialect& d = dx::Dialect::of(db);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QString("DROP TABLE %1").arg(d.definedName("dUslugi")))) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec("INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('74001', 'Prihodi')"));
    ASSERT_TRUE(dx::schema::recordVersion(
        db, dx::schema::versionStamp(DbKind::Company, dx::schema::programVersion(DbKind::Company) - 1)));
    EXPECT_FALSE(dx::Dialect::hasColumn(db, "dUslugi", "uslBrojDok"));

    const dx::Result r = dx::schema::bringUpToDate(db, DbKind::Company);
    ASSERT_TRUE(r) << r.errorText().toStdString();
    QString problem;
    EXPECT_TRUE(dx::schema::checkShape(db, DbKind::Company, &problem)) << problem.toStdString();
    QSqlQuery w = dx::exec(db,
                           "INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslKolicina, uslCena, uslDanok, "
                           "uslTarifa) VALUES ('F', '00012/13', 1, 2, ?, ?, 1)",
                           {dx::Money::fromDenars(118).toDb(), dx::Money::fromDenars(18).toDb()});
    EXPECT_FALSE(w.lastError().isValid()) << w.lastError().text().toStdString();
    EXPECT_EQ(dxtest::rows(db, "SELECT uslBrojDok, uslDeviza, uslCena, uslPatnik FROM dUslugi"),
              QStringList{"00012/13|MKD|1180000|0"});
    EXPECT_EQ(dxtest::rows(db, "SELECT kplOpis FROM dKplan WHERE kplKonto = '74001'"), QStringList{"Prihodi"});
  }
  dx::closeDatabase(conn);
}

}  // namespace
