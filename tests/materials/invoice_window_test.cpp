// The goods invoice window, driven as a user drives it: from the menu item,
// through the boxes with Enter, the buttons, the grid.
#include "materials/core/posting_note.h"
#include <functional>
#include <map>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QElapsedTimer>
#include <QTest>

#include "app/ui/application.h"
#include "app/core/menu.h"
#include "app/ui/mainwindow.h"
#include "common/core/captions.h"
#include "common/core/db/db_error.h"
#include "common/core/db/server.h"
#include "common/core/doc/document.h"
#include "common/ui/doc/change_notice.h"
#include "common/core/clock.h"
#include "common/core/report/launch.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "materials/core/invoice_state.h"
#include "materials/ui/frmfaktmat.h"
#include "materials/ui/materials_windows.h"
#include "materials_fixture.h"
#include "drive.h"
#include "outage.h"
#include "shown_numbers.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

// The state machine alone: head entry, adding, changing, the posted overlay.
TEST(InvoiceStateMachine, ButtonTable) {
  InvoiceState s;
  EXPECT_EQ(s.exitCaption(), "izlezi");
  EXPECT_FALSE(s.canPrint() || s.canPost() || s.canSignOff() || s.canChange() || s.canOpenBuyer());
  EXPECT_FALSE(s.pick());  // no document yet
  s.setBuyerFound(true);
  EXPECT_TRUE(s.canOpenBuyer());
  s.openDocument(0, false);
  EXPECT_TRUE(s.enterArticle(true));
  EXPECT_TRUE(s.headLocked());
  EXPECT_EQ(s.exitCaption(), "zavr{i");
  EXPECT_FALSE(s.canPrint());  // no line yet
  s.lineSaved(1);
  s.enterArticle(true);
  EXPECT_TRUE(s.canPrint() && s.canPost() && s.canSignOff() && s.canSaveLine());
  ASSERT_TRUE(s.pick());
  EXPECT_TRUE(s.canChange() && s.canDelete());
  EXPECT_FALSE(s.canSaveLine());
  EXPECT_FALSE(s.enterArticle(true));
  EXPECT_EQ(s.exitCaption(), "izlezi");
  s.changed();
  EXPECT_EQ(s.exitCaption(), "zavr{i");
  EXPECT_FALSE(s.canChange());
  s.deleted(0);
  EXPECT_FALSE(s.headLocked());
  EXPECT_EQ(s.nextStavka(), 1);
  s.finished();
  EXPECT_FALSE(s.canPrint());
  EXPECT_EQ(s.mode(), InvoiceMode::Unset);

  // Posted: no save, change, delete or posting; printing and sign-off stay.
  InvoiceState p;
  p.openDocument(3, true);
  p.enterArticle(true);
  EXPECT_TRUE(p.canPrint() && p.canSignOff());
  EXPECT_FALSE(p.canPost() || p.canSaveLine());
  EXPECT_FALSE(p.pick());
  p.enterNumber();
  EXPECT_FALSE(p.posted());
}

class InvoiceWindowTest : public MaterialsWindowTest {
 protected:
  void SetUp() override {
    MaterialsWindowTest::SetUp();
    withMainWindow();
    registerMaterialsWindows();
    withStandIns();
    RightsRow& r = firma().DozvoliKorisnik;
    r.levels.fill(4);
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (30, 'Odjavnica', 'OD'), (41, 'Faktura', 'F'), "
        "(43, 'Ispratnica', 'IS')");
    sql("UPDATE dDobkup SET dobRabat = 10 WHERE dobKluc = 5");
    sql("UPDATE dArtikal SET artProdCena2 = 1180000, artProdCena1 = 1000000, artParcinja = 12");
    put(line(1, "00001/13", 1, "A1", 100, 50, QDate(2013, 1, 5)));
    put(line(1, "00001/13", 2, "B2", 5, 20, QDate(2013, 1, 5)));
  }

  FrmFaktMat* fromMenu() {
    main->item("mnuIzlezvap")->trigger();
    auto* w = findWindow<FrmFaktMat>(FrmFaktMat::kName);
    EXPECT_NE(w, nullptr);
    if (w) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    return w;
  }
  // Into the box: the focus there, its text replaced (nullptr text: kept), Enter.
  static void enter(QWidget* w, const char* box, const char* text = nullptr) {
    auto* e = c(w, box);
    if (focusName() != box) {
      e->setFocus(Qt::TabFocusReason);
      settle();
    }
    if (text) {
      e->selectAll();
      QTest::keyClicks(e, text);
    }
    QTest::keyClick(e, Qt::Key_Return);
    settle();
  }
  static QString val(QWidget* w, const char* box) {
    auto* e = c(w, box);
    if (auto* cyrBox = qobject_cast<CyrLineEdit*>(e)) return cyrBox->value();
    return e->text();
  }
  // A double click on a row of the grid.
  static void pickRow(QWidget* w, int row) {
    auto* grid = c<QTableView>(w, "DbGrid1");
    const QModelIndex i = grid->model()->index(row, 0);
    grid->setCurrentIndex(i);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(i).center());
    settle();
  }
  static bool enabled(QWidget* w, const char* name) { return c<QWidget>(w, name)->isEnabled(); }
  QString exitCaption(QWidget* w) { return cyr::caption(c<QPushButton>(w, "cmdIzlez")); }
  // The head of a new invoice of store 1 for buyer 5, up to the article box.
  void head(FrmFaktMat* w, const char* kind = "41") {
    enter(w, "txtSifMag", "1");
    enter(w, "txtVidDok", kind);
    enter(w, "txtBrojDok");
    enter(w, "txtDatum", "10-05-2013");
    enter(w, "txtDospeva");
    enter(w, "txtPartner", "5");
    enter(w, "txtZabeleska");
  }
  // A new line of `quantity` pieces of the article, no discount, up to its price box.
  static void upToPrice(QWidget* w, const char* article, const char* quantity) {
    enter(w, "txtArtikal", article);
    enter(w, "txtPaketi", "0");
    enter(w, "txtKolicina", quantity);
    enter(w, "txtRabatProc", "0");
  }
  static int rows(const QString& where) { return scalar("SELECT COUNT(*) FROM dMater WHERE " + where).toInt(); }
  // A line of `quantity` pieces of the article at its list price, saved.
  static void saveLine(QWidget* w, const char* article, const char* quantity) {
    enter(w, "txtArtikal", article);
    enter(w, "txtPaketi", "0");
    enter(w, "txtKolicina", quantity);
    enter(w, "txtRabatProc");
    enter(w, "txtProdazna");
    click(w, "cmdZapisi");
  }

};

