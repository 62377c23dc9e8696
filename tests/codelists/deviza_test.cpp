// The currencies: entry window, hand-back to the journal and the material
// receipt, list window, answers, print.
#include <QRadioButton>
#include <QTableView>

#include "codelists_fixture.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;

namespace deviza_test {

class DevizaTest : public codelists_test::CodeListsTest {
 protected:
  static void addCurrency(const QString& k, const QString& n) {
    sql("INSERT INTO dDevizi (devKluc, devNaziv) VALUES (?, ?)", {k, n});
  }
  static void newCurrency(EntryWindow* w, const QString& code, const QString& name) {
    click(w, "cmdNov");
    setBox(w, "devKluc", code);
    setBox(w, "devNaziv", name);
    click(w, "cmdSnimi");
  }
};

TEST_F(DevizaTest, EntryWindow) {
  addCurrency("USD", "Americanski dolar");
  EntryWindow* w = entry("frmDeviza");
  EXPECT_EQ(w->windowTitle(), "Devizi");
  QTest::keyClicks(w->textBox("devKluc"), "e1ur@x");  // a digit is refused; three at most
  EXPECT_EQ(box(w, "devKluc"), "EUR");
  EXPECT_EQ(msgs.beeps, 1);
  setBox(w, "devKluc", "USD");
  w->textBox("devNaziv")->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Taa DEVIZA e veke VNESENA !!!");
  EXPECT_EQ(msgs.shown[0].title, "DUPLA DEVIZA !!!");
  EXPECT_EQ(msgs.shown[0].icon, dx::MsgIcon::Question);
  EXPECT_TRUE(w->textBox("devKluc")->hasFocus());

  // Browse state: Enter in a box presses "Pregled"; a changed code is not saved.
  click(w, "cmdIzlez");
  QTest::keyClick(w->textBox("devNaziv"), Qt::Key_Return);
  EXPECT_NE(dx::findWindow("frmDeviza1"), nullptr);
  setBox(w, "devKluc", "XYZ");
  setBox(w, "devNaziv", "Dolar");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT devKluc || '=' || devNaziv FROM dDevizi"), QStringList{"USD=Dolar"});
  EXPECT_EQ(box(w, "devKluc"), "USD");

  // Deleting the last row shows the first row.
  newCurrency(w, "EUR", "Evro");
  newCurrency(w, "GBP", "Funta");
  click(w, "cmdKraen");
  click(w, "cmdBrisi");
  EXPECT_EQ(box(w, "devKluc"), "USD");
  EXPECT_EQ(column("SELECT devKluc FROM dDevizi ORDER BY rowid"), (QStringList{"USD", "EUR"}));
}

TEST_F(DevizaTest, ExitHandsTheSavedCurrencyBack) {
  struct Case {
    const char* name;
    std::vector<std::pair<QString, QString>> saves;  // code, name
    QString handed;
  };
  const Case cases[] = {
      {"one save", {{"EUR", "Evro"}}, "EUR"},
      {"two saves", {{"EUR", "Evro"}, {"CHF", "Frank"}}, "CHF"},
      {"no save", {}, ""},
      {"nothing written, nothing handed", {{"JPY", ""}}, ""},
      {"a save, then one that wrote nothing", {{"EUR", "Evro"}, {"JPY", ""}}, "EUR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM dDevizi");
    QWidget* nalog = asker("frmNalog", {"txtDeviza", "txtDevIznos"});
    firma().caller(Caller::Nalog) = 1;
    EntryWindow* w = entry("frmDeviza");
    for (const auto& [code, name] : c.saves) {
      if (w->logic().state() == dx::codelist::State::Browse) click(w, "cmdNov");
      setBox(w, "devKluc", code);
      setBox(w, "devNaziv", name);
      click(w, "cmdSnimi");
    }
    if (c.saves.empty()) click(w, "cmdIzlez");
    click(w, "cmdIzlez");
    EXPECT_EQ(dx::findWindow("frmDeviza"), nullptr);
    EXPECT_EQ(value(nalog, "txtDeviza"), c.handed);
    EXPECT_EQ(firma().caller(Caller::Nalog), 0);
    EXPECT_TRUE(QTest::qWaitForWindowActive(nalog));
    EXPECT_TRUE(focused(nalog, "txtDeviza"));
    dx::closeAllWindows();
  }
  // Both waiting: the journal takes the code; the receipt gets the focus only.
  QWidget* nalog = asker("frmNalog", {"txtDeviza"});
  QWidget* priem = asker("frmPriemMat", {"txtDeviza"});
  firma().caller(Caller::Nalog) = 1;
  firma().caller(Caller::Priem) = 1;
  EntryWindow* w = entry("frmDeviza");
  setBox(w, "devKluc", "MKD");
  setBox(w, "devNaziv", "Denar");
  click(w, "cmdSnimi");
  click(w, "cmdIzlez");
  EXPECT_EQ(value(nalog, "txtDeviza"), "MKD");
  EXPECT_EQ(value(priem, "txtDeviza"), "");
  EXPECT_EQ(firma().caller(Caller::Priem), 0);
  EXPECT_TRUE(QTest::qWaitForWindowActive(priem));
  dx::closeAllWindows();

  // A pick made meanwhile answers the journal; the exit then hands nothing back.
  nalog = asker("frmNalog", {"txtDeviza", "txtDevIznos"});
  firma().caller(Caller::Nalog) = 1;
  sql("DELETE FROM dDevizi WHERE devKluc = 'EUR'");  // saved anew below
  w = entry("frmDeviza");
  setBox(w, "devKluc", "EUR");
  setBox(w, "devNaziv", "Evro");
  click(w, "cmdSnimi");
  click(w, "cmdVidi");
  ListWindow* l = dynamic_cast<ListWindow*>(dx::findWindow("frmDeviza1"));
  ASSERT_NE(l, nullptr);
  pickRow(l, 1);  // EUR, MKD
  EXPECT_EQ(value(nalog, "txtDeviza"), "MKD");
  EXPECT_EQ(firma().caller(Caller::Kartica), 77);
  EXPECT_EQ(firma().caller(Caller::Nalog), 0);
  click(w, "cmdIzlez");
  EXPECT_EQ(value(nalog, "txtDeviza"), "MKD");
}

TEST_F(DevizaTest, ListKeepsLettersPerOrderAndPrints) {
  for (auto [k, n] : {std::pair{"USD", "Americanski dolar"}, {"AUD", "Avstraliski dolar"}, {"EUR", "Evro"},
                      {"O'X", "Proba"}})
    addCurrency(k, n);
  ListWindow* l = list("frmDeviza1");
  EXPECT_EQ(l->windowTitle(), "Pregled na devizi");
  EXPECT_EQ(gridColumn(l), (QStringList{"AUD", "EUR", "O'X", "USD"}));
  msgs.inputs = {QString("a")};
  l->findChild<QRadioButton*>("optNaziv")->click();  // no letters asked: all currencies
  l->findChild<QRadioButton*>("optPocBuk")->click();
  EXPECT_EQ(msgs.prompts.back(), "Vnesi pocetni bukvi od nazivot:");
  EXPECT_EQ(gridColumn(l), (QStringList{"USD", "AUD"}));
  runs.clear();
  click(l, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\sifrarnici\\crDevizi.rpt");
  EXPECT_EQ(runs[0].sortFields[0], "+{Ddevizi.devNaziv}");
  EXPECT_EQ(runs[0].selectionFormula, "{Ddevizi.devNaziv} like'a*'");
  EXPECT_EQ(runs[0].rows().size(), 2u);

  msgs.inputs = {QString("o'")};
  l->findChild<QRadioButton*>("optSifra")->click();  // asks for the code letters
  EXPECT_EQ(msgs.prompts.back(), "Vnesi pocetni bukvi od sifrata:");
  EXPECT_EQ(gridColumn(l), QStringList{"O'X"});
  runs.clear();
  click(l, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].selectionFormula, "{Ddevizi.devKluc} like'o''*'");
  EXPECT_EQ(runs[0].rows().size(), 1u);

  // Cancelled letters list every currency and print with the asterisk alone.
  msgs.inputs = {std::nullopt};
  click(l, "cmdIzvrsi");
  EXPECT_EQ(gridColumn(l).size(), 4);
  runs.clear();
  click(l, "cmdPecati");
  EXPECT_EQ(runs.at(0).selectionFormula, "{Ddevizi.devKluc} like'*'");
  EXPECT_EQ(runs.at(0).rows().size(), 4u);
}

TEST_F(DevizaTest, PickAnswers) {
  addCurrency("EUR", "Evro");
  QWidget* ios = asker("frmIOS", {"txtDeviza", "lblImeDeviza"});
  QWidget* priem = asker("frmPriemMat", {"txtDeviza", "txtKurs"});
  firma().caller(Caller::IOS) = 1;
  firma().caller(Caller::Priem) = 1;
  firma().caller(Caller::Kartica) = 5;  // a value the list does not answer
  pickRow(list("frmDeviza1"), 0);
  EXPECT_EQ(value(ios, "txtDeviza"), "EUR");
  EXPECT_EQ(value(ios, "lblImeDeviza"), "Evro");
  EXPECT_EQ(value(priem, "txtDeviza"), "EUR");
  EXPECT_TRUE(QTest::qWaitForWindowActive(priem));
  EXPECT_TRUE(focused(priem, "txtKurs"));
  EXPECT_EQ(firma().caller(Caller::IOS), 0);
  EXPECT_EQ(firma().caller(Caller::Priem), 0);
  EXPECT_EQ(firma().caller(Caller::Kartica), 5);
}

}  // namespace deviza_test
