// Receipt documents: journal numbers, numbering, the posted guard, the line
// arithmetic and the writes of lines and documents.
#include "common/core/clock.h"
#include "materials/core/costs.h"
#include "common/core/codelist/rowset.h"
#include "materials/core/receipt.h"
#include "materials/core/receipt_document.h"
#include "materials_fixture.h"
#include "server_trace.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

TEST(JournalNumber, ValueAndComposedForms) {
  struct Case {
    const char* broj;
    qint64 value;
    qint64 composed;
  } cases[] = {
      {"00012/24", 12, 122},   // "012" + "2/24"
      {"12345678901", 12345678901, 3458901},
      {"Popis", 0, 0},
      {"", 0, 0},
      {" 7", 7, 7},
      {"017X3/2024", 17, 732024},  // "7" + "3" + "2024": the fourth character is X
      {"014x5/2024", 14, 452024},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(journalNumberValue(c.broj), c.value) << c.broj;
    EXPECT_EQ(journalNumberComposed(c.broj), c.composed) << c.broj;
    EXPECT_EQ(journalNumber(c.broj, "ProfilOsnoven"), c.value) << c.broj;
    EXPECT_EQ(journalNumber(c.broj, kProfilPelmora), c.composed) << c.broj;
  }
}

// The line arithmetic of the receipt window, one row per case.
TEST(LineArithmetic, DiscountVatImport) {
  struct Case {
    const char* name;
    double price, discount, rate;
    bool withVat, payer, import;
    double kurs, qty;
    double fakt, ddv, dev, iznos;
  } cases[] = {
      {"net price, payer", 100, 10, 18, false, true, false, 0, 2, 90, 16.2, 0, 180},
      {"price with VAT, payer", 100, 10, 18, true, true, false, 0, 1, 76.2712, 13.7288, 0, 76.2712},
      {"not a payer", 100, 10, 18, false, false, false, 0, 1, 90, 0, 0, 90},
      {"not a payer, price with VAT", 100, 10, 18, true, false, false, 0, 1, 90, 0, 0, 90},
      {"import", 10, 0, 18, false, false, true, 61.5, 3, 615, 0, 10, 1845},
      {"zero rate", 50, 0, 0, true, true, false, 0, 1, 50, 0, 0, 50},
  };
  for (const Case& c : cases) {
    LineInput in;
    in.typedPrice = Money::fromDouble(c.price);
    in.rabatProc = c.discount;
    in.procent = c.rate;
    in.priceWithVat = c.withVat;
    in.vatPayer = c.payer;
    in.import = c.import;
    in.kurs = c.kurs;
    in.kolicina = c.qty;
    const LineAmounts a = computeLine(in);
    EXPECT_EQ(a.faktCena, Money::fromDouble(c.fakt)) << c.name;
    EXPECT_EQ(a.ddv, Money::fromDouble(c.ddv)) << c.name;
    EXPECT_EQ(a.devCena, Money::fromDouble(c.dev)) << c.name;
    EXPECT_EQ(a.iznos, Money::fromDouble(c.iznos)) << c.name;
  }
}

class ReceiptCoreTest : public MaterialsTest {};

// The proposal follows the highest numeric value of the kind over every
// store, with today's year digits; hand-typed numbers count by value; the
// counter wraps after 99999; the profile rule for long numbers.
TEST_F(ReceiptCoreTest, NumberProposal) {
  const QDate today(2026, 2, 1);
  auto propose = [&](int kind, const QString& profil = "ProfilOsnoven") {
    const ResultOf<QString> r = proposeNumber(bazaFirma(), kind, today, profil);
    EXPECT_TRUE(r.isOk());
    return r.value;
  };
  EXPECT_EQ(propose(1), "00001/26");
  put(line(1, "00099/25", 1, "A1", 1, 1));
  put(line(1, "00099/25", 2, "A1", 1, 1));
  put(line(1, "7", 1, "A1", 1, 1));
  EXPECT_EQ(propose(1), "00100/26");
  EXPECT_EQ(propose(2), "00001/26");  // another kind
  MaterLine other = line(1, "00120/26", 1, "A1", 1, 1);
  other.matMagacin = 4;  // another store: the same sequence
  put(other);
  EXPECT_EQ(propose(1), "00121/26");
  put(line(2, "99999/25", 1, "A1", 1, 1));
  EXPECT_EQ(propose(2), "00000/26");

  put(line(40, "12345678901", 1, "A1", 1, 1));
  EXPECT_EQ(propose(40, kProfilPelmora), "12345678902");
  EXPECT_EQ(propose(40), "78902/26");
  put(line(41, "0000000012", 1, "A1", 1, 1));
  EXPECT_EQ(propose(41, kProfilPelmora), "00013/26");
}

