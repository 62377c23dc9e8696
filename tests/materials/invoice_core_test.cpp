// Goods invoices: the sale arithmetic, the stock test, the average price of
// an invoiced article, numbering, the posted test, the document saves and
// their refusals, the consignment sign-off and the print parameters.
#include "access/core/locks.h"
#include "common/core/clock.h"
#include "materials/core/invoice.h"
#include "materials/core/stock_price.h"
#include "materials_fixture.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

// One row per case: price with VAT, rate, discount, quantity and what the
// line stores.
TEST(SaleArithmetic, FromTypedPriceWithVat) {
  struct Case {
    double p, r, d, q;
    double neto, rabat, prodazna, danok, iznos;
  } cases[] = {
      {118, 18, 10, 3, 100, 10, 90, 16.2, 270},
      {118, 18, 0, 1, 100, 0, 100, 18, 100},
      {105, 5, 0, 2, 100, 0, 100, 5, 200},
      {100, 0, 25, 4, 100, 25, 75, 0, 300},
      {0, 18, 10, 5, 0, 0, 0, 0, 0},
      {10, 18, 0, 3, 8.4746, 0, 8.4746, 1.5254, 25.4238},  // 10 x 18 / 118 = 1.52542...
  };
  for (const Case& c : cases) {
    const SaleAmounts a = computeSale({c.q, Money::fromDouble(c.p), c.d, c.r});
    EXPECT_EQ(a.neto, Money::fromDouble(c.neto)) << c.p << " " << c.r;
    EXPECT_EQ(a.rabatIzn, Money::fromDouble(c.rabat)) << c.p;
    EXPECT_EQ(a.prodazna, Money::fromDouble(c.prodazna)) << c.p;
    EXPECT_EQ(a.danok, Money::fromDouble(c.danok)) << c.p;
    EXPECT_EQ(a.iznos, Money::fromDouble(c.iznos)) << c.p;
  }
}

// Kinds 40 to 79 are tested unless the sale is on consignment or the line is
// being changed; the quantity counts to four decimals.
TEST(StockTest, KindsAndExemptions) {
  struct Case {
    StockTest t;
    double q, stock;
    bool refused;
  } cases[] = {
      {{41}, 5, 5, false},       {{41}, 5.001, 5, true},     {{41}, 5.00001, 5, false},
      {{40}, 6, 5, true},        {{79}, 6, 5, true},         {{39}, 6, 5, false},
      {{80}, 6, 5, false},       {{3}, 6, 5, false},         {{41, true}, 6, 5, false},
      {{41, false, true}, 6, 5, false}, {{41}, 0.01, 0, true}, {{41}, 3, kNonStockQuantity, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(exceedsStock(c.t, c.q, c.stock), c.refused) << c.t.docKind << " " << c.q << " " << c.stock;
}

class InvoiceTest : public MaterialsTest {
 protected:
  void SetUp() override {
    MaterialsTest::SetUp();
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (3, 'Povratnica', 'F'), (30, 'Odjavnica', 'OD'), "
        "(41, 'Faktura', 'F'), (43, 'Ispratnica', 'IS'), (47, 'Smetki', 'SM')");
    sql("UPDATE dDobkup SET dobIme1 = 'Firma', dobAdresa = 'Adresa 1', dobTelefon = '02 111', dobFaks = '02 222', "
        "dobZiro = '300-1', dobDanBroj = '4030', dobBanka = 9 WHERE dobKluc = 1");
    setInvoiceLevel(4);
    setTodayForTests(QDate(2013, 5, 10));
  }
  void TearDown() override {
    setTodayForTests(QDate());
    MaterialsTest::TearDown();
  }
  static void setInvoiceLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex(kInvoiceRights.field)] = level;
  }
  StockPrice at(const QDate& d, AverageRule rule, int store = 1, const QString& art = "A1", int kind = 41,
                qint64 group = 10) {
    const ResultOf<StockPrice> r = nabavnaCena(bazaFirma(), store, art, d, rule, {kind, group});
    EXPECT_TRUE(r.isOk()) << r.errorText().toStdString();
    return r.value;
  }
  static InvoiceHead head(const QString& broj, int kind = 41) {
    InvoiceHead h;
    h.magacin = 1;
    h.vid = kind;
    h.broj = broj;
    h.datum = h.dospeva = h.orgDatum = QDate(2013, 5, 10);
    h.partner = 5;
    h.vidNalog = kind == 41 ? "F" : "IS";
    return h;
  }
  static MaterLine sale(const InvoiceHead& h, int stavka, const QString& art, double q, double p) {
    InvoiceLineInput in;
    in.artikal = art;
    in.kolicina = q;
    in.procent = 18;
    in.faktCena = Money::fromDouble(50);
    in.sale = computeSale({q, Money::fromDouble(p), 0, 18});
    return invoiceLine(h, stavka, in);
  }
  // The rules the documents of a test save under; a save reads the user's
  // rights as they stand (as the window does).
  std::shared_ptr<ReceiptRules> rules = invoiceRules(firma().DozvoliKorisnik, "ProfilOsnoven", QDate(2013, 5, 10));
  doc::DocumentDef def() { return invoiceDocumentDef(rules); }
  Result save(doc::Document& d) {
    rules->rights = firma().DozvoliKorisnik;
    rules->vidNalog = "F";
    Result r = d.save(bazaFirma());
    if (!r) d.revert();
    return r;
  }
  Result addTo(doc::Document& d, const MaterLine& l) {
    d.addLine(toDocLine(l));
    return save(d);
  }
  static int count(const QString& where) {
    return scalar("SELECT COUNT(*) FROM dMater WHERE " + where).toInt();
  }
};

