// The semi-products of an outlet: the number, the component cost with the
// price asked where there is no average, the recipe's expansion and its
// limits, the rows a line writes and the delete of a line with its
// components, the rights and the period lock; the two notes' parameters.
#include "access/core/locks.h"
#include "common/core/numbering.h"
#include "hospitality/core/semi_product_prints.h"
#include "semi_fixture.h"

namespace {

using namespace semi_fixture;
using dx::materials::StockPrice;
using dx::production::ExplosionStop;

constexpr const char* kYear26 = "26";

TEST_F(SemiTest, NumbersTakeTheOutletDigitACounterOfItsSemiProductsAndTheClocksYear) {
  const QDate today(2026, 5, 1);
  // The outlet's purchase (kind 5) does not count.
  EXPECT_EQ(numbering::proposeOutletSemiProductNumber(bazaFirma(), 22, today).value, QString("20001/") + kYear26);
  EXPECT_EQ(numbering::proposeOutletSemiProductNumber(bazaFirma(), 20, today).value, QString("00001/") + kYear26);
  put(head(4, "20017/25", 22), {{.artikal = "P1"}});
  EXPECT_EQ(numbering::proposeOutletSemiProductNumber(bazaFirma(), 22, today).value, QString("20018/") + kYear26);
}

TEST_F(SemiTest, AComponentCostsItsAverageAtPriceAloneAndAsksWithoutOne) {
  struct Row {
    int kind;
    double kol, fakt, zav, rabat;
    QDate datum;
  };
  const QDate on = kSemiDate, after = kSemiDate.addDays(1);
  const struct {
    const char* name;
    std::vector<Row> rows;
    double stock;
    double price;  // the average; 0 where there is none
    bool average;
  } cases[] = {
      // Receipt 10 at 100 + costs 5 + customs 2, issue 4 at 107: 1000 - 428 = 572 over 6.
      {"costs and customs left out", {{5, 10, 100, 5, 2, on}, {45, 4, 107, 0, 0, on}}, 6, 95.3333, true},
      {"a day later does not count", {{5, 10, 100, 5, 2, on}, {45, 4, 107, 0, 0, on}, {5, 9, 1, 0, 0, after}}, 6,
       95.3333, true},
      {"kinds 80 and up skipped", {{5, 2, 50, 0, 0, on}, {81, 5, 9, 0, 0, on}, {90, 1, 9, 0, 0, on}}, 2, 50, true},
      {"issues only", {{45, 3, 20, 0, 0, on}}, -3, 0, false},
      {"no lines", {}, 0, 0, false},
      {"received at price 0", {{5, 5, 0, 4, 1, on}}, 5, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM dMater WHERE matArtikal = 'T'");
    int n = 0;
    for (const Row& r : c.rows)
      put(head(r.kind, "T" + QString::number(++n), 22),
          {{.kol = r.kol, .fakt = r.fakt, .zav = r.zav, .rabat = r.rabat, .artikal = "T", .datum = r.datum}});
    const ResultOf<StockPrice> p = componentAverage(bazaFirma(), 22, "T", kSemiDate);
    ASSERT_TRUE(p.isOk());
    EXPECT_DOUBLE_EQ(p.value.kolicina, c.stock);
    EXPECT_EQ(hasAverage(p.value), c.average);
    if (c.average) EXPECT_EQ(p.value.cena, Money::fromDouble(c.price));
  }

  // The answer typed into the price question.
  const struct {
    std::optional<QString> typed;
    PriceAnswer answer;
    double price;
  } answers[] = {{std::nullopt, PriceAnswer::Refused, 0}, {"", PriceAnswer::AskAgain, 0},
                 {"abc", PriceAnswer::AskAgain, 0},        {"-1", PriceAnswer::AskAgain, 0},
                 {"12,5", PriceAnswer::Taken, 12.5},       {" 3.25 ", PriceAnswer::Taken, 3.25},
                 {"0", PriceAnswer::Taken, 0}};
  for (const auto& a : answers) {
    SCOPED_TRACE(a.typed.value_or("(cancel)").toStdString());
    const AskedPrice got = askedComponentPrice(a.typed);
    EXPECT_EQ(got.answer, a.answer);
    EXPECT_EQ(got.price, Money::fromDouble(a.price));
  }

  // K3 has stock 5 without value: asked until a number comes; Cancel refuses.
  ResultOf<production::ComponentCost> k =
      semiComponentCost(bazaFirma(), 22, "K3", kSemiDate, answering({"abc", "7,5"}));
  ASSERT_TRUE(k.isOk());
  EXPECT_EQ(k.value.cena, Money::fromDouble(7.5));
  EXPECT_DOUBLE_EQ(k.value.stock, 5);
  EXPECT_EQ(asked, (QStringList{"K3", "K3"}));
  k = semiComponentCost(bazaFirma(), 22, "K3", kSemiDate, answering({std::nullopt}));
  EXPECT_TRUE(k.refusedBecause(SemiRefusal::PriceNotGiven));
  EXPECT_EQ(k.message(), QString(kMsgPriceNotGiven) + "K3");
  // K1 has an average (10, its costs and customs aside): nothing asked.
  k = semiComponentCost(bazaFirma(), 22, "K1", kSemiDate, answering({}));
  EXPECT_EQ(k.value.cena, Money::fromDouble(10));
  EXPECT_TRUE(asked.isEmpty());
}

TEST_F(SemiTest, TheExpansionCostsEachComponentAndStopsAtTheRefusals) {
  // 4 of P1: 4 x K1 at 10 and 8 x K2 at 2.50 = 60, 15 a unit.
  ResultOf<production::Explosion> e = expand("P1", 1, 4);
  ASSERT_TRUE(e.isOk());
  ASSERT_EQ(e.value.components.size(), 2u);
  EXPECT_DOUBLE_EQ(e.value.components[1].need, 8);
  EXPECT_EQ(e.value.components[1].cost, Money::fromDouble(2.5));
  EXPECT_EQ(e.value.total, Money::fromDouble(60));
  EXPECT_EQ(*e.value.unitPrice, Money::fromDouble(15));
  EXPECT_EQ(semiLineVat(semiLine("P1", 4, 1, *e.value.unitPrice)), Money::fromDouble(2.7));

  // A need equal to the stock passes; above it, R2 names the stock and the need.
  EXPECT_FALSE(expand("P1", 1, 10).value.stopped());
  e = expand("P1", 1, 10.5);
  EXPECT_EQ(e.value.stop, ExplosionStop::Shortage);
  EXPECT_EQ(e.value.title, "Nemate dovolno surovina na zaliha !!!");
  EXPECT_EQ(e.value.message,
            "Od komponentata/surovina: K1\nna zaliha vo magacin: 22\n imate uste samo: 10\na potrebni se: 10.5");

  // The price asked for K3 before its stock is tested; 0 is R3.
  e = expand("P2", 2, 2, {"0"});
  EXPECT_EQ(asked, QStringList{"K3"});
  EXPECT_EQ(e.value.stop, ExplosionStop::ZeroCost);
  EXPECT_EQ(e.value.title, "Pogresna nabavna cena");
  EXPECT_EQ(e.value.message,
            "Greska pri presmetka na nabavnata cena\nMolam proverete gi priemite i sostojbata vo magacin: 22");
  e = expand("P2", 2, 2, {std::nullopt});
  EXPECT_TRUE(e.refusedBecause(SemiRefusal::PriceNotGiven));

  // No recipe of that variant: the note, no components, nothing stopped.
  e = expand("P1", 2, 4);
  EXPECT_EQ(e.value.stop, ExplosionStop::NoBill);
  EXPECT_EQ(e.value.message, "Nemate vneseno takov normativ za toj artikal !!!");
  EXPECT_FALSE(e.value.stopped());

  // 50 components expand; a 51st is R1 before it is costed.
  std::vector<std::pair<QString, double>> many(51, {"K2", 0.01});
  recipe("P1", 5, many);
  many.pop_back();
  recipe("P1", 4, many);
  e = expand("P1", 4, 1);
  EXPECT_EQ(e.value.stop, ExplosionStop::None);
  EXPECT_EQ(e.value.components.size(), 50u);
  e = expand("P1", 5, 1);
  EXPECT_EQ(e.value.stop, ExplosionStop::TooMany);
  EXPECT_EQ(e.value.components.size(), 50u);
  EXPECT_EQ(e.value.message, "Vo 1 normativ ne e dozvoleno poveke od 50 komponenti/surovini !!!");
  EXPECT_EQ(e.value.title, "Prekin poradi pregolem broj na komponenti/surovini");
}

TEST_F(SemiTest, ALineWritesItsProductAndComponentRowsAndItsDeleteTakesThemTogether) {
  ResultOf<SavedSemiLine> s = saveLine("P1", 1, 4);
  ASSERT_TRUE(s.isOk()) << s.message().toStdString();
  EXPECT_EQ(s.value.iznos, Money::fromDouble(60));
  // Line 2 of P2: K3 asked (3), K1 at 10 of the 6 left: 2 x 3 + 2 x 10 = 26, 13 a unit.
  s = saveLine("P2", 2, 2, {"3"});
  ASSERT_TRUE(s.isOk()) << s.message().toStdString();
  EXPECT_EQ(semiRows(), (QStringList{"4/1 P1 q4 c15 l0 p44 v1", "4/2 P2 q2 c13 l0 p44 v2", "44/1 K1 q4 c10 l1 p4 v1",
                                     "44/2 K2 q8 c2.5000 l1 p4 v1", "44/3 K3 q2 c3 l2 p4 v2",
                                     "44/4 K1 q2 c10 l2 p4 v2"}));
  // The columns the semi-product's rows share: the outlet as partner, the
  // product's unit, group, tariff, rate and VAT on every row, no journal.
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT matPartner, matVidNalog, matBrojNalog, matEdm, matGrupa, matTarifa, matProcent, matDanok, "
                     "matOrgDokum, matDeviza, matDatum FROM dMater WHERE matBrojDok = '20001/13' AND matVidDok IN "
                     "(4, 44) AND matStavka IN (1, 2) ORDER BY matVidDok, matStavka");
  QStringList cols;
  while (q.next())
    cols << QString("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11")
                .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toString(), QString::number(q.value(6).toDouble()),
                     amountText(Money::fromDb(q.value(7))), q.value(8).toString(), q.value(9).toString(),
                     value::date(value::dateFromDb(q.value(10))));
  EXPECT_EQ(cols, (QStringList{"22| |20001|kg|7|1|18|2.7000| |MKD|10-03-2013", "22| |20001|kg|7|1|18|2.3400| |MKD|10-03-2013",
                               "22| |20001|kg|7|1|18|2.7000| |MKD|10-03-2013",
                               "22| |20001|kg|7|1|18|2.7000| |MKD|10-03-2013"}));

