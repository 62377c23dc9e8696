// The "za banka" run: its boxes in their order for each bank, what each
// answer does, the file it leaves in the bank folder, the message naming
// where it went, and form 32 with its parameter row.
#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/core/clock.h"
#include "common/core/paths.h"
#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "look.h"
#include "pay_fixture.h"
#include "payroll/core/bank_files.h"
#include "payroll/ui/bank_file_run.h"

namespace bank_run_test {

using namespace dx;
using namespace dx::payroll;
using namespace dx::payroll::bank;
using payfix::exec;

// The message after a file: its real path under the data root.
QString written(const QString& path) {
  EXPECT_TRUE(path.startsWith(dataRoot())) << path.toStdString();
  return QString(kMsgBankFileWritten).arg(QDir::toNativeSeparators(path));
}

// The recorded boxes with the title and the proposed answer of each input.
struct Asking : RecordingMessages {
  struct Asked {
    QString prompt, title, initial;
  };
  std::vector<Asked> asked;
  Asking() { setMessageService(this); }
  ~Asking() override { setMessageService(nullptr); }
  std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) override {
    asked.push_back({prompt, title, initial});
    return RecordingMessages::input(prompt, title, initial);
  }
};

class BankRun : public payfix::PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    payfix::addEmployee({1, "Ana", "Petrova", "1000", 100, 0, "200000012345678"});
    payfix::addEmployee({2, "Ivo", "Ivanov", "1000", 100, 0, "300999"});
    exec("UPDATE dKadrova SET kadMaticBroj = ? WHERE kadKluc = 1", {"1234567890123"});
    exec("UPDATE dKadrova SET kadMaticBroj = ? WHERE kadKluc = 2", {"2222222222222"});
    exec("INSERT INTO dFirma (firKluc, firZiroSmetka3, firStatistika) VALUES (?, ?, ?)",
         {"Firma Test", "300000000012345", "4012345"});
    for (int e : {1, 2, 3})
      exec("INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaNetoPlata) VALUES (2013, 3, 1, ?, 1)",
           {e});
    firma().RabotenDatum = QDate(2013, 4, 5);
    setTodayForTests(QDate(2013, 4, 7));
    dx::report::setReportSinkForTests([this](const dx::report::ReportRun& r) { runs.push_back(r); });
  }
  void TearDown() override {
    dx::report::setReportSinkForTests({});
    setTodayForTests(QDate());
    PayTest::TearDown();
  }

  // Employee 3 has a pay row and no employee row.
  static std::vector<PayRow> rows() {
    return {{1, "200000012345678", Money::fromDenars(1000), Money(), Money(), Money::fromDenars(300), Money()},
            {2, "300999", Money::fromDenars(500), Money(), Money::fromDenars(100), Money(), Money::fromDenars(50)},
            {3, "400111", Money::fromDenars(700), Money(), Money(), Money(), Money()}};
  }
  QString run(int bank) { return runBankFile(nullptr, bank, PayKey{2013, 3, 1}, rows()); }
  static QString folder() { return mapLegacyPath(kBankFolder); }
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QVariant naslov(const char* col) { return scalar(bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(col)); }
  QStringList prompts() const {
    QStringList out;
    for (const auto& a : msgs.asked) out << a.prompt;
    return out;
  }

  Asking msgs;
  std::vector<dx::report::ReportRun> runs;
};

TEST_F(BankRun, AKeyWithoutALayoutDoesNothing) {
  for (int bank : {999, 2, 0}) EXPECT_TRUE(run(bank).isEmpty());
  EXPECT_TRUE(msgs.asked.empty());
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_FALSE(QDir(folder()).exists());
}

TEST_F(BankRun, WithoutTheRightNothingIsAsked) {
  payfix::setLevel(1);
  EXPECT_TRUE(run(kBankStopanska).isEmpty());
  EXPECT_TRUE(msgs.asked.empty());
  EXPECT_EQ(msgs.texts(), QStringList{kMsgNoRightBankFile});
}