// Each variant of the invoice's average on its own rows.
TEST_F(InvoiceTest, AverageVariants) {
  const QDate d(2013, 3, 31);
  const AverageRule rule = AverageRule::invoice(true);
  // Two receipts: the average and the last input price.
  put(line(1, "00001/13", 1, "A1", 10, 100, QDate(2013, 3, 1)));
  put(line(1, "00002/13", 1, "A1", 10, 120, QDate(2013, 3, 2)));
  StockPrice p = at(d, rule);
  EXPECT_DOUBLE_EQ(p.kolicina, 20);
  EXPECT_EQ(p.cena, money(110));
  EXPECT_EQ(p.posledna, money(120));
  // A shop or outlet (store above 9) takes the last input price.
  for (int i : {0, 1}) {
    MaterLine s = line(1, QString("0000%1/13").arg(3 + i), 1, "A1", 10, 100 + 20 * i, QDate(2013, 3, 1 + i));
    s.matMagacin = 10;
    put(s);
  }
  EXPECT_EQ(at(d, rule, 10).cena, money(120));
  // Group 1000 decides over everything: no stock kept.
  p = at(d, rule, 10, "A1", 3, kNonStockGroup);
  EXPECT_EQ(p.cena, Money());
  EXPECT_DOUBLE_EQ(p.kolicina, kNonStockQuantity);

  // Customs only on import receipts: 100 + 5 (+ 20 for kind 2).
  MaterLine dom = line(1, "00005/13", 1, "B2", 10, 100);
  dom.matZavTros = money(5);
  dom.matRabatIzn = money(20);
  put(dom);
  EXPECT_EQ(at(d, rule, 1, "B2").cena, money(105));
  MaterLine imp = line(2, "00001/13", 1, "C3", 10, 100);
  imp.matZavTros = money(5);
  imp.matRabatIzn = money(20);
  put(imp);
  EXPECT_EQ(at(d, rule, 1, "C3").cena, money(125));

  // A return (kind 3) of an article out of stock takes the last input price;
  // other kinds keep 0.
  put(line(40, "00001/13", 1, "C3", 10, 125, QDate(2013, 3, 5)));
  EXPECT_EQ(at(d, rule, 1, "C3", 41).cena, Money());
  EXPECT_EQ(at(d, rule, 1, "C3", 3).cena, money(125));
  EXPECT_EQ(at(d, rule, 1, "ZZ", 3).cena, Money());  // never came in

  // The date option: a receipt after the document's date counts only
  // without the limit, for the stock and for the last input price.
  put(line(1, "00006/13", 1, "A1", 20, 200, QDate(2013, 4, 15)));
  p = at(d, rule);
  EXPECT_DOUBLE_EQ(p.kolicina, 20);
  EXPECT_EQ(p.posledna, money(120));
  p = at(d, AverageRule::invoice(false));
  EXPECT_DOUBLE_EQ(p.kolicina, 40);
  EXPECT_EQ(p.cena, money(155));
  EXPECT_EQ(p.posledna, money(200));
  // Kinds 80 and above change nothing.
  for (int k : {81, 90, 95, 96}) put(line(k, "00009/13", 1, "A1", 7, 999, QDate(2013, 3, 3)));
  EXPECT_DOUBLE_EQ(at(d, rule).kolicina, 20);
}