// The sale price is typed with VAT and shown without it once the box is
// left: 8,000 at 18 % is 6,779.6610.  Entering and leaving the box again
// without typing keeps that price (it is never converted a second time); a
// price typed anew is converted from what was typed.
TEST_F(InvoiceWindowTest, PriceWithVatIsConvertedOnceFromWhatWasTyped) {
  FrmFaktMat* w = fromMenu();
  ASSERT_NE(w, nullptr);
  ScopedRecordingMessages msgs;
  head(w);
  upToPrice(w, "A1", "4");
  enter(w, "txtProdazna", "8000");
  EXPECT_EQ(val(w, "txtProdazna"), "6,779.6610");
  EXPECT_EQ(val(w, "txtIznos"), "27,118.64");
  for (int again = 0; again < 2; ++again) {
    enter(w, "txtProdazna");
    EXPECT_EQ(val(w, "txtProdazna"), "6,779.6610") << again;
  }
  enter(w, "txtProdazna", "600");
  EXPECT_EQ(val(w, "txtProdazna"), "508.4746");
  click(w, "cmdZapisi");
  EXPECT_EQ(rows("matVidDok = 41 AND matArtikal = 'A1' AND matProdazna = 5084746 AND matKolicina = 4"), 1);
}

// The line's own arithmetic at the edge of the range of money: 100 pieces
// at 10,620,000,000,000 with 18 % VAT come to 900,000,000,000,000.00, the
// largest amount, and are shown; a ten-thousandth of a denar more leaves the
// range, and the range message comes at once, the boxes showing no amount
// of it and the focus staying on the price.
TEST_F(InvoiceWindowTest, ALineAmountBeyondTheRangeIsToldAtOnce) {
  put(line(1, "00002/13", 1, "A1", 1000, 50, QDate(2013, 1, 5)));
  FrmFaktMat* w = fromMenu();
  ASSERT_NE(w, nullptr);
  ScopedRecordingMessages msgs;
  head(w);
  upToPrice(w, "A1", "100");
  struct Case {
    const char* price;
    bool beyond;
    const char* iznos;
  };
  for (const Case& k : {Case{"10620000000000", false, "900,000,000,000,000.00"},
                        Case{"10620000000000.0002", true, nullptr}, Case{"1062000000", false, "90,000,000,000.00"},
                        Case{"900000000000000", true, nullptr}}) {
    SCOPED_TRACE(k.price);
    msgs.clear();
    enter(w, "txtProdazna", k.price);
    if (!k.beyond) {
      EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
      EXPECT_EQ(val(w, "txtIznos"), k.iznos);
      continue;
    }
    EXPECT_EQ(msgs.texts(), QStringList{doc::amountOverflowText()});
    EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Critical);
    for (const char* b : {"txtRabatIzn", "txtDanok", "txtIznos"}) EXPECT_EQ(val(w, b), "") << b;
    EXPECT_EQ(val(w, "txtProdazna"), k.price);  // as typed, never an amount beyond the range
    EXPECT_EQ(focusName(), "txtProdazna");
  }
}

