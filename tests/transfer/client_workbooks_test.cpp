// Every take-over of a client's workbook on the workbooks the bookkeepers'
// own programs save, LibreOffice Calc and gnumeric, as .xlsx, .xls and .ods
// (tests/transfer/workbooks: text, number, date and formula cells; texts
// of 300 characters and in Cyrillic), and the .xlsx with its texts in its
// cells rather than its shared strings: each importer writes the rows its
// own sheet gives, the same from every program and format as from the twin
// written here of the same source.
#include "client_workbooks.h"
#include "workbook_twin.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "app/core/company_template.h"
#include "common/core/db/transaction.h"
#include "common/core/workbook/workbook.h"
#include "common/core/workbook/workbook_cells.h"
#include "stock_import_fixture.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/import_documents.h"
#include "transfer/core/shop_bills.h"
#include "transfer/core/zumrak_codelists.h"
#include "transfer/core/zumrak_moves.h"
#include "transfer/core/zumrak_outgoing.h"
#include "transfer/core/zumrak_receipts.h"
#include "vat/core/client_import.h"

using namespace dx;
using namespace dx::transfer;
using namespace dx::workbook;

namespace client_workbooks_test {

using stockimport_test::StockImportTest;

namespace {

// What a run said beside the rows it wrote: its refusal, the rows it left
// out, its notes and stop.
QStringList said(const Result &r) { return r ? QStringList() : QStringList{"refused: " + r.messages().join(" ")}; }
QStringList said(const ResultOf<SectionReport> &r) {
  if (!r) return said(static_cast<const Result &>(r));
  QStringList out{QString("written %1 changed %2").arg(r.value.written).arg(r.value.changed)};
  return out + failureLines(r.value.failures);
}

// The rows of the tables the imports write, by the columns their layouts
// fill.
const char *const kWritten[] = {
    "SELECT dobKluc, dobIme1, dobAdresa, dobMesto, dobZiro, dobDanBroj FROM "
    "dDobkup ORDER BY dobKluc",
    "SELECT mesNaziv FROM dMesta ORDER BY mesNaziv",
    "SELECT patKluc, patIme FROM dPatnik ORDER BY patKluc",
    "SELECT blaVidBlagajna, blaBrojDokument, blaDatum, blaPatnik, blaOsnov, "
    "blaDenari, blaKonto FROM dBlagajna "
    "ORDER BY blaVidBlagajna, blaBrojDokument",
    "SELECT uslVidDok, uslBrojDok, uslStavka, uslDatum, uslPartner, "
    "uslBrojNalog, uslCena, uslDanok, uslDeviza, "
    "uslDevCena FROM dUslugi ORDER BY uslVidDok, uslBrojDok, uslStavka",
    "SELECT matMagacin, matVidDok, matBrojDok, matStavka, matDatum, "
    "matDospeva, matPartner, matArtikal, matKolicina, "
    "matFaktCena, matProdazna, matDanok, matDeviza, matDevCena FROM dMater "
    "ORDER BY matMagacin, matVidDok, matBrojDok, matStavka",
    "SELECT artKluc, artOpis, artTarifa, artBarKod, artKatBroj, artGravilent "
    "FROM dArtikal ORDER BY artKluc",
    "SELECT delKluc, delIme FROM dDelObj ORDER BY delKluc",
    "SELECT blaBrojDokument, blaZatvDok FROM dBlagajna WHERE blaZatvDok <> ' ' ORDER BY blaVidBlagajna, "
    "blaBrojDokument",
};

}  // namespace

class ClientWorkbooksTest : public StockImportTest {
 protected:
  ClientWorkbooksTest() : StockImportTest("klienti", 3) {}
  void SetUp() override {
    StockImportTest::SetUp();
    for (int p : {25, 26}) partner(p);
    for (const char *a : {"A100", "A101"}) article(a);
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (3, 'Edinica 3')");
    ASSERT_TRUE(dir.isValid());
    QStringList paths{dxtest::clientTwin(dir.filePath("primeri.xlsx"))};
    paths << dxtest::clientWorkbooks();
    // LibreOffice's .xlsx with every text in its cell (inline strings).
    const QString lo = dir.filePath("libreoffice.xlsx");
    ASSERT_TRUE(QFile::copy(paths.filter("libreoffice/primeri.xlsx").value(0), lo));
    paths << dxtest::inlineStringTwin(lo);
    for (const QString &path : paths) {
      ResultOf<Workbook> w = Workbook::open(path);
      ASSERT_TRUE(w) << path.toStdString() << ": " << w.message().toStdString();
      books.emplace_back(path.section('/', -2), std::make_unique<Workbook>(std::move(w.value)));
    }
  }
  void TearDown() override {
    books.clear();
    StockImportTest::TearDown();
  }
  static QStringList written() {
    QStringList out;
    for (const char *q : kWritten) out << rows(q);
    return out;
  }

