// The receipt window, the cost and customs windows and the review, driven
// as a user drives them: focus moves, typed boxes, buttons.
#include <map>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>

#include "outage.h"
#include "drive.h"
#include "look.h"
#include "common/core/captions.h"
#include "common/core/clock.h"
#include "common/core/cyrillic.h"
#include "common/core/report/launch.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "materials/ui/cost_windows.h"
#include "materials/ui/frmpriemmat.h"
#include "materials/ui/frmpriempreglmat.h"
#include "materials/ui/materials_windows.h"
#include "materials_fixture.h"
#include "posting/core/receipt_posting.h"
#include "posting/core/window_postings.h"
#include "shown_numbers.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

class ReceiptWindowTest : public MaterialsWindowTest {
 protected:
  void SetUp() override {
    MaterialsWindowTest::SetUp();
    registerMaterialsWindows();
  }

  FrmPriemMat* open() {
    auto* w = showWindow<FrmPriemMat>(FrmPriemMat::kName);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    return w;
  }
  static void type(QWidget* w, const char* box, const QString& text) {
    go(w, box);
    auto* e = c(w, box);
    if (auto* cyrBox = qobject_cast<CyrLineEdit*>(e))
      cyrBox->setValue(text);
    else
      e->setText(text);
  }
  // The stored document `number` of store 1 and `kind`, read into the
  // window up to its date box.
  void openStored(FrmPriemMat* w, int kind, const char* number) {
    type(w, "txtSifMag", "1");
    type(w, "txtVidDok", QString::number(kind));
    go(w, "txtBrojDok");
    c(w, "txtBrojDok")->setText(number);
    go(w, "txtDatum");
  }
  // Import 00001/13 of store 1 in the receipt window, and its customs window
  // opened from there.
  FrmCarina* openCustoms(FrmPriemMat* w) {
    openStored(w, 2, "00001/13");
    click(w, "cmdCarina");
    return qobject_cast<FrmCarina*>(findWindow(FrmCarina::kName));
  }
  // The cost window of receipt 00001/13 of store 1 and kind 1 opened from
  // `w`, active.
  FrmZavisniTrosoci* openCosts(FrmPriemMat* w) {
    openStored(w, 1, "00001/13");
    click(w, "cmdTrosoci");
    auto* t = qobject_cast<FrmZavisniTrosoci*>(findWindow(FrmZavisniTrosoci::kName));
    if (!t) return nullptr;
    t->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(t));
    return t;
  }
  // A cost's document number and amount typed in the cost window `t`, and
  // the cost saved.
  static void finishCost(QWidget* t, const char* document, const char* amount) {
    type(t, "txtBrojDok", document);
    go(t, "txtIznos");
    c(t, "txtIznos")->setText(amount);
    go(t, "txtDDV");
    click(t, "cmdZapisi");
  }
  // Lines A1 (10 x 50), B2 (5 x 100) and C3 (2 x 300) of import 00001/13,
  // and its customs window opened from `w`, active.
  FrmCarina* customsOfThreeLines(FrmPriemMat* w) {
    for (auto [i, art, kol, cena] : {std::tuple{1, "A1", 10.0, 50.0}, {2, "B2", 5.0, 100.0}, {3, "C3", 2.0, 300.0}})
      put(line(2, "00001/13", i, art, kol, cena));
    FrmCarina* k = openCustoms(w);
    if (!k) return nullptr;
    k->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(k));
    return k;
  }
  // The header of a new document of `store` (1 unless named) and `kind`, up
  // to the article box.
  void header(FrmPriemMat* w, int kind, bool vatPayer = true, const char* store = "1") {
    type(w, "txtSifMag", store);
    type(w, "txtVidDok", QString::number(kind));
    go(w, "txtBrojDok");
    go(w, "txtDatum");
    type(w, "txtPartner", "5");
    go(w, "txtOrgDokum");
    c<QCheckBox>(w, "chkDDVObvrznik")->setChecked(vatPayer);
    if (kind == 2) {
      type(w, "txtDeviza", "EUR");
      type(w, "txtKurs", "61.5");
    }
  }
  // One line from the article box to the save button.
  void lineOf(FrmPriemMat* w, const QString& art, const QString& kol, const QString& rabat, const QString& cena) {
    go(w, "txtArtikal");
    c(w, "txtArtikal")->setText(art);
    go(w, "txtKolicina");
    c(w, "txtKolicina")->setText(kol);
    go(w, "txtRabatProc");
    c(w, "txtRabatProc")->setText(rabat);
    go(w, "txtFaktCena");
    c(w, "txtFaktCena")->setText(cena);
    go(w, "cmdZapisi");
  }
  QString exitCaption(QWidget* w) { return cyr::caption(c<QPushButton>(w, "cmdIzlez")); }
  // Whether the first printed row names the article as the article list does.
  static bool printsArticleName(const report::ReportRun& r, const QString& name) {
    if (r.rows().empty()) return false;
    const QString row = r.rows().front().join("|");
    return row.contains(name) || row.contains(cyr::toDisplay(name));
  }
  QVariant naslov(const char* col) {
    return dx::scalar(bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(col));
  }

};

// A domestic receipt: the proposed number, the header lock and "zavr{i",
// the line arithmetic on the way, the row written, the totals; then the
// finish returns to an empty document.
TEST_F(ReceiptWindowTest, DomesticReceiptLineByLine) {
  FrmPriemMat* w = open();
  EXPECT_EQ(exitCaption(w), "izlezi");
  header(w, 1);
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "00001/13");
  EXPECT_EQ(controlValue(c(w, "txtImeMag")).toString(), "Magacin 1");
  EXPECT_EQ(controlValue(c(w, "txtVidNalog")).toString(), "PM");
  EXPECT_EQ(controlValue(c(w, "txtImePartner")).toString(), "Dobavuvac 5");
  lineOf(w, "a1", "10", "10", "100");
  EXPECT_EQ(c(w, "txtFaktCena")->text(), "90.0000");
  EXPECT_EQ(c(w, "txtDDV")->text(), "16.2000");
  EXPECT_EQ(c(w, "txtIznos")->text(), "900.00");
  EXPECT_FALSE(c(w, "txtSifMag")->isEnabled());
  EXPECT_EQ(exitCaption(w), "zavr{i");
  click(w, "cmdZapisi");
  EXPECT_EQ(scalar("SELECT matArtikal || '|' || matStavka || '|' || matBrojNalog || '|' || matGrupa FROM dMater")
                .toString(),
            "A1|1|1|10");
  EXPECT_EQ(Money::fromDb(scalar("SELECT matFaktCena FROM dMater")), money(90));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matDanok FROM dMater")), money(16.2));
  EXPECT_EQ(c(w, "txtVkBezDDV")->text(), "900.00");
  EXPECT_EQ(c(w, "txtVkSoDDV")->text(), "1,062.00");
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");
  EXPECT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());

  lineOf(w, "B2", "4", "0", "25");
  click(w, "cmdZapisi");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 2);

  click(w, "cmdIzlez");  // zavr{i
  EXPECT_EQ(exitCaption(w), "izlezi");
  EXPECT_TRUE(c(w, "txtSifMag")->isEnabled());
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "");
  EXPECT_EQ(controlValue(c(w, "txtOrgDokum")).toString(), "");  // the supplier's invoice of the next document starts empty
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("\n").toStdString();
}

