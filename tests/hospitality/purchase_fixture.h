#pragma once
// A company with the accounts, partners and business units the outlet
// purchases name; the lines of a purchase written as its window saves them
// (one dMater row per line, the head repeated), its cost rows, and the
// journal read back one line a text:
// "<account> D|C<amount> p<partner> u<unit> <description>".
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "hospitality/core/purchase.h"
#include "materials/core/receipt.h"
#include "testenv.h"

namespace purchase_test {

// A stored line: tariff, quantity, the purchase price net of VAT, the VAT
// per unit, dependent costs and customs per unit, currency price; the
// article and the date when they matter.
struct Line {
  int tarifa = 1;
  double kol = 10;
  double fakt = 0, danok = 0, zav = 0, rabat = 0, dev = 0;
  QString artikal = {};
  QDate datum = {};
};

struct Cost {
  double iznos = 0, danok = 0;
  int vid = 1;
};

class PurchaseTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    QStringList accounts = {"22000", "24904", "40002", "99018", "99518", "99005", "99505", "76904", "46903",
                            "35100", "35101", "35102", "40510", "40511", "40512", "35700", "35701", "35702"};
    for (int d = 0; d <= 9; ++d) accounts << "3100" + QString::number(d) << "1300" + QString::number(d);
    for (const QString& k : accounts)
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, "Konto " + k});
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (200, 'Dobavuvac'), (300, 'Prevoznik')");
    for (int u : {20, 21, 22, 24, 30})
      sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (?, ?)", {u, "Objekt " + QString::number(u)});
    setLevel(4);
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

  // The head of a purchase as the window shows it: dated 5 March 2013, due
  // 4 April, supplier 200, journal kind "UGO".
  static dx::hospitality::PurchaseHead head(int vidDok = 5, const QString& broj = "00001/13", int magacin = 20) {
    dx::hospitality::PurchaseHead h;
    h.magacin = magacin;
    h.vidDok = vidDok;
    h.brojDok = broj;
    h.vidNalog = "UGO";
    h.datum = QDate(2013, 3, 5);
    h.dospeva = QDate(2013, 4, 4);
    h.orgDokum = "F-77";
    h.partner = 200;
    h.imePartner = "Dobavuvac";
    return h;
  }

  // The lines as the window saves them, numbered from 1.
  static void put(const dx::hospitality::PurchaseHead& h, const std::vector<Line>& lines) {
    using dx::Money;
    int stavka = 0;
    for (const Line& l : lines) {
      dx::materials::MaterLine m;
      m.matMagacin = h.magacin;
      m.matVidDok = h.vidDok;
      m.matBrojDok = h.brojDok;
      m.matStavka = ++stavka;
      m.matDatum = l.datum.isValid() ? l.datum : h.datum;
      m.matDospeva = h.dospeva;
      m.matPartner = h.partner;
      m.matVidNalog = h.vidNalog;
      m.matBrojNalog = dx::hospitality::outletJournalNumber(h.magacin, h.brojDok);
      m.matOrgDatum = h.datum;
      m.matOrgDokum = h.orgDokum;
      m.matArtikal = l.artikal.isEmpty() ? "A" + QString::number(stavka) : l.artikal;
      m.matEdm = "kom";
      m.matKolicina = l.kol;
      m.matGrupa = 1;
      m.matFaktCena = Money::fromDouble(l.fakt);
      m.matZavTros = Money::fromDouble(l.zav);
      m.matDanok = Money::fromDouble(l.danok);
      m.matTarifa = l.tarifa;
      m.matProcent = l.tarifa == 2 ? 5 : 18;
      m.matRabatIzn = Money::fromDouble(l.rabat);
      m.matDeviza = "MKD";
      m.matDevCena = Money::fromDouble(l.dev);
      m.matPatnik = 0;
      m.matProfCentar = " ";
      const QStringList cols = dx::materials::materColumns();
      QStringList marks;
      for (int i = 0; i < cols.size(); ++i) marks << "?";
      sql(QString("INSERT INTO dMater (%1) VALUES (%2)").arg(cols.join(", "), marks.join(", ")),
          dx::materials::materValues(m));
    }
  }

  static void putCosts(const dx::hospitality::PurchaseHead& h, const std::vector<Cost>& costs) {
    using dx::Money;
    for (const Cost& c : costs)
      sql("INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsPartner, trsDokument, "
          "trsDatum, trsDospeva, trsIznos, trsDanok) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {h.magacin, h.vidDok, h.brojDok, c.vid, 300, "T-1", dx::value::dateToDb(QDate(2013, 3, 2)),
           dx::value::dateToDb(QDate(2013, 3, 20)), Money::fromDouble(c.iznos).toDb(),
           Money::fromDouble(c.danok).toDb()});
  }

  static void clearAll() {
    for (const char* t : {"dMater", "dTrosoci", "dNalog"}) sql(QString("DELETE FROM ") + t);
  }

  static QString amountText(dx::Money a) {
    return a.raw() % dx::Money::kScale == 0 ? QString::number(a.wholeDenars()) : QString::number(a.toDouble(), 'f', 4);
  }

  // The journal's lines in their order: "<account> D|C<amount> p<partner> u<unit> <description>",
  // the side being the one that is not 0 (D when both are).
  static QStringList journal(const QString& vid, qint64 broj) {
    QSqlQuery q = dx::exec(dx::bazaFirma(),
                           "SELECT nalKonto, nalDolzi, nalPobaruva, nalPartner, nalPatnik, nalOpis, nalStavka "
                           "FROM dNalog WHERE nalVid = ? AND nalBroj = ? ORDER BY nalStavka",
                           {vid, broj});
    QStringList out;
    int expected = 0;
    while (q.next()) {
      EXPECT_EQ(q.value(6).toInt(), ++expected);
      const dx::Money d = dx::Money::fromDb(q.value(1)), c = dx::Money::fromDb(q.value(2));
      EXPECT_TRUE(d.isZero() || c.isZero());
      const bool debit = !d.isZero() || c.isZero();
      out << QString("%1 %2%3 p%4 u%5 %6")
                 .arg(q.value(0).toString(), debit ? "D" : "C", amountText(debit ? d : c), q.value(3).toString(),
                      q.value(4).toString(), q.value(5).toString())
                 .trimmed();
    }
    return out;
  }
};

}  // namespace purchase_test
