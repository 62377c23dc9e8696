#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "common/core/value.h"
#include "common/core/money.h"
#include "common/core/paths.h"
#include "testenv.h"

using namespace dx;

namespace {

TEST(Formats, NumbersGroupWithCommaAndUsePoint) {
  struct C { double v; int decimals; const char* out; } cases[] = {
      {0, 2, "0.00"},          {1234567.891, 2, "1,234,567.89"}, {-1234.5, 2, "-1,234.50"},
      {999.995, 2, "1,000.00"}, {0.0004, 2, "0.00"},              {-0.004, 2, "0.00"},
      {12.3456, 3, "12.346"},   {1234.5, 4, "1,234.5000"},       {1234567, 0, "1,234,567"},
      {2.5, 0, "3"},
  };
  for (const C& c : cases) EXPECT_EQ(value::number(c.v, c.decimals).toStdString(), c.out) << c.v;
  EXPECT_EQ(value::amount(1234.5), "1,234.50");
  EXPECT_EQ(value::quantity(2), "2.000");
  EXPECT_EQ(value::price(61.5), "61.5000");
  EXPECT_EQ(value::whole(-1234.4), "-1,234");
  EXPECT_EQ(value::byPattern(1234.5678, "##,##0.0"), "1,234.6");
  EXPECT_EQ(value::byPattern(1.5, "0.00000000"), "1.50000000");
}

TEST(Formats, DatesAndTheirReading) {
  EXPECT_EQ(value::date(QDate(2013, 3, 5)), "05-03-2013");
  EXPECT_EQ(value::date(QDate()), "");
  // Every year, four digits or not, as Qt writes the pattern.
  for (const QDate& d : {QDate(1, 1, 1), QDate(999, 12, 31), QDate(1000, 1, 1), QDate(2012, 2, 29),
                         QDate(2013, 10, 9), QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-44, 3, 15)})
    EXPECT_EQ(value::date(d), d.toString("dd-MM-yyyy")) << d.toString().toStdString();
  EXPECT_EQ(value::readDate("05-03-2013"), QDate(2013, 3, 5));
  EXPECT_EQ(value::readDate("5.3.2013"), QDate(2013, 3, 5));
  EXPECT_FALSE(value::readDate("31-02-2013").isValid());
  EXPECT_FALSE(value::readDate("15-03-0000").isValid());
  EXPECT_FALSE(value::readDate("__-03-2013").isValid());
  // Eight digits typed without separators are the day, month and year.
  EXPECT_EQ(value::readDate("01122026"), QDate(2026, 12, 1));
  EXPECT_EQ(value::readDate(" 29022012 "), QDate(2012, 2, 29));
  for (const char* no : {"29022013", "1122026", "011220261", "20261201", "0112202a"})
    EXPECT_FALSE(value::readDate(no).isValid()) << no;
  EXPECT_EQ(value::criterionDate(QDate(2013, 3, 5)), "#03-05-2013#");
  EXPECT_EQ(*value::readNumber("1,234.50"), 1234.5);
  EXPECT_FALSE(value::readNumber("12a").has_value());
}

// A comma only groups thousands: "12,5" is no number (not 125), in plain
// numbers and in amounts alike.
TEST(Formats, CommasOnlyGroupThousands) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"12,345,678.5", 12345678.5}, {"-1,234", -1234}, {"1,234.", 1234}, {"12,5", std::nullopt},
      {"1,23", std::nullopt},       {"1234,567", std::nullopt},          {",5", std::nullopt},
      {"1,234,56", std::nullopt},   {"1.234,5", std::nullopt},
  };
  for (const auto& [typed, number] : cases) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(value::readNumber(typed), number);
    const std::optional<Money> m = Money::parse(typed);
    EXPECT_EQ(m.has_value(), number.has_value());
    if (m && number) EXPECT_EQ(m->toDouble(), *number);
  }
}

TEST(MoneyValue, ExactTenThousandths) {
  EXPECT_EQ(Money::parse("1,234.5")->raw(), 12345000);
  EXPECT_EQ(Money::parse("-0.0001")->raw(), -1);
  // Digits beyond the fourth decimal: to the nearest, a half to the even one.
  EXPECT_EQ(Money::parse("0.00005")->raw(), 0);
  EXPECT_EQ(Money::parse("0.00015")->raw(), 2);
  EXPECT_EQ(Money::parse("0.000051")->raw(), 1);
  EXPECT_EQ(Money::parse("-0.00005")->raw(), 0);
  EXPECT_EQ(Money::parse("-0.00006")->raw(), -1);
  EXPECT_FALSE(Money::parse("1.2.3").has_value());
  EXPECT_FALSE(Money::parse("").has_value());
  EXPECT_FALSE(Money::parse("abc").has_value());
  EXPECT_EQ(Money::fromDouble(0.1 + 0.2).raw(), 3000);
  EXPECT_EQ((Money::fromDenars(10) - Money::fromRaw(1)).raw(), 99999);
  EXPECT_EQ(value::amount(Money::fromRaw(12345)), "1.23");
  EXPECT_EQ(value::amount(Money::fromRaw(12350)), "1.24");
  EXPECT_EQ(value::amount(Money::fromRaw(-12350)), "-1.24");
  EXPECT_EQ(value::amount(Money::fromRaw(-49)), "0.00");
  EXPECT_EQ(value::amount(Money::fromDenars(1234567)), "1,234,567.00");
  EXPECT_EQ(Money::fromDb(QVariant()).raw(), 0);
  EXPECT_EQ(Money::fromDb(QVariant(qlonglong(12345))).raw(), 12345);
}

