// The chart of accounts: entry window, list window, picker answers, print.
#include <QCheckBox>
#include <QRadioButton>
#include <QTableView>

#include "codelists_fixture.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;

namespace kplan_test {

class KplanTest : public codelists_test::CodeListsTest {
 protected:
  static void addAccount(const QString& konto, const QString& opis, bool knizi = true) {
    sql("INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi) VALUES (?, ?, ?, ?)",
        {konto, opis, opis.left(20), knizi ? -1 : 0});
  }
};

TEST_F(KplanTest, NewAccountTakesItsNameFromTheDescription) {
  EntryWindow* w = entry("frmKplan");
  EXPECT_EQ(w->windowTitle(), "Konten (smetkoven) plan");
  QLineEdit* konto = w->textBox("kplKonto");
  EXPECT_TRUE(konto->hasFocus());
  QTest::keyClicks(konto, "10a2 0");  // a letter beeps; a space is taken
  EXPECT_EQ(box(w, "kplKonto"), "102 0");
  EXPECT_EQ(msgs.beeps, 1);
  konto->clear();
  QTest::keyClicks(konto, "10200");
  QTest::keyClick(konto, Qt::Key_Return);
  EXPECT_TRUE(w->textBox("kplOpis")->hasFocus());
  const QString opis = "Smetka vo denari kaj bankata X";  // 30 characters
  QTest::keyClicks(w->textBox("kplOpis"), opis);
  QTest::keyClick(w->textBox("kplOpis"), Qt::Key_Return);
  EXPECT_TRUE(w->textBox("kplNaziv")->hasFocus());
  EXPECT_EQ(box(w, "kplNaziv"), opis.left(20));
  w->checkBox("kplKnizi")->setChecked(true);
  w->checkBox("kplDevizno")->setChecked(true);
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT kplKonto || '|' || kplOpis || '|' || kplNaziv || '|' || kplKnizi || kplPartner || "
                   "kplPatnik || kplDevizno || kplProf FROM dKplan"),
            QStringList{"10200|" + opis + "|" + opis.left(20) + "|-100-10"});
  EXPECT_EQ(dx::cyr::caption(w->button("cmdIzlez")), "Izlezi");
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(KplanTest, DescriptionBoxTestsTheAccount) {
  addAccount("10200", "Banka");
  EntryWindow* w = entry("frmKplan");
  QLineEdit* opis = w->textBox("kplOpis");
  // No account: refused in either state.
  for (bool browse : {false, true}) {
    if (browse) click(w, "cmdIzlez");
    setBox(w, "kplKonto", browse ? " " : "");
    msgs.clear();
    opis->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(msgs.texts(), QStringList{"Molam vnesete KONTO"});
    EXPECT_TRUE(w->textBox("kplKonto")->hasFocus());
  }
  // An account that exists, in add mode.
  click(w, "cmdNov");
  setBox(w, "kplKonto", "10200");
  msgs.clear();
  opis->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Toa konto e veke vneseno");
  EXPECT_EQ(msgs.shown[0].title, "kplKonto = '10200'");
  EXPECT_EQ(msgs.shown[0].icon, dx::MsgIcon::Information);
  // A new account: the description typed before is dropped on every visit.
  setBox(w, "kplKonto", "10300");
  opis->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(opis, "prv opis");
  w->textBox("kplKonto")->setFocus(Qt::TabFocusReason);
  opis->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(box(w, "kplOpis"), "");
  // In browse state leaving the description overwrites the name.
  click(w, "cmdIzlez");
  EXPECT_EQ(box(w, "kplNaziv"), "Banka");
  opis->setFocus(Qt::TabFocusReason);
  static_cast<dx::CyrLineEdit*>(opis)->setValue("Banka vo stranstvo, devizna smetka");
  w->textBox("kplNaziv")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(box(w, "kplNaziv"), "Banka vo stranstvo, ");
}

// Keys compare and are stored without their trailing blanks: "74001 " is the
// account 74001, a key an earlier build stored with blanks is found by its
// code, and a new key typed with blanks is stored without them.
TEST_F(KplanTest, TrailingBlanksAreNoPartOfTheKey) {
  addAccount("74001", "Prihodi");
  addAccount("74003 ", "Staro konto");  // as an earlier build stored it
  EntryWindow* w = entry("frmKplan");
  QLineEdit* opis = w->textBox("kplOpis");
  for (const char* typed : {"74001 ", "74001", "74003", "74003  "}) {
    SCOPED_TRACE(typed);
    setBox(w, "kplKonto", typed);
    msgs.clear();
    opis->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Toa konto e veke vneseno");
    EXPECT_EQ(msgs.shown[0].title, QString("kplKonto = '%1'").arg(QString(typed).trimmed()));
    EXPECT_TRUE(w->textBox("kplKonto")->hasFocus());
  }
  setBox(w, "kplKonto", "74002  ");
  msgs.clear();
  opis->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(opis, "Drugi prihodi");
  QTest::keyClick(opis, Qt::Key_Return);
  click(w, "cmdSnimi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(column("SELECT '[' || kplKonto || ']' FROM dKplan ORDER BY kplKonto"),
            (QStringList{"[74001]", "[74002]", "[74003 ]"}));
}

