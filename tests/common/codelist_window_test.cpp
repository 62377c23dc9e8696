// The entry window of the code-list frame with its widgets: buttons per
// state, the key filter, Enter and Esc per setting, the key test on entering
// the name box, and the exit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/ui/codelist/entry_window.h"
#include "common/core/key_sets.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "testenv.h"

using namespace dx::codelist;

namespace codelist_window_test {

EntryDef kindsEntry(Variant v) {
  EntryDef s;
  s.window = "frmProba";
  s.caption = "Proba";
  s.table = "dVidNal";
  s.fields = {{.column = "vdnKluc", .box = "txtKluc", .label = "Vid:", .labelName = "lblKluc", .maxLength = 5,
               .allowed = dx::kSetJournalKind, .upperCase = true, .next = "txtNaziv"},
              {.column = "vdnOpis", .box = "txtNaziv", .label = "Opis:", .labelName = "lblNaziv", .maxLength = 30,
               .next = "cmdSnimi"}};
  s.nameColumn = "vdnOpis";
  s.requiredColumn = "vdnOpis";
  s.listWindow = "frmProba1";
  s.texts.duplicate = "DUPLO";
  s.texts.duplicateTitle = "DUPLO !!!";
  s.texts.deleteQuestion = "Brisi?";
  s.variant = v;
  return s;
}

class CodeListWindowTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozSifrarnici")] = 4;
    dx::exec(dx::bazaFirma(), "INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('AB', 'prv'), ('CD', 'vtor')");
    // A stand-in for the list window.
    dx::registerWindow("frmProba1", [] {
      auto* w = new QWidget;
      w->setObjectName("frmProba1");
      return w;
    });
  }
  void TearDown() override {
    dx::closeAllWindows();
    dx::unregisterWindow("frmProba1");
    DxTest::TearDown();
  }
  EntryWindow* open(Variant v) {
    auto* w = new EntryWindow(kindsEntry(v));
    dx::trackWindow(w, "frmProba");
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    return w;
  }
  static QPushButton* btn(EntryWindow* w, const char* name) { return w->button(name); }
};

TEST_F(CodeListWindowTest, ButtonsFollowTheState) {
  EntryWindow* w = open(Variant::mestoStyle());
  const char* const browseOnly[] = {"cmdPrv", "cmdPred", "cmdNared", "cmdKraen", "cmdBaraj",
                                    "cmdNov", "cmdBrisi", "cmdVidi"};
  EXPECT_EQ(dx::cyr::caption(btn(w, "cmdIzlez")), "Otka`i se");
  for (const char* n : browseOnly) EXPECT_FALSE(btn(w, n)->isEnabled()) << n;
  EXPECT_TRUE(btn(w, "cmdSnimi")->isEnabled());
  EXPECT_TRUE(w->textBox("vdnKluc")->hasFocus());

  btn(w, "cmdIzlez")->click();  // cancel
  EXPECT_EQ(dx::cyr::caption(btn(w, "cmdIzlez")), "Izlezi");
  for (const char* n : browseOnly) EXPECT_TRUE(btn(w, n)->isEnabled()) << n;
  auto* box = static_cast<dx::CyrLineEdit*>(w->textBox("vdnKluc"));
  EXPECT_EQ(box->value(), "AB");

  btn(w, "cmdNov")->click();
  EXPECT_EQ(box->value(), "");
  EXPECT_FALSE(btn(w, "cmdNov")->isEnabled());
  EXPECT_TRUE(box->hasFocus());
}

TEST_F(CodeListWindowTest, KeyBoxFilterAndTheKeyTestOnEnteringTheNameBox) {
  EntryWindow* w = open(Variant::mestoStyle());
  auto* key = static_cast<dx::CyrLineEdit*>(w->textBox("vdnKluc"));
  auto* name = static_cast<dx::CyrLineEdit*>(w->textBox("vdnOpis"));
  QTest::keyClicks(key, "c,d-x99");  // upper case; comma and minus refused; at most five
  EXPECT_EQ(key->value(), "CDX99");
  EXPECT_EQ(msgs.beeps, 2);
  key->setValue("");
  QTest::keyClicks(key, "cd");
  QTest::keyClick(key, Qt::Key_Return);  // on to the name box: CD exists
  QApplication::processEvents();
  ASSERT_EQ(msgs.texts(), QStringList{"DUPLO"});
  EXPECT_TRUE(key->hasFocus());
  msgs.clear();
  key->setValue("EF");
  name->setValue("staro");
  name->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(name->value(), "");  // a new key empties the name box
  QTest::keyClicks(name, "nov vid");
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_TRUE(btn(w, "cmdSnimi")->hasFocus());
  QTest::keyClick(btn(w, "cmdSnimi"), Qt::Key_Return);  // Enter on a button presses it
  EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT vdnOpis FROM dVidNal WHERE vdnKluc = 'EF'").toString(), "nov vid");
}

