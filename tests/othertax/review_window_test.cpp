// The review window as a user meets it: a month's payments filtered and
// ordered, the totals under their columns, a payment picked and its orders
// printed, the three reports, the posting with its journal printed and a
// second posting refused, a delete of a posted payment refused, the return
// files and the e-banking file; its look at its first size and on a
// laptop's screen.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "common/core/cyrillic.h"
#include "common/core/file_out.h"
#include "common/core/paths.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "look.h"
#include "order_forms.h"
#include "othertax/core/ebank.h"
#include "othertax/core/gi_return.h"
#include "othertax/core/posting.h"
#include "othertax/ui/frmpdisplatapregled.h"
#include "othertax/ui/othertax_windows.h"
#include "review_fixture.h"

using dx::Money;
using namespace dx::othertax;

namespace {

class ReviewWindowTest : public reviewfix::ReviewTest {
 protected:
  void SetUp() override {
    ReviewTest::SetUp();
    dx::firma().DozvoliKorisnik = rights;
    registerOtherTaxWindows();
    dx::report::setReportSinkForTests([this](const dx::report::ReportRun& r) { runs.push_back(r); });
    reviewfix::sql("INSERT INTO dBanka (banKluc, banIme) VALUES (5, 'Komercijalna banka'), (7, 'NLB Banka')");
    using reviewfix::pay;
    pay("DD", "1", QDate(2013, 5, 10), 8, 9000, 1000);
    pay("DD", "2", QDate(2013, 5, 20), 8, 900.30, 100.30);
    pay("AH", "1", QDate(2013, 5, 15), 9, 500, 50);
    pay("ZAKUP1", "2", QDate(2013, 5, 16), 8, 2000, 200);
    pay("PLATA", "1", QDate(2013, 5, 25), 1, 1000, 100, 0, 180);
  }
  void TearDown() override {
    dx::report::setReportSinkForTests({});
    dx::closeAllWindows();
    QApplication::processEvents();
    ReviewTest::TearDown();
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  }
  FrmPDisplataPregled* open() {
    auto* w = qobject_cast<FrmPDisplataPregled*>(dx::showWindow(kReviewWindow));
    EXPECT_NE(w, nullptr);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    settle();
    return w;
  }
  static QLineEdit* txt(QWidget* w, const char* n) { return w->findChild<QLineEdit*>(n); }
  static QPushButton* btn(QWidget* w, const char* n) { return w->findChild<QPushButton*>(n); }
  static QString lbl(QWidget* w, const char* n) { return w->findChild<QLabel*>(n)->text(); }
  static void show(QWidget* w, const QString& opis, const QString& vid = "0", const QString& obv = "0") {
    txt(w, "txtOpisSifra")->setText(opis);
    txt(w, "txtVid")->setText(vid);
    txt(w, "txtObvrznik")->setText(obv);
    txt(w, "txtDatPoc")->setText("01-05-2013");
    txt(w, "txtDatZav")->setText("31-05-2013");
    btn(w, "cmdPrikazi")->click();
    settle();
  }
  static void pickRow(FrmPDisplataPregled* w, int row) {
    auto* grid = w->findChild<QTableView*>("DbGrid1");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    settle();
  }
  std::vector<dx::report::ReportRun> runs;
};

TEST_F(ReviewWindowTest, OpensEmptyAndSearchesEachWay) {
  FrmPDisplataPregled* w = open();
  EXPECT_EQ(w->windowTitle(), kReviewCaption);
  EXPECT_EQ(txt(w, "txtDatPoc")->text(), "01-01-2013");
  EXPECT_EQ(txt(w, "txtDatZav")->text(), "31-12-2013");
  EXPECT_EQ(txt(w, "txtVid")->text(), "0");
  for (const char* b : {"cmdBrisi", "cmdKontiraj", "cmdDisketa", "cmdPecati", "cmdPDDGI", "cmdIspratnica",
                        "cmdFaktura", "cmdPP30Zbirno", "cmdPP50zbir"})
    EXPECT_FALSE(btn(w, b)->isEnabled()) << b;
  EXPECT_TRUE(btn(w, "cmdRekap")->isEnabled());
  EXPECT_TRUE(btn(w, "cmdEBank")->isEnabled());
  dxtest::shoot(w, "pregled-isplati-prazen");

  show(w, "");
  EXPECT_EQ(w->findChild<QTableView*>("DbGrid1")->model()->rowCount(), 5);
  EXPECT_EQ(lbl(w, "lblNeto"), "13,400.30");
  EXPECT_EQ(lbl(w, "lblPersDan"), "1,450.30");
  EXPECT_EQ(lbl(w, "lblBruto"), "15,030.60");  // with the salary's 180
  for (const char* b : {"cmdKontiraj", "cmdDisketa", "cmdPecati", "cmdPDDGI", "cmdPP50zbir"})
    EXPECT_TRUE(btn(w, b)->isEnabled()) << b;
  dxtest::expectTotalsUnderColumns(w, w->findChild<QTableView*>("DbGrid1"),
                                   {{"lblBruto", 7}, {"lblOdbitoci", 8}, {"lblOslobod", 9}, {"lblPersDan", 10},
                                    {"lblNeto", 11}});
  // An order option searches at once.
  w->findChild<QRadioButton*>("optObvrznik")->click();
  settle();
  EXPECT_EQ(w->findChild<QTableView*>("DbGrid1")->model()->index(4, 3).data().toString(), "2");
  show(w, "DD");
  EXPECT_EQ(w->findChild<QTableView*>("DbGrid1")->model()->rowCount(), 2);
  show(w, "", "9");
  EXPECT_EQ(w->findChild<QTableView*>("DbGrid1")->model()->rowCount(), 1);
  // A kind that is no number, a date that is none: refused, nothing changes.
  msgs.clear();
  txt(w, "txtVid")->setText("a");
  btn(w, "cmdPrikazi")->click();
  EXPECT_EQ(msgs.lastText(), "Vidot na isplata mora da bide broj: a");
  EXPECT_EQ(w->lastSearch()->filter.vid, 9);
  txt(w, "txtVid")->setText("0");
  txt(w, "txtDatZav")->setText("31-04-2013");
  btn(w, "cmdPrikazi")->click();
  EXPECT_EQ(msgs.lastText(), "Pogresen kraen datum: 31-04-2013");
  // Longest values typed: the window on a laptop's screen.
  txt(w, "txtOpisSifra")->setText("WWWWWWWWWWWWWWW");
  txt(w, "txtObvrznik")->setText("88888");
  w->resize(std::min(w->width(), 1366), std::min(w->height(), 700));
  dxtest::shoot(w, "pregled-isplati-1366");
}

TEST_F(ReviewWindowTest, PickOrdersReportsPostingAndFiles) {
  FrmPDisplataPregled* w = open();
  show(w, "DD", "8");
  pickRow(w, 0);
  ASSERT_TRUE(w->picked().has_value());
  EXPECT_EQ(w->picked()->obvrznik, "1");
  for (const char* b : {"cmdIspratnica", "cmdFaktura", "cmdPP30Zbirno", "cmdBrisi"}) EXPECT_TRUE(btn(w, b)->isEnabled());

  // The orders: each prints its form with the payment's values.
  btn(w, "cmdIspratnica")->click();
  btn(w, "cmdFaktura")->click();
  btn(w, "cmdPP30Zbirno")->click();
  btn(w, "cmdPP50zbir")->click();
  settle();
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_TRUE(runs[0].templatePath.endsWith("crVirmanPP30.dxr")) << runs[0].templatePath.toStdString();
  // Each order the whole form, a page each, with its own payment's values.
  dxtest::expectForm(dxtest::orderForms(*runs[0].report).at(0), "NALOG ZA PRENOS PP30",
                     {{"1 Nalogodava~ (naziv i sedi{te)", "Проба ДОО, Улица 1 Скопје"},
                      {"2 Banka na nalogodava~ot", "НЛБ Банка"},
                      {"3 Smetka na nalogodava~ot", "300000000099999"},
                      {"4 Povikuvawe na broj (zadol`uvawe)", ""},
                      {"5 Prima~ (naziv i sedi{te)", "Ана Петрова"},
                      {"6 Banka na prima~ot", "Комерцијална банка"},
                      {"7 Smetka na prima~ot", "210000000012345"},
                      {"8 Povikuvawe na broj (odobruvawe)", ""},
                      {"9 Cel na doznaka", "Договор за дело за: 5 / 2013"},
                      {"10 [ifra na pla}awe", "930"},
                      {"11 Iznos (denari)", "9,000.00"},
                      {"12 Datum na valuta", ""},
                      {"13 Itno", ""},
                      {"14 Mesto i datum", "Скопје 15-03-2013"},
                      {"15 Pe~at i potpis na nalogodava~ot", ""}});
  dxtest::expectForm(dxtest::orderForms(*runs[1].report).at(0), "NALOG ZA JAVNI PRIHODI PP50",
                     {{"1 Nalogodava~ (naziv i sedi{te)", "Проба ДОО, Улица 1 Скопје"},
                      {"2 Banka na nalogodava~ot", "НЛБ Банка"},
                      {"3 Smetka na nalogodava~ot", "300000000099999"},
                      {"4 Dano~en broj (EDB)", "4030000000001"},
                      {"5 Povikuvawe na broj (zadol`uvawe)", ""},
                      {"6 Prima~ (naziv i sedi{te)", "Трезорска Сметка"},
                      {"7 Banka na prima~ot", "НБРМ"},
                      {"8 Smetka na prima~ot (trezorska smetka)", "100-0000000630-95"},
                      {"9 Povikuvawe na broj (odobruvawe)", "0513-1-9000-00"},
                      {"10 Uplatna smetka", "840-005-12345"},
                      {"11 Smetka na buxetski korisnik", ""},
                      {"12 Prihodna {ifra i programa", "714112"},
                      {"13 Cel na doznaka", "Перс.данок за: Ана Петрова, Исплата"},
                      {"14 [ifra na pla}awe", ""},
                      {"15 Iznos (denari)", "1,000.00"},
                      {"16 Datum na valuta", ""},
                      {"17 Itno", ""},
                      {"18 Mesto i datum", "Скопје 15-03-2013"},
                      {"19 Pe~at i potpis na nalogodava~ot", ""}});
  const auto each = dxtest::orderForms(*runs[2].report);
  ASSERT_EQ(each.size(), 2u);  // a PP-30 per DD payment
  dxtest::expectForm(each[0], "NALOG ZA PRENOS PP30",
                     {{"1 Nalogodava~ (naziv i sedi{te)", "Проба ДОО"},
                      {"2 Banka na nalogodava~ot", "НЛБ Банка"},
                      {"3 Smetka na nalogodava~ot", "300000000099999"},
                      {"4 Povikuvawe na broj (zadol`uvawe)", ""},
                      {"5 Prima~ (naziv i sedi{te)", "Марко Марков"},
                      {"6 Banka na prima~ot", "НЛБ Банка"},
                      {"7 Smetka na prima~ot", "300000000054321"},
                      {"8 Povikuvawe na broj (odobruvawe)", ""},
                      {"9 Cel na doznaka", "Договор за дело за: 5 / 2013"},
                      {"10 [ifra na pla}awe", ""},
                      {"11 Iznos (denari)", "900.00"},
                      {"12 Datum na valuta", ""},
                      {"13 Itno", ""},
                      {"14 Mesto i datum", "Скопје 15-03-2013"},
                      {"15 Pe~at i potpis na nalogodava~ot", ""}});
  dxtest::expectForm(each[1], "NALOG ZA PRENOS PP30",
                     {{"1 Nalogodava~ (naziv i sedi{te)", "Проба ДОО"},
                      {"2 Banka na nalogodava~ot", "НЛБ Банка"},
                      {"3 Smetka na nalogodava~ot", "300000000099999"},
                      {"4 Povikuvawe na broj (zadol`uvawe)", ""},
                      {"5 Prima~ (naziv i sedi{te)", "Ана Петрова"},
                      {"6 Banka na prima~ot", "Комерцијална банка"},
                      {"7 Smetka na prima~ot", "210000000012345"},
                      {"8 Povikuvawe na broj (odobruvawe)", ""},
                      {"9 Cel na doznaka", "Договор за дело за: 5 / 2013"},
                      {"10 [ifra na pla}awe", ""},
                      {"11 Iznos (denari)", "9,000.00"},
                      {"12 Datum na valuta", ""},
                      {"13 Itno", ""},
                      {"14 Mesto i datum", "Скопје 15-03-2013"},
                      {"15 Pe~at i potpis na nalogodava~ot", ""}});
  ASSERT_EQ(dxtest::orderForms(*runs[3].report).size(), 1u);  // the list's one PP-50
  dxtest::expectForm(dxtest::orderForms(*runs[3].report).at(0), "NALOG ZA JAVNI PRIHODI PP50",
                     {{"1 Nalogodava~ (naziv i sedi{te)", "Проба ДОО"},
                      {"2 Banka na nalogodava~ot", "НЛБ Банка"},
                      {"3 Smetka na nalogodava~ot", "300000000099999"},
                      {"4 Dano~en broj (EDB)", "4030000000001"},
                      {"5 Povikuvawe na broj (zadol`uvawe)", ""},
                      {"6 Prima~ (naziv i sedi{te)", "Трезорска сметка"},
                      {"7 Banka na prima~ot", "НБРМ"},
                      {"8 Smetka na prima~ot (trezorska smetka)", "100-0000000630-95"},
                      {"9 Povikuvawe na broj (odobruvawe)", "0513-2-9900-00"},
                      {"10 Uplatna smetka", "840-185-12345"},
                      {"11 Smetka na buxetski korisnik", ""},
                      {"12 Prihodna {ifra i programa", "714112"},
                      {"13 Cel na doznaka", "Персонален данок по договор за дело"},
                      {"14 [ifra na pla}awe", ""},
                      {"15 Iznos (denari)", "1,100.00"},
                      {"16 Datum na valuta", ""},
                      {"17 Itno", ""},
                      {"18 Mesto i datum", "Скопје 15-03-2013"},
                      {"19 Pe~at i potpis na nalogodava~ot", ""}});
  dxtest::expectWholeForms(*runs[0].report, 1);
  dxtest::expectWholeForms(*runs[1].report, 1);
  dxtest::expectWholeForms(*runs[2].report, 2);
  dxtest::expectWholeForms(*runs[3].report, 1);
  EXPECT_FALSE(btn(w, "cmdIspratnica")->isEnabled());
  // The three reports.
  btn(w, "cmdPecati")->click();
  btn(w, "cmdPDDGI")->click();
  btn(w, "cmdRekap")->click();
  settle();
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_EQ(runs[4].rows().size(), 2u);  // the DD payments of kind 8
  dxtest::shoot(w, "pregled-isplati", runs);

  // The posting, the journal to the printer; then refused a second time.
  runs.clear();
  msgs.clear();
  btn(w, "cmdKontiraj")->click();
  settle();
  EXPECT_EQ(msgs.lastText(), kMsgPrintQuestion);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].destination, dx::report::kPrinter);
  EXPECT_EQ(runs[0].rows().size(), 7u);  // six lines and the balancing one
  btn(w, "cmdKontiraj")->click();
  EXPECT_EQ(msgs.lastText(), "Isplatata za DD    za mesec :5/2013 e veke kontirana");
  // A delete of a posted payment is refused; the payment stays.
  msgs.answers = {dx::MsgAnswer::Yes};
  pickRow(w, 0);
  btn(w, "cmdBrisi")->click();
  settle();
  EXPECT_EQ(msgs.lastText(), QString(kMsgDeletePosted) + "DD    za mesec :5/2013");
  EXPECT_EQ(w->lastSearch()->totals.rows, 2);

  // The return files and the e-banking file.
  // Each message names where its files went, under the data root.
  btn(w, "cmdDisketa")->click();
  const QString tervik = dx::fileout::folderFor("C:\\Tervik\\").value;
  EXPECT_EQ(msgs.lastText(), "Uspesen zapis na    " + QDir::toNativeSeparators(tervik) + QDir::separator() +
                                 "     GI_SUMAR.txt   i   GI_POED.txt");
  msgs.inputs = {QString("31-02-2013"), QString("20-05-2013")};
  btn(w, "cmdEBank")->click();
  settle();
  const QString ebank = dx::fileout::folderFor(kEbankFolder).value + "/DD-NLB-5-2013.txt";
  ASSERT_TRUE(ebank.startsWith(dx::dataRoot()));
  EXPECT_EQ(msgs.lastText(), QString(kMsgEbankWritten) + QDir::toNativeSeparators(ebank));
  QFile f(ebank);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().count("\r\n"), 2 + 2);  // two net orders, two municipalities
  // Without a kind: only the message.
  txt(w, "txtVid")->setText("0");
  btn(w, "cmdEBank")->click();
  EXPECT_EQ(msgs.lastText(), kMsgEbankNoKind);
}

