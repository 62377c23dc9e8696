#pragma once
// A company with shops (10) and outlets (20, 21, 22, 23), the kinds of a
// shop's documents, articles with their three sale price lists, and a
// helper that writes stock lines with every price column.
#include "../materials/materials_fixture.h"

namespace shopbooks_test {

class ShopBooksTest : public materials_test::MaterialsTest {
 protected:
  void SetUp() override {
    MaterialsTest::SetUp();
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (10, 'Prodavnica 10'), (20, 'Kafe 20'), (21, 'Kafe 21'), "
        "(22, 'Kafe 22'), (23, 'Kafe 23')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis) VALUES (5, 'Priem kafe'), (21, 'Priemnica'), (31, 'Storno'), "
        "(35, 'Prenos +'), (41, 'Faktura'), (51, 'Smetki'), (61, 'Povratnica'), (65, 'Prenos -'), "
        "(81, 'Nivelacija'), (95, 'Dnevni izv.'), (96, 'Karticki')");
    // Price lists 1, 2 and 3 of every article.
    sql("UPDATE dArtikal SET artProdCena1 = ?, artProdCena2 = ?, artProdCena3 = ?",
        {money(50).toDb(), money(60.125).toDb(), money(70).toDb()});
  }
  struct L {
    int magacin;
    int vid;
    QString broj;
    QString art;
    double kol;
    double fakt = 0;  // matFaktCena
    double prod = 0;  // matProdazna
    QDate datum = QDate(2013, 3, 5);
    double tros = 0, carina = 0, danok = 0;
    qint64 partner = 5;
    qint64 grupa = 10;
    QString org = {};  // matOrgDokum
  };
  void add(const L& l) {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
        "matEdm, matKolicina, matFaktCena, matZavTros, matRabatIzn, matDanok, matProdazna, matGrupa, matOrgDokum) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 'kom', ?, ?, ?, ?, ?, ?, ?, ?)",
        {l.magacin, l.vid, l.broj, ++stavka_, dx::value::dateToDb(l.datum), l.partner, l.art, l.kol,
         money(l.fakt).toDb(), money(l.tros).toDb(), money(l.carina).toDb(), money(l.danok).toDb(),
         money(l.prod).toDb(), l.grupa, l.org.isEmpty() ? l.broj : l.org});
  }
  static void setShopLevel(const char* field, int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex(field)] = level;
  }
  int stavka_ = 0;
};

}  // namespace shopbooks_test
