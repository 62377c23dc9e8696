// The distribution of posted lines by calculation unit: cash rows matched by
// the first eight characters of the document under their desk's kind,
// invoice rows by the whole number, titles in rows 1 to 7, the end from row
// 8 on, an unknown cash book reported, a locked month, and the right.
#include <QDate>

#include "cashbook_fixture.h"
#include "transfer/core/cashbook_distribution.h"

namespace cashbook_test {

using namespace dx;
using namespace dx::transfer;
using namespace dx::workbook;

using UnitDistributionTest = CashbookTest;

namespace {

void line(const QString& vid, qint64 broj, qint64 stavka, const QString& dokument, QDate datum = QDate(2013, 3, 15)) {
  QSqlQuery q = exec(bazaFirma(),
                     "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPatnik, nalDokument, "
                     "nalDatIzd) VALUES (?, ?, ?, ?, '10201', 0, ?, ?)",
                     {vid, broj, stavka, datum, dokument, datum});
  EXPECT_FALSE(q.lastError().isValid());
}

}  // namespace

TEST_F(UnitDistributionTest, OutputRowsGiveTheirLinesTheUnit) {
  chart();
  line("BK", 1, 1, "00123/KP-7");
  line("BK", 1, 2, "00123/KP-7");
  line("BK", 2, 1, "00123/KP-19");  // another diary, the same voucher
  line("BK", 1, 3, "dneven pazar");
  line("BP", 1, 1, "00124/KI-8");
  line("IF", 30456, 1, "30456/13");
  line("IF", 30456, 2, "30456/13            ");  // padded as an earlier build stored it
  line("IZVOZ", 30456, 1, "30456/13");
  line("BT", 1, 1, "00200/KP-3", QDate(2013, 2, 10));
  GridCells s;
  s.set(1, 'A', "Prihodi po presmetka");
  s.set(3, 'A', "ID").set(3, 'C', "Vid");
  s.set(4, 'A', "3").set(4, 'B', "1").set(4, 'C', "Kasa primi").set(4, 'D', "123").set(4, 'F', "kartici");
  s.set(5, 'A', "5").set(5, 'B', "2").set(5, 'C', "KASA ISPLATI").set(5, 'D', "124").set(5, 'F', "Gotovina");
  s.set(6, 'A', "7").set(6, 'C', "faktura").set(6, 'D', "03-0456");
  s.set(7, 'A', "3").set(7, 'C', "KASA").set(7, 'D', "300").set(7, 'F', "banka");  // unknown desk: reported
  s.set(8, 'A', "3").set(8, 'C', "KASA").set(8, 'D', "200").set(8, 'F', "troskovna");  // locked month
  s.set(9, 'A', "").set(9, 'C', "KASA").set(9, 'D', "123").set(9, 'F', "kartici");      // no unit: nothing
  s.set(10, 'A', "Vkupno");
  s.set(11, 'A', "9").set(11, 'C', "FAK").set(11, 'D', "03-0456");
  lockMonth(2013, 2);
  setLevel(2);
  EXPECT_FALSE(distributeUnits(cx(), s, DistributionSide::Output, 2013));
  setLevel(3);
  ResultOf<UnitDistributionReport> r = distributeUnits(cx(), s, DistributionSide::Output, 2013);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_EQ(r.value.lastRow, 10);
  EXPECT_EQ(r.value.rows, 3);
  EXPECT_EQ(r.value.lines, 6);
  ASSERT_EQ(r.value.failures.size(), 2u);
  EXPECT_EQ(r.value.failures[0].row, 7);
  EXPECT_EQ(r.value.failures[1].row, 8);
  EXPECT_EQ(rows("SELECT nalVid, nalBroj, nalStavka, nalPatnik FROM dNalog ORDER BY nalVid, nalBroj, nalStavka"),
            QStringList({"BK|1|1|2003", "BK|1|2|2003", "BK|1|3|0", "BK|2|1|2003", "BP|1|1|2005",
                         "BT|1|1|0", "IF|30456|1|2007", "IF|30456|2|2007", "IZVOZ|30456|1|0"}));
  // Two rows left out: not "zavrsi", but how many of how many.
  EXPECT_TRUE(distributionDoneText(r.value).startsWith("Rasporedeni redovi: 3 od 5\n\n" +
                                                       QString(kMsgRowsNotDistributed)))
      << distributionDoneText(r.value).toStdString();
}

// Rows that name the same lines give them in turn: the later row holds,
// unless it is refused (a unit without its row), and each row counts the
// lines it matched; the failures of the rows and of the writer in row order.
TEST_F(UnitDistributionTest, ALaterRowOfTheSameDocumentHoldsUnlessRefused) {
  chart();
  line("IF", 30456, 1, "30456/13");
  line("IF", 30456, 2, "30456/13");
  line("IF", 30457, 1, "30457/13");
  line("BK  ", 1, 1, "00123/KP-7");  // padded as an earlier build stored it
  GridCells s;
  s.set(2, 'A', "3").set(2, 'C', "FAK").set(2, 'D', "03-0456");
  s.set(3, 'A', "5").set(3, 'C', "FAK").set(3, 'D', "03-0456");   // the later unit holds
  s.set(4, 'A', "3").set(4, 'C', "FAK").set(4, 'D', "03-0457");
  s.set(5, 'A', "99").set(5, 'C', "FAK").set(5, 'D', "03-0457");  // no unit 2099: refused, 2003 stays
  s.set(6, 'A', "3").set(6, 'C', "KAS").set(6, 'D', "1").set(6, 'F', "banka");  // unknown desk
  s.set(7, 'A', "7").set(7, 'C', "kas").set(7, 'D', "123").set(7, 'F', "KAR");
  s.set(8, 'A', "3").set(8, 'C', "KASA").set(8, 'D', "00123").set(8, 'F', "kartici");  // the same lines again
  ResultOf<UnitDistributionReport> r = distributeUnits(cx(), s, DistributionSide::Output, 2013);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_EQ(r.value.rows, 5);
  EXPECT_EQ(r.value.lines, 7);
  ASSERT_EQ(r.value.failures.size(), 2u);
  EXPECT_EQ(r.value.failures[0].row, 5);
  EXPECT_EQ(r.value.failures[1].row, 6);
  EXPECT_EQ(rows("SELECT nalVid, nalBroj, nalStavka, nalPatnik FROM dNalog ORDER BY nalVid, nalBroj, nalStavka"),
            QStringList({"BK  |1|1|2003", "IF|30456|1|2005", "IF|30456|2|2005", "IF|30457|1|2003"}));
}

TEST_F(UnitDistributionTest, InputRowsAndTheirDocuments) {
  chart();
  line("TF", 1, 1, "F-77/2013");
  line("TF", 1, 2, "F-77/2013");
  GridCells s;
  s.set(2, 'A', "5").set(2, 'C', "FAK").set(2, 'D', "F-77").set(2, 'G', "Dobavuvac").set(2, 'H', "2013");
  s.set(3, 'A', "5").set(3, 'C', "Drugo").set(3, 'G', "Dobavuvac");  // data, but neither kind: passed over
  s.set(4, 'A', "7").set(4, 'C', "KASI ISPLATI").set(4, 'D', "5").set(4, 'F', "TRO").set(4, 'G', "xyz");
  const DistributedDocument d = distributedDocument(s, 4, DistributionSide::Input, 2013);
  EXPECT_EQ(d.kind, "BT");
  EXPECT_EQ(d.dokument, "00005/KI");
  EXPECT_EQ(distributedDocument(s, 4, DistributionSide::Output, 2013).dokument, "00005/KP");
  ResultOf<UnitDistributionReport> r = distributeUnits(cx(), s, DistributionSide::Input, 2013);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_EQ(r.value.lines, 2);
  EXPECT_EQ(rows("SELECT nalPatnik FROM dNalog ORDER BY nalStavka"), QStringList({"2005", "2005"}));
  EXPECT_EQ(QString(distributionDef(DistributionSide::Input).caption), "Rasporedi Vlezni Fakturi po Presmetki");
}

}  // namespace cashbook_test
