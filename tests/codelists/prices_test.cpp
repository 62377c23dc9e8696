// The change of sale prices and the price lists per buyer: reached through
// their dispatch entries, their focus rules, saves, refusals, rights, the
// grids and the printout.
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <functional>

#include "app/core/menu.h"
#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/ui/doc/change_notice.h"
#include "articles_fixture.h"
#include "drive.h"
#include "codelists/ui/frmartikal1.h"
#include "codelists/ui/price_windows.h"

using dx::Caller;
using dx::firma;
using dx::codelists::FrmCenKupuvac;
using dx::codelists::FrmCenKupuvac1;
using dx::codelists::FrmCenovnik;

namespace prices_test {

class PricesTest : public articles_test::ArticlesTest {
 protected:
  void SetUp() override {
    ArticlesTest::SetUp();
    dx::app::DispatchHost h;
    h.showWindow = [](const QString& w) { return dx::showWindow(w) != nullptr; };
    h.windowAvailable = [](const QString& w) { return dx::hasWindowFactory(w); };
    dx::app::setDispatchHost(h);
    addArticle("A1", "Mleko", 1, 1, 10, 20, 30);
    addArticle("B1", "Leb", 1, 1, 1, 2, 3);
    sql("UPDATE dArtikal SET artKatBroj = 'K-1'");
  }
  void TearDown() override {
    dx::app::setDispatchHost({});
    ArticlesTest::TearDown();
  }
  template <class W>
  W* dispatched(const char* entry) {
    EXPECT_EQ(dx::app::dispatch(entry), dx::app::Outcome::Shown);
    auto* w = dynamic_cast<W*>(dx::findWindow(entry));
    if (w) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    return w;
  }
  static QLineEdit* edit(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
  static QString caption(QWidget* w, const char* name) { return dx::cyr::caption(w->findChild<QLabel*>(name)); }
  static void type(QWidget* w, const char* name, const QString& text) {
    QLineEdit* e = edit(w, name);
    enter(e);
    e->selectAll();
    QTest::keyClicks(e, text);
  }
  static void pressEnter(QWidget* w, const char* name) { QTest::keyClick(edit(w, name), Qt::Key_Return); }
  static QStringList prices(const QString& key) {
    return dxtest::rows(dx::bazaFirma(),
                        QString("SELECT artProdCena1, artProdCena2, artProdCena3, artNabavna, artKatBroj, artGravilent "
                                "FROM dArtikal WHERE artKluc = '%1'")
                            .arg(key),
                        "/");
  }
};

TEST_F(PricesTest, DispatchEntriesNeedLevel2OfThePriceRight) {
  for (const char* entry : {"frmCenovnik", "frmCenKupuvac"}) {
    SCOPED_TRACE(entry);
    setRights(4, 1);
    msgs.clear();
    EXPECT_EQ(dx::app::dispatch(entry), dx::app::Outcome::Refused);
    EXPECT_EQ(msgs.texts(), QStringList{"Nemate dozvola za pristap do Cenovnikot"});
    EXPECT_EQ(dx::findWindow(entry), nullptr);
    setRights(0, 2);
    EXPECT_EQ(dx::app::dispatch(entry), dx::app::Outcome::Shown);
    EXPECT_NE(dx::findWindow(entry), nullptr);
    dx::closeAllWindows();
  }
}

TEST_F(PricesTest, ChangeOfSalePrices) {
  auto* w = dispatched<FrmCenovnik>("frmCenovnik");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Promena na Prodazni ceni");
  EXPECT_EQ(w->model()->rowCount(), 2);
  EXPECT_EQ(w->model()->data(w->model()->index(0, 2)).toString(), "10.00");
  EXPECT_EQ(w->model()->headerData(4, Qt::Horizontal).toString(), dx::cyr::toDisplay("za lanci"));

  // A click chooses; Enter through the three boxes keeps the current prices.
  QTableView* g = w->grid();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(w->model()->index(0, 1)).center());
  EXPECT_EQ(value(w, "txtArtikal"), "A1");
  EXPECT_EQ(caption(w, "lblArtikal"), "Mleko");
  EXPECT_EQ(caption(w, "lblMagacin"), "20.00");
  EXPECT_EQ(value(w, "txtLanci"), "0");
  EXPECT_TRUE(edit(w, "txtMali")->hasFocus());
  EXPECT_EQ(value(w, "txtMali"), "10.00");  // entering the box offers the current price
  pressEnter(w, "txtMali");
  pressEnter(w, "txtMagacin");
  pressEnter(w, "txtLanci");
  EXPECT_TRUE(w->findChild<QPushButton*>("cmdZapisi")->hasFocus());
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
  EXPECT_EQ(prices("A1"), QStringList{"100000/200000/300000/50000/K-1/G"});

