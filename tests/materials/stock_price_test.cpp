// The moving-average purchase price and stock of an article in a store.
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "materials/core/article_card.h"
#include "materials/core/stock_price.h"
#include "materials_fixture.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

class StockPriceTest : public MaterialsTest {
 protected:
  StockPrice at(const QDate& d, AverageRule rule = {}, int store = 1, const QString& art = "A1") {
    const ResultOf<StockPrice> r = nabavnaCena(bazaFirma(), store, art, d, rule);
    EXPECT_TRUE(r.isOk()) << r.errorText().toStdString();
    return r.value;
  }
};

TEST_F(StockPriceTest, NoRowsGiveNothing) {
  const StockPrice p = at(QDate(2013, 3, 31));
  EXPECT_EQ(p.kolicina, 0);
  EXPECT_EQ(p.cena, Money());
}

// Receipt 10 at 100 + 5 costs, issue 4 at 105, receipt 6 at 125: the
// average follows each step; rows of another store, of kinds 80 and above
// and dated after the date do not count; rows dated on the date do.
TEST_F(StockPriceTest, AverageFollowsReceiptsAndIssues) {
  MaterLine r1 = line(1, "00001/13", 1, "A1", 10, 100, QDate(2013, 3, 1));
  r1.matZavTros = money(5);
  put(r1);
  EXPECT_EQ(at(QDate(2013, 3, 1)).cena, money(105));
  put(line(40, "00001/13", 1, "A1", 4, 105, QDate(2013, 3, 2)));
  StockPrice p = at(QDate(2013, 3, 2));
  EXPECT_DOUBLE_EQ(p.kolicina, 6);
  EXPECT_EQ(p.cena, money(105));
  put(line(1, "00002/13", 1, "A1", 6, 125, QDate(2013, 3, 3)));
  p = at(QDate(2013, 3, 3));
  EXPECT_DOUBLE_EQ(p.kolicina, 12);
  EXPECT_EQ(p.cena, money(115));

  MaterLine other = line(1, "00009/13", 1, "A1", 100, 1);
  other.matMagacin = 2;
  put(other);
  put(line(90, "00001/13", 1, "A1", 50, 1, QDate(2013, 3, 3)));
  put(line(1, "00003/13", 1, "A1", 100, 1, QDate(2013, 3, 4)));
  p = at(QDate(2013, 3, 3));
  EXPECT_DOUBLE_EQ(p.kolicina, 12);
  EXPECT_EQ(p.cena, money(115));
  // Without the date limit every row of the store counts.
  AverageRule all;
  all.upToDate = false;
  EXPECT_DOUBLE_EQ(at(QDate(2013, 3, 3), all).kolicina, 112);
}

// Without the date limit a line without a date counts too, walked before
// the dated ones on either engine: the last input price is the dated one's.
TEST_F(StockPriceTest, UndatedLinesWalkFirst) {
  put(line(1, "00001/13", 1, "A1", 10, 5, QDate(2013, 3, 1)));
  sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matArtikal, matKolicina, "
      "matFaktCena) VALUES (1, 1, '00002/13', 1, NULL, 'A1', 10, 70000)");
  AverageRule all;
  all.upToDate = false;
  for (const AverageRule& rule : {all, [&] {
         AverageRule r = all;
         r.fullOrder = true;
         return r;
       }()}) {
    const StockPrice p = at(QDate(2013, 3, 31), rule);
    EXPECT_DOUBLE_EQ(p.kolicina, 20);
    EXPECT_EQ(p.cena, money(6));
    EXPECT_EQ(p.posledna, money(5)) << "full order " << rule.fullOrder;
  }
}

// Customs per unit count for every receipt by default, only for imports
// under the switch of the windows that keep a discount there.
TEST_F(StockPriceTest, CustomsCountPerRule) {
  MaterLine r = line(1, "00001/13", 1, "A1", 10, 100);
  r.matRabatIzn = money(20);
  put(r);
  EXPECT_EQ(at(QDate(2013, 3, 31)).cena, money(120));
  AverageRule importsOnly;
  importsOnly.customsOnEveryReceipt = false;
  EXPECT_EQ(at(QDate(2013, 3, 31), importsOnly).cena, money(100));
  MaterLine u = line(2, "00001/13", 1, "B2", 10, 100);
  u.matRabatIzn = money(20);
  put(u);
  EXPECT_EQ(at(QDate(2013, 3, 31), importsOnly, 1, "B2").cena, money(120));
}

