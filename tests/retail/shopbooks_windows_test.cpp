// The shop's and the outlet's stock lists, cards and the trade book as a
// bookkeeper drives them: from the menu, under each option, into the card
// and the document display, to the print; their refusals before any read.
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "common/core/cyrillic.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "materials/ui/frmlagerlista.h"
#include "materials/ui/frmmatkartica.h"
#include "materials/ui/frmprikazdokmat.h"
#include "common/core/report/report_data.h"
#include "retail/core/levelling_posting.h"
#include "retail/ui/frmtrgmalo.h"
#include "shopbooks_fixture.h"

using namespace dx;
using namespace dx::materials;
using namespace dx::retail;

namespace shopbooks_test {

class ShopBooksWindows : public ShopBooksWindowTest {
 protected:
  void SetUp() override {
    ShopBooksWindowTest::SetUp();
    add({10, 21, "0001/21", "A1", 10, 30, 45, QDate(2013, 2, 1)});
    add({10, 41, "0001/41", "A1", 4, 30, 48, QDate(2013, 2, 3)});
    add({10, 21, "0002/21", "B2", 3, 20, 25, QDate(2013, 2, 4)});
    for (int m : {20, 21, 22}) {
      add({m, 5, "0001/5", "A1", 10, 20, 0, QDate(2013, 2, 1), 2});
      add({m, 41, "0001/41", "A1", 4, 20, 0, QDate(2013, 2, 2)});
    }
  }
  static void period(QWidget* w, const char* od, const char* doo) {
    c(w, "txtDatPoc")->setText(od);
    c(w, "txtDatZav")->setText(doo);
  }
  static QString header(QTableView* g, int col) {
    return g->model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
  }
};

// The menu's rights field, with each window's refusal.
TEST_F(ShopBooksWindows, MenuRights) {
  ScopedRecordingMessages msgs;
  struct Case {
    const char* item;
    const char* name;
    const char* field;
    const char* refusal;
  } cases[] = {
      {"mnuMalLagerLista", "frmLagerListaProd", "dozSostojbaProd",
       "Nemate dozvola za pristap do Sostojbata vo Prodavnica"},
      {"mnuMalKarticaArtikal", "frmMatKarticaProd", "dozSostojbaProd",
       "Nemate dozvola za pristap do Sostojbata vo Prodavnica"},
      {"mnuUgoLagerLista", "frmUgoLagerLista", "dozSostojbaProd",
       "Nemate dozvola za pristap do Sostojbata vo Prodavnica/Kafule"},
      {"mnuUgoKartici", "frmUgoKartica", "dozSostojbaProd",
       "Nemate dozvola za pristap do Sostojbata vo Prodavnica/Kafule"},
      {"mnuMalTrgKniga", "frmTrgMalo", "dozTrgKniga", "Nemate dozvola za pristap do Trgovska Kniga na Malo"}};
  for (const Case& k : cases) {
    setShopLevel(k.field, 0);
    EXPECT_EQ(opened(k.item, k.name), nullptr) << k.name;
    EXPECT_EQ(msgs.lastText(), k.refusal) << k.name;
    setShopLevel(k.field, 1);
    QWidget* w = opened(k.item, k.name);
    ASSERT_NE(w, nullptr) << k.name;
    EXPECT_TRUE(w->isVisible());
    closeWindow(w);
  }
}

// The shop's list from the menu under each option, into the card of a line,
// and its print.
TEST_F(ShopBooksWindows, ShopListIntoItsCard) {
  auto* w = dynamic_cast<FrmLagerLista*>(opened("mnuMalLagerLista", "frmLagerListaProd"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Lager Lista ( Popis ) vo Prodavnica");
  EXPECT_EQ(c(w, "txtMagacin")->text(), "10");
  EXPECT_EQ(c(w, "txtGrupa2")->text(), "9999");
  EXPECT_EQ(c(w, "txtSifDob")->isVisible(), false);
  for (const char* o : {"optCenovnik", "optKomada", "optSe", "optSite", "optGrupa"})
    EXPECT_TRUE(c<QRadioButton>(w, o)->isChecked()) << o;
  period(w, "01-01-2013", "31-12-2013");
  click(w, "cmdPregled");
  ASSERT_EQ(w->list().lines.size(), 2u);
  EXPECT_EQ(w->list().lines[0].vrednost, money(6 * 50));
  EXPECT_EQ(header(w->grid(), 7), cyr::toDisplay("cenovnik 1"));  // the list it reads
  EXPECT_EQ(cell(w->grid(), 0, 7), "50.0000");
  struct Case {
    const char* option;
    double a1;
    const char* title;
  };
  for (const Case& k : {Case{"optNabavna", 300 - 120, "nab.cena"}, Case{"optProdazna", 450 - 192, "prod.cena"},
                        Case{"optCenovnik", 300, "cenovnik 1"}}) {
    click(w, k.option);
    EXPECT_EQ(w->list().lines[0].vrednost, money(k.a1)) << k.option;
    EXPECT_EQ(header(w->grid(), 7), cyr::toDisplay(k.title)) << k.option;
  }
  click(w, "optKgr");
  EXPECT_EQ(header(w->grid(), 7), cyr::toDisplay("cena/kgr"));
  click(w, "optKomada");

  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\Prodavnica\\crLagerListaProd.rpt");
  EXPECT_EQ(runs[0].dataFiles[1], report::parameterData());
  EXPECT_EQ(runs[0].dataFiles[3], report::companyData());
  EXPECT_EQ(naslov("Broj2").toInt(), 3);
  EXPECT_EQ(naslov("Tekst2").toString(), " ");
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());

  // Enter on the line opens its card, which shows it at once with the
  // list's store and period, every partner, "cenovnik".
  w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
  QTest::keyClick(w->grid(), Qt::Key_Return);
  settle();
  auto* k = findWindow<FrmMatKartica>("frmMatKarticaProd");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->windowTitle().left(20), "Kartica na Artikal: ");
  EXPECT_EQ(firma().caller(Caller::Lager), 0);
  EXPECT_EQ(c(k, "txtMagacin")->text(), "10");
  EXPECT_EQ(c(k, "txtSifDob")->text(), "0");
  EXPECT_TRUE(c<QRadioButton>(k, "optCenovnik")->isChecked());
  ASSERT_EQ(k->card().lines.size(), 2u);
  EXPECT_EQ(k->card().vrednost, money(300));
  EXPECT_EQ(cell(k->grid(), 0, 8), "50.0000");
  click(k, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].templateFile, "j:\\Prodavnica\\crMatKartica.rpt");
  EXPECT_EQ(naslov("Broj7").toInt(), 5);
  EXPECT_EQ(naslov("Tekst7").toString(), "A1");
}