  // A new first price and a click: the two boxes not entered still hold 0.
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(w->model()->index(0, 1)).center());
  edit(w, "txtMali")->setText("120");
  click(w, "cmdZapisi");
  EXPECT_EQ(prices("A1"), QStringList{"1200000/0/0/50000/K-1/G"});
  EXPECT_EQ(w->model()->data(w->model()->index(0, 2)).toString(), "120.00");  // the grid read again
  EXPECT_EQ(w->model()->data(w->model()->index(0, 3)).toString(), "0.00");

  // Another key typed changes that other article.
  edit(w, "txtArtikal")->setText("b1");
  edit(w, "txtMali")->setText("1,234.5");
  edit(w, "txtMagacin")->setText("");
  edit(w, "txtLanci")->setText(" ");
  click(w, "cmdZapisi");
  EXPECT_EQ(prices("B1"), QStringList{"12345000/0/0/5000/K-1/G"});

  // Refusals: nothing is written.
  struct Case {
    const char* name;
    QString key, mali, magacin;
    int cenovnik;
    QString message, title;
  };
  const Case cases[] = {
      {"no number", "A1", "5", "1.2.3", 3, "Vnesete broj vo poleto \"za magacini\" !!!", "NEPRAVILEN BROJ !!!"},
      {"a comma that groups nothing", "A1", "12,5", "0", 3, "Vnesete broj vo poleto \"ambulantna cena\" !!!",
       "NEPRAVILEN BROJ !!!"},
      {"unknown key", "ZZ", "5", "0", 3, "Ne e najden artiklot", "'ZZ'"},
      {"no key", "", "5", "0", 3, "", ""},
      {"change right", "A1", "5", "0", 2, "Nemate dozvola za promena na artikli !!!", "Kontaktirajte so Orlena"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setRights(4, c.cenovnik);
    edit(w, "txtArtikal")->setText(c.key);
    edit(w, "txtMali")->setText(c.mali);
    edit(w, "txtMagacin")->setText(c.magacin);
    msgs.clear();
    click(w, "cmdZapisi");
    EXPECT_EQ(msgs.lastText(), c.message);
    if (!c.message.isEmpty()) EXPECT_EQ(msgs.shown.back().title, c.title);
    EXPECT_EQ(prices("A1"), QStringList{"1200000/0/0/50000/K-1/G"});
  }
  EXPECT_TRUE(edit(w, "txtArtikal")->hasFocus());
}

// Two stations change the sale prices: an article typed into "artikal" is
// read (its prices as stored, not the grid's) and watched, and a save over
// the other station's newer change of it is refused and reads it again; an
// article clicked after the other station changed it shows its stored
// prices and offers them; the grid, brought to the front, is read again.
TEST_F(PricesTest, SalePricesAnotherStationChangedAreReadAgainAndNotWrittenOver) {
  auto* w = dispatched<FrmCenovnik>("frmCenovnik");
  ASSERT_NE(w, nullptr);
  const QSqlDatabase other = anotherStation();
  auto otherSaves = [&](const char* key, const char* column, qint64 denars) {
    dx::exec(other, QString("UPDATE dArtikal SET %1 = ? WHERE artKluc = ?").arg(column),
             {QVariant::fromValue<qint64>(dx::Money::fromDenars(denars).raw()), key});
  };
  // The typed article shows its price as stored.
  otherSaves("A1", "artProdCena1", 95);
  for (int i = 0; i < 8; ++i) QApplication::processEvents();
  edit(w, "txtArtikal")->setText("A1");
  enter(edit(w, "txtArtikal"));
  enter(edit(w, "txtMali"));
  EXPECT_EQ(caption(w, "lblMali"), "95.00");
  EXPECT_EQ(value(w, "txtMali"), "95.00");
  edit(w, "txtMali")->setText("90");
  // The other station saves meanwhile: this save is refused, nothing
  // written over, the article read again and said.
  otherSaves("A1", "artProdCena1", 97);
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_EQ(msgs.texts(), QStringList{dx::doc::kMsgDocumentChanged});
  EXPECT_EQ(prices("A1"), QStringList{"970000/200000/300000/50000/K-1/G"});
  EXPECT_EQ(caption(w, "lblMali"), "97.00");
  EXPECT_EQ(value(w, "txtMali"), "97.00");
  QLabel* status = dx::doc::ChangeNotice::of(w)->statusLine();
  EXPECT_TRUE(status->isVisible());
  EXPECT_TRUE(status->text().contains(dx::doc::kMsgTypedNotWritten)) << status->text().toStdString();
  // Typed again over the price as read, it is written.
  edit(w, "txtMali")->setText("90");
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
  EXPECT_EQ(prices("A1"), QStringList{"900000/200000/300000/50000/K-1/G"});

  // A click on an article whose wholesale price the other station changed:
  // its stored prices shown and offered, a new retail price written beside them.
  otherSaves("B1", "artProdCena2", 25);
  for (int i = 0; i < 8; ++i) QApplication::processEvents();
  QTableView* g = w->grid();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(w->model()->index(1, 1)).center());
  EXPECT_EQ(value(w, "txtArtikal"), "B1");
  EXPECT_EQ(caption(w, "lblMagacin"), "25.00");
  edit(w, "txtMali")->setText("5");
  pressEnter(w, "txtMali");
  EXPECT_EQ(value(w, "txtMagacin"), "25.00");
  pressEnter(w, "txtMagacin");
  pressEnter(w, "txtLanci");
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
  EXPECT_EQ(prices("B1"), QStringList{"50000/250000/30000/5000/K-1/G"});

