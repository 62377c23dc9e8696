// The company list of a distribution: written from the year folder's
// company databases, read back with the lines the run passes over and the
// lines it leaves out with their reason.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

#include "common/core/paths.h"
#include "testenv.h"
#include "transfer/core/distribution_list.h"

using namespace dx::transfer;

class DistributionList : public dxtest::DxTest {};

namespace {

QStringList names(const CompanyList& l) {
  QStringList n;
  for (const auto& c : l.companies) n << c.name;
  return n;
}

}  // namespace

TEST_F(DistributionList, WrittenFromTheYearsCompaniesWithoutTemplates) {
  makeCompany(2013, "beta");
  makeCompany(2013, "alfa");
  makeCompany(2013, "_A");
  makeCompany(2012, "stara");
  const auto written = writeCompanyList(dx::yearFolder(2013));
  ASSERT_TRUE(written.isOk());
  EXPECT_EQ(written.value, companyListPath());
  QFile f(written.value);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("alfa.db\r\nbeta.db\r\n"));

  const auto read = readCompanyListFile(written.value, dx::yearFolder(2013));
  ASSERT_TRUE(read.isOk());
  EXPECT_EQ(names(read.value), (QStringList{"alfa.db", "beta.db"}));
  EXPECT_TRUE(read.value.leftOut.empty());
  EXPECT_EQ(read.value.companies[0].path, QDir(dx::yearFolder(2013)).filePath("alfa.db"));
}

TEST_F(DistributionList, LinesThatAreNoCompanyOfTheYearAreLeftOutAndNamed) {
  makeCompany(2013, "alfa");
  makeCompany(2013, "beta");
  makeCompany(2012, "stara");
  const QString text =
      "  alfa.db  \r\n"
      "\r\n"
      "   _A.db\r\n"
      "../2012/stara.db\r\n"
      "..\r\n"
      "/tmp/alfa.db\r\n"
      "K:\\2013\\beta.db\r\n"
      "nema.db\r\n"
      "alfa.txt\r\n"
      "Magacin-alfa.db\r\n"
      "beta.db";
  const CompanyList l = readCompanyList(text, dx::yearFolder(2013));
  EXPECT_EQ(names(l), (QStringList{"alfa.db", "beta.db"}));
  EXPECT_EQ(l.companies[0].line, 1);
  EXPECT_EQ(l.companies[1].line, 11);
  struct Out { int line; const char* reason; };
  const std::vector<Out> want{{4, kMsgListNotPlain}, {5, kMsgListNotPlain},  {6, kMsgListNotPlain},
                              {7, kMsgListNotPlain}, {8, kMsgListMissing},   {9, kMsgListNotCompany},
                              {10, kMsgListNotCompany}};
  ASSERT_EQ(l.leftOut.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    // Missing databases are told after the others; order by line.
    const auto it = std::find_if(l.leftOut.begin(), l.leftOut.end(), [&](const auto& o) { return o.line == want[i].line; });
    ASSERT_NE(it, l.leftOut.end()) << "line " << want[i].line;
    EXPECT_EQ(it->reason, QString(want[i].reason)) << "line " << want[i].line;
  }
}

TEST_F(DistributionList, AMissingListIsRefused) {
  const auto read = readCompanyListFile(companyListPath(), dx::yearFolder(2013));
  EXPECT_FALSE(read.isOk());
  EXPECT_TRUE(read.message().contains("ListMDB.txt")) << read.message().toStdString();
}

// A file of the year folder that is there but no company database (no
// database at all, or one of another kind) is told as such, not as missing.
TEST_F(DistributionList, AFileThatIsNoCompanyDatabaseIsToldSo) {
  if (dxtest::onServer()) GTEST_SKIP() << "the year folder's files: a server keeps databases, not files";
  makeCompany(2013, "alfa");
  QDir().mkpath(dx::yearFolder(2013));
  {
    QFile junk(dx::yearFolder(2013) + "/lose.db");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("ova ne e baza");
  }
  ASSERT_TRUE(dx::schema::createDatabase(dx::schema::DbKind::Naslov, dx::yearFolder(2013) + "/drugo.db"));
  const CompanyList l = readCompanyList("alfa.db\r\nlose.db\r\ndrugo.db\r\nnema.db\r\n", dx::yearFolder(2013));
  EXPECT_EQ(names(l), QStringList{"alfa.db"});
  ASSERT_EQ(l.leftOut.size(), 3u);
  for (const auto& [line, reason] : std::vector<std::pair<int, const char*>>{
           {2, kMsgListNotCompany}, {3, kMsgListNotCompany}, {4, kMsgListMissing}}) {
    const auto it = std::find_if(l.leftOut.begin(), l.leftOut.end(), [&](const auto& o) { return o.line == line; });
    ASSERT_NE(it, l.leftOut.end()) << "line " << line;
    EXPECT_EQ(it->reason, QString(reason)) << "line " << line;
  }
}