  // Another document numbers its components from 1 again.
  ASSERT_TRUE(saveLine("P1", 1, 1, {}, false, "20002/13").isOk());
  EXPECT_EQ(semiRows("20002/13"), (QStringList{"4/1 P1 q1 c15 l0 p44 v1", "44/1 K1 q1 c10 l1 p4 v1",
                                               "44/2 K2 q2 c2.5000 l1 p4 v1"}));
  // A number opened as new that is in use since: refused with the next one.
  s = saveLine("P1", 1, 1, {}, true, "20002/13");
  EXPECT_TRUE(s.refusedBecause(SemiRefusal::NumberTaken));
  EXPECT_EQ(s.value.nextNumber, "20003/26");

  // Deleting line 1 takes its product row and the components naming it only;
  // the total is that of what is left.
  const QStringList before = semiRows();
  ResultOf<int> left = deleteSemiProductLine(bazaFirma(), firma().DozvoliKorisnik, semiHead(), 1);
  ASSERT_TRUE(left.isOk()) << left.message().toStdString();
  EXPECT_EQ(left.value, 2);
  EXPECT_EQ(semiRows(), (QStringList{before[1], before[4], before[5]}));
  const ResultOf<SemiDocInfo> info = semiProductInfo(bazaFirma(), 22, "20001/13");
  EXPECT_EQ(info.value.total, Money::fromDouble(26));
  EXPECT_EQ(info.value.highestLine, 2);
  EXPECT_TRUE(deleteSemiProductLine(bazaFirma(), firma().DozvoliKorisnik, semiHead(), 1)
                  .refusedBecause(SemiRefusal::NotFound));

