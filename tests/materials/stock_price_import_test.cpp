// The purchase cost the workbook imports give a line that comes without one.
#include "materials/core/stock_price.h"
#include "materials_fixture.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

namespace {

struct Given {
  int kind;
  double kol, cena, zav, rabat;
  int day;  // of March 2013
};
struct ImportCostCase {
  const char* what;
  std::vector<Given> lines;
  double expected;  // as of 10-03-2013
};

}  // namespace

class ImportCostTest : public MaterialsTest, public ::testing::WithParamInterface<ImportCostCase> {};

TEST_P(ImportCostTest, CostAsOfTheDate) {
  const ImportCostCase& c = GetParam();
  int n = 0;
  for (const Given& g : c.lines) {
    MaterLine l = line(g.kind, QString("%1/13").arg(++n, 5, 10, QChar('0')), 1, "A1", g.kol, g.cena,
                       QDate(2013, 3, g.day));
    l.matZavTros = money(g.zav);
    l.matRabatIzn = money(g.rabat);
    put(l);
  }
  const ResultOf<StockPrice> r = nabavnaCena(bazaFirma(), 1, "A1", QDate(2013, 3, 10), AverageRule::workbookImport());
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(r.value.cena, money(c.expected)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportCostTest,
    ::testing::Values(
        ImportCostCase{"no line", {}, 0},
        ImportCostCase{"kind 1 leaves customs out", {{1, 10, 5, 0.5, 1, 1}}, 5.5},
        ImportCostCase{"kind 2 counts customs", {{2, 10, 5, 0.5, 1, 1}}, 6.5},
        ImportCostCase{"two receipts", {{1, 10, 5, 0, 0, 1}, {1, 30, 6, 0, 0, 2}}, 5.75},
        ImportCostCase{"issue at its own cost", {{1, 10, 5, 0, 0, 1}, {41, 5, 4, 0, 0, 2}}, 6},
        ImportCostCase{"stock below 0: last input", {{1, 10, 5, 0, 0, 1}, {47, 12, 5, 0, 0, 2}}, 5},
        ImportCostCase{"value 0 with stock left: last input with costs",
                       {{1, 10, 5, 1, 0, 1}, {1, 10, 3, 0, 0, 2}, {41, 10, 9, 0, 0, 3}, {41, 5, 8, 0, 0, 4}},
                       3},
        ImportCostCase{"issues only", {{41, 5, 4, 0, 0, 1}}, 0},
        ImportCostCase{"after the date, kind 90 and 81 left out",
                       {{1, 10, 5, 0, 0, 1}, {1, 10, 50, 0, 0, 11}, {90, 10, 50, 0, 0, 2}, {81, 4, 1, 0, 0, 2}},
                       5},
        ImportCostCase{"on the date counts", {{1, 10, 5, 0, 0, 1}, {1, 10, 7, 0, 0, 10}}, 6},
        ImportCostCase{"kind 39 an input, 79 an output", {{39, 10, 5, 0, 0, 1}, {79, 5, 2, 0, 0, 2}}, 8},
        ImportCostCase{"a buyer's return adds at price and costs", {{3, 4, 10, 2, 5, 1}}, 12},
        ImportCostCase{"10 over 3 to four decimals", {{1, 1, 4, 0, 0, 1}, {1, 2, 3, 0, 0, 2}}, 3.3333},
        ImportCostCase{"average rounding to 0 takes the last input",
                       {{1, 9999, 0, 0, 0, 1}, {1, 1, 0.0001, 0, 0, 2}},
                       0.0001}));

// Lines of another store do not count; a line written a moment ago does.
TEST_F(MaterialsTest, ImportCostReadsWhatIsStoredNow) {
  MaterLine other = line(1, "00001/13", 1, "A1", 10, 99);
  other.matMagacin = 2;
  put(other);
  const AverageRule rule = AverageRule::workbookImport();
  EXPECT_EQ(nabavnaCena(bazaFirma(), 1, "A1", QDate(2013, 3, 10), rule).value.cena, Money());
  put(line(1, "00002/13", 1, "A1", 10, 6));
  put(line(47, "00003/13", 1, "A1", 4, 6));
  put(line(1, "00004/13", 1, "A1", 4, 10));
  EXPECT_EQ(nabavnaCena(bazaFirma(), 1, "A1", QDate(2013, 3, 10), rule).value.cena, money(7.6));
}

}  // namespace materials_test
