// The Pelmora workbooks: partners, articles, receipts, work orders and
// sales read from small sheets into a company of 2013.
#include "access/core/locks.h"
#include "stock_import_fixture.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/pelmora_import.h"

namespace {

using namespace dx::transfer;
using namespace dx::workbook;

// The stock-import company named "pelmora"; the run's context by value, its
// questions answered `yes`, its last shown text kept.
class PelmoraTest : public stockimport_test::StockImportTest {
 protected:
  PelmoraTest() : StockImportTest("pelmora", 3) {}
  StockImport context(const Cells& sheet, bool yes = true) {
    StockImport cx;
    cx.db = dx::bazaFirma();
    cx.rights = dx::firma().DozvoliKorisnik;
    cx.sheet = &sheet;
    cx.year = 2013;
    cx.shown = [this](const QString& t) { lastShown = t; };
    cx.ask = [this, yes](const QString& q) {
      asked.push_back(q);
      return yes;
    };
    return cx;
  }
  // The cells as stored; amounts (ten-thousandths) as plain numbers.
  static QStringList rows(const QString& text, const QVariantList& values = {}) {
    return StockImportTest::rows(text, values, [](const QSqlRecord& r, int i, const QVariant& v) {
      const QString name = r.fieldName(i).toLower();
      const bool amount = name == "matfaktcena" || name == "matprodazna" || name == "matdanok";
      return amount ? QString::number(dx::Money::fromDb(v).toDouble()) : v.toString();
    });
  }
  static qint64 count(const QString& where, const QVariantList& values = {}) {
    return StockImportTest::count("dMater", where, values);
  }
  static void partner(int code) { StockImportTest::partner(code, QString("P%1").arg(code)); }
  static void article(const QString& code, int group = 5, int tariff = 1) {
    StockImportTest::article(code, "kg", group, tariff, code);
  }
  // A stock line as the receipts leave it: kind, store, article, date, quantity, price.
  static void stock(int kind, int store, const QString& number, const QString& art, const QDate& d, double q,
                    double price) {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matArtikal, matKolicina, "
        "matFaktCena) VALUES (?, ?, ?, 1, ?, ?, ?, ?)",
        {store, kind, number, d, art, q, dx::Money::fromDouble(price).toDb()});
  }
  static QStringList leftOutLines(const StockImport& cx) {
    QStringList out;
    for (const LeftOutRow& l : cx.leftOut) out << QString("%1 %2: %3").arg(l.row).arg(l.column, l.why);
    return out;
  }

  QString lastShown;
};

// ---- readings --------------------------------------------------------------------------------

TEST(PelmoraReadings, RatesStoresKindsAndBills) {
  const std::pair<double, int> rates[] = {{18, 18}, {17.5, 18}, {18.5, 18}, {18.4, 18}, {5, 5},  {5.4, 5},
                                          {4.5, 0},  {5.5, 0},   {0, 0},     {10, 0},    {25, 0}};
  for (auto [cell, rate] : rates) EXPECT_EQ(pelmoraRate(cell), rate) << cell;
  const std::pair<double, int> stores[] = {{200, 4}, {300, 3}, {199, 1}, {250, 1}, {200.5, 1}, {1000, 1}, {0, 1}};
  for (auto [cell, store] : stores) EXPECT_EQ(pelmoraStore(cell), store) << cell;
  struct Kind {
    const char* a;
    bool bills;
    int kind;
  };
  const Kind kinds[] = {{"355", false, 55},     {"356", false, 45}, {"357123", false, 60}, {"358", true, 42},
                        {"355-17", false, 55},  {"35", false, 41},  {"", true, 47},        {"354", false, 41},
                        {"abc", true, 47}};
  for (const Kind& k : kinds) EXPECT_EQ(pelmoraSalesKind(k.a, k.bills), k.kind) << k.a;
  EXPECT_TRUE(isPelmoraBill("00320/2013-000001"));
  EXPECT_FALSE(isPelmoraBill("00321/2013-000001"));
  EXPECT_FALSE(isPelmoraBill("0032"));
  for (double h : {355.0, 356.0, 357.0, 358.0, 354.5}) EXPECT_TRUE(pelmoraSaleAtCost(h)) << h;
  for (double h : {354.0, 359.0, 0.0}) EXPECT_FALSE(pelmoraSaleAtCost(h)) << h;
}

// ---- partners --------------------------------------------------------------------------------

