// The annual return of the pay: the sums of the pays numbered 1 over a
// period that may begin in last year's company file (each of its sums to
// whole denars, a half to the even one; the open company's part rounded
// with its cell, a half up), the totals rounded once; and the two return
// files, byte for byte, with the fields they cannot hold refused.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/core/paths.h"
#include "pay_fixture.h"
#include "payroll/core/annual_return.h"

namespace annual_return_test {

using namespace dx;
using namespace dx::payroll;
using payfix::exec;

Money d(double v) { return Money::fromDouble(v); }

// One pay row: net, sick pay, contributions, top-up, tax 15 and 18, exemption.
void payRow(int godina, int mesec, int broj, int dosie, double neto, double bol, double prid, double dopl, double p15,
            double p18, double osl) {
  exec("INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaDelEdinica, plaNetoPlata, "
       "plaBoleduvanje, plaPridBruto1, plaPridDoplata, plaPersDanok15, plaPersDanok18, plaPersDanok24, "
       "plaOsloboduvanje) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
       {godina, mesec, broj, dosie, d(neto).toDb(), d(bol).toDb(), d(prid).toDb(), d(dopl).toDb(), d(p15).toDb(),
        d(p18).toDb(), d(999).toDb(), d(osl).toDb()});
}

class AnnualReturnTest : public payfix::PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    // Last year's file of the company: December of 2012.
    previous = makeCompany(2012, "plata");
    openSession(previous);
    payfix::addEmployee({1, "Ana", "Antova", "120", 100, 0});
    payfix::addEmployee({7, "Ilija", "Ilievski", "120", 100, 0});
    payRow(2012, 11, 1, 1, 5000, 0, 1000, 0, 500, 0, 100);  // before the period
    payRow(2012, 12, 1, 1, 1000.5, 0, 300.5, 0, 100.5, 0, 50.5);
    payRow(2012, 12, 1, 7, 2001.5, 0, 700, 0, 200, 0, 0);
    openSession(companyDbPath(2013, "plata"));
    payfix::setLevel(4);
    payfix::addEmployee({1, "Ana", "Antova", "120", 100, 0});
    payfix::addEmployee({2, "Boris", "Borov", "120", 100, 0});
    payfix::addEmployee({5, "Cane", "Canev", "120", 100, 0});
    exec("UPDATE dKadrova SET kadMaticBroj = '0101980450012' WHERE kadKluc IN (1, 2, 5)");
    payRow(2013, 1, 1, 1, 2000.4, 100.1, 600.25, 10.25, 150.2, 50.05, 80);
    payRow(2013, 1, 2, 1, 9999, 0, 9999, 0, 9999, 0, 9999);  // a second pay: never read
    payRow(2013, 2, 1, 2, 3000.5, 0, 900, 0, 300, 0, 0);
    payRow(2013, 11, 1, 5, 1500, 0, 450, 0, 150, 0, 0);
    payRow(2013, 12, 1, 5, 1, 0, 1, 0, 1, 0, 0);  // after the period
  }
  QString previous;
};

