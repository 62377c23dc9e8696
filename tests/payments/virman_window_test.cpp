// The payment-order window as a user meets it: a PP30 filled from the
// partner and bank look-ups, printed, saved, cleared and loaded back from the
// review; a payment code that is not in the list; a public-revenue order
// with its account parts; an amount that is no number.
#include <QApplication>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "codelists_fixture.h"
#include "look.h"
#include "order_forms.h"
#include "common/core/cyrillic.h"
#include "common/ui/codelist/list_window.h"
#include "common/core/clock.h"
#include "common/core/session.h"
#include "payments/ui/frmvirman.h"
#include "payments/ui/frmvirmani1.h"
#include "payments/ui/payments_windows.h"

using dx::firma;
using dx::payments::FrmVirman;

namespace {

QString shown(const char* text) { return dx::cyr::toDisplay(QString::fromLatin1(text)); }

class VirmanWindowTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payments::registerPaymentsWindows();
    firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozVirmani")] = 4;
    // The payment-code list of the code lists is a window of its own; here
    // a stand-in.
    dx::registerWindow("frmVirmanSifri1", [] {
      auto* w = new QWidget;
      w->setObjectName("frmVirmanSifri1");
      w->setAttribute(Qt::WA_DeleteOnClose);
      return w;
    });
    sql("DELETE FROM dDobkup");
    sql("DELETE FROM dBanka");
    sql("INSERT INTO dBanka (banKluc, banIme) VALUES (300, 'Komercijalna banka')");
    sql("INSERT INTO dBanka (banKluc, banIme) VALUES (250, 'Stopanska banka')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobAdresa, dobZiro, dobBanka, dobDanBroj) "
        "VALUES (1, 'Proba DOO', 'Partizanska 1', '300-000000111-11', 300, '4030000111111')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobAdresa, dobZiro, dobBanka, dobDanBroj) "
        "VALUES (77, 'Telekom', 'Orce Nikolov 3', '250-000000222-22', 250, '4030000222222')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobAdresa, dobZiro, dobBanka, dobDanBroj) "
        "VALUES (78, 'Bez banka', 'Ilindenska 5', '999-000000333-33', 999, '')");
    sql("INSERT INTO dVirmanSifri (virSifra, virSifraOpis) VALUES (220, 'Pla}awe na dolg')");
    sql("INSERT INTO dVirmanSifri (virSifra, virSifraOpis) VALUES (101, 'Uplata')");
    dx::setTodayForTests(QDate(2024, 3, 15));
  }
  void TearDown() override {
    dx::setTodayForTests(QDate());
    CodeListsTest::TearDown();
  }
  static void settle() {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
  }
  static void enter(FrmVirman* w, const char* name) {
    w->findChild<QWidget*>(name)->setFocus(Qt::TabFocusReason);
    settle();
  }
  static void activate(QWidget* w) {
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    settle();
  }
  static std::uint8_t code() { return firma().caller(dx::Caller::Virman); }
  FrmVirman* open() {
    auto* w = qobject_cast<FrmVirman*>(dx::showWindow("frmVirman"));
    EXPECT_NE(w, nullptr);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    settle();
    return w;
  }
  static QStringList naslov(const QString& columns) {
    return dxtest::rows(dx::bazaNaslov(), "SELECT " + columns + " FROM Naslov");
  }
};

}  // namespace