// The line's own arithmetic at the edge of the range of money: 1,000 pieces
// at 900,000,000,000 come to 900,000,000,000,000.00, the largest amount, and
// are shown; a ten-thousandth of a denar more leaves the range, and the range
// message comes at once, the boxes showing no amount of it and the focus
// staying on the price.
TEST_F(ReceiptWindowTest, ALineAmountBeyondTheRangeIsToldAtOnce) {
  FrmPriemMat* w = open();
  header(w, 1);
  lineOf(w, "A1", "1000", "0", "1");
  struct Case {
    const char* price;
    bool beyond;
    const char* iznos;
  };
  for (const Case& k : {Case{"900000000000", false, "900,000,000,000,000.00"},
                        Case{"900000000000.0001", true, nullptr}, Case{"90000000", false, "90,000,000,000.00"},
                        Case{"-900000000000.0001", true, nullptr}}) {
    SCOPED_TRACE(k.price);
    msgs.clear();
    // The price typed anew, and the box left (a box that keeps the focus
    // is left again).
    go(w, "txtFaktCena");
    c(w, "txtFaktCena")->setText(k.price);
    go(w, "cmdZapisi");
    if (!k.beyond) {
      EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
      EXPECT_EQ(c(w, "txtIznos")->text(), k.iznos);
      continue;
    }
    EXPECT_EQ(msgs.texts(), QStringList{doc::amountOverflowText()});
    EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Critical);
    for (const char* b : {"txtIznos", "txtDDV"}) EXPECT_EQ(c(w, b)->text(), "") << b;
    EXPECT_EQ(c(w, "txtFaktCena")->text(), k.price);  // as typed, never an amount beyond the range
    EXPECT_EQ(focusName(), "txtFaktCena");
  }
  click(w, "cmdZapisi");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 1").toInt(), 0);
}

// Another station takes the number of a new document before its first line:
// the line is refused with the next number proposed, and goes under it on
// the next save.
TEST_F(ReceiptWindowTest, NumberTakenMeanwhileProposesTheNext) {
  FrmPriemMat* w = open();
  header(w, 1);
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "00001/13");
  put(line(1, "00001/13", 1, "B2", 1, 5));  // another station
  lineOf(w, "A1", "2", "0", "10");
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.texts().contains(QString(kMsgNumberTaken).arg("00001/13", "00002/13")))
      << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "00002/13");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
  lineOf(w, "A1", "2", "0", "10");
  click(w, "cmdZapisi");
  EXPECT_EQ(scalar("SELECT matArtikal FROM dMater WHERE matBrojDok = '00002/13'").toString(), "A1");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matBrojDok = '00001/13'").toInt(), 1);
}

// A kind's numbers run over every store: store 2's first receipt takes the
// number after store 1's posted one, finds no journal and is saved; a
// number typed that store 1's receipt carries is told and gives way to the
// next of the kind, with no word of a posted document.
TEST_F(ReceiptWindowTest, TwoStoresReceiptsOfAKindNeverShareANumber) {
  put(line(1, "00001/13", 1, "B2", 1, 5));  // store 1's receipt, posted
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('PRIEM', 1, 1)");
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('PM', 1, 1)");
  FrmPriemMat* w = open();
  header(w, 1, true, "2");
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "00002/13");
  EXPECT_FALSE(w->state().posted());
  lineOf(w, "A1", "2", "0", "10");
  click(w, "cmdZapisi");
  EXPECT_EQ(scalar("SELECT matMagacin FROM dMater WHERE matBrojDok = '00002/13'").toInt(), 2);
  EXPECT_FALSE(msgs.texts().contains(postedMessage())) << msgs.texts().join("\n").toStdString();
  click(w, "cmdIzlez");  // zavr{i

  msgs.clear();
  type(w, "txtSifMag", "2");
  type(w, "txtVidDok", "1");
  go(w, "txtBrojDok");
  c(w, "txtBrojDok")->setText("00001/13");
  go(w, "txtDatum");
  EXPECT_EQ(msgs.texts(), QStringList{QString(kMsgNumberOfAnotherStore).arg("00001/13", "00003/13")});
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "00003/13");
  EXPECT_FALSE(w->state().posted());
  type(w, "txtPartner", "5");
  go(w, "txtOrgDokum");
  lineOf(w, "A1", "1", "0", "10");
  click(w, "cmdZapisi");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matMagacin = 2 AND matBrojDok = '00003/13'").toInt(), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matBrojDok = '00001/13'").toInt(), 1);
}

// Missing values on a save: each its message, then "Nepotpoln vnes !!!";
// a non-number in the quantity box is told and nothing is written.
TEST_F(ReceiptWindowTest, BadInputWritesNothing) {
  FrmPriemMat* w = open();
  header(w, 1);
  lineOf(w, "A1", "1..2", "0", "10");
  EXPECT_TRUE(msgs.texts().join("\n").contains(FrmPriemMat::kMsgNotNumber)) << msgs.texts().join("\n").toStdString();
  msgs.clear();
  c(w, "txtKolicina")->setText("0");
  c(w, "txtFaktCena")->setText("0");
  c<QPushButton>(w, "cmdZapisi")->setEnabled(true);
  click(w, "cmdZapisi");
  const QStringList t = msgs.texts();
  ASSERT_GE(t.size(), 3);
  EXPECT_EQ(t[t.size() - 3], "vnesete KOLICINA");
  EXPECT_EQ(t[t.size() - 2], "vnesete CENA");
  EXPECT_EQ(t.last(), "Vnesete ispravni vrednosti vo site polinja za da moze da bide zapisana stavkata !!!");
  EXPECT_EQ(msgs.shown.back().title, "Nepotpoln vnes !!!");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 0);
}