TEST(Paths, OldDriveLettersMapUnderTheRoot) {
  dxtest::TempRoot root(false);
  QDir().mkpath(jFolder() + "/Sifrarnici");
  EXPECT_EQ(mapLegacyPath("j:\\sifrarnici\\crKplan.rpt"), jFolder() + "/Sifrarnici/crKplan.rpt");
  EXPECT_EQ(mapLegacyPath("K:\\2013\\abc.mdb"), kFolder() + "/2013/abc.mdb");
  EXPECT_EQ(mapLegacyPath("c:\\tervik\\naslov.mdb"), dataRoot() + "/C/tervik/naslov.mdb");
  EXPECT_TRUE(mapLegacyPath("J:\\..\\..\\etc\\passwd").startsWith(jFolder() + "/"));
  EXPECT_EQ(mapLegacyPath("relative/file"), "relative/file");
  EXPECT_EQ(companyCodeOf(kFolder() + "/2005/abc.db"), "abc");
  EXPECT_EQ(companyFileOf(kFolder() + "/2005/abc.db"), "abc.db");
  EXPECT_EQ(yearOf(kFolder() + "/2005/abc.db"), 2005);
  EXPECT_EQ(yearOf(kFolder() + "/drugo/abc.db"), 0);
}

// Only a folder directly under K named by a year of four digits is a year:
// not the backups, the statement workbooks, a backup set's copy of a year
// folder or a folder inside a year.
TEST(Paths, OnlyYearFoldersAreYears) {
  dxtest::TempRoot root(false);
  const QString k = kFolder();
  const std::pair<QString, int> cases[] = {
      {k + "/2013", 2013},
      {k + "/2013/", 2013},
      {k + "/./2013", 2013},
      {k + "/Backup", 0},
      {k + "/Bilansi", 0},
      {k + "/Backup/20130405-101010/K/2013", 0},
      {k + "/2013/2012", 0},
      {k + "/Bilansi/2013", 0},
      {k + "/201", 0},
      {k + "/20131", 0},
      {k + "/+201", 0},
      {k + "/ 201", 0},
      {k + "/20a3", 0},
      {k + "/0999", 0},
      {k, 0},
      {dataRoot() + "/J/2013", 0},
      {QString(), 0},
  };
  for (const auto& [folder, year] : cases) EXPECT_EQ(yearOfFolder(folder), year) << folder.toStdString();
  EXPECT_EQ(yearOf(k + "/Backup/20130405-101010/K/2013/abc.db"), 0);
  EXPECT_EQ(yearOf(k + "/2013/abc.db"), 2013);

  for (const char* f : {"2013", "2012", "Backup/20130405-101010/K/2013", "Bilansi/abc", "2013/podpapka", "staro", "201"})
    ASSERT_TRUE(QDir().mkpath(k + "/" + f));
  EXPECT_EQ(yearFolders(), (QStringList{k + "/2012", k + "/2013"}));
}

TEST(Paths, PlainNamesAndContainment) {
  for (const char* ok : {"abc", "Firma 1", "ABC-2013", "a.b"}) EXPECT_TRUE(isPlainFileName(ok)) << ok;
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "c:x", "a*b", ".hidden", " x", "x "})
    EXPECT_FALSE(isPlainFileName(bad)) << bad;
  EXPECT_TRUE(isInside("/r/J", "/r/J/ZaKlienti/a.db"));
  EXPECT_FALSE(isInside("/r/J", "/r/J/../K/a.db"));
  EXPECT_FALSE(isInside("/r/J", "/r/Jx/a.db"));
}

// The helpers that make paths from names refuse a name that would leave
// the folder, whoever calls them: no database is made outside it.
TEST(Paths, HelpersRefuseNamesThatLeaveTheirFolder) {
  dxtest::TempRoot root(false);
  QDir().mkpath(yearFolder(2013));
  EXPECT_EQ(companyDbPath(2013, "abc"), yearFolder(2013) + "/abc.db");
  EXPECT_EQ(findNoCase(yearFolder(2013), "abc.db"), yearFolder(2013) + "/abc.db");
  for (const char* bad : {"../x", "..", ".", "a/b", "a\\b", "/etc/passwd", ""}) {
    EXPECT_EQ(companyDbPath(2013, bad), QString()) << bad;
    EXPECT_EQ(findNoCase(yearFolder(2013), bad), QString()) << bad;
  }
  for (const QString& path : {yearFolder(2013) + "/../x.db", QString(), yearFolder(2013) + "/"}) {
    QString error;
    EXPECT_FALSE(schema::createDatabase(schema::DbKind::Company, path, &error)) << path.toStdString();
    EXPECT_FALSE(error.isEmpty());
  }
  EXPECT_FALSE(QFileInfo::exists(kFolder() + "/x.db"));
}

}  // namespace
