#pragma once
// A company with two shops, kind 81 posting under "NIVEL", two VAT tariffs
// (18 % and 5 %) and three articles with their retail prices, and the
// user's level of dozNivelacii.
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "testenv.h"

namespace level_test {

class LevelTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2024, "proba"));
    dx::firma().RabotenDatum = QDate(2024, 3, 15);
    setLevel(4);
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (10, 'Prodavnica 1'), (11, 'Prodavnica 2')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (81, 'Nivelacija', 'NIVEL'), "
        "(21, 'Priem', 'PR')");
    sql("INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'Opsta', 18), (2, 'Povlastena', 5), "
        "(11, 'Nadvor', 18)");
    for (const char* k : {"66300", "66401", "66402", "66900", "76904", "46903"})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, QString("Konto ") + k});
    article("A1", "Sok", 1, 118.0);
    article("B2", "Leb", 2, 52.5);
    article("C3", "Voda", 1, 0);
  }
  static QSqlDatabase db() { return dx::bazaFirma(); }
  static dx::RightsRow rights(int level) {
    dx::RightsRow r;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozNivelacii")] = level;
    return r;
  }
  static void setLevel(int level) { dx::firma().DozvoliKorisnik = rights(level); }
  static void article(const QString& code, const QString& name, int tarifa, double cena, int grupa = 7) {
    sql("INSERT INTO dArtikal (artKluc, artOpis, artEdm, artGrupa, artTarifa, artProdCena1) VALUES (?, ?, 'kom', ?, ?, ?)",
        {code, name, grupa, tarifa, dx::Money::fromDouble(cena).toDb()});
  }
  // A stored kind-81 line as the window writes it.
  static void stored(int mag, const QString& broj, int stavka, const QString& art, double kol, double stara,
                     double nova, double danok, int tarifa, const QDate& datum = QDate(2024, 3, 15), int vid = 81) {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matArtikal, matKolicina, "
        "matFaktCena, matProdazna, matDanok, matTarifa, matProcent, matPartner) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
        {mag, vid, broj, stavka, dx::value::dateToDb(datum), art, kol, dx::Money::fromDouble(stara).toDb(),
         dx::Money::fromDouble(nova).toDb(), dx::Money::fromDouble(danok).toDb(), tarifa, tarifa == 2 ? 5 : 18});
  }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(db(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << " " << q.lastError().text().toStdString();
  }
  static QVariant scalar(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(db(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
  }
  static qint64 count(const QString& table, const QString& where = "1 = 1", const QVariantList& v = {}) {
    return scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where, v).toLongLong();
  }
  static dx::Money price(const QString& art) {
    return dx::Money::fromDb(scalar("SELECT artProdCena1 FROM dArtikal WHERE artKluc = ?", {art}));
  }
  static void lock(int godina, int mesec) {
    sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (?, ?)", {godina, mesec});
  }
};

}  // namespace level_test
