// The desks and the kinds of cash documents on the code-list frame: the
// settings in which they differ, their answers, prints and the deletes
// refused while cash documents carry them.
#include <QRadioButton>
#include <QTableView>

#include "../codelists/codelists_fixture.h"
#include "cashdesk/core/cash_lists.h"
#include "cashdesk/ui/cashdesk_windows.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;

namespace cash_lists_test {

class CashListsTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::cashdesk::registerCashDeskWindows();
    setCashLevel(4);
  }
  static void setCashLevel(int level) {
    dx::RightsRow& r = firma().DozvoliKorisnik;
    r.levels[dx::rightsFieldIndex("dozBlagajna")] = level;
  }
  static void addKind(int k, const QString& o, const QString& konto = "") {
    sql("INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (?, ?, ?)", {k, o, konto});
  }
  static void addDesk(int k, const QString& o) {
    sql("INSERT INTO dVidBlagajna (blvKluc, blvOpis) VALUES (?, ?)", {k, o});
  }
  static void enterName(EntryWindow* w, const QString& column) {
    w->textBox(column)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
};

TEST_F(CashListsTest, KindsOpenClearedTestTheCodeAndTheAccount) {
  addKind(2, " materijalni tro{oci", "4000");
  sql("INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('4000', 'Materijal'), ('1000', 'Kasa')");
  EntryWindow* w = entry("frmVidDokBlag");
  EXPECT_EQ(w->windowTitle(), "Vidovi Kasa Primi / Isplati");
  EXPECT_EQ(box(w, "bldKluc"), "0");
  EXPECT_EQ(box(w, "bldOpis"), "");
  EXPECT_EQ(box(w, "bldKonto"), "");
  EXPECT_FALSE(w->findChild<QPushButton*>("cmdPrv")->isEnabled());

  // An existing code in the new-record mode; an empty code becomes 0.
  setBox(w, "bldKluc", "2");
  msgs.clear();
  enterName(w, "bldOpis");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Toj VID DOKUMENT e veke VNESEN !!!");
  EXPECT_EQ(msgs.shown[0].title, "DUPLI VID DOKUMENTI !!!");
  EXPECT_TRUE(focused(w, "txtKluc"));
  setBox(w, "bldKluc", "");
  enterName(w, "bldOpis");
  EXPECT_EQ(box(w, "bldKluc"), "0");

  // An account not in the chart is emptied and the chart's list is asked
  // for under 100; one in the chart passes.
  setBox(w, "bldKluc", "66");
  enterName(w, "bldOpis");
  setBox(w, "bldOpis", "kancelariski materijal");
  setBox(w, "bldKonto", "9999");
  w->textBox("bldKonto")->setFocus();
  QTest::keyClick(w->textBox("bldKonto"), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(box(w, "bldKonto"), "");
  EXPECT_EQ(firma().caller(Caller::Opsto), 100);
  EXPECT_NE(dx::findWindow("frmKplan1"), nullptr);
  setBox(w, "bldKonto", "1000");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT bldKluc || '|' || bldOpis || '|' || bldKonto FROM dVidDokBlagajna ORDER BY bldKluc"),
            (QStringList{"2| materijalni tro{oci|4000", "66|kancelariski materijal|1000"}));

  // "Baraj" takes only 1 to 98.
  for (const char* answer : {"99", "0", "ab"}) {
    msgs.clear();
    msgs.inputs = {QString(answer)};
    click(w, "cmdBaraj");
    EXPECT_TRUE(msgs.shown.empty()) << answer;
  }
  msgs.inputs = {QString("5")};
  click(w, "cmdBaraj");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Takov vid na dokument ne e vnesen !!!");
}

TEST_F(CashListsTest, DesksTakeOneDigitAndClearToAnEmptyCodeAndZeroName) {
  addDesk(2, " tro{kovna blagajna");
  EntryWindow* w = entry("frmVidBlagajna");
  EXPECT_EQ(w->windowTitle(), "Vidovi Blagajna");
  EXPECT_EQ(box(w, "blvKluc"), "");
  EXPECT_EQ(box(w, "blvOpis"), "0");
  QLineEdit* kluc = w->textBox("blvKluc");
  kluc->setFocus();
  QTest::keyClicks(kluc, "0");
  EXPECT_EQ(box(w, "blvKluc"), "");
  EXPECT_EQ(msgs.beeps, 1);
  QTest::keyClicks(kluc, "23");
  EXPECT_EQ(box(w, "blvKluc"), "2");
  msgs.clear();
  enterName(w, "blvOpis");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Toj VID BLAGAJNA e veke VNESEN !!!");
  EXPECT_EQ(msgs.shown[0].title, "DUPLI VID BLAGAJNA !!!");
  EXPECT_EQ(box(w, "blvKluc"), "2");

  setBox(w, "blvKluc", "3");
  enterName(w, "blvOpis");
  setBox(w, "blvOpis", "devizna blagajna");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT blvKluc || '|' || blvOpis FROM dVidBlagajna ORDER BY blvKluc"),
            (QStringList{"2| tro{kovna blagajna", "3|devizna blagajna"}));
  EXPECT_EQ(box(w, "blvKluc"), "2");  // read again, the first desk shown

  // "Baraj" has no range: 7 is looked for and not found.
  msgs.clear();
  msgs.inputs = {QString("7")};
  click(w, "cmdBaraj");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Takov vid na blagajna ne e vnesen !!!");
}

