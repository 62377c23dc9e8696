// The taxpayer register as a user meets it: the proposed key after keys
// that order as text, a save of emptied boxes with its defaults, the EMBG
// warning that still lets the taxpayer be saved, a taxpayer with payments
// kept, and the list with its letters taken literally and its picker
// answering the entry that asked.
#include "codelists_fixture.h"
#include "look.h"
#include "common/core/value.h"
#include "othertax/core/taxpayers.h"
#include "common/ui/key_filter.h"
#include "othertax/ui/othertax_windows.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;

namespace {

class TaxpayerWindowTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::othertax::registerOtherTaxWindows();
    firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::othertax::kRightsField)] = 4;
  }
  static void addTaxpayer(const QString& key, const QString& ime, const QString& prezime, const QString& embg) {
    sql("INSERT INTO PDobvrznik (pdObvKluc, PDobvIme, PDobvPrezime, PDobvEMBG, pdobvBanka, pdObvOpstina) "
        "VALUES (?, ?, ?, ?, 5, 182)",
        {key, ime, prezime, embg});
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  }
};

}  // namespace

TEST_F(TaxpayerWindowTest, ProposesSavesWithDefaultsWarnsAndKeepsATaxpayerInUse) {
  addTaxpayer("2", "ANA", "ANOVA", "0101990455001");
  addTaxpayer("9", "BORIS", "BOROV", "0202990455002");
  addTaxpayer("10", "VERA", "VEROVA", "0303990455003");
  EntryWindow* w = entry("frmPDLica");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Danocni Obvrznici");
  EXPECT_EQ(box(w, "pdObvKluc"), "11");
  EXPECT_EQ(box(w, "pdobvPtt"), "1000");
  EXPECT_EQ(box(w, "pdobvMesto"), "Skopje");
  dxtest::shoot(w, "othertax-frmpdlica");

  // The EMBG of taxpayer 9 is warned about; the bank typed stays.
  setBox(w, "PDobvIme", "marko ");
  w->textBox("PDobvPrezime")->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(box(w, "PDobvIme"), "MARKO");
  setBox(w, "pdobvBanka", "300");
  setBox(w, "PDobvEMBG", "0202990455002");
  w->textBox("PDobvEMBG")->setFocus(Qt::TabFocusReason);
  settle();
  w->textBox("pdObvDelEdinica")->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(msgs.lastText(), "Toj EMBG e VEKE VNESEN na SIFRA: 9 BORIS BOROV");
  EXPECT_EQ(box(w, "pdobvBanka"), "300");

  // Emptied boxes take their defaults at the save.
  for (const char* c : {"PDobvPrezime", "pdObvOpstina", "pdobvAdresa", "pdobvPtt", "pdobvMesto", "pdObvTelefon",
                        "pdObvOpis"})
    setBox(w, c, "");
  msgs.clear();
  click(w, "cmdSnimi");
  settle();
  // The save tells of its success.
  EXPECT_EQ(msgs.texts(), QStringList{"Uspesno zapisani podatoci"});
  EXPECT_EQ(msgs.shown.back().icon, dx::MsgIcon::Information);
  QSqlQuery q = dx::exec(dx::bazaFirma(),
                         "SELECT PDobvIme, PDobvPrezime, PDobvEMBG, pdobvBanka, pdObvOpstina, pdobvPtt, pdobvMesto, "
                         "pdObvOpis, pdobvAdresa, pdObvTelefon FROM PDobvrznik WHERE pdObvKluc = '11'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "MARKO");
  EXPECT_EQ(q.value(1).toString(), " ??? ");
  EXPECT_EQ(q.value(2).toString(), "0202990455002");
  EXPECT_EQ(q.value(3).toInt(), 300);
  EXPECT_EQ(q.value(4).toInt(), 182);
  EXPECT_EQ(q.value(5).toString(), "1000");
  EXPECT_EQ(q.value(6).toString(), "Skopje");
  EXPECT_EQ(q.value(7).toString(), "PLATA");
  EXPECT_EQ(q.value(8).toString(), " ");
  EXPECT_EQ(q.value(9).toString(), " ");

  // "Nov" proposes after the largest number again.
  click(w, "cmdNov");
  settle();
  EXPECT_EQ(box(w, "pdObvKluc"), "12");

  // A taxpayer with a payment stays.
  sql("INSERT INTO pdIsplata (pdZaSto, pdObvrznik, pdDatum, pdVid) VALUES (?, ?, ?, 8)",
      {"DOGOVOR", "10", dx::value::dateToDb(QDate(2013, 5, 2))});
  click(w, "cmdIzlez");  // cancels the entry
  settle();
  click(w, "cmdPrv");
  settle();
  ASSERT_EQ(box(w, "pdObvKluc"), "10");
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  settle();
  EXPECT_EQ(column("SELECT COUNT(*) FROM PDobvrznik WHERE pdObvKluc = '10'"), QStringList{"1"});
  EXPECT_TRUE(msgs.lastText().startsWith("Danocniot obvrznik 10 ne moze da se izbrise")) << msgs.lastText().toStdString();
}

TEST_F(TaxpayerWindowTest, ListTakesLettersLiterallyAndAnswersTheEntry) {
  addTaxpayer("1", "ANA", "O'NEIL*", "1201990455001");
  addTaxpayer("2", "BORIS", "ONEILOV", "1202990455002");
  addTaxpayer("3", "VERA", "PETROVA", "3303990455003");
  // The list opens asking for the surname's letters.
  msgs.inputs = {QString("O'NEIL*")};
  ListWindow* l = list("frmPDLica1");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->windowTitle(), "Pregled na Danocni Obvrznici");
  EXPECT_EQ(gridColumn(l), QStringList{"1"});
  msgs.inputs = {QString("12")};
  l->findChild<QRadioButton*>("optNacin")->click();
  settle();
  EXPECT_EQ(gridColumn(l), (QStringList{"1", "2"}));
  // The print holds what the list shows.
  runs.clear();
  l->findChild<QPushButton*>("cmdAdresar")->click();
  settle();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  msgs.inputs = {QString("")};
  l->findChild<QRadioButton*>("optSifra")->click();
  settle();
  EXPECT_EQ(gridColumn(l), (QStringList{"1", "2", "3"}));
  dx::closeAllWindows();

  // Asked by the taxpayer entry (51), the pick goes into its key box.
  QWidget* lica = asker("frmPDLica", {"txtKluc", "txtNaziv"});
  msgs.inputs = {QString("")};
  auto* pick = static_cast<ListWindow*>(dx::requestPick(Caller::Opsto, 51, "frmPDLica1", lica));
  ASSERT_NE(pick, nullptr);
  settle();
  pickRow(pick, 2);
  EXPECT_EQ(value(lica, "txtKluc"), "3");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
}

