// The business units: entry window (key proposal, checks, profit-centre
// look-up, rights, search), list window (orders, letters, print) and the
// answers of its picker.
#include "orglists_fixture.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;
using dx::codelist::State;

namespace patnik_test {

constexpr const char* kUnknownCentre = "Takov profiten centar ne e vnesen vo sifrarnikot !!!";

class PatnikTest : public orglists_test::OrgListsTest {};

TEST_F(PatnikTest, OpeningAndNewProposeTheKeyAfterTheLastRow) {
  struct Case {
    const char* name;
    std::vector<int> stored;
    QString proposed;
  };
  const Case cases[] = {{"empty table", {}, "1"}, {"units 1 to 7", {1, 2, 3, 4, 5, 6, 7}, "8"},
                        {"gaps are not filled", {1, 2, 5}, "6"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM dPatnik");
    for (int k : c.stored) addUnit(k, QString("edinica %1").arg(k));
    msgs.clear();
    EntryWindow* w = entry("frmPatnik");
    EXPECT_EQ(w->windowTitle(), "Delovni Edinici ");
    EXPECT_EQ(box(w, "patKluc"), c.proposed);
    EXPECT_TRUE(hasFocus(w, "patIme"));
    EXPECT_EQ(dx::cyr::caption(w->button("cmdIzlez")), "Otka`i se");
    EXPECT_TRUE(msgs.shown.empty());
    dx::closeAllWindows();
  }

  // A unit added with a key below the last one is followed by the next
  // proposal; when that key is taken, the three-line message says so and
  // the key box gets the focus.
  sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (4, 'cetiri')");
  EntryWindow* w = entry("frmPatnik");  // 1, 2, 4, 5: proposes 6
  setBox(w, "patKluc", "3");
  setBox(w, "patIme", "tri");
  click(w, "cmdPisi");
  ASSERT_EQ(column("SELECT patIme FROM dPatnik WHERE patKluc = 3"), QStringList{"tri"});
  msgs.clear();
  w->button("cmdNova")->setFocus(Qt::MouseFocusReason);  // as a click gives it
  click(w, "cmdNova");
  EXPECT_EQ(box(w, "patKluc"), "4");
  // The name box's check then refuses the key taken.
  EXPECT_TRUE(hasFocus(w, "patKluc"));
  EXPECT_EQ(msgs.texts(), (QStringList{"Taa sifra e veke zafatena.\r\nProverete go redosledot na sifrite.\r\n"
                                       "Racno vnesete druga sifra !!!",
                                       "Taa SIFRA e veke VNESENA !!!"}));
}

TEST_F(PatnikTest, KeyFiltersAndTheNameBoxCheck) {
  addUnit(1, "Prv");
  EntryWindow* w = entry("frmPatnik");
  QLineEdit* key = w->textBox("patKluc");
  key->clear();
  key->setFocus();
  QTest::keyClicks(key, "1a2");
  EXPECT_EQ(box(w, "patKluc"), "12");
  EXPECT_EQ(msgs.beeps, 1);
  QLineEdit* month = w->textBox("patRabatSki");
  // The VAT month selects its whole text when it gets the focus.
  setBox(w, "patRabatSki", "12");
  month->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(month->selectedText(), "12");
  month->clear();
  month->setFocus();
  QTest::keyClicks(month, " x3");
  EXPECT_EQ(box(w, "patRabatSki"), " 3");
  EXPECT_EQ(msgs.beeps, 2);

  struct Case {
    const char* name;
    QString key;
    QStringList messages;
    QString title;
    const char* focus;
  };
  const Case cases[] = {
      {"no key", "", {"Molam vnesete sifra na patnik/komercijalist !!!"}, "", "patKluc"},
      {"a stored key", "1", {"Taa SIFRA e veke VNESENA !!!"}, "DUPLA SIFRA NA PATNIK !!!", "patKluc"},
      {"a free key", "2", {}, "", "patIme"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter(w, "patKluc");
    setBox(w, "patKluc", c.key);
    setBox(w, "patIme", "typed before");
    msgs.clear();
    enter(w, "patIme");
    EXPECT_EQ(msgs.texts(), c.messages);
    if (!c.title.isEmpty()) {
      EXPECT_EQ(msgs.shown.at(0).title, c.title);
      EXPECT_EQ(msgs.shown.at(0).icon, dx::MsgIcon::Question);
    }
    EXPECT_TRUE(hasFocus(w, c.focus));
    if (c.messages.isEmpty()) EXPECT_EQ(box(w, "patIme"), "");  // a free key empties the name box
  }
}

TEST_F(PatnikTest, SaveWritesTheBoxesAndANewUnitKeepsTheProfitCentre) {
  addProfitCentre("10", "Prodazba");
  addUnit(1, "Prv", "10", 3, 2.5);
  sql("INSERT INTO dPatnik (patKluc, patIme, patRabatSki, patRabatFri) VALUES (2, 'bez stapki', NULL, NULL)");
  EntryWindow* w = entry("frmPatnik");
  click(w, "cmdIzlez");  // cancel: the first unit in browse state
  EXPECT_EQ(box(w, "patProfCentar"), "10");
  EXPECT_EQ(box(w, "prfNaziv"), "Prodazba");
  EXPECT_EQ(box(w, "patRabatFri"), "2.5");
  click(w, "cmdNareden");
  EXPECT_EQ(box(w, "patRabatSki"), "0");  // NULL rates show 0
  EXPECT_EQ(box(w, "patRabatFri"), "0");
  click(w, "cmdPrv");

  // A new unit starts with the profit centre shown before.
  click(w, "cmdNova");
  EXPECT_EQ(box(w, "patKluc"), "3");
  EXPECT_EQ(box(w, "patIme"), "");
  EXPECT_EQ(box(w, "patProfCentar"), "10");
  EXPECT_EQ(box(w, "patRabatSki"), "0");
  setBox(w, "patIme", "Tret");
  setBox(w, "patRabatFri", "12.5");
  setBox(w, "patMobilen", "070111222");
  click(w, "cmdPisi");
  EXPECT_EQ(column("SELECT patKluc || '|' || patIme || '|' || patProfCentar || '|' || patRabatSki || '|' || "
                   "patRabatFri || '|' || patMobilen FROM dPatnik WHERE patKluc = 3"),
            QStringList{"3|Tret|10|0|12.5|070111222"});
  EXPECT_EQ(w->logic().state(), State::Browse);

  // Browse state: the key typed over is not written; the rest is.
  setBox(w, "patKluc", "77");
  setBox(w, "patIme", "Treta");
  click(w, "cmdPisi");
  EXPECT_EQ(column("SELECT patKluc || patIme FROM dPatnik ORDER BY patKluc"),
            (QStringList{"1Prv", "2bez stapki", "3Treta"}));

  // A rate that is no number is refused before anything is written.
  setBox(w, "patRabatFri", "12,5%");
  msgs.clear();
  click(w, "cmdPisi");
  EXPECT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(hasFocus(w, "patRabatFri"));
  EXPECT_EQ(column("SELECT patRabatFri FROM dPatnik WHERE patKluc = 3"), QStringList{"12.5"});

  // No key: nothing written, no message, browse state.
  click(w, "cmdNova");
  setBox(w, "patKluc", "");
  setBox(w, "patIme", "bez sifra");
  msgs.clear();
  click(w, "cmdPisi");
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(w->logic().state(), State::Browse);
  EXPECT_EQ(column("SELECT count(*) FROM dPatnik"), QStringList{"3"});
}

// Saving needs dozCenovnik above 1 and deleting above 3, besides the
// code-list levels 2 to add, 3 to change and 4 to delete.
TEST_F(PatnikTest, RightsGateSaveAndDelete) {
  struct Case {
    int cenovnik, sifrarnici;
    QString saveRefused;    // empty: saved
    QString deleteRefused;  // empty: deleted
  };
  const Case cases[] = {
      {1, 4, "Nemate dozvola za vnes, promena i brisenje !!!", "Nemate dozvola za brisenje na delovni edinici !!!"},
      {2, 4, "", "Nemate dozvola za brisenje na delovni edinici !!!"},
      {3, 4, "", "Nemate dozvola za brisenje na delovni edinici !!!"},
      {4, 4, "", ""},
      {4, 1, "Nemate dozvola za vnes vo Sifrarnicite !!!", "Nemate dozvola za brisenje vo Sifrarnicite !!!"},
      {4, 3, "", "Nemate dozvola za brisenje vo Sifrarnicite !!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("cenovnik %1, sifrarnici %2").arg(c.cenovnik).arg(c.sifrarnici).toStdString());
    sql("DELETE FROM dPatnik");
    addUnit(1, "Prv");
    setPriceLevel(c.cenovnik);
    setLevel(c.sifrarnici);
    EntryWindow* w = entry("frmPatnik");
    setBox(w, "patIme", "Vtor");
    msgs.clear();
    click(w, "cmdPisi");
    EXPECT_EQ(msgs.lastText(), c.saveRefused);
    EXPECT_EQ(w->logic().state(), State::Browse);  // also after a refusal
    EXPECT_EQ(column("SELECT count(*) FROM dPatnik"), QStringList{c.saveRefused.isEmpty() ? "2" : "1"});
    click(w, "cmdPrv");
    msgs.clear();
    click(w, "cmdBrisi");
    if (c.deleteRefused.isEmpty()) {
      EXPECT_EQ(msgs.texts(), QStringList{"Dali sakate da go izbrisete prikazaniot patnik/komercijalist ?"});
      EXPECT_EQ(column("SELECT count(*) FROM dPatnik WHERE patKluc = 1"), QStringList{"0"});
    } else {
      EXPECT_EQ(msgs.texts(), QStringList{c.deleteRefused});
      EXPECT_EQ(column("SELECT count(*) FROM dPatnik WHERE patKluc = 1"), QStringList{"1"});
    }
    dx::closeAllWindows();
  }
}

TEST_F(PatnikTest, UnknownProfitCentreIsEmptiedAndLookedUpWithoutALoop) {
  addProfitCentre("10", "Prodazba");
  addUnit(1, "Prv", "10");
  EntryWindow* w = entry("frmPatnik");
  firma().caller(Caller::Sifrarnik) = 0;
  setBox(w, "patIme", "Vtor");
  enter(w, "patProfCentar");
  setBox(w, "patProfCentar", "99");
  msgs.clear();
  QTest::keyClick(w->textBox("patProfCentar"), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(msgs.texts(), QStringList{kUnknownCentre});
  EXPECT_EQ(box(w, "patProfCentar"), "");
  EXPECT_EQ(box(w, "prfNaziv"), "");
  QWidget* list = dx::findWindow("frmProfCentar1");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 0);  // shown to look the code up, without a caller code

  // On through the chain, the mobile box sends the focus back to the
  // profit-centre box; no message again.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  enter(w, "patRabatFri");
  msgs.clear();
  QTest::keyClick(w->textBox("patRabatFri"), Qt::Key_Return);
  EXPECT_TRUE(hasFocus(w, "patProfCentar"));
  EXPECT_TRUE(msgs.shown.empty());

  // A known code shows its name and lets the chain go on.
  QTest::keyClicks(w->textBox("patProfCentar"), "10");
  QTest::keyClick(w->textBox("patProfCentar"), Qt::Key_Return);
  EXPECT_EQ(box(w, "prfNaziv"), "Prodazba");
  EXPECT_TRUE(hasFocus(w, "patRabatSki"));
  EXPECT_TRUE(msgs.shown.empty());

  // "..." asks the profit-centre list (clearing the journal's code); a pick
  // fills the code and its name.
  firma().caller(Caller::Nalog) = 11;
  setBox(w, "patProfCentar", "");
  click(w, "cmdProf1");
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 3);
  EXPECT_EQ(firma().caller(Caller::Nalog), 0);
  auto* l = dynamic_cast<ListWindow*>(dx::findWindow("frmProfCentar1"));
  ASSERT_NE(l, nullptr);
  pickRow(l, 0);
  EXPECT_EQ(box(w, "patProfCentar"), "10");
  EXPECT_EQ(box(w, "prfNaziv"), "Prodazba");
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 0);
  // The button beside it opens the profit-centre entry window.
  click(w, "cmdProf");
  EXPECT_NE(dx::findWindow("frmProfCentar"), nullptr);
}

TEST_F(PatnikTest, SearchAndTheEnds) {
  EntryWindow* w = entry("frmPatnik");
  click(w, "cmdIzlez");
  msgs.inputs = {QString("5")};
  click(w, "cmdBaraj");
  EXPECT_EQ(msgs.texts(), QStringList{"Sifrarnikot na Patnici / Komercijalisti e PRAZEN"});
  EXPECT_EQ(msgs.prompts, std::vector<QString>{"Vnesi ja sifrata na patnikot sto go baras:"});
  dx::closeAllWindows();

  for (int k : {1, 2, 3}) addUnit(k, QString("e%1").arg(k));
  w = entry("frmPatnik");
  click(w, "cmdIzlez");
  struct Case {
    const char* name;
    std::optional<QString> answer;
    QStringList messages;
    QString shown;  // the key shown afterwards
  };
  const Case cases[] = {
      {"cancel", std::nullopt, {}, "2"},
      {"zero", QString("0"), {}, "2"},
      {"the bound", QString("99999"), {}, "2"},
      {"a text", QString("abc"), {}, "2"},
      {"unknown", QString("5"), {"Takva sifra na patnik ne e vnesena !!!"}, "1"},
      {"found", QString("3"), {}, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    click(w, "cmdPrv");
    click(w, "cmdNareden");
    msgs.clear();
    msgs.inputs = {c.answer};
    click(w, "cmdBaraj");
    EXPECT_EQ(msgs.texts(), c.messages);
    EXPECT_EQ(box(w, "patKluc"), c.shown);
    if (!c.messages.isEmpty()) EXPECT_TRUE(w->button("cmdBaraj")->hasFocus());
  }
  // Next on the last row and previous on the first give their message at once.
  click(w, "cmdPosleden");
  msgs.clear();
  click(w, "cmdNareden");
  EXPECT_EQ(msgs.texts(), QStringList{"Toa e posledniot zapis vo Sifrarnikot"});
  EXPECT_EQ(box(w, "patKluc"), "3");
  click(w, "cmdPrv");
  msgs.clear();
  click(w, "cmdPrethoden");
  EXPECT_EQ(msgs.texts(), QStringList{"Toa e prviot zapis vo Sifrarnikot"});
  EXPECT_EQ(box(w, "patKluc"), "1");
}

TEST_F(PatnikTest, ListOrdersFiltersOnTheNameAndPrints) {
  addUnit(1, "Ana", "20", 0, 1234.5);
  addUnit(2, "Boris", "10");
  addUnit(3, "anastas", "30");
  addUnit(4, "O'Brajan", "");
  ListWindow* l = list("frmPatnik1");
  EXPECT_EQ(l->windowTitle(), "Pregled na Delovni Edinici");
  EXPECT_EQ(gridColumn(l), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(gridColumn(l, 6).first(), "1,234.50");
  option(l, "optNaziv");
  EXPECT_EQ(gridColumn(l), (QStringList{"1", "3", "2", "4"}));
  option(l, "optProf");
  EXPECT_EQ(gridColumn(l), (QStringList{"4", "2", "1", "3"}));

  struct Case {
    const char* name;
    const char* order;        // clicked after the letters filter is on
    std::optional<QString> letters;
    QStringList keys;
    QString sort, formula;
  };
  // Each case changes the order, which shows the list again.
  const Case cases[] = {
      {"by code", "optSifra", QString("AN"), {"1", "3"}, "+{Dpatnik.patkluc}", "{Dpatnik.patime} like'AN*'"},
      {"by profit centre", "optProf", QString("an"), {"1", "3"}, "+{Dpatnik.patprofcentar}",
       "{Dpatnik.patime} like'an*'"},
      {"by name", "optNaziv", QString("an"), {"1", "3"}, "+{Dpatnik.patime}", "{Dpatnik.patime} like'an*'"},
      {"an apostrophe", "optSifra", QString("o'"), {"4"}, "+{Dpatnik.patkluc}", "{Dpatnik.patime} like'o''*'"},
      {"cancelled", "optNaziv", std::nullopt, {"1", "3", "2", "4"}, "+{Dpatnik.patime}", "{Dpatnik.patime} like'*'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    msgs.inputs = {QString("x")};
    option(l, "optPocBuk");
    msgs.inputs = {c.letters};
    msgs.prompts.clear();
    option(l, c.order);  // asks again under the order chosen
    EXPECT_EQ(msgs.prompts, std::vector<QString>{"Vnesi pocetni bukvi od imeto na patnikot:"});
    EXPECT_EQ(gridColumn(l), c.keys);
    runs.clear();
    click(l, "cmdPecati");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].templateFile, "j:\\sifrarnici\\crPatnik.rpt");
    EXPECT_EQ(runs[0].sortFields[0], c.sort);
    EXPECT_EQ(runs[0].selectionFormula, c.formula);
    EXPECT_EQ(runs[0].rows().size(), static_cast<size_t>(c.keys.size()));
    msgs.inputs = {};
    option(l, "optSite");
  }
  runs.clear();
  click(l, "cmdPecati");
  EXPECT_EQ(runs.at(0).selectionFormula, "");
  EXPECT_EQ(runs.at(0).rows().size(), 4u);
}

TEST_F(PatnikTest, PickAnswersEveryWaitingWindow) {
  addUnit(1, "Ana", "20");
  addUnit(2, "Boris", "10");
  // The journal asks for the line's unit.
  QWidget* nalog = asker("frmNalog", {"txtPatnik", "lblDelEdinica", "txtOpis"});
  firma().caller(Caller::Nalog) = 11;
  ListWindow* l = list("frmPatnik1");
  pickRow(l, 1);
  EXPECT_EQ(value(nalog, "txtPatnik"), "2");
  EXPECT_EQ(value(nalog, "lblDelEdinica"), "Boris");
  EXPECT_TRUE(QTest::qWaitForWindowActive(nalog));
  EXPECT_TRUE(focused(nalog, "txtOpis"));
  EXPECT_EQ(firma().caller(Caller::Nalog), 0);
  EXPECT_EQ(dx::findWindow("frmPatnik1"), nullptr);
  dx::closeAllWindows();

  // Two windows waiting: one pick answers both, with the unit's profit
  // centre for the warehouse issue; the focus ends in the window answered
  // last.  A value the list does not answer stays.
  QWidget* ios = asker("frmIOSPatnik", {"txtPatnik", "lblImePatnik", "txtPatnikK"});
  QWidget* issue = asker("frmFakturaMag", {"txtPatnik", "lblImePatnik", "txtProfCentar", "txtZabeleska"});
  firma().caller(Caller::IOS) = 11;
  firma().caller(Caller::FakturaMag) = 1;
  firma().caller(Caller::Izvestaj) = 13;
  pickRow(list("frmPatnik1"), 0);
  EXPECT_EQ(value(ios, "txtPatnik"), "1");
  EXPECT_EQ(value(ios, "lblImePatnik"), "Ana");
  EXPECT_EQ(value(issue, "txtPatnik"), "1");
  EXPECT_EQ(value(issue, "txtProfCentar"), "20");
  EXPECT_TRUE(QTest::qWaitForWindowActive(issue));
  EXPECT_TRUE(focused(issue, "txtZabeleska"));
  EXPECT_EQ(firma().caller(Caller::IOS), 0);
  EXPECT_EQ(firma().caller(Caller::FakturaMag), 0);
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 13);
  // A later pick for another window does not write into the issue again.
  firma().caller(Caller::IOS) = 12;
  QWidget* iosLast = asker("frmIOSPatnik", {"txtPatnik", "txtPatnikK", "lblImePatnikK", "txtKonto"});
  pickRow(list("frmPatnik1"), 1);
  EXPECT_EQ(value(issue, "txtPatnik"), "1");
  EXPECT_EQ(value(iosLast, "txtPatnikK"), "2");
  dx::closeAllWindows();

  // An asker closed since it asked: its answer is dropped, the other
  // waiting window is answered.
  QWidget* cash = asker("frmKasaPrimi", {"txtDelEdinica", "lblDelEdin", "txtDatum"});
  QWidget* ledger = asker("frmGlKniga", {"txtProekt1", "lblProekt1", "txtProekt2"});
  dx::requestPick(Caller::Opsto, 101, "frmPatnik1", cash);
  firma().caller(Caller::Kartica) = 77;
  dx::closeWindow(cash);
  QApplication::processEvents();
  l = dynamic_cast<ListWindow*>(dx::findWindow("frmPatnik1"));
  ASSERT_NE(l, nullptr);
  pickRow(l, 1);
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
  EXPECT_EQ(value(ledger, "txtProekt1"), "2");
  EXPECT_EQ(firma().caller(Caller::Kartica), 0);
  dx::closeAllWindows();

  // Opened from the entry window with no code waiting, a pick only closes it.
  EntryWindow* w = entry("frmPatnik");
  click(w, "cmdIzlez");
  click(w, "cmdPregled");
  l = dynamic_cast<ListWindow*>(dx::findWindow("frmPatnik1"));
  ASSERT_NE(l, nullptr);
  pickRow(l, 0);
  EXPECT_EQ(dx::findWindow("frmPatnik1"), nullptr);
  EXPECT_EQ(box(w, "patKluc"), "1");
}

}  // namespace patnik_test
