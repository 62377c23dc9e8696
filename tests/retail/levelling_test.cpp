// The price-levelling document: its numbers, the arithmetic of a line, the
// kind-81 row as written, the price list, and the checks of every save.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "materials/core/doc_maintenance.h"
#include "retail/core/levelling.h"

using namespace dx;
using namespace dx::retail;

namespace {

using LevellingTest = level_test::LevelTest;

TEST(LevellingNumbers, NextAfterTheGreatest) {
  EXPECT_EQ(nextLevellingNumber(std::nullopt), "0001/81");
  EXPECT_EQ(nextLevellingNumber(0), "0001/81");
  EXPECT_EQ(nextLevellingNumber(41), "0042/81");
  EXPECT_EQ(nextLevellingNumber(9999), "10000/81");
  EXPECT_EQ(levellingJournalNumber("0007/81"), 7);
  EXPECT_EQ(levellingJournalNumber("12"), 12);
}

TEST(LevellingNumbers, TypedCommaIsTheDecimalPoint) {
  struct Case {
    const char* text;
    std::optional<double> v;
  } cases[] = {{"12,5", 12.5},      {"0,005", 0.005}, {",5", 0.5},         {"1.5", 1.5},  {"-3,25", -3.25},
               {"1,234.50", 1234.5}, {"141", 141.0},  {"1,2,3", std::nullopt}, {"abc", std::nullopt},
               {"", std::nullopt},   {"12,5a", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(levellingNumber(c.text), c.v) << c.text;
}

TEST(LevellingNumbers, VatOfTheDifference) {
  auto m = [](double d) { return dx::Money::fromDouble(d); };
  EXPECT_EQ(differenceVat(m(118.0), m(141.6), 18), m(3.6));
  EXPECT_EQ(differenceVat(m(52.5), m(47.25), 5), m(-0.25));
  EXPECT_EQ(differenceVat(m(100.0), m(100.0), 18), m(0));
  EXPECT_EQ(differenceVat(m(100.0), m(110.0), 0), m(0));
}

TEST_F(LevellingTest, ProposalFollowsTheGreatestNumberInTextOrder) {
  EXPECT_EQ(proposeLevellingNumber(db(), 10).value, "0001/81");
  stored(10, "0041/81", 1, "A1", 1, 1, 2, 0, 1);
  stored(10, "0009/81", 1, "A1", 1, 1, 2, 0, 1);
  stored(10, "0500/21", 1, "A1", 1, 1, 2, 0, 1, QDate(2024, 3, 15), 21);  // another kind
  EXPECT_EQ(proposeLevellingNumber(db(), 10).value, "0042/81");
  // "12" is greater than "0041/81" as text.
  stored(10, "12", 1, "A1", 1, 1, 2, 0, 1);
  EXPECT_EQ(proposeLevellingNumber(db(), 10).value, "0013/81");
  EXPECT_EQ(proposeLevellingNumber(db(), 11).value, "0013/81");  // one sequence over every shop
  // Past 9999 the text order has no successor: the highest value's.
  stored(11, "9999/81", 1, "A1", 1, 1, 2, 0, 1);
  EXPECT_EQ(proposeLevellingNumber(db(), 10).value, "10000/81");
  stored(11, "10000/81", 1, "A1", 1, 1, 2, 0, 1);
  EXPECT_EQ(proposeLevellingNumber(db(), 10).value, "10001/81");
}

class LevellingSaveTest : public LevellingTest {
 protected:
  std::shared_ptr<LevellingRules> rules = std::make_shared<LevellingRules>(LevellingRules{rights(4), "NIVEL", false});
  doc::Document doc{levellingDocumentDef(rules)};

  void start(const QString& broj = "0007/81", int mag = 10) {
    ASSERT_TRUE(doc.load(db(), levellingKey(mag, broj)));
    if (doc.lineCount() == 0) doc.startNew(levellingHead({mag, broj, QDate(2024, 3, 15)}));
  }
  Result add(const QString& art, double kol, double stara, double nova, int tarifa = 1, double procent = 18) {
    doc::Line l = doc.blankLine();
    setLevellingLine(l, {art, "kom", kol, 7, tarifa, procent, Money::fromDouble(stara), Money::fromDouble(nova)});
    doc.addLine(l);
    const Result r = doc.save(db());
    if (!r) doc.revert();
    return r;
  }
};

TEST_F(LevellingSaveTest, RowHoldsEveryColumnOfTheLevelling) {
  start();
  ASSERT_TRUE(add("A1", 10, 118.0, 141.6));
  const QStringList row = dxtest::rows(
      db(),
      "SELECT matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, matPatnik, "
      "matVidNalog, matBrojNalog, matOrgDatum, matOrgDokum, matZabeleska, matArtikal, matEdm, matKolicina, "
      "matPaketi, matGrupa, matFaktCena, matZavTros, matProdazna, matDanok, matTarifa, matProcent, matRabatIzn, "
      "matRabatProc, matDeviza, matDevCena, matDevKurs, matProfCentar, matRabatIzn1, matRabatProc1 FROM dMater");
  ASSERT_EQ(row.size(), 1);
  EXPECT_EQ(row[0],
            "10|81|0007/81|1|2024-03-15|2024-03-15|1|0|NIVEL|7|2024-03-15|0007/81| |A1|kom|10|0|7|1180000|0|1416000|"
            "36000|1|18|0|0|MKD|0|0| |0|0");
  EXPECT_EQ(doc.total("vkupno"), Money::fromDouble(236));
}

// The change window rewrites a levelling's partner, due date or source
// document on every line while the model holds it: the next line is refused
// and the model shows the head as it now stands, under which the line goes
// in; the document never holds two heads.
TEST_F(LevellingSaveTest, AHeadChangedElsewhereRefusesTheNextLine) {
  sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Dobavuvac 5')");
  RightsRow all = rights(4);
  all.levels.fill(4);
  const QDate d(2024, 3, 15);
  struct Case {
    const char* what;
    materials::HeadChange change;
  };
  const Case cases[] = {
      {"partner", {5, d, d, d, "0007/81"}},
      {"due date", {5, d, d.addDays(30), d, "0007/81"}},
      {"source document", {5, d, d.addDays(30), d, "F-9"}},
  };
  start();
  ASSERT_TRUE(add("A1", 1, 118.0, 141.6));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(changeDocument(anotherStation(), all, materials::kReceiptRights, {10, 81, "0007/81"}, c.change, {}));
    const qint64 before = count("dMater");
    const Result r = add("B2", 1, 52.5, 47.25, 2, 5);
    EXPECT_TRUE(r.refusedBecause(doc::DocRefusal::DocumentChanged));
    EXPECT_EQ(count("dMater"), before);
    EXPECT_EQ(doc.head("matOrgDokum").toString(), c.change.orgDokum);
    ASSERT_TRUE(add("B2", 1, 52.5, 47.25, 2, 5));
    EXPECT_EQ(dxtest::rows(db(), "SELECT DISTINCT matPartner, matDospeva, matOrgDokum FROM dMater").size(), 1);
  }
}

TEST_F(LevellingSaveTest, ReductionAndEqualPrices) {
  start();
  ASSERT_TRUE(add("B2", 4, 52.5, 47.25, 2, 5));
  ASSERT_TRUE(add("A1", 3, 100, 100));
  EXPECT_EQ(scalar("SELECT matDanok FROM dMater WHERE matArtikal = 'B2'").toLongLong(), -2500);
  EXPECT_EQ(scalar("SELECT matDanok FROM dMater WHERE matArtikal = 'A1'").toLongLong(), 0);
  EXPECT_EQ(doc.total("vkupno"), Money::fromDouble(-21));
}

TEST_F(LevellingSaveTest, PriceListOnlyWhenTicked) {
  start();
  ASSERT_TRUE(add("A1", 1, 118.0, 141.6));
  EXPECT_EQ(price("A1"), Money::fromDouble(118));
  rules->cenovnik = true;
  ASSERT_TRUE(add("b2", 1, 52.5, 47.25, 2, 5));  // codes compare without regard to case
  EXPECT_EQ(price("B2"), Money::fromDouble(47.25));
  // A change writes the changed price; a delete restores nothing.
  doc::Line l = doc.line(0);
  l.set("matProdazna", Money::fromDouble(49).toDb());
  doc.setLine(0, l);
  ASSERT_TRUE(doc.save(db()));
  EXPECT_EQ(price("B2"), Money::fromDouble(49));
  doc.removeLine(doc.findLine(2));
  ASSERT_TRUE(doc.save(db()));
  EXPECT_EQ(price("B2"), Money::fromDouble(49));
  EXPECT_EQ(price("A1"), Money::fromDouble(118));
}

TEST_F(LevellingSaveTest, PriceListFailsWithTheLine) {
  start();
  rules->cenovnik = true;
  dxtest::refuseWrites(db(), "noprice", "UPDATE", "dArtikal", "1 = 1", "cenovnikot e zaklucen");
  EXPECT_FALSE(add("A1", 1, 118.0, 141.6));
  dxtest::allowWrites(db(), "noprice", "dArtikal");
  EXPECT_EQ(count("dMater"), 0);
  EXPECT_EQ(price("A1"), Money::fromDouble(118));
}

TEST_F(LevellingSaveTest, EverySaveIsGuarded) {
  stored(10, "0007/81", 1, "A1", 1, 118, 141.6, 3.6, 1);
  struct Case {
    const char* name;
    int level;
    std::function<void(LevellingSaveTest&)> setUp;
    std::function<void(doc::Document&)> change;
    LevellingRefusal why;
  };
  auto addLine = [this](doc::Document& d) {
    doc::Line l = d.blankLine();
    setLevellingLine(l, {"B2", "kom", 1, 7, 2, 5, Money::fromDouble(52.5), Money::fromDouble(50)});
    d.addLine(l);
  };
  auto changeLine = [](doc::Document& d) { d.setValue(0, "matKolicina", 5.0); };
  auto removeLine = [](doc::Document& d) { d.removeLine(0); };
  auto none = [](LevellingSaveTest&) {};
  const Case cases[] = {
      {"add at 1", 1, none, addLine, LevellingRefusal::NoRight},
      {"change at 2", 2, none, changeLine, LevellingRefusal::NoRight},
      {"delete at 3", 3, none, removeLine, LevellingRefusal::NoRight},
      {"locked add", 4, [](LevellingSaveTest& t) { t.lock(2024, 3); }, addLine, LevellingRefusal::Locked},
      {"posted", 4,
       [](LevellingSaveTest& t) {
         t.sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDatum) VALUES ('NIVEL', 7, 1, '66300', ?)",
               {value::dateToDb(QDate(2024, 3, 15))});
       },
       removeLine, LevellingRefusal::Posted},
      {"tiny quantity", 4, none,
       [](doc::Document& d) {
         doc::Line l = d.blankLine();
         setLevellingLine(l, {"B2", "kom", 0.00004, 7, 2, 5, Money::fromDouble(52.5), Money::fromDouble(50)});
         d.addLine(l);
       },
       LevellingRefusal::BadValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM dZabrana");
    sql("DELETE FROM dNalog");
    c.setUp(*this);
    rules->rights = rights(c.level);
    doc::Document d(levellingDocumentDef(rules));
    ASSERT_TRUE(d.load(db(), levellingKey(10, "0007/81")));
    c.change(d);
    const Result r = d.save(db());
    EXPECT_TRUE(r.refusedBecause(c.why)) << r.message().toStdString();
    EXPECT_EQ(dxtest::rows(db(), "SELECT matStavka, matArtikal, matKolicina FROM dMater"), QStringList{"1|A1|1"});
  }
}

TEST_F(LevellingSaveTest, UnknownArticleIsRefused) {
  start();
  EXPECT_FALSE(add("ZZ", 1, 10, 12));
  EXPECT_EQ(count("dMater"), 0);
}

}  // namespace
