// The four code lists of the payment orders as a user meets them: each
// entry window by its own texts and save rule, the key taken once, the
// rights, the lists with their letters taken literally on screen and on
// paper, and the picks into the payment-order window (a stand-in here),
// each written only for the caller codes its list answers.
#include "codelists_fixture.h"
#include "look.h"
#include "payments/core/codes.h"
#include "app/core/menu.h"
#include "payments/ui/payments_windows.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;
using dx::payments::CodeKind;

namespace {

class PaymentCodesTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payments::registerPaymentsWindows();
    setRights(4);
    firma().caller(Caller::Virman) = 0;
  }
  static void setRights(int level) {
    firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::payments::kRightsField)] = level;
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  }
  static void enterName(EntryWindow* w) {
    w->textBox(w->def().nameColumn)->setFocus(Qt::TabFocusReason);
    settle();
  }
  static int count(const QString& table) { return column("SELECT COUNT(*) FROM " + table).value(0).toInt(); }
  // The payment-order window as the lists see it.
  static QWidget* virman() {
    return asker("frmVirman", {"txtPP10Sifra", "lblPP10ImeSifra", "txtPP30Sifra", "lblPP30ImeSifra", "txtPP30Datum",
                               "txtPP40Sifra", "lblPP40ImeSifra", "txtPP50Uplat1", "txtPP50Uplat2", "txtPP50Uplat3",
                               "txtPP50Budzet1", "txtPP50Budzet2", "txtPP50Budzet3", "txtPP50Prihod1",
                               "txtPP50Datum", "cmdPecati"});
  }
};

struct EntryCase {
  const char* window;
  const char* caption;
  const char* table;
  const char* key;
  const char* description;
  const char* emptyKeyBecomes;
  const char* duplicate;
};

}  // namespace

TEST_F(PaymentCodesTest, EachEntryWindowSavesOnceRefusesATakenKeyAndEndsTheOrdersCode) {
  const EntryCase cases[] = {
      {"frmVirmanSifri", "Sifri za uplata", "dVirmanSifri", "220", "PLAKJAWE", "0", "Taa SIFRA e veke VNESENA !!!"},
      {"frmVirmanSmetki", "Pregled na Uplatni smetki", "dVirmanSmetki", "840-123-45678", "DANOK NA DOBIVKA", " ",
       "Taa UPLATNA SMETKAe veke VNESENA !!!"},
      {"frmVirmanPrihod", "Prihodna sifra", "dVirmanPrihod", "711112", "DDV", " ",
       "Taa PRIHODNA SIFRA e veke VNESENA !!!"},
      {"frmVirmanBudzet", "Smetki na Budzetski Korisnici", "dVirmanBudzet", "123456789012345", "OPSTINA CENTAR",
       " ", "Taa BUXETSKA SMETKA e veke VNESENA !!!"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.window);
    firma().caller(Caller::Virman) = 50;
    EntryWindow* w = entry(c.window);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), c.caption);
    dxtest::shoot(w, QString("payments-%1").arg(c.window).toLower());
    // A letter typed into the key box is dropped.
    QTest::keyClicks(w->textBox(w->def().key().column), "A1");
    EXPECT_EQ(box(w, w->def().key().column), "1");
    setBox(w, w->def().key().column, c.key);
    enterName(w);
    setBox(w, w->def().nameColumn, c.description);
    click(w, "cmdSnimi");
    settle();
    EXPECT_EQ(count(c.table), 1);

    // The same key again: warned when the description is entered, refused
    // at the save.
    click(w, "cmdNov");
    settle();
    setBox(w, w->def().key().column, c.key);
    msgs.clear();
    enterName(w);
    EXPECT_EQ(msgs.lastText(), c.duplicate);
    setBox(w, w->def().nameColumn, "DRUG OPIS");
    msgs.clear();
    click(w, "cmdSnimi");
    settle();
    EXPECT_EQ(msgs.lastText(), c.duplicate);
    EXPECT_EQ(count(c.table), 1);

    // An empty key takes its placeholder when the description is entered;
    // a blank is no key and is refused, nothing written.
    setBox(w, w->def().key().column, "");
    enterName(w);
    EXPECT_EQ(box(w, w->def().key().column), c.emptyKeyBecomes);
    setBox(w, w->def().nameColumn, "BEZ KLUC");
    click(w, "cmdSnimi");
    settle();
    EXPECT_EQ(count(c.table), QString(c.emptyKeyBecomes) == "0" ? 2 : 1);

    // The exit ends the payment-order window's code.
    if (w->logic().state() == dx::codelist::State::Entry) click(w, "cmdIzlez");
    settle();
    click(w, "cmdIzlez");
    settle();
    EXPECT_EQ(firma().caller(Caller::Virman), 0);
  }
}