// Posted: journal rows of the document's journal number under its kind's
// journal kind, or "PRIEM" for a domestic receipt; Pelmora's composed
// number.
TEST_F(ReceiptCoreTest, PostedGuard) {
  auto posted = [&](const QString& broj, const QString& vid, int kind, const QString& profil = "ProfilOsnoven") {
    const ResultOf<bool> r = isPosted(bazaFirma(), broj, vid, kind, profil);
    EXPECT_TRUE(r.isOk());
    return r.value;
  };
  EXPECT_FALSE(posted("00005/13", "PM", 1));
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('PM', 5, 1)");
  EXPECT_TRUE(posted("00005/13", "PM", 1));
  EXPECT_FALSE(posted("00005/13", "UV", 2));
  EXPECT_FALSE(posted("00006/13", "PM", 1));
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('PRIEM', 8, 1)");
  EXPECT_TRUE(posted("00008/13", "PM", 1));
  EXPECT_FALSE(posted("00008/13", "UV", 2));
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('UV', 1233, 1)");  // "012" + "3/13"
  EXPECT_TRUE(posted("00123/13", "UV", 2, kProfilPelmora));
  EXPECT_FALSE(posted("00123/13", "UV", 2));
}

// Add, change and delete a line; the stored columns; a number another
// station took in the meantime, in any store of the kind, is refused with
// the next one proposed.
TEST_F(ReceiptCoreTest, LineWrites) {
  const QDate today(2013, 3, 15);
  MaterLine l = line(1, "00001/13", 1, "A1", 10, 100);
  l.matDanok = money(18);
  ResultOf<QString> r = addLine(bazaFirma(), rights(), l, true, today, "ProfilOsnoven");
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(scalar("SELECT matBrojNalog FROM dMater").toInt(), 1);
  EXPECT_EQ(scalar("SELECT matZabeleska || '|' || matProfCentar || '|' || matDeviza FROM dMater").toString(),
            " |  |MKD");

  // A second window that opened the same number as new.
  MaterLine other = line(1, "00001/13", 1, "B2", 1, 1);
  r = addLine(bazaFirma(), rights(), other, true, today, "ProfilOsnoven");
  EXPECT_TRUE(r.refusedBecause(WriteRefusal::NumberTaken));
  EXPECT_EQ(r.value, "00002/13");
  EXPECT_EQ(r.message(), QString(kMsgNumberTaken).arg("00001/13", "00002/13"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
  // Another store's new document under it: a kind's numbers run over every
  // store, so it is taken there too.
  other.matMagacin = 2;
  r = addLine(bazaFirma(), rights(), other, true, today, "ProfilOsnoven");
  EXPECT_TRUE(r.refusedBecause(WriteRefusal::NumberTaken));
  EXPECT_EQ(r.value, "00002/13");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);

  MaterLine l2 = line(1, "00001/13", 2, "B2", 4, 25);
  ASSERT_TRUE(addLine(bazaFirma(), rights(), l2, false, today, "ProfilOsnoven").isOk());
  // Costs spread, then line 2 changed: the stored costs are spread again
  // over the stored lines (base 1000 + 4 x 30).
  sql("INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsIznos) VALUES "
      "(1, 1, '00001/13', 1, ?)", {money(224).toDb()});
  ASSERT_TRUE(rasporediTrosoci(bazaFirma(), rights(), l.key(), money(224), "PM", "ProfilOsnoven").isOk());
  l2.matFaktCena = money(30);
  ASSERT_TRUE(changeLine(bazaFirma(), rights(), l2, "ProfilOsnoven").isOk());
  EXPECT_EQ(Money::fromDb(scalar("SELECT matFaktCena FROM dMater WHERE matStavka = 2")), money(30));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matZavTros FROM dMater WHERE matStavka = 1")), money(20));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matZavTros FROM dMater WHERE matStavka = 2")), money(6));

  ASSERT_TRUE(deleteLine(bazaFirma(), rights(), l.key(), 2, "PM", "ProfilOsnoven").isOk());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
  EXPECT_TRUE(deleteLine(bazaFirma(), rights(), l.key(), 9, "PM", "ProfilOsnoven")
                  .refusedBecause(WriteRefusal::NotFound));
}

