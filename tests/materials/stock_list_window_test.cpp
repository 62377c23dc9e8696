// The stock-list windows driven as a storekeeper drives them: the display,
// the refusals before anything is read, the print and the road to the card.
#include <QCheckBox>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>

#include "common/core/cyrillic.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "finance/cards/core/card_opener.h"
#include "finance/ui/journal_ui.h"
#include "materials/core/stock_list.h"
#include "materials/ui/frmlagerlista.h"
#include "materials/ui/frmnabavnacena.h"
#include "materials/ui/frmpopis.h"
#include "materials/ui/materials_windows.h"
#include "materials_fixture.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

class StockListWindowTest : public MaterialsWindowTest {
 protected:
  void SetUp() override {
    MaterialsWindowTest::SetUp();
    registerMaterialsWindows();
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSostojbaMat")] = 1;
    put(line(1, "00001/13", 1, "A1", 10, 100, QDate(2013, 2, 1)));
    put(line(40, "00001/13", 1, "A1", 4, 100, QDate(2013, 3, 1)));
    put(line(1, "00002/13", 1, "B2", 3, 20, QDate(2013, 3, 1)));
    MaterLine kons = line(50, "00001/13", 1, "C3", 5, 30, QDate(2013, 3, 2));
    kons.matPartner = 7;
    put(kons);
    sql("UPDATE dMater SET matGrupa = 10, matEdm = 'kom'");
  }
  FrmLagerLista* open(const char* name) {
    auto* w = dynamic_cast<FrmLagerLista*>(showWindow(name));
    EXPECT_NE(w, nullptr);
    c(w, "txtDatPoc")->setText("01-01-2013");
    c(w, "txtDatZav")->setText("31-12-2013");
    return w;
  }
  QVariant naslov(const char* col) { return dx::scalar(bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(col)); }
};

// A display lists the articles with their totals and enables the print;
// the print runs the template with the formula of the boxes as they stand.
TEST_F(StockListWindowTest, DisplayAndPrint) {
  FrmLagerLista* w = open("frmLagerLista");
  EXPECT_EQ(w->windowTitle(), "Lager lista");
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  for (const char* o : {"optSite", "optSe", "optKomada", "optGrupa"})
    EXPECT_TRUE(c<QRadioButton>(w, o)->isChecked()) << o;
  click(w, "cmdPregled");
  ASSERT_EQ(w->list().lines.size(), 3u);
  EXPECT_TRUE(w->grid()->isEnabled());
  QAbstractItemModel* m = w->grid()->model();
  EXPECT_EQ(m->data(m->index(0, 1)).toString(), "A1");
  EXPECT_EQ(m->data(m->index(0, 6)).toString(), "6.000");
  EXPECT_EQ(m->data(m->index(0, 7)).toString(), "100.0000");
  EXPECT_EQ(m->data(m->index(0, 8)).toString(), "600.00");
  EXPECT_EQ(c(w, "txtVlez")->text(), "13.000");
  EXPECT_EQ(c(w, "txtIzlez")->text(), "9.000");
  EXPECT_EQ(c(w, "txtNabVrednost")->text(), "510.00");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeMagacin")), "Magacin 1");

  // "bez konsignacija" redisplays at once: the charge counts nothing.
  c<QCheckBox>(w, "chkOdjava")->click();
  settle();
  EXPECT_EQ(c(w, "txtIzlez")->text(), "4.000");
  c<QRadioButton>(w, "optKgr")->click();
  settle();
  EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), finance::cyrText("vlez kgr"));

  ASSERT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\Materijalno\\crLagerLista.rpt");
  EXPECT_EQ(runs[0].sortFields[0], "+{Dmater.matDatum}");
  EXPECT_TRUE(runs[0].selectionFormula.endsWith(" and {Dmater.matVidDok} <> 30 and {Dmater.matVidDok} <> 50"));
  EXPECT_EQ(naslov("Broj6").toInt(), 1);
  EXPECT_EQ(naslov("Tekst1").toString(), "Magacin 1");
  EXPECT_EQ(value::date(value::dateFromDb(naslov("Datum2"))), "31-12-2013");
  // The report sums per article what the window lists (A1: 6 left, 600).
  const std::vector<QStringList> rows = runs[0].rows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_TRUE(rows[0].contains("600.00")) << rows[0].join("|").toStdString();
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());
}

