#pragma once
// A test fixture over every registered window of the program: the main
// window with its shell (the program's own windows only), a company whose
// code lists and books hold values as long as their columns allow, and a
// user with every right logged in.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "access/core/password.h"
#include "app/core/login.h"
#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/db/db.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "testenv.h"

namespace dxtest {

class AllWindowsTest : public DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    const QString company = makeCompany(2013, "proba");
    dx::openDatabase("t_fill", company);
    fillLongestValues(QSqlDatabase::database("t_fill"));
    dx::closeDatabase("t_fill");
    dx::openDatabase("t_r", dx::rightsDbPath());
    QStringList cols{"dozVraboten", "dozLozinka"};
    QVariantList values{"Aleksandra Petrovska-Stojanovska", dx::access::makeVerifier("pw", 1000)};
    for (const char* f : dx::kRightsFields) {
      cols << f;
      values << 4;
    }
    dx::exec(QSqlDatabase::database("t_r"),
             QString("INSERT INTO datPristap (%1) VALUES (?%2)")
                 .arg(cols.join(", "), QString(", ?").repeated(cols.size() - 1)),
             values);
    dx::closeDatabase("t_r");
    main = std::make_unique<dx::app::MainWindow>();
    dx::app::installShell(main.get());
    ASSERT_EQ(dx::app::login(company, "pw"), dx::app::LoginResult::Ok);
    // Prints go nowhere.
    dx::report::setReportSinkForTests([](const dx::report::ReportRun&) {});
  }
  void TearDown() override {
    dx::report::setReportSinkForTests({});
    dx::closeAllWindows();
    QApplication::processEvents();
    main.reset();
    dx::app::setDispatchHost({});
    dx::unregisterWindow("frmFirma");
    DxTest::TearDown();
  }

  // Shows a window as the program shows it, active.
  static QWidget* open(const QString& name) {
    QWidget* w = dx::showWindow(name);
    if (!w) return nullptr;
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << name.toStdString();
    settle();
    return w;
  }
  static void settle() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
  }
  static void closeAll() {
    dx::closeAllWindows();
    settle();
  }
  // The registered windows, in the order of their names.
  static QStringList windows() {
    QStringList names = dx::registeredWindowNames();
    names.sort(Qt::CaseInsensitive);
    return names;
  }

  std::unique_ptr<dx::app::MainWindow> main;

 private:
  // Rows whose texts and amounts are as long as their columns allow: the
  // code lists the windows name, a journal and stock documents the reviews
  // list.
  static void fillLongestValues(const QSqlDatabase& c) {
    const QString name30 = "Blagajna vo denari i devizi na";  // 30 letters
    const QString name50 = "Tro{oci za slu`beni patuvawa vo stranstvo i zemjat";
    dx::exec(c, "INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner) VALUES ('100000', ?, ?, -1, -1)",
             {name50, "Blagajna vo denari i"});
    dx::exec(c, "INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('TFXYZ', ?)", {name30});
    dx::exec(c, "INSERT INTO dDevizi (devKluc, devNaziv) VALUES ('EUR', ?)", {name30});
    dx::exec(c, "INSERT INTO dVidTros (vtrKluc, vtrOpis) VALUES (999, ?)", {name30});
    dx::exec(c, "INSERT INTO dVidBilans (vblKluc, vblOpis) VALUES (5, ?)", {name30});
    dx::exec(c, "INSERT INTO dZabrana (zabMesec, zabGodina) VALUES (3, 2013)");
    dx::exec(c, "INSERT INTO dDobkup (dobKluc, dobIme1, dobMesto) VALUES (99998, ?, ?)", {name30, "Skopje"});
    dx::exec(c, "INSERT INTO dPatnik (patKluc, patIme) VALUES (99998, ?)", {name30});
    dx::exec(c, "INSERT INTO dDelObj (delKluc, delIme) VALUES (1, ?)", {name30});
    dx::exec(c, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (1, ?, 'PRIEM'), (41, ?, 'FA')",
             {name30, name30});
    const QString name70 = name50 + "a i vo stranstvo";
    dx::exec(c, "INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artGrupa, artEdm, artTarifa) "
                "VALUES ('123456789012345', ?, ?, 999, 'kom', 1)",
             {name70.left(70), name70.left(70)});
    const QVariant most = QVariant::fromValue(888'888'888'888'888'8888LL);
    const QVariant price = QVariant::fromValue(888'888'8888LL);
    // A receipt and an invoice of two lines each, of the longest values.
    for (int kind : {1, 41})
      for (int line = 1; line <= 2; ++line)
        dx::exec(c,
                 "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, "
                 "matPatnik, matVidNalog, matOrgDatum, matOrgDokum, matZabeleska, matArtikal, matEdm, matKolicina, "
                 "matGrupa, matFaktCena, matZavTros, matProdazna, matDanok, matTarifa, matProcent, matRabatProc, "
                 "matDeviza, matDevCena, matProfCentar) VALUES (1, ?, '000012345678901', ?, '2013-02-10', "
                 "'2013-02-10', 99998, 99998, 'TFXYZ', '2013-02-10', 'Faktura 00012/13-XYZ', ?, '123456789012345', "
                 "'kom', 88888.888, 999, ?, ?, ?, ?, 1, 18, 88.88, 'EUR', ?, 'PC12345678')",
                 {kind, line, name50, price, price, price, price, price});
    for (int line = 1; line <= 2; ++line)
      dx::exec(c,
               "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, "
               "nalDokument, nalOpis, nalDatIzd, nalDatDos, nalDolzi, nalPobaruva, nalDeviza, nalDevDolzi, "
               "nalDevPobaruva) VALUES ('TFXYZ', 9999999, ?, '2013-02-10', '100000', 99998, 99998, ?, ?, "
               "'2013-02-10', '2013-02-10', ?, ?, 'EUR', ?, 0)",
               {line, "Faktura 00012/13-XYZ", name50, line == 1 ? most : QVariant(0), line == 2 ? most : QVariant(0),
                line == 1 ? most : QVariant(0)});
  }
};

}  // namespace dxtest
