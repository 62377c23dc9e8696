// Article groups and VAT tariffs: their entry windows, list windows,
// printouts and answers.
#include <QRadioButton>

#include "articles_fixture.h"
#include "codelists/core/articles.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;

namespace grupa_tarifa_test {

class GrupaTarifaTest : public articles_test::ArticlesTest {
 protected:
  QStringList prompts() const { return QStringList(msgs.prompts.begin(), msgs.prompts.end()); }
  static QVariant naslov(const QString& column) {
    return dx::scalar(dx::bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(column));
  }
};

TEST_F(GrupaTarifaTest, GroupEntryWindow) {
  addGroup(5, "Pijalaci");
  EntryWindow* w = entry("frmGrupa");
  EXPECT_EQ(w->windowTitle(), "Grupi na artikli");
  EXPECT_EQ(box(w, "gruKluc"), "");
  EXPECT_TRUE(w->logic().addMode());
  QTest::keyClicks(w->textBox("gruKluc"), "12a,");
  EXPECT_EQ(box(w, "gruKluc"), "12");
  EXPECT_EQ(msgs.beeps, 2);

  // The number test when the name box is entered.
  struct Case {
    const char* key;
    QString message, title;
    const char* focus;
  };
  const Case cases[] = {
      {"", "Molam vnesete sifra na grupata", "Dumarix", "txtKluc"},
      {"5", "Taa GRUPA ARTIKLI e veke VNESENA !!!", "DUPLA GRUPA ARTIKLI !!!", "txtKluc"},
      {"7", "", "", "txtNaziv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    setBox(w, "gruKluc", c.key);
    setBox(w, "gruOpis", "staro");
    msgs.clear();
    enter(w, "gruKluc");
    enter(w, "gruOpis");
    EXPECT_EQ(msgs.lastText(), c.message);
    if (!c.message.isEmpty()) EXPECT_EQ(msgs.shown.back().title, c.title);
    EXPECT_TRUE(w->findChild<QWidget*>(c.focus)->hasFocus());
    if (!c.message.isEmpty()) continue;
    EXPECT_EQ(box(w, "gruOpis"), "");  // a free number empties the name
  }
  // No name: nothing written, browse state.
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT count(*) FROM dGrupa"), QStringList{"1"});
  EXPECT_EQ(w->logic().state(), dx::codelist::State::Browse);
  click(w, "cmdNov");
  setBox(w, "gruKluc", "7");
  setBox(w, "gruOpis", "Slatki");
  click(w, "cmdSnimi");
  // In browse state a save renames the shown group; its number stays.
  setBox(w, "gruKluc", "8");
  setBox(w, "gruOpis", "Bonboni");
  click(w, "cmdSnimi");
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT gruKluc, gruOpis FROM dGrupa ORDER BY gruKluc", "="),
            (QStringList{"5=Pijalaci", "7=Bonboni"}));
  // The empty-number test holds in browse state too.
  msgs.clear();
  setBox(w, "gruKluc", "");
  enter(w, "gruOpis");
  EXPECT_EQ(msgs.lastText(), "Molam vnesete sifra na grupata");
}

TEST_F(GrupaTarifaTest, SearchOnlyBetweenOneAnd998) {
  struct Search {
    const char* window;
    const char* keyColumn;
    const char* emptyText;
    const char* notFound;
  };
  const Search lists[] = {
      {"frmGrupa", "gruKluc", "Sifrarnikot na Grupi na artikli e PRAZEN", "Takva sifra na grupa na artikli ne e vnesena !!!"},
      {"frmTarifa", "danKluc", "Sifrarnikot na Tarifi za ddv e PRAZEN", "Takva sifra na tarifa za DDV ne e vnesena !!!"},
  };
  for (const Search& s : lists) {
    SCOPED_TRACE(s.window);
    sql("DELETE FROM dGrupa");
    sql("DELETE FROM dDanok");
    EntryWindow* w = entry(s.window);
    msgs.clear();
    msgs.inputs = {QString("5")};
    click(w, "cmdBaraj");
    EXPECT_EQ(msgs.lastText(), s.emptyText);
    addGroup(998, "Posledna");
    addGroup(3, "Treta");
    addTariff(998, "Posledna", 0);
    addTariff(3, "Treta", 5);
    dx::closeAllWindows();
    w = entry(s.window);
    for (const char* quiet : {"999", "1000", "0", "-1", "a", ""}) {
      msgs.clear();
      msgs.inputs = {QString(quiet)};
      click(w, "cmdBaraj");
      EXPECT_TRUE(msgs.shown.empty()) << quiet;
    }
    msgs.inputs = {QString("998")};
    click(w, "cmdBaraj");
    EXPECT_EQ(box(w, s.keyColumn), "998");
    msgs.inputs = {QString("4")};
    click(w, "cmdBaraj");
    EXPECT_EQ(msgs.lastText(), s.notFound);
    dx::closeAllWindows();
  }
}

TEST_F(GrupaTarifaTest, WritesNeedTheCodeListLevels) {
  const dx::codelist::Rights rights;
  for (const auto& [window, keyCol, nameCol, table] :
       {std::tuple{"frmGrupa", "gruKluc", "gruOpis", "dGrupa"}, std::tuple{"frmTarifa", "danKluc", "danOpis", "dDanok"}}) {
    SCOPED_TRACE(window);
    setRights(1, 4);
    EntryWindow* w = entry(window);
    setBox(w, keyCol, "5");
    setBox(w, nameCol, "opis");
    msgs.clear();
    click(w, "cmdSnimi");
    EXPECT_EQ(msgs.texts(), QStringList{rights.insertRefused});
    setRights(2, 4);
    click(w, "cmdSnimi");
    EXPECT_EQ(column(QString("SELECT count(*) FROM %1").arg(table)), QStringList{"1"});
    setBox(w, nameCol, "izmena");
    msgs.clear();
    click(w, "cmdSnimi");
    EXPECT_EQ(msgs.texts(), QStringList{rights.updateRefused});
    setRights(3, 4);
    msgs.clear();
    click(w, "cmdBrisi");
    EXPECT_EQ(msgs.texts(), QStringList{rights.removeRefused});
    setRights(4, 0);
    msgs.clear();
    msgs.answers = {dx::MsgAnswer::Yes};
    click(w, "cmdBrisi");
    EXPECT_EQ(column(QString("SELECT count(*) FROM %1").arg(table)), QStringList{"0"});
    dx::closeAllWindows();
  }
}

TEST_F(GrupaTarifaTest, TariffEntryWindow) {
  EntryWindow* w = entry("frmTarifa");
  EXPECT_EQ(w->windowTitle(), "Tarifi za DDV");
  // An empty table: no look-up, the boxes stay.
  setBox(w, "danKluc", "1");
  setBox(w, "danOpis", "Op{ta");
  enter(w, "danOpis");
  EXPECT_EQ(box(w, "danOpis"), "Op{ta");
  EXPECT_EQ(box(w, "danProcent"), "");
  QTest::keyClicks(w->textBox("danProcent"), "18,5");
  EXPECT_EQ(box(w, "danProcent"), "18.5");
  setBox(w, "danProcLokal", "1.2.3");
  click(w, "cmdSnimi");
  EXPECT_EQ(msgs.lastText(), "Vnesete broj vo poleto \"Danok za lokalna samouprava\" !!!");
  EXPECT_EQ(box(w, "danProcLokal"), "1.2.3");
  EXPECT_TRUE(w->logic().addMode());
  setBox(w, "danProcLokal", "");
  click(w, "cmdSnimi");
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT danKluc, danOpis, danProcent, danProcLokal FROM dDanok", "="),
            QStringList{"1=Op{ta=18.5=0"});

