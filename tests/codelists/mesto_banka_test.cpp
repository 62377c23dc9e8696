// The places and the banks: entry windows, list windows with their print
// formulas, and their answers.
#include <QRadioButton>
#include <QTableView>

#include "codelists/ui/frmdelpar.h"
#include "codelists_fixture.h"
#include "drive.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;

namespace mesto_banka_test {

class MestoBankaTest : public codelists_test::CodeListsTest {
 protected:
  static void addPlace(const QString& name, const QString& region) {
    sql("INSERT INTO dMesta (mesNaziv, mesRegion) VALUES (?, ?)", {name, region});
  }
  static void addBank(int key, const QString& name) {
    sql("INSERT INTO dBanka (banKluc, banIme, banZiro) VALUES (?, ?, ?)", {key, name, QString("300-%1").arg(key)});
  }
  void enterBox(EntryWindow* w, const QString& column) {
    w->textBox(column)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
};

TEST_F(MestoBankaTest, PlaceEntryWindow) {
  addPlace("SKOPJE", "CENTAR");
  EntryWindow* w = entry("frmMesto");
  EXPECT_EQ(w->windowTitle(), "Mesta / Gradovi ");
  // No digits in a name, digits in a region, upper case in both, 15 at most.
  QTest::keyClicks(w->textBox("mesNaziv"), "ki4cevo-sever-istok");
  EXPECT_EQ(box(w, "mesNaziv"), "KICEVO-SEVER-IS");
  EXPECT_EQ(msgs.beeps, 1);
  QTest::keyClicks(w->textBox("mesRegion"), "zona 2");
  EXPECT_EQ(box(w, "mesRegion"), "ZONA 2");

  // Entering the region box with a known name warns and sends the focus
  // back; with a new name the region typed before is emptied.
  setBox(w, "mesNaziv", "skopje");
  enterBox(w, "mesRegion");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Toa MESTO e veke VNESENO !!!");
  EXPECT_EQ(msgs.shown[0].title, "DUPLO MESTO !!!");
  EXPECT_EQ(msgs.shown[0].icon, dx::MsgIcon::Question);
  EXPECT_TRUE(w->textBox("mesNaziv")->hasFocus());
  setBox(w, "mesNaziv", "BITOLA");
  setBox(w, "mesRegion", "JUG");
  enterBox(w, "mesRegion");
  EXPECT_EQ(box(w, "mesRegion"), "");
  setBox(w, "mesRegion", "PELAGONIJA");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT mesNaziv || '/' || mesRegion FROM dMesta ORDER BY rowid"),
            (QStringList{"SKOPJE/CENTAR", "BITOLA/PELAGONIJA"}));

  // In browse state only the region of the shown place is written.
  setBox(w, "mesNaziv", "OHRID");
  setBox(w, "mesRegion", "ZAPAD");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT mesNaziv || '/' || mesRegion FROM dMesta ORDER BY rowid"),
            (QStringList{"SKOPJE/CENTAR", "BITOLA/ZAPAD"}));
  EXPECT_EQ(box(w, "mesNaziv"), "BITOLA");

  // A user who may only look cannot write, also when another window opened this one.
  setLevel(1);
  msgs.clear();
  setBox(w, "mesRegion", "X");
  click(w, "cmdSnimi");
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za promena vo Sifrarnicite !!!");
  setLevel(4);

  msgs.inputs = {QString("veles")};
  click(w, "cmdBaraj");
  EXPECT_EQ(msgs.lastText(), "Takvo mesto ne e vneseno !!!");
  msgs.answers = {dx::MsgAnswer::No};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), "Dali sakate da go izbrisete prikazanoto mesto ?");
}

