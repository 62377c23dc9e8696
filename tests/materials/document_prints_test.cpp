// The papers of the material documents as the windows print them: the
// invoice, the dispatch note, the receipt note and the calculation sheet.
// Each line's amounts and each total against the document's stored lines
// worked out as the windows work them out; the company's own data and the
// partner's on the page; nothing cut.
#include <map>

#include "common/core/cyrillic.h"
#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "common/ui/report/report_render.h"
#include "materials/core/invoice.h"
#include "materials/core/services.h"
#include "materials/ui/frmfaktpreglmat.h"
#include "materials/ui/frmpriemmat.h"
#include "materials_fixture.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

class DocumentPrintsTest : public MaterialsTest {
 protected:
  void SetUp() override {
    MaterialsTest::SetUp();
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
    // The company itself is partner 1; its file is "proba".
    sql("INSERT INTO dBanka (banKluc, banIme) VALUES (3, 'Komercijalna banka AD Skopje')");
    sql("UPDATE dDobkup SET dobIme1 = ?, dobAdresa = ?, dobPtt = '1000', dobMesto = 'Skopje', dobDanBroj = ?, "
        "dobZiro = ?, dobBanka = 3, dobTelefon = '02/3111-222' WHERE dobKluc = 1",
        {kCompanyName, "ul. Partizanski odredi br. 17", "MK4030993123456", "300000000012345"});
    sql("UPDATE dDobkup SET dobAdresa = 'Bul. Ilinden 5', dobPtt = '7000', dobMesto = 'Bitola', "
        "dobDanBroj = '4002999111222', dobZiro = '210000000099988' WHERE dobKluc = 5");
  }

  static constexpr const char* kCompanyName = "Trgovija [tip DOOEL";

  // An invoice of three articles in two VAT rates, two of them discounted.
  static DocKey writeInvoice(const QString& broj) {
    const DocKey key{1, kKindInvoice, broj};
    InvoiceHead h;
    h.magacin = key.magacin;
    h.vid = key.vid;
    h.broj = broj;
    h.datum = QDate(2013, 3, 15);
    h.dospeva = QDate(2013, 4, 14);
    h.orgDatum = h.datum;
    h.partner = 5;
    h.vidNalog = "IZ";
    struct Line {
      const char* art;
      double q, priceWithVat, discount, rate;
    } lines[] = {{"A1", 3, 118, 10, 18}, {"B2", 2.5, 105.99, 0, 5}, {"C3", 7.125, 59.99, 2.5, 18}, {"A1", 1, 11.8, 0, 18}};
    int stavka = 0;
    for (const Line& l : lines) {
      InvoiceLineInput in;
      in.artikal = l.art;
      in.edm = "kom";
      in.procent = l.rate;
      in.kolicina = l.q;
      in.rabatProc = l.discount;
      in.faktCena = money(61.2345);
      in.sale = computeSale({l.q, money(l.priceWithVat), l.discount, l.rate});
      EXPECT_TRUE(insertLine(bazaFirma(), invoiceLine(h, ++stavka, in)).isOk());
    }
    return key;
  }

  // A domestic receipt of three articles in two VAT rates with dependent
  // costs, one discounted.
  static DocKey writeReceipt() {
    const DocKey key{1, 1, "00007/13"};
    struct Line {
      const char* art;
      double q, price, discount, rate, costs;
    } lines[] = {{"A1", 10, 84.7458, 3, 18, 1.2345}, {"B2", 4.5, 20, 0, 5, 0.5}, {"C3", 12, 33.3333, 0, 18, 0.1111}};
    int stavka = 0;
    for (const Line& x : lines) {
      MaterLine l = line(1, key.broj, ++stavka, x.art, x.q, 0, QDate(2013, 3, 4));
      l.matOrgDokum = "F-2013-00441";
      l.matDospeva = QDate(2013, 4, 3);
      LineInput in;
      in.kolicina = x.q;
      in.typedPrice = money(x.price);
      in.rabatProc = x.discount;
      in.procent = x.rate;
      in.vatPayer = true;
      const LineAmounts a = computeLine(in);
      l.matFaktCena = a.faktCena;
      l.matDanok = a.ddv;
      l.matProcent = x.rate;
      l.matRabatProc = x.discount;
      l.matZavTros = money(x.costs);
      EXPECT_TRUE(insertLine(bazaFirma(), l).isOk());
    }
    return key;
  }