TEST_F(BankRun, StopanskaAsksTheBookingDateUntilADateAndPrintsForm32) {
  msgs.inputs = {QString("31-02-2013"), QString("10.04.2013")};
  msgs.answers = {MsgAnswer::Yes};
  const QString path = run(kBankStopanska);
  ASSERT_FALSE(path.isEmpty()) << msgs.texts().join('|').toStdString();
  ASSERT_EQ(msgs.asked.size(), 2u);
  for (const auto& a : msgs.asked) {
    EXPECT_EQ(a.prompt, kPromptBookingDate);
    EXPECT_EQ(a.initial, "07/04/2013");
  }
  EXPECT_EQ(msgs.texts(), (QStringList{written(path), kAskForm32SB}));
  EXPECT_EQ(QFileInfo(path).fileName(), "SB-Firma Test.txt");
  const QList<QByteArray> ls = read(path).split('\n');
  ASSERT_EQ(ls.size(), 7);  // header, 1000 + 300, 400 + 50, 700, and the end
  EXPECT_EQ(ls[0], "1" "300000000012345" "+" "0000000000002450" "00" "000005" "20130410" "20130410\r");
  EXPECT_EQ(ls[1].mid(40, 72).trimmed(), "Ana Petrova");
  EXPECT_EQ(ls[5].mid(40, 72).trimmed(), "????");  // employee 3

  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Plata\\crSB32.rpt");
  EXPECT_EQ(runs[0].dataFiles[0], dx::report::parameterData());
  EXPECT_TRUE(runs[0].selectionFormula.isEmpty());
  EXPECT_EQ(naslov("Tekst1").toString(), "Firma Test");
  EXPECT_EQ(naslov("Tekst2").toString(), "300000000012345");
  EXPECT_EQ(Money::fromDb(naslov("Iznos1")), Money::fromDenars(2450));
  EXPECT_EQ(naslov("Broj1").toInt(), 3);
  EXPECT_EQ(naslov("Broj2").toInt(), 1);
  EXPECT_EQ(naslov("Broj3").toInt(), 1);
  EXPECT_EQ(naslov("Broj4").toInt(), 5);
  EXPECT_EQ(naslov("Datum1").toDate(), QDate(2013, 4, 10));
  QWidget shown;
  dxtest::shoot(&shown, "obrazec32-sb", runs);
}

TEST_F(BankRun, ACancelledBoxWritesNoFile) {
  // The booking date cancelled.
  msgs.inputs = {std::nullopt};
  EXPECT_TRUE(run(kBankStopanska).isEmpty());
  // The kind cancelled, not a number, or out of range: "Pogresen vid na Isplata".
  for (int bank : {kBankTutunska, kBankKomercijalna, kBankIk})
    for (const std::optional<QString>& kind : {std::optional<QString>(), std::optional<QString>("x"),
                                               std::optional<QString>("4")}) {
      msgs.clear();
      msgs.asked.clear();
      msgs.inputs = {kind};
      EXPECT_TRUE(run(bank).isEmpty());
      ASSERT_EQ(msgs.asked.size(), 1u);
      EXPECT_EQ(msgs.asked[0].prompt, kPromptKind);
      EXPECT_EQ(msgs.asked[0].title, kTitleKind);
      EXPECT_EQ(msgs.asked[0].initial, "1");
      EXPECT_EQ(msgs.texts(), QStringList{kMsgWrongKind});
    }
  // The company code cancelled.
  msgs.inputs = {QString("1"), std::nullopt};
  EXPECT_TRUE(run(kBankKomercijalna).isEmpty());
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(!QDir(folder()).exists() || QDir(folder()).isEmpty());
}

TEST_F(BankRun, KomercijalnaAsksTheKindThenTheCompanyCode) {
  BankSettings s = readBankSettings();
  s.sifraFirmaKB = "54321";
  s.smetkaZaglavjeKB = "300000000000000000123";
  s.prefiksStavkaKB = "3001234";
  saveBankSettings(s);
  msgs.inputs = {QString("2"), QString("12")};
  const QString path = run(kBankKomercijalna);
  ASSERT_FALSE(path.isEmpty());
  ASSERT_EQ(msgs.asked.size(), 2u);
  EXPECT_EQ(msgs.asked[1].prompt, kPromptCompanyKB);
  EXPECT_EQ(msgs.asked[1].title, kTitleCompanyKB);
  EXPECT_EQ(msgs.asked[1].initial, "54321");
  EXPECT_EQ(msgs.texts(), QStringList{written(path)});  // where the file went; no form 32
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(QFileInfo(path).fileName(), "KB1513-2013.txt");
  EXPECT_EQ(read(path), QByteArray("300000000000000000123" "130405" "00000000000000" "12   \r\n"
                                   "3001234" "20000001" "130405130405+" "0000000030000" "12   \r\n"
                                   "3001234" "300999  " "130405130405+" "0000000000000" "12   \r\n"
                                   "3001234" "400111  " "130405130405+" "0000000000000" "12   \r\n"));
}

TEST_F(BankRun, IkAndAlfaOfferForm32AndNoPrintsNothing) {
  msgs.inputs = {QString("1")};
  msgs.answers = {MsgAnswer::No};
  const QString ik = run(kBankIk);
  ASSERT_FALSE(ik.isEmpty());
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, kAskForm32IK);
  // The question's title names the file as it was written.
  EXPECT_EQ(msgs.shown[0].title, written(ik));
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(QFileInfo(ik).fileName(), "IK-101-Firma Test-3-2013.txt");
  EXPECT_TRUE(read(ik).startsWith("300000000012345;4012345;2100.00;3;Firma Test\r\n"));

  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  const QString ab = run(kBankAlfa);
  ASSERT_FALSE(ab.isEmpty());
  EXPECT_EQ(msgs.texts(), (QStringList{written(ab), kAskForm32SB}));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Plata\\crAB32.rpt");
  EXPECT_EQ(naslov("Broj4").toInt(), 5);
  EXPECT_EQ(naslov("Datum1").toDate(), QDate(2013, 4, 5));
  EXPECT_GE(runs[0].rows().size(), 1u);
  QWidget shown;
  dxtest::shoot(&shown, "obrazec32-ab", runs);
}

}  // namespace bank_run_test