// The walk of a new user: from the menu a kind-41 invoice with packages and
// a discount, a quantity above the stock refused, a locked date refused, a
// line changed and one deleted, both prints, a consignment sign-off.
TEST_F(InvoiceWindowTest, InvoiceFromTheMenu) {
  FrmFaktMat* w = fromMenu();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Fakturiranje");
  EXPECT_EQ(exitCaption(w), "izlezi");
  EXPECT_FALSE(enabled(w, "cmdPecati") || enabled(w, "cmdOdjavi") || enabled(w, "cmdIos"));

  // A date in a locked month: emptied, back to the store box.
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 4)");
  enter(w, "txtSifMag", "1");
  enter(w, "txtVidDok", "41");
  enter(w, "txtBrojDok");
  EXPECT_EQ(val(w, "txtBrojDok"), "00001/" + today().toString("yy"));
  enter(w, "txtDatum", "15-04-2013");
  EXPECT_EQ(msgs.lastText(), "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!");
  EXPECT_TRUE(val(w, "txtDatum").isEmpty());
  EXPECT_EQ(focusName(), "txtSifMag");

  head(w);
  EXPECT_EQ(val(w, "txtImeMag"), "Magacin 1");
  EXPECT_EQ(val(w, "txtVidNalog"), "F");
  EXPECT_EQ(val(w, "txtImePartner"), "Dobavuvac 5");
  EXPECT_EQ(val(w, "txtRabatProc"), "10.00");  // the buyer's discount
  EXPECT_TRUE(enabled(w, "cmdIos") && enabled(w, "cmdKartica"));
  const QString broj = val(w, "txtBrojDok");

  // Two packages of 12 pieces: quantity 24; price 118 with VAT 18 %, 10 % off.
  enter(w, "txtArtikal", "a1");
  EXPECT_EQ(exitCaption(w), "zavr{i");
  EXPECT_FALSE(enabled(w, "txtSifMag"));
  enter(w, "txtPaketi", "2");
  EXPECT_EQ(val(w, "txtFaktCena"), "50.0000");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblZaliha")), "100.000");
  EXPECT_EQ(val(w, "txtKolicina"), "24.000");
  enter(w, "txtKolicina");
  enter(w, "txtRabatProc");
  EXPECT_EQ(val(w, "txtProdazna"), "118.0000");  // the list price with VAT
  enter(w, "txtProdazna");
  EXPECT_EQ(val(w, "txtProdazna"), "90.0000");
  EXPECT_EQ(val(w, "txtRabatIzn"), "10.0000");
  EXPECT_EQ(focusName(), "cmdZapisi");
  enter(w, "txtProdazna");  // left a second time: converted from the typed 118 again, not from 90
  EXPECT_EQ(val(w, "txtProdazna"), "90.0000");
  click(w, "cmdZapisi");
  EXPECT_EQ(rows("matVidDok = 41 AND matArtikal = 'A1' AND matKolicina = 24 AND matPaketi = 2 AND "
                 "matProdazna = 900000 AND matRabatIzn = 100000 AND matDanok = 162000 AND matFaktCena = 500000 AND "
                 "matRabatProc = 10 AND matStavka = 1 AND matVidNalog = 'F'"),
            1);
  EXPECT_EQ(val(w, "txtVkupno"), "2,160.00");
  EXPECT_EQ(val(w, "txtVkDDV"), "388.80");
  EXPECT_EQ(val(w, "txtZaNaplata"), "2,548.80");
  EXPECT_EQ(val(w, "txtStavka"), "2");
  EXPECT_EQ(focusName(), "txtArtikal");

  // A line whose write is refused (its month locked meanwhile) is reported;
  // nothing is written and the totals stay those of the stored lines.
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 5)");
  saveLine(w, "A1", "1");
  EXPECT_EQ(msgs.lastText(), "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!");
  EXPECT_EQ(rows("matVidDok = 41"), 1);
  EXPECT_EQ(val(w, "txtVkupno"), "2,160.00");
  sql("DELETE FROM dZabrana");

  // Above the stock of 5: refused with the stock; a bad number refused.
  enter(w, "txtArtikal", "B2");
  enter(w, "txtPaketi", "0");
  enter(w, "txtKolicina", "5.001");
  enter(w, "txtRabatProc");
  EXPECT_EQ(msgs.lastText(), "Na zaliha imate samo: 5");
  EXPECT_EQ(focusName(), "txtKolicina");
  enter(w, "txtKolicina", "1.2.3");
  EXPECT_EQ(msgs.lastText(), QString(FrmFaktMat::kMsgNotNumber) + "1.2.3");
  EXPECT_EQ(focusName(), "txtKolicina");
  c(w, "txtKolicina")->setText("-2");
  enter(w, "txtRabatProc");
  EXPECT_EQ(msgs.lastText(), "Molam vnesete kolicina");
  EXPECT_EQ(focusName(), "txtKolicina");
  enter(w, "txtKolicina", "5");
  enter(w, "txtRabatProc", "0");
  enter(w, "txtProdazna", "52.5");  // 5 % VAT: 50 without it
  click(w, "cmdZapisi");
  EXPECT_EQ(rows("matVidDok = 41 AND matBrojDok = '" + broj + "'"), 2);
  EXPECT_TRUE(enabled(w, "cmdPecati") && enabled(w, "cmdIspratnica") && enabled(w, "cmdKontiraj"));

  // Change line 2 (the newest is the grid's first row): quantity 3.
  auto* grid = c<QTableView>(w, "DbGrid1");
  ASSERT_EQ(grid->model()->rowCount(), 2);
  pickRow(w, 0);
  EXPECT_TRUE(enabled(w, "cmdSnimi") && enabled(w, "cmdBrisi"));
  EXPECT_FALSE(enabled(w, "cmdZapisi"));
  EXPECT_EQ(exitCaption(w), "izlezi");
  enter(w, "txtKolicina", "3");
  enter(w, "txtRabatProc");
  enter(w, "txtProdazna");  // the price box left again: not converted again
  EXPECT_EQ(val(w, "txtProdazna"), "50.0000");
  click(w, "cmdSnimi");
  EXPECT_EQ(rows("matStavka = 2 AND matKolicina = 3 AND matProdazna = 500000 AND matDanok = 25000 AND "
                 "matFaktCena = 200000"),
            1);
  EXPECT_EQ(val(w, "txtVkupno"), "2,310.00");

  // Delete line 2.
  pickRow(w, 0);
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), "Uspesno izbrisana stavka");
  EXPECT_EQ(rows("matVidDok = 41"), 1);
  EXPECT_EQ(val(w, "txtVkupno"), "2,160.00");

  // Both prints, the lines of this document in line order.
  click(w, "cmdPecati");
  click(w, "cmdIspratnica");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0].templateFile.endsWith("crFaktura.rpt"));
  EXPECT_TRUE(runs[1].templateFile.endsWith("crIspratnica.rpt"));
  EXPECT_EQ(runs[0].selectionFormula, kInvoiceFormula);
  EXPECT_EQ(runs[0].sortFields[0], kInvoiceSortField);
  EXPECT_EQ(dx::scalar(bazaNaslov(), "SELECT Tekst7 FROM Naslov").toString(), broj);
  // The invoice's totals are the window's.
  std::map<QString, QString> printed;
  for (const report::SummaryLine& l : runs[0].report->summary) printed[l.label] = l.amount;
  EXPECT_EQ(printed["Вкупно без ДДВ:"], val(w, "txtVkupno"));
  EXPECT_EQ(printed["Вкупно ДДВ:"], val(w, "txtVkDDV"));
  EXPECT_EQ(printed["ВКУПНО ЗА НАПЛАТА:"], val(w, "txtZaNaplata"));

  // "kontiraj" posts nothing.
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.lastText(), materials::kMsgPostInPostingWindow);
  EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Information);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dNalog").toInt(), 0);

  // Consignment: ticked, the sign-off copies the invoice as kind 30 once.
  c<QCheckBox>(w, "chkOdjavi")->setChecked(true);
  go(w, "txtZabeleska");
  go(w, "txtArtikal");
  ASSERT_TRUE(enabled(w, "cmdOdjavi"));
  click(w, "cmdOdjavi");
  EXPECT_EQ(rows("matVidDok = 30 AND matBrojDok = '" + broj + "' AND matKolicina = 24"), 1);
  click(w, "cmdOdjavi");
  EXPECT_EQ(rows("matVidDok = 30"), 1);

  // Finished: back to a new document.
  click(w, "cmdIzlez");
  EXPECT_EQ(exitCaption(w), "izlezi");
  EXPECT_EQ(val(w, "txtVidDok"), "41");
  EXPECT_FALSE(c<QCheckBox>(w, "chkOdjavi")->isChecked());
  EXPECT_TRUE(enabled(w, "txtSifMag"));
  EXPECT_FALSE(enabled(w, "cmdPecati"));
}