  // The launches of the windows that print these papers.
  static report::Launch invoiceLaunch(const char* templateFile, const DocKey& key) {
    report::Launch l = report::Launch::forSession(templateFile);
    const QString co = report::companyData();
    l.dataFiles = {co, co, co, co, report::parameterData(), {}};
    l.naslov = invoiceNaslov(bazaFirma(), key, 5).value;
    l.sortFields[0] = kInvoiceSortField;
    l.formula = kInvoiceFormula;
    return l;
  }
  static report::Launch receiptLaunch(const DocKey& key) {
    report::Launch l = report::Launch::forSession(FrmPriemMat::kTemplateDomestic);
    const QString co = report::companyData();
    l.dataFiles = {co, co, co, co, report::parameterData(), co};
    l.naslov = report::Params{{"Broj1", key.magacin}, {"Broj2", key.vid}, {"Broj4", 1}, {"Tekst1", "Magacin 1"},
                              {"Tekst2", "Dobavuvac 5"}, {"Tekst5", firma().PatekaFirma}, {"Tekst7", key.broj}};
    l.sortFields[0] = "+{Dmater.matStavka}";
    l.formula = "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
                "{Dmater.matBrojDok} = {Naslov.Tekst7} ";
    return l;
  }
  // Every document of the store and kind when `broj` is empty.
  static report::Launch calculationLaunch(const DocKey& key, const QString& broj) {
    report::Launch l = report::Launch::forSession(FrmFaktPreglMat::kTemplateCalc);
    const QString co = report::companyData();
    l.dataFiles = {co, report::parameterData(), co, co, {}, {}, {}};
    l.naslov = report::Params{{"Broj1", key.magacin}, {"Broj2", key.vid}, {"Broj5", 3}, {"Tekst7", broj.isEmpty() ? " " : broj}};
    l.sortFields[0] = "+{Dmater.matStavka}";
    l.formula = broj.isEmpty() ? "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2}"
                               : "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
                                 "{Dmater.matBrojDok} = {Naslov.Tekst7}";
    return l;
  }

  const report::PreparedReport& print(const report::Launch& l) {
    EXPECT_TRUE(report::showReport(l)) << msgs.lastText().toStdString();
    EXPECT_FALSE(runs.empty());
    return *runs.back().report;
  }

  static std::vector<MaterLine> stored(const DocKey& key) {
    ResultOf<std::vector<MaterLine>> lines = readDocument(bazaFirma(), key);
    EXPECT_TRUE(lines.isOk());
    std::reverse(lines.value.begin(), lines.value.end());  // in line order, as printed
    return lines.value;
  }

