// The sales postings: invoices, returns and shop-at-warehouse bills in each
// profile, the bills of ProfilZumRak and the consignment sales of
// ProfilPraxo, each a table of documents against the journal they give.
#include <gtest/gtest.h>

#include "posting_fixture.h"

using namespace dx;
using namespace dx::posting;
using posting_test::PostingTest;

namespace {

struct Case {
  const char* name;
  const char* profil;
  int kind;
  int magacin;
  std::vector<posting_test::Row> rows;
  const char* vid;
  qint64 broj;
  QStringList lines;
};

class SalesPostingTest : public PostingTest {
 protected:
  void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      sql("DELETE FROM dMater");
      sql("DELETE FROM dNalog");
      ctx.profil = c.profil;
      ctx.vidDok = c.kind;
      ctx.magacin = c.magacin;
      ctx.VidNalog = "F";
      std::vector<Row> rows = c.rows;
      for (Row& r : rows) r.vid = c.kind;
      putAll(rows);
      ResultOf<RunOutcome> r = post({rows.front().broj});
      ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
      EXPECT_EQ(r.value.notes, QStringList());
      EXPECT_EQ(r.value.posted, 1);
      EXPECT_EQ(journal(c.vid, c.broj), c.lines);
      EXPECT_EQ(count(), c.lines.size());  // nothing under another kind or number
    }
  }
  static Row sale(int mag, double kol, double prod, double danok, double fakt, qint64 grupa = 12, qint64 tarifa = 1) {
    Row r;
    r.mag = mag;
    r.kol = kol;
    r.prod = prod;
    r.danok = danok;
    r.fakt = fakt;
    r.grupa = grupa;
    r.tarifa = tarifa;
    return r;
  }
};

TEST_F(SalesPostingTest, InvoicesReturnsAndShopBillsOfTheOrdinaryRule) {
  Row ex1 = sale(1, 10, 10.45, 1.881, 8.20);
  ex1.dev = 0.17;
  Row p26 = sale(1, 1, 100, 18, 60);
  p26.partner = 26;  // posted under its posting code 7
  Row p26b = sale(1, 1, 50, 2.5, 30, 12, 2);
  p26b.partner = 26;
  runCases({
      {"goods invoice",
       "ProfilOsnoven",
       41,
       1,
       {ex1},
       "F",
       1,
       {"12000 D123 p25 u3 00001/13 /31 Kupuvac 25", "74001 C105 p1 u0 00001/13 /31 Prihodi od proda`ba",
        "23001 C19 p1 u0 00001/13 /31 DDV obvrska", "70100 D82 p1 u0 00001/13 /31 Stoki vo sklad",
        "31000 C82 p1 u0 00001/13 /31 Surovini vo sklad", "46903 D1 p1 u0 1 /1 Usoglasuvawe nalog"}},
      {"buyer's return: negated after rounding, the balancing line not",
       "ProfilOsnoven",
       3,
       1,
       {ex1},
       "F",
       1,
       {"12000 D-123 p25 u3 00001/13 /31 Kupuvac 25", "74001 C-105 p1 u0 00001/13 /31 Prihodi od proda`ba",
        "23001 C-19 p1 u0 00001/13 /31 DDV obvrska", "70100 D-82 p1 u0 00001/13 /31 Stoki vo sklad",
        "31000 C-82 p1 u0 00001/13 /31 Surovini vo sklad", "76904 C1 p1 u0 00001/13 /1 Usloglasuvawe nalog"}},
      {"bill of a shop at a warehouse",
       "ProfilOsnoven",
       47,
       3,
       {sale(3, 2, 50, 9, 40)},
       "F",
       1,
       {"10201 D118 p1 u3 00001/13 /31 Kupuvac 25", "74001 C100 p1 u0 00001/13 /31 Prihodi od proda`ba",
        "23001 C18 p1 u0 00001/13 /31 DDV obvrska", "70100 D80 p1 u0 00001/13 /31 Stoki vo sklad",
        "66000 C80 p1 u0 00001/13 /31 Stoki vo sklad", "10201 C118 p1 u0 00001/13 /31 Prihodi od proda`ba",
        "10095 D118 p1 u0 00001/13 /31 Prihodi od proda`ba", "66300 D118 p1 u0 00001/13 /1 Stoki vo prodavnica",
        "66300 C118 p1 u0 00001/13 /1 Stoki vo prodavnica", "66401 D18 p1 u0 00001/13 /1 Vkalkiliran DDV",
        "66401 C18 p1 u0 00001/13 /1 Vkalkiliran DDV", "66900 D20 p1 u0 00001/13 /1 Razlika vo cena",
        "66900 C20 p1 u0 00001/13 /1 Razlika vo cena"}},
      {"export invoice under the customer's posting code",
       "ProfilOsnoven",
       43,
       1,
       {p26, p26b},
       "F",
       1,
       {"12100 D171 p7 u3 00001/13 /31 Kupuvac 26", "74200 C100 p1 u0 00001/13 /31 Prihodi od proda`ba",
        "74200 C50 p1 u0 00001/13 /31 Prihodi od proda`ba", "23001 C18 p1 u0 00001/13 /31 DDV obvrska",
        "23002 C3 p1 u0 00001/13 /31 DDV obvrska", "70100 D90 p1 u0 00001/13 /31 Stoki vo sklad",
        "31000 C90 p1 u0 00001/13 /31 Surovini vo sklad"}},
      {"store 5: group 900 in production, the rest in stock",
       "ProfilOsnoven",
       41,
       5,
       {sale(5, 1, 0, 0, 10, 900), sale(5, 1, 0, 0, 20)},
       "F",
       1,
       {"70100 D30 p1 u0 00001/13 /31 Stoki vo sklad", "63000 C20 p1 u0 00001/13 /31 Proizvodstvo",
        "66000 C10 p1 u0 00001/13 /31 Stoki vo sklad"}},
      {"group 1000 carries neither cost nor stock, nor a zero-price refusal",
       "ProfilOsnoven",
       41,
       1,
       {sale(1, 1, 10, 1.8, 3, 1000), sale(1, 1, 10, 1.8, 5), sale(1, 1, 0, 0, 0, 1001)},
       "F",
       1,
       {"12000 D24 p25 u3 00001/13 /31 Kupuvac 25", "74001 C20 p1 u0 00001/13 /31 Prihodi od proda`ba",
        "23001 C4 p1 u0 00001/13 /31 DDV obvrska", "70100 D5 p1 u0 00001/13 /31 Stoki vo sklad",
        "31000 C5 p1 u0 00001/13 /31 Surovini vo sklad"}},
  });
}

