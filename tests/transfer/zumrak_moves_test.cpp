// The ZumRak requisition and transfer workbooks: the lines they write, the
// kinds of a transfer's two sides, what they pass over, and the stop on a
// missing article before anything of its document is written.
#include <QDate>

#include "common/core/db/transaction.h"
#include "transfer/core/zumrak_moves.h"
#include "zumrak_moves_fixture.h"

namespace zumrak_test {

using namespace dx;
using namespace dx::transfer;

namespace {

// A requisition row: A date, B number, C store, D article, E name, F
// quantity, G price, H rate.
void req(Sheet& s, int row, const QString& b, const QString& d = "1001", const QString& f = "2",
         const QString& g = "100", const QString& h = "18", const QString& c = "M01") {
  s.row(row, {"20-05-2013", b, c, d, "Ime " + d, f, g, h});
}
// A transfer row: A date, B number, C from, D to, E article, F name, G
// quantity, H sale price with VAT, I purchase price, J rate.
void tr(Sheet& s, int row, const QString& b, const QString& c, const QString& d, const QString& e = "1001",
        const QString& g = "3", const QString& h = "118", const QString& i = "80", const QString& j = "18") {
  s.row(row, {"21-05-2013", b, c, d, e, "Ime " + e, g, h, i, j});
}

}  // namespace

TEST_F(ZumRakTest, RequisitionLinesNumberedPerDocument) {
  storedLine(4, 53, "00009/13");
  Sheet s;
  req(s, 2, "7");
  req(s, 3, "7", "1002", "-1.5", "40", "17.6");
  req(s, 4, "00007", "1003", "1", "10", "10");
  req(s, 5, "8", "1001", "4", "50", "5", "M02");
  req(s, 6, "8");
  req(s, 7, "9");  // exists as kind 53 in another store
  req(s, 9, "10");  // after the empty B of row 8
  StockImport& run = cx(s);
  const Result r = importZumRakRequisitions(run);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_TRUE(run.leftOut.empty()) << leftOut().join("\n").toStdString();
  EXPECT_EQ(run.notes, QStringList{"Dokumenti koi vekje postojat i ne se prevzemeni povtorno: 1"});
  EXPECT_EQ(rows("SELECT matMagacin, matVidDok, matBrojDok, matStavka, matPartner, matPatnik, matArtikal, matEdm, "
                 "matGrupa, matKolicina, matFaktCena, matTarifa, matProcent, matDanok, matProdazna, matDeviza, "
                 "matOrgDokum, matDatum, matDospeva FROM dMater WHERE matMagacin <> 4 "
                 "ORDER BY matBrojDok, matStavka"),
            (QStringList{"1|53|00007/13|1|1|1|1001|kg|3|2|1000000|1|18|180000|0|MKD|7|2013-05-20|2013-05-20",
                         "1|53|00007/13|2|1|1|1002|kom|4|-1.5|400000|1|18|72000|0|MKD|7|2013-05-20|2013-05-20",
                         "1|53|00007/13|3|1|1|1003|lit|5|1|100000|2|5|5000|0|MKD|00007|2013-05-20|2013-05-20",
                         "2|53|00008/13|1|1|2|1001|kg|3|4|500000|2|5|25000|0|MKD|8|2013-05-20|2013-05-20",
                         "1|53|00008/13|2|1|1|1001|kg|3|2|1000000|1|18|180000|0|MKD|8|2013-05-20|2013-05-20"}));
}

TEST(ZumRakTransferKinds, ShopsAreStoresTwoAndFive) {
  struct Case {
    int giving, receiving, issue, receipt;
  };
  for (const Case& c : std::vector<Case>{{3, 4, 45, 5}, {1, 5, 55, 15}, {1, 2, 55, 15}, {2, 5, 56, 16},
                                         {5, 3, 56, 16}, {10, 12, 45, 5}}) {
    const TransferKinds k = transferKinds(c.giving, c.receiving);
    EXPECT_EQ(k.issue, c.issue) << c.giving << " -> " << c.receiving;
    EXPECT_EQ(k.receipt, c.receipt) << c.giving << " -> " << c.receiving;
  }
}

TEST_F(ZumRakTest, TransferRowsWriteBothSidesTogether) {
  storedLine(9, 56, "00020/13");
  Sheet s;
  tr(s, 2, "20", "M003", "M004");  // exists among the issues
  tr(s, 3, "1234567", "M001", "M005", "1001", "-3");
  tr(s, 4, "1234567", "M001", "M005", "1002", "2", "105", "60", "5");
  tr(s, 5, "21", "M003", "M004", "1003", "1", "50", "30", "0");
  StockImport& run = cx(s);
  const Result r = importZumRakTransfers(run);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_TRUE(run.leftOut.empty()) << leftOut().join("\n").toStdString();
  EXPECT_EQ(count("dMater", "matMagacin <> 9"), 6);
  EXPECT_EQ(rows("SELECT matMagacin, matVidDok, matBrojDok, matStavka, matPatnik, matPartner, matArtikal, "
                 "matKolicina, matFaktCena, matProdazna, matDanok, matTarifa, matProcent, matOrgDokum FROM dMater "
                 "WHERE matMagacin <> 9 ORDER BY matBrojDok, matStavka, matVidDok"),
            (QStringList{"4|5|00021/13|1|4|1|1003|1|300000|500000|0|3|0|21",
                         "3|45|00021/13|1|3|1|1003|1|300000|500000|0|3|0|21",
                         "5|15|34567/13|1|5|1|1001|3|800000|1000000|180000|1|18|1234567",
                         "1|55|34567/13|1|1|1|1001|3|800000|1000000|180000|1|18|1234567",
                         "5|15|34567/13|2|5|1|1002|2|600000|1000000|50000|2|5|1234567",
                         "1|55|34567/13|2|1|1|1002|2|600000|1000000|50000|2|5|1234567"}));
}

TEST_F(ZumRakTest, MovesStopOnAMissingArticleAndLeaveBadDocumentsOut) {
  lockMonth(2013, 4);
  Sheet s;
  tr(s, 2, "30", "M001", "M003");
  tr(s, 3, "31", "M001", "M003");
  tr(s, 4, "31", "M001", "M003", "1002", "tri");
  s.set(5, 'A', "10-04-2013").set(5, 'B', "32").set(5, 'C', "M001").set(5, 'D', "M003");
  s.set(5, 'E', "1001").set(5, 'G', "1").set(5, 'H', "10").set(5, 'I', "5").set(5, 'J', "18");
  tr(s, 6, "33", "M002", "M003");
  tr(s, 7, "33", "M002", "M003", "ABC-777");
  tr(s, 8, "34", "M001", "M003");
  StockImport& run = cx(s);
  ASSERT_TRUE(importZumRakTransfers(run));
  ASSERT_TRUE(run.stop);
  EXPECT_EQ(*run.stop, "Fali Artikal: ABC-777 - Ime ABC-777\r\n   vo dokument: 2 - 56 - 00033/13");
  EXPECT_EQ(rows("SELECT DISTINCT matBrojDok FROM dMater"), QStringList{"00030/13"});
  EXPECT_EQ(leftOut(), (QStringList{"4: kolona G (tri): ne e broj - dokument 45 / 00031/13 ne e prevzemen",
                                    "5: kolona A (10-04-2013): Toj Period ( Mesec/Godina ) e zabranet za knizenje !!! - "
                                    "dokument 45 / 00032/13 ne e prevzemen"}));

  // The requisitions stop the same way, with their kind in the message.
  Sheet q;
  req(q, 2, "5");
  req(q, 3, "5", "NEMA");
  StockImport& rq = cx(q);
  ASSERT_TRUE(importZumRakRequisitions(rq));
  ASSERT_TRUE(rq.stop);
  EXPECT_EQ(*rq.stop, "Fali Artikal: NEMA - Ime NEMA\r\n   vo dokument: 1 - 53 - 00005/13");
  EXPECT_EQ(count("dMater", "matVidDok = 53"), 0);

  setLevel(1);
  EXPECT_TRUE(importZumRakRequisitions(cx(q)).isRefused());
  EXPECT_TRUE(importZumRakTransfers(cx(s)).isRefused());
}

}  // namespace zumrak_test