TEST_F(AnnualReturnTest, SumsThePeriodAcrossBothFiles) {
  ResultOf<AnnualReturn> r = annualReturn(bazaFirma(), {12, 2012, 11, 2013, previous});
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  ASSERT_EQ(r.value.rows.size(), 4u);
  struct Want {
    qint64 dosie;
    double bruto, prid, osl, pers, neto;
    bool onlySecond;
  } want[] = {
      // Ana: 2012 part to the even denar (1000 + 300 + 100 = 1400, 50),
      // then 2013 added unrounded and rounded a half up.
      {1, 1400 + 2100.5 + 200.25 + 610.5, 300 + 610.5, 50 + 80, 100 + 200.25, 1000 + 2100.5, false},
      {2, 4200.5, 900, 0, 300, 3000.5, false},
      {5, 2100, 450, 0, 150, 1500, false},
      // Ilija: only last year's file: 2002 + 200 + 700 (2001.5 to the even 2002).
      {7, 2902, 700, 0, 200, 2002, true},
  };
  for (size_t i = 0; i < 4; ++i) {
    const AnnualRow& row = r.value.rows[i];
    SCOPED_TRACE(row.dosie);
    EXPECT_EQ(row.dosie, want[i].dosie);
    EXPECT_EQ(row.onlySecond, want[i].onlySecond);
    EXPECT_EQ(row.iznosi.bruto, d(want[i].bruto).zaokruzi());
    EXPECT_EQ(row.iznosi.pridonesi, d(want[i].prid).zaokruzi());
    EXPECT_EQ(row.iznosi.osloboduvanje, d(want[i].osl).zaokruzi());
    EXPECT_EQ(row.iznosi.personalec, d(want[i].pers).zaokruzi());
    EXPECT_EQ(row.iznosi.neto, d(want[i].neto).zaokruzi());
  }
  EXPECT_EQ(r.value.rows[0].iznosi.neto, Money::fromDenars(3101));  // 1000 + 2100.5 -> 3101 (a half up)
  EXPECT_EQ(r.value.broj, 4);
  // The totals: the unrounded sums, rounded once.
  EXPECT_EQ(r.value.vkupno.neto, d(1000.5 + 2001.5 + 2100.5 + 3000.5 + 1500).zaokruzi());  // 9603
  EXPECT_EQ(r.value.vkupno.pridonesi, d(300.5 + 700 + 610.5 + 900 + 450).zaokruzi());     // 2961
  EXPECT_EQ(r.value.vkupno.osloboduvanje, d(50.5 + 80).zaokruzi());
  // Without the second file only the open company's months up to the last.
  r = annualReturn(bazaFirma(), {12, 2012, 1, 2013, {}});
  ASSERT_TRUE(r.isOk());
  ASSERT_EQ(r.value.rows.size(), 1u);
  EXPECT_EQ(r.value.rows[0].iznosi.neto, Money::fromDenars(2101));
  // A period without pays.
  r = annualReturn(bazaFirma(), {1, 2013, 12, 2010, {}});
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.broj, 0);
  EXPECT_EQ(r.value.vkupno.bruto, Money());
}

TEST_F(AnnualReturnTest, ASecondFileThatIsNoCompanyIsRefused) {
  QDir().mkpath(yearFolder(2012));
  const QString junk = QDir(yearFolder(2012)).filePath("tekst.db");
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a database");
  f.close();
  ResultOf<AnnualReturn> r = annualReturn(bazaFirma(), {12, 2012, 11, 2013, junk});
  EXPECT_TRUE(r.isRefused());
  r = annualReturn(bazaFirma(), {12, 2012, 11, 2013, QDir(yearFolder(2012)).filePath("nema.db")});
  EXPECT_TRUE(r.isRefused());
}