TEST_F(InvoiceTest, NumberingProposals) {
  const QDate today(2026, 2, 1);
  auto propose = [&](int kind, const QString& profil = "ProfilOsnoven") {
    const ResultOf<QString> r = proposeInvoiceNumber(bazaFirma(), kind, today, profil);
    EXPECT_TRUE(r.isOk());
    return r.value;
  };
  EXPECT_EQ(propose(41), "00001/26");  // the current year, not the company's
  EXPECT_EQ(propose(41, kProfilPelmora), "00001/26");
  put(line(41, "00009/24", 1, "A1", 1, 1));
  put(line(41, "00010/24", 1, "A1", 1, 1));
  EXPECT_EQ(propose(41), "00011/26");  // by value, not by text
  put(line(43, "99999/24", 1, "A1", 1, 1));
  EXPECT_EQ(propose(43), "00000/26");
  put(line(47, "1500", 1, "A1", 1, 1));
  EXPECT_EQ(propose(47, kProfilPelmora), "1501");
}

// The line row: every column, the journal number from the leading digits.
TEST_F(InvoiceTest, LineRowColumns) {
  InvoiceHead h = head("00012/26");
  h.zabeleska = "";
  h.patnik = 3;
  InvoiceLineInput in;
  in.artikal = "a1";
  in.edm = "kom";
  in.grupa = 10;
  in.tarifa = 1;
  in.procent = 18;
  in.kolicina = 3;
  in.paketi = 1;
  in.rabatProc = 10;
  in.faktCena = money(50);
  in.sale = computeSale({3, money(118), 10, 18});
  const MaterLine l = invoiceLine(h, 4, in);
  EXPECT_EQ(l.matBrojNalog, 12);
  EXPECT_EQ(l.matArtikal, "A1");
  EXPECT_EQ(l.matZabeleska, " ");
  EXPECT_EQ(l.matProfCentar, " ");
  EXPECT_EQ(l.matDeviza, "MKD");
  EXPECT_EQ(l.matProdazna, money(90));
  EXPECT_EQ(l.matRabatIzn, money(10));
  EXPECT_EQ(l.matDanok, money(16.2));
  EXPECT_EQ(l.matZavTros, Money());
  EXPECT_EQ(l.matPatnik, 3);
  EXPECT_EQ(materValues(l).size(), 34);
  const InvoiceTotals t = invoiceTotals({l});
  EXPECT_EQ(t.bezDdv, money(270));
  EXPECT_EQ(t.ddv, money(48.6));
  EXPECT_EQ(t.zaNaplata, money(318.6));
}

