// The pension fund's data file of one pay: the list read from the pay and
// the employee file with its warnings, the file's bytes against a kept
// file, the fields that do not fit refused by name, the file written whole.
#include <QDir>
#include <functional>
#include <QFile>
#include <QFileInfo>

#include "common/core/paths.h"
#include "common/core/value.h"
#include "pay_fixture.h"
#include "payroll/core/pio_file.h"

namespace pio_file_test {

using namespace dx;
using namespace dx::payroll;

QString goldenPath(const QString& name) {
  return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/golden/") + name;
}

// The bytes against the kept file; DX_WRITE_GOLDEN=1 writes the file anew
// (to be read against the layout before it is committed).
void expectGolden(const QString& name, const QByteArray& bytes) {
  const QString path = goldenPath(name);
  if (qEnvironmentVariableIsSet("DX_WRITE_GOLDEN")) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
    out.write(bytes);
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  EXPECT_EQ(f.readAll(), bytes) << name.toStdString();
}

class PioFileTest : public payfix::PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    payfix::exec("INSERT INTO dFirma (firKluc, firEDB, firStatistika, firRegBroj) "
                 "VALUES ('Proba DOO', '4030001234567', '1234567', '0123456789')");
    employee(3, "Aleksandra", "Trajkovska", "0101980455013", QDate(2005, 3, 1));
    employee(12, "Boris", "Petrovski", "150597545002", QDate(2010, 11, 15));  // 12 characters
    employee(7, "Vera", "Ilievska", " 101975455001", QDate(1999, 1, 4));      // a blank first
    for (int dosie : {12, 3, 7}) payRow(2013, 7, 1, dosie);
    payRow(2013, 7, 2, 3);  // another pay of the month
    payRow(2013, 6, 1, 12);
  }
  static void employee(qint64 kluc, const QString& ime, const QString& prezime, const QString& embg, QDate vraboten) {
    payfix::addEmployee({kluc, ime, prezime, "120", 100, 0});
    payfix::exec("UPDATE dKadrova SET kadMaticBroj = ?, kadVraboten = ? WHERE kadKluc = ?",
                 {embg, value::dateToDb(vraboten), kluc});
  }
  static void payRow(int godina, int mesec, int broj, qint64 dosie) {
    payfix::exec("INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaDelEdinica, plaIme, plaPrezime) "
                 "SELECT ?, ?, ?, kadKluc, 1, kadIme, kadPrezime FROM dKadrova WHERE kadKluc = ?",
                 {godina, mesec, broj, dosie});
  }
  static PioList listOf(const PayKey& key) {
    ResultOf<PioInput> in = readPioInput(bazaFirma(), key);
    EXPECT_TRUE(in.isOk()) << in.errorText().toStdString();
    return pioList(in.value);
  }
};

TEST_F(PioFileTest, ListsThePaysEmployeesWithTheCompanyNumbersAndWarns) {
  const PioList l = listOf({2013, 7, 1});
  ASSERT_EQ(l.rows.size(), 3u);
  std::vector<qint64> order;
  for (const PioRow& r : l.rows) order.push_back(r.dosie);
  EXPECT_EQ(order, (std::vector<qint64>{3, 7, 12}));
  const PioRow& first = l.rows[0];
  EXPECT_EQ(first.rbr, 1);
  EXPECT_EQ(first.edb, "4030001234567");
  EXPECT_EQ(first.statistika, "1234567");
  EXPECT_EQ(first.unit, "000");
  EXPECT_EQ(first.regBroj, "0123456789");
  EXPECT_EQ(first.embg, "0101980455013");
  EXPECT_EQ(first.prezime, "Trajkovska");
  EXPECT_EQ(first.ime, "Aleksandra");
  EXPECT_EQ(pioDateText(first.vraboten), "01.03.2005");
  EXPECT_EQ(l.rows[2].rbr, 3);
  // The company's numbers are right; two personal numbers are not.
  EXPECT_EQ(l.warnings, (std::vector<PioWarning>{{"Pogresen EMBG: 7", "Popravete vo Kadrova"},
                                                 {"Pogresen EMBG: 12", "Popravete vo Kadrova"}}));
}

