// The upkeep of stock documents: the invoice review's list and totals, the
// display of a document in its two modes, the change of partner and dates,
// and the copy under a new head.
#include "materials/core/doc_maintenance.h"
#include "materials_fixture.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

class DocMaintenanceTest : public MaterialsTest {
 protected:
  void SetUp() override {
    MaterialsTest::SetUp();
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'Patnik 1'), (2, 'Patnik 2')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (41, 'Faktura', 'FA'), (21, 'Priem prod.', 'PL'), "
        "(42, 'Ispratnica', 'IS')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (9, 'Kupuvac 9')");
    setInvoiceLevel(4);
  }
  static void setInvoiceLevel(int level) {
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozFakturiMat")] = level;
  }
  // A sale line of store 1, kind 41: purchase price, net sale price, VAT per unit.
  static MaterLine sale(const QString& broj, int stavka, const QString& art, double kol, double fakt, double prod,
                        double ddv, const QDate& datum = QDate(2013, 3, 1)) {
    MaterLine l = line(41, broj, stavka, art, kol, fakt, datum);
    l.matVidNalog = "FA";
    l.matProdazna = money(prod);
    l.matDanok = money(ddv);
    l.matPatnik = 1;
    l.matGrupa = 10;
    return l;
  }
  static void write(const MaterLine& l) { ASSERT_TRUE(insertLine(bazaFirma(), l).isOk()); }
  static int lines(const DocKey& k) {
    return scalar("SELECT COUNT(*) FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ?",
                  {k.magacin, k.vid, k.broj})
        .toInt();
  }
};

// One row per document, also of a partner or a business unit that has no
// row (" ??? "; unit 0 empty); the group range, the period and the partner
// filter; the six totals.
TEST_F(DocMaintenanceTest, InvoiceReviewListsAndTotals) {
  MaterLine a1 = sale("00001/13", 1, "A1", 2, 100, 150, 27);
  a1.matDevCena = money(2.5);
  MaterLine a2 = sale("00001/13", 2, "B2", 3, 10, 12, 0.6);
  a2.matGrupa = 500;
  MaterLine b1 = sale("00002/13", 1, "A1", 1, 100, 120, 21.6, QDate(2013, 3, 31));
  b1.matPartner = 7;
  b1.matPatnik = 2;
  MaterLine noUnit = sale("00003/13", 1, "A1", 1, 1, 1, 0);
  noUnit.matPatnik = 99;
  MaterLine noPartner = sale("00004/13", 1, "A1", 1, 1, 1, 0);
  noPartner.matPartner = 999;
  MaterLine late = sale("00005/13", 1, "A1", 1, 1, 1, 0, QDate(2013, 4, 1));
  MaterLine otherKind = line(1, "00001/13", 1, "A1", 5, 5);
  otherKind.matPatnik = 1;
  for (const MaterLine& l : {a1, a2, b1, noUnit, noPartner, late, otherKind}) write(l);

  InvoiceReviewFilter f;
  f.od = QDate(2013, 3, 1);
  f.doDatum = QDate(2013, 3, 31);
  ResultOf<InvoiceReviewTotals> t = invoiceReviewTotals(bazaFirma(), f);
  ASSERT_TRUE(t.isOk());
  EXPECT_EQ(t.value.count, 4);
  EXPECT_EQ(t.value.nabavna, money(2 * 100 + 3 * 10 + 100 + 2));
  EXPECT_EQ(t.value.razlika, money(2 * 50 + 3 * 2 + 20));
  EXPECT_EQ(t.value.bezDdv, money(300 + 36 + 120 + 2));
  EXPECT_EQ(t.value.ddv, money(54 + 1.8 + 21.6));
  EXPECT_EQ(t.value.prodazna, money(354 + 37.8 + 141.6 + 2));
  EXPECT_EQ(t.value.devizna, money(5));

  // The head row carries the partner's and the unit's names and the source document.
  const SqlQuery head = invoiceReviewHeadQuery(f);
  QSqlQuery q = exec(bazaFirma(), head.sql, head.values);
  QStringList names;
  while (q.next())
    names << q.value("matBrojDok").toString() + ":" + q.value("Dobavuvac").toString() + ":" +
                 q.value("patIme").toString();
  EXPECT_EQ(names, (QStringList{"00001/13:Dobavuvac 5:Patnik 1", "00002/13:Spediter 7:Patnik 2",
                                "00003/13:Dobavuvac 5: ??? ", "00004/13: ??? :Patnik 1"}));
  q = exec(bazaFirma(), head.sql, head.values);
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.record().indexOf("matOrgDokum"), kInvoiceReviewShown);
  // Unit 0, which a new company's documents carry, shows empty.
  sql("UPDATE dMater SET matPatnik = 0 WHERE matBrojDok = '00001/13'");
  q = exec(bazaFirma(), head.sql, head.values);
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value("patIme").toString(), "");

  // Only lines inside the group range count; a document without one is not listed.
  f.grupaOd = 1;
  f.grupaDo = 100;
  t = invoiceReviewTotals(bazaFirma(), f);
  EXPECT_EQ(t.value.count, 4);
  EXPECT_EQ(t.value.nabavna, money(302));
  f.grupaOd = 400;
  f.grupaDo = 999;
  EXPECT_EQ(invoiceReviewTotals(bazaFirma(), f).value.count, 1);

  f = InvoiceReviewFilter{};
  f.od = QDate(2013, 3, 1);
  f.doDatum = QDate(2013, 12, 31);
  f.partner = 7;
  t = invoiceReviewTotals(bazaFirma(), f);
  EXPECT_EQ(t.value.count, 1);
  EXPECT_EQ(t.value.prodazna, money(141.6));
}

