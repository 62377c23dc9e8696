// The shop postings: retail bills and cancelled bills, transfers between a
// warehouse and a shop and their returns, raw materials into a shop.
#include <gtest/gtest.h>

#include "posting_fixture.h"

using namespace dx;
using namespace dx::posting;
using posting_test::PostingTest;

namespace {

struct ShopCase {
  const char* name;
  const char* profil;
  int kind;
  std::vector<posting_test::Row> rows;    // the document
  std::vector<posting_test::Row> others;  // other documents, as they stand
  const char* vid;
  QStringList lines;
};

class ShopPostingTest : public PostingTest {
 protected:
  void runCases(const std::vector<ShopCase>& cases) {
    for (const ShopCase& c : cases) {
      SCOPED_TRACE(c.name);
      sql("DELETE FROM dMater");
      sql("DELETE FROM dNalog");
      ctx.profil = c.profil;
      ctx.vidDok = c.kind;
      ctx.VidNalog = "F";
      std::vector<Row> rows = c.rows;
      for (Row& r : rows) r.vid = c.kind;
      putAll(rows);
      putAll(c.others);
      ResultOf<RunOutcome> r = post({rows.front().broj});
      ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
      EXPECT_EQ(r.value.notes, QStringList());
      EXPECT_EQ(journal(c.vid, 1), c.lines);
      EXPECT_EQ(count(), c.lines.size());
    }
  }
  static Row item(double kol, double prod, double danok, double fakt, qint64 tarifa = 1, qint64 grupa = 5) {
    Row r;
    r.kol = kol;
    r.prod = prod;
    r.danok = danok;
    r.fakt = fakt;
    r.tarifa = tarifa;
    r.grupa = grupa;
    return r;
  }
  static Row receipt(double fakt, const QDate& datum = QDate(2013, 2, 1), const QString& broj = "00007/13") {
    Row r = item(5, 0, 0, fakt);
    r.vid = 1;
    r.broj = broj;
    r.datum = datum;
    return r;
  }
};

TEST_F(ShopPostingTest, RetailBillsAtTheLatestPurchasePrice) {
  Row taxed = item(2, 118, 5, 0, 1, 99);
  Row skipped100 = item(3, 50, 0, 0, 1, 100), skipped550 = item(3, 50, 0, 0, 1, 550);
  Row taken1001 = item(1, 10, 0, 0, 2, 1001);
  taken1001.procent = 0;
  taken1001.art = "B2";
  runCases({
      {"a bill, with the latest receipt of the article in the store",
       "ProfilOsnoven",
       51,
       {item(2, 118, 0, 0)},
       // an older receipt, one of another store, one after the bill: the latest counts
       {receipt(60, QDate(2013, 1, 5), "00005/13"), [] {
          Row r = receipt(10);
          r.mag = 2;
          return r;
        }(),
        receipt(70, QDate(2013, 5, 1))},
       "F",
       {"70100 D140 p1 u0 00001/13 /31 Stoki vo sklad", "66401 D36 p1 u0 00001/13 /31 Vkalkuliran DDV",
        "66900 D60 p1 u0 00001/13 /1 Razlika vo cena", "66300 C236 p1 u3 00001/13 /31 Stoka vo prodavnica"}},
      {"no receipt: half the retail price",
       "ProfilOsnoven",
       51,
       {item(2, 118, 0, 0)},
       {},
       "F",
       {"70100 D118 p1 u0 00001/13 /31 Stoki vo sklad", "66401 D36 p1 u0 00001/13 /31 Vkalkuliran DDV",
        "66900 D82 p1 u0 00001/13 /1 Razlika vo cena", "66300 C236 p1 u3 00001/13 /31 Stoka vo prodavnica"}},
      {"a cancelled bill: the same lines negated",
       "ProfilOsnoven",
       31,
       {item(2, 118, 0, 0)},
       {receipt(70, QDate(2013, 5, 1))},  // later than the cancelled bill, itself an incoming line
       "F",
       {"70100 D-140 p1 u0 00001/13 /31 Stoki vo sklad", "66401 D-36 p1 u0 00001/13 /31 Vkalkuliran DDV",
        "66900 D-60 p1 u0 00001/13 /1 Razlika vo cena", "66300 C-236 p1 u3 00001/13 /31 Stoka vo prodavnica"}},
      {"groups 100 to 1000 left out; matDanok balanced on 46903",
       "ProfilOsnoven",
       51,
       {taxed, skipped100, skipped550, taken1001},
       {},
       "F",
       {"70100 D123 p1 u0 00001/13 /31 Stoki vo sklad", "66401 D36 p1 u0 00001/13 /31 Vkalkuliran DDV",
        "66900 D87 p1 u0 00001/13 /1 Razlika vo cena", "66300 C256 p1 u3 00001/13 /31 Stoka vo prodavnica",
        "46903 D10 p1 u0 1 /1 Usoglasuvawe nalog"}},
  });
}

TEST_F(ShopPostingTest, TransfersBetweenWarehouseAndShop) {
  const std::vector<Row> ex = {item(10, 100, 18, 80, 1), item(5, 50.50, 2.53, 40, 2)};
  const QStringList to = {"66300 D1445 p1 u3 00001/13 /31 Stoka vo prodavnica",
                          "66000 C1000 p1 u0 00001/13 /31 Stoki vo sklad",
                          "66401 C180 p1 u0 00001/13 /31 Vkalkuliran DDV",
                          "66402 C13 p1 u0 00001/13 /31 Vkalkuliran DDV",
                          "66900 C253 p1 u0 00001/13 /1 Razlika vo cena",
                          "46903 D1 p1 u0 1 /1 Usoglasuvawe nalog"};
  runCases({
      {"warehouse to shop", "ProfilOsnoven", 55, ex, {}, "F", to},
      {"shop back to warehouse",
       "ProfilOsnoven",
       56,
       ex,
       {},
       "F",
       {"66300 D-1445 p1 u3 00001/13 /31 Stoka vo prodavnica", "66000 C-1000 p1 u0 00001/13 /31 Stoki vo sklad",
        "66401 C-180 p1 u0 00001/13 /31 Vkalkuliran DDV", "66402 C-13 p1 u0 00001/13 /31 Vkalkuliran DDV",
        "66900 C-253 p1 u0 00001/13 /1 Razlika vo cena", "76904 C1 p1 u0 00001/13 /1 Usloglasuvawe nalog"}},
      {"ProfilZumRak: a return posts as a transfer", "ProfilZumRak", 56, ex, {}, "F", to},
      {"tariff 12 on 664012; a group of 1000 with no cost",
       "ProfilOsnoven",
       55,
       {item(1, 100, 12, 0, 12, 1000)},
       {},
       "F",
       {"66300 D112 p1 u3 00001/13 /31 Stoka vo prodavnica", "664012 C12 p1 u0 00001/13 /31 Vkalkuliran DDV",
        "66900 C100 p1 u0 00001/13 /1 Razlika vo cena"}},
  });
}

TEST_F(ShopPostingTest, RawMaterialsIntoAShopUnderRazn) {
  Row a = item(10, 118, 0, 80, 1), b = item(4, 10.50, 0, 7, 2);
  b.procent = 5;
  Row odd = item(1, 10, 0, 5.60, 1);
  Row t10 = item(1, 118, 0, 100, 10);
  runCases({
      {"two tariffs, the source document on every line",
       "ProfilOsnoven",
       72,
       {a, b},
       {},
       "RAZN",
       {"66300 D1222 p1 u0 ORG-7 /31 Surovini vo sklad", "31000 C828 p1 u0 ORG-7 /31 Surovini vo sklad",
        "66401 C180 p1 u0 ORG-7 /31 DDV od nabavka", "66402 C2 p1 u0 ORG-7 /31 DDV od nabavka",
        "66900 C212 p1 u0 ORG-7 /31 Ralika vo cena"}},
      {"what the rounding leaves is balanced",
       "ProfilOsnoven",
       72,
       {odd},
       {},
       "RAZN",
       {"66300 D10 p1 u0 ORG-7 /31 Surovini vo sklad", "31000 C6 p1 u0 ORG-7 /31 Surovini vo sklad",
        "66401 C2 p1 u0 ORG-7 /31 DDV od nabavka", "66900 C3 p1 u0 ORG-7 /31 Ralika vo cena",
        "46903 D1 p1 u0 1 /1 Usoglasuvawe nalog"}},
      {"tariff 10 on 66400",
       "ProfilOsnoven",
       72,
       {t10},
       {},
       "RAZN",
       {"66300 D118 p1 u0 ORG-7 /31 Surovini vo sklad", "31000 C100 p1 u0 ORG-7 /31 Surovini vo sklad",
        "66400 C18 p1 u0 ORG-7 /31 DDV od nabavka"}},
  });
  EXPECT_EQ(ctx.VidNalog, "RAZN");  // kept for the rest of the run

  // A sale value of 0 writes nothing, whatever the cost; the run names it.
  sql("DELETE FROM dMater");
  sql("DELETE FROM dNalog");
  Row nothing = item(3, 0, 0, 40, 1);
  nothing.vid = 72;
  put(nothing);
  ResultOf<RunOutcome> r = post({"00001/13"});
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.notes, QStringList{"00001/13 - nema iznosi za knizenje"});
  EXPECT_EQ(count(), 0);
}

}  // namespace