TEST_F(MestoBankaTest, PlaceListFormulasAndPicks) {
  for (auto [n, r] : {std::pair{"SKOPJE", "SKOPSKI"}, {"KUMANOVO", "SKOPSKI"}, {"BITOLA", "PELAGONIJA"},
                      {"SV.NIKOLE", "SKOPSKI"}})
    addPlace(n, r);
  ListWindow* l = list("frmMesto1");
  EXPECT_EQ(l->windowTitle(), "Prikaz na vneseni mesta");
  EXPECT_EQ(gridColumn(l), (QStringList{"BITOLA", "KUMANOVO", "SKOPJE", "SV.NIKOLE"}));
  struct Case {
    const char* order;
    const char* filter;
    std::optional<QString> letters;
    QStringList rows;
    QString sort, formula, prompt;
  };
  const Case cases[] = {
      {"optPoRegion", "optSiteMesta", std::nullopt, {"BITOLA", "KUMANOVO", "SKOPJE", "SV.NIKOLE"},
       "+{Dmesta.mesRegion}", "", ""},
      {"optPoMesto", "optMesPocB", QString("s"), {"SKOPJE", "SV.NIKOLE"}, "+{Dmesta.mesNaziv}",
       "{Dmesta.mesNaziv} like's*'", "Vnesi pocetni bukvi od mestoto:"},
      {"optPoMesto", "optRegPocB", QString("SK"), {"KUMANOVO", "SKOPJE", "SV.NIKOLE"}, "+{Dmesta.mesNaziv}",
       "{Dmesta.mesRegion} like'SK*'", "Vnesi pocetni bukvi od regionot:"},
      {"optPoRegion", "optMesPocB", QString("B"), {"BITOLA"}, "+{Dmesta.mesRegion}", "{Dmesta.mesNaziv} like'B*'",
       "Vnesi pocetni bukvi od mestoto:"},
      // Region by region: the one formula with a blank after "like".
      {"optPoRegion", "optRegPocB", QString("pel"), {"BITOLA"}, "+{Dmesta.mesRegion}",
       "{Dmesta.mesRegion} like 'pel*'", "Vnesi pocetni bukvi od regionot:"},
      {"optPoMesto", "optRegPocB", std::nullopt, {"BITOLA", "KUMANOVO", "SKOPJE", "SV.NIKOLE"},
       "+{Dmesta.mesNaziv}", "{Dmesta.mesRegion} like'*'", "Vnesi pocetni bukvi od regionot:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.order, c.filter).toStdString());
    msgs.clear();
    msgs.inputs = {c.letters, c.letters, c.letters};
    l->findChild<QRadioButton*>(c.filter)->click();
    l->findChild<QRadioButton*>(c.order)->click();
    click(l, "cmdIzvrsi");
    EXPECT_EQ(msgs.prompts.empty() ? QString() : msgs.prompts.back(), c.prompt);
    QStringList shown = gridColumn(l);
    shown.sort();
    EXPECT_EQ(shown, c.rows);
    runs.clear();
    click(l, "cmdPecati");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].templateFile, "j:\\sifrarnici\\crMesta.rpt");
    EXPECT_EQ(runs[0].sortFields[0], c.sort);
    EXPECT_EQ(runs[0].selectionFormula, c.formula);
    EXPECT_EQ(static_cast<int>(runs[0].rows().size()), c.rows.size());
  }
  l->close();

  // A pick remembers the place for everyone and answers the business-object
  // window and the sales by buyer and by retail chain.
  QWidget* delobj = asker("frmDelobj", {"txtMesto", "txtTelefon"});
  firma().caller(Caller::Sifrarnik) = 2;
  pickRow(list("frmMesto1"), 1);  // KUMANOVO
  EXPECT_EQ(firma().IzbranoMesto, "KUMANOVO");
  EXPECT_EQ(value(delobj, "txtMesto"), "KUMANOVO");
  EXPECT_TRUE(QTest::qWaitForWindowActive(delobj));
  EXPECT_TRUE(focused(delobj, "txtTelefon"));
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 0);
  QWidget* prodLanci = asker("frmProdLanci", {"txtMesto", "cmdPregled"});
  firma().caller(Caller::Izvestaj) = 97;
  pickRow(list("frmMesto1"), 1);
  EXPECT_EQ(value(prodLanci, "txtMesto"), "KUMANOVO");
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 0);
  QWidget* prodKupuvac = asker("frmProdKupuvac", {"txtMesto", "cmdPregled"});
  firma().caller(Caller::Izvestaj) = 96;
  pickRow(list("frmMesto1"), 0);
  EXPECT_EQ(value(prodKupuvac, "txtMesto"), "BITOLA");
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 0);
}

