// Bills of materials: line numbers and totals as the entry window keeps
// them, the save's tests and rights, the review's list and delete.
#include <gtest/gtest.h>

#include "production/core/articles.h"
#include "production/core/bom.h"
#include "production_fixture.h"

namespace bom_core_test {

using namespace dx::production;

class BomCoreTest : public production_test::ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    for (const char* a : {"P1", "P2", "S1", "S2", "S3"}) article(a, QString("opis ") + a);
  }
  static dx::Result addLine(dx::doc::Document& bill, const QString& component, const QString& qty,
                            const QString& opis = "standard") {
    bill.addLine(bomLine(bill, {bill.head("norGotovProizvod").toString(), "1", opis, component, qty}));
    return bill.save(db());
  }
};

TEST_F(BomCoreTest, LinesNumberOnFromTheHighestAndTheTotalHoldsFourDecimals) {
  billRow("P1", 1, 1, "S1", 2, "prva");
  billRow("P1", 1, 2, "S2", 3, "prva");
  billRow("P1", 1, 5, "S3", 4, "peta");
  dx::doc::Document bill(bomDef());
  ASSERT_TRUE(bill.load(db(), bomKey("P1", 1)));
  EXPECT_EQ(bomOpis(bill), "peta");  // the highest line's description
  EXPECT_EQ(bill.proposedLineNumber(), 6);
  EXPECT_EQ(bomTotalText(bomTotal(bill)), "9.00000000");

  // Deleting line 5 frees its number; deleting line 2 keeps the next at the highest.
  bill.removeLine(bill.findLine(2));
  ASSERT_TRUE(bill.save(db()));
  EXPECT_EQ(bill.proposedLineNumber(), 6);
  bill.removeLine(bill.findLine(5));
  ASSERT_TRUE(bill.save(db()));
  EXPECT_EQ(bill.proposedLineNumber(), 2);

  // A new variant starts at 1; 0.123456 and 1 total 1.1235.
  dx::doc::Document fresh(bomDef());
  ASSERT_TRUE(fresh.load(db(), bomKey("P2", 3)));
  EXPECT_EQ(fresh.proposedLineNumber(), 1);
  EXPECT_EQ(bomTotalText(bomTotal(fresh)), "0.00000000");
  ASSERT_TRUE(addLine(fresh, "S1", "0.123456"));
  ASSERT_TRUE(addLine(fresh, "S2", "1"));
  EXPECT_EQ(bomTotalText(bomTotal(fresh)), "1.12350000");
  EXPECT_EQ(joined("SELECT norStavka FROM dNormativi WHERE norGotovProizvod = 'P2' ORDER BY norStavka"), "1,2");

  // A changed quantity of 2 to 3 raises the total by 1.
  const int i = fresh.findLine(2);
  fresh.setValue(i, "norKolicina", 2.0);
  ASSERT_TRUE(fresh.save(db()));
  EXPECT_EQ(bomTotalText(bomTotal(fresh)), "2.12350000");
  fresh.setValue(i, "norKolicina", 3.0);
  ASSERT_TRUE(fresh.save(db()));
  EXPECT_EQ(bomTotalText(bomTotal(fresh)), "3.12350000");
}

TEST_F(BomCoreTest, TheSaveTestsRunInOrderAndEveryOne) {
  struct Case {
    BomBoxes boxes;
    std::vector<QString> boxesRefused;
  } cases[] = {
      {{"P1", "1", "standard", "S1", "1.25"}, {}},
      {{" ", "1", " ", " ", "0.005"}, {}},  // one blank is no empty box; a quantity below a hundredth passes
      {{"P1", "1", "", "S1", "-0.5"}, {}},  // a component the product gives back
      {{"P1", "1", "", "S1", "0.00004"}, {"txtKolicina"}},  // 0 to the four decimals kept
      {{"P1", "1", "", "S1", "-0.00004"}, {"txtKolicina"}},
      {{"", "", "", "", ""}, {"txtGotProizvod", "txtVarijanta", "txtSurovina", "txtKolicina"}},
      {{"P1", "1", "", "S1", "0"}, {"txtKolicina"}},
      {{"P1", "1.5", "", "S1", "1-"}, {"txtVarijanta", "txtKolicina"}},
      {{"P1", "70000", "", "S1", "1"}, {"txtVarijanta"}},
  };
  for (const Case& c : cases) {
    std::vector<QString> got;
    for (const BoxRefusal& r : bomLineRefusals(c.boxes)) got.push_back(r.box);
    EXPECT_EQ(got, c.boxesRefused) << c.boxes.variant.toStdString() << "/" << c.boxes.quantity.toStdString();
  }
  const auto r = bomLineRefusals({"P1", "1", "", "S1", "0"});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0], (BoxRefusal{"Molam vnesete KOLICINA", "POGRESNA KOLICINA", "txtKolicina"}));
}