TEST_F(ReviewWindowTest, UnknownCodesOpenTheirLists) {
  // Stand-ins of the description and kind lists.
  for (const char* list : {"frmPDZaSto1", "frmPDvidIsplata1"})
    dx::registerWindow(list, [list] {
      auto* w = new QWidget;
      w->setObjectName(list);
      w->setAttribute(Qt::WA_DeleteOnClose);
      return w;
    });
  FrmPDisplataPregled* w = open();
  txt(w, "txtOpisSifra")->setText("NEMA");
  txt(w, "txtVid")->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_NE(dx::findWindow("frmPDZaSto1"), nullptr);
  dx::closeWindow("frmPDZaSto1");
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  settle();
  txt(w, "txtOpisSifra")->setText("DD");
  txt(w, "txtVid")->setText("77");
  txt(w, "txtObvrznik")->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_NE(dx::findWindow("frmPDvidIsplata1"), nullptr);
  dx::closeWindow("frmPDvidIsplata1");
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  settle();
  // Known codes show their names.
  txt(w, "txtVid")->setText("8");
  txt(w, "txtDatPoc")->setFocus(Qt::TabFocusReason);
  settle();
  txt(w, "txtVid")->setFocus(Qt::TabFocusReason);
  settle();
  txt(w, "txtObvrznik")->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(txt(w, "txtImeVid")->text(), dx::cyr::toDisplay("Dogovor za delo"));
  EXPECT_EQ(w->findChild<QLabel*>("lblOpisSifra")->text(), dx::cyr::toDisplay("Dogovor za delo"));
}

}  // namespace
