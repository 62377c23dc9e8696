// A new user keeps the books from the main menu: enters a journal of several
// lines with a partner and a currency line, typing and pressing Enter as at
// the keyboard, meets a locked month, changes and deletes a line, prints the
// journal to a PDF file, finds it in the review and prints the review's five
// reports, redates it, copies it and replaces an account in it.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "access/core/locks.h"
#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/db/db.h"
#include "common/core/money.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "finance/core/journal_maintenance.h"
#include "finance/core/journal_texts.h"
#include "finance/ui/frmkontapromena.h"
#include "finance/ui/frmkopinalog.h"
#include "finance/ui/frmnalog.h"
#include "finance/ui/frmnalpregled.h"
#include "finance/ui/journal_ui.h"
#include "walk_fixture.h"

using namespace dx;
using namespace dx::finance;

namespace journal_walk_test {

class JournalWalkTest : public dxtest::WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    for (const char* s :
         {"INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner, kplDevizno) VALUES "
          "('12000', 'Kupuvaci', 'Kupuvaci vo zemjata', -1, -1, 0), ('10000', 'Ziro smetka', 'Ziro', -1, 0, 0), "
          "('10200', 'Devizna smetka', 'Devizna', -1, 0, -1), ('74000', 'Prihodi', 'Prihodi od prodazba', -1, 0, 0), "
          "('74100', 'Drugi prihodi', 'Drugi prihodi', -1, 0, 0)",
          "INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('F', 'fakturi'), ('K', 'kopii')",
          "INSERT INTO dDobkup (dobKluc, dobIme1, dobPatnik) VALUES (17, 'Kupuvac Promet', 3)",
          "INSERT INTO dPatnik (patKluc, patIme) VALUES (0, 'centrala'), (3, 'prodavnica')",
          "INSERT INTO dDevizi (devKluc, devNaziv) VALUES ('EUR', 'evro'), ('MKD', 'denar')",
          "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 2)"})
      sql(s);
    msgs.clear();
  }
  static void sql(const QString& s) {
    QSqlQuery q = exec(bazaFirma(), s);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString() << " " << s.toStdString();
  }
  static QString box(QWidget* w, const char* name) {
    auto* b = w->findChild<QLineEdit*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b ? boxValue(b) : QString();
  }
};