  // The summary's amounts by their labels as printed.
  static std::map<QString, QString> summaryOf(const report::PreparedReport& r) {
    std::map<QString, QString> out;
    for (const report::SummaryLine& l : r.summary) out[l.label] = l.amount;
    return out;
  }
  // Each VAT rate's sum of quantity x a unit value, each line's amount as
  // printed, as the printed labels name them.
  static std::map<QString, Money> perRate(const std::vector<MaterLine>& lines, const QString& label,
                                          Money MaterLine::*unit) {
    std::map<QString, Money> out;
    for (const MaterLine& l : lines) out[label.arg(l.matProcent)] += printed(l.*unit, l.matKolicina);
    return out;
  }
  static QString amount(Money m) { return value::amount(m); }
  // A line amount as the paper prints it.
  static Money printed(Money unit, double q) { return unit.times(q).asPrinted(); }
  static int column(const report::PreparedReport& r, const char* caption) {
    for (size_t c = 0; c < r.columns.size(); ++c)
      if (r.columns[c].caption == cyr::toDisplay(caption)) return static_cast<int>(c);
    ADD_FAILURE() << "no column " << caption;
    return 0;
  }
  // Every text of the page head: titles, headings and block lines.
  static QString headText(const report::PreparedReport& r) {
    QStringList out;
    for (const auto& l : r.titles) out << l.text(1, 1);
    for (const auto& l : r.headings) out << l.text(1, 1);
    for (const report::ShownBlock& b : r.blocks)
      for (int side = 0; side < 2; ++side) {
        out << b.caption[side];
        for (const auto& l : b.lines[side]) out << l.label + " " + l.text;
      }
    return out.join("\n");
  }
  static QStringList blockSide(const report::PreparedReport& r, int side) {
    QStringList out;
    for (const auto& l : r.blocks.at(0).lines[side]) out << l.label + " " + l.text;
    return out;
  }
  static void expectNothingCut(const report::PreparedReport& r) {
    const report::ReportFit fit = report::measureFit(r);
    for (const report::CutText& c : fit.cuts) ADD_FAILURE() << c.place.toStdString() << ": " << c.text.toStdString();
  }

  std::vector<report::ReportRun> runs;
};

