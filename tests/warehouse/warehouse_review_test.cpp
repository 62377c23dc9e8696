// The review's document list: selection by the filters, the codes written
// for none, carrier and vehicle read back, and the totals of the list.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "testenv.h"
#include "warehouse/core/warehouse_review.h"

using namespace dx;
using namespace dx::warehouse;

namespace {

class WarehouseReviewTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Kupuvac 5'), (6, 'Kupuvac 6')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (3, 'Patnik 3')");
    sql("INSERT INTO dProfCentar (prfKluc, prfNaziv) VALUES ('P1', 'Centar 1')");
  }
  static void sql(const QString& text, const QVariantList& v = {}) {
    QSqlQuery q = exec(bazaFirma(), text, v);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  static void put(int vid, const QString& broj, int stavka, const QDate& datum, qint64 partner, qint64 patnik,
                  const QString& prof, double kol, double prodazna, double danok, const QString& zab = "z") {
    sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magDospeva, magPartner, "
        "magOrgDokum, magZabeleska, magArtikal, magKolicina, magProdazna, magDanok, magPatnik, magProfCentar) "
        "VALUES (1, ?, ?, ?, ?, ?, ?, 'Original', ?, 'A1', ?, ?, ?, ?, ?)",
        {vid, broj, stavka, value::dateToDb(datum), value::dateToDb(datum), partner, zab, kol,
         Money::fromDouble(prodazna).toDb(), Money::fromDouble(danok).toDb(), patnik, prof});
  }
  static ReviewFilter year() {
    ReviewFilter f;
    f.od = QDate(2013, 1, 1);
    f.doDatum = QDate(2013, 12, 31);
    return f;
  }
  static QStringList numbers(const ReviewFilter& f) {
    const SqlQuery s = reviewQuery(f);
    QSqlQuery q = exec(bazaFirma(), s.sql, s.values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    QStringList out;
    while (q.next()) out << q.value("magBrojDok").toString();
    return out;
  }
};

TEST_F(WarehouseReviewTest, SelectionByFiltersAndCodesWrittenForNone) {
  const QDate d(2013, 3, 1);
  put(41, "00002/13", 1, d, 5, 0, " ", 2, 100, 18);   // no unit, no profit centre: listed
  put(41, "00002/13", 2, d, 5, 0, " ", 1, 50, 9);
  put(41, "00001/13", 1, d, 6, 3, "P1", 1, 10, 1.8);
  put(41, "00003/13", 1, d, 9, 0, " ", 1, 10, 0);     // partner without a row
  put(41, "00004/13", 1, d, 5, 7, " ", 1, 10, 0);     // unit without a row
  put(41, "00005/13", 1, d, 5, 0, "XX", 1, 10, 0);    // profit centre without a row
  put(41, "00006/13", 1, QDate(2014, 1, 1), 5, 0, " ", 1, 10, 0);
  put(1, "00007/13", 1, d, 5, 0, " ", 1, 10, 0);

  EXPECT_EQ(numbers(year()), (QStringList{"00001/13", "00002/13"}));
  struct Case {
    qint64 partner, patnik;
    const char* prof;
    QStringList expect;
  } cases[] = {
      {6, kAllCodes, " ", {"00001/13"}},
      {100000, 3, " ", {"00001/13"}},
      {kAllCodes, 0, " ", {"00002/13"}},
      {kAllCodes, kAllCodes, "P1", {"00001/13"}},
      {kAllCodes, kAllCodes, "", {"00001/13", "00002/13"}},
  };
  for (const Case& c : cases) {
    ReviewFilter f = year();
    f.partner = c.partner;
    f.patnik = c.patnik;
    f.profCentar = c.prof;
    EXPECT_EQ(numbers(f), c.expect) << c.partner << " " << c.patnik << " " << c.prof;
  }

  const ResultOf<ReviewTotals> t = reviewTotals(bazaFirma(), year());
  ASSERT_TRUE(t);
  EXPECT_EQ(t.value.count, 2);
  EXPECT_EQ(t.value.bezDdv, Money::fromDenars(260));
  EXPECT_EQ(t.value.ddv, *Money::parse("46.8"));
  EXPECT_EQ(t.value.soDdv, *Money::parse("306.8"));
  EXPECT_EQ(reviewCaption(2),
            "za da prika`ete nekoj dokument kliknete 2 pati na nego         vkupno selektirani dokumenti: 2");
}

TEST_F(WarehouseReviewTest, RowSumsCarrierVehicleAndOneRowPerHeader) {
  const QDate d(2013, 3, 1);
  put(41, "00001/13", 1, d, 5, 0, " ", 3, 100, 18, "ABC" + QString(32, ' ') + "SK-1234-AB");
  put(41, "00001/13", 2, d.addDays(1), 5, 0, " ", 1, 100, 18, "ABC" + QString(32, ' ') + "SK-1234-AB");
  const SqlQuery s = reviewQuery(year());
  QSqlQuery q = exec(bazaFirma(), s.sql, s.values);
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value("Prevoznik").toString(), "ABC" + QString(32, ' '));
  EXPECT_EQ(q.value("Vozilo").toString(), "SK-1234-AB");
  EXPECT_EQ(Money::fromDb(q.value("VkBezDDV")), Money::fromDenars(300));
  EXPECT_EQ(Money::fromDb(q.value("VkDDV")), Money::fromDenars(54));
  EXPECT_EQ(Money::fromDb(q.value("VkProdazna")), Money::fromDenars(354));
  ASSERT_TRUE(q.next());  // the second date is a row of its own
  EXPECT_FALSE(q.next());
  EXPECT_EQ(reviewTotals(bazaFirma(), year()).value.count, 2);

  const SqlQuery l = reviewLinesQuery(1, 41, "00001/13");
  sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('A1', 'Artikal 1')");
  QSqlQuery lines = exec(bazaFirma(), l.sql, l.values);
  ASSERT_TRUE(lines.next());
  EXPECT_EQ(lines.value("magStavka").toInt(), 1);
  EXPECT_EQ(Money::fromDb(lines.value("Prodazna")), Money::fromDenars(118));
}

}  // namespace
