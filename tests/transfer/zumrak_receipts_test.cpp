// The ZumRak receipt workbook: the receipt lines it writes, what it passes
// over, the rows it leaves out with their documents, the stop on a missing
// code, and its dependent costs with the receipt VAT spread by value.
#include <QDate>

#include "access/core/locks.h"
#include "transfer/core/zumrak_costs.h"
#include "transfer/core/zumrak_receipts.h"
#include "zumrak_moves_fixture.h"

namespace zumrak_test {

using namespace dx;
using namespace dx::transfer;

namespace {

struct Rec {
  QString b, c = "M01", d = "100", g = "1001", i = "10", l = "20", m = "18", o = "D", k = "MKD", j = "", p = "";
  QString a = "15-03-2013", f = "15-04-2013";
};

void receipt(Sheet& s, int row, const Rec& r) {
  s.row(row, {r.a, r.b, r.c, r.d, "Dobavuvac " + r.d, r.f, r.g, "Ime " + r.g, r.i, r.j, r.k, r.l, r.m, "", r.o, r.p});
}

// Cost group g of a row: partner, document, amount, code.
void group(Sheet& s, int row, int g, const QString& partner, const QString& doc, const QString& amount,
           const QString& code) {
  const int c = costGroupColumn(g);
  s.set(row, c, partner).set(row, c + 2, doc).set(row, c + 3, amount).set(row, c + 6, code);
}

// The worked example's groups on a row.
void exampleCosts(Sheet& s, int row) {
  group(s, row, 1, "500", "F1", "300", "22000");
  group(s, row, 2, "", "", "54", "13100");
  group(s, row, 3, "600", "T7", "118", "22000");
  group(s, row, 4, "600", "T7", "18", "13000");
}

const char* kLineCols =
    "SELECT matMagacin, matVidDok, matBrojDok, matStavka, matPartner, matPatnik, matArtikal, matEdm, matGrupa, "
    "matKolicina, matFaktCena, matDanok, matTarifa, matProcent, matDeviza, matDevCena, matDevKurs, matOrgDokum "
    "FROM dMater ORDER BY matBrojDok, matMagacin, matVidDok, matStavka";

}  // namespace

TEST(ZumRakCostPlan, TheWorkedExampleAndItsVariants) {
  Sheet s;
  exampleCosts(s, 2);
  SheetRow in(s, 2);
  const RowCosts rc = readRowCosts(in);
  ASSERT_TRUE(in.ok());
  EXPECT_EQ(rc.aa, Money::fromDenars(54));
  const CostPlan plan = planCosts(rc);
  const std::vector<CostEntry> w = plan.written();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].vidTrosok, 1);
  EXPECT_EQ(w[0].partner, 500);
  EXPECT_EQ(w[0].document, "F1");
  EXPECT_EQ(w[0].amount, Money::fromDenars(246));
  EXPECT_EQ(w[0].vat, Money());
  EXPECT_EQ(w[1].vidTrosok, 2);
  EXPECT_EQ(w[1].amount, Money::fromDenars(100));
  EXPECT_EQ(w[1].vat, Money::fromDenars(18));
  EXPECT_EQ(plan.total, Money::fromDenars(346));
  EXPECT_EQ(plan.receiptVat, Money::fromDenars(54));
  EXPECT_EQ(plan.aaExcess, Money());
  const std::optional<std::vector<Money>> vat =
      spreadReceiptVat(plan.receiptVat, {{10, Money::fromDenars(20)}, {5, Money::fromDenars(40)}});
  ASSERT_TRUE(vat);
  EXPECT_EQ(*vat, (std::vector<Money>{Money::fromRaw(27000), Money::fromRaw(54000)}));

  struct Case {
    const char* what;
    std::function<void(Sheet&)> groups;
    std::vector<qint64> amounts;  // the written entries' amounts in denars
    qint64 receiptVat, excess;
  };
  const std::vector<Case> cases{
      {"AA above the receipt VAT: the excess comes off entry 1 too",
       [](Sheet& t) {
         group(t, 2, 1, "500", "F1", "300", "22000");
         group(t, 2, 2, "", "", "200", "9999");
         group(t, 2, 3, "", "", "54", "13100");
       },
       {100},
       54,
       146},
      {"two receipt VAT groups; AA not above their sum",
       [](Sheet& t) {
         group(t, 2, 1, "500", "F1", "300", "22000");
         group(t, 2, 2, "", "", "54", "13100");
         group(t, 2, 3, "", "", "6", "16100");
       },
       {240},
       60,
       0},
      {"2205 is a cost document, 22 and 2 are not",
       [](Sheet& t) {
         group(t, 2, 1, "500", "F1", "10", "2205");
         group(t, 2, 3, "600", "F2", "20", "22");
         group(t, 2, 4, "600", "F3", "30", "2");
       },
       {10},
       0,
       0},
      {"a long document is kept to ten characters and its VAT does not match",
       [](Sheet& t) {
         group(t, 2, 1, "500", "F123456789AB", "100", "22000");
         group(t, 2, 3, "500", "F123456789AB", "18", "13000");
       },
       {100},
       0,
       0},
      {"a cost whose VAT is its whole amount is not written",
       [](Sheet& t) {
         group(t, 2, 1, "500", "F1", "100", "22000");
         group(t, 2, 3, "600", "T7", "18", "22000");
         group(t, 2, 4, "600", "T7", "18", "16000");
       },
       {100},
       0,
       0},
  };
  for (const Case& c : cases) {
    Sheet t;
    c.groups(t);
    SheetRow tin(t, 2);
    const RowCosts r = readRowCosts(tin);
    ASSERT_TRUE(tin.ok()) << c.what;
    const CostPlan p = planCosts(r);
    std::vector<qint64> got;
    for (const CostEntry& e : p.written()) got.push_back(e.amount.wholeDenars());
    EXPECT_EQ(got, c.amounts) << c.what;
    EXPECT_EQ(p.receiptVat, Money::fromDenars(c.receiptVat)) << c.what;
    EXPECT_EQ(p.aaExcess, Money::fromDenars(c.excess)) << c.what;
  }
  // Nothing to share by: a total of 0 or a line of quantity 0.
  EXPECT_FALSE(spreadReceiptVat(Money::fromDenars(54), {{0, Money::fromDenars(20)}, {5, Money::fromDenars(40)}}));
  EXPECT_FALSE(spreadReceiptVat(Money::fromDenars(54), {{10, Money()}}));
  // A role group without an amount names its cell.
  Sheet bad;
  group(bad, 2, 3, "500", "F1", "sto", "22000");
  SheetRow bin(bad, 2);
  readRowCosts(bin);
  ASSERT_EQ(bin.faults().size(), 1u);
  EXPECT_EQ(bin.faults()[0].line(), "kolona AH (sto): ne e broj");
}

