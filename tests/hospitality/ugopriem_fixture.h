#pragma once
// The outlet purchase window driven as a user drives it: a company with
// the outlets 20 to 22, the outlet kinds, a supplier with a discount,
// articles of two tariffs, cost kinds, and a user with every level of
// dozPriemProd.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/clock.h"
#include "common/core/value.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "hospitality/ui/frmugopriem.h"
#include "materials/ui/cost_windows.h"
#include "testenv.h"

namespace ugopriem_test {

class UgoPriemTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "ugostitel"));
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (20, 'Arvelo'), (21, 'Belsa'), (22, 'Corvi')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (5, 'Nabavka vo ugostitelstvo', 'UGO'), "
        "(2, 'Uvoz', 'UGU'), (45, 'Rashod', 'UGR'), (61, 'Povratnica', 'UGV')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobRabat) VALUES (200, 'Dobavuvac', 10), (300, 'Prevoznik', 0)");
    sql("INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'Opsta', 18), (2, 'Povlastena', 5)");
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artTarifa, artGrupa, artEdm) VALUES "
        "('101', 'Kafe', 'Coffee', 1, 10, 'kg'), ('202', 'Leb', 'Bread', 2, 20, 'kom')");
    sql("INSERT INTO dVidTros (vtrKluc, vtrOpis) VALUES (1, 'Transport'), (2, 'Spedicija')");
    setLevel(4);
  }

  static void setLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozPriemProd")] = level;
  }
  static const dx::RightsRow& rights() { return dx::firma().DozvoliKorisnik; }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static QVariant scalar(const QString& text, const QVariantList& values = {}) {
    return dx::scalar(dx::bazaFirma(), text, values);
  }
  static int lines() { return scalar("SELECT COUNT(*) FROM dMater").toInt(); }
  static dx::Money money(double v) { return dx::Money::fromDouble(v); }
  static dx::Money stored(const QString& column, const QString& broj, int stavka, int vid = 5, int store = 21) {
    return dx::Money::fromDb(scalar(QString("SELECT %1 FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND "
                                            "matBrojDok = ? AND matStavka = ?")
                                        .arg(column),
                                    {store, vid, broj, stavka}));
  }
  // A line written straight into the table (stock of an earlier document).
  static void put(int store, int vid, const QString& broj, int stavka, const QString& art, double kol, double fakt,
                  const QDate& datum) {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
        "matKolicina, matFaktCena, matZavTros, matRabatIzn, matVidNalog, matBrojNalog, matTarifa, matProcent) "
        "VALUES (?, ?, ?, ?, ?, 200, ?, ?, ?, 0, 0, 'UGO', 1, 1, 18)",
        {store, vid, broj, stavka, dx::value::dateToDb(datum), art, kol, money(fakt).toDb()});
  }
};

class UgoPriemWindowTest : public UgoPriemTest {
 protected:
  void SetUp() override {
    UgoPriemTest::SetUp();
    dx::hospitality::registerPurchaseWindows();
    dx::materials::registerCostWindows();
  }
  void TearDown() override {
    dx::closeAllWindows();
    QApplication::processEvents();
    UgoPriemTest::TearDown();
  }
  dx::hospitality::FrmUgoPriem* open() {
    auto* w = dx::showWindow<dx::hospitality::FrmUgoPriem>(dx::hospitality::FrmUgoPriem::kName);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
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
  static void go(QWidget* w, const char* box) {
    c<QWidget>(w, box)->setFocus(Qt::TabFocusReason);
    settle();
  }
  static void type(QWidget* w, const char* box, const QString& text) {
    go(w, box);
    auto* e = c(w, box);
    if (auto* cyrBox = qobject_cast<dx::CyrLineEdit*>(e))
      cyrBox->setValue(text);
    else
      e->setText(text);
  }
  static QString text(QWidget* w, const char* box) { return dx::controlValue(c(w, box)).toString(); }
  static QString label(QWidget* w, const char* name) { return w->findChild<QLabel*>(name)->text(); }
  static void click(QWidget* w, const char* button) {
    auto* b = c<QPushButton>(w, button);
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
    settle();
  }
  static bool enabled(QWidget* w, const char* name) { return c<QWidget>(w, name)->isEnabled(); }
  // Double-clicks the grid's row `row` (0 is the highest line).
  static void pickRow(QWidget* w, int row) {
    auto* g = w->findChild<QTableView*>("DbGrid1");
    const QModelIndex i = g->model()->index(row, 0);
    g->setCurrentIndex(i);
    emit g->doubleClicked(i);
    settle();
  }
  // The header of `store` and `kind` typed up to the article, the number
  // proposed; supplier 200.
  void header(QWidget* w, int store, int kind, const char* expectedNumber) {
    type(w, "txtSifMag", QString::number(store));
    type(w, "txtVidDok", QString::number(kind));
    go(w, "txtBrojDok");
    EXPECT_EQ(text(w, "txtBrojDok"), expectedNumber);
    go(w, "txtDatum");
    type(w, "txtDatum", "05-03-2013");
    type(w, "txtDospeva", "04-04-2013");
    type(w, "txtPartner", "200");
    type(w, "txtOrgDokum", "F-77");
    type(w, "txtOrgDatum", "05-03-2013");
    if (kind == 2) {
      type(w, "txtDeviza", "EUR");
      type(w, "txtKurs", "61.5");
    }
    type(w, "txtZabeleska", " ");
  }
  // One line typed box by box up to the save button; the price box left.
  void typeLine(QWidget* w, const char* art, const char* kol, const char* rabat, const char* price) {
    type(w, "txtArtikal", art);
    type(w, "txtKolicina", kol);
    type(w, "txtRabatProc", rabat);
    type(w, "txtFaktCena", price);
    go(w, "cmdZapisi");
  }
  void line(QWidget* w, const char* art, const char* kol, const char* rabat, const char* price) {
    typeLine(w, art, kol, rabat, price);
    click(w, "cmdZapisi");
  }
};

}  // namespace ugopriem_test