TEST_F(PioFileTest, CompanyNumbersAreCheckedAtEveryListingEvenOfAnEmptyPay) {
  struct Case {
    const char* set;  // the dFirma change
    int warnings;
  } cases[] = {
      {"UPDATE dFirma SET firEDB = '403000123456'", 1},      // 12 characters
      {"UPDATE dFirma SET firRegBroj = ' 123456789'", 1},    // a blank first
      {"UPDATE dFirma SET firStatistika = '12345678'", 1},   // 8 characters
      {"UPDATE dFirma SET firEDB = 'ABCDEFGHIJKLM'", 0},     // the form alone is tested
      {"DELETE FROM dFirma", 3},                             // no company row: all three
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    payfix::exec("DELETE FROM dFirma");
    payfix::exec("INSERT INTO dFirma (firKluc, firEDB, firStatistika, firRegBroj) "
                 "VALUES ('Proba DOO', '4030001234567', '1234567', '0123456789')");
    payfix::exec(c.set);
    const PioList l = listOf({2013, 5, 1});  // a pay without rows
    EXPECT_TRUE(l.rows.empty());
    ASSERT_EQ(int(l.warnings.size()), c.warnings);
    for (const PioWarning& w : l.warnings)
      EXPECT_EQ(w, (PioWarning{"Pogresen danocen broj", "Popravete vo Osnovni podatoci za Firmata"}));
  }
  // An employee missing from the employee file: no number, no date, no warning.
  payfix::exec("DELETE FROM dKadrova");
  payfix::exec("INSERT INTO dFirma (firKluc, firEDB, firStatistika, firRegBroj) "
               "VALUES ('Proba DOO', '4030001234567', '1234567', '0123456789')");
  const PioList l = listOf({2013, 7, 1});
  ASSERT_EQ(l.rows.size(), 3u);
  EXPECT_TRUE(l.warnings.empty());
  EXPECT_EQ(l.rows[1].prezime, "Ilievska");
  EXPECT_TRUE(l.rows[1].embg.isEmpty());
  EXPECT_FALSE(l.rows[1].vraboten.isValid());
}

// A list as the window holds it.
PioList goodList() {
  PioInput in;
  in.key = {2013, 7, 1};
  in.company = {"4030001234567", "1234567", "0123456789"};
  in.pay = {{3, "Aleksandra", "Trajkovska", true, "0101980455013", QDate(2005, 3, 1)},
            {8, "Konstantin-Aleksandar", "Hristovski-Stojanoski-Ilie", true, "2912972450011", QDate(2012, 12, 31)},
            {21, "Eva", "Bo", true, "1111111111111", QDate(2013, 7, 1)}};
  return pioList(in);
}

TEST_F(PioFileTest, FileHasTheFundsLayout) {
  const PioList l = goodList();
  ResultOf<QByteArray> f = pioFileBytes(l);
  ASSERT_TRUE(f.isOk()) << f.message().toStdString();
  expectGolden("pio-2013-07.txt", f.value);
  QList<QByteArray> lines = f.value.split('\n');
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines.back().isEmpty());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(lines[i].endsWith('\r'));
    EXPECT_EQ(lines[i].size() - 1, kPioLineWidth) << i;
  }
  // A surname of 26 characters cut to 25, a first name of 21 to 16, the date
  // as year, month and day.
  EXPECT_EQ(lines[1].mid(56, 25), "Hristovski-Stojanoski-Ili");
  EXPECT_EQ(lines[1].mid(81, 16), "Konstantin-Aleks");
  EXPECT_EQ(lines[1].mid(97, 8), "20121231");
  EXPECT_EQ(lines[2].left(56), "40300012345671234567000012345678911111111111110000000000");
}

