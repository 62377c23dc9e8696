// The outlets' recipes as a user reaches them from "&4. Ugostitelstvo" >
// "&2. Normativi": a recipe of three ingredients entered line by line, a
// line changed, the rights, the pickers and the print; the review's list
// with its sums, its two prints and the delete of a whole recipe.
#include <QLabel>
#include <gtest/gtest.h>

#include "../production/window_fixture.h"
#include "common/core/cyrillic.h"
#include "common/core/report/naslov.h"
#include "common/ui/picker.h"
#include "hospitality/core/recipe.h"
#include "hospitality/ui/recipe_windows.h"
#include "look.h"
#include "production/ui/frmnormativi.h"

namespace recipe_window_test {

using dx::hospitality::FrmUgoNormatPregl;
using dx::hospitality::FrmUgoNormativi;

class RecipeWindowTest : public production_test::ProductionWindowTest {
 protected:
  void SetUp() override {
    ProductionWindowTest::SetUp();
    article("K1", "kafe espreso", "kom", "Kafe espreso");
    article("S1", "kafe zrno", "kg");
    article("S2", "mleko", "l");
    article("S3", "{e}er", "kg");
  }
  FrmUgoNormativi* open() { return fromMenu<FrmUgoNormativi>("mnuUgoNormativi", FrmUgoNormativi::kName); }
  FrmUgoNormatPregl* review() { return fromMenu<FrmUgoNormatPregl>("mnuUgoNormatPregl", FrmUgoNormatPregl::kName); }
  // The ingredient and quantity of a new line, then Enter on the save button.
  void line(QWidget* w, const char* ingredient, const char* qty) {
    ASSERT_EQ(focusName(), "txtSurovina");
    enter(w, "txtSurovina", ingredient);
    ASSERT_EQ(focusName(), "txtKolicina");
    EXPECT_EQ(val(w, "txtKolicina"), "");  // a quantity is always typed
    enter(w, "txtKolicina", qty);
    ASSERT_EQ(focusName(), "cmdZapisi");
    QTest::keyClick(c<QPushButton>(w, "cmdZapisi"), Qt::Key_Return);
    settle();
  }
  // The product and variant confirmed: the recipe is open for its lines.
  void recipe(QWidget* w, const char* product, const char* variant) {
    enter(w, "txtGotProizvod", product);
    enter(w, "txtVarijanta", variant);
  }
  static QString naslov() {
    return dxtest::rows(dx::bazaNaslov(), "SELECT Broj1, Tekst1, Tekst2, Tekst3 FROM Naslov").join(";");
  }
  static QString cyr(const char* typed) { return dx::cyr::toDisplay(QString::fromLatin1(typed)); }
  static QStringList cells(const dx::report::ReportRun& r) {
    QStringList out;
    for (const QStringList& row : r.rows()) out << row.join("|");
    return out;
  }
  // A stock row of the article in `store`, as a purchase or sale leaves it.
  static void stockRow(const QString& article, int store) {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matArtikal, matKolicina) "
        "VALUES (?, 5, '00001/13', 1, ?, 1)",
        {store, article});
  }
};

// The outlet's product code typed as soon as the window opens replaces the
// blank the box holds: the product is found.
TEST_F(RecipeWindowTest, AProductTypedAsTheWindowOpensReplacesTheBlank) {
  FrmUgoNormativi* w = open();
  ASSERT_NE(w, nullptr);
  settle();
  ASSERT_EQ(focusName(), "txtGotProizvod");
  EXPECT_EQ(val(w, "txtGotProizvod"), " ");
  QTest::keyClicks(QApplication::focusWidget(), "K1");
  EXPECT_EQ(val(w, "txtGotProizvod"), "K1");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(val(w, "txtImeGotov"), "kafe espreso");
}

