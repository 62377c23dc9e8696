#pragma once
// A company with articles, persons and the production rights of the
// logged-in user; helpers that store bills and order lines as another
// writer would leave them.
#include <QSqlError>
#include <QSqlQuery>

#include "../finance/finance_fixture.h"
#include "common/core/value.h"

namespace production_test {

class ProductionTest : public finance_test::FinanceTest {
 protected:
  void SetUp() override {
    FinanceTest::SetUp();
    setProductionLevel(4);
  }
  static void setProductionLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozNormativi")] = level;
    r.levels[dx::rightsFieldIndex("dozRabNalozi")] = level;
  }
  static void article(const QString& key, const QString& opis, const QString& edm = "kg",
                      const QString& opis1 = QString()) {
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa) VALUES (?, ?, ?, ?, 1, 1)",
        {key, opis, opis1.isEmpty() ? opis : opis1, edm});
  }
  static void person(int key, const QString& ime) {
    sql("INSERT INTO dProdavaci (prdKluc, prdIme) VALUES (?, ?)", {key, ime});
  }
  static void billRow(const QString& product, int variant, int stavka, const QString& component, double qty,
                      const QString& opis = "standard") {
    sql("INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, norKolicina) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {product, variant, stavka, opis, component, qty});
  }
  static void orderRow(const QString& broj, int stavka, const QString& product, double qty, int variant = 1,
                        const QDate& datum = QDate(2013, 3, 5), int izdavac = 1, int izvrsitel = 2) {
    sql("INSERT INTO DrabNalozi (rabBrojNalog, rabStavka, rabDatum, rabIzdavac, rabIzvrsitel, rabArtikal, rabEdm, "
        "rabKolicina, rabNormativ, rabPocetok) VALUES (?, ?, ?, ?, ?, ?, 'kom', ?, ?, ?)",
        {broj, stavka, dx::value::dateToDb(datum), izdavac, izvrsitel, product, qty, variant,
         dx::value::dateToDb(datum)});
  }
  static qint64 countOf(const QString& table, const QString& where = "1 = 1", const QVariantList& values = {}) {
    return scalar(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), values).toLongLong();
  }
};

}  // namespace production_test