// A finished invoice leaves nothing behind: the stock and purchase price of
// the article of its last line are gone with it.  Every number the window
// shows meanwhile is in the one format: a line typed and picked back, a
// purchase price of four decimals, totals in the hundreds of thousands.
TEST_F(InvoiceWindowTest, NumbersInTheOneFormatAndNothingLeftAfterTheFinish) {
  MaterLine costly = line(1, "00002/13", 1, "C3", 13, 0, QDate(2013, 1, 5));
  costly.matFaktCena = Money::fromRaw(152884615);  // 15,288.4615
  put(costly);
  FrmFaktMat* w = fromMenu();
  ASSERT_NE(w, nullptr);
  const QStringList whole{"txtSifMag", "txtVidDok", "txtStavka", "txtPartner", "txtPatnik", "txtGrupa",
                          "txtPaketi", cyr::toDisplay("#"), cyr::toDisplay("paketi")};
  EXPECT_EQ(dxtest::misshapenNumbers(w, whole), QStringList());
  head(w);
  enter(w, "txtArtikal", "c3");
  enter(w, "txtPaketi", "0");
  EXPECT_EQ(val(w, "txtFaktCena"), "15,288.4615");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblZaliha")), "13.000");
  enter(w, "txtKolicina", "10");
  enter(w, "txtRabatProc", "0");
  enter(w, "txtProdazna", "20000");
  EXPECT_EQ(dxtest::misshapenNumbers(w, whole), QStringList());
  click(w, "cmdZapisi");
  EXPECT_EQ(val(w, "txtVkupno"), "169,491.53");  // 10 x 20,000 without 18 % VAT
  pickRow(w, 0);
  EXPECT_EQ(val(w, "txtKolicina"), "10.000");
  EXPECT_EQ(dxtest::misshapenNumbers(w, whole), QStringList());
  click(w, "cmdSnimi");

  // The next line begun: the stock and price of its article read.
  enter(w, "txtArtikal", "a1");
  enter(w, "txtPaketi", "0");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblZaliha")), "100.000");
  EXPECT_EQ(val(w, "txtFaktCena"), "50.0000");
  ASSERT_EQ(exitCaption(w), "zavr{i");
  click(w, "cmdIzlez");
  EXPECT_EQ(exitCaption(w), "izlezi");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblZaliha")), "0.000");
  const std::pair<const char*, const char*> boxes[] = {
      {"txtFaktCena", "0.0000"}, {"txtProdazna", "0.0000"}, {"txtIznos", "0.00"},     {"txtKolicina", "0.000"},
      {"txtRabatIzn", "0.0000"}, {"txtVkupno", "0.00"},     {"txtZaNaplata", "0.00"}, {"txtArtikal", ""}};
  for (const auto& [n, shown] : boxes) EXPECT_EQ(val(w, n), shown) << n;
  EXPECT_EQ(dxtest::misshapenNumbers(w, whole), QStringList());
}

