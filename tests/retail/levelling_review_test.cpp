// The review of the levellings: one row per number and date with its sums,
// the totals, a document's lines, and the delete of a whole document.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "level_fixture.h"
#include "retail/core/levelling_review.h"

using namespace dx;
using namespace dx::retail;

namespace {

using LevellingReviewTest = level_test::LevelTest;

TEST_F(LevellingReviewTest, ListSumsPerDocumentAndDate) {
  stored(10, "0002/81", 1, "A1", 10, 118, 141.6, 3.6, 1, QDate(2024, 3, 15));
  stored(10, "0002/81", 2, "B2", 4, 52.5, 47.25, -0.25, 2, QDate(2024, 3, 15));
  stored(10, "0001/81", 1, "A1", 2, 100, 90, -1.5254, 1, QDate(2024, 1, 1));
  stored(10, "0001/81", 2, "A1", 1, 100, 90, -1.5254, 1, QDate(2024, 1, 2));  // a second date: a row of its own
  stored(10, "0003/81", 1, "A1", 1, 100, 90, 0, 1, QDate(2024, 4, 1));        // after the period
  stored(11, "0004/81", 1, "A1", 1, 100, 90, 0, 1, QDate(2024, 2, 1));        // another shop
  const LevellingFilter f{10, 81, QDate(2024, 1, 1), QDate(2024, 3, 15)};
  const materials::SqlQuery q = levellingListQuery(f);
  QSqlQuery r = exec(db(), q.sql, q.values);
  QStringList got;
  while (r.next()) {
    QStringList cells{r.value(0).toString(), value::dateFromDb(r.value(1)).toString("dd-MM")};
    for (int i = 2; i < 7; ++i) cells << value::amount(Money::fromDb(r.value(i)));
    got << cells.join("|");
  }
  EXPECT_EQ(got, (QStringList{"0001/81|01-01|200.00|180.00|-20.00|-3.05|-16.95",
                              "0001/81|02-01|100.00|90.00|-10.00|-1.53|-8.47",
                              "0002/81|15-03|1,390.00|1,605.00|215.00|35.00|180.00"}));
  const ResultOf<LevellingTotals> t = levellingTotals(db(), f);
  ASSERT_TRUE(t);
  EXPECT_EQ(t.value.count, 3);
  EXPECT_EQ(t.value.nova, Money::fromDouble(1875));
  EXPECT_EQ(t.value.zgolemNamal, Money::fromDouble(185));
  EXPECT_EQ(t.value.ddv + t.value.razlika, t.value.zgolemNamal);
}

TEST_F(LevellingReviewTest, LinesOfTheChosenDocument) {
  stored(10, "0002/81", 2, "B2", 4, 52.5, 47.25, -0.25, 2);
  stored(10, "0002/81", 1, "GONE", 1, 10, 12, 0.3, 1);
  const materials::SqlQuery q = levellingLinesQuery(10, 81, "0002/81");
  QSqlQuery r = exec(db(), q.sql, q.values);
  QStringList got;
  while (r.next())
    got << QString("%1|%2|%3|%4|%5").arg(r.value(0).toString(), r.value(2).toString(),
                                          value::amount(Money::fromDb(r.value(7))),
                                          value::amount(Money::fromDb(r.value(9))), r.value(10).toString());
  EXPECT_EQ(got, (QStringList{"1| ??? |2.00|1.70|18", "2|Leb|-5.25|-5.00|5"}));
}

TEST_F(LevellingReviewTest, DeleteTheWholeDocumentOrNothing) {
  stored(10, "0007/81", 1, "A1", 1, 118, 141.6, 3.6, 1);
  stored(10, "0007/81", 2, "B2", 1, 52.5, 47.25, -0.25, 2);
  stored(11, "0007/81", 1, "A1", 1, 118, 141.6, 3.6, 1);
  struct Case {
    const char* name;
    int level;
    std::function<void(LevellingReviewTest&)> setUp;
    LevellingRefusal why;
  };
  const Case refused[] = {
      {"change level", 3, [](LevellingReviewTest&) {}, LevellingRefusal::NoRight},
      {"locked month", 4, [](LevellingReviewTest& t) { t.lock(2024, 3); }, LevellingRefusal::Locked},
      {"posted", 4,
       [](LevellingReviewTest& t) {
         t.sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDatum) VALUES ('NIVEL', 7, 1, '66300', ?)",
               {value::dateToDb(QDate(2024, 3, 15))});
       },
       LevellingRefusal::Posted},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM dZabrana");
    sql("DELETE FROM dNalog");
    c.setUp(*this);
    const ResultOf<int> r = deleteLevelling(db(), rights(c.level), 10, 81, "0007/81");
    EXPECT_TRUE(r.refusedBecause(c.why)) << r.message().toStdString();
    EXPECT_EQ(count("dMater"), 3);
  }
  sql("DELETE FROM dZabrana");
  sql("DELETE FROM dNalog");
  const ResultOf<int> r = deleteLevelling(db(), rights(4), 10, 81, "0007/81");
  ASSERT_TRUE(r);
  EXPECT_EQ(r.value, 2);
  EXPECT_EQ(dxtest::rows(db(), "SELECT matMagacin, matBrojDok FROM dMater"), QStringList{"11|0007/81"});
}

}  // namespace