// A shop's card at sale prices stands at its last levelling's prices: 20
// pieces received at 590 and levelled to 708 show 14,160.00 on screen and on
// paper, the 11,800.00 before the levelling and what its journal puts on
// 66300; the levelling moves no quantity, and at purchase cost counts
// nothing.
TEST_F(ShopBooksWindows, TheShopsCardAtSalePricesStandsAtTheLevelledPrices) {
  add({10, 21, "0003/21", "A1", 20, 500, 590, QDate(2013, 4, 2)});
  auto* k = dynamic_cast<FrmMatKartica*>(opened("mnuMalKarticaArtikal", "frmMatKarticaProd"));
  ASSERT_NE(k, nullptr);
  c(k, "txtArtikal")->setText("A1");
  EXPECT_EQ(c(k, "txtMagacin")->text(), "10");
  period(k, "01-04-2013", "30-04-2013");
  click(k, "optProdCena");
  EXPECT_EQ(c(k, "txtNabVrednost")->text(), "11,800.00");
  const Money before = k->card().vrednost;

  add({10, 81, "0001/81", "A1", 20, 590, 708, QDate(2013, 4, 10), 0, 0, 18});
  sql("UPDATE dMater SET matTarifa = 1 WHERE matVidDok = 81");
  const ResultOf<std::vector<LevellingPostLine>> lines = readLevellingLines(bazaFirma(), 10, "0001/81");
  ASSERT_TRUE(lines.isOk()) << lines.errorText().toStdString();
  const ResultOf<finance::Journal> j = levellingJournal({10, "0001/81", "NIVEL", QDate(2013, 4, 10)}, lines.value);
  ASSERT_TRUE(j.isOk()) << j.errorText().toStdString();
  Money journal;
  for (const finance::JournalLine& l : j.value.lines)
    if (l.konto == "66300") journal += l.dolzi;
  EXPECT_EQ(journal, money(2360));

  click(k, "cmdPregled");
  ASSERT_EQ(k->card().lines.size(), 2u);
  EXPECT_EQ(k->card().vrednost, before + journal);
  EXPECT_EQ(c(k, "txtNabVrednost")->text(), "14,160.00");
  EXPECT_EQ(c(k, "txtSaldo")->text(), "20.000");  // no quantity moved
  EXPECT_EQ(cell(k->grid(), 1, 1), "81");
  EXPECT_EQ(cell(k->grid(), 1, 5), "");
  EXPECT_EQ(cell(k->grid(), 1, 6), "");
  EXPECT_EQ(cell(k->grid(), 1, 8), "708.0000");
  EXPECT_EQ(cell(k->grid(), 1, 9), "14,160.00");

  // The paper: the levelling selected, its change in the value, the same total.
  click(k, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  QStringList totals;
  for (const report::Band& b : runs[0].report->bands)
    if (b.kind == report::Band::Totals) totals = b.cells;
  EXPECT_TRUE(totals.contains("14,160.00")) << totals.join("|").toStdString();
  EXPECT_TRUE(totals.contains("20.000")) << totals.join("|").toStdString();

  // At purchase cost the levelling is not read; typed as the kind, it is
  // listed and counts nothing.
  click(k, "optNabCena");
  EXPECT_EQ(k->card().lines.size(), 1u);
  EXPECT_EQ(c(k, "txtNabVrednost")->text(), "10,000.00");
  c(k, "txtViddok")->setText("81");
  click(k, "cmdPregled");
  ASSERT_EQ(k->card().lines.size(), 1u);
  EXPECT_EQ(k->card().vrednost, Money());
  EXPECT_DOUBLE_EQ(k->card().izlez, 0);
  click(k, "optProdCena");
  EXPECT_EQ(k->card().vrednost, journal);
}

// Outlets 20, 21 and 22 at "cenovnik" through the window, each at its own
// list; the outlet's card from a line, its plain dates kept as typed.
TEST_F(ShopBooksWindows, OutletListsAndCards) {
  auto* w = dynamic_cast<FrmLagerLista*>(opened("mnuUgoLagerLista", "frmUgoLagerLista"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(c(w, "txtMagacin")->text(), "20");
  EXPECT_EQ(c(w, "txtGrupa1")->text(), "1000");
  EXPECT_TRUE(c<QRadioButton>(w, "optNabavna")->isChecked());
  c(w, "txtGrupa1")->setText("1");
  period(w, "1-1-2013", "31-12-2013");
  click(w, "cmdPregled");
  ASSERT_EQ(w->list().lines.size(), 1u);
  EXPECT_EQ(w->list().lines[0].vrednost, money(10 * 22 - 4 * 20));
  for (auto [store, price, shown] : {std::tuple{"20", 70.0, "70.00"}, {"21", 50.0, "50.00"}, {"22", 60.125, "60.13"}}) {
    c(w, "txtMagacin")->setText(store);
    click(w, "optCenovnik");
    ASSERT_EQ(w->list().lines.size(), 1u) << store;
    EXPECT_EQ(w->list().lines[0].vrednost, money(price).times(6.0)) << store;
    EXPECT_EQ(cell(w->grid(), 0, 7), shown) << store;
  }
  EXPECT_EQ(c(w, "txtDatPoc")->text(), "1-1-2013");

  c(w, "txtMagacin")->setText("22");
  click(w, "cmdPregled");
  w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
  w->openRow();
  settle();
  auto* k = findWindow<FrmMatKartica>("frmUgoKartica");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(c(k, "txtMagacin")->text(), "22");
  EXPECT_EQ(c(k, "txtDatPoc")->text(), "1-1-2013");
  ASSERT_EQ(k->card().lines.size(), 2u);
  // Outlet 22's list 2 to two decimals (a half to the even one), the value
  // from that price.
  EXPECT_EQ(k->card().lines[0].cena, money(60.12));
  EXPECT_EQ(cell(k->grid(), 0, 8), "60.12");
  EXPECT_EQ(k->card().vrednost, money(60.12).times(6.0));
  click(k, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\Ugostitelstvo\\crUgoKartica.rpt");

  click(w, "optPriem");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].templateFile, "j:\\Ugostitelstvo\\crLagerLista.rpt");
  EXPECT_TRUE(runs[1].dataFiles[3].isEmpty());
  EXPECT_EQ(naslov("Tekst4").toString(), "1");
  EXPECT_EQ(naslov("Tekst5").toString(), "9999");
}

// Boxes the lists, cards and book cannot take are refused with a message,
// before anything is read.
TEST_F(ShopBooksWindows, BadBoxesAreRefusedBeforeAnyRead) {
  ScopedRecordingMessages msgs;
  struct Case {
    const char* item;
    const char* name;
    const char* box;
    const char* text;
    const char* message;
  } cases[] = {
      {"mnuMalLagerLista", "frmLagerListaProd", "txtMagacin", "1x", "Magacinot mora da bide cel broj: 1x"},
      {"mnuUgoLagerLista", "frmUgoLagerLista", "txtGrupa1", "10.5", "Grupata mora da bide cel broj: 10.5"},
      {"mnuUgoLagerLista", "frmUgoLagerLista", "txtViddok", "a", "Vidot na dokumentot mora da bide cel broj: a"},
      {"mnuUgoLagerLista", "frmUgoLagerLista", "txtDatPoc", "31-2-2013", "Pogresen poceten datum: 31-2-2013"},
      {"mnuUgoKartici", "frmUgoKartica", "txtDatZav", "2013", "Pogresen kraen datum: 2013"},
      {"mnuUgoKartici", "frmUgoKartica", "txtSifDob", "x", "Delovniot partner mora da bide cel broj: x"},
      {"mnuMalTrgKniga", "frmTrgMalo", "txtMagacin", "abc", "Molam odberete prodavnica !!!"},
  };
  for (const Case& k : cases) {
    QWidget* w = opened(k.item, k.name);
    ASSERT_NE(w, nullptr) << k.name;
    if (auto* a = w->findChild<QLineEdit*>("txtArtikal")) a->setText("A1");
    c(w, k.box)->setText(k.text);
    msgs.clear();
    click(w, "cmdPregled");
    ASSERT_FALSE(msgs.shown.empty()) << k.name << " " << k.box;
    EXPECT_EQ(msgs.shown.front().text, k.message) << k.name << " " << k.box;
    EXPECT_EQ(w->findChild<QTableView*>("Grid1")->model()->rowCount(), 0) << k.name << " " << k.box;
    closeWindow(w);
    settle();
  }
}

// The trade book in both modes, a row into the document display, the print.
TEST_F(ShopBooksWindows, TradeBookIntoTheDisplayAndPrint) {
  sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobMesto, dobDanBroj) VALUES (1, 'Nasa firma', 'Bitola', '4030') "
      "ON CONFLICT (dobKluc) DO UPDATE SET dobIme1 = 'Nasa firma', dobMesto = 'Bitola', dobDanBroj = '4030'");
  add({10, 95, "17", "A1", 1, 0, 900, QDate(2013, 2, 5)});
  add({10, 51, "0001/51", "A1", 1, 0, 700, QDate(2013, 2, 6)});
  auto* w = dynamic_cast<FrmTrgMalo*>(opened("mnuMalTrgKniga", "frmTrgMalo"));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(c<QRadioButton>(w, "optDizivevaz")->isChecked());
  EXPECT_TRUE(c<QRadioButton>(w, "optSite")->isChecked());
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  period(w, "01-02-2013", "28-02-2013");
  click(w, "cmdPregled");
  ASSERT_EQ(w->book().rows.size(), 4u);
  EXPECT_EQ(cell(w->grid(), 0, 4), "0001/21 / 0001/21");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblDnPromet")), value::amount(money(900 + 4 * 48)));
  click(w, "optMaterijalno");
  ASSERT_EQ(w->book().rows.size(), 4u);
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblDnPromet")), value::amount(money(700 + 4 * 48)));
  click(w, "optFakturi");
  ASSERT_EQ(w->book().rows.size(), 1u);
  EXPECT_EQ(w->book().rows[0].vid, 41);

  // Enter on the row opens the document display with its store, kind and number.
  w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
  QTest::keyClick(w->grid(), Qt::Key_Return);
  settle();
  auto* d = findWindow<FrmPrikazDokMat>(FrmPrikazDokMat::kName);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->key().magacin, 10);
  EXPECT_EQ(d->key().vid, 41);
  EXPECT_EQ(d->key().broj, "0001/41");
  closeWindow(d);

  w->activateWindow();
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, kTplTrgMalo);
  EXPECT_EQ(runs[0].dataFiles[2], report::parameterData());
  EXPECT_EQ(runs[0].sortFields[1], "+{Dmater.matBrojDok}");
  EXPECT_EQ(runs[0].selectionFormula, tradeBookFormula(TradeBookFilter{10, {}, {}, TurnoverMode::Materijalno, 41}));
  EXPECT_EQ(naslov("Broj2").toInt(), 95);
  EXPECT_EQ(naslov("Broj3").toInt(), 41);
  EXPECT_EQ(naslov("Tekst1").toString(), "Nasa firma");
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());
}