  // Another window in front; the other station changes a price; brought
  // back, the grid shows it as stored and the status line says so.
  QWidget front;
  front.resize(200, 100);
  front.show();
  front.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
  otherSaves("A1", "artProdCena1", 12);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  for (int i = 0; i < 8; ++i) QApplication::processEvents();
  EXPECT_EQ(w->model()->data(w->model()->index(0, 2)).toString(), "12.00");
  EXPECT_TRUE(status->isVisible());
  EXPECT_FALSE(status->text().isEmpty());
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
}

// A station saves a price and another station saves over it: the first,
// brought back, shows the other's price in "sega{na cena" and in the boxes
// that held its own save, and "promeni" then writes nothing over it.  A
// price typed over those boxes while the other station saves again is
// refused; the chosen article's key typed again shows it as it now stands.
TEST_F(PricesTest, TheWindowsOwnSavedPricesNeverGoOverAnotherStationsNewerOnes) {
  auto* w = dispatched<FrmCenovnik>("frmCenovnik");
  ASSERT_NE(w, nullptr);
  const QSqlDatabase other = anotherStation();
  auto otherSaves = [&](qint64 denars) {
    dx::exec(other, "UPDATE dArtikal SET artProdCena1 = ? WHERE artKluc = 'A1'",
             {QVariant::fromValue<qint64>(dx::Money::fromDenars(denars).raw())});
  };
  QLabel* status = dx::doc::ChangeNotice::of(w)->statusLine();
  auto comesBackAfter = [&](const std::function<void()>& change) {
    QWidget front;
    front.resize(200, 100);
    front.show();
    front.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    change();
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    dxtest::changeReaches(w, dxtest::onServer());
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  };
  QTableView* g = w->grid();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(w->model()->index(0, 1)).center());
  type(w, "txtMali", "120");
  pressEnter(w, "txtMali");
  pressEnter(w, "txtMagacin");
  pressEnter(w, "txtLanci");
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
  EXPECT_EQ(prices("A1"), QStringList{"1200000/200000/300000/50000/K-1/G"});
  EXPECT_EQ(caption(w, "lblMali"), "120.00");  // as stored now, not as at the click

  comesBackAfter([&] { otherSaves(130); });
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(caption(w, "lblMali"), "130.00");
  EXPECT_EQ(value(w, "txtMali"), "130.00");
  EXPECT_EQ(value(w, "txtMagacin"), "20.00");
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
  EXPECT_EQ(prices("A1"), QStringList{"1300000/200000/300000/50000/K-1/G"});
  EXPECT_EQ(caption(w, "lblMali"), "130.00");

  // Typed over while the other station saves anew: refused, read again.
  type(w, "txtMali", "125");
  otherSaves(140);
  for (int i = 0; i < 8; ++i) QApplication::processEvents();
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_EQ(msgs.texts(), QStringList{dx::doc::kMsgDocumentChanged});
  EXPECT_EQ(prices("A1"), QStringList{"1400000/200000/300000/50000/K-1/G"});
  EXPECT_EQ(caption(w, "lblMali"), "140.00");
  EXPECT_EQ(value(w, "txtMali"), "140.00");

  // The window in front all along: the key typed again reads the article.
  otherSaves(150);
  msgs.clear();
  QLineEdit* key = edit(w, "txtArtikal");
  enter(key);
  key->selectAll();
  QTest::keyClicks(key, "A1");
  enter(edit(w, "txtMali"));
  EXPECT_EQ(caption(w, "lblMali"), "150.00");
  EXPECT_EQ(value(w, "txtMali"), "150.00");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();

  // The 0 the choice put into a box follows the price the other station
  // changed; the box of a price it left keeps its 0.
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(w->model()->index(1, 1)).center());
  comesBackAfter([&] {
    dx::exec(other, "UPDATE dArtikal SET artProdCena2 = ? WHERE artKluc = 'B1'",
             {QVariant::fromValue<qint64>(dx::Money::fromDenars(4).raw())});
  });
  EXPECT_EQ(value(w, "txtMali"), "1.00");
  EXPECT_EQ(value(w, "txtMagacin"), "4.00");
  EXPECT_EQ(value(w, "txtLanci"), "0");
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
  EXPECT_EQ(prices("B1"), QStringList{"10000/40000/0/5000/K-1/G"});
}