TEST_F(MestoBankaTest, BankKeyProposalsFollowTheStoredOrder) {
  struct Case {
    const char* name;
    std::vector<int> keys;  // in stored order
    QString proposal;
    QStringList messages;
  };
  const QString taken = "Taa sifra e veke zafatena.\r\nProverete go redosledot na sifrite.\r\nRacno vnesete druga sifra !!!";
  const Case cases[] = {
      {"empty", {}, "1", {}},
      {"1, 7, 2", {1, 7, 2}, "3", {}},
      {"1, 3, 2", {1, 3, 2}, "3", {taken, "Takva sifra na banka e veke vnesena !!!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM dBanka");
    for (int k : c.keys) addBank(k, QString("BANKA %1").arg(k));
    msgs.clear();
    EntryWindow* w = entry("frmBanka");
    QApplication::processEvents();
    EXPECT_EQ(box(w, "banKluc"), c.proposal);
    EXPECT_EQ(msgs.texts(), c.messages);
    EXPECT_TRUE(w->textBox(c.messages.isEmpty() ? "banIme" : "banKluc")->hasFocus());
    dx::closeAllWindows();
    QApplication::processEvents();
  }
}

TEST_F(MestoBankaTest, BankEntryWindow) {
  addBank(7, "KOMERCIJALNA");
  EntryWindow* w = entry("frmBanka");
  EXPECT_EQ(w->windowTitle(), "Banki ");
  // The key box takes every character; the name box only its set, upper-cased.
  setBox(w, "banKluc", "");
  QTest::keyClicks(w->textBox("banKluc"), "a1");
  EXPECT_EQ(box(w, "banKluc"), "a1");
  w->textBox("banIme")->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(w->textBox("banIme"), "stopanska{");
  EXPECT_EQ(box(w, "banIme"), "STOPANSKA");
  EXPECT_EQ(msgs.beeps, 1);
  // A key that is no whole number is refused at the save.
  click(w, "cmdPisi");
  EXPECT_EQ(msgs.lastText(), "Sifrata na bankata mora da bide cel broj od 1 do 99999 !!!");
  EXPECT_EQ(column("SELECT count(*) FROM dBanka"), QStringList{"1"});
  setBox(w, "banKluc", "8");
  QTest::keyClick(w->textBox("banDanbr"), Qt::Key_Return);
  EXPECT_TRUE(w->findChild<QPushButton*>("cmdPisi")->hasFocus());
  click(w, "cmdPisi");
  EXPECT_EQ(column("SELECT banKluc || ' ' || banIme FROM dBanka ORDER BY rowid"),
            (QStringList{"7 KOMERCIJALNA", "8 STOPANSKA"}));

  // Browse state: an empty key box is refused on entering the name box;
  // Enter in a box opens the list.
  setBox(w, "banKluc", "");
  msgs.clear();
  w->textBox("banZiro")->setFocus(Qt::TabFocusReason);
  enterBox(w, "banIme");
  EXPECT_EQ(msgs.lastText(), "Molam vnesete sifra na bankata !!!");
  EXPECT_TRUE(w->textBox("banKluc")->hasFocus());
  QTest::keyClick(w->textBox("banZiro"), Qt::Key_Return);
  EXPECT_NE(dx::findWindow("frmBanka1"), nullptr);

  // The search takes 1 to 9998 only.
  for (const char* answer : {"0", "9999", "-5", "ABC", ""}) {
    msgs.clear();
    msgs.inputs = {QString(answer)};
    click(w, "cmdBaraj");
    EXPECT_TRUE(msgs.shown.empty()) << answer;
  }
  msgs.inputs = {QString("9998")};
  click(w, "cmdBaraj");
  EXPECT_EQ(msgs.lastText(), "Takva sifra na banka ne e vnesena !!!");
  msgs.inputs = {QString("7")};
  click(w, "cmdBaraj");
  EXPECT_EQ(box(w, "banIme"), "KOMERCIJALNA");
  click(w, "cmdIzlez");
  EXPECT_EQ(dx::findWindow("frmBanka1"), nullptr);
}

// Two stations on the banks.  The other renames the bank this window
// shows: the window reads it again (on a server as the change is told, on
// files as it gets the focus back) and says so under its buttons.  A name
// typed here is not read over, and its save does not write over theirs:
// it is refused, the bank read again and shown, and said in one message
// without an error number.  A bank deleted there gives its place to the
// next, and a delete here of a bank they changed meanwhile is refused
// alike.
TEST_F(MestoBankaTest, ABankAnotherStationChangedIsReadAgainAndNotWrittenOver) {
  addBank(1, "STOPANSKA");
  addBank(2, "KOMERCIJALNA");
  addBank(3, "HALK");
  EntryWindow* w = entry("frmBanka");
  click(w, "cmdIzlez");  // the new row dropped: the first bank
  ASSERT_EQ(box(w, "banIme"), "STOPANSKA");
  QLabel* status = w->statusLine();
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->isVisible());
  const QSqlDatabase other = anotherStation();
  auto there = [&](const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(other, sql, values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  };
  auto stored = [](int key) {
    return dx::scalar(dx::bazaFirma(), "SELECT banIme FROM dBanka WHERE banKluc = ?", {key}).toString();
  };

  there("UPDATE dBanka SET banIme = 'NLB' WHERE banKluc = 1");
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(box(w, "banIme"), "NLB");
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), dx::codelist::kMsgRowChangedElsewhere);

  // Typed here, changed there: what is typed stays until the save.
  setBox(w, "banIme", "PROKREDIT");
  there("UPDATE dBanka SET banIme = 'SPARKASSE' WHERE banKluc = 1");
  if (dxtest::onServer()) QTest::qWait(300);
  dxtest::changeReaches(w, false);
  EXPECT_EQ(box(w, "banIme"), "PROKREDIT");
  msgs.clear();
  click(w, "cmdPisi");
  ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(msgs.shown[0].text, dx::codelist::kMsgRowReadAgain);
  EXPECT_EQ(msgs.shown[0].title, dx::kTitleGreskaZapisuvanje);
  EXPECT_EQ(stored(1), "SPARKASSE");
  EXPECT_EQ(box(w, "banIme"), "SPARKASSE");
  EXPECT_EQ(w->logic().state(), dx::codelist::State::Browse);
  EXPECT_FALSE(w->hasUnsavedEntry());
  // The next save writes the bank as now shown: no refusal again.
  setBox(w, "banZiro", "300-9");
  msgs.clear();
  click(w, "cmdPisi");
  EXPECT_FALSE(msgs.texts().contains(dx::codelist::kMsgRowReadAgain)) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT banZiro FROM dBanka WHERE banKluc = 1").toString(), "300-9");
  EXPECT_EQ(stored(1), "SPARKASSE");

  // Deleted there: the bank after it.
  EXPECT_FALSE(status->isVisible());
  there("DELETE FROM dBanka WHERE banKluc = 1");
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(box(w, "banKluc"), "2");
  EXPECT_EQ(box(w, "banIme"), "KOMERCIJALNA");
  EXPECT_TRUE(status->isVisible());

  // Changed there just before the delete here: refused and read again.
  there("UPDATE dBanka SET banIme = 'KB' WHERE banKluc = 2");
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.back().text, dx::codelist::kMsgRowReadAgain);
  EXPECT_EQ(msgs.shown.back().title, dx::kTitleGreskaBrisenje);
  for (const auto& m : msgs.shown) EXPECT_FALSE(m.text.startsWith(dx::kLabelGreskaBroj)) << m.text.toStdString();
  EXPECT_EQ(stored(2), "KB");
  EXPECT_EQ(box(w, "banIme"), "KB");
}