// An article's code shows in the grid as its box shows it, in the letters
// typed; its name in the display font.
TEST_F(StockListWindowTest, CodesShowAsTyped) {
  FrmLagerLista* w = open("frmLagerLista");
  click(w, "cmdPregled");
  QAbstractItemModel* m = w->grid()->model();
  QAbstractItemDelegate* d = w->grid()->itemDelegateForIndex(m->index(0, 1));
  auto* cyrDelegate = qobject_cast<QStyledItemDelegate*>(d);
  ASSERT_NE(cyrDelegate, nullptr);
  EXPECT_EQ(m->data(m->index(0, 1)).toString(), "A1");
  EXPECT_EQ(cyrDelegate->displayText(m->data(m->index(0, 1)), QLocale()), "A1");
  EXPECT_EQ(cyrDelegate->displayText(m->data(m->index(0, 2)), QLocale()), cyr::toDisplay("Artikal 1"));
}

// The paper shows the window's figures: an article's value and the total
// are the lines' as they are, printed once, not the sum of each line's
// amount rounded on its own (two receipts of 20,935.0049 are 41,870.01).
TEST_F(StockListWindowTest, PaperShowsTheWindowsValues) {
  for (const char* broj : {"00003/13", "00004/13"}) put(line(1, broj, 1, "C3", 1, 20935.0049, QDate(2013, 3, 3)));
  FrmLagerLista* w = open("frmLagerLista");
  click(w, "cmdPregled");
  QAbstractItemModel* m = w->grid()->model();
  int c3 = -1;
  for (int r = 0; r < m->rowCount(); ++r)
    if (m->data(m->index(r, 1)).toString() == "C3") c3 = r;
  ASSERT_GE(c3, 0);
  EXPECT_EQ(m->data(m->index(c3, 8)).toString(), "41,720.01");  // 41,870.0098 less the charge of 150
  const QString total = c(w, "txtNabVrednost")->text();
  EXPECT_EQ(total, "42,380.01");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  bool row = false;
  for (const QStringList& r : runs[0].rows()) row = row || (r.contains("C3") && r.contains("41,720.01"));
  EXPECT_TRUE(row);
  const auto& bands = runs[0].report->bands;
  ASSERT_FALSE(bands.empty());
  EXPECT_EQ(bands.back().kind, report::Band::Totals);
  EXPECT_TRUE(bands.back().cells.contains(total)) << bands.back().cells.join("|").toStdString();
}

// Boxes that do not read are refused with their message before any look-up
// or query: the window keeps what it showed.
TEST_F(StockListWindowTest, RefusesBadInputBeforeReading) {
  FrmLagerLista* w = open("frmLagerLista");
  click(w, "cmdPregled");
  ASSERT_EQ(w->list().lines.size(), 3u);
  struct Case {
    const char* box;
    const char* text;
    QString message;
  };
  const Case cases[] = {
      {"txtMagacin", "1x", "Magacinot mora da bide cel broj: 1x"},
      {"txtGrupa1", "a", "Grupata mora da bide cel broj: a"},
      {"txtSifDob", "5.5", "Delovniot partner mora da bide cel broj: 5.5"},
      {"txtViddok", "x", "Vidot na dokumentot mora da bide cel broj: x"},
      {"txtDatPoc", "32-01-2013", "Pogresen poceten datum: 32-01-2013"},
      {"txtDatZav", "abc", "Pogresen kraen datum: abc"},
  };
  for (const Case& k : cases) {
    QLineEdit* b = c(w, k.box);
    const QString was = b->text();
    b->setText(k.text);
    msgs.clear();
    c<QPushButton>(w, "cmdPregled")->click();
    settle();
    EXPECT_EQ(msgs.lastText(), k.message) << k.box;
    EXPECT_EQ(w->list().lines.size(), 3u) << k.box;
    b->setText(was);
  }
  // The print reads the boxes as they stand: a date that is none prints nothing.
  ASSERT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  c(w, "txtDatZav")->setText("31-13-2013");
  msgs.clear();
  c<QPushButton>(w, "cmdPecati")->click();
  settle();
  EXPECT_EQ(msgs.lastText(), "Pogresen kraen datum: 31-13-2013");
  EXPECT_TRUE(runs.empty());
  c(w, "txtDatZav")->setText("31-12-2013");
  // A store that is not in the register.
  c(w, "txtMagacin")->setText("9");
  msgs.clear();
  c<QPushButton>(w, "cmdPregled")->click();
  settle();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Molam odberete magacin !!!");
  EXPECT_EQ(msgs.shown[0].title, "Pogresen magacin");
  EXPECT_FALSE(w->grid()->isEnabled());
  // Without the right to view the stock nothing is shown.
  c(w, "txtMagacin")->setText("1");
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSostojbaMat")] = 0;
  msgs.clear();
  c<QPushButton>(w, "cmdPregled")->click();
  settle();
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za pristap do Sostojba vo Materijalnoto");
}