TEST_F(CashListsTest, DesksAndKindsInUseAreNotDeletedAndWritesFollowTheCashLevel) {
  addDesk(2, "tro{kovna");
  addDesk(3, "prazna");
  addKind(2, "materijalni", "4000");
  addKind(5, "prazen", "4000");
  sql("INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument) VALUES (2, 2, '00001/KP')");
  EXPECT_EQ(dx::cashdesk::deskInUse(2), QString(dx::cashdesk::kMsgDeskInUse));
  EXPECT_EQ(dx::cashdesk::deskInUse(3), std::nullopt);
  EXPECT_EQ(dx::cashdesk::kindInUse(2), QString(dx::cashdesk::kMsgKindInUse));

  EntryWindow* w = entry("frmVidBlagajna");
  click(w, "cmdIzlez");  // browsing, the first desk (2) shown
  ASSERT_EQ(box(w, "blvKluc"), "2");
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(column("SELECT blvKluc FROM dVidBlagajna ORDER BY blvKluc"), (QStringList{"2", "3"}));
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.back().text, dx::cashdesk::kMsgDeskInUse);

  // A user who may only look at the cash desk saves nothing.
  setCashLevel(1);
  EntryWindow* k = entry("frmVidDokBlag");
  setBox(k, "bldKluc", "7");
  enterName(k, "bldOpis");
  setBox(k, "bldOpis", "nov");
  msgs.clear();
  click(k, "cmdSnimi");
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.back().text, "Nemate dozvola za vnes vo Blagajnata !!!");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dVidDokBlagajna"), QStringList{"2"});
}

TEST_F(CashListsTest, KindListFiltersPrintsAndAnswersTheCashWindows) {
  for (auto [k, o] : {std::pair{2, "materijalni"}, {11, "pazar stoki"}, {66, "kancelariski"}, {120, "drugo"}})
    addKind(k, o, "4000");
  ListWindow* l = list("frmVidDokBlag1");
  EXPECT_EQ(gridColumn(l), (QStringList{"2", "11", "66", "120"}));
  l->findChild<QRadioButton*>("optPrimi")->click();
  EXPECT_EQ(gridColumn(l), (QStringList{"2", "11"}));
  l->findChild<QRadioButton*>("optIme")->click();
  EXPECT_EQ(gridColumn(l), (QStringList{"2", "11"}));
  runs.clear();
  click(l, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\Blagajna\\crVidDokBlag.rpt");
  EXPECT_EQ(runs[0].sortFields[0], "+{dVidDokBlagajna.bldOpis}");
  EXPECT_EQ(runs[0].selectionFormula, "{dVidDokBlagajna.bldKluc} < 50");
  EXPECT_EQ(runs[0].rows().size(), 2u);
  l->findChild<QRadioButton*>("optIsplati")->click();
  EXPECT_EQ(gridColumn(l), (QStringList{"120", "66"}));  // by name: drugo, kancelariski

  // 101: the receipt window's kind, name and account, focus on its number.
  QWidget* primi = asker("frmKasaPrimi", {"txtVidDokBlag", "lblImeDokBlag", "lblKonto", "txtBrojKasaPrimi"});
  dx::closeWindow("frmVidDokBlag1");
  firma().caller(Caller::Opsto) = 101;
  l = list("frmVidDokBlag1");
  pickRow(l, 0);
  EXPECT_EQ(value(primi, "txtVidDokBlag"), "2");
  EXPECT_EQ(value(primi, "lblImeDokBlag"), "materijalni");
  EXPECT_EQ(value(primi, "lblKonto"), "4000");
  EXPECT_TRUE(QTest::qWaitForWindowActive(primi));
  EXPECT_TRUE(focused(primi, "txtBrojKasaPrimi"));
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
  // 104 is the desk list's alone: the kinds list only closes.
  firma().caller(Caller::Opsto) = 104;
  pickRow(list("frmVidDokBlag1"), 0);
  EXPECT_EQ(dx::findWindow("frmVidDokBlag1"), nullptr);
  EXPECT_EQ(firma().caller(Caller::Opsto), 104);
}

TEST_F(CashListsTest, DeskListAnswersEachCashWindowAndPrints) {
  addDesk(1, "dneven pazar");
  addDesk(2, "tro{kovna");
  struct Case {
    std::uint8_t code;
    const char* window;
    const char* box;
    const char* name;
    const char* focus;
  };
  for (const Case& c : {Case{101, "frmKasaPrimi", "txtVidBlag", "lblImeBlagajna", "txtVidDokBlag"},
                        Case{102, "frmKasaIsplati", "txtVidBlag", "lblImeBlagajna", "txtVidDokBlag"},
                        Case{103, "frmKPIpregled", "txtVidBlag", "txtImeMag", "txtVidDok"},
                        Case{104, "frmBlagDnevnik", "txtVidBlag", "txtImeMag", nullptr}}) {
    QStringList controls{c.box, c.name};
    if (c.focus) controls << c.focus;
    QWidget* w = asker(c.window, controls);
    firma().caller(Caller::Opsto) = c.code;
    pickRow(list("frmVidBlagajna1"), 1);
    EXPECT_EQ(value(w, c.box), "2") << c.window;
    EXPECT_EQ(value(w, c.name), "tro{kovna") << c.window;
    if (c.focus) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
      EXPECT_TRUE(focused(w, c.focus)) << c.window;
    }
    EXPECT_EQ(firma().caller(Caller::Opsto), 0) << c.window;
  }
  ListWindow* l = list("frmVidBlagajna1");
  l->findChild<QRadioButton*>("optIme")->click();
  EXPECT_EQ(gridColumn(l), (QStringList{"1", "2"}));
  runs.clear();
  click(l, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Blagajna\\crVidBlagajna.rpt");
  EXPECT_EQ(runs[0].sortFields[0], "+{dVidBlagajna.blvOpis}");
  EXPECT_EQ(runs[0].selectionFormula, "");
  EXPECT_EQ(runs[0].rows().size(), 2u);
}

}  // namespace cash_lists_test