// The invoice and the dispatch note: line amounts, the totals per VAT rate
// and the amount to pay as the invoice window adds them up; the seller from
// the company's own data and the buyer; no sum of quantities.
TEST_F(DocumentPrintsTest, InvoiceAndDispatchNoteCarryTheStoredTotals) {
  const DocKey key = writeInvoice("00012/13");
  writeInvoice("00013/13");  // another document is not printed
  const std::vector<MaterLine> lines = stored(key);
  const InvoiceTotals t = invoiceTotals(lines);
  ASSERT_FALSE(t.bezDdv.isZero());

  const report::PreparedReport& inv = print(invoiceLaunch(kTemplateFaktura, key));
  const auto rows = inv.rows();
  ASSERT_EQ(rows.size(), lines.size());
  const int net = column(inv, "Iznos bez DDV"), gross = column(inv, "Iznos so DDV");
  const int price = column(inv, "Cena bez DDV");
  for (size_t i = 0; i < lines.size(); ++i) {
    const MaterLine& l = lines[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i][price], amount(l.matProdazna + l.matRabatIzn));  // the price before the discount
    EXPECT_EQ(rows[i][net], amount(l.matProdazna.times(l.matKolicina)));
    EXPECT_EQ(rows[i][gross], amount(printed(l.matProdazna, l.matKolicina) + printed(l.matDanok, l.matKolicina)));
  }
  std::map<QString, QString> expected{{"Вкупно без ДДВ:", amount(t.bezDdv)},
                                      {"Вкупно ДДВ:", amount(t.ddv)},
                                      {"ВКУПНО ЗА НАПЛАТА:", amount(t.zaNaplata)}};
  for (const auto& [label, sum] : perRate(lines, "Основица за ДДВ %1%:", &MaterLine::matProdazna)) expected[label] = amount(sum);
  for (const auto& [label, sum] : perRate(lines, "ДДВ %1%:", &MaterLine::matDanok)) expected[label] = amount(sum);
  EXPECT_EQ(summaryOf(inv), expected);
  EXPECT_EQ(inv.summary.back().label, "ВКУПНО ЗА НАПЛАТА:");
  EXPECT_TRUE(inv.summary.back().bold);
  // Rate by rate: the base, then its VAT, the lower rate first.
  EXPECT_EQ(inv.summary.at(1).label, "Основица за ДДВ 5%:");
  EXPECT_EQ(inv.summary.at(2).label, "ДДВ 5%:");
  for (const report::Band& b : inv.bands) EXPECT_EQ(b.kind, report::Band::Detail);  // no "Vkupno" of quantities

  // The seller, the buyer, the number, the dates and the term.
  EXPECT_EQ(inv.titles.at(0).text(1, 1), "ФАКТУРА бр. 00012/13");
  EXPECT_EQ(inv.blocks.at(0).caption[0], "Продавач");
  EXPECT_EQ(blockSide(inv, 0), (QStringList{" " + cyr::toDisplay(kCompanyName), "Адреса: ул. Партизански одреди бр. 17",
                                            "Место: 1000 Скопје", "ЕДБ: МК4030993123456", "Жиро сметка: 300000000012345",
                                            "Банка: Комерцијална банка АД Скопје", "Телефон: 02/3111-222"}));
  EXPECT_EQ(blockSide(inv, 1), (QStringList{" " + cyr::toDisplay("Dobavuvac 5"), "Адреса: Бул. Илинден 5", "Место: 7000 Битола",
                                            "ЕДБ: 4002999111222", "Жиро сметка: 210000000099988", "Шифра: 5"}));
  const QString head = headText(inv);
  EXPECT_TRUE(head.contains("Датум на фактурата: 15-03-2013") && head.contains("Валута: 14-04-2013") &&
              head.contains("Рок на плаќање: 30 дена") && head.contains("Магацин: 1"))
      << head.toStdString();
  EXPECT_FALSE(head.contains("proba"));
  EXPECT_EQ(inv.signatures, (QStringList{"Издал", "Примил", "Одговорно лице"}));
  expectNothingCut(inv);

  const report::PreparedReport& note = print(invoiceLaunch(kTemplateIspratnica, key));
  ASSERT_EQ(note.rows().size(), lines.size());
  std::map<QString, QString> noteExpected{{"Вкупно без ДДВ:", amount(t.bezDdv)},
                                          {"Вкупно ДДВ:", amount(t.ddv)},
                                          {"Вкупна вредност со ДДВ:", amount(t.zaNaplata)}};
  for (const auto& [label, sum] : perRate(lines, "ДДВ %1%:", &MaterLine::matDanok)) noteExpected[label] = amount(sum);
  EXPECT_EQ(summaryOf(note), noteExpected);
  EXPECT_EQ(note.rows()[1][column(note, "Iznos bez DDV")], amount(lines[1].matProdazna.times(lines[1].matKolicina)));
  EXPECT_EQ(note.blocks.at(0).lines[0].at(0).text, cyr::toDisplay(kCompanyName));
  EXPECT_EQ(note.blocks.at(0).lines[1].at(0).text, cyr::toDisplay("Dobavuvac 5"));
  EXPECT_EQ(note.signatures, (QStringList{"Издал", "Превезол", "Примил"}));
  expectNothingCut(note);
}