// The article: default price by kind and store, packages, and the refusals
// of a missing tariff and of empty numeric columns.
TEST_F(InvoiceTest, ArticleLookupAndRefusals) {
  sql("UPDATE dArtikal SET artProdCena1 = 1200000, artProdCena2 = 1180000, artParcinja = 12 WHERE artKluc = 'A1'");
  ResultOf<InvoiceArticle> a = readInvoiceArticle(bazaFirma(), "a1");
  ASSERT_TRUE(a.isOk()) << a.message().toStdString();
  EXPECT_DOUBLE_EQ(a.value.procent, 18);
  EXPECT_EQ(defaultSalePrice(a.value, 41, 1), money(118));
  EXPECT_EQ(defaultSalePrice(a.value, 47, 1), money(120));
  EXPECT_EQ(defaultSalePrice(a.value, 41, 10), money(120));
  EXPECT_DOUBLE_EQ(quantityFromPackages(2, a.value.parcinja), 24);

  EXPECT_TRUE(readInvoiceArticle(bazaFirma(), "NEMA").refusedBecause(ArticleRefusal::NotFound));
  sql("UPDATE dArtikal SET artTarifa = 9 WHERE artKluc = 'B2'");
  a = readInvoiceArticle(bazaFirma(), "B2");
  EXPECT_TRUE(a.refusedBecause(ArticleRefusal::NoTariff));
  EXPECT_EQ(a.message(), "Tarifata 9 na artiklot B2 ne postoi vo sifrarnikot na danoci !!!");
  sql("UPDATE dArtikal SET artProdCena2 = NULL WHERE artKluc = 'C3'");
  EXPECT_TRUE(readInvoiceArticle(bazaFirma(), "C3").refusedBecause(ArticleRefusal::EmptyNumbers));
}

// The posted test: by journal kind and number only (another store counts),
// the composed number under ProfilPelmora, "X" included.
TEST_F(InvoiceTest, PostedTest) {
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto) VALUES ('F', 12, 1, '12000'), "
      "('F', 732024, 1, '12000')");
  EXPECT_TRUE(isPosted(bazaFirma(), "00012/13", "F", 41, "ProfilOsnoven").value);
  EXPECT_FALSE(isPosted(bazaFirma(), "00012/13", "IS", 43, "ProfilOsnoven").value);
  EXPECT_FALSE(isPosted(bazaFirma(), "00013/13", "F", 41, "ProfilOsnoven").value);
  EXPECT_TRUE(isPosted(bazaFirma(), "017X3/2024", "F", 41, kProfilPelmora).value);
  EXPECT_FALSE(isPosted(bazaFirma(), "017X3/2024", "F", 41, "ProfilOsnoven").value);

  // A save into a posted document writes nothing.
  doc::Document d(def());
  d.startNew({{"matMagacin", 2}, {"matVidDok", 41}, {"matBrojDok", "00012/13"}});
  InvoiceHead h = head("00012/13");
  h.magacin = 2;
  EXPECT_TRUE(addTo(d, sale(h, 1, "A1", 1, 118)).refusedBecause(WriteRefusal::Posted));
  EXPECT_EQ(count("matBrojDok = '00012/13'"), 0);
}

