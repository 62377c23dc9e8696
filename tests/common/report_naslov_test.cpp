// The parameter row (Naslov) and the scratch rows of grid reports (Izlez).
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QStandardItemModel>

#include "common/core/db/db.h"
#include "common/core/paths.h"
#include "common/core/report/naslov.h"
#include "common/core/session.h"
#include "testenv.h"


namespace report_naslov_test {

using dx::Money;
using dx::report::GridColumns;
using dx::report::polniIzlez;
using dx::report::polniNaslov;

class ReportNaslovTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2005, "abc"));
  }
  static int count(const char* table) {
    return dx::scalar(dx::bazaNaslov(), QString("SELECT count(*) FROM \"%1\"").arg(table)).toInt();
  }
  static QVariant naslov(const char* column) {
    return dx::scalar(dx::bazaNaslov(), QString("SELECT \"%1\" FROM Naslov").arg(column));
  }
  static std::vector<QVariantList> izlez(const QString& columns) {
    QSqlQuery q(dx::bazaNaslov());
    EXPECT_TRUE(q.exec("SELECT " + columns + " FROM Izlez ORDER BY Stavka"));
    std::vector<QVariantList> out;
    while (q.next()) {
      QVariantList row;
      for (int i = 0; i < q.record().count(); ++i) row << q.value(i);
      out.push_back(row);
    }
    return out;
  }
};

TEST_F(ReportNaslovTest, FirstWriteAddsTheRowAndLaterWritesRewriteIt) {
  ASSERT_EQ(count("Naslov"), 0);
  ASSERT_TRUE(polniNaslov({{"Tekst1", "IZ"}, {"Broj4", 7}}));
  EXPECT_EQ(count("Naslov"), 1);
  ASSERT_TRUE(polniNaslov({{"Tekst1", "PS"}, {"Broj1", 12}}));
  ASSERT_TRUE(polniNaslov({{"Broj1", 13}}));
  EXPECT_EQ(count("Naslov"), 1);
  EXPECT_EQ(naslov("Tekst1").toString(), "PS");
  EXPECT_EQ(naslov("Broj1").toInt(), 13);
  EXPECT_EQ(naslov("Broj4").toInt(), 7);  // not written since: keeps the earlier report's value
  ASSERT_TRUE(polniNaslov({{"Broj4", 0}}));
  EXPECT_EQ(naslov("Broj4").toInt(), 0);
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ReportNaslovTest, FirmaIsTheCompanyCodeUnlessGiven) {
  ASSERT_TRUE(polniNaslov({}));
  EXPECT_EQ(naslov("firma").toString(), "abc");
  ASSERT_TRUE(polniNaslov({{"firma", "Partner DOO"}}));
  EXPECT_EQ(naslov("firma").toString(), "Partner DOO");
}

TEST_F(ReportNaslovTest, StoresEachValueAsItsColumnType) {
  ASSERT_TRUE(polniNaslov({{"Datum1", QDate(2013, 3, 15)},
                           {"Datum2", "31-12-2013"},
                           {"Tekst2", " PS"},
                           {"Broj2", 2.5},
                           {"Broj3", "1,234"},
                           {"Iznos1", Money::fromRaw(12345)},
                           {"Iznos2", "1,234,567.89"},
                           {"Iznos3", 10},
                           {"Broj5", Money::fromDenars(3)}}));
  EXPECT_EQ(naslov("Datum1").toString(), "2013-03-15");
  EXPECT_EQ(naslov("Datum2").toString(), "2013-12-31");
  EXPECT_EQ(naslov("Tekst2").toString(), " PS");
  EXPECT_DOUBLE_EQ(naslov("Broj2").toDouble(), 2.5);
  EXPECT_DOUBLE_EQ(naslov("Broj3").toDouble(), 1234);
  EXPECT_EQ(naslov("Iznos1").toLongLong(), 12345);
  EXPECT_EQ(naslov("Iznos2").toLongLong(), 12345678900LL);
  EXPECT_EQ(naslov("Iznos3").toLongLong(), 100000);
  EXPECT_DOUBLE_EQ(naslov("Broj5").toDouble(), 3.0);
}

