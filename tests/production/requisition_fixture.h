#pragma once
// A company with the raw-material and production warehouses, tariffs,
// raw materials and the requisition rights; stock rows written as another
// document would leave them.
#include "common/core/value.h"
#include "materials/core/receipt.h"
#include "production_fixture.h"

namespace production_test {

class RequisitionTest : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Surovini'), (2, 'Proizvodstvo'), (3, 'Gotovi')");
    sql("INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'Opsta', 18), (2, 'Povlastena', 5), "
        "(3, 'Nulta', 0)");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (1, 'Priem', 'PRIEM'), (4, 'Priem vo "
        "proizvodstvo', 'TREB'), (44, 'Trebuvanje', 'TREB')");
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa) VALUES "
        "('S1', 'Bra{no', 'Brasno', 'kg', 11, 1), ('S2', '[e}er', 'Secer', 'kg', 12, 2), "
        "('S3', 'Voda', 'Voda', 'l', 13, 3)");
    setRequisitionLevel(4);
  }
  static void setRequisitionLevel(int level) {
    dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozTrebuvanja")] = level;
  }
  static const dx::RightsRow& rights() { return dx::firma().DozvoliKorisnik; }
  // A stock row of `store` (kind `vid`) written straight into the table.
  static void stockRow(int store, int vid, const QString& broj, int stavka, const QString& art, double kol,
                       double cena, const QDate& datum = QDate(2013, 3, 1), double zav = 0, double rabat = 0) {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
        "matKolicina, matFaktCena, matZavTros, matRabatIzn) VALUES (?, ?, ?, ?, ?, 5, ?, ?, ?, ?, ?)",
        {store, vid, broj, stavka, dx::value::dateToDb(datum), art, kol, dx::Money::fromDouble(cena).toDb(),
         dx::Money::fromDouble(zav).toDb(), dx::Money::fromDouble(rabat).toDb()});
  }
  static void receive(const QString& art, double kol, double cena, const QDate& datum = QDate(2013, 3, 1)) {
    static int n = 0;
    stockRow(1, 1, "R" + QString::number(++n), 1, art, kol, cena, datum);
  }
  static void journal(const QString& vid, qint64 broj) {
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES (?, ?, 1)", {vid, broj});
  }
  static qint64 materRows(const QString& where = "1 = 1", const QVariantList& v = {}) {
    return countOf("dMater", "matVidDok IN (4, 44) AND " + where, v);
  }
  // The row's columns by name (lower case), read back.
  static QVariantMap row(int store, int vid, const QString& broj, int stavka) {
    QSqlQuery q = dx::exec(db(), "SELECT * FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? "
                                 "AND matStavka = ?",
                           {store, vid, broj, stavka});
    QVariantMap m;
    if (q.next())
      for (int i = 0; i < q.record().count(); ++i) m.insert(q.record().fieldName(i).toLower(), q.value(i));
    return m;
  }
};

}  // namespace production_test