  // A product used since keeps its line whole.
  put(head(45, "20001/13", 22), {{.kol = 2, .fakt = 13, .artikal = "P2"}});
  left = deleteSemiProductLine(bazaFirma(), firma().DozvoliKorisnik, semiHead(), 2);
  EXPECT_TRUE(left.refusedBecause(SemiRefusal::NoStock)) << left.message().toStdString();
  EXPECT_EQ(semiRows(), (QStringList{before[1], before[4], before[5]}));
}

TEST_F(SemiTest, TheSaveExpandsAgainOnTheStoredRowsAndRefusesWhole) {
  const auto refusedWith = [&](const char* name, const std::function<void()>& meanwhile, SemiRefusal why,
                               const QString& text) {
    SCOPED_TRACE(name);
    const ResultOf<production::Explosion> e = expand("P1", 1, 4);
    ASSERT_TRUE(e.isOk());
    meanwhile();
    const qint64 rows = count("dMater");
    const ResultOf<SavedSemiLine> s =
        saveSemiProductLine(bazaFirma(), firma().DozvoliKorisnik, semiHead(),
                            semiLine("P1", 4, 1, *e.value.unitPrice), e.value, false, {}, QDate(2026, 5, 1));
    EXPECT_TRUE(s.refusedBecause(why)) << s.message().toStdString();
    if (!text.isEmpty()) EXPECT_EQ(s.message(), text);
    EXPECT_EQ(count("dMater"), rows);
  };
  // K1 issued elsewhere since the expansion: 4 needed, 3 left.
  refusedWith("stock gone", [] { put(head(45, "X1", 22), {{.kol = 7, .fakt = 10, .artikal = "K1"}}); },
              SemiRefusal::Stopped,
              "Od komponentata/surovina: K1\nna zaliha vo magacin: 22\n imate uste samo: 3\na potrebni se: 4");
  sql("DELETE FROM dMater WHERE matBrojDok = 'X1'");
  const auto addK2 = [] {
    sql("INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, norKolicina) "
        "VALUES ('P1', 1, 3, 'standard', 'K2', 1)");
  };
  refusedWith("recipe changed", addK2, SemiRefusal::Stopped, kMsgRecipeChanged);
  sql("DELETE FROM dNormativi WHERE norGotovProizvod = 'P1' AND norStavka = 3");
  // (The code check's own text.)
  refusedWith("article gone", [] { sql("DELETE FROM dArtikal WHERE artKluc = 'K2'"); }, SemiRefusal::Missing, {});
}

