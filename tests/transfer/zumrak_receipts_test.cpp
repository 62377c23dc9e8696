// The ZumRak receipt workbook: the receipt lines it writes, what it passes
// over, the rows it leaves out with their documents, the stop on a missing
// code, and its dependent costs with the receipt VAT spread by value.
#include <QDate>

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
  ResultOf<RowCosts> rc = readRowCosts(s, 2);
  ASSERT_TRUE(rc) << rc.message().toStdString();
  EXPECT_EQ(rc.value.aa, Money::fromDenars(54));
  const CostPlan plan = planCosts(rc.value);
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
    ResultOf<RowCosts> r = readRowCosts(t, 2);
    ASSERT_TRUE(r) << c.what;
    const CostPlan p = planCosts(r.value);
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
  ResultOf<RowCosts> b = readRowCosts(bad, 2);
  ASSERT_FALSE(b);
  EXPECT_EQ(b.message(), "kolona AH = 'sto': ne e broj");
}

TEST_F(ZumRakTest, ReceiptLinesDomesticAndImport) {
  Sheet s;
  receipt(s, 2, {.b = "12"});
  receipt(s, 3, {.b = "12", .g = "1002", .i = "5", .l = "40", .m = "5", .o = ""});
  receipt(s, 4, {.b = "123456", .c = "M0012", .d = "0", .l = "123", .k = "EUR", .j = "2", .p = "61.5"});
  receipt(s, 5, {.b = "13", .d = "0", .g = "1003"});
  ResultOf<ZrReport> r = importReceipts(cx(), s);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_FALSE(r.value.stop);
  EXPECT_TRUE(r.value.failures.empty()) << failureRows(r.value).join("\n").toStdString();
  EXPECT_EQ(r.value.documents, 3);
  EXPECT_EQ(r.value.lines, 4);
  EXPECT_EQ(rows(kLineCols),
            (QStringList{"1|1|00012/13|1|100|1|1001|kg|3|10|200000|36000|1|18|MKD|0|0|12",
                         "1|1|00012/13|2|100|1|1002|kom|4|5|400000|0|2|5|MKD|0|0|12",
                         "1|1|00013/13|1|1|1|1003|lit|5|10|200000|0|1|18|MKD|0|0|13",
                         "1|2|23456/13|1|1|1|1001|kg|3|10|1230000|0|1|18|EUR|20000|61.5|123456"}));
  EXPECT_EQ(rows("SELECT DISTINCT matDatum, matOrgDatum, matDospeva, matVidNalog, matBrojNalog FROM dMater"),
            QStringList{"2013-03-15|2013-03-15|2013-04-15||0"});
  // A second run writes nothing: every number is found.
  ResultOf<ZrReport> again = importReceipts(cx(), s);
  ASSERT_TRUE(again);
  EXPECT_EQ(again.value.documents, 0);
  EXPECT_EQ(again.value.skipped, 3);
  EXPECT_EQ(count("dMater"), 4);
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
      {{.i = "deset"}, "kolona I = 'deset': ne e broj"},
      {{.a = "31-02-2013"}, "kolona A = '31-02-2013': ne e datum"},
      {{.k = "EUR", .j = "1", .p = "0"}, "kolona P = '0': kursot mora da e pogolem od 0"},
      {{.c = "M"}, "kolona C = 'M': nema broj na magacin vo znacite 2 do 4"},
      {{.g = "1234567890123456"}, "kolona G = '1234567890123456': sifrata e podolga od 15 znaci"},
      {{.a = "15-02-2013"}, "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!"},
  };
  int row = 3;
  QStringList expected;
  for (const Bad& b : bad) {
    Rec good{.b = QString::number(20 + row)};
    Rec wrong = b.rec;
    wrong.b = good.b;
    receipt(s, row, good);
    receipt(s, row + 1, wrong);
    expected << QString("%1: %2").arg(wrong.a == "15-02-2013" ? row : row + 1).arg(b.reason);
    row += 2;
  }
  receipt(s, row, {.b = "99"});
  // Rows of one receipt apart in the sheet.
  receipt(s, row + 1, {.b = "98"});
  receipt(s, row + 2, {.b = "99"});
  ResultOf<ZrReport> r = importReceipts(cx(), s);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_EQ(r.value.skipped, 1);
  EXPECT_EQ(r.value.documents, 1);
  EXPECT_EQ(rows("SELECT matBrojDok FROM dMater WHERE matMagacin = 1"), QStringList{"00098/13"});
  const QStringList got = failureRows(r.value);
  ASSERT_EQ(got.size(), static_cast<int>(bad.size()) + 1) << got.join("\n").toStdString();
  for (int i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(got.at(i).startsWith(expected.at(i).section(':', 0, 0) + ":")) << got.at(i).toStdString();
    EXPECT_TRUE(got.at(i).endsWith(expected.at(i).section(": ", 1))) << got.at(i).toStdString();
  }
  EXPECT_TRUE(got.last().contains("00099/13")) << got.last().toStdString();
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
    ResultOf<ZrReport> r = importReceipts(cx(), s);
    ASSERT_TRUE(r) << r.message().toStdString();
    ASSERT_TRUE(r.value.stop);
    EXPECT_EQ(r.value.stop->row, 5);
    EXPECT_EQ(r.value.stop->text, c.text);
    // The first receipt stays, nothing of the stopped one, no costs.
    EXPECT_EQ(rows("SELECT DISTINCT matBrojDok FROM dMater"), QStringList{"00012/13"});
    EXPECT_EQ(count("dTrosoci"), 0);
  }
}

TEST_F(ZumRakTest, ReceiptNeedsTheImportRight) {
  setLevel(1);
  Sheet s;
  receipt(s, 2, {.b = "12"});
  ResultOf<ZrReport> r = importReceipts(cx(), s);
  ASSERT_TRUE(r.isRefused());
  EXPECT_EQ(r.message(), kMsgNoRightImport);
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
  ResultOf<ZrReport> r = importReceipts(cx(), s);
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
            (QStringList{"00012/13|1|27000", "00012/13|2|54000", "00030/13|1|0", "00031/13|1|70000", "00032/13|1|36000"}));
  const QStringList f = failureRows(r.value);
  ASSERT_EQ(f.size(), 2) << f.join("\n").toStdString();
  EXPECT_EQ(f[0], "3: troskovite na priemot 00012/13 se veke prevzemeni od redot 2; ovie ne se prevzemeni");
  EXPECT_EQ(f[1],
            "6: DDV na priemot 1 - 1 - 00032/13 ne e raspredelen po stavkite: vrednosta na priemot ili kolicina na "
            "stavka e 0");
}

TEST_F(ZumRakTest, CostsRefusedForALockedReceipt) {
  storedLine(1, 1, "00040/13", "2013-02-10");
  lockMonth(2013, 2);
  Sheet s;
  receipt(s, 2, {.b = "40", .a = "10-02-2013"});
  group(s, 2, 1, "600", "Z1", "50", "22000");
  ResultOf<ZrReport> r = importReceipts(cx(), s);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_EQ(count("dTrosoci"), 0);
  const QStringList f = failureRows(r.value);
  ASSERT_EQ(f.size(), 1);
  EXPECT_TRUE(f[0].startsWith("2: troskovite na priemot 1 - 1 - 00040/13 ne se prevzemeni: ")) << f[0].toStdString();
}

}  // namespace zumrak_test