// The window's document model: a line another station changed since the
// window read it is refused and nothing is written; a line number another
// station took meanwhile moves past the highest stored one.
TEST_F(ReceiptCoreTest, DocumentModelAgainstOtherStations) {
  put(line(1, "00001/13", 1, "A1", 10, 100));
  auto rules = std::make_shared<ReceiptRules>(ReceiptRules{rights(), "ProfilOsnoven", QDate(2013, 3, 15), "PM", {}});
  doc::Document d(receiptDocumentDef(rules));
  ASSERT_TRUE(d.load(bazaFirma(), documentKey({1, 1, "00001/13"})).isOk());
  ASSERT_EQ(d.lineCount(), 1);
  sql("UPDATE dMater SET matFaktCena = ? WHERE matStavka = 1", {money(111).toDb()});
  MaterLine changed = fromDocLine(d.line(0));
  changed.matFaktCena = money(120);
  d.setLine(0, toDocLine(changed));
  const Result stale = d.save(bazaFirma());
  EXPECT_TRUE(stale.refusedBecause(doc::DocRefusal::DocumentChanged));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matFaktCena FROM dMater")), money(111));
  // Read again: the other station's price.
  EXPECT_FALSE(d.isDirty());
  EXPECT_EQ(fromDocLine(d.line(0)).matFaktCena, money(111));

  ASSERT_TRUE(d.load(bazaFirma(), documentKey({1, 1, "00001/13"})).isOk());
  put(line(1, "00001/13", 2, "B2", 1, 5));  // another station's line 2
  d.addLine(toDocLine(line(1, "00001/13", 2, "C3", 2, 7)));
  ASSERT_TRUE(d.save(bazaFirma()).isOk());
  ASSERT_EQ(d.savedLineNumbers().size(), 1u);
  EXPECT_EQ(d.savedLineNumbers()[0], 3);
  EXPECT_EQ(scalar("SELECT matArtikal FROM dMater WHERE matStavka = 3").toString(), "C3");
  EXPECT_EQ(d.lineCount(), 3);  // read back with the other station's line
}