  struct Case {
    const char* key;
    QString message;
    QString opis, rate;
  };
  const Case cases[] = {
      {"1", "Taa tarifa za DDV e veke VNESENA !!!", "x", "9"},
      {"4", "", "", "0"},  // free: the description empties, the rates become 0
      {"", "", "x", "9"},  // no index: no test
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    click(w, "cmdNov");
    setBox(w, "danKluc", c.key);
    setBox(w, "danOpis", "x");
    setBox(w, "danProcent", "9");
    msgs.clear();
    enter(w, "danKluc");
    enter(w, "danOpis");
    EXPECT_EQ(msgs.lastText(), c.message);
    if (!c.message.isEmpty()) EXPECT_EQ(msgs.shown.back().title, "DUPLA TARIFA ZA DDV !!!");
    EXPECT_EQ(box(w, "danOpis"), c.opis);
    EXPECT_EQ(box(w, "danProcent"), c.rate);
    click(w, "cmdIzlez");
  }
  // Browse: the rate of the shown tariff changes, its index stays.
  click(w, "cmdPrv");
  setBox(w, "danKluc", "9");
  setBox(w, "danProcent", "5");
  click(w, "cmdSnimi");
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT danKluc, danProcent FROM dDanok", "="), QStringList{"1=5"});
}