// Lines 1 to 4, a pick emptying price and discount, a change, a new line
// numbered 6; deleting lines; the last delete opens the header.
TEST_F(ReceiptWindowTest, PickChangeDelete) {
  for (int i = 1; i <= 4; ++i) put(line(1, "00001/13", i, "A1", i, 10));
  FrmPriemMat* w = open();
  openStored(w, 1, "00001/13");
  EXPECT_EQ(c(w, "txtStavka")->text(), "5");
  EXPECT_EQ(c(w, "txtVkBezDDV")->text(), "100.00");
  auto* grid = c<QTableView>(w, "DbGrid1");
  grid->setCurrentIndex(grid->model()->index(1, 0));  // line 3
  emit grid->doubleClicked(grid->currentIndex());
  settle();
  EXPECT_EQ(c(w, "txtStavka")->text(), "3");
  EXPECT_EQ(c(w, "txtFaktCena")->text(), "");
  EXPECT_EQ(c(w, "txtRabatProc")->text(), "");
  EXPECT_TRUE(c<QPushButton>(w, "cmdSnimi")->isEnabled());
  EXPECT_FALSE(c<QPushButton>(w, "cmdZapisi")->isEnabled());
  c(w, "txtKolicina")->setText("4");
  go(w, "txtFaktCena");
  c(w, "txtFaktCena")->setText("12");
  go(w, "cmdSnimi");
  click(w, "cmdSnimi");
  EXPECT_EQ(Money::fromDb(scalar("SELECT matFaktCena FROM dMater WHERE matStavka = 3")), money(12));
  // The totals are those of the lines as stored after the change: 10 + 20
  // + 4 x 12 + 40, with the VAT the changed line now carries.
  const auto storedTotals = [] {
    Money bez, ddv;
    QSqlQuery q(bazaFirma());
    q.exec("SELECT matFaktCena, matDanok, matKolicina FROM dMater");
    while (q.next()) {
      bez += Money::fromDb(q.value(0)).times(q.value(2).toDouble());
      ddv += Money::fromDb(q.value(1)).times(q.value(2).toDouble());
    }
    return std::pair{value::amount(bez), value::amount(ddv)};
  };
  EXPECT_EQ(c(w, "txtVkBezDDV")->text(), "118.00");
  EXPECT_EQ(c(w, "txtVkBezDDV")->text(), storedTotals().first);
  EXPECT_EQ(c(w, "txtVkDDV")->text(), storedTotals().second);
  lineOf(w, "B2", "1", "0", "5");
  click(w, "cmdZapisi");
  EXPECT_EQ(scalar("SELECT MAX(matStavka) FROM dMater").toInt(), 6);
  EXPECT_EQ(c(w, "txtVkBezDDV")->text(), "123.00");
  EXPECT_EQ(c(w, "txtVkDDV")->text(), storedTotals().second);
  // The grid shows an article's code as the box shows it, in the letters typed.
  {
    QAbstractItemModel* m = grid->model();
    auto* d = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForIndex(m->index(0, 1)));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->displayText(m->data(m->index(0, 1)), QLocale()), "B2");  // line 6, the newest
  }

  // Delete line 6, then every other line.
  for (int row = 0; row < 5; ++row) {
    grid->setCurrentIndex(grid->model()->index(0, 0));
    emit grid->doubleClicked(grid->currentIndex());
    settle();
    click(w, "cmdBrisi");
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 0);
  EXPECT_TRUE(msgs.texts().contains("Uspesno izbrisana stavka"));
  EXPECT_EQ(msgs.texts().last(), "Izbrisani se site stavki vo toj dokument");
  EXPECT_EQ(c(w, "txtStavka")->text(), "1");
  EXPECT_TRUE(c(w, "txtSifMag")->isEnabled());
}

// A posted document: the guard's message, and saving, change, costs,
// customs and posting do nothing; printing stays.
TEST_F(ReceiptWindowTest, PostedDocumentIsReadOnly) {
  put(line(1, "00007/13", 1, "A1", 1, 10));
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('PRIEM', 7, 1)");
  FrmPriemMat* w = open();
  openStored(w, 1, "00007/13");
  EXPECT_TRUE(msgs.texts().contains(postedMessage()));
  EXPECT_TRUE(w->state().posted());
  for (const char* b : {"cmdKontiraj", "cmdTrosoci", "cmdCarina", "cmdSnimi", "cmdBrisi"})
    EXPECT_FALSE(c<QPushButton>(w, b)->isEnabled()) << b;
  lineOf(w, "A1", "1", "0", "10");
  c<QPushButton>(w, "cmdZapisi")->setEnabled(true);
  click(w, "cmdZapisi");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
  EXPECT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());
}

// An issue takes the moving-average price and warns about the stock.
TEST_F(ReceiptWindowTest, IssueTakesAveragePrice) {
  MaterLine r = line(1, "00001/13", 1, "A1", 10, 100);
  r.matZavTros = money(5);
  put(r);
  FrmPriemMat* w = open();
  header(w, 40);
  go(w, "txtArtikal");
  c(w, "txtArtikal")->setText("A1");
  go(w, "txtKolicina");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblNabCena")), "105.0000");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblZaliha")), "10.000");
  c(w, "txtKolicina")->setText("12");
  go(w, "txtRabatProc");
  EXPECT_EQ(c(w, "txtFaktCena")->text(), "105.0000");
  EXPECT_TRUE(msgs.texts().contains("Na zaliha imate samo : 10"));
}

// A finished document leaves nothing behind: the stock and average price of
// the article of its last line, its costs and customs, the supplier's
// invoice; the next document starts as a new window does.
TEST_F(ReceiptWindowTest, AFinishedDocumentLeavesNothingBehind) {
  MaterLine r = line(1, "00001/13", 1, "A1", 10, 100);
  r.matZavTros = money(5);
  put(r);
  FrmPriemMat* w = open();
  auto label = [w](const char* n) { return cyr::caption(c<QLabel>(w, n)); };
  EXPECT_EQ(label("lblNabCena"), "0.0000");
  EXPECT_EQ(label("lblZaliha"), "0.000");
  EXPECT_EQ(controlValue(c(w, "txtOrgDokum")).toString(), "");

  // An issue: its first line saved, the second one begun (the stock read).
  header(w, 40);
  type(w, "txtOrgDokum", "F-77");
  lineOf(w, "A1", "2", "0", "105");
  click(w, "cmdZapisi");
  go(w, "txtArtikal");
  c(w, "txtArtikal")->setText("A1");
  go(w, "txtKolicina");
  EXPECT_EQ(label("lblNabCena"), "105.0000");
  EXPECT_EQ(label("lblZaliha"), "8.000");
  w->setCostTotals(money(1500), money(270));  // as the cost window hands them back
  w->setCustomsTotal(money(180));
  EXPECT_EQ(label("lblTrosoci"), "1,500.00");
  EXPECT_EQ(label("lblDDVTrosoci"), "270.00");
  EXPECT_EQ(label("lblCarina"), "180.00");

  click(w, "cmdIzlez");  // zavr{i
  EXPECT_EQ(exitCaption(w), "izlezi");
  const std::pair<const char*, const char*> cleared[] = {
      {"lblNabCena", "0.0000"}, {"lblZaliha", "0.000"},     {"lblTrosoci", "0.00"}, {"lblDDVTrosoci", "0.00"},
      {"lblCarina", "0.00"},    {"lblImeOriginal", " "},   {"lblVkBez", "fakturna bez ddv"}};
  for (const auto& [n, shown] : cleared) EXPECT_EQ(label(n), shown) << n;
  const std::pair<const char*, const char*> boxes[] = {
      {"txtOrgDokum", ""},        {"txtArtikal", ""},         {"txtKolicina", "0.000"},   {"txtFaktCena", "0.0000"},
      {"txtDDV", "0.0000"},       {"txtIznos", "0.00"},       {"txtRabatIzn", "0.0000"},  {"txtZavTros", "0.0000"},
      {"txtDevCena", "0.0000"},   {"txtVkBezDDV", "0.00"},    {"txtVkSoDDV", "0.00"},     {"txtBrojDok", ""}};
  for (const auto& [n, shown] : boxes) EXPECT_EQ(controlValue(c(w, n)).toString(), shown) << n;

  // The next document, a receipt, reads no stock: nothing of the issue
  // shows, and the supplier's invoice box waits empty.
  header(w, 1);
  EXPECT_EQ(controlValue(c(w, "txtOrgDokum")).toString(), "");
  go(w, "txtArtikal");
  c(w, "txtArtikal")->setText("B2");
  go(w, "txtKolicina");
  EXPECT_EQ(label("lblNabCena"), "0.0000");
  EXPECT_EQ(label("lblZaliha"), "0.000");
  EXPECT_EQ(label("lblTrosoci"), "0.00");
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("\n").toStdString();
}

