// The personal tax by municipality: the employees by their municipality,
// the tax rows by the municipality they name, the totals by code and the
// print's rows written as numbers.
#include <gtest/gtest.h>

#include "common/core/report/naslov.h"
#include "common/ui/report/report_output.h"
#include "payroll/core/pay_tax_municipality.h"
#include "slips_fixture.h"

namespace {

using namespace dx;
using namespace dx::payroll;
using payfix::Emp;
using slipfix::addPayRow;
using slipfix::addTaxRow;

class TaxTest : public payfix::PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    payfix::exec("INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (120, 'Kumanovo'), (130, 'Ohrid'), (140, 'Bitola')");
    for (const Emp& e : {Emp{1, "Ana", "Petrova", "130", 100, 5}, Emp{2, "Boris", "Iliev", "120", 100, 5},
                         Emp{3, "Vera", "Stojanova", "120", 100, 5}, Emp{4, "Goce", "Delcev", "140", 100, 5}})
      payfix::addEmployee(e);
    for (qint64 v : {1, 2, 3, 4})
      addPayRow({.vraboten = v, .ime = QString("Ime%1").arg(v), .prezime = QString("Prezime%1").arg(v),
                 .amounts = {{"plaNetoPlata", 1000.25 * v}, {"plaBoleduvanje", 0.25}, {"plaOsloboduvanje", 7269}}});
    addTaxRow(2, 91, 1200, 120);
    addTaxRow(2, 92, 150, 120);
    addTaxRow(2, 93, 0, 120);
    addTaxRow(2, 90, 77, 120);   // counts nowhere
    addTaxRow(2, 94, 88, 120);
    addTaxRow(1, 91, 34.50, 130);
    // Employee 3 moved: the tax rows name 140, the employee lives in 120.
    addTaxRow(3, 91, 10, 140);
    addTaxRow(4, 93, 5, 140);
    addTaxRow(2, 2, 999, 120);   // a contribution
  }
};

TEST_F(TaxTest, RowsByMunicipalityThenEmployeeAndTheTotalsByCode) {
  ResultOf<TaxByMunicipality> t = readTaxByMunicipality(bazaFirma(), {{2013, 3, 1}, 1, 999});
  ASSERT_TRUE(t.ok());
  std::vector<std::pair<qint64, qint64>> order;
  for (const TaxRow& r : t.value.rows) order.push_back({r.opstina, r.vraboten});
  EXPECT_EQ(order, (std::vector<std::pair<qint64, qint64>>{{120, 2}, {120, 3}, {130, 1}, {140, 4}}));
  EXPECT_EQ(t.value.rows[0].pers, Money::fromDenars(1350));
  EXPECT_EQ(t.value.rows[0].neto, Money::fromDouble(2000.75));
  // Employee 3's tax names 140, which is in the range: the employee's row
  // (120) receives it, as the lookup is by employee.
  EXPECT_EQ(t.value.rows[1].pers, Money::fromDenars(10));
  EXPECT_EQ(t.value.rows[3].pers, Money::fromDenars(5));
  EXPECT_EQ(t.value.pers91, Money::fromDouble(1244.50));
  EXPECT_EQ(t.value.pers92, Money::fromDenars(150));
  EXPECT_EQ(t.value.pers93, Money::fromDenars(5));
  EXPECT_EQ(t.value.vkPers, Money::fromDouble(1399.50));
  EXPECT_EQ(t.value.pers91.zaokruzi(), Money::fromDenars(1245));
  EXPECT_EQ(t.value.neto, Money::fromDouble(1000.25 * 10 + 1));

  // 120 alone: employee 3 is listed without tax (its rows name 140).
  t = readTaxByMunicipality(bazaFirma(), {{2013, 3, 1}, 120, 120});
  ASSERT_EQ(t.value.rows.size(), 2u);
  EXPECT_FALSE(t.value.rows[1].pers.has_value());
  EXPECT_EQ(t.value.vkPers, Money::fromDenars(1350));
  // 140 alone: employee 3's tax is in the totals, with no row to take it.
  t = readTaxByMunicipality(bazaFirma(), {{2013, 3, 1}, 140, 150});
  ASSERT_EQ(t.value.rows.size(), 1u);
  EXPECT_EQ(t.value.pers91, Money::fromDenars(10));
  EXPECT_EQ(t.value.vkPers, Money::fromDenars(15));
  t = readTaxByMunicipality(bazaFirma(), {{2013, 3, 2}, 1, 999});
  EXPECT_TRUE(t.value.rows.empty());
  EXPECT_EQ(t.value.vkPers, Money());
}

TEST_F(TaxTest, ThePrintsRowsAreWrittenAsNumbers) {
  ResultOf<TaxByMunicipality> t = readTaxByMunicipality(bazaFirma(), {{2013, 3, 1}, 1, 999});
  ResultOf<QHash<qint64, QString>> names = readMunicipalityNames(bazaFirma());
  ASSERT_TRUE(names.ok());
  ASSERT_TRUE(report::polniIzlezRows(taxPrintRows(t.value, names.value)));
  EXPECT_EQ(dxtest::rows(bazaNaslov(),
                         "SELECT Stavka, Broj1, Broj2, Tekst1, Tekst2, Tekst3, Iznos1, Iznos2, Iznos3 FROM Izlez "
                         "ORDER BY Stavka"),
            (QStringList{"1|120|2|Kumanovo|Ime2|Prezime2|20007500|72690000|13500000",
                         "2|120|3|Kumanovo|Ime3|Prezime3|30010000|72690000|100000",
                         "3|130|1|Ohrid|Ime1|Prezime1|10005000|72690000|345000",
                         "4|140|4|Bitola|Ime4|Prezime4|40012500|72690000|50000"}));
  std::vector<report::ReportRun> runs;
  report::setReportSinkForTests([&](const report::ReportRun& r) { runs.push_back(r); });
  report::showReport(taxLaunch({{2013, 3, 1}, 1, 999}), nullptr);
  report::setReportSinkForTests({});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, kTaxTemplate);
  EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT Broj1, Broj2, Broj3, Broj6, Broj7 FROM Naslov"),
            (QStringList{"3|2013|1|1|999"}));
  const std::vector<QStringList> rows = runs[0].rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[0].contains("1,350.00")) << rows[0].join('|').toStdString();
  EXPECT_EQ(runs[0].pageCount, 1);
}

}  // namespace
