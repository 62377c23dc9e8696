// The salary transfer files of the five banks: each layout's bytes against
// the files kept beside the tests, the figures of form 32, the capacity and
// amount refusals, the file names and the write into the bank folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "common/core/admin.h"
#include "common/core/file_out.h"
#include "common/core/paths.h"
#include "payroll/core/bank_files.h"
#include "payroll/core/employee.h"
#include "testenv.h"

namespace bank_files_test {

using namespace dx;
using namespace dx::payroll::bank;

Money m(double v) { return Money::fromDouble(v); }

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

QList<QByteArray> lines(const QByteArray& bytes) {
  QList<QByteArray> out = bytes.split('\n');
  EXPECT_TRUE(out.back().isEmpty()) << "the last line ends with CR LF";
  out.pop_back();
  for (QByteArray& l : out) {
    EXPECT_TRUE(l.endsWith('\r'));
    l.chop(1);
  }
  return out;
}

const QString kLongIme = QStringLiteral("Aleksandar-Konstantin-Maksimilijan-Teodor");  // 41
const QString kLongPrezime = QStringLiteral("Hristovski-Stojanovski-Dimitrievski-Petrov");  // 42

// Four pay rows: one employee with all three kinds (a pay whose parts sum
// before rounding, food and transport on a half denar, a "200" account), one
// without an employee row, one with long names and a 20-character account
// and halves that round down to the even denar, one that nets to zero.
BankInput sample() {
  BankInput in;
  in.company = {QStringLiteral("  Firma Test  "), QStringLiteral(" 300000000012345 "), QStringLiteral(" 4012345 ")};
  in.mesec = 3;
  in.godina = 2013;
  in.answers.workDate = QDate(2013, 4, 5);
  in.answers.bookingDate = QDate(2013, 4, 10);
  in.answers.companyCodeKB = QStringLiteral("12");
  in.settings.smetkaZaglavjeKB = QStringLiteral("300000000000000000123");
  in.settings.prefiksStavkaKB = QStringLiteral("3001234");
  in.lines.push_back({{1, QStringLiteral("200000012345678"), m(1000.40), m(200.40), m(0), m(1234.50), m(1235.50)},
                      EmployeeFields{QStringLiteral(" Ana "), QStringLiteral("Petrova"), QStringLiteral("1234567890123")}});
  in.lines.push_back({{2, QStringLiteral(" 300111 "), m(500), m(0), m(0), m(0), m(0)}, std::nullopt});
  in.lines.push_back({{3, QStringLiteral("12345678901234567890"), m(0.5), m(0), m(0), m(2.5), m(0)},
                      EmployeeFields{kLongIme, kLongPrezime, QStringLiteral("  0101990450012  ")}});
  in.lines.push_back({{4, QStringLiteral("300999"), m(100), m(0), m(100), m(0), m(0)},
                      EmployeeFields{QStringLiteral("Ivo"), QStringLiteral("Ivanov"), QStringLiteral("2")}});
  return in;
}

struct GoldenCase {
  const char* golden;
  int bank;
  int kind;
  char decimal;
  bool empty;
  const char* fileName;
  int width;  // every record's width (0: no check, layouts with headers check apart)
};

TEST(BankFiles, LayoutsAgainstKeptFiles) {
  const GoldenCase cases[] = {
      {"nlb-plata.txt", 3, 1, '.', false, "NLB-Firma Test-300000000012345-plata.txt", 42},
      {"nlb-hrana.txt", 3, 2, '.', false, "NLBFirma Test-300000000012345-hrana.txt", 42},
      {"nlb-prevoz.txt", 3, 3, '.', false, "NLBFirma Test-300000000012345-prevoz.txt", 42},
      {"nlb-empty.txt", 3, 1, '.', true, "NLB-Firma Test-300000000012345-plata.txt", 42},
      {"sb.txt", 4, 0, '.', false, "SB-Firma Test.txt", 0},
      {"sb-empty.txt", 4, 0, '.', true, "SB-Firma Test.txt", 0},
      {"ab-point.txt", 1, 0, '.', false, "AB-Firma Test.txt", 246},
      {"ab-comma.txt", 1, 0, ',', false, "AB-Firma Test.txt", 246},
      {"ab-empty.txt", 1, 0, '.', true, "AB-Firma Test.txt", 246},
      {"kb-plata.txt", 5, 1, '.', false, "KB1013-2013.txt", 46},
      {"kb-hrana.txt", 5, 2, '.', false, "KB1513-2013.txt", 46},
      {"kb-empty.txt", 5, 3, '.', true, "KB1613-2013.txt", 46},
      {"ik-plata-comma.txt", 10, 1, ',', false, "IK-101-Firma Test-3-2013.txt", 0},
      {"ik-hrana-point.txt", 10, 2, '.', false, "IK-151-Firma Test-3-2013.txt", 0},
      {"ik-empty.txt", 10, 3, '.', true, "IK-161-Firma Test-3-2013.txt", 0},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.golden);
    BankInput in = sample();
    if (c.empty) in.lines.clear();
    in.answers.kind = c.kind;
    in.settings.decimalSign = QLatin1Char(c.decimal);
    const ResultOf<BankFile> f = writeBankFile(c.bank, in);
    ASSERT_TRUE(f.isOk()) << f.messages().join(' ').toStdString();
    EXPECT_EQ(f.value.fileName, QString::fromLatin1(c.fileName));
    expectGolden(QString::fromLatin1(c.golden), f.value.bytes);
    const QList<QByteArray> ls = lines(f.value.bytes);
    for (int i = 0; i < ls.size(); ++i) {
      if (c.width) EXPECT_EQ(ls[i].size(), c.width) << i;
      if (c.bank == kBankStopanska) EXPECT_EQ(ls[i].size(), i == 0 ? 57 : 234) << i;
      if (c.bank == kBankIk && i > 0) EXPECT_TRUE(ls[i].endsWith(";;;")) << i;
    }
    if (c.empty && (c.bank == kBankTutunska || c.bank == kBankAlfa)) EXPECT_TRUE(f.value.bytes.isEmpty());
  }
}