TEST_F(PelmoraTest, PartnersHeadingsSkippedCodesAndDefaults) {
  sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobOdlozeno, dobPatnik, dobRabat, dobBanka, dobZiro) "
      "VALUES (123, 'Staro', 30, 5, 10, 7, 'Z')");
  GridCells s;
  s.set(1, 'A', " sifra ").set(1, 'B', "IME");
  s.set(2, 'A', "1").set(2, 'B', "Firmata");
  s.set(3, 'A', "ABC").set(3, 'B', "tekst");
  s.set(4, 'A', "123").set(4, 'B', "Novo ime").set(4, 'C', "MK-1000 Skopje").set(4, 'G', "02/111").set(4, 'I', "Ulica 1");
  s.set(5, 'A', "200").set(5, 'C', "AB").set(5, 'E', "4030");
  s.set(6, 'A', "SIFRA");
  s.set(7, 'A', "201").set(7, 'B', "Prv");
  s.set(8, 'A', "201").set(8, 'B', "Vtor").set(8, 'H', "faks");
  s.set(9, 'A', "12.5").set(9, 'B', "Del");
  s.set(11, 'A', "300").set(11, 'B', "Po krajot");
  StockImport cx = context(s);
  ASSERT_TRUE(importPelmoraPartners(cx));
  EXPECT_EQ(rows("SELECT dobKluc, dobIme1, dobIme2, dobAdresa, dobPtt, dobBanka, dobZiro, dobDanBroj, dobTelefon, "
                 "dobFaks, dobOdlozeno, dobPatnik, dobRabat, dobCena FROM dDobkup WHERE dobKluc > 1 ORDER BY dobKluc"),
            QStringList({"123|Novo ime| |Ulica 1|1000|1| |123|02/111| |0|0|0|1",
                         "200|???| | |0|1| |4030| | |0|0|0|1", "201|Vtor| | |0|1| |201| |faks|0|0|0|1"}));
  EXPECT_EQ(rows("SELECT dobIme1 FROM dDobkup WHERE dobKluc = 1"), QStringList{"pelmora"});
  EXPECT_EQ(asked.size(), 1u);
  const QString question = asked.empty() ? QString() : asked.front();
  EXPECT_TRUE(question.contains("1 delovni partneri")) << question.toStdString();
  EXPECT_EQ(leftOutLines(cx), (QStringList{"2 A: partnerot 1 e samata firma i ne se menuva",
                                           "9 A: sifrata na partnerot ne e cel broj od 2 do 99998"}));
  EXPECT_EQ(lastShown, "10 / 0 - ");
}

TEST_F(PelmoraTest, ExistingPartnersKeptWithoutTheRightOrTheYes) {
  partner(123);
  GridCells s;
  s.set(1, 'A', "123").set(1, 'B', "Novo");
  s.set(2, 'A', "124").set(2, 'B', "Nov partner");
  for (int level : {2, 3}) {
    setLevel(level);
    StockImport cx = context(s, false);
    ASSERT_TRUE(importPelmoraPartners(cx));
    EXPECT_EQ(rows("SELECT dobIme1 FROM dDobkup WHERE dobKluc IN (123, 124) ORDER BY dobKluc"),
              QStringList({"P123", "Nov partner"}));
    // At level 3 the partner the first pass added holds the sheet's values
    // already: it is no change, neither asked about nor left out.
    ASSERT_EQ(cx.leftOut.size(), 1u);
    EXPECT_EQ(cx.leftOut[0].row, 1);
    EXPECT_EQ(cx.stored, level == 2 ? 0 : 1);
    EXPECT_EQ(cx.written, level == 2 ? 1 : 0);
  }
  setLevel(1);
  StockImport cx = context(s);
  EXPECT_FALSE(importPelmoraPartners(cx));
}

// ---- articles --------------------------------------------------------------------------------

TEST_F(PelmoraTest, ArticlesGroupsTariffsAndRewrite) {
  article("A1", 5, 2);
  sql("UPDATE dArtikal SET artNabavna = 5, artProdCena1 = 7, artMinZaliha = 3, artBarKod = '123' WHERE artKluc = 'A1'");
  sql("INSERT INTO dGrupa (gruKluc, gruOpis) VALUES (5, 'Pet')");
  GridCells s;
  s.set(1, 'A', "heading").set(1, 'F', "T");
  s.set(4, 'A', "A1").set(4, 'B', "Sapun").set(4, 'C', "7").set(4, 'E', "2.0").set(4, 'F', "T");
  s.set(5, 'A', "A2").set(5, 'B', "Krem").set(5, 'C', "7").set(5, 'E', "18").set(5, 'F', "F");
  s.set(6, 'A', "A3").set(6, 'F', "T");
  s.set(7, 'A', "A4").set(7, 'B', "Bez grupa").set(7, 'E', "1").set(7, 'F', "T");
  s.set(8, 'A', "A5").set(8, 'B', "Del").set(8, 'C', "2.5").set(8, 'F', "T");
  s.set(9, 'A', "ABCDEFGHIJKLMNOP").set(9, 'B', "Dolga").set(9, 'F', "T");
  s.set(10, 'A', "a2").set(10, 'B', "Krem 2").set(10, 'C', "7").set(10, 'F', "T");
  s.set(11, 'A', "A6").set(11, 'B', "Po krajot").set(11, 'F', "t");
  s.set(12, 'A', "A7").set(12, 'B', "Ne").set(12, 'F', "T");
  StockImport cx = context(s);
  ASSERT_TRUE(importPelmoraArticles(cx));
  EXPECT_EQ(rows("SELECT artKluc, artOpis, artOpis1, artTarifa, artGrupa, artEdm, artNabavna, artProdCena1, "
                 "artGramaza, artParcinja, artMinZaliha, artBarKod FROM dArtikal ORDER BY artKluc"),
            QStringList({"A1|Sapun|Sapun|2|7|kom|0|0|1000|1|0| ", "A2|Krem 2|Krem 2|3|7|kom|0|0|1000|1|0| ",
                         "A4|Bez grupa|Bez grupa|1|0|kom|0|0|1000|1|0| ",
                         "ABCDEFGHIJKLMNO|Dolga|Dolga|3|0|kom|0|0|1000|1|0| "}));
  EXPECT_EQ(rows("SELECT gruKluc, gruOpis FROM dGrupa ORDER BY gruKluc"), QStringList({"0|???", "5|Pet", "7|???"}));
  // A longer code is cut to its first 15 characters.
  EXPECT_EQ(leftOutLines(cx), QStringList({"8 C: grupata ne e cel broj od 0 do 9999"}));
  EXPECT_EQ(lastShown, "11 / A6 - Po krajot");
}