namespace zumrak_test {

// The sections run as steps of the ZumRak run, in its order: a stop in the
// receipts leaves the later requisitions and transfers unrun.
TEST_F(ZumRakTest, StepsOfTheRunInTheirOrder) {
  Sheet s;
  s.row(2, {"15-03-2013", "12", "M01", "777", "Nepoznat", "15-04-2013", "1001", "Ime", "1", "", "MKD", "10", "18"});
  KindBoxes boxes;
  for (KindBox b : {KindBox::MaterVlezDoma, KindBox::Trebuvanja, KindBox::Prenosnici}) boxes.set(b, true);
  StockImport& run = cx(s);
  ASSERT_TRUE(runZumRak(run, boxes));
  ASSERT_TRUE(run.stop);
  EXPECT_TRUE(run.stop->startsWith("Fali DELOVEN PARTNER: 777 Nepoznat")) << run.stop->toStdString();
  EXPECT_EQ(count("dMater"), 0);
  // The document boxes stay ticked.
  EXPECT_TRUE(boxes[KindBox::MaterVlezDoma] && boxes[KindBox::Trebuvanja] && boxes[KindBox::Prenosnici]);

  // The requisitions' box alone runs their step.
  Sheet q;
  req(q, 2, "5");
  KindBoxes only;
  only.set(KindBox::Trebuvanja, true);
  ASSERT_TRUE(runZumRak(cx(q), only));
  EXPECT_EQ(count("dMater", "matVidDok = 53"), 1);
}

}  // namespace zumrak_test

namespace zumrak_test {

// A section of more documents than one batch holds: committed in batches,
// every document written, nothing left open, and a stop after a committed
// batch keeps the batches before it.
TEST_F(ZumRakTest, ManyDocumentsAreCommittedInBatches) {
  Sheet s;
  for (int i = 0; i < 450; ++i) req(s, 2 + i, QString::number(100 + i));
  req(s, 452, "999", "NEMA");
  StockImport& run = cx(s);
  ASSERT_TRUE(importZumRakRequisitions(run));
  ASSERT_TRUE(run.stop);
  EXPECT_EQ(count("dMater", "matVidDok = 53"), 450);
  EXPECT_EQ(dx::Transaction::depth(dx::bazaFirma().connectionName()), 0);
}

}  // namespace zumrak_test
