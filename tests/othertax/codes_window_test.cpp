// The descriptions of payments and the revenue office's kinds of income as
// a user meets them: a code typed small stored in capitals, the duplicate
// warned about, a kind not in its list offered by the list and picked into
// the description, the account typed in three parts, the lists' filters
// with typed letters taken literally, their prints, the pickers answering
// the window that asked, and codes that payments carry kept.
#include "codelists_fixture.h"
#include "look.h"
#include "common/core/value.h"
#include "othertax/core/codes.h"
#include "othertax/core/taxpayers.h"
#include "othertax/ui/othertax_windows.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;

namespace {

class OtherTaxCodesTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::othertax::registerOtherTaxWindows();
    firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::othertax::kRightsField)] = 4;
  }
  static void addKind(int key, const QString& opis, const QString& uplata = "84000012345") {
    sql("INSERT INTO PDvidIsplata (PDvidKluc, PDvidOpis, PDvidCel30, PDvidSifra30, PDvidCel50, pdVidUplata, "
        "pdVidPrihodna) VALUES (?, ?, 'neto', '197', 'danok', ?, '711111')",
        {key, opis, uplata});
  }
  static void addDescription(const QString& code, const QString& opis, int kind) {
    sql("INSERT INTO PDZaSto (pdStoSifra, PDStoOpis, PDStoVid) VALUES (?, ?, ?)", {code, opis, kind});
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  }
  static void enter(EntryWindow* w, const QString& column) {
    w->textBox(column)->setFocus(Qt::TabFocusReason);
    settle();
  }
};

}  // namespace

TEST_F(OtherTaxCodesTest, DescriptionUpperCasedWarnedPickedAKindAndKeptWhileUsed) {
  addKind(8, "Drugi prihodi");
  addKind(9, "Avtorski honorari");
  addDescription("AH", "Avtorski honorar", 9);
  EntryWindow* w = entry("frmPDZaSto");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Opis na Isplatata");
  EXPECT_EQ(box(w, "PDStoVid"), "0");
  dxtest::shoot(w, "othertax-frmpdzasto");

  // A code stored already is warned about and the focus goes back to it.
  setBox(w, "pdStoSifra", "ah");
  enter(w, "pdStoSifra");
  enter(w, "PDStoOpis");
  EXPECT_EQ(box(w, "pdStoSifra"), "AH");
  EXPECT_EQ(msgs.lastText(), "Toj vid OPIS e veke VNESEN !!!");
  EXPECT_EQ(msgs.shown.back().title, "DUPLI OPIS !!!");

  // A new code typed small is stored in capitals; a kind not in the list
  // opens the list for the description (76), and the save goes on.
  setBox(w, "pdStoSifra", "dd");
  enter(w, "pdStoSifra");
  enter(w, "PDStoOpis");
  setBox(w, "PDStoOpis", "Dogovor za delo");
  setBox(w, "PDStoVid", "99");
  msgs.inputs = {QString("")};
  click(w, "cmdSnimi");
  settle();
  EXPECT_EQ(column("SELECT PDStoVid FROM PDZaSto WHERE pdStoSifra = 'DD'"), QStringList{"99"});
  EXPECT_EQ(firma().caller(Caller::Opsto), 76);
  auto* kinds = qobject_cast<ListWindow*>(dx::findWindow("frmPDvidIsplata1"));
  ASSERT_NE(kinds, nullptr);
  ASSERT_EQ(gridColumn(kinds), (QStringList{"8", "9"}));
  pickRow(kinds, 0);
  settle();
  EXPECT_EQ(box(w, "PDStoVid"), "8");
  EXPECT_EQ(box(w, "lblBanka"), "Drugi prihodi");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
  click(w, "cmdSnimi");
  settle();
  EXPECT_EQ(column("SELECT PDStoVid FROM PDZaSto WHERE pdStoSifra = 'DD'"), QStringList{"8"});

  // A description that a payment carries stays.
  sql("INSERT INTO pdIsplata (pdZaSto, pdObvrznik, pdDatum, pdVid) VALUES ('AH', '1', ?, 9)",
      {dx::value::dateToDb(QDate(2013, 3, 1))});
  click(w, "cmdPrv");
  settle();
  ASSERT_EQ(box(w, "pdStoSifra"), "AH");
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  settle();
  EXPECT_EQ(column("SELECT COUNT(*) FROM PDZaSto WHERE pdStoSifra = 'AH'"), QStringList{"1"});
  EXPECT_EQ(msgs.lastText(), "Opisot AH ne moze da se izbrise: go koristat isplati (1).");
}

