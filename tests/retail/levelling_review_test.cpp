// The review of the levellings: one row per number and date with its sums,
// the totals, a document's lines, and the delete of a whole document.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "level_fixture.h"
#include "retail/core/levelling_prints.h"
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

namespace {

// The parameter row, data files, sort field and formula of each print.
QStringList naslov(const dx::report::Launch& l) {
  QStringList out;
  for (const dx::report::Param& p : *l.naslov) out << p.column + "=" + p.value.toString();
  out.sort();
  return out;
}

TEST(LevellingPrints, EachPrintWithItsParameterRow) {
  using dx::report::companyData;
  using dx::report::parameterData;
  const dx::report::Launch doc =
      levellingDocumentPrint({10, 81, "Prodavnica 1", "0007/81", QDate(2024, 3, 15), QDate(), false});
  EXPECT_EQ(doc.templateFile, "J:\\Prodavnica\\crNivelacija.rpt");
  EXPECT_EQ(doc.dataFiles[0], companyData());
  EXPECT_EQ(doc.dataFiles[1], companyData());
  EXPECT_EQ(doc.dataFiles[2], parameterData());
  EXPECT_EQ(naslov(doc), (QStringList{"Broj1=10", "Broj2=81", "Datum1=2024-03-15", "Tekst1=Prodavnica 1",
                                      "Tekst2=Prodavnica 1", "Tekst7=0007/81"}));
  EXPECT_EQ(doc.sortFields[0], "+{Dmater.matStavka}");
  EXPECT_EQ(doc.formula,
            "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and {Dmater.matBrojDok} "
            "= {Naslov.Tekst7} ");

  const dx::report::Launch fromReview =
      levellingDocumentPrint({11, 21, "Prodavnica 2", "0003/21", QDate(2024, 2, 1), QDate(2024, 3, 15), true});
  EXPECT_EQ(naslov(fromReview), (QStringList{"Broj1=11", "Broj2=21", "Datum1=2024-02-01", "Datum2=2024-03-15",
                                             "Tekst1=Prodavnica 2", "Tekst2=Prodavnica 2", "Tekst7=0003/21"}));
  EXPECT_FALSE(fromReview.formula.endsWith(' '));

  const dx::report::Launch list =
      levellingListPrint({10, 81, "Prodavnica 1", QDate(2024, 1, 1), QDate(2024, 3, 15), ""});
  EXPECT_EQ(list.templateFile, "j:\\Prodavnica\\crNivelPregl.rpt");
  EXPECT_EQ(list.dataFiles[0], parameterData());
  EXPECT_EQ(list.dataFiles[1], companyData());
  EXPECT_EQ(list.dataFiles[2], "");
  EXPECT_EQ(naslov(list), (QStringList{"Broj1=10", "Broj2=81", "Datum1=2024-01-01", "Datum2=2024-03-15",
                                       "Tekst2=Prodavnica 1", "Tekst7="}));
  EXPECT_EQ(list.sortFields[0], "+{Dmater.matBrojDok}");
  EXPECT_EQ(list.formula,
            "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and {Dmater.matDatum} >= "
            "{Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}");
}

}  // namespace

namespace {

using LevellingPagesTest = level_test::LevelTest;

TEST_F(LevellingPagesTest, PagesFollowOneAnotherAcrossANumberWithTwoDates) {
  // 0200/81 on two dates: its second row opens the second page.
  for (int i = 1; i <= 250; ++i) {
    const QString broj = QString("%1/81").arg(i, 4, 10, QChar('0'));
    stored(10, broj, 1, "A1", 1, 10, 12, 0.3, 1, QDate(2024, 2, 1));
    if (i == 200) stored(10, broj, 2, "A1", 1, 10, 12, 0.3, 1, QDate(2024, 2, 2));
  }
  const LevellingFilter f{10, 81, QDate(2024, 1, 1), QDate(2024, 3, 15)};
  LevellingListRows rows;
  ASSERT_TRUE(rows.open(db(), f));
  EXPECT_EQ(rows.rows().size(), std::size_t(LevellingListRows::kPage));
  EXPECT_FALSE(rows.atEnd());
  while (rows.fetchMore()) {
  }
  ASSERT_EQ(rows.rows().size(), 251u);
  EXPECT_EQ(rows.rows()[199].value(0).toString(), "0200/81");
  EXPECT_EQ(rows.rows()[200].value(0).toString(), "0200/81");
  EXPECT_EQ(value::dateFromDb(rows.rows()[200].value(1)), QDate(2024, 2, 2));
  EXPECT_EQ(rows.rows()[250].value(0).toString(), "0250/81");
  const ResultOf<LevellingTotals> t = levellingTotals(db(), f);
  EXPECT_EQ(t.value.count, 251);
  EXPECT_EQ(t.value.nova, Money::fromDouble(251 * 12));
}

}  // namespace