TEST(BankFiles, Form32FiguresAndFields) {
  BankInput in = sample();
  const ResultOf<BankFile> sb = writeBankFile(kBankStopanska, in);
  ASSERT_TRUE(sb.isOk());
  const Form32& f = sb.value.form32;
  // 1201 + 1234 + 1236 (employee 1), 500 (2), 2 (3): food 1234.50 to 1234, 2.50 to 2.
  EXPECT_EQ(f.total, Money::fromDenars(1201 + 1234 + 1236 + 500 + 2));
  EXPECT_EQ(std::tuple(f.count101, f.count151, f.count161, f.countAll), std::tuple(2, 2, 1, 5));
  EXPECT_EQ(f.company, "Firma Test");
  EXPECT_EQ(f.account, "300000000012345");
  EXPECT_EQ(f.date, QDate(2013, 4, 10));
  EXPECT_EQ(sb.value.form32Template, "J:\\Plata\\crSB32.rpt");
  // The header's total and count are those of the details.
  const QList<QByteArray> ls = lines(sb.value.bytes);
  EXPECT_EQ(ls[0].mid(17, 16).toLongLong(), 1201 + 1234 + 1236 + 500 + 2);
  EXPECT_EQ(ls[0].mid(35, 6).toInt(), ls.size() - 1);
  EXPECT_EQ(ls[1].back(), '3');  // a "200" account
  EXPECT_EQ(ls[4].back(), '1');

  in.answers.kind = 2;
  const ResultOf<BankFile> ik = writeBankFile(kBankIk, in);
  ASSERT_TRUE(ik.isOk());
  EXPECT_EQ(std::tuple(ik.value.form32.count101, ik.value.form32.count151, ik.value.form32.count161,
                       ik.value.form32.countAll),
            std::tuple(0, 2, 0, 2));
  EXPECT_EQ(ik.value.form32.date, QDate(2013, 4, 5));
  const report::Params p = form32Naslov(ik.value.form32);
  QStringList cols;
  for (const report::Param& x : p) cols << x.column;
  EXPECT_EQ(cols, (QStringList{"Tekst1", "Tekst2", "Iznos1", "Broj1", "Broj2", "Broj3", "Broj4", "Datum1"}));
  EXPECT_EQ(p[2].value.value<Money>(), Money::fromDenars(1236));
  EXPECT_EQ(ik.value.form32Question, "Dali ke pecatite Obrazec 32 IK-Banka");
  EXPECT_EQ(ik.value.form32Title, "Uspesno zapisan fajl na C:\\plati\\ImeFirma-mesec-godina.txt");
  const ResultOf<BankFile> kb = writeBankFile(kBankKomercijalna, in);
  EXPECT_TRUE(kb.value.form32Template.isEmpty());
}