TEST_F(RecipeWindowTest, ARecipeIsEnteredLineByLineChangedAndPrinted) {
  // The longest values the boxes and the grid show.
  const char* opis = "porcija so mleko i {e}er, servirana vo topla {olja";
  sql("UPDATE dArtikal SET artOpis = ? WHERE artKluc = 'S3'",
      {"{e}er kristal beli vo kesi~ki od pet grama za kafe i ~aj, uvoz Srbija"});
  FrmUgoNormativi* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Normativi vo Ugostitelstvo");
  EXPECT_TRUE(c<QPushButton>(w, "cmdArt")->isHidden());
  for (const char* b : {"cmdPecati", "cmdBrisi", "cmdSnimi"}) EXPECT_FALSE(enabled(w, b)) << b;
  EXPECT_EQ(val(w, "txtStavka"), "1");

  recipe(w, "K1", "1");
  EXPECT_EQ(w->windowTitle(), "Normativ za proizvodstvo na: Kafe espreso");
  EXPECT_EQ(val(w, "txtImeGotov"), "kafe espreso");
  ASSERT_EQ(focusName(), "txtOpis");
  EXPECT_EQ(val(w, "txtOpis"), "");  // no description proposed
  enter(w, "txtOpis", opis);
  line(w, "S1", "0,5");
  EXPECT_EQ(caption(w, "cmdIzlez"), "zavr{i");
  EXPECT_FALSE(enabled(w, "txtGotProizvod"));
  line(w, "S2", "0.25");
  line(w, "S3", "1");
  EXPECT_EQ(val(w, "txtStavka"), "4");
  EXPECT_EQ(val(w, "txtVkupno"), "1.75000000");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  EXPECT_EQ(cell(w, "DbGrid1", 0, 0), "3");
  EXPECT_EQ(cell(w, "DbGrid1", 2, 2), "kafe zrno");
  dxtest::shoot(w, "frmUgoNormativi");
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(),
                         "SELECT norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, norKolicina "
                         "FROM dNormativi ORDER BY norStavka"),
            (QStringList{QString("K1|1|1|%1|S1|0.5").arg(opis), QString("K1|1|2|%1|S2|0.25").arg(opis),
                         QString("K1|1|3|%1|S3|1").arg(opis)}));

  // Line 2 picked: its quantity is typed again and written back, below 0
  // as well (an ingredient the dish gives back).
  pickRow(w, "DbGrid1", 1);
  EXPECT_EQ(w->mode(), FrmUgoNormativi::Mode::Changing);
  EXPECT_EQ(val(w, "txtStavka"), "2");
  EXPECT_EQ(caption(w, "cmdIzlez"), "izlezi");
  ASSERT_EQ(focusName(), "txtSurovina");
  enter(w, "txtSurovina");
  EXPECT_EQ(val(w, "txtKolicina"), "");
  EXPECT_EQ(val(w, "txtEdm"), "l");
  QTest::keyClicks(c(w, "txtKolicina"), "-0.3");
  click(w, "cmdSnimi");
  EXPECT_EQ(val(w, "txtVkupno"), "1.20000000");
  EXPECT_EQ(joined("SELECT norKolicina FROM dNormativi ORDER BY norStavka"), "0.5,-0.3,1");
  EXPECT_EQ(val(w, "txtStavka"), "4");

  // The print: the materials folder's template, the recipe's parameters,
  // its lines by number.
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Materijalno\\crNormativ.rpt");
  EXPECT_EQ(runs[0].sortFields[0], "+{Dnormativi.norStavka}");
  EXPECT_EQ(runs[0].selectionFormula,
            "{Dnormativi.norGotovProizvod} = {Naslov.Tekst1} and {Dnormativi.norVarijanta} =  {Naslov.Broj1}");
  EXPECT_EQ(naslov(), QString("1|K1|kafe espreso|%1").arg(opis));
  EXPECT_EQ(runs[0].rows().size(), 3u);
  EXPECT_EQ(runs[0].rows()[1].last(), "-0.3000");

  // "zavr{i" leaves the recipe; the grid and the total are empty again.
  go(w, "txtSurovina");
  click(w, "cmdIzlez");
  EXPECT_EQ(caption(w, "cmdIzlez"), "izlezi");
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 0);
  EXPECT_EQ(val(w, "txtVkupno"), "0.00000000");
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  dxtest::shoot(w, "frmUgoNormativi-print", runs);
}

TEST_F(RecipeWindowTest, TheRecipeLevelsAreTestedWhereTheLinesAreWritten) {
  billRow("K1", 1, 1, "S1", 0.5);
  FrmUgoNormativi* w = open();
  ASSERT_NE(w, nullptr);
  recipe(w, "K1", "1");
  ASSERT_EQ(focusName(), "txtSurovina");
  EXPECT_EQ(val(w, "txtStavka"), "2");
  EXPECT_EQ(val(w, "txtOpis"), "standard");  // the recipe's own

  // Level 1: no line added.
  setProductionLevel(1);
  msgs.clear();
  line(w, "S2", "1");
  EXPECT_TRUE(texts().contains("Nemate dozvola za vnesuvanje vo Normativite")) << texts().join("\n").toStdString();
  EXPECT_EQ(countOf("dNormativi"), 1);
  EXPECT_EQ(val(w, "txtVkupno"), "0.50000000");

  // Level 2 adds, but changes nothing.
  setProductionLevel(2);
  go(w, "txtSurovina");
  line(w, "S2", "1");
  EXPECT_EQ(countOf("dNormativi"), 2);
  pickRow(w, "DbGrid1", 1);
  enter(w, "txtSurovina");
  QTest::keyClicks(c(w, "txtKolicina"), "2");
  msgs.clear();
  click(w, "cmdSnimi");
  EXPECT_TRUE(texts().contains("Nemate dozvola za promena vo Normativite"));
  EXPECT_EQ(joined("SELECT norKolicina FROM dNormativi ORDER BY norStavka"), "0.5,1");

  // Level 3 changes, but deletes nothing.
  setProductionLevel(3);
  pickRow(w, "DbGrid1", 0);
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_TRUE(texts().contains("Nemate dozvola za brisenje vo Normativite"));
  EXPECT_EQ(countOf("dNormativi"), 2);
  setProductionLevel(4);
  pickRow(w, "DbGrid1", 0);
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(texts(), (QStringList{"Dali sakate da ja izbrisete prikazanata stavka ?", "Uspesno izbrisana stavka"}));
  EXPECT_EQ(joined("SELECT norStavka FROM dNormativi"), "1");
  EXPECT_EQ(val(w, "txtStavka"), "2");
}

