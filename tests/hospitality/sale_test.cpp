// Outlet sales: the recipe check of a line (ingredients covered, short,
// without value, the 50-line bound, quantity 0 on a recipe line), the rows
// a saved line writes and deletes (keys, numbers, codes, rates), the
// refusals of a save, the sale's number, the outlet's price list, and the
// posting of kinds 3, 41, 42, 47 and 55 with its refusals.
#include <gtest/gtest.h>

#include "access/core/locks.h"
#include "common/core/messages.h"
#include "common/core/numbering.h"
#include "hospitality/core/sale.h"
#include "hospitality/core/sale_posting.h"
#include "sale_fixture.h"

namespace sale_test {

using namespace dx;
using namespace dx::hospitality;
using purchase_test::Line;
using sale_fixture::SaleTest;

// ---- the recipe check as a pure function ---------------------------------------------

struct RecipeCase {
  const char* name;
  std::vector<RecipeLine> recipe;
  std::map<QString, IngredientStock> stock;
  double sold;
  RecipeOutcome outcome;
  double cena;                     // the line's price per unit
  std::vector<double> consumed;    // per examined ingredient
  QString message = {};
};

TEST(OutletRecipeCheck, Cases) {
  auto st = [](double q, double v) { return IngredientStock{q, Money::fromDouble(v)}; };
  std::vector<RecipeLine> many;
  std::map<QString, IngredientStock> manyStock;
  for (int i = 1; i <= 55; ++i) {
    many.push_back({"S" + QString::number(i), 1});
    manyStock["S" + QString::number(i)] = st(10, 10);
  }
  const std::vector<RecipeCase> cases = {
      {"two ingredients: 10 x 0.2 + 3.5 x 1.5", {{"S1", 0.2}, {"S2", 1.5}}, {{"S1", st(5, 50)}, {"S2", st(10, 35)}},
       1, RecipeOutcome::Covered, 7.25, {0.2, 1.5}},
      {"sold twice: the same price per unit", {{"S1", 0.2}, {"S2", 1.5}}, {{"S1", st(5, 50)}, {"S2", st(10, 35)}},
       2, RecipeOutcome::Covered, 7.25, {0.4, 3.0}},
      {"a recipe quantity of 0 counts as 1", {{"S1", 0}}, {{"S1", st(5, 50)}}, 3, RecipeOutcome::Covered, 10, {3}},
      {"stock equal to the need passes", {{"S1", 2}}, {{"S1", st(4, 8)}}, 2, RecipeOutcome::Covered, 4, {4}},
      {"one unit less stops", {{"S1", 2}, {"S2", 1}}, {{"S1", st(3, 6)}, {"S2", st(9, 9)}}, 2,
       RecipeOutcome::Stopped, 0, {0}, "Od surovinata: S1 imate samo: 3 ,a potrebni se: 4"},
      {"stock without value stops", {{"S1", 1}}, {{"S1", st(5, 0)}}, 1, RecipeOutcome::Stopped, 0, {0},
       "Od surovinata: S1 imate samo: 5 ,a potrebni se: 1"},
      {"an ingredient never received has stock 0", {{"S9", 0.5}}, {}, 1, RecipeOutcome::Stopped, 0, {0},
       "Od surovinata: S9 imate samo: 0 ,a potrebni se: 0.5"},
      {"no recipe", {}, {}, 1, RecipeOutcome::NoRecipe, 0, {}, "Fali normativ !!!!"},
      {"nothing sold: nothing examined", {{"S1", 1}}, {{"S1", st(5, 5)}}, 0, RecipeOutcome::NoQuantity, 0, {}},
      {"55 lines: the first 50 only", many, manyStock, 1, RecipeOutcome::Covered, 50, std::vector<double>(50, 1)},
  };
  for (const RecipeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RecipeCheck r = checkRecipe(c.recipe, c.sold, [&](const QString& code) {
      const auto it = c.stock.find(code);
      return it == c.stock.end() ? IngredientStock{} : it->second;
    });
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.cena, Money::fromDouble(c.cena));
    ASSERT_EQ(r.ingredients.size(), c.consumed.size());
    for (std::size_t i = 0; i < c.consumed.size(); ++i) EXPECT_DOUBLE_EQ(r.ingredients[i].kolicina, c.consumed[i]);
    EXPECT_EQ(r.message, c.message);
  }
}