TEST_F(OtherTaxCodesTest, DescriptionListFiltersLiterallyPrintsAndAnswersThePaymentEntry) {
  addKind(1, "Plata");
  addDescription("DD", "Dogovor *za* delo", 8);
  addDescription("DDX", "Dogovor za delo", 8);
  addDescription("AH", "Avtorski honorar", 9);
  // The list opens asking for letters the description contains; "*" is a
  // letter like any other.
  msgs.inputs = {QString("*za*")};
  ListWindow* l = list("frmPDZaSto1");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(msgs.prompts.back(), "Vnesi bukvi od OPISOT :");
  EXPECT_EQ(gridColumn(l), QStringList{"DD"});
  runs.clear();
  l->findChild<QPushButton*>("cmdPecati")->click();
  settle();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 1u);
  EXPECT_EQ(runs[0].sortFields[0], "+{PDzaSto.PDstoOpis}");
  dxtest::shoot(l, "othertax-frmpdzasto1", runs);

  // Codes beginning with letters, by code.
  msgs.inputs = {QString("dd")};
  l->findChild<QRadioButton*>("optSifPocB")->click();
  settle();
  msgs.inputs = {QString("dd")};
  l->findChild<QRadioButton*>("optSifra")->click();
  settle();
  EXPECT_EQ(gridColumn(l), (QStringList{"DD", "DDX"}));
  runs.clear();
  l->findChild<QPushButton*>("cmdPecati")->click();
  settle();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(runs[0].sortFields[0], "+{PDzaSto.pdStoSifra}");
  dx::closeAllWindows();

  // Asked by the payment entry (77): code, name and the proposed kind.
  QWidget* pay = asker("frmPDisplata", {"txtZaSto", "lblZaSto", "txtVidIsplata", "txtObvrznik"});
  msgs.inputs = {QString("")};
  auto* pick = static_cast<ListWindow*>(dx::requestPick(Caller::Opsto, 77, "frmPDZaSto1", pay));
  ASSERT_NE(pick, nullptr);
  settle();
  ASSERT_EQ(gridColumn(pick), (QStringList{"AH", "DD", "DDX"}));
  pickRow(pick, 0);
  settle();
  EXPECT_EQ(value(pay, "txtZaSto"), "AH");
  EXPECT_EQ(value(pay, "lblZaSto"), "Avtorski honorar");
  EXPECT_EQ(value(pay, "txtVidIsplata"), "9");
  EXPECT_TRUE(focused(pay, "txtObvrznik"));
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
}