// The article list answers 11 and 12 into the outlet window alone, while
// production's bill window is open beside it.
TEST_F(RecipeWindowTest, TheArticleListAnswersTheAskingRecipeWindowOnly) {
  auto* bills = fromMenu<dx::production::FrmNormativi>("mnuNormativi", dx::production::FrmNormativi::kName);
  ASSERT_NE(bills, nullptr);
  FrmUgoNormativi* w = open();
  ASSERT_NE(w, nullptr);
  auto pickKey = [](const QString& key) {
    QWidget* list = dx::findWindow("frmArtikal1");
    ASSERT_TRUE(list);
    auto* g = list->findChild<QTableView*>();
    for (int r = 0; r < g->model()->rowCount(); ++r)
      if (g->model()->index(r, 0).data().toString().trimmed() == key) g->setCurrentIndex(g->model()->index(r, 0));
    QTest::keyClick(g, Qt::Key_F1);
    settle();
  };
  // An unknown product opens the list under 11.
  enter(w, "txtGotProizvod", "NEMA");
  EXPECT_EQ(dx::firma().caller(dx::Caller::Proizvodstvo), 11);
  pickKey("K1");
  EXPECT_EQ(val(w, "txtGotProizvod"), "K1");
  EXPECT_EQ(val(w, "txtImeGotov"), "kafe espreso");
  EXPECT_EQ(dx::firma().caller(dx::Caller::Proizvodstvo), 0);
  enter(w, "txtVarijanta", "1");
  enter(w, "txtOpis", "porcija");
  click(w, "cmdArt1");
  EXPECT_EQ(dx::firma().caller(dx::Caller::Proizvodstvo), 12);
  pickKey("S3");
  EXPECT_EQ(val(w, "txtSurovina"), "S3");
  EXPECT_EQ(val(w, "txtImeSurovina"), "{e}er");
  EXPECT_EQ(focusName(), "txtKolicina");
  EXPECT_EQ(val(bills, "txtSurovina"), "");
  EXPECT_EQ(val(bills, "txtGotProizvod"), " ");
}

