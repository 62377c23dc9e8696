// The windows a dispatch entry alone reached, each with its item in its
// area's menu: the payment orders and cheques, the sales reports and the
// backup in sight, the others under the company's setting for hidden items;
// each item opens its window and keeps its entry's rights test.  With the
// hidden items shown, every entry in sight has an access letter of its own.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <gtest/gtest.h>

#include "app/core/menu.h"
#include "app/core/menu_setting.h"
#include "look.h"
#include "walk_fixture.h"

using namespace dx;
using namespace dx::app;

namespace menu_items_test {

class MenuItemsTest : public dxtest::WalkTest {
 protected:
  void showHidden(bool on) {
    ASSERT_TRUE(setShowHiddenMenu(bazaFirma(), firma().DozvoliKorisnik, on).isOk());
    main->refreshAvailability();
  }
};

struct Item {
  const char* control;
  const char* window;
  const char* submenu;
  bool inSightByDefault;
};
const Item kItems[] = {
    {"mnuVirman", "frmVirman", "mnuVirmani", true},
    {"mnuVirmani1", "frmVirmani1", "mnuVirmani", true},
    {"mnuCekovi", "frmCekovi", "mnuVirmani", true},
    {"mnuVirmanSifri", "frmVirmanSifri", "mnuVirmani", true},
    {"mnuVirmanSmetki", "frmVirmanSmetki", "mnuVirmani", true},
    {"mnuVirmanPrihod", "frmVirmanPrihod", "mnuVirmani", true},
    {"mnuVirmanBudzet", "frmVirmanBudzet", "mnuVirmani", true},
    {"mnuProdProfCentar", "frmProdProfCentar", "mnuIzlezfri", true},
    {"mnuProdArtikal", "frmProdArtikal", "mnuIzlezfri", true},
    {"mnuProdKupuvac", "frmProdKupuvac", "mnuIzlezfri", true},
    {"mnuProdLanci", "frmProdLanci", "mnuIzlezfri", true},
    {"mnuProdLanciZbirno", "frmProdLanciZbirno", "mnuIzlezfri", true},
    {"mnuProdPoGrupa", "frmProdPoGrupa", "mnuIzlezfri", true},
    {"mnuProdPoArtikli", "frmProdPoArtikli", "mnuIzlezfri", true},
    {"mnuProdPoMesto", "frmProdPoMesto", "mnuIzlezfri", true},
    {"mnuNabavkaLZ", "frmNabavkaLZ", "mnuIzlezfri", true},
    {"mnuNabavkaInterval", "frmNabavkaInterval", "mnuIzlezfri", true},
    {"mnuZastita", "frmZastita", "mnuPomProg", true},
    {"mnuMagKartica", "frmMagKartica", "mnuMagacinsko", false},
    {"mnuKartProdazba", "frmKartProdazba", "mnuMagacinsko", false},
    {"mnuProdPriMag", "frmProdPriMag", "mnuMagacinsko", false},
    {"mnuTrgPriMag", "frmTrgPriMag", "mnuMagacinsko", false},
    {"mnuPlataM4", "frmPlataM4", "mnuPlataPregl", false},
    {"mnuPlataEVT2", "frmPlataEVT2", "mnuPlataPregl", false},
    {"mnuPlataPersPoOpstini", "frmPlataPersPoOpstini", "mnuPlataPregl", false},
    {"mnuPlataSmetk", "frmPlataSmetk", "mnuPlataPregl", false},
    {"mnuPodatociPIO", "frmPodatociPIO", "mnuPlataPregl", false},
    {"mnuOsnRevalProc", "frmOsnRevalProc", "mnuOsnSredstva", false},
    {"mnuCekoviBlag", "frmCekovi", "mnuBlagajna", false},
    {"mnuCenovnik", "frmCenovnik", "mnuSifrar", false},
    {"mnuCenKupuvac", "frmCenKupuvac", "mnuSifrar", false},
    {"mnuRebuild", "frmRebuild", "mnuPomProg", false},
    {"mnuAvtor", "frmAvtor", "mnuPomProg", false},
};

TEST_F(MenuItemsTest, EachItemOpensItsWindowUnderItsRightsTest) {
  // The payment orders, the sales reports and the backup in sight; the
  // others out of sight until the setting shows them.
  for (const Item& i : kItems) EXPECT_EQ(inSight(i.control), i.inSightByDefault) << i.control;
  for (const Item& i : kItems)
    if (i.inSightByDefault) EXPECT_TRUE(main->item(i.control)->isEnabled()) << i.control;
  showHidden(true);
  for (const Item& i : kItems) {
    SCOPED_TRACE(i.control);
    EXPECT_TRUE(inSight(i.control));
    EXPECT_EQ(main->item(i.control)->parent(), main->submenu(i.submenu));
    ASSERT_TRUE(main->item(i.control)->isEnabled());
    msgs.clear();
    auto* w = fromMenu<QWidget>(i.control, i.window);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QApplication::activeWindow(), w);
    closeAllWindows();
    settle();
    // Refused below its level with its text; the window stays closed.
    const MenuEntry& e = *findMenuEntry(i.control);
    if (e.kind != MenuKind::Rights) continue;
    setLevel(e.field, e.test == RightsTest::Below2 ? 1 : 0);
    msgs.clear();
    main->item(i.control)->trigger();
    settle();
    EXPECT_EQ(msgs.texts(), QStringList{refusalText(e.refusal)});
    EXPECT_EQ(findWindow(i.window), nullptr);
    setLevel(e.field, 4);
  }
  // The two items of the cheques test the rights of their areas.
  EXPECT_STREQ(findMenuEntry("mnuCekovi")->field, "dozVirmani");
  EXPECT_STREQ(findMenuEntry("mnuCekoviBlag")->field, "dozBlagajna");
}

