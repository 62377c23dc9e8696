// The payroll's code lists: how each entry window saves, searches, deletes
// and proposes, the callers each list answers (and only those that asked),
// codes other rows name kept, the rights by level, the printouts and the
// boxes of their own (kinds in hours or as amounts, the creditor's bank).
#include <QPointer>
#include <QScreen>

#include "pay_codes_fixture.h"
#include "look.h"
#include "screen.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;

namespace pay_codes_test {

namespace {

// One code list and the settings in which it departs from the others, as
// the user meets them.
struct ListCase {
  const char* entry;
  const char* list;
  const char* table;
  const char* key;
  const char* name;
  int bound;              // the search refuses this key and above without a word
  bool keyRenumbers;      // a changed key of a stored row is written
  bool saveShowsFirst;    // a save reads the table again and shows the lowest code
  bool missShowsFirst;    // a missed search shows the first row; else the boxes stay
  bool deleteShowsFirst;  // a delete shows the first row; else the one after
  bool listEscCloses;     // the list has a cancel button
  bool proposes;          // New proposes the last key + 1
};

const ListCase kLists[] = {
    {"frmMatPridonesi", "frmMatPridonesi1", "dMatPridones", "mprKluc", "mprOpis", 99, true, false, true, false, false,
     false},
    {"frmOpstina", "frmOpstina1", "dOpstina", "opsKluc", "opsNaziv", 999, true, true, true, false, true, false},
    {"frmNacin", "frmNacin1", "dNacin", "nacKluc", "nacOpis", 99, true, true, false, true, true, false},
    {"frmKreditor", "frmKreditor1", "dKreditor", "kreKluc", "kreNaziv", 9999, false, false, false, true, true, true},
};

}  // namespace

class PayCodesListsTest : public PayCodesTest {
 protected:
  void SetUp() override {
    PayCodesTest::SetUp();
    // The creditors' bank, so that showing them finds it.
    sql("INSERT INTO dBanka (banKluc, banIme) VALUES (7, 'Komercijalna banka')");
  }
  void seed(const ListCase& c, std::initializer_list<std::pair<int, const char*>> rows) {
    for (const auto& [k, n] : rows) {
      if (QString(c.table) == "dKreditor")
        sql("INSERT INTO dKreditor (kreKluc, kreNaziv, kreBanka) VALUES (?, ?, 7)", {k, n});
      else
        sql(QString("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(c.table, c.key, c.name), {k, n});
    }
  }
  QStringList keys(const ListCase& c) { return column(QString("SELECT %1 FROM %2 ORDER BY 1").arg(c.key, c.table)); }
};

TEST_F(PayCodesListsTest, EachListSavesSearchesAndDeletesAsItsSettingsSay) {
  for (const ListCase& c : kLists) {
    SCOPED_TRACE(c.entry);
    seed(c, {{1, "Prvo"}, {2, "Vtoro"}, {3, "Treto"}});
    EntryWindow* w = entry(c.entry);
    ASSERT_NE(w, nullptr);
    const dx::codelist::EntryButtons& b = w->def().buttons;
    msgs.clear();
    EXPECT_EQ(box(w, c.key), c.proposes ? "4" : "");

    // "Otka`i se" writes nothing and shows the first row.
    press(w, b.exit);
    EXPECT_EQ(box(w, c.key), "1");
    EXPECT_EQ(keys(c), (QStringList{"1", "2", "3"}));

    // A changed key of a shown row: renumbered, or kept.
    press(w, b.next);
    setBox(w, c.key, "7");
    setBox(w, c.name, "Vtoro izmeneto");
    press(w, b.save);
    const QString changed = c.keyRenumbers ? "7" : "2";
    EXPECT_EQ(keys(c), c.keyRenumbers ? (QStringList{"1", "3", "7"}) : (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(QString("SELECT %1 FROM %2 WHERE %3 = %4").arg(c.name, c.table, c.key, changed)),
              QStringList{"Vtoro izmeneto"});
    EXPECT_EQ(box(w, c.key), c.saveShowsFirst ? "1" : changed);

    // A missed search, and one at the bound, which ends without a word.
    press(w, b.last);
    const QString last = keys(c).back();
    ASSERT_EQ(box(w, c.key), last);
    // Past the last row: one silent step, then the message, the boxes
    // keeping the last row.
    msgs.clear();
    press(w, b.next);
    EXPECT_TRUE(msgs.shown.empty());
    press(w, b.next);
    EXPECT_EQ(msgs.lastText(), "Toa e posledniot zapis vo Sifrarnikot");
    EXPECT_EQ(box(w, c.key), last);
    msgs.inputs = {QString("50")};
    press(w, b.search);
    EXPECT_EQ(msgs.lastText(), w->def().texts.notFound);
    EXPECT_EQ(box(w, c.key), c.missShowsFirst ? "1" : last);
    msgs.clear();
    msgs.inputs = {QString::number(c.bound)};
    press(w, b.search);
    EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();

    // The row shown after a delete.
    press(w, b.first);
    press(w, b.next);
    const QStringList before = keys(c);
    press(w, b.remove);
    EXPECT_EQ(keys(c), (QStringList{before[0], before[2]}));
    EXPECT_EQ(box(w, c.key), c.deleteShowsFirst ? before[0] : before[2]);

    // The list stands at the lower right; Esc closes it where it has a
    // cancel button.
    QPointer<ListWindow> l = list(c.list);
    ASSERT_TRUE(l);
    const QRect screen = l->screen()->availableGeometry();
    EXPECT_GT(l->frameGeometry().left(), screen.center().x() - l->width());
    EXPECT_GT(l->frameGeometry().top(), 0);
    QTest::keyClick(l->grid(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(!l || !l->isVisible(), c.listEscCloses);
    dx::closeAllWindows();
    settle();
  }
}

TEST_F(PayCodesListsTest, KeyProposalAndTheNameBoxCheck) {
  // The creditors propose the last key + 1, from 1 on an empty table, and
  // refuse an empty key.
  EntryWindow* k = entry("frmKreditor");
  EXPECT_EQ(box(k, "kreKluc"), "1");
  dx::closeAllWindows();
  sql("INSERT INTO dKreditor (kreKluc, kreNaziv, kreBanka) VALUES (5, 'Banka', 7), (12, 'Sindikat', 7)");
  k = entry("frmKreditor");
  EXPECT_EQ(box(k, "kreKluc"), "13");
  enter(k, "kreKluc");
  setBox(k, "kreKluc", "");
  msgs.clear();
  enter(k, "kreNaziv");
  EXPECT_EQ(msgs.lastText(), "Molam vnesete sifra na Kreditor !!!");
  EXPECT_TRUE(focused(k, "txtKluc"));
  setBox(k, "kreKluc", "12");
  enter(k, "kreNaziv");
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.back().title, "DUPLA SIFRA NA KREDITOR !!!");
  dx::closeAllWindows();

  // The others start empty; an empty key becomes 0; a taken key is told
  // under the list's own title; a free one empties the name box.
  struct Case {
    const char* entry;
    const char* key;
    const char* name;
    const char* insert;
    const char* duplicate;
    const char* title;
  };
  const Case cases[] = {
      {"frmMatPridonesi", "mprKluc", "mprOpis", "INSERT INTO dMatPridones (mprKluc, mprOpis) VALUES (2, 'Zdravstveno')",
       "Toj PRIDONES / DANOK e veke VNESEN !!!", "DUPLI PRIDONES / DANOK !!!"},
      {"frmOpstina", "opsKluc", "opsNaziv", "INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (2, 'Bitola')",
       "Taa OPSTINA e veke VNESENA !!!", "DUPLA OPSTINA !!!"},
      {"frmNacin", "nacKluc", "nacOpis", "INSERT INTO dNacin (nacKluc, nacOpis) VALUES (2, 'Prekuvremena')",
       "Toj NACIN NA PRESMETKA e veke VNESEN !!!", "DUPLI NACIN NA PRESMETKA !!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    sql(c.insert);
    EntryWindow* w = entry(c.entry);
    EXPECT_EQ(box(w, c.key), "");
    EXPECT_TRUE(focused(w, "txtKluc"));
    enter(w, c.name);
    EXPECT_EQ(box(w, c.key), "0");
    enter(w, c.key);
    setBox(w, c.key, "2");
    msgs.clear();
    enter(w, c.name);
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.back().text, c.duplicate);
    EXPECT_EQ(msgs.shown.back().title, c.title);
    EXPECT_EQ(msgs.shown.back().icon, dx::MsgIcon::Question);
    EXPECT_TRUE(focused(w, "txtKluc"));
    setBox(w, c.key, "8");
    setBox(w, c.name, "nesto");
    enter(w, c.name);
    EXPECT_EQ(box(w, c.name), "");
    dx::closeAllWindows();
  }
}

TEST_F(PayCodesListsTest, EachListAnswersTheWindowThatAsked) {
  sql("INSERT INTO dMatPridones (mprKluc, mprOpis) VALUES (1, 'Penzisko')");
  sql("INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (101, 'Berovo')");
  sql("INSERT INTO dNacin (nacKluc, nacOpis) VALUES (5, 'Redovna rabota')");
  sql("INSERT INTO dKreditor (kreKluc, kreNaziv, kreOpis, kreBanka) VALUES (10, 'Sindikat', 'Clenarina', 7)");
  struct Case {
    const char* list;
    Caller caller;
    int value;
    const char* window;
    std::vector<std::pair<const char*, const char*>> writes;  // control, text
    const char* focus;
  };
  const std::vector<Case> cases = {
      {"frmMatPridonesi1", Caller::Opsto, 1, "frmPridOpstina", {{"txtPridones", "1"}, {"lblImePridones", "Penzisko"}}, ""},
      {"frmOpstina1", Caller::Opsto, 1, "frmPridOpstina", {{"txtOpstina", "101"}, {"lblImeOpstina", "Berovo"}}, ""},
      {"frmOpstina1", Caller::Opsto, 2, "frmDelEdinici", {{"txtMesto", "101"}, {"lblImeOpstina", "Berovo"}}, ""},
      {"frmOpstina1", Caller::Opsto, 4, "frmKadrova", {{"txtPtt", "101"}, {"lblOpstina", "Berovo"}}, "txtTelefon"},
      {"frmOpstina1", Caller::Opsto, 19, "frmPlataPersPoOpstini", {{"txtDelEd1", "101"}, {"lblDelEdin1", "Berovo"}}, ""},
      {"frmOpstina1", Caller::Opsto, 20, "frmPlataPersPoOpstini", {{"txtDelEd2", "101"}, {"lblDelEdin2", "Berovo"}}, ""},
      {"frmOpstina1", Caller::Opsto, 77, "frmPDLica", {{"txtOpstina", "101"}, {"lblOpstina", "Berovo"}}, ""},
      {"frmOpstina1", Caller::Nalog, 78, "frmKopiPridonesi", {{"txtOpstina", "101"}, {"lblOpstina", "Berovo"}},
       "txtOpstina1"},
      {"frmOpstina1", Caller::Nalog, 79, "frmKopiPridonesi", {{"txtOpstina1", "101"}, {"lblOpstina1", "Berovo"}},
       "cmdPrevzemi"},
      {"frmNacin1", Caller::Opsto, 5, "frmVidRabota", {{"txtVidRabota", "5"}, {"lblImeRabota", "Redovna rabota"}},
       "txtCasovi"},
      {"frmNacin1", Caller::Opsto, 6, "frmVidRabota", {{"txtVid1", "5"}, {"lblVid1", "Redovna rabota"}}, "cmdPrikazi"},
      {"frmKreditor1", Caller::Opsto, 7, "frmZadrska",
       {{"txtKreditor", "10"}, {"lblImeRabota", "Sindikat"}, {"lblOpis", "Clenarina"}}, "txtDokument"},
      {"frmKreditor1", Caller::Opsto, 8, "frmZadrska", {{"txtVid1", "10"}, {"lblVid1", "Sindikat"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.list).arg(c.value).toStdString());
    QStringList controls;
    for (const auto& [control, text] : c.writes) controls << control;
    if (*c.focus) controls << c.focus;
    controls << "txtOther";
    QWidget* asking = asker(c.window, controls);
    asking->findChild<QWidget*>("txtOther")->setFocus();
    auto* l = static_cast<ListWindow*>(dx::requestPick(c.caller, static_cast<std::uint8_t>(c.value), c.list, asking));
    ASSERT_NE(l, nullptr);
    pickRow(l, 0);
    settle();
    for (const auto& [control, text] : c.writes) EXPECT_EQ(value(asking, control), text) << control;
    EXPECT_EQ(firma().caller(c.caller), 0);
    EXPECT_EQ(dx::findWindow(c.list), nullptr);
    if (*c.focus) {
      asking->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(asking));
      settle();
      EXPECT_TRUE(focused(asking, c.focus));
    }
    dx::closeAllWindows();
    settle();
  }

  // The rates window and the rate copy asked at once, on their two
  // variables: both are answered.
  QWidget* rates = asker("frmPridOpstina", {"txtOpstina", "lblImeOpstina"});
  QWidget* copy = asker("frmKopiPridonesi", {"txtOpstina", "lblOpstina", "txtOpstina1"});
  dx::requestPick(Caller::Nalog, 78, "frmOpstina1", copy);
  auto* both = static_cast<ListWindow*>(dx::requestPick(Caller::Opsto, 1, "frmOpstina1", rates));
  pickRow(both, 0);
  settle();
  EXPECT_EQ(value(rates, "txtOpstina"), "101");
  EXPECT_EQ(value(copy, "txtOpstina"), "101");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
  EXPECT_EQ(firma().caller(Caller::Nalog), 0);
  dx::closeAllWindows();

  // A list opened by "Pregled" only closes on a pick.
  EntryWindow* ops = entry("frmOpstina");
  press(ops, ops->def().buttons.exit);
  click(ops, "cmdVidi");
  auto* browse = static_cast<ListWindow*>(dx::findWindow("frmOpstina1"));
  ASSERT_NE(browse, nullptr);
  pickRow(browse, 0);
  settle();
  EXPECT_EQ(dx::findWindow("frmOpstina1"), nullptr);
  EXPECT_EQ(box(ops, "opsKluc"), "101");
}

TEST_F(PayCodesListsTest, TheBusinessUnitAsksForItsMunicipality) {
  sql("INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (101, 'Berovo'), (182, 'Centar')");
  EntryWindow* u = entry("frmDelEdinici");
  setBox(u, "ediOpis", "Magacin");
  // "..." asks the list; the pick writes the code and the name.
  click(u, "cmdMesto1");
  settle();
  auto* l = static_cast<ListWindow*>(dx::findWindow("frmOpstina1"));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(firma().caller(Caller::Opsto), 2);
  pickRow(l, 0);
  settle();
  EXPECT_EQ(box(u, "ediOpstina"), "101");
  EXPECT_EQ(value(u, "lblImeOpstina"), "Berovo");
  dxtest::shoot(u, "frmDelEdinici");
  // Leaving a known code shows its name; an unknown one opens the list.
  u->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(u));
  enter(u, "ediOpstina");
  setBox(u, "ediOpstina", "182");
  enter(u, "ediKluc");
  EXPECT_EQ(value(u, "lblImeOpstina"), "Centar");
  EXPECT_EQ(dx::findWindow("frmOpstina1"), nullptr);
  enter(u, "ediOpstina");
  setBox(u, "ediOpstina", "555");
  enter(u, "ediKluc");
  settle();
  EXPECT_NE(dx::findWindow("frmOpstina1"), nullptr);
  EXPECT_EQ(firma().caller(Caller::Opsto), 2);
}

TEST_F(PayCodesListsTest, ACodeOtherRowsNameIsNotDeleted) {
  struct Case {
    const char* entry;
    const char* key;
    int code;
    const char* own;        // the code's row
    const char* reference;  // a row that names it
    const char* clear;      // takes the reference away
    const char* message;    // empty: the row may go once nothing names it
  };
  const Case cases[] = {
      {"frmOpstina", "opsKluc", 101, "INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (101, 'Berovo')",
       "INSERT INTO dOpstinPrid (oprOpstina, oprPridones) VALUES (101, 1)", "DELETE FROM dOpstinPrid",
       "Opstinata 101 ne moze da se izbrise: ja koristat pridonesite po opstini (1)."},
      {"frmOpstina", "opsKluc", 101, "INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (101, 'Berovo')",
       "INSERT INTO dKadrova (kadKluc, kadPrezime, kadPtt) VALUES (1, 'Trajkovska', '101'), (2, 'Petrov', '101')",
       "DELETE FROM dKadrova", "Opstinata 101 ne moze da se izbrise: ja koristat vrabotenite (2)."},
      {"frmOpstina", "opsKluc", 101, "INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (101, 'Berovo')",
       "INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (1, 'Direkcija', 101)", "DELETE FROM dDelEdinica",
       "Opstinata 101 ne moze da se izbrise: ja koristat delovnite edinici (1)."},
      {"frmMatPridonesi", "mprKluc", 1, "INSERT INTO dMatPridones (mprKluc, mprOpis) VALUES (1, 'Penzisko')",
       "INSERT INTO dOpstinPrid (oprOpstina, oprPridones) VALUES (101, 1)", "DELETE FROM dOpstinPrid",
       "Pridonesot 1 ne moze da se izbrise: go koristat pridonesite po opstini (1)."},
      {"frmNacin", "nacKluc", 5, "INSERT INTO dNacin (nacKluc, nacOpis) VALUES (5, 'Redovna rabota')",
       "INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi) VALUES (2013, 1, 1, 5, 160)",
       "DELETE FROM dVidRabota",
       "Nacinot na presmetka 5 ne moze da se izbrise: go koristat mesecnite primanja i odbitoci (1)."},
      {"frmKreditor", "kreKluc", 20, "INSERT INTO dKreditor (kreKluc, kreNaziv, kreBanka) VALUES (20, 'Banka', 7)",
       "INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten, zadKreditor, zadDokument, zadIznos) "
       "VALUES (2013, 1, 1, 20, 'k-1', 1500)",
       "DELETE FROM dZadrska", "Kreditorot 20 ne moze da se izbrise: go koristat zadrskite od plata (1)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    sql(c.own);
    sql(c.reference);
    EntryWindow* w = entry(c.entry);
    ASSERT_TRUE(w->logic().showKey(c.code));
    msgs.clear();
    press(w, w->def().buttons.remove);
    EXPECT_EQ(msgs.lastText(), c.message);
    EXPECT_EQ(column(QString("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(w->def().table, c.key).arg(c.code)),
              QStringList{"1"});
    sql(c.clear);
    press(w, w->def().buttons.remove);
    EXPECT_EQ(column(QString("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(w->def().table, c.key).arg(c.code)),
              QStringList{"0"});
    dx::closeAllWindows();
  }

  // The union stays whatever names it.
  sql("INSERT INTO dKreditor (kreKluc, kreNaziv, kreBanka) VALUES (10, 'Sindikat', 7)");
  EntryWindow* k = entry("frmKreditor");
  ASSERT_TRUE(k->logic().showKey(10));
  press(k, k->def().buttons.remove);
  EXPECT_TRUE(msgs.lastText().startsWith("Kreditorot 10 (sindikat) ne moze da se izbrise")) << msgs.lastText().toStdString();
  EXPECT_EQ(column("SELECT COUNT(*) FROM dKreditor WHERE kreKluc = 10"), QStringList{"1"});
}

TEST_F(PayCodesListsTest, RightsByTheLevelOfThePayroll) {
  sql("INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (101, 'Berovo')");
  struct Case {
    int level;
    bool adds, changes, deletes;
  };
  for (const Case& c : {Case{1, false, false, false}, Case{2, true, false, false}, Case{3, true, true, false},
                        Case{4, true, true, true}}) {
    SCOPED_TRACE(c.level);
    setPayrollLevel(c.level);
    EntryWindow* w = entry("frmOpstina");
    const auto& b = w->def().buttons;
    setBox(w, "opsKluc", "200");
    setBox(w, "opsNaziv", "Nova");
    press(w, b.save);
    EXPECT_EQ(column("SELECT COUNT(*) FROM dOpstina WHERE opsKluc = 200"), QStringList{c.adds ? "1" : "0"});
    if (!c.adds) EXPECT_EQ(msgs.lastText(), "Nemate dozvola za vnes vo Opstinite !!!");
    ASSERT_TRUE(w->logic().showKey(101));
    setBox(w, "opsNaziv", "Berovo2");
    press(w, b.save);
    EXPECT_EQ(column("SELECT opsNaziv FROM dOpstina WHERE opsKluc = 101"), QStringList{c.changes ? "Berovo2" : "Berovo"});
    if (!c.changes) EXPECT_EQ(msgs.lastText(), "Nemate dozvola za promena vo Opstinite !!!");
    ASSERT_TRUE(w->logic().showKey(101));
    press(w, b.remove);
    EXPECT_EQ(column("SELECT COUNT(*) FROM dOpstina WHERE opsKluc = 101"), QStringList{c.deletes ? "0" : "1"});
    if (!c.deletes) EXPECT_EQ(msgs.lastText(), "Nemate dozvola za brisenje vo Opstinite !!!");
    dx::closeAllWindows();
    sql("DELETE FROM dOpstina");
    sql("INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (101, 'Berovo')");
  }
}

TEST_F(PayCodesListsTest, AKindIsInHoursOrAnAmount) {
  EntryWindow* w = entry("frmNacin");
  auto* hours = w->findChild<QRadioButton*>("optCasovi");
  auto* amount = w->findChild<QRadioButton*>("optIznos");
  ASSERT_TRUE(hours && amount);
  EXPECT_TRUE(hours->isChecked());
  EXPECT_EQ(box(w, "nacKoeficient"), "1");
  // A comma typed into the coefficient is a point.
  setBox(w, "nacKluc", "2");
  setBox(w, "nacOpis", "Prekuvremena rabota");
  w->textBox("nacKoeficient")->clear();
  w->textBox("nacKoeficient")->setFocus();
  QTest::keyClicks(w->textBox("nacKoeficient"), "1,5");
  press(w, w->def().buttons.save);
  press(w, w->def().buttons.add);
  setBox(w, "nacKluc", "85");
  setBox(w, "nacOpis", "Kredit");
  amount->click();
  press(w, w->def().buttons.save);
  // The second flag is cleared by every save.
  sql("UPDATE dNacin SET nacTretman = -1");
  ASSERT_TRUE(w->logic().showKey(85));
  EXPECT_TRUE(amount->isChecked());
  press(w, w->def().buttons.save);
  EXPECT_EQ(column("SELECT nacKoeficient FROM dNacin WHERE nacKluc = 2"), QStringList{"1.5"});
  EXPECT_EQ(column("SELECT nacKluc FROM dNacin WHERE nacNacin <> 0"), QStringList{"2"});
  EXPECT_EQ(column("SELECT nacTretman FROM dNacin WHERE nacKluc = 85"), QStringList{"0"});
  dx::closeAllWindows();

  // The list shows the way in words and filters by it.
  ListWindow* l = list("frmNacin1");
  EXPECT_EQ(gridColumn(l, 2), (QStringList{"~asovi", "iznos"}));
  EXPECT_EQ(gridColumn(l, 3), (QStringList{"1.50", "1.00"}));
  option(l, "optRedovna");
  EXPECT_EQ(gridColumn(l), QStringList{"2"});
  option(l, "optPrekuvr");
  EXPECT_EQ(gridColumn(l), QStringList{"85"});
}

TEST_F(PayCodesListsTest, TheCreditorsBank) {
  sql("INSERT INTO dKreditor (kreKluc, kreNaziv, kreBanka) VALUES (1, 'Stara banka', 99)");
  EntryWindow* w = entry("frmKreditor");
  // The row shown on opening names a bank not in the list.
  EXPECT_TRUE(msgs.texts().contains("Greska vo BANKA"));
  EXPECT_EQ(box(w, "kreSifUplata"), "220");
  EXPECT_EQ(box(w, "kreBanka"), "0");
  // The bank box empties when entered and shows 0 when left empty; the
  // account box looks the bank up.
  setBox(w, "kreNaziv", "Stopanska");
  setBox(w, "kreBanka", "7");
  enter(w, "kreBanka");
  EXPECT_EQ(box(w, "kreBanka"), "");
  setBox(w, "kreBanka", "7");
  enter(w, "kreZiroSka");
  EXPECT_EQ(value(w, "lblImeBanka"), "Komercijalna banka");
  EXPECT_EQ(dx::findWindow("frmBanka1"), nullptr);
  enter(w, "kreBanka");
  enter(w, "kreZiroSka");
  EXPECT_EQ(box(w, "kreBanka"), "0");
  settle();
  EXPECT_NE(dx::findWindow("frmBanka1"), nullptr);
  EXPECT_EQ(firma().caller(Caller::Opsto), 3);
  auto* banks = static_cast<ListWindow*>(dx::findWindow("frmBanka1"));
  pickRow(banks, 0);
  settle();
  EXPECT_EQ(box(w, "kreBanka"), "7");
  press(w, w->def().buttons.save);
  EXPECT_EQ(column("SELECT kreBanka FROM dKreditor WHERE kreKluc = 2"), QStringList{"7"});
}

TEST_F(PayCodesListsTest, ThePrintouts) {
  sql("INSERT INTO dMatPridones (mprKluc, mprOpis) VALUES (1, 'Penzisko'), (2, 'Zdravstveno'), "
      "(91, 'Personalen danok'), (51, 'Pe''%_ posebno')");
  sql("INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (101, 'Berovo'), (102, 'Bitola'), (103, 'Ko''%_cani')");
  sql("INSERT INTO dNacin (nacKluc, nacOpis, nacNacin, nacKoeficient) VALUES (1, 'Redovna', -1, 1), "
      "(2, 'Prekuvremena', -1, 1.5), (85, 'Kredit', 0, 1)");
  sql("INSERT INTO dKreditor (kreKluc, kreNaziv, kreBanka) VALUES (10, 'Sindikat', 7), (11, 'Stopanska', 7), "
      "(12, 'Komercijalna', 7)");
  struct Case {
    const char* list;
    const char* order;
    const char* filter;
    const char* letters;  // nullptr: none asked
    const char* sortField;
    QStringList keys;     // of the rows printed, in order
  };
  const Case cases[] = {
      {"frmMatPridonesi1", "optIme", "optPocBuk", "pe", "+{dMatPridones.mprOpis}", {"51", "1", "91"}},
      {"frmMatPridonesi1", "optSifra", "optPocBuk", "pe'%_", "+{dMatPridones.mprKluc}", {"51"}},
      {"frmOpstina1", "optSifra", "optSite", nullptr, "+{dOpstina.opsKluc}", {"101", "102", "103"}},
      {"frmOpstina1", "optIme", "optPocBuk", "ko'%_", "+{dOpstina.opsNaziv}", {"103"}},
      {"frmNacin1", "optNaziv", "optRedovna", nullptr, "+{Dnacin.nacOpis}", {"2", "1"}},
      {"frmNacin1", "optSifra", "optPrekuvr", nullptr, "+{Dnacin.nacKluc}", {"85"}},
      {"frmKreditor1", "optIme", "optPocBuk", "s", "+{dKreditor.kreNaziv}", {"10", "11"}},
  };
  int shot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2 %3").arg(c.list, c.order, c.filter).toStdString());
    ListWindow* l = list(c.list);
    option(l, c.order);
    if (c.letters) msgs.inputs = {QString(c.letters)};
    option(l, c.filter);
    QStringList listed = gridColumn(l);
    runs.clear();
    click(l, "cmdPecati");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].sortFields[0], c.sortField);
    QStringList printed;
    for (const QStringList& row : runs[0].rows()) printed << row.value(0);
    EXPECT_EQ(printed, c.keys) << runs[0].selectionFormula.toStdString();
    EXPECT_EQ(listed, c.keys);
    dxtest::shoot(l, QString("pay-codes-print-%1").arg(++shot), runs);
    dx::closeAllWindows();
  }
  // The creditors' letters are upper-cased and handed to the report.
  EXPECT_EQ(dx::scalar(dx::bazaNaslov(), "SELECT Tekst1 FROM Naslov").toString(), "S");
}

// Each window at its first size on the screen of this run, with the
// longest values typed: every box, button and grid column in sight.
TEST_F(PayCodesListsTest, TheWindowsAsShown) {
  const QString longName(50, 'W');
  sql("INSERT INTO dMatPridones (mprKluc, mprOpis) VALUES (99, ?)", {longName});
  sql("INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (999, ?)", {QString(30, 'W')});
  sql("INSERT INTO dNacin (nacKluc, nacOpis, nacNacin, nacKoeficient) VALUES (99, ?, -1, 12345.75)", {longName});
  sql("INSERT INTO dKreditor (kreKluc, kreNaziv, kreBanka, kreZiroSka, kreOpis, kreSifUplata) "
      "VALUES (9998, ?, 7, '300-0000012345-67', ?, '220')",
      {longName, longName});
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QString size = QString("%1x%2").arg(dxtest::testScreenSize().width()).arg(dxtest::testScreenSize().height());
  for (const ListCase& c : kLists) {
    SCOPED_TRACE(c.entry);
    EntryWindow* w = entry(c.entry);
    press(w, w->def().buttons.exit);  // the stored row with the longest values
    EXPECT_TRUE(screen.contains(w->frameGeometry())) << c.entry;
    for (QWidget* child : w->findChildren<QWidget*>()) {
      if (!child->isVisible() || child->objectName().isEmpty()) continue;
      EXPECT_TRUE(w->rect().contains(QRect(child->mapTo(w, QPoint(0, 0)), child->size())))
          << child->objectName().toStdString();
    }
    dxtest::shoot(w, QString("%1-%2").arg(c.entry, size));
    ListWindow* l = list(c.list);
    EXPECT_TRUE(screen.contains(l->frameGeometry())) << c.list;
    EXPECT_GT(l->grid()->height(), 0);
    dxtest::shoot(l, QString("%1-%2").arg(c.list, size));
    dx::closeAllWindows();
    settle();
  }
}

TEST(PayCodesOnALaptop, TheWindowsAsShown) {
  const QSize laptop(1366, 768);
  if (dxtest::testScreenSize() == laptop) GTEST_SKIP() << "this program runs on the laptop's screen already";
  QString output;
  EXPECT_TRUE(dxtest::runOnScreen(laptop, "PayCodesListsTest.TheWindowsAsShown", &output)) << output.toStdString();
}

}  // namespace pay_codes_test
