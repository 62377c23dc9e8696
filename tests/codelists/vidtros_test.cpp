// The cost kinds: entry window, list window, answers, print.
#include <QRadioButton>
#include <QTableView>

#include "codelists_fixture.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;

namespace vidtros_test {

class VidTrosTest : public codelists_test::CodeListsTest {
 protected:
  static void addKind(int k, const QString& o) { sql("INSERT INTO dVidTros (vtrKluc, vtrOpis) VALUES (?, ?)", {k, o}); }
};

TEST_F(VidTrosTest, EntryWindow) {
  addKind(5, "Carina");
  addKind(12, "Transport");
  EntryWindow* w = entry("frmVidTros");
  EXPECT_EQ(w->windowTitle(), "Vidovi trosoci");
  EXPECT_TRUE(w->button("cmdBaraj")->isEnabled());  // also while a row is entered
  QTest::keyClicks(w->textBox("vtrKluc"), "1a-2345");
  EXPECT_EQ(box(w, "vtrKluc"), "123");
  EXPECT_EQ(msgs.beeps, 2);
  QTest::keyClicks(w->textBox("vtrOpis"), "Spedicija i{ta");
  EXPECT_EQ(box(w, "vtrOpis"), "Spedicija i{ta");  // as typed

  // A search while entering shows the kind and stays in entry state.
  msgs.inputs = {QString("12")};
  click(w, "cmdBaraj");
  EXPECT_EQ(box(w, "vtrOpis"), "Transport");
  EXPECT_EQ(dx::cyr::caption(w->button("cmdIzlez")), "Otka`i se");
  // An empty code becomes 0, in either state.
  click(w, "cmdIzlez");
  setBox(w, "vtrKluc", "");
  w->textBox("vtrOpis")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(box(w, "vtrKluc"), "0");
  // A code that exists, in add mode.
  click(w, "cmdNov");
  setBox(w, "vtrKluc", "5");
  msgs.clear();
  w->textBox("vtrOpis")->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Toj VID TROSOK e veke VNESEN !!!");
  EXPECT_EQ(msgs.shown[0].title, "DUPLI VID TROSOK !!!");
  setBox(w, "vtrKluc", "7");
  setBox(w, "vtrOpis", "Osiguruvanje");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT vtrKluc FROM dVidTros WHERE vtrOpis = 'Osiguruvanje'"), QStringList{"7"});

  // A search that finds nothing leaves no row current.
  msgs.clear();
  msgs.inputs = {QString("50")};
  click(w, "cmdBaraj");
  EXPECT_EQ(msgs.texts(), QStringList{"Takov vid na trosok ne e vnesen !!!"});
  EXPECT_EQ(box(w, "vtrKluc"), "7");
  msgs.clear();
  click(w, "cmdNared");
  EXPECT_EQ(msgs.texts(), QStringList{"Toa e posledniot zapis vo Sifrarnikot"});
  // Deleting the last row shows the first.
  click(w, "cmdBrisi");
  EXPECT_EQ(box(w, "vtrKluc"), "5");
  EXPECT_EQ(column("SELECT vtrKluc FROM dVidTros ORDER BY vtrKluc"), (QStringList{"5", "12"}));
}

TEST_F(VidTrosTest, ListFiltersTheDescriptionAndPrints) {
  addKind(3, "Transport");
  addKind(1, "Carina");
  addKind(2, "Taksi");
  addKind(4, "O'Neil provizija");
  ListWindow* l = list("frmVidTros1");
  EXPECT_EQ(gridColumn(l), (QStringList{"1", "2", "3", "4"}));
  msgs.inputs = {QString("t")};
  l->findChild<QRadioButton*>("optPocBuk")->click();
  EXPECT_EQ(msgs.prompts.back(), "Vnesi pocetni bukvi od imeto na vidot na trosokot:");
  EXPECT_EQ(gridColumn(l), (QStringList{"2", "3"}));
  msgs.inputs = {QString("t")};
  l->findChild<QRadioButton*>("optIme")->click();
  EXPECT_EQ(msgs.prompts.back(), "Vnesi pocetni bukvi od imeto vidot na trosokot:");
  EXPECT_EQ(gridColumn(l), (QStringList{"2", "3"}));  // Taksi, Transport
  msgs.inputs = {QString("o'n")};
  click(l, "cmdPrikazi");
  EXPECT_EQ(gridColumn(l), QStringList{"4"});
  runs.clear();
  click(l, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\sifrarnici\\crVidTros.rpt");
  EXPECT_EQ(runs[0].sortFields[0], "+{Dvidtros.vtropis}");
  EXPECT_EQ(runs[0].selectionFormula, "{Dvidtros.vtropis} like'o''n*'");
  ASSERT_EQ(runs[0].rows().size(), 1u);
  EXPECT_EQ(runs[0].rows()[0].value(0), "4");
}

TEST_F(VidTrosTest, PickAnswersTheDependentCosts) {
  addKind(5, "Carina");
  for (auto [code, window] : {std::pair{1, "frmZavisniTrosoci"}, {2, "frmUgoZavisniTrosoci"}}) {
    QWidget* costs = asker(window, {"txtSifTrosok", "lblImeTrosok", "txtSifdob"});
    firma().caller(Caller::Trosoci) = static_cast<std::uint8_t>(code);
    pickRow(list("frmVidTros1"), 0);
    EXPECT_EQ(value(costs, "txtSifTrosok"), "5");
    EXPECT_EQ(value(costs, "lblImeTrosok"), "Carina");
    EXPECT_EQ(firma().caller(Caller::Trosoci), 0);
    EXPECT_TRUE(QTest::qWaitForWindowActive(costs));
    EXPECT_TRUE(focused(costs, "txtSifdob"));
    dx::closeAllWindows();
  }
}

}  // namespace vidtros_test