TEST_F(PioFileTest, FieldsThatDoNotFitAreRefusedByName) {
  struct Case {
    const char* what;
    std::function<void(PioInput&)> change;
    const char* names;  // what the refusal says
  } cases[] = {
      {"EMBG of 12 digits", [](PioInput& in) { in.pay[1].embg = "291297245001"; },
       "8 - Konstantin-Aleksandar Hristovski-Stojanoski-Ilie: EMBG \"291297245001\" ne e od 13 cifri"},
      {"EMBG with a letter", [](PioInput& in) { in.pay[2].embg = "11111111111A1"; },
       "21 - Eva Bo: EMBG \"11111111111A1\" ne e od 13 cifri"},
      {"registration number too long", [](PioInput& in) { in.company.regBroj = "01234567890"; },
       "3 - Aleksandra Trajkovska: registarskiot broj na firmata \"01234567890\" e podolg od 10 znaci"},
      {"tax number too long", [](PioInput& in) { in.company.edb = "40300012345678"; },
       "3 - Aleksandra Trajkovska: danocniot broj na firmata \"40300012345678\" e podolg od 13 znaci"},
      {"statistical number too long", [](PioInput& in) { in.company.statistika = "12345678"; },
       "3 - Aleksandra Trajkovska: maticniot broj na firmata \"12345678\" e podolg od 7 znaci"},
      {"no date of employment", [](PioInput& in) { in.pay[2].vraboten = {}; },
       "21 - Eva Bo: nema datum na vrabotuvanje"},
      {"not in the employee file", [](PioInput& in) { in.pay[0].inFile = false; },
       "3 - Aleksandra Trajkovska: nema podatoci vo Kadrova"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PioInput in;
    in.key = {2013, 7, 1};
    in.company = {"4030001234567", "1234567", "0123456789"};
    in.pay = {{3, "Aleksandra", "Trajkovska", true, "0101980455013", QDate(2005, 3, 1)},
              {8, "Konstantin-Aleksandar", "Hristovski-Stojanoski-Ilie", true, "2912972450011", QDate(2012, 12, 31)},
              {21, "Eva", "Bo", true, "1111111111111", QDate(2013, 7, 1)}};
    c.change(in);
    ResultOf<QByteArray> f = pioFileBytes(pioList(in));
    ASSERT_FALSE(f.isOk());
    EXPECT_TRUE(f.message().startsWith(QString::fromUtf8(c.names))) << f.message().toStdString();
    EXPECT_TRUE(f.message().endsWith("Datotekata za PIO ne e zapisana.")) << f.message().toStdString();
  }
  // A short company number is filled to its place: the lines keep their width.
  PioInput in;
  in.company = {"403000123", "", "12345"};
  in.pay = {{3, "Ana", "Bo", true, "0101980455013", QDate(2005, 3, 1)}};
  ResultOf<QByteArray> f = pioFileBytes(pioList(in));
  ASSERT_TRUE(f.isOk());
  EXPECT_EQ(f.value, QByteArray("403000123    " "       " "000" "12345     " "0101980455013" "0000000000") +
                         QByteArray("Bo").leftJustified(25, ' ') + QByteArray("Ana").leftJustified(16, ' ') +
                         "20050301\r\n");
  // An empty list (nothing shown yet) writes nothing over an earlier file.
  EXPECT_EQ(pioFileBytes(PioList{}).message(), kMsgPioEmpty);
}

TEST_F(PioFileTest, WrittenWholeUnderTheCompanyCodeWithTheRight) {
  EXPECT_EQ(pioFileName(companyDbPath(2013, "plata")), "plata.txt");
  EXPECT_EQ(pioFileName(companyDbPath(2013, "a b$c")), "a b_c.txt");
  ResultOf<QByteArray> f = pioFileBytes(goodList());
  ASSERT_TRUE(f.isOk());
  const QString path = QDir(mapLegacyPath(kPioFolder)).filePath("plata.txt");
  payfix::setLevel(1);
  ResultOf<QString> w = writePioFile(firma().DozvoliKorisnik, firma().PatekaFirma, f.value);
  EXPECT_EQ(w.message(), kMsgPioNoRight);
  EXPECT_FALSE(QFile::exists(path));
  payfix::setLevel(2);
  w = writePioFile(firma().DozvoliKorisnik, firma().PatekaFirma, f.value);
  ASSERT_TRUE(w.isOk()) << w.message().toStdString();
  EXPECT_EQ(QFileInfo(w.value).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), f.value);
  EXPECT_EQ(QDir(mapLegacyPath(kPioFolder)).entryList(QDir::Files), QStringList{"plata.txt"});
}

}  // namespace pio_file_test
