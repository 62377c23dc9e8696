// The company's own data: the new window's texts, the blank rules of a
// save, the row shown written (not the first in name order), an empty name
// writing nothing, the delete of the named row, and the rights.
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "payroll/core/company_data.h"
#include "payroll/core/employee.h"
#include "testenv.h"

namespace company_data_test {

using namespace dx;
using namespace dx::payroll;

class CompanyDataTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    setLevel(4);
  }
  static void setLevel(int level) {
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[rightsFieldIndex(kRightsField)] = level;
  }
  static std::vector<CompanyBoxes> rows() { return readCompanyData(bazaFirma()).value; }
};

TEST_F(CompanyDataTest, SaveKeepsOneRowWithItsBlankRules) {
  CompanyBoxes b = newCompanyBoxes();
  EXPECT_EQ(b.svojstvo, "Upravitel");
  EXPECT_EQ(b.banke[2], (CompanyBank{"1", "1"}));
  // An empty name writes nothing.
  EXPECT_FALSE(saveCompanyData(bazaFirma(), firma().DozvoliKorisnik, b, std::nullopt).value);
  EXPECT_TRUE(rows().empty());

  b.kluc = "Trgovija [tip DOOEL";
  b.edb = "MK4030993123456";
  b.banke[0] = {"3", "300000000012345"};
  b.banke[1] = {" ", "210000000099988"};  // a code cleared: 0 and a blank account
  b.svojstvo = "";
  ASSERT_TRUE(saveCompanyData(bazaFirma(), firma().DozvoliKorisnik, b, std::nullopt).value);
  ASSERT_EQ(rows().size(), 1u);
  const CompanyBoxes s = rows().front();
  EXPECT_EQ(s.kluc, "Trgovija [tip DOOEL");
  EXPECT_EQ(s.adresa, " ");
  EXPECT_EQ(s.svojstvo, " ");
  EXPECT_EQ(s.banke[0], (CompanyBank{"3", "300000000012345"}));
  EXPECT_EQ(s.banke[1], (CompanyBank{"0", " "}));
  EXPECT_EQ(s.banke[2], (CompanyBank{"1", "1"}));

  // Past the rows (nothing shown) a save changes the first row, adds none.
  CompanyBoxes c = s;
  c.telefon = "02/3111-222";
  ASSERT_TRUE(saveCompanyData(bazaFirma(), firma().DozvoliKorisnik, c, std::nullopt).value);
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows().front().telefon, "02/3111-222");

  // Two rows (a copy of another company's data): the shown one is written.
  exec(bazaFirma(), "INSERT INTO dFirma (firKluc, firBanka1, firBanka2, firBanka3) VALUES ('Zzz druga', 1, 1, 1)");
  CompanyBoxes z = rows().back();
  ASSERT_EQ(z.kluc, "Zzz druga");
  z.granka = "47110";
  ASSERT_TRUE(saveCompanyData(bazaFirma(), firma().DozvoliKorisnik, z, QString("Zzz druga")).value);
  EXPECT_EQ(rows().back().granka, "47110");
  EXPECT_EQ(rows().front().granka, " ");

  // A bank code that is no number: refused, nothing written.
  z.banke[2].kod = "x";
  EXPECT_FALSE(saveCompanyData(bazaFirma(), firma().DozvoliKorisnik, z, QString("Zzz druga")).isOk());
}

TEST_F(CompanyDataTest, DeleteTheNamedRowAndRights) {
  CompanyBoxes b = newCompanyBoxes();
  b.kluc = "Firma";
  ASSERT_TRUE(saveCompanyData(bazaFirma(), firma().DozvoliKorisnik, b, std::nullopt).value);
  EXPECT_FALSE(deleteCompanyData(bazaFirma(), firma().DozvoliKorisnik, "Druga").value);
  setLevel(3);
  EXPECT_EQ(deleteCompanyData(bazaFirma(), firma().DozvoliKorisnik, "Firma").message(), kMsgNoRightCompany);
  setLevel(2);
  EXPECT_EQ(saveCompanyData(bazaFirma(), firma().DozvoliKorisnik, b, QString("Firma")).message(), kMsgNoRightCompany);
  setLevel(4);
  EXPECT_TRUE(deleteCompanyData(bazaFirma(), firma().DozvoliKorisnik, "Firma").value);
  EXPECT_TRUE(rows().empty());
}

}  // namespace company_data_test