TEST_F(JournalWalkTest, EnterReviewCopyAndReplaceFromTheMenu) {
  auto* w = fromMenu<FrmNalog>("mnuNalKniz", "frmNalog");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(focusName(), "txtVidNalog");

  // The kind, the proposed number, then a date in the locked February.
  type("f");
  EXPECT_EQ(focusName(), "txtBrojNalog");
  EXPECT_EQ(box(w, "txtBrojNalog"), "1");
  EXPECT_EQ(box(w, "txtImeNalog"), "fakturi");
  enter();
  EXPECT_EQ(focusName(), "txtDatumNalog");
  type("10-02-2013");
  EXPECT_EQ(msgs.lastText(), access::kMsgPeriodLocked);
  EXPECT_EQ(focusName(), "txtVidNalog");
  EXPECT_FALSE(w->findChild<QWidget*>("txtKonto")->isEnabled());

  // Again in March.
  msgs.clear();
  type("F");
  enter();
  type("05-03-2013");
  ASSERT_EQ(focusName(), "txtKonto");

  // Line 1: the buyer owes 1,180.00 on invoice F-1.
  type("12000");
  EXPECT_EQ(focusName(), "txtPartner");
  EXPECT_EQ(box(w, "txtImeKonto"), "Kupuvaci");
  type("17");
  EXPECT_EQ(focusName(), "txtDokument");
  EXPECT_EQ(box(w, "txtImePartner"), "Kupuvac Promet");
  type("F-1");
  EXPECT_EQ(focusName(), "txtDatum");
  EXPECT_EQ(box(w, "txtDatum"), "05-03-2013");
  enter();
  enter();
  EXPECT_EQ(focusName(), "txtPatnik");
  enter();
  EXPECT_EQ(focusName(), "txtOpis");
  EXPECT_EQ(box(w, "txtOpis"), "Kupuvac Promet");
  enter();
  EXPECT_EQ(focusName(), "txtDolzi");
  type("1180");
  EXPECT_EQ(focusName(), "cmdZapisi");
  enter();
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(w->gridRows(), 1);
  EXPECT_EQ(focusName(), "txtKonto");
  EXPECT_EQ(box(w, "txtStavka"), "2");

  // Line 2: the revenue, on the credit side.
  type("74000");
  EXPECT_EQ(focusName(), "txtDokument");  // no partner on this account
  type("F-1");
  for (int i = 0; i < 4; ++i) enter();
  EXPECT_EQ(focusName(), "txtDolzi");
  type("0");
  EXPECT_EQ(focusName(), "txtPobaruva");
  type("1000");
  EXPECT_EQ(focusName(), "cmdZapisi");
  enter();

  // Line 3: a currency line, 180.00 denars for 3 EUR on the debit side.
  type("10200");
  type("D-7");
  for (int i = 0; i < 4; ++i) enter();
  type("180");
  EXPECT_EQ(focusName(), "txtDeviza");
  EXPECT_EQ(box(w, "txtDeviza"), "EUR");
  enter();
  EXPECT_EQ(focusName(), "txtDevIznos");
  type("3");
  EXPECT_EQ(focusName(), "cmdZapisi");
  enter();
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  ASSERT_EQ(w->gridRows(), 3);
  EXPECT_EQ(box(w, "txtVkDolzi"), "1,360.00");
  EXPECT_EQ(box(w, "txtVkPobaruva"), "1,000.00");
  EXPECT_EQ(box(w, "txtSaldo"), "360.00");
  EXPECT_EQ(rows("SELECT nalStavka, nalKonto, nalPartner, nalDeviza, nalDevDolzi, nalDolzi, nalPobaruva "
                 "FROM dNalog ORDER BY nalStavka"),
            (QStringList{"1|12000|17|MKD|0|11800000|0", "2|74000|1|MKD|0|0|10000000",
                         "3|10200|1|EUR|30000|1800000|0"}));

  // Change line 3 to 360.00 denars (the journal then balances) and delete
  // line 2 after answering "No" once: no line is added by the "No".
  w->pickGridRow(0);  // newest first: line 3
  EXPECT_EQ(focusName(), "txtKonto");
  ASSERT_EQ(w->chosenLine()->stavka, 3);
  auto* dolzi = w->findChild<QLineEdit*>("txtDolzi");
  dolzi->setFocus();
  settle();
  dolzi->selectAll();
  QTest::keyClicks(dolzi, "360");
  click(w, "cmdSnimi");
  EXPECT_EQ(rows("SELECT nalDolzi FROM dNalog WHERE nalStavka = 3"), QStringList{"3600000"});
  EXPECT_EQ(box(w, "txtSaldo"), "540.00");
  w->pickGridRow(1);  // line 2
  ASSERT_EQ(w->chosenLine()->stavka, 2);
  msgs.answers = {MsgAnswer::No};
  click(w, "cmdBrisi");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dNalog"), QStringList{"3"});
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(rows("SELECT nalStavka FROM dNalog ORDER BY nalStavka"), (QStringList{"1", "3"}));
  EXPECT_EQ(box(w, "txtVkPobaruva"), "0.00");
  EXPECT_EQ(box(w, "txtStavka"), "4");

  // Printed to a PDF file.
  printToPdf("izvestaj");
  click(w, "cmdPecati");
  ASSERT_EQ(pdfs.size(), 1);
  EXPECT_TRUE(isPdf(pdfs[0]));
  EXPECT_EQ(printed[0].rows().size(), 2u);
  click(w, "cmdIzlez");
  EXPECT_EQ(findWindow("frmNalog"), nullptr);

  // The review finds it and prints its five reports.
  auto* p = fromMenu<FrmNalPregled>("mnuNalPregl", "frmNalPregled");
  ASSERT_NE(p, nullptr);
  click(p, "cmdPrikazi");
  ASSERT_EQ(p->listedCount(), 1);
  p->listGrid()->setFocus();
  p->listGrid()->setCurrentIndex(p->listGrid()->model()->index(0, 0));
  QTest::keyClick(p->listGrid(), Qt::Key_Return);
  settle();
  ASSERT_EQ(p->lines().size(), 2u);
  printToPdf("izvestaj");
  msgs.inputs = {QString("0")};
  for (const char* b : {"cmdPecati", "cmdOtvoreni", "cmdPecNalog", "cmdGrupno", "cmdZbirenNalog"}) {
    if (QString(b) == "cmdGrupno") {
      p->findChild<QLineEdit*>("txtVidNalog")->setText("F");
      click(p, "cmdPrikazi");
      p->PrikaziNalog(0);
    }
    click(p, b);
  }
  ASSERT_EQ(pdfs.size(), 5);
  for (const QString& f : pdfs) EXPECT_TRUE(isPdf(f)) << f.toStdString();
  EXPECT_EQ(printed[1].rows().size(), 2u);  // unbalanced: an open journal

  // Redated into a locked month: refused; into April: every line moves.
  msgs.inputs = {QString("02-10-2013")};  // the box asks month, day, year
  click(p, "cmdPromena");
  EXPECT_EQ(rows("SELECT DISTINCT nalDatum FROM dNalog"), QStringList{"2013-03-05"});
  msgs.clear();
  p->PrikaziNalog(0);
  msgs.inputs = {QString("04-01-2013")};
  click(p, "cmdPromena");
  EXPECT_EQ(rows("SELECT DISTINCT nalDatum FROM dNalog"), QStringList{"2013-04-01"});
  click(p, "cmdIzlez");

  // Copied into journal K/5 of the same company.
  auto* k = fromMenu<FrmKopiNalog>("mnuKopiNalog1", "frmKopiNalog");
  ASSERT_NE(k, nullptr);
  k->findChild<QLineEdit*>("txtFirma")->setText(companyDbPath(2013, "proba"));
  k->findChild<QLineEdit*>("txtVidNalog")->setText("F");
  k->findChild<QLineEdit*>("txtBrojNalog1")->setText("1");
  k->findChild<QLineEdit*>("txtVidNalog1")->setText("K");
  k->findChild<QLineEdit*>("txtBrojK1")->setText("5");
  msgs.clear();
  click(k, "cmdPrevzemi");
  EXPECT_EQ(msgs.lastText(), QString(kMsgCopyDone) + ": 2");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dNalog WHERE nalVid = 'K' AND nalBroj = 5"), QStringList{"2"});
  click(k, "cmdIzlez");

  // Account 10200 replaced by 10000 throughout.
  auto* r = fromMenu<FrmKontaPromena>("mnuKontaPromena", "frmKontaPromena");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(focusName(), "txtKontoS");
  type("10200");
  type("10000");
  msgs.clear();
  click(r, "cmdPrevzemi");
  EXPECT_TRUE(msgs.lastText().contains("dNalog.nalKonto: 2")) << msgs.lastText().toStdString();
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dNalog WHERE nalKonto = '10200'"), QStringList{"0"});
}

}  // namespace journal_walk_test
