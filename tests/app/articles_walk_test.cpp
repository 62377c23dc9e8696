// A new user keeps the article catalogue from the main menu: adds groups,
// tariffs and articles (picking the tariff and the group from their lists),
// browses and prints every list to PDF files, filters the article list and
// prints its four reports, changes an article's prices and keeps a buyer's
// price list through their dispatch entries, and picks an article into a
// window that waits for one.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "codelists/ui/frmartikal1.h"
#include "codelists/ui/price_windows.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/ui/codelist/entry_window.h"
#include "common/ui/codelist/list_window.h"
#include "common/ui/picker.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "walk_fixture.h"

using namespace dx;

namespace articles_walk_test {

class ArticlesWalkTest : public dxtest::WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    exec(bazaFirma(), "INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (40, 'Market Centar')");
    printToPdf("lista");
  }
  // Picks row `row` of the list window that is active, with Enter.
  static void pickRow(QTableView* grid, int row) {
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    settle();
  }
};

TEST_F(ArticlesWalkTest, CatalogueAndPricesFromTheMenu) {
  // Two groups.
  auto* g = fromMenu<codelist::EntryWindow>("mnuGrupi", "frmGrupa");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(focusName(), "txtKluc");
  type("3");
  EXPECT_EQ(focusName(), "txtNaziv");
  type("Mle~ni proizvodi");
  enter();  // on the save button
  click(g, "cmdNov");
  type("7");
  type("Pijalaci");
  enter();
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(rows("SELECT gruKluc, gruOpis FROM dGrupa ORDER BY gruKluc"),
            (QStringList{"3|Mle~ni proizvodi", "7|Pijalaci"}));
  // The group list prints.
  msgs.inputs = {QString()};
  click(g, "cmdVidi");
  auto* gl = findWindow<codelist::ListWindow>("frmGrupa1");
  ASSERT_NE(gl, nullptr);
  EXPECT_EQ(gl->model()->rowCount(), 2);
  printEvery(gl);
  closeWindow(gl);
  click(g, "cmdIzlez");

  // Two tariffs.
  auto* t = fromMenu<codelist::EntryWindow>("mnuTarifi", "frmTarifa");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(focusName(), "txtKluc");
  type("1");
  type("Op{ta stapka");
  type("18");
  type("0");
  enter();
  click(t, "cmdNov");
  type("2");
  type("Povlastena");
  type("5");
  type("0");
  enter();
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(rows("SELECT danKluc, danOpis FROM dDanok WHERE danProcent IN (18, 5) ORDER BY danKluc"),
            (QStringList{"1|Op{ta stapka", "2|Povlastena"}));
  msgs.inputs = {QString()};
  click(t, "cmdVidi");
  auto* tl = findWindow<codelist::ListWindow>("frmTarifa1");
  ASSERT_NE(tl, nullptr);
  printEvery(tl);
  closeWindow(tl);
  click(t, "cmdIzlez");
  const int listPrints = static_cast<int>(pdfs.size());
  EXPECT_GE(listPrints, 2);

  // An article: the tariff and the group picked from their lists.
  auto* a = fromMenu<codelist::EntryWindow>("mnuArtikli", "frmArtikal");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(focusName(), "txtKluc");
  type("m1");
  type("Mleko 1l");
  EXPECT_EQ(focusName(), "txtIme2");
  enter();  // the Latin description takes the Cyrillic one
  EXPECT_EQ(focusName(), "txtTarifa");
  type("9");  // no such tariff: the tariff list opens
  auto* tarifi = findWindow<codelist::ListWindow>("frmTarifa1");
  ASSERT_NE(tarifi, nullptr);
  tarifi->activateWindow();
  settle();
  pickRow(tarifi->grid(), 1);  // "Povlastena"
  EXPECT_EQ(findWindow("frmTarifa1"), nullptr);
  EXPECT_EQ(a->textBox("artTarifa")->text(), "2");
  a->activateWindow();
  QTest::qWaitForWindowActive(a);
  a->textBox("artGrupa")->setFocus();
  settle();
  click(a, "cmdGrupa1");
  auto* grupi = findWindow<codelist::ListWindow>("frmGrupa1");
  ASSERT_NE(grupi, nullptr);
  grupi->activateWindow();
  settle();
  pickRow(grupi->grid(), 0);  // group 3
  EXPECT_EQ(a->textBox("artGrupa")->text(), "3");
  a->activateWindow();
  QTest::qWaitForWindowActive(a);
  a->textBox("artNabavna")->setFocus();
  settle();
  type("40");
  type("55");
  type("60,5");
  type("65");
  click(a, "cmdPisi");
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(rows("SELECT artKluc, artOpis, artOpis1, artTarifa, artGrupa, artNabavna, artProdCena1, artProdCena2, "
                 "artProdCena3 FROM dArtikal"),
            QStringList{"M1|Mleko 1l|Mleko 1l|2|3|400000|550000|605000|650000"});
  // A second article, then browse back to the first.
  click(a, "cmdNova");
  type("s2");
  type("Sok od jabolko");
  enter();
  type("1");
  enter();
  type("7");
  click(a, "cmdPisi");
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(rows("SELECT artKluc, artTarifa, artGrupa FROM dArtikal ORDER BY artKluc"),
            (QStringList{"M1|2|3", "S2|1|7"}));
  click(a, "cmdPrv");
  EXPECT_EQ(controlValue(a->textBox("artKluc")).toString(), "M1");
  click(a, "cmdNareden");
  EXPECT_EQ(controlValue(a->textBox("artKluc")).toString(), "S2");
  msgs.inputs = {QString("m1")};
  click(a, "cmdBaraj");
  EXPECT_EQ(controlValue(a->textBox("artKluc")).toString(), "M1");

  // "Pregled": the list by letters, by group and by range; its four reports.
  msgs.inputs = {QString("mle")};
  click(a, "cmdPregled");
  auto* l = findWindow<codelists::FrmArtikal1>("frmArtikal1");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->model()->rowCount(), 1);
  msgs.inputs = {QString("7")};
  l->findChild<QRadioButton*>("optGrupa")->click();
  settle();
  EXPECT_EQ(l->model()->rowCount(), 1);
  msgs.inputs = {QString("1"), QString("7")};
  l->findChild<QRadioButton*>("optOdDo")->click();
  settle();
  EXPECT_EQ(l->model()->rowCount(), 2);
  pdfs.clear();
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(l->printReport(i)) << i;
  expectPdfs(4);
  closeWindow(l);
  click(a, "cmdIzlez");

  // The prices of an article through the dispatch entry.
  ASSERT_EQ(app::dispatch("frmCenovnik"), app::Outcome::Shown);
  auto* c = findWindow<codelists::FrmCenovnik>("frmCenovnik");
  ASSERT_NE(c, nullptr);
  QTest::qWaitForWindowActive(c);
  c->chooseRow(0);
  settle();
  EXPECT_EQ(focusName(), "txtMali");
  type("57");
  type("62");
  type("66");
  EXPECT_EQ(focusName(), "cmdZapisi");
  enter();
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(rows("SELECT artProdCena1, artProdCena2, artProdCena3 FROM dArtikal WHERE artKluc = 'M1'"),
            QStringList{"570000|620000|660000"});
  closeWindow(c);

  // A buyer's price list, its review and its print.
  ASSERT_EQ(app::dispatch("frmCenKupuvac"), app::Outcome::Shown);
  auto* k = findWindow<codelists::FrmCenKupuvac>("frmCenKupuvac");
  ASSERT_NE(k, nullptr);
  QTest::qWaitForWindowActive(k);
  settle();
  EXPECT_EQ(focusName(), "txtKupuvac");
  type("40");
  type("m1");
  type("54");
  type("3");
  type("53");
  type("2");
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(focusName(), "cmdPisi");
  enter();
  EXPECT_EQ(rows("SELECT cenKupuvac, cenArtikal, cenFaktura, cenSmetka FROM dCenovnik WHERE cenRabatFra = 3 AND "
                 "cenRabatSka = 2"),
            QStringList{"40|M1|540000|530000"});
  pdfs.clear();
  click(k, "cmdPregled");
  auto* kl = findWindow<codelists::FrmCenKupuvac1>("frmCenKupuvac1");
  ASSERT_NE(kl, nullptr);
  EXPECT_TRUE(kl->print());
  expectPdfs(1);
  EXPECT_EQ(printed.back().rows().size(), 1u);
  closeWindow(kl);
  closeWindow(k);

  // A window waiting for an article receives the one picked.
  auto* waiting = new QWidget;
  waiting->setObjectName("frmPriemMag");
  for (const char* n : {"txtArtikal", "txtImeArtikal", "txtKolicina"}) (new QLineEdit(waiting))->setObjectName(n);
  trackWindow(waiting, "frmPriemMag");
  waiting->show();
  firma().caller(Caller::PriemMag) = 1;
  msgs.inputs = {QString("sok")};
  showWindow("frmArtikal1");
  auto* pick = findWindow<codelists::FrmArtikal1>("frmArtikal1");
  ASSERT_NE(pick, nullptr);
  ASSERT_EQ(pick->model()->rowCount(), 1);
  pickRow(pick->grid(), 0);
  EXPECT_EQ(waiting->findChild<QLineEdit*>("txtArtikal")->text(), "S2");
  EXPECT_EQ(firma().caller(Caller::PriemMag), 0);
  EXPECT_EQ(findWindow("frmArtikal1"), nullptr);
}

}  // namespace articles_walk_test