TEST_F(VirmanWindowTest, ATransferOrderFromTheLookUpsPrintedSavedAndLoadedBack) {
  FrmVirman* w = open();
  EXPECT_EQ(w->windowTitle(), "Pecatenje Virmani");
  auto* tabs = w->findChild<QTabWidget*>("SSTab1");
  QStringList titles;
  for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i);
  EXPECT_EQ(titles, (QStringList{"PP-10", "PP-30", "PP-40", "PP-50"}));
  EXPECT_EQ(w->shownForm(), dx::payments::OrderForm::PP30);
  // The first focus looks the payer (the company itself) up.
  EXPECT_EQ(code(), 30);
  EXPECT_EQ(w->box("lblPP30Nalogodavac1"), "Proba DOO");
  EXPECT_EQ(w->box("lblPP30Smetka1"), "300-000000111-11");
  EXPECT_EQ(w->box("lblPP30Banka1"), "Komercijalna banka");
  EXPECT_EQ(w->box("txtPP30Sifra"), "220");
  EXPECT_EQ(w->box("txtPP30Datum"), "15-03-2024");
  EXPECT_EQ(w->box("txtPP30Mesto"), "Skopje");
  EXPECT_EQ(w->box("txtPP30Primac"), "0");

  // The receiver by its code: entering the amount fills its side.
  enter(w, "txtPP30Primac");
  EXPECT_EQ(w->box("txtPP30Primac"), "");
  QTest::keyClicks(w->findChild<QWidget*>("txtPP30Primac"), "7a7");  // a letter is refused
  EXPECT_EQ(w->box("txtPP30Primac"), "77");
  enter(w, "txtPP30Iznos");
  EXPECT_EQ(w->box("lblPP30Primac1"), "Telekom");
  EXPECT_EQ(w->box("lblPP30Smetka2"), "250-000000222-22");
  EXPECT_EQ(w->box("lblPP30Banka2"), "Stopanska banka");
  EXPECT_EQ(w->box("txtPP30Iznos"), "");
  QTest::keyClicks(w->findChild<QWidget*>("txtPP30Iznos"), "12,5x");
  EXPECT_EQ(w->box("txtPP30Iznos"), "12.5");
  enter(w, "txtPP30Povik2");
  EXPECT_EQ(code(), 31);
  w->setBox("txtPP30Povik2", "1234-56");
  w->setBox("txtPP30Cel1", "Fakt. 12/24");

  w->print();
  settle();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Virmani\\crVirmanPP30.rpt");
  EXPECT_EQ(w->box("lblPP30ImeSifra"), "Pla}awe na dolg");
  EXPECT_EQ(naslov("Broj1, Broj2, Iznos1, Tekst1, Tekst2, Tekst4, Tekst6, Tekst7, Datum1"),
            (QStringList{"1|220|125000|1234-56|Fakt. 12/24|Telekom|Stopanska banka|250-000000222-22|2024-03-15"}));
  // The form prints its values into their boxes: the amount with its
  // decimals, the payment code with its leading zeros.
  // The whole form, each field with its caption and value, on one page.
  const auto forms = dxtest::orderForms(*runs[0].report);
  ASSERT_EQ(forms.size(), 1u);
  dxtest::expectForm(forms[0], "NALOG ZA PRENOS PP30",
                     {{"1 Nalogodava~ (naziv i sedi{te)", shown("Proba DOO, Partizanska 1")},
                      {"2 Banka na nalogodava~ot", shown("Komercijalna banka")},
                      {"3 Smetka na nalogodava~ot", "300-000000111-11"},
                      {"4 Povikuvawe na broj (zadol`uvawe)", ""},
                      {"5 Prima~ (naziv i sedi{te)", shown("Telekom Orce Nikolov 3")},
                      {"6 Banka na prima~ot", shown("Stopanska banka")},
                      {"7 Smetka na prima~ot", "250-000000222-22"},
                      {"8 Povikuvawe na broj (odobruvawe)", "1234-56"},
                      {"9 Cel na doznaka", shown("Fakt. 12/24")},
                      {"10 [ifra na pla}awe", "220"},
                      {"11 Iznos (denari)", "12.50"},
                      {"12 Datum na valuta", "15-03-2024"},
                      {"13 Itno", ""},
                      {"14 Mesto i datum", shown("Skopje 15-03-2024")},
                      {"15 Pe~at i potpis na nalogodava~ot", ""}});
  dxtest::expectWholeForms(*runs[0].report, 1);

  // Saved under a name, cleared, and loaded back from the review.
  msgs.inputs.push_back(QString("Telekom mesecno"));
  w->save();
  EXPECT_EQ(column("SELECT virOpis || '/' || virVid || '/' || virIznos FROM Virmani"),
            (QStringList{"Telekom mesecno/PP30/12.5"}));
  w->clear();
  EXPECT_EQ(code(), 0);
  EXPECT_EQ(w->box("lblPP30Primac1"), " ");
  enter(w, "txtPP30Cel1");
  EXPECT_EQ(code(), 30);
  msgs.inputs.push_back(QString("PP30"));  // the kind proposed
  w->savedList();
  settle();
  auto* review = dx::findWindow<dx::payments::FrmVirmani1>("frmVirmani1");
  ASSERT_NE(review, nullptr);
  ASSERT_FALSE(msgs.prompts.empty());
  EXPECT_EQ(msgs.prompts.back(), "Vnesi vid na virmanot (PP10, PP30, PP40 ili PP50):");
  ASSERT_EQ(review->grid()->model()->rowCount(), 1);
  dxtest::shoot(review, "payments-review");
  review->pick();
  settle();
  EXPECT_EQ(w->box("txtOpisVirman"), "Telekom mesecno");
  EXPECT_EQ(w->box("lblPP30Primac1"), "Telekom");
  EXPECT_EQ(w->box("txtPP30Iznos"), "12.5");
  EXPECT_EQ(code(), 30);
  dxtest::shoot(w, "payments-pp30", runs);

  // The delete of the loaded order; a second delete finds none.
  msgs.answers.push_back(dx::MsgAnswer::Yes);
  w->remove();
  EXPECT_TRUE(column("SELECT virOpis FROM Virmani").isEmpty());
  EXPECT_EQ(msgs.shown.back().text, "Dali sakate da go izbrisete virmanot: PP30 / Telekom mesecno  ?");
  EXPECT_EQ(code(), 0);
  msgs.answers.push_back(dx::MsgAnswer::Yes);
  w->remove();
  EXPECT_EQ(msgs.lastText(), "Takov virman ne e prethodno zapisan ???");
  EXPECT_EQ(w->box("txtVidVirman"), "PP10");
}

