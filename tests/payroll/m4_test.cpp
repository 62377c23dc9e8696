// The M4 year of one employee (whole months, days, leavers, leap years, the
// days over 30), its read from the work lines, and the pension fund's file
// against the kept file with its refusals.
#include <QFile>
#include <QFileInfo>

#include "pay_fixture.h"
#include "common/core/value.h"
#include "payroll/core/m4.h"

using namespace dx;
using namespace dx::payroll;

namespace m4_test {

Money d(double v) { return Money::fromDouble(v); }

std::vector<M4Entry> everyMonth(int vid, qint64 casovi, double iznos) {
  std::vector<M4Entry> out;
  for (int m = 1; m <= 12; ++m) out.push_back({m, vid, casovi, d(iznos)});
  return out;
}

M4Employment employed(int rabOdnos, QDate od = {}, QDate doDen = {}, QString maticen = "0101980450011") {
  return {od, doDen, rabOdnos, std::move(maticen)};
}

struct YearCase {
  const char* name;
  int godina;
  M4Employment emp;
  std::vector<M4Entry> entries;
  // month -> {from, to, months cell, days cell}; months not named are blank
  std::map<int, std::array<const char*, 4>> months;
  std::array<const char*, 4> total;
};

TEST(M4Year, TableOfCases) {
  const QString blank = "     ";
  std::map<int, std::array<const char*, 4>> all2011, all2012, all2004;
  const char* ends2011[] = {"31", "28", "31", "30", "31", "30", "31", "31", "30", "31", "30", "31"};
  static std::vector<std::string> keep;
  keep.reserve(100);
  auto cell = [&](const QString& s) {
    keep.push_back(s.toStdString());
    return keep.back().c_str();
  };
  for (int m = 1; m <= 12; ++m) {
    const QString mm = QString("%1").arg(m, 2, 10, QChar('0'));
    all2011[m] = {cell("01." + mm), cell(QString(ends2011[m - 1]) + "." + mm), "1", ""};
    all2012[m] = all2011[m];
    all2004[m] = all2011[m];
  }
  all2012[2] = {"01.02", "29.02", "1", ""};
  all2004[2] = {"01.02", "29.02", "1", ""};

  const std::vector<YearCase> cases = {
      {"whole months of 2011", 2011, employed(1), everyMonth(1, 168, 20000), all2011, {"01.01", "31.12", "12", "00"}},
      {"February of 2012 has 29 days", 2012, employed(1), everyMonth(1, 168, 20000), all2012,
       {"01.01", "31.12", "12", "00"}},
      {"February of 2004 has 29 days", 2004, employed(1), everyMonth(1, 168, 20000), all2004,
       {"01.01", "31.12", "12", "00"}},
      {"February of 2013 ends on the 28th", 2013, employed(1), {{2, 1, 160, d(1000)}}, {{2, {"01.02", "28.02", "1", ""}}},
       {"01.02", "28.02", "01", "00"}},
      {"hired on 15.03, paid from March", 2011, employed(3, QDate(2011, 3, 15)),
       {{3, 1, 100, d(1000)}, {4, 1, 160, d(1000)}},
       {{3, {"15.03", "31.03", "", "17"}}, {4, {"01.04", "30.04", "1", ""}}}, {"15.03", "30.04", "01", "17"}},
      {"left on 20.06", 2011, employed(3, QDate(2005, 1, 1), QDate(2011, 6, 20)),
       {{5, 1, 160, d(1000)}, {6, 1, 100, d(1000)}},
       {{5, {"01.05", "31.05", "1", ""}}, {6, {"01.06", "20.06", "", "20"}}}, {"01.05", "20.06", "01", "20"}},
      {"hired and left in one month", 2011, employed(3, QDate(2011, 6, 5), QDate(2011, 6, 20)),
       {{6, 1, 80, d(1000)}}, {{6, {"05.06", "20.06", "", "16"}}}, {"05.06", "20.06", "00", "16"}},
      {"a working employee's dates change nothing", 2011, employed(1, QDate(2011, 3, 15), QDate(2011, 3, 20)),
       {{3, 1, 100, d(1000)}}, {{3, {"01.03", "31.03", "1", ""}}}, {"01.03", "31.03", "01", "00"}},
      {"20 and 25 days make a month and 15 days", 2011, employed(3, QDate(2011, 3, 12), QDate(2011, 4, 25)),
       {{3, 1, 100, d(1000)}, {4, 1, 100, d(1000)}},
       {{3, {"12.03", "31.03", "", "20"}}, {4, {"01.04", "25.04", "", "25"}}}, {"12.03", "25.04", "01", "15"}},
      {"60 days make one month more, once", 2011, employed(3, QDate(2011, 3, 2), QDate(2011, 5, 30)),
       {{3, 1, 100, d(1000)}, {4, 1, 100, d(1000)}, {5, 1, 100, d(1000)}},
       {{3, {"02.03", "31.03", "", "30"}}, {4, {"01.04", "30.04", "1", ""}}, {5, {"01.05", "30.05", "", "30"}}},
       {"02.03", "30.05", "02", "30"}},
      {"sick leave of the fund alone is a whole month", 2011, employed(1), {{7, 41, 40, d(3000)}},
       {{7, {"01.07", "31.07", "1", ""}}}, {"01.07", "31.07", "01", "00"}},
      {"a negative kind 71 alone is not shown", 2011, employed(1), {{8, 71, 0, d(-500)}}, {}, {"", "", "00", "00"}},
      {"kinds 30, 50, 80 and 91 add nothing", 2011, employed(1),
       {{9, 30, 10, d(100)}, {9, 50, 10, d(100)}, {9, 80, 10, d(100)}, {9, 91, 0, d(100)}}, {}, {"", "", "00", "00"}},
      {"a start in a month without amounts counts nothing", 2011, employed(3, QDate(2011, 2, 10)),
       {{3, 1, 160, d(1000)}}, {{2, {"10.02", "     ", "", ""}}, {3, {"01.03", "31.03", "1", ""}}},
       {"10.02", "31.03", "01", "00"}},
      {"no entries", 2011, employed(3, QDate(2011, 2, 10)), {}, {}, {"", "", "00", "00"}},
  };
  for (const YearCase& c : cases) {
    SCOPED_TRACE(c.name);
    const M4Grid g = m4Grid(m4Year(c.godina, {7, "Ime", "Prezime", 1}, c.emp, c.entries));
    for (int m = 1; m <= 12; ++m) {
      const auto it = c.months.find(m);
      const std::array<const char*, 4> want = it == c.months.end() ? std::array<const char*, 4>{"     ", "     ", "", ""}
                                                                   : it->second;
      for (int col = 0; col < 4; ++col)
        EXPECT_EQ(g[size_t(m)][size_t(col)], QString(want[size_t(col)])) << "month " << m << " column " << col;
    }
    for (int col = 0; col < 4; ++col) EXPECT_EQ(g[14][size_t(col)], QString(c.total[size_t(col)])) << "column " << col;
  }
  EXPECT_EQ(m4DaysInMonth(2100, 2), 28);
  EXPECT_EQ(m4DaysInMonth(2000, 2), 29);
  EXPECT_EQ(m4DaysInMonth(2048, 2), 29);
}

TEST(M4Year, AmountsHoursAndRounding) {
  // Kinds 79 and 75 count in the net, not in the hours; a deduction of kind
  // 81, stored negative, lowers the net; sick leave has its own columns.
  const M4Year y = m4Year(2011, {7, "Ime", "Prezime", 1}, employed(1),
                          {{1, 1, 168, d(1000.50)}, {1, 75, 0, d(200)}, {1, 79, 0, d(300)}, {1, 81, 0, d(-100)},
                           {1, 31, 16, d(800.4)}, {2, 1, 2000, d(1000.50)}});
  const M4Grid g = m4Grid(y);
  EXPECT_EQ(g[1][4], "168");
  EXPECT_EQ(g[1][5], "1,401.00");  // 1000.50 + 200 + 300 - 100, a half up
  EXPECT_EQ(g[1][6], "16");
  EXPECT_EQ(g[1][7], "800.00");
  EXPECT_EQ(g[2][4], "2,000");
  EXPECT_EQ(g[2][5], "1,001.00");
  EXPECT_EQ(g[2][6], "0");
  EXPECT_EQ(g[14][4], "2,168");
  EXPECT_EQ(g[14][5], "2,401.00");  // 2401.00 summed first, then rounded
  EXPECT_EQ(g[14][6], "16");
  EXPECT_EQ(g[13][0], QString(16, '-'));
  EXPECT_EQ(g[13][7], QString(34, '-'));
  EXPECT_EQ(g[0][5], "neto iznos");
  EXPECT_EQ(g[3][4], "");  // a month not shown keeps its amounts empty
  // Each month's own half goes up; the year's sum is rounded once.
  const M4Grid h = m4Grid(m4Year(2011, {7, "", "", 1}, employed(1), {{1, 1, 1, d(1000.5)}, {2, 1, 1, d(1000.5)}}));
  EXPECT_EQ(h[1][5], "1,001.00");
  EXPECT_EQ(h[2][5], "1,001.00");
  EXPECT_EQ(h[14][5], "2,001.00");
}

// ---- the file --------------------------------------------------------------------

QString goldenPath(const QString& name) {
  return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/golden/") + name;
}

std::vector<M4Year> fileYears() {
  std::vector<M4Entry> whole;
  for (int m = 1; m <= 12; ++m) whole.push_back({m, 1, 174, d(26028.75)});
  whole.push_back({3, 31, 40, d(1500)});
  return {
      m4Year(2011, {3, "Ime", "Prezime", 1}, employed(1), whole),
      // 25 days of December: no whole month, no line.
      m4Year(2011, {5, "Kratok", "Rok", 1}, employed(3, QDate(2011, 12, 7), {}, "1111111111111"),
             {{12, 1, 100, d(9000)}}),
      // 26 and 10 days: one month and 6 days; the name is cut at 35.
      m4Year(2011, {9, "Aleksandar-Konstantin", "Trajkovski-Petrovski", 1},
             employed(3, QDate(2011, 11, 5), QDate(2011, 12, 10), "2002990455023"),
             {{11, 1, 120, d(18000.40)}, {12, 1, 96, d(11999.60)}}),
  };
}

TEST(M4File, AgainstTheKeptFile) {
  ResultOf<QByteArray> f = m4File({"1234567", "Firma"}, 2011, fileYears());
  ASSERT_TRUE(f.isOk()) << f.message().toStdString();
  QFile golden(goldenPath("m4-2011.txt"));
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.value, golden.readAll());
  for (const QByteArray& line : f.value.split('\n')) {
    if (!line.isEmpty()) EXPECT_EQ(line.size(), kM4LineWidth + 1);  // with its CR
  }
  // No one with a whole month: an empty file.
  ResultOf<QByteArray> none = m4File({"1234567", "Firma"}, 2011, {fileYears()[1]});
  ASSERT_TRUE(none.isOk());
  EXPECT_TRUE(none.value.isEmpty());
  EXPECT_EQ(m4FileName("/data/K/2011/abc.db", 2011), "abc-M4-2011.txt");
}

