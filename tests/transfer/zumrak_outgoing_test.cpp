// Wholesale and export invoices, retail bills and buyer returns from the
// ZumRak workbooks, and the frame every document section shares: documents
// of adjacent rows, each written whole or not at all.
#include <QDir>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include "access/core/locks.h"
#include "stock_import_fixture.h"
#include "common/core/workbook/workbook_cells.h"
#include "transfer/core/zumrak_outgoing.h"

using namespace dx;
using namespace dx::transfer;
using namespace dx::workbook;

namespace stockimport_test {

namespace {

// A wholesale row: date, number, store, partner, article, quantity, sale
// price with VAT, rate, purchase price.
void wholesale(GridCells& s, int row, const QString& b, const QString& art, const QString& qty = "10",
               const QString& date = "15-03-2013", const QString& partner = "204") {
  s.set(row, 'A', date).set(row, 'B', b).set(row, 'C', "M03").set(row, 'D', partner).set(row, 'F', "14-04-2013");
  s.set(row, 'G', art).set(row, 'I', qty).set(row, 'J', "118").set(row, 'K', "18").set(row, 'L', "80");
}

// A retail or return row.
void retail(GridCells& s, int row, const QString& b, const QString& art, const QString& qty, const QString& price,
            const QString& purchase, const QString& partner = "") {
  s.set(row, 'A', "20-03-2013").set(row, 'B', b).set(row, 'C', "P01").set(row, 'D', partner).set(row, 'F', art);
  s.set(row, 'H', qty).set(row, 'I', price).set(row, 'J', "5").set(row, 'K', purchase);
}

}  // namespace

class OutgoingTest : public StockImportTest {
 protected:
  void SetUp() override {
    StockImportTest::SetUp();
    partner(204);
    article("1001");
    article("1002", "l", 3);
  }
};

TEST_F(OutgoingTest, WholesaleRowBecomesAFullLine) {
  GridCells s;
  s.set(1, 'A', "Datum");
  wholesale(s, 2, "12", "1001");
  s.set(2, 'B', "12 - faktura broj dvanaeset od marti");
  StockImport& c = cx(s);
  ASSERT_TRUE(importZumRakWholesale(c).isOk());
  EXPECT_EQ(rows("SELECT matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matOrgDatum, matPartner, "
                 "matPatnik, matVidNalog, matBrojNalog, matOrgDokum, matZabeleska, matArtikal, matEdm, matGrupa, "
                 "matKolicina, matPaketi, matFaktCena, matZavTros, matDanok, matProdazna, matTarifa, matProcent, "
                 "matRabatIzn, matDeviza, matDevCena, matDevKurs, matProfCentar FROM dMater"),
            QStringList{"3|41|00012/13|1|2013-03-15|2013-04-14|2013-03-15|204|3||0|12 - faktura broj dv||1001|kg|7|"
                        "10|0|800000|0|180000|1000000|1|18|0|MKD|0|0|"});
  EXPECT_TRUE(c.leftOut.empty());
  EXPECT_EQ(shown.front(), "2 - 12 - faktura broj dvanaeset od marti");
}

// Adjacent rows of one number are one document, numbered from 1 at the
// section's start; a heading row is passed over; a short A ends the list.
TEST_F(OutgoingTest, AdjacentRowsFormOneDocument) {
  GridCells s;
  int row = 2;
  for (const char* b : {"7", "7", "007"}) wholesale(s, row++, b, "1001");
  s.set(row++, 'A', "DATUM");
  for (const char* b : {"8", "8"}) wholesale(s, row++, b, "1002");
  s.set(row++, 'A', "Vkupno");
  wholesale(s, row, "9", "1001");
  ASSERT_TRUE(importZumRakWholesale(cx(s)).isOk());
  EXPECT_EQ(lines(41, "matEdm"), (QStringList{"3|00007/13|1|1001|kg", "3|00007/13|2|1001|kg", "3|00007/13|3|1001|kg",
                                              "3|00008/13|1|1002|l", "3|00008/13|2|1002|l"}));
}

// A sheet of more documents than one commit takes: every one is written
// and nothing is left open.
TEST_F(OutgoingTest, LongSheetCommittedWhole) {
  GridCells s;
  for (int r = 2; r < 2 + 450; ++r) wholesale(s, r, QString::number(r), r % 2 ? "1001" : "1002");
  StockImport& c = cx(s);
  ASSERT_TRUE(importZumRakWholesale(c).isOk());
  EXPECT_EQ(Transaction::depth(bazaFirma().connectionName()), 0);
  EXPECT_EQ(count("dMater", "matVidDok = 41 AND matStavka = 1"), 450);
}

// A document there before the section began is passed over in all its
// rows (export numbers share kind 41 with wholesale); a second take-over
// of the same sheet writes nothing; a number that comes back after another
// document is refused, never written under a line number twice.
TEST_F(OutgoingTest, ExistingAndReturningNumbers) {
  GridCells w;
  wholesale(w, 2, "5", "1001");
  ASSERT_TRUE(importZumRakWholesale(cx(w)).isOk());
  GridCells s;
  int row = 2;
  for (const char* b : {"5", "6", "5", "6", "6", "7"}) wholesale(s, row++, b, "1001");
  StockImport& c = cx(s);
  ASSERT_TRUE(importZumRakWholesale(c).isOk());
  EXPECT_EQ(lines(41), (QStringList{"3|00005/13|1|1001", "3|00006/13|1|1001", "3|00006/13|2|1001",
                                    "3|00006/13|3|1001", "3|00007/13|1|1001"}));
  EXPECT_TRUE(c.leftOut.empty());
  ASSERT_TRUE(importZumRakWholesale(cx(s)).isOk());
  EXPECT_EQ(count("dMater"), 5);

  GridCells back;
  row = 2;
  for (const char* b : {"20", "21", "20"}) wholesale(back, row++, b, "1001");
  StockImport& c2 = cx(back);
  ASSERT_TRUE(importZumRakWholesale(c2).isOk());
  EXPECT_EQ(count("dMater", "matBrojDok IN ('00020/13', '00021/13')"), 2);
  ASSERT_EQ(c2.leftOut.size(), 1u);
  EXPECT_EQ(c2.leftOut[0].row, row - 1);
  EXPECT_EQ(c2.leftOut[0].value, "00020/13");
}

// A missing article stops the run before any line of its document; the
// documents before it stay; once the article exists a new run writes the
// document whole, numbered from 1.
TEST_F(OutgoingTest, MissingArticleStopsBeforeTheDocument) {
  GridCells s;
  wholesale(s, 2, "1", "1001");
  wholesale(s, 3, "2", "1001");
  wholesale(s, 4, "2", "9999-nepoznat-artikal");
  wholesale(s, 5, "3", "1001");
  KindBoxes boxes;
  boxes.set(KindBox::Fakturi, true);
  boxes.set(KindBox::Smetki, true);
  StockImport& c = cx(s);
  ASSERT_TRUE(runZumRak(c, boxes).isOk());
  EXPECT_EQ(c.stop, QString("Fali ARTIKAL: 9999-nepoznat-a   vo dokument: 3 - 41 - 00002/13"));
  EXPECT_EQ(Transaction::depth(bazaFirma().connectionName()), 0);
  EXPECT_EQ(lines(41), QStringList{"3|00001/13|1|1001"});
  EXPECT_EQ(count("dMater", "matVidDok <> 41"), 0);

  article("9999-nepoznat-a");
  boxes.set(KindBox::Smetki, false);
  StockImport& again = cx(s);
  ASSERT_TRUE(runZumRak(again, boxes).isOk());
  EXPECT_FALSE(again.stop);
  EXPECT_EQ(lines(41), (QStringList{"3|00001/13|1|1001", "3|00002/13|1|1001", "3|00002/13|2|9999-nepoznat-a",
                                    "3|00003/13|1|1001"}));
}

TEST_F(OutgoingTest, MissingPartnerNamesTheCell) {
  GridCells s;
  wholesale(s, 2, "1", "1001", "10", "15-03-2013", "777");
  StockImport& c = cx(s);
  ASSERT_TRUE(importZumRakWholesale(c).isOk());
  EXPECT_EQ(c.stop, QString("Fali DELOVEN PARTNER: 777   vo dokument: 3 - 41 - 00001/13"));
  EXPECT_EQ(count("dMater"), 0);
}

// A row that cannot be read leaves its whole document out, named; so does a
// line dated in a locked month; the other documents are written.
TEST_F(OutgoingTest, BadRowsAndLockedMonthsLeaveTheirDocumentOut) {
  lockMonth(2013, 2);
  GridCells s;
  wholesale(s, 2, "1", "1001");
  wholesale(s, 3, "1", "1001", "deset");
  wholesale(s, 4, "2", "1001");
  wholesale(s, 5, "2", "1001", "1", "31-02-2013");
  wholesale(s, 6, "3", "1001");
  wholesale(s, 7, "3", "1001", "1", "28-02-2013");
  wholesale(s, 8, "4", "1001", "1", "15-03-2013", "20A");
  wholesale(s, 9, "5", "1001");
  s.set(9, 'K', "");
  wholesale(s, 10, "6", "1001");
  StockImport& c = cx(s);
  ASSERT_TRUE(importZumRakWholesale(c).isOk());
  EXPECT_EQ(lines(41), QStringList{"3|00006/13|1|1001"});
  QStringList got;
  for (const LeftOutRow& l : c.leftOut) got << QString("%1 %2 %3").arg(l.row).arg(l.column, l.document);
  EXPECT_EQ(got, (QStringList{"3 I dokument 41 / 00001/13 ne e prevzemen", "5 A dokument 41 / 00002/13 ne e prevzemen",
                              "7 A dokument 41 / 00003/13 ne e prevzemen", "8 D dokument 41 / 00004/13 ne e prevzemen",
                              "9 K dokument 41 / 00005/13 ne e prevzemen"}));
  EXPECT_EQ(c.leftOut[2].why, QString::fromLatin1(dx::access::kMsgPeriodLocked));
}

TEST_F(OutgoingTest, WrongSheetAndRightsRefusedWithNothingWritten) {
  GridCells other;
  other.set(2, 'A', "Partner so dolgo ime").set(2, 'B', "Adresa");
  other.set(3, 'A', "15-03-2013").set(3, 'B', "1");
  Result r = importZumRakWholesale(cx(other));
  EXPECT_FALSE(r.isOk());
  EXPECT_TRUE(r.messages().join(" ").contains("ne e vo rasporedot za \"41 - Fakturi\"")) << r.messages().join(" ").toStdString();
  EXPECT_EQ(count("dMater"), 0);

  GridCells s;
  wholesale(s, 2, "1", "1001");
  setLevel(1);
  r = importZumRakWholesale(cx(s));
  EXPECT_FALSE(r.isOk());
  EXPECT_EQ(count("dMater"), 0);
}

TEST_F(OutgoingTest, ExportInCurrencyWithoutVat) {
  GridCells s;
  wholesale(s, 2, "31", "1001");
  s.set(2, 'J', "6150").set(2, 'K', "EUR").set(2, 'L', "5").set(2, 'M', "61.5");
  wholesale(s, 3, "32", "1001");
  s.set(3, 'J', "6150").set(3, 'K', "EUR").set(3, 'M', "0");
  StockImport& c = cx(s);
  ASSERT_TRUE(importZumRakExport(c).isOk());
  EXPECT_EQ(rows("SELECT matVidDok, matBrojDok, matTarifa, matProcent, matFaktCena, matDanok, matProdazna, matDeviza, "
                 "matDevCena, matDevKurs FROM dMater"),
            QStringList{"41|00031/13|2|5|50000|0|61500000|EUR|1000000|61.5"});
  ASSERT_EQ(c.leftOut.size(), 1u);
  EXPECT_EQ(c.leftOut[0].column, "M");
}

// A bill priced 0 takes the purchase cost of the stock at its date, lines
// written earlier in the same run included; the partner is the company.
TEST_F(OutgoingTest, RetailBillsCostFromStock) {
  sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matArtikal, matKolicina, "
      "matFaktCena, matZavTros) VALUES (1, 1, '00001/13', 1, ?, '1001', 10, 50000, 10000)",
      {QDate(2013, 3, 1)});
  sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matArtikal, matKolicina, "
      "matFaktCena) VALUES (1, 1, '00002/13', 1, ?, '1001', 10, 90000)",
      {QDate(2013, 3, 25)});
  GridCells s;
  retail(s, 2, "40", "1001", "4", "105", "0", "204");
  retail(s, 3, "40", "1001", "8", "105", "0");
  retail(s, 4, "41", "1001", "1", "105", "2.5");
  ASSERT_TRUE(importZumRakRetail(cx(s)).isOk());
  EXPECT_EQ(lines(47, "matPartner, matFaktCena, matDanok, matProdazna, matDospeva"),
            (QStringList{"1|00040/13|1|1001|1|60000|50000|1000000|2013-03-20",
                         "1|00040/13|2|1001|1|60000|50000|1000000|2013-03-20",
                         "1|00041/13|1|1001|1|25000|50000|1000000|2013-03-20"}));
  GridCells more;
  retail(more, 2, "42", "1001", "1", "105", "0");
  ASSERT_TRUE(importZumRakRetail(cx(more)).isOk());
  // Stock -3 after the bills: the last input cost.
  EXPECT_EQ(rows("SELECT matFaktCena FROM dMater WHERE matBrojDok = '00042/13'"), QStringList{"60000"});
}