TEST_F(RecipeWindowTest, TheReviewListsSumsPrintsAndDeletesWholeRecipes) {
  billRow("K1", 1, 1, "S1", 0.5, "porcija");
  billRow("K1", 1, 2, "S2", 0.25, "porcija");
  billRow("K1", 1, 3, "S3", 1, "porcija");
  billRow("K1", 2, 1, "S1", 1, "dupla");
  billRow("K1", 2, 2, "S2", 0.5, "dupla so mleko");  // one variant, two descriptions: two recipes
  billRow("P9", 1, 1, "S3", 4, "testo");  // a production bill: P9 is no outlet's article
  article("P9", "leb beli so dolgo ime za da se vidi dali opisot se gleda cel vo mre`ata", "kom");
  stockRow("K1   ", 22);  // stored padded by an earlier build: the same article
  stockRow("P9", 3);
  FrmUgoNormatPregl* w = review();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Pregled na Normativi vo Ugostitelstvo");
  EXPECT_EQ(val(w, "txtImeGP"), "site gotovi proizvodi");
  EXPECT_EQ(val(w, "txtImeVarijanta"), "site varijanti");
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 0);
  EXPECT_EQ(c<QTableView>(w, "DbGrid2")->model()->rowCount(), 0);
  for (const char* b : {"cmdFaktura", "cmdPecati", "cmdBrisi"}) EXPECT_FALSE(enabled(w, b)) << b;

  click(w, "cmdPrikazi");
  EXPECT_EQ(w->listed(), 4);
  EXPECT_EQ(dx::cyr::caption(c<QLabel>(w, "lblDbGrid1")),
            "za da prika`ete nekoj normativ kliknete 2 pati na nego         vkupno selektirani normativi: 4");
  EXPECT_EQ(cell(w, "DbGrid1", 0, 4), " 1.750000");
  EXPECT_EQ(cell(w, "DbGrid1", 1, 4), " 1.000000");
  EXPECT_EQ(cell(w, "DbGrid1", 2, 4), " 0.500000");
  EXPECT_EQ(cell(w, "DbGrid1", 3, 4), " 4.000000");
  EXPECT_EQ(c<QTableView>(w, "DbGrid2")->model()->rowCount(), 0);

  // The list print from the outlets' folder, one line per recipe.
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u) << texts().join("\n").toStdString();
  EXPECT_EQ(runs[0].templateFile, "j:\\Ugostitelstvo\\crNormatPregl.rpt");
  EXPECT_EQ(runs[0].selectionFormula, " ");
  EXPECT_EQ(runs[0].destination, dx::report::kPreview);
  EXPECT_EQ(naslov(), "0| | |site varijanti");
  const QStringList list = cells(runs[0]);
  EXPECT_EQ(list, (QStringList{"1|" + cyr("porcija") + "|1.7500", "2|" + cyr("dupla") + "|1.0000",
                               "2|" + cyr("dupla so mleko") + "|0.5000", "1|" + cyr("testo") + "|4.0000"}));

  // One product, every variant: the print selects by the product.
  enter(w, "txtSifGP", "K1");
  EXPECT_EQ(val(w, "txtImeGP"), "kafe espreso");
  enter(w, "txtVarijanta", "0");
  click(w, "cmdPrikazi");
  EXPECT_EQ(w->listed(), 3);
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].selectionFormula, "{Dnormativi.norGotovProizvod} = {Naslov.Tekst1}");
  EXPECT_EQ(cells(runs[1]).size(), 3);

  // The first recipe picked: its lines, and its print straight to the printer.
  auto* g = c<QTableView>(w, "DbGrid1");
  g->setCurrentIndex(g->model()->index(0, 0));
  g->setFocus();
  QTest::keyClick(g, Qt::Key_Return);
  settle();
  EXPECT_EQ(dx::cyr::caption(c<QLabel>(w, "lblDbGrid2")),
            "prika`an e normativot za gotov proizvod: K1    varijanta: 1");
  EXPECT_EQ(c<QTableView>(w, "DbGrid2")->model()->rowCount(), 3);
  EXPECT_EQ(cell(w, "DbGrid2", 2, 2), "{e}er");
  dxtest::shoot(w, "frmUgoNormatPregl-picked");
  click(w, "cmdFaktura");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[2].templateFile, "j:\\Ugostitelstvo\\crNormativ.rpt");
  EXPECT_EQ(runs[2].destination, dx::report::kPrinter);
  EXPECT_EQ(runs[2].sortFields[0], "+{Dnormativi.norStavka}");
  EXPECT_EQ(naslov(), "1|K1|kafe espreso|site varijanti");
  EXPECT_EQ(cells(runs[2]),
            (QStringList{"1|S1|" + cyr("kafe zrno") + "|" + cyr("kg") + "|0.5000",
                         "2|S2|" + cyr("mleko") + "|" + cyr("l") + "|0.2500",
                         "3|S3|" + cyr("{e}er") + "|" + cyr("kg") + "|1.0000"}));

  // The outlet's recipe is deleted after the plain question.
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(texts(), QStringList{"Dali sakate da go izbrisete prikazaniot normativ  'K1'-1 ?"});
  EXPECT_EQ(countOf("dNormativi", "norGotovProizvod = 'K1' AND norVarijanta = 1"), 0);
  EXPECT_EQ(countOf("dNormativi"), 3);
  EXPECT_EQ(w->listed(), 2);
  EXPECT_FALSE(enabled(w, "cmdBrisi"));

  // Production's bill: the question names it; No keeps it; level 3 is refused.
  enter(w, "txtSifGP", " ");
  enter(w, "txtVarijanta", "0");
  click(w, "cmdPrikazi");
  ASSERT_EQ(w->listed(), 3);
  dxtest::shoot(w, "frmUgoNormatPregl", runs);
  g->setCurrentIndex(g->model()->index(2, 0));
  g->setFocus();
  QTest::keyClick(g, Qt::Key_Return);
  settle();
  msgs.answers.push_back(dx::MsgAnswer::No);
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(texts(), QStringList{QString(dx::hospitality::kAskDeleteForeignRecipe).arg("P9").arg(1)});
  EXPECT_EQ(countOf("dNormativi", "norGotovProizvod = 'P9'"), 1);
  setProductionLevel(3);
  QTest::keyClick(g, Qt::Key_Return);
  settle();
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_TRUE(texts().contains("Nemate dozvola za brisenje vo Normativite"));
  EXPECT_EQ(countOf("dNormativi", "norGotovProizvod = 'P9'"), 1);
}

}  // namespace recipe_window_test
