// The MPIN client's file, byte for byte against the files kept beside this
// test, from displays formatted with "," and with "." and for months 3 and
// 12; its folder and name; the rules of the amount columns; its start of
// the client.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "common/core/paths.h"
#include "payroll/core/mpin.h"
#include "testenv.h"

namespace mpin_file_test {

using namespace dx;
using namespace dx::payroll::mpin;

Money m(double v) { return Money::fromDouble(v); }

// Three employees: a plain one, a leaver taken on again on the 21st with
// exempt tax, one with beneficiary service and employer-paid sick leave.
Input sample(int mesec) {
  Input in;
  in.key = {2010, mesec, 1};
  in.payFound = true;
  in.mesCasovi = 176;
  in.sifraPE = 4034;
  in.procentNeto = 73;
  auto add = [&](qint64 k, const char* prezime, const char* ime, double neto) {
    PayRow p;
    p.vraboten = k;
    p.prezime = prezime;
    p.ime = ime;
    p.delEdinica = 1;
    p.opstina = "188";
    p.neto = m(neto);
    p.hrana = m(1500);
    p.zadrski = m(250.5);
    p.bodoviRZ = 120;
    p.vrednostBod = m(150);
    in.pay.push_back(p);
    Employee e;
    e.maticBroj = QString("01019804500%1").arg(k, 2, 10, QChar('0'));
    e.tekStedna = QString("3000000000%1").arg(k);
    in.employees[k] = e;
    in.contributions[k] = {{1, m(neto * 0.18)}, {2, m(neto * 0.073)}, {3, m(neto * 0.012)}, {4, m(neto * 0.005)},
                           {91, m(neto * 0.1)}};
    in.work[k] = {{1, 168, m(neto)}};
  };
  add(1, "Angelovska", "Marija", 18000);
  add(2, "Dimitrievski", "Ilija", 24500.5);
  add(3, "Ki~evski", "Stojan", 30000);
  in.employees[2].koefSloz = 3;
  in.employees[2].prestanok = QDate(2010, mesec, 10);
  in.employees[2].vraboten = QDate(2010, mesec, 21);
  in.employees[3].kolonaSloz = 3;
  in.work[3].push_back({32, 8, m(1234.4)});
  in.work[3].push_back({42, 16, m(0)});
  return in;
}

FileContent content(int mesec, QChar sign) {
  const auto d = computeDisplay(sample(mesec), "110", sign, nullptr);
  FileContent f;
  f.parameters = parameterLine("20000", "7269", "18", "176", "7.3", "1.2", "0.5", {"", "", "", ""},
                               {"10", "", "", "", ""});
  f.mesec = mesec;
  f.godina = 2010;
  f.obligation = "101";
  f.payer = d.payerKind;
  Company c;
  c.contact.hasFirma = c.hasUnit = true;
  c.contact.edb = "4030990123456";
  c.contact.naziv = "Dumarix Test DOOEL";
  c.contact.statistika = "1234567";
  c.contact.ulica = "Partizanska";
  c.contact.broj = "12";
  c.contact.mesto = "Skopje";
  c.contact.grad = "Centar";
  c.contact.ptt = "1000";
  c.contact.telefon = "02/3111-222";
  c.contact.faks = " ";
  c.contact.lice = "Ana Ilievska";
  c.contact.liceTelefon = "02/3111-222";
  c.contact.email = " ";
  c.opstina = 205;
  f.company = companyLabels(c);
  f.rows = d.rows;
  return f;
}

QByteArray golden(const QString& name) {
  QFile f(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/golden/" + name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  return f.readAll();
}

class MpinFileTest : public dxtest::DxTest {};

TEST_F(MpinFileTest, BytesMatchTheKeptFilesInBothLocales) {
  for (int mesec : {3, 12}) {
    const QString name = QString("mpin-%1.txt").arg(mesec);
    const QByteArray expected = golden(name);
    for (QChar sign : {QChar('.'), QChar(',')}) {
      SCOPED_TRACE(name.toStdString() + " " + QString(sign).toStdString());
      const QByteArray bytes = fileBytes(content(mesec, sign));
      if (qEnvironmentVariableIsSet("DX_MPIN_GOLDEN") && sign == '.') {
        QFile out(QString::fromUtf8(qgetenv("DX_MPIN_GOLDEN")) + "/" + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
      }
      EXPECT_EQ(bytes, expected);
    }
  }
}

TEST_F(MpinFileTest, LinesFieldsAndAmountRule) {
  FileContent f = content(3, ',');
  const QList<QByteArray> lines = fileBytes(f).split('\n');
  // Three lines of the filing, 3 + 1 (split) + 1 (beneficiary) employee
  // lines, and nothing after the last CR LF.
  ASSERT_EQ(lines.size(), 9);
  EXPECT_TRUE(lines.last().isEmpty());
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(lines[i].endsWith(";\r")) << i;
  EXPECT_EQ(lines[0].count(';'), 17);
  EXPECT_EQ(lines[1], "03;2010;101;110;;;\r");
  EXPECT_EQ(lines[2].count(';'), 15);
  for (int i = 3; i < 8; ++i) EXPECT_EQ(lines[i].count(';'), 46) << i;

  // The amount rule alone: a comma becomes a point, an empty cell stays
  // empty, a blank in columns 37, 43 and 44 is empty, elsewhere a blank.
  Row r;
  r[11] = "345,00";
  r[14] = "";
  r[15] = " ";
  r[16] = "-5,00";
  r[17] = ".00";
  r[37] = " ";
  r[43] = " ";
  r[44] = " ";
  r[45] = "9,2";
  f.rows = {r};
  const QList<QByteArray> one = fileBytes(f).split('\n');
  const QList<QByteArray> fields = one[3].split(';');
  EXPECT_EQ(fields[11], "345.00");
  EXPECT_EQ(fields[14], "");
  EXPECT_EQ(fields[15], " ");
  EXPECT_EQ(fields[16], "-5.00");
  EXPECT_EQ(fields[17], ".00");
  EXPECT_EQ(fields[37], "");
  EXPECT_EQ(fields[43], "");
  EXPECT_EQ(fields[44], "");
  EXPECT_EQ(fields[45], "9,2");
  // Month 12 ends its second line after the payer kind.
  f.mesec = 12;
  EXPECT_EQ(fileBytes(f).split('\n')[1], "12;2010;101;110;\r");
  // A display without rows: the three lines alone.
  f.rows.clear();
  EXPECT_EQ(fileBytes(f).count('\n'), 3);
}

TEST_F(MpinFileTest, WrittenUnderTheDataRootReadableByTheUserOnly) {
  EXPECT_EQ(companyCodeFor(companyDbPath(2012, "abc")), "abc");
  EXPECT_EQ(companyCodeFor("/x/K/2012/a;b..c.db"), "abc");
  EXPECT_EQ(fileName("abc", 3, 2012), "abc-3-2012.txt");
  const FileContent f = content(3, '.');
  ResultOf<QString> p = writeFile(f, "abc");
  ASSERT_TRUE(p.isOk());
  EXPECT_EQ(QFileInfo(p.value).fileName(), "abc-3-2010.txt");
  EXPECT_TRUE(QFileInfo(p.value).absolutePath().startsWith(dataRoot() + "/C/"));
  EXPECT_EQ(QFileInfo(p.value).absoluteDir().dirName(), "MPPP-prijavi");
  EXPECT_EQ(QFile::permissions(p.value) & 0x0077, QFileDevice::Permissions());  // no group, no others
  EXPECT_EQ(QFile::permissions(QFileInfo(p.value).absolutePath()) & 0x0077, QFileDevice::Permissions());
  // Written again: only the second file, no temporary left.
  FileContent g = f;
  g.rows.clear();
  ASSERT_TRUE(writeFile(g, "abc").isOk());
  QFile back(p.value);
  ASSERT_TRUE(back.open(QIODevice::ReadOnly));
  EXPECT_EQ(back.readAll(), fileBytes(g));
  EXPECT_EQ(QDir(QFileInfo(p.value).absolutePath()).entryList(QDir::Files), QStringList{"abc-3-2010.txt"});
}

TEST_F(MpinFileTest, ClientMissingIsReportedAndTheSettingNamesIt) {
  // The default: the client's path under the data root's C folder.
  EXPECT_EQ(clientProgram(), dataRoot() + "/C/Program Files/UJP/Elektronski MPIN/MPINcl.exe");
  Result r = startClient(clientProgram());
  ASSERT_FALSE(r.isOk());
  EXPECT_EQ(r.messages().value(0), "Programata MPIN ne e najdena: " + clientProgram());
  setClientProgram("/nema/takva/programa");
  EXPECT_EQ(clientProgram(), "/nema/takva/programa");
  EXPECT_FALSE(startClient(clientProgram()).isOk());
  // A program that exists starts, detached.
  setClientProgram("/bin/true");
  EXPECT_TRUE(startClient(clientProgram()).isOk());
  EXPECT_EQ(decimalSign(), QChar('.'));
  setDecimalSign(',');
  EXPECT_EQ(decimalSign(), QChar(','));
}

}  // namespace mpin_file_test
