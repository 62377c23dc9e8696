// The review's totals of a period come from the sums the database keeps per
// description, kind and day: after every kind of write (rows added, amounts
// and keys changed by one statement, rows deleted, a description in other
// letters, a payment without a kind, amounts near the range of money) they
// equal the sums of the payments the review lists, and a company of an
// earlier build gains them filled.
#include <gtest/gtest.h>

#include "common/core/db/schema.h"
#include "othertax/core/review.h"
#include "review_fixture.h"

using dx::Money;
using namespace dx::othertax;

namespace {

class OtherTaxReviewSums : public reviewfix::ReviewTest {
 protected:
  void SetUp() override {
    ReviewTest::SetUp();
    using reviewfix::pay;
    pay("DD", "1", QDate(2013, 5, 10), 8, 9000, 1000);
    pay("DD", "2", QDate(2013, 5, 10), 8, 900.30, 100.30);
    pay("PLATA", "1", QDate(2013, 5, 25), 1, 1000, 100, 0, 180);
    pay("AH", "4", QDate(2013, 5, 15), 9, 500, 40, 10, 5, 10);
    pay("DD", "1", QDate(2013, 6, 1), 8, 777, 77);
  }
  // The totals of the rows the review lists, added up here.
  static ReviewTotals listed(const ReviewFilter& f) {
    dx::ResultOf<std::vector<ReviewRow>> rows = reviewRows(dx::bazaFirma(), f);
    EXPECT_TRUE(rows.isOk());
    ReviewTotals t;
    for (const ReviewRow& r : rows.value) {
      ++t.rows;
      t.neto += r.neto;
      t.odbitoci += r.pers24;
      t.oslobod += r.oslobod;
      t.persDanok += r.personalec();
      t.bruto += r.bruto() + (r.zaSto == QLatin1String("PLATA") ? r.pers24 : Money());
    }
    return t;
  }
  void expectSums(const char* step) {
    const ReviewFilter filters[] = {filter(),
                                    filter("DD"),
                                    filter("PLATA"),
                                    filter({}, 8),
                                    filter({}, 0, 0, QDate(2013, 5, 11), QDate(2013, 6, 30)),
                                    filter("AH", 9, 0, QDate(2013, 1, 1), QDate(2013, 12, 31))};
    for (const ReviewFilter& f : filters) {
      const ReviewTotals want = listed(f), got = search(f).totals;
      const std::string what = std::string(step) + " " + f.opis.toStdString() + " " + std::to_string(f.vid) + " " +
                               f.od.toString().toStdString();
      EXPECT_EQ(got.rows, want.rows) << what;
      EXPECT_EQ(got.neto, want.neto) << what;
      EXPECT_EQ(got.odbitoci, want.odbitoci) << what;
      EXPECT_EQ(got.oslobod, want.oslobod) << what;
      EXPECT_EQ(got.persDanok, want.persDanok) << what;
      EXPECT_EQ(got.bruto, want.bruto) << what;
    }
  }
};

TEST_F(OtherTaxReviewSums, FollowEveryWriteOfThePayments) {
  using reviewfix::pay;
  using reviewfix::sql;
  expectSums("added");
  sql("UPDATE pdIsplata SET pdNeto = pdNeto + ?, pdPers24 = ? WHERE pdZaSto = 'DD'",
      {Money::fromDenars(100).toDb(), Money::fromDenars(3).toDb()});
  expectSums("amounts changed");
  sql("UPDATE pdIsplata SET pdZaSto = 'AH', pdDatum = ?, pdVid = 9 WHERE pdObvrznik = '2'",
      {dx::value::dateToDb(QDate(2013, 5, 15))});
  expectSums("moved to another day and description");
  // Other letters share the day's row; only the exact salaries' code adds
  // the third amount to the gross.
  pay("dd", "3", QDate(2013, 5, 10), 8, 50, 5);
  pay("plata", "2", QDate(2013, 5, 25), 1, 60, 6, 0, 40);
  sql("INSERT INTO pdIsplata (pdZaSto, pdObvrznik, pdDatum, pdVid, pdNeto, pdPers15) VALUES ('DD', '4', ?, NULL, ?, ?)",
      {dx::value::dateToDb(QDate(2013, 5, 20)), Money::fromDenars(70).toDb(), Money::fromDenars(7).toDb()});
  expectSums("other letters and no kind");
  sql("DELETE FROM pdIsplata WHERE pdZaSto = 'DD' AND pdObvrznik = '1' AND pdDatum = ?",
      {dx::value::dateToDb(QDate(2013, 5, 10))});
  sql("DELETE FROM pdIsplata WHERE pdVid IS NULL");
  expectSums("deleted");
  EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM pdIsplataZbir WHERE pzDatum = ?",
                       {dx::value::dateToDb(QDate(2013, 5, 20))})
                .toLongLong(),
            0);

  // Two amounts that near the range of money together: the day's row keeps
  // no sums, the totals are those of the payments, also after one goes.
  const QVariant huge = Money::fromDenars(300'000'000'000'000).toDb();
  for (const char* obv : {"7", "8"})
    sql("INSERT INTO pdIsplata (pdZaSto, pdObvrznik, pdDatum, pdVid, pdNeto, pdPers15) VALUES ('K15', ?, ?, 8, ?, 0)",
        {QString(obv), dx::value::dateToDb(QDate(2013, 5, 12)), huge});
  expectSums("near the range");
  EXPECT_EQ(search(filter("K15")).totals.neto, Money::fromDenars(600'000'000'000'000));
  sql("DELETE FROM pdIsplata WHERE pdObvrznik = '8'");
  expectSums("near the range, one deleted");
  EXPECT_EQ(search(filter("K15")).totals.neto, Money::fromDenars(300'000'000'000'000));
}

TEST_F(OtherTaxReviewSums, AnEarlierCompanyGainsThemFilled) {
  reviewfix::sql("DELETE FROM pdIsplataZbir");
  const QSqlDatabase db = dx::bazaFirma();
  ASSERT_TRUE(dx::schema::recordVersion(db, dx::schema::versionStamp(dx::schema::DbKind::Company, 25)).isOk());
  ASSERT_TRUE(dx::schema::bringUpToDate(db, dx::schema::DbKind::Company).isOk());
  expectSums("filled");
  EXPECT_EQ(search(filter()).totals.rows, 4);
}

}  // namespace