TEST(GiFilesTest, LaysTheLinesOutAndRefusesWhatTheyCannotHold) {
  GiHeader h{"4030001234567", QString(70, 'N'), "2013", "Partizanska 10", "Skopje", "Upravitel", "02/3111-222",
             "Petre Petrov", "firma@primer.mk"};
  GiPerson ana{1, "0101980450012", "Ana Antova", {Money::fromDenars(4308), d(910.5), d(130), d(300.25), d(3101)}, "1"};
  GiPerson dolg{1, "0202975450033", "Aleksandra-Magdalena Konstantinovska-Petrovska", {}, "2"};
  GiTotal t{1, 2, {Money::fromDenars(4308), Money::fromDenars(911), Money::fromDenars(130), Money::fromDenars(300),
                   Money::fromDenars(3101)}};
  ResultOf<GiFiles> f = giFiles(h, {t}, {ana, dolg});
  ASSERT_TRUE(f.isOk()) << f.message().toStdString();
  const QByteArray summary = "4030001234567\r\n" + QByteArray(60, 'N') + "\r\n2013\r\n" +
                             "Partizanska 10           \r\n" + QByteArray(10, ' ') + "\r\n" +
                             "Skopje                        \r\n" + "Upravitel                     \r\n" +
                             "02/3111-222    \r\n" + "Petre Petrov   \r\n" + "firma@primer.mk" + QByteArray(45, ' ') +
                             "\r\n" + "01" + "00002" + "000000004308" + "000000000911" + "0000000130" + "000000000300" + "000000003101\r\n";
  EXPECT_EQ(f.value.summary.toStdString(), summary.toStdString());
  const QByteArray detail = "01" "0101980450012" "Ana Antova                              "
                            "0000004308" "0000000911" "0000130" "0000000300" "0000003101\r\n"
                            "01" "0202975450033" "Aleksandra-Magdalena Konstantinovska-Pet"
                            "0000000000" "0000000000" "0000000" "0000000000" "0000000000\r\n";
  EXPECT_EQ(f.value.detail.toStdString(), detail.toStdString());
  for (const QByteArray& line : f.value.detail.split('\n'))
    if (!line.isEmpty()) EXPECT_EQ(line.size(), 103);  // 102 and the CR

  // An empty list: the header, and the kind "01" with 63 zeros.
  f = giFiles({}, {GiTotal{}}, {});
  ASSERT_TRUE(f.isOk());
  EXPECT_TRUE(f.value.summary.endsWith("\r\n01" + QByteArray(63, '0') + "\r\n"));
  EXPECT_EQ(f.value.summary.count('\n'), 11);
  EXPECT_TRUE(f.value.detail.isEmpty());

  struct Bad {
    GiPerson p;
    const char* says;
  } bad[] = {
      {{1, "01019804500", "Kus Broj", {}, "3 - Kus Broj"}, "3 - Kus Broj: maticniot broj"},
      {{1, "010198045001X", "Bukva", {}, "4 - Bukva"}, "maticniot broj"},
      {{1, "0101980450012", "Minus", {d(-1), {}, {}, {}, {}}, "5 - Minus"}, "5 - Minus: iznosot bruto"},
      {{1, "0101980450012", "Sirok", {{}, {}, Money::fromDenars(10000000), {}, {}}, "6 - Sirok"}, "osloboduvanje"},
  };
  for (const Bad& b : bad) {
    ResultOf<GiFiles> r = giFiles(h, {}, {b.p});
    ASSERT_TRUE(r.isRefused()) << b.says;
    EXPECT_TRUE(r.message().contains(b.says)) << r.message().toStdString();
  }
}

TEST_F(AnnualReturnTest, TheFilesAddUpAndAreWrittenWithTheRight) {
  exec("INSERT INTO dFirma (firKluc, firEDB, firSvojstvo, firTelefon, firPotpisnik) VALUES ('Plata DOO', "
       "'4030001234567', 'Upravitel', '02/111', 'Petre')");
  ResultOf<AnnualReturn> r = annualReturn(bazaFirma(), {12, 2012, 11, 2013, previous});
  ASSERT_TRUE(r.isOk());
  const GiTotal t = giTotal(r.value);
  Money neto;
  for (const GiPerson& p : giPersons(r.value)) neto += p.amounts.neto;
  EXPECT_EQ(t.amounts.neto, neto);
  EXPECT_EQ(t.persons, 4);
  ResultOf<GiHeader> h = giHeaderOf(bazaFirma(), 2013);
  ASSERT_TRUE(h.isOk());
  EXPECT_EQ(h.value.name, "Plata DOO");
  // Ilija has no personal number in last year's file: nothing is written.
  ResultOf<GiFiles> f = giFiles(h.value, {t}, giPersons(r.value));
  ASSERT_TRUE(f.isRefused());
  EXPECT_TRUE(f.message().startsWith("7 - Ilija Ilievski")) << f.message().toStdString();

  r = annualReturn(bazaFirma(), {1, 2013, 11, 2013, {}});
  f = giFiles(h.value, {giTotal(r.value)}, giPersons(r.value));
  ASSERT_TRUE(f.isOk()) << f.message().toStdString();
  payfix::setLevel(1);
  EXPECT_EQ(writeGiFiles(firma().DozvoliKorisnik, f.value).message(), kMsgGiNoRight);
  payfix::setLevel(2);
  ResultOf<GiWritten> w = writeGiFiles(firma().DozvoliKorisnik, f.value);
  ASSERT_TRUE(w.isOk()) << w.message().toStdString();
  EXPECT_EQ(w.value.summary, QDir(mapLegacyPath(kGiFolder)).filePath(kGiSummaryFile));
  EXPECT_EQ(w.value.detail, QDir(mapLegacyPath(kGiFolder)).filePath(kGiDetailFile));
  QFile detail(w.value.detail);
  ASSERT_TRUE(detail.open(QIODevice::ReadOnly));
  EXPECT_EQ(detail.readAll(), f.value.detail);
}