// A posted document: the message, no save, no pick; opening an existing
// document restores its head and totals.
TEST_F(InvoiceWindowTest, PostedDocumentAndReopening) {
  MaterLine l1 = line(41, "00012/13", 1, "A1", 2, 50);
  l1.matDanok = money(18);
  l1.matPartner = 5;
  l1.matVidNalog = "F";
  put(l1);
  sql("UPDATE dMater SET matProdazna = 1000000 WHERE matBrojDok = '00012/13'");
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto) VALUES ('F', 12, 1, '12000')");
  FrmFaktMat* w = fromMenu();
  ASSERT_NE(w, nullptr);
  enter(w, "txtSifMag", "1");
  enter(w, "txtVidDok", "41");
  enter(w, "txtBrojDok", "00012/13");
  EXPECT_EQ(msgs.lastText(), materials::postedMessage());
  EXPECT_TRUE(w->state().posted());
  EXPECT_EQ(val(w, "txtPartner"), "5");
  EXPECT_EQ(val(w, "txtDatum"), "01-03-2013");
  EXPECT_EQ(val(w, "txtVkupno"), "200.00");
  EXPECT_EQ(val(w, "txtStavka"), "2");
  EXPECT_EQ(focusName(), "txtArtikal");
  EXPECT_FALSE(enabled(w, "cmdZapisi") || enabled(w, "cmdKontiraj"));
  pickRow(w, 0);
  EXPECT_FALSE(enabled(w, "cmdSnimi") || enabled(w, "cmdBrisi"));
  EXPECT_TRUE(enabled(w, "cmdPecati"));
}

// A kind's numbers run over every store: store 2's first invoice, while
// store 1 holds a posted invoice 00001 to another buyer, is proposed the
// next number, meets no journal and is saved; store 1's number typed there
// gives way to the next one of the kind, with no word of a posted invoice.
TEST_F(InvoiceWindowTest, TwoStoresInvoicesOfAKindNeverShareANumber) {
  const QString yy = today().toString("yy");
  MaterLine first = line(41, "00001/" + yy, 1, "A1", 2, 50);
  first.matPartner = 7;
  first.matVidNalog = "F";
  put(first);
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto) VALUES ('F', 1, 1, '12000')");
  MaterLine stock = line(1, "00002/13", 1, "A1", 10, 50, QDate(2013, 1, 5));
  stock.matMagacin = 2;
  put(stock);
  FrmFaktMat* w = fromMenu();
  ASSERT_NE(w, nullptr);
  enter(w, "txtSifMag", "2");
  enter(w, "txtVidDok", "41");
  EXPECT_EQ(val(w, "txtBrojDok"), "00002/" + yy);
  enter(w, "txtBrojDok");
  EXPECT_FALSE(w->state().posted());
  enter(w, "txtDatum", "10-05-2013");
  enter(w, "txtDospeva");
  enter(w, "txtPartner", "5");
  enter(w, "txtZabeleska");
  saveLine(w, "A1", "1");
  EXPECT_EQ(rows("matMagacin = 2 AND matVidDok = 41 AND matBrojDok = '00002/" + yy + "' AND matPartner = 5"), 1);
  EXPECT_FALSE(msgs.texts().contains(materials::postedMessage())) << msgs.texts().join("\n").toStdString();
  click(w, "cmdIzlez");  // zavr{i

  msgs.clear();
  enter(w, "txtSifMag", "2");
  enter(w, "txtVidDok", "41");
  enter(w, "txtBrojDok", qPrintable("00001/" + yy));
  EXPECT_EQ(msgs.texts(), QStringList{QString(kMsgNumberOfAnotherStore).arg("00001/" + yy, "00003/" + yy)});
  EXPECT_EQ(val(w, "txtBrojDok"), "00003/" + yy);
  EXPECT_FALSE(w->state().posted());
  enter(w, "txtDatum", "10-05-2013");
  enter(w, "txtDospeva");
  enter(w, "txtPartner", "5");
  enter(w, "txtZabeleska");
  saveLine(w, "A1", "1");
  EXPECT_EQ(rows("matMagacin = 2 AND matVidDok = 41 AND matBrojDok = '00003/" + yy + "'"), 1);
  EXPECT_EQ(rows("matVidDok = 41 AND matBrojDok = '00001/" + yy + "'"), 1);
}

