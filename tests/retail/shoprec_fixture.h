#pragma once
// A company with two shops, the shop document kinds, a supplier, articles
// of two tariffs and one of a group kept off the PLT form, cost kinds, and a
// user with every level of dozPriemProd; helpers to write shop rows.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <vector>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "materials/core/receipt.h"
#include "common/ui/picker.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "materials/ui/cost_windows.h"
#include "retail/core/shop_receipt.h"
#include "retail/ui/frmpriemprod.h"
#include "testenv.h"

namespace shoprec_test {

class ShopRecTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "prodavnica"));
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (10, 'Prodavnica Centar'), (11, 'Prodavnica Karpos')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (2, 'Uvoz vo prodavnica', 'UP'), "
        "(21, 'Priem vo prodavnica', 'PP'), (61, 'Povratnica', 'VP'), (41, 'Prodazba', 'IP')");
    // Partner 1, the company itself, comes with the company.
    sql("UPDATE dDobkup SET dobIme1 = 'Trgovija Dumarix DOOEL', dobMesto = 'Skopje', dobAdresa = 'Partizanska 12', "
        "dobDanBroj = '4030999123456' WHERE dobKluc = 1");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobMesto, dobAdresa, dobDanBroj, dobRabat) VALUES "
        "(5, 'Dobavuvac Pet', 'Bitola', 'Ulica 5', '4002000555555', 10)");
    sql("INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'Opsta', 18), (2, 'Povlastena', 5)");
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artTarifa, artGrupa, artEdm, artProdCena1) VALUES "
        "('A1', 'Artikal eden', 'Article one', 1, 10, 'kom', ?), "
        "('B2', 'Artikal dva', 'Article two', 2, 20, 'kg', ?), "
        "('G9', 'Ambalaza', 'Packing', 1, 150, 'kom', ?)",
        {money(150).toDb(), money(60).toDb(), money(10).toDb()});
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
  static dx::Money money(double v) { return dx::Money::fromDouble(v); }
  static dx::Money stored(const QString& column, const QString& broj, int stavka, int vid = 21, int shop = 10) {
    return dx::Money::fromDb(scalar(QString("SELECT %1 FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND "
                                            "matBrojDok = ? AND matStavka = ?")
                                        .arg(column),
                                    {shop, vid, broj, stavka}));
  }

  // The head of a shop document dated 5 March 2013.
  static dx::retail::ShopHead head(int vid, const QString& broj, int shop = 10) {
    dx::retail::ShopHead h;
    h.magacin = shop;
    h.vidDok = vid;
    h.brojDok = broj;
    h.vidNalog = vid == 2 ? "UP" : vid == 61 ? "VP" : vid == 41 ? "IP" : "PP";
    h.datum = h.dospeva = QDate(2013, 3, 5);
    h.partner = 5;
    h.orgDokum = "F-77";
    if (vid == 2) {
      h.deviza = "EUR";
      h.kurs = 61.5;
    }
    return h;
  }
  static dx::retail::ShopLineInput in(const QString& art, double kol, double fakt, double prod, double ddv = 0) {
    dx::retail::ShopLineInput i;
    i.orgDatum = QDate(2013, 3, 4);
    i.artikal = art;
    i.edm = "kom";
    i.grupa = art == "G9" ? 150 : 10;
    i.kolicina = kol;
    i.faktCena = money(fakt);
    i.ddv = money(ddv);
    i.prodazna = money(prod);
    i.tarifa = 1;
    i.procent = 18;
    return i;
  }
  // Writes a line through the save, checks and all; true when saved.
  static bool add(const dx::retail::ShopHead& h, int stavka, const dx::retail::ShopLineInput& i, bool asNew = false) {
    const dx::ResultOf<QString> r =
        dx::retail::addShopLine(dx::bazaFirma(), rights(), dx::retail::shopRow(h, stavka, i), asNew, h.vidNalog);
    return r.isOk();
  }
  // A row written straight into the table (another document's line).
  static void put(int shop, int vid, const QString& broj, int stavka, const QString& art, double kol, double fakt,
                  const QDate& datum, double zav = 0, double rab = 0) {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
        "matKolicina, matFaktCena, matZavTros, matRabatIzn, matVidNalog, matBrojNalog) "
        "VALUES (?, ?, ?, ?, ?, 5, ?, ?, ?, ?, ?, 'I', 1)",
        {shop, vid, broj, stavka, dx::value::dateToDb(datum), art, kol, money(fakt).toDb(), money(zav).toDb(),
         money(rab).toDb()});
  }
  static void cost(int shop, int vid, const QString& broj, int kind, double iznos, double danok = 0) {
    sql("INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsDokument, trsPartner, "
        "trsDatum, trsIznos, trsDanok) VALUES (?, ?, ?, ?, 'T-1', 5, ?, ?, ?)",
        {shop, vid, broj, kind, dx::value::dateToDb(QDate(2013, 3, 5)), money(iznos).toDb(), money(danok).toDb()});
  }
  // The journal lines of a posted shop document, as a posting writes them.
  static void posted(const QString& vidNalog, int broj) {
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDatum, nalDolzi, nalPobaruva) VALUES "
        "(?, ?, 1, '66300', ?, 1500, 0), (?, ?, 2, '22000', ?, 0, 1180)",
        {vidNalog, broj, dx::value::dateToDb(QDate(2013, 3, 5)), vidNalog, broj,
         dx::value::dateToDb(QDate(2013, 3, 5))});
  }
};