TEST_F(ReportNaslovTest, ValueAColumnCannotTakeIsRefusedAndNothingIsWritten) {
  ASSERT_TRUE(polniNaslov({{"Tekst1", "STARO"}, {"Broj1", 1}}));
  struct Case {
    const char* column;
    QVariant value;
  };
  const Case cases[] = {{"Broj1", "abc"}, {"Datum1", "32-13-2013"}, {"Iznos1", "12a"}, {"Tekst8", "x"}};
  for (const Case& c : cases) {
    msgs.clear();
    EXPECT_FALSE(polniNaslov({{"Tekst1", "NOVO"}, {c.column, c.value}})) << c.column;
    ASSERT_EQ(msgs.shown.size(), 1u) << c.column;
    EXPECT_TRUE(msgs.lastText().contains(c.column)) << msgs.lastText().toStdString();
    EXPECT_EQ(naslov("Tekst1").toString(), "STARO");
  }
  EXPECT_EQ(count("Naslov"), 1);
}

TEST_F(ReportNaslovTest, GridFillNumbersLinesAndStoresWhatTheGridShows) {
  ASSERT_TRUE(polniIzlez({{"stari red"}}, {{0, "Tekst1"}}));
  const std::vector<QStringList> grid = {
      {"15-03-2013", "Uplata", "1,234,567.89", "12", ""},
      {"01-04-2013", "Isplata", "-0.50", "3", "2"},
  };
  const GridColumns cols = {{0, "Datum1"}, {1, "Tekst1"}, {2, "Iznos1"}, {3, "Broj1"}, {4, "Broj2"}};
  ASSERT_TRUE(polniIzlez(grid, cols));
  const auto rows = izlez("Stavka, Datum1, Tekst1, Iznos1, Broj1, Broj2");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].mid(0, 5), (QVariantList{1, "2013-03-15", "Uplata", 12345678900LL, 12.0}));
  EXPECT_TRUE(rows[0][5].isNull());  // an empty cell
  EXPECT_EQ(rows[1][0].toInt(), 2);
  EXPECT_EQ(rows[1][3].toLongLong(), -5000);
  EXPECT_DOUBLE_EQ(rows[1][5].toDouble(), 2);
}

TEST_F(ReportNaslovTest, GridWithoutLinesLeavesIzlezEmpty) {
  ASSERT_TRUE(polniIzlez({{"stari red"}}, {{0, "Tekst1"}}));
  QStandardItemModel empty(0, 3);
  ASSERT_TRUE(polniIzlez(empty, {{0, "Tekst1"}}));
  EXPECT_EQ(count("Izlez"), 0);
}

TEST_F(ReportNaslovTest, GridModelCellsAreReadAsShown) {
  QStandardItemModel model(3, 2);
  const char* const amounts[] = {"1,000.00", "25.10", "0.00"};
  for (int r = 0; r < 3; ++r) {
    model.setItem(r, 0, new QStandardItem(QString("Red %1").arg(r + 1)));
    model.setItem(r, 1, new QStandardItem(amounts[r]));
  }
  ASSERT_TRUE(polniIzlez(model, {{1, "Iznos2"}, {0, "Tekst3"}}));
  const auto rows = izlez("Stavka, Tekst3, Iznos2");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (QVariantList{1, "Red 1", 10000000LL}));
  EXPECT_EQ(rows[2], (QVariantList{3, "Red 3", 0LL}));
}

TEST_F(ReportNaslovTest, BadGridCellLeavesTheEarlierRows) {
  ASSERT_TRUE(polniIzlez({{"1.00"}, {"2.00"}}, {{0, "Iznos1"}}));
  EXPECT_FALSE(polniIzlez({{"3.00"}, {"4,x0"}}, {{0, "Iznos1"}}));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_TRUE(msgs.lastText().contains("4,x0"));
  EXPECT_TRUE(msgs.lastText().contains("Iznos1"));
  EXPECT_EQ(count("Izlez"), 2);
  EXPECT_FALSE(polniIzlez({{"x"}}, {{0, "Stavka"}}));  // line numbers are the fill's own
}

// A print that leaves grid rows out keeps the numbers of the rows it writes;
// numbers that do not match the rows write nothing.
TEST_F(ReportNaslovTest, GivenLineNumbersAreKept) {
  ASSERT_TRUE(polniIzlez({{"prv"}, {"cetvrt"}}, {{0, "Tekst1"}}, {1, 4}, dx::bazaNaslov()));
  const auto rows = izlez("Stavka, Tekst1");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], (QVariantList{4, "cetvrt"}));
  EXPECT_FALSE(polniIzlez({{"x"}, {"y"}}, {{0, "Tekst1"}}, {1}, dx::bazaNaslov()));
  EXPECT_EQ(count("Izlez"), 2);
}

}  // namespace report_naslov_test
