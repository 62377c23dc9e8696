// A new user keeps the goods of a material warehouse from the main menu:
// "&2. Materijalno" > "&1. Priem/Izlez (nabavna cena)".  A domestic receipt,
// an import with customs in two groups and two dependent costs, an issue at
// the average price; lines picked, changed and deleted; both notes printed
// to PDF; a locked month refused; then the review lists, prints and deletes.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "materials/core/journal_number.h"
#include "materials/ui/cost_windows.h"
#include "materials/ui/frmpriemmat.h"
#include "materials/ui/frmpriempreglmat.h"
#include "walk_fixture.h"

using namespace dx;

namespace receipt_walk_test {

class ReceiptWalkTest : public dxtest::WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    // The code lists a new company fills before its first receipt.
    for (const char* s :
         {"INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin Centar')",
          "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (1, 'Priemnica', 'PM'), (2, 'Uvoz', 'UV'), "
          "(40, 'Izdatnica', 'IZ')",
          "INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Dobavuvac'), (7, 'Spediter')",
          "INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'Opsta', 18)",
          "INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artTarifa, artGrupa, artEdm) VALUES "
          "('A1', 'Brasno', 'Flour', 1, 10, 'kg'), ('B2', 'Secer', 'Sugar', 1, 10, 'kg')",
          "INSERT INTO dDevizi (devKluc, devNaziv) VALUES ('EUR', 'Evro')",
          "INSERT INTO dVidTros (vtrKluc, vtrOpis) VALUES (1, 'Transport'), (2, 'Spedicija')"}) {
      QSqlQuery q = exec(bazaFirma(), s);
      ASSERT_FALSE(q.lastError().isValid()) << s << q.lastError().text().toStdString();
    }
    printToPdf("walk");
  }
  // Types over what the focused box holds, then presses Enter.
  static void type(const QString& text) {
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << focusName().toStdString();
    WalkTest::type(text);
  }
  static void click(QWidget* w, const char* button) { WalkTest::click(w, button, ClickBy::Mouse); }
  static void doubleClickRow(QAbstractItemView* v, int row) {
    const QRect r = v->visualRect(v->model()->index(row, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    settle();
  }
  static QString text(QWidget* w, const char* box) {
    auto* e = w->findChild<QLineEdit*>(box);
    if (!e) return "<none>";
    if (auto* c = qobject_cast<CyrLineEdit*>(e)) return c->value();
    return e->text();
  }
  static QString caption(QWidget* w, const char* label) { return cyr::caption(w->findChild<QWidget*>(label)); }
  static QVariant scalar(const QString& sql, const QVariantList& v = {}) { return dx::scalar(bazaFirma(), sql, v); }
  static Money money(double v) { return Money::fromDouble(v); }
  QString said() const { return msgs.texts().join(" | "); }

  // The header of a new document typed from the store box to the note.
  void header(int kind, const char* partner, const char* invoice) {
    ASSERT_EQ(focusName(), "txtSifMag");
    type("1");
    type(QString::number(kind));
    ASSERT_EQ(focusName(), "txtBrojDok");
    enter();  // the proposed number
    ASSERT_EQ(focusName(), "txtDatum");
    enter();
    enter();  // due date
    ASSERT_EQ(focusName(), "txtPartner");
    type(partner);
    type(invoice);
    enter();  // supplier's date
  }
  // One line from the article box to the save button, saved with Enter.
  void line(const char* art, const char* kol, const char* rabat, const char* cena) {
    ASSERT_EQ(focusName(), "txtArtikal") << said().toStdString();
    type(art);
    ASSERT_EQ(focusName(), "txtKolicina") << said().toStdString();
    type(kol);
    ASSERT_EQ(focusName(), "txtRabatProc") << said().toStdString();
    type(rabat);
    ASSERT_EQ(focusName(), "txtFaktCena") << said().toStdString();
    type(cena);
    ASSERT_EQ(focusName(), "cmdZapisi") << said().toStdString();
    enter();
  }
};

TEST_F(ReceiptWalkTest, ReceiptsImportsIssuesAndTheReview) {
  auto* w = fromMenu<materials::FrmPriemMat>("mnuPriemvap", "frmPriemMat");
  ASSERT_NE(w, nullptr);
  w->findChild<QWidget*>("txtSifMag")->setFocus(Qt::OtherFocusReason);
  settle();

  // ---- a domestic receipt of two lines ---------------------------------------------
  header(1, "5", "F-100");
  EXPECT_EQ(text(w, "txtBrojDok"), "00001/13");
  EXPECT_EQ(text(w, "txtImePartner"), "Dobavuvac");
  ASSERT_EQ(focusName(), "txtZabeleska");
  w->findChild<QWidget*>("chkDDVObvrznik")->setProperty("checked", true);
  enter();
  line("a1", "10", "10", "100");
  line("b2", "5", "0", "40");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 1").toInt(), 2) << said().toStdString();
  EXPECT_EQ(text(w, "txtVkBezDDV"), "1,100.00");
  EXPECT_EQ(text(w, "txtVkSoDDV"), "1,298.00");
  EXPECT_TRUE(msgs.texts().isEmpty()) << said().toStdString();

  // Pick line 1 in the grid, retype its price, change it.
  auto* grid = w->findChild<QTableView*>("DbGrid1");
  ASSERT_EQ(grid->model()->rowCount(), 2);
  doubleClickRow(grid, 1);
  EXPECT_EQ(text(w, "txtStavka"), "1");
  EXPECT_EQ(text(w, "txtFaktCena"), "");
  w->findChild<QWidget*>("txtFaktCena")->setFocus(Qt::OtherFocusReason);
  settle();
  type("95");
  click(w, "cmdSnimi");
  EXPECT_EQ(Money::fromDb(scalar("SELECT matFaktCena FROM dMater WHERE matStavka = 1 AND matVidDok = 1")), money(95))
      << said().toStdString();
  EXPECT_EQ(focusName(), "txtArtikal");
  EXPECT_TRUE(msgs.texts().isEmpty()) << said().toStdString();

  // Print the receipt note, then finish the document.
  click(w, "cmdPecati");
  expectPdfs(1);
  click(w, "cmdIzlez");  // zavr{i
  EXPECT_EQ(focusName(), "txtSifMag");
  EXPECT_TRUE(msgs.texts().isEmpty()) << said().toStdString();

  // ---- an import in euros: two lines, two dependent costs, customs in two groups ----
  header(2, "5", "INV-7");
  ASSERT_EQ(focusName(), "txtDeviza");  // Enter leads an import to its currency
  type("EUR");
  ASSERT_EQ(focusName(), "txtKurs");
  type("61.5");
  ASSERT_EQ(focusName(), "txtZabeleska");
  enter();
  line("A1", "100", "0", "2");
  line("B2", "50", "0", "4");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 2").toInt(), 2) << said().toStdString();
  EXPECT_EQ(Money::fromDb(scalar("SELECT matFaktCena FROM dMater WHERE matVidDok = 2 AND matStavka = 2")), money(246));
  EXPECT_EQ(scalar("SELECT matDeviza FROM dMater WHERE matVidDok = 2 AND matStavka = 1").toString(), "EUR");
  EXPECT_TRUE(msgs.texts().isEmpty()) << said().toStdString();

  click(w, "cmdTrosoci");
  auto* t = findWindow<materials::FrmZavisniTrosoci>(materials::FrmZavisniTrosoci::kName);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(t));
  for (auto [kind, amount] : {std::pair{"1", "600"}, std::pair{"2", "400"}}) {
    ASSERT_EQ(focusName(), "txtSifTrosok");  // on opening and after each save
    type(kind);
    type("7");
    type(QString("SP-") + kind);
    enter();  // date
    enter();  // due date
    ASSERT_EQ(focusName(), "txtIznos") << said().toStdString();
    type(amount);
    type("0");
    ASSERT_EQ(focusName(), "cmdZapisi") << said().toStdString();
    enter();
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dTrosoci").toInt(), 2) << said().toStdString();
  click(t, "cmdIzlezi");
  if (findWindow(materials::FrmZavisniTrosoci::kName)) click(t, "cmdIzlezi");
  settle();
  EXPECT_EQ(findWindow(materials::FrmZavisniTrosoci::kName), nullptr);
  EXPECT_EQ(Money::fromDb(scalar("SELECT matZavTros FROM dMater WHERE matVidDok = 2 AND matStavka = 1")), money(5));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matZavTros FROM dMater WHERE matVidDok = 2 AND matStavka = 2")), money(10));
  EXPECT_EQ(caption(w, "lblTrosoci"), "1,000.00");
  EXPECT_TRUE(msgs.texts().isEmpty()) << said().toStdString();

  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  click(w, "cmdCarina");
  auto* k = findWindow<materials::FrmCarina>(materials::FrmCarina::kName);
  ASSERT_NE(k, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(k));
  for (auto [carina, ddv, tros] : {std::tuple{"1000", "2000", "200"}, std::tuple{"500", "900", "0"}}) {
    k->findChild<QWidget*>("txtCarina")->setFocus(Qt::OtherFocusReason);
    settle();
    type(carina);
    type(ddv);
    type(tros);
    ASSERT_EQ(focusName(), "cmdZapisi") << said().toStdString();
    enter();
  }
  auto* g1 = k->findChild<QTableWidget*>("Grid1");
  auto* g2 = k->findChild<QTableWidget*>("Grid2");
  ASSERT_EQ(g1->rowCount(), 2) << said().toStdString();
  QTest::mouseClick(g1->viewport(), Qt::LeftButton, {}, g1->visualItemRect(g1->item(1, 0)).center());
  doubleClickRow(g2, 1);  // B2 into group 2
  EXPECT_EQ(g2->item(1, 4)->text(), "2");
  click(k, "cmdPresmetaj");
  EXPECT_EQ(Money::fromDb(scalar("SELECT matRabatIzn FROM dMater WHERE matVidDok = 2 AND matStavka = 1")), money(12));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matDanok FROM dMater WHERE matVidDok = 2 AND matStavka = 1")), money(20));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matRabatIzn FROM dMater WHERE matVidDok = 2 AND matStavka = 2")), money(10));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matDanok FROM dMater WHERE matVidDok = 2 AND matStavka = 2")), money(18));
  click(k, "cmdIzlezi");
  if (findWindow(materials::FrmCarina::kName)) click(k, "cmdIzlezi");
  settle();
  EXPECT_EQ(caption(w, "lblCarina"), "1,700.00");
  EXPECT_TRUE(msgs.texts().isEmpty()) << said().toStdString();

  // Change the first import line: it keeps its customs, its customs VAT and
  // its share of the costs.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  doubleClickRow(grid, 1);
  EXPECT_EQ(text(w, "txtStavka"), "1");
  w->findChild<QWidget*>("txtKolicina")->setFocus(Qt::OtherFocusReason);
  settle();
  type("100");
  type("0");
  type("2.2");
  click(w, "cmdSnimi");
  // The window shows the lines the customs window rewrote: no "changed by
  // another user".
  EXPECT_TRUE(msgs.texts().isEmpty()) << said().toStdString();
  EXPECT_EQ(Money::fromDb(scalar("SELECT matFaktCena FROM dMater WHERE matVidDok = 2 AND matStavka = 1")), money(135.3));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matRabatIzn FROM dMater WHERE matVidDok = 2 AND matStavka = 1")), money(12));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matDanok FROM dMater WHERE matVidDok = 2 AND matStavka = 1")), money(20));
  // The costs spread again over the stored lines: 1000 x 13530 / 25830 / 100.
  EXPECT_EQ(Money::fromDb(scalar("SELECT matZavTros FROM dMater WHERE matVidDok = 2 AND matStavka = 1")),
            money(5.2381));

  click(w, "cmdPecati");
  expectPdfs(2);
  EXPECT_EQ(printed.back().templateFile, materials::FrmPriemMat::kTemplateImport);
  click(w, "cmdIzlez");  // zavr{i: customs and costs are in, no reminder
  EXPECT_TRUE(msgs.texts().isEmpty()) << said().toStdString();

  // ---- an issue at the average price; a locked month refuses its line --------------
  header(40, "5", "-");
  enter();  // note
  ASSERT_EQ(focusName(), "txtArtikal");
  type("A1");
  // 10 at 95 and 100 at 135.3 + 5.2381 + 12: 16203.81 / 110.
  EXPECT_EQ(caption(w, "lblZaliha"), "110.000");
  EXPECT_EQ(caption(w, "lblNabCena"), "147.3074");
  type("30");
  EXPECT_EQ(text(w, "txtFaktCena"), "147.3074");
  type("0");
  ASSERT_EQ(focusName(), "txtFaktCena");
  {
    QSqlQuery q = exec(bazaFirma(), "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  }
  enter();
  ASSERT_EQ(focusName(), "cmdZapisi") << said().toStdString();
  enter();
  EXPECT_TRUE(msgs.texts().contains("Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!")) << said().toStdString();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 40").toInt(), 0);
  exec(bazaFirma(), "DELETE FROM dZabrana");
  msgs.clear();
  w->findChild<QWidget*>("cmdZapisi")->setFocus(Qt::OtherFocusReason);
  settle();
  enter();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 40").toInt(), 1) << said().toStdString();
  EXPECT_EQ(Money::fromDb(scalar("SELECT matFaktCena FROM dMater WHERE matVidDok = 40")), money(147.3074));
  EXPECT_TRUE(msgs.texts().isEmpty()) << said().toStdString();

  // Delete the issue's only line: the document is gone, the header open.
  doubleClickRow(grid, 0);
  click(w, "cmdBrisi");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 40").toInt(), 0);
  EXPECT_TRUE(msgs.texts().contains("Uspesno izbrisana stavka")) << said().toStdString();
  EXPECT_EQ(msgs.texts().value(msgs.texts().size() - 1), "Izbrisani se site stavki vo toj dokument");
  EXPECT_EQ(focusName(), "txtSifMag");
  msgs.clear();
  w->findChild<QPushButton*>("cmdIzlez")->click();
  settle();

  // ---- the review: list, print, delete ----------------------------------------------
  auto* r = fromMenu<materials::FrmPriemPreglMat>("mnuPriempregl", "frmPriemPreglMat");
  ASSERT_NE(r, nullptr);
  r->findChild<QWidget*>("txtSifMag")->setFocus(Qt::OtherFocusReason);
  settle();
  type("1");
  type("2");
  type("99999");
  EXPECT_EQ(focusName(), "txtDatPoc");
  click(r, "cmdPrikazi");
  EXPECT_EQ(r->totals().count, 1) << said().toStdString();
  EXPECT_EQ(text(r, "txtImeDobavuvac"), "site dobavuva~i");
  EXPECT_EQ(caption(r, "lblFakt"), "25,830.00");
  EXPECT_EQ(caption(r, "lblZavTros"), "2,700.00");  // costs 1000 and customs 1700
  EXPECT_EQ(caption(r, "lblBezDDV"), "28,530.00");
  EXPECT_EQ(caption(r, "lblDDV"), "2,900.00");
  EXPECT_EQ(caption(r, "lblNabavna"), "31,430.00");
  click(r, "cmdPecati");
  expectPdfs(3);
  doubleClickRow(r->headGrid(), 0);
  EXPECT_EQ(r->shownNumber(), "00001/13");
  click(r, "cmdPecPriemnica");
  expectPdfs(4);
  EXPECT_EQ(printed.back().templateFile, materials::FrmPriemPreglMat::kTemplateImport);
  click(r, "cmdBrisi");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 2").toInt(), 0) << said().toStdString();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dTrosoci").toInt(), 0);
  EXPECT_EQ(r->totals().count, 0);
  EXPECT_EQ(said(), "Dali sakate da go izbrisete prikazaniot dokument  1/2-'00001/13' ?");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 2);  // the domestic receipt stays
}

}  // namespace receipt_walk_test