// The same partner and article sheets taken over again are no change:
// nothing is asked or written (a name stored with trailing blanks keeps
// them), and the run closes with nothing and why.  A partner and an article
// the sheet changes are the ones asked about, rewritten and counted.
TEST_F(PelmoraTest, TakenOverAgainOnlyWhatChangedIsAskedAboutAndCounted) {
  GridCells partners;
  partners.set(1, 'A', "SIFRA").set(1, 'B', "IME");
  partners.set(2, 'A', "123").set(2, 'B', "Prv").set(2, 'C', "MK-1000 Skopje").set(2, 'E', "4030").set(2, 'I', "Ulica 1");
  partners.set(3, 'A', "124").set(3, 'B', "Vtor").set(3, 'G', "02/111");
  GridCells articles;
  articles.set(4, 'A', "A1").set(4, 'B', "Sapun").set(4, 'C', "7").set(4, 'E', "2").set(4, 'F', "T");
  articles.set(5, 'A', "A2").set(5, 'B', "Krem").set(5, 'F', "T");
  auto takeOver = [&] {
    StockImport cx = context(partners);
    EXPECT_TRUE(importPelmoraPartners(cx));
    cx.sheet = &articles;
    EXPECT_TRUE(importPelmoraArticles(cx));
    return cx;
  };
  const char* kPartners = "SELECT dobKluc, dobIme1, dobAdresa, dobPtt, dobDanBroj, dobTelefon FROM dDobkup "
                          "WHERE dobKluc > 1 ORDER BY dobKluc";
  const char* kArticles = "SELECT artKluc, artOpis, artTarifa, artGrupa FROM dArtikal ORDER BY artKluc";
  EXPECT_EQ(takeOver().written, 4);
  EXPECT_TRUE(asked.empty());
  sql("UPDATE dDobkup SET dobIme1 = 'Prv   ' WHERE dobKluc = 123");
  sql("UPDATE dArtikal SET artOpis1 = 'Krem  ' WHERE artKluc = 'A2'");
  const QStringList firstPartners = rows(kPartners), firstArticles = rows(kArticles);

  StockImport again = takeOver();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(again.written, 0);
  EXPECT_EQ(again.stored, 4);
  EXPECT_TRUE(again.leftOut.empty());
  EXPECT_EQ(closingText(again),
            QString("Nitu eden dokument ne e prevzemen.\n") + QString::fromLatin1(kMsgRowsStored).arg(4));
  EXPECT_EQ(rows(kPartners), firstPartners);
  EXPECT_EQ(rows(kArticles), firstArticles);
  EXPECT_EQ(rows("SELECT LENGTH(dobIme1) FROM dDobkup WHERE dobKluc = 123"), QStringList{"6"});
  EXPECT_EQ(rows("SELECT LENGTH(artOpis1) FROM dArtikal WHERE artKluc = 'A2'"), QStringList{"6"});

  // The sheet changes partner 124's telephone and article A1's tariff.
  partners.set(3, 'G', "02/222");
  articles.set(4, 'E', "1");
  StockImport changed = takeOver();
  EXPECT_EQ(asked, (std::vector<QString>{QString::fromLatin1(kAskRewritePelmoraPartners).arg(1),
                                         QString::fromLatin1(kAskRewritePelmoraArticles).arg(1)}));
  EXPECT_EQ(changed.written, 2);
  EXPECT_EQ(changed.stored, 2);
  EXPECT_EQ(closingText(changed), "Prevzemanjeto zavrsi\n" + QString::fromLatin1(kMsgRowsStored).arg(2));
  EXPECT_EQ(rows("SELECT dobTelefon FROM dDobkup WHERE dobKluc = 124"), QStringList{"02/222"});
  EXPECT_EQ(rows("SELECT artTarifa FROM dArtikal WHERE artKluc = 'A1'"), QStringList{"1"});
}