// With no article chosen the boxes hold what the window put there, not a
// typed price: another station's change of a price is read into the grid
// from the window's first moment, and said; a price box entered and left
// as offered is no typing either.
TEST_F(PricesTest, WithNothingChosenTheGridIsReadAgainFromTheFirstMoment) {
  auto* w = dispatched<FrmCenovnik>("frmCenovnik");
  ASSERT_NE(w, nullptr);
  QLabel* status = dx::doc::ChangeNotice::of(w)->statusLine();
  ASSERT_FALSE(status->isVisible());
  const QSqlDatabase other = anotherStation();
  auto comesBackAfter = [&](qint64 denars) {
    QWidget front;
    front.resize(200, 100);
    front.show();
    front.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    dx::exec(other, "UPDATE dArtikal SET artProdCena1 = ? WHERE artKluc = 'A1'",
             {QVariant::fromValue<qint64>(dx::Money::fromDenars(denars).raw())});
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    dxtest::changeReaches(w, dxtest::onServer());
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  };
  comesBackAfter(12);
  EXPECT_EQ(w->model()->data(w->model()->index(0, 2)).toString(), "12.00");
  EXPECT_TRUE(status->isVisible());
  EXPECT_FALSE(status->text().isEmpty());
  EXPECT_EQ(value(w, "txtMali"), "0.00");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();

  // Entered and left as offered, still nothing chosen: read again alike.
  dx::doc::ChangeNotice::of(w)->hideStatus();
  enter(edit(w, "txtMagacin"));
  enter(edit(w, "txtArtikal"));
  comesBackAfter(14);
  EXPECT_EQ(w->model()->data(w->model()->index(0, 2)).toString(), "14.00");
  EXPECT_TRUE(status->isVisible());
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
}

// A stand-in for the partner list: answers the two price-list windows.
QWidget* partnerList() {
  auto* w = new QWidget;
  w->setObjectName("frmDelPar1");
  w->resize(100, 100);
  return w;
}
void pickPartner(int key, const QString& name) {
  const dx::AnswerTable t{{
      {.caller = Caller::Opsto, .value = 150, .window = "frmCenKupuvac",
       .writes = {dx::into("txtKupuvac", "dobKluc"), dx::into("lblKupuvac", "dobIme1")}},
      {.caller = Caller::Opsto, .value = 151, .window = "frmCenKupuvac1",
       .writes = {dx::into("txtKupuvac", "dobKluc"), dx::into("lblKupuvac", "dobIme1")}},
  }};
  dx::VratiIzbor(t, dx::PickRow(QVariantMap{{"dobKluc", key}, {"dobIme1", name}}), true, dx::findWindow("frmDelPar1"));
}

