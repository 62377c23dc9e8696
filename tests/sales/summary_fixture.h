#pragma once
// A company with two stores, article groups, articles of known weights and
// minimum stocks, buyers in places, and helpers that write stock lines and
// journal lines straight into their tables.
#include <QSqlError>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "testenv.h"

namespace sales_test {

class SummaryTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "prodazba"));
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1'), (2, 'Magacin 2')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis) VALUES (1, 'Priem'), (3, 'Povratnica'), (40, 'Izdatnica'), "
        "(41, 'Faktura'), (44, 'Smetka'), (47, 'Smetka magacin'), (80, 'Nivelacija')");
    sql("INSERT INTO dGrupa (gruKluc, gruOpis) VALUES (7, 'Pijalaci'), (8, 'Slatki'), (5000, 'Golema grupa'), "
        "(9, 'Grupa devet')");
    sql("INSERT INTO dArtikal (artKluc, artOpis, artEdm, artGrupa, artGramaza, artMinZaliha) VALUES "
        "('A1', 'Sok', 'kom', 7, 250, 10), ('B2', 'Voda', 'kom', 7, 0, 0), ('C3', 'Bonboni', 'kg', 8, 1000, 5), "
        "('D4', 'Golem', 'kom', 5000, 0, 0), ('E5', 'Dolgo', 'kom', 9, 0, 100)");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobMesto) VALUES (11, 'Kupuvac 11', 'SKOPJE'), "
        "(12, 'Kupuvac 12', 'BITOLA'), (13, 'Kupuvac 13', 'SKOPJE'), (14, 'Kupuvac 14', 'BITOLA'), "
        "(15, 'Kupuvac 15', 'OHRID')");
  }

  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static dx::Money money(double v) { return dx::Money::fromDouble(v); }

  struct L {
    int vid;
    QString art;
    double kol;
    double prodazna = 0, fakt = 0;
    QDate datum = QDate(2013, 3, 1);
    qint64 grupa = 7;
    qint64 partner = 11;
    int magacin = 1;
  };
  void add(const L& l) {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
        "matKolicina, matFaktCena, matProdazna, matGrupa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {l.magacin, l.vid, QString("%1/13").arg(++seq_, 5, 10, QChar('0')), 1, dx::value::dateToDb(l.datum),
         l.partner, l.art, l.kol, money(l.fakt).toDb(), money(l.prodazna).toDb(), l.grupa});
  }
  // A journal line of its own journal.
  void nal(const QString& konto, qint64 partner, double dolzi, double pobaruva,
           const QDate& datum = QDate(2013, 5, 1)) {
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalDolzi, nalPobaruva) "
        "VALUES ('IF', ?, 1, ?, ?, ?, ?, ?)",
        {++seq_, dx::value::dateToDb(datum), konto, partner, money(dolzi).toDb(), money(pobaruva).toDb()});
  }
  int seq_ = 0;
};

}  // namespace sales_test
