// A new user closes a year in a company made from the program's template:
// the year's invoices posted, the closing run from the menu with the kind
// its window proposes ("ZAV  "), then the journal review from the menu
// finds the closing journal by the kind ZAV typed in its box, opens and
// prints it.  The statement window, open while the user adds a scheme in
// its code list from the menu, says why it computes nothing until then and
// computes the scheme at "prika`i" after.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "app/core/company_template.h"
#include "common/core/paths.h"
#include "common/ui/codelist/entry_window.h"
#include "finance/core/journal_writer.h"
#include "finance/ui/frmnalpregled.h"
#include "finance/ui/journal_ui.h"
#include "finance/yearend/core/carryover.h"
#include "finance/yearend/core/closing.h"
#include "finance/yearend/core/rules.h"
#include "finance/yearend/core/statement.h"
#include "finance/yearend/ui/frmpsbilansi.h"
#include "finance/yearend/ui/frmpszavrs.h"
#include "walk_fixture.h"

using namespace dx;

namespace yearend_walk_test {

class YearEndWalkTest : public dxtest::WalkTest {
 protected:
  YearEndWalkTest() { withSession = false; }
  void SetUp() override {
    WalkTest::SetUp();
    openTemplateCompany(2013, "proba");
    if (HasFatalFailure()) return;
    // The year's sales and costs, as the journal window posts them.
    post("F", 1, "12000", "74000", "1500000");
    post("TF", 1, "40000", "10000", "1000000");
    msgs.clear();
  }
  static void post(const char* vid, qint64 broj, const char* debit, const char* credit, const char* amount) {
    finance::Journal j{vid, broj, QDate(2013, 6, 1), {}};
    j.lines.push_back({.konto = debit, .dolzi = *Money::parse(amount)});
    j.lines.push_back({.konto = credit, .pobaruva = *Money::parse(amount)});
    const ResultOf<finance::Posted> p = finance::postJournal(bazaFirma(), finance::Access::session(), j);
    ASSERT_TRUE(p.isOk()) << p.message().toStdString() << p.errorText().toStdString();
  }
  static QLineEdit* box(QWidget* w, const char* name) {
    auto* b = w->findChild<QLineEdit*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  // Puts the focus into a box as a click would.
  static void into(QWidget* w, const char* name) {
    box(w, name)->setFocus(Qt::MouseFocusReason);
    settle();
  }
};

TEST_F(YearEndWalkTest, TheYearClosedFromTheMenuAndItsJournalFoundByTheKindZav) {
  auto* z = fromMenu<yearend::FrmPSzavrs>("mnuZatvaranje47", "frmPSzavrs");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(box(z, "txtVidNalog")->text(), yearend::kClosingKind);
  click(z, "cmdZapisi");
  EXPECT_EQ(msgs.texts(), QStringList{yearend::kMsgClosingDone});
  EXPECT_EQ(rows("SELECT DISTINCT nalVid || '|' FROM dNalog WHERE nalDatum = '2013-12-31'"), QStringList{"ZAV|"});
  click(z, "cmdIzlez");
  msgs.clear();

  // The review of kind ZAV over the year, typed as a user types it.
  auto* p = fromMenu<finance::FrmNalPregled>("mnuNalPregl", "frmNalPregled");
  ASSERT_NE(p, nullptr);
  into(p, "txtVidNalog");
  type("ZAV");
  EXPECT_EQ(focusName(), "txtDatPoc");
  EXPECT_EQ(finance::boxValue(box(p, "txtImeNalog")), "Zatvorawe i zaokru`uvawe");
  type("01-01-2013");
  type("31-12-2013");
  EXPECT_EQ(focusName(), "cmdPrikazi");
  enter();
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  ASSERT_EQ(p->listedCount(), 1);
  const QAbstractItemModel* list = p->listGrid()->model();
  EXPECT_EQ(list->data(list->index(0, 0)).toString(), "ZAV");
  EXPECT_EQ(list->data(list->index(0, 1)).toString(), "1");
  p->listGrid()->setFocus();
  p->listGrid()->setCurrentIndex(list->index(0, 0));
  QTest::keyClick(p->listGrid(), Qt::Key_Return);
  settle();
  EXPECT_EQ(p->lines().size(), 13u);
  printToPdf("zav");
  click(p, "cmdPecati");
  click(p, "cmdPecNalog");
  expectPdfs(2);
  EXPECT_EQ(printed[0].rows().size(), 13u);
  EXPECT_EQ(printed[1].rows().size(), 13u);
}

// The next year's company, made from the template, takes the balances
// from the menu's carry-over window as it comes: the kind it proposes is the
// template's "PS", the journal is stored under it, and the journal review
// finds it by "PS" typed.
TEST_F(YearEndWalkTest, TheNextYearTakesItsOpeningBalancesUnderTheTemplatesKindPS) {
  const QString lani = firma().PatekaFirma;
  openTemplateCompany(2014, "proba");
  ASSERT_NE(firma().PatekaFirma, lani);
  auto* c = fromMenu<QWidget>("mnuPocetSaldaBezIOS", "frmPSfinan");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(box(c, "txtVidNalog")->text(), "PS");
  auto* files = c->findChild<QListWidget*>("filDatoteki");
  ASSERT_NE(files, nullptr);
  ASSERT_EQ(files->count(), 1);
  files->setCurrentRow(0);
  emit files->itemClicked(files->item(0));
  msgs.clear();
  click(c, "cmdPrevzemi");
  EXPECT_EQ(msgs.texts(), QStringList{yearend::kMsgCarried});
  EXPECT_EQ(rows("SELECT nalVid || '|' || nalBroj || '|' || nalKonto FROM dNalog"), QStringList{"PS|1|10000"});
  click(c, "cmdIzlez");
  msgs.clear();

  auto* p = fromMenu<finance::FrmNalPregled>("mnuNalPregl", "frmNalPregled");
  ASSERT_NE(p, nullptr);
  into(p, "txtVidNalog");
  type("PS");
  EXPECT_EQ(focusName(), "txtDatPoc");
  type("01-01-2014");
  type("31-12-2014");
  enter();
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(p->listedCount(), 1);
}

TEST_F(YearEndWalkTest, TheStatementWindowFindsASchemeAddedWhileItIsOpen) {
  auto* s = fromMenu<yearend::FrmPSbilansi>("mnuBilSema", "frmPSbilansi");
  ASSERT_NE(s, nullptr);
  s->findChild<QCheckBox*>("chkBezPrethodna")->setChecked(true);
  box(s, "txtVidBilans")->setText("9");
  const bool noScheme = rows("SELECT vblKluc FROM dVidBilans").isEmpty();
  click(s, "cmdPrikazi");
  EXPECT_EQ(msgs.lastText(), noScheme ? QString(yearend::kMsgNoSchemes) : QString(yearend::kMsgSchemeMissing).arg(9));
  closeWindow("frmVidBilansi1");
  settle();

  // The scheme and its line, each in its window from the menu.
  auto* e = fromMenu<codelist::EntryWindow>("mnuBilansi", "frmVidBilans");
  ASSERT_NE(e, nullptr);
  e->textBox("vblKluc")->setFocus(Qt::MouseFocusReason);
  type("9");
  EXPECT_EQ(focusName(), "txtNaziv");
  type("Bilans na uspeh");
  for (const char* heading : {"Zabele{ka", "Tekovna", "Prethodna"}) type(heading);
  EXPECT_EQ(focusName(), "cmdSnimi");
  enter();
  ASSERT_EQ(rows("SELECT vblKluc, vblOpis FROM dVidBilans WHERE vblKluc = 9"),
            QStringList{"9|Bilans na uspeh"});
  yearend::RuleBoxes rule{.bilans = "9", .aop = "201", .opis = "Prihodi od prodazba", .konto = "74", .procent = "100"};
  rule.strana = 2;
  ASSERT_TRUE(yearend::saveRule(bazaFirma(), firma().DozvoliKorisnik, rule).isOk());

  // Back in the statement window, still open, over the whole year.
  s->activateWindow();
  settle();
  into(s, "txtDatZav");
  type("31122013");
  EXPECT_EQ(focusName(), "txtDel1");
  msgs.clear();
  click(s, "cmdPrikazi");
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(finance::boxValue(box(s, "txtImeNalog")), "Bilans na uspeh");
  ASSERT_EQ(s->grid()->model()->rowCount(), 1);
  EXPECT_EQ(s->grid()->model()->data(s->grid()->model()->index(0, 3)).toString(), "1,500,000.00");
  EXPECT_TRUE(s->findChild<QPushButton*>("cmdPecNalog")->isEnabled());
}

}  // namespace yearend_walk_test
