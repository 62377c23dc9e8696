// The company's own data: a paper for others printed while partner 1 has no
// tax number says so once a session; other prints say nothing; questions
// name the company by partner 1's name.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/own_company.h"
#include "common/core/paths.h"
#include "common/core/report/launch.h"
#include "common/core/report/report_template.h"
#include "common/core/session.h"
#include "common/ui/report/report_output.h"
#include "testenv.h"

namespace own_company_test {

using namespace dx;

class OwnCompanyTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    company = makeCompany(2013, "proba");
    openSession(company);
    report::setReportSinkForTests([this](const report::ReportRun&) { ++runs; });
    writeTemplate("Proba/crPapir.dxr", "for others\ntable dDobkup\ncolumn {dDobkup.dobIme1} | Ime | 40 | left | text\n");
    writeTemplate("Proba/crLista.dxr", "table dDobkup\ncolumn {dDobkup.dobIme1} | Ime | 40 | left | text\n");
  }
  void TearDown() override {
    report::setReportSinkForTests({});
    DxTest::TearDown();
  }
  static void writeTemplate(const QString& rel, const QString& text) {
    const QString path = jFolder() + "/" + rel;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
  }
  static bool print(const char* tpl) {
    report::Launch l = report::Launch::forSession(tpl);
    l.dataFiles[0] = report::companyData();
    return report::showReport(l);
  }
  int notes() const {
    int n = 0;
    for (const auto& s : msgs.shown) n += s.text == kMsgNoOwnTaxNumber;
    return n;
  }
  QString company;
  int runs = 0;
};

TEST_F(OwnCompanyTest, APaperForOthersWithoutTheTaxNumberSaysSoOnceASession) {
  // The new company's own partner has no tax number.
  ASSERT_TRUE(print("J:\\Proba\\crLista.rpt"));
  EXPECT_EQ(notes(), 0);
  ASSERT_TRUE(print("J:\\Proba\\crPapir.rpt"));
  ASSERT_TRUE(print("J:\\Proba\\crPapir.rpt"));
  EXPECT_EQ(notes(), 1);
  EXPECT_EQ(runs, 3);  // the note stops no print

  // The next login is another session.
  closeDatabase(kBazaFirma);
  openSession(company);
  ASSERT_TRUE(print("J:\\Proba\\crPapir.rpt"));
  EXPECT_EQ(notes(), 2);

  // With the tax number entered nothing is said, in a new session too.
  exec(bazaFirma(), "UPDATE dDobkup SET dobDanBroj = '4030993123456' WHERE dobKluc = 1");
  closeDatabase(kBazaFirma);
  openSession(company);
  ASSERT_TRUE(print("J:\\Proba\\crPapir.rpt"));
  EXPECT_EQ(notes(), 2);

  // The statement takes no other option.
  QString why;
  EXPECT_FALSE(report::parseTemplate("for mine\ntable dDobkup\n", &why).has_value());
  EXPECT_TRUE(report::parseTemplate("For Others\ntable dDobkup\n", &why)->forOthers);
}

TEST_F(OwnCompanyTest, TheCompanysNameIsPartnerOnesName) {
  EXPECT_EQ(ownCompanyName(bazaFirma()), "proba");  // a new company: its partner 1 named after its file
  exec(bazaFirma(), "UPDATE dDobkup SET dobIme1 = ' Advokat Petrovski ' WHERE dobKluc = 1");
  EXPECT_EQ(ownCompanyName(bazaFirma()), "Advokat Petrovski");
  exec(bazaFirma(), "UPDATE dDobkup SET dobIme1 = NULL WHERE dobKluc = 1");
  EXPECT_EQ(ownCompanyName(bazaFirma()), "firmata");
  exec(bazaFirma(), "DELETE FROM dDobkup");
  EXPECT_EQ(ownCompanyName(bazaFirma()), "firmata");
}

}  // namespace own_company_test
