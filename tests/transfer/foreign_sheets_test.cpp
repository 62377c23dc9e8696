// Every take-over of a client's workbook fed every other one's sheet: each
// recognises its own layout by its first rows and refuses another sheet by
// its name, writing nothing; its own sheet it takes, and takes alike where
// its texts stand in the cells (inline strings) instead of the shared ones.  The sheets are real
// workbooks, numbers in number cells, written as the client's programs
// write them; a code in a number cell is a code only as a whole number that
// fits its column.
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <set>

#include "common/core/db/transaction.h"
#include "common/core/workbook/workbook.h"
#include "stock_import_fixture.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/import_documents.h"
#include "transfer/core/pelmora_import.h"
#include "transfer/core/shop_bills.h"
#include "common/core/workbook/workbook_cells.h"
#include "transfer/core/zumrak_codelists.h"
#include "transfer/core/zumrak_moves.h"
#include "transfer/core/zumrak_outgoing.h"
#include "transfer/core/zumrak_receipts.h"
#include "vat/core/client_import.h"
#include "workbook_twin.h"

using namespace dx;
using namespace dx::transfer;
using namespace dx::workbook;

namespace foreign_sheets_test {

using stockimport_test::StockImportTest;

namespace {

using SheetRows = std::vector<std::vector<QString>>;

struct Sheet {
  const char* name;  // the sheet's name, and the importer's that takes it
  SheetRows rows;
};

// The sheets, one per importer, as each one's layout has them.
const std::vector<Sheet>& sheets() {
  static const std::vector<Sheet> kSheets{
      {"FIRMI",
       {{"ID", "NAZIV", "ADRESA", "MESTO", "DANOCEN BROJ"},
        {"300", "Dobavuvac Nov", "Ul. Makedonija 1", "Skopje", "4030990123456"},
        {"301", "Kupuvac Nov", "Partizanska 2", "Bitola", "4002990123457"}}},
      {"PRESMETKA",
       {{"PRESMETKA PO EDINICI"}, {}, {}, {}, {}, {"ID", "NAZIV"}, {"11", "Prodavnica Centar"}, {"12", "Prodavnica Aerodrom"}}},
      {"PROMETNA",
       {{"VID", "BROJ", "DATUM", "OSNOV", "DE", "PRIMI", "ISPLATI", "KONTO", "DDV"},
        {"KP", "123", "15.03.2013", "Dneven pazar", "2", "1000", "", "1"},
        {"KI", "124", "15.03.2013", "Nabavka", "2", "", "200", "2"}}},
      {"TROSKOVNA",
       {{"VID", "BROJ", "DATUM", "OSNOV", "DE", "PRIMI", "ISPLATI", "ZAB", "DDV", "", "", "KASA"},
        {"KP", "12", "15.03.2013", "Uplata", "1", "500", "", "U", "", "", "", "7"},
        {"KI", "13", "16.03.2013", "Struja", "1", "", "300", "S", "", "", "", "60"}}},
      {"IZLEZNI FA",
       {{"DELOVNA EDINICA", "BROJ", "DATUM", "KUPUVAC", "TARIFA", "", "", "IZNOS"},
        {"03", "IF-0456", "15.03.2013", "25", "1", "", "", "1180.5"},
        {"03", "IF-0457", "16.03.2013", "26", "2", "", "", "105"}}},
      {"IZLEZNI DE",
       {{"DELOVNA EDINICA", "BROJ", "DATUM", "KUPUVAC", "VALUTA", "TARIFA", "KURS", "", "IZNOS"},
        {"03", "IE-0001", "15.03.2013", "25", "EUR", "3", "61.7", "", "1000"},
        {"03", "IE-0002", "16.03.2013", "26", "USD", "3", "44", "", "500"}}},
      {"Z KOMINTENTI",
       {{"SIFRA", "NAZIV", "ZIRO SMETKA", "ADRESA", "DANOCEN BROJ"},
        {"400", "Partner Zum", "300-0000000123-45", "Ul. 3", "4030990000001"},
        {"401", "Partner Rak", "300-0000000123-46", "Ul. 4", "4030990000002"}}},
      {"Z MAGACINI", {{"SIFRA", "NAZIV"}, {"M07", "Magacin 7"}, {"P08", "Prodavnica 8"}}},
      {"Z ARTIKLI", {{"SIFRA", "NAZIV", "", "", "DDV"}, {"Z100", "Brasno Zum", "", "", "5"}, {"Z101", "Leb Zum", "", "", "18"}}},
      {"Z FAKTURI",
       {{"DATUM", "BROJ", "MAG", "PARTNER", "", "DOSPEVA", "ARTIKAL", "", "KOL", "CENA", "DDV", "NABAVNA"},
        {"12-03-2013", "123", "M01", "25", "", "12-04-2013", "A100", "", "2", "118", "18", "80"},
        {"12-03-2013", "123", "M01", "25", "", "12-04-2013", "A101", "", "1", "105", "5", "90"}}},
      {"Z DEVIZNI",
       {{"DATUM", "BROJ", "MAG", "PARTNER", "", "DOSPEVA", "ARTIKAL", "", "KOL", "CENA", "VALUTA", "NABAVNA", "KURS"},
        {"12-03-2013", "200", "M01", "25", "", "12-04-2013", "A100", "", "2", "100", "EUR", "80", "61.5"}}},
      {"Z SMETKI",
       {{"DATUM", "BROJ", "MAG", "", "", "ARTIKAL", "", "KOL", "CENA", "DDV", "NABAVNA"},
        {"12-03-2013", "300", "P02", "", "", "A100", "", "2", "118", "18", "80"}}},
      {"Z POVRATNICI",
       {{"DATUM", "BROJ", "MAG", "PARTNER", "", "ARTIKAL", "", "KOL", "CENA", "DDV", "NABAVNA"},
        {"12-03-2013", "400", "M01", "25", "", "A100", "", "1", "118", "18", "80"}}},
      {"Z VLEZ",
       {{"DATUM", "BROJ", "MAG", "DOBAVUVAC", "IME", "DOSPEVA", "ARTIKAL", "NAZIV", "KOL", "", "VALUTA", "CENA", "DDV"},
        {"12-03-2013", "500", "M01", "25", "Dobavuvac", "12-04-2013", "A100", "Brasno", "10", "", "MKD", "50", "18"}}},
      {"Z TREBUVANJA",
       {{"DATUM", "BROJ", "MAG", "ARTIKAL", "NAZIV", "KOL", "CENA", "DDV"},
        {"12-03-2013", "600", "M01", "A100", "Brasno", "2", "50", "18"}}},
      {"Z PRENOSNICI",
       {{"DATUM", "BROJ", "OD", "VO", "ARTIKAL", "NAZIV", "KOL", "PRODAZNA", "NABAVNA", "DDV"},
        {"12-03-2013", "700", "M01", "M02", "A100", "Brasno", "2", "118", "50", "18"}}},
      {"P PARTNERI",
       {{"SIFRA", "NAZIV", "POSTA", "", "DANOCEN", "", "TELEFON", "FAKS", "ADRESA"},
        {"500", "Partner Pel", "MK-1000", "", "4030990000003", "", "02111222", "02111223", "Ul. 5"}}},
      {"P ARTIKLI",
       {{"Artikli"}, {}, {"Sifra", "Naziv", "Grupa", "", "Tarifa", "Znak"}, {"P100", "Leb Pel", "7", "", "1", "T"},
        {"P101", "Mleko Pel", "7", "", "2", "T"}}},
      {"P VLEZ",
       {{"Priemi"},
        {"", "PR/2013-000001", "F-1", "05-03-2013", "05-04-2013", "25", "Dobavuvac", "A100", "200", "10", "", "", "5",
         "18"}}},
      {"P RAB NALOZI",
       {{"Nalozi"},
        {"RN/2013-0000001-A", "06-03-2013", "N1", "06-03-2013", "A101", "", "", "10", "", "", "A100", "", "", "4"}}},
      {"P GOLEMO",
       {{"Prodazba"},
        {"100", "00100/2013-000001", "07-03-2013", "07-04-2013", "26", "Kupuvac", "A100", "200", "1", "", "", "20",
         "18"}}},
      {"SMETKI",
       {{"G0001", "5310001", "KAT-1", "Mleko", "", "", "", "2", "", "", "", "100"},
        {"G0002", "5310002", "KAT-2", "Leb", "", "", "", "1", "", "", "", "30"}}},
      {"UVOZ",
       {{"Sifra", "Naziv", "Kol", "", "", "", "", "", "Nabavna", "Prodazna"},
        {"5310003", "Kafe", "10", "", "", "", "", "", "500", "800"},
        {"5310004", "Caj", "5", "", "", "", "", "", "100", "160"}}},
      {"VLEZNI",
       {{"Edinica"}, {"2001", "F-100", "05-03-2013", "25", "1", "", "1000", "1180"}}},
      {"VLEZNI D",
       {{"Edinica"}, {"2001", "F-200", "05-03-2013", "25", "EUR", "3", "61.5", "100", "100"}}},
      {"VLEZNI P",
       {{"Titles"}, {"", "", "F-300", "05-03-2013", "05-04-2013", "25", "", "", "", "2", "", "", "100", "18"}}},
  };
  return kSheets;
}

// A cell the client's program writes as a number: a plain number without
// a leading zero.
bool asNumber(const QString& v) {
  static const QRegularExpression re(R"(^-?(0|[1-9]\d*)(\.\d+)?$)");
  return re.match(v).hasMatch() && v.size() < 15;
}

void writeBook(const QString& path, const Sheet& s) {
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet* ws = workbook_add_worksheet(wb, s.name);
  for (size_t r = 0; r < s.rows.size(); ++r)
    for (size_t c = 0; c < s.rows[r].size(); ++c) {
      const QString& v = s.rows[r][c];
      if (v.isEmpty()) continue;
      if (asNumber(v))
        worksheet_write_number(ws, r, c, v.toDouble(), nullptr);
      else
        worksheet_write_string(ws, r, c, v.toUtf8().constData(), nullptr);
    }
  workbook_close(wb);
}

}  // namespace

class ForeignSheetsTest : public StockImportTest {
 protected:
  ForeignSheetsTest() : StockImportTest("tudji", 3) {}
  void SetUp() override {
    StockImportTest::SetUp();
    for (int p : {25, 26}) partner(p);
    for (const char* a : {"A100", "A101"}) article(a);
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (3, 'Edinica 3')");
    ASSERT_TRUE(dir.isValid());
    for (const Sheet& s : sheets()) {
      const QString path = dir.filePath(QString(s.name) + ".xlsx");
      writeBook(path, s);
      ResultOf<workbook::Workbook> w = workbook::Workbook::open(path);
      ASSERT_TRUE(w) << w.message().toStdString();
      books.push_back(std::make_unique<workbook::Workbook>(std::move(w.value)));
      // The same sheet as other programs write it, its texts in the cells.
      ResultOf<workbook::Workbook> t = workbook::Workbook::open(dxtest::inlineStringTwin(path));
      ASSERT_TRUE(t) << t.message().toStdString();
      twins.push_back(std::make_unique<workbook::Workbook>(std::move(t.value)));
    }
  }
  void TearDown() override {
    books.clear();
    twins.clear();
    StockImportTest::TearDown();
  }
  // The rows of every table an import writes.
  static QStringList written() {
    QStringList out;
    for (const char* t : {"dDobkup", "dMesta", "dPatnik", "dBlagajna", "dVidDokBlagajna", "dUslugi", "dMater",
                          "dArtikal", "dGrupa", "dDelObj", "dTrosoci"})
      out << QString("%1 %2").arg(t).arg(count(t));
    return out;
  }

