#pragma once
// A company with two warehouses, kinds, partners, agents and articles, the
// right to see the warehouse stock, and a helper that writes warehouse
// document lines; for the report tests and their windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "testenv.h"

namespace whrep_test {

class WhRepTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    dx::firma().AktivnaGodina = 2013;
    dx::firma().RabotenDatum = QDate(2013, 12, 31);
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozSostojbaMag")] = 1;
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1'), (2, 'Magacin 2')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis) VALUES (1, 'Priemnica'), (3, 'Povratnica'), (41, 'Faktura'), "
        "(44, 'Smetka'), (45, 'Ispratnica'), (90, 'Popis')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Dobavuvac 5'), (7, 'Kupuvac 7')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (0, 'bez patnik'), (3, 'Patnik 3')");
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa) VALUES "
        "('A1', 'Sapun', 'Soap', 'kom', 10), ('B2', 'Brasno', 'Flour', 'kg', 20), ('10', 'Zejtin', 'Oil', 'l', 10), "
        "('9', 'Sol', 'Salt', 'kg', 10)");
  }
  void TearDown() override {
    dx::report::setReportSinkForTests({});
    dx::closeAllWindows();
    QApplication::processEvents();
    DxTest::TearDown();
  }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // One warehouse-document line.
  struct L {
    int magacin = 1;
    int vid = 1;
    QString broj = "00001/13";
    QDate datum = QDate(2013, 3, 1);
    int partner = 5;
    QString artikal = "A1";
    QString edm = "kom";
    double kol = 0;
    double fakt = 0, prod = 0, danok = 0;
    double rabatProc = 0;
    int patnik = 0;
    int grupa = 10;
    int stavka = 1;
  };
  static void add(const L& l) {
    sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magPartner, magArtikal, magEdm, "
        "magKolicina, magFaktCena, magProdazna, magDanok, magRabatProc, magPatnik, magGrupa, magTarifa) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
        {l.magacin, l.vid, l.broj, l.stavka, dx::value::dateToDb(l.datum), l.partner, l.artikal, l.edm, l.kol,
         dx::Money::fromDouble(l.fakt).toDb(), dx::Money::fromDouble(l.prod).toDb(),
         dx::Money::fromDouble(l.danok).toDb(), l.rabatProc, l.patnik, l.grupa});
  }
  static dx::Money money(double v) { return dx::Money::fromDouble(v); }
};

}  // namespace whrep_test
