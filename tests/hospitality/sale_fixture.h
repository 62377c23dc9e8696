#pragma once
// A company with outlet 22's ingredients in stock and the recipes of a dish
// (1005: S1, S2 and S3, whose recipe quantity is 0) and a drink (2010: one
// ingredient of a 15-character code), the sale's accounts and buyer 500,
// the lines of a sale saved as its window saves them, and the rows of a
// sale's number read back one a text.
#include "hospitality/core/sale.h"
#include "purchase_fixture.h"

namespace sale_fixture {

using namespace dx;
using namespace dx::hospitality;
using dx::hospitality::PurchaseHead;

class SaleTest : public purchase_test::PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    QStringList accounts = {"10096", "12000", "44210", "44222", "71000"};
    for (int t = 1; t <= 10; ++t) accounts << "7400" + QString::number(t) << "2300" + QString::number(t);
    for (const QString& k : accounts)
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, "Konto " + k});
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (500, 'Gostin')");
    sql("DELETE FROM dDanok");
    sql("INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'DDV 18', 18), (2, 'DDV 5', 5), (3, 'DDV 0', 0)");
    // The dish and the drink sold, and their ingredients (S3 of tariff 2, S4 of 3).
    article("1005", "Supa", 1, 5, 120, 118, 100);
    article("2010", "Pivo", 1, 6, 90, 80, 70);
    article("S1", "Brasno", 1, 1);
    article("S2", "Meso", 1, 1);
    article("S3", "Zelencuk", 2, 2);
    article("S4", "Sol", 3, 3);
    article("123456789012345", "Dolg kod", 1, 1);
    recipe("1005", 1, {{"S1", 0.2}, {"S2", 1.5}, {"S3", 0}});
    recipe("1005", 2, {{"S4", 1}});
    recipe("2010", 1, {{"123456789012345", 1}});
    setSaleLevel(4);
    // Stock of the ingredients in outlet 22: S1 5 at 10, S2 10 at 3.5, S3 4 at 2.
    const PurchaseHead p = head(5, "20001/13", 22);
    put(p, {{.tarifa = 1, .kol = 5, .fakt = 10, .artikal = "S1"},
            {.tarifa = 1, .kol = 10, .fakt = 3.5, .artikal = "S2"},
            {.tarifa = 2, .kol = 4, .fakt = 2, .artikal = "S3"},
            {.tarifa = 1, .kol = 3, .fakt = 5, .artikal = "123456789012345"}});
  }

  static void setSaleLevel(int level) {
    RightsRow& r = firma().DozvoliKorisnik;
    r.levels[rightsFieldIndex(kSaleRightsField)] = level;
  }
  static void article(const QString& code, const QString& name, int tarifa, int grupa, double c1 = 0, double c2 = 0,
                      double c3 = 0) {
    sql("INSERT INTO dArtikal (artKluc, artOpis, artEdm, artGrupa, artTarifa, artProdCena1, artProdCena2, "
        "artProdCena3) VALUES (?, ?, 'por', ?, ?, ?, ?, ?)",
        {code, name, grupa, tarifa, Money::fromDouble(c1).toDb(), Money::fromDouble(c2).toDb(),
         Money::fromDouble(c3).toDb()});
  }
  static void recipe(const QString& product, int variant, const std::vector<std::pair<QString, double>>& lines) {
    int n = 0;
    for (const auto& [s, q] : lines)
      sql("INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, norKolicina) "
          "VALUES (?, ?, ?, 'standard', ?, ?)",
          {product, variant, ++n, s, q});
  }

  static SaleHead saleHead(int kind = 47, const QString& broj = "20001/47", int store = 22) {
    SaleHead h;
    h.magacin = store;
    h.vidDok = kind;
    h.brojDok = broj;
    h.vidNalog = "SM";
    h.datum = QDate(2013, 3, 10);
    h.dospeva = QDate(2013, 3, 10);
    h.orgDatum = QDate(2013, 3, 10);
    h.partner = 500;
    h.imePartner = "Gostin";
    return h;
  }

  // The rows of the sale's number: "<kind>/<line> <article> q<quantity> c<cost> p<price> d<vat> t<tariff> r<rate>"
  static QStringList rows(const QString& broj = "20001/47") {
    QSqlQuery q = exec(bazaFirma(),
                       "SELECT matVidDok, matStavka, matArtikal, matKolicina, matFaktCena, matProdazna, matDanok, "
                       "matTarifa, matProcent, matPartner, matBrojNalog FROM dMater WHERE matBrojDok = ? "
                       "ORDER BY matVidDok, matStavka",
                       {broj});
    QStringList out;
    while (q.next())
      out << QString("%1/%2 %3 q%4 c%5 p%6 d%7 t%8 r%9 b%10 n%11")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                      QString::number(q.value(3).toDouble()), amountText(Money::fromDb(q.value(4))),
                      amountText(Money::fromDb(q.value(5))), amountText(Money::fromDb(q.value(6))),
                      q.value(7).toString(), QString::number(q.value(8).toDouble()), q.value(9).toString(),
                      q.value(10).toString());
    return out;
  }

  static ResultOf<SavedSaleLine> save(const SaleHead& h, const QString& art, double kol, double cena,
                                      SaleLineOptions o = {}) {
    return saveSaleLine(bazaFirma(), firma().DozvoliKorisnik, h, {art, kol, Money::fromDouble(cena)}, o);
  }
};

}  // namespace sale_fixture
