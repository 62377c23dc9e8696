// Workbooks of incoming invoices for the client book: the invoice-row layout
// (domestic and foreign, titles, the end of the list, cells that are no
// amount), the invoice-line layout and its breaks, and the stepping that
// merges every row of one invoice and passes over booked ones.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "common/core/company_profile.h"
#include "common/core/db/db.h"
#include "testenv.h"
#include "vat/core/client_import.h"

namespace {

using dx::Money;
using dx::vat::Side;
using dx::workbook::Cell;
using dx::workbook::CellKind;
using dx::workbook::Workbook;
using namespace dx::vat::client;

Money im(double v) { return Money::fromDouble(v); }

void put(Workbook& wb, int row, const char* col, const QVariant& v) {
  Cell c;
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int) {
    c.kind = CellKind::Number;
    c.number = v.toDouble();
  } else {
    c = wb.fromText(v.toString());
  }
  wb.setCell(0, row, dx::workbook::columnIndex(col), c);
}

// Grid rows as "col0|col1|...|col8".
QStringList grid(const ImportRead& r, Layout layout) {
  QStringList out;
  for (const ImportRow& row : r.rows) {
    QStringList cols;
    for (int c = 0; c < 9; ++c) cols << row.column(c, layout);
    out << cols.join("|");
  }
  return out;
}

TEST(ClientImportRead, InvoiceRowsDomesticAndForeignWrittenAsAnXlsx) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Vlezni D 03.xlsx");
  lxw_workbook* w = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet* ws = workbook_add_worksheet(w, "Mart");
  const struct {
    const char *a, *b, *c;
    double d;
    const char* e;
    double f, g, h, i;
  } rows[] = {
      {"Delovna edinica", "Broj", "Datum", 0, "", 0, 0, 0, 0},  // a title: passed over
      {"2001", "F-1", "05.03.2013", 25, "EUR", 1, 61.5, 100, 118},
      {"2002", "F-2", "06/03/2013", 25, "MKD", 3, 1, 50, 50},
  };
  for (int r = 0; r < 3; ++r) {
    worksheet_write_string(ws, r, 0, rows[r].a, nullptr);
    worksheet_write_string(ws, r, 1, rows[r].b, nullptr);
    worksheet_write_string(ws, r, 2, rows[r].c, nullptr);
    if (r == 0) continue;
    worksheet_write_number(ws, r, 3, rows[r].d, nullptr);
    worksheet_write_string(ws, r, 4, rows[r].e, nullptr);
    worksheet_write_number(ws, r, 5, rows[r].f, nullptr);
    worksheet_write_number(ws, r, 6, rows[r].g, nullptr);
    worksheet_write_number(ws, r, 7, rows[r].h, nullptr);
    worksheet_write_number(ws, r, 8, rows[r].i, nullptr);
  }
  // After an empty A nothing is read.
  worksheet_write_string(ws, 4, 0, "2003", nullptr);
  worksheet_write_string(ws, 4, 1, "F-9", nullptr);
  ASSERT_EQ(workbook_close(w), LXW_NO_ERROR);

  auto wb = Workbook::open(path);
  ASSERT_TRUE(wb.isOk());
  EXPECT_TRUE(foreignWorkbook("  vlezni d 03.xlsx"));
  EXPECT_FALSE(foreignWorkbook("vlezni 03.xlsx"));
  EXPECT_EQ(layoutOf(dx::kProfilQelvan), Layout::InvoiceRows);
  EXPECT_EQ(layoutOf(dx::kProfilPelmora), Layout::InvoiceLines);
  EXPECT_EQ(layoutOf(dx::kProfilOsnoven), Layout::None);
  EXPECT_EQ(fileListPattern(dx::kProfilQuMex), "v*.xls");
  EXPECT_EQ(fileListPattern(dx::kProfilPelmora), "*.xls");

  auto foreign = readSheet(wb.value, 0, Layout::InvoiceRows, false, true);
  ASSERT_TRUE(foreign.isOk());
  EXPECT_EQ(grid(foreign.value, Layout::InvoiceRows),
            (QStringList{"F-1|05-03-2013|25|118.00|2001|100.00|1|EUR|61.5000",
                         "F-2|06-03-2013|25|50.00|2002|50.00|3|MKD|1"}));
  EXPECT_TRUE(foreign.value.problems.isEmpty());
  // Read as domestic the sheet of foreign invoices is refused by its name:
  // its E holds a currency where a domestic sheet has the tariff.
  auto domestic = readSheet(wb.value, 0, Layout::InvoiceRows, true, false);
  ASSERT_TRUE(domestic.isRefused());
  EXPECT_TRUE(domestic.message().startsWith("Listot \"Mart\" ne e vo rasporedot za \"vlezni fakturi - doma{ni\": vo "
                                            "red 2 kolonata E nema cel broj"))
      << domestic.message().toStdString();
  EXPECT_EQ(readSheet(wb.value, 0, Layout::InvoiceRows, false, false).message(), kMsgOdberiVid);
  EXPECT_TRUE(readSheet(wb.value, 0, Layout::None, true, false).value.rows.empty());
  EXPECT_TRUE(readSheet(wb.value, 3, Layout::InvoiceRows, true, false).isRefused());
}

