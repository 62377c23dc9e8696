#pragma once
// A company with a warehouse, document kinds, partners, articles and tariffs,
// a user with the receipt rights, and helpers to write stock lines; for the
// tests of the windows, helpers that drive them and every report run kept.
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
#include "standins.h"
#include "testenv.h"

namespace materials_test {

class MaterialsTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    // The code lists of other areas, where the schema does not hold them yet.
    for (const char* ddl :
         {"CREATE TABLE IF NOT EXISTS dArtikal (artKluc TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, artOpis TEXT "
          "COLLATE NOCASE, artOpis1 TEXT COLLATE NOCASE, artTarifa LONG DEFAULT 1, artGrupa LONG DEFAULT 1, "
          "artEdm TEXT COLLATE NOCASE, artNabavna MONEY DEFAULT 0)",
          "CREATE TABLE IF NOT EXISTS dDanok (danKluc LONG NOT NULL PRIMARY KEY, danOpis TEXT COLLATE NOCASE, "
          "danProcent DOUBLE DEFAULT 0, danProcLokal DOUBLE DEFAULT 0)",
          "CREATE TABLE IF NOT EXISTS dDelObj (delKluc LONG NOT NULL PRIMARY KEY, delIme TEXT COLLATE NOCASE, "
          "delTelefon TEXT, delMesto TEXT)",
          "CREATE TABLE IF NOT EXISTS dDokum (dokKluc LONG NOT NULL PRIMARY KEY, dokOpis TEXT COLLATE NOCASE, "
          "dokVidNalog TEXT COLLATE NOCASE)"})
      sql(ddl);
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1'), (2, 'Magacin 2')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (1, 'Priem', 'PM'), (2, 'Uvoz', 'UV'), "
        "(40, 'Izdatnica', 'IZ'), (90, 'Popis', 'PO')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Dobavuvac 5'), (7, 'Spediter 7')");
    sql("INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'Opsta', 18), (2, 'Povlastena', 5)");
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artTarifa, artGrupa, artEdm) VALUES "
        "('A1', 'Artikal 1', 'Article 1', 1, 10, 'kom'), ('B2', 'Artikal 2', 'Article 2', 2, 20, 'kg'), "
        "('C3', 'Artikal 3', 'Article 3', 1, 30, 'l')");
    sql("INSERT INTO dVidTros (vtrKluc, vtrOpis) VALUES (1, 'Transport'), (2, 'Spedicija')");
    setLevel(4);
  }
  void TearDown() override {
    dx::report::setReportSinkForTests({});
    dx::closeAllWindows();
    QApplication::processEvents();
    DxTest::TearDown();
  }

  static void setLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozPriemMat")] = level;
  }
  static const dx::RightsRow& rights() { return dx::firma().DozvoliKorisnik; }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static QVariant scalar(const QString& text, const QVariantList& values = {}) {
    return dx::scalar(dx::bazaFirma(), text, values);
  }
  // A line of store 1 with the usual header.
  static dx::materials::MaterLine line(int vid, const QString& broj, int stavka, const QString& art, double kol,
                                       double cena, const QDate& datum = QDate(2013, 3, 1)) {
    dx::materials::MaterLine l;
    l.matMagacin = 1;
    l.matVidDok = vid;
    l.matBrojDok = broj;
    l.matStavka = stavka;
    l.matDatum = l.matDospeva = l.matOrgDatum = datum;
    l.matPartner = 5;
    l.matVidNalog = vid == 1 ? "PM" : vid == 2 ? "UV" : "IZ";
    l.matArtikal = art;
    l.matKolicina = kol;
    l.matFaktCena = dx::Money::fromDouble(cena);
    return l;
  }
  // Writes a line straight into the table (no checks).
  static void put(const dx::materials::MaterLine& l) {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
        "matKolicina, matFaktCena, matZavTros, matRabatIzn, matDanok, matGrupa, matVidNalog) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {l.matMagacin, l.matVidDok, l.matBrojDok, l.matStavka, dx::value::dateToDb(l.matDatum), l.matPartner,
         l.matArtikal, l.matKolicina, l.matFaktCena.toDb(), l.matZavTros.toDb(), l.matRabatIzn.toDb(),
         l.matDanok.toDb(), l.matGrupa, l.matVidNalog});
  }
  static dx::Money money(double v) { return dx::Money::fromDouble(v); }
};

// The windows of the area driven as a user drives them; every report run is
// kept in `runs`.  withMainWindow() puts the main window and its menu up.
class MaterialsWindowTest : public MaterialsTest {
 protected:
  void SetUp() override {
    MaterialsTest::SetUp();
    dx::report::setReportSinkForTests([this](const dx::report::ReportRun& r) { runs.push_back(r); });
  }
  void TearDown() override {
    if (main) {
      dx::closeAllWindows();
      main.reset();
      dx::app::setDispatchHost({});
    }
    dx::materials::unregisterStandIns();
    MaterialsTest::TearDown();
  }
  void withMainWindow() {
    main = std::make_unique<dx::app::MainWindow>();
    dx::app::installShell(main.get());
  }
  // The windows of later areas that the materials windows open, as the
  // tests' stand-ins (standins.h); gone again after the test.
  static void withStandIns() { dx::materials::registerStandIns(); }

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

}  // namespace materials_test