// Every number the window shows is in the one format, at each step: the
// opening zeros, a line typed, its totals and grid row, an issue at an
// average price of four decimals, a line picked back into the boxes, the
// costs and customs handed back.
TEST_F(ReceiptWindowTest, NumbersShowInTheOneFormat) {
  MaterLine r = line(1, "00001/13", 1, "A1", 13, 0);
  r.matFaktCena = Money::fromRaw(152884615);  // 15,288.4615
  put(r);
  FrmPriemMat* w = open();
  const QStringList whole{"txtSifMag", "txtVidDok", "txtBrojDok", "txtStavka", "txtPartner", "txtTarifa", "txtGrupa",
                          cyr::toDisplay("#"), cyr::toDisplay("t.")};
  EXPECT_EQ(dxtest::misshapenNumbers(w, whole), QStringList());

  header(w, 1);
  lineOf(w, "B2", "5000", "0", "52");
  EXPECT_EQ(c(w, "txtIznos")->text(), "260,000.00");
  EXPECT_EQ(dxtest::misshapenNumbers(w, whole), QStringList());
  click(w, "cmdZapisi");
  EXPECT_EQ(c(w, "txtVkBezDDV")->text(), "260,000.00");
  auto* grid = c<QTableView>(w, "DbGrid1");
  EXPECT_EQ(grid->model()->index(0, 6).data().toString(), "52.0000");  // fakt.cena, a price
  grid->setCurrentIndex(grid->model()->index(0, 0));
  emit grid->doubleClicked(grid->currentIndex());
  settle();
  EXPECT_EQ(c(w, "txtKolicina")->text(), "5,000.000");
  EXPECT_EQ(dxtest::misshapenNumbers(w, whole), QStringList());
  w->setCostTotals(money(5000), money(900));
  w->setCustomsTotal(Money::fromRaw(12345678));
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblTrosoci")), "5,000.00");
  EXPECT_EQ(dxtest::misshapenNumbers(w, whole), QStringList());
  ASSERT_EQ(exitCaption(w), "izlezi");  // a picked line: the exit closes the window
  click(w, "cmdIzlez");
  settle();

  w = open();
  header(w, 40);
  go(w, "txtArtikal");
  c(w, "txtArtikal")->setText("A1");
  go(w, "txtKolicina");
  c(w, "txtKolicina")->setText("1");
  go(w, "txtRabatProc");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblNabCena")), "15,288.4615");
  EXPECT_EQ(c(w, "txtFaktCena")->text(), "15,288.4615");
  EXPECT_EQ(dxtest::misshapenNumbers(w, whole), QStringList());
}

// The receipt note: the template by kind and the parameter row.
TEST_F(ReceiptWindowTest, PrintParameters) {
  put(line(2, "00003/13", 1, "A1", 1, 10));
  FrmPriemMat* w = open();
  openStored(w, 2, "00003/13");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, FrmPriemMat::kTemplateImport);
  EXPECT_EQ(runs[0].selectionFormula,
            "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and {Dmater.matBrojDok} = "
            "{Naslov.Tekst7} ");
  EXPECT_EQ(runs[0].sortFields[0], "+{Dmater.matStavka}");
  EXPECT_EQ(runs[0].rows().size(), 1u);
  EXPECT_TRUE(printsArticleName(runs[0], "Artikal 1"));
  EXPECT_EQ(naslov("Tekst7").toString(), "00003/13");
  EXPECT_EQ(naslov("Broj4").toInt(), 1);
  EXPECT_EQ(naslov("Tekst5").toString(), firma().PatekaFirma);
  EXPECT_EQ(naslov("firma").toString(), "proba");

  // A domestic receipt note carries the window's totals.
  dx::materials::MaterLine l = line(1, "00004/13", 1, "A1", 3, 10.3333);
  l.matDanok = money(1.86);
  l.matZavTros = money(0.4444);
  put(l);
  l = line(1, "00004/13", 2, "B2", 2.5, 7.5);
  l.matDanok = money(0.375);
  put(l);
  openStored(w, 1, "00004/13");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].templateFile, FrmPriemMat::kTemplateDomestic);
  std::map<QString, QString> printed;
  for (const report::SummaryLine& x : runs[1].report->summary) printed[x.label] = x.amount;
  EXPECT_EQ(printed["Фактурна вредност без ДДВ:"], c(w, "txtVkBezDDV")->text());
  EXPECT_EQ(printed["Вкупно по фактурата со ДДВ:"], c(w, "txtVkSoDDV")->text());
  EXPECT_EQ(printed["Зависни трошоци:"], cyr::caption(c<QLabel>(w, "lblTrosoci")));
}

// Rights: a user with view rights only is refused the write.
TEST_F(ReceiptWindowTest, ViewRightRefusesWrites) {
  setLevel(1);
  FrmPriemMat* w = open();
  header(w, 1);
  lineOf(w, "A1", "1", "0", "10");
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.texts().contains(kMsgNoRightAdd));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 0);
}

// The cost window: keyed by the receipt window's boxes; a save, then the
// exit (first click cancels) hands the totals back and spreads them.
TEST_F(ReceiptWindowTest, CostWindowHandsBackAndSpreads) {
  put(line(1, "00001/13", 1, "A1", 10, 100));
  put(line(1, "00001/13", 2, "B2", 20, 25));
  FrmPriemMat* w = open();
  FrmZavisniTrosoci* t = openCosts(w);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->receipt().broj, "00001/13");
  EXPECT_EQ(t->windowTitle(), "Zavisni trosoci so Priem: 1 - 1 / 00001/13");
  type(t, "txtSifTrosok", "1");
  type(t, "txtSifdob", "7");
  finishCost(t, "F-9", "1500");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dTrosoci").toInt(), 1);
  EXPECT_EQ(cyr::caption(c<QLabel>(t, "lblVkTrosoci")), "1,500.00");
  EXPECT_EQ(dxtest::misshapenNumbers(t, {"txtSifTrosok", "txtSifdob", cyr::toDisplay("vid"),
                                         cyr::toDisplay("partner")}),
            QStringList());
  EXPECT_EQ(cyr::caption(c<QPushButton>(t, "cmdIzlezi")), kCaptionOtkazi);
  click(t, "cmdIzlezi");  // cancels
  EXPECT_EQ(cyr::caption(c<QPushButton>(t, "cmdIzlezi")), kCaptionIzlezi);
  click(t, "cmdIzlezi");  // closes and hands back
  settle();
  EXPECT_EQ(findWindow(FrmZavisniTrosoci::kName), nullptr);
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblTrosoci")), "1,500.00");
  EXPECT_EQ(Money::fromDb(scalar("SELECT matZavTros FROM dMater WHERE matStavka = 1")), money(100));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matZavTros FROM dMater WHERE matStavka = 2")), money(25));
}

