// Partners, business objects with their units, and articles from the
// ZumRak code-list workbooks.
#include "client_workbooks.h"

#include <QTemporaryDir>

#include "common/core/workbook/workbook.h"
#include "common/core/workbook/workbook_cells.h"
#include "stock_import_fixture.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/zumrak_codelists.h"

using namespace dx;
using namespace dx::transfer;
using namespace dx::workbook;

namespace stockimport_test {

TEST_F(StockImportTest, PartnersAddedAndOverwrittenAfterTheQuestion) {
  partner(300);
  sql("UPDATE dDobkup SET dobMesto = 'Bitola', dobRabat = 5, dobOdlozeno = 30 WHERE dobKluc = 300");
  const QString own = rows("SELECT dobIme1 FROM dDobkup WHERE dobKluc = 1").value(0);
  GridCells s;
  s.set(1, 'A', "sifra").set(1, 'B', "Naziv");
  s.set(2, 'A', "200").set(2, 'B', "Nov partner").set(2, 'C', "300000000012345").set(2, 'D', "Ilindenska 1")
      .set(2, 'E', "4030000000001");
  s.set(3, 'A', "1").set(3, 'B', "Samata firma");
  s.set(4, 'A', "0").set(4, 'B', "Nula");
  s.set(5, 'A', "SIFRA");
  s.set(6, 'A', "300").set(6, 'B', "Postoecki nov naziv");
  s.set(7, 'A', "201");
  s.set(8, 'A', "abc").set(8, 'B', "Bez sifra");
  s.set(9, 'A', "100000").set(9, 'B', "Predolga");
  s.set(11, 'A', "400").set(11, 'B', "Po praznio red");
  StockImport& c = cx(s);
  ASSERT_TRUE(importZumRakPartners(c).isOk());
  EXPECT_EQ(asked, (std::vector<QString>{QString::fromLatin1(kAskOverwritePartners).arg(1)}));
  EXPECT_EQ(rows("SELECT dobKluc, dobIme1, dobAdresa, dobZiro, dobDanBroj, dobPtt, dobBanka, dobMesto, dobRabat, "
                 "dobOdlozeno, dobCena FROM dDobkup WHERE dobKluc > 1 ORDER BY dobKluc"),
            (QStringList{"200|Nov partner|Ilindenska 1|300000000012345|4030000000001|1000|1||0|0|1",
                         "201|???||201|201|1000|1||0|0|1",
                         "300|Postoecki nov naziv||300|300|1000|1||0|0|1"}));
  EXPECT_EQ(rows("SELECT dobIme1 FROM dDobkup WHERE dobKluc = 1").value(0), own);
  // Partner 1, the company itself, is left and named with why.
  ASSERT_EQ(c.leftOut.size(), 3u);
  EXPECT_EQ(c.leftOut[0].row, 3);
  EXPECT_EQ(c.leftOut[0].why, "partnerot 1 e samata firma i ne se menuva");
  EXPECT_EQ(c.leftOut[1].row, 8);
  EXPECT_EQ(c.leftOut[2].row, 9);
  EXPECT_EQ(shown.front(), "1 / 0 - Naziv");
  EXPECT_EQ(shown.back(), "10 / 0 - ");
}

// A no to the question, or level 2, leaves existing partners as they are
// and names them; new ones are added all the same.
TEST_F(StockImportTest, ExistingPartnersKeptWithoutLevelOrYes) {
  for (const bool level2 : {false, true}) {
    sql("DELETE FROM dDobkup WHERE dobKluc > 1");
    partner(300);
    setLevel(level2 ? 2 : 3);
    answer = false;
    asked.clear();
    GridCells s;
    s.set(1, 'A', "300").set(1, 'B', "Drugo ime").set(2, 'A', "301").set(2, 'B', "Nov");
    StockImport& c = cx(s);
    ASSERT_TRUE(importZumRakPartners(c).isOk());
    EXPECT_EQ(asked.size(), level2 ? 0u : 1u);
    EXPECT_EQ(rows("SELECT dobKluc, dobIme1 FROM dDobkup WHERE dobKluc > 1 ORDER BY dobKluc"),
              (QStringList{"300|Partner 300", "301|Nov"}));
    ASSERT_EQ(c.leftOut.size(), 1u);
    EXPECT_EQ(c.leftOut[0].row, 1);
    EXPECT_TRUE(c.leftOut[0].why.contains(level2 ? "dozvola" : "ne e prezapisan")) << c.leftOut[0].why.toStdString();
  }
}

TEST_F(StockImportTest, ObjectsAlsoBecomeUnits) {
  sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (3, 'Star magacin')");
  sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (5, 'Stara edinica')");
  GridCells s;
  s.set(1, 'A', "Sifra");
  s.set(2, 'A', "M03").set(2, 'B', "Magacin tri");
  s.set(3, 'A', "P05").set(3, 'B', "Prodavnica pet");
  s.set(4, 'A', "M").set(4, 'B', "Bez broj");
  s.set(5, 'A', "M12 ").set(5, 'B', "Magacin dvanaeset");
  StockImport& c = cx(s);
  ASSERT_TRUE(importZumRakObjects(c).isOk());
  EXPECT_EQ(rows("SELECT delKluc, delIme FROM dDelObj ORDER BY delKluc"),
            (QStringList{"3|Star magacin", "5|Prodavnica pet", "12|Magacin dvanaeset"}));
  EXPECT_EQ(rows("SELECT patKluc, patIme, patProfCentar FROM dPatnik ORDER BY patKluc"),
            (QStringList{"3|Magacin tri|", "5|Stara edinica|", "12|Magacin dvanaeset|"}));
  ASSERT_EQ(c.leftOut.size(), 1u);
  EXPECT_EQ(c.leftOut[0].row, 4);
  EXPECT_EQ(shown[1], "2 / 03 - Magacin tri");
}

TEST_F(StockImportTest, ArticlesTakeTariffAndResetPrices) {
  article("a-1");
  sql("UPDATE dArtikal SET artNabavna = 50000, artProdCena1 = 990000, artBarKod = '123' WHERE artKluc = 'a-1'");
  GridCells s;
  s.set(1, 'A', "SIFRA");
  const std::pair<const char*, const char*> tariffs[] = {{"18", "1"}, {"2", "1"}, {"5", "2"}, {"0", "3"},
                                                        {"", "3"},   {"7", "3"}, {"18%", "1"}};
  int row = 2;
  for (const auto& [e, t] : tariffs) {
    s.set(row, 'A', QString("T%1").arg(row)).set(row, 'B', QString("Tarifa %1").arg(t)).set(row, 'E', e);
    ++row;
  }
  s.set(row++, 'A', "A-1").set(row - 1, 'B', "Preimenuvan").set(row - 1, 'E', "5");
  s.set(row++, 'A', "ABCDEFGHIJKLMNOPQ").set(row - 1, 'B', "");
  s.set(row++, 'A', "ABCDEFGHIJKLMNOzz").set(row - 1, 'B', "Isti kluc");
  StockImport& c = cx(s);
  ASSERT_TRUE(importZumRakArticles(c).isOk());
  EXPECT_EQ(asked.size(), 1u);
  QStringList want;
  for (int r = 2; r < 9; ++r) want << QString("T%1|%2").arg(r).arg(tariffs[r - 2].second);
  EXPECT_EQ(rows("SELECT artKluc, artTarifa FROM dArtikal WHERE artKluc LIKE 'T%' ORDER BY artKluc"), want);
  QStringList got = rows("SELECT artKluc, artOpis, artOpis1, artTarifa, artGrupa, artEdm, artNabavna, artProdCena1, "
                         "artGramaza, artParcinja, artBarKod FROM dArtikal WHERE artKluc IN ('a-1', 'ABCDEFGHIJKLMNO')");
  got.sort();
  EXPECT_EQ(got, (QStringList{"ABCDEFGHIJKLMNO|Isti kluc|Isti kluc|3|1|kom|0|0|1000|1|",
                              "a-1|Preimenuvan|Preimenuvan|2|1|kom|0|0|1000|1|"}));
  EXPECT_TRUE(c.leftOut.empty());
}

// The client's code-list workbook taken over again is no change: the
// partners, objects, units and articles that hold its values already are
// neither asked about nor written, and the run closes with nothing and why.
// A partner changed since is the one asked about, rewritten and counted.
TEST_F(StockImportTest, TakenOverAgainOnlyWhatChangedIsAskedAboutAndCounted) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ResultOf<Workbook> book = Workbook::open(dxtest::clientTwin(dir.filePath("primeri.xlsx")));
  ASSERT_TRUE(book) << book.message().toStdString();
  const SheetOfWorkbook partners(book.value, book.value.sheetIndex("Z KOMINTENTI"));
  const SheetOfWorkbook objects(book.value, book.value.sheetIndex("Z MAGACINI"));
  const SheetOfWorkbook articles(book.value, book.value.sheetIndex("Z ARTIKLI"));
  auto takeOver = [&]() -> StockImport& {
    StockImport& c = cx(partners);
    EXPECT_TRUE(importZumRakPartners(c).isOk());
    c.sheet = &objects;
    EXPECT_TRUE(importZumRakObjects(c).isOk());
    c.sheet = &articles;
    EXPECT_TRUE(importZumRakArticles(c).isOk());
    return c;
  };
  const char* kRead =
      "SELECT dobKluc, dobIme1, dobAdresa, dobZiro, dobDanBroj FROM dDobkup WHERE dobKluc > 1 ORDER BY dobKluc";
  EXPECT_EQ(takeOver().written, 8);
  EXPECT_TRUE(asked.empty());
  const QStringList first = rows(kRead);
  const QStringList firstArticles = rows("SELECT artKluc, artOpis, artTarifa FROM dArtikal ORDER BY artKluc");
  // A name stored with trailing blanks holds the sheet's name: a rewrite
  // would store it without them.
  sql("UPDATE dDobkup SET dobIme1 = 'Partner Zum   ' WHERE dobKluc = 400");
  sql("UPDATE dArtikal SET artOpis = 'Leb Zum  ' WHERE artKluc = 'Z101'");