// A new account whose key another station stored after the key was tested:
// the save is refused in the key test's words, and the window keeps what
// was typed (the key box to change), not the first account of the list.
TEST_F(KplanTest, AKeyAnotherStationTookMeanwhileKeepsWhatWasTyped) {
  addAccount("02", "Osnovni sredstva");
  EntryWindow* w = entry("frmKplan");
  click(w, "cmdNov");
  setBox(w, "kplKonto", "10300");
  QLineEdit* opis = w->textBox("kplOpis");
  opis->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  QTest::keyClicks(opis, "Nova smetka");
  QTest::keyClick(opis, Qt::Key_Return);
  ASSERT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  dx::exec(anotherStation(), "INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi) VALUES ('10300', 'Tuka', 'Tuka', -1)");
  click(w, "cmdSnimi");
  EXPECT_EQ(msgs.texts(), QStringList{"Toa konto e veke vneseno"});
  EXPECT_EQ(box(w, "kplKonto"), "10300");
  EXPECT_EQ(box(w, "kplOpis"), "Nova smetka");
  EXPECT_EQ(w->logic().state(), dx::codelist::State::Entry);
  EXPECT_EQ(column("SELECT kplOpis FROM dKplan WHERE kplKonto = '10300'"), QStringList{"Tuka"});
  // Another key, and the same save writes what was typed.
  setBox(w, "kplKonto", "10400");
  msgs.clear();
  click(w, "cmdSnimi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(column("SELECT kplOpis FROM dKplan WHERE kplKonto = '10400'"), QStringList{"Nova smetka"});
}

TEST_F(KplanTest, SearchNavigationAndDelete) {
  EntryWindow* w = entry("frmKplan");
  msgs.inputs = {QString("100")};
  click(w, "cmdIzlez");
  click(w, "cmdBaraj");
  EXPECT_EQ(msgs.texts(), QStringList{"Kontniot plaen e PRAZEN"});
  EXPECT_EQ(msgs.prompts.back(), "Vnesi go kontoto sto go baras:");
  dx::closeAllWindows();

  for (const char* k : {"210", "100", "10"}) addAccount(k, QString("konto %1").arg(k));
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto) VALUES ('TF', 1, 1, '100')");
  w = entry("frmKplan");
  click(w, "cmdIzlez");
  EXPECT_EQ(box(w, "kplKonto"), "10");  // account-number order
  msgs.clear();
  msgs.inputs = {QString("999")};
  click(w, "cmdNared");
  click(w, "cmdBaraj");
  EXPECT_EQ(msgs.texts(), QStringList{"Takvo konto ne e vneseno vo kontniot plan !!!"});
  EXPECT_EQ(box(w, "kplKonto"), "10");
  // Deleting an account that journal lines use succeeds; they keep it.
  click(w, "cmdKraen");
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts(), QStringList{"Dali sakate da go izbrisete prikazanoto konto ?"});
  EXPECT_EQ(box(w, "kplKonto"), "100");  // the row before the last
  click(w, "cmdBrisi");
  EXPECT_EQ(box(w, "kplKonto"), "10");
  EXPECT_EQ(column("SELECT nalKonto FROM dNalog"), QStringList{"100"});
  click(w, "cmdBrisi");
  EXPECT_EQ(box(w, "kplKonto"), "");  // the only row: the boxes are emptied
}