// The shop receipt window driven as a user drives it; every report run is
// kept in `runs`.
class ShopRecWindowTest : public ShopRecTest {
 protected:
  void SetUp() override {
    ShopRecTest::SetUp();
    dx::report::setReportSinkForTests([this](const dx::report::ReportRun& r) { runs.push_back(r); });
    dx::retail::registerShopReceiptWindow();
    dx::materials::registerCostWindows();
  }
  void TearDown() override {
    dx::report::setReportSinkForTests({});
    dx::closeAllWindows();
    QApplication::processEvents();
    ShopRecTest::TearDown();
  }
  dx::retail::FrmPriemProd* open() {
    auto* w = dx::showWindow<dx::retail::FrmPriemProd>(dx::retail::FrmPriemProd::kName);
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
  static void click(QWidget* w, const char* button) {
    auto* b = c<QPushButton>(w, button);
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
    settle();
  }
  static bool enabled(QWidget* w, const char* name) { return c<QWidget>(w, name)->isEnabled(); }
  // Shop 10, `kind`, the proposed number, the supplier 5: up to the article.
  void header(QWidget* w, int kind, const char* expectedNumber) {
    type(w, "txtSifMag", "10");
    type(w, "txtVidDok", QString::number(kind));
    go(w, "txtBrojDok");
    EXPECT_EQ(text(w, "txtBrojDok"), expectedNumber);
    go(w, "txtDatum");
    type(w, "txtDatum", "05-03-2013");
    type(w, "txtPartner", "5");
    type(w, "txtOrgDokum", "F-77");
    type(w, "txtOrgDatum", "04-03-2013");
    type(w, "txtDospeva", "20-03-2013");
    if (kind == 2) {
      type(w, "txtDeviza", "EUR");
      type(w, "txtKurs", "61.5");
    }
    type(w, "txtZabeleska", " ");
  }
  // One line typed box by box and saved.
  void line(QWidget* w, const char* art, const char* kol, const char* price, const char* sale) {
    type(w, "txtArtikal", art);
    type(w, "txtKolicina", kol);
    type(w, "txtFaktCena", price);
    go(w, "txtRabatProc");
    type(w, "txtIznos", sale);
    go(w, "cmdZapisi");
    click(w, "cmdZapisi");
  }

  std::vector<dx::report::ReportRun> runs;
};

}  // namespace shoprec_test
