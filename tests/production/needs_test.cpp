// The raw materials a work order needs: shared raw materials summed where
// first met, variants missing, blank rows for each window, nothing capped.
#include <gtest/gtest.h>

#include "common/core/cyrillic.h"
#include "production/core/needs.h"
#include "production_fixture.h"

namespace needs_test {

using namespace dx::production;

class NeedsTest : public production_test::ProductionTest {
 protected:
  static QStringList shown(const Needs& n) {
    QStringList out;
    for (const Need& x : n.items) out << x.code + "=" + dx::value::number(x.quantity, 4);
    return out;
  }
};

TEST_F(NeedsTest, SharedRawMaterialsSumWhereFirstMetAndMissingVariantsAddNothing) {
  for (const char* a : {"P1", "P2", "P3", "S1", "S2", "S3"}) article(a, QString("opis ") + a, "kg");
  billRow("P1", 1, 1, "S1", 2);
  billRow("P1", 1, 2, "S2", 0.33333);
  billRow("P1", 2, 1, "S3", 9);  // another variant of P1: not used by variant 1
  billRow("P2", 1, 1, "S2", 1);
  billRow("P2", 1, 2, "S1", 1);
  billRow("P2", 1, 3, "s1", 1);  // the same raw material in other letters and twice in one bill
  // Lines are walked by number, whatever order they were written in.
  orderRow("10001/13", 2, "P2", 3);
  orderRow("10001/13", 1, "P1", 2.5);
  orderRow("10001/13", 3, "P1", 4, 7);  // a variant P1 does not have
  orderRow("10001/13", 4, "P3", 4);     // a product without a bill
  orderRow("10002/13", 1, "P1", 100);   // another order
  const auto n = readNeeds(db(), "10001/13");
  ASSERT_TRUE(n.isOk());
  // S1: 2.5 x 2 + 3 x 1 + 3 x 1; S2: 2.5 x 0.33333 = 0.833325 held as 0.8333, + 3.
  EXPECT_EQ(shown(n.value), (QStringList{"S1=11.0000", "S2=3.8333"}));
  EXPECT_EQ(n.value.items[0].name, "opis S1");
  // Running again gives the same.
  EXPECT_EQ(shown(readNeeds(db(), "10001/13").value), shown(n.value));
  EXPECT_TRUE(readNeeds(db(), "99999/13").value.items.empty());
}

TEST_F(NeedsTest, EachWindowGetsItsBlankRowsAndAMissingArticleShowsBlank) {
  article("P1", "proizvod");
  article("S1", "brasno", "kg");
  article("S3", "sol", "g");
  billRow("P1", 1, 1, "S1", 1.5);
  billRow("P1", 1, 2, "NEMA", 2);  // not in the catalogue
  billRow("P1", 1, 3, "S3", 0.25);
  orderRow("10001/13", 1, "P1", 2);
  const Needs n = readNeeds(db(), "10001/13").value;
  ASSERT_EQ(n.items.size(), 3u);

  NeedsModel grid;
  grid.show(n, NeedsLayout::Window);
  ASSERT_EQ(grid.rowCount(), 53);  // N + 50
  auto text = [&](int r, int c) { return grid.data(grid.index(r, c)).toString(); };
  EXPECT_EQ(QStringList({text(0, 0), text(0, 1), text(0, 2), text(0, 3), text(0, 4), text(0, 5)}),
            (QStringList{"1", "S1", "brasno", "kg", "3.0000", ""}));
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(text(1, c), " ");   // the raw material missing from the catalogue
    EXPECT_EQ(text(52, c), " ");  // the blank rows after
  }
  EXPECT_EQ(text(2, 4), "0.5000");
  EXPECT_EQ(grid.data(grid.index(2, 4), Qt::UserRole).toLongLong(), 5000);  // the value beside the text
  grid.setCost(0, dx::Money::fromDouble(1234.5));
  EXPECT_EQ(text(0, 5), "1234.5");  // a plain number, as the requisition writes it
  EXPECT_EQ(grid.headerData(4, Qt::Horizontal).toString(), dx::cyr::toDisplay("koli~ina"));

  // The print: N + 2 rows, blank ones without a need.
  const std::vector<IzlezRow> out = izlezRows(n);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].tekst3, "brasno");
  EXPECT_EQ(out[0].iznos1, dx::Money::fromDouble(3));
  EXPECT_FALSE(out[1].iznos1.has_value());
  EXPECT_EQ(out[1].tekst2, " ");
  EXPECT_EQ(out[4].stavka, 5);
  EXPECT_FALSE(out[4].iznos1.has_value());

  // An order without needs: only the 50 blank rows.
  grid.show(Needs{}, NeedsLayout::Window);
  EXPECT_EQ(grid.rowCount(), 50);
}

TEST_F(NeedsTest, NothingIsCappedAndCodesCompareOnFifteenCharacters) {
  article("P1", "proizvod");
  // 400 component lines of one bill, 200 raw materials each met twice.
  QSqlQuery q(db());
  dx::Transaction t(db(), dx::TxMode::Immediate);
  for (int i = 0; i < 400; ++i)
    dx::exec(db(),
             "INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, norKolicina) "
             "VALUES ('P1', 1, ?, 'x', ?, 1)",
             {i + 1, QString("R%1").arg(i % 200, 3, 10, QChar('0'))});
  ASSERT_TRUE(dx::commit(t));
  orderRow("10001/13", 1, "P1", 2);
  const Needs n = readNeeds(db(), "10001/13").value;
  ASSERT_EQ(n.items.size(), 200u);
  EXPECT_EQ(n.items[199].code, "R199");
  EXPECT_EQ(n.items[199].quantity, dx::Money::fromDouble(4));
  EXPECT_EQ(needKey("ABCDEFGHIJKLMNOPQ"), needKey("abcdefghijklmnoZZ"));
  EXPECT_EQ(needKey("S1   "), needKey("S1"));
  EXPECT_NE(needKey(" S1"), needKey("S1"));
  EXPECT_EQ(addNeed(dx::Money(), 2.5, 0.33333), dx::Money::fromDouble(0.8333));
}

}  // namespace needs_test