TEST_F(OutgoingTest, ReturnsCheckTheirPartner) {
  GridCells s;
  retail(s, 2, "50", "1001", "2", "105", "60", "0");
  retail(s, 3, "51", "1001", "2", "105", "60", "204");
  retail(s, 4, "52", "1001", "2", "105", "60", "205");
  StockImport& c = cx(s);
  ASSERT_TRUE(importZumRakReturns(c).isOk());
  EXPECT_EQ(lines(3, "matPartner, matKolicina"),
            (QStringList{"1|00050/13|1|1001|1|2", "1|00051/13|1|1001|204|2"}));
  EXPECT_EQ(c.stop, QString("Fali DELOVEN PARTNER: 205   vo dokument: 1 - 3 - 00052/13"));
}

// The workbook as the client sends it: dates as date cells, numbers as
// numbers, read from its first sheet.
TEST_F(OutgoingTest, WorkbookWithDateCells) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath("Z_2013FAKTURI.xlsx");
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Fakturi");
  workbook_add_worksheet(wb, "Drug");
  lxw_format* dateFmt = workbook_add_format(wb);
  format_set_num_format(dateFmt, "dd.mm.yyyy");
  lxw_datetime d{2013, 3, 15, 0, 0, 0};
  lxw_datetime due{2013, 4, 14, 0, 0, 0};
  worksheet_write_string(ws, 0, 0, "Datum", nullptr);
  for (int r = 1; r <= 2; ++r) {
    worksheet_write_datetime(ws, r, 0, &d, dateFmt);
    worksheet_write_number(ws, r, 1, 12, nullptr);
    worksheet_write_string(ws, r, 2, "M03", nullptr);
    worksheet_write_number(ws, r, 3, 204, nullptr);
    worksheet_write_datetime(ws, r, 5, &due, dateFmt);
    worksheet_write_number(ws, r, 6, 1001 + r - 1, nullptr);
    worksheet_write_number(ws, r, 8, 10, nullptr);
    worksheet_write_number(ws, r, 9, 118, nullptr);
    worksheet_write_number(ws, r, 10, 18, nullptr);
    worksheet_write_number(ws, r, 11, 80, nullptr);
  }
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
  ResultOf<std::shared_ptr<const SheetBook>> book = SheetBook::open(path);
  ASSERT_TRUE(book.isOk()) << book.errorText().toStdString();
  std::shared_ptr<const Cells> sheet = book.value->sheet(book.value->sheetNames().value(0));
  ASSERT_TRUE(sheet);
  StockImport& c = cx(*sheet);
  ASSERT_TRUE(importZumRakWholesale(c).isOk());
  EXPECT_TRUE(c.leftOut.empty());
  EXPECT_EQ(lines(41, "matDatum, matDospeva"),
            (QStringList{"3|00012/13|1|1001|2013-03-15|2013-04-14", "3|00012/13|2|1002|2013-03-15|2013-04-14"}));
}

}  // namespace stockimport_test