// ---- receipts --------------------------------------------------------------------------------

class PelmoraDocs : public PelmoraTest {
 protected:
  void SetUp() override {
    PelmoraTest::SetUp();
    partner(100);
    partner(200);
    article("M1", 5, 1);
    article("M2", 6, 2);
    article("P1", 9, 1);
  }
  // A receipt row: number, store cell, supplier, article, quantity, price, rate.
  static void receipt(GridCells& s, int row, const QString& nr, const QString& store, const QString& sup,
                      const QString& art, const QString& q, const QString& price, const QString& rate = "18") {
    s.set(row, 'B', nr).set(row, 'C', "F-" + nr).set(row, 'D', "15-03-2013").set(row, 'E', "15-04-2013");
    s.set(row, 'F', sup).set(row, 'G', "Dobavuvac").set(row, 'H', art).set(row, 'I', store);
    s.set(row, 'J', q).set(row, 'M', price).set(row, 'N', rate);
  }
};

TEST_F(PelmoraDocs, ReceiptsStoresNumbersValuesAndSnapshot) {
  stock(1, 1, "OLD/2013-0001", "M1", QDate(2013, 1, 5), 1, 1);
  GridCells s;
  receipt(s, 2, "R/2013-00001", "200", "100", "M1", "10", "100.5");
  receipt(s, 3, "R/2013-00001", "200", "100", "M2", "2", "10", "5.4");
  receipt(s, 4, "R/2013-00001", "198.99", "100", "M2", "2", "10");
  receipt(s, 5, "R/2013-00001", "200", "100", "M2", "3", "10", "25");
  receipt(s, 6, "R/2013-00002", "300", "200", "M1", "1", "4", "17.5");
  s.set(6, 'P', "EUR");
  receipt(s, 7, "OLD/2013-0001", "199", "100", "M1", "1", "1");
  receipt(s, 8, "R/2013-00003", "199", "100", "M1", "1", "2");
  receipt(s, 9, "R/2013-00001", "200", "100", "M1", "1", "2");
  s.set(10, 'B', "0123456789");
  receipt(s, 11, "R/2013-00004", "1", "100", "M1", "1", "1");
  StockImport cx = context(s);
  ASSERT_TRUE(importPelmoraReceipts(cx));
  ASSERT_FALSE(cx.stop);
  EXPECT_EQ(rows("SELECT matMagacin, matBrojDok, matStavka, matDatum, matDospeva, matPartner, matOrgDokum, "
                 "matArtikal, matEdm, matGrupa, matTarifa, matKolicina, matFaktCena, matProcent, matDanok, matDeviza, "
                 "matVidNalog, matBrojNalog FROM dMater WHERE matVidDok = 1 AND matBrojDok LIKE 'R/%' "
                 "ORDER BY matBrojDok, matStavka"),
            QStringList({"4|R/2013-00001|1|2013-03-15|2013-04-15|100|F-R/2013-00001|M1|kg|5|1|10|100.5|18|18.09|MKD| |0",
                         "4|R/2013-00001|2|2013-03-15|2013-04-15|100|F-R/2013-00001|M2|kg|6|2|2|10|5|0.5|MKD| |0",
                         "4|R/2013-00001|3|2013-03-15|2013-04-15|100|F-R/2013-00001|M2|kg|6|2|3|10|0|0|MKD| |0",
                         "3|R/2013-00002|1|2013-03-15|2013-04-15|200|F-R/2013-00002|M1|kg|5|1|1|4|18|0.72|EUR| |0",
                         "1|R/2013-00003|1|2013-03-15|2013-04-15|100|F-R/2013-00003|M1|kg|5|1|1|2|18|0.36|MKD| |0"}));
  EXPECT_EQ(count("matBrojDok = 'OLD/2013-0001'"), 1);
  EXPECT_EQ(count("matBrojDok = 'R/2013-00004'"), 0);
  // The rows of R/2013-00001 after other documents are refused, not numbered anew.
  ASSERT_EQ(cx.leftOut.size(), 1u);
  EXPECT_EQ(cx.leftOut[0].row, 9);
  EXPECT_EQ(lastShown, "10 - 123456789");
}