TEST_F(VirmanWindowTest, AnUnknownCodeOpensItsListAndTheFormPrintedIsTheTabShown) {
  FrmVirman* w = open();
  w->showForm(dx::payments::OrderForm::PP40);
  settle();
  EXPECT_EQ(code(), 40);
  enter(w, "txtPP40Iznos");
  enter(w, "txtPP40Sifra");
  EXPECT_EQ(code(), 41);
  w->setBox("txtPP40Sifra", "555");
  w->print();
  settle();
  EXPECT_TRUE(runs.empty());
  EXPECT_NE(dx::findWindow("frmVirmanSifri1"), nullptr);
  EXPECT_EQ(code(), 40);
  dx::closeWindow("frmVirmanSifri1");
  activate(w);

  // A receiver whose bank is not in the list opens the bank list for its
  // side.
  w->showForm(dx::payments::OrderForm::PP30);
  settle();
  w->setBox("txtPP30Primac", "78");
  enter(w, "txtPP30Iznos");
  EXPECT_EQ(code(), 31);
  EXPECT_NE(dx::findWindow("frmBanka1"), nullptr);
  dx::closeWindow("frmBanka1");
  activate(w);

  // Printed from the PP-10 tab, whatever the code: an amount that is no
  // number refuses the print and writes nothing.
  w->showForm(dx::payments::OrderForm::PP10);
  settle();
  firma().caller(dx::Caller::Virman) = 0;
  w->setBox("txtPP10Sifra", "101");
  w->setBox("txtPP10Iznos", "1O0");
  const QStringList before = naslov("Broj2, Iznos1");
  w->print();
  settle();
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(msgs.lastText(), "Poleto \"iznos:\" mora da bide iznos: 1O0");
  EXPECT_EQ(naslov("Broj2, Iznos1"), before);
  w->setBox("txtPP10Iznos", "100");
  w->setBox("lblPP10Smetka2", "300000000012345");
  w->print();
  settle();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Virmani\\crVirmanPP10.rpt");
  EXPECT_EQ(naslov("Broj2, Iznos1"), (QStringList{"101|1000000"}));
  dxtest::expectForm(dxtest::orderForms(*runs[0].report).at(0), "NALOG ZA UPLATA PP10",
                     {{"1 Uplatuva~ (naziv i sedi{te)", shown("Proba DOO, Partizanska 1")},
                      {"2 Cel na uplata", ""},
                      {"3 [ifra na pla}awe", "101"},
                      {"4 Iznos (denari)", "100.00"},
                      {"5 Povikuvawe na broj (odobruvawe)", ""},
                      {"6 Prima~ (naziv i sedi{te)", shown("Proba DOO Partizanska 1")},
                      {"7 Banka na prima~ot", shown("Komercijalna banka")},
                      {"8 Smetka na prima~ot", "300000000012345"},
                      {"9 Mesto i datum", shown("Skopje 15-03-2024")},
                      {"10 Potpis na uplatuva~ot", ""},
                      {"11 Pe~at i potpis na bankata", ""}});
  dxtest::expectWholeForms(*runs[0].report, 1);

  // A pay-out after it leaves the receiver's account of the order before
  // where it stands: the PP40 writes no Tekst7.
  const QStringList account = naslov("Tekst7");
  ASSERT_EQ(account, QStringList{"300000000012345"});
  w->showForm(dx::payments::OrderForm::PP40);
  settle();
  w->setBox("txtPP40Sifra", "101");
  w->setBox("txtPP40Iznos", "50");
  w->print();
  settle();
  ASSERT_EQ(runs.size(), 2u) << msgs.lastText().toStdString();
  EXPECT_EQ(runs[1].templateFile, "J:\\Virmani\\crVirmanPP40.rpt");
  EXPECT_EQ(naslov("Iznos1"), QStringList{"500000"});
  dxtest::expectForm(dxtest::orderForms(*runs[1].report).at(0), "NALOG ZA ISPLATA PP40",
                     {{"1 Nalogodava~ (naziv i sedi{te)", shown("Proba DOO, Partizanska 1")},
                      {"2 Smetka na nalogodava~ot", "300-000000111-11"},
                      {"3 Povikuvawe na broj (zadol`uvawe)", ""},
                      {"4 Datum na isplata", "15-03-2024"},
                      {"5 Prima~ (ime, prezime i adresa)", ""},
                      {"6 Broj na li~na karta", ""},
                      {"7 Cel na isplata", ""},
                      {"8 [ifra na pla}awe", "101"},
                      {"9 Iznos (denari)", "50.00"},
                      {"10 Mesto i datum", shown("Skopje 15-03-2024")},
                      {"11 Pe~at i potpis na nalogodava~ot", ""},
                      {"12 Potpis na prima~ot", ""}});
  dxtest::expectWholeForms(*runs[1].report, 1);
  EXPECT_EQ(naslov("Tekst7"), account);
}

