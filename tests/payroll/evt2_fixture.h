#pragma once
// Pays and work entries of one year for the record card: final and
// unfinished pays, entries of every kind group and of kinds in none.
#include "common/core/money.h"
#include "pay_fixture.h"

namespace evt2fix {

inline dx::Money d(double v) { return dx::Money::fromDouble(v); }

inline void pay(int godina, int mesec, int broj, qint64 dosie, int del, bool konecna, double rz, double mt,
                double bod, const QString& ime = "Ana", const QString& prezime = "Antova") {
  payfix::exec("INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaDelEdinica, plaKonecna, "
               "plaBodoviRZ, plaBodoviMT, plaVrednostBod, plaIme, plaPrezime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {godina, mesec, broj, dosie, del, konecna ? -1 : 0, rz, mt, d(bod).toDb(), ime, prezime});
}

inline void work(int godina, int mesec, qint64 dosie, int kind, int hours, double amount) {
  payfix::exec("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               {godina, mesec, dosie, kind, hours, d(amount).toDb()});
}

// Three employees of 2013: Ana (3) with final pays in January and March
// (moved to unit 2 in March) and an unfinished one in February, Boris (5)
// with an unfinished pay only, Cane (9) in unit 2; work of several kinds.
inline void fill() {
  payfix::addEmployee({3, "Ana", "Antova", "120", 100, 0});
  payfix::addEmployee({5, "Boris", "Borov", "120", 100, 0});
  payfix::addEmployee({9, "Cane", "Canev", "120", 100, 0});
  payfix::exec("UPDATE dKadrova SET kadMaticBroj = '0101980450012' WHERE kadKluc = 3");
  pay(2013, 1, 1, 3, 1, true, 100, 10, 50);
  pay(2013, 2, 1, 3, 1, false, 999, 0, 99);  // unfinished: no points on the card
  pay(2013, 3, 1, 3, 2, true, 120, 0, 60);   // moved to unit 2
  pay(2013, 1, 1, 5, 1, false, 80, 0, 40, "Boris", "Borov");  // no final pay at all
  pay(2013, 1, 1, 9, 2, true, 90, 0, 45, "Cane", "Canev");
  pay(2012, 1, 1, 3, 1, true, 1, 1, 1);  // another year
  work(2013, 1, 3, 1, 160, 16000);
  work(2013, 2, 3, 1, 150, 15000);
  work(2013, 2, 3, 41, 10, 700);
  work(2013, 3, 3, 79, 0, 2500);
  work(2013, 3, 3, 91, 0, 99999);
  work(2013, 1, 9, 3, 20, 2400);
  work(2012, 1, 3, 1, 1, 1);
}

}  // namespace evt2fix