// Another station deletes the invoice this window holds open: the line is
// refused with the message, nothing is written under the old number, and the
// window shows the invoice gone (no lines, its head open again).
TEST_F(InvoiceWindowTest, AnInvoiceDeletedByAnotherStationIsShownGone) {
  MaterLine l1 = line(41, "00012/13", 1, "A1", 2, 50);
  l1.matVidNalog = "F";
  put(l1);
  FrmFaktMat* w = fromMenu();
  ASSERT_NE(w, nullptr);
  enter(w, "txtSifMag", "1");
  enter(w, "txtVidDok", "41");
  enter(w, "txtBrojDok", "00012/13");
  ASSERT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 1);
  ASSERT_TRUE(deleteDocument(anotherStation(), rights(), {1, 41, "00012/13"}, "F", "ProfilOsnoven", kInvoiceRights));
  saveLine(w, "A1", "1");
  EXPECT_TRUE(msgs.texts().contains(doc::kMsgDocumentChanged));
  EXPECT_EQ(rows("matBrojDok = '00012/13'"), 0);
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 0);
  EXPECT_EQ(val(w, "txtVkupno"), "0.00");
  EXPECT_FALSE(w->state().headLocked());
}

// The buyer's windows (the tests' stand-ins until their areas are built) get the
// hand-over: the account and buyer with the code 1 left as it is; the
// article, store and buyer with the code 150 reset to 0.
TEST_F(InvoiceWindowTest, BuyerWindowsHandOver) {
  FrmFaktMat* w = fromMenu();
  ASSERT_NE(w, nullptr);
  head(w);
  enter(w, "txtArtikal", "A1");
  for (const char* button : {"cmdIos", "cmdKartica"}) {
    click(w, button);
    QWidget* card = findWindow(QString(button) == "cmdIos" ? "frmIOS" : "frmFinKartica");
    ASSERT_NE(card, nullptr) << button;
    EXPECT_EQ(val(card, "txtKonto"), "12000");
    EXPECT_EQ(val(card, "txtSifDob"), "5");
    // Both go by the invoice's request, not by a caller code.
    EXPECT_EQ(firma().caller(Caller::Faktura), 0);
  }
  click(w, "cmdKartProdazna");
  QWidget* sales = findWindow("frmKartProdMat");
  ASSERT_NE(sales, nullptr);
  EXPECT_EQ(val(sales, "txtArtikal"), "A1");
  EXPECT_EQ(val(sales, "txtMagacin"), "1");
  EXPECT_EQ(val(sales, "txtSifDob"), "5");
  EXPECT_EQ(val(sales, "txtViddok"), "0");
  EXPECT_EQ(cyr::caption(c<QLabel>(sales, "lblImeDok")), "site vid. dokumenti");
  EXPECT_EQ(firma().caller(Caller::Faktura), 0);
}

// Kind 47 (bills of a shop at a warehouse) takes buyer 11 and the first
// list price; the review button opens the invoice review.
TEST_F(InvoiceWindowTest, ShopBillsAndTheReview) {
  sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (47, 'Smetki', 'SM')");
  sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (11, 'Gragjani')");
  FrmFaktMat* w = fromMenu();
  ASSERT_NE(w, nullptr);
  enter(w, "txtSifMag", "1");
  enter(w, "txtVidDok", "47");
  enter(w, "txtBrojDok");
  enter(w, "txtDatum", "10-05-2013");
  enter(w, "txtDospeva");
  EXPECT_EQ(val(w, "txtPartner"), "11");
  enter(w, "txtPartner");
  EXPECT_EQ(val(w, "txtImePartner"), "Gragjani");
  enter(w, "txtZabeleska");
  enter(w, "txtArtikal", "A1");
  EXPECT_EQ(val(w, "txtProdazna"), "100.0000");
  click(w, "cmdPregled");
  EXPECT_NE(findWindow("frmFaktPreglMat"), nullptr);
}

// The menu refuses a user without the invoice right.
TEST_F(InvoiceWindowTest, MenuNeedsTheRight) {
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozFakturiMat")] = 0;
  main->item("mnuIzlezvap")->trigger();
  settle();
  EXPECT_EQ(findWindow(FrmFaktMat::kName), nullptr);
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za pristap do Fakturi vo Materijalnoto");
}