TEST_F(MestoBankaTest, BankListPrintsAndAnswers) {
  addBank(3, "KOMERCIJALNA");
  addBank(1, "STOPANSKA");
  addBank(5, "KO'S BANKA");
  ListWindow* l = list("frmBanka1");
  EXPECT_EQ(l->windowTitle(), "Pregled na banki");
  EXPECT_EQ(gridColumn(l), (QStringList{"1", "3", "5"}));
  msgs.inputs = {QString("KO")};
  l->findChild<QRadioButton*>("optPocBuk")->click();
  EXPECT_EQ(msgs.prompts.back(), "Vnesi pocetni bukvi od imeto na bankata:");
  EXPECT_EQ(gridColumn(l), (QStringList{"3", "5"}));
  runs.clear();
  click(l, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\sifrarnici\\crBanki.rpt");
  EXPECT_EQ(runs[0].sortFields[0], "+{Dbanka.bankluc}");
  EXPECT_EQ(runs[0].selectionFormula, "{Dbanka.banime} like'KO*'");
  msgs.inputs = {QString("ko'")};
  l->findChild<QRadioButton*>("optIme")->click();
  EXPECT_EQ(gridColumn(l), QStringList{"5"});
  runs.clear();
  click(l, "cmdPecati");
  EXPECT_EQ(runs.at(0).sortFields[0], "+{Dbanka.banime}");
  EXPECT_EQ(runs.at(0).selectionFormula, "{Dbanka.banime} like'ko''*'");
  // "site banki" prints without a formula, also after letters were asked.
  l->findChild<QRadioButton*>("optSite")->click();
  runs.clear();
  click(l, "cmdPecati");
  EXPECT_EQ(runs.at(0).selectionFormula, "");
  l->close();

  // The partner window and the payment order both waiting: both get the
  // bank, the focus ends in the order, whose code stays.
  QWidget* delPar = asker("frmDelPar", {"txtBanka", "txtBanIme", "txtZiro"});
  QWidget* virman = asker("frmVirman", {"txtPP50Banka1", "lblPP50Banka1", "txtPP50Povik1"});
  firma().caller(Caller::Sifrarnik) = 1;
  firma().caller(Caller::Virman) = 50;
  pickRow(list("frmBanka1"), 1);  // key 3
  EXPECT_EQ(value(delPar, "txtBanka"), "3");
  EXPECT_EQ(value(delPar, "txtBanIme"), "KOMERCIJALNA");
  EXPECT_EQ(value(virman, "txtPP50Banka1"), "3");
  EXPECT_EQ(value(virman, "lblPP50Banka1"), "KOMERCIJALNA");
  EXPECT_TRUE(QTest::qWaitForWindowActive(virman));
  EXPECT_TRUE(focused(virman, "txtPP50Povik1"));
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 0);
  EXPECT_EQ(firma().caller(Caller::Virman), 50);
  dx::closeAllWindows();
  dx::resetCallers({Caller::Virman});

  // The company data's second account: only its boxes, no focus move; a
  // value the list does not answer stays.
  QWidget* osnPod = asker("frmOsnPodFirma", {"txtBanka1", "lblBanka1", "txtBanka2", "lblBanka2"});
  firma().caller(Caller::Opsto) = 12;
  pickRow(list("frmBanka1"), 0);
  EXPECT_EQ(value(osnPod, "txtBanka2"), "1");
  EXPECT_EQ(value(osnPod, "lblBanka2"), "STOPANSKA");
  EXPECT_EQ(value(osnPod, "txtBanka1"), "");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
  firma().caller(Caller::Opsto) = 2;
  pickRow(list("frmBanka1"), 0);
  EXPECT_EQ(value(osnPod, "txtBanka1"), "");
  EXPECT_EQ(firma().caller(Caller::Opsto), 2);

  QWidget* cekovi = asker("frmCekovi", {"txtBanka", "lblBanka", "txtCekBroj"});
  firma().caller(Caller::Opsto) = 151;
  pickRow(list("frmBanka1"), 2);
  EXPECT_EQ(value(cekovi, "txtBanka"), "5");
  EXPECT_TRUE(QTest::qWaitForWindowActive(cekovi));
  EXPECT_TRUE(focused(cekovi, "txtCekBroj"));
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
}