// The lines list: the article's name, the derived prices; a line whose
// article is not in the catalogue is shown all the same, its name " ??? "
// (the head's totals count it).
TEST_F(DocMaintenanceTest, InvoiceLinesJoinTheCatalogue) {
  MaterLine l1 = sale("00001/13", 1, "A1", 2, 100, 150, 27);
  l1.matRabatIzn = money(15);
  write(l1);
  write(sale("00001/13", 2, "ZZ", 1, 1, 1, 0));
  const SqlQuery lq = invoiceReviewLinesQuery({1, 41, "00001/13"});
  QSqlQuery q = exec(bazaFirma(), lq.sql, lq.values);
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value("ImeArtikal").toString(), "Artikal 1");
  EXPECT_EQ(Money::fromDb(q.value("CenaBezRabat")), money(165));
  EXPECT_EQ(Money::fromDb(q.value("Prodazna")), money(177));
  EXPECT_EQ(Money::fromDb(q.value("Razlika")), money(50));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value("ImeArtikal").toString(), " ??? ");
}

// Display totals in both modes: the shop values purchase with costs and VAT
// and takes the VAT a retail price holds; the shop at a warehouse shows sale
// values with VAT on both sides.
TEST_F(DocMaintenanceTest, DisplayModes) {
  MaterLine l = line(21, "00009/13", 1, "A1", 2, 100);
  l.matMagacin = 11;
  l.matZavTros = money(5);
  l.matRabatIzn = money(1);
  l.matDanok = money(18);
  l.matProdazna = money(236);
  l.matProcent = 18;
  write(l);
  const DocKey k{11, 21, "00009/13"};
  struct Case {
    DisplayMode mode;
    double nabavna, ddv, vkDdv, prodazna;
  } cases[] = {{DisplayMode::Shop, 2 * 124, 2 * 18, 2 * 36, 2 * 236},
               {DisplayMode::WarehouseShop, 2 * 254, 2 * 18, 2 * 18, 2 * 254}};
  for (const Case& c : cases) {
    const ResultOf<DisplayTotals> t = displayTotals(bazaFirma(), k, c.mode);
    ASSERT_TRUE(t.isOk());
    EXPECT_TRUE(t.value.hasLines);
    EXPECT_EQ(t.value.partner, 5);
    EXPECT_EQ(t.value.nabavna, money(c.nabavna)) << int(c.mode);
    EXPECT_EQ(t.value.ddv, money(c.ddv)) << int(c.mode);
    EXPECT_EQ(t.value.vkDdv, money(c.vkDdv)) << int(c.mode);
    EXPECT_EQ(t.value.prodazna, money(c.prodazna)) << int(c.mode);
  }
  // The margin of the shop: sale price less cost less the VAT it holds.
  const SqlQuery lq = displayLinesQuery(k, DisplayMode::Shop);
  QSqlQuery q = exec(bazaFirma(), lq.sql, lq.values);
  ASSERT_TRUE(q.next());
  EXPECT_EQ(Money::fromDouble(q.value("RazlCena").toDouble() / Money::kScale), money(236 - 100 - 6 - 36));
  EXPECT_FALSE(displayTotals(bazaFirma(), {11, 21, "nema"}, DisplayMode::Shop).value.hasLines);
}