class BuyerPricesTest : public PricesTest {
 protected:
  void SetUp() override {
    PricesTest::SetUp();
    addPartner(5, "Kupuva~ Pet");
    addPartner(6, "[est");
    dx::registerWindow("frmDelPar1", [] { return partnerList(); });
  }
  static QStringList rows() {
    QStringList out;
    for (const QString& r : dxtest::rows(dx::bazaFirma(),
                                         "SELECT cenKupuvac, cenArtikal, cenFaktura, cenRabatFra, cenSmetka, cenRabatSka "
                                         "FROM dCenovnik ORDER BY cenKupuvac, cenArtikal")) {
      const QStringList c = r.split('|');
      out << QString("%1:%2=%3").arg(c.value(0), c.value(1), c.mid(2).join('/'));
    }
    return out;
  }
  static QStringList grid(QAbstractItemModel* m, int col) {
    QStringList out;
    for (int i = 0; i < m->rowCount(); ++i) out << m->data(m->index(i, col)).toString();
    return out;
  }
  void setValues(QWidget* w, const QStringList& v) {
    const char* names[] = {"txtCenaFaktura", "txtRabatFaktura", "txtCenaSmetka", "txtRabatSmetka"};
    for (int i = 0; i < 4; ++i) edit(w, names[i])->setText(v.value(i));
  }
};