TEST_F(SemiTest, RightsAndThePeriodLockGuardEveryWrite) {
  ASSERT_TRUE(saveLine("P1", 1, 1).isOk());
  const struct {
    const char* name;
    int level;
    bool locked;
    bool deleting;
    SemiRefusal why;
    QString text;
  } cases[] = {
      {"view only", 1, false, false, SemiRefusal::NoRight, kSemiRights.msgAdd},
      {"enter, not delete", 3, false, true, SemiRefusal::NoRight, kSemiRights.msgDelete},
      {"a locked month saved", 4, true, false, SemiRefusal::Locked, access::kMsgPeriodLocked},
      {"a locked month deleted", 4, true, true, SemiRefusal::Locked, access::kMsgPeriodLocked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setSemiLevel(c.level);
    if (c.locked) sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
    const QStringList before = semiRows();
    const Result r = c.deleting ? Result(deleteSemiProductLine(bazaFirma(), firma().DozvoliKorisnik, semiHead(), 1))
                                : Result(saveLine("P1", 1, 1));
    EXPECT_TRUE(r.refusedBecause(c.why)) << r.message().toStdString();
    EXPECT_EQ(r.message(), c.text);
    EXPECT_EQ(semiRows(), before);
    sql("DELETE FROM dZabrana");
  }
  setSemiLevel(2);
  EXPECT_TRUE(saveLine("P1", 1, 1).isOk());
}

TEST_F(SemiTest, TheNotesNameTheOutletAndSelectTheirSide) {
  const report::Launch products = semiProductLaunch(SemiNote::Products, 22, "Kafule", "20001/26");
  const report::Launch components = semiProductLaunch(SemiNote::Components, 22, "Kafule", "20001/26");
  const auto param = [](const report::Launch& l) {
    QStringList out;
    for (const report::Param& p : *l.naslov) out << p.column + "=" + p.value.toString();
    return out;
  };
  EXPECT_EQ(param(products), (QStringList{"Broj1=22", "Broj2=44", "Broj3=22", "Broj4=4", "Broj5=4", "Broj6=22",
                                          "Tekst2=Kafule", "Tekst3=Kafule", "Tekst7=20001/26"}));
  EXPECT_EQ(param(components)[4], "Broj5=44");
  EXPECT_EQ(products.formula, "{Dmater.matMagacin} = {Naslov.Broj3} and {Dmater.matVidDok} = {Naslov.Broj4} and "
                              "{Dmater.matBrojDok} = {Naslov.Tekst7}");
  EXPECT_EQ(components.formula, "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
                                "{Dmater.matBrojDok} = {Naslov.Tekst7}");
  EXPECT_EQ(products.sortFields[0], "+{Dmater.matStavka}");
  EXPECT_EQ(products.templateFile, kTemplatePoluProizvod);
}

}  // namespace
