// A new user keeps the storekeeper's receipts from the hidden menu
// "&M. Magacinsko Rabotenje": a receipt with VAT typed at the keyboard, a
// line picked and deleted, the goods-received note printed to PDF; a
// receipt of a supplier who is no VAT payer; then the review lists the
// receipts, prints the note by article groups and the list, refuses a copy
// into an issue above the stock, changes a header and deletes a document.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/picker.h"
#include "common/ui/windows.h"
#include "walk_fixture.h"
#include "warehouse/core/issue_document.h"
#include "warehouse/core/whole_document.h"
#include "warehouse/ui/frmfaktpregled.h"
#include "warehouse/ui/frmpriemmag.h"
#include "warehouse/ui/whole_document_windows.h"

using namespace dx;

namespace warehouse_receipt_walk_test {

class WarehouseReceiptWalkTest : public dxtest::WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    firma().RabotenDatum = QDate(2013, 3, 5);
    firma().AktivnaGodina = 2013;
    for (const char* s :
         {"INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin Centar')",
          "INSERT INTO dDokum (dokKluc, dokOpis) VALUES (1, 'Priemnica'), (42, 'Izdatnica')",
          "INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Dobavuvac DOOEL'), (6, 'Zemjodelec')",
          "INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'Opsta', 18), (2, 'Povlastena', 5)",
          "INSERT INTO dArtikal (artKluc, artOpis, artTarifa, artGrupa, artEdm) VALUES "
          "('K1', 'Kafe zrno', 1, 5, 'kg'), ('S2', 'Secer', 2, 19, 'kg'), ('U3', 'Uvozno vino', 1, 20, 'l')"}) {
      QSqlQuery q = exec(bazaFirma(), s);
      ASSERT_FALSE(q.lastError().isValid()) << s << q.lastError().text().toStdString();
    }
    printToPdf("priem");
  }
  static void sql(const QString& text, const QVariantList& v = {}) {
    QSqlQuery q = exec(bazaFirma(), text, v);
    ASSERT_FALSE(q.lastError().isValid()) << text.toStdString() << q.lastError().text().toStdString();
  }
  // Types over what the focused box holds, then presses Enter.
  static void type(const QString& text) {
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(e, nullptr) << focusName().toStdString();
    setControlValue(e, text);
    QTest::keyClick(e, Qt::Key_Return);
    settle();
  }
  // A receipt's head at the keyboard, from the warehouse box to the article.
  void head(const char* partner, const char* original) {
    EXPECT_EQ(focusName(), "txtSifMag");
    type("1");
    type("1");
    enter();  // the number proposed
    enter();  // the date
    enter();  // the due date
    type(partner);
    type(original);
    enter();  // its date
    type("Prevoz so kamion");
    EXPECT_EQ(focusName(), "txtArtikal");
  }
  void lineAt(const char* art, const char* kol, const char* cena) {
    type(art);
    type(kol);
    type(cena);
    EXPECT_EQ(focusName(), "cmdZapisi");
    enter();
    EXPECT_EQ(focusName(), "txtArtikal");
  }
};

