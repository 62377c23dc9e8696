// The company's setting that shows the menu's hidden parts, from the help
// window to the main menu.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/core/menu.h"
#include "app/core/menu_setting.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "materials/core/posting_note.h"
#include "walk_fixture.h"

using namespace dx;
using namespace dx::app;

namespace hidden_menu_test {

class HiddenMenuTest : public dxtest::WalkTest {
 protected:
  QCheckBox* settingBox() {
    auto* pomos = fromMenu<QWidget>("mnuPomos", "frmPomos");
    return pomos ? pomos->findChild<QCheckBox*>("chkSkrieniStavki") : nullptr;
  }
};

TEST_F(HiddenMenuTest, TheHelpWindowTurnsTheHiddenItemsOnAndOff) {
  // Off: the menu as it has always been.
  struct Item {
    const char* control;
    bool enabledOn;  // under the setting
  } const items[] = {
      {"mnuPrevzMag", true},      {"mnuPrevzMagKont", true},  // the posting window
      {"mnuMagacinsko", true},    {"mnuPriemMagacin", true},  {"mnuLagerMagacin", true},
      {"mnuDDVqelvan", true},     {"mnuDetalenPrikaz", true},  {"mnuMagMat", true},
      {"mnuDDVMesec", true},      {"mnuPrevzMagArtikli", true},
  };
  for (const Item& i : items) EXPECT_FALSE(inSight(i.control)) << i.control;
  for (const char* c : {"mnuRaspTrosFazi", "mnuCenaCinenje", "mnuCenaCinenjeKartica"}) {
    EXPECT_TRUE(inSight(c)) << c;
    EXPECT_FALSE(main->item(c)->isEnabled()) << c;
  }

  QCheckBox* box = settingBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(cyr::caption(box), "Prika`i gi skrienite stavki na menito");
  EXPECT_FALSE(box->isChecked());
  ASSERT_TRUE(box->isEnabled());
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_TRUE(readShowHiddenMenu(bazaFirma()));

  // On at once: every hidden part in sight, enabled when its window is built.
  EXPECT_TRUE(main->showsHiddenMenu());
  for (const Item& i : items) {
    EXPECT_TRUE(inSight(i.control)) << i.control;
    EXPECT_EQ(main->item(i.control)->isEnabled(), i.enabledOn) << i.control;
  }
  for (const char* c : {"mnuRaspTrosFazi", "mnuCenaCinenje", "mnuCenaCinenjeKartica"})
    EXPECT_TRUE(main->item(c)->isEnabled()) << c;
  EXPECT_FALSE(main->item("mnuRazlikiMesec")->isEnabled());  // no action

  // The goods invoice's note names a road the user now sees.
  EXPECT_TRUE(QString(materials::kMsgPostInPostingWindow).contains("Prevzemanje, Kontiranje veke prevzemeni"));
  EXPECT_TRUE(main->item("mnuPrevzMag")->text().contains("Prevzemanje"));
  EXPECT_TRUE(main->item("mnuPrevzMagKont")->text().contains("Kontiranje veke prevzemeni"));
  EXPECT_EQ(main->item("mnuPrevzMagKont")->parent(), main->submenu("mnuPrevzMag"));
  auto* knizi = fromMenu<QWidget>("mnuPrevzMagKont", "frmKnizi1");
  ASSERT_NE(knizi, nullptr);
  closeWindow(knizi);
  settle();

  // Each item shown keeps its own rights test.
  const std::pair<const char*, const char*> gated[] = {
      {"mnuPrevzMagKont", "dozFakturiMat"}, {"mnuPriemMagacin", "dozPriemMag"},
      {"mnuLagerMagacin", "dozSostojbaMag"}, {"mnuCenaCinenje", "dozSostojbaMat"}};
  for (const auto& [item, field] : gated) {
    SCOPED_TRACE(item);
    setLevel(field, 0);
    msgs.clear();
    main->item(item)->trigger();
    settle();
    EXPECT_EQ(msgs.texts(), QStringList{refusalText(findMenuEntry(item)->refusal)});
    EXPECT_EQ(findWindow(findMenuEntry(item)->target), nullptr);
    setLevel(field, 4);
  }

  // Another company keeps its own setting: its menu is as it always was.
  const QString first = firma().PatekaFirma;
  openSession(makeCompany(2013, "druga"));
  main->refreshAvailability();
  EXPECT_FALSE(inSight("mnuPrevzMagKont"));
  EXPECT_FALSE(main->item("mnuCenaCinenje")->isEnabled());
  openSession(first);
  main->refreshAvailability();
  EXPECT_TRUE(inSight("mnuPrevzMagKont"));

  // Off again: hidden at once.
  box = settingBox();
  ASSERT_TRUE(box->isChecked());
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_FALSE(readShowHiddenMenu(bazaFirma()));
  for (const Item& i : items) EXPECT_FALSE(inSight(i.control)) << i.control;
  EXPECT_FALSE(main->item("mnuCenaCinenje")->isEnabled());
}

// Below level 4 of dozPristap the box is disabled, and the write refuses
// whoever calls it.
TEST_F(HiddenMenuTest, OnlyLevelFourOfTheRightsMayChangeIt) {
  for (int level : {0, 3}) {
    SCOPED_TRACE(level);
    setLevel("dozPristap", level);
    QCheckBox* box = settingBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEnabled());
    msgs.clear();
    EXPECT_TRUE(setShowHiddenMenu(bazaFirma(), firma().DozvoliKorisnik, true).isRefused());
    EXPECT_FALSE(readShowHiddenMenu(bazaFirma()));
    closeWindow("frmPomos");
    settle();
  }
  // Without a company there is nothing to set.
  setLevel("dozPristap", 4);
  const QString company = firma().PatekaFirma;
  firma().PatekaFirma.clear();
  QCheckBox* box = settingBox();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isEnabled());
  EXPECT_FALSE(box->isChecked());
  closeWindow("frmPomos");
  settle();
  firma().PatekaFirma = company;
  EXPECT_TRUE(settingBox()->isEnabled());
}

