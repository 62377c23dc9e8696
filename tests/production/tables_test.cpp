// Production's tables: a company of an earlier build gains them; the line
// keys refuse a second line of one number; the work-order counter.
#include <gtest/gtest.h>

#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/db/transaction.h"
#include "common/core/numbering.h"
#include "production_fixture.h"

namespace production_tables_test {

using dx::schema::DbKind;

class ProductionTablesTest : public production_test::ProductionTest {};

TEST_F(ProductionTablesTest, AnEarlierCompanyGainsTheBillsAndWorkOrders) {
  const QString p = makeCompany(2013, "staro");
  {
    ASSERT_TRUE(dx::openDatabase("earlier_prod", p).ok);
    const QSqlDatabase e = QSqlDatabase::database("earlier_prod", false);
    const dx::Dialect& d = dx::Dialect::of(e);
    for (const QString& s : {QString("DROP TABLE %1").arg(d.definedName("dNormativi")),
                             QString("DROP TABLE %1").arg(d.definedName("DrabNalozi")),
                             QString("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('A1', 'brasno')")}) {
      QSqlQuery q(e);
      EXPECT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
    }
    ASSERT_TRUE(dx::schema::recordVersion(e, dx::schema::versionStamp(DbKind::Company, 11)));
    const dx::Result r = dx::schema::bringUpToDate(e, DbKind::Company);
    ASSERT_TRUE(r) << r.errorText().toStdString();
    QString problem;
    EXPECT_TRUE(dx::schema::checkShape(e, DbKind::Company, &problem)) << problem.toStdString();
    QStringList names;
    ASSERT_TRUE(dx::Dialect::objectNames(e, &names));
    for (const char* wanted : {"dnormativi", "drabnalozi", "ix_drabnalozi_broj"})
      EXPECT_TRUE(names.contains(wanted, Qt::CaseInsensitive)) << wanted;
    EXPECT_EQ(dxtest::rows(e, "SELECT artOpis FROM dArtikal WHERE artKluc = 'A1'"), QStringList{"brasno"});
    QSqlQuery w = dx::exec(e, "INSERT INTO DrabNalozi (rabBrojNalog, rabStavka, rabArtikal) VALUES ('10001/13', 1, 'A1')");
    EXPECT_FALSE(w.lastError().isValid()) << w.lastError().text().toStdString();
    EXPECT_EQ(dxtest::rows(e, "SELECT rabNormativ, rabKolicina FROM DrabNalozi"), QStringList{"1|0"});
  }
  dx::closeDatabase("earlier_prod");
}

TEST_F(ProductionTablesTest, ALineNumberOccursOnceInABillAndInAnOrder) {
  billRow("P1", 1, 1, "S1", 2);
  billRow("P1", 2, 1, "S1", 2);  // another variant
  QSqlQuery b = dx::exec(db(),
                         "INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norSurovina, norKolicina) "
                         "VALUES ('P1', 1, 1, 'S2', 1)");
  EXPECT_TRUE(b.lastError().isValid());
  orderRow("10001/13", 1, "P1", 5);
  orderRow("10002/13", 1, "P1", 5);
  QSqlQuery o = dx::exec(db(), "INSERT INTO DrabNalozi (rabBrojNalog, rabStavka, rabArtikal) VALUES ('10001/13', 1, 'P2')");
  EXPECT_TRUE(o.lastError().isValid());
  EXPECT_EQ(countOf("dNormativi"), 2);
  EXPECT_EQ(countOf("DrabNalozi"), 2);
}

TEST_F(ProductionTablesTest, TheNextOrderNumberFollowsTheHighestValueWhateverItsYear) {
  struct Case {
    QStringList stored;
    int year;
    QString next;
  } cases[] = {
      {{}, 2025, "10001/25"},
      {{"9999/25", "10007/24"}, 2025, "10008/25"},
      {{"99999/25"}, 2025, "100000/25"},
      {{"10002/13", "10010/13", "10003/13"}, 2013, "10011/13"},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM DrabNalozi");
    for (const QString& n : c.stored) orderRow(n, 1, "P1", 1);
    const auto proposed = dx::numbering::proposeWorkOrderNumber(db(), c.year);
    ASSERT_TRUE(proposed.isOk());
    EXPECT_EQ(proposed.value, c.next) << c.stored.join(",").toStdString();
  }
  // The take runs only where it holds the write lock.
  EXPECT_FALSE(dx::numbering::takeWorkOrderNumber(db(), 2013).isOk());
  dx::Transaction t(db(), dx::TxMode::Immediate);
  const auto taken = dx::numbering::takeWorkOrderNumber(db(), 2013);
  ASSERT_TRUE(taken.isOk());
  EXPECT_EQ(taken.value, "10011/13");
}

}  // namespace production_tables_test