TEST_F(TaxpayerWindowTest, AmountBoxHiddenBelowTheAddLevel) {
  firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::othertax::kRightsField)] = 1;
  EntryWindow* w = entry("frmPDLica");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->textBox("pdObvIznos")->isHidden());
  const dx::KeyRule* r = dx::keyRule(w->textBox("pdObvOpis"));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->successor, w->button("cmdSnimi"));
  // Nor is anything saved without the level to add.
  setBox(w, "PDobvIme", "ANA");
  click(w, "cmdSnimi");
  settle();
  EXPECT_EQ(column("SELECT COUNT(*) FROM PDobvrznik"), QStringList{"0"});
  dx::closeAllWindows();
  firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::othertax::kRightsField)] = 2;
  w = entry("frmPDLica");
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->textBox("pdObvIznos")->isHidden());
  EXPECT_EQ(dx::keyRule(w->textBox("pdObvOpis"))->successor, w->textBox("pdObvIznos"));
}

TEST_F(TaxpayerWindowTest, ListOrdersByFilterAndStartsANewTaxpayerForThePaymentEntry) {
  addTaxpayer("1", "VERA", "ANOVA", "1201990455001");
  addTaxpayer("2", "ANA", "BOROVA", "1202990455002");
  addTaxpayer("3", "BORIS", "CVETKOV", "3303990455003");
  sql("UPDATE PDobvrznik SET pdObvOpis = 'DD'");
  // Under "prezime", one description's taxpayers run by first name alone.
  msgs.inputs = {QString(""), QString("dd")};
  ListWindow* l = list("frmPDLica1");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(gridColumn(l), (QStringList{"1", "2", "3"}));
  l->findChild<QRadioButton*>("optOpis")->click();
  settle();
  EXPECT_EQ(gridColumn(l), (QStringList{"2", "3", "1"}));
  runs.clear();
  l->findChild<QPushButton*>("cmdAdresar")->click();
  settle();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].sortFields[0], "+{PDobvrznik.PDobvIme}");
  EXPECT_EQ(runs[0].sortFields[1], "");
  // The surname's letters list and print by surname, then first name (not
  // by the key): two of one surname, a paging order of three columns.
  addTaxpayer("4", "ZORAN", "ANOVA", "1204990455004");
  addTaxpayer("5", "BOJAN", "ANOVA", "1205990455005");
  msgs.inputs = {QString("")};
  l->findChild<QRadioButton*>("optBanka")->click();
  settle();
  EXPECT_EQ(gridColumn(l), (QStringList{"5", "1", "4", "2", "3"}));
  msgs.inputs = {QString("ANO")};
  l->findChild<QPushButton*>("cmdPrikazi")->click();
  settle();
  EXPECT_EQ(gridColumn(l), (QStringList{"5", "1", "4"}));
  sql("DELETE FROM PDobvrznik WHERE pdObvKluc IN ('4', '5')");
  msgs.inputs = {QString("")};
  l->findChild<QRadioButton*>("optBanka")->click();
  settle();
  runs.clear();
  l->findChild<QPushButton*>("cmdAdresar")->click();
  settle();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].sortFields[0], "+{PDobvrznik.PDobvPrezime}");
  EXPECT_EQ(runs[0].sortFields[1], "+{PDobvrznik.PDobvIme}");
  dxtest::shoot(l, "othertax-frmpdlica1");
  dx::closeAllWindows();

  // Asked by the taxpayer entry's "Pregled" (51), "Nov dan.obvrznik" does nothing.
  EntryWindow* lica = entry("frmPDLica");
  ASSERT_NE(lica, nullptr);
  click(lica, "cmdIzlez");  // cancels the new entry of the opening
  settle();
  msgs.inputs = {QString("")};
  click(lica, "cmdVidi");
  settle();
  auto* fromEntry = dx::findWindow<ListWindow>("frmPDLica1");
  ASSERT_NE(fromEntry, nullptr);
  EXPECT_EQ(firma().caller(Caller::Opsto), 51);
  fromEntry->findChild<QPushButton*>("cmdNov")->click();
  settle();
  EXPECT_EQ(firma().caller(Caller::Opsto), 51);
  dx::closeAllWindows();

  // Asked by the payment entry (77), it opens the entry on a new taxpayer;
  // the entry hands the taxpayer saved there to the payment entry on exit.
  QWidget* pay = asker("frmPDisplata", {"txtObvrznik", "lblObvrznik", "txtDatum"});
  msgs.inputs = {QString("")};
  auto* fromPayment = static_cast<ListWindow*>(dx::requestPick(Caller::Opsto, 77, "frmPDLica1", pay));
  ASSERT_NE(fromPayment, nullptr);
  settle();
  fromPayment->findChild<QPushButton*>("cmdNov")->click();
  settle();
  EXPECT_EQ(firma().caller(Caller::Opsto), 50);
  auto* w = dx::findWindow<EntryWindow>("frmPDLica");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(box(w, "pdObvKluc"), "4");
  EXPECT_NE(dx::findWindow("frmPDLica1"), nullptr);  // the list stays
  // A pick in the list now writes nothing and only closes it.
  pickRow(fromPayment, 0);
  settle();
  EXPECT_EQ(value(pay, "txtObvrznik"), "");
  EXPECT_EQ(dx::findWindow("frmPDLica1"), nullptr);
  EXPECT_EQ(firma().caller(Caller::Opsto), 50);
  setBox(w, "PDobvIme", "MARKO");
  setBox(w, "PDobvPrezime", "MARKOV");
  setBox(w, "PDobvEMBG", "0505990455005");
  click(w, "cmdSnimi");
  settle();
  click(w, "cmdIzlez");
  settle();
  EXPECT_EQ(value(pay, "txtObvrznik"), "4");
  EXPECT_EQ(value(pay, "lblObvrznik"), "MARKO MARKOV");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
}