// Issues above the stock, a value of 0 or below, and empty price columns
// give price 0 and never fail.
TEST_F(StockPriceTest, NoPriceWithoutStockOrValue) {
  put(line(1, "00001/13", 1, "A1", 5, 10));
  put(line(40, "00001/13", 1, "A1", 8, 10));
  StockPrice p = at(QDate(2013, 3, 31));
  EXPECT_DOUBLE_EQ(p.kolicina, -3);
  EXPECT_EQ(p.cena, Money());

  put(line(1, "00002/13", 1, "B2", 5, 0));
  EXPECT_EQ(at(QDate(2013, 3, 31), {}, 1, "B2").cena, Money());

  sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matArtikal, matKolicina, "
      "matFaktCena, matZavTros, matRabatIzn) VALUES (1, 1, '00003/13', 1, '2013-03-01', 'C3', 4, 50, NULL, NULL)");
  sql("UPDATE dMater SET matFaktCena = 500000 WHERE matBrojDok = '00003/13'");
  sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matArtikal, matKolicina) "
      "VALUES (1, 1, '00004/13', 1, NULL, 'C3', 4)");
  p = at(QDate(2013, 3, 31), {}, 1, "C3");
  EXPECT_DOUBLE_EQ(p.kolicina, 4);
  EXPECT_EQ(p.cena, money(50));
}

// An article's lines are its own whatever the letter case they were written
// in; on a server the article's readers find them through the index of the
// folded article (a citext compared at every step of the index otherwise).
TEST_F(StockPriceTest, AnArticleIsFoundWhateverItsCaseByItsIndex) {
  put(line(1, "00001/13", 1, "A1", 10, 100));
  put(line(1, "00002/13", 1, "a1", 10, 120));
  put(line(1, "00003/13", 1, "A11", 10, 500));
  const QSqlDatabase db = bazaFirma();
  const QDate day(2013, 3, 31);
  CardFilter card;
  card.artikal = "a1";
  card.magacin = 1;
  card.od = QDate(2013, 1, 1);
  card.doo = day;
  const bool server = Dialect::of(db).isServer();
  Transaction tx(db);
  ASSERT_TRUE(tx.ok());
  // A plan on a handful of lines: the index read wherever it can serve.
  if (server)
    for (const char* s : {"SET LOCAL enable_seqscan = off", "SET LOCAL enable_bitmapscan = off"}) sql(s);
  auto scans = [&] {
    return server ? scalar("SELECT pg_stat_get_xact_numscans('ix_dmater_article'::regclass)").toLongLong() : 0;
  };
  const qint64 before = scans();
  const ResultOf<StockPrice> p = nabavnaCena(db, 1, "A1", day);
  ASSERT_TRUE(p.isOk()) << p.errorText().toStdString();
  EXPECT_DOUBLE_EQ(p.value.kolicina, 20);
  EXPECT_EQ(p.value.cena, money(110));
  const qint64 afterAverage = scans();
  const ResultOf<Card> c = readCard(db, CardKind::Artikal, card);
  ASSERT_TRUE(c.isOk()) << c.errorText().toStdString();
  EXPECT_EQ(c.value.lines.size(), 2u);
  if (server) {
    EXPECT_GT(afterAverage, before);
    EXPECT_GT(scans(), afterAverage);
  }
}

// Many articles in one read: each its own walk, as one read of it alone
// gives (its letter case, its lines of another store or after the date left
// out, the last input price of its own last line); an article without lines
// and one named twice come back once each.
TEST_F(StockPriceTest, ManyArticlesInOneReadWalkEachAsAlone) {
  put(line(1, "00001/13", 1, "A1", 10, 100, QDate(2013, 3, 1)));
  put(line(1, "00002/13", 1, "a1", 10, 120, QDate(2013, 3, 2)));
  put(line(40, "00003/13", 1, "A1", 5, 110, QDate(2013, 3, 3)));
  put(line(1, "00004/13", 1, "B2", 4, 50, QDate(2013, 3, 1)));
  put(line(1, "00005/13", 1, "B2", 4, 70, QDate(2013, 4, 1)));
  put(line(1, "00006/13", 1, "A11", 10, 500, QDate(2013, 3, 1)));
  MaterLine other = line(1, "00007/13", 1, "B2", 100, 1, QDate(2013, 3, 1));
  other.matMagacin = 2;
  put(other);
  const QDate day(2013, 3, 31);
  AverageRule rule = AverageRule::outletPurchase();
  const ResultOf<QHash<QString, StockPrice>> many =
      stockPrices(bazaFirma(), 1, {"a1", "B2", "C3", "A1"}, day, rule);
  ASSERT_TRUE(many.isOk()) << many.errorText().toStdString();
  EXPECT_EQ(many.value.size(), 3);
  for (const QString& art : {"A1", "B2", "C3"}) {
    const StockPrice alone = at(day, rule, 1, art);
    const StockPrice p = many.value.value(art);
    EXPECT_DOUBLE_EQ(p.kolicina, alone.kolicina) << art.toStdString();
    EXPECT_EQ(p.vrednost, alone.vrednost) << art.toStdString();
    EXPECT_EQ(p.cena, alone.cena) << art.toStdString();
    EXPECT_EQ(p.posledna, alone.posledna) << art.toStdString();
  }
  EXPECT_DOUBLE_EQ(many.value.value("A1").kolicina, 15);
  EXPECT_DOUBLE_EQ(many.value.value("B2").kolicina, 4);
  EXPECT_EQ(many.value.value("C3").kolicina, 0);
}

}  // namespace materials_test