TEST_F(PaymentCodesTest, SaveRulesOfTheListsAndTheirRights) {
  // Payment codes save only with a description, revenue codes only with a key.
  EntryWindow* s = entry("frmVirmanSifri");
  setBox(s, "virSifra", "930");
  click(s, "cmdSnimi");
  settle();
  EXPECT_EQ(count("dVirmanSifri"), 0);
  EXPECT_EQ(s->logic().state(), dx::codelist::State::Browse);
  click(s, "cmdIzlez");
  EntryWindow* p = entry("frmVirmanPrihod");
  setBox(p, "virPrihod", "722");
  click(p, "cmdSnimi");
  settle();
  EXPECT_EQ(column("SELECT virPrihodOpis FROM dVirmanPrihod WHERE virPrihod = '722'"), QStringList{""});

  // A viewer adds nothing; level 2 adds and changes nothing; 3 changes, and
  // only 4 deletes.
  click(p, "cmdNov");
  setRights(1);
  setBox(p, "virPrihod", "723");
  click(p, "cmdSnimi");
  settle();
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za vnes vo Virmanite !!!");
  EXPECT_EQ(count("dVirmanPrihod"), 1);
  setRights(2);
  click(p, "cmdSnimi");
  settle();
  EXPECT_EQ(count("dVirmanPrihod"), 2);
  click(p, "cmdPrv");
  settle();
  setBox(p, "virPrihodOpis", "CARINA");
  click(p, "cmdSnimi");
  settle();
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za promena vo Virmanite !!!");
  setRights(3);
  click(p, "cmdSnimi");
  settle();
  EXPECT_EQ(column("SELECT virPrihodOpis FROM dVirmanPrihod WHERE virPrihod = '722'"), QStringList{"CARINA"});
  click(p, "cmdPrv");
  msgs.answers = {dx::MsgAnswer::Yes};
  click(p, "cmdBrisi");
  settle();
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za brisenje vo Virmanite !!!");
  setRights(4);
  msgs.answers = {dx::MsgAnswer::Yes};
  click(p, "cmdBrisi");
  settle();
  EXPECT_EQ(count("dVirmanPrihod"), 1);
}

TEST_F(PaymentCodesTest, BudgetAccountsRunInStoredOrderWithTheirOwnFirstRowMessage) {
  sql("INSERT INTO dVirmanBudzet (virBudzet, virBudzetOpis) VALUES ('900', 'B'), ('100', 'A')");
  EntryWindow* w = entry("frmVirmanBudzet");
  click(w, "cmdIzlez");  // cancels the new row: the first row shows
  settle();
  click(w, "cmdPrv");
  settle();
  const QString first = box(w, "virBudzet");
  click(w, "cmdPred");
  click(w, "cmdPred");
  settle();
  EXPECT_EQ(msgs.lastText(), "Toa e proviot zapis vo Sifrarnikot");
  EXPECT_EQ(box(w, "virBudzet"), first);
  // Its list opens in the stored order too, and by key after "Prika`i".
  ListWindow* l = list("frmVirmanBudzet1");
  EXPECT_EQ(l->windowTitle(), "Pregled na Budzetski Smetki");
  EXPECT_EQ(gridColumn(l).size(), 2);
  click(l, "cmdPrikazi");
  settle();
  EXPECT_EQ(gridColumn(l), (QStringList{"100", "900"}));
}