TEST_F(TaxpayerWindowTest, NewAfterBrowsingKeepsTheShownTaxpayersPlaceBankAndRegularPayment) {
  sql("INSERT INTO PDobvrznik (pdObvKluc, PDobvIme, PDobvPrezime, PDobvEMBG, pdobvBanka, pdObvOpstina, pdobvPtt, "
      "pdobvMesto, pdObvOpis, pdObvIznos, pdObvDelEdinica) VALUES ('1', 'ANA', 'ANOVA', '0101990455001', 300, 5, "
      "'7000', 'Bitola', 'DD', ?, 3)",
      {dx::Money::fromDenars(12000).toDb()});
  EntryWindow* w = entry("frmPDLica");
  ASSERT_NE(w, nullptr);
  click(w, "cmdIzlez");  // cancels the new entry of the opening
  settle();
  click(w, "cmdPrv");
  settle();
  ASSERT_EQ(box(w, "pdObvKluc"), "1");
  click(w, "cmdNov");
  settle();
  const std::pair<const char*, const char*> expected[] = {
      {"pdObvKluc", "2"},    {"PDobvIme", ""},     {"PDobvEMBG", " "},  {"pdObvDelEdinica", "0"},
      {"pdObvOpstina", "0"}, {"pdobvBanka", "300"}, {"pdobvPtt", "7000"}, {"pdobvMesto", "Bitola"},
      {"pdObvOpis", "DD"},   {"pdObvIznos", "12,000.00"}};
  for (const auto& [column, text] : expected) EXPECT_EQ(box(w, column), text) << column;
}