TEST(OutletSalePrices, ListByOutletAndVat) {
  const Money a = Money::fromDenars(100), b = Money::fromDenars(200), c = Money::fromDenars(300);
  EXPECT_EQ(outletListPrice(21, a, b, c), a);
  EXPECT_EQ(outletListPrice(22, a, b, c), b);
  EXPECT_EQ(outletListPrice(20, a, b, c), c);
  EXPECT_EQ(outletListPrice(23, a, b, c), std::nullopt);
  EXPECT_EQ(vatWithin(Money::fromDenars(118), 18), Money::fromDenars(18));
  EXPECT_EQ(vatWithin(Money::fromDouble(10), 5), Money::fromDouble(0.4762));
  EXPECT_EQ(ingredientCode("12345678901234567"), "123456789012345");
  EXPECT_EQ(ingredientCode("S1   "), "S1");
}

// ---- rows of a line, in a company ----------------------------------------------------

TEST_F(SaleTest, ALineWritesItsProducedSaleAndConsumptionRows) {
  const SaleHead h = saleHead();
  const auto first = save(h, "1005", 2, 118, {.newDocument = true});
  ASSERT_TRUE(first.isOk()) << first.message().toStdString();
  EXPECT_EQ(first.value.stavka, 1);
  // 10 x 0.4 + 3.5 x 3 + 2 x 2 = 18.5 for two: 9.25 a portion.
  EXPECT_EQ(first.value.check.cena, Money::fromDouble(9.25));
  EXPECT_EQ(first.value.iznos, Money::fromDenars(236));
  const auto second = save(h, "2010", 1, 80);
  ASSERT_TRUE(second.isOk()) << second.message().toStdString();
  EXPECT_EQ(second.value.stavka, 2);
  EXPECT_EQ(rows(), (QStringList{
                        "35/1 1005 q2 c9.2500 p0 d0 t1 r18 b500 n20001",
                        "35/2 2010 q1 c5 p0 d0 t1 r18 b500 n20001",
                        "47/1 1005 q2 c9.2500 p118 d18 t1 r18 b500 n20001",
                        "47/2 2010 q1 c5 p80 d12.2034 t1 r18 b500 n20001",
                        "65/51 S1 q0.4 c10 p0 d0 t1 r18 b1 n20001",
                        "65/52 S2 q3 c3.5000 p0 d0 t1 r18 b1 n20001",
                        "65/53 S3 q2 c2 p0 d0 t2 r5 b1 n20001",
                        "65/101 123456789012345 q1 c5 p0 d0 t1 r18 b1 n20001",
                    }));
  EXPECT_EQ(saleTotal(bazaFirma(), h).value, Money::fromDenars(316));

  // A later line sees what the lines before it consumed: S3 has 2 left, a
  // third portion needs 1 (quantity 0 on the recipe counts as 1).
  ASSERT_TRUE(save(h, "1005", 1, 118).isOk());
  const auto refused = save(h, "1005", 3, 118);
  EXPECT_TRUE(refused.refusedBecause(SaleRefusal::ShortStock));
  EXPECT_EQ(refused.message(), "Na zaliha imate samo: 1");
  EXPECT_EQ(rows().size(), 13);

  // Deleting line 1 takes its produced and consumption rows along.
  ASSERT_TRUE(deleteSaleLine(bazaFirma(), firma().DozvoliKorisnik, h, 1).isOk());
  for (const QString& r : rows()) EXPECT_FALSE(r.startsWith("35/1 ") || r.startsWith("47/1 ") || r.startsWith("65/5")) << r.toStdString();
  EXPECT_EQ(rows().size(), 8);
  ASSERT_TRUE(deleteSale(bazaFirma(), firma().DozvoliKorisnik, h).isOk());
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_EQ(count("dMater"), 4);  // the purchase stays
}

