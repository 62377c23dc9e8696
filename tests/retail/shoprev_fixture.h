#pragma once
// A company with shop 10, the shop and takings kinds, partners, articles
// (the takings' "2000" among them), tariffs and a user with the review,
// takings and cash-desk rights; helpers that write shop lines straight into
// dMater and read what was written.  For the windows: every report run kept.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>
#include <vector>

#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "materials/core/receipt.h"
#include "testenv.h"

namespace shoprev_test {

class ShopRevTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (10, 'Prodavnica 10'), (11, 'Prodavnica 11')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (21, 'Priem vo prodavnica', 'PP'), "
        "(2, 'Uvoz', 'UV'), (31, 'Prodazba', 'PD'), (95, 'Dneven pazar gotovina', ' '), "
        "(96, 'Dneven pazar kartici', ' ')");
    sql("DELETE FROM dDobkup WHERE dobKluc IN (1, 5, 7)");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobMesto, dobAdresa, dobDanBroj) VALUES "
        "(1, 'Firma Proba', 'Skopje', 'Ul. Makedonija 1', '4030000000001'), (5, 'Dobavuvac 5', '', '', ''), "
        "(7, 'Dobavuvac 7', '', '', '')");
    sql("INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'Opsta', 18), (2, 'Povlastena', 5), "
        "(3, 'Bez', 0)");
    sql("INSERT INTO dArtikal (artKluc, artOpis, artTarifa, artGrupa, artEdm) VALUES "
        "('A1', 'Artikal 1', 1, 10, 'kom'), ('B2', 'Artikal 2', 2, 20, 'kg'), ('2000', 'Dneven pazar', 1, 1, ' ')");
    setLevels(4, 2, 2);
  }
  void TearDown() override {
    dx::report::setReportSinkForTests({});
    dx::closeAllWindows();
    QApplication::processEvents();
    DxTest::TearDown();
  }

  static void setLevels(int review, int takings, int cash) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozSostojbaProd")] = review;
    r.levels[dx::rightsFieldIndex("dozProdazba")] = takings;
    r.levels[dx::rightsFieldIndex("dozBlagajna")] = cash;
  }
  static const dx::RightsRow& rights() { return dx::firma().DozvoliKorisnik; }
  // What the hand-over's rows name besides the shop: the cash accounts of
  // takings and cards, and the shops as the business units desk 1's journal
  // is posted under.
  static void handoverCodes() {
    sql("INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('10095', 'Pazar gotovina'), ('10096', 'Pazar kartici')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (10, 'Prodavnica 10'), (11, 'Prodavnica 11')");
  }
  static QSqlDatabase db() { return dx::bazaFirma(); }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static QVariant scalar(const QString& text, const QVariantList& values = {}) {
    return dx::scalar(dx::bazaFirma(), text, values);
  }
  static qint64 count(const QString& table, const QString& where = "1 = 1", const QVariantList& values = {}) {
    return scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where, values).toLongLong();
  }
  static dx::Money money(double v) { return dx::Money::fromDouble(v); }

  // A shop line with its unit values.
  struct Unit {
    double kol = 1;
    double fakt = 0, zav = 0, rab = 0, danok = 0, prod = 0, procent = 18;
  };
  static void put(int mag, int vid, const QString& broj, int stavka, const QDate& datum, qint64 partner,
                  const Unit& u, const QString& artikal = "A1", qint64 grupa = 10) {
    dx::materials::MaterLine l;
    l.matMagacin = mag;
    l.matVidDok = vid;
    l.matBrojDok = broj;
    l.matStavka = stavka;
    l.matDatum = l.matDospeva = l.matOrgDatum = datum;
    l.matPartner = partner;
    l.matVidNalog = "I";
    l.matBrojNalog = 1;
    l.matOrgDokum = "F-" + broj;
    l.matArtikal = artikal;
    l.matEdm = "kom";
    l.matKolicina = u.kol;
    l.matGrupa = grupa;
    l.matFaktCena = money(u.fakt);
    l.matZavTros = money(u.zav);
    l.matRabatIzn = money(u.rab);
    l.matDanok = money(u.danok);
    l.matProdazna = money(u.prod);
    l.matProcent = u.procent;
    const dx::Result r = dx::materials::insertLine(db(), l);
    EXPECT_TRUE(r.isOk()) << r.errorText().toStdString();
  }
  // A takings row of shop 10.
  static void takings(int vid, const QString& broj, int stavka, const QDate& datum, qint64 tarifa, double iznos,
                      int mag = 10) {
    put(mag, vid, broj, stavka, datum, 1, Unit{1, 0, 0, 0, 0, iznos, tarifa == 1 ? 18.0 : tarifa == 2 ? 5.0 : 0.0},
        "2000", 1);
    sql("UPDATE dMater SET matTarifa = ? WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND matStavka = ?",
        {tarifa, mag, vid, broj, stavka});
  }
};

// The windows driven as a user drives them, from the main window's menu;
// every report run kept in `runs`.
class ShopRevWindowTest : public ShopRevTest {
 protected:
  void SetUp() override {
    ShopRevTest::SetUp();
    dx::report::setReportSinkForTests([this](const dx::report::ReportRun& r) { runs.push_back(r); });
    main = std::make_unique<dx::app::MainWindow>();
    dx::app::installShell(main.get());
  }
  void TearDown() override {
    dx::closeAllWindows();
    main.reset();
    dx::app::setDispatchHost({});
    ShopRevTest::TearDown();
  }
  template <class W>
  W* open(const char* item, const char* name) {
    main->item(item)->trigger();
    settle();
    auto* w = dx::findWindow<W>(name);
    EXPECT_NE(w, nullptr) << name;
    if (w) {
      w->activateWindow();
      settle();
    }
    return w;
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
  static QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
  }
  // Types `text` into the focused box as keys, then Enter.
  static void type(const QString& text) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    QTest::keyClicks(f, text);
    QTest::keyClick(f, Qt::Key_Return);
    settle();
  }
  static void go(QWidget* w, const char* box) {
    c<QWidget>(w, box)->setFocus(Qt::TabFocusReason);
    settle();
  }
  static void click(QWidget* w, const char* button) {
    auto* b = c<QPushButton>(w, button);
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
    settle();
  }

  std::unique_ptr<dx::app::MainWindow> main;
  std::vector<dx::report::ReportRun> runs;
};

}  // namespace shoprev_test