  StockImport& again = takeOver();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(again.written, 0);
  EXPECT_EQ(again.stored, 8);
  EXPECT_TRUE(again.leftOut.empty());
  EXPECT_EQ(closingText(again),
            QString("Nitu eden dokument ne e prevzemen.\n") + QString::fromLatin1(kMsgRowsStored).arg(8));
  EXPECT_EQ(rows(kRead), first);
  EXPECT_EQ(rows("SELECT artKluc, artOpis, artTarifa FROM dArtikal ORDER BY artKluc"), firstArticles);
  EXPECT_EQ(rows("SELECT LENGTH(dobIme1) FROM dDobkup WHERE dobKluc = 400"), QStringList{"14"});
  EXPECT_EQ(rows("SELECT LENGTH(artOpis) FROM dArtikal WHERE artKluc = 'Z101'"), QStringList{"9"});

  // One partner's address changed since: it alone is asked about and
  // rewritten, the others stay counted as stored.
  sql("UPDATE dDobkup SET dobAdresa = 'Stara adresa' WHERE dobKluc = 401");
  for (const bool yes : {false, true}) {
    asked.clear();
    answer = yes;
    StockImport& c = takeOver();
    EXPECT_EQ(asked, (std::vector<QString>{QString::fromLatin1(kAskOverwritePartners).arg(1)}));
    EXPECT_EQ(c.written, yes ? 1 : 0);
    EXPECT_EQ(c.stored, 7);
    ASSERT_EQ(c.leftOut.size(), yes ? 0u : 1u);
    if (yes) {
      EXPECT_EQ(closingText(c), "Prevzemanjeto zavrsi\n" + QString::fromLatin1(kMsgRowsStored).arg(7));
      EXPECT_EQ(rows(kRead), first);
    } else {
      EXPECT_EQ(c.leftOut[0].row, 3);
      EXPECT_EQ(rows("SELECT dobAdresa FROM dDobkup WHERE dobKluc = 401"), QStringList{"Stara adresa"});
    }
  }
}

}  // namespace stockimport_test
