// The register's code lists: the depreciation groups (a rate typed with a
// comma or a point, the duplicate code, a group the assets name kept, the
// print by code, the pick into the asset window) and the kinds of change
// (the duplicate kind, a kind the movements carry kept, the list's orders
// and print, the pick into the card by double click only), with the
// register's rights.
#include <QRadioButton>

#include "assets/core/codelists.h"
#include "assets/ui/assets_windows.h"
#include "codelists_fixture.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;

namespace asset_codelists_test {

class AssetCodeListsTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::assets::registerAssetsWindows();
    level(4);
  }
  static void level(int l) { firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::assets::kRightsField)] = l; }
  static void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  }
};

TEST_F(AssetCodeListsTest, GroupsTakeARateWithACommaOrAPointAndRefuseATakenCode) {
  EntryWindow* w = entry(dx::assets::kGroupEntryWindow);
  EXPECT_EQ(w->windowTitle(), "Nomenklaturi za Amortizacija");
  struct Typed {
    const char* code;
    const char* rate;
  };
  for (const Typed& t : {Typed{"1.1", "12,5"}, Typed{"2 10", "10.0"}}) {
    click(w, "cmdNov");
    setBox(w, "nomKluc", t.code);
    w->textBox("nomOpis")->setFocus(Qt::TabFocusReason);
    settle();
    setBox(w, "nomOpis", "Kratko");
    setBox(w, "nomNaziv", QString("Grupa %1").arg(t.code));
    setBox(w, "nomProcent", "");
    QTest::keyClicks(w->textBox("nomProcent"), t.rate);
    click(w, "cmdSnimi");
  }
  EXPECT_EQ(column("SELECT nomKluc || '=' || CAST(ROUND(nomProcent * 10) AS INTEGER) FROM dNomen ORDER BY nomKluc"),
            (QStringList{"1.1=125", "2 10=100"}));
  // After a save the window shows the first group.
  EXPECT_EQ(box(w, "nomKluc"), "1.1");

  click(w, "cmdNov");
  setBox(w, "nomKluc", "1.1");
  w->textBox("nomOpis")->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(msgs.lastText(), "Taa NOMENKLATURA e veke VNESENA !!!");
  EXPECT_EQ(msgs.shown.back().title, "DUPLA  NOMENKLATURA !!!");
  // Saved all the same (the test passed by): the key refuses it.
  setBox(w, "nomNaziv", "Pak");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dNomen"), QStringList{"2"});
  // The refused row stays typed, in entry state, until it is cancelled.
  EXPECT_EQ(w->logic().state(), dx::codelist::State::Entry);
  click(w, "cmdIzlez");

  // A group an asset names stays.
  sql("INSERT INTO dOsnSr (osnKluc, osnNaziv, osnNomen) VALUES (1, 'Kompjuter', '1.1')");
  click(w, "cmdPrv");
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dNomen WHERE nomKluc = '1.1'"), QStringList{"1"});
  EXPECT_TRUE(msgs.lastText().startsWith("Nomenklaturata 1.1 ne moze da se izbrise")) << msgs.lastText().toStdString();

  // Below the register's change level a stored group is not rewritten.
  level(2);
  setBox(w, "nomNaziv", "Drugo");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT nomNaziv FROM dNomen WHERE nomKluc = '1.1'"), QStringList{"Grupa 1.1"});
  EXPECT_EQ(msgs.lastText(), dx::assets::kMsgNoRightChange);
}

TEST_F(AssetCodeListsTest, GroupListPrintsByCodeAndAnswersTheAssetWindow) {
  sql("INSERT INTO dNomen (nomKluc, nomOpis, nomNaziv, nomProcent) VALUES ('2', 'Vozila', 'Motorni vozila', 15)");
  sql("INSERT INTO dNomen (nomKluc, nomOpis, nomNaziv, nomProcent) VALUES ('1', 'Zgradi', 'Gradezni objekti', 2.5)");
  QWidget* osnSr = asker("frmOsnSr", {"txtNomen", "lblNomen", "txtNad"});
  auto* pick = static_cast<ListWindow*>(dx::requestPick(Caller::OsnSr, 2, dx::assets::kGroupListWindow, osnSr));
  ASSERT_NE(pick, nullptr);
  EXPECT_EQ(gridColumn(pick), (QStringList{"1", "2"}));
  EXPECT_EQ(gridColumn(pick, 2), (QStringList{"2.50", "15.00"}));
  click(pick, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].sortFields[0], "+{dNomen.nomKluc}");
  EXPECT_TRUE(runs[0].selectionFormula.isEmpty());
  ASSERT_EQ(runs[0].rows().size(), 2u);
  pickRow(pick, 1);
  EXPECT_EQ(value(osnSr, "txtNomen"), "2");
  EXPECT_EQ(value(osnSr, "lblNomen"), "Vozila");
  EXPECT_EQ(firma().caller(Caller::OsnSr), 0);
  delete osnSr;
}