// With the hidden items shown, Alt and a letter reach one entry of each
// menu: the entries the setting shows take letters of their own ("2.
// Materijalno" has "5. Sostojba vo magacin" and "5. Prevzemanje
// dokumenti").  Letters that entries in sight by default share stay as
// they always were.
TEST_F(MenuItemsTest, EveryEntryInSightHasAnAccessLetterOfItsOwn) {
  auto keysOf = [](const QList<QAction*>& actions) {
    QMultiMap<QChar, QString> keys;
    for (QAction* a : actions)
      if (a->isVisible() && !a->isSeparator()) keys.insert(accessKey(a->text()), a->objectName());
    return keys;
  };
  // The letters shared in sight by default, in every menu.
  QSet<QString> sharedBefore;
  auto shared = [&](const QList<QAction*>& actions) {
    QSet<QString> out;
    const QMultiMap<QChar, QString> keys = keysOf(actions);
    for (const QChar k : keys.uniqueKeys())
      if (keys.count(k) > 1)
        for (const QString& c : keys.values(k)) out << c;
    return out;
  };
  QList<QList<QAction*>> menus{main->menuBar()->actions()};
  for (const MenuEntry& e : menuEntries())
    if (e.kind == MenuKind::Submenu) menus << main->submenu(e.control)->actions();
  for (const QList<QAction*>& m : menus) sharedBefore += shared(m);
  showHidden(true);
  QStringList faults;
  for (const QList<QAction*>& m : menus)
    for (const QString& c : shared(m))
      if (!sharedBefore.contains(c)) faults << c + " \"" + main->item(c.toLatin1().constData())->text() + "\"";
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  EXPECT_EQ(main->item("mnuPrevzMag")->text(), "5. &Prevzemanje dokumenti");
  EXPECT_EQ(main->item("mnuSosMag")->text(), "&5. Sostojba vo magacin");
  // As a user sees them, within the screen.
  main->show();
  for (const char* c : {"mnuFinans", "mnuVirmani", "mnuMater", "mnuIzlezfri", "mnuPlataPregl", "mnuPomProg"}) {
    QMenu* m = main->submenu(c);
    m->popup(main->mapToGlobal(QPoint(40, 40)));
    settle();
    dxtest::shoot(m, QString("menu-%1").arg(c));
    EXPECT_TRUE(m->screen()->availableGeometry().contains(m->frameGeometry())) << c;
    m->close();
  }
  // Off again: the captions as stored.
  showHidden(false);
  EXPECT_EQ(main->item("mnuPrevzMag")->text(), "&5. Prevzemanje dokumenti");
}

}  // namespace menu_items_test
