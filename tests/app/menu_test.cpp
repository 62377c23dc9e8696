#include <gtest/gtest.h>

#include <set>

#include "app/core/menu.h"
#include "app/core/menu_setting.h"
#include "common/core/session.h"
#include "dispatch_fixture.h"
#include "testenv.h"

using namespace dx;
using namespace dx::app;

namespace {

class MenuTest : public dxtest::DispatchTest {
 protected:
  void loginWithLevel(int level) {
    firma().PatekaFirma = "/x/K/2013/abc.db";
    firma().DozvoliKorisnik.open = true;
    firma().DozvoliKorisnik.hasRow = true;
    firma().DozvoliKorisnik.levels.fill(level);
  }
};

TEST_F(MenuTest, TableShape) {
  int submenus = 0, commands = 0;
  std::set<std::string> controls;
  for (const MenuEntry& e : menuEntries()) {
    (e.kind == MenuKind::Submenu ? submenus : commands)++;
    controls.insert(e.control);
    if (e.kind == MenuKind::Rights) {
      EXPECT_GE(rightsFieldIndex(e.field), 0) << e.control;
      EXPECT_FALSE(refusalText(e.refusal).isEmpty()) << e.control;
    }
  }
  // The old menu's 49 submenus and 169 commands, the payment orders'
  // submenu and the 33 items of the windows once reached by a dispatch
  // entry alone.
  EXPECT_EQ(submenus, 50);
  EXPECT_EQ(commands, 202);
  EXPECT_EQ(controls.size(), menuEntries().size());
  EXPECT_EQ(dispatchEntries().size(), 36u);
}

// Every window a dispatch entry opens is the window of a menu item with the
// entry's own test: its rights field, refusing test and refusal text, or
// the same company test.  Only the external program stays an entry alone.
TEST_F(MenuTest, EveryDispatchEntrysWindowHasAMenuItemWithItsTest) {
  for (const MenuEntry& d : dispatchEntries()) {
    // The service windows' items test another right than their entries, as
    // the old menu had them.
    const QLatin1String name(d.control);
    if (d.kind == MenuKind::External || name == QLatin1String("frmUslugi") || name == QLatin1String("frmUslugiPregl"))
      continue;
    bool found = false;
    for (const MenuEntry& m : menuEntries())
      found = found || (QLatin1String(m.target) == QLatin1String(d.target) && m.kind == d.kind &&
                        QLatin1String(m.field) == QLatin1String(d.field) && m.test == d.test &&
                        m.refusal == d.refusal);
    EXPECT_TRUE(found) << d.control;
  }
}

// Under the setting, an entry it shows whose access letter a sibling in
// sight by default has takes the first free letter of its caption; every
// other caption is as stored.
TEST_F(MenuTest, EntriesTheSettingShowsTakeAccessLettersOfTheirOwn) {
  struct Case {
    const char* control;
    const char* off;  // as stored
    const char* on;   // under the setting
  } const cases[] = {
      {"mnuPrevzMag", "&5. Prevzemanje dokumenti", "5. &Prevzemanje dokumenti"},  // beside "&5. Sostojba vo magacin"
      {"mnuSosMag", "&5. Sostojba vo magacin", "&5. Sostojba vo magacin"},
      {"mnuMagacinsko", "&M. Magacinsko Rabotenje", "&M. Magacinsko Rabotenje"},  // no other M
      {"mnuMagMat", "&5. Kontrola Magacinsko vo Materijalno", "5. &Kontrola Magacinsko vo Materijalno"},
      {"mnuMatMag", "&6. Kontrola Materijalno vo Magacinsko", "&6. Kontrola Materijalno vo Magacinsko"},
      {"mnuDDVqelvan", "&1. DDV za Qelvan", "1. &DDV za Qelvan"},
      {"mnuPrevzMagKont", "&6. Kontiranje veke prevzemeni", "&6. Kontiranje veke prevzemeni"},  // in its hidden submenu
  };
  for (const Case& c : cases) {
    const MenuEntry& e = *findMenuEntry(c.control);
    EXPECT_EQ(shownCaption(e), c.off) << c.control;
    EXPECT_EQ(shownCaption(e, true), c.on) << c.control;
  }
  EXPECT_EQ(accessKey("5. &Prevzemanje"), QChar('p'));
  EXPECT_TRUE(accessKey("bez").isNull());
}

TEST_F(MenuTest, RightsLevelsAgainstItems) {
  struct Case {
    const char* control;
    int level;
    const char* refusal;  // nullptr: the window opens
  } cases[] = {
      {"mnuNalKniz", 0, "Nemate dozvola za pristap do Nalozite za knizenje"},
      {"mnuNalKniz", 1, nullptr},
      {"mnuKopiNalog1", 1, "Nemate dozvola za Zapisuvanje Nalozi"},
      {"mnuKopiNalog1", 2, nullptr},
      {"mnuAnKartica", 0, "Nemate dozvola za pristap do Analitikata"},
      {"mnuGlKniga", 0, "Nemate dozvola za pristap do Sintetikata"},
      {"mnuDDVobr04", 0, "Nemate dozvola za pristap do DDV"},
      {"mnuPromDobUsl", 0, "Nemate dozvola za pristap do DDV-to"},
      {"mnuPristap", 3, "Nemate dozvola za pristap do Dozvolite za Pristap"},
      {"mnuPristap", 4, nullptr},
      {"mnuZabDozPeriod", 3, "Nemate dozvola za pristap do Zabrana/Dozvola za knizenje"},
      {"mnuZabDozPeriod", 4, nullptr},
      {"frmCekovi", 0, "Nemate dozvola za pristap do Virmanite"},
      {"frmCekovi2", 0, "Nemate dozvola za pristap do Blagajnata"},
      {"frmCenovnik", 1, "Nemate dozvola za pristap do Cenovnikot"},
      {"frmUslugi", 0, "Nemate dozvola za pristap do Uslugite"},
  };
  for (const Case& c : cases) {
    loginWithLevel(c.level);
    msgs.clear();
    shown.clear();
    const Outcome o = dispatch(c.control);
    if (c.refusal) {
      EXPECT_EQ(o, Outcome::Refused) << c.control << " " << c.level;
      ASSERT_EQ(msgs.shown.size(), 1u) << c.control;
      EXPECT_EQ(msgs.shown[0].text.toStdString(), c.refusal);
      EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
      EXPECT_EQ(msgs.shown[0].title, "Dumarix");
      EXPECT_TRUE(shown.isEmpty());
    } else {
      EXPECT_EQ(o, Outcome::Shown) << c.control << " " << c.level;
      EXPECT_TRUE(msgs.shown.empty());
    }
  }
}

TEST_F(MenuTest, EveryRightsItemRefusesLevelZeroWithItsText) {
  loginWithLevel(0);
  for (const MenuEntry& e : menuEntries()) {
    if (e.kind != MenuKind::Rights) continue;
    msgs.clear();
    EXPECT_EQ(dispatch(e), Outcome::Refused) << e.control;
    EXPECT_EQ(msgs.lastText(), refusalText(e.refusal)) << e.control;
  }
}

TEST_F(MenuTest, WithoutCompanyEveryItemShowsTheCompanyWindow) {
  for (const char* c : {"mnuNalKniz", "mnuZaKlienti", "mnuPrevzemi"}) {
    shown.clear();
    EXPECT_EQ(dispatch(c), Outcome::CompanyWindow) << c;
    EXPECT_EQ(shown, QStringList{"frmFirma"});
  }
  shown.clear();
  EXPECT_EQ(dispatch("mnuPomos"), Outcome::Shown);
  EXPECT_EQ(dispatch("mnuGodina"), Outcome::Shown);
  EXPECT_EQ(shown, (QStringList{"frmPomos", "frmFirma"}));
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(MenuTest, HiddenAndUnavailableItemsCannotBeChosen) {
  for (const char* c : {"mnuMagMat", "mnuMatMag", "mnuRaspTrosFazi", "mnuCenaCinenje", "mnuRazlikiMesec"})
    EXPECT_FALSE(isChoosable(*findMenuEntry(c))) << c;
  EXPECT_TRUE(isChoosable(*findMenuEntry("mnuNalKniz")));
}

// Under the company's setting every hidden submenu and item shows, and the
// hidden and unavailable items can be chosen when their window is built;
// an item without an action stays as it is.
TEST_F(MenuTest, TheSettingShowsHiddenAndUnavailableItems) {
  struct Case {
    const char* control;
    bool shownOff, choosableOff;  // the setting off
    bool choosableOn;             // on (every entry is shown then)
  } cases[] = {
      {"mnuPrevzMag", false, false, true},     // a hidden submenu
      {"mnuMagacinsko", false, false, true},
      {"mnuPrevzMagKont", true, true, true},   // in a hidden submenu: hidden with it
      {"mnuMagMat", false, false, true},       // a hidden item
      {"mnuCenaCinenje", true, false, true},   // unavailable
      {"mnuRaspTrosFazi", true, false, true},
      {"mnuRazlikiMesec", true, false, false}, // no action
      {"mnuNalKniz", true, true, true},
  };
  for (const Case& c : cases) {
    const MenuEntry& e = *findMenuEntry(c.control);
    EXPECT_EQ(isShown(e), c.shownOff) << c.control;
    EXPECT_EQ(isChoosable(e), c.choosableOff) << c.control;
    EXPECT_TRUE(isShown(e, true)) << c.control;
    EXPECT_EQ(isChoosable(e, true), c.choosableOn) << c.control;
  }
  // A window the program does not have stays out of reach.
  DispatchHost h = dispatchHost();
  h.windowAvailable = [](const QString& w) { return w != "frmCenaCinenje"; };
  setDispatchHost(h);
  EXPECT_FALSE(isChoosable(*findMenuEntry("mnuCenaCinenje"), true));
  EXPECT_TRUE(isChoosable(*findMenuEntry("mnuMagMat"), true));
}

// The setting is the company's, off until a user at level 4 of dozPristap
// turns it on; a lower level is refused and changes nothing.
TEST_F(MenuTest, OnlyLevelFourOfTheRightsChangesTheSetting) {
  openSession(makeCompany(2013, "abc"));
  EXPECT_FALSE(readShowHiddenMenu(bazaFirma()));
  EXPECT_FALSE(sessionShowsHiddenMenu());
  RightsRow r;
  r.open = r.hasRow = true;
  for (int level : {0, 1, 2, 3}) {
    r.levels.fill(4);
    r.levels[rightsFieldIndex("dozPristap")] = level;
    const Result res = setShowHiddenMenu(bazaFirma(), r, true);
    EXPECT_TRUE(res.refusedBecause(MenuSettingRefusal::NoRight)) << level;
    EXPECT_EQ(res.message(), "Nemate dozvola za Pristap");
    EXPECT_FALSE(readShowHiddenMenu(bazaFirma())) << level;
  }
  r.levels.fill(0);
  r.levels[rightsFieldIndex("dozPristap")] = 4;
  ASSERT_TRUE(setShowHiddenMenu(bazaFirma(), r, true).isOk());
  EXPECT_TRUE(readShowHiddenMenu(bazaFirma()));
  EXPECT_TRUE(sessionShowsHiddenMenu());
  ASSERT_TRUE(setShowHiddenMenu(bazaFirma(), r, true).isOk());  // again: still one row
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dMeni").toInt(), 1);
  ASSERT_TRUE(setShowHiddenMenu(bazaFirma(), r, false).isOk());
  EXPECT_FALSE(readShowHiddenMenu(bazaFirma()));
  // Another company keeps its own.
  ASSERT_TRUE(setShowHiddenMenu(bazaFirma(), r, true).isOk());
  openSession(makeCompany(2013, "druga"));
  EXPECT_FALSE(sessionShowsHiddenMenu());
}

}  // namespace