// The server stopped between the line typed and its save: the window says
// that nothing was written and why, keeps the line's boxes and its grid as
// stored, and the next save, once the server is back, writes the line once.
TEST_F(InvoiceWindowTest, ALineSavedWhileTheServerIsStoppedIsWrittenOnceWhenItIsBack) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  FrmFaktMat* w = fromMenu();
  ASSERT_NE(w, nullptr);
  head(w);
  saveLine(w, "A1", "2");
  ASSERT_EQ(rows("matVidDok = 41"), 1);
  const QString total = val(w, "txtZaNaplata");
  enter(w, "txtArtikal", "B2");
  enter(w, "txtPaketi", "0");
  enter(w, "txtKolicina", "1");
  enter(w, "txtRabatProc");
  enter(w, "txtProdazna");
  outage.stop();
  msgs.clear();
  click(w, "cmdZapisi");
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown[0].title, kTitleGreskaZapisuvanje);
  EXPECT_TRUE(msgs.shown[0].text.contains(connectionLostHead() + "\n" +
                                          QString(server::kMsgServerDown).arg(server::where())))
      << msgs.shown[0].text.toStdString();
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 1);
  EXPECT_EQ(val(w, "txtZaNaplata"), total);
  EXPECT_EQ(val(w, "txtArtikal"), "B2");
  EXPECT_EQ(w->state().mode(), InvoiceMode::Adding);
  outage.start();
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(rows("matVidDok = 41 AND matArtikal = 'B2'"), 1);
  EXPECT_EQ(rows("matVidDok = 41"), 2);
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 2);
}

// An invoice another station adds a line to while this window shows it:
// the window reads it again before any action (on a server as the change is
// told, on files when the window gets the focus back), its grid, totals and
// print agree with what is stored, and its status line says so.
TEST_F(InvoiceWindowTest, AnInvoiceAnotherStationChangedIsReadAgainAndSaidSo) {
  FrmFaktMat* w = fromMenu();
  ASSERT_NE(w, nullptr);
  head(w);
  saveLine(w, "A1", "2");
  saveLine(w, "B2", "1");
  auto* grid = c<QTableView>(w, "DbGrid1");
  ASSERT_EQ(grid->model()->rowCount(), 2);
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->isVisible());
  const QString before = val(w, "txtZaNaplata");

  // The other station's third line, saved through its own invoice window's
  // document.
  const QSqlDatabase other = anotherStation();
  {
    doc::Document theirs(invoiceDocumentDef(invoiceRules(firma().DozvoliKorisnik, firma().ProfilFirma, today())));
    ASSERT_TRUE(theirs.load(other, {{"matMagacin", 1}, {"matVidDok", 41}, {"matBrojDok", val(w, "txtBrojDok")}}));
    ASSERT_EQ(theirs.lineCount(), 2);
    MaterLine third = fromDocLine(theirs, 0);
    third.matStavka = 3;
    third.matKolicina = 1;
    theirs.addLine(toDocLine(third));
    const Result saved = theirs.save(other);
    ASSERT_TRUE(saved) << (saved.isRefused() ? saved.message() : saved.errorText()).toStdString();
  }
  if (dxtest::onServer()) {
    QElapsedTimer waited;
    waited.start();
    while (grid->model()->rowCount() < 3 && waited.elapsed() < 5000) QTest::qWait(20);
  } else {
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
  }
  EXPECT_EQ(grid->model()->rowCount(), 3);
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  EXPECT_NE(val(w, "txtZaNaplata"), before);
  EXPECT_EQ(val(w, "txtZaNaplata"), value::amount(w->totals().zaNaplata));
  EXPECT_EQ(w->document().lineCount(), 3);
  EXPECT_EQ(w->state().nextStavka(), 4);
  // The next line follows the other station's.
  saveLine(w, "A1", "1");
  EXPECT_EQ(rows("matVidDok = 41"), 4);
  EXPECT_EQ(rows("matVidDok = 41 AND matStavka = 4"), 1);
}

}  // namespace materials_test

namespace materials_test {

// The server stopped under an open invoice: the invoice brought to the front
// reads itself again, meets the lost connection and says so once; its grid
// keeps every line and the name of each line's article, and once the server
// is back the window goes on without a word.
TEST_F(InvoiceWindowTest, AnInvoiceBroughtToTheFrontWhileTheServerIsStoppedKeepsItsGrid) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  FrmFaktMat* w = fromMenu();
  ASSERT_NE(w, nullptr);
  head(w);
  saveLine(w, "A1", "2");
  saveLine(w, "B2", "1");
  auto* grid = c<QTableView>(w, "DbGrid1");
  auto names = [grid] {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, 2).data().toString();
    return out;
  };
  const QStringList shown = names();
  ASSERT_EQ(shown.size(), 2);
  for (const QString& n : shown) EXPECT_FALSE(n.trimmed().isEmpty());
  const QString total = val(w, "txtZaNaplata");
  auto toFront = [w] {
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    settle();
  };
  outage.stop();
  settle();
  msgs.clear();
  toFront();
  ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(msgs.shown[0].title, kTitleGreskaCitanje);
  EXPECT_TRUE(msgs.shown[0].text.contains(connectionLostHead())) << msgs.shown[0].text.toStdString();
  EXPECT_EQ(names(), shown);
  EXPECT_EQ(val(w, "txtZaNaplata"), total);
  // Again to the front, and drawn again: nothing more said, nothing blanked.
  toFront();
  grid->viewport()->repaint();
  EXPECT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(names(), shown);
  outage.start();
  msgs.clear();
  toFront();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(names(), shown);
  saveLine(w, "A1", "1");
  EXPECT_EQ(rows("matVidDok = 41"), 3);
}