TEST_F(PaymentCodesTest, LettersAreListedAndPrintedLiterally) {
  sql("INSERT INTO dVirmanSifri (virSifra, virSifraOpis) VALUES (101, 'O''BRIEN'), (102, 'OBRT'), (103, 'O*B')");
  ListWindow* l = list("frmVirmanSifri1");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(gridColumn(l), (QStringList{"101", "102", "103"}));
  dxtest::shoot(l, "payments-frmvirmansifri1");
  msgs.inputs = {QString("O'B")};
  l->findChild<QRadioButton*>("optPocBuk")->click();
  settle();
  EXPECT_EQ(msgs.prompts.back(), "Vnesi pocetni bukvi od opisot na sifrata: ");
  EXPECT_EQ(gridColumn(l), QStringList{"101"});
  click(l, "cmdPecati");
  settle();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\Virmani\\crVirmanSifri.rpt");
  EXPECT_EQ(runs[0].sortFields[0], "+{dVirmanSifri.virSifra}");
  EXPECT_EQ(runs[0].selectionFormula, "{dVirmanSifri.virSifraOpis} like'O''B*'");
  EXPECT_EQ(runs[0].rows().size(), 1u);
  // A star is a star: the letters "O*" select the one description that
  // begins so, on screen and on paper.
  msgs.inputs = {QString("O*")};
  l->findChild<QRadioButton*>("optIme")->click();
  settle();
  EXPECT_EQ(gridColumn(l), QStringList{"103"});
  click(l, "cmdPecati");
  settle();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].sortFields[0], "+{dVirmanSifri.virSifraOpis}");
  EXPECT_EQ(runs[1].rows().size(), 1u);
  // Back to all rows: every row, printed without a formula.
  l->findChild<QRadioButton*>("optSite")->click();
  settle();
  click(l, "cmdPecati");
  settle();
  EXPECT_EQ(runs.back().selectionFormula, "");
  EXPECT_EQ(runs.back().rows().size(), 3u);
  dxtest::shoot(l, "payments-frmvirmansifri1-print", runs);
}

TEST_F(PaymentCodesTest, PicksWriteThePaymentOrderBoxesOnlyForTheCodesTheyAnswer) {
  sql("INSERT INTO dVirmanSifri (virSifra, virSifraOpis) VALUES (220, 'PLAKJAWE')");
  sql("INSERT INTO dVirmanSmetki (virSmetka, virSmetkaOpis) VALUES ('840-123-45678', 'DANOK')");
  sql("INSERT INTO dVirmanPrihod (virPrihod, virPrihodOpis) VALUES ('711112', 'DDV')");
  sql("INSERT INTO dVirmanBudzet (virBudzet, virBudzetOpis) VALUES ('123456789012345', 'A'), "
      "('123456789012', 'B'), ('9234567890-123-45', 'C')");
  struct PickCase {
    const char* list;
    std::uint8_t code;
    int row;
    std::vector<std::pair<const char*, const char*>> written;  // empty: nothing
    const char* focus;
  };
  const PickCase cases[] = {
      {"frmVirmanSifri1", 30, 0, {{"txtPP30Sifra", "220"}, {"lblPP30ImeSifra", "PLAKJAWE"}}, "txtPP30Datum"},
      {"frmVirmanSifri1", 10, 0, {{"txtPP10Sifra", "220"}, {"lblPP10ImeSifra", "PLAKJAWE"}}, "cmdPecati"},
      {"frmVirmanSifri1", 40, 0, {{"txtPP40Sifra", "220"}, {"lblPP40ImeSifra", "PLAKJAWE"}}, "cmdPecati"},
      {"frmVirmanSifri1", 31, 0, {}, ""},
      {"frmVirmanSifri1", 0, 0, {}, ""},
      {"frmVirmanSmetki1", 50, 0, {{"txtPP50Uplat1", "840"}, {"txtPP50Uplat2", "123"}, {"txtPP50Uplat3", "45678"}},
       "txtPP50Budzet1"},
      {"frmVirmanSmetki1", 30, 0, {}, ""},
      {"frmVirmanPrihod1", 50, 0, {{"txtPP50Prihod1", "711112"}}, "txtPP50Datum"},
      {"frmVirmanPrihod1", 51, 0, {}, ""},
      // By key: 123456789012, 123456789012345, 9234567890-123-45.
      {"frmVirmanBudzet1", 50, 0,
       {{"txtPP50Budzet1", "1234567890"}, {"txtPP50Budzet2", "12"}, {"txtPP50Budzet3", "12"}}, "txtPP50Prihod1"},
      {"frmVirmanBudzet1", 50, 1,
       {{"txtPP50Budzet1", "1234567890"}, {"txtPP50Budzet2", "123"}, {"txtPP50Budzet3", "45"}}, "txtPP50Prihod1"},
      {"frmVirmanBudzet1", 50, 2,
       {{"txtPP50Budzet1", "9234567890"}, {"txtPP50Budzet2", "-12"}, {"txtPP50Budzet3", "45"}}, "txtPP50Prihod1"},
      {"frmVirmanBudzet1", 0, 0, {}, ""},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + std::to_string(c.code) + " row " + std::to_string(c.row));
    QWidget* v = virman();
    firma().caller(Caller::Virman) = c.code;
    ListWindow* l = list(c.list);
    ASSERT_NE(l, nullptr);
    if (QString(c.list) == "frmVirmanBudzet1") {
      click(l, "cmdPrikazi");
      settle();
    }
    pickRow(l, c.row);
    settle();
    EXPECT_EQ(dx::findWindow(c.list), nullptr);  // the list closed
    EXPECT_EQ(firma().caller(Caller::Virman), c.code);  // the order's code stays
    for (const auto& [control, text] : c.written) EXPECT_EQ(value(v, control), text) << control;
    if (c.written.empty())
      for (QLineEdit* e : v->findChildren<QLineEdit*>()) EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    if (*c.focus) EXPECT_TRUE(focused(v, c.focus));
    dx::closeWindow(v);
    settle();
  }
}