TEST_F(PelmoraDocs, MissingReferenceStopsBeforeAnyLineOfTheDocument) {
  GridCells s;
  receipt(s, 2, "R/2013-00001", "300", "100", "M1", "1", "2");
  receipt(s, 3, "R/2013-00002", "300", "100", "M1", "1", "2");
  receipt(s, 4, "R/2013-00002", "300", "100", "NEMA", "1", "2");
  receipt(s, 5, "R/2013-00003", "300", "100", "M1", "1", "2");
  {
    StockImport cx = context(s);
    ASSERT_TRUE(importPelmoraReceipts(cx));
    ASSERT_TRUE(cx.stop);
    EXPECT_EQ(*cx.stop, "Fali ARTIKAL: NEMA   vo dokument: 3 - 1 - R/2013-00002");
    EXPECT_EQ(rows("SELECT matBrojDok FROM dMater ORDER BY matBrojDok"), QStringList{"R/2013-00001"});
  }
  article("NEMA");
  {
    StockImport cx = context(s);
    ASSERT_TRUE(importPelmoraReceipts(cx));
    EXPECT_FALSE(cx.stop);
    EXPECT_EQ(rows("SELECT matBrojDok, matStavka FROM dMater ORDER BY matBrojDok, matStavka"),
              QStringList({"R/2013-00001|1", "R/2013-00002|1", "R/2013-00002|2", "R/2013-00003|1"}));
  }
  GridCells p;
  receipt(p, 2, "R/2013-00009", "199", "555", "M1", "1", "2");
  p.set(2, 'G', "Nepoznat");
  StockImport cx = context(p);
  ASSERT_TRUE(importPelmoraReceipts(cx));
  ASSERT_TRUE(cx.stop);
  EXPECT_EQ(*cx.stop, "Fali DELOVEN PARTNER: 555 - Nepoznat\r\n   vo dokument: 1 - 1 - R/2013-00009");
}

TEST_F(PelmoraDocs, BadCellsAndLockedMonthsLeaveTheDocumentOut) {
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 2)");
  GridCells s;
  receipt(s, 2, "R/2013-00001", "199", "100", "M1", "1", "2");
  receipt(s, 3, "R/2013-00001", "199", "100", "M1", "abc", "2");
  receipt(s, 4, "R/2013-00002", "199", "100.5", "M1", "1", "2");
  receipt(s, 5, "R/2013-00003", "199", "100", "M1", "1", "2");
  s.set(5, 'D', "31-02-2013");
  receipt(s, 6, "R/2013-00004", "199", "100", "ABCDEFGHIJKLMNOP", "1", "2");
  receipt(s, 7, "R/2013-00005", "199", "100", "M1", "1", "2", "");
  receipt(s, 8, "R/2013-00006", "199", "100", "M1", "1", "2");
  s.set(8, 'D', "20-02-2013");
  receipt(s, 9, "R/2013-00007", "199", "100", "M1", "1", "2");
  StockImport cx = context(s);
  ASSERT_TRUE(importPelmoraReceipts(cx));
  EXPECT_FALSE(cx.stop);
  EXPECT_EQ(rows("SELECT DISTINCT matBrojDok FROM dMater"), QStringList{"R/2013-00007"});
  QStringList named;
  for (const LeftOutRow& l : cx.leftOut) named << QString("%1 %2 %3").arg(l.row).arg(l.column, l.document);
  EXPECT_EQ(named.size(), 6) << named.join("\n").toStdString();
  for (const QString& n : named) EXPECT_TRUE(n.contains("ne e prevzemen")) << n.toStdString();
  EXPECT_TRUE(named.value(0).startsWith("3 J")) << named.join("\n").toStdString();
  EXPECT_TRUE(named.value(1).startsWith("4 F"));
  EXPECT_TRUE(named.value(2).startsWith("5 D"));
  EXPECT_TRUE(named.value(3).startsWith("6 H"));
  EXPECT_TRUE(named.value(4).startsWith("7 N"));
  EXPECT_TRUE(named.value(5).contains("R/2013-00006"));
  EXPECT_TRUE(closingText(cx).contains(dx::access::kMsgPeriodLocked)) << closingText(cx).toStdString();
}

// ---- work orders -----------------------------------------------------------------------------

// A work-order row: number, raw material, quantity; product and produced quantity.
void issueRow(GridCells& s, int row, const QString& nr, const QString& mat, const QString& q, const QString& product,
              const QString& made) {
  s.set(row, 'A', nr).set(row, 'B', "10-03-2013").set(row, 'C', "RN-" + nr.left(5)).set(row, 'D', "09-03-2013");
  s.set(row, 'E', product).set(row, 'H', made).set(row, 'K', mat).set(row, 'N', q);
}