TEST(M4File, WidthRefusalsNameTheEmployeeAndTheField) {
  auto year = [](std::vector<M4Entry> e, QString maticen = "0101980450011") {
    return m4Year(2011, {4, "Petar", "Petrovski", 1}, employed(1, {}, {}, std::move(maticen)), std::move(e));
  };
  struct Case {
    const char* name;
    M4Company company;
    M4Year y;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"a personal number of 12 digits", {"1234567", "Firma"}, year({{1, 1, 160, d(1000)}}, "010198045001"),
       "4 - Petar Petrovski: maticniot broj \"010198045001\" ne e od 13 cifri"},
      {"a letter in the personal number", {"1234567", "Firma"}, year({{1, 1, 160, d(1000)}}, "010198045001A"),
       "ne e od 13 cifri"},
      {"a registration number of 11", {"12345678901", "Firma"}, year({{1, 1, 160, d(1000)}}),
       "Registarskiot broj na firmata \"12345678901\" e podolg od 10 znaci"},
      {"a negative net", {"1234567", "Firma"}, year({{1, 1, 160, d(1000)}, {1, 81, 0, d(-5000)}}),
       "4 - Petar Petrovski: neto iznos -4000"},
      {"a net of eight digits", {"1234567", "Firma"}, year({{1, 1, 160, d(10000000)}}),
       "4 - Petar Petrovski: neto iznos 10000000 ne moze da se zapise vo pole od 7 cifri"},
      {"hours of five digits", {"1234567", "Firma"}, year({{1, 1, 10000, d(1000)}}),
       "4 - Petar Petrovski: casovi 10000 ne moze da se zapise vo pole od 4 cifri"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultOf<QByteArray> f = m4File(c.company, 2011, {fileYears()[0], c.y});
    ASSERT_FALSE(f.isOk()) << f.value.toStdString() << " m=" << c.y.maticen.toStdString() << " months=" << c.y.meseci;
    EXPECT_TRUE(f.message().contains(QString::fromLatin1(c.says))) << f.message().toStdString();
    EXPECT_TRUE(f.message().contains("Datotekata za M4 ne e zapisana."));
    EXPECT_TRUE(f.value.isEmpty());
  }
}