// The change writes the five values into every line and nothing else.
TEST_F(DocMaintenanceTest, ChangeRewritesEveryLine) {
  for (int i = 1; i <= 5; ++i) write(sale("00012/13", i, i % 2 ? "A1" : "B2", i, 10 * i, 12 * i, 1));
  write(sale("00013/13", 1, "A1", 1, 1, 1, 0));
  const DocKey k{1, 41, "00012/13"};
  HeadChange c{7, QDate(2013, 3, 5), QDate(2013, 4, 5), QDate(2013, 3, 2), "F-77"};
  const ResultOf<int> r = changeDocument(bazaFirma(), rights(), kInvoiceRights, k, c, "");
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value, 5);
  const auto doc = readDocument(bazaFirma(), k);
  ASSERT_EQ(doc.value.size(), 5u);
  for (const MaterLine& l : doc.value) {
    EXPECT_EQ(l.matPartner, 7);
    EXPECT_EQ(l.matDatum, QDate(2013, 3, 5));
    EXPECT_EQ(l.matDospeva, QDate(2013, 4, 5));
    EXPECT_EQ(l.matOrgDokum, "F-77");
    EXPECT_EQ(l.matOrgDatum, QDate(2013, 3, 2));
    EXPECT_EQ(l.matKolicina, l.matStavka);
    EXPECT_EQ(l.matFaktCena, money(10 * l.matStavka));
    EXPECT_EQ(l.matVidNalog, "FA");
  }
  EXPECT_EQ(scalar("SELECT matPartner FROM dMater WHERE matBrojDok = '00013/13'").toInt(), 5);
}

// Refusals of the change and of the whole-document delete: rights, a posted
// document, a locked old or new date; nothing is written.
TEST_F(DocMaintenanceTest, ChangeAndDeleteRefusals) {
  write(sale("00012/13", 1, "A1", 1, 10, 12, 1));
  const DocKey k{1, 41, "00012/13"};
  const HeadChange toApril{7, QDate(2013, 4, 5), QDate(2013, 4, 5), {}, ""};
  struct Case {
    const char* what;
    int level;
    const char* setup;
    HeadChange change;
    WriteRefusal why;
  } cases[] = {
      {"view right", 2, "", toApril, WriteRefusal::NoRight},
      {"posted", 4, "INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('FA', 12, 1)", toApril,
       WriteRefusal::Posted},
      {"old month locked", 4, "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)", toApril,
       WriteRefusal::Locked},
      {"new month locked", 4, "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 4)", toApril,
       WriteRefusal::Locked},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM dNalog");
    sql("DELETE FROM dZabrana");
    if (*c.setup) sql(c.setup);
    setInvoiceLevel(c.level);
    const ResultOf<int> r = changeDocument(bazaFirma(), rights(), kInvoiceRights, k, c.change, "");
    EXPECT_TRUE(r.refusedBecause(c.why)) << c.what;
    EXPECT_EQ(scalar("SELECT matPartner FROM dMater").toInt(), 5) << c.what;
    if (c.level == 2) setInvoiceLevel(3);
    if (std::string(c.what) != "new month locked") {
      const Result d = deleteDocument(bazaFirma(), rights(), k, "FA", "", kInvoiceRights);
      EXPECT_TRUE(d.refusedBecause(c.why)) << c.what;
      EXPECT_EQ(lines(k), 1) << c.what;
    }
  }
  EXPECT_EQ(QString(kInvoiceRights.msgChange), "Nemate dozvola za promena vo Fakturite vo Materijalno");
}