TEST_F(SaleTest, ALineIsRefusedWhenTheSaleWasChangedSinceRead) {
  const SaleHead h = saleHead();
  const auto first = save(h, "2010", 1, 80, {.newDocument = true});
  ASSERT_TRUE(first.isOk()) << first.message().toStdString();
  ASSERT_TRUE(first.value.read.stored());
  // The next line with the sale as the first save left it goes in.
  const auto second = save(h, "2010", 1, 80, {.read = first.value.read});
  ASSERT_TRUE(second.isOk()) << second.message().toStdString();
  // Another station gives the sale another buyer: the window's next line
  // would carry the old one, so nothing is written.
  sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (77, 'Drug')");
  sql("UPDATE dMater SET matPartner = 77 WHERE matVidDok = 47");
  const int before = count("dMater");
  const auto third = save(h, "2010", 1, 80, {.read = second.value.read});
  EXPECT_TRUE(third.refusedBecause(doc::DocRefusal::DocumentChanged));
  EXPECT_EQ(count("dMater"), before);
  // Read again, it goes in.
  const ResultOf<doc::AsRead> again = readSaleAsRead(bazaFirma(), h);
  ASSERT_TRUE(again.isOk());
  EXPECT_TRUE(save(h, "2010", 1, 80, {.read = again.value}).isOk());
}

TEST_F(SaleTest, RefusedLinesWriteNothing) {
  const SaleHead h = saleHead();
  struct Case {
    const char* name;
    SaleHead head;
    QString art;
    double kol, cena;
    QString message;
  };
  SaleHead noNumber = h;
  noNumber.brojDok = " ";
  SaleHead locked = h;
  const std::vector<Case> cases = {
      {"no number", noNumber, "1005", 1, 118, "Molam vnesete BROJ NA DOKUMENTOT STO GO ZAPISUVATE !!!"},
      {"quantity 0", h, "1005", 0, 118, kMsgNoSaleQuantity},
      {"quantity below 0.01", h, "1005", 0.009, 118, "Molam vnesete kolicina"},
      {"price 0", h, "1005", 1, 0, kMsgNoSalePrice},
      {"unknown article", h, "9999", 1, 118, "Artiklot 9999 ne postoi vo sifrarnikot."},
      {"no recipe of variant 1", h, "S4", 1, 10, kMsgNoRecipe},
      {"short stock", h, "1005", 30, 118, "Na zaliha imate samo: 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(save(c.head, c.art, c.kol, c.cena).isOk());
    EXPECT_EQ(save(c.head, c.art, c.kol, c.cena).message(), c.message);
    EXPECT_TRUE(rows().isEmpty());
  }
  SaleHead stranger = h;
  stranger.partner = 777;  // no such buyer
  EXPECT_FALSE(save(stranger, "1005", 1, 118).isOk());
  EXPECT_TRUE(rows().isEmpty());
  // 0.01 is a quantity.
  EXPECT_TRUE(save(h, "1005", 0.01, 118).isOk());
  // A number another station has taken meanwhile.
  const auto taken = save(h, "1005", 1, 118, {.newDocument = true});
  EXPECT_TRUE(taken.refusedBecause(SaleRefusal::NumberTaken));
  EXPECT_NE(taken.message().indexOf("20002/47"), -1) << taken.message().toStdString();

  // Rights, the locked month and a posted sale.
  const qint64 before = count("dMater");
  setSaleLevel(1);
  EXPECT_TRUE(save(h, "1005", 1, 118).refusedBecause(SaleRefusal::NoRight));
  setSaleLevel(3);
  EXPECT_TRUE(deleteSaleLine(bazaFirma(), firma().DozvoliKorisnik, h, 1).refusedBecause(SaleRefusal::NoRight));
  setSaleLevel(4);
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  EXPECT_TRUE(save(h, "1005", 1, 118).refusedBecause(SaleRefusal::Locked));
  EXPECT_FALSE(deleteSaleLine(bazaFirma(), firma().DozvoliKorisnik, h, 1).isOk());
  sql("DELETE FROM dZabrana");
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDatum) VALUES ('SM', 20001, 1, '10096', ?)",
      {value::dateToDb(h.datum)});
  EXPECT_TRUE(save(h, "1005", 1, 118).refusedBecause(SaleRefusal::Posted));
  EXPECT_TRUE(deleteSale(bazaFirma(), firma().DozvoliKorisnik, h).refusedBecause(SaleRefusal::Posted));
  EXPECT_EQ(count("dMater"), before);
}