// ---- read from the company ---------------------------------------------------------

class M4ReadTest : public payfix::PayTest {};

TEST_F(M4ReadTest, ListAndYearsFromTheStoredRows) {
  payfix::addEmployee({3, "Ana", "Petrova", "120", 100, 0});
  payfix::addEmployee({5, "Boris", "Trajkov", "120", 100, 0, "300000001", 3, 2});
  payfix::addEmployee({8, "Cvetan", "Ilievski", "120", 100, 0});
  payfix::exec("UPDATE dKadrova SET kadMaticBroj = '0101980450011' WHERE kadKluc = 3");
  payfix::exec("UPDATE dKadrova SET kadMaticBroj = '0202980450022', kadVraboten = ?, kadPrestanok = ? WHERE kadKluc = 5",
               {value::dateToDb(QDate(2001, 1, 1)), value::dateToDb(QDate(2013, 6, 20))});
  auto pay = [](int mesec, int dosie, int unit) {
    payfix::exec("INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaDelEdinica) "
                 "VALUES (2013, ?, 1, ?, ?)",
                 {mesec, dosie, unit});
  };
  pay(1, 3, 1);
  pay(2, 3, 1);
  pay(6, 5, 2);
  pay(1, 8, 2);
  pay(1, 9, 1);  // no employee file row
  auto work = [](int mesec, int dosie, int vid, int casovi, double iznos) {
    payfix::exec("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos) "
                 "VALUES (2013, ?, ?, ?, ?, ?)",
                 {mesec, dosie, vid, casovi, d(iznos).toDb()});
  };
  work(1, 3, 1, 168, 20000);
  work(2, 3, 1, 160, 20000);
  work(2, 3, 85, 0, -1000);
  work(6, 5, 1, 100, 12000);
  payfix::exec("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos) "
               "VALUES (2012, 6, 3, 1, 100, 5000)");

  ResultOf<std::vector<M4Person>> all = m4List(bazaFirma(), {2013, 1, 9999, 1, 999});
  ASSERT_TRUE(all.isOk());
  ASSERT_EQ(all.value.size(), 4u);
  EXPECT_EQ(all.value[1].prezime, "Trajkov");
  EXPECT_EQ(all.value[1].delEdinica, 2);
  EXPECT_EQ(all.value[3].dosie, 9);
  EXPECT_TRUE(all.value[3].ime.isEmpty());
  ResultOf<std::vector<M4Person>> unit2 = m4List(bazaFirma(), {2013, 1, 6, 2, 2});
  ASSERT_TRUE(unit2.isOk());
  ASSERT_EQ(unit2.value.size(), 1u);
  EXPECT_EQ(unit2.value[0].dosie, 5);

  ResultOf<M4Year> ana = readM4Year(bazaFirma(), 2013, all.value[0]);
  ASSERT_TRUE(ana.isOk());
  EXPECT_EQ(ana.value.maticen, "0101980450011");
  EXPECT_EQ(ana.value.meseci, 2);
  EXPECT_EQ(ana.value.year.neto, d(39000));
  EXPECT_EQ(ana.value.year.casovi, 328);

  ResultOf<std::vector<M4Year>> years = readM4Years(bazaFirma(), 2013, all.value);
  ASSERT_TRUE(years.isOk());
  ASSERT_EQ(years.value.size(), 4u);
  EXPECT_EQ(years.value[0].year.neto, d(39000));
  EXPECT_EQ(years.value[1].od, "01.06");
  EXPECT_EQ(years.value[1].doDen, "20.06");
  EXPECT_EQ(years.value[1].denovi, 20);
  EXPECT_FALSE(years.value[2].read);
  EXPECT_EQ(years.value[2].meseci, 0);
}

}  // namespace m4_test