TEST_F(ZumRakTest, ReceiptLinesDomesticAndImport) {
  Sheet s;
  receipt(s, 2, {.b = "12"});
  receipt(s, 3, {.b = "12", .g = "1002", .i = "5", .l = "40", .m = "5", .o = ""});
  receipt(s, 4, {.b = "123456", .c = "M0012", .d = "0", .l = "123", .k = "EUR", .j = "2", .p = "61.5"});
  receipt(s, 5, {.b = "13", .d = "0", .g = "1003"});
  StockImport& run = cx(s);
  const Result r = importZumRakReceipts(run);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_FALSE(run.stop);
  EXPECT_TRUE(run.leftOut.empty()) << leftOut().join("\n").toStdString();
  EXPECT_EQ(rows(kLineCols),
            (QStringList{"1|1|00012/13|1|100|1|1001|kg|3|10|200000|36000|1|18|MKD|0|0|12",
                         "1|1|00012/13|2|100|1|1002|kom|4|5|400000|0|2|5|MKD|0|0|12",
                         "1|1|00013/13|1|1|1|1003|lit|5|10|200000|0|1|18|MKD|0|0|13",
                         "1|2|23456/13|1|1|1|1001|kg|3|10|1230000|0|1|18|EUR|20000|61.5|123456"}));
  EXPECT_EQ(rows("SELECT DISTINCT matDatum, matOrgDatum, matDospeva, matVidNalog, matBrojNalog FROM dMater"),
            QStringList{"2013-03-15|2013-03-15|2013-04-15||0"});
  // A second run writes nothing: every number is found.
  StockImport& again = cx(s);
  ASSERT_TRUE(importZumRakReceipts(again));
  EXPECT_EQ(count("dMater"), 4);
  EXPECT_EQ(again.notes, QStringList{"Dokumenti koi vekje postojat i ne se prevzemeni povtorno: 3"});
}