TEST_F(KplanTest, ClosingHandsANewAccountToTheJournal) {
  struct Case {
    const char* name;
    bool add;
  };
  for (const Case& c : {Case{"added", true}, Case{"nothing added", false}}) {
    SCOPED_TRACE(c.name);
    QWidget* nalog = asker("frmNalog", {"txtKonto", "txtImeKonto", "txtPartner"});
    firma().caller(Caller::Nalog) = 1;
    EntryWindow* w = entry("frmKplan");
    if (c.add) {
      setBox(w, "kplKonto", "22000");
      setBox(w, "kplOpis", "Dobavuvaci vo zemjata");
      setBox(w, "kplNaziv", "Dobavuvaci");
      click(w, "cmdSnimi");
    } else {
      click(w, "cmdIzlez");
    }
    click(w, "cmdIzlez");
    QApplication::processEvents();
    EXPECT_EQ(dx::findWindow("frmKplan"), nullptr);
    EXPECT_EQ(value(nalog, "txtKonto"), c.add ? "22000" : "");
    EXPECT_EQ(value(nalog, "txtImeKonto"), c.add ? "Dobavuvaci vo zemjata" : "");
    EXPECT_EQ(firma().caller(Caller::Nalog), 0);
    EXPECT_EQ(firma().caller(Caller::Kartica), 8);
    EXPECT_TRUE(QTest::qWaitForWindowActive(nalog));
    EXPECT_TRUE(focused(nalog, "txtKonto"));
    dx::closeAllWindows();
    firma().caller(Caller::Kartica) = 0;
  }
  // The invoice books: the code back to 0, the marker, the focus.
  for (auto [code, book] : {std::pair{10, "frmKniga"}, {20, "frmKnigaQelvan"}}) {
    QWidget* kniga = asker(book, {"txtKontoVk", "txtIznosVk"});
    firma().caller(Caller::Opsto) = code;
    EntryWindow* w = entry("frmKplan");
    click(w, "cmdIzlez");
    click(w, "cmdIzlez");
    EXPECT_EQ(firma().caller(Caller::Opsto), 0) << book;
    EXPECT_EQ(firma().caller(Caller::Kartica), 8) << book;
    EXPECT_TRUE(QTest::qWaitForWindowActive(kniga));
    EXPECT_TRUE(focused(kniga, "txtKontoVk")) << book;
    dx::closeAllWindows();
  }
}

TEST_F(KplanTest, ListFiltersAndOrders) {
  addAccount("210", "Kupuvaci", false);
  addAccount("10200", "Zirosmetka kaj bankata");
  addAccount("100", "Banka");
  addAccount("10", "Paricni sredstva", false);
  ListWindow* l = list("frmKplan1");
  EXPECT_EQ(l->windowTitle(), "Pregled na konten plan");
  // On opening every account is listed, though the posting filter is shown.
  EXPECT_TRUE(l->findChild<QRadioButton*>("optKnizenje")->isChecked());
  EXPECT_TRUE(l->findChild<QRadioButton*>("optPoKonto")->isChecked());
  EXPECT_EQ(gridColumn(l), (QStringList{"10", "100", "10200", "210"}));
  EXPECT_EQ(gridColumn(l, 2), (QStringList{"Ne", "Da", "Da", "Ne"}));
  EXPECT_EQ(l->model()->headerData(1, Qt::Horizontal).toString(), dx::cyr::toDisplay("dolg opis"));
  click(l, "cmdIzvrsi");
  EXPECT_EQ(gridColumn(l), (QStringList{"100", "10200"}));

  msgs.inputs = {QString("10")};
  l->findChild<QRadioButton*>("optKonPocB")->click();
  EXPECT_EQ(msgs.prompts.back(), "Vnesi pocetni broevi od kontoto:");
  EXPECT_EQ(gridColumn(l), (QStringList{"10", "100", "10200"}));
  EXPECT_TRUE(l->grid()->hasFocus());
  msgs.inputs = {QString("BAN")};
  l->findChild<QRadioButton*>("optNazPocb")->click();
  EXPECT_EQ(msgs.prompts.back(), "Vnesi bukvi sodrzani vo opisot na kontoto:");
  EXPECT_EQ(gridColumn(l), (QStringList{"100", "10200"}));
  msgs.inputs = {QString("ban")};
  l->findChild<QRadioButton*>("optPoNaziv")->click();  // by the description
  EXPECT_EQ(gridColumn(l), (QStringList{"100", "10200"}));
  msgs.inputs = {std::nullopt};
  click(l, "cmdIzvrsi");
  EXPECT_EQ(gridColumn(l), (QStringList{"100", "210", "10", "10200"}));
}

TEST_F(KplanTest, PrintFollowsTheOptions) {
  addAccount("210", "Kupuvaci", false);
  addAccount("10200", "Zirosmetka");
  addAccount("100", "Banka");
  ListWindow* l = list("frmKplan1");
  struct Case {
    const char* option;
    std::optional<QString> typed;
    QString sort, formula;
    QStringList accounts;
  };
  const Case cases[] = {
      {"optSiteKonta", {}, "+{Dkplan.kplKonto}", "", {"100", "10200", "210"}},
      {"optKonPocB", QString("10"), "+{Dkplan.kplKonto}", "{Dkplan.kplKonto} like '10*'", {"100", "10200"}},
      {"optKonPocB", std::nullopt, "+{Dkplan.kplKonto}", "", {"100", "10200", "210"}},
      {"optNazPocb", QString("o'"), "+{Dkplan.kplKonto}", "{Dkplan.kplOpis} like '*o''*'", {}},
      {"optKnizenje", {}, "", "", {"100", "10200", "210"}},  // the template's own order and rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    msgs.inputs = {c.typed};
    QRadioButton* option = l->findChild<QRadioButton*>(c.option);
    if (option->isChecked()) click(l, "cmdIzvrsi");
    else option->click();
    runs.clear();
    click(l, "cmdPecati");
    ASSERT_EQ(runs.size(), 1u) << msgs.lastText().toStdString();
    const dx::report::ReportRun& r = runs[0];
    EXPECT_EQ(r.templateFile, "j:\\sifrarnici\\crKplan.rpt");
    EXPECT_EQ(r.windowTitle, "proba.db");
    EXPECT_EQ(r.dataFiles[0], firma().PatekaFirma);
    EXPECT_EQ(r.sortFields[0], c.sort);
    EXPECT_EQ(r.selectionFormula, c.formula);
    QStringList printed;
    for (const QStringList& row : r.rows()) printed << row.value(0);
    EXPECT_EQ(printed, c.accounts);
  }
  EXPECT_EQ(dx::scalar(dx::bazaNaslov(), "SELECT firma FROM Naslov").toString(), "proba");
}