// A line added to a stored document on a server is saved without the
// document being read back: the table's count of writes shows that nothing
// but this save changed it.  A write of another station in between makes
// the save read the document back, with that station's line.
TEST_F(ReceiptCoreTest, ALineSavedOnTheServerIsNotReadBack) {
  if (!dxtest::onServer()) GTEST_SKIP() << "the count of writes is a server's";
  for (int i = 1; i <= 3; ++i) put(line(1, "00001/13", i, "A1", 10, 100));
  auto rules = std::make_shared<ReceiptRules>(ReceiptRules{rights(), "ProfilOsnoven", QDate(2013, 3, 15), "PM", {}});
  doc::Document d(receiptDocumentDef(rules));
  ASSERT_TRUE(d.load(bazaFirma(), documentKey({1, 1, "00001/13"})).isOk());
  d.addLine(toDocLine(line(1, "00001/13", 4, "C3", 2, 7)));
  ASSERT_TRUE(d.save(bazaFirma()).isOk());  // the connection keeps its statements

  d.addLine(toDocLine(line(1, "00001/13", 5, "C3", 1, 1)));
  dxtest::ServerTrace trace(bazaFirma());
  const Result saved = d.save(bazaFirma());
  ASSERT_TRUE(trace.stop());
  ASSERT_TRUE(saved.isOk()) << saved.message().toStdString() << saved.errorText().toStdString();
  for (const QString& s : trace.sent()) EXPECT_FALSE(s.contains("ORDER BY")) << trace.sentText();
  // The BEGIN with the writer lock, the count of writes, the save's checks
  // and the INSERT (the line's number with it) with the count again; the
  // COMMIT.
  EXPECT_EQ(trace.answered(), 2) << trace.sentText();
  EXPECT_EQ(d.lineCount(), 5);

  put(line(1, "00001/13", 6, "B2", 1, 5));  // another station's line 6
  d.addLine(toDocLine(line(1, "00001/13", 6, "C3", 2, 7)));
  ASSERT_TRUE(d.save(bazaFirma()).isOk());
  ASSERT_EQ(d.savedLineNumbers().size(), 1u);
  EXPECT_EQ(d.savedLineNumbers()[0], 7);
  EXPECT_EQ(d.lineCount(), 7);  // read back with the other station's line
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 7);
}

