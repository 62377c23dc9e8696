#pragma once
// A company with the code lists of the review of payments: kinds,
// descriptions, municipalities, taxpayers (one of unit 99, one of a
// municipality that has no row), the accounts of the posting and its units.
#include <QDate>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/value.h"
#include "common/core/session.h"
#include "othertax/core/review.h"
#include "othertax/core/taxpayers.h"
#include "testenv.h"

namespace reviewfix {

inline void sql(const QString& s, const QVariantList& v = {}) {
  QSqlQuery q = dx::exec(dx::bazaFirma(), s, v);
  ASSERT_FALSE(q.lastError().isValid()) << s.toStdString() << ": " << q.lastError().text().toStdString();
}

inline void pay(const QString& zaSto, const QString& obv, const QDate& d, int vid, double neto, double p15,
                double p18 = 0, double p24 = 0, double osl = 0, const QString& opis = "Isplata") {
  using dx::Money;
  sql("INSERT INTO pdIsplata (pdZaSto, pdObvrznik, pdDatum, pdVid, pdDokument, pdOpis, pdNeto, pdPers15, pdPers18, "
      "pdPers24, pdOslobod) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {zaSto, obv, dx::value::dateToDb(d), vid, "Dog-" + obv, opis, Money::fromDouble(neto).toDb(),
       Money::fromDouble(p15).toDb(), Money::fromDouble(p18).toDb(), Money::fromDouble(p24).toDb(),
       Money::fromDouble(osl).toDb()});
}

inline void taxpayer(const QString& key, const QString& ime, const QString& prezime, const QString& embg, int unit,
                     int opstina, const QString& tekovna, int banka = 5) {
  sql("INSERT INTO PDobvrznik (pdObvKluc, PDobvIme, PDobvPrezime, PDobvEMBG, pdobvBanka, PDobvTekovna, "
      "pdObvOpstina, pdObvDelEdinica) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {key, ime, prezime, embg, banka, tekovna, opstina, unit});
}

inline void codeLists() {
  sql("INSERT INTO PDvidIsplata (PDvidKluc, PDvidOpis, PDvidSifra30, pdVidUplata, pdVidPrihodna) VALUES "
      "(1, 'Plata', '101', '84012300001', '711111'), (8, 'Dogovor za delo', '930', '84012312345', '714112'), "
      "(9, 'Avtorski honorar', '931', '84012354321', '714113')");
  sql("INSERT INTO PDZaSto (pdStoSifra, PDStoOpis, PDStoVid) VALUES ('DD', 'Dogovor za delo', 8), "
      "('AH', 'Avtorski honorar', 9), ('PLATA', 'Plata', 1), ('ZAKUP1', 'Zakup na prostor', 8), "
      "('DIV', 'Dividenda', 8)");
  sql("INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (5, 'Centar'), (185, 'Kisela Voda')");
  taxpayer("1", "Ana", "Petrova", "1234567890123", 0, 5, "210000000012345");
  taxpayer("2", "Marko", "Markov", "2345678901234", 3, 185, "300000000054321", 7);
  taxpayer("3", "Iva", "Ivanova", "3456789012345", 99, 5, "300000000011111");
  taxpayer("4", "Bez", "Opstina", "4567890123456", 1, 77, "300000000022222");
}

inline void accounts() {
  for (const char* k : {"44901", "24011", "23501", "44261", "27103", "26907", "44900", "27102", "27302", "41400",
                        "25300", "23503", "41402", "95100", "26302", "26905", "24700", "44131", "24904", "26906",
                        "76904", "46903"})
    sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)",
        {QString(k), QString("Konto %1 so mnogu dolg opis koj se secenuva na cetirieset znaci").arg(k)});
  sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'Edinica 1'), (3, 'Edinica 3')");
  // The payer is the company's payroll data; partner 1 still holds what
  // the new company gave it, which no paper or file takes.
  sql("DELETE FROM dDobkup WHERE dobKluc = 1");
  sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobAdresa, dobMesto, dobEmail, dobBanka, dobZiro, dobDanBroj) VALUES "
      "(1, 'pekara', 'Ulica na partnerot', 'Tetovo', 'partner@primer.mk', 5, '300000000011112', '4030000000002')");
  sql("DELETE FROM dFirma");
  sql("INSERT INTO dFirma (firKluc, firEDB, firTelefon, firPotpisnik, firSvojstvo, firAdresa, firMesto, firEmail, "
      "firBanka1, firZiroSmetka1) VALUES ('Proba DOO', '4030000000001', '02 123 456', 'Ana Direktor', 'Upravitel', "
      "'Ulica 1', 'Skopje', 'proba@proba.mk', 7, '300000000099999')");
}

class ReviewTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    rights.open = rights.hasRow = true;
    setLevel(4);
    codeLists();
    accounts();
  }
  void setLevel(int level) { rights.levels[dx::rightsFieldIndex(dx::othertax::kRightsField)] = level; }
  static dx::othertax::ReviewFilter filter(const QString& opis = {}, qint64 vid = 0, qint64 obv = 0,
                                           QDate od = QDate(2013, 5, 1), QDate doo = QDate(2013, 5, 31)) {
    dx::othertax::ReviewFilter f;
    f.opis = opis;
    f.vid = vid;
    f.obvrznik = obv;
    f.od = od;
    f.doo = doo;
    return f;
  }
  static dx::othertax::LastSearch search(const dx::othertax::ReviewFilter& f) {
    dx::ResultOf<dx::othertax::LastSearch> s = dx::othertax::runSearch(dx::bazaFirma(), f);
    EXPECT_TRUE(s.isOk()) << s.message().toStdString();
    return s.value;
  }
  dx::RightsRow rights;
};

}  // namespace reviewfix