TEST_F(PelmoraDocs, WorkOrdersSharingThirteenCharactersEachGetTheirCost) {
  stock(1, 1, "PR1", "M1", QDate(2013, 3, 1), 10, 5);
  stock(1, 1, "PR2", "M1", QDate(2013, 3, 2), 30, 6);
  stock(1, 1, "PR3", "M2", QDate(2013, 3, 1), 100, 4);
  stock(1, 1, "PR4", "M2", QDate(2013, 3, 20), 100, 99);  // after the orders' date
  GridCells s;
  issueRow(s, 2, "RN/2013-0000001-A", "M1", "2", "P1", "4");
  issueRow(s, 3, "RN/2013-0000001-A", "M2", "3.123456", "X", "99");
  issueRow(s, 4, "RN/2013-0000001-B", "M1", "20", "P1", "8");
  StockImport cx = context(s);
  ASSERT_TRUE(importPelmoraWorkOrders(cx));
  ASSERT_FALSE(cx.stop);
  // The second order's issue is priced with the first order's issue taken out
  // at its own cost: (230 - 2 x 5.75) / 38 = 5.75.
  EXPECT_EQ(rows("SELECT matMagacin, matVidDok, matBrojDok, matStavka, matArtikal, matKolicina, matFaktCena, "
                 "matPartner, matDatum, matOrgDatum, matOrgDokum FROM dMater WHERE matBrojDok LIKE 'RN/%' "
                 "ORDER BY matBrojDok, matVidDok, matStavka"),
            QStringList({"3|6|RN/2013-0000001-A|1|P1|4|5.9985|1|2013-03-10|2013-03-09|RN-RN/20",
                         "1|46|RN/2013-0000001-A|1|M1|2|5.75|1|2013-03-10|2013-03-09|RN-RN/20",
                         "1|46|RN/2013-0000001-A|2|M2|3.1235|4|1|2013-03-10|2013-03-09|RN-RN/20",
                         "3|6|RN/2013-0000001-B|1|P1|8|14.375|1|2013-03-10|2013-03-09|RN-RN/20",
                         "1|46|RN/2013-0000001-B|1|M1|20|5.75|1|2013-03-10|2013-03-09|RN-RN/20"}));
  // (2 x 5.75 + 3.1235 x 4) / 4 = 23.994 / 4; 20 x 5.75 / 8.
  // A second run writes nothing again.
  StockImport again = context(s);
  ASSERT_TRUE(importPelmoraWorkOrders(again));
  EXPECT_EQ(count("matBrojDok LIKE 'RN/%'"), 5);
}

TEST_F(PelmoraDocs, AFinishedGoodIsPresentOnlyUnderItsOwnKind) {
  auto issue = [](const QString& nr, int store, int stavka, const QString& art, double q, double price) {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matArtikal, matKolicina, "
        "matFaktCena) VALUES (?, 46, ?, ?, ?, ?, ?, ?)",
        {store, nr, stavka, QDate(2013, 3, 10), art, q, dx::Money::fromDouble(price).toDb()});
  };
  // A: its issues taken over before (2 x 10.5 and 3 x 4); B: its finished
  // good there before; C: issues of its number in another store only.
  issue("RN/2013-0000010", 1, 1, "M1", 2, 10.5);
  issue("RN/2013-0000010", 1, 2, "M2", 3, 4);
  stock(6, 3, "RN/2013-0000020", "P1", QDate(2013, 3, 10), 1, 7);
  issue("RN/2013-0000030", 2, 1, "M1", 1, 1);
  GridCells s;
  issueRow(s, 2, "RN/2013-0000010", "M1", "2", "P1", "4");
  issueRow(s, 3, "RN/2013-0000010", "M2", "3", "X", "99");
  issueRow(s, 4, "RN/2013-0000020", "M1", "5", "P1", "2");
  issueRow(s, 5, "RN/2013-0000030", "M1", "1", "P1", "1");
  StockImport cx = context(s);
  ASSERT_TRUE(importPelmoraWorkOrders(cx));
  ASSERT_FALSE(cx.stop);
  EXPECT_EQ(rows("SELECT matMagacin, matVidDok, matBrojDok, matStavka, matArtikal, matKolicina, matFaktCena "
                 "FROM dMater ORDER BY matBrojDok, matVidDok, matMagacin, matStavka"),
            QStringList({"3|6|RN/2013-0000010|1|P1|4|8.25", "1|46|RN/2013-0000010|1|M1|2|10.5",
                         "1|46|RN/2013-0000010|2|M2|3|4", "3|6|RN/2013-0000020|1|P1|1|7",
                         "1|46|RN/2013-0000020|1|M1|5|0", "3|6|RN/2013-0000030|1|P1|1|0",
                         "1|46|RN/2013-0000030|1|M1|1|0", "2|46|RN/2013-0000030|1|M1|1|1"}));
  EXPECT_TRUE(cx.notes.contains("Dokumenti koi vekje postojat i ne se prevzemeni povtorno: 1"))
      << cx.notes.join("; ").toStdString();
  EXPECT_TRUE(cx.notes.contains(QString(kNoteGoodsPresent) + "RN/2013-0000020")) << cx.notes.join("; ").toStdString();
  // Taken over again: nothing more.
  const qint64 lines = count("1 = 1");
  StockImport again = context(s);
  ASSERT_TRUE(importPelmoraWorkOrders(again));
  EXPECT_EQ(count("1 = 1"), lines);
}