TEST_F(VirmanWindowTest, APublicRevenueOrderPrintsItsPartsWithTheirZeros) {
  FrmVirman* w = open();
  w->showForm(dx::payments::OrderForm::PP50);
  settle();
  EXPECT_EQ(code(), 50);
  EXPECT_EQ(w->box("lblPP50DanBroj"), "4030000111111");
  w->setBox("txtPP50Uplat1", "840");
  w->setBox("txtPP50Uplat2", "014");
  w->setBox("txtPP50Uplat3", "03113");
  w->setBox("txtPP50Budzet1", "6300100019");
  w->setBox("txtPP50Budzet2", "063");
  w->setBox("txtPP50Budzet3", "");
  w->setBox("txtPP50Prihod1", "722315");
  w->setBox("txtPP50Iznos", "250.75");
  w->print();
  settle();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Virmani\\crVirmanPP50.rpt");
  EXPECT_EQ(w->box("txtPP50Budzet3"), "0");
  EXPECT_EQ(naslov("Broj2, Broj3, Broj4, Broj5, Broj7, Iznos2, Iznos6, Iznos1"),
            (QStringList{"840|14|3113|722315|63|0|63001000190000|2507500"}));
  dxtest::expectForm(dxtest::orderForms(*runs[0].report).at(0), "NALOG ZA JAVNI PRIHODI PP50",
                     {{"1 Nalogodava~ (naziv i sedi{te)", shown("Proba DOO, Partizanska 1")},
                      {"2 Banka na nalogodava~ot", shown("Komercijalna banka")},
                      {"3 Smetka na nalogodava~ot", "300-000000111-11"},
                      {"4 Dano~en broj (EDB)", "4030000111111"},
                      {"5 Povikuvawe na broj (zadol`uvawe)", ""},
                      {"6 Prima~ (naziv i sedi{te)", ""},
                      {"7 Banka na prima~ot", ""},
                      {"8 Smetka na prima~ot (trezorska smetka)", ""},
                      {"9 Povikuvawe na broj (odobruvawe)", ""},
                      {"10 Uplatna smetka", "840-014-03113"},
                      {"11 Smetka na buxetski korisnik", "6300100019-063-000"},
                      {"12 Prihodna {ifra i programa", "722315"},
                      {"13 Cel na doznaka", ""},
                      {"14 [ifra na pla}awe", ""},
                      {"15 Iznos (denari)", "250.75"},
                      {"16 Datum na valuta", "15-03-2024"},
                      {"17 Itno", ""},
                      {"18 Mesto i datum", shown("Skopje 15-03-2024")},
                      {"19 Pe~at i potpis na nalogodava~ot", ""}});
  dxtest::expectWholeForms(*runs[0].report, 1);
  dxtest::shoot(w, "payments-pp50", runs);
}

