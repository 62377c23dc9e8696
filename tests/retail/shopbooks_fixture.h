#pragma once
// A company with shops (10) and outlets (20, 21, 22, 23), the kinds of a
// shop's documents, articles with their three sale price lists, and a
// helper that writes stock lines with every price column.
#include <QAbstractButton>
#include <QAbstractItemView>

#include "../materials/materials_fixture.h"

namespace shopbooks_test {

class ShopBooksTest : public materials_test::MaterialsTest {
 protected:
  void SetUp() override {
    MaterialsTest::SetUp();
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (10, 'Prodavnica 10'), (20, 'Kafe 20'), (21, 'Kafe 21'), "
        "(22, 'Kafe 22'), (23, 'Kafe 23')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis) VALUES (5, 'Priem kafe'), (21, 'Priemnica'), (31, 'Storno'), "
        "(35, 'Prenos +'), (41, 'Faktura'), (51, 'Smetki'), (61, 'Povratnica'), (65, 'Prenos -'), "
        "(81, 'Nivelacija'), (95, 'Dnevni izv.'), (96, 'Karticki')");
    // Price lists 1, 2 and 3 of every article.
    sql("UPDATE dArtikal SET artProdCena1 = ?, artProdCena2 = ?, artProdCena3 = ?",
        {money(50).toDb(), money(60.125).toDb(), money(70).toDb()});
  }
  struct L {
    int magacin;
    int vid;
    QString broj;
    QString art;
    double kol;
    double fakt = 0;  // matFaktCena
    double prod = 0;  // matProdazna
    QDate datum = QDate(2013, 3, 5);
    double tros = 0, carina = 0, danok = 0;
    qint64 partner = 5;
    qint64 grupa = 10;
    QString org = {};  // matOrgDokum
  };
  void add(const L& l) {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
        "matEdm, matKolicina, matFaktCena, matZavTros, matRabatIzn, matDanok, matProdazna, matGrupa, matOrgDokum) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 'kom', ?, ?, ?, ?, ?, ?, ?, ?)",
        {l.magacin, l.vid, l.broj, ++stavka_, dx::value::dateToDb(l.datum), l.partner, l.art, l.kol,
         money(l.fakt).toDb(), money(l.tros).toDb(), money(l.carina).toDb(), money(l.danok).toDb(),
         money(l.prod).toDb(), l.grupa, l.org.isEmpty() ? l.broj : l.org});
  }
  static void setShopLevel(const char* field, int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex(field)] = level;
  }
  int stavka_ = 0;
};

}  // namespace shopbooks_test

namespace shopbooks_test {

// The windows driven from the main window's menu; every report run is kept
// in `runs`.
class ShopBooksWindowTest : public ShopBooksTest {
 protected:
  void SetUp() override {
    ShopBooksTest::SetUp();
    dx::report::setReportSinkForTests([this](const dx::report::ReportRun& r) { runs.push_back(r); });
    main = std::make_unique<dx::app::MainWindow>();
    dx::app::installShell(main.get());
    dx::firma().DozvoliKorisnik.levels.fill(1);
  }
  void TearDown() override {
    dx::closeAllWindows();
    main.reset();
    dx::app::setDispatchHost({});
    ShopBooksTest::TearDown();
  }
  template <class W = QLineEdit>
  static W* c(QWidget* w, const char* name) {
    W* x = w->findChild<W*>(name);
    EXPECT_NE(x, nullptr) << name;
    return x;
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
  }
  static void click(QWidget* w, const char* button) {
    auto* b = c<QAbstractButton>(w, button);
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
    settle();
  }
  QWidget* opened(const char* item, const char* name) {
    main->item(item)->trigger();
    settle();
    return dx::findWindow(name);
  }
  static QVariant naslov(const char* col) {
    return dx::scalar(dx::bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(col));
  }
  static QString cell(QAbstractItemView* g, int row, int col) { return g->model()->index(row, col).data().toString(); }

  std::unique_ptr<dx::app::MainWindow> main;
  std::vector<dx::report::ReportRun> runs;
};

}  // namespace shopbooks_test