TEST_F(PelmoraDocs, WorkOrderStopsAndBadQuantitiesLeaveTheWholeOrderOut) {
  GridCells s;
  issueRow(s, 2, "RN/2013-000001", "M1", "1", "P1", "0");
  issueRow(s, 3, "RN/2013-000002", "M1", "1", "P1", "2");
  issueRow(s, 4, "RN/2013-000003", "M1", "1", "P1", "1");
  issueRow(s, 5, "RN/2013-000003", "NEMA", "1", "", "");
  issueRow(s, 6, "RN/2013-000004", "M1", "1", "P1", "1");
  StockImport cx = context(s);
  ASSERT_TRUE(importPelmoraWorkOrders(cx));
  ASSERT_TRUE(cx.stop);
  EXPECT_EQ(*cx.stop, "Fali SUROVINA: NEMA   vo dokument: 1 - 46 - RN/2013-000003");
  EXPECT_EQ(rows("SELECT DISTINCT matBrojDok FROM dMater"), QStringList{"RN/2013-000002"});
  ASSERT_EQ(cx.leftOut.size(), 1u);
  EXPECT_EQ(cx.leftOut[0].row, 2);
  EXPECT_EQ(cx.leftOut[0].column, "H");

  GridCells p;
  issueRow(p, 2, "RN/2013-000005", "M1", "1", "NEMA", "1");
  StockImport product = context(p);
  ASSERT_TRUE(importPelmoraWorkOrders(product));
  ASSERT_TRUE(product.stop);
  EXPECT_EQ(*product.stop, "Fali GOTOV PROIZVOD: NEMA   vo dokument: 3 - 6 - RN/2013-000005");
  EXPECT_EQ(count("matBrojDok = 'RN/2013-000005'"), 0);
}

// ---- sales -----------------------------------------------------------------------------------

// A sales row: code A, number, store H, customer, article, quantity, price, rate.
void saleRow(GridCells& s, int row, const QString& a, const QString& nr, const QString& h, const QString& cust,
             const QString& art, const QString& q, const QString& price, const QString& rate = "18") {
  s.set(row, 'A', a).set(row, 'B', nr).set(row, 'C', "12-03-2013").set(row, 'D', "12-04-2013");
  s.set(row, 'E', cust).set(row, 'F', "Kupuvac").set(row, 'G', art).set(row, 'H', h);
  s.set(row, 'I', q).set(row, 'L', price).set(row, 'M', rate);
}

TEST_F(PelmoraDocs, SalesKindsStoresCostAndTheBillRule) {
  stock(1, 1, "PR1", "M1", QDate(2013, 3, 1), 10, 5);
  stock(1, 4, "PR2", "M2", QDate(2013, 3, 1), 10, 3);
  stock(42, 4, "00100/2013-0000007", "M2", QDate(2013, 1, 1), 1, 3);  // present before, any store
  GridCells s;
  saleRow(s, 2, "100", "00100/2013-0000001", "1", "100", "M1", "2", "100");
  saleRow(s, 3, "100", "00100/2013-0000001", "1", "100", "M1", "2", "10.01", "5");
  saleRow(s, 4, "355", "00100/2013-0000002", "200 kg", "100", "M2", "1", "50");
  saleRow(s, 5, "357123", "00100/2013-0000003", "357", "100", "M1", "1", "50");
  saleRow(s, 6, "1", "00320/2013-0000004", "300", "100", "M1", "1", "50");
  saleRow(s, 7, "1", "00100/2013-0000007", "1", "100", "M1", "1", "50");
  StockImport cx = context(s);
  ASSERT_TRUE(importPelmoraSales(cx, true, false));
  ASSERT_FALSE(cx.stop);
  EXPECT_EQ(rows("SELECT matMagacin, matVidDok, matBrojDok, matStavka, matPartner, matArtikal, matKolicina, "
                 "matFaktCena, matProdazna, matProcent, matDanok, matOrgDokum, matOrgDatum FROM dMater "
                 "WHERE matBrojDok LIKE '00100/2013-000000_' AND matBrojDok <> '00100/2013-0000007' "
                 "ORDER BY matBrojDok, matStavka"),
            QStringList({"1|41|00100/2013-0000001|1|100|M1|2|5|100|18|18|00100/2013-0000001|2013-03-12",
                         "1|41|00100/2013-0000001|2|100|M1|2|5|10.01|5|0.5005|00100/2013-0000001|2013-03-12",
                         "4|55|00100/2013-0000002|1|100|M2|1|3|50|18|9|00100/2013-0000002|2013-03-12",
                         "1|60|00100/2013-0000003|1|100|M1|1|5|5|18|0.9|00100/2013-0000003|2013-03-12"}));
  EXPECT_EQ(count("matBrojDok = '00100/2013-0000007'"), 1);
  EXPECT_EQ(count("matBrojDok = '00320/2013-0000004'"), 0);
  // The bill's row: a box of its own titled by column H, also listed.
  EXPECT_EQ(cx.boxes, (std::vector<dx::BoxRefusal>{{kMsgBillsElsewhere, "za dokument: 300", {}}}));
  ASSERT_EQ(cx.leftOut.size(), 1u);
  EXPECT_EQ(cx.leftOut[0].row, 6);
  EXPECT_EQ(cx.leftOut[0].why, QString(kMsgBillsElsewhere) + " (za dokument: 300)");
  EXPECT_TRUE(cx.notes.contains(kNoteOneSidedTransfers));
  EXPECT_TRUE(cx.notes.contains(kNoteVatOnTop));

  StockImport bills = context(s);
  ASSERT_TRUE(importPelmoraSales(bills, false, true));
  EXPECT_EQ(rows("SELECT matMagacin, matVidDok, matStavka FROM dMater WHERE matBrojDok = '00320/2013-0000004'"),
            QStringList{"3|47|1"});
  // Every other row refused in a box of its own, the document present before too.
  ASSERT_EQ(bills.boxes.size(), 5u);
  for (const dx::BoxRefusal& b : bills.boxes) EXPECT_EQ(b.text, kMsgInvoicesElsewhere);
  EXPECT_EQ(bills.boxes[0].title, "za dokument: 1");
  EXPECT_EQ(bills.boxes[2].title, "za dokument: 200 kg");

  // Both boxes: each row refused by exactly one of the two, nothing written.
  sql("DELETE FROM dMater WHERE matVidDok IN (41, 47, 55, 60)");
  const qint64 before = count("1 = 1");
  StockImport both = context(s);
  ASSERT_TRUE(importPelmoraSales(both, true, true));
  EXPECT_EQ(count("1 = 1"), before);
  QStringList refused;
  for (const dx::BoxRefusal& b : both.boxes) refused << (b.text == kMsgBillsElsewhere ? "S " : "F ") + b.title;
  EXPECT_EQ(refused, (QStringList{"F za dokument: 1", "F za dokument: 1", "F za dokument: 200 kg",
                                  "F za dokument: 357", "S za dokument: 300", "F za dokument: 1"}));
}

