#pragma once
// A company with the accounts and partners the shop postings name, the
// lines of a shop document written as the receipt window saves them (one
// dMater row per line, the head repeated, journal kind "I" and number 1),
// its cost rows, and the journal read back one line a text:
// "<account> D|C<amount> p<partner> <description>".
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "materials/core/receipt.h"
#include "retail/core/shop_document.h"
#include "testenv.h"

namespace shoppost_test {

// A stored line: tariff and rate, quantity, the supplier's price net of
// VAT, the VAT per unit, dependent costs, customs per unit, sale price
// with VAT, currency price.
struct Line {
  int tarifa = 1;
  double procent = 18;
  double kol = 10;
  double fakt = 0, danok = 0, zav = 0, rabat = 0, prod = 0, dev = 0;
};

struct Cost {
  qint64 partner = 300;
  double iznos = 0, danok = 0;
  QString dok = "T-1";
  int vid = 1;
};

class ShopPostTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    QStringList accounts = {"66000", "66900", "22000", "22100", "24904", "99018",
                            "99518", "99005", "99505", "76904", "46903"};
    for (int d = 0; d <= 9; ++d) accounts << "6630" + QString::number(d);
    for (int t = 0; t <= 12; ++t) accounts << "6640" + QString::number(t) << "1300" + QString::number(t);
    for (const QString& k : accounts)
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, "Konto " + k});
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (200, 'Dobavuvac'), (1000, 'Carina'), (300, 'Prevoznik')");
    setLevel(2);
  }

  static void setLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozPriemProd")] = level;
  }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static qint64 count(const QString& table) {
    return dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM " + table).toLongLong();
  }

  // The head of a shop document as the window shows it: store 10, dated
  // 5 March 2013, due 4 April, supplier 200.
  static dx::retail::ShopHead head(int vidDok = 21, const QString& broj = "0012/21", int magacin = 10) {
    dx::retail::ShopHead h;
    h.magacin = magacin;
    h.vidDok = vidDok;
    h.brojDok = broj;
    h.vidNalog = vidDok == 2 ? "UP" : vidDok == 61 ? "PP" : "PR";
    h.datum = QDate(2013, 3, 5);
    h.dospeva = QDate(2013, 4, 4);
    h.orgDokum = "F-77";
    h.partner = 200;
    h.imePartner = "Dobavuvac";
    h.deviza = vidDok == 2 ? "EUR" : "MKD";
    return h;
  }

  // The lines as the window saves them, numbered from 1.
  static void put(const dx::retail::ShopHead& h, const std::vector<Line>& lines) {
    using dx::Money;
    int stavka = 0;
    for (const Line& l : lines) {
      dx::materials::MaterLine m;
      m.matMagacin = h.magacin;
      m.matVidDok = h.vidDok;
      m.matBrojDok = h.brojDok;
      m.matStavka = ++stavka;
      m.matDatum = h.datum;
      m.matDospeva = h.dospeva;
      m.matPartner = h.partner;
      m.matVidNalog = "I";
      m.matBrojNalog = 1;
      m.matOrgDatum = h.datum;
      m.matOrgDokum = h.orgDokum;
      m.matArtikal = "A" + QString::number(stavka);
      m.matEdm = "kom";
      m.matKolicina = l.kol;
      m.matGrupa = 1;
      m.matFaktCena = Money::fromDouble(l.fakt);
      m.matZavTros = Money::fromDouble(l.zav);
      m.matProdazna = Money::fromDouble(l.prod);
      m.matDanok = Money::fromDouble(l.danok);
      m.matTarifa = l.tarifa;
      m.matProcent = l.procent;
      m.matRabatIzn = Money::fromDouble(l.rabat);
      m.matDeviza = h.vidDok == 2 ? h.deviza : "MKD";
      m.matDevCena = Money::fromDouble(l.dev);
      m.matDevKurs = h.vidDok == 2 ? 61.5 : 0;
      m.matPatnik = 0;
      m.matProfCentar = " ";
      const QStringList cols = dx::materials::materColumns();
      QStringList marks;
      for (int i = 0; i < cols.size(); ++i) marks << "?";
      sql(QString("INSERT INTO dMater (%1) VALUES (%2)").arg(cols.join(", "), marks.join(", ")),
          dx::materials::materValues(m));
    }
  }

  static void putCosts(const dx::retail::ShopHead& h, const std::vector<Cost>& costs) {
    using dx::Money;
    for (const Cost& c : costs)
      sql("INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsPartner, trsDokument, "
          "trsDatum, trsDospeva, trsIznos, trsDanok) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {h.magacin, h.vidDok, h.brojDok, c.vid, c.partner, c.dok, dx::value::dateToDb(QDate(2013, 3, 2)),
           dx::value::dateToDb(QDate(2013, 3, 20)), Money::fromDouble(c.iznos).toDb(),
           Money::fromDouble(c.danok).toDb()});
  }

  static void clearAll() {
    for (const char* t : {"dMater", "dTrosoci", "dNalog"}) sql(QString("DELETE FROM ") + t);
  }

  static QString amountText(dx::Money a) {
    return a.raw() % dx::Money::kScale == 0 ? QString::number(a.wholeDenars()) : QString::number(a.toDouble(), 'f', 4);
  }

  // The journal's lines in their order: "<account> D|C<amount> p<partner> <description>",
  // the side being the one that is not 0 (D when both are).
  static QStringList journal(const QString& vid, qint64 broj) {
    QSqlQuery q = dx::exec(dx::bazaFirma(),
                           "SELECT nalKonto, nalDolzi, nalPobaruva, nalPartner, nalOpis, nalStavka FROM dNalog "
                           "WHERE nalVid = ? AND nalBroj = ? ORDER BY nalStavka",
                           {vid, broj});
    QStringList out;
    int expected = 0;
    while (q.next()) {
      EXPECT_EQ(q.value(5).toInt(), ++expected);
      const dx::Money d = dx::Money::fromDb(q.value(1)), c = dx::Money::fromDb(q.value(2));
      EXPECT_TRUE(d.isZero() || c.isZero());
      const bool debit = !d.isZero() || c.isZero();
      out << QString("%1 %2%3 p%4 %5")
                 .arg(q.value(0).toString(), debit ? "D" : "C", amountText(debit ? d : c), q.value(3).toString(),
                      q.value(4).toString())
                 .trimmed();
    }
    return out;
  }
};

}  // namespace shoppost_test
