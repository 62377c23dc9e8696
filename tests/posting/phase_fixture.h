#pragma once
// A company for the phase costs: the accounts of their journals, stock lines
// of March 2013 with their phase columns, class-4 journal lines, rights on
// dozSostojbaMat and the period locks.
#include "posting/core/phase_costs.h"
#include "posting_fixture.h"

namespace posting_test {

// A stock line with its phase columns; March 2013 unless said.
struct PhRow {
  int mag = 3;
  int vid = 8;
  QString broj = "30001/13";
  QString art = "A";
  double kol = 1;
  double fakt = 0, zav = 0, r1 = 0, r2 = 0, prod = 0, danok = 0;
  qint64 tarifa = 1;
  qint64 partner = 3;
  qint64 patnik = 0;
  QDate datum{2013, 3, 10};
  QDate dospeva{2013, 4, 25};
};

class PhaseTest : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    for (const char* k : {"600001", "490001", "630001", "700001", "630002", "490002", "700002", "630003", "490003",
                          "700003", "41000", "45000", "51000"})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, 'Konto', -1)", {QString(k)});
    for (int u : {19, 20, 29, 30, 9999}) sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (?, 'Faza')", {u});
    setPhaseLevel(4);
  }
  static void setPhaseLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozSostojbaMat")] = level;
  }
  static void lock(int godina, int mesec) { sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (?, ?)", {godina, mesec}); }

  static void putPh(const PhRow& r) {
    using dx::Money;
    const int stavka =
        dx::scalar(dx::bazaFirma(),
                   "SELECT COUNT(*) FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ?",
                   {r.mag, r.vid, r.broj})
            .toInt() +
        1;
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, "
        "matPatnik, matArtikal, matKolicina, matFaktCena, matZavTros, matRabatIzn1, matRabatIzn2, matProdazna, "
        "matDanok, matTarifa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {r.mag, r.vid, r.broj, stavka, dx::value::dateToDb(r.datum), dx::value::dateToDb(r.dospeva), r.partner,
         r.patnik, r.art, r.kol, Money::fromDouble(r.fakt).toDb(), Money::fromDouble(r.zav).toDb(),
         Money::fromDouble(r.r1).toDb(), Money::fromDouble(r.r2).toDb(), Money::fromDouble(r.prod).toDb(),
         Money::fromDouble(r.danok).toDb(), r.tarifa});
  }
  // A journal line written straight into dNalog (the costs of the month).
  static void putCost(const QString& konto, QVariant patnik, double dolzi, double pobaruva = 0,
                      QDate datum = QDate(2013, 3, 5), const QString& vid = "K", qint64 broj = 1) {
    const int stavka = dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM dNalog").toInt() + 1;
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPatnik, nalDolzi, nalPobaruva) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {vid, broj, stavka, dx::value::dateToDb(datum), konto, patnik, dx::Money::fromDouble(dolzi).toDb(),
         dx::Money::fromDouble(pobaruva).toDb()});
  }
  // A phase column of the lines of a store, kind and article, one value a line in line order.
  static QStringList column(const char* col, int mag, int vid, const QString& art) {
    QSqlQuery q = dx::exec(dx::bazaFirma(),
                           QString("SELECT %1 FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matArtikal = ? "
                                   "ORDER BY matBrojDok, matStavka")
                               .arg(col),
                           {mag, vid, art});
    QStringList out;
    while (q.next()) out << QString::number(dx::Money::fromDb(q.value(0)).toDouble(), 'f', 4);
    return out;
  }

  static dx::posting::PhasePeriod march() { return {2013, 3}; }
};

}  // namespace posting_test