TEST_F(PelmoraDocs, SalesNumbersComparedInTheirStoredTwentyCharacters) {
  GridCells s;
  // Two documents agreeing in 13 characters are two documents, each from line 1;
  // a number of 24 characters is stored and recognised by its first 20.
  saleRow(s, 2, "1", "00100/2013-00000001", "1", "100", "M1", "1", "10");
  saleRow(s, 3, "1", "00100/2013-00000002", "1", "100", "M1", "1", "10");
  saleRow(s, 4, "1", "00100/2013-0000000300XX", "1", "100", "M1", "1", "10");
  saleRow(s, 5, "1", "00100/2013-0000000300XX", "1", "100", "M1", "1", "10");
  for (int run = 0; run < 2; ++run) {
    StockImport cx = context(s);
    ASSERT_TRUE(importPelmoraSales(cx, true, false));
    EXPECT_TRUE(cx.leftOut.empty());
    EXPECT_EQ(rows("SELECT matBrojDok, matStavka FROM dMater ORDER BY matBrojDok, matStavka"),
              QStringList({"00100/2013-00000001|1", "00100/2013-00000002|1", "00100/2013-000000030|1",
                           "00100/2013-000000030|2"}));
  }
}

// ---- the run ---------------------------------------------------------------------------------

TEST_F(PelmoraDocs, RunOrderBoxesAndRefusals) {
  GridCells s;
  s.set(1, 'A', "SIFRA");
  s.set(2, 'A', "150").set(2, 'B', "Nov");
  KindBoxes boxes;
  boxes.set(KindBox::DelPar, true);
  boxes.set(KindBox::MaterVlezUvoz, true);
  StockImport run = context(s);
  ASSERT_TRUE(runPelmora(run, boxes));
  EXPECT_FALSE(boxes[KindBox::DelPar]);
  EXPECT_TRUE(boxes[KindBox::MaterVlezUvoz]);
  EXPECT_EQ(rows("SELECT dobIme1 FROM dDobkup WHERE dobKluc = 150"), QStringList{"Nov"});

  // A stop ends the run: the sales section reads nothing of the sheet.
  GridCells r2;
  receipt(r2, 2, "R/2013-00001", "199", "999", "M1", "1", "2");
  saleRow(r2, 3, "1", "00100/2013-0000001", "1", "100", "M1", "1", "10");
  KindBoxes stopped;
  stopped.set(KindBox::MaterVlezDoma, true);
  stopped.set(KindBox::Fakturi, true);
  StockImport stop = context(r2);
  ASSERT_TRUE(runPelmora(stop, stopped));
  ASSERT_TRUE(stop.stop);
  EXPECT_TRUE(stopped[KindBox::MaterVlezDoma]);
  EXPECT_EQ(count("1 = 1"), 0);

  setLevel(1);
  KindBoxes sales;
  sales.set(KindBox::Smetki, true);
  StockImport refused = context(s);
  refused.rights = dx::firma().DozvoliKorisnik;
  EXPECT_FALSE(runPelmora(refused, sales));
}

}  // namespace
