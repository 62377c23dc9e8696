// The payment entry as a user meets it: the description's kind proposing
// the exemption, a contract on net with its exemption stored as a
// deduction, the save enabled only by a calculation of the boxes as they
// stand, a second save refused as the same payment, and a gross entry
// computed twice to the same net.
#include <QRadioButton>

#include "codelists_fixture.h"
#include "look.h"
#include "order_forms.h"
#include "common/core/value.h"
#include "othertax/core/taxpayers.h"
#include "othertax/ui/othertax_windows.h"

using dx::firma;

namespace {

class PaymentWindowTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::othertax::registerOtherTaxWindows();
    firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::othertax::kRightsField)] = 2;
    sql("INSERT INTO PDobvrznik (pdObvKluc, PDobvIme, PDobvPrezime, PDobvEMBG, pdobvBanka, PDobvTekovna, "
        "pdObvOpstina) VALUES ('7', 'ANA', 'PETROVA', '0101990455001', 300, '300000000012345', 4)");
    sql("INSERT INTO PDZaSto (pdStoSifra, PDStoOpis, PDStoVid) VALUES ('AVTOR', 'Avtorski honorar', 9)");
    sql("INSERT INTO PDvidIsplata (PDvidKluc, PDvidOpis, PDvidSifra30, pdVidUplata, pdVidPrihodna) "
        "VALUES (9, 'Avtorski prava', '930', '84000012345', '714112')");
    // The payer of the orders: the company's payroll data.
    sql("DELETE FROM dBanka WHERE banKluc IN (3, 300)");
    sql("INSERT INTO dBanka (banKluc, banIme) VALUES (3, 'Stopanska banka'), (300, 'Komercijalna banka')");
    sql("INSERT INTO dFirma (firKluc, firAdresa, firMesto, firEDB, firBanka1, firZiroSmetka1) VALUES "
        "('Dumarix DOO', 'Partizanska 12', 'Skopje', '4030990123456', 3, '200000000099999')");
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  }
  static QLineEdit* txt(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
  static QString text(QWidget* w, const char* name) { return txt(w, name)->text(); }
  static void enter(QWidget* w, const char* name) {
    txt(w, name)->setFocus(Qt::TabFocusReason);
    settle();
  }
};

}  // namespace