// Each "..." button asks its list under the window's own caller code; the
// lists answer into the window.
TEST_F(ShopBooksWindows, PickerCodes) {
  struct Case {
    const char* item;
    const char* name;
    const char* button;
    int code;
  } cases[] = {{"mnuMalLagerLista", "frmLagerListaProd", "cmdMagacin1", 6},
               {"mnuMalLagerLista", "frmLagerListaProd", "cmdViddok1", 4},
               {"mnuMalLagerLista", "frmLagerListaProd", "cmdGrupa1", 11},
               {"mnuMalLagerLista", "frmLagerListaProd", "cmdGrupa", 12},
               {"mnuUgoLagerLista", "frmUgoLagerLista", "cmdMagacin1", 4},
               {"mnuUgoLagerLista", "frmUgoLagerLista", "cmdViddok1", 3},
               {"mnuMalKarticaArtikal", "frmMatKarticaProd", "cmdMagacin1", 7},
               {"mnuMalKarticaArtikal", "frmMatKarticaProd", "cmdArtikal1", 8},
               {"mnuMalKarticaArtikal", "frmMatKarticaProd", "cmdDobkup", 8},
               {"mnuUgoKartici", "frmUgoKartica", "cmdMagacin1", 8},
               {"mnuUgoKartici", "frmUgoKartica", "cmdViddok1", 9},
               {"mnuMalTrgKniga", "frmTrgMalo", "cmdMagacin1", 5}};
  ScopedRecordingMessages msgs;
  msgs.inputs = {QString(""), QString(""), QString("")};
  for (const Case& k : cases) {
    QWidget* w = opened(k.item, k.name);
    ASSERT_NE(w, nullptr) << k.name;
    click(w, k.button);
    EXPECT_EQ(firma().caller(Caller::Izvestaj), k.code) << k.name << " " << k.button;
    closeAllWindows();
    firma().caller(Caller::Izvestaj) = 0;
    settle();
  }
  // The outlet list's kind answered by the kind list.
  QWidget* w = opened("mnuUgoLagerLista", "frmUgoLagerLista");
  w->activateWindow();
  click(w, "cmdViddok1");
  QWidget* list = findWindow("frmViddok1");
  ASSERT_NE(list, nullptr);
  auto* g = list->findChild<QTableView*>();
  for (int r = 0; r < g->model()->rowCount(); ++r)
    if (g->model()->index(r, 0).data().toString().trimmed() == "41") g->setCurrentIndex(g->model()->index(r, 0));
  QTest::keyClick(g, Qt::Key_F1);
  settle();
  EXPECT_EQ(c(w, "txtViddok")->text(), "41");
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 0);
}

}  // namespace shopbooks_test