TEST_F(ZumRakTest, ReceiptsPassOverExistingNumbersAndLeaveBadDocumentsOut) {
  storedLine(7, 2, "00012/13");
  lockMonth(2013, 2);
  Sheet s;
  receipt(s, 2, {.b = "12", .k = "EUR", .j = "1", .p = "61.5"});  // exists as kind 2 in store 7
  struct Bad {
    Rec rec;
    const char* reason;
  };
  const std::vector<Bad> bad{
      {{.i = "deset"}, "kolona I (deset): ne e broj"},
      {{.a = "31-02-2013"}, "kolona A (31-02-2013): ne e datum"},
      {{.k = "EUR", .j = "1", .p = "0"}, "kolona P (0): kursot mora da bide pogolem od 0"},
      {{.c = "M"}, "kolona C (M): znacite 2 do 4 ne se broj na magacin"},
      {{.d = "abc"}, "kolona D (abc): sifrata ne e cel broj"},
      {{.a = "15-02-2013"}, "kolona A (15-02-2013): Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!"},
  };
  int row = 3;
  QStringList expected;
  for (const Bad& b : bad) {
    Rec good{.b = QString::number(20 + row)};
    Rec wrong = b.rec;
    wrong.b = good.b;
    receipt(s, row, good);
    receipt(s, row + 1, wrong);
    expected << QString("%1: %2 - dokument 1 / 000%3/13 ne e prevzemen").arg(row + 1).arg(b.reason, good.b);
    row += 2;
  }
  receipt(s, row, {.b = "99"});
  ASSERT_TRUE(importZumRakReceipts(cx(s)));
  EXPECT_EQ(rows("SELECT matBrojDok FROM dMater WHERE matMagacin = 1"), QStringList{"00099/13"});
  EXPECT_EQ(leftOut(), expected);
}

TEST_F(ZumRakTest, ReceiptStopsOnAMissingCodeBeforeItsDocument) {
  struct Case {
    Rec missing;
    QString text;
  };
  const std::vector<Case> cases{
      {{.d = "777"}, "Fali DELOVEN PARTNER: 777 Dobavuvac 777\r\n   vo dokument: 1 - 1 - 00013/13"},
      {{.g = "9999"}, "Fali ARTIKAL: Ime 9999   vo dokument: 1 - 1 - 00013/13"},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM dMater");
    Sheet s;
    receipt(s, 2, {.b = "12"});
    exampleCosts(s, 2);
    receipt(s, 3, {.b = "13"});
    receipt(s, 4, {.b = "13", .g = "1002"});
    Rec m = c.missing;
    m.b = "13";
    receipt(s, 5, m);
    receipt(s, 6, {.b = "14"});
    StockImport& run = cx(s);
    ASSERT_TRUE(importZumRakReceipts(run));
    ASSERT_TRUE(run.stop);
    EXPECT_EQ(*run.stop, c.text);
    // The first receipt stays, nothing of the stopped one, no costs.
    EXPECT_EQ(rows("SELECT DISTINCT matBrojDok FROM dMater"), QStringList{"00012/13"});
    EXPECT_EQ(count("dTrosoci"), 0);
  }
}

TEST_F(ZumRakTest, ReceiptsRefuseASheetOfAnotherLayoutAndALowRight) {
  Sheet other;
  other.row(2, {"Sifra", "Naziv", "M01"});
  const Result r = importZumRakReceipts(cx(other));
  ASSERT_TRUE(r.isRefused());
  EXPECT_TRUE(r.message().contains("ne e vo rasporedot za \"1 - Fakturi od doma{en dobav. i od Uvoz\": vo red 2 "
                                   "kolonata A nema datum"))
      << r.message().toStdString();
  setLevel(1);
  Sheet s;
  receipt(s, 2, {.b = "12"});
  const Result low = importZumRakReceipts(cx(s));
  ASSERT_TRUE(low.isRefused());
  EXPECT_EQ(low.message(), kMsgNoRightImport);
  EXPECT_EQ(count("dMater"), 0);
}

