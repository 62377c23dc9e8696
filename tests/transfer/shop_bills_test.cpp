// A month of a shop's bills and an import delivery taken over from a sheet:
// the rows each sheet gives, the articles added, the lines as stored, the
// rows that do not read (nothing written), the document loaded twice, the
// rights and a locked month.
#include <gtest/gtest.h>

#include "cashbook_fixture.h"
#include "test_rights.h"
#include "transfer/core/import_documents.h"
#include "transfer/core/shop_bills.h"

namespace cashbook_test {

using namespace dx;
using namespace dx::transfer;
using namespace dx::workbook;

namespace {

SheetHead billHead(const QString& number = "1003/24") {
  return {.store = "10", .kind = "51", .date = "15-03-2024", .number = number, .path = "/data/C/Prenos/Bramik/mart.xls"};
}

ImportHead importHeadOf(const QString& kurs = "61.166") {
  return {.sheet = {.store = "10", .kind = "2", .date = "15-03-2024", .number = "1003/24", .path = "/u/uvoz.xls"},
          .deviza = "EUR",
          .kurs = kurs};
}

// A bill row: chain code A, barcode B, catalogue number C, name D, quantity H, amount L.
void billRow(GridCells& s, int row, const QString& b, const QString& h, const QString& l, const QString& d = "Mleko",
             const QString& a = "G0001") {
  s.set(row, 'A', a).set(row, 'B', b).set(row, 'C', "KAT-" + b).set(row, 'D', d).set(row, 'H', h).set(row, 'L', l);
}

// An import row: barcode A, name B, quantity C, purchase value I, sale value J.
void importRow(GridCells& s, int row, const QString& a, const QString& b, const QString& c, const QString& i,
               const QString& j) {
  s.set(row, 'A', a).set(row, 'B', b).set(row, 'C', c).set(row, 'I', i).set(row, 'J', j);
}

}  // namespace

class SheetDocumentTest : public CashbookTest {};

TEST(SheetNumber, ProposedFromTheStoreAndADate) {
  EXPECT_EQ(proposedSheetNumber("10", QDate(2013, 7, 4)), "1007/13");
  EXPECT_EQ(proposedSheetNumber("10", QString("05-03-2013")), std::optional<QString>("1003/13"));
  EXPECT_EQ(proposedSheetNumber("12", QString("5.11.2024")), std::optional<QString>("1211/24"));
  EXPECT_FALSE(proposedSheetNumber("10", QString("32-03-2013")).has_value());
}

TEST(ShopBillRows, ArticlesOnceLinesByRowAndTheStopInAnyCase) {
  GridCells s;
  billRow(s, 1, "5310001", "2", "236");
  s.set(2, 'A', "x").set(2, 'D', "bez barkod");  // no barcode: passed over
  billRow(s, 3, "5310001", "3", "10", "Drugo ime");
  billRow(s, 4, " 0012345678901234567 ", "1", "0.125", "Dolg kod", "ABCDEFGHIJKLMN");
  s.set(4, 'C', "KATALOG-BROJ-123456789");
  s.set(5, 'A', "ARTICLE total");
  billRow(s, 6, "999", "1", "1");
  const ResultOf<SheetDocument> d = shopBillDocument(s, billHead());
  ASSERT_TRUE(d) << d.message().toStdString();
  EXPECT_EQ(d.value.lastRow, 4);
  EXPECT_TRUE(d.value.failures.empty());
  ASSERT_EQ(d.value.articles.size(), 2u);
  EXPECT_EQ(d.value.articles[0].kluc, "5310001");
  EXPECT_EQ(d.value.articles[0].opis, "Mleko");
  EXPECT_EQ(d.value.articles[0].prodCena1, Money::fromDenars(118));
  EXPECT_EQ(d.value.articles[1].kluc, "001234567890123");
  EXPECT_EQ(d.value.articles[1].barKod, "0012345678901");
  EXPECT_EQ(d.value.articles[1].gravilent, "ABCDEFGHIJ");
  EXPECT_EQ(d.value.articles[1].katBroj, "KATALOG-BROJ-1234567");
  ASSERT_EQ(d.value.lines.size(), 3u);
  EXPECT_EQ(d.value.lines[0].row, 1);
  EXPECT_EQ(d.value.lines[1].row, 3);
  EXPECT_EQ(d.value.lines[1].prodazna, Money::fromRaw(33300));   // 10 / 3
  EXPECT_EQ(d.value.lines[2].prodazna, Money::fromRaw(1200));    // 0.125: half to even
  EXPECT_EQ(d.value.lines[2].artikal, "001234567890123");
}

TEST(ShopBillRows, RowsThatDoNotReadAreNamed) {
  struct Case {
    const char* h;
    const char* l;
    const char* reason;
  };
  const Case cases[] = {
      {"abc", "10", "kolona H: kolicinata 'abc' ne e broj"},
      {"", "10", "kolona H: kolicinata '' ne e broj"},
      {"0", "10", "kolona H: kolicinata e 0"},
      {"0.00001", "10", "kolona H: kolicinata e 0"},
      {"2", "deset", "kolona L: iznosot 'deset' ne e broj"},
  };
  for (const Case& c : cases) {
    GridCells s;
    billRow(s, 1, "111", "1", "5");
    billRow(s, 2, "222", c.h, c.l);
    const ResultOf<SheetDocument> d = shopBillDocument(s, billHead());
    ASSERT_TRUE(d);
    ASSERT_EQ(d.value.failures.size(), 1u) << c.h << " " << c.l;
    EXPECT_EQ(d.value.failures[0].row, 2);
    EXPECT_EQ(d.value.failures[0].reason, c.reason);
  }
  GridCells bad;
  billRow(bad, 1, "111", "1", "5");
  bad.setProblem(1, 'L', "L1: #DIV/0!");
  const ResultOf<SheetDocument> d = shopBillDocument(bad, billHead());
  ASSERT_EQ(d.value.failures.size(), 1u);
  EXPECT_EQ(d.value.failures[0].reason, "L1: #DIV/0!");
}

TEST(SheetHeadBoxes, WrongBoxesAreRefusedWithTheirBox) {
  struct Case {
    SheetHead head;
    const char* focus;
  };
  const Case cases[] = {
      {{.store = "1a", .kind = "51", .date = "15-03-2024", .number = "1003/24"}, "txtSifMag"},
      {{.store = "100000", .kind = "51", .date = "15-03-2024", .number = "1003/24"}, "txtSifMag"},
      {{.store = "10", .kind = "0", .date = "15-03-2024", .number = "1003/24"}, "txtVidDok"},
      {{.store = "10", .kind = "1000", .date = "15-03-2024", .number = "1003/24"}, "txtVidDok"},
      {{.store = "10", .kind = "51", .date = "31-02-2024", .number = "1003/24"}, "txtDatum"},
      {{.store = "10", .kind = "51", .date = "15-03-2024", .number = " "}, "txtBrojDokum"},
      {{.store = "10", .kind = "51", .date = "15-03-2024", .number = "1234567890123456"}, "txtBrojDokum"},
  };
  for (const Case& c : cases) {
    const ResultOf<SheetDocument> d = sheetHead(c.head);
    EXPECT_TRUE(d.refusedBecause(SheetRefusal::BadHead)) << c.focus;
    EXPECT_EQ(d.focus(), c.focus);
  }
  for (const char* kurs : {"", "0", "-1", "kurs"})
    EXPECT_EQ(importHead(importHeadOf(kurs)).focus(), "txtKurs") << kurs;
  ImportHead euro = importHeadOf();
  euro.deviza = "EURO";
  EXPECT_EQ(importHead(euro).focus(), "txtDeviza");
}

TEST_F(SheetDocumentTest, ShopBillsWrittenWithTheirArticlesThenRefusedASecondTime) {
  sql("INSERT INTO dArtikal (artKluc, artOpis, artTarifa, artGrupa, artEdm, artProdCena1) VALUES "
      "('5310002', 'Leb', 2, 7, 'pak', 40000)");
  GridCells s;
  billRow(s, 2, "5310001", "2", "236");
  billRow(s, 3, "5310002", "1", "105");  // in the catalogue, tariff 2
  billRow(s, 4, "5310001", "3", "10");
  s.set(5, 'A', "Article");
  const ResultOf<SheetDocument> d = shopBillDocument(s, billHead());
  ASSERT_TRUE(d);
  const ResultOf<SheetReport> r = writeSheetDocument(bazaFirma(), firma().DozvoliKorisnik, d.value);
  ASSERT_TRUE(r) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(r.value.articlesAdded, 1);
  EXPECT_EQ(r.value.linesWritten, 3);
  EXPECT_EQ(rows("SELECT artKluc, artOpis, artOpis1, artTarifa, artGrupa, artEdm, artProdCena1, artBarKod, "
                 "artGravilent, artKatBroj, artGramaza, artParcinja FROM dArtikal ORDER BY artKluc"),
            QStringList({"5310001|Mleko|Mleko|1|1|kom|1180000|5310001|G0001|KAT-5310001|1|1",
                         "5310002|Leb||2|7|pak|40000||||0|0"}));
  EXPECT_EQ(rows("SELECT matStavka, matArtikal, matKolicina, matProdazna, matDanok, matProcent, matTarifa, matEdm, "
                 "matGrupa, matVidNalog, matBrojNalog, matOrgDokum, matPartner, matDeviza, matFaktCena, matZabeleska "
                 "FROM dMater WHERE matMagacin = 10 AND matVidDok = 51 AND matBrojDok = '1003/24' ORDER BY matStavka"),
            QStringList({"2|5310001|2|1180000|180000|18|1|kom|1|I|1|Ska|1|MKD|0|/data/C/Prenos/Bramik/mart.xls",
                         "3|5310002|1|1050000|50000|5|2|pak|7|I|1|Ska|1|MKD|0|/data/C/Prenos/Bramik/mart.xls",
                         "4|5310001|3|33300|5080|18|1|kom|1|I|1|Ska|1|MKD|0|/data/C/Prenos/Bramik/mart.xls"}));

  // The same month again, the number typed with a blank after it: refused, with the real store, kind and number.
  const ResultOf<SheetDocument> again = shopBillDocument(s, billHead("1003/24 "));
  const ResultOf<SheetReport> r2 = writeSheetDocument(bazaFirma(), firma().DozvoliKorisnik, again.value);
  EXPECT_TRUE(r2.refusedBecause(SheetRefusal::Duplicate));
  EXPECT_EQ(r2.message(), kMsgBillsLoaded);
  EXPECT_EQ(r2.title(), "Vo Prodavnica: 10  Vid Dokument: 51  Smetka Broj: 1003/24");
  EXPECT_EQ(count("dMater"), 3);
}

TEST_F(SheetDocumentTest, NothingIsWrittenForABadRowARightMissingOrALockedMonth) {
  GridCells s;
  billRow(s, 1, "111", "1", "5");
  billRow(s, 2, "222", "0", "5");
  const ResultOf<SheetDocument> bad = shopBillDocument(s, billHead());
  const ResultOf<SheetReport> r = writeSheetDocument(bazaFirma(), firma().DozvoliKorisnik, bad.value);
  EXPECT_TRUE(r.refusedBecause(SheetRefusal::Rows));
  EXPECT_TRUE(r.message().contains("Red 2: kolona H: kolicinata e 0")) << r.message().toStdString();

  GridCells good;
  billRow(good, 1, "111", "1", "5");
  const ResultOf<SheetDocument> d = shopBillDocument(good, billHead());
  EXPECT_TRUE(writeSheetDocument(bazaFirma(), transfertest::rightsWith(kImportRights, 1), d.value).isRefused());

  lockMonth(2024, 3);
  const ResultOf<SheetReport> locked = writeSheetDocument(bazaFirma(), firma().DozvoliKorisnik, d.value);
  EXPECT_TRUE(locked.refusedBecause(SheetRefusal::Locked));
  EXPECT_TRUE(locked.message().contains("10 / 51 / 1003/24")) << locked.message().toStdString();

  GridCells empty;
  empty.set(1, 'A', "Article");
  EXPECT_TRUE(writeSheetDocument(bazaFirma(), firma().DozvoliKorisnik, shopBillDocument(empty, billHead()).value)
                  .refusedBecause(SheetRefusal::Empty));
  EXPECT_EQ(count("dMater"), 0);
  EXPECT_EQ(count("dArtikal"), 0);
}

TEST(ImportRows, TheDeliveryEndsAtARowOfNoNumber) {
  for (const char* stop : {"", "BARKOD", "A123", "0", "000"}) {
    GridCells s;
    importRow(s, 1, "BARKOD", "NAZIV", "KOL", "NAB", "PROD");
    importRow(s, 2, "111", "Prvo", "1", "10", "20");
    importRow(s, 3, stop, "Sledno", "1", "10", "20");
    importRow(s, 4, "333", "Posle", "1", "10", "20");
    const ResultOf<SheetDocument> d = importDocument(s, importHeadOf());
    ASSERT_TRUE(d);
    EXPECT_EQ(d.value.lastRow, 2) << stop;
    EXPECT_EQ(d.value.lines.size(), 1u) << stop;
  }
}

TEST_F(SheetDocumentTest, AnImportDeliveryInEuro) {
  GridCells s;
  importRow(s, 1, "BARKOD", "NAZIV", "KOL", "", "");
  importRow(s, 2, "0012345", "Kafe", "10", "6116.60", "1000");
  importRow(s, 3, "555", "", "4", "", "10");       // no name: the article only
  importRow(s, 4, "0012345", "Kafe", "3", "100", "10");
  const ResultOf<SheetDocument> d = importDocument(s, importHeadOf());
  ASSERT_TRUE(d);
  ASSERT_TRUE(d.value.failures.empty()) << failureLines(d.value.failures).join(";").toStdString();
  const ResultOf<SheetReport> r = writeSheetDocument(bazaFirma(), firma().DozvoliKorisnik, d.value);
  ASSERT_TRUE(r) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(r.value.articlesAdded, 2);
  EXPECT_EQ(rows("SELECT artKluc, artOpis, artBarKod, artGravilent, artKatBroj, artProdCena1 FROM dArtikal "
                 "ORDER BY artKluc"),
            QStringList({"0012345|Kafe|0012345|0012345|0012345|1000000", "555| |555|555|555|25000"}));
  EXPECT_EQ(rows("SELECT matStavka, matKolicina, matFaktCena, matDevCena, matProdazna, matDanok, matDeviza, matDevKurs, "
                 "matVidNalog, matBrojNalog, matProcent, matOrgDokum FROM dMater ORDER BY matStavka"),
            QStringList({"2|10|6116600|100000|1000000|0|EUR|61.166|UVOZ|1003|18|Ska",
                         "4|3|333333|5400|33300|0|EUR|61.166|UVOZ|1003|18|Ska"}));

  const ResultOf<SheetReport> again =
      writeSheetDocument(bazaFirma(), firma().DozvoliKorisnik, importDocument(s, importHeadOf()).value);
  EXPECT_TRUE(again.refusedBecause(SheetRefusal::Duplicate));
  EXPECT_EQ(again.message(), kMsgImportLoaded);
  EXPECT_EQ(again.title(), "Vo Prodavnica: 10  Vid Dokument: 2   Uvoz Broj: 1003/24");
}

TEST(ImportRows, ALineNeedsItsPurchaseAndSaleValues) {
  GridCells s;
  importRow(s, 2, "111", "Prvo", "2", "", "20");
  importRow(s, 3, "222", "Vtoro", "0", "10", "20");
  importRow(s, 4, "333", "Treto", "1", "10", "x");
  const ResultOf<SheetDocument> d = importDocument(s, importHeadOf());
  EXPECT_EQ(failureLines(d.value.failures),
            QStringList({"Red 2: kolona I: nabavnata vrednost '' ne e broj", "Red 3: kolona C: kolicinata e 0",
                         "Red 4: kolona J: prodaznata vrednost 'x' ne e broj"}));
}

}  // namespace cashbook_test