TEST_F(VirmanWindowTest, EnterWalksEachFormToThePrintButton) {
  FrmVirman* w = open();
  struct Chain {
    dx::payments::OrderForm form;
    const char* first;
    QStringList boxes;  // the boxes Enter passes, the print button last
  };
  const Chain chains[] = {
      {dx::payments::OrderForm::PP30, "txtPP30Nalogodavac",
       {"txtPP30Cel1", "txtPP30Cel2", "txtPP30Povik1", "txtPP30Primac", "txtPP30Iznos", "txtPP30Povik2",
        "txtPP30Sifra", "txtPP30Datum", "cmdPecati"}},
      {dx::payments::OrderForm::PP50, "txtPP50Iznos",
       {"txtPP50Uplat1", "txtPP50Uplat2", "txtPP50Uplat3", "txtPP50Budzet1", "txtPP50Budzet2", "txtPP50Budzet3",
        "txtPP50Prihod1", "txtPP50Datum", "txtPP50Mesto", "cmdPecati"}},
  };
  for (const Chain& c : chains) {
    w->showForm(c.form);
    settle();
    // The list a look-up opens for a partner not found (receiver 0) goes;
    // the walk stays in the window.
    auto closeLists = [&] {
      for (const char* list : {"frmBanka1", "frmDelPar1"})
        if (dx::findWindow(list)) {
          dx::closeWindow(list);
          activate(w);
        }
    };
    enter(w, c.first);
    closeLists();
    QStringList walked;
    for (int i = 0; i < c.boxes.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      settle();
      closeLists();
      walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, c.boxes);
  }
  // Left empty, the public-revenue parts keep a blank.
  EXPECT_EQ(w->box("txtPP50Budzet2"), " ");
  EXPECT_TRUE(runs.empty());
}

TEST_F(VirmanWindowTest, ThePublicRevenueCodesArePickedFromTheirLists) {
  sql("INSERT INTO dVirmanSmetki (virSmetka, virSmetkaOpis) VALUES ('840-014-03113', 'Trezorska')");
  sql("INSERT INTO dVirmanBudzet (virBudzet, virBudzetOpis) VALUES ('630010001963019', 'Opstina Centar')");
  sql("INSERT INTO dVirmanPrihod (virPrihod, virPrihodOpis) VALUES ('722315', 'Komunalna taksa')");
  FrmVirman* w = open();
  w->showForm(dx::payments::OrderForm::PP50);
  settle();
  struct Pick {
    const char* button;
    const char* list;
    QStringList boxes;
    QStringList values;
    const char* focus;
  };
  const Pick picks[] = {
      {"cmdUplatna11", "frmVirmanSmetki1", {"txtPP50Uplat1", "txtPP50Uplat2", "txtPP50Uplat3"},
       {"840", "014", "03113"}, "txtPP50Budzet1"},
      {"cmdBuxet1", "frmVirmanBudzet1", {"txtPP50Budzet1", "txtPP50Budzet2", "txtPP50Budzet3"},
       {"6300100019", "630", "19"}, "txtPP50Prihod1"},
      {"cmdPrihod1", "frmVirmanPrihod1", {"txtPP50Prihod1"}, {"722315"}, "txtPP50Datum"},
  };
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.list);
    click(w, p.button);
    settle();
    auto* list = dx::findWindow<dx::codelist::ListWindow>(p.list);
    ASSERT_NE(list, nullptr);
    pickRow(list, 0);
    settle();
    EXPECT_EQ(dx::findWindow(p.list), nullptr);
    QStringList got;
    for (const QString& b : p.boxes) got << w->box(b);
    EXPECT_EQ(got, p.values);
    EXPECT_TRUE(focused(w, p.focus));
    EXPECT_EQ(code(), 50);
  }
}

