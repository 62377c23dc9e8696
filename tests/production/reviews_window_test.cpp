// The reviews of bills and of work orders driven as a user drives them:
// the filters, the picks, the deletes and the prints.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

#include "common/core/cyrillic.h"
#include "production/ui/frmnormatpregl.h"
#include "production/ui/frmrabnalozipregl.h"
#include "window_fixture.h"

namespace reviews_window_test {

using dx::production::FrmNormatPregl;
using dx::production::FrmRabNaloziPregl;

class ReviewsWindowTest : public production_test::ProductionWindowTest {
 protected:
  void SetUp() override {
    ProductionWindowTest::SetUp();
    for (const char* a : {"P1", "P2", "S1", "S2"}) article(a, QString("opis ") + a);
  }
  static void pickList(QWidget* w) {
    auto* g = c<QTableView>(w, "DbGrid1");
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Return);
    settle();
  }
};

TEST_F(ReviewsWindowTest, TheBillReviewFiltersPicksDeletesAndPrints) {
  billRow("P1", 1, 1, "S1", 2);
  billRow("P1", 1, 2, "NEMA", 1);  // a component missing from the catalogue is not shown
  billRow("P1", 2, 1, "S2", 1);
  billRow("P2", 2, 1, "S1", 4);
  auto* w = fromMenu<FrmNormatPregl>("mnuNormatPregled", FrmNormatPregl::kName);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(val(w, "txtImeGP"), "site gotovi proizvodi");
  for (const char* b : {"cmdFaktura", "cmdPecati", "cmdBrisi"}) EXPECT_FALSE(enabled(w, b)) << b;
  click(w, "cmdPrikazi");
  EXPECT_EQ(w->listed(), 3);
  EXPECT_EQ(dx::cyr::caption(c<QLabel>(w, "lblDbGrid1")),
            "za da prika`ete nekoj normativ kliknete 2 pati na nego         vkupno selektirani normativi: 3");
  EXPECT_EQ(cell(w, "DbGrid1", 0, 4), " 3.000000");
  EXPECT_TRUE(enabled(w, "cmdPecati"));

  // A single blank with variant 2: variant 2 of every product.
  enter(w, "txtVarijanta", "2");
  click(w, "cmdPrikazi");
  EXPECT_EQ(w->listed(), 2);
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].templateFile.endsWith("crNormatPregl.rpt"));
  EXPECT_EQ(runs[0].selectionFormula, "{Dnormativi.norVarijanta} = {Naslov.Broj1}");

  // One product, every variant; the first bill picked shows its lines.
  enter(w, "txtSifGP", "P1");
  enter(w, "txtVarijanta", "0");
  click(w, "cmdPrikazi");
  EXPECT_EQ(w->listed(), 2);
  pickList(w);
  EXPECT_EQ(dx::cyr::caption(c<QLabel>(w, "lblDbGrid2")),
            "prika`an e normativot za gotov proizvod: P1    varijanta: 1");
  EXPECT_EQ(c<QTableView>(w, "DbGrid2")->model()->rowCount(), 1);
  click(w, "cmdFaktura");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[1].templateFile.endsWith("crNormativ.rpt"));

  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(texts(), QStringList{"Dali sakate da go izbrisete prikazaniot normativ  'P1'-1 ?"});
  EXPECT_EQ(countOf("dNormativi", "norGotovProizvod = 'P1' AND norVarijanta = 1"), 0);
  EXPECT_EQ(countOf("dNormativi"), 2);
  EXPECT_FALSE(enabled(w, "cmdBrisi"));
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 1);
}

TEST_F(ReviewsWindowTest, TheOrderReviewListsPicksPrintsWithNeedsAndDeletes) {
  person(1, "Petre");
  person(2, "Marko");
  person(7, "Ana");
  billRow("P1", 1, 1, "S1", 0.5);
  billRow("P2", 1, 1, "S1", 1);
  billRow("P2", 1, 2, "S2", 2);
  orderRow("10001/13", 1, "P1", 10, 1, QDate(2013, 3, 5), 1, 2);
  orderRow("10001/13", 2, "P2", 2, 1, QDate(2013, 3, 5), 1, 2);
  orderRow("10002/13", 1, "P1", 1, 1, QDate(2013, 3, 6), 7, 2);
  auto* w = fromMenu<FrmRabNaloziPregl>("mnuRabNalPregled", FrmRabNaloziPregl::kName);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(val(w, "txtDatPoc"), "01-01-2013");
  EXPECT_EQ(val(w, "txtImeIzvrsitel"), "site izvr{iteli");
  EXPECT_TRUE(c<QRadioButton>(w, "optDatum")->isChecked());
  for (const char* b : {"cmdPecati", "cmdPecPriemnica", "cmdBrisi"}) EXPECT_FALSE(enabled(w, b)) << b;
  enter(w, "txtDatZav", "31-12-2013");
  click(w, "cmdPrikazi");
  EXPECT_EQ(w->listed(), 2);
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  EXPECT_FALSE(enabled(w, "cmdPecPriemnica"));

  // Issuer 7 only; the list print follows the boxes.
  enter(w, "txtIzdavac", "7");
  EXPECT_EQ(val(w, "txtImeIzdavac"), "Ana");
  click(w, "cmdPrikazi");
  EXPECT_EQ(w->listed(), 1);
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].templateFile.endsWith("crRabNaloziPregl.rpt"));
  EXPECT_EQ(runs[0].selectionFormula,
            "{DrabNalozi.rabDatum} >= {Naslov.Datum1} and {DrabNalozi.rabDatum} <= {Naslov.Datum2} and "
            "{DrabNalozi.rabIzdavac} = {Naslov.Broj1}");

  enter(w, "txtIzdavac", "99999");
  click(w, "cmdPrikazi");
  pickList(w);  // the first by date: 10001/13
  EXPECT_EQ(w->picked(), "10001/13");
  EXPECT_EQ(c<QTableView>(w, "DbGrid2")->model()->rowCount(), 2);
  // The order printed with its needs: one row per raw material, two blank rows.
  w->printOrder();
  EXPECT_EQ(dxtest::rows(dx::bazaNaslov(), "SELECT Stavka, Tekst2, Iznos1 FROM Izlez ORDER BY Stavka"),
            (QStringList{"1|S1|70000", "2|S2|40000", "3| |", "4| |"}));

  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(texts(), QStringList{"Dali sakate da go izbrisete prikazaniot raboten nalog:  '10001/13' ?"});
  EXPECT_EQ(countOf("DrabNalozi"), 1);
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 1);
  EXPECT_EQ(c<QTableView>(w, "DbGrid2")->model()->rowCount(), 0);
  EXPECT_FALSE(enabled(w, "cmdBrisi"));
}

}  // namespace reviews_window_test