// Saves of lines through the document model: add, change, delete; each
// refused without the level, in a locked month, and a new document whose
// number another station took meanwhile.
TEST_F(InvoiceTest, DocumentSavesAndRefusals) {
  int n = 0;
  for (const char* art : {"A1", "B2", "C3"}) put(line(1, "00090/13", ++n, art, 10, 50, QDate(2013, 5, 1)));
  const InvoiceHead h = head("00001/13");
  doc::Document d(def());
  d.startNew({{"matMagacin", 1}, {"matVidDok", 41}, {"matBrojDok", "00001/13"}});
  ASSERT_TRUE(addTo(d, sale(h, 1, "A1", 3, 118)).isOk());
  ASSERT_TRUE(addTo(d, sale(h, 2, "B2", 1, 59)).isOk());
  EXPECT_EQ(d.lineCount(), 2);
  EXPECT_EQ(d.lineNumber(0), 2);  // newest first
  EXPECT_EQ(d.total("bezDdv"), money(350));
  EXPECT_EQ(d.total("ddv"), money(63));
  const MaterLine back = fromDocLine(d, 1);
  EXPECT_EQ(back.matBrojDok, "00001/13");
  EXPECT_EQ(back.matProdazna, money(100));
  EXPECT_EQ(count("matBrojDok = '00001/13' AND matBrojNalog = 1 AND matProfCentar = ' '"), 2);

  // Rights: 2 adds, 3 changes, 4 deletes.
  setInvoiceLevel(2);
  doc::Document low(def());
  ASSERT_TRUE(low.load(bazaFirma(), {{"matMagacin", 1}, {"matVidDok", 41}, {"matBrojDok", "00001/13"}}).isOk());
  MaterLine changed = fromDocLine(low, 0);
  changed.matKolicina = 5;
  low.setLine(0, toDocLine(changed));
  Result r = save(low);
  EXPECT_TRUE(r.refusedBecause(WriteRefusal::NoRight)) << r.message().toStdString();
  EXPECT_EQ(r.message(), kInvoiceRights.msgChange);
  low.revert();
  setInvoiceLevel(3);
  low.setLine(0, toDocLine(changed));
  r = save(low);
  EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_DOUBLE_EQ(scalar("SELECT matKolicina FROM dMater WHERE matBrojDok = '00001/13' AND matStavka = 2").toDouble(), 5);
  low.removeLine(0);
  EXPECT_TRUE(save(low).refusedBecause(WriteRefusal::NoRight));
  low.revert();
  setInvoiceLevel(1);
  EXPECT_TRUE(addTo(low, sale(h, 3, "C3", 1, 1)).refusedBecause(WriteRefusal::NoRight));
  setInvoiceLevel(4);

  // A locked month: neither a line dated in it nor a change of a line stored in it.
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 5)");
  r = addTo(low, sale(h, 3, "C3", 1, 1));
  EXPECT_TRUE(r.refusedBecause(WriteRefusal::Locked));
  EXPECT_EQ(r.message(), access::kMsgPeriodLocked);
  low.removeLine(0);
  EXPECT_TRUE(save(low).refusedBecause(WriteRefusal::Locked));
  low.revert();
  sql("DELETE FROM dZabrana");
  EXPECT_EQ(count("matBrojDok = '00001/13'"), 2);

  // Another station took the number after this one proposed it: the first
  // line is refused and the next free number offered.
  doc::Document second(def());
  second.startNew({{"matMagacin", 1}, {"matVidDok", 41}, {"matBrojDok", "00001/13"}});
  r = addTo(second, sale(h, 1, "C3", 1, 1));
  EXPECT_TRUE(r.refusedBecause(WriteRefusal::NumberTaken));
  EXPECT_TRUE(r.message().contains("00002/13")) << r.message().toStdString();
  EXPECT_EQ(count("matBrojDok = '00001/13'"), 2);
}

// A line added to a stored invoice carries the invoice's head whatever the
// caller put on it: its partner and dates as the stored lines hold them, or
// as the same save rewrites them on every stored line.
TEST_F(InvoiceTest, ANewLineTakesThePartnerAndDatesOfTheStoredHead) {
  put(line(1, "00090/13", 1, "A1", 10, 50, QDate(2013, 5, 1)));
  const InvoiceHead h = head("00001/13");
  doc::Document d(def());
  d.startNew({{"matMagacin", 1}, {"matVidDok", 41}, {"matBrojDok", "00001/13"}});
  ASSERT_TRUE(addTo(d, sale(h, 1, "A1", 1, 118)).isOk());
  InvoiceHead other = h;
  other.partner = 7;
  other.datum = other.dospeva = QDate(2013, 5, 12);
  ASSERT_TRUE(addTo(d, sale(other, 2, "A1", 1, 118)).isOk());
  EXPECT_EQ(count("matBrojDok = '00001/13' AND matPartner = 5 AND matDatum = '2013-05-10' AND "
                  "matDospeva = '2013-05-10'"),
            2);
  const MaterLine shown = fromDocLine(d, 0);
  EXPECT_EQ(shown.matStavka, 2);
  EXPECT_EQ(shown.matPartner, 5);
  EXPECT_EQ(shown.matDatum, QDate(2013, 5, 10));

  // The head rewritten on the stored lines in the save that adds a line:
  // the new line takes the new head.
  for (int i = 0; i < d.lineCount(); ++i) {
    MaterLine l = fromDocLine(d, i);
    l.matPartner = 7;
    d.setLine(i, toDocLine(l));
  }
  d.addLine(toDocLine(sale(h, 3, "A1", 1, 118)));
  ASSERT_TRUE(save(d).isOk());
  EXPECT_EQ(count("matBrojDok = '00001/13' AND matPartner = 7"), 3);
}