// The customs window: groups saved, lines assigned, distributed, and on
// exit the duty plus costs handed back.
TEST_F(ReceiptWindowTest, CustomsWindowDistributes) {
  FrmPriemMat* w = open();
  auto* k = customsOfThreeLines(w);
  ASSERT_NE(k, nullptr);
  auto group = [&](const char* n, const char* carina, const char* ddv, const char* tros) {
    c(k, "txtGrupa")->setText(n);
    type(k, "txtCarina", carina);
    type(k, "txtDDV", ddv);
    type(k, "txtTrosoci", tros);
    go(k, "txtGrupa");
    k->findChild<QPushButton*>("cmdZapisi")->click();
    settle();
  };
  group("1", "100", "180", "20");
  group("2", "60", "108", "0");
  group("3", "0", "0.5", "0");
  EXPECT_TRUE(msgs.texts().contains(kMsgCustomsAmount));
  EXPECT_EQ(k->groups().groups().size(), 2u);
  auto* g1 = c<QTableWidget>(k, "Grid1");
  g1->setCurrentCell(1, 0);  // group 2
  k->assignSelectedGroup(2);
  click(k, "cmdPresmetaj");
  EXPECT_EQ(Money::fromDb(scalar("SELECT matRabatIzn FROM dMater WHERE matStavka = 1")), money(6));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matDanok FROM dMater WHERE matStavka = 3")), money(54));
  EXPECT_EQ(dxtest::misshapenNumbers(k, {"txtGrupa", cyr::toDisplay("grupa")}), QStringList());
  click(k, "cmdIzlezi");
  settle();
  EXPECT_EQ(findWindow(FrmCarina::kName), nullptr);
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblCarina")), "180.00");
  EXPECT_EQ(firma().caller(Caller::Priem), 0);
}

// The receipt window closed while its customs window is open: the customs
// window still writes its receipt and hands nothing back into the closed one.
TEST_F(ReceiptWindowTest, CustomsWindowOutlivesTheReceiptWindow) {
  put(line(2, "00001/13", 1, "A1", 10, 50));
  FrmPriemMat* w = open();
  auto* k = openCustoms(w);
  ASSERT_NE(k, nullptr);
  w->close();
  settle();
  EXPECT_EQ(findWindow(FrmPriemMat::kName), nullptr);
  k->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(k));
  type(k, "txtCarina", "100");
  type(k, "txtDDV", "0");
  type(k, "txtTrosoci", "0");
  go(k, "txtGrupa");
  k->findChild<QPushButton*>("cmdZapisi")->click();
  settle();
  click(k, "cmdPresmetaj");
  EXPECT_EQ(Money::fromDb(scalar("SELECT matRabatIzn FROM dMater")), money(10));
  click(k, "cmdIzlezi");
  settle();
  EXPECT_EQ(findWindow(FrmCarina::kName), nullptr);
}

// Another station's change of the receipt's costs: the totals follow; a new
// cost being typed stays as typed; an amount typed over a stored cost shown
// stays too, and its save is refused: the cost is shown as it now stands
// and the amount is said not to be written.
TEST_F(ReceiptWindowTest, CostWindowShowsAnotherStationsChangeOfTheCosts) {
  put(line(1, "00001/13", 1, "A1", 10, 100));
  for (auto [kind, amount] : {std::pair{1, 1000}, std::pair{2, 500}})
    sql("INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsDokument, trsPartner, "
        "trsDatum, trsDospeva, trsIznos, trsDanok) VALUES (1, 1, '00001/13', ?, 'F-1', 7, ?, ?, ?, ?)",
        {kind, value::dateToDb(QDate(2013, 3, 1)), value::dateToDb(QDate(2013, 3, 1)), money(amount).toDb(),
         Money().toDb()});
  FrmZavisniTrosoci* t = openCosts(open());
  ASSERT_NE(t, nullptr);
  auto* status = t->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  auto changeElsewhere = [&](int amount) {
    doc::ChangeNotice::of(t)->hideStatus();
    exec(anotherStation(), "UPDATE dTrosoci SET trsIznos = ? WHERE trsVidTrosok = 1", {money(amount).toDb()});
    dxtest::changeReaches(t, dxtest::onServer());
  };

  c(t, "txtSifTrosok")->setText("3");
  changeElsewhere(1500);
  EXPECT_EQ(cyr::caption(c<QLabel>(t, "lblVkTrosoci")), "2,000.00");
  EXPECT_EQ(c(t, "txtSifTrosok")->text(), "3");
  EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);

  click(t, "cmdIzlezi");  // cancels: the first cost shown
  ASSERT_EQ(c(t, "txtIznos")->text(), "1,500.00");
  c(t, "txtIznos")->setText("900");
  doc::ChangeNotice::of(t)->hideStatus();
  exec(anotherStation(), "UPDATE dTrosoci SET trsIznos = ? WHERE trsVidTrosok = 1", {money(1200).toDb()});
  if (dxtest::onServer()) QTest::qWait(300);
  dxtest::changeReaches(t, false);
  EXPECT_EQ(c(t, "txtIznos")->text(), "900");
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("\n").toStdString();
  click(t, "cmdZapisi");
  EXPECT_EQ(msgs.texts(), QStringList{doc::kMsgDocumentChanged});
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT trsIznos FROM dTrosoci WHERE trsVidTrosok = 1"),
            QStringList{QString::number(money(1200).raw())});
  EXPECT_EQ(c(t, "txtIznos")->text(), "1,200.00");
  EXPECT_EQ(cyr::caption(c<QLabel>(t, "lblVkTrosoci")), "1,700.00");
  EXPECT_EQ(status->text(), QString(doc::kMsgChangedElsewhere) + " " + doc::kMsgTypedNotWritten);
}

// The server stopped while a cost is typed: the lookups of its kind and
// partner say once why and keep what was typed, and no list opens as for a
// code that is not there; the server back, the cost is looked up and saved.
TEST_F(ReceiptWindowTest, CostLookUpsWhileTheServerIsStoppedSayOnceAndOpenNoList) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  put(line(1, "00001/13", 1, "A1", 10, 100));
  FrmZavisniTrosoci* t = openCosts(open());
  ASSERT_NE(t, nullptr);
  outage.stop();
  msgs.clear();
  type(t, "txtSifTrosok", "1");
  type(t, "txtSifdob", "7");
  go(t, "txtBrojDok");
  settle();
  ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(findWindow("frmVidTros1"), nullptr);
  EXPECT_EQ(findWindow("frmDelPar1"), nullptr);
  EXPECT_EQ(c(t, "txtSifdob")->text(), "7");
  outage.start();
  msgs.clear();
  go(t, "txtSifdob");
  settle();
  EXPECT_EQ(cyr::caption(c<QLabel>(t, "lblImeTrosok")), "Transport");
  finishCost(t, "F-9", "1500");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dTrosoci").toInt(), 1);
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
}