TEST_F(SaleTest, StockUpToTheDateOrWithoutLimit) {
  // 10 more of S1 received after the sale's date.
  put(head(5, "20002/13", 22), {{.tarifa = 1, .kol = 10, .fakt = 10, .artikal = "S1", .datum = QDate(2013, 3, 20)}});
  const auto upTo = checkSaleRecipe(bazaFirma(), 22, "1005", 30, QDate(2013, 3, 10), true);
  ASSERT_TRUE(upTo.isOk());
  EXPECT_EQ(upTo.value.outcome, RecipeOutcome::Stopped);
  EXPECT_EQ(upTo.value.zaliha, 5);
  const auto all = checkSaleRecipe(bazaFirma(), 22, "1005", 20, QDate(2013, 3, 10), false);
  EXPECT_EQ(all.value.ingredients.front().kolicina, 4);
  EXPECT_EQ(all.value.zaliha, 10);  // S1 passes on all its 15; S2 stops: 10 against 30
}

TEST_F(SaleTest, TheNumberCountsPerOutletAndKind) {
  EXPECT_EQ(numbering::proposeOutletSaleNumber(bazaFirma(), 22, 47).value, "20001/47");
  EXPECT_EQ(numbering::proposeOutletSaleNumber(bazaFirma(), 20, 47).value, "00001/47");
  ASSERT_TRUE(save(saleHead(47, "20007/47"), "2010", 1, 80).isOk());
  EXPECT_EQ(numbering::proposeOutletSaleNumber(bazaFirma(), 22, 47).value, "20008/47");
  EXPECT_EQ(numbering::proposeOutletSaleNumber(bazaFirma(), 22, 41).value, "20001/41");
  EXPECT_EQ(numbering::nextOutletNumber(22, 29999, QString("47")), std::nullopt);
}

// ---- the posting ----------------------------------------------------------------------

