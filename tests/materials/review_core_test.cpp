// The review's head query and totals.
#include "materials/core/review.h"
#include "materials_fixture.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

class ReviewCoreTest : public MaterialsTest {};

// One row per document and header combination, sums of the lines inside
// the group range only, partner filter, period bounds inclusive.
TEST_F(ReviewCoreTest, HeadRowsAndTotals) {
  MaterLine a1 = line(1, "00001/13", 1, "A1", 10, 100, QDate(2013, 3, 1));
  a1.matGrupa = 10;
  a1.matZavTros = money(5);
  a1.matDanok = money(18);
  MaterLine a2 = line(1, "00001/13", 2, "B2", 2, 50, QDate(2013, 3, 1));
  a2.matGrupa = 20;
  MaterLine b1 = line(1, "00002/13", 1, "A1", 1, 10, QDate(2013, 3, 31));
  b1.matGrupa = 10;
  b1.matPartner = 7;
  MaterLine c1 = line(1, "00003/13", 1, "A1", 1, 10, QDate(2013, 4, 1));
  c1.matGrupa = 10;
  for (const auto& l : {a1, a2, b1, c1}) put(l);

  ReviewFilter f;
  f.od = QDate(2013, 3, 1);
  f.doDatum = QDate(2013, 3, 31);
  ResultOf<ReviewTotals> t = reviewTotals(bazaFirma(), f);
  ASSERT_TRUE(t.isOk());
  EXPECT_EQ(t.value.count, 2);
  EXPECT_EQ(t.value.fakt, money(1110));
  EXPECT_EQ(t.value.zavTros, money(50));
  EXPECT_EQ(t.value.bezDdv, money(1160));
  EXPECT_EQ(t.value.ddv, money(180));
  EXPECT_EQ(t.value.nabavna, money(1340));

  f.grupaOd = 20;
  f.grupaDo = 20;
  t = reviewTotals(bazaFirma(), f);
  EXPECT_EQ(t.value.count, 1);
  EXPECT_EQ(t.value.fakt, money(100));

  f.grupaOd = 0;
  f.grupaDo = 9999;
  f.partner = 7;
  t = reviewTotals(bazaFirma(), f);
  EXPECT_EQ(t.value.count, 1);
  EXPECT_EQ(t.value.fakt, money(10));

  // A document whose lines differ in the header is listed once per form.
  f.partner = kAllPartners;
  sql("UPDATE dMater SET matOrgDokum = 'X' WHERE matBrojDok = '00001/13' AND matStavka = 2");
  EXPECT_EQ(reviewTotals(bazaFirma(), f).value.count, 3);
}

}  // namespace materials_test