// Another station's change of an import's line while its customs window is
// open: the lines are read again and keep the groups they were given, and
// the distribution spreads over the quantities as they now stand.
TEST_F(ReceiptWindowTest, CustomsWindowKeepsTheGroupsGivenOverAnotherStationsChange) {
  FrmPriemMat* w = open();
  auto* k = customsOfThreeLines(w);
  ASSERT_NE(k, nullptr);
  k->groups().save(1, {money(100), money(180), money(20)});
  k->groups().save(2, {money(60), money(108), Money()});
  k->lines()[2].group = 2;
  exec(anotherStation(), "UPDATE dMater SET matKolicina = 20 WHERE matStavka = 1");
  dxtest::changeReaches(k, dxtest::onServer());
  auto* g2 = c<QTableWidget>(k, "Grid2");
  EXPECT_EQ(g2->item(0, 2)->text(), "20.000");
  EXPECT_EQ(g2->item(2, 4)->text(), "2");
  EXPECT_EQ(k->findChild<QLabel*>("lblPromena")->text(), doc::kMsgChangedElsewhere);
  click(k, "cmdPresmetaj");
  // Group 1 is worth 20 x 50 + 5 x 100 = 1500: A takes 120 x 1000 / 1500 / 20.
  EXPECT_EQ(Money::fromDb(scalar("SELECT matRabatIzn FROM dMater WHERE matStavka = 1")), money(4));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matRabatIzn FROM dMater WHERE matStavka = 2")), money(8));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matDanok FROM dMater WHERE matStavka = 3")), money(54));
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("\n").toStdString();
}

// The posting button: a domestic receipt with a cost of another partner,
// both questions answered through the message boxes; an import with
// customs; a second press refused.
TEST_F(ReceiptWindowTest, PostingFromTheWindow) {
  for (const char* k : {"22000", "24904", "22100", "31000", "12300", "13001", "13003", "99018", "99518", "76904",
                        "46903"})
    sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, 'Konto', -1)", {QString(k)});
  for (qint64 p : {1, 1000})
    if (dx::scalar(bazaFirma(), "SELECT COUNT(*) FROM dDobkup WHERE dobKluc = ?", {p}).toInt() == 0)
      sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (?, 'Partner')", {p});
  if (dx::scalar(bazaFirma(), "SELECT COUNT(*) FROM dPatnik WHERE patKluc = 10").toInt() == 0)
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (10, 'Edinica 10')");
  MaterLine l = line(1, "00001/13", 1, "A1", 10, 100.05);
  l.matDanok = Money::fromDouble(18);
  l.matZavTros = Money::fromDouble(5);  // the cost spread over the line
  put(l);
  sql("UPDATE dMater SET matTarifa = 1");
  sql("INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsPartner, trsDokument, trsDatum, "
      "trsDospeva, trsIznos, trsDanok) VALUES (1, 1, '00001/13', 1, 7, 'T-1', ?, ?, ?, ?)",
      {value::dateToDb(QDate(2013, 3, 2)), value::dateToDb(QDate(2013, 3, 9)), Money::fromDouble(50).toDb(),
       Money::fromDouble(9).toDb()});
  FrmPriemMat* w = open();
  openStored(w, 1, "00001/13");
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes, MsgAnswer::No};  // a bill; not an advance invoice
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.texts(), (QStringList{posting::kAskSmetka, posting::kAskAvans, posting::kMsgJournalWritten}));
  EXPECT_EQ(msgs.shown.back().title, "Nalog broj:1 / PM");
  // 1180.50 to the supplier and 1050.50 of goods, each rounded up by itself.
  EXPECT_EQ(dxtest::rows(bazaFirma(),
                         "SELECT nalKonto, nalPartner, nalPatnik, nalDolzi, nalPobaruva FROM dNalog WHERE nalVid = 'PM' "
                         "ORDER BY nalStavka"),
            (QStringList{"24904|5|0|0|11810000", "31000|1|0|10510000|0", "13001|1|0|1800000|0",
                         "99018|1|0|10000000|0", "99518|1|0|0|10000000", "22000|7|0|0|590000", "13001|1|0|90000|0",
                         "99018|1|0|500000|0", "99518|1|0|0|500000"}));
  // Shown as posted: neither posted again nor changed.
  EXPECT_FALSE(c<QPushButton>(w, "cmdKontiraj")->isEnabled());
  EXPECT_FALSE(c<QPushButton>(w, "cmdTrosoci")->isEnabled());
  msgs.clear();
  EXPECT_FALSE(posting::kontirajPriemWindow(bazaFirma(), firma().DozvoliKorisnik, [] {
    posting::ReceiptHead h;
    h.magacin = 1;
    h.vidDok = 1;
    h.brojDok = "00001/13";
    h.vidNalog = "PM";
    return h;
  }()));
  EXPECT_EQ(msgs.texts(), QStringList{QString(posting::kMsgJournalExists) +
                                      "\nNalogot 1 / PM veke postoi, negovata prva stavka: 01-03-2013, Dobavuvac 5."});

  // An import with customs and import VAT on its line.
  MaterLine u = line(2, "00002/13", 1, "B2", 10, 100);
  u.matRabatIzn = Money::fromDouble(20);
  u.matDanok = Money::fromDouble(22.5);
  put(u);
  sql("UPDATE dMater SET matTarifa = 1 WHERE matVidDok = 2");
  w->close();
  settle();
  FrmPriemMat* w2 = open();
  openStored(w2, 2, "00002/13");
  msgs.clear();
  click(w2, "cmdKontiraj");
  EXPECT_EQ(msgs.texts(), QStringList{posting::kMsgJournalWritten});
  EXPECT_EQ(dxtest::rows(bazaFirma(),
                         "SELECT nalKonto, nalPartner, nalOpis, nalDolzi, nalPobaruva FROM dNalog WHERE nalVid = 'UV' "
                         "ORDER BY nalStavka"),
            (QStringList{"22100|5|Dobavuvac 5|0|10000000", "31000|1|Surovini vo sklad|12000000|0",
                         "13003|1|Platen ddv pri uvoz|2250000|0", "99018|1|Osnovica za DDV od uvoz 18%|12500000|0",
                         "99518|1|Osnovica za DDV od uvoz 18%|0|12500000", "22000|1000|Carina|0|4250000"}));
}