// The consignment list reads charges and sign-offs only and shows whole
// quantities; a line opens the consignment card with the window's boxes.
TEST_F(StockListWindowTest, ConsignmentListOpensItsCard) {
  FrmLagerLista* w = open("frmLagerKons");
  EXPECT_EQ(c(w, "txtGrupa2")->text(), "9999");
  EXPECT_EQ(w->findChild<QCheckBox*>("chkOdjava"), nullptr);
  click(w, "cmdPregled");
  ASSERT_EQ(w->list().lines.size(), 1u);
  EXPECT_EQ(c(w, "txtVlez")->text(), "5");
  EXPECT_EQ(w->grid()->model()->headerData(4, Qt::Horizontal).toString(), finance::cyrText("zadol`uv."));

  registerWindow("frmMatKarticaKons", [] {
    auto* card = new QWidget;
    card->setObjectName("frmMatKarticaKons");
    return card;
  });
  c(w, "txtSifDob")->setText("7");
  w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
  QTest::keyClick(w->grid(), Qt::Key_Return);
  settle();
  ASSERT_NE(findWindow("frmMatKarticaKons"), nullptr);
  std::optional<cards::CardRequest> r = cards::takeRequest("frmMatKarticaKons");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->road, cards::Road::LagerKons);
  EXPECT_EQ(r->artikal, "C3");
  EXPECT_EQ(r->magacin, 1);
  EXPECT_EQ(r->partner, 7);
  EXPECT_EQ(r->datPoc, "01-01-2013");
  // A card already open is only brought forward: no new request.
  QTest::keyClick(w->grid(), Qt::Key_Return);
  settle();
  EXPECT_FALSE(cards::takeRequest("frmMatKarticaKons").has_value());
  closeWindow("frmMatKarticaKons");
  unregisterWindow("frmMatKarticaKons");

  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\Materijalno\\crlagerkonsListaKons.rpt");
  EXPECT_TRUE(runs[0].selectionFormula.endsWith(" and ({Dmater.matViddok} = 30 or {Dmater.matVidDok} = 50)"));
  EXPECT_EQ(naslov("Broj2").toInt(), 7);
}

}  // namespace materials_test