TEST_F(KplanTest, PickAnswersTheAskingWindows) {
  addAccount("10200", "Zirosmetka kaj bankata Stopanska");
  sql("UPDATE dKplan SET kplNaziv = 'Ziro Stopanska'");
  struct Case {
    const char* name;
    std::vector<std::pair<Caller, int>> codes;
    QString window;
    QStringList controls;
    std::vector<std::pair<QString, QString>> expected;  // control, value
    QString focus;                                      // empty: not moved there
  };
  const QString opis = "Zirosmetka kaj bankata Stopanska", naziv = "Ziro Stopanska";
  const Case cases[] = {
      {"journal", {{Caller::Nalog, 1}}, "frmNalog", {"txtKonto", "txtImeKonto", "txtPartner"},
       {{"txtKonto", "10200"}, {"txtImeKonto", naziv}}, "txtKonto"},
      {"book line 3", {{Caller::Opsto, 13}}, "frmKniga", {"txtKonto3", "txtZabeleska", "lblKonto3", "txtIznos3"},
       {{"txtKonto3", "10200"}, {"txtZabeleska", opis}, {"lblKonto3", opis}}, "txtIznos3"},
      {"cash kinds", {{Caller::Opsto, 100}}, "frmVidDokBlag", {"txtKonto", "lblKonto"},
       {{"txtKonto", "10200"}, {"lblKonto", ""}}, ""},
      {"ledger class", {{Caller::Kartica, 77}}, "frmGlKniga", {"txtKlasa"}, {{"txtKlasa", "10200"}}, ""},
      {"asset cost account", {{Caller::OsnSr, 6}}, "frmOsnSr", {"txtPolisa", "lblKontoTrosok", "txtNomen"},
       {{"txtPolisa", "10200"}, {"lblKontoTrosok", naziv}}, "txtNomen"},
      {"unit card summary", {{Caller::Kartica, 4}}, "frmSpecKartPatnik", {"txtKonto", "lblImeKonto"},
       {{"txtKonto", "10200"}, {"lblImeKonto", naziv}}, ""},
      // The journal replaces a pending card request by its marker.
      {"journal before card", {{Caller::Nalog, 1}, {Caller::Kartica, 1}}, "frmFinKartica",
       {"txtKonto", "lblImeKonto"}, {{"txtKonto", ""}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* asking = asker(c.window, c.controls);
    if (QString(c.name) == "journal before card") asker("frmNalog", {"txtKonto", "txtImeKonto"});
    for (auto [code, v] : c.codes) firma().caller(code) = static_cast<std::uint8_t>(v);
    ListWindow* l = list("frmKplan1");
    pickRow(l, 0);
    QApplication::processEvents();
    EXPECT_EQ(dx::findWindow("frmKplan1"), nullptr);
    for (const auto& [control, expected] : c.expected) EXPECT_EQ(value(asking, control), expected) << control.toStdString();
    for (auto [code, v] : c.codes)
      if (code != Caller::Kartica) EXPECT_EQ(firma().caller(code), 0);
    if (!c.focus.isEmpty()) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(asking));
      EXPECT_TRUE(focused(asking, c.focus));
    }
    dx::closeAllWindows();
    dx::resetCallers({Caller::Nalog, Caller::Kartica, Caller::Opsto, Caller::OsnSr});
  }
  // Two requests on different codes are both answered.
  QWidget* ios = asker("frmIOS", {"txtKonto", "lblImeKonto"});
  QWidget* pregled = asker("frmOsnPregled", {"txtKonto", "lblKonto"});
  firma().caller(Caller::IOS) = 1;
  firma().caller(Caller::OsnSr) = 4;
  pickRow(list("frmKplan1"), 0);
  EXPECT_EQ(value(ios, "lblImeKonto"), naziv);
  EXPECT_EQ(value(pregled, "txtKonto"), "10200");
  EXPECT_EQ(dx::codelists::kplanAnswers().entries.size(), 36u);
}

}  // namespace kplan_test
