// Production of finished goods: the components' cost walk, the explosion and
// its limits, the rows a line writes (every column of both halves), the
// numbers, the posted guard per profile, line numbers after a load, rights,
// locks, a failed save, and the review's delete of both halves.
#include <gtest/gtest.h>

#include "materials/core/article_card.h"
#include "materials/core/inventory_count.h"
#include "materials/core/stock_list.h"
#include "materials/core/stock_price.h"
#include "production/core/finished_goods.h"
#include "production/core/finished_goods_prints.h"
#include "production/core/finished_goods_review.h"
#include "requisition_fixture.h"

namespace {

using namespace dx::production;
using dx::Money;

const QDate kGoodsDate(2013, 3, 10);
const QDate kGoodsToday(2026, 5, 4);

class FinishedGoodsTest : public production_test::RequisitionTest {
 protected:
  void SetUp() override {
    RequisitionTest::SetUp();
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa) VALUES "
        "('P1', 'Leb', 'Leb', 'kom', 21, 1), ('P2', 'Kifla', 'Kifla', 'kom', 22, 2)");
    setGoodsLevel(4);
    rules.rights = rights();
    rules.today = kGoodsToday;
  }
  static void setGoodsLevel(int level) {
    dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozGotProizvodi")] = level;
  }
  static ProductionLine line(const QString& broj, const QString& art, double kol, double nabavna = 0) {
    ProductionLine l;
    l.broj = broj;
    l.datum = kGoodsDate;
    l.artikal = art;
    l.edm = "kom";
    l.kolicina = kol;
    l.grupa = 21;
    l.tarifa = 1;
    l.procent = 18;
    l.variant = 1;
    l.nabavna = Money::fromDouble(nabavna);
    return l;
  }
  dx::ResultOf<SavedProductionLine> save(const ProductionLine& l, bool newDocument = false) {
    const dx::ResultOf<Explosion> e = explodeBill(db(), l.artikal, l.variant, l.kolicina, l.issuing, l.datum);
    EXPECT_TRUE(e.isOk());
    return saveProductionLine(db(), rules, l, e.value, newDocument);
  }
  static qint64 rows(const QString& where = "1 = 1", const QVariantList& v = {}) {
    return countOf("dMater", "matVidDok IN (6, 46) AND " + where, v);
  }
  ProductionRules rules;
};

// ---- the cost walk ----------------------------------------------------------------------

