#pragma once
// A company with a few employees, two business units, the rates of two
// municipalities and the kinds of work: the ground of the pay's tests.
#include <QSqlQuery>
#include <QVariantList>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "payroll/core/employee.h"
#include "payroll/core/pay.h"
#include "testenv.h"

namespace payfix {

using namespace dx;

inline void exec(const QString& sql, const QVariantList& v = {}) {
  QSqlQuery q(bazaFirma());
  ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
  for (int i = 0; i < v.size(); ++i) q.bindValue(i, v[i]);
  ASSERT_TRUE(q.exec()) << sql.toStdString() << " " << q.lastError().text().toStdString();
}

inline qint64 count(const QString& sql, const QVariantList& v = {}) {
  return scalar(bazaFirma(), sql, v).toLongLong();
}

inline void setLevel(int level) {
  RightsRow& r = firma().DozvoliKorisnik;
  r.open = r.hasRow = true;
  r.levels[rightsFieldIndex(payroll::kRightsField)] = level;
}

struct Emp {
  qint64 kluc;
  QString ime, prezime, ptt;
  double bodRZ, bodMT;
  QString tekStedna = "300000001";
  int rabOdnos = 1;
  int delEdinica = 1;
  int hrana = 0, prevoz = 0, mleko = 0;
  bool sindikat = false;
};

inline void addEmployee(const Emp& e) {
  exec("INSERT INTO dKadrova (kadKluc, kadIme, kadPrezime, kadPtt, kadBodRZ, kadBodMT, kadTekStedna, kadRabOdnos, "
       "kadDelEdinica, kadHrana, kadPrevoz, kadMleko, kadSindikat, kadProfCentar, kadRbrSpisok, kadNacinIsplata, "
       "kadBanka) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'PC1', 1, 1, 5)",
       {e.kluc, e.ime, e.prezime, e.ptt, e.bodRZ, e.bodMT, e.tekStedna, e.rabOdnos, e.delEdinica, e.hrana, e.prevoz,
        e.mleko, e.sindikat ? 1 : 0});
}

// Rates of a municipality: code -> per cent.
inline void addRates(int opstina, const std::vector<std::pair<int, double>>& rates) {
  for (const auto& [code, pct] : rates)
    exec("INSERT INTO dOpstinPrid (oprOpstina, oprPridones, oprProcent, oprBanka, oprZiroSka, oprUplatnaSka, "
         "oprPrihSifra, oprBudzet) VALUES (?, ?, ?, 7, ?, 'U1', 'P1', 'B1')",
         {opstina, code, pct, QString("Z%1").arg(code)});
}

// The rates of the tests' calculations: 18 + 7.3 + 1.2 + 0.5 = 27 % from
// the gross, 10 % personal tax; a code 90 and 50 that receive nothing.
inline const std::vector<std::pair<int, double>> kRates = {{1, 18}, {2, 7.3}, {3, 1.2}, {4, 0.5}, {31, 0}, {32, 0},
                                                           {33, 0}, {34, 0},  {50, 0},  {90, 0},  {91, 10}};

class PayTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "plata"));
    setLevel(4);
    exec("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (1, 'Direkcija', 120)");
    exec("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (2, 'Prodavnica', 130)");
    addRates(120, kRates);
    addRates(130, {{1, 20}});
  }
};

}  // namespace payfix
