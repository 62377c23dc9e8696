#pragma once
// Calculated pay rows written straight into dPlata: the ground of the
// payment list's tests.
#include <QString>

#include "common/core/money.h"
#include "pay_fixture.h"

namespace paylistfix {

struct PayRow {
  qint64 vraboten;
  QString ime, prezime;
  qint64 delEdinica = 1;
  int nacin = 1;
  qint64 banka = 3;
  const char* neto = "0";
  const char* boleduvanje = "0";
  const char* zadrski = "0";
  const char* hrana = "0";
  const char* prevoz = "0";
  QString tekStedna = "300000001";
  QString opstina = "120";
  dx::payroll::PayKey key{2013, 5, 1};
};

inline QVariant money(const char* text) { return dx::Money::parse(text).value().toDb(); }

inline void addPayRow(const PayRow& r) {
  payfix::exec(
      "INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaIme, plaPrezime, plaDelEdinica, "
      "plaNacinIsplata, plaBanka, plaNetoPlata, plaBoleduvanje, plaZadrski, plaHrana, plaPrevoz, plaTekStedna, "
      "plaOpstina) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {r.key.godina, r.key.mesec, r.key.broj, r.vraboten, r.ime, r.prezime, r.delEdinica, r.nacin, r.banka,
       money(r.neto), money(r.boleduvanje), money(r.zadrski), money(r.hrana), money(r.prevoz), r.tekStedna,
       r.opstina});
}

// Six rows of May 2013, pay 1, over two units, three banks and the three
// methods, and one row each of another pay number and another month.
inline void addPay() {
  addPayRow({101, "Ana", "Petrovska", 1, 1, 3, "1000", "200", "150", "300", "100", "300000000001234"});
  addPayRow({102, "Boris", "ilievski", 1, 2, 3, "20000.45", "0", "0", "1500", "800", "300000000005678"});
  addPayRow({103, "Vesna", "Trajkovska-Petrovska", 2, 3, 5, "15000.55", "500.5", "1200", "0", "0", "4444"});
  addPayRow({104, "Goce", "Ilievski", 2, 1, 4, "18000", "0", "300", "1500", "0", "210000000000111"});
  addPayRow({105, "Dragan", "Angelov", 1, 1, 5, "12000", "0", "0", "1500", "800", "530000000002222"});
  addPayRow({106, "Elena", "Petrovska", 2, 1, 3, "9000", "0", "0", "0", "0", "300000000009999"});
  PayRow other{107, "Filip", "Other", 1, 1, 3, "5000"};
  other.key = {2013, 5, 2};
  addPayRow(other);
  PayRow april{108, "Goran", "April", 1, 1, 3, "7000"};
  april.key = {2013, 4, 1};
  addPayRow(april);
}

}  // namespace paylistfix
