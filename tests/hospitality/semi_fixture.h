#pragma once
// A company whose outlet 22 ("Kafule") makes two semi-products: P1 "Sos"
// from K1 (1 a unit) and K2 (2 a unit), variant 1, and P2 "Testo" of
// variant 2 from K3 (1 a unit) and K1 (1 a unit).  Received into outlet 22
// on 5 March 2013: K1 10 at 10 with dependent costs 1 and customs 2 a unit
// (which a component's cost leaves out), K2 20 at 2.5, K3 5 at 0 (no
// average: its price is asked).  The semi-product's rows read back one a
// text.
#include <deque>

#include "hospitality/core/semi_product.h"
#include "purchase_fixture.h"

namespace semi_fixture {

using namespace dx;
using namespace dx::hospitality;

inline const QDate kSemiDate(2013, 3, 10);

class SemiTest : public purchase_test::PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    sql("DELETE FROM dDanok");
    sql("INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'DDV 18', 18), (2, 'DDV 5', 5)");
    sql("DELETE FROM dDelObj WHERE delKluc IN (20, 22)");
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (20, 'Restoran'), (22, 'Kafule')");
    article("P1", "Sos", 1, 7, "kg");
    article("P2", "Testo", 2, 8, "kg");
    for (const char* k : {"K1", "K2", "K3"}) article(k, QString("Surovina ") + k, 1, 1, "kom");
    recipe("P1", 1, {{"K1", 1}, {"K2", 2}});
    recipe("P2", 2, {{"K3", 1}, {"K1", 1}});
    setSemiLevel(4);
    put(head(5, "20001/13", 22), {{.tarifa = 1, .kol = 10, .fakt = 10, .zav = 1, .rabat = 2, .artikal = "K1"},
                                  {.tarifa = 1, .kol = 20, .fakt = 2.5, .artikal = "K2"},
                                  {.tarifa = 1, .kol = 5, .fakt = 0, .artikal = "K3"}});
  }

  static void setSemiLevel(int level) {
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[rightsFieldIndex(kSemiRights.field)] = level;
  }
  static void article(const QString& code, const QString& name, int tarifa, int grupa, const QString& edm) {
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa) VALUES (?, ?, ?, ?, ?, ?)",
        {code, name, name, edm, grupa, tarifa});
  }
  static void recipe(const QString& product, int variant, const std::vector<std::pair<QString, double>>& lines) {
    int n = 0;
    for (const auto& [s, q] : lines)
      sql("INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, norKolicina) "
          "VALUES (?, ?, ?, 'standard', ?, ?)",
          {product, variant, ++n, s, q});
  }

  static SemiHead semiHead(const QString& broj = "20001/13", int store = 22) { return {store, broj, kSemiDate}; }
  static SemiLine semiLine(const QString& art, double kol, int variant, Money nabavna) {
    SemiLine l;
    l.artikal = art;
    l.edm = "kg";
    l.kolicina = kol;
    l.grupa = 7;
    l.tarifa = 1;
    l.procent = 18;
    l.variant = variant;
    l.nabavna = nabavna;
    return l;
  }

  // The price question answered from `answers` in turn (nullopt: Cancel),
  // the components asked recorded.
  AskPrice answering(std::deque<std::optional<QString>> answers) {
    answers_ = std::move(answers);
    asked.clear();
    return [this](const QString& code) -> std::optional<QString> {
      asked << code;
      if (answers_.empty()) return std::nullopt;
      std::optional<QString> a = answers_.front();
      answers_.pop_front();
      return a;
    };
  }
  ResultOf<production::Explosion> expand(const QString& art, int variant, double kol,
                                         std::deque<std::optional<QString>> answers = {}) {
    return expandSemiRecipe(bazaFirma(), 22, art, variant, kol, kSemiDate, answering(std::move(answers)));
  }
  // Expanded and saved as the window does; the expansion must run through.
  ResultOf<SavedSemiLine> saveLine(const QString& art, int variant, double kol,
                                   std::deque<std::optional<QString>> answers = {}, bool newDocument = false,
                                   const QString& broj = "20001/13") {
    const ResultOf<production::Explosion> e = expand(art, variant, kol, std::move(answers));
    EXPECT_TRUE(e.isOk()) << e.message().toStdString();
    const Money unit = e.value.unitPrice.value_or(Money());
    return saveSemiProductLine(bazaFirma(), firma().DozvoliKorisnik, semiHead(broj), semiLine(art, kol, variant, unit),
                               e.value, newDocument, {}, QDate(2026, 5, 1));
  }

  // "<kind>/<line> <article> q<quantity> c<cost> l<matDevCena> p<matPaketi> v<variant>", by kind and line.
  static QStringList semiRows(const QString& broj = "20001/13") {
    QSqlQuery q = exec(bazaFirma(),
                       "SELECT matVidDok, matStavka, matArtikal, matKolicina, matFaktCena, matDevCena, matPaketi, "
                       "matRabatProc FROM dMater WHERE matMagacin = 22 AND matVidDok IN (4, 44) AND matBrojDok = ? "
                       "ORDER BY matVidDok, matStavka",
                       {broj});
    QStringList out;
    while (q.next())
      out << QString("%1/%2 %3 q%4 c%5 l%6 p%7 v%8")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                      QString::number(q.value(3).toDouble()), amountText(Money::fromDb(q.value(4))),
                      amountText(Money::fromDb(q.value(5))), q.value(6).toString(),
                      QString::number(q.value(7).toDouble()));
    return out;
  }

  QStringList asked;

 private:
  std::deque<std::optional<QString>> answers_;
};

}  // namespace semi_fixture