TEST_F(PaymentWindowTest, NetContractSavedOnceAndGrossComputedTwiceAlike) {
  QWidget* w = dx::showWindow("frmPDisplata");
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_EQ(w->windowTitle(), "Presmetka/Isplata na Personalen danok po Dogovor za Delo ...");
  QPushButton* zapisi = w->findChild<QPushButton*>("cmdZapisi");
  EXPECT_FALSE(zapisi->isEnabled());

  // The description gives its kind, and the kind the exemption once the
  // focus reaches the date.
  txt(w, "txtZaSto")->setText("avtor");
  enter(w, "txtZaSto");
  enter(w, "txtObvrznik");
  EXPECT_EQ(text(w, "txtZaSto"), "AVTOR");
  EXPECT_EQ(text(w, "txtVidIsplata"), "9");
  EXPECT_EQ(text(w, "txtSifra30"), "930");
  txt(w, "txtObvrznik")->setText("7");
  enter(w, "txtDatum");
  EXPECT_EQ(text(w, "txtProcOslob"), "25");
  EXPECT_EQ(w->findChild<QLabel*>("lblObvrznik")->text(), QString::fromUtf8("АНА ПЕТРОВА"));  // in the display font
  EXPECT_EQ(text(w, "txtTekovna"), "300000000012345");
  QTest::keyClicks(txt(w, "txtDatum"), "15032013");
  enter(w, "txtDokument");
  EXPECT_EQ(text(w, "txtDatum"), "15-03-2013");

  // 9,250 net, a quarter exempt.
  enter(w, "txtIznos");
  QTest::keyClicks(txt(w, "txtIznos"), "9250");
  click(w, "cmdPresmetaj");
  settle();
  EXPECT_EQ(text(w, "txtOslobod"), "2500");
  EXPECT_EQ(text(w, "txtPers15"), "750.00");
  EXPECT_EQ(text(w, "txtPersVK"), "750.00");
  EXPECT_EQ(text(w, "txtBruto"), "7,500.00");
  ASSERT_TRUE(zapisi->isEnabled());
  // An amount typed over asks for a new calculation first.
  QTest::keyClicks(txt(w, "txtIznos"), "0");
  EXPECT_FALSE(zapisi->isEnabled());
  txt(w, "txtIznos")->setText("9250");
  click(w, "cmdPresmetaj");
  settle();
  click(w, "cmdZapisi");
  settle();
  QSqlQuery q = dx::exec(dx::bazaFirma(), "SELECT pdVid, pdNeto, pdPers15, pdPers24, pdOslobod FROM pdIsplata");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 9);
  EXPECT_EQ(dx::Money::fromDb(q.value(1)), dx::Money::fromDenars(9250));
  EXPECT_EQ(dx::Money::fromDb(q.value(2)), dx::Money::fromDenars(750));
  EXPECT_EQ(dx::Money::fromDb(q.value(3)), dx::Money::fromDenars(2500));
  EXPECT_EQ(dx::Money::fromDb(q.value(4)), dx::Money());
  EXPECT_TRUE(w->findChild<QPushButton*>("cmdPP30")->isEnabled());
  EXPECT_FALSE(w->findChild<QPushButton*>("cmdPP50")->isEnabled());
  // Its PP-30 pays the net to the taxpayer, its PP-50 the tax to the treasury.
  click(w, "cmdPP30");
  settle();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\DrugiIsplati\\crpVirmanPP30.rpt");
  dxtest::expectForm(dxtest::orderForms(*runs[0].report).at(0), "NALOG ZA PRENOS PP30",
                     {{"1 Nalogodava~ (naziv i sedi{te)", "Думариџ ДОО, Партизанска 12 Скопје"},
                      {"2 Banka na nalogodava~ot", "Стопанска банка"},
                      {"3 Smetka na nalogodava~ot", "200000000099999"},
                      {"4 Povikuvawe na broj (zadol`uvawe)", ""},
                      {"5 Prima~ (naziv i sedi{te)", "АНА ПЕТРОВА"},
                      {"6 Banka na prima~ot", "Комерцијална банка"},
                      {"7 Smetka na prima~ot", "300000000012345"},
                      {"8 Povikuvawe na broj (odobruvawe)", ""},
                      {"9 Cel na doznaka", "за: 3 / 2013"},
                      {"10 [ifra na pla}awe", "930"},
                      {"11 Iznos (denari)", "9,250.00"},
                      {"12 Datum na valuta", ""},
                      {"13 Itno", ""},
                      {"14 Mesto i datum", "Скопје 15-03-2013"},
                      {"15 Pe~at i potpis na nalogodava~ot", ""}});
  dxtest::expectWholeForms(*runs[0].report, 1);
  EXPECT_TRUE(w->findChild<QRadioButton*>("optPP50")->isEnabled());
  w->findChild<QRadioButton*>("optPP50")->click();
  click(w, "cmdPP50");
  settle();
  ASSERT_EQ(runs.size(), 2u);
  dxtest::expectForm(dxtest::orderForms(*runs[1].report).at(0), "NALOG ZA JAVNI PRIHODI PP50",
                     {{"1 Nalogodava~ (naziv i sedi{te)", "Думариџ ДОО, Партизанска 12 Скопје"},
                      {"2 Banka na nalogodava~ot", "Стопанска банка"},
                      {"3 Smetka na nalogodava~ot", "200000000099999"},
                      {"4 Dano~en broj (EDB)", "4030990123456"},
                      {"5 Povikuvawe na broj (zadol`uvawe)", ""},
                      {"6 Prima~ (naziv i sedi{te)", "Трезорска Сметка"},
                      {"7 Banka na prima~ot", "НБРМ"},
                      {"8 Smetka na prima~ot (trezorska smetka)", "100-0000000630-95"},
                      {"9 Povikuvawe na broj (odobruvawe)", "0313-1-9250-00"},
                      {"10 Uplatna smetka", "840-004-12345"},
                      {"11 Smetka na buxetski korisnik", ""},
                      {"12 Prihodna {ifra i programa", "714112"},
                      {"13 Cel na doznaka", "Перс.данок за: АНА ПЕТРОВА"},
                      {"14 [ifra na pla}awe", ""},
                      {"15 Iznos (denari)", "750.00"},
                      {"16 Datum na valuta", ""},
                      {"17 Itno", ""},
                      {"18 Mesto i datum", "Скопје 15-03-2013"},
                      {"19 Pe~at i potpis na nalogodava~ot", ""}});
  dxtest::expectWholeForms(*runs[1].report, 1);
  QSqlQuery naslov = dx::exec(dx::bazaNaslov(), "SELECT Broj2, Broj3, Broj4, Tekst7 FROM Naslov");
  ASSERT_TRUE(naslov.next());
  EXPECT_EQ(naslov.value(0).toInt(), 840);
  EXPECT_EQ(naslov.value(1).toInt(), 4);
  EXPECT_EQ(naslov.value(2).toInt(), 12345);
  EXPECT_EQ(naslov.value(3).toString(), "100-0000000630-95");
  dxtest::shoot(w, "othertax-orders", runs);

  // The second press is the same payment.
  click(w, "cmdZapisi");
  settle();
  EXPECT_EQ(msgs.lastText(), "Toj vid na Isplata, za toj Vraboten, na toj Datum e veke vnesen");
  EXPECT_EQ(column("SELECT COUNT(*) FROM pdIsplata"), QStringList{"1"});

  // Gross 10,000 with a quarter exempt, computed twice.
  w->findChild<QRadioButton*>("optBruto")->click();
  settle();
  txt(w, "txtBruto")->setText("10000");
  for (int press = 0; press < 2; ++press) {
    click(w, "cmdPresmetaj");
    settle();
    EXPECT_EQ(text(w, "txtOslobod"), "2500") << press;
    EXPECT_EQ(text(w, "txtPers15"), "750.00") << press;
    EXPECT_EQ(text(w, "txtIznos"), "6,750.00") << press;
  }
  if (qEnvironmentVariableIsSet("DX_SHOT")) {
    w->grab().save("/tmp/othertax-frmpdisplata.png");
    w->resize(1366, 768);
    w->grab().save("/tmp/othertax-frmpdisplata-1366.png");
  }
}