TEST_F(ZumRakTest, CostsOfTheWorkedExampleAndTheVatSpread) {
  Sheet s;
  receipt(s, 2, {.b = "12", .i = "10", .l = "20"});
  exampleCosts(s, 2);
  receipt(s, 3, {.b = "12", .g = "1002", .i = "5", .l = "40"});
  exampleCosts(s, 3);  // the same receipt's costs again: taken once
  // A receipt stored before without costs gets them now.
  storedLine(1, 1, "00030/13");
  receipt(s, 4, {.b = "30"});
  group(s, 4, 1, "600", "Z1", "50", "22000");
  // One stored before with costs keeps its lines as they are.
  storedLine(1, 1, "00031/13");
  sql("INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsIznos) "
      "VALUES (1, 1, '00031/13', 1, 10000)");
  sql("UPDATE dMater SET matDanok = 70000 WHERE matBrojDok = '00031/13'");
  receipt(s, 5, {.b = "31"});
  group(s, 5, 1, "600", "Z2", "50", "22000");
  group(s, 5, 2, "", "", "9", "13100");
  // A receipt with a line of quantity 0: costs written, no spread.
  receipt(s, 6, {.b = "32", .i = "0"});
  group(s, 6, 1, "600", "Z3", "70", "22000");
  group(s, 6, 2, "", "", "5", "13100");
  // Costs of a receipt the receipt pass left out are left out too.
  receipt(s, 7, {.b = "33", .l = "dvaeset"});
  group(s, 7, 1, "600", "Z4", "70", "22000");
  StockImport& run = cx(s);
  const Result r = importZumRakReceipts(run);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_EQ(rows("SELECT trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsPartner, trsDokument, trsIznos, "
                 "trsDanok, trsDatum, trsDospeva FROM dTrosoci WHERE trsBrojPriem <> '00031/13' "
                 "ORDER BY trsBrojPriem, trsVidTrosok"),
            (QStringList{"1|1|00012/13|1|500|F1|2460000|0|2013-03-15|2013-04-15",
                         "1|1|00012/13|2|600|T7|1000000|180000|2013-03-15|2013-04-15",
                         "1|1|00030/13|1|600|Z1|500000|0|2013-03-15|2013-04-15",
                         "1|1|00032/13|1|600|Z3|650000|0|2013-03-15|2013-04-15"}));
  EXPECT_EQ(count("dTrosoci", "trsBrojPriem = '00031/13'"), 1);
  EXPECT_EQ(rows("SELECT matBrojDok, matStavka, matDanok FROM dMater ORDER BY matBrojDok, matStavka"),
            (QStringList{"00012/13|1|27000", "00012/13|2|54000", "00030/13|1|0", "00031/13|1|70000",
                         "00032/13|1|36000"}));
  EXPECT_EQ(leftOut(),
            (QStringList{"7: kolona L (dvaeset): ne e broj - dokument 1 / 00033/13 ne e prevzemen",
                         "3: kolona Q (500): troskovite na priemot se veke prevzemeni od redot 2 - dokument 1 / "
                         "00012/13: troskovite ne se prevzemeni",
                         "7: kolona B (33): priemot nema stavki - dokument 1 / 00033/13: troskovite ne se prevzemeni"}));
  EXPECT_TRUE(run.notes.contains("DDV na priemot dokument 1 / 00032/13 ne e raspredelen po stavkite: vrednosta na "
                                 "priemot ili kolicinata na stavka e 0"))
      << run.notes.join("\n").toStdString();
}

TEST_F(ZumRakTest, CostsRefusedForALockedReceipt) {
  storedLine(1, 1, "00040/13", "2013-02-10");
  lockMonth(2013, 2);
  Sheet s;
  receipt(s, 2, {.b = "40", .a = "10-02-2013"});
  group(s, 2, 1, "600", "Z1", "50", "22000");
  StockImport& run = cx(s);
  ASSERT_TRUE(importZumRakReceipts(run));
  EXPECT_EQ(count("dTrosoci"), 0);
  ASSERT_EQ(run.leftOut.size(), 1u);
  EXPECT_EQ(run.leftOut[0].document, "dokument 1 / 00040/13: troskovite ne se prevzemeni");
  EXPECT_EQ(run.leftOut[0].why, QString::fromLatin1(access::kMsgPeriodLocked));
}

}  // namespace zumrak_test