TEST_F(AssetCodeListsTest, KindsRefuseATakenKindAndKeepAKindTheMovementsCarry) {
  EntryWindow* w = entry(dx::assets::kKindEntryWindow);
  EXPECT_EQ(w->windowTitle(), "Vidovi Promeni kaj Osnovni Sredstva");
  // The two kinds the program writes are there; 41 is taken.
  setBox(w, "vdpKluc", "41");
  w->textBox("vdpOpis")->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(msgs.lastText(), "Toj VID PROMENA e veke VNESEN !!!");
  EXPECT_EQ(msgs.shown.back().title, "DUPLI VID PROMENA !!!");
  // An empty kind becomes 0 and saves.
  setBox(w, "vdpKluc", "");
  w->textBox("vdpOpis")->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(box(w, "vdpKluc"), "0");
  setBox(w, "vdpOpis", "Pocetna sostojba");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT vdpKluc FROM dVidPromeni ORDER BY vdpKluc"), (QStringList{"0", "1", "41"}));
  EXPECT_EQ(box(w, "vdpKluc"), "0");

  // Kind 41 carried by a movement stays; kind 0 goes.
  sql("INSERT INTO dAmort (amoSifra, amoVidPromena, amoIznos) VALUES (1, 41, 10)");
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dVidPromeni WHERE vdpKluc = 0"), QStringList{"0"});
  click(w, "cmdKraen");
  ASSERT_EQ(box(w, "vdpKluc"), "41");
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dVidPromeni WHERE vdpKluc = 41"), QStringList{"1"});
  EXPECT_TRUE(msgs.lastText().startsWith("Vidot na promena 41 ne moze da se izbrise")) << msgs.lastText().toStdString();

  // Without the delete level nothing goes.
  level(3);
  click(w, "cmdPrv");
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dVidPromeni WHERE vdpKluc = 1"), QStringList{"1"});
}

TEST_F(AssetCodeListsTest, KindListOrdersPrintsAndPicksByDoubleClickOnly) {
  sql("INSERT INTO dVidPromeni (vdpKluc, vdpOpis) VALUES (42, 'Rashod')");
  QWidget* card = asker("frmOsnFinan", {"txtVidPromena", "txtImePromena", "txtDatum"});
  auto* pick = static_cast<ListWindow*>(dx::requestPick(Caller::OsnSr, 3, dx::assets::kKindListWindow, card));
  ASSERT_NE(pick, nullptr);
  EXPECT_EQ(gridColumn(pick), (QStringList{"1", "41", "42"}));
  pick->findChild<QRadioButton*>("optIme")->click();
  settle();
  EXPECT_EQ(gridColumn(pick), (QStringList{"41", "1", "42"}));
  click(pick, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].sortFields[0], "+{dVidPromeni.vdpOpis}");
  // Enter in the grid does not pick.
  pick->grid()->setFocus();
  pick->grid()->setCurrentIndex(pick->model()->index(2, 0));
  QTest::keyClick(pick->grid(), Qt::Key_Return);
  EXPECT_EQ(value(card, "txtVidPromena"), "");
  pickRow(pick, 2);
  EXPECT_EQ(value(card, "txtVidPromena"), "42");
  EXPECT_EQ(value(card, "txtImePromena"), "Rashod");
  EXPECT_EQ(firma().caller(Caller::OsnSr), 0);
  delete card;
}

}  // namespace asset_codelists_test

namespace asset_codelists_test {

TEST_F(AssetCodeListsTest, RevaluationRatesByDateRefuseANoDateAndATakenDate) {
  firma().RabotenDatum = QDate(2024, 3, 15);
  EntryWindow* w = entry(dx::assets::kRateEntryWindow);
  EXPECT_EQ(w->windowTitle(), "Stapki za Revalorizacija");
  EXPECT_EQ(box(w, "revDatum"), "15-03-2024");
  EXPECT_EQ(box(w, "revProcent"), "0");
  EXPECT_FALSE(w->button("cmdBaraj")->isVisibleTo(w));
  setBox(w, "revDatum", "31-02-2024");
  w->textBox("revProcent")->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(msgs.lastText(), "Molam vnesete pravilen DATUM !!!");
  setBox(w, "revDatum", "01-01-2024");
  setBox(w, "revProcent", "");
  QTest::keyClicks(w->textBox("revProcent"), "3,25");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT revDatum || '=' || CAST(ROUND(revProcent * 100) AS INTEGER) FROM dRevalProc"),
            QStringList{"2024-01-01=325"});
  click(w, "cmdNov");
  setBox(w, "revDatum", "1.1.2024");
  w->textBox("revProcent")->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(msgs.lastText(), "Toj DATUM e veke VNESEN !!!");
  EXPECT_EQ(msgs.shown.back().title, "DUPLI  DATUM !!!");

  ListWindow* l = list(dx::assets::kRateListWindow);
  EXPECT_EQ(gridColumn(l, 1), QStringList{"3.2500"});
  click(l, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].sortFields[0], "+{dRevalProc.revDatum}");
  EXPECT_EQ(runs[0].rows().size(), 1u);
}

}  // namespace asset_codelists_test