// A click into a box selects its text, as Enter and Tab do: a rate that
// shows 0 becomes what is typed after the click (5, not 50), and a full
// name box takes the name typed after the click.
TEST_F(GrupaTarifaTest, AClickIntoABoxSelectsItsText) {
  addTariff(1, QString(30, 'x'), 0);
  EntryWindow* w = entry("frmTarifa");
  if (w->logic().addMode()) click(w, "cmdIzlez");  // the entry given up: the stored tariffs
  click(w, "cmdPrv");
  ASSERT_EQ(box(w, "danOpis"), QString(30, 'x'));
  ASSERT_EQ(box(w, "danProcent"), "0");
  struct Click {
    const char* column;
    QString typed;
  };
  const Click clicks[] = {{"danOpis", "Povlastena"}, {"danProcent", "5"}};
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.column);
    QLineEdit* b = w->textBox(c.column);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    QApplication::processEvents();
    ASSERT_TRUE(b->hasFocus());
    QTest::keyClicks(b, c.typed);
    EXPECT_EQ(box(w, c.column), c.typed);
  }
  click(w, "cmdSnimi");
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT danKluc, danOpis, danProcent FROM dDanok", "="),
            QStringList{"1=Povlastena=5"});
}

TEST_F(GrupaTarifaTest, ListsFilterAndPrintTheLettersAsAParameter) {
  addGroup(1, "Mle~ni");
  addGroup(2, "mleko i sirewe");
  addGroup(3, "Leb");
  addGroup(4, "O'Neil");
  sql("INSERT INTO dGrupa (gruKluc) VALUES (5)");
  addTariff(1, "Op{ta", 18);
  addTariff(2, "povlastena", 5);
  addTariff(3, "Oslobodena", 0);
  struct Case {
    const char* window;
    const char* order;
    std::optional<QString> letters;
    QString prompt;
    QStringList shown;
    QString sort;
    QString formula;
  };
  const Case cases[] = {
      {"frmGrupa1", "optSifra", QString("mle"), "Vnesi pocetni bukvi od imeto na grupata:", {"1", "2"},
       "+{Dgrupa.grukluc}", "left({Dgrupa.gruopis}, 3) = left({Naslov.Tekst1}, 3)"},
      {"frmGrupa1", "optIme", QString("o'"), "Vnesi pocetni bukvi od imeto na grupata:", {"4"}, "+{Dgrupa.gruopis}",
       "left({Dgrupa.gruopis}, 2) = left({Naslov.Tekst1}, 2)"},
      {"frmGrupa1", "optIme", std::nullopt, "Vnesi pocetni bukvi od imeto na grupata:", {"3", "2", "1", "4"},
       "+{Dgrupa.gruopis}", ""},
      {"frmTarifa1", "optSifra", QString("O"), "Vnesi pocetni bukvi od imeto na tarifata:", {"1", "3"},
       "+{Ddanok.dankluc}", "left({Ddanok.danOpis}, 1) = left({Naslov.Tekst1}, 1)"},
      {"frmTarifa1", "optNaziv", QString("p"), "Vnesi pocetni bukvi od opisot na tarifata:", {"2"},
       "+{Ddanok.danOpis}", "left({Ddanok.danOpis}, 1) = left({Naslov.Tekst1}, 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.order);
    ListWindow* l = list(c.window);
    l->findChild<QRadioButton*>(c.order)->click();
    msgs.prompts.clear();
    msgs.inputs = {c.letters};
    l->findChild<QRadioButton*>("optPocBuk")->click();
    EXPECT_EQ(prompts(), QStringList{c.prompt});
    EXPECT_EQ(gridColumn(l), c.shown);
    runs.clear();
    click(l, "cmdPecati");
    ASSERT_EQ(runs.size(), 1u) << msgs.lastText().toStdString();
    EXPECT_EQ(runs[0].sortFields[0], c.sort);
    EXPECT_EQ(runs[0].selectionFormula, c.formula);
    EXPECT_EQ(runs[0].windowTitle, "proba.db");
    EXPECT_EQ(naslov("firma").toString(), "proba");
    EXPECT_EQ(naslov("Tekst1").toString(), c.letters.value_or(QString()) + "*");
    QStringList printed;
    for (const QStringList& row : runs[0].rows()) printed << row.value(0);
    if (!c.formula.isEmpty()) EXPECT_EQ(printed, c.shown);
    dx::closeAllWindows();
  }
  ListWindow* t = list("frmTarifa1");
  EXPECT_EQ(t->model()->data(t->model()->index(0, 2)).toString(), "18.00");
  EXPECT_EQ(t->windowTitle(), "Pregled na tarifi za DDV");
}

// The rows of the group list's answers: caller, value, window, number box,
// name label ("" none), focus ("" unchanged).
struct GroupRow {
  Caller caller;
  int value;
  const char* window;
  const char* box;
  const char* label;
  const char* focus;
};
const GroupRow kGroupRows[] = {
    {Caller::FaktPreglMat, 1, "frmFaktPreglMat", "txtGrupa1", "", "txtGrupa2"},
    {Caller::FaktPreglMat, 2, "frmFaktPreglMat", "txtGrupa2", "", "txtDatPoc"},
    {Caller::FaktPreglMat, 3, "frmUgoProdazbaPregl", "txtGrupa1", "", "txtGrupa2"},
    {Caller::FaktPreglMat, 4, "frmUgoProdazbaPregl", "txtGrupa2", "", "txtDatPoc"},
    {Caller::PriemPreglMat, 1, "frmPriemPreglMat", "txtGrupa1", "", ""},
    {Caller::PriemPreglMat, 2, "frmPriemPreglMat", "txtGrupa2", "", ""},
    {Caller::Izvestaj, 1, "frmLagerLista", "txtGrupa1", "", ""},
    {Caller::Izvestaj, 2, "frmLagerLista", "txtGrupa2", "", ""},
    {Caller::Izvestaj, 3, "frmPoVidDokument", "txtGrupa2", "", "cmdPregled"},
    {Caller::Izvestaj, 4, "frmPoVidDokument", "txtGrupa1", "", "txtGrupa2"},
    {Caller::Izvestaj, 5, "frmLagerKons", "txtGrupa1", "", ""},
    {Caller::Izvestaj, 6, "frmLagerKons", "txtGrupa2", "", ""},
    {Caller::Izvestaj, 9, "frmPopis", "txtGrupa1", "lblGrupa1", "txtGrupa2"},
    {Caller::Izvestaj, 10, "frmPopis", "txtGrupa2", "lblGrupa2", "cmdPregled"},
    {Caller::Izvestaj, 11, "frmLagerListaProd", "txtGrupa1", "", ""},
    {Caller::Izvestaj, 12, "frmLagerListaProd", "txtGrupa2", "", ""},
    {Caller::Izvestaj, 87, "frmProdPoGrupa", "txtGrupa1", "", "txtGrupa2"},
    {Caller::Izvestaj, 88, "frmProdPoGrupa", "txtGrupa2", "", "txtSifDob"},
    {Caller::Izvestaj, 89, "frmProdPoArtikli", "txtGrupa1", "", "txtGrupa2"},
    {Caller::Izvestaj, 90, "frmProdPoArtikli", "txtGrupa2", "", "txtSifDob"},
    {Caller::Izvestaj, 92, "frmProdLanci", "txtGrupa1", "", "txtGrupa2"},
    {Caller::Izvestaj, 93, "frmProdLanci", "txtGrupa2", "", "cmdPregled"},
    {Caller::Izvestaj, 94, "frmProdArtikal", "txtGrupa2", "", "txtKupuvac"},
    {Caller::Izvestaj, 95, "frmProdArtikal", "txtGrupa1", "", "txtGrupa2"},
    {Caller::Izvestaj, 96, "frmProdKupuvac", "txtGrupa1", "", "txtGrupa2"},
    {Caller::Izvestaj, 97, "frmProdKupuvac", "txtGrupa2", "", "cmdPregled"},
    {Caller::Izvestaj, 98, "frmProdProfCentar", "txtGrupa2", "", "txtPatnik"},
    {Caller::Izvestaj, 99, "frmProdProfCentar", "txtGrupa1", "", "txtGrupa2"},
    {Caller::Izvestaj, 120, "frmProdLanciZbirno", "txtGrupa1", "", "txtGrupa2"},
    {Caller::Izvestaj, 121, "frmProdLanciZbirno", "txtGrupa2", "", "cmdPregled"},
    {Caller::Izvestaj, 101, "frmLagerMag", "txtGrupa1", "", ""},
    {Caller::Izvestaj, 102, "frmLagerMag", "txtGrupa2", "", ""},
    {Caller::Izvestaj, 105, "frmNabavkaInterval", "txtGrupa2", "", "txtDenovi"},
    {Caller::Izvestaj, 106, "frmNabavkaInterval", "txtGrupa1", "", "txtGrupa2"},
    {Caller::Izvestaj, 107, "frmNabavkaLZ", "txtGrupa2", "", "cmdPregled"},
    {Caller::Izvestaj, 108, "frmNabavkaLZ", "txtGrupa1", "", "txtGrupa2"},
    {Caller::Sifrarnik, 5, "frmArtikal", "txtGrupa", "txtGrupaIme", ""},
};

TEST_F(GrupaTarifaTest, EachCallerOfTheGroupListGetsTheGroup) {
  addGroup(3, "Leb");
  addGroup(7, "Pijalaci");
  const dx::AnswerTable table = dx::codelists::grupaAnswers();
  ASSERT_GE(table.entries.size(), std::size(kGroupRows));
  for (size_t i = 0; i < std::size(kGroupRows); ++i) {
    const GroupRow& x = kGroupRows[i];
    SCOPED_TRACE(std::string(x.window) + " " + std::to_string(x.value));
    const dx::PickAnswer& e = table.entries[i];
    EXPECT_EQ(e.caller, x.caller);
    EXPECT_EQ(e.value, x.value);
    EXPECT_EQ(e.window, x.window);
    EXPECT_EQ(e.focus, x.focus);
    if (QString(x.window) == "frmArtikal") continue;  // the article window's own test picks a group
    QStringList controls{x.box, "txtGrupa1", "txtGrupa2", "cmdPregled", "txtDatPoc", "txtSifDob", "txtKupuvac",
                         "txtPatnik", "txtDenovi"};
    if (*x.label) controls << x.label;
    controls.removeDuplicates();
    QWidget* w = asker(x.window, controls);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* l = dynamic_cast<ListWindow*>(dx::requestPick(x.caller, static_cast<std::uint8_t>(x.value), "frmGrupa1", w));
    ASSERT_NE(l, nullptr);
    pickRow(l, 1);
    EXPECT_EQ(dx::findWindow("frmGrupa1"), nullptr);
    EXPECT_EQ(value(w, x.box), "7");
    if (*x.label) EXPECT_EQ(value(w, x.label), "Pijalaci");
    EXPECT_EQ(firma().caller(x.caller), 0);
    if (*x.focus) EXPECT_TRUE(focused(w, x.focus));
    dx::closeAllWindows();
  }
}

// A window of another area sets values of another window's rows: the choice
// reaches the window that asked, into its own boxes; the window of the row
// gets nothing.
TEST_F(GrupaTarifaTest, SharedGroupCodesReachTheWindowThatAsked) {
  addGroup(3, "Leb");
  struct Case {
    Caller caller;
    int value;
    const char* asking;
    const char* other;
    const char* box;
  };
  const Case cases[] = {
      {Caller::PriemPreglMat, 1, "frmUgoPriemPregl", "frmPriemPreglMat", "txtGrupa1"},
      {Caller::PriemPreglMat, 2, "frmUgoPriemPregl", "frmPriemPreglMat", "txtGrupa2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.asking) + " " + std::to_string(c.value));
    QWidget* other = asker(c.other, {"txtGrupa1", "txtGrupa2", "cmdPregled"});
    QWidget* asking = asker(c.asking, {"txtGrupa1", "txtGrupa2"});
    auto* l = dynamic_cast<ListWindow*>(dx::requestPick(c.caller, static_cast<std::uint8_t>(c.value), "frmGrupa1", asking));
    ASSERT_NE(l, nullptr);
    l->pick();
    EXPECT_EQ(value(asking, c.box), "3");
    EXPECT_EQ(value(other, "txtGrupa1") + value(other, "txtGrupa2"), "");
    EXPECT_EQ(firma().caller(c.caller), 0);
    dx::closeAllWindows();
  }
}

TEST_F(GrupaTarifaTest, TariffListAnswersTheArticleWindowOnly) {
  addTariff(2, "Povlastena", 5);
  EntryWindow* art = entry("frmArtikal");
  click(art, "cmdTar1");
  auto* l = dynamic_cast<ListWindow*>(dx::findWindow("frmTarifa1"));
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(l));
  pickRow(l, 0);
  EXPECT_EQ(box(art, "artTarifa"), "2");
  EXPECT_EQ(box(art, "danProcent"), "5");
  EXPECT_EQ(box(art, "danOpis"), "Povlastena");
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 0);
  EXPECT_TRUE(QTest::qWaitForWindowActive(art));
  EXPECT_TRUE(art->textBox("artEdm")->hasFocus());
  dx::closeAllWindows();

  // From the tariff window's "Pregled", with no code: the pick only closes.
  EntryWindow* w = entry("frmTarifa");
  click(w, "cmdIzlez");
  click(w, "cmdVidi");
  l = dynamic_cast<ListWindow*>(dx::findWindow("frmTarifa1"));
  ASSERT_NE(l, nullptr);
  firma().caller(Caller::Sifrarnik) = 5;  // the group list's value: not the tariff list's
  l->pick();
  EXPECT_EQ(dx::findWindow("frmTarifa1"), nullptr);
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 5);
  // Closing the entry window closes its list.
  click(w, "cmdVidi");
  click(w, "cmdIzlez");
  EXPECT_EQ(dx::findWindow("frmTarifa1"), nullptr);
}

}  // namespace grupa_tarifa_test