TEST(BankFiles, Refusals) {
  // A wrong kind in the three layouts that ask for one.
  for (int bank : {kBankTutunska, kBankKomercijalna, kBankIk})
    for (int kind : {0, 4}) {
      BankInput in = sample();
      in.answers.kind = kind;
      const ResultOf<BankFile> f = writeBankFile(bank, in);
      EXPECT_TRUE(f.isRefused()) << bank;
      EXPECT_EQ(f.messages(), QStringList{"Pogresen vid na Isplata"});
    }
  EXPECT_FALSE(hasLayout(999));
  EXPECT_FALSE(hasLayout(2));
  EXPECT_TRUE(writeBankFile(999, sample()).isRefused());

  // Layout 5 refuses a negative amount and names the employee; zero is written.
  BankInput in = sample();
  in.lines[3].pay.zadrski = m(150);
  const ResultOf<BankFile> kb = writeBankFile(kBankKomercijalna, in);
  ASSERT_TRUE(kb.isRefused());
  EXPECT_TRUE(kb.messages().join(' ').contains("-50 za isplata na vrabotenot 4 Ivo Ivanov")) << kb.messages().join(' ').toStdString();

  // An amount wider than layout 3's eight digits.
  in = sample();
  in.lines[0].pay.neto = Money::fromDenars(100'000'000);
  const ResultOf<BankFile> nlb = writeBankFile(kBankTutunska, in);
  ASSERT_TRUE(nlb.isRefused());
  EXPECT_TRUE(nlb.messages().join(' ').contains("vrabotenot 1 Ana Petrova"));
}

TEST(BankFiles, CapacityIsRefusedNeverWrapped) {
  auto many = [](int employees) {
    BankInput in = sample();
    in.lines.assign(static_cast<size_t>(employees), in.lines[0]);
    return in;
  };
  struct Case {
    int bank, employees, kind;
    bool ok;
  };
  const Case cases[] = {{kBankStopanska, 10922, 0, true},  {kBankStopanska, 10923, 0, false},
                        {kBankAlfa, 3333, 0, true},        {kBankAlfa, 3334, 0, false},
                        {kBankIk, 32767, 1, true},         {kBankIk, 32768, 1, false}};
  for (const Case& c : cases) {
    BankInput in = many(c.employees);
    in.answers.kind = c.kind;
    const ResultOf<BankFile> f = writeBankFile(c.bank, in);
    EXPECT_EQ(f.isOk(), c.ok) << c.bank << " " << c.employees;
    if (!c.ok) EXPECT_TRUE(f.messages().join(' ').contains(c.bank == kBankAlfa ? "najmnogu se dozvoleni 9999"
                                                                                : "najmnogu se dozvoleni 32767"));
  }
  // The last record number of a full layout-1 file.
  const ResultOf<BankFile> ab = writeBankFile(kBankAlfa, many(3333));
  EXPECT_TRUE(lines(ab.value.bytes).back().startsWith("9999"));
}

TEST(BankFiles, FileNamesKeepASafeSet) {
  BankInput in = sample();
  in.company.ime = QStringLiteral("..\\..\\Firma/X: \"A\"*?");
  in.company.smetka = QStringLiteral("300/../1");
  in.answers.kind = 1;
  for (int bank : {kBankTutunska, kBankStopanska, kBankAlfa, kBankKomercijalna, kBankIk}) {
    const ResultOf<BankFile> f = writeBankFile(bank, in);
    ASSERT_TRUE(f.isOk());
    EXPECT_TRUE(isPlainFileName(f.value.fileName)) << f.value.fileName.toStdString();
    for (const QChar c : f.value.fileName)
      EXPECT_TRUE((c.isLetterOrNumber() && c.unicode() < 0x80) || QStringLiteral("-_. ").contains(c))
          << f.value.fileName.toStdString();
  }
  EXPECT_EQ(writeBankFile(kBankTutunska, in).value.fileName, "NLB-_.._Firma_X_ _A___-300_.._1-plata.txt");
  EXPECT_EQ(writeBankFile(kBankStopanska, in).value.fileName, "SB-_.._Firma_X_ _A___.txt");
}