TEST_F(PaymentCodesTest, TheDispatchEntriesOpenTheWindowsForTheirRightsOnly) {
  dx::app::setDispatchHost({.showWindow = [](const QString& w) { return dx::showWindow(w) != nullptr; },
                            .windowAvailable = [](const QString& w) { return dx::hasWindowFactory(w); }});
  struct Case {
    const char* control;
    const char* window;
    const char* field;
    const char* refusal;
  };
  const Case cases[] = {
      {"frmVirmanSifri", "frmVirmanSifri", "dozVirmani", "Nemate dozvola za pristap do Virmanite"},
      {"frmVirmanSmetki", "frmVirmanSmetki", "dozVirmani", "Nemate dozvola za pristap do Virmanite"},
      {"frmVirmanPrihod", "frmVirmanPrihod", "dozVirmani", "Nemate dozvola za pristap do Virmanite"},
      {"frmVirmanBudzet", "frmVirmanBudzet", "dozVirmani", "Nemate dozvola za pristap do Virmanite"},
      {"frmCekovi", "frmCekovi", "dozVirmani", "Nemate dozvola za pristap do Virmanite"},
      {"frmCekovi2", "frmCekovi", "dozBlagajna", "Nemate dozvola za pristap do Blagajnata"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    dx::RightsRow& r = firma().DozvoliKorisnik;
    r.levels[dx::rightsFieldIndex("dozVirmani")] = 0;
    r.levels[dx::rightsFieldIndex("dozBlagajna")] = 0;
    EXPECT_EQ(dx::app::dispatch(c.control), dx::app::Outcome::Refused);
    EXPECT_EQ(msgs.lastText(), c.refusal);
    EXPECT_EQ(dx::findWindow(c.window), nullptr);
    r.levels[dx::rightsFieldIndex(c.field)] = 1;
    EXPECT_EQ(dx::app::dispatch(c.control), dx::app::Outcome::Shown);
    EXPECT_NE(dx::findWindow(c.window), nullptr);
    dx::closeAllWindows();
    settle();
  }
  dx::app::setDispatchHost({});
}
