#pragma once
// The code-list fixture with the article catalogue: rights on the code lists
// and on the price lists, and rows of articles, groups, tariffs and partners.
#include "codelists_fixture.h"
#include "common/core/money.h"

namespace articles_test {

class ArticlesTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    setRights(4, 4);
  }

  static void setRights(int sifrarnici, int cenovnik) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozSifrarnici")] = sifrarnici;
    r.levels[dx::rightsFieldIndex("dozCenovnik")] = cenovnik;
  }
  static qlonglong money(double denars) { return dx::Money::fromDouble(denars).raw(); }
  static void addArticle(const QString& key, const QString& opis, int grupa = 1, int tarifa = 1,
                         double cena1 = 0, double cena2 = 0, double cena3 = 0) {
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artTarifa, artGrupa, artEdm, artBarKod, artNabavna, "
        "artProdCena1, artProdCena2, artProdCena3, artGravilent) VALUES (?, ?, ?, ?, ?, 'kom', ?, ?, ?, ?, ?, 'G')",
        {key, opis, opis, tarifa, grupa, key, money(cena1 / 2), money(cena1), money(cena2), money(cena3)});
  }
  static void addGroup(int key, const QString& name) {
    sql("INSERT INTO dGrupa (gruKluc, gruOpis) VALUES (?, ?)", {key, name});
  }
  static void addTariff(int key, const QString& name, double rate, double local = 0) {
    sql("INSERT INTO dDanok (danKluc, danOpis, danProcent, danProcLokal) VALUES (?, ?, ?, ?)", {key, name, rate, local});
  }
  static void addPartner(int key, const QString& name) {
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (?, ?)", {key, name});
  }

  // Moves the focus into a box as the user does, and lets the handlers run.
  static void enter(QWidget* box) {
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  static void enter(dx::codelist::EntryWindow* w, const QString& column) { enter(w->textBox(column)); }
};

}  // namespace articles_test