// The receipt note: invoice value, dependent costs, VAT per rate and the
// purchase value as the receipt window adds them up.
TEST_F(DocumentPrintsTest, ReceiptNoteCarriesInvoiceValueCostsVatAndPurchaseValue) {
  const DocKey key = writeReceipt();
  const std::vector<MaterLine> lines = stored(key);
  const DocTotals t = totalsOf(lines);
  ASSERT_FALSE(t.trosoci.isZero());

  const report::PreparedReport& r = print(receiptLaunch(key));
  const auto rows = r.rows();
  ASSERT_EQ(rows.size(), lines.size());
  const int fakt = column(r, "Fakt. vrednost"), costs = column(r, "Zav. tro{oci"), purchase = column(r, "Nab. vrednost");
  const int price = column(r, "Fakt. cena");
  for (size_t i = 0; i < lines.size(); ++i) {
    const MaterLine& l = lines[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i][price], value::price(l.matFaktCena));  // a price keeps its four decimals
    EXPECT_EQ(rows[i][fakt], amount(l.matFaktCena.times(l.matKolicina)));
    EXPECT_EQ(rows[i][costs], amount(l.matZavTros.times(l.matKolicina)));
    EXPECT_EQ(rows[i][purchase], amount(printed(l.matFaktCena, l.matKolicina) + printed(l.matZavTros, l.matKolicina)));
  }
  std::map<QString, QString> expected{{"Фактурна вредност без ДДВ:", amount(t.bezDdv)},
                                      {"Вкупно ДДВ:", amount(t.ddv)},
                                      {"Вкупно по фактурата со ДДВ:", amount(t.soDdv)},
                                      {"Зависни трошоци:", amount(t.trosoci)},
                                      {"НАБАВНА ВРЕДНОСТ:", amount(t.bezDdv + t.trosoci + t.carina)}};
  for (const auto& [label, sum] : perRate(lines, "ДДВ %1%:", &MaterLine::matDanok)) expected[label] = amount(sum);
  EXPECT_EQ(summaryOf(r), expected);  // no customs on a domestic receipt: no line for them
  EXPECT_EQ(r.titles.at(0).text(1, 1), "ПРИЕМНИЦА бр. 00007/13");
  EXPECT_EQ(r.blocks.at(0).caption[0], "Примател");
  EXPECT_EQ(r.blocks.at(0).caption[1], "Добавувач");
  EXPECT_TRUE(blockSide(r, 0).contains("ЕДБ: МК4030993123456"));
  EXPECT_TRUE(blockSide(r, 0).contains("Жиро сметка: 300000000012345"));
  const QString head = headText(r);
  EXPECT_TRUE(head.contains("Фактура на добавувачот: " + cyr::toDisplay("F-2013-00441")) && head.contains("Магацин: 1 Магацин 1"))
      << head.toStdString();
  EXPECT_FALSE(head.contains("proba"));
  for (const report::Band& b : r.bands) EXPECT_EQ(b.kind, report::Band::Detail);
  expectNothingCut(r);
}

// The calculation sheet of one invoice and of every invoice of the store:
// purchase and sale values, the difference and the VAT per rate, with the
// sums of each document.
// A service invoice names the seller's bank, not its code, under both
// profiles' templates.
TEST_F(DocumentPrintsTest, ServiceInvoiceNamesTheSellersBank) {
  sql("INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslDatum, uslDospeva, uslPartner, uslKolicina, uslCena, "
      "uslDanok, uslProcent, uslDeviza) VALUES ('F', '00001/13', 1, '2013-03-15', '2013-03-25', 5, 1, 1180000, "
      "180000, 18, 'MKD')");
  for (const char* profil : {"ProfilTirvan", "ProfilDrug"}) {
    SCOPED_TRACE(profil);
    const ResultOf<report::Params> naslov = materials::serviceNaslov(bazaFirma(), "F", "00001/13");
    ASSERT_TRUE(naslov);
    report::Launch l = report::Launch::forSession(materials::serviceTemplate(profil));
    l.dataFiles = {report::companyData(), report::companyData(), report::parameterData(), {}, {}, {}, {}};
    l.naslov = naslov.value;
    l.sortFields[0] = materials::kServiceDocSort;
    l.formula = materials::serviceDocFormula("F");
    const report::PreparedReport& r = print(l);
    EXPECT_TRUE(blockSide(r, 0).contains(cyr::toDisplay("Banka: Komercijalna banka AD Skopje")))
        << blockSide(r, 0).join("\n").toStdString();
    EXPECT_EQ(r.rows().size(), 1u);
    expectNothingCut(r);
  }
}