// A line added to a stored document that the save's checks refuse leaves
// the document as it was, on a server too where the line went out with the
// checks.
TEST_F(ReceiptCoreTest, ALineTheChecksRefuseIsNotWritten) {
  put(line(1, "00001/13", 1, "A1", 10, 100));
  struct Case {
    const char* what;
    const char* before;  // what another station writes first
    const char* article;
  };
  const Case cases[] = {
      {"posted meanwhile", "INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('PM', 1, 1)", "C3"},
      {"month locked", "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)", "C3"},
      {"unknown article", nullptr, "ZZ9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto rules = std::make_shared<ReceiptRules>(ReceiptRules{rights(), "ProfilOsnoven", QDate(2013, 3, 15), "PM", {}});
    doc::Document d(receiptDocumentDef(rules));
    ASSERT_TRUE(d.load(bazaFirma(), documentKey({1, 1, "00001/13"})).isOk());
    if (c.before) sql(c.before);
    d.addLine(toDocLine(line(1, "00001/13", 2, c.article, 2, 7)));
    const Result r = d.save(bazaFirma());
    EXPECT_FALSE(r.isOk());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
    EXPECT_TRUE(d.isDirty());  // the window keeps the line
    sql("DELETE FROM dNalog");
    sql("DELETE FROM dZabrana");
  }
}

// A changed import line keeps its customs and its customs VAT.
TEST_F(ReceiptCoreTest, ChangedImportLineKeepsCustoms) {
  MaterLine l = line(2, "00001/13", 1, "A1", 10, 615);
  l.matDeviza = "EUR";
  l.matDevKurs = 61.5;
  l.matRabatIzn = money(12);
  l.matDanok = money(9);
  put(l);
  l.matRabatIzn = Money();
  l.matDanok = Money();
  l.matKolicina = 11;
  ASSERT_TRUE(changeLine(bazaFirma(), rights(), l, "ProfilOsnoven").isOk());
  EXPECT_EQ(Money::fromDb(scalar("SELECT matRabatIzn FROM dMater")), money(12));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matDanok FROM dMater")), money(9));
  EXPECT_DOUBLE_EQ(scalar("SELECT matKolicina FROM dMater").toDouble(), 11);
}

// Rights 2/3/4, locked months and posted documents refuse every write and
// leave the table as it was.
TEST_F(ReceiptCoreTest, RightsLocksAndPostedRefuse) {
  const QDate today(2013, 3, 15);
  const MaterLine l = line(1, "00001/13", 1, "A1", 10, 100);
  put(l);
  MaterLine l2 = line(1, "00001/13", 2, "A1", 1, 1);
  const QString prof = "ProfilOsnoven";

  setLevel(1);
  EXPECT_TRUE(addLine(bazaFirma(), rights(), l2, false, today, prof).refusedBecause(WriteRefusal::NoRight));
  setLevel(2);
  EXPECT_TRUE(changeLine(bazaFirma(), rights(), l, prof).refusedBecause(WriteRefusal::NoRight));
  setLevel(3);
  EXPECT_TRUE(deleteLine(bazaFirma(), rights(), l.key(), 1, "PM", prof).refusedBecause(WriteRefusal::NoRight));
  EXPECT_TRUE(deleteDocument(bazaFirma(), rights(), l.key(), "PM", prof).refusedBecause(WriteRefusal::NoRight));
  setLevel(4);

  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  const ResultOf<QString> locked = addLine(bazaFirma(), rights(), l2, false, today, prof);
  EXPECT_TRUE(locked.refusedBecause(WriteRefusal::Locked));
  EXPECT_EQ(locked.message(), "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!");
  EXPECT_TRUE(changeLine(bazaFirma(), rights(), l, prof).refusedBecause(WriteRefusal::Locked));
  EXPECT_TRUE(deleteLine(bazaFirma(), rights(), l.key(), 1, "PM", prof).refusedBecause(WriteRefusal::Locked));
  EXPECT_TRUE(deleteDocument(bazaFirma(), rights(), l.key(), "PM", prof).refusedBecause(WriteRefusal::Locked));
  // Moving a line out of a locked month is refused too.
  MaterLine moved = l;
  moved.matDatum = QDate(2013, 4, 1);
  EXPECT_TRUE(changeLine(bazaFirma(), rights(), moved, prof).refusedBecause(WriteRefusal::Locked));
  sql("DELETE FROM dZabrana");

  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('PM', 1, 1)");
  EXPECT_TRUE(addLine(bazaFirma(), rights(), l2, false, today, prof).refusedBecause(WriteRefusal::Posted));
  EXPECT_TRUE(changeLine(bazaFirma(), rights(), l, prof).refusedBecause(WriteRefusal::Posted));
  EXPECT_TRUE(deleteLine(bazaFirma(), rights(), l.key(), 1, "PM", prof).refusedBecause(WriteRefusal::Posted));
  const Result posted = deleteDocument(bazaFirma(), rights(), l.key(), "PM", prof);
  EXPECT_TRUE(posted.refusedBecause(WriteRefusal::Posted));
  EXPECT_EQ(posted.message(), postedMessage());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
  EXPECT_EQ(Money::fromDb(scalar("SELECT matFaktCena FROM dMater")), money(100));
}

// A whole document goes with its cost rows, in one transaction; other
// documents stay.
TEST_F(ReceiptCoreTest, DeleteDocumentTakesItsCosts) {
  put(line(1, "00001/13", 1, "A1", 1, 1));
  put(line(1, "00001/13", 2, "B2", 1, 1));
  put(line(1, "00002/13", 1, "A1", 1, 1));
  sql("INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsIznos) VALUES "
      "(1, 1, '00001/13', 1, 10000), (1, 1, '00002/13', 1, 10000)");
  ASSERT_TRUE(deleteDocument(bazaFirma(), rights(), {1, 1, "00001/13"}, "PM", "ProfilOsnoven").isOk());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
  EXPECT_EQ(scalar("SELECT trsBrojPriem FROM dTrosoci").toString(), "00002/13");
}

TEST_F(ReceiptCoreTest, TotalsOfLines) {
  MaterLine a = line(1, "1", 1, "A1", 2, 10.5);
  a.matDanok = money(1.89);
  a.matZavTros = money(1);
  a.matRabatIzn = money(3);
  MaterLine b = line(1, "1", 2, "B2", 0.5, 4);
  const DocTotals t = totalsOf({a, b});
  EXPECT_EQ(t.bezDdv, money(23));
  EXPECT_EQ(t.ddv, money(3.78));
  EXPECT_EQ(t.soDdv, money(26.78));
  EXPECT_EQ(t.trosoci, money(2));
  EXPECT_EQ(t.carina, money(6));
}

}  // namespace materials_test