// Opened from the partner window's buttons the place and bank windows ask
// for the code-list rights at every write, as from the menu.
TEST_F(MestoBankaTest, WritesFromThePartnerWindowNeedTheirRights) {
  addPlace("SKOPJE", "CENTAR");
  addBank(7, "KOMERCIJALNA");
  struct Case {
    const char* button;
    const char* window;
    const char* table;
    const char* keyColumn;
    const char* newKey;
    const char* save;
  };
  for (const Case& c : {Case{"cmdMesta", "frmMesto", "dMesta", "mesNaziv", "BITOLA", "cmdSnimi"},
                        Case{"cmdBanki", "frmBanka", "dBanka", "banKluc", "8", "cmdPisi"}}) {
    SCOPED_TRACE(c.window);
    setLevel(4);
    auto* partner = show<dx::codelists::FrmDelPar>("frmDelPar");
    click(partner, c.button);
    auto* w = dynamic_cast<EntryWindow*>(dx::findWindow(c.window));
    ASSERT_NE(w, nullptr);
    const QString count = QString("SELECT count(*) FROM %1").arg(c.table);
    // Level 1 may look: a new row is refused.
    setLevel(1);
    msgs.clear();
    setBox(w, c.keyColumn, c.newKey);
    click(w, c.save);
    EXPECT_EQ(msgs.lastText(), "Nemate dozvola za vnes vo Sifrarnicite !!!");
    EXPECT_EQ(column(count), QStringList{"1"});
    // Level 3 may change but not delete.
    setLevel(3);
    click(w, "cmdIzlez");  // out of entry state, the stored row shown
    msgs.clear();
    click(w, "cmdBrisi");
    EXPECT_EQ(msgs.lastText(), "Nemate dozvola za brisenje vo Sifrarnicite !!!");
    EXPECT_EQ(column(count), QStringList{"1"});
    dx::closeAllWindows();
    QApplication::processEvents();
  }
}

}  // namespace mesto_banka_test
