#pragma once
// A calculated pay of March 2013 (pay 1) over two business units, written
// straight into the pay tables, with the chart of both kinds of company,
// partner 1 and the journal's units: the ground of the monthly return's
// tests.
//
//   employee  unit now  pay row unit  net        sick     exemption  koef  kind
//   1         1         1             20000.40   0        7269       3     regular
//   2         1         1             15000.00   1000.20  7269       5     exempt from tax (2)
//   3         1 (moved) 2             5000.00    0        5000       0     regular
//   4         2         2             0          0        7269       7     regular
#include <QString>

#include "common/core/money.h"
#include "pay_fixture.h"

namespace pddmpfix {

using namespace dx;
using payfix::exec;

inline QVariant m(double v) { return Money::fromDouble(v).toDb(); }

inline void payRow(qint64 emp, int unit, double neto, double boled, double oslob, int nacin = 1, int broj = 1) {
  exec("INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaDelEdinica, plaNetoPlata, "
       "plaBoleduvanje, plaOsloboduvanje, plaNacinIsplata, plaIme, plaPrezime) VALUES (2013, 3, ?, ?, ?, ?, ?, ?, ?, "
       "?, ?)",
       {broj, emp, unit, m(neto), m(boled), m(oslob), nacin, QString("Ime%1").arg(emp), QString("Prezime%1").arg(emp)});
}

inline void contribution(qint64 emp, int unit, int code, double iznos, int opstina = 120,
                         const QString& prihSifra = "722112") {
  exec("INSERT INTO dPridones (priGodina, priMesec, priPlataBroj, priVraboten, priDelEdinica, priOpstina, "
       "priPridones, priIznos, priBanka, priZiroSka, priUplatSka, priPrihSifra, priBudzet) "
       "VALUES (2013, 3, 1, ?, ?, ?, ?, ?, 7, ?, '840012345678901', ?, '0000')",
       {emp, unit, opstina, code, m(iznos), QString("100000000%1").arg(code), prihSifra});
}

inline void work(qint64 emp, int unit, int kind, int hours) {
  exec("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos, vidDelEdinica) "
       "VALUES (2013, 3, ?, ?, ?, 0, ?)",
       {emp, kind, hours, unit});
}

// Moves the whole pay into another month and year.
inline void movePay(int godina, int mesec) {
  exec("UPDATE dPlata SET plaGodina = ?, plaMesec = ?", {godina, mesec});
  exec("UPDATE dPridones SET priGodina = ?, priMesec = ?", {godina, mesec});
  exec("UPDATE dMesec SET mesGodina = ?, mesMesec = ?", {godina, mesec});
  exec("UPDATE dVidRabota SET vidGodina = ?, vidMesec = ?", {godina, mesec});
}

inline void addAccounts() {
  for (const char* k : {"24010", "23400", "23401", "23402", "23403", "23404", "24000", "42100", "42101", "42102",
                        "28110", "28300", "28400", "28410", "28420", "28491", "28010", "46011", "46025", "46030",
                        "76904", "46903"})
    exec("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {QString(k), QString("Konto ") + k});
  exec("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'Edinica 1'), (2, 'Edinica 2')");
}

class PddmpTest : public payfix::PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    SetUpData();
  }

 public:
  static void SetUpData() {
    payfix::addEmployee({1, "Ana", "Antova", "120", 100, 0});
    payfix::addEmployee({2, "Boris", "Borisov", "130", 100, 0, "300000002", 2});
    payfix::addEmployee({3, "Vera", "Veleva", "120", 100, 0, "300000003", 1, 1});
    payfix::addEmployee({4, "Goce", "Gocev", "195", 100, 0, "300000004", 1, 2});
    exec("UPDATE dKadrova SET kadKoefSloz = 3 WHERE kadKluc = 1");
    exec("UPDATE dKadrova SET kadKoefSloz = 5 WHERE kadKluc = 2");
    exec("UPDATE dKadrova SET kadKoefSloz = 7 WHERE kadKluc = 4");
    exec("INSERT INTO dMesec (mesGodina, mesMesec, mesBroj, mesCasovi, mesMinPIO, mesOsloboduvanje) "
         "VALUES (2013, 3, 1, 168, ?, ?)",
         {m(30595), m(7269)});
    payRow(1, 1, 20000.40, 0, 7269);
    payRow(2, 1, 15000, 1000.20, 7269, 3);
    payRow(3, 2, 5000, 0, 5000);
    payRow(4, 2, 0, 0, 7269);
    // Contributions (1-3 the main ones, 4 occupational illness, 31-34 top-ups,
    // 51-54 and 73 the others) and taxes 91-93.
    contribution(1, 1, 1, 3000.50);
    contribution(2, 1, 1, 2500);
    contribution(3, 2, 1, 800);
    contribution(1, 1, 2, 1000.50);
    contribution(2, 1, 2, 1000);
    contribution(1, 1, 3, 300);
    contribution(1, 1, 4, 100);
    contribution(1, 1, 91, 1200.50);
    contribution(2, 1, 91, 800, 130);
    contribution(3, 2, 91, 300);
    contribution(1, 1, 92, 10);
    contribution(3, 2, 93, 5.50);
    contribution(3, 2, 31, 150.50);
    contribution(3, 2, 32, 50);
    contribution(3, 2, 33, 10);
    contribution(3, 2, 34, 5);
    contribution(1, 1, 53, 20);
    contribution(2, 1, 73, 30);
    contribution(1, 1, 54, 12.50);
    contribution(1, 1, 51, 6);
    // The Fund's compensation: a full month of kind 41 (employee 2) and 41
    // (employee 4), part of a month of 42, a full month in unit 3.
    work(2, 1, 41, 168);
    work(3, 2, 42, 100);
    work(4, 2, 41, 168);
    work(5, 3, 42, 168);
    work(1, 1, 31, 168);
  }
};

}  // namespace pddmpfix