  QTemporaryDir dir;
  std::vector<std::pair<QString, std::unique_ptr<Workbook>>> books;  // the twin first
};

TEST_F(ClientWorkbooksTest, EveryImportTakesTheSameRowsFromEveryProgramAndFormat) {
  // A run over a book's sheet: what it said, beside the rows it wrote.
  using Run = std::function<QStringList(const Workbook &, int sheet)>;
  const ImportContext ic{.db = bazaFirma(), .rights = firma().DozvoliKorisnik, .shown = {}};
  auto cashbook = [&ic](auto fn) {
    return [&ic, fn](const Workbook &b, int s) { return said(fn(ic, SheetOfWorkbook(b, s))); };
  };
  auto stock = [this](auto fn) {
    return [this, fn](const Workbook &b, int s) {
      const SheetOfWorkbook sheet(b, s);
      StockImport &c = cx(sheet);
      QStringList out = said(fn(c));
      for (const LeftOutRow &l : c.leftOut) out << l.line();
      out << c.notes;
      if (c.stop) out << "stop: " + *c.stop;
      return out;
    };
  };
  auto sheetDocument = [](auto read) {
    return [read](const Workbook &b, int s) {
      ResultOf<SheetDocument> d = read(SheetOfWorkbook(b, s));
      if (!d) return said(d);
      QStringList out = failureLines(d.value.failures);
      ResultOf<SheetReport> w = writeSheetDocument(bazaFirma(), firma().DozvoliKorisnik, d.value);
      out << said(w);
      if (w) out << QString("articles %1 lines %2").arg(w.value.articlesAdded).arg(w.value.linesWritten);
      return out;
    };
  };
  // The client book's import fills its grid: the rows it read, as the grid
  // shows them.
  auto invoiceBook = [](vat::client::Layout layout, bool domestic, bool foreign) {
    return [=](const Workbook &b, int s) {
      ResultOf<vat::client::ImportRead> r = vat::client::readSheet(b, s, layout, domestic, foreign);
      if (!r) return said(r);
      QStringList out = r.value.problems;
      for (const vat::client::ImportRow &row : r.value.rows) {
        QStringList cells;
        for (int c = 0; c < 9; ++c) cells << row.column(c, layout);
        out << cells.join("|");
      }
      return out;
    };
  };
  const SheetHead head{.store = "1", .kind = "51", .date = "15-03-2013", .number = "103/13", .path = "smetki.xls"};
  struct Import {
    const char *sheet;
    Run run;
    int table;             // the one of kWritten that holds its rows; -1: what it said
    QStringList expected;  // those rows
  };
  using vat::client::Layout;
  const std::vector<Import> imports{
      {"FIRMI",
       cashbook([](auto &c, const auto &s) { return importPartners(c, s); }),
       0,
       {"1|klienti||||", "25|Partner 25||||", "26|Partner 26||||", "101|Alfa Trade|Centar bb|Skopje|101|4030990123456",
        "102|Beta Komerc|Partizanska 2|Bitola|102|4002990123457", "201|Gama|Centar bb|Prilep|201|4030990000011",
        "202|Delta|Partizanska 2|Prilep|202|202"}},
      {"PRESMETKA",
       cashbook([](auto &c, const auto &s) { return importUnits(c, s); }),
       2,
       {"3|Edinica 3", "1995|Negativna", "2011|Prodavnica Centar", "2012|Prodavnica Aerodrom"}},
      {"PROMETNA",
       cashbook([](auto &c, const auto &s) { return importTurnover(c, s, kDeskCash, 1); }),
       3,
       {"1|00123/KP-2|2013-03-15|2|Dneven pazar|10000000|740011", "1|00124/KI-3|2013-03-15|2|Nabavka|2000000|740021",
        "1|00125/KP-4|2013-03-16|2|Dneven pazar|11805000|740011"}},
      {"TROSKOVNA",
       cashbook([](auto &c, const auto &s) { return importExpenses(c, s, 1); }),
       3,
       {"2|00012/KP-2|2013-03-15|1|Uplata|5000000|1000", "2|00013/KI-3|2013-03-16|1|Struja|3000000|1000"}},
      {"IZLEZNI FA",
       cashbook([](auto &c, const auto &s) {
         return importInvoices(c, s, {.kind = "F", .batch = QDate(2013, 3, 31), .year = 2013});
       }),
       4,
       {"F|30456/13|1|2013-03-15|25|3|11805000|1800763|MKD|0", "F|30457/13|2|2013-03-16|26|3|1050000|50000|MKD|0"}},
      {"IZLEZNI DE",
       cashbook([](auto &c, const auto &s) {
         return importInvoices(
             c, s, {.kind = "D", .batch = QDate(2013, 3, 31), .year = 2013, .askRate = [](const RateQuestion &) {
                      return std::optional<Money>(Money::fromDenars(61));
                    }});
       }),
       4,
       {"D|30001/13|3|2013-03-15|25|3|617000000|0|EUR|10000000",
        "D|30002/13|3|2013-03-16|26|3|220000000|0|USD|5000000"}},
      {"Z KOMINTENTI",
       stock(importZumRakPartners),
       0,
       {"1|klienti||||", "25|Partner 25||||", "26|Partner 26||||",
        "400|Partner Zum|Centar bb||300-0000000123-45|4030990000001",
        "401|Partner Rak|Centar bb||300-0000000123-46|4030990000002"}},
      {"Z MAGACINI", stock(importZumRakObjects), 7, {"7|Magacin 7", "8|Prodavnica 8"}},
      {"Z ARTIKLI",
       stock(importZumRakArticles),
       6,
       {"A100|Artikal A100|1|||", "A101|Artikal A101|1|||", "Z100|Brasno Zum|2|||", "Z101|Leb Zum|1|||"}},
      {"Z FAKTURI",
       stock(importZumRakWholesale),
       5,
       {"1|41|00123/"
        "13|1|2013-03-12|2013-04-12|25|A100|2|800000|1000000|180000|MKD|0",
        "1|41|00123/"
        "13|2|2013-03-12|2013-04-12|25|A101|1|900000|1000000|50000|MKD|0"}},
      {"Z DEVIZNI",
       stock(importZumRakExport),
       5,
       {"1|41|00200/"
        "13|1|2013-03-12|2013-04-12|25|A100|2|800000|1000000|0|EUR|16260"}},
      {"Z SMETKI",
       stock(importZumRakRetail),
       5,
       {"2|47|00300/"
        "13|1|2013-03-12|2013-03-12|1|A100|2|800000|1000000|180000|MKD|0"}},
      {"Z POVRATNICI",
       stock(importZumRakReturns),
       5,
       {"1|3|00400/"
        "13|1|2013-03-12|2013-03-12|25|A100|1|800000|1000000|180000|MKD|0"}},
      {"Z VLEZ",
       stock(importZumRakReceipts),
       5,
       {"1|1|00500/13|1|2013-03-12|2013-04-12|25|A100|10|500000|0|0|MKD|0",
        "1|1|00500/13|2|2013-03-12|2013-04-12|25|A101|6|200000|0|0|MKD|0"}},
      {"Z TREBUVANJA",
       stock(importZumRakRequisitions),
       5,
       {"1|53|00600/13|1|2013-03-12|2013-03-12|1|A100|2|500000|0|90000|MKD|0"}},
      {"Z PRENOSNICI",
       stock(importZumRakTransfers),
       5,
       {"1|55|00700/"
        "13|1|2013-03-12|2013-03-12|1|A100|2|500000|1000000|180000|MKD|0",
        "2|15|00700/"
        "13|1|2013-03-12|2013-03-12|1|A100|2|500000|1000000|180000|MKD|0"}},
      {"SMETKI",
       sheetDocument([&head](const Cells &s) { return shopBillDocument(s, head); }),
       5,
       {"1|51|103/13|1|2013-03-15|2013-03-15|1|5310001|2|0|500000|76271|MKD|0",
        "1|51|103/13|2|2013-03-15|2013-03-15|1|5310002|1|0|300000|45763|MKD|0",
        "1|51|103/"
        "13|3|2013-03-15|2013-03-15|1|5310003|3|0|500000|76271|MKD|0"}},
      {"UVOZ",
       sheetDocument([&head](const Cells &s) {
         return importDocument(s, ImportHead{.sheet = head, .deviza = "EUR", .kurs = "61.5"});
       }),
       5,
       {"1|51|103/"
        "13|2|2013-03-15|2013-03-15|1|5310003|10|500000|800000|0|EUR|8100",
        "1|51|103/"
        "13|3|2013-03-15|2013-03-15|1|5310004|5|200000|320000|0|EUR|3300",
        "1|51|103/"
        "13|4|2013-03-15|2013-03-15|1|5310005|2|500000|800000|0|EUR|8100"}},
      // Texts of 300 characters cut to their columns, Cyrillic stored as
      // typed for the display font.
      {"FIRMI CIRILICA",
       cashbook([](auto &c, const auto &s) { return importPartners(c, s); }),
       0,
       {"1|klienti||||", "25|Partner 25||||", "26|Partner 26||||",
        "103|Dru{tvo za proizvodstvo, trgov|Ulica Partizanska broj 2, kat|Bitola|103|4030990123458",
        "104|Beta Ko~o DOOEL|Partizanska 2|[tip|104|104"}},
      {"PRESMETKA CIRILICA",
       cashbook([](auto &c, const auto &s) { return importUnits(c, s); }),
       2,
       {"3|Edinica 3", "2013|Prodavnica Bitola", "2014|Prodavnica [tip centar, delovn"}},
      {"PROMETNA CIRILICA",
       cashbook([](auto &c, const auto &s) { return importTurnover(c, s, kDeskCash, 1); }),
       3,
       {"1|00126/KP-2|2013-03-17|2|Dneven pazar na prodavnicata vo Bitola za 17 mart,|5000000|740011",
        "1|00127/KI-3|2013-03-17|2|Nabavka na mleko|800000|740021"}},
      {"SMETKI CIRILICA",
       sheetDocument([&head](const Cells &s) { return shopBillDocument(s, head); }),
       6,
       {"5310006|Mleko sve`o pasterizirano 3,2% maslenost, pakuvawe|1|5310006|KAT-3|G0003",
        "5310007|Leb bel|1|5310007|KAT-4|G0004",
        "A100|Artikal A100|1|||", "A101|Artikal A101|1|||"}},
      {"VLEZNI",
       invoiceBook(Layout::InvoiceRows, true, false),
       -1,
       {"F-100|05-03-2013|25|1,180.00|2001|1,000.00|1|MKD|1", "F-101|06-03-2013|26|1,050.00|2001|1,000.00|2|MKD|1"}},
      {"VLEZNI D",
       invoiceBook(Layout::InvoiceRows, false, true),
       -1,
       {"F-200|05-03-2013|25|100.00|2001|100.00|3|EUR|61.5000"}},
      {"VLEZNI P",
       invoiceBook(Layout::InvoiceLines, false, false),
       -1,
       {"F-300               "
        "|05-03-2013|25|288.50|05-04-2013|250.00|2||1.0000"}},
      // Amounts typed as text with a decimal comma read as meant, in every
      // import; a text that is no amount is told and its row left.
      {"PROMETNA ZAPIRKA",
       cashbook([](auto &c, const auto &s) { return importTurnover(c, s, kDeskCash, 1); }),
       3,
       {"1|00128/KP-2|2013-03-18|2|Dneven pazar|50005000|740011", "1|00129/KI-3|2013-03-18|2|Nabavka|12345600|740021",
        "1|00131/KP-5|2013-03-19|2|Dneven pazar|11805000|740011"}},
      {"PROMETNA ZAPIRKA",
       cashbook([](auto &c, const auto &s) { return importTurnover(c, s, kDeskCash, 1); }),
       -1,
       {"written 3 changed 0", "Red 4: iznosot vo kolona F ne e broj: 12a"}},
      {"TROSKOVNA ZAPIRKA",
       cashbook([](auto &c, const auto &s) { return importExpenses(c, s, 1); }),
       3,
       {"2|00014/KI-2|2013-03-17|1|Telefon|5900000|1000"}},
      // The closing document's text stored whole.
      {"TROSKOVNA ZAPIRKA",
       cashbook([](auto &c, const auto &s) { return importExpenses(c, s, 1); }),
       8,
       {"00014/KI-2|1 - izvod 77 od 17 mart, zatvoren so nalog 5"}},
      {"IZLEZNI FA ZAPIRKA",
       cashbook([](auto &c, const auto &s) {
         return importInvoices(c, s, {.kind = "F", .batch = QDate(2013, 3, 31), .year = 2013});
       }),
       4,
       {"F|30458/13|1|2013-03-17|25|3|5900000|900000|MKD|0", "F|30459/13|2|2013-03-17|26|3|10505000|500238|MKD|0"}},
      {"Z FAKTURI ZAPIRKA",
       stock(importZumRakWholesale),
       5,
       {"1|41|00124/13|1|2013-03-12|2013-04-12|25|A100|2|802500|1063559|191441|MKD|0"}},
      {"SMETKI ZAPIRKA",
       sheetDocument([&head](const Cells &s) { return shopBillDocument(s, head); }),
       5,
       {"1|51|103/13|1|2013-03-15|2013-03-15|1|5310001|2|0|6172800|941614|MKD|0",
        "1|51|103/13|2|2013-03-15|2013-03-15|1|5310002|1|0|305000|46525|MKD|0"}},
      {"VLEZNI ZAPIRKA",
       invoiceBook(Layout::InvoiceRows, true, false),
       -1,
       {"F-102|07-03-2013|25|1,180.00|2001|1,000.00|1|MKD|1", "F-103|07-03-2013|26|118.00|2001|100.00|1|MKD|1"}},
      // Latin letters with diacritics are the code lists' letters.
      {"FIRMI LATINICA",
       cashbook([](auto &c, const auto &s) { return importPartners(c, s); }),
       0,
       {"1|klienti||||", "25|Partner 25||||", "26|Partner 26||||", "105|[e}er \\or|evi}|@itna 1|[tip|105|105",
        "106|^a~ak komerc|]ele kula 2|Ko~ani|106|106"}},
  };
  // Every sheet of the source is an import's but the reader's own cells.
  QSet<QString> sheets;
  for (const Import &im : imports) sheets.insert(im.sheet);
  ASSERT_EQ(sheets.size() + 1, qsizetype(dxtest::clientSource().sheets.size()));
  for (const Import &im : imports) {
    SCOPED_TRACE(im.sheet);
    QStringList twinSaid, twinWrote;
    for (size_t b = 0; b < books.size(); ++b) {
      const Workbook *book = books[b].second.get();
      SCOPED_TRACE(books[b].first.toStdString());
      const int s = book->sheetIndex(im.sheet);
      ASSERT_GE(s, 0);
      Transaction tx(bazaFirma(),
                     TxMode::Immediate);  // rolled back: each run on the same books
      const QStringList says = im.run(*book, s);
      const QStringList wrote = written();
      const QStringList theirs = im.table < 0 ? says : rows(kWritten[im.table]);
      if (b == 0) {
        twinSaid = says;
        twinWrote = wrote;
        EXPECT_EQ(theirs, im.expected);
        continue;
      }
      EXPECT_EQ(says, twinSaid);
      EXPECT_EQ(wrote, twinWrote);
    }
  }
}

// A company made from the template holds its places as typed for the
// display font ("BITOLA", "[TIP"): the places of the client's partners
// written in Cyrillic ("Битола", "Штип") are those places, from every
// program and format, and no second place of the same name is added.
TEST_F(ClientWorkbooksTest, CyrillicPlacesAreTheTemplatesPlaces) {
  const ResultOf<int> filled = app::fillFromTemplate(firma().PatekaFirma);
  ASSERT_TRUE(filled.isOk()) << filled.message().toStdString();
  const qint64 places = count("dMesta");
  ASSERT_EQ(count("dMesta", "mesNaziv IN ('BITOLA', '[TIP')"), 2);
  const ImportContext ic{.db = bazaFirma(), .rights = firma().DozvoliKorisnik, .shown = {}};
  for (const auto &[name, book] : books) {
    SCOPED_TRACE(name.toStdString());
    Transaction tx(bazaFirma(), TxMode::Immediate);  // rolled back
    const ResultOf<SectionReport> r = importPartners(ic, SheetOfWorkbook(*book, book->sheetIndex("FIRMI CIRILICA")));
    ASSERT_TRUE(r.isOk()) << r.message().toStdString();
    EXPECT_EQ(r.value.written, 2);
    EXPECT_TRUE(r.value.failures.empty());
    EXPECT_EQ(count("dMesta"), places);
    EXPECT_EQ(rows("SELECT dobKluc, dobMesto FROM dDobkup WHERE dobKluc IN (103, 104) ORDER BY dobKluc"),
              QStringList({"103|Bitola", "104|[tip"}));
  }
}

}  // namespace client_workbooks_test