TEST(ClientImportRead, RowsWhoseAmountsAreNoNumbersAreNamedAndLeftOut) {
  Workbook wb;
  wb.addSheet("s");
  put(wb, 1, "A", "2001"), put(wb, 1, "B", "F-1"), put(wb, 1, "C", "05-03-2013"), put(wb, 1, "D", "25");
  put(wb, 1, "E", "1"), put(wb, 1, "G", "1.000,00x"), put(wb, 1, "H", 1180.0);
  put(wb, 2, "A", "2001"), put(wb, 2, "B", "F-2"), put(wb, 2, "C", "nema"), put(wb, 2, "D", "25");
  put(wb, 2, "E", "1"), put(wb, 2, "G", 10.0), put(wb, 2, "H", "#DIV/0!");
  put(wb, 3, "A", "2001"), put(wb, 3, "B", "F-3"), put(wb, 3, "C", "07-03-2013"), put(wb, 3, "D", "25");
  put(wb, 3, "E", "1"), put(wb, 3, "G", 10.0), put(wb, 3, "H", "11.80");
  ImportRead r = readInvoiceRows(wb, 0, true, false);
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].broj, "F-3");
  EXPECT_EQ(r.rows[0].total, im(11.8));
  EXPECT_EQ(r.problems, (QStringList{"Red 1: kolona G ne e iznos", "Red 2: kolona C ne e datum (nema)",
                                      "Red 2: kolona H ne e iznos (Kelijata H2 sodrzi greska #DIV/0!)"}));
}

TEST(ClientImportRead, InvoiceLinesBreakOnTheNumber) {
  Workbook wb;
  wb.addSheet("Fakturi");
  put(wb, 1, "C", "Broj");  // titles
  const struct {
    const char* c;
    double j, m, n;
    const char* p;
  } lines[] = {
      {"100", 2, 100, 18, "eur"}, {"100", 1, 50.5, 18, "EUR"}, {"100", 3, 10, 5, "MKD"},
      {"200", 1, 100, 10, "MKD"}, {"100", 1, 1, 18, "MKD"},
  };
  int r = 2;
  for (const auto& l : lines) {
    put(wb, r, "C", l.c), put(wb, r, "D", "05.03.2013"), put(wb, r, "E", "04-04-2013"), put(wb, r, "F", 25.0);
    put(wb, r, "J", l.j), put(wb, r, "M", l.m), put(wb, r, "N", l.n), put(wb, r, "P", l.p);
    ++r;
  }
  ImportRead read = readInvoiceLines(wb, 0);
  const QString n100 = QString("100").leftJustified(20);
  const QString n200 = QString("200").leftJustified(20);
  // 200 + 50.5 + 30 = 280.5; VAT 36 + 9.09 + 1.5 = 46.59; the rate of the last line (5) gives 2.
  EXPECT_EQ(grid(read, Layout::InvoiceLines),
            (QStringList{n100 + "|05-03-2013|25|327.09|04-04-2013|280.50|2|MKD|1",
                         n200 + "|05-03-2013|25|110.00|04-04-2013|100.00|3|MKD|1",
                         n100 + "|05-03-2013|25|1.18|04-04-2013|1.00|1|MKD|1"}));
  EXPECT_EQ(read.rows[0].key(), "100/25");
  // A sheet whose row 2 has an empty C lists nothing.
  Workbook empty;
  empty.addSheet("s");
  put(empty, 3, "C", "100");
  EXPECT_TRUE(readInvoiceLines(empty, 0).rows.empty());
}

class ClientImportStepTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "uvoz"));
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (25, 'Dobavuvac 25')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (2001, 'Prodavnica 1')");
  }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static ImportRow row(const char* broj, const char* partner, double total, double base, int tarifa,
                       const char* deviza = "MKD", double kurs = 1) {
    ImportRow r;
    r.broj = broj;
    r.partner = partner;
    r.unit = "2001";
    r.datum = QDate(2013, 3, 5);
    r.total = im(total);
    r.base = im(base);
    r.tarifa = tarifa;
    r.deviza = deviza;
    r.kurs = im(kurs);
    return r;
  }
  dx::ResultOf<StepOutcome> step(ImportStepper& s, const AskRate& ask = {}) {
    return s.next(dx::bazaFirma(), Side::Vlezni, dx::kProfilQelvan, ask);
  }
};

TEST_F(ClientImportStepTest, EveryRowOfOneKeyIsMergedAndBookedOnesPassedOver) {
  // Invoice A in four rows (kinds 1, 2, 3 and 1 again), B booked already, C with another partner.
  ImportStepper s({row("A", "25", 1180, 1000, 1), row("A", "25", 210, 200, 2), row("A", "25", 30, 30, 3),
                   row("A", "25", 590, 500, 1), row("B", "25", 100, 100, 3), row("B", "26", 11.8, 10, 1),
                   row("Z", "25", 0, 0, 3)});
  sql("INSERT INTO dKniga (kniVid, kniStavka, kniFraBroj) VALUES (1, 14, 'B/25')");
  auto a = step(s);
  ASSERT_TRUE(a.isOk());
  ASSERT_TRUE(a.value.taken);
  const TakenInvoice& t = *a.value.taken;
  EXPECT_EQ(t.fraBroj, "A/25");
  EXPECT_EQ(t.firstRow, 1);
  EXPECT_EQ(t.lastRow, 4);
  EXPECT_EQ(t.iznosVk, im(2010));
  EXPECT_EQ(t.iznos1, im(1730));
  EXPECT_EQ(t.osnov18, im(1500));
  EXPECT_EQ(t.ddv18, im(270));
  EXPECT_EQ(t.osnov5, im(200));
  EXPECT_EQ(t.ddv5, im(10));
  EXPECT_EQ(t.osnov0, im(30));
  EXPECT_EQ(t.kontoVk, "22000");
  EXPECT_EQ(t.fraDospeva, t.fraDatum);
  EXPECT_EQ(t.partnerIme, "Dobavuvac 25");
  EXPECT_EQ(t.patnik, 2001);
  EXPECT_EQ(t.patnikIme, "Prodavnica 1");
  EXPECT_TRUE(a.value.messages.isEmpty());
  EXPECT_EQ(s.tekovenRed(), 4);

  // B/25 is in the outgoing book: announced and passed; B/26 is another key, its partner unknown.
  auto b = step(s);
  ASSERT_TRUE(b.value.taken);
  EXPECT_EQ(b.value.taken->fraBroj, "B/26");
  EXPECT_EQ(b.value.messages,
            (QStringList{"Taa Faktura e veke prevzemena kako STAVKA broj: 14", kMsgNemaPartner}));
  EXPECT_EQ(b.value.taken->ddv18, im(2));  // 1.8 to the even whole denar
  // Z has no amount: passed over, and nothing is left.
  auto z = step(s);
  EXPECT_FALSE(z.value.taken);
  EXPECT_TRUE(z.value.finished);
  // Past the last row: what was taken, and which not and why.
  ASSERT_EQ(z.value.messages.size(), 1);
  EXPECT_TRUE(z.value.messages[0].startsWith("Prevzemeni dokumenti: 2 od 4\n\nNe se prevzemeni:\n"
                                             "B/25 - veke e prevzemena kako stavka broj 14\n"))
      << z.value.messages[0].toStdString();
  EXPECT_EQ(s.tekovenRed(), 8);
  EXPECT_TRUE(step(s).value.finished);

  // The same sheet taken over again, every invoice in the book: each one is
  // said to be there, as after choosing the file again.
  sql("INSERT INTO dKniga (kniVid, kniStavka, kniFraBroj) VALUES (2, 15, 'A/25'), (2, 16, 'B/26')");
  std::vector<ImportRow> again(s.rows());
  s.setRows(again);
  QStringList said;
  for (int i = 0; i < 5; ++i) {
    auto o = step(s);
    ASSERT_TRUE(o.isOk());
    EXPECT_FALSE(o.value.taken);
    said += o.value.messages;
    if (o.value.finished) break;
  }
  ASSERT_FALSE(said.isEmpty());
  EXPECT_TRUE(said.last().contains("A/25 - veke e prevzemena kako stavka broj 15")) << said.last().toStdString();
  EXPECT_TRUE(said.last().contains("B/26 - veke e prevzemena kako stavka broj 16")) << said.last().toStdString();
}