// The sign-off copies every line as kind 30 and so restores the stock; a
// second sign-off, another kind and a locked month are refused.
TEST_F(InvoiceTest, ConsignmentSignOff) {
  put(line(1, "00001/13", 1, "A1", 10, 50, QDate(2013, 5, 1)));
  const InvoiceHead h = head("00007/13");
  doc::Document d(def());
  d.startNew({{"matMagacin", 1}, {"matVidDok", 41}, {"matBrojDok", "00007/13"}});
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(addTo(d, sale(h, i, "A1", i, 118)).isOk());
  EXPECT_DOUBLE_EQ(at(QDate(2013, 5, 31), AverageRule::invoice(true)).kolicina, 4);

  const DocKey key{1, 41, "00007/13"};
  setInvoiceLevel(1);
  EXPECT_TRUE(odjavi(bazaFirma(), rights(), key).refusedBecause(WriteRefusal::NoRight));
  setInvoiceLevel(2);
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 5)");
  EXPECT_TRUE(odjavi(bazaFirma(), rights(), key).refusedBecause(WriteRefusal::Locked));
  sql("DELETE FROM dZabrana");
  EXPECT_EQ(count("matVidDok = 30"), 0);

  ASSERT_TRUE(odjavi(bazaFirma(), rights(), key).isOk());
  EXPECT_EQ(count("matVidDok = 30 AND matMagacin = 1 AND matBrojDok = '00007/13'"), 3);
  EXPECT_EQ(count("matVidDok = 30 AND matStavka = 2 AND matKolicina = 2 AND matFaktCena = 500000 AND "
                  "matProdazna = 1000000 AND matVidNalog = 'F' AND matBrojNalog = 7"),
            1);
  EXPECT_DOUBLE_EQ(at(QDate(2013, 5, 31), AverageRule::invoice(true)).kolicina, 10);
  const Result again = odjavi(bazaFirma(), rights(), key);
  EXPECT_TRUE(again.refusedBecause(InvoiceRefusal::SignedOff));
  EXPECT_EQ(count("matVidDok = 30"), 3);
  EXPECT_TRUE(odjavi(bazaFirma(), rights(), {1, 43, "00007/13"}).refusedBecause(InvoiceRefusal::NotConsignment));
}

// The print parameters: the company's data from partner 1 for kinds 41 and
// 47 only.
TEST_F(InvoiceTest, PrintParameters) {
  auto find = [](const report::Params& p, const QString& c) {
    for (const report::Param& x : p)
      if (x.column == c) return x.value;
    return QVariant();
  };
  ResultOf<report::Params> p = invoiceNaslov(bazaFirma(), {1, 41, "00003/13"}, 5);
  ASSERT_TRUE(p.isOk());
  EXPECT_EQ(find(p.value, "Broj1").toInt(), 1);
  EXPECT_EQ(find(p.value, "Broj2").toInt(), 41);
  EXPECT_EQ(find(p.value, "Broj3").toInt(), 5);
  EXPECT_EQ(find(p.value, "Broj4").toInt(), 1);
  EXPECT_EQ(find(p.value, "Tekst7").toString(), "00003/13");
  EXPECT_EQ(find(p.value, "Tekst1").toString(), "Firma");
  EXPECT_EQ(find(p.value, "Tekst3").toString(), "4030");
  EXPECT_EQ(find(p.value, "Tekst6").toString(), "300-1");
  EXPECT_EQ(find(p.value, "Broj7").toInt(), 9);
  p = invoiceNaslov(bazaFirma(), {1, 43, "00003/13"}, 5);
  EXPECT_FALSE(find(p.value, "Tekst1").isValid());
  EXPECT_FALSE(find(p.value, "Broj7").isValid());
}

}  // namespace materials_test
