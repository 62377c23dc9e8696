#pragma once
// Calculated pay rows written as they stand, for the windows that read a
// pay: the slips, the summary by unit and the tax by municipality.
#include <QString>
#include <map>

#include "pay_fixture.h"

namespace slipfix {

using namespace dx;
using payfix::exec;

// One dPlata row: the key and any amount columns (in denars).
struct PayRow {
  int godina = 2013, mesec = 3, broj = 1;
  qint64 vraboten = 0;
  QString ime, prezime;
  qint64 delEdinica = 1;
  QString opstina = "120";
  std::map<QString, double> amounts;  // column -> denars ("plaNetoPlata" -> 100.5)
  qint64 casNeto = 0, casBoled = 0;
};

inline void addPayRow(const PayRow& r) {
  QString cols = "plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaIme, plaPrezime, plaDelEdinica, plaOpstina, "
                 "plaCasNeto, plaCasBoled, plaBodoviRZ, plaBodoviMT, plaVrednostBod";
  QString marks = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 100, 5, 1000000";
  QVariantList v{r.godina, r.mesec, r.broj, r.vraboten, r.ime, r.prezime, r.delEdinica, r.opstina, r.casNeto, r.casBoled};
  for (const auto& [c, d] : r.amounts) {
    cols += ", " + c;
    marks += ", ?";
    v << Money::fromDouble(d).toDb();
  }
  exec("INSERT INTO dPlata (" + cols + ") VALUES (" + marks + ")", v);
}

// One dPridones row.
inline void addTaxRow(qint64 vraboten, int code, double iznos, int opstina = 120, int broj = 1, int mesec = 3,
                      double procent = 0) {
  exec("INSERT INTO dPridones (priGodina, priMesec, priPlataBroj, priVraboten, priDelEdinica, priOpstina, "
       "priPridones, priIznos, priProcent) VALUES (2013, ?, ?, ?, 1, ?, ?, ?, ?)",
       {mesec, broj, vraboten, opstina, code, Money::fromDouble(iznos).toDb(), procent});
}

inline void addMonth(int godina, int mesec, int broj, int casovi, double doplataZdravstvo = 0) {
  exec("INSERT INTO dMesec (mesGodina, mesMesec, mesBroj, mesCasovi, mesDoplataZdravstvo) VALUES (?, ?, ?, ?, ?)",
       {godina, mesec, broj, casovi, Money::fromDouble(doplataZdravstvo).toDb()});
}

}  // namespace slipfix