// Copy into an issue: the stock test per article over the whole document,
// the fresh average on the new date, kept columns, the journal kind and
// number of the new document.
TEST_F(DocMaintenanceTest, CopyIntoIssue) {
  MaterLine in1 = line(1, "00007/13", 1, "A1", 10, 100, QDate(2013, 3, 1));
  MaterLine in2 = line(1, "00007/13", 2, "B2", 4, 50, QDate(2013, 3, 1));
  in2.matZavTros = money(5);
  in2.matProdazna = money(70);
  in2.matTarifa = 2;
  in2.matProcent = 5;
  in2.matPatnik = 2;
  in2.matOrgDokum = "F-1";
  in2.matZabeleska = "napomena";
  in2.matProfCentar = "PC";
  for (const MaterLine& l : {in1, in2}) write(l);
  write(line(1, "00008/13", 1, "A1", 10, 200, QDate(2013, 3, 2)));  // later: not counted on 1 March
  const DocKey source{1, 1, "00007/13"};

  CopyHead head{{1, 41, "00007/13"}, 9, QDate(2013, 3, 1), QDate(2013, 3, 31)};
  CopyOutcome out = copyDocument(bazaFirma(), rights(), kReceiptRights, source, head);
  ASSERT_TRUE(out.result.isOk()) << (out.messages.empty() ? QString() : out.messages[0].text).toStdString();
  EXPECT_EQ(out.written, 2);
  const auto copy = readDocument(bazaFirma(), head.key);
  ASSERT_EQ(copy.value.size(), 2u);
  const MaterLine& b = copy.value[0];  // highest line number first
  EXPECT_EQ(b.matStavka, 2);
  EXPECT_EQ(b.matFaktCena, money(55));  // the average with its dependent costs
  EXPECT_EQ(b.matZavTros, money(5));
  EXPECT_EQ(b.matProdazna, money(70));
  EXPECT_EQ(b.matPatnik, 2);
  EXPECT_EQ(b.matOrgDokum, "F-1");
  EXPECT_EQ(b.matZabeleska, "napomena");
  EXPECT_EQ(b.matProfCentar, "PC");
  EXPECT_EQ(b.matTarifa, 2);
  EXPECT_EQ(b.matPartner, 9);
  EXPECT_EQ(b.matDospeva, QDate(2013, 3, 31));
  EXPECT_EQ(b.matVidNalog, "FA");
  EXPECT_EQ(b.matBrojNalog, 7);
  EXPECT_EQ(copy.value[1].matFaktCena, money(100));

  // The same target again: refused, nothing more written.
  out = copyDocument(bazaFirma(), rights(), kReceiptRights, source, head);
  EXPECT_TRUE(out.result.refusedBecause(WriteRefusal::NumberTaken));
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].text,
            "Takov Vid dokument, vo toj Magacin, so toj Broj na dokument: 1/41-'00007/13'  VEKE  POSTOI  !!!");
  EXPECT_EQ(out.messages[0].title, kTitleNumberTaken);
  EXPECT_EQ(lines(head.key), 2);

  // Into store 2 under that number: a kind's numbers run over every store,
  // so it is taken there too; an outlet's purchases count per outlet.
  CopyHead other = head;
  other.key.magacin = 2;
  out = copyDocument(bazaFirma(), rights(), kReceiptRights, source, other);
  EXPECT_TRUE(out.result.refusedBecause(WriteRefusal::NumberTaken));
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].text, QString(kMsgCopyNumberOfAnotherStore).arg(41).arg("00007/13"));
  EXPECT_EQ(lines(other.key), 0);
  int stavka = 0;
  for (const char* a : {"A1", "B2"}) {
    MaterLine stock = line(1, "00090/13", ++stavka, a, 10, 100, QDate(2013, 3, 1));
    stock.matMagacin = 2;
    write(stock);
  }
  DocRights perStore = kReceiptRights;
  perStore.numbersPerStore = true;
  out = copyDocument(bazaFirma(), rights(), perStore, source, other);
  EXPECT_TRUE(out.result.isOk()) << (out.messages.empty() ? QString() : out.messages[0].text).toStdString();
  EXPECT_EQ(lines(other.key), 2);
}