namespace materials_test {

// The inventory comparison: a display at each price, the print of exactly
// the listed lines into Izlez, the card of a line.
TEST_F(StockListWindowTest, InventoryComparison) {
  put(line(90, "00001/13", 1, "A1", 5, 0, QDate(2013, 12, 31)));
  sql("UPDATE dMater SET matGrupa = 10, matEdm = 'kom'");
  sql("UPDATE dMater SET matProdazna = ? WHERE matArtikal = 'A1'", {money(150).toDb()});
  auto* w = dynamic_cast<FrmPopis*>(showWindow("frmPopis"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Sporedba na Popisi / Smetkovodstven - Racen");
  EXPECT_TRUE(c<QRadioButton>(w, "optSite")->isChecked());
  EXPECT_TRUE(c<QRadioButton>(w, "optNabavna")->isChecked());
  c(w, "txtDatPoc")->setText("01-01-2013");
  c(w, "txtDatZav")->setText("31-12-2013");
  click(w, "cmdPregled");
  ASSERT_EQ(w->list().lines.size(), 3u);
  QAbstractItemModel* m = w->grid()->model();
  // A1: 6 in the books, 5 counted.
  EXPECT_EQ(m->data(m->index(0, 6)).toString(), "1");
  EXPECT_EQ(m->data(m->index(0, 8)).toString(), "100.00");
  EXPECT_EQ(m->data(m->index(0, 9)).toString(), "100.00");
  EXPECT_EQ(c(w, "txtPopis")->text(), "5");
  c<QRadioButton>(w, "optProdazna")->click();
  settle();
  EXPECT_EQ(m->headerData(8, Qt::Horizontal).toString(), finance::cyrText("Prod.cena"));
  EXPECT_EQ(m->data(m->index(0, 8)).toString(), "150.00");
  c<QRadioButton>(w, "optSamo")->click();
  settle();
  ASSERT_EQ(w->list().lines.size(), 3u);  // B2 and C3: shortages too

  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\Materijalno\\crPopis.rpt");
  EXPECT_TRUE(runs[0].selectionFormula.isEmpty());
  EXPECT_EQ(dx::scalar(bazaNaslov(), "SELECT COUNT(*) FROM Izlez").toInt(), 3);
  EXPECT_EQ(dx::scalar(bazaNaslov(), "SELECT Tekst1 FROM Izlez WHERE Stavka = 1").toString(), "A1");
  EXPECT_EQ(naslov("Tekst4").toString(), "proda`na cena");
  EXPECT_EQ(runs[0].rows().size(), 3u);
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());

  // A group range narrowed at both ends is looked up: an unknown group
  // opens the group list instead of a display.
  c(w, "txtGrupa1")->setText("5");
  c(w, "txtGrupa2")->setText("20");
  sql("INSERT INTO dGrupa (gruKluc, gruOpis) VALUES (20, 'Dvaeset')");
  registerWindow("frmGrupa1", [] {
    auto* list = new QWidget;
    list->setObjectName("frmGrupa1");
    return list;
  });
  click(w, "cmdPregled");
  EXPECT_NE(findWindow("frmGrupa1"), nullptr);
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 9);
  EXPECT_EQ(w->list().lines.size(), 3u);
  EXPECT_FALSE(w->grid()->isEnabled());
  closeWindow("frmGrupa1");
  unregisterWindow("frmGrupa1");
}

}  // namespace materials_test

namespace materials_test {

// The recalculation from its window: bad boxes refused before anything is
// read, the change right needed, the closing message after the run.
TEST_F(StockListWindowTest, PurchasePriceRecalculation) {
  sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (41, 'Faktura', 'FA')");
  put(line(41, "00005/13", 1, "A1", 2, 1, QDate(2013, 3, 5)));
  auto* w = dynamic_cast<FrmNabavnaCena*>(showWindow("frmNabavnaCena"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblMagacin")), "Magacin 1");  // store 1, named from the list
  c(w, "txtDatPoc")->setText("01-01-2013");
  c(w, "txtDatZav")->setText("31-12-2013");
  c(w, "txtSifMag")->setText("a");
  msgs.clear();
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.lastText(), "Magacinot mora da bide cel broj: a");
  c(w, "txtSifMag")->setText("1");
  msgs.clear();
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za promena na nabavnata cena vo Materijalno");
  EXPECT_EQ(Money::fromDb(scalar("SELECT matFaktCena FROM dMater WHERE matBrojDok = '00005/13'")), money(1));

  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSostojbaMat")] = 3;
  msgs.clear();
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.lastText(), "Presmetkata na nova nabavna cena zavrsi");
  EXPECT_EQ(c<QLabel>(w, "lblArtikal")->text(), "A1");
  EXPECT_EQ(c<QLabel>(w, "lblNabCena")->text(), "100.0000");
  EXPECT_EQ(Money::fromDb(scalar("SELECT matFaktCena FROM dMater WHERE matBrojDok = '00005/13'")), money(100));
}

}  // namespace materials_test