// Another station changes the line this window is changing while a change
// is typed into it: the window, back in front (on a server as the notice
// comes), keeps what was typed; the invoice is not read again under it.
// The save is refused once, with the frame's words, and writes nothing over
// the other station's change; the invoice is read again, its boxes show the
// line as it is stored now, still picked for change, and the status line
// says that the typed change was not written.  Typed again, the change is
// written into that line, and no line is added.  With nothing typed, the
// other station's change shows as the window comes back; a line deleted
// there while changed here refuses the save and leaves no line in the boxes.
TEST_F(InvoiceWindowTest, ASaveOverAnotherStationsChangeOfThePickedLineIsRefusedAndReadsAgain) {
  FrmFaktMat* w = fromMenu();
  ASSERT_NE(w, nullptr);
  head(w);
  saveLine(w, "A1", "2");
  saveLine(w, "B2", "1");
  const QString broj = val(w, "txtBrojDok");
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  auto theirs = [&](const std::function<void(doc::Document&)>& change) {
    doc::Document d(invoiceDocumentDef(invoiceRules(firma().DozvoliKorisnik, firma().ProfilFirma, today())));
    ASSERT_TRUE(d.load(anotherStation(), {{"matMagacin", 1}, {"matVidDok", 41}, {"matBrojDok", broj}}));
    change(d);
    const Result saved = d.save(anotherStation());
    ASSERT_TRUE(saved) << (saved.isRefused() ? saved.message() : saved.errorText()).toStdString();
  };
  auto lineOneTo = [](double quantity) {
    return [quantity](doc::Document& d) {
      const int i = d.findLine(1);
      MaterLine l = fromDocLine(d, i);
      l.matKolicina = quantity;
      d.setLine(i, toDocLine(l));
    };
  };
  auto typeQuantity = [w](const char* q) {
    auto* e = c(w, "txtKolicina");
    e->selectAll();
    QTest::keyClicks(e, q);
  };
  // The window back in front once the other station's notice had its time.
  auto toFront = [w] {
    if (dxtest::onServer()) QTest::qWait(300);
    settle();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    settle();
  };
  auto changeRefused = [&] {
    msgs.clear();
    click(w, "cmdSnimi");
    ASSERT_EQ(msgs.texts(), QStringList{doc::kMsgDocumentChanged});
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
    dxtest::afterMessageBox(w);
  };
  const QString setAside = QString(doc::kMsgChangedElsewhere) + " " + doc::kMsgTypedNotWritten;

  pickRow(w, 1);  // line 1, the newest first
  ASSERT_EQ(w->state().mode(), InvoiceMode::Changing);
  EXPECT_EQ(val(w, "txtArtikal"), "A1");
  EXPECT_EQ(val(w, "txtKolicina"), "2.000");
  typeQuantity("5");
  theirs(lineOneTo(3));
  toFront();
  EXPECT_EQ(val(w, "txtKolicina"), "5");
  EXPECT_FALSE(status->isVisible());

  changeRefused();
  EXPECT_EQ(rows("matVidDok = 41 AND matStavka = 1 AND matKolicina = 3"), 1);
  EXPECT_EQ(rows("matVidDok = 41"), 2);
  EXPECT_EQ(val(w, "txtArtikal"), "A1");
  EXPECT_EQ(val(w, "txtKolicina"), "3.000");
  EXPECT_EQ(w->state().mode(), InvoiceMode::Changing);
  EXPECT_TRUE(enabled(w, "cmdSnimi"));
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), setAside);

  // Typed again over the line as read again: written into it.
  typeQuantity("5");
  msgs.clear();
  click(w, "cmdSnimi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(rows("matVidDok = 41 AND matStavka = 1 AND matKolicina = 5"), 1);
  EXPECT_EQ(rows("matVidDok = 41"), 2);
  EXPECT_FALSE(status->isVisible());

  // Picked with nothing typed: read again as the window comes back.
  pickRow(w, 1);
  ASSERT_EQ(w->state().mode(), InvoiceMode::Changing);
  theirs(lineOneTo(2));
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  EXPECT_EQ(val(w, "txtKolicina"), "2.000");
  EXPECT_EQ(w->state().mode(), InvoiceMode::Changing);
  // The user's pick of a line puts the status line away.
  pickRow(w, 1);
  EXPECT_FALSE(status->isVisible());

  // Deleted there while changed here: the save refused, no line in the
  // boxes, its buttons off.
  typeQuantity("4");
  status->hide();
  theirs([](doc::Document& d) { d.removeLine(d.findLine(1)); });
  toFront();
  EXPECT_EQ(val(w, "txtKolicina"), "4");
  changeRefused();
  EXPECT_EQ(status->text(), setAside);
  EXPECT_EQ(rows("matVidDok = 41"), 1);
  EXPECT_EQ(val(w, "txtArtikal"), "");
  EXPECT_NE(w->state().mode(), InvoiceMode::Changing);
  EXPECT_FALSE(enabled(w, "cmdSnimi"));
  EXPECT_FALSE(enabled(w, "cmdBrisi"));
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 1);
}

}  // namespace materials_test
