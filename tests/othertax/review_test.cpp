// The review of payments: the selection by each filter and in each order
// with its totals (the salaries' third amount in the gross total), the rows
// whose codes are missing listed with "??", the filter boxes refused, the
// pick, and the delete with its refusals.
#include <gtest/gtest.h>

#include "access/core/locks.h"
#include "othertax/core/posting.h"
#include "othertax/core/review.h"
#include "review_fixture.h"

using dx::Money;
using namespace dx::othertax;

namespace {

class OtherTaxReview : public reviewfix::ReviewTest {
 protected:
  void SetUp() override {
    ReviewTest::SetUp();
    using reviewfix::pay;
    pay("DD", "1", QDate(2013, 5, 10), 8, 9000, 1000);
    pay("DD", "2", QDate(2013, 5, 20), 8, 900.30, 100.30);
    pay("PLATA", "1", QDate(2013, 5, 25), 1, 1000, 100, 0, 180);
    pay("AH", "4", QDate(2013, 5, 15), 9, 500, 40, 10, 0, 10);
    pay("XX", "9", QDate(2013, 5, 12), 7, 100, 10);
    pay("DD", "1", QDate(2013, 6, 1), 8, 777, 77);
  }
  static std::vector<ReviewRow> rowsOf(const ReviewFilter& f) {
    dx::ResultOf<std::vector<ReviewRow>> r = reviewRows(dx::bazaFirma(), f);
    EXPECT_TRUE(r.isOk());
    return r.value;
  }
};

TEST_F(OtherTaxReview, FiltersOrdersAndTotals) {
  const LastSearch all = search(filter());
  EXPECT_EQ(all.totals.rows, 5);
  EXPECT_EQ(all.totals.neto, Money::fromDouble(11500.30));
  EXPECT_EQ(all.totals.persDanok, Money::fromDouble(1260.30));
  EXPECT_EQ(all.totals.odbitoci, Money::fromDenars(180));
  EXPECT_EQ(all.totals.oslobod, Money::fromDenars(10));
  // The third amount counts in the gross total of the salaries alone.
  EXPECT_EQ(all.totals.bruto, Money::fromDouble(11500.30 + 1260.30 + 180));

  struct Case {
    ReviewFilter f;
    std::vector<QString> keys;  // description/taxpayer/day of each row in order
  } cases[] = {
      {filter(), {"AH/4/15", "DD/1/10", "DD/2/20", "PLATA/1/25", "XX/9/12"}},
      {filter("DD"), {"DD/1/10", "DD/2/20"}},
      {filter({}, 8), {"DD/1/10", "DD/2/20"}},
      {filter({}, 0, 1), {"DD/1/10", "PLATA/1/25"}},
      {filter("DD", 8, 2), {"DD/2/20"}},
      {filter({}, 0, 0, QDate(2013, 5, 12), QDate(2013, 5, 20)), {"XX/9/12", "AH/4/15", "DD/2/20"}},
      {filter("NEMA"), {}},
  };
  cases[5].f.order = ReviewOrder::Datum;
  for (const Case& c : cases) {
    std::vector<QString> keys;
    for (const ReviewRow& r : rowsOf(c.f))
      keys.push_back(QString("%1/%2/%3").arg(r.zaSto, r.obvrznik).arg(r.datum.day()));
    EXPECT_EQ(keys, c.keys) << c.f.opis.toStdString() << " " << c.f.vid << " " << c.f.obvrznik;
    EXPECT_EQ(search(c.f).totals.rows, static_cast<qint64>(c.keys.size()));
  }
  const std::pair<ReviewOrder, std::vector<QString>> orders[] = {
      {ReviewOrder::Vid, {"1", "7", "8", "8", "9"}},
      {ReviewOrder::Obvrznik, {"1", "1", "2", "4", "9"}},
      {ReviewOrder::Datum, {"10", "12", "15", "20", "25"}},
  };
  for (const auto& [order, expected] : orders) {
    ReviewFilter f = filter();
    f.order = order;
    std::vector<QString> got;
    for (const ReviewRow& r : rowsOf(f))
      got.push_back(order == ReviewOrder::Vid        ? QString::number(r.vid)
                    : order == ReviewOrder::Obvrznik ? r.obvrznik
                                                     : QString::number(r.datum.day()));
    EXPECT_EQ(got, expected);
  }
  // A search that finds nothing totals to zero.
  EXPECT_EQ(search(filter("NEMA")).totals.neto, Money());
}

TEST_F(OtherTaxReview, PaymentsWhoseCodesAreMissingStayListed) {
  const std::vector<ReviewRow> rows = rowsOf(filter());
  ASSERT_EQ(rows.size(), 5u);
  const ReviewRow& xx = rows[4];  // no description, kind or taxpayer
  EXPECT_EQ(xx.zaStoOpis, "??");
  EXPECT_EQ(xx.vidOpis, "??");
  EXPECT_EQ(xx.ime, "??");
  EXPECT_EQ(xx.prezime, "??");
  EXPECT_EQ(xx.opsKluc, "??");
  EXPECT_EQ(xx.opsNaziv, "??");
  const ReviewRow& ah = rows[0];  // its taxpayer's municipality has no row
  EXPECT_EQ(ah.opsKluc, "77");
  EXPECT_EQ(ah.opsNaziv, "??");
  EXPECT_EQ(ah.ime, "Bez");
  EXPECT_EQ(ah.personalec(), Money::fromDenars(50));
  EXPECT_EQ(ah.bruto(), Money::fromDenars(550));
  const ReviewRow& dd = rows[1];
  EXPECT_EQ(dd.opsNaziv, "Centar");
  EXPECT_EQ(dd.zaStoOpis, "Dogovor za delo");
  EXPECT_EQ(dd.vidOpis, "Dogovor za delo");
  EXPECT_EQ(dd.dokument, "Dog-1");
}

TEST_F(OtherTaxReview, RowsArriveAPageAtATime) {
  dx::inTransaction(dx::bazaFirma(), dx::TxMode::Immediate, [] {
    for (int i = 0; i < ReviewRows::kPage + 5; ++i) reviewfix::pay("K15", QString::number(100 + i % 3), QDate(2013, 1, 1).addDays(i / 3), 8, 10 + i, 1);
    return dx::Result::ok();
  });
  // Each taxpayer and date once per description: the key of the rows.
  ReviewFilter f = filter("K15", 0, 0, QDate(2013, 1, 1), QDate(2013, 12, 31));
  const std::vector<ReviewRow> all = rowsOf(f);
  ReviewRows pages(dx::bazaFirma(), f);
  dx::Result err;
  ASSERT_TRUE(pages.fetchMore(&err));
  EXPECT_EQ(pages.rows().size(), static_cast<size_t>(ReviewRows::kPage));
  EXPECT_FALSE(pages.atEnd());
  while (pages.fetchMore(&err)) {
  }
  EXPECT_TRUE(err.isOk());
  EXPECT_TRUE(pages.atEnd());
  ASSERT_EQ(pages.rows().size(), all.size());
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(pages.rows()[i].datum, all[i].datum);
}

TEST(OtherTaxReviewBoxes, CompletesTheDatesAndRefusesBadBoxes) {
  const QDate today(2013, 7, 9);
  struct Case {
    ReviewBoxes b;
    QString message, focus;
  } cases[] = {
      {{"dd ", "0", "0", "__-05-____", "31-05-____"}, "", ""},
      {{"", "8x", "0", "", ""}, "Vidot na isplata mora da bide broj: 8x", "txtVid"},
      {{"", "0", "-1", "", ""}, "Sifrata na obvrznikot mora da bide broj: -1", "txtObvrznik"},
      {{"", "", "", "31-02-2013", ""}, "Pogresen poceten datum: 31-02-2013", "txtDatPoc"},
      {{"", "", "", "", "__-13-____"}, "Pogresen kraen datum: 09-13-2013", "txtDatZav"},
      {{"", "", "", "01-06-2013", "31-05-2013"}, kMsgEndBeforeStart, "txtDatZav"},
  };
  for (const Case& c : cases) {
    dx::ResultOf<ReviewFilter> f = reviewFilter(c.b, 2013, today, today);
    EXPECT_EQ(f.message(), c.message);
    EXPECT_EQ(f.focus(), c.focus);
  }
  dx::ResultOf<ReviewFilter> f = reviewFilter(cases[0].b, 2013, today, today);
  EXPECT_EQ(f.value.opis, "DD");
  EXPECT_EQ(f.value.od, QDate(2013, 5, 1));
  EXPECT_EQ(f.value.doo, QDate(2013, 5, 31));
  // Untouched boxes: 1 January and today (31 December in another year).
  EXPECT_EQ(completedBox("__-__-____", 3, 2013, today, today), "01-01-2013");
  EXPECT_EQ(completedBox("__-__-____", 1, 2013, today, today), "09-07-2013");
  EXPECT_EQ(completedBox("__-__-____", 1, 2012, today, today), "31-12-2012");
}

TEST_F(OtherTaxReview, PickFillsThePaymentsBoxes) {
  const std::vector<ReviewRow> rows = rowsOf(filter());
  dx::ResultOf<PickedPayment> dd = pickPayment(dx::bazaFirma(), rows[1]);
  ASSERT_TRUE(dd.isOk());
  EXPECT_EQ(dd.value.zaSto, "DD");
  EXPECT_EQ(dd.value.zaStoOpis, "Dogovor za delo");
  EXPECT_EQ(dd.value.imePrezime, "Ana Petrova");
  EXPECT_EQ(dd.value.smetka, "210000000012345");
  EXPECT_EQ(dd.value.banka, "5");
  EXPECT_EQ(dd.value.opstina, "5");
  EXPECT_EQ(dd.value.sifra30, "930");
  EXPECT_EQ(dd.value.uplatna, "84012312345");
  EXPECT_EQ(dd.value.prihodna, "714112");
  EXPECT_EQ(dd.value.neto, Money::fromDenars(9000));
  EXPECT_EQ(dd.value.personalec, Money::fromDenars(1000));
  dx::ResultOf<PickedPayment> xx = pickPayment(dx::bazaFirma(), rows[4]);
  ASSERT_TRUE(xx.isOk());
  EXPECT_FALSE(xx.value.taxpayerFound);
  EXPECT_EQ(xx.value.banka, "0");
  EXPECT_EQ(xx.value.opstina, "0");
  EXPECT_EQ(xx.value.sifra30, "0");
  EXPECT_EQ(xx.value.uplatna, "");
  PickedPayment twelve = dd.value;
  twelve.obvrznik = "12";
  EXPECT_EQ(deleteQuestion(twelve),
            "Dali sakate da ja izbrisete isplatata vid: DD  na obvrznikot: 12          od datum: 10-05-2013 ?");
}

TEST_F(OtherTaxReview, DeleteNeedsLevelFourAnOpenMonthAndNoJournal) {
  const std::vector<ReviewRow> rows = rowsOf(filter());
  const PickedPayment dd = pickPayment(dx::bazaFirma(), rows[1]).value;
  const PickedPayment ah = pickPayment(dx::bazaFirma(), rows[0]).value;
  setLevel(3);
  EXPECT_EQ(deletePayment(dx::bazaFirma(), rights, dd).message(), kMsgNoRightDelete);
  setLevel(4);
  // Posted: the DD journal of May.
  const LastSearch s = search(filter("DD"));
  ASSERT_TRUE(postPayments(dx::bazaFirma(), rights, s, s.filter).isOk());
  EXPECT_EQ(deletePayment(dx::bazaFirma(), rights, dd).message(), QString(kMsgDeletePosted) + "DD    za mesec :5/2013");
  // A locked month.
  reviewfix::sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 5)");
  EXPECT_EQ(deletePayment(dx::bazaFirma(), rights, ah).message(), kMsgDeleteLocked);
  reviewfix::sql("DELETE FROM dZabrana");
  ASSERT_TRUE(deletePayment(dx::bazaFirma(), rights, ah).isOk());
  EXPECT_EQ(search(filter()).totals.rows, 4);
  EXPECT_EQ(deletePayment(dx::bazaFirma(), rights, ah).message(), kMsgPaymentGone);
}

}  // namespace