// " avtomat. kontira" is offered as soon as a line is stored, while the
// document is still being entered; posted there, the document takes no
// further line and "zavr{i" finishes it.
TEST_F(ReceiptWindowTest, ThePostingButtonServesOnceALineIsStored) {
  for (const char* k : {"22000", "24904", "22100", "31000", "12300", "13001", "13002", "13003", "99018", "99518",
                        "99005", "99505", "76904", "46903"})
    sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, 'Konto', -1)", {QString(k)});
  sql("INSERT INTO dDobkup (dobKluc, dobIme1) SELECT 1, 'Firma' WHERE NOT EXISTS (SELECT 1 FROM dDobkup WHERE "
      "dobKluc = 1)");
  FrmPriemMat* w = open();
  header(w, 1);
  lineOf(w, "A1", "10", "0", "100");
  EXPECT_EQ(exitCaption(w), "zavr{i");
  EXPECT_FALSE(c<QPushButton>(w, "cmdKontiraj")->isEnabled());  // nothing stored yet
  click(w, "cmdZapisi");
  EXPECT_EQ(exitCaption(w), "zavr{i");
  EXPECT_TRUE(c<QPushButton>(w, "cmdKontiraj")->isEnabled());
  lineOf(w, "B2", "4", "0", "25");
  EXPECT_TRUE(c<QPushButton>(w, "cmdKontiraj")->isEnabled());  // the next line being typed
  click(w, "cmdZapisi");

  msgs.clear();
  msgs.answers = {MsgAnswer::Yes, MsgAnswer::No};
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.texts().last(), posting::kMsgJournalWritten);
  EXPECT_GT(scalar("SELECT COUNT(*) FROM dNalog WHERE nalVid = 'PM' AND nalBroj = 1").toInt(), 0);
  EXPECT_TRUE(w->state().posted());
  for (const char* b : {"cmdKontiraj", "cmdZapisi", "cmdTrosoci"})
    EXPECT_FALSE(c<QPushButton>(w, b)->isEnabled()) << b;
  EXPECT_EQ(exitCaption(w), "zavr{i");
  click(w, "cmdIzlez");
  EXPECT_EQ(exitCaption(w), "izlezi");
  EXPECT_TRUE(c(w, "txtSifMag")->isEnabled());
  EXPECT_FALSE(w->state().posted());
  // Nothing of the finished document stays in the name boxes.
  for (const char* b : {"txtImeMag", "txtImeDok", "txtImePartner"})
    EXPECT_EQ(controlValue(c(w, b)).toString(), "") << b;
}

// A receipt of a kind that has no posting of its own: the button says so
// and writes nothing.
TEST_F(ReceiptWindowTest, PostingAReceiptOfKind3IsRefused) {
  sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (3, 'Povratnica', 'PV')");
  put(line(3, "00001/13", 1, "A1", 10, 100));
  FrmPriemMat* w = open();
  openStored(w, 3, "00001/13");
  ASSERT_TRUE(c<QPushButton>(w, "cmdKontiraj")->isEnabled());
  msgs.clear();
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.texts(), QStringList{posting::kMsgNoAutoPosting});
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dNalog").toInt(), 0);
}

// The review: sums and totals of the selection, the lines of a document,
// its delete with its costs, refused for a posted one, and the prints.
TEST_F(ReceiptWindowTest, ReviewListsPrintsAndDeletes) {
  MaterLine a = line(1, "00001/13", 1, "A1", 10, 100);
  a.matZavTros = money(5);
  a.matDanok = money(18);
  put(a);
  put(line(1, "00002/13", 1, "B2", 2, 50));
  sql("INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsIznos) VALUES "
      "(1, 1, '00001/13', 1, 500000)");
  auto* w = showWindow<FrmPriemPreglMat>(FrmPriemPreglMat::kName);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  c(w, "txtDatPoc")->setText("01-01-2013");
  c(w, "txtDatZav")->setText("31-12-2013");
  w->prikazi();
  EXPECT_EQ(w->totals().count, 2);
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblFakt")), "1,100.00");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblNabavna")), "1,330.00");
  dxtest::expectTotalsUnderColumns(w, w->headGrid(),
                                   {{"lblBezDDV", 8}, {"lblDDV", 9}, {"lblNabavna", 10}, {"lblFakt", 11},
                                    {"lblZavTros", 12}});
  dxtest::shoot(w, "frmPriemPreglMat-totals");
  EXPECT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(0, 0));
  w->prikaziDokument();
  EXPECT_EQ(w->shownNumber(), "00001/13");
  EXPECT_EQ(c<QTableView>(w, "DbGrid2")->model()->rowCount(), 1);
  EXPECT_EQ(c<QTableView>(w, "DbGrid2")->model()->index(0, 5).data().toString(), " 100.00");  // a price in "#,##0.00"
  EXPECT_EQ(dxtest::misshapenNumbers(w, {"txtSifMag", "txtVidDok", "txtSifDobavuvac", "txtGrupa1", "txtGrupa2",
                                         cyr::toDisplay("del."), cyr::toDisplay("#")}),
            QStringList());

  click(w, "cmdPecPriemnica");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].templateFile, FrmPriemPreglMat::kTemplateDomestic);
  EXPECT_EQ(runs[1].templateFile, FrmPriemPreglMat::kTemplateList);
  EXPECT_EQ(runs[1].sortFields[0], "+{Dmater.matBrojDok}");
  for (const report::ReportRun& r : runs) EXPECT_TRUE(printsArticleName(r, "Artikal 1")) << r.templateFile.toStdString();
  EXPECT_EQ(naslov("Broj4").toInt(), 1);
  EXPECT_EQ(naslov("Broj3").toInt(), 99999);

  // A posted receipt is not deleted: refused before the question is asked.
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('PM', 1, 1)");
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts(), QStringList{postedMessage()});
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 2);
  EXPECT_FALSE(c<QPushButton>(w, "cmdBrisi")->isEnabled());
  sql("DELETE FROM dNalog");
  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(0, 0));
  w->prikaziDokument();
  click(w, "cmdBrisi");
  EXPECT_TRUE(msgs.texts().contains("Dali sakate da go izbrisete prikazaniot dokument  1/1-'00001/13' ?"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dTrosoci").toInt(), 0);
  EXPECT_EQ(w->totals().count, 1);

  // An unusable group box is refused before the query.
  c(w, "txtGrupa1")->setText("1.5");
  msgs.clear();
  w->prikazi();
  EXPECT_EQ(msgs.texts().value(0), QString(kMsgBadGroup) + "1.5");
}

// A receipt another station adds a line to while this window enters it:
// the window reads it again and says so, and the line being typed stays
// open: it goes in after the other station's, and "zavr{i" still finishes
// the receipt.
TEST_F(ReceiptWindowTest, ALineAddedElsewhereLeavesTheLineBeingTypedOpen) {
  FrmPriemMat* w = open();
  header(w, 1);
  lineOf(w, "A1", "10", "0", "100");
  click(w, "cmdZapisi");
  ASSERT_EQ(w->document().lineCount(), 1);
  const QString broj = c(w, "txtBrojDok")->text();
  {
    const QSqlDatabase other = anotherStation();
    auto rules = std::make_shared<ReceiptRules>();
    rules->rights = firma().DozvoliKorisnik;
    rules->profil = firma().ProfilFirma;
    rules->today = today();
    rules->vidNalog = "PM";
    doc::Document theirs(receiptDocumentDef(rules));
    ASSERT_TRUE(theirs.load(other, documentKey({1, 1, broj})));
    MaterLine second = keyedLine(theirs, 0);
    second.matStavka = 2;
    second.matArtikal = "B2";
    second.matKolicina = 4;
    theirs.addLine(toDocLine(second));
    const Result saved = theirs.save(other);
    ASSERT_TRUE(saved) << (saved.isRefused() ? saved.message() : saved.errorText()).toStdString();
  }
  dxtest::changeReaches(w, dxtest::onServer());
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 2);
  EXPECT_EQ(c(w, "txtStavka")->text(), "3");
  EXPECT_EQ(exitCaption(w), "zavr{i");
  lineOf(w, "A1", "1", "0", "100");
  click(w, "cmdZapisi");
  EXPECT_EQ(scalar("SELECT MAX(matStavka) FROM dMater").toInt(), 3);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 3);
}