  QTemporaryDir dir;
  std::vector<std::unique_ptr<workbook::Workbook>> books, twins;
};

TEST_F(ForeignSheetsTest, EachImportTakesItsOwnSheetAndRefusesEveryOther) {
  using Run = std::function<Result(const workbook::Workbook&)>;
  const ImportContext ic{.db = bazaFirma(), .rights = firma().DozvoliKorisnik, .shown = {}};
  auto cashbook = [&](auto fn) {
    return [&ic, fn](const workbook::Workbook& b) -> Result {
      const SheetOfWorkbook s(b, 0);
      return fn(ic, s);
    };
  };
  auto stock = [this](auto fn) {
    return [this, fn](const workbook::Workbook& b) -> Result {
      const SheetOfWorkbook s(b, 0);
      StockImport& c = cx(s);
      Result r = fn(c);
      // A stop for a missing code: the sheet was taken as the import's own.
      if (r && c.stop) return Result::refused("STOP " + *c.stop);
      return r;
    };
  };
  auto sheetDocument = [](auto read) {
    return [read](const workbook::Workbook& b) -> Result {
      const SheetOfWorkbook s(b, 0);
      ResultOf<SheetDocument> d = read(s);
      if (!d) return d;
      return writeSheetDocument(bazaFirma(), firma().DozvoliKorisnik, d.value);
    };
  };
  const SheetHead head{.store = "1", .kind = "51", .date = "15-03-2013", .number = "103/13", .path = "smetki.xls"};
  const std::vector<std::pair<const char*, Run>> imports{
      {"FIRMI", cashbook([](auto& c, auto& s) { return importPartners(c, s); })},
      {"PRESMETKA", cashbook([](auto& c, auto& s) { return importUnits(c, s); })},
      {"PROMETNA", cashbook([](auto& c, auto& s) { return importTurnover(c, s, kDeskCash, 1); })},
      {"TROSKOVNA", cashbook([](auto& c, auto& s) { return importExpenses(c, s, 1); })},
      {"IZLEZNI FA",
       cashbook([](auto& c, auto& s) { return importInvoices(c, s, {.kind = "F", .batch = QDate(2013, 3, 31), .year = 2013}); })},
      {"IZLEZNI DE", cashbook([](auto& c, auto& s) {
         return importInvoices(c, s,
                               {.kind = "D", .batch = QDate(2013, 3, 31), .year = 2013,
                                .askRate = [](const RateQuestion&) { return std::optional<Money>(Money::fromDenars(61)); }});
       })},
      {"Z KOMINTENTI", stock(importZumRakPartners)},
      {"Z MAGACINI", stock(importZumRakObjects)},
      {"Z ARTIKLI", stock(importZumRakArticles)},
      {"Z FAKTURI", stock(importZumRakWholesale)},
      {"Z DEVIZNI", stock(importZumRakExport)},
      {"Z SMETKI", stock(importZumRakRetail)},
      {"Z POVRATNICI", stock(importZumRakReturns)},
      {"Z VLEZ", stock(importZumRakReceipts)},
      {"Z TREBUVANJA", stock(importZumRakRequisitions)},
      {"Z PRENOSNICI", stock(importZumRakTransfers)},
      {"P PARTNERI", stock(importPelmoraPartners)},
      {"P ARTIKLI", stock(importPelmoraArticles)},
      {"P VLEZ", stock(importPelmoraReceipts)},
      {"P RAB NALOZI", stock(importPelmoraWorkOrders)},
      {"P GOLEMO", stock([](StockImport& c) { return importPelmoraSales(c, true, false); })},
      {"SMETKI", sheetDocument([&head](const Cells& s) { return shopBillDocument(s, head); })},
      {"UVOZ", sheetDocument([&head](const Cells& s) {
         return importDocument(s, ImportHead{.sheet = head, .deviza = "EUR", .kurs = "61.5"});
       })},
      // The client book's import fills its grid only: its own sheet gives rows.
      {"VLEZNI", [](const workbook::Workbook& b) -> Result {
         ResultOf<vat::client::ImportRead> r = vat::client::readSheet(b, 0, vat::client::Layout::InvoiceRows, true, false);
         if (r && r.value.rows.empty()) return Result::refused("bez redovi");
         return r;
       }},
      {"VLEZNI D", [](const workbook::Workbook& b) -> Result {
         ResultOf<vat::client::ImportRead> r = vat::client::readSheet(b, 0, vat::client::Layout::InvoiceRows, false, true);
         if (r && r.value.rows.empty()) return Result::refused("bez redovi");
         return r;
       }},
      {"VLEZNI P", [](const workbook::Workbook& b) -> Result {
         ResultOf<vat::client::ImportRead> r = vat::client::readSheet(b, 0, vat::client::Layout::InvoiceLines, false, false);
         if (r && r.value.rows.empty()) return Result::refused("bez redovi");
         return r;
       }},
  };
  // Sheets of one layout that two imports read alike, whose columns only
  // their meaning tells apart (the window's option, the box ticked and the
  // workbook's name choose the import): a partner list of a code, a name
  // and texts; a buyer's return and a retail bill, whose column D retail
  // does not read.
  const std::set<std::pair<QString, QString>> oneLayout{{"FIRMI", "Z KOMINTENTI"}, {"Z SMETKI", "Z POVRATNICI"}};
  ASSERT_EQ(imports.size(), sheets().size());
  QStringList accepted;
  for (const auto& [importer, run] : imports) {
    for (size_t i = 0; i < sheets().size(); ++i) {
      const QString sheet = sheets()[i].name;
      Transaction tx(bazaFirma(), TxMode::Immediate);  // rolled back: each run on the same books
      const QStringList before = written();
      const Result r = run(*books[i]);
      const QStringList after = written();
      if (sheet == importer) {
        EXPECT_TRUE(r) << importer << ": " << r.messages().join(" ").toStdString();
        if (!QString(importer).startsWith("VLEZNI")) EXPECT_NE(after, before) << importer << " wrote nothing of its own";
        // Its sheet with inline strings: taken as its shared-string twin.
        tx.rollback();
        Transaction again(bazaFirma(), TxMode::Immediate);
        const Result t = run(*twins[i]);
        EXPECT_EQ(t.isOk(), r.isOk()) << importer << " (inline strings): " << t.messages().join(" ").toStdString();
        EXPECT_EQ(t.messages(), r.messages()) << importer << " (inline strings)";
        EXPECT_EQ(written(), after) << importer << " (inline strings)";
        continue;
      }
      if (oneLayout.count({importer, sheet})) continue;
      // Nothing written: refused by the layout, naming the sheet, or no row
      // of the import's kind found at all.
      if (after != before || r.message().startsWith("STOP"))
        accepted << QString("%1 <- %2: %3 %4").arg(importer, sheet, after == before ? "" : "written", r.message());
      if (!r && r.message().contains("ne e vo rasporedot"))
        EXPECT_TRUE(r.message().startsWith("Listot \"" + sheet + "\"")) << importer << " <- " << sheet.toStdString();
    }
  }
  EXPECT_TRUE(accepted.isEmpty()) << accepted.join("\n").toStdString();
}

// A number cell where a code stands: a whole number that fits the code's
// column is the code; 1e300 or 12.5 is none, and its row is left out.
TEST_F(ForeignSheetsTest, ANumberCellIsACodeOnlyAsAWholeNumberThatFits) {
  for (double bad : {1e300, 12.5}) {
    SCOPED_TRACE(bad);
    // Shop bills: the barcode in B.
    GridCells bills;
    bills.setNumber(1, 'B', 5310005).set(1, 'D', "Sok").setNumber(1, 'H', 1).setNumber(1, 'L', 10);
    bills.setNumber(2, 'B', bad).set(2, 'D', "Voda").setNumber(2, 'H', 1).setNumber(2, 'L', 10);
    const SheetHead head{.store = "1", .kind = "51", .date = "15-03-2013", .number = "103/13", .path = "s.xls"};
    ResultOf<SheetDocument> d = shopBillDocument(bills, head);
    ASSERT_TRUE(d) << d.message().toStdString();
    ASSERT_EQ(d.value.articles.size(), 1u);
    EXPECT_EQ(d.value.articles[0].kluc, "5310005");
    ASSERT_EQ(d.value.failures.size(), 1u);
    EXPECT_EQ(d.value.failures[0].row, 2);
    // The ZumRak article list: the code in A.
    GridCells articles;
    articles.setNumber(1, 'A', 777).set(1, 'B', "Brasno").setNumber(1, 'E', 5);
    articles.setNumber(2, 'A', bad).set(2, 'B', "Voda").setNumber(2, 'E', 18);
    StockImport& c = cx(articles);
    ASSERT_TRUE(importZumRakArticles(c));
    EXPECT_EQ(rows("SELECT artKluc FROM dArtikal WHERE artKluc NOT IN ('A100', 'A101')"), QStringList{"777"});
    ASSERT_EQ(c.leftOut.size(), 1u);
    EXPECT_EQ(c.leftOut[0].row, 2);
    // The units of the client's books: the calculation unit in A.
    GridCells units;
    units.set(6, 'A', "ID").setNumber(7, 'A', 5).set(7, 'B', "Pet").setNumber(8, 'A', bad).set(8, 'B', "Lose");
    const ImportContext ic{.db = bazaFirma(), .rights = firma().DozvoliKorisnik, .shown = {}};
    ResultOf<SectionReport> u = importUnits(ic, units);
    ASSERT_TRUE(u) << u.message().toStdString();
    EXPECT_EQ(rows("SELECT patKluc FROM dPatnik WHERE patKluc > 2000 ORDER BY patKluc"), QStringList{"2005"});
    ASSERT_EQ(u.value.failures.size(), 1u);
    EXPECT_EQ(u.value.failures[0].row, 8);
    sql("DELETE FROM dArtikal WHERE artKluc = '777'");
    sql("DELETE FROM dPatnik WHERE patKluc = 2005");
  }
}

}  // namespace foreign_sheets_test