TEST_F(BuyerPricesTest, KeepsOneRowPerBuyerAndArticle) {
  auto* w = dispatched<FrmCenKupuvac>("frmCenKupuvac");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Cenovnik po Kupuvac");
  EXPECT_EQ(value(w, "txtKupuvac"), "0");
  EXPECT_EQ(w->model()->rowCount(), 0);

  type(w, "txtKupuvac", "5");
  pressEnter(w, "txtKupuvac");
  EXPECT_TRUE(edit(w, "txtArtikal")->hasFocus());
  EXPECT_EQ(caption(w, "lblKupuvac"), "Kupuva~ Pet");
  QTest::keyClicks(edit(w, "txtArtikal"), "a1");
  pressEnter(w, "txtArtikal");
  EXPECT_EQ(caption(w, "lblArtikal"), "Mleko");
  EXPECT_EQ(caption(w, "lblAmbul"), "10.00");
  EXPECT_EQ(caption(w, "lblLanci"), "30.00");
  EXPECT_EQ(value(w, "txtCenaFaktura"), "");  // a buyer without rows
  EXPECT_EQ(value(w, "txtRabatFaktura"), "0.00");
  QTest::keyClicks(edit(w, "txtCenaFaktura"), "12,5");
  EXPECT_EQ(value(w, "txtCenaFaktura"), "12.5");
  pressEnter(w, "txtCenaFaktura");
  EXPECT_EQ(value(w, "txtRabatFaktura"), "");  // emptied on entry
  QTest::keyClicks(edit(w, "txtRabatFaktura"), "5");
  pressEnter(w, "txtRabatFaktura");
  QTest::keyClicks(edit(w, "txtCenaSmetka"), "11");
  pressEnter(w, "txtCenaSmetka");
  pressEnter(w, "txtRabatSmetka");  // left empty: saved as 0
  click(w, "cmdPisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
  EXPECT_EQ(rows(), QStringList{"5:A1=125000/5/110000/0"});
  EXPECT_EQ(grid(w->model(), 0), QStringList{"A1"});
  EXPECT_EQ(grid(w->model(), 2), QStringList{"12.50"});

  // The same article again: changed, no second row.  Walking with Enter
  // through a stored row keeps the invoice price and empties the others.
  enter(edit(w, "txtArtikal"));
  enter(edit(w, "txtCenaFaktura"));
  EXPECT_EQ(value(w, "txtCenaFaktura"), "12.50");
  EXPECT_EQ(value(w, "txtRabatFaktura"), "5.00");
  pressEnter(w, "txtCenaFaktura");
  pressEnter(w, "txtRabatFaktura");
  pressEnter(w, "txtCenaSmetka");
  pressEnter(w, "txtRabatSmetka");
  click(w, "cmdPisi");
  EXPECT_EQ(rows(), QStringList{"5:A1=125000/0/0/0"});

  // A second article: a row of its own; the boxes show 0 for an article the buyer lacks.
  edit(w, "txtArtikal")->setText("B1");
  enter(edit(w, "txtCenaFaktura"));
  EXPECT_EQ(value(w, "txtCenaFaktura"), "0.00");
  setValues(w, {"2", "", "3", ""});
  click(w, "cmdPisi");
  EXPECT_EQ(rows(), (QStringList{"5:A1=125000/0/0/0", "5:B1=20000/0/30000/0"}));
  EXPECT_EQ(grid(w->model(), 0), (QStringList{"A1", "B1"}));
}

TEST_F(BuyerPricesTest, RefusalsAndRights) {
  auto* w = dispatched<FrmCenKupuvac>("frmCenKupuvac");
  ASSERT_NE(w, nullptr);
  struct Case {
    const char* name;
    QString buyer, article;
    QStringList values;
    int cenovnik;
    QString message;
    QStringList stored;
  };
  const Case cases[] = {
      {"buyer not a partner", "77", "A1", {"1", "0", "0", "0"}, 4, "Kupuvacot ne e vnesen vo delovnite partneri !!!", {}},
      {"buyer not a number", "5x", "A1", {"1", "0", "0", "0"}, 4, "Kupuvacot ne e vnesen vo delovnite partneri !!!", {}},
      {"no article", "5", "", {"1", "0", "0", "0"}, 4, "Molam vnesete artikal !!!", {}},
      {"article not in the catalogue", "5", "ZZ", {"1", "0", "0", "0"}, 4,
       "Artiklot ne e vnesen vo sifrarnikot na artikli !!!", {}},
      {"a value that is no number", "5", "A1", {"1", "0", "1..2", "0"}, 4, "Vnesete broj vo poleto \"cena na smetka\" !!!",
       {}},
      {"add needs 2", "5", "A1", {"1", "0", "0", "0"}, 1, "Nemate dozvola za vnes vo Cenovnikot !!!", {}},
      {"add with 2", "5", "A1", {"1", "0", "0", "0"}, 2, "", {"5:A1=10000/0/0/0"}},
      {"change needs 3", "5", "A1", {"2", "0", "0", "0"}, 2, "Nemate dozvola za promena vo Cenovnikot !!!",
       {"5:A1=10000/0/0/0"}},
      {"change with 3", "5", "a1", {"2", "0", "0", "0"}, 3, "", {"5:A1=20000/0/0/0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setRights(0, c.cenovnik);
    edit(w, "txtKupuvac")->setText(c.buyer);
    edit(w, "txtArtikal")->setText(c.article);
    setValues(w, c.values);
    msgs.clear();
    click(w, "cmdPisi");
    QApplication::processEvents();
    EXPECT_EQ(msgs.lastText(), c.message);
    EXPECT_EQ(rows(), c.stored);
    dx::closeWindow("frmDelPar1");
    dx::closeWindow("frmArtikal1");
  }
  EXPECT_EQ(value(w, "txtCenaSmetka"), "0");

  // Delete: the right first, then the question; a missing row changes nothing.
  edit(w, "txtKupuvac")->setText("5");
  edit(w, "txtArtikal")->setText("B1");
  setRights(0, 3);
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts(), QStringList{"Nemate dozvola za brisenje vo Cenovnikot !!!"});
  setRights(0, 4);
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts(), QStringList{"Dali sakate da ja izbrisete prikazanata stavka ?"});
  EXPECT_EQ(rows(), QStringList{"5:A1=20000/0/0/0"});
  edit(w, "txtArtikal")->setText("A1");
  msgs.answers = {dx::MsgAnswer::No};
  click(w, "cmdBrisi");
  EXPECT_EQ(rows().size(), 1);
  click(w, "cmdBrisi");
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_EQ(w->model()->rowCount(), 0);
}

TEST_F(BuyerPricesTest, PicksReviewAndPrint) {
  sql("INSERT INTO dCenovnik (cenKupuvac, cenArtikal, cenFaktura) VALUES (5, 'A1', 150000), (5, 'GONE', 10000), "
      "(6, 'B1', 20000)");
  auto* w = dispatched<FrmCenKupuvac>("frmCenKupuvac");
  ASSERT_NE(w, nullptr);
  // An unknown buyer asks the partner list when the article box is entered.
  edit(w, "txtKupuvac")->setText("77");
  enter(edit(w, "txtArtikal"));
  EXPECT_EQ(firma().caller(Caller::Opsto), 150);
  ASSERT_NE(dx::findWindow("frmDelPar1"), nullptr);
  pickPartner(5, "Kupuva~ Pet");
  EXPECT_EQ(value(w, "txtKupuvac"), "5");
  EXPECT_EQ(caption(w, "lblKupuvac"), "Kupuva~ Pet");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  enter(edit(w, "txtKupuvac"));
  enter(edit(w, "txtArtikal"));
  EXPECT_EQ(grid(w->model(), 0), (QStringList{"A1", "GONE"}));  // the entry grid keeps the missing article
  EXPECT_EQ(grid(w->model(), 1), (QStringList{"Mleko", ""}));

  // The article's "...": the article list answers into the article box.
  msgs.inputs = {QString("leb")};
  click(w, "cmdArtikal1");
  auto* list = dynamic_cast<dx::codelists::FrmArtikal1*>(dx::findWindow("frmArtikal1"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(firma().caller(Caller::Opsto), 150);
  list->pick();
  EXPECT_EQ(value(w, "txtArtikal"), "B1");
  EXPECT_EQ(caption(w, "lblArtikal"), "Leb");
  EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_TRUE(edit(w, "txtCenaFaktura")->hasFocus());

  // The review takes the buyer over and lists only articles of the catalogue.
  click(w, "cmdPregled");
  EXPECT_EQ(firma().caller(Caller::Opsto), 77);
  auto* r = dynamic_cast<FrmCenKupuvac1*>(dx::findWindow("frmCenKupuvac1"));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(value(r, "txtKupuvac"), "5");
  EXPECT_EQ(caption(r, "lblKupuvac"), "Kupuva~ Pet");
  EXPECT_EQ(grid(r->model(), 0), QStringList{"A1"});
  EXPECT_EQ(grid(r->model(), 2), QStringList{" 15.00"});
  EXPECT_EQ(r->model()->headerData(5, Qt::Horizontal).toString(), dx::cyr::toDisplay("% S-ka"));

  runs.clear();
  click(r, "cmdCenovnik");
  ASSERT_EQ(runs.size(), 1u) << msgs.lastText().toStdString();
  EXPECT_EQ(runs[0].templateFile, "J:\\Sifrarnici\\crCenKupuvac.rpt");
  EXPECT_EQ(runs[0].selectionFormula, "{dCenovnik.cenKupuvac} = {Naslov.Broj1}");
  EXPECT_EQ(runs[0].dataFiles[0], firma().PatekaFirma);
  EXPECT_EQ(dx::scalar(dx::bazaNaslov(), "SELECT Broj1 FROM Naslov").toInt(), 5);
  ASSERT_EQ(runs[0].rows().size(), 1u);
  EXPECT_EQ(runs[0].rows()[0].value(0), "A1");

  // The review's "...": the list turns to buyer 0 until "Prika`i".
  firma().caller(Caller::Opsto) = 0;
  click(r, "cmdKupuvac");
  EXPECT_EQ(r->model()->rowCount(), 0);
  EXPECT_EQ(firma().caller(Caller::Opsto), 151);
  pickPartner(6, "[est");
  EXPECT_EQ(value(r, "txtKupuvac"), "6");
  EXPECT_EQ(r->model()->rowCount(), 0);
  click(r, "cmdPrikazi");
  EXPECT_EQ(grid(r->model(), 0), QStringList{"B1"});

  // "Izlezi" clears the code.
  firma().caller(Caller::Opsto) = 150;
  click(w, "cmdIzlez");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
  EXPECT_EQ(dx::findWindow("frmCenKupuvac"), nullptr);
}

}  // namespace prices_test
