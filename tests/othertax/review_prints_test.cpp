// The prints of the review: the parameters and selections of the three
// reports by the boxes, the single orders of a picked payment, the summary
// PP-30 per payment of its description and the summary PP-50 of the list,
// each run through the report engine with its template.
#include <gtest/gtest.h>

#include "common/core/report/launch.h"
#include "othertax/core/review_prints.h"
#include "review_fixture.h"

using dx::Money;
using namespace dx::othertax;

namespace {

QVariant valueOf(const dx::report::Params& ps, const QString& column) {
  for (const auto& p : ps)
    if (p.column == column) return p.value;
  ADD_FAILURE() << "no " << column.toStdString();
  return {};
}

TEST(OtherTaxReviewReports, SelectionsByTheBoxes) {
  const QString period = "{pdIsplata.PDdatum} >= {Naslov.Datum1} and {pdIsplata.PDdatum} <= {Naslov.Datum2}";
  struct Case {
    qint64 obv, vid;
    const char* opis;
    QString formula;
  } cases[] = {
      {0, 0, "", period},
      {0, 8, "", "{pdIsplata.PDvid} = {Naslov.Broj1} and " + period},
      {12, 0, "", "{pdIsplata.PDobvrznik} = {Naslov.Tekst1} and " + period},
      {12, 8, "", "{pdIsplata.PDobvrznik} = {Naslov.Tekst1} and {pdIsplata.PDvid} = {Naslov.Broj1} and " + period},
      {0, 0, "DD", period + " and {pdIsplata.PDZaSto} = {Naslov.Tekst2}"},
      {0, 8, "DD", "{pdIsplata.PDvid} = {Naslov.Broj1} and " + period + " and {pdIsplata.PDZaSto} = {Naslov.Tekst2}"},
      {12, 0, "DD", "{pdIsplata.PDobvrznik} = {Naslov.Tekst1} and " + period + " and {pdIsplata.PDZaSto} = {Naslov.Tekst2}"},
      {12, 8, "DD", "{pdIsplata.PDobvrznik} = {Naslov.Tekst1} and {pdIsplata.PDvid} = {Naslov.Broj1} and " + period +
                        " and {pdIsplata.PDZaSto} = {Naslov.Tekst2}"},
  };
  for (const Case& c : cases) {
    ReportBoxes b{QDate(2013, 1, 1), QDate(2013, 12, 31), c.vid, c.obv, c.opis, "Dogovor"};
    const dx::report::Launch l = reviewReport(ReviewReport::Pregled, b);
    EXPECT_EQ(l.formula, c.formula);
    EXPECT_EQ(l.sortFields[0], "+{pdIsplata.PDZaSto}");
    EXPECT_EQ(valueOf(*l.naslov, "Tekst1").toString(), QString::number(c.obv));
    EXPECT_EQ(valueOf(*l.naslov, "Tekst2").toString(), c.opis);
  }
  ReportBoxes b{QDate(2013, 1, 1), QDate(2013, 12, 31), 8, 12, "DD", "x"};
  EXPECT_EQ(reviewReport(ReviewReport::PddGi, b).formula, period + " and {pdObvrznik.pdObvDelEdinica} <> 99");
  EXPECT_EQ(reviewReport(ReviewReport::Potvrda, b).formula,
            "{PDisplata.PDobvrznik} = {Naslov.Tekst1} and {PDisplata.PDdatum} >= {Naslov.Datum1} and "
            "{PDisplata.PDdatum} <= {Naslov.Datum2}");
  b.obvrznik = 0;
  EXPECT_EQ(reviewReport(ReviewReport::Potvrda, b).formula,
            "{PDisplata.PDdatum} >= {Naslov.Datum1} and {PDisplata.PDdatum} <= {Naslov.Datum2}");
}

PickedPayment picked() {
  PickedPayment p;
  p.zaSto = "DD";
  p.zaStoOpis = "Dogovor za delo";
  p.obvrznik = "1";
  p.datum = QDate(2013, 3, 5);
  p.opis = "Isplata po dogovor";
  p.imePrezime = "Ana Petrova";
  p.neto = Money::fromDouble(12000.40);
  p.personalec = Money::fromDouble(1200.50);
  p.smetka = "210000000012345";
  p.opstina = "5";
  p.sifra30 = "";
  p.uplatna = "";
  p.prihodna = " ";
  return p;
}

TEST(OtherTaxReviewOrders, SingleOrdersOfThePick) {
  const dx::report::Params pp30 = pickedPp30(picked(), "NLB");
  EXPECT_EQ(valueOf(pp30, "Broj2").toDouble(), 0);  // a blank code is 0
  EXPECT_EQ(valueOf(pp30, "Iznos1").value<Money>(), Money::fromDouble(12000.40));
  EXPECT_EQ(valueOf(pp30, "Tekst2").toString(), "Dogovor za delo");
  EXPECT_EQ(valueOf(pp30, "Tekst3").toString(), "za: 3 / 2013");
  EXPECT_EQ(valueOf(pp30, "Tekst4").toString(), "Ana Petrova");
  EXPECT_EQ(valueOf(pp30, "Tekst6").toString(), "NLB");
  EXPECT_EQ(valueOf(pp30, "Tekst7").toString(), "210000000012345");
  const dx::report::Params pp50 = pickedPp50(picked());
  EXPECT_EQ(valueOf(pp50, "Tekst1").toString(), "0313-1-12000-00");
  EXPECT_EQ(valueOf(pp50, "Iznos1").value<Money>(), Money::fromDenars(1200));  // a half to the even
  PickedPayment odd = picked();
  odd.personalec = Money::fromDouble(1201.50);
  EXPECT_EQ(valueOf(pickedPp50(odd), "Iznos1").value<Money>(), Money::fromDenars(1202));
  EXPECT_EQ(valueOf(pp50, "Broj2").toDouble(), 0);
  EXPECT_EQ(valueOf(pp50, "Broj3").toDouble(), 5);
  EXPECT_EQ(valueOf(pp50, "Broj5").toDouble(), 0);
  EXPECT_EQ(valueOf(pp50, "Tekst2").toString(), "Isplata po dogovor");
  EXPECT_EQ(valueOf(pp50, "Tekst3").toString(), "Pers.danok za: Ana Petrova");
}

class OtherTaxReviewPrintsDb : public reviewfix::ReviewTest {
 protected:
  void SetUp() override {
    ReviewTest::SetUp();
    reviewfix::sql("INSERT INTO dBanka (banKluc, banIme) VALUES (5, 'Komercijalna banka'), (7, 'NLB Banka')");
    reviewfix::taxpayer("5", "Zoran", "Antov", "5678901234567", 1, 5, "300000000055555", 44);  // no such bank
    using reviewfix::pay;
    pay("DD", "1", QDate(2013, 1, 10), 8, 1000, 100);
    pay("DD", "2", QDate(2013, 1, 11), 8, 2000, 200);
    pay("DD", "4", QDate(2013, 1, 12), 8, 3000.50, 300.50);
    pay("DD", "5", QDate(2013, 1, 13), 8, 10.49, 1);
    pay("DD", "3", QDate(2013, 1, 14), 8, 0, 0);
    pay("AH", "1", QDate(2013, 1, 14), 9, 99, 9);
  }
};

TEST_F(OtherTaxReviewPrintsDb, SummaryOrders) {
  const LastSearch s = search(filter("DD", 8, 0, QDate(2013, 1, 1), QDate(2013, 1, 31)));
  PickedPayment p = picked();
  p.datum = QDate(2013, 1, 10);
  dx::ResultOf<std::vector<dx::report::Params>> pp30 = pp30SumRows(dx::bazaFirma(), s, p);
  ASSERT_TRUE(pp30.isOk());
  // By surname: Markov, Opstina, Petrova; the net of 0 and the unknown bank left out.
  ASSERT_EQ(pp30.value.size(), 3u);
  EXPECT_EQ(valueOf(pp30.value[0], "Tekst4").toString(), "Marko Markov");
  EXPECT_EQ(valueOf(pp30.value[0], "Tekst6").toString(), "NLB Banka");
  EXPECT_EQ(valueOf(pp30.value[1], "Iznos1").value<Money>(), Money::fromDouble(3000.50));  // a half kept
  EXPECT_EQ(valueOf(pp30.value[2], "Stavka").toLongLong(), 3);
  EXPECT_EQ(valueOf(pp30.value[2], "Tekst8").toString(), "Proba DOO");
  EXPECT_EQ(valueOf(pp30.value[2], "Tekst10").toString(), "NLB Banka");
  EXPECT_EQ(valueOf(pp30.value[2], "Broj2").toLongLong(), 7);
  EXPECT_EQ(valueOf(pp30.value[2], "Tekst3").toString(), "za: 1 / 2013");

  QString uplatna = "0", prihodna = "0";
  EXPECT_EQ(pp50SumRows(dx::bazaFirma(), s, 0, s.filter.od, &uplatna, &prihodna).message(), kMsgPp50NoKind);
  dx::ResultOf<std::vector<dx::report::Params>> pp50 =
      pp50SumRows(dx::bazaFirma(), s, 8, s.filter.od, &uplatna, &prihodna);
  ASSERT_TRUE(pp50.isOk());
  ASSERT_EQ(pp50.value.size(), 1u);
  const dx::report::Params& r = pp50.value[0];
  EXPECT_EQ(uplatna, "84012312345");
  EXPECT_EQ(valueOf(r, "Stavka").toInt(), 185);
  EXPECT_EQ(valueOf(r, "Broj2").toInt(), 185);
  EXPECT_EQ(valueOf(r, "Tekst5").toString(), "0113-5-6011-00");  // 6,010.99 to whole denars
  EXPECT_EQ(valueOf(r, "Iznos1").value<Money>(), Money::fromDenars(602));  // 601.50 to the even
  EXPECT_EQ(valueOf(r, "Tekst7").toString(), "po dogovor za delo");
  EXPECT_EQ(valueOf(r, "Broj1").toDouble(), 840);
  EXPECT_EQ(valueOf(r, "Broj3").toDouble(), 12345);
  EXPECT_EQ(valueOf(r, "Broj4").toDouble(), 714112);
  // A list without tax: no order.
  const LastSearch none = search(filter("NEMA", 8, 0, QDate(2013, 1, 1), QDate(2013, 1, 31)));
  EXPECT_TRUE(pp50SumRows(dx::bazaFirma(), none, 9, none.filter.od, &uplatna, &prihodna).value.empty());
}

}  // namespace
