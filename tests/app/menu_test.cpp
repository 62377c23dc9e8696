#include <gtest/gtest.h>

#include <set>

#include "app/core/menu.h"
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
  EXPECT_EQ(submenus, 49);
  EXPECT_EQ(commands, 169);
  EXPECT_EQ(controls.size(), menuEntries().size());
  EXPECT_EQ(dispatchEntries().size(), 34u);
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

}  // namespace