TEST_F(PaymentWindowTest, TaxpayerSavedFromThePaymentComesBack) {
  firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::othertax::kRightsField)] = 4;
  QWidget* w = dx::showWindow("frmPDisplata");
  ASSERT_NE(w, nullptr);
  settle();
  w->findChild<QPushButton*>("cmdObv")->click();
  settle();
  auto* lica = dynamic_cast<dx::codelist::EntryWindow*>(dx::findWindow("frmPDLica"));
  ASSERT_NE(lica, nullptr);
  EXPECT_EQ(box(lica, "pdObvKluc"), "8");
  EXPECT_EQ(firma().caller(dx::Caller::Opsto), 50);
  setBox(lica, "PDobvIme", "MARKO");
  setBox(lica, "PDobvPrezime", "MARKOVSKI");
  click(lica, "cmdSnimi");
  settle();
  click(lica, "cmdIzlez");
  settle();
  EXPECT_EQ(text(w, "txtObvrznik").trimmed(), "8");
  EXPECT_EQ(w->findChild<QLabel*>("lblObvrznik")->text().trimmed(), QString::fromUtf8("МАРКО МАРКОВСКИ"));
  EXPECT_EQ(firma().caller(dx::Caller::Opsto), 0);
  // The date box finds the taxpayer handed back.
  enter(w, "txtDatum");
  EXPECT_EQ(text(w, "txtObvrznik"), "8");
  EXPECT_EQ(w->findChild<QLabel*>("lblEMBG")->text(), "8");
}