TEST_F(FinishedGoodsTest, TheComponentCostWalksKindsInDateAndKindOrderWithItsFallbacks) {
  struct Case {
    const char* what;
    std::function<void()> stock;
    double qty;
    double price;
  } cases[] = {
      {"the worked example: domestic, import with customs, an issue at its price",
       [] {
         stockRow(1, 1, "A", 1, "S1", 10, 100, QDate(2013, 3, 1), 5);
         stockRow(1, 2, "B", 1, "S1", 10, 200, QDate(2013, 3, 2), 10, 20);
         stockRow(1, 46, "C", 1, "S1", 5, 150, QDate(2013, 3, 3));
       },
       15, 173.3333},
      {"another input counts its price alone in the value; kinds 80 and later dates change nothing",
       [] {
         stockRow(1, 4, "A", 1, "S1", 10, 10, QDate(2013, 3, 1), 5, 7);
         stockRow(1, 85, "B", 1, "S1", 10, 999, QDate(2013, 3, 1));
         stockRow(1, 1, "C", 1, "S1", 10, 999, QDate(2013, 3, 11));
       },
       10, 10},
      {"stock walked to 0 ends on the issue's price, the issue saved before the receipt of its day",
       [] {
         stockRow(1, 46, "B", 1, "S1", 4, 7, QDate(2013, 3, 5));
         stockRow(1, 1, "A", 1, "S1", 4, 6, QDate(2013, 3, 5));
       },
       0, 7},
      {"an input of kind 4 as the last line: its price with its dependent costs",
       [] {
         stockRow(1, 1, "A", 1, "S1", 5, 10, QDate(2013, 3, 1));
         stockRow(1, 46, "B", 1, "S1", 5, 10, QDate(2013, 3, 2));
         stockRow(1, 4, "C", 1, "S1", 2, 0, QDate(2013, 3, 3), 3);
       },
       2, 3},
      {"an issue without any input", [] { stockRow(1, 46, "B", 1, "S1", 2, 9, QDate(2013, 3, 2)); }, -2, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sql("DELETE FROM dMater");
    c.stock();
    const dx::ResultOf<ComponentCost> k = componentCost(db(), 1, "S1", kGoodsDate);
    ASSERT_TRUE(k.isOk());
    EXPECT_DOUBLE_EQ(k.value.stock, c.qty);
    EXPECT_EQ(k.value.cena, Money::fromDouble(c.price));
  }
}

// ---- the explosion ----------------------------------------------------------------------

TEST_F(FinishedGoodsTest, TheExplosionStopsAtThe51stComponentAShortageAndAZeroCost) {
  const auto costs = [](double stock, double cena) {
    return [=](const QString&) { return dx::ResultOf<ComponentCost>::okWith({stock, Money::fromDouble(cena)}); };
  };
  std::vector<BillRow> fifty(50, BillRow{"S1", 1});
  dx::ResultOf<Explosion> e = explode(fifty, 2, "1", costs(100, 1.5));
  ASSERT_TRUE(e.isOk());
  EXPECT_EQ(e.value.stop, ExplosionStop::None);
  EXPECT_EQ(e.value.components.size(), 50u);
  EXPECT_EQ(*e.value.unitPrice, Money::fromDouble(75));

  std::vector<BillRow> many = fifty;
  many.push_back({"S2", 1});
  e = explode(many, 2, "1", costs(100, 1.5));
  EXPECT_EQ(e.value.stop, ExplosionStop::TooMany);
  EXPECT_TRUE(e.value.stopped());
  EXPECT_EQ(e.value.components.size(), 50u);
  EXPECT_EQ(e.value.title, kTitleTooMany);
  EXPECT_FALSE(e.value.unitPrice);

  // A stock equal to the need passes; 0.0001 less stops on that component.
  e = explode({{"S1", 0.4}, {"S2", 1.2}}, 2.5, "1",
              [](const QString& c) {
                return dx::ResultOf<ComponentCost>::okWith(
                    c == "S1" ? ComponentCost{1, Money::fromDouble(10)} : ComponentCost{3, Money::fromDouble(20)});
              });
  EXPECT_EQ(e.value.stop, ExplosionStop::None);
  EXPECT_EQ(*e.value.unitPrice, Money::fromDouble(28));
  EXPECT_DOUBLE_EQ(e.value.components[1].need, 3);

  e = explode({{"S1", 0.4}, {"S2", 1.2}, {"S3", 1}}, 2.5, "7", costs(2.9999, 10));
  EXPECT_EQ(e.value.stop, ExplosionStop::Shortage);
  EXPECT_EQ(e.value.components.size(), 2u);
  EXPECT_EQ(e.value.components[1].cost, Money());
  EXPECT_EQ(e.value.message, "Od komponentata/surovina: S2\nna zaliha vo magacin: 7\n imate uste samo: 2.9999\n"
                             "a potrebni se: 3");

  e = explode({{"S1", 1}}, 1, "7", costs(5, 0));
  EXPECT_EQ(e.value.stop, ExplosionStop::ZeroCost);
  EXPECT_EQ(e.value.title, kTitleZeroCost);
  EXPECT_TRUE(e.value.message.endsWith("do datum: 7"));
  // A negative cost passes.
  EXPECT_EQ(explode({{"S1", 1}}, 1, "7", costs(5, -2)).value.stop, ExplosionStop::None);

  e = explode({}, 3, "1", costs(0, 0));
  EXPECT_EQ(e.value.stop, ExplosionStop::NoBill);
  EXPECT_FALSE(e.value.stopped());
  EXPECT_EQ(*e.value.unitPrice, Money());
}

// ---- the rows of a line ----------------------------------------------------------------

TEST_F(FinishedGoodsTest, ALineWritesTheProductRowAndAComponentRowPerSlotWithEveryColumn) {
  receive("S1", 100, 10);
  receive("S2", 100, 20);
  receive("S3", 100, 1);
  billRow("P1", 1, 1, "S1", 0.4);
  billRow("P1", 1, 2, "S2", 1.2);
  billRow("P1", 1, 3, "S3", 2);
  ProductionLine l = line("30013/13", "P1", 2.5, 28);
  ASSERT_TRUE(save(l, true).isOk());

  const QVariantMap p = row(3, 6, "30013/13", 1);
  const QVariantMap expectP{
      {"matmagacin", 3},        {"matviddok", 6},          {"matbrojdok", "30013/13"}, {"matstavka", 1},
      {"matpartner", 1},        {"matpatnik", 0},          {"matvidnalog", " "},      {"matbrojnalog", 30013},
      {"matorgdokum", " "},     {"matzabeleska", " "},     {"matartikal", "P1"},      {"matedm", "kom"},
      {"matkolicina", 2.5},     {"matpaketi", 46},         {"matgrupa", 21},          {"matfaktcena", 28.0},
      {"matzavtros", 0.0},      {"matprodazna", 0.0},      {"matdanok", 5.04},        {"mattarifa", 1},
      {"matprocent", 18.0},     {"matrabatizn", 0.0},      {"matrabatproc", 1.0},     {"matrabatizn1", 0.0},
      {"matrabatproc1", 0.0},   {"matrabatizn2", 0.0},     {"matrabatproc2", 0.0},    {"matdeviza", "MKD"},
      {"matdevcena", 0.0},      {"matdevkurs", 0.0},       {"matprofcentar", " "}};
  const auto check = [](const QVariantMap& got, const QVariantMap& want) {
    for (auto it = want.cbegin(); it != want.cend(); ++it) {
      SCOPED_TRACE(it.key().toStdString());
      const QVariant& g = got.value(it.key());
      if (it.value().typeId() == QMetaType::Double &&
          QStringList{"matfaktcena", "matzavtros", "matprodazna", "matdanok", "matrabatizn", "matrabatizn1",
                      "matrabatizn2", "matdevcena"}
              .contains(it.key()))
        EXPECT_EQ(Money::fromDb(g), Money::fromDouble(it.value().toDouble()));
      else if (it.value().typeId() == QMetaType::Double)
        EXPECT_DOUBLE_EQ(g.toDouble(), it.value().toDouble());
      else
        EXPECT_EQ(g.toString(), it.value().toString());
    }
  };
  check(p, expectP);
  for (const char* d : {"matdatum", "matdospeva", "matorgdatum"})
    EXPECT_EQ(dx::value::dateFromDb(p.value(d)), kGoodsDate) << d;

  // Component rows: the issuing store, 46, lines 1 to 3, the product's unit,
  // group, tariff, rate and VAT, the variant, the product line in matDevCena.
  QVariantMap expectK = expectP;
  expectK["matmagacin"] = 1;
  expectK["matviddok"] = 46;
  expectK["matpartner"] = 3;
  expectK["matpaketi"] = 6;
  expectK["matdevcena"] = 1.0;
  const struct {
    int stavka;
    const char* art;
    double need;
    double cost;
  } comps[] = {{1, "S1", 1, 10}, {2, "S2", 3, 20}, {3, "S3", 5, 1}};
  for (const auto& c : comps) {
    SCOPED_TRACE(c.art);
    expectK["matstavka"] = c.stavka;
    expectK["matartikal"] = c.art;
    expectK["matkolicina"] = c.need;
    expectK["matfaktcena"] = c.cost;
    check(row(1, 46, "30013/13", c.stavka), expectK);
  }

  // The second line, of two components, numbers on from the highest of each half.
  billRow("P2", 1, 1, "S1", 1);
  billRow("P2", 1, 2, "S3", 1);
  ProductionLine l2 = line("30013/13", "P2", 1);
  ASSERT_TRUE(save(l2).isOk());
  EXPECT_EQ(rows("matMagacin = 3 AND matStavka = 2 AND matArtikal = 'P2'"), 1);
  EXPECT_EQ(rows("matMagacin = 1 AND matStavka IN (4, 5) AND matDevCena = ?", {Money::fromDouble(2).toDb()}), 2);
  // Each line's issue of S1 is in the stock the next explosion sees.
  EXPECT_DOUBLE_EQ(componentCost(db(), 1, "S1", kGoodsDate).value.stock, 98);
}

TEST_F(FinishedGoodsTest, LineNumbersFollowEachHalfsHighestStoredLineAfterALoad) {
  // A document written earlier: product line 1 with components 1 to 3,
  // and a component row numbered 7 left by another writer.
  receive("S1", 100, 10);
  billRow("P1", 1, 1, "S1", 1);
  stockRow(3, 6, "30005/13", 1, "P1", 1, 10, kGoodsDate);
  stockRow(1, 46, "30005/13", 7, "S1", 1, 10, kGoodsDate);
  const dx::ResultOf<SavedProductionLine> s = save(line("30005/13", "P1", 1, 10));
  ASSERT_TRUE(s.isOk());
  EXPECT_EQ(s.value.stavka, 2);
  EXPECT_EQ(rows("matMagacin = 1 AND matVidDok = 46 AND matStavka = 8"), 1);
  const dx::ResultOf<ProductionDocInfo> info = productionDocInfo(db(), 3, "30005/13");
  EXPECT_EQ(info.value.lines, 2);
  EXPECT_EQ(info.value.highestLine, 2);
  EXPECT_EQ(info.value.total, Money::fromDouble(20));
}

// ---- numbering --------------------------------------------------------------------------

TEST_F(FinishedGoodsTest, NumbersTakeTheStoreDigitAFourDigitCounterAndTheYear) {
  struct Case {
    const char* what;
    int store;
    std::vector<const char*> stored;
    const char* proposal;
  } cases[] = {
      {"the first of any store", 3, {}, "10001/26"},
      {"after the first", 3, {"10001/26"}, "30002/26"},
      {"after 30012 of another year", 3, {"30012/24", "30009/24"}, "30013/26"},
      {"the store's last digit", 12, {"10001/26"}, "20002/26"},
      {"the counter keeps four digits", 3, {"39999/25"}, "30000/26"},
      {"a number in use after the wrap is passed over", 3, {"39999/25", "30000/26", "30001/26"}, "30002/26"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sql("DELETE FROM dMater");
    int n = 0;
    for (const char* b : c.stored) stockRow(c.store, 6, b, ++n, "P1", 1, 1);
    const dx::ResultOf<QString> p = proposeProductionNumber(db(), c.store, kGoodsToday);
    ASSERT_TRUE(p.isOk());
    EXPECT_EQ(p.value, c.proposal);
  }
  // A number the window opened as new that another station has taken since.
  receive("S1", 100, 10);
  billRow("P1", 1, 1, "S1", 1);
  const dx::ResultOf<SavedProductionLine> s = save(line("30001/26", "P1", 1), true);
  EXPECT_TRUE(s.refusedBecause(ProductionRefusal::NumberTaken));
  EXPECT_EQ(s.value.nextNumber, "30002/26");
}

// ---- posted guard, rights, locks, bad input -------------------------------------------------

TEST_F(FinishedGoodsTest, ThePostedGuardReadsProizUnderTheProfilesJournalNumber) {
  EXPECT_EQ(productionJournalNumber("30013/24", "ProfilPelmora"), 133);
  EXPECT_EQ(productionJournalNumber("30013/24", "ProfilJovtRek"), 30013);
  receive("S1", 100, 10);
  billRow("P1", 1, 1, "S1", 1);
  ASSERT_TRUE(save(line("30013/24", "P1", 1)).isOk());
  journal("PROIZ", 133);
  EXPECT_FALSE(isProductionPosted(db(), "30013/24", "").value);
  rules.profil = "ProfilPelmora";
  EXPECT_TRUE(isProductionPosted(db(), "30013/24", rules.profil).value);
  EXPECT_TRUE(save(line("30013/24", "P1", 1)).refusedBecause(ProductionRefusal::Posted));
  EXPECT_TRUE(deleteProductionLine(db(), rules, 3, 1, "30013/24", 1).refusedBecause(ProductionRefusal::Posted));
  EXPECT_TRUE(deleteProductionDocument(db(), rules, 3, 6, "30013/24").refusedBecause(ProductionRefusal::Posted));
  EXPECT_EQ(rows(), 2);
}

TEST_F(FinishedGoodsTest, RefusedSavesWriteNothing) {
  receive("S1", 100, 10);
  billRow("P1", 1, 1, "S1", 1);
  billRow("P2", 1, 1, "S1", 1000);
  struct Case {
    const char* what;
    std::function<void(ProductionLine&)> change;
    ProductionRefusal why;
  } cases[] = {
      {"no number", [](ProductionLine& l) { l.broj = " "; }, ProductionRefusal::BadNumber},
      {"an invalid date", [](ProductionLine& l) { l.datum = QDate(); }, ProductionRefusal::BadDate},
      {"a quantity below the step", [](ProductionLine& l) { l.kolicina = 0.00004; }, ProductionRefusal::BadQuantity},
      {"a variant below 1", [](ProductionLine& l) { l.variant = 0; }, ProductionRefusal::BadVariant},
      {"a shortage", [](ProductionLine& l) { l.artikal = "P2"; }, ProductionRefusal::Stopped},
      {"a locked month", [](ProductionLine&) { lock(2013, 3); }, ProductionRefusal::Locked},
      {"no right to add", [this](ProductionLine&) { setGoodsLevel(1); rules.rights = rights(); },
       ProductionRefusal::NoRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProductionLine l = line("30001/13", "P1", 1);
    c.change(l);
    const dx::ResultOf<Explosion> e = explodeBill(db(), l.artikal, std::max(l.variant, 1), l.kolicina, 1, kGoodsDate);
    EXPECT_TRUE(saveProductionLine(db(), rules, l, e.value, true).refusedBecause(c.why));
    EXPECT_EQ(rows(), 0);
    sql("DELETE FROM dZabrana");
    setGoodsLevel(4);
    rules.rights = rights();
  }
  // A failure between the rows of one line leaves none of them.
  billRow("P1", 1, 2, "S1", 1);
  stockRow(9, 46, "30001/13", 2, "S1", 1, 1);
  sql("CREATE UNIQUE INDEX xTestLine ON dMater (matBrojDok, matVidDok, matStavka)");
  EXPECT_TRUE(save(line("30001/13", "P1", 1)).isDbError());
  EXPECT_EQ(rows("matMagacin IN (1, 3)"), 0);
  sql("DROP INDEX xTestLine");
}

TEST_F(FinishedGoodsTest, DeletingALineTakesItsProductRowAndItsComponentsOnly) {
  receive("S1", 100, 10);
  receive("S2", 100, 10);
  billRow("P1", 1, 1, "S1", 1);
  billRow("P1", 1, 2, "S2", 1);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(save(line("30001/13", "P1", 1)).isOk());
  setGoodsLevel(2);
  rules.rights = rights();
  EXPECT_TRUE(deleteProductionLine(db(), rules, 3, 1, "30001/13", 2).refusedBecause(ProductionRefusal::NoRight));
  setGoodsLevel(4);
  rules.rights = rights();
  lock(2013, 3);
  EXPECT_TRUE(deleteProductionLine(db(), rules, 3, 1, "30001/13", 2).refusedBecause(ProductionRefusal::Locked));
  sql("DELETE FROM dZabrana");
  dx::ResultOf<int> left = deleteProductionLine(db(), rules, 3, 1, "30001/13", 2);
  ASSERT_TRUE(left.isOk());
  EXPECT_EQ(left.value, 1);
  EXPECT_EQ(rows("matStavka IN (1, 2) AND matVidDok = 46 AND matDevCena = ?", {Money::fromDouble(1).toDb()}), 2);
  EXPECT_EQ(rows(), 3);
  EXPECT_TRUE(deleteProductionLine(db(), rules, 3, 1, "30001/13", 5).refusedBecause(ProductionRefusal::NotFound));
  EXPECT_EQ(deleteProductionLine(db(), rules, 3, 1, "30001/13", 1).value, 0);
  EXPECT_EQ(rows(), 0);
}

// ---- the review's delete ---------------------------------------------------------------------

TEST_F(FinishedGoodsTest, TheReviewDeletesADocumentWithItsOtherHalfFromEitherSide) {
  receive("S1", 100, 10);
  billRow("P1", 1, 1, "S1", 1);
  ASSERT_TRUE(save(line("30001/13", "P1", 1)).isOk());
  ASSERT_TRUE(save(line("30002/13", "P1", 1)).isOk());
  // A receipt of kind 1 names a supplier and a package count: it has no
  // other half, whatever those hold.
  stockRow(3, 1, "30001/13", 1, "P1", 1, 1);
  sql("UPDATE dMater SET matPartner = 1, matPaketi = 46 WHERE matVidDok = 1 AND matMagacin = 3");

  dx::ResultOf<int> d = deleteProductionDocument(db(), rules, 3, 1, "30001/13");
  EXPECT_EQ(d.value, 1);
  EXPECT_EQ(rows(), 4);
  d = deleteProductionDocument(db(), rules, 3, 6, "30001/13");
  ASSERT_TRUE(d.isOk());
  EXPECT_EQ(d.value, 2);
  d = deleteProductionDocument(db(), rules, 1, 46, "30002/13");
  EXPECT_EQ(d.value, 2);
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(countOf("dMater", "matVidDok = 1 AND matMagacin = 1"), 1);
}

TEST_F(FinishedGoodsTest, TheReviewListsOneRowPerDocumentWithTheOtherStoreAndTotals) {
  receive("S1", 100, 10);
  billRow("P1", 1, 1, "S1", 1);
  ASSERT_TRUE(save(line("30001/13", "P1", 2, 10)).isOk());
  ASSERT_TRUE(save(line("30001/13", "P1", 1, 10)).isOk());
  ASSERT_TRUE(save(line("30002/13", "P1", 1, 7.5)).isOk());
  // A row whose matPartner is no store is not listed.
  stockRow(3, 6, "30003/13", 1, "P1", 1, 1, kGoodsDate);
  sql("UPDATE dMater SET matPartner = 77 WHERE matBrojDok = '30003/13'");
  const GoodsReviewFilter f{3, 6, QDate(2013, 1, 1), QDate(2013, 12, 31)};
  const dx::materials::SqlQuery q = goodsReviewQuery(db(), f);
  QSqlQuery r = dx::exec(db(), q.sql, q.values);
  QStringList got;
  while (r.next())
    got << QString("%1 %2 %3 %4").arg(r.value(0).toString(), r.value(2).toString(), r.value(3).toString(),
                                      QString::number(Money::fromDb(r.value(4)).toDouble()));
  EXPECT_EQ(got, (QStringList{"30001/13 1 Surovini 30", "30002/13 1 Surovini 7.5"}));
  const dx::ResultOf<GoodsReviewTotals> t = goodsReviewTotals(db(), f);
  EXPECT_EQ(t.value.count, 2);
  EXPECT_EQ(t.value.total, Money::fromDouble(37.5));
  EXPECT_EQ(goodsDeleteQuestion("3", "6", "30001/13"),
            "Dali sakate da go izbrisete prikazaniot dokument  3/6-'30001/13' ?");
}

QString goodsParam(const dx::report::Launch& l, const char* column) {
  for (const dx::report::Param& p : *l.naslov)
    if (p.column == column) return p.value.toString();
  return "(none)";
}

TEST_F(FinishedGoodsTest, PrintsPutTheIssuingStoreFirstWhicheverHalfIsPrinted) {
  const GoodsStores s{1, "Surovini", 3, "Gotovi"};
  const dx::report::Launch receipt = productionLaunch(GoodsHalf::Receipt, s, "30013/24");
  const dx::report::Launch issue = productionLaunch(GoodsHalf::Issue, s, "30013/24");
  EXPECT_EQ(goodsParam(receipt, "Broj5"), "6");
  EXPECT_EQ(goodsParam(receipt, "Broj6"), "3");
  EXPECT_EQ(goodsParam(issue, "Broj5"), "46");
  EXPECT_EQ(goodsParam(issue, "Broj6"), "1");
  EXPECT_TRUE(receipt.formula.startsWith("{Dmater.matMagacin} = {Naslov.Broj3} and {Dmater.matVidDok} = {Naslov.Broj4}"));
  EXPECT_TRUE(issue.formula.startsWith("{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2}"));

  // The review's document print swaps the sides by the listed kind.
  GoodsReviewPrint p{3, 6, "Gotovi", "Priem", QDate(2013, 1, 1), QDate(2013, 12, 31), 1, 46, "Surovini", "30013/24"};
  dx::report::Launch l = goodsReviewDocumentLaunch(p);
  EXPECT_EQ(goodsParam(l, "Broj1"), "1");
  EXPECT_EQ(goodsParam(l, "Tekst2"), "Surovini");
  EXPECT_EQ(goodsParam(l, "Broj3"), "3");
  EXPECT_EQ(goodsParam(l, "Tekst3"), "Gotovi");
  EXPECT_EQ(goodsParam(l, "Broj4"), "46");
  p = {1, 46, "Surovini", "Izdavanje", p.from, p.to, 3, 6, "Gotovi", "30013/24"};
  l = goodsReviewDocumentLaunch(p);
  EXPECT_EQ(goodsParam(l, "Broj1"), "1");
  EXPECT_EQ(goodsParam(l, "Tekst2"), "Surovini");
  EXPECT_EQ(goodsParam(l, "Broj3"), "3");
  EXPECT_EQ(goodsParam(l, "Tekst3"), "Gotovi");
  EXPECT_EQ(goodsParam(l, "Broj4"), "46");
  // The store reaches the formula through the parameter row.
  EXPECT_EQ(l.formula, "{Dmater.matMagacin} = {Naslov.Broj6} and {Dmater.matVidDok} = {Naslov.Broj2} and "
                       "{Dmater.matBrojDok} = {Naslov.Tekst7}");
  EXPECT_EQ(goodsParam(l, "Broj6"), "1");
}

// Five loaves made on 10 March, four issued from the finished-goods store
// since: neither the line nor the document (from either half) is deleted;
// both halves stay.
TEST_F(FinishedGoodsTest, AProductIssuedSinceKeepsItsProductionDocument) {
  receive("S1", 100, 10);
  billRow("P1", 1, 1, "S1", 1);
  ASSERT_TRUE(save(line("30001/13", "P1", 5)).isOk());
  stockRow(3, 41, "F1", 1, "P1", 4, 10, QDate(2013, 3, 15));
  const dx::Result results[] = {
      deleteProductionLine(db(), rules, 3, 1, "30001/13", 1),
      deleteProductionDocument(db(), rules, 3, 6, "30001/13"),
      deleteProductionDocument(db(), rules, 1, 46, "30001/13"),
  };
  for (const dx::Result& r : results) {
    EXPECT_TRUE(r.refusedBecause(ProductionRefusal::NoStock)) << r.message().toStdString();
    EXPECT_EQ(r.message(), "Na zaliha imate samo: 1");
  }
  EXPECT_EQ(rows(), 2);
}
// A component's issue carries its product's unit and group (the postings
// group by them); the stock lists, the count comparison and the card still
// show the material once, in its own unit and group, also when the group
// boxes take its group alone.
TEST_F(FinishedGoodsTest, AComponentStaysOneStockLineInItsOwnUnitAfterProduction) {
  using namespace dx::materials;
  receive("S1", 1180, 40);
  receive("S2", 10, 20);
  sql("UPDATE dMater SET matEdm = 'kg', matGrupa = 11");
  billRow("P1", 1, 1, "S1", 0.5);
  ASSERT_TRUE(save(line("30001/13", "P1", 80), true).isOk());
  ASSERT_EQ(rows("matArtikal = 'S1' AND matVidDok = 46 AND matEdm = 'kom' AND matGrupa = 21"), 1);

  const QDate od(2013, 1, 1), doo(2013, 12, 31);
  struct Case {
    const char* what;
    StockOrder order;
    qint64 grupaOd, grupaDo;
  } cases[] = {{"by group", StockOrder::Grupa, 1, 999},
               {"by key", StockOrder::Sifra, 1, 999},
               {"by name", StockOrder::Naziv, 1, 999},
               {"the material's group alone", StockOrder::Grupa, 11, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StockListFilter f;
    f.magacin = 1;
    f.od = od;
    f.doo = doo;
    f.order = c.order;
    f.grupaOd = c.grupaOd;
    f.grupaDo = c.grupaDo;
    const dx::ResultOf<StockList> l = readStockList(db(), StockListDef::lager(), f);
    ASSERT_TRUE(l.isOk());
    QStringList shown;
    for (const StockListLine& x : l.value.lines)
      shown << QString("%1 %2 %3 %4").arg(x.kluc, x.edm).arg(x.grupa).arg(x.saldo());
    EXPECT_EQ(shown.filter("S1").join("|"), "S1 kg 11 1140");
  }
  // Group 21 (the product's) holds no material.
  StockListFilter p;
  p.magacin = 1;
  p.od = od;
  p.doo = doo;
  p.grupaOd = p.grupaDo = 21;
  EXPECT_TRUE(readStockList(db(), StockListDef::lager(), p).value.lines.empty());

  CountFilter k;
  k.magacin = 1;
  k.od = od;
  k.doo = doo;
  k.grupaOd = k.grupaDo = 11;
  const dx::ResultOf<CountList> count = readCountList(db(), k);
  ASSERT_TRUE(count.isOk());
  ASSERT_EQ(count.value.lines.size(), 1u);
  EXPECT_EQ(count.value.lines[0].kluc, "S1");
  EXPECT_EQ(count.value.lines[0].edm, "kg");
  EXPECT_DOUBLE_EQ(count.value.lines[0].smetk, 1140);

  CardFilter cf;
  cf.artikal = "S1";
  cf.magacin = 1;
  cf.od = od;
  cf.doo = doo;
  const dx::ResultOf<Card> card = readCard(db(), CardKind::Artikal, cf);
  ASSERT_TRUE(card.isOk());
  EXPECT_DOUBLE_EQ(card.value.saldo, 1140);
  const dx::ResultOf<CardCode> code = lookUpCardArticle(db(), "S1");
  ASSERT_TRUE(code.isOk() && code.value.row);
  EXPECT_EQ(code.value.row->value(2), "kg");
}
}  // namespace
