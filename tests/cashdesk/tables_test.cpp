// The cash desk's tables: a company of an earlier build gains them at its
// next opening; the replacement of an account reaches the cash documents
// and kinds.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "cash_fixture.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/numbering.h"
#include "finance/core/journal_maintenance.h"

namespace cash_tables_test {

using dx::schema::DbKind;

class CashTablesTest : public cash_test::CashTest {};

TEST_F(CashTablesTest, AnEarlierCompanyGainsTheCashTablesAndIndexes) {
  const QString p = makeCompany(2013, "staro");
  {
    ASSERT_TRUE(dx::openDatabase("earlier_cash", p).ok);
    const QSqlDatabase e = QSqlDatabase::database("earlier_cash", false);
    const dx::Dialect& d = dx::Dialect::of(e);
    // An earlier build knew the kinds without their name index, and no desks
    // or documents.
    for (const QString& s : {QString("DROP TABLE %1").arg(d.definedName("dBlagajna")),
                             QString("DROP TABLE %1").arg(d.definedName("dVidBlagajna")),
                             QString("DROP INDEX %1").arg(d.definedName("ix_dVidDokBlagajna_1")),
                             QString("INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (2, 'Primi', '100')"),
                             d.isServer() ? QString("DROP TABLE dx_schema") : QString("PRAGMA user_version = 0")}) {
      QSqlQuery q(e);
      EXPECT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
    }
    const dx::Result r = dx::schema::bringUpToDate(e, DbKind::Company);
    ASSERT_TRUE(r) << r.errorText().toStdString();
    QString problem;
    EXPECT_TRUE(dx::schema::checkShape(e, DbKind::Company, &problem)) << problem.toStdString();
    QStringList names;
    ASSERT_TRUE(dx::Dialect::objectNames(e, &names));
    for (const char* wanted : {"dblagajna", "dvidblagajna", "ix_dblagajna_broj", "ix_dblagajna_1", "ix_dblagajna_2",
                               "ix_dviddokblagajna_1"})
      EXPECT_TRUE(names.contains(wanted, Qt::CaseInsensitive)) << wanted;
    EXPECT_EQ(dxtest::rows(e, "SELECT bldKluc, bldOpis, bldKonto FROM dVidDokBlagajna"), QStringList{"2|Primi|100"});
  }
  dx::closeDatabase("earlier_cash");
}

TEST_F(CashTablesTest, TheDeskKeyRefusesASecondDocumentOfOneNumber) {
  document(2, 2, "00001/KP");
  document(3, 2, "00001/KP");  // another desk
  QSqlQuery q = dx::exec(db(), "INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument) VALUES (2, 66, '00001/KP')");
  EXPECT_TRUE(q.lastError().isValid());
  EXPECT_EQ(countOf("dBlagajna"), 2);
}

TEST_F(CashTablesTest, ReplacingAnAccountRewritesTheCashDocumentsAndKinds) {
  sql("INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (2, 'Primi', '24000'), (3, 'Drugo', '24001')");
  document(2, 2, "00001/KP", QDate(2013, 3, 5), 100, "24000");
  document(2, 3, "00002/KP", QDate(2013, 3, 5), 100, "24001");
  dx::finance::Replacement rep{"24000", "24100", "", false, true, false};
  const dx::ResultOf<dx::finance::Replaced> r = dx::finance::replaceAccount(db(), access(3), rep);
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(r.value.total(), 2);
  EXPECT_EQ(joined("SELECT blaKonto FROM dBlagajna ORDER BY blaBrojDokument"), "24100,24001");
  EXPECT_EQ(joined("SELECT bldKonto FROM dVidDokBlagajna ORDER BY bldKluc"), "24100,24001");
}

TEST_F(CashTablesTest, TheDeskCounterReadsItsSideThroughTheIndex) {
  document(2, 2, "00012/KP");
  document(2, 66, "00040/KI");
  document(2, 3, "57");
  document(1, 2, "00090/KP");
  auto highest = [](int desk, dx::numbering::CashSide side) {
    const auto h = dx::numbering::highest(db(), dx::numbering::cashScope(desk, side), dx::numbering::Read::LeadingDigits);
    EXPECT_TRUE(h.isOk());
    return h.value.value_or(-1);
  };
  EXPECT_EQ(highest(2, dx::numbering::CashSide::Receipts), 57);
  EXPECT_EQ(highest(2, dx::numbering::CashSide::Payments), 40);
  EXPECT_EQ(highest(3, dx::numbering::CashSide::Receipts), -1);
}

}  // namespace cash_tables_test
