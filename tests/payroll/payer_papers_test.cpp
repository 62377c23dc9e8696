// The company as the payroll names it on every paper and in every file: its
// payroll data (dFirma), never partner 1, also where partner 1 still holds
// what the new company gave it.  Every template of the payroll's folders is
// printed, and every file's payer read, with the two different.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <set>

#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "pay_fixture.h"
#include "payer_fixture.h"
#include "payroll/core/annual_return.h"
#include "payroll/core/bank_files.h"
#include "payroll/core/company_data.h"
#include "payroll/core/m4.h"
#include "payroll/core/mpin.h"
#include "payroll/core/pddmp_prints.h"
#include "payroll/core/pio_file.h"

namespace payer_papers_test {

using namespace dx;
using namespace dx::payroll;

class PayerPapersTest : public payfix::PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    payerfix::fillPayers();
  }
};

// The templates that name the company through the parameter row their
// launch fills (form 32 of the bank files): the launch is tested with its
// file, in the pay's orders.
const std::set<QString> kPayerByTheLaunch{"crAB32.dxr", "crIK32.dxr", "crSB32.dxr"};

TEST_F(PayerPapersTest, EveryTemplateOfThePayrollNamesTheCompanyFromItsPayrollData) {
  int printed = 0;
  for (const char* folder : {"Plata", "DrugiIsplati"}) {
    const QDir dir(QStringLiteral(":/J/") + folder);
    const QStringList files = dir.entryList({"*.dxr"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << folder;
    for (const QString& file : files) {
      SCOPED_TRACE((QString(folder) + "/" + file).toStdString());
      QFile f(dir.filePath(file));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QStringList fields = payerfix::companyFieldsOf(QString::fromUtf8(f.readAll()));
      if (fields.isEmpty()) {
        EXPECT_TRUE(kPayerByTheLaunch.count(file)) << "the template names no payer";
        continue;
      }
      std::vector<report::ReportRun> runs;
      report::CaptureOutput out([&](const report::ReportRun& r) { runs.push_back(r); });
      report::Launch l = report::Launch::forSession(QString("J:\\%1\\%2").arg(folder, file));
      l.naslov = report::Params{};
      ASSERT_TRUE(report::runReport(l, out));
      ASSERT_EQ(runs.size(), 1u);
      const QStringList texts = payerfix::shownTexts(*runs[0].report);
      for (const QString& field : fields) {
        SCOPED_TRACE(field.toStdString());
        ASSERT_TRUE(payerfix::payroll().count(field));
        EXPECT_TRUE(payerfix::shows(texts, payerfix::payroll().at(field))) << texts.join(" | ").toStdString();
        EXPECT_FALSE(payerfix::shows(texts, payerfix::partnerOne().at(field))) << texts.join(" | ").toStdString();
      }
      ++printed;
    }
  }
  EXPECT_GT(printed, 40);
}

// What each file names of its payer, read as the file's writer reads it.
TEST_F(PayerPapersTest, EveryFileOfThePayrollTakesThePayerFromItsPayrollData) {
  const auto& p = payerfix::payroll();
  struct Case {
    const char* file;
    QString shown, expected;
  };
  std::vector<Case> cases;

  ResultOf<GiHeader> gi = giHeaderOf(bazaFirma(), 2013);
  ASSERT_TRUE(gi.isOk());
  cases.push_back({"GI_SUMAR: name", gi.value.name, p.at("name")});
  cases.push_back({"GI_SUMAR: tax number", gi.value.edb, p.at("taxNumber")});
  cases.push_back({"GI_SUMAR: street", gi.value.street, p.at("address")});
  cases.push_back({"GI_SUMAR: telephone", gi.value.telephone, p.at("phone")});

  ResultOf<M4Company> m4 = m4CompanyOf(bazaFirma());
  ASSERT_TRUE(m4.isOk());
  cases.push_back({"M4: name", m4.value.ime, p.at("name")});
  cases.push_back({"M4: registration", m4.value.regBroj, payerfix::kRegBroj});

  ResultOf<PioInput> pio = readPioInput(bazaFirma(), {2013, 3, 1});
  ASSERT_TRUE(pio.isOk());
  cases.push_back({"PIO: tax number", pio.value.company.edb, p.at("taxNumber")});
  cases.push_back({"PIO: statistics", pio.value.company.statistika, payerfix::kStatistika});
  cases.push_back({"PIO: registration", pio.value.company.regBroj, payerfix::kRegBroj});

  ResultOf<mpin::Opening> opening = mpin::readOpening(bazaFirma());
  ASSERT_TRUE(opening.isOk());
  ResultOf<mpin::Input> mp = mpin::readInput(bazaFirma(), {2013, 3, 1}, opening.value);
  ASSERT_TRUE(mp.isOk());
  cases.push_back({"MPIN: name", mp.value.company.contact.naziv, p.at("name")});
  cases.push_back({"MPIN: tax number", mp.value.company.contact.edb, p.at("taxNumber")});
  cases.push_back({"MPIN: telephone", mp.value.company.contact.telefon, p.at("phone")});

  ResultOf<bank::BankInput> b = bank::readBankInput(bazaFirma(), {2013, 3, 1}, {});
  ASSERT_TRUE(b.isOk());
  cases.push_back({"bank file: name", b.value.company.ime, p.at("name")});
  cases.push_back({"bank file: account", b.value.company.smetka, payerfix::kThirdAccount});
  cases.push_back({"bank file: statistics", b.value.company.statistika, payerfix::kStatistika});

  // The payment orders' payer (PP-50 lines, PP-30 heading).
  ResultOf<PayerAccount> a = payerAccount(bazaFirma(), 1, 0);
  ASSERT_TRUE(a.isOk());
  cases.push_back({"orders: name", a.value.firKluc, p.at("name")});
  cases.push_back({"orders: tax number", a.value.firEDB, p.at("taxNumber")});
  cases.push_back({"orders: account", a.value.smetka, p.at("account")});
  cases.push_back({"orders: bank", a.value.banka, p.at("bank")});

  for (const Case& c : cases) EXPECT_EQ(c.shown.trimmed(), c.expected) << c.file;
}

// A column the company's payroll data leaves blank stays blank: partner 1
// fills in nothing.
TEST_F(PayerPapersTest, ABlankOfThePayrollDataIsNotTakenFromPartnerOne) {
  payfix::exec("UPDATE dFirma SET firAdresa = ' ', firBroj = NULL, firMesto = NULL, firPtt = NULL, firTelefon = '', "
               "firEmail = NULL");
  ResultOf<CompanyContact> c = readCompanyContact(bazaFirma());
  ASSERT_TRUE(c.isOk());
  EXPECT_EQ(c.value.streetAndNumber(), "");
  EXPECT_EQ(c.value.postAndPlace(), "");
  EXPECT_EQ(c.value.telefon, "");
  EXPECT_EQ(c.value.email, "");
  EXPECT_EQ(c.value.lice, "");
  ResultOf<GiHeader> gi = giHeaderOf(bazaFirma(), 2013);
  ASSERT_TRUE(gi.isOk());
  EXPECT_EQ(gi.value.street, "");
  EXPECT_EQ(gi.value.email, "");
}

}  // namespace payer_papers_test
