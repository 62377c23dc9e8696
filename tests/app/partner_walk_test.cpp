// A new user keeps the company's places, banks and partners from the main
// menu: types them in, finds a partner, prints the partner reports to PDF
// files and picks a partner into a window that waits for one.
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

#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "codelists/ui/frmdelpar.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/ui/codelist/entry_window.h"
#include "common/ui/codelist/list_window.h"
#include "common/ui/report/report_output.h"
#include "common/ui/picker.h"
#include "common/ui/windows.h"
#include "walk_fixture.h"

using namespace dx;

namespace partner_walk_test {

class PartnerWalkTest : public dxtest::WalkTest {};

TEST_F(PartnerWalkTest, PlacesBanksAndPartnersFromTheMenu) {
  // A place: typed in lower case, kept in upper case.
  auto* mesto = fromMenu<codelist::EntryWindow>("mnuMesta", "frmMesto");
  ASSERT_NE(mesto, nullptr);
  EXPECT_EQ(focusName(), "txtNaziv");
  type("skopje");
  EXPECT_EQ(focusName(), "txtRegion");
  type("centar");
  EXPECT_EQ(focusName(), "cmdSnimi");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(row("SELECT mesNaziv, mesRegion FROM dMesta"), QStringList({"SKOPJE", "CENTAR"}));
  mesto->findChild<QPushButton*>("cmdIzlez")->click();

  // A bank: the key is proposed, the cursor waits in the name box.
  auto* banka = fromMenu<codelist::EntryWindow>("mnuBanki", "frmBanka");
  ASSERT_NE(banka, nullptr);
  EXPECT_EQ(focusName(), "txtIme");
  type("komercijalna banka");
  type("300-000000001");
  type("mk4030");
  EXPECT_EQ(focusName(), "cmdPisi");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(row("SELECT banKluc, banIme, banZiro, banDanbr FROM dBanka"),
            QStringList({"1", "KOMERCIJALNA BANKA", "300-000000001", "MK4030"}));
  banka->findChild<QPushButton*>("cmdIzlez")->click();

  // A partner: the company itself is partner 1, so 2 is proposed.
  auto* delPar = fromMenu<codelists::FrmDelPar>("mnuDobkup", "frmDelPar");
  ASSERT_NE(delPar, nullptr);
  EXPECT_EQ(delPar->textBox("dobKluc")->text(), "2");
  EXPECT_EQ(focusName(), "txtIme1");
  type("Trgovija Promet");
  type("DOOEL");
  type("Ulica 5");
  type("skopje");  // a known place (names compare without regard to case) stays as typed
  EXPECT_EQ(focusName(), "txtPtt");
  type("1000");
  type("1");  // the bank's name is looked up
  EXPECT_EQ(controlValue(delPar->textBox("banIme")).toString(), "KOMERCIJALNA BANKA");
  EXPECT_EQ(focusName(), "txtZiro");
  type("300-222");
  type("mk4032");
  for (const char* contact : {"Petar", "02/111", "02/112", "070/1", "info@promet.mk"}) type(contact);
  EXPECT_EQ(focusName(), "txtCenovnik");
  for (const char* v : {"1", "5", "2", "30", "0"}) type(v);
  EXPECT_EQ(focusName(), "cmdPisi");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(row("SELECT dobKluc, dobIme1, dobMesto, dobBanka, dobZiro, dobDanBroj, dobEmail, dobRabat2, "
                "dobOdlozeno FROM dDobkup WHERE dobKluc = 2"),
            QStringList({"2", "Trgovija Promet", "skopje", "1", "300-222", "MK4032", "info@promet.mk", "0", "30"}));

  // Found again by its key.
  delPar->findChild<QPushButton*>("cmdPrv")->click();
  msgs.inputs = {QString("2")};
  delPar->findChild<QPushButton*>("cmdBaraj")->click();
  EXPECT_EQ(controlValue(delPar->textBox("dobIme1")).toString(), "Trgovija Promet");

  // The list asks for letters first, then prints each report to a PDF file.
  msgs.inputs = {QString("promet")};
  delPar->findChild<QPushButton*>("cmdPregled")->click();
  auto* list = findWindow<codelist::ListWindow>("frmDelPar1");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->model()->rowCount(), 1);
  printToPdf("partneri");
  for (const char* b : {"cmdAdresar", "cmdTelIm", "cmdVirmani", "cmdKomerc"}) list->findChild<QPushButton*>(b)->click();
  expectPdfs(4);

  // A window waiting for a partner receives the one picked.
  auto* waiting = new QWidget;
  waiting->setObjectName("frmUslugi");
  for (const char* c : {"txtPartner", "txtImePartner", "txtDatum"}) (new QLineEdit(waiting))->setObjectName(c);
  trackWindow(waiting, "frmUslugi");
  waiting->show();
  firma().caller(Caller::Faktura) = 10;
  list->activateWindow();
  list->grid()->setCurrentIndex(list->model()->index(0, 0));
  QTest::keyClick(list->grid(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(waiting->findChild<QLineEdit*>("txtPartner")->text(), "2");
  EXPECT_EQ(firma().caller(Caller::Faktura), 0);
  EXPECT_EQ(findWindow("frmDelPar1"), nullptr);
}

}  // namespace partner_walk_test