// The posting of an invoice starts from the invoice's printed totals: two
// lines of 100.245 print as 100.25 each, 200.50 in all, a half denar up to
// 201 on the buyer and the revenue (their exact sum 200.49 would give 200).
TEST_F(SalesPostingTest, AnInvoicePostsItsPrintedTotals) {
  runCases({{"two lines ending in a half",
             "ProfilOsnoven",
             41,
             1,
             {sale(1, 1, 100.245, 0, 60), sale(1, 1, 100.245, 0, 60)},
             "F",
             1,
             {"12000 D201 p25 u3 00001/13 /31 Kupuvac 25", "74001 C201 p1 u0 00001/13 /31 Prihodi od proda`ba",
              "70100 D120 p1 u0 00001/13 /31 Stoki vo sklad", "31000 C120 p1 u0 00001/13 /31 Surovini vo sklad"}}});
}

TEST_F(SalesPostingTest, AReturnKeepsItsCurrencyTotalPositive) {
  Row r = sale(1, 10, 10.45, 1.881, 8.20);
  r.vid = 3;
  r.dev = 0.17;
  put(r);
  ctx.vidDok = 3;
  ASSERT_TRUE(post({"00001/13"}).isOk());
  QSqlQuery q = exec(bazaFirma(), "SELECT nalDevDolzi, nalDolzi, nalDeviza FROM dNalog WHERE nalKonto = '12000'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(Money::fromDb(q.value(0)), Money::fromDouble(1.7));
  EXPECT_EQ(Money::fromDb(q.value(1)), Money::fromDenars(-123));
  EXPECT_EQ(q.value(2).toString(), "MKD");
}

TEST_F(SalesPostingTest, ProfilesChooseAccountsJournalKindAndNumber) {
  Row p3 = sale(3, 1, 200, 36, 150);
  p3.broj = "1234567/13";
  Row p1 = sale(1, 1, 100, 18, 60);
  p1.broj = "1234567/13";
  runCases({
      {"ProfilJovtRek: stock by group, the balancing line on unit 50",
       "ProfilJovtRek",
       41,
       1,
       {sale(1, 1, 0, 0, 10, 6), sale(1, 1, 0, 0, 20, 7), sale(1, 1, 0, 0, 30, 60), sale(1, 1, 0, 0, 5, 0)},
       "F",
       1,
       {"70100 D65 p1 u0 00001/13 /31 Stoki vo sklad", "31001 C10 p1 u0 00001/13 /31 Surovini vo sklad",
        "31002 C20 p1 u0 00001/13 /31 Surovini vo sklad", "66000 C30 p1 u0 00001/13 /31 Surovini vo sklad",
        "76904 C5 p1 u50 00001/13 /1 Usloglasuvawe nalog"}},
      {"ProfilPraxo: only the cost side, under FM",
       "ProfilPraxo",
       41,
       2,
       {sale(2, 1, 100, 18, 70)},
       "FM",
       1,
       {"70101 D70 p1 u0 00001/13 /31 Stoki vo sklad", "31001 C70 p1 u0 00001/13 /31 Surovini vo sklad"}},
      {"ProfilPelmora: every store, composed number, store 3 apart",
       "ProfilPelmora",
       41,
       1,
       {p1, p3},
       "F",
       3457,
       {"12000 D354 p25 u3 1234567/13 /31 Kupuvac 25", "74201 C200 p1 u0 1234567/13 /31 Prihodi od proda`ba",
        "74001 C100 p1 u0 1234567/13 /31 Prihodi od proda`ba", "23001 C54 p1 u0 1234567/13 /31 DDV obvrska",
        "70100 D60 p1 u0 1234567/13 /31 Stoki vo sklad", "70000 D150 p1 u0 1234567/13 /31 Stoki vo sklad",
        "31000 C60 p1 u0 1234567/13 /31 Surovini na sklad", "63000 C150 p1 u0 1234567/13 /31 Proizvodstvo"}},
      {"ProfilVyxTarn: kind 48 as a shop bill, cash on 10096",
       "ProfilVyxTarn",
       48,
       3,
       {sale(3, 1, 100, 18, 70)},
       "F",
       1,
       {"10201 D118 p1 u3 00001/13 /31 Kupuvac 25", "74001 C100 p1 u0 00001/13 /31 Prihodi od proda`ba",
        "23001 C18 p1 u0 00001/13 /31 DDV obvrska", "70000 D70 p1 u0 00001/13 /31 Stoki vo sklad",
        "63000 C70 p1 u0 00001/13 /31 Stoki vo sklad", "10201 C118 p1 u0 00001/13 /31 Prihodi od proda`ba",
        "10096 D118 p1 u0 00001/13 /31 Prihodi od proda`ba", "66300 D118 p1 u0 00001/13 /1 Stoki vo prodavnica",
        "66300 C118 p1 u0 00001/13 /1 Stoki vo prodavnica", "66401 D18 p1 u0 00001/13 /1 Vkalkiliran DDV",
        "66401 C18 p1 u0 00001/13 /1 Vkalkiliran DDV", "66900 D30 p1 u0 00001/13 /1 Razlika vo cena",
        "66900 C30 p1 u0 00001/13 /1 Razlika vo cena"}},
      {"ProfilZumRak: every store; stock on 31000 when the first line is in store 3",
       "ProfilZumRak",
       41,
       2,
       {sale(3, 1, 0, 0, 10)},
       "F",
       1,
       {"70100 D10 p1 u0 00001/13 /31 Stoki vo sklad", "31000 C10 p1 u0 00001/13 /31 Surovini vo sklad"}},
  });
  EXPECT_EQ(ctx.VidNalog, "F");
}

TEST_F(SalesPostingTest, ZumRakBillsAndPraxoConsignment) {
  Row b1 = sale(1, 1, 100.60, 18.30, 80.30);
  b1.broj = "00012/09";
  b1.datum = QDate(2013, 4, 2);
  Row b2 = b1;
  b2.prod = 100.40;
  b2.danok = 18.07;
  b2.fakt = 80.50;
  Row t10 = sale(1, 1, 100, 18, 80, 12, 10);
  Row k1 = sale(1, 3, 100.10, 18.018, 50);
  Row k2a = sale(1, 1, 100.50, 0, 50, 12, 1);
  Row k2b = sale(1, 1, 100.50, 0, 50, 12, 2);
  k2a.partner = k2b.partner = 58;  // posted under 57 with its own name
  runCases({
      {"KniziSmetki: rounding difference on 46903 with the number's value",
       "ProfilZumRak",
       47,
       1,
       {b1},
       "F",
       12,
       {"10201 D119 p1 u3 00012/09 /31 dneven promet", "74001 C101 p1 u0 00012/09 /31 Prihodi od proda`ba",
        "23001 C18 p1 u0 00012/09 /31 DDV obvrska", "10095 D119 p1 u3 00012/09 /31 preodna smetka",
        "10201 C119 p1 u3 00012/09 /31 dneven promet", "70100 D80 p1 u0 00012/09 /31 Stoki vo sklad",
        "66401 D18 p1 u0 00012/09 /2 Vkalkiliran DDV", "66900 D20 p1 u0 00012/09 /2 Razlika vo cena",
        "66300 C119 p1 u0 00012/09 /2 Stoki vo prodavnica", "46903 D1 p1 u0 12 /2 Usoglasuvawe nalog"}},
      {"KniziSmetki: rounding difference on 76904",
       "ProfilZumRak",
       47,
       1,
       {b2},
       "F",
       12,
       {"10201 D118 p1 u3 00012/09 /31 dneven promet", "74001 C100 p1 u0 00012/09 /31 Prihodi od proda`ba",
        "23001 C18 p1 u0 00012/09 /31 DDV obvrska", "10095 D118 p1 u3 00012/09 /31 preodna smetka",
        "10201 C118 p1 u3 00012/09 /31 dneven promet", "70100 D81 p1 u0 00012/09 /31 Stoki vo sklad",
        "66401 D18 p1 u0 00012/09 /2 Vkalkiliran DDV", "66900 D20 p1 u0 00012/09 /2 Razlika vo cena",
        "66300 C118 p1 u0 00012/09 /2 Stoki vo prodavnica", "76904 C1 p1 u0 00012/09 /2 Usloglasuvawe nalog"}},
      {"KniziSmetki: tariff 10 on 74000, 23000 and 664010",
       "ProfilZumRak",
       47,
       1,
       {t10},
       "F",
       1,
       {"10201 D118 p1 u3 00001/13 /31 dneven promet", "74000 C100 p1 u0 00001/13 /31 Prihodi od proda`ba",
        "23000 C18 p1 u0 00001/13 /31 DDV obvrska", "10095 D118 p1 u3 00001/13 /31 preodna smetka",
        "10201 C118 p1 u3 00001/13 /31 dneven promet", "70100 D80 p1 u0 00001/13 /31 Stoki vo sklad",
        "664010 D18 p1 u0 00001/13 /1 Vkalkiliran DDV", "66900 D20 p1 u0 00001/13 /1 Razlika vo cena",
        "66300 C118 p1 u0 00001/13 /1 Stoki vo prodavnica"}},
      {"KniziFakturaPraxo: customer, revenue and VAT that agree",
       "ProfilPraxo",
       42,
       1,
       {k1},
       "F",
       1,
       {"12000 D354 p25 u3 00001/13 /31 Kupuvac 25", "74001 C300 p1 u0 00001/13 /31 Prihodi od proda`ba",
        "23001 C54 p1 u0 00001/13 /31 DDV obvrska"}},
      {"KniziFakturaPraxo: the roundings of two tariffs on 46903",
       "ProfilPraxo",
       42,
       1,
       {k2a, k2b},
       "F",
       1,
       {"12000 D201 p57 u3 00001/13 /31 Kupuvac 58", "74001 C101 p1 u0 00001/13 /31 Prihodi od proda`ba",
        "74002 C101 p1 u0 00001/13 /31 Prihodi od proda`ba", "46903 D1 p1 u0 1 /1 Usoglasuvawe nalog"}},
  });
}

}  // namespace