TEST_F(CodeListWindowTest, EnterInABoxPerSetting) {
  for (EnterInBox enter : {EnterInBox::PressesList, EnterInBox::NextBox}) {
    Variant v = Variant::kplanStyle();
    v.enterInBox = enter;
    EntryWindow* w = open(v);
    btn(w, "cmdIzlez")->click();  // browse state
    w->textBox("vdnKluc")->setFocus();
    QTest::keyClick(w->textBox("vdnKluc"), Qt::Key_Return);
    QApplication::processEvents();
    if (enter == EnterInBox::PressesList) {
      EXPECT_NE(dx::findWindow("frmProba1"), nullptr);
      dx::closeWindow("frmProba1");
      w->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    } else {
      EXPECT_EQ(dx::findWindow("frmProba1"), nullptr);
      EXPECT_TRUE(w->textBox("vdnOpis")->hasFocus());
    }
    // In entry state Enter moves on in both.
    btn(w, "cmdNov")->click();
    w->textBox("vdnKluc")->setFocus();
    QTest::keyClicks(w->textBox("vdnKluc"), "xy");
    QTest::keyClick(w->textBox("vdnKluc"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(w->textBox("vdnOpis")->hasFocus());
    dx::closeAllWindows();
  }
}

TEST_F(CodeListWindowTest, EscPressesTheExitButtonWhereTheListSaysSo) {
  for (bool esc : {true, false}) {
    Variant v = Variant::kplanStyle();
    v.escPressesExit = esc;
    EntryWindow* w = open(v);
    QTest::keyClick(w->textBox("vdnKluc"), Qt::Key_Escape);  // cancels the entry
    EXPECT_EQ(dx::cyr::caption(btn(w, "cmdIzlez")), esc ? "Izlezi" : "Otka`i se");
    if (!esc) {
      dx::closeAllWindows();
      continue;
    }
    dx::showWindow("frmProba1");
    QTest::keyClick(btn(w, "cmdPrv"), Qt::Key_Escape);  // closes, with the list window
    QApplication::processEvents();
    EXPECT_EQ(dx::findWindow("frmProba"), nullptr);
    EXPECT_EQ(dx::findWindow("frmProba1"), nullptr);
  }
}

TEST_F(CodeListWindowTest, ExitRunsTheHandBackOnlyFromTheExitButton) {
  int handBacks = 0;
  ExitContext seen;
  auto make = [&] {
    EntryDef s = kindsEntry(Variant::kplanStyle());
    s.onExit = [&](const ExitContext& c) {
      ++handBacks;
      seen = c;
    };
    auto* w = new EntryWindow(s);
    dx::trackWindow(w, "frmProba");
    w->show();
    return w;
  };
  EntryWindow* w = make();
  static_cast<dx::CyrLineEdit*>(w->textBox("vdnKluc"))->setValue("GH");
  static_cast<dx::CyrLineEdit*>(w->textBox("vdnOpis"))->setValue("tret");
  btn(w, "cmdSnimi")->click();
  btn(w, "cmdIzlez")->click();
  EXPECT_EQ(handBacks, 1);
  EXPECT_TRUE(seen.addedDuringVisit);
  EXPECT_EQ(seen.onScreen.value("vdnKluc").toString(), "GH");
  EXPECT_EQ(seen.lastSaved.value("vdnOpis").toString(), "tret");
  // The close box hands nothing back.
  w = make();
  w->close();
  EXPECT_EQ(handBacks, 1);
}

// A window that proposes a key opens with the focus in the name box, whose
// key test then runs as soon as the window is shown.
TEST_F(CodeListWindowTest, ProposedKeyIsTestedWhenTheWindowShows) {
  dx::exec(dx::bazaFirma(), "INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('2', 'dva'), ('1', 'eden')");
  Variant v = Variant::patnikStyle();
  v.proposeKey = true;
  EntryDef def = kindsEntry(v);
  auto* w = new EntryWindow(def);  // the last row read is 1: proposes 2, which is taken
  dx::trackWindow(w, "frmProba");
  EXPECT_EQ(msgs.texts(), QStringList{def.texts.keyTaken});
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QApplication::processEvents();
  EXPECT_EQ(msgs.texts(), (QStringList{def.texts.keyTaken, "DUPLO"}));
  EXPECT_TRUE(w->textBox("vdnKluc")->hasFocus());
}

}  // namespace codelist_window_test