TEST(BankFiles, TextsAreWrittenAsStored) {
  // The display font's letters are stored as 7-bit characters and pass;
  // anything else becomes "?", one byte for one character.
  BankInput in = sample();
  in.lines.resize(1);
  in.lines[0].employee->ime = QStringLiteral("@arko");
  in.lines[0].employee->prezime = QStringLiteral("Ma~evski{\u010d");
  in.answers.kind = 1;
  const ResultOf<BankFile> ik = writeBankFile(kBankIk, in);
  ASSERT_TRUE(ik.isOk());
  EXPECT_TRUE(ik.value.bytes.contains(";@arko Ma~evski{?;")) << ik.value.bytes.toStdString();
  const ResultOf<BankFile> sb = writeBankFile(kBankStopanska, in);
  EXPECT_EQ(lines(sb.value.bytes)[1].size(), 234);
}

TEST(BankFiles, BoxesAndSettings) {
  EXPECT_EQ(proposedBookingDate(QDate(2013, 4, 7), BankSettings{}), "07/04/2013");
  BankSettings dots;
  dots.dateSeparator = QLatin1Char('.');
  EXPECT_EQ(proposedBookingDate(QDate(2013, 4, 7), dots), "07.04.2013");
  EXPECT_EQ(readBookingDate("07/04/2013"), QDate(2013, 4, 7));
  EXPECT_EQ(readBookingDate("7.4.2013"), QDate(2013, 4, 7));
  EXPECT_FALSE(readBookingDate("31-02-2013").isValid());
  EXPECT_FALSE(readBookingDate("danes").isValid());
  EXPECT_EQ(companyCodeField(""), "     ");
  EXPECT_EQ(companyCodeField("1234567"), "12345");
}

class BankFileWrite : public dxtest::DxTest {};

TEST_F(BankFileWrite, SettingsStoreAndWholeFiles) {
  // The settings of the installation: empty and "." "/" when not set.
  BankSettings s = readBankSettings();
  EXPECT_TRUE(s.smetkaZaglavjeKB.isEmpty() && s.prefiksStavkaKB.isEmpty() && s.sifraFirmaKB.isEmpty());
  EXPECT_EQ(s.decimalSign, QLatin1Char('.'));
  EXPECT_EQ(s.dateSeparator, QLatin1Char('/'));
  s.smetkaZaglavjeKB = "300000000000000000123";
  s.prefiksStavkaKB = "3001234";
  s.sifraFirmaKB = "54321";
  s.decimalSign = QLatin1Char(',');
  s.dateSeparator = QLatin1Char('.');
  saveBankSettings(s);
  const BankSettings back = readBankSettings();
  EXPECT_EQ(back.sifraFirmaKB, "54321");
  EXPECT_EQ(back.prefiksStavkaKB, "3001234");
  EXPECT_EQ(back.smetkaZaglavjeKB, "300000000000000000123");
  EXPECT_EQ(back.decimalSign, QLatin1Char(','));
  EXPECT_EQ(back.dateSeparator, QLatin1Char('.'));
  EXPECT_EQ(installationSetting(kSettingSifraFirmaKB), "54321");

  RightsRow rights;
  rights.open = rights.hasRow = true;
  rights.levels[rightsFieldIndex(payroll::kRightsField)] = 1;
  const BankFile f = writeBankFile(kBankStopanska, sample()).value;
  EXPECT_TRUE(saveBankFile(rights, f).isRefused());
  const QString folder = mapLegacyPath(kBankFolder);
  EXPECT_FALSE(QFileInfo::exists(folder + "/" + f.fileName));

  // Level 2 writes; the folder is made when missing.
  rights.levels[rightsFieldIndex(payroll::kRightsField)] = 2;
  const ResultOf<QString> path = saveBankFile(rights, f);
  ASSERT_TRUE(path.isOk()) << path.messages().join(' ').toStdString();
  EXPECT_EQ(QFileInfo(path.value).canonicalPath(), QFileInfo(folder).canonicalFilePath());
  QFile written(path.value);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), f.bytes);
  written.close();

  // A failed write is reported and leaves neither a part of the file nor a
  // temporary one: the name taken by a folder cannot be replaced.
  BankFile other = f;
  other.fileName = "AB-Firma Test.txt";
  ASSERT_TRUE(QDir(folder).mkdir(other.fileName));
  const ResultOf<QString> failed = saveBankFile(rights, other);
  EXPECT_TRUE(failed.isRefused());
  EXPECT_TRUE(failed.messages().join(' ').startsWith("Ne moze da se zapise datotekata"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{f.fileName});
  // A name that leaves the folder is refused.
  other.fileName = "../SB-x.txt";
  EXPECT_TRUE(saveBankFile(rights, other).isRefused());
  EXPECT_FALSE(QFileInfo::exists(folder + "/../SB-x.txt"));
}

}  // namespace bank_files_test