// Another station ticks the setting (or clears it) while this station's
// session is open: its menu follows as the main window comes to the front
// and as a menu of its bar opens.
TEST_F(HiddenMenuTest, AnotherStationsSettingReachesAnOpenSession) {
  main->show();
  ASSERT_FALSE(main->showsHiddenMenu());
  RightsRow theirs;
  theirs.open = theirs.hasRow = true;
  theirs.levels.fill(4);
  const QSqlDatabase other = anotherStation();

  // Ticked there while a window of this station is in front: the menu
  // shows the hidden items once the main window comes to the front.
  auto* pomos = fromMenu<QWidget>("mnuPomos", "frmPomos");
  ASSERT_NE(pomos, nullptr);
  ASSERT_TRUE(setShowHiddenMenu(other, theirs, true).isOk());
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  settle();
  EXPECT_TRUE(main->showsHiddenMenu());
  EXPECT_TRUE(inSight("mnuPrevzMagKont"));
  EXPECT_TRUE(main->item("mnuCenaCinenje")->isEnabled());

  // Cleared there while the main window stays in front: hidden again as
  // the user opens a menu.
  ASSERT_TRUE(setShowHiddenMenu(other, theirs, false).isOk());
  QMenu* first = main->menuBar()->actions().first()->menu();
  ASSERT_NE(first, nullptr);
  first->popup(main->mapToGlobal(QPoint(0, 0)));
  settle();
  first->hide();
  EXPECT_FALSE(main->showsHiddenMenu());
  EXPECT_FALSE(inSight("mnuPrevzMagKont"));
  EXPECT_FALSE(main->item("mnuCenaCinenje")->isEnabled());
  // This station's help window shows the setting as stored as well.
  pomos->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(pomos));
  EXPECT_FALSE(pomos->findChild<QCheckBox*>("chkSkrieniStavki")->isChecked());
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
}

}  // namespace hidden_menu_test
