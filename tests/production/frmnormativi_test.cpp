// "Normativi" driven through its boxes and buttons: a bill of two
// variants, a line changed, a 0 refused, a line deleted, the print.
#include <gtest/gtest.h>

#include "production/ui/frmnormativi.h"
#include "window_fixture.h"

namespace frmnormativi_test {

using dx::production::FrmNormativi;

class FrmNormativiTest : public production_test::ProductionWindowTest {
 protected:
  void SetUp() override {
    ProductionWindowTest::SetUp();
    article("P1", "leb", "kom", "Leb beli");
    article("S1", "bra{no", "kg");
    article("S2", "sol", "kg");
  }
  FrmNormativi* open() { return fromMenu<FrmNormativi>("mnuNormativi", FrmNormativi::kName); }
  // The component and quantity of a new line, then the save button.
  void line(FrmNormativi* w, const char* component, const char* qty) {
    ASSERT_EQ(focusName(), "txtSurovina");
    enter(w, "txtSurovina", component);
    enter(w, "txtKolicina", qty);
    ASSERT_EQ(focusName(), "cmdZapisi");
    QTest::keyClick(c<QPushButton>(w, "cmdZapisi"), Qt::Key_Return);
    settle();
  }
};

// The product code typed as soon as the window opens replaces the blank the
// box holds: the product is found.  So again when the head opens anew.
TEST_F(FrmNormativiTest, AProductTypedAsTheWindowOpensReplacesTheBlank) {
  FrmNormativi* w = open();
  ASSERT_NE(w, nullptr);
  settle();
  ASSERT_EQ(focusName(), "txtGotProizvod");
  EXPECT_EQ(val(w, "txtGotProizvod"), " ");
  QTest::keyClicks(QApplication::focusWidget(), "P1");
  EXPECT_EQ(val(w, "txtGotProizvod"), "P1");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(val(w, "txtImeGotov"), "leb");
  EXPECT_EQ(w->windowTitle(), "Normativ za proizvodstvo na: Leb beli");
}

TEST_F(FrmNormativiTest, ABillIsEnteredChangedAndPrintedThroughItsBoxes) {
  FrmNormativi* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(caption(w, "cmdIzlez"), "izlezi");
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  EXPECT_FALSE(enabled(w, "cmdBrisi"));

  enter(w, "txtGotProizvod", "P1");
  EXPECT_EQ(val(w, "txtImeGotov"), "leb");
  EXPECT_EQ(w->windowTitle(), "Normativ za proizvodstvo na: Leb beli");
  enter(w, "txtVarijanta", "1");
  EXPECT_EQ(w->mode(), FrmNormativi::Mode::Adding);
  EXPECT_EQ(val(w, "txtOpis"), "standard");
  enter(w, "txtOpis");
  line(w, "S1", "2,5");
  EXPECT_EQ(caption(w, "cmdIzlez"), "zavr{i");
  EXPECT_EQ(val(w, "txtStavka"), "2");
  EXPECT_TRUE(enabled(w, "cmdPecati"));

  // A quantity of 0 is refused and nothing is written.
  msgs.clear();
  line(w, "S2", "0");
  EXPECT_EQ(texts(), (QStringList{"Molam vnesete KOLICINA",
                                  "Vnesete ispravni vrednosti vo site polinja za da moze da bide zapisana stavkata !!!"}));
  EXPECT_EQ(countOf("dNormativi"), 1);
  EXPECT_EQ(focusName(), "txtGotProizvod");
  enter(w, "txtGotProizvod");
  enter(w, "txtVarijanta");  // the bill opens again: the focus goes on to the component
  // A negative quantity is a component the product gives back: it is written.
  line(w, "S2", "-0.5");
  EXPECT_EQ(val(w, "txtVkupno"), "2.00000000");
  EXPECT_EQ(cell(w, "DbGrid1", 0, 2), "sol");

  // The first line's quantity from 2.5 to 3; the total follows.
  pickRow(w, "DbGrid1", 1);
  EXPECT_EQ(w->mode(), FrmNormativi::Mode::Changing);
  EXPECT_EQ(val(w, "txtStavka"), "1");
  EXPECT_EQ(caption(w, "cmdIzlez"), "izlezi");
  go(w, "txtKolicina");
  c(w, "txtKolicina")->selectAll();
  QTest::keyClicks(c(w, "txtKolicina"), "3");
  click(w, "cmdSnimi");
  EXPECT_EQ(val(w, "txtVkupno"), "2.50000000");
  EXPECT_EQ(caption(w, "cmdIzlez"), "zavr{i");
  EXPECT_EQ(joined("SELECT norKolicina FROM dNormativi ORDER BY norStavka"), "3,-0.5");

  // Line 2 deleted; the next line is 2 again.
  pickRow(w, "DbGrid1", 0);
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(texts(), (QStringList{"Dali sakate da ja izbrisete prikazanata stavka ?", "Uspesno izbrisana stavka"}));
  EXPECT_EQ(val(w, "txtStavka"), "2");
  EXPECT_EQ(val(w, "txtVkupno"), "3.00000000");

  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].templateFile.endsWith("crNormativ.rpt"));
  EXPECT_EQ(runs[0].selectionFormula,
            "{Dnormativi.norGotovProizvod} = {Naslov.Tekst1} and {Dnormativi.norVarijanta} =  {Naslov.Broj1}");

  // Back in the component box the exit button finishes the bill: "zavr{i",
  // then a second variant of the same product.
  go(w, "txtSurovina");
  EXPECT_EQ(caption(w, "cmdIzlez"), "zavr{i");
  click(w, "cmdIzlez");
  EXPECT_EQ(caption(w, "cmdIzlez"), "izlezi");
  EXPECT_EQ(val(w, "txtVarijanta"), "1");
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  enter(w, "txtGotProizvod", "P1");
  enter(w, "txtVarijanta", "2");
  enter(w, "txtOpis", "golem");
  line(w, "S2", "1");
  EXPECT_EQ(joined("SELECT norVarijanta || ':' || norStavka || ':' || norOpis FROM dNormativi "
                   "ORDER BY norVarijanta, norStavka"),
            "1:1:standard,2:1:golem");
}

TEST_F(FrmNormativiTest, DeletingTheLastLineOpensTheHeadAndTheRightIsTested) {
  billRow("P1", 1, 1, "S1", 1);
  FrmNormativi* w = open();
  ASSERT_NE(w, nullptr);
  enter(w, "txtGotProizvod", "P1");
  enter(w, "txtVarijanta", "1");
  EXPECT_EQ(focusName(), "txtSurovina");
  EXPECT_EQ(val(w, "txtStavka"), "2");
  // Without the delete level the line stays.
  setProductionLevel(3);
  pickRow(w, "DbGrid1", 0);
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_TRUE(texts().contains("Nemate dozvola za brisenje vo Normativite"));
  EXPECT_EQ(countOf("dNormativi"), 1);
  setProductionLevel(4);
  pickRow(w, "DbGrid1", 0);
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(texts().last(), "Izbrisani se site stavki vo toj normativ");
  EXPECT_EQ(countOf("dNormativi"), 0);
  EXPECT_TRUE(enabled(w, "txtGotProizvod"));
  EXPECT_EQ(val(w, "txtStavka"), "1");
  EXPECT_EQ(focusName(), "txtGotProizvod");
}

}  // namespace frmnormativi_test