// Another station changes the line picked here while a change is typed into
// it: the save is refused, and every box of the line shows it as a pick of
// the stored line does, the amount worked out from the typing included; the
// status line says so until the user picks a line.
TEST_F(ReceiptWindowTest, ARefusedChangeOfThePickedLineShowsItAsAPickDoes) {
  put(line(1, "00001/13", 1, "A1", 10, 80));
  FrmPriemMat* w = open();
  openStored(w, 1, "00001/13");
  auto* grid = c<QTableView>(w, "DbGrid1");
  auto* status = c<QLabel>(w, "lblPromena");
  auto pick = [&] {
    grid->setCurrentIndex(grid->model()->index(0, 0));
    emit grid->doubleClicked(grid->currentIndex());
    settle();
  };
  const std::vector<const char*> lineBoxes{"txtStavka", "txtArtikal", "txtKolicina", "txtFaktCena", "txtRabatProc",
                                           "txtDDV",    "txtIznos",   "txtDevCena",  "txtTarifa",   "txtProcent"};
  auto shown = [&] {
    QStringList out;
    for (const char* b : lineBoxes) out << c(w, b)->text();
    return out;
  };
  pick();
  const QString pickedAmount = c(w, "txtIznos")->text();
  c(w, "txtKolicina")->setText("12");
  go(w, "txtFaktCena");
  c(w, "txtFaktCena")->setText("80");
  go(w, "cmdSnimi");
  ASSERT_EQ(c(w, "txtIznos")->text(), "960.00");
  {
    const QSqlDatabase other = anotherStation();
    auto rules = std::make_shared<ReceiptRules>();
    rules->rights = firma().DozvoliKorisnik;
    rules->profil = firma().ProfilFirma;
    rules->today = today();
    doc::Document theirs(receiptDocumentDef(rules));
    ASSERT_TRUE(theirs.load(other, documentKey({1, 1, "00001/13"})));
    MaterLine l = keyedLine(theirs, 0);
    l.matKolicina = 15;
    theirs.setLine(0, toDocLine(l));
    const Result saved = theirs.save(other);
    ASSERT_TRUE(saved) << (saved.isRefused() ? saved.message() : saved.errorText()).toStdString();
  }
  if (dxtest::onServer()) QTest::qWait(300);
  settle();
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(w, &activate);
  settle();
  ASSERT_EQ(c(w, "txtKolicina")->text(), "12");
  msgs.clear();
  click(w, "cmdSnimi");
  ASSERT_EQ(msgs.texts(), QStringList{doc::kMsgDocumentChanged});
  dxtest::afterMessageBox(w);
  EXPECT_EQ(scalar("SELECT matKolicina FROM dMater WHERE matStavka = 1").toDouble(), 15.0);
  EXPECT_EQ(c(w, "txtKolicina")->text(), "15.000");
  EXPECT_EQ(c(w, "txtIznos")->text(), pickedAmount);
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), QString(doc::kMsgChangedElsewhere) + " " + doc::kMsgTypedNotWritten);
  // The user's pick of the line shows what the refusal showed, and the
  // status line goes.
  const QStringList afterRefusal = shown();
  pick();
  EXPECT_EQ(shown(), afterRefusal);
  EXPECT_FALSE(status->isVisible());
}

// The server stopped between the line typed and its save: the save says
// once why, the grid, the total and the line typed stay; once the server is
// back the same save writes the line once.
TEST_F(ReceiptWindowTest, ALineSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  FrmPriemMat* w = open();
  header(w, 1);
  lineOf(w, "A1", "10", "0", "100");
  click(w, "cmdZapisi");
  ASSERT_EQ(w->document().lineCount(), 1);
  lineOf(w, "B2", "4", "0", "50");
  const QString article = c(w, "txtArtikal")->text();
  const QString quantity = c(w, "txtKolicina")->text();
  outage.stop();
  msgs.clear();
  click(w, "cmdZapisi");
  // The window back from the box reads again and fails: it says so in its
  // status line, not in a second box.
  dxtest::afterMessageBox(w);
  ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(c<QLabel>(w, "lblPromena")->text(), doc::kMsgNotReadAgain);
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 1);
  EXPECT_EQ(c(w, "txtArtikal")->text(), article);
  EXPECT_EQ(c(w, "txtKolicina")->text(), quantity);
  outage.start();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 2);
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 2);
}

// Another station's change of the receipt's head (the supplier's invoice
// number, twice; then the supplier) is read again with its lines and shown,
// as every line stores it.
TEST_F(ReceiptWindowTest, AHeadAnotherStationChangedIsShownAsStored) {
  for (int i : {1, 2}) put(line(1, "00001/13", i, i == 1 ? "A1" : "B2", 10, 50));
  sql("UPDATE dMater SET matOrgDokum = 'F-100'");
  FrmPriemMat* w = open();
  openStored(w, 1, "00001/13");
  ASSERT_EQ(controlValue(c(w, "txtOrgDokum")).toString(), "F-100");
  const QSqlDatabase other = anotherStation();
  for (const char* invoice : {"F-101", "F-103"}) {
    SCOPED_TRACE(invoice);
    doc::ChangeNotice::of(w)->hideStatus();  // a notice comes for each change
    exec(other, "UPDATE dMater SET matOrgDokum = ?", {QString(invoice)});
    dxtest::changeReaches(w, dxtest::onServer());
    EXPECT_EQ(controlValue(c(w, "txtOrgDokum")).toString(), invoice);
    EXPECT_EQ(c<QLabel>(w, "lblPromena")->text(), doc::kMsgChangedElsewhere);
  }
  doc::ChangeNotice::of(w)->hideStatus();
  exec(other, "UPDATE dMater SET matPartner = 7");
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(c(w, "txtPartner")->text(), "7");
  EXPECT_EQ(controlValue(c(w, "txtImePartner")).toString(), "Spediter 7");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
}

}  // namespace materials_test