TEST_F(OtherTaxCodesTest, KindKeepsItsAccountInThreePartsAndIsKeptWhileUsed) {
  EntryWindow* w = entry("frmPDvidIsplata");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Vidovi Isplati - UJP");
  EXPECT_EQ(box(w, "pdVidUplata1"), "840");
  EXPECT_EQ(box(w, "pdVidUplata2"), "000");
  // An empty table: the search says so.
  msgs.inputs = {QString("5")};
  click(w, "cmdBaraj");
  settle();
  EXPECT_EQ(msgs.lastText(), "Sifrarnikot na vidovi isplati e PRAZEN");

  setBox(w, "PDvidKluc", "9");
  enter(w, "PDvidKluc");
  enter(w, "PDvidOpis");
  setBox(w, "PDvidOpis", "Prihodi od avtorski prava");
  setBox(w, "PDvidCel30", "avtorski honorar");
  setBox(w, "PDvidSifra30", "197");
  setBox(w, "PDvidCel50", "personalen danok");
  setBox(w, "pdVidUplata3", "12345");
  setBox(w, "pdVidPrihodna", "711111");
  dxtest::shoot(w, "othertax-frmpdvidisplata");
  click(w, "cmdSnimi");
  settle();
  EXPECT_EQ(column("SELECT pdVidUplata FROM PDvidIsplata WHERE PDvidKluc = 9"), QStringList{"84000012345"});
  // A stored account of 10 characters shows its sixth in two boxes.
  addKind(8, "Drugi prihodi", "8400001234");
  click(w, "cmdKraen");
  settle();
  ASSERT_EQ(box(w, "PDvidKluc"), "9");
  click(w, "cmdPrv");
  settle();
  ASSERT_EQ(box(w, "PDvidKluc"), "8");
  EXPECT_EQ(box(w, "pdVidUplata1"), "840");
  EXPECT_EQ(box(w, "pdVidUplata2"), "000");
  EXPECT_EQ(box(w, "pdVidUplata3"), "01234");

  // Searches answered outside 1..98 do nothing.
  for (const char* answer : {"99", "0", "abc"}) {
    msgs.clear();
    msgs.inputs = {QString(answer)};
    click(w, "cmdBaraj");
    settle();
    EXPECT_TRUE(msgs.shown.empty()) << answer;
  }
  msgs.inputs = {QString("5")};
  click(w, "cmdBaraj");
  settle();
  EXPECT_EQ(msgs.lastText(), "Takov vid na isplata ne e vnesen !!!");

  // A kind that a description names stays.
  addDescription("AH", "Avtorski honorar", 8);
  click(w, "cmdPrv");
  settle();
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  settle();
  EXPECT_EQ(column("SELECT COUNT(*) FROM PDvidIsplata WHERE PDvidKluc = 8"), QStringList{"1"});
  EXPECT_EQ(msgs.lastText(), "Vidot na isplata 8 ne moze da se izbrise: go koristat opisi na isplati (1).");
}

TEST_F(OtherTaxCodesTest, KindListPrintsEveryKindAndAnswersThePaymentEntry) {
  addKind(1, "Plata");
  addKind(9, "Avtorski honorari", "84000098765");
  addKind(12, "Zakupnina");
  // Codes beginning with "1", as text: 1 and 12.
  msgs.inputs = {QString("")};
  ListWindow* l = list("frmPDvidIsplata1");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(gridColumn(l), (QStringList{"1", "9", "12"}));
  msgs.inputs = {QString("1")};
  l->findChild<QRadioButton*>("optSifPocB")->click();
  settle();
  EXPECT_EQ(gridColumn(l), (QStringList{"1", "12"}));
  // The print holds every kind, by description under "po opis".
  msgs.inputs = {QString("1")};
  l->findChild<QRadioButton*>("optIme")->click();
  settle();
  runs.clear();
  l->findChild<QPushButton*>("cmdPecati")->click();
  settle();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].selectionFormula, "");
  EXPECT_EQ(runs[0].sortFields[0], "+{PDvidIsplata.PDvidOpis}");
  EXPECT_EQ(runs[0].rows().size(), 3u);
  dxtest::shoot(l, "othertax-frmpdvidisplata1", runs);
  dx::closeAllWindows();

  QWidget* pay = asker("frmPDisplata", {"txtVidIsplata", "lblVidIsplata", "txtSifra30", "txtUplatna",
                                        "txtPrihodna"});
  msgs.inputs = {QString("")};
  auto* pick = static_cast<ListWindow*>(dx::requestPick(Caller::Opsto, 77, "frmPDvidIsplata1", pay));
  ASSERT_NE(pick, nullptr);
  settle();
  pickRow(pick, 1);
  settle();
  EXPECT_EQ(value(pay, "txtVidIsplata"), "9");
  EXPECT_EQ(value(pay, "lblVidIsplata"), "Avtorski honorari");
  EXPECT_EQ(value(pay, "txtSifra30"), "197");
  EXPECT_EQ(value(pay, "txtUplatna"), "84000098765");
  EXPECT_EQ(value(pay, "txtPrihodna"), "711111");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
}