TEST_F(WarehouseReceiptWalkTest, ReceiptsThenTheReview) {
  auto* p = fromMenu<warehouse::FrmPriemMag>("mnuPriemMagacin", "frmPriemMag");
  ASSERT_NE(p, nullptr);

  // With VAT: three lines, the second deleted, the note printed.
  head("5", "F-2013/117");
  lineAt("K1", "10", "590");
  lineAt("S2", "4", "105");
  lineAt("U3", "6", "1180");
  EXPECT_EQ(controlValue(p->findChild<QLineEdit*>("txtVkSoDDV")).toString(), "13,400.00");
  p->pickRow(1);  // line 2
  settle();
  msgs.answers = {MsgAnswer::Yes};
  click(p, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), "Uspesno izbrisana stavka");
  EXPECT_EQ(rows("SELECT magStavka, magArtikal FROM dMagac ORDER BY magStavka"), (QStringList{"1|K1", "3|U3"}));
  EXPECT_EQ(controlValue(p->findChild<QLineEdit*>("txtVkSoDDV")).toString(), "12,980.00");
  click(p, "cmdPecati");
  expectPdfs(1);
  EXPECT_EQ(printed.back().rows().size(), 2u);
  click(p, "cmdIzlez");  // zavr{i

  // A supplier who is no VAT payer: the price stays whole, no VAT.
  EXPECT_EQ(focusName(), "txtSifMag");
  msgs.clear();
  p->findChild<QCheckBox*>("chkDDVObvrznik")->setChecked(false);
  head("6", "otkupen list 4");
  lineAt("S2", "100", "40");
  EXPECT_EQ(rows("SELECT magBrojDok, magFaktCena, magDanok FROM dMagac WHERE magPartner = 6"),
            QStringList{"00002/13|400000|0"});
  click(p, "cmdIzlez");  // zavr{i
  EXPECT_TRUE(msgs.texts().filter("Uspesno").isEmpty()) << msgs.texts().join("\n").toStdString();

  // The review: the receipts of warehouse 1.
  click(p, "cmdPregled");
  auto* r = findWindow<warehouse::FrmFaktPregled>("frmFaktPregled");
  ASSERT_NE(r, nullptr);
  r->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(r));
  r->findChild<QLineEdit*>("txtVidDok")->setFocus();
  settle();
  type("1");
  click(r, "cmdPrikazi");
  EXPECT_EQ(r->totals().count, 2);
  r->prikaziDokument();
  EXPECT_EQ(r->shownNumber(), "00001/13");
  printed.clear();
  pdfs.clear();
  r->findChild<QRadioButton*>("optKafe")->setChecked(true);
  click(r, "cmdIspratnica");  // "dokum.": the goods-received note
  r->findChild<QRadioButton*>("optUvoz")->setChecked(true);
  click(r, "cmdIspratnica");
  click(r, "cmdPecati");  // the list
  expectPdfs(3);
  EXPECT_EQ(printed[0].rows().size(), 1u);  // coffee, group 5
  EXPECT_EQ(printed[1].rows().size(), 1u);  // wine, group 20
  EXPECT_EQ(printed[2].rows().size(), 3u);  // the lines of both receipts

  // A copy into an issue of kind 42 above the stock is refused: the wine
  // went out meanwhile.
  sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magPartner, magArtikal, "
      "magKolicina, magPatnik, magProfCentar) VALUES (1, 42, '00009/13', 1, ?, 5, 'U3', 6, 0, ' ')",
      {value::dateToDb(QDate(2013, 3, 5))});
  click(r, "cmdKopiraj");
  auto* k = findWindow<warehouse::FrmKopirajMag>("frmKopirajMag");
  ASSERT_NE(k, nullptr);
  k->findChild<QLineEdit*>("txtVidDok")->setText("42");
  k->findChild<QLineEdit*>("txtBrojDok")->setText("00001/13");
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  EXPECT_FALSE(k->kopiraj());
  EXPECT_EQ(msgs.texts().last(), warehouse::kMsgCopyFailed);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dMagac WHERE magVidDok = 42"), QStringList{"1"});
  k->close();
  settle();

  // The header change: a new original document on every line.
  click(r, "cmdPromena");
  auto* ch = findWindow<warehouse::FrmPromeniMag>("frmPromeniMag");
  ASSERT_NE(ch, nullptr);
  ch->findChild<QLineEdit*>("txtOrgDokum")->setText("F-2013/118");
  msgs.answers = {MsgAnswer::Yes};
  EXPECT_TRUE(ch->promeni()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(rows("SELECT DISTINCT magOrgDokum FROM dMagac WHERE magVidDok = 1 AND magBrojDok = '00001/13'"), QStringList{"F-2013/118"});
  settle();

  // The delete of the shown document: refused while the issue of its wine
  // stands (its goods went out); once that issue is gone, the receipt goes.
  msgs.answers = {MsgAnswer::Yes};
  click(r, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), QString(warehouse::kMsgZaliha) + "0");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dMagac WHERE magVidDok = 1 AND magBrojDok = '00001/13'"), QStringList{"2"});
  sql("DELETE FROM dMagac WHERE magVidDok = 42");
  r->prikaziDokument();
  ASSERT_EQ(r->shownNumber(), "00001/13");
  msgs.answers = {MsgAnswer::Yes};
  click(r, "cmdBrisi");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dMagac WHERE magVidDok = 1 AND magBrojDok = '00001/13'"), QStringList{"0"});
  EXPECT_EQ(r->totals().count, 1);
}

}  // namespace warehouse_receipt_walk_test
