// The review of cash receipts and payments: selections, count and totals,
// the parameters and formulas of its prints, and the deletion of a slip.
#include <gtest/gtest.h>

#include "cash_fixture.h"
#include "cashdesk/core/cash_review.h"

namespace cash_review_test {

using dx::Money;
using dx::cashdesk::Direction;
using dx::cashdesk::ReviewFilter;
using dx::cashdesk::ReviewPrint;

class CashReviewTest : public cash_test::CashTest {
 protected:
  static void put(int desk, int kind, const QString& broj, const QDate& datum, double denari, qint64 partner = 1,
                  qint64 patnik = 1, int dnevnik = 3) {
    sql("INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, blaPartner, "
        "blaPatnik, blaProfCentar, blaOpis, blaOsnov, blaDenari, blaCekovi, blaDeviza, blaKurs, blaDevIznos, blaKonto, "
        "blaZatvVid, blaZatvDok) VALUES (?, ?, ?, ?, ?, ?, ?, 'XX', 'opis', 'osnov', ?, 10000, 'MKD', 1, 0, '12000', 1, ' ')",
        {desk, kind, broj, dnevnik, dx::value::dateToDb(datum), partner, patnik, Money::fromDouble(denari).toDb()});
  }
  static dx::finance::Access cash(int level) {
    dx::finance::Access a;
    a.field = "dozBlagajna";
    a.rights.open = a.rights.hasRow = true;
    a.rights.levels[dx::rightsFieldIndex("dozBlagajna")] = level;
    return a;
  }
  static QStringList numbers(const ReviewFilter& f) {
    dx::cashdesk::ReviewRows rows;
    EXPECT_TRUE(rows.open(db(), f));
    while (rows.fetchMore()) {
    }
    QStringList out;
    for (const auto& r : rows.rows()) out << r.broj;
    return out;
  }
  void SetUp() override {
    CashTest::SetUp();
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (25, 'Partner 25')");
    sql("INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (2, 'Primi', '12000'), (66, 'Isplati', '44000')");
    put(2, 2, "00012/KP", QDate(2013, 1, 1), 10);
    put(2, 66, "00012/KI", QDate(2013, 3, 31), 20, 25);
    put(2, 2, "00003/KP", QDate(2013, 2, 1), 30, 25, 777);  // a unit without a row
    put(2, 66, "00101/KI", QDate(2013, 2, 1), 40, 888);     // a partner without a row
    put(2, 77, "00002/KI", QDate(2013, 2, 1), 50);          // a kind without a row
    put(2, 2, "00004/KP", QDate(2013, 4, 1), 60);           // after the period
    put(3, 2, "00001/KP", QDate(2013, 2, 1), 70);           // another desk
  }
  static ReviewFilter filter() { return {.desk = 2, .od = QDate(2013, 1, 1), .doo = QDate(2013, 3, 31)}; }
};

TEST_F(CashReviewTest, SelectsByDirectionKindAndPartnerKeepingDocumentsWithMissingCodes) {
  struct Case {
    const char* name;
    int kind;
    qint64 partner;
    Direction dir;
    QStringList numbers;
  };
  const std::vector<Case> cases = {
      {"every document, in the order of the number's digits", 999, 99999, Direction::Site,
       {"00002/KI", "00003/KP", "00012/KI", "00012/KP", "00101/KI"}},
      {"receipts", 999, 99999, Direction::Primi, {"00003/KP", "00012/KP"}},
      {"payments", 999, 99999, Direction::Isplati, {"00002/KI", "00012/KI", "00101/KI"}},
      {"a kind takes the place of the direction", 66, 99999, Direction::Primi, {"00012/KI", "00101/KI"}},
      {"one partner", 999, 25, Direction::Site, {"00003/KP", "00012/KI"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReviewFilter f = filter();
    f.kind = c.kind;
    f.partner = c.partner;
    f.direction = c.dir;
    EXPECT_EQ(numbers(f), c.numbers);
  }
  const auto t = dx::cashdesk::reviewTotals(db(), filter());
  ASSERT_TRUE(t.isOk());
  EXPECT_EQ(t.value.count, 5);
  EXPECT_EQ(dx::value::amount(t.value.denari), "150.00");
  EXPECT_EQ(dx::value::amount(t.value.vkupno()), "155.00");
  EXPECT_EQ(dx::cashdesk::reviewCaption(0),
            "za da prika`ete nekoj dokument kliknete 2 pati na nego         vkupno selektirani dokumenti: 0");
}

TEST_F(CashReviewTest, ShowsTheNamesOfTheRow) {
  ReviewFilter f = filter();
  f.partner = 25;
  dx::cashdesk::ReviewRows rows;
  ASSERT_TRUE(rows.open(db(), f));
  ASSERT_EQ(rows.rows().size(), 2u);
  EXPECT_EQ(rows.rows()[0].dobavuvac, "Partner 25");
  EXPECT_EQ(rows.rows()[0].imePatnik, "");
  EXPECT_EQ(rows.rows()[1].imeVid, "Isplati");
  EXPECT_EQ(rows.rows()[1].vkupno(), Money::fromDenars(21));
}

TEST_F(CashReviewTest, PagesThroughALargeSelectionInOrder) {
  for (int i = 200; i < 200 + 2 * dx::cashdesk::ReviewRows::kPage + 3; ++i)
    put(5, i % 2 ? 66 : 2, QString("%1/%2").arg(i / 2, 5, 10, QChar('0')).arg(i % 2 ? "KI" : "KP"), QDate(2013, 2, 2),
        1);
  ReviewFilter f = filter();
  f.desk = 5;
  QStringList all = numbers(f);
  ASSERT_EQ(all.size(), 2 * dx::cashdesk::ReviewRows::kPage + 3);
  EXPECT_EQ(all.removeDuplicates(), 0);
  for (int i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].left(5).toInt(), all[i].left(5).toInt());
}

TEST(CashReviewPrints, ParametersAndTheFiftyFortyNineTrick) {
  dx::cashdesk::ReviewPrintState s{.datPoc = "01-01-2013", .datZav = "31-03-2013", .desk = "2", .kind = "999",
                                   .partner = "99999", .deskName = "Blagajna", .kindName = "site vidovi dokumenti",
                                   .partnerName = "site del.partneri", .direction = Direction::Primi};
  auto value = [](const dx::report::Params& p, const QString& col) {
    QVariant v;
    for (const auto& x : p)
      if (x.column == col) v = x.value;
    return v.toString();
  };
  auto list = dx::cashdesk::reviewNaslov(ReviewPrint::List, s);
  EXPECT_EQ(value(list, "Broj2"), "50");
  EXPECT_EQ(value(list, "Tekst7"), "site kasa primi");
  EXPECT_EQ(value(list, "Tekst1"), " ");
  EXPECT_EQ(s.izbranDokument, " ");
  s.direction = Direction::Isplati;
  EXPECT_EQ(value(dx::cashdesk::reviewNaslov(ReviewPrint::List, s), "Broj2"), "49");
  s.izbranDokument = "00012/KI";
  s.izbranVid = 66;
  auto slip = dx::cashdesk::reviewNaslov(ReviewPrint::Slip, s);
  EXPECT_EQ(value(slip, "Broj2"), "66");
  EXPECT_EQ(value(slip, "Tekst7"), "site kasa isplati");
  s.kind = "66";
  auto kind = dx::cashdesk::reviewNaslov(ReviewPrint::List, s);
  EXPECT_EQ(value(kind, "Broj2"), "66");
  EXPECT_EQ(value(kind, "Tekst7"), "");
  bool written = false;
  for (const auto& x : kind) written = written || x.column == "Tekst7";
  EXPECT_FALSE(written);

  EXPECT_EQ(dx::cashdesk::slipTemplate(12), "j:\\Blagajna\\crKasaPrimi.rpt");
  EXPECT_EQ(dx::cashdesk::slipTemplate(50), "j:\\Blagajna\\crKasaIsplati.rpt");
  EXPECT_EQ(dx::cashdesk::slipTemplate(110), "j:\\Blagajna\\crKasaIsplati.rpt");
  EXPECT_EQ(dx::cashdesk::allSlipsTemplate(Direction::Site), "");
}

TEST(CashReviewPrints, TheEightListFormulas) {
  const QString d = "{dBlagajna.blaVidBlagajna} = {Naslov.Broj1} and ";
  const QString dates = "{dBlagajna.blaDatum} >= {Naslov.Datum1} and {dBlagajna.blaDatum} <= {Naslov.Datum2}";
  const QString eq = "{dBlagajna.blaVidDokument} =  {Naslov.Broj2} and ";
  const QString lt = "{dBlagajna.blaVidDokument} <  {Naslov.Broj2} and ";
  const QString gt = "{dBlagajna.blaVidDokument} >  {Naslov.Broj2} and ";
  const QString p = " and {dBlagajna.blaPartner} = {Naslov.Broj3}";
  struct Case {
    qint64 partner;
    int kind;
    Direction dir;
    QString formula;
  };
  const std::vector<Case> cases = {
      {99999, 66, Direction::Site, d + eq + dates},          {99999, 66, Direction::Primi, d + eq + dates},
      {99999, 999, Direction::Site, d + dates},              {99999, 999, Direction::Primi, d + lt + dates},
      {99999, 999, Direction::Isplati, d + gt + dates},      {25, 66, Direction::Isplati, d + eq + dates + p},
      {25, 999, Direction::Site, d + dates + p},             {25, 999, Direction::Primi, d + lt + dates + p},
      {25, 999, Direction::Isplati, d + gt + dates + p},
  };
  for (const Case& c : cases) EXPECT_EQ(dx::cashdesk::listFormula(c.partner, c.kind, c.dir), c.formula);
  EXPECT_EQ(dx::cashdesk::allSlipsFormula(Direction::Isplati),
            "{dBlagajna.blaVidBlagajna} = {Naslov.Broj1} and {dBlagajna.blaVidDokument} > 49 and "
            "{dBlagajna.blaDatum} >= {Naslov.Datum1} and {dBlagajna.blaDatum} <= {Naslov.Datum2}");
}

TEST_F(CashReviewTest, DeletesOneSlipAtLevelFourUnlessPostedOrLocked) {
  using dx::cashdesk::SlipRefusal;
  EXPECT_TRUE(dx::cashdesk::deleteSlip(db(), cash(3), 2, "00012/KI").refusedBecause(SlipRefusal::NoRight));
  lock(2013, 3);
  EXPECT_TRUE(dx::cashdesk::deleteSlip(db(), cash(4), 2, "00012/KI").refusedBecause(SlipRefusal::Locked));
  sql("DELETE FROM dZabrana");
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDolzi, nalPobaruva) "
      "VALUES ('BT', 3, 1, ?, '10200', 1, 1, 0, 0)",
      {dx::value::dateToDb(QDate(2013, 3, 31))});
  EXPECT_TRUE(dx::cashdesk::deleteSlip(db(), cash(4), 2, "00012/KI").refusedBecause(SlipRefusal::Posted));
  sql("DELETE FROM dNalog");
  const auto r = dx::cashdesk::deleteSlip(db(), cash(4), 2, "00012/KI");
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value, 1);
  // The receipt of the same digits and the other desks stay.
  EXPECT_EQ(countOf("dBlagajna"), 6);
  EXPECT_EQ(dx::cashdesk::deleteSlip(db(), cash(4), 2, "00012/KI").value, 0);
  EXPECT_EQ(dx::cashdesk::deleteSlipQuestion("2", 66, "00012/KI"),
            "Dali sakate da go izbrisete prikazaniot dokument  2/66-'00012/KI' ?");
}

}  // namespace cash_review_test