TEST(OutletSalePosting, Cases) {
  struct Case {
    const char* name;
    int kind;
    int store;
    std::vector<SaleRow> rows;
    QStringList expected;  // "<account> D|C<amount> u<unit> k<category>"
  };
  auto row = [](const char* art, double kol, double cena, double danok, double cost, int tarifa = 1) {
    return SaleRow{art, kol, Money::fromDouble(cena), Money::fromDouble(danok), Money::fromDouble(cost), tarifa};
  };
  const std::vector<Case> cases = {
      {"one food article at outlet 20", 47, 20, {row("1005", 2, 118, 18, 40)},
       {"10096 D236 u20 k2", "74001 C200 u20 k0", "23001 C36 u20 k0", "71000 D80 u0 k0", "31000 C80 u20 k0"}},
      {"food first, then drinks; 6020 is food, 6005 and 2010 drinks", 47, 21,
       {row("2010", 1, 59, 9, 20), row("6020", 1, 118, 18, 30), row("6005", 1, 59, 9, 10)},
       {"10096 D118 u21 k2", "10096 D118 u21 k1", "74001 C200 u21 k0", "23001 C36 u21 k0", "71000 D60 u0 k0",
        "31001 C60 u21 k0"}},
      {"an invoice debits 12000", 41, 22, {row("1005", 1, 118, 18, 40)},
       {"12000 D118 u22 k2", "74001 C100 u22 k0", "23001 C18 u22 k0", "71000 D40 u0 k0", "31002 C40 u22 k0"}},
      {"kind 55 debits 44210", 55, 20, {row("1005", 1, 118, 18, 0)}, {"44210 D118 u20 k2", "74001 C100 u20 k0", "23001 C18 u20 k0"}},
      {"kind 42 debits 44222", 42, 20, {row("1005", 1, 118, 18, 0)}, {"44222 D118 u20 k2", "74001 C100 u20 k0", "23001 C18 u20 k0"}},
      {"a buyer's return negates", 3, 20, {row("1005", 1, 118, 18, 40)},
       {"10096 D-118 u20 k2", "74001 C-100 u20 k0", "23001 C-18 u20 k0", "71000 D-40 u0 k0", "31000 C-40 u20 k0"}},
      {"tariff 10 writes six-digit accounts", 47, 20, {row("1005", 1, 110, 10, 0, 10)},
       {"10096 D110 u20 k2", "740010 C100 u20 k0", "230010 C10 u20 k0"}},
      {"each line rounded by itself: 12.39 = 10.50 + 1.89", 47, 20, {row("1005", 1, 12.39, 1.89, 0)},
       {"10096 D12 u20 k2", "74001 C11 u20 k0", "23001 C2 u20 k0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaleHead h;
    h.magacin = c.store;
    h.vidDok = c.kind;
    h.brojDok = QString::number(c.store).right(1) + "0001/" + QString::number(c.kind);
    h.vidNalog = "SM";
    h.datum = h.dospeva = QDate(2013, 3, 10);
    h.partner = 500;
    const auto j = saleJournal(h, c.rows);
    ASSERT_TRUE(j.isOk()) << j.message().toStdString();
    QStringList got;
    for (const finance::JournalLine& l : j.value.lines) {
      const bool debit = !l.dolzi.isZero();
      got << QString("%1 %2%3 u%4 k%5")
                 .arg(l.konto, debit ? "D" : "C", QString::number((debit ? l.dolzi : l.pobaruva).wholeDenars()))
                 .arg(l.patnik)
                 .arg(l.devDolzi.wholeDenars());
    }
    EXPECT_EQ(got, c.expected);
  }
  SaleHead h;
  h.vidDok = 48;
  EXPECT_TRUE(saleJournal(h, {row("1005", 1, 118, 18, 40)}).refusedBecause(SaleRefusal::KindNotPosted));
  h.vidDok = 47;
  EXPECT_TRUE(saleJournal(h, {}).refusedBecause(SaleRefusal::NothingPosted));
  EXPECT_TRUE(saleJournal(h, {row("1005", 1, 118, 18, 40, 11)}).refusedBecause(SaleRefusal::BadValue));
}

TEST_F(SaleTest, TheButtonPostsOnceWithTheBalancingLine) {
  ScopedRecordingMessages msgs;
  const SaleHead h = saleHead();
  // Nothing to post yet: a message, no success text.
  EXPECT_FALSE(kontirajUgoProdazba(bazaFirma(), firma().DozvoliKorisnik, h));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, kMsgSaleNoLines);
  ASSERT_TRUE(save(h, "2010", 1, 12.39).isOk());  // VAT 1.89, revenue 10.50
  EXPECT_TRUE(kontirajUgoProdazba(bazaFirma(), firma().DozvoliKorisnik, h));
  EXPECT_EQ(msgs.shown.back().text, kMsgSalePosted);
  EXPECT_EQ(msgs.shown.back().title, "Nalog broj:20001 / SM");
  EXPECT_EQ(journal("SM", 20001),
            (QStringList{"10096 D12 p500 u22 Gostin", "74001 C11 p1 u22 Prihodi od proda`ba",
                         "23001 C2 p1 u22 DDV obvrska", "71000 D5 p1 u0 Nabavna vredn. na prodadeni stoki",
                         "31002 C5 p1 u22 Nabavna vredn. na stoki vo sklad", "46903 D1 p1 u0 Usoglasuvawe nalog"}));
  EXPECT_FALSE(kontirajUgoProdazba(bazaFirma(), firma().DozvoliKorisnik, h));
  EXPECT_EQ(msgs.shown.back().text, QString(kMsgSaleJournalExists) +
                                        "\nNalogot 20001 / SM veke postoi, negovata prva stavka: 10-03-2013, "
                                        "dokument 20001/47, Gostin.");
  // Posted: lines and deletes refused.
  EXPECT_TRUE(save(h, "2010", 1, 80).refusedBecause(SaleRefusal::Posted));
  setSaleLevel(1);
  EXPECT_TRUE(postSale(bazaFirma(), firma().DozvoliKorisnik, saleHead(47, "20002/47")).refusedBecause(SaleRefusal::NoRight));
}

}  // namespace sale_test
