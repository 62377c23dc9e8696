#pragma once
// A company with two outlets and its own partner record; journal lines of
// the outlet sales posting written straight into dNalog.
#include <QDate>

#include "../finance/finance_fixture.h"
#include "common/core/money.h"
#include "common/core/value.h"

namespace retail_test {

class HospitalityTest : public finance_test::FinanceTest {
 protected:
  void SetUp() override {
    FinanceTest::SetUp();
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (20, 'Kafule Centar'), (21, 'Kafule Most')");
    sql("UPDATE dDobkup SET dobIme1 = 'Ugostitel DOO', dobMesto = 'Skopje', dobDanBroj = '4030999123456' "
        "WHERE dobKluc = 1");
  }
  struct Line {
    const char* vid;
    qint64 broj;
    QDate datum;
    const char* konto;
    qint64 patnik;
    const char* dokument;
    double dolzi;
    double kategorija = 0;  // nalDevDolzi
    double pobaruva = 0;
  };
  // Each line under its own line number of its journal.
  void journal(std::initializer_list<Line> lines) {
    for (const Line& l : lines)
      sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPatnik, nalDokument, nalDolzi, "
          "nalDevDolzi, nalPobaruva) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {l.vid, l.broj, ++stavka_, dx::value::dateToDb(l.datum), l.konto, l.patnik, l.dokument,
           dx::Money::fromDouble(l.dolzi).toDb(), dx::Money::fromDouble(l.kategorija).toDb(),
           dx::Money::fromDouble(l.pobaruva).toDb()});
  }
  // The worked example of the book: outlet 20, before March and in it.
  void marchOfOutlet20() {
    journal({
        {"SF", 201, QDate(2013, 2, 10), "10096", 20, "9", 10000, 2},
        {"SF", 201, QDate(2013, 2, 10), "10096", 20, "9", 6000, 1},
        {"F", 3, QDate(2013, 2, 11), "12000", 20, "3", 2000, 2},
        {"SF", 15, QDate(2013, 3, 5), "10096", 20, "15", 1200, 2},
        {"SF", 15, QDate(2013, 3, 5), "10096", 20, "15", 800, 1},
        {"F", 16, QDate(2013, 3, 5), "12000", 20, "16", 500, 2},
        // The outlet's purchase the same day: other accounts, another kind.
        {"PR", 40, QDate(2013, 3, 5), "6600", 20, "K-1", 900},
        {"PR", 40, QDate(2013, 3, 5), "2200", 20, "K-1", 0, 0, 900},
        {"SF", 17, QDate(2013, 3, 6), "10096", 20, "17", 300, 1},
    });
  }
  static dx::Money m(double v) { return dx::Money::fromDouble(v); }

 private:
  int stavka_ = 0;
};

}  // namespace retail_test