// A sheet that gave no invoice: the grid stays empty, nothing is taken, and
// the end says so and why, never that every document was taken.
TEST_F(ClientImportStepTest, ASheetOfNoInvoiceSaysNothingWasTakenAndWhy) {
  ImportStepper unread;
  unread.setRows({}, {"Red 2: kolona C ne e datum (abc)", "Red 3: kolona H ne e iznos: x"});
  auto o = step(unread);
  ASSERT_TRUE(o.value.finished);
  EXPECT_EQ(o.value.messages, QStringList{"Nitu eden dokument ne e prevzemen.\n\nNe se prevzemeni:\n"
                                          "Red 2: kolona C ne e datum (abc)\nRed 3: kolona H ne e iznos: x"});
  ImportStepper empty;
  o = step(empty);
  ASSERT_TRUE(o.value.finished);
  EXPECT_EQ(o.value.messages, QStringList{QString("Nitu eden dokument ne e prevzemen.\n") + kNoteNoInvoices});
}

TEST_F(ClientImportStepTest, ForeignInvoicesTakeTheirRateOrAskForIt) {
  // 61.5 from the grid; 19.99 asks; a bad answer asks again; no answer passes the invoice over.
  ImportStepper s({row("E1", "25", 100, 80, 1, "EUR", 61.5), row("E1", "25", 20, 20, 3, "EUR", 61.5),
                   row("E2", "25", 10, 10, 3, "USD", 19.99), row("E3", "25", 10, 10, 3, "", 1)});
  auto e1 = step(s);
  ASSERT_TRUE(e1.value.taken);
  EXPECT_EQ(e1.value.taken->kontoVk, "22100");
  EXPECT_EQ(e1.value.taken->devizenIznos, im(120));
  EXPECT_EQ(e1.value.taken->iznosVk, im(6150 + 1230));
  EXPECT_EQ(e1.value.taken->osnov18, im(4920));
  EXPECT_EQ(e1.value.taken->ddv18, im(886));  // 885.6
  EXPECT_EQ(e1.value.taken->osnov0, im(1230));

  QStringList prompts;
  QStringList answers{"abc", "-3", "55,5"};
  auto ask = [&](const QString& p) -> std::optional<QString> {
    prompts << p;
    if (answers.isEmpty()) return std::nullopt;
    return answers.takeFirst();
  };
  auto e2 = step(s, ask);
  ASSERT_TRUE(e2.value.taken);
  EXPECT_EQ(e2.value.taken->kurs, im(55.5));
  EXPECT_EQ(e2.value.taken->iznosVk, im(555));  // 555
  EXPECT_EQ(prompts.size(), 3);
  EXPECT_EQ(prompts.first(), "Molam vnesete KURS za USD za fakturata broj: E2/25");
  auto e3 = step(s, ask);  // an empty currency is foreign; no answer: passed over
  EXPECT_FALSE(e3.value.taken);
  EXPECT_EQ(e3.value.messages.first(), "Fakturata e preskoknata, nema vnesen KURS: E3/25");
}

}  // namespace