// The summary file takes each of the company's lines from its own datum:
// the address (street and number), the place, who signs and in what
// capacity, the telephone and the e-mail, never the fax or the
// municipality; the kept copy holds every field distinct.  What the
// company's payroll data leaves blank stays blank: the company's own
// partner (partner 1) gives no field of the payer.
TEST_F(AnnualReturnTest, TheSummaryFileTakesEachCompanyFieldFromItsOwnDatum) {
  exec("INSERT INTO dFirma (firKluc, firEDB, firAdresa, firBroj, firMesto, firGrad, firPtt, firTelefon, firPotpisnik, "
       "firSvojstvo, firEmail, firPotpisnikIme, firPotpisnikSvojstvo) VALUES ('Plata DOO', '4030001234567', "
       "'Partizanska', '12a', 'Skopje', 'Skopje - Centar', '1000', '02/3111-222', '02/3111-223', 'Centar', "
       "'plata@dumarix.mk', 'Marko Markov', 'Upravitel')");
  exec("DELETE FROM dDobkup WHERE dobKluc = 1");
  exec("INSERT INTO dDobkup (dobKluc, dobIme1, dobAdresa, dobMesto, dobEmail) VALUES (1, 'Plata', "
       "'Ulica na partnerot 1', 'Tetovo', 'partner@primer.mk')");
  ResultOf<AnnualReturn> r = annualReturn(bazaFirma(), {1, 2013, 11, 2013, {}});
  ASSERT_TRUE(r.isOk());
  ResultOf<GiHeader> h = giHeaderOf(bazaFirma(), 2013);
  ASSERT_TRUE(h.isOk());
  ResultOf<GiFiles> f = giFiles(h.value, {giTotal(r.value)}, giPersons(r.value));
  ASSERT_TRUE(f.isOk()) << f.message().toStdString();
  ASSERT_TRUE(writeGiFiles(firma().DozvoliKorisnik, f.value).isOk());
  QFile written(QDir(mapLegacyPath(kGiFolder)).filePath(kGiSummaryFile));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  if (qEnvironmentVariableIsSet("DX_GI_GOLDEN")) {
    QFile out(QString::fromUtf8(qgetenv("DX_GI_GOLDEN")) + "/gi-sumar.txt");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  QFile golden(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/golden/gi-sumar.txt");
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  EXPECT_EQ(bytes, golden.readAll());

  // No address, place or e-mail of its own: none of partner 1's.
  exec("UPDATE dFirma SET firAdresa = ' ', firBroj = NULL, firMesto = NULL, firEmail = ''");
  h = giHeaderOf(bazaFirma(), 2013);
  ASSERT_TRUE(h.isOk());
  EXPECT_EQ(h.value.street, "");
  EXPECT_EQ(h.value.place, "");
  EXPECT_EQ(h.value.email, "");
  EXPECT_EQ(h.value.signatory, "Marko Markov");
  EXPECT_EQ(h.value.capacity, "Upravitel");
}

}  // namespace annual_return_test