TEST_F(DocumentPrintsTest, CalculationSheetSumsEachDocumentAndAll) {
  const DocKey first = writeInvoice("00012/13"), second = writeInvoice("00013/13");
  auto totals = [](const std::vector<MaterLine>& lines) {
    struct {
      Money purchase, sale, vat;
    } t;
    for (const MaterLine& l : lines) {
      t.purchase += printed(l.matFaktCena, l.matKolicina) + printed(l.matZavTros, l.matKolicina);
      t.sale += printed(l.matProdazna, l.matKolicina);
      t.vat += printed(l.matDanok, l.matKolicina);
    }
    return t;
  };
  std::vector<MaterLine> both = stored(first);
  for (const MaterLine& l : stored(second)) both.push_back(l);

  struct Case {
    const char* number;
    std::vector<MaterLine> lines;
    int groups;
  } cases[] = {{"00012/13", stored(first), 1}, {"", both, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const report::PreparedReport& r = print(calculationLaunch(first, c.number));
    const auto t = totals(c.lines);
    ASSERT_EQ(r.rows().size(), c.lines.size());
    std::map<QString, QString> expected{{"Набавна вредност:", amount(t.purchase)},
                                        {"Продажна вредност без ДДВ:", amount(t.sale)},
                                        {"Разлика во цена:", amount(t.sale - t.purchase)},
                                        {"Вкупно ДДВ:", amount(t.vat)},
                                        {"ПРОДАЖНА ВРЕДНОСТ СО ДДВ:", amount(t.sale + t.vat)}};
    for (const auto& [label, sum] : perRate(c.lines, "ДДВ %1%:", &MaterLine::matDanok)) expected[label] = amount(sum);
    EXPECT_EQ(summaryOf(r), expected);
    // Each document's footer sums its own lines, never their quantities.
    const int sale = column(r, "Prod. vrednost"), qty = column(r, "Koli~ina");
    int footers = 0;
    for (const report::Band& b : r.bands)
      if (b.kind == report::Band::GroupFooter) {
        EXPECT_EQ(b.cells[sale], amount(totals(stored({1, kKindInvoice, footers == 0 ? "00012/13" : "00013/13"})).sale));
        EXPECT_TRUE(b.cells[qty].isEmpty());
        ++footers;
      }
    EXPECT_EQ(footers, c.groups);
    EXPECT_EQ(r.blocks.at(0).lines[0].at(0).text, cyr::toDisplay(kCompanyName));
    expectNothingCut(r);
  }
}

// Papers add up: each line amount is printed to two decimals and every
// total, the VAT of each rate and the amount to pay is the sum of the
// printed amounts, on the invoice, the dispatch note, the receipt note and
// the service invoice alike, and the windows' totals are those of the paper.
// Two cases: 4 x 8,000 with VAT at 18 % and 20 x 600 at 5 % (the amounts
// 27,118.644 and 11,428.572 without VAT), and two lines whose amounts end
// in a half (10.005 and its VAT 1.8009).
TEST_F(DocumentPrintsTest, PapersAddUpFromTheirPrintedLines) {
  struct Unit {
    double q;
    double net, vat, rate;  // per unit, without VAT, and the VAT
  };
  struct Case {
    const char* name;
    std::vector<Unit> lines;
    QString bezDdv, ddv, total;
    std::map<QString, QString> base, vat;  // per rate
  } cases[] = {
      {"8,000 at 18 % and 600 at 5 %",
       {{4, 6779.6610, 1220.3390, 18}, {20, 571.4286, 28.5714, 5}},
       "38,547.21",
       "5,452.79",
       "44,000.00",
       {{"18", "27,118.64"}, {"5", "11,428.57"}},
       {{"18", "4,881.36"}, {"5", "571.43"}}},
      {"two halves", {{1, 10.0050, 1.8009, 18}, {1, 10.0050, 1.8009, 18}}, "20.02", "3.60", "23.62",
       {{"18", "20.02"}}, {{"18", "3.60"}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString broj = QString("%1/26").arg(++n, 5, 10, QChar('0'));
    // The goods papers: an invoice (kind 41) and a receipt (kind 1) of the lines.
    const DocKey invoice{1, kKindInvoice, broj}, receipt{1, 1, broj};
    int stavka = 0;
    for (const Unit& u : c.lines) {
      MaterLine l = line(kKindInvoice, broj, ++stavka, "A1", u.q, 0, QDate(2026, 1, 15));
      l.matProdazna = money(u.net);
      l.matDanok = money(u.vat);
      l.matProcent = u.rate;
      l.matPartner = 5;
      ASSERT_TRUE(insertLine(bazaFirma(), l).isOk());
      MaterLine r = line(1, broj, stavka, "A1", u.q, 0, QDate(2026, 1, 15));
      r.matFaktCena = money(u.net);
      r.matDanok = money(u.vat);
      r.matProcent = u.rate;
      r.matPartner = 5;
      ASSERT_TRUE(insertLine(bazaFirma(), r).isOk());
      sql("INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslDatum, uslDospeva, uslPartner, uslKolicina, "
          "uslCena, uslDanok, uslProcent, uslDeviza) VALUES ('F', ?, ?, '2026-01-15', '2026-01-25', 5, ?, ?, ?, ?, "
          "'MKD')",
          {broj, stavka, u.q, (money(u.net) + money(u.vat)).toDb(), money(u.vat).toDb(), u.rate});
    }
    auto withRates = [](std::map<QString, QString> m, const QString& base, const QString& vat,
                        const std::map<QString, QString>& bases, const std::map<QString, QString>& vats) {
      for (const auto& [rate, a] : bases)
        if (!base.isEmpty()) m[base.arg(rate)] = a;
      for (const auto& [rate, a] : vats) m[vat.arg(rate)] = a;
      return m;
    };

    // The windows' totals.
    const InvoiceTotals it = invoiceTotals(stored(invoice));
    EXPECT_EQ(amount(it.bezDdv), c.bezDdv);
    EXPECT_EQ(amount(it.ddv), c.ddv);
    EXPECT_EQ(amount(it.zaNaplata), c.total);
    const DocTotals rt = totalsOf(stored(receipt));
    EXPECT_EQ(amount(rt.bezDdv), c.bezDdv);
    EXPECT_EQ(amount(rt.soDdv), c.total);

    EXPECT_EQ(summaryOf(print(invoiceLaunch(kTemplateFaktura, invoice))),
              withRates({{"Вкупно без ДДВ:", c.bezDdv}, {"Вкупно ДДВ:", c.ddv}, {"ВКУПНО ЗА НАПЛАТА:", c.total}},
                        "Основица за ДДВ %1%:", "ДДВ %1%:", c.base, c.vat));
    EXPECT_EQ(summaryOf(print(invoiceLaunch(kTemplateIspratnica, invoice))),
              withRates({{"Вкупно без ДДВ:", c.bezDdv}, {"Вкупно ДДВ:", c.ddv}, {"Вкупна вредност со ДДВ:", c.total}},
                        "", "ДДВ %1%:", c.base, c.vat));
    EXPECT_EQ(summaryOf(print(receiptLaunch(receipt))),
              withRates({{"Фактурна вредност без ДДВ:", c.bezDdv},
                         {"Вкупно ДДВ:", c.ddv},
                         {"Вкупно по фактурата со ДДВ:", c.total},
                         {"Зависни трошоци:", "0.00"},
                         {"НАБАВНА ВРЕДНОСТ:", c.bezDdv}},
                        "", "ДДВ %1%:", c.base, c.vat));

    report::Launch l = report::Launch::forSession(materials::serviceTemplate("ProfilDrug"));
    l.dataFiles = {report::companyData(), report::companyData(), report::parameterData(), {}, {}, {}, {}};
    l.naslov = materials::serviceNaslov(bazaFirma(), "F", broj).value;
    l.sortFields[0] = materials::kServiceDocSort;
    l.formula = materials::serviceDocFormula("F");
    EXPECT_EQ(summaryOf(print(l)),
              withRates({{"Вкупно без ДДВ:", c.bezDdv}, {"Вкупно ДДВ:", c.ddv}, {"ВКУПНО ЗА НАПЛАТА:", c.total}},
                        "Основица за ДДВ %1%:", "ДДВ %1%:", c.base, c.vat));
    sql("DELETE FROM dUslugi");
  }
}

}  // namespace materials_test