TEST_F(BomCoreTest, RightsAndTheCatalogueGuardEverySave) {
  billRow("P1", 1, 1, "S1", 2);
  dx::doc::Document bill(bomDef());
  ASSERT_TRUE(bill.load(db(), bomKey("P1", 1)));
  setProductionLevel(1);
  dx::Result r = addLine(bill, "S2", "1");
  EXPECT_TRUE(r.isRefused());
  EXPECT_EQ(r.message(), "Nemate dozvola za vnesuvanje vo Normativite");
  bill.revert();
  setProductionLevel(2);
  ASSERT_TRUE(addLine(bill, "S2", "1"));
  bill.setValue(bill.findLine(1), "norKolicina", 5.0);
  EXPECT_EQ(bill.save(db()).message(), "Nemate dozvola za promena vo Normativite");
  bill.revert();
  setProductionLevel(3);
  bill.removeLine(bill.findLine(1));
  EXPECT_EQ(bill.save(db()).message(), "Nemate dozvola za brisenje vo Normativite");
  bill.revert();
  setProductionLevel(4);
  // A component missing from the catalogue is refused and nothing written.
  r = addLine(bill, "NEMA", "1");
  EXPECT_TRUE(r.isRefused());
  bill.revert();
  EXPECT_EQ(countOf("dNormativi"), 2);
  // The bill that stands for no bill cannot be written.
  article("Dumarix", "prazno");
  dx::doc::Document reserved(bomDef());
  reserved.startNew(bomKey("Dumarix", 99));
  EXPECT_TRUE(addLine(reserved, "S1", "1").isRefused());
}

// A block's bill: a code with trailing blanks, or padded to its 15
// characters, is the catalogue's code, in the window's look-up and in the
// save's; it is stored without the blanks, and a missing one is named
// without them.
TEST_F(BomCoreTest, CodesWithTrailingBlanksAreTheCataloguesCodes) {
  article("B1", "Blok");
  dx::doc::Document bill(bomDef());
  ASSERT_TRUE(bill.load(db(), bomKey("B1 ", 1)));
  bill.startNew(bomKey("B1 ", 1));
  ASSERT_TRUE(addLine(bill, "S1             ", "4"));
  ASSERT_TRUE(addLine(bill, "S2 ", "2"));
  EXPECT_EQ(joined("SELECT norGotovProizvod || '|' || norSurovina FROM dNormativi ORDER BY norStavka"), "B1|S1,B1|S2");
  for (const char* typed : {"B1", "B1 ", "S1             "}) {
    const auto a = articleNames(db(), typed);
    ASSERT_TRUE(a.isOk());
    EXPECT_TRUE(a.value.has_value()) << typed;
  }
  const dx::Result r = addLine(bill, "NEMA           ", "1");
  EXPECT_EQ(r.message(), "Artiklot NEMA ne postoi vo sifrarnikot na artikli !!!");
  bill.revert();
  EXPECT_EQ(countOf("dNormativi"), 2);
}

TEST_F(BomCoreTest, TheReviewListsBillsByFilterAndDeletesAWholeBill) {
  billRow("P1", 1, 1, "S1", 2, "prva");
  billRow("P1", 1, 2, "S2", 0.5, "prva");
  billRow("P1", 2, 1, "S1", 1, "vtora");
  billRow("P1", 2, 2, "S1", 1, "druga");  // a second description: a row of its own
  billRow("P2", 2, 1, "NEMA", 7);        // its component is missing: listed, line not shown
  billRow("X9", 1, 1, "S1", 1);          // its product is missing: not listed
  auto list = [](const BomFilter& f) {
    const ListSql s = bomListSql(f);
    QSqlQuery q = dx::exec(db(), s.sql, s.params);
    QStringList out;
    while (q.next())
      out << QString("%1/%2/%3/%4").arg(q.value(0).toString(), q.value(2).toString(), q.value(3).toString(),
                                        QString::number(q.value(4).toDouble()));
    return out.join(" ");
  };
  EXPECT_EQ(list({" ", 0}), "P1/1/prva/2.5 P1/2/druga/1 P1/2/vtora/1 P2/2/standard/7");
  EXPECT_EQ(countBomList(db(), {" ", 0}).value, 4);
  EXPECT_EQ(list({"P1", 0}), "P1/1/prva/2.5 P1/2/druga/1 P1/2/vtora/1");
  EXPECT_EQ(list({" ", 2}), "P1/2/druga/1 P1/2/vtora/1 P2/2/standard/7");
  EXPECT_EQ(list({"P1", 1}), "P1/1/prva/2.5");
  const ListSql lines = bomLinesSql("P2", 2);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM (" + lines.sql + ") x", lines.params).toInt(), 0);

  EXPECT_EQ(deleteBillQuestion("P1", 2), "Dali sakate da go izbrisete prikazaniot normativ  'P1'-2 ?");
  setProductionLevel(3);
  EXPECT_EQ(deleteBill(db(), "P1", 2).message(), "Nemate dozvola za brisenje vo Normativite");
  setProductionLevel(4);
  const auto d = deleteBill(db(), "P1", 2);
  ASSERT_TRUE(d.isOk());
  EXPECT_EQ(d.value, 2);
  EXPECT_EQ(list({" ", 0}), "P1/1/prva/2.5 P2/2/standard/7");

  // The list print selects by the boxes.
  struct F {
    BomFilter f;
    QString formula;
  } formulas[] = {
      {{" ", 2}, "{Dnormativi.norVarijanta} = {Naslov.Broj1}"},
      {{"P1", 2}, "{Dnormativi.norGotovProizvod} = {Naslov.Tekst1} and {Dnormativi.norVarijanta} = {Naslov.Broj1}"},
      {{"P1", 0}, "{Dnormativi.norGotovProizvod} = {Naslov.Tekst1}"},
      {{" ", 0}, " "},
  };
  for (const F& f : formulas) EXPECT_EQ(bomListFormula(f.f), f.formula);
}

}  // namespace bom_core_test
