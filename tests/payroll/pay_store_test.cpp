// Many rows of a pay written at once: an update joined with the list of its
// rows, a list read by an insert, and the room the month's tables keep for
// their amounts.
#include <gtest/gtest.h>

#include "common/core/db/bulk_update.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "pay_fixture.h"
#include "payroll/core/pay_store.h"

namespace pay_store_test {

using namespace dx;
using namespace dx::payroll;
using payfix::count;
using payfix::exec;

class PayStoreTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "zbir"));
  }
};

// 1,500 employees with three codes each in March and one month later: more
// rows than one statement's values hold on either engine.
constexpr int kEmployees = 1500;

TEST_F(PayStoreTest, AnUpdateSetsTheRowsItsListNamesAndNoOthers) {
  const QSqlDatabase db = bazaFirma();
  std::vector<QVariantList> rows;
  for (int mesec : {3, 4})
    for (int e = 1; e <= kEmployees; ++e)
      for (int code : {1, 2, 3}) rows.push_back({2013, mesec, 1, e, code, 7});
  ASSERT_TRUE(inTransaction(db, TxMode::Immediate, [&] {
                return store::insertRows(db, "dPridones",
                                         {"priGodina", "priMesec", "priPlataBroj", "priVraboten", "priPridones",
                                          "priIznos"},
                                         rows);
              }).isOk());
  exec("UPDATE dPridones SET priIznos = NULL WHERE priMesec = 3 AND priVraboten = 1 AND priPridones = 1");

  // Code 2 of every employee, code 1 of the first (empty before) and of the
  // second (which holds its value already).
  std::vector<QVariantList> values;
  for (int e = 1; e <= kEmployees; ++e) values.push_back({e, 2, 10 * e});
  values.push_back({1, 1, 5});
  values.push_back({2, 1, 7});
  const Result r = inTransaction(db, TxMode::Immediate, [&] {
    return updateRows(db,
                      {"dPridones", {"priVraboten", "priPridones"}, {"priIznos"},
                       "priGodina = ? AND priMesec = ? AND priPlataBroj = ?", {2013, 3, 1}},
                      values);
  });
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();

  const qint64 n = kEmployees;
  EXPECT_EQ(count("SELECT SUM(priIznos) FROM dPridones WHERE priMesec = 3 AND priPridones = 2"), 10 * n * (n + 1) / 2);
  EXPECT_EQ(count("SELECT priIznos FROM dPridones WHERE priMesec = 3 AND priVraboten = 1 AND priPridones = 1"), 5);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPridones WHERE priMesec = 3 AND priPridones IN (1, 3) AND priIznos = 7"),
            2 * n - 1);
  // The month the condition leaves out keeps its rows as they were.
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPridones WHERE priMesec = 4 AND priIznos = 7"), 3 * n);

  // The same by the row identity of a table without a key; the list is gone
  // after it, so a second update of the transaction starts afresh.
  exec("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidIznos) VALUES (2013, 3, 1, 2, 0)");
  exec("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidIznos) VALUES (2013, 3, 1, 2, 0)");
  const qint64 first = count("SELECT MIN(" + Dialect::rowId() + ") FROM dVidRabota");
  const QString rowId = Dialect::rowId();
  EXPECT_TRUE(inTransaction(db, TxMode::Immediate, [&]() -> Result {
                if (Result e = updateRows(db, {"dVidRabota", {rowId}, {"vidIznos"}}, {{first, 120}});
                    !e)
                  return e;
                return updateRows(db, {"dVidRabota", {rowId, "vidRabota"}, {"vidCasovi"}}, {{first, 2, 8}});
              }).isOk());
  EXPECT_EQ(count("SELECT SUM(vidIznos) FROM dVidRabota"), 120);
  EXPECT_EQ(count("SELECT vidCasovi FROM dVidRabota WHERE " + rowId + " = ?", {first}), 8);
}

TEST_F(PayStoreTest, AnInsertReadsABoundListAndAnEmptyOne) {
  const QSqlDatabase db = bazaFirma();
  for (int e = 1; e <= 3; ++e)
    exec("INSERT INTO dKadrova (kadKluc, kadIme, kadPrezime, kadPtt) VALUES (?, 'I', 'P', '120')", {e});
  for (const std::vector<QVariantList>& list : {std::vector<QVariantList>{{2, 140}, {3, 150}}, std::vector<QVariantList>{}}) {
    exec("DELETE FROM dZadrska");
    const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
      store::BoundRows bound;
      if (Result e = store::bindRows(db, 2, list, "b", &bound); !e) return e;
      QSqlQuery q(db);
      if (Result e = run(q,
                         "INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten, zadKreditor) "
                         "SELECT 2013, 3, kadKluc, COALESCE(b.c2, 0) FROM dKadrova LEFT JOIN " +
                             bound.sql + " ON b.c1 = kadKluc",
                         bound.params);
          !e)
        return e;
      return store::dropRows(db, bound);
    });
    ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM dZadrska"), 3);
    EXPECT_EQ(count("SELECT SUM(zadKreditor) FROM dZadrska"), list.empty() ? 0 : 290);
  }
}

TEST_F(PayStoreTest, TheMonthTablesKeepRoomForTheirAmountsOnAServer) {
  const QSqlDatabase db = bazaFirma();
  for (const char* table : {"dVidRabota", "dPlata", "dPridones"}) {
    if (!Dialect::of(db).isServer()) {
      EXPECT_TRUE(Dialect::of(db).spareRoomSql(table, 50).isEmpty());
      continue;
    }
    EXPECT_EQ(scalar(db, "SELECT array_to_string(reloptions, ',') FROM pg_class WHERE relname = ?",
                     {QString(table).toLower()})
                  .toString(),
              "fillfactor=50")
        << table;
  }
}

}  // namespace pay_store_test