// The stock test counts an article's quantity over the whole document: two
// lines of 6 with 10 in stock are refused; an article never received gives
// both messages; nothing is written.
TEST_F(DocMaintenanceTest, CopyStockTest) {
  write(line(1, "00001/13", 1, "A1", 10, 100, QDate(2013, 3, 1)));
  MaterLine s1 = sale("00002/13", 1, "A1", 6, 1, 1, 0);
  MaterLine s2 = sale("00002/13", 2, "A1", 6, 1, 1, 0);
  MaterLine s3 = sale("00002/13", 3, "C3", 1, 1, 1, 0);
  for (MaterLine l : {s1, s2, s3}) {
    l.matMagacin = 2;  // an invoice of another store, copied into store 1
    write(l);
  }
  CopyHead head{{1, 42, "00099/13"}, 5, QDate(2013, 3, 1), QDate(2013, 3, 1)};
  CopyOutcome out = copyDocument(bazaFirma(), rights(), kInvoiceRights, {2, 41, "00002/13"}, head);
  EXPECT_TRUE(out.result.refusedBecause(WriteRefusal::NoStock));
  ASSERT_EQ(out.messages.size(), 3u);
  EXPECT_EQ(out.messages[0].text, "Od artiklot: A1  na zaliha imate samo: 10 , a Vi trebaat: 12");
  EXPECT_EQ(out.messages[0].title, kTitleNoStock);
  EXPECT_EQ(out.messages[1].text, "Od artiklot: C3  na zaliha imate samo: 0 , a Vi trebaat: 1");
  EXPECT_EQ(out.messages[2].text, "Pogresna nabavna cena za artiklot: C3");
  EXPECT_EQ(out.messages[2].title, kTitleBadPrice);
  EXPECT_EQ(lines(head.key), 0);

  // A kind outside 40 to 79 is not tested and keeps the source prices.
  head.key.vid = 90;
  out = copyDocument(bazaFirma(), rights(), kInvoiceRights, {2, 41, "00002/13"}, head);
  ASSERT_TRUE(out.result.isOk());
  EXPECT_EQ(scalar("SELECT SUM(matFaktCena) FROM dMater WHERE matVidDok = 90").toLongLong(), money(3).toDb());

  // A locked new date and a missing right refuse before anything is written.
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  head.key.broj = "00100/13";
  out = copyDocument(bazaFirma(), rights(), kInvoiceRights, {2, 41, "00002/13"}, head);
  EXPECT_TRUE(out.result.refusedBecause(WriteRefusal::Locked));
  setInvoiceLevel(1);
  out = copyDocument(bazaFirma(), rights(), kInvoiceRights, {2, 41, "00002/13"}, head);
  EXPECT_TRUE(out.result.refusedBecause(WriteRefusal::NoRight));
  EXPECT_EQ(out.messages.at(0).text, kInvoiceRights.msgAdd);
  EXPECT_EQ(lines(head.key), 0);
}

}  // namespace materials_test