// Every box of the four forms that the window clears to one blank, clicked
// into past its blank and typed into: the order saved holds what was typed,
// with no blank in front (a public-revenue part the window blanks when it is
// left empty as well).
TEST_F(VirmanWindowTest, EveryBoxClearedToABlankStoresWhatIsTypedAfterAClick) {
  using dx::payments::OrderForm;
  FrmVirman* w = open();
  struct Case {
    OrderForm form;
    const char* kind;
    std::vector<std::pair<const char*, const char*>> typed;  // box, text
    const char* columns;
    const char* stored;
  } cases[] = {
      {OrderForm::PP10, "PP10", {{"txtPP10Cel1", "Plakanje po F-101"}, {"txtPP10Cel2", "mart"}},
       "virCel1, virCel2", "Plakanje po F-101|mart"},
      {OrderForm::PP30, "PP30",
       {{"txtPP30Povik1", "220-101"}, {"txtPP30Cel1", "Plakanje po F-101"}, {"txtPP30Cel2", "mart"},
        {"txtPP30Povik2", "1234-56"}},
       "virPovik1, virCel1, virCel2, virPovik2", "220-101|Plakanje po F-101|mart|1234-56"},
      {OrderForm::PP40, "PP40",
       {{"txtPP40Povik1", "220-101"}, {"txtPP40Cel1", "Plakanje po F-101"}, {"txtPP40Cel2", "mart"},
        {"txtPP40Sifra", "101"}},
       "virPovik1, virCel1, virCel2, virSifra", "220-101|Plakanje po F-101|mart|101"},
      {OrderForm::PP50, "PP50",
       {{"txtPP50Povik1", "220-101"}, {"txtPP50Cel1", "Plakanje po F-101"}, {"txtPP50Cel2", "mart"}},
       "virPovik1, virCel1, virCel2", "220-101|Plakanje po F-101|mart"},
  };
  for (const Case& c : cases) {
    w->showForm(c.form);
    settle();
    for (const auto& [name, text] : c.typed) {
      auto* box = w->findChild<QLineEdit*>(name);
      ASSERT_NE(box, nullptr) << name;
      EXPECT_EQ(w->box(name), " ") << name;
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
      settle();
      QTest::keyClicks(box, text);
      EXPECT_EQ(w->box(name), text) << name;
    }
    msgs.inputs.push_back(QString("nalog ") + c.kind);
    w->save();
    settle();
    EXPECT_EQ(dxtest::rows(dx::bazaFirma(), QString("SELECT %1 FROM Virmani WHERE virVid = '%2'").arg(c.columns, c.kind)),
              QStringList{c.stored})
        << c.kind;
  }

  // A public-revenue part left empty is blanked as it is left; typed into
  // after a click it holds what was typed.
  w->showForm(OrderForm::PP50);
  settle();
  auto* part = w->findChild<QLineEdit*>("txtPP50Prihod1");
  auto* next = w->findChild<QLineEdit*>("txtPP50Prihod2");
  QTest::mouseClick(part, Qt::LeftButton);
  QTest::mouseClick(next, Qt::LeftButton);
  settle();
  EXPECT_EQ(w->box("txtPP50Prihod1"), " ");
  QTest::mouseClick(part, Qt::LeftButton, {}, QPoint(part->width() - 4, part->height() / 2));
  settle();
  QTest::keyClicks(part, "7");
  EXPECT_EQ(w->box("txtPP50Prihod1"), "7");
}
