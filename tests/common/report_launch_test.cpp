// The report launch: the launch's settings, the templates, the data each
// report reads, and what reaches the preview, the printer or a PDF file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QRegularExpression>
#include <QTranslator>
#include <set>

#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/report/naslov.h"
#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "common/ui/report/report_preview.h"
#include "common/ui/report/report_render.h"
#include "common/ui/qt_translation.h"
#include "common/core/report/templates.h"
#include "common/core/session.h"
#include "common/core/db/transaction.h"
#include "look.h"
#include "no_printer.h"
#include "testenv.h"


namespace report_launch_test {

using namespace dx::report;
using dx::Money;

class ReportLaunchTest : public dxtest::DxTest {
 protected:
  // The temporary tables the session's connection holds on a server (none
  // on files).
  static int temporaryTablesLeft() {
    if (!dxtest::onServer()) return 0;
    return dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM pg_class WHERE relnamespace = pg_my_temp_schema()")
        .toInt();
  }
  void SetUp() override {
    DxTest::SetUp();
    company = makeCompany(2005, "abc");
    openSession(company);
    setReportSinkForTests([this](const ReportRun& r) { runs.push_back(r); });
  }
  void TearDown() override {
    setReportSinkForTests({});
    DxTest::TearDown();
  }

  static void addAccount(const QString& konto, const QString& naziv, bool knizi = true) {
    ASSERT_TRUE(dx::exec(dx::bazaFirma(), "INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi) VALUES (?, ?, ?, ?)",
                         {konto, "Opis " + naziv, naziv, knizi ? -1 : 0})
                    .isActive());
  }
  static void addLine(const QString& vid, int broj, int stavka, const QString& konto, const QString& opis,
                      qint64 dolziDen, qint64 pobaruvaDen) {
    ASSERT_TRUE(dx::exec(dx::bazaFirma(),
                         "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, "
                         "nalDokument, nalOpis, nalDolzi, nalPobaruva) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         {vid, broj, stavka, "2005-03-15", konto, 7, "DOK-" + QString::number(stavka), opis,
                          Money::fromDenars(dolziDen).toDb(), Money::fromDenars(pobaruvaDen).toDb()})
                    .isActive());
  }

  // The journal print of the journal entry window.
  static Launch journalLaunch(const QString& vid, int broj) {
    Launch l = Launch::forSession("J:\\Dizivevaz\\crNalPrikaz.rpt");
    l.dataFiles = {companyData(), companyData(), companyData(), parameterData()};
    l.naslov = Params{{"Datum1", QDate(2005, 3, 15)}, {"Tekst1", vid}, {"Broj1", broj}, {"Broj4", 0}};
    l.sortFields[0] = "+{Dnalog.nalStavka}";
    l.formula = "{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} = {Naslov.Broj1}";
    return l;
  }
  static bool printJournal(const QString& vid, int broj) { return showReport(journalLaunch(vid, broj)); }

  // The print of the account list window: only slot 0 and firma.
  static Launch accountsLaunch() {
    Launch l = Launch::forSession("j:\\sifrarnici\\crKplan.rpt");
    l.dataFiles[0] = companyData();
    l.naslov = Params{};
    return l;
  }

  static QVariantList naslovRow() {
    QSqlQuery q(dx::bazaNaslov());
    EXPECT_TRUE(q.exec("SELECT * FROM Naslov"));
    QVariantList row;
    while (q.next())
      for (int i = 0; i < q.record().count(); ++i) row << q.value(i);
    return row;
  }

  static void writeTemplate(const QString& rel, const QString& text) {
    const QString path = dx::jFolder() + "/" + rel;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
  }

  QString company;
  std::vector<ReportRun> runs;
};

TEST_F(ReportLaunchTest, JournalPrintSelectsItsLinesInOrderWithTotals) {
  addAccount("10000", "Kasa");
  addAccount("22000", "Dobavuva~i");
  ASSERT_TRUE(dx::exec(dx::bazaFirma(), "INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('IZ', 'Izvod')").isActive());
  addLine("IZ", 2, 3, "22000", "Plateno", 0, 1000);
  addLine("IZ", 2, 1, "10000", "Uplata", 1234, 0);
  addLine("IZ", 2, 2, "99999", "Bez konto", 1, 235);
  addLine("IZ", 3, 1, "10000", "Drug nalog", 50, 0);
  addLine("PS", 2, 1, "10000", "Drug vid", 60, 0);

  ASSERT_TRUE(printJournal("iz", 2));  // the kind compares without regard to case
  ASSERT_EQ(runs.size(), 1u);
  const ReportRun& run = runs[0];
  EXPECT_EQ(run.windowTitle, "abc.db");
  EXPECT_EQ(run.resolution.tableFiles, (QStringList{company, company, company, dx::naslovDbPath()}));
  const auto rows = run.rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (QStringList{"1", "10000", "Каса", "7", "DOK-1", "Уплата", "1,234.00", "0.00"}));
  EXPECT_EQ(rows[1][0], "2");
  EXPECT_EQ(rows[1][2], "");  // an account missing from the chart: left join
  EXPECT_EQ(rows[2][2], "Добавувачи");
  const Band& totals = run.report->bands.back();
  EXPECT_EQ(totals.kind, Band::Totals);
  EXPECT_EQ(totals.text, "Вкупно:");
  EXPECT_EQ(totals.cells[6], "1,235.00");
  EXPECT_EQ(totals.cells[7], "1,235.00");
  ASSERT_EQ(run.report->headings.size(), 2u);
  EXPECT_EQ(run.report->headings[0].text(1, 1), "Фирма: абц");  // a new company's name is its code
  const QString h = run.report->headings[1].text(1, 1);
  EXPECT_TRUE(h.contains("Извод") && h.contains("Број: 2") && h.contains("Датум: 15-03-2005")) << h.toStdString();
  EXPECT_EQ(run.pageCount, 1);
  EXPECT_EQ(run.destination, kPreview);
  EXPECT_EQ(run.copies, 1);
}

// The parameter row and the title name the company's file; the page names
// the company by its name, from its own data (partner 1).
TEST_F(ReportLaunchTest, CompanyFileGivesFirmaAndTheTitleThePageTheCompanysName) {
  addAccount("10000", "Kasa");
  ASSERT_TRUE(dx::exec(dx::bazaFirma(), "UPDATE dDobkup SET dobIme1 = 'Na{a firma' WHERE dobKluc = 1").isActive());
  ASSERT_TRUE(showReport(accountsLaunch()));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(naslovRow().value(0).toString(), "abc");
  EXPECT_EQ(runs[0].windowTitle, "abc.db");
  EXPECT_EQ(runs[0].report->headings[0].text(1, 1), "Фирма: Наша фирма");
  EXPECT_EQ(runs[0].rows().at(0).at(0), "10000");
}

// A report reads what is committed, whether or not the session has a
// transaction open, and leaves nothing of its own in the session's database.
TEST_F(ReportLaunchTest, AReportReadsWhatIsCommittedAndLeavesTheSessionAsItWas) {
  addAccount("10000", "Kasa");
  auto printed = [this] {
    EXPECT_TRUE(showReport(accountsLaunch()));
    QStringList keys;
    for (const QStringList& row : runs.back().rows()) keys << row.value(0);
    return keys;
  };
  {
    dx::Transaction tx(dx::bazaFirma(), dx::TxMode::Immediate);
    ASSERT_TRUE(tx.ok());
    addAccount("20000", "Banka");
    EXPECT_EQ(printed(), QStringList{"10000"});
    ASSERT_TRUE(tx.commit());
  }
  EXPECT_EQ(printed(), (QStringList{"10000", "20000"}));
  EXPECT_EQ(printed(), (QStringList{"10000", "20000"}));
  EXPECT_EQ(temporaryTablesLeft(), 0);  // the copies a report reads the parameter row from
}

TEST_F(ReportLaunchTest, TheParameterRowJoinsEveryRecordOnce) {
  addAccount("10000", "Kasa");
  addAccount("12000", "Kupuva~i");
  writeTemplate("Test/crFirma.dxr", "table dKplan\nheading Firma: {Naslov.firma}\ncolumn {dKplan.kplKonto} | K | 20 | l | text\n");
  Launch l = Launch::forSession("J:\\Test\\crFirma.rpt");
  l.dataFiles[0] = companyData();
  ASSERT_TRUE(showReport(l));  // Naslov still empty: its fields are blank
  ASSERT_EQ(runs.back().rows().size(), 2u);
  EXPECT_EQ(runs.back().report->headings[0].text(1, 1), "Firma: ");
  // A second row that some other program left behind adds no records.
  ASSERT_TRUE(dx::exec(dx::bazaNaslov(), "INSERT INTO Naslov (firma) VALUES ('prva')").isActive());
  ASSERT_TRUE(dx::exec(dx::bazaNaslov(), "INSERT INTO Naslov (firma) VALUES ('vtora')").isActive());
  ASSERT_TRUE(showReport(l));
  ASSERT_EQ(runs.back().rows().size(), 2u);
  EXPECT_EQ(runs.back().report->headings[0].text(1, 1), "Firma: prva");
  // On a server the report reads through the session's connection; the
  // parameter row it copied there is gone after each run.
  EXPECT_EQ(temporaryTablesLeft(), 0);
}

TEST_F(ReportLaunchTest, SlotsKeepTheirValuesUntilTheWindowClearsThem) {
  addAccount("10000", "Kasa");
  addLine("IZ", 1, 1, "10000", "Uplata", 1, 0);
  // A window that keeps its launch between reports.
  Launch l = journalLaunch("IZ", 1);
  ASSERT_TRUE(showReport(l));
  EXPECT_EQ(l.dataFiles[3], dx::naslovDbPath());
  l.dataFiles[3] = "c:\\tervik\\naslov.mdb";  // the old form of the same file
  ASSERT_TRUE(showReport(l));
  EXPECT_EQ(runs.back().resolution.tableFiles.value(3), dx::naslovDbPath());

  // The next template reads two tables; left as they were, the journal's
  // slots 1 to 3 would make it read Naslov from the company database.
  l.templateFile = "J:\\Sifrarnici\\crKplan.rpt";
  l.sortFields[0] = "";
  l.formula = "";
  EXPECT_FALSE(showReport(l));
  EXPECT_TRUE(msgs.lastText().contains("Tabelata Naslov ne postoi")) << msgs.lastText().toStdString();

  for (int slot = 1; slot <= 3; ++slot) l.dataFiles[slot] = "";
  ASSERT_TRUE(showReport(l));
  ASSERT_EQ(runs.size(), 3u);
  const ReportRun& run = runs[2];
  EXPECT_EQ(run.dataFiles[0], company);
  EXPECT_EQ(run.dataFiles[2], "");
  EXPECT_EQ(run.dataFiles[3], "");
  EXPECT_EQ(run.resolution.tableFiles, (QStringList{company, dx::naslovDbPath()}));
}

TEST_F(ReportLaunchTest, TemplateOnlyLaunchChangesNeitherTheParameterRowNorASlot) {
  addAccount("10000", "Kasa");
  Launch l = Launch::forSession("J:\\Sifrarnici\\crKplan.rpt");
  l.dataFiles[0] = dx::rightsDbPath();
  l.dataFiles[1] = company;
  l.formula = "{dKplan.kplKonto} = 'nema'";
  l.naslov = Params{{"Tekst1", "drugo"}};
  l.templateOnly = true;
  ASSERT_TRUE(polniNaslov({{"Tekst1", "rocno"}, {"Broj4", 4}}));
  const QVariantList before = naslovRow();

  ASSERT_TRUE(showReport(l));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].templateOnly);
  EXPECT_EQ(runs[0].resolution.tableFiles, (QStringList{company, dx::naslovDbPath()}));  // the template's own
  EXPECT_EQ(runs[0].rows().size(), 1u);  // no formula of the control
  EXPECT_EQ(naslovRow(), before);
  EXPECT_EQ(l.dataFiles[0], dx::rightsDbPath());
  EXPECT_EQ(l.dataFiles[1], company);
  EXPECT_EQ(l.formula, "{dKplan.kplKonto} = 'nema'");
}

TEST_F(ReportLaunchTest, FailuresAreToldAndNothingIsShown) {
  const QString notDb = root->path() + "/tekst.db";  // a file on either engine
  {
    QFile f(notDb);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ova ne e baza");
  }
  writeTemplate("Test/crLos.dxr", "table dKplan\ncolumn {dKplan.kplKonto} | K | 20 | nadesno | text\n");
  struct Case {
    const char* name;
    std::function<void(Launch&)> setup;
    QString message;
  };
  const Case cases[] = {
      {"missing template", [](Launch& l) { l.templateFile = "J:\\Sifrarnici\\crNema.rpt"; },
       "Ne postoi izvestajot J:\\Sifrarnici\\crNema.rpt."},
      {"broken template", [](Launch& l) { l.templateFile = "J:\\Test\\crLos.rpt"; },
       "Izvestajot J:\\Test\\crLos.rpt ne moze da se procita: red 2: nepoznato poramnuvanje 'nadesno'"},
      {"missing data file",
       [](Launch& l) { l.dataFiles[0] = dx::yearFolder(2005) + "/nema.db"; },
       "Ne postoi datotekata so podatoci za izvestajot: " + dx::yearFolder(2005) + "/nema.db"},
      {"not a database", [&](Launch& l) { l.dataFiles[0] = notDb; },
       "Datotekata " + notDb + " ne e baza na podatoci."},
      {"table missing", [](Launch& l) { l.dataFiles[0] = dx::rightsDbPath(); },
       "Tabelata dKplan ne postoi vo datotekata " + dx::rightsDbPath() + "."},
      {"bad formula", [](Launch& l) { l.formula = "{dKplan.kplKonto} = "; },
       QString(kBadFormula) + "formulata zavrsuva nepolno\n{dKplan.kplKonto} = "},
      {"unknown column", [](Launch& l) { l.formula = "{dKplan.kplNema} = 1"; },
       QString(kBadFormula) + "nepoznata kolona {dKplan.kplNema}\n{dKplan.kplNema} = 1"},
      {"bad sort field", [](Launch& l) { l.sortFields[0] = "+{Dnalog.nalStavka}"; },
       QString(kBadSortField) + "nepoznata tabela Dnalog vo {Dnalog.nalStavka}\n+{Dnalog.nalStavka}"},
  };
  for (const Case& c : cases) {
    msgs.clear();
    Launch l = Launch::forSession("J:\\Sifrarnici\\crKplan.rpt");
    l.dataFiles[0] = companyData();
    c.setup(l);
    EXPECT_FALSE(showReport(l)) << c.name;
    ASSERT_EQ(msgs.shown.size(), 1u) << c.name;
    EXPECT_EQ(msgs.lastText().toStdString(), c.message.toStdString()) << c.name;
    EXPECT_EQ(msgs.shown[0].icon, dx::MsgIcon::Critical);
  }
  EXPECT_TRUE(runs.empty());
}

TEST_F(ReportLaunchTest, TemplatesAreFoundWithoutRegardToCase) {
  Launch l = Launch::forSession("j:\\SIFRARNICI\\CRKPLAN.RPT");
  l.dataFiles[0] = companyData();
  // Not laid out under the data root yet: the one built into the program.
  ASSERT_TRUE(showReport(l));
  EXPECT_EQ(runs.back().templatePath, ":/J/Sifrarnici/crKplan.dxr");

  ASSERT_GE(installTemplates(), 2);
  ASSERT_TRUE(showReport(l));
  EXPECT_EQ(runs.back().templatePath, dx::jFolder() + "/Sifrarnici/crKplan.dxr");

  // A site's own edited copy is used in place of the program's.
  writeTemplate("Sifrarnici/crKplan.dxr", "table dKplan\ntitle Nas plan\ncolumn {dKplan.kplKonto} | K | 20 | l | text\n");
  ASSERT_TRUE(showReport(l));
  EXPECT_EQ(runs.back().report->titles.at(0).text(1, 1), "Nas plan");
}

TEST_F(ReportLaunchTest, GroupsCarryTheirSubtotals) {
  writeTemplate("Test/crGrupa.dxr",
                "table dNalog\n"
                "table dKplan | left join | {dNalog.nalKonto} = {dKplan.kplKonto}\n"
                "group {dNalog.nalKonto} | Konto {value} {dKplan.kplNaziv} | Vkupno {value}\n"
                "column {dNalog.nalStavka} | St | 10 | right | int\n"
                "column {dNalog.nalDolzi}  | Dolzi | 30 | right | amount | sum\n"
                "totals Site\n");
  addAccount("10000", "Kasa");
  addLine("IZ", 1, 3, "22000", "a", 5, 0);
  addLine("IZ", 1, 2, "10000", "b", 1000, 0);
  addLine("IZ", 1, 1, "22000", "c", 7, 0);
  Launch l = Launch::forSession("J:\\test\\CRGRUPA.rpt");
  l.sortFields[0] = "+{dNalog.nalStavka}";
  ASSERT_TRUE(showReport(l));
  QStringList seen;
  for (const Band& b : runs.at(0).report->bands) seen << QString("%1:%2:%3").arg(b.kind).arg(b.text, b.cells.join("/"));
  EXPECT_EQ(seen.join(" | ").toStdString(),
            "0:Konto 10000 Kasa: | 1::2/1,000.00 | 2:Vkupno 10000:/1,000.00 | "
            "0:Konto 22000 : | 1::1/7.00 | 1::3/5.00 | 2:Vkupno 22000:/12.00 | 3:Site:/1,012.00");
}

// A group that hides its records prints one row each, its sums under the
// summed columns and its first record's values under the others, inside the
// outer groups and totals; "unbalanced" leaves out the rows whose sums agree
// and counts them nowhere; "summed" reads the same rows from the database's
// sums.
TEST_F(ReportLaunchTest, AGroupThatHidesItsDetailsPrintsOneRowEach) {
  const QString head =
      "table dNalog\n"
      "table dKplan | left join | {dNalog.nalKonto} = {dKplan.kplKonto}\n"
      "group left({dNalog.nalKonto}, 1) | Klasa {value} | Vkupno klasa {value}\n";
  const QString body =
      "column {dNalog.nalKonto} | Konto | 16 | left | text\n"
      "column {dKplan.kplNaziv} | Naziv | 30 | left | text\n"
      "column {dNalog.nalDolzi} | Dolzi | 30 | right | amount | sum\n"
      "column {dNalog.nalPobaruva} | Pobaruva | 30 | right | amount | sum\n"
      "totals Site\n";
  addAccount("10000", "Kasa");
  addAccount("12000", "Kupuvaci");
  addLine("IZ", 1, 1, "22000", "a", 5, 0);
  addLine("IZ", 1, 2, "10000", "b", 1000, 0);
  addLine("IZ", 1, 3, "22000", "c", 7, 3);
  addLine("IZ", 1, 4, "12000", "d", 40, 0);
  addLine("IZ", 1, 5, "12000", "e", 0, 40);
  struct Case {
    const char* group;
    const char* bands;
  };
  const Case cases[] = {
      {"group {dNalog.nalKonto} | hidedetails\n",
       "0:Klasa 1: | 1::10000/Kasa/1,000.00/0.00 | 1::12000/Kupuvaci/40.00/40.00 | "
       "2:Vkupno klasa 1://1,040.00/40.00 | 0:Klasa 2: | 1::22000//12.00/3.00 | 2:Vkupno klasa 2://12.00/3.00 | "
       "3:Site://1,052.00/43.00"},
      // The database's sums: the same rows.
      {"group {dNalog.nalKonto} | hidedetails | summed\n",
       "0:Klasa 1: | 1::10000/Kasa/1,000.00/0.00 | 1::12000/Kupuvaci/40.00/40.00 | "
       "2:Vkupno klasa 1://1,040.00/40.00 | 0:Klasa 2: | 1::22000//12.00/3.00 | 2:Vkupno klasa 2://12.00/3.00 | "
       "3:Site://1,052.00/43.00"},
      {"group {dNalog.nalKonto} | hidedetails | unbalanced\n",
       "0:Klasa 1: | 1::10000/Kasa/1,000.00/0.00 | 2:Vkupno klasa 1://1,000.00/0.00 | "
       "0:Klasa 2: | 1::22000//12.00/3.00 | 2:Vkupno klasa 2://12.00/3.00 | 3:Site://1,012.00/3.00"},
  };
  for (const Case& c : cases) {
    writeTemplate("Test/crZbir.dxr", head + c.group + body);
    runs.clear();
    ASSERT_TRUE(showReport(Launch::forSession("J:\\test\\crZbir.rpt")));
    QStringList seen;
    for (const Band& b : runs.at(0).report->bands)
      seen << QString("%1:%2:%3").arg(b.kind).arg(b.text, b.cells.join("/"));
    EXPECT_EQ(seen.join(" | ").toStdString(), c.bands) << c.group;
  }
}

// The values of the parameter row are the same in every record: they
// select the records, choose a column's value and head the report, also
// when the database sums the records of each group.
TEST_F(ReportLaunchTest, TheParameterRowSelectsChoosesAndHeadsSummedGroups) {
  writeTemplate("Test/crIzbor.dxr",
                "table dNalog\n"
                "table Naslov\n"
                "heading Nalog {Naslov.Broj1:int} {Naslov.Tekst1} od {Naslov.Datum1}\n"
                "group {dNalog.nalKonto} | hidedetails | summed\n"
                "column {dNalog.nalKonto} | Konto | 16 | left | text\n"
                "column {Naslov.Tekst1} | Vid | 16 | left | text\n"
                "column iif({Naslov.Broj3} = 1, {dNalog.nalDolzi}, {dNalog.nalPobaruva}) | Iznos | 30 | right | amount | sum\n"
                "totals Site\n");
  addLine("IZ", 1, 1, "22000", "a", 5, 2);
  addLine("IZ", 1, 2, "22000", "b", 7, 3);
  addLine("IZ", 2, 1, "22000", "c", 100, 100);
  addLine("IZ", 1, 3, "10000", "d", 40, 1);
  struct Case {
    double broj, basis;
    const char* rows;
    double upTo = 9;  // the highest journal, an amount of the parameter row
  };
  const Case cases[] = {
      {1, 1, "10000/IZ/40.00 | 22000/IZ/12.00"},
      // An amount of the parameter row against a whole-number column
      // compares its denars: journal 2 is above 1.00.
      {2, 1, "", 1},
      {2, 1, "22000/IZ/100.00", 2},
      {1, 2, "10000/IZ/1.00 | 22000/IZ/5.00"},
      {2, 1, "22000/IZ/100.00"},
      {3, 1, ""},
      // A number with a fraction is no whole number: no journal has it, and
      // it chooses no basis (the second value of the choice).
      {1.5, 1, ""},
      {1, 1.5, "10000/IZ/1.00 | 22000/IZ/5.00"},
  };
  for (const Case& c : cases) {
    Launch l = Launch::forSession("J:\\test\\crIzbor.rpt");
    l.naslov = Params{{"Datum1", QDate(2005, 3, 15)}, {"Tekst1", "IZ"}, {"Broj1", c.broj}, {"Broj3", c.basis},
                       {"Iznos1", Money::fromDouble(c.upTo)}};
    l.formula = "{dNalog.nalVid} = {Naslov.Tekst1} and {dNalog.nalBroj} = {Naslov.Broj1} and "
                "{dNalog.nalBroj} <= {Naslov.Iznos1}";
    runs.clear();
    ASSERT_TRUE(showReport(l)) << msgs.lastText().toStdString();
    QStringList rows;
    for (const QStringList& r : runs.at(0).report->rows()) rows << r.join("/");
    EXPECT_EQ(rows.join(" | ").toStdString(), c.rows) << c.broj << " " << c.basis;
    if (c.broj == static_cast<int>(c.broj))
      EXPECT_EQ(runs.at(0).report->headings.at(0).text(1, 1),
                QString("Nalog %1 IZ od 15-03-2005").arg(static_cast<int>(c.broj)));
  }
}

// A document's paper: the company's own data in a block (a line whose
// fields are blank left out), line amounts, the summary per value in rising
// order and its lines of 0.00 left out on request, the signatures.
TEST_F(ReportLaunchTest, ThePaperOfADocumentCarriesTheCompanyTheSummaryAndTheSignatures) {
  ASSERT_TRUE(dx::exec(dx::bazaFirma(), "INSERT INTO dBanka (banKluc, banIme) VALUES (2, 'Halk banka')").isActive());
  ASSERT_TRUE(dx::exec(dx::bazaFirma(),
                       "UPDATE dDobkup SET dobIme1 = 'Na{a firma', dobBanka = 2, dobPtt = '6000', dobMesto = 'Ohrid' "
                       "WHERE dobKluc = 1")
                  .isActive());
  writeTemplate("Test/crDok.dxr",
                "table dNalog\n"
                "block Firma | Nalog | cyr\n"
                "left | {company.name} | bold\n"
                "left Banka: | {company.bank}\n"
                "left Mesto: | {company.place}\n"
                "left Faks: | {company.fax}\n"
                "right Broj: | {dNalog.nalBroj:int} od {dNalog.nalDatum:date}\n"
                "right Dokument: | {dNalog.nalPartner:int} br. {dNalog.nalDokument}\n"
                "column {dNalog.nalKonto} | K | 20 | l | text\n"
                "column times({dNalog.nalDolzi}, 1.5) | D | 20 | r | amount | sum\n"
                "summary Dolzi {value}: | {dNalog.nalDolzi} | per {dNalog.nalKonto}\n"
                "summary Pobaruva {value}: | {dNalog.nalPobaruva} | per {dNalog.nalKonto}\n"
                "summary Nula: | {dNalog.nalPobaruva} - {dNalog.nalPobaruva} | nonzero\n"
                "summary Vkupno: | {dNalog.nalDolzi} + {dNalog.nalPobaruva} | bold | cyr\n"
                "signatures Izdal | Primil | cyr\n");
  addLine("IZ", 4, 1, "22000", "a", 100, 0);
  addLine("IZ", 4, 2, "10000", "b", 50, 0);
  addLine("IZ", 4, 3, "22000", "c", 0, 30);
  Launch l = Launch::forSession("J:\\Test\\crDok.rpt");
  l.sortFields[0] = "+{dNalog.nalStavka}";
  ASSERT_TRUE(showReport(l)) << msgs.lastText().toStdString();
  const PreparedReport& r = *runs.at(0).report;
  ASSERT_EQ(r.blocks.size(), 1u);
  EXPECT_EQ(r.blocks[0].caption[0], "Фирма");
  QStringList left, right;
  for (const auto& x : r.blocks[0].lines[0]) left << x.label + "|" + x.text + (x.bold ? "|bold" : "");
  for (const auto& x : r.blocks[0].lines[1]) right << x.label + "|" + x.text;
  EXPECT_EQ(left, (QStringList{"|Наша фирма|bold", "Банка:|Халк банка", "Место:|6000 Охрид"}));
  EXPECT_EQ(right, (QStringList{"Број:|4 од 15-03-2005", "Документ:|7 бр. ДОК-1"}));
  EXPECT_EQ(r.rows().at(0).at(1), "150.00");
  EXPECT_EQ(r.rows().at(2).at(1), "0.00");
  QStringList summary;
  for (const SummaryLine& x : r.summary) summary << x.label + " " + x.amount + (x.bold ? " bold" : "");
  EXPECT_EQ(summary, (QStringList{"Dolzi 10000: 50.00", "Pobaruva 10000: 0.00", "Dolzi 22000: 100.00",
                                  "Pobaruva 22000: 30.00", "Вкупно: 180.00 bold"}));
  EXPECT_EQ(r.signatures, (QStringList{"Издал", "Примил"}));
  EXPECT_TRUE(measureFit(r).cuts.empty());

  // Without its partner 1 a company has no data of its own: the lines of
  // its fields go, the others stay.
  ASSERT_TRUE(dx::exec(dx::bazaFirma(), "DELETE FROM dDobkup WHERE dobKluc = 1").isActive());
  ASSERT_TRUE(showReport(l));
  EXPECT_TRUE(runs.back().report->blocks.at(0).lines[0].empty());
  EXPECT_EQ(runs.back().report->blocks[0].lines[1].size(), 2u);

  // A field the company's data lacks and a sum of no amount are refused.
  struct Bad {
    const char* line;
    const char* message;
  } bad[] = {{"heading {company.nema}\n", "nepoznato pole {company.nema}"},
             {"summary S | {dNalog.nalKonto}\n", "Zbirot vo izvestajot ne e iznos: {dNalog.nalKonto}"}};
  for (const Bad& b : bad) {
    writeTemplate("Test/crLos.dxr", QString("table dNalog\ncolumn {dNalog.nalKonto} | K | 20 | l | text\n") + b.line);
    EXPECT_FALSE(showReport(Launch::forSession("J:\\Test\\crLos.rpt")));
    EXPECT_TRUE(msgs.lastText().contains(b.message)) << msgs.lastText().toStdString();
  }
}

TEST_F(ReportLaunchTest, LongReportsRunOverPagesOfThePdf) {
  addAccount("10000", "Kasa");
  for (int i = 1; i <= 150; ++i) addLine("IZ", 9, i, "10000", "Red", i, 0);
  ASSERT_TRUE(printJournal("IZ", 9));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 150u);
  EXPECT_GE(runs[0].pageCount, 2);

  const QString pdf = root->path() + "/nalog.pdf";
  QString error;
  ASSERT_TRUE(renderToPdf(*runs[0].report, pdf, &error)) << error.toStdString();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(static_cast<int>(bytes.count("/Type /Page\n")), runs[0].pageCount);
}

// One pagination serves the preview, the printer and the PDF: a chart of
// accounts over several pages breaks at the same rows in the preview (the
// screen's resolution), on a printer's resolution and in the PDF saved from
// the preview, and each page says the same "page n of m".
TEST_F(ReportLaunchTest, ThePreviewThePrinterAndThePdfHaveTheSamePages) {
  constexpr int kAccounts = 260;
  for (int i = 1; i <= kAccounts; ++i)
    addAccount(QString::number(10000 + 37 * i),
               QString("Smetka %1 %2").arg(i).arg(QString("za raspredeluvawe na tro{oci ").repeated(1 + i % 4)),
               i % 3 != 0);
  setReportSinkForTests({});
  ASSERT_TRUE(showReport(accountsLaunch()));
  ReportPreviewWindow* preview = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<ReportPreviewWindow*>(w)) preview = p;
  ASSERT_NE(preview, nullptr);
  const int pages = preview->pageCount();
  ASSERT_GE(pages, 4);
  const std::vector<PaintedPage> shown = preview->paintedPages();
  ASSERT_EQ(static_cast<int>(shown.size()), pages);
  EXPECT_EQ(shown.front().firstRow, 1);
  EXPECT_EQ(shown.back().lastRow, kAccounts);
  EXPECT_EQ(pdfPageCount(preview->report()), pages);

  const QString pdf = root->path() + "/kplan.pdf";
  std::vector<PaintedPage> written;
  QString error;
  ASSERT_TRUE(renderToPdf(preview->report(), pdf, &error, &written)) << error.toStdString();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(static_cast<int>(f.readAll().count("/Type /Page\n")), pages);

  // Printers of an office's resolutions, and one whose page is another
  // paper with wider margins: the same pages, set to its page.
  std::vector<std::vector<PaintedPage>> printed;
  for (int dpi : {300, 1200, 0}) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(root->path() + QString("/pecatac%1.pdf").arg(dpi));
    setupPage(preview->report(), &printer);
    if (dpi > 0) {
      printer.setResolution(dpi);
    } else {
      printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(20, 25, 20, 25),
                                        QPageLayout::Millimeter));
    }
    ASSERT_TRUE(paintReport(preview->report(), &printer, &printed.emplace_back()));
  }

  std::vector<const std::vector<PaintedPage>*> others{&written};
  for (const auto& p : printed) others.push_back(&p);
  for (const auto* other : others) {
    ASSERT_EQ(other->size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      SCOPED_TRACE(QString("page %1").arg(i + 1).toStdString());
      EXPECT_EQ((*other)[i].firstRow, shown[i].firstRow);
      EXPECT_EQ((*other)[i].lastRow, shown[i].lastRow);
      EXPECT_EQ((*other)[i].firstText, shown[i].firstText);
      EXPECT_EQ((*other)[i].lastText, shown[i].lastText);
      EXPECT_EQ((*other)[i].footer, shown[i].footer);
    }
  }
  for (size_t i = 0; i + 1 < shown.size(); ++i) EXPECT_EQ(shown[i + 1].firstRow, shown[i].lastRow + 1);
  EXPECT_TRUE(shown.back().footer.endsWith(QString::number(pages))) << shown.back().footer.toStdString();
  preview->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ReportLaunchTest, DestinationAndCopiesReachTheOutput) {
  Launch l = Launch::forSession("J:\\Sifrarnici\\crKplan.rpt");
  l.dataFiles[0] = companyData();
  ASSERT_TRUE(showReport(l));
  l.destination = kPrinter;
  l.copies = 2;
  ASSERT_TRUE(showReport(l));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].destination, kPreview);
  EXPECT_EQ(runs[0].copies, 1);
  EXPECT_EQ(runs[1].destination, kPrinter);
  EXPECT_EQ(runs[1].copies, 2);
}

TEST_F(ReportLaunchTest, TheLaunchNamesTheCompanyAndTheOutput) {
  addAccount("10000", "Kasa");
  // Another company than the session's: its accounts are read and its code
  // goes into the parameter row.
  const QString other = makeCompany(2005, "xyz");
  ASSERT_TRUE(dx::openDatabase("dx_other", other).ok);
  ASSERT_TRUE(dx::exec(QSqlDatabase::database("dx_other"),
                       "INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi) VALUES ('20000', 'o', 'Drugo', -1)")
                  .isActive());
  dx::closeDatabase("dx_other");
  Launch l;
  l.templateFile = "J:\\Sifrarnici\\crKplan.rpt";
  l.companyPath = other;
  l.naslov = Params{};

  std::vector<ReportRun> captured;
  CaptureOutput capture([&](const ReportRun& r) { captured.push_back(r); });
  ASSERT_TRUE(runReport(l, capture));
  ASSERT_EQ(captured.size(), 1u);
  EXPECT_TRUE(runs.empty());  // the window capture is not involved
  EXPECT_EQ(captured[0].windowTitle, "xyz.db");
  EXPECT_EQ(captured[0].resolution.tableFiles, (QStringList{other, dx::naslovDbPath()}));
  ASSERT_EQ(captured[0].rows().size(), 1u);
  EXPECT_EQ(captured[0].rows()[0][0], "20000");
  EXPECT_EQ(captured[0].pageCount, 1);
  EXPECT_EQ(naslovRow().value(0).toString(), "xyz");

  const QString pdf = root->path() + "/plan.pdf";
  PdfOutput file(pdf);
  ASSERT_TRUE(runReport(l, file));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));

  // An output that fails is told like every other failure.
  PdfOutput nowhere(root->path() + "/nema/papka/plan.pdf");
  EXPECT_FALSE(runReport(l, nowhere));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].icon, dx::MsgIcon::Critical);
}

TEST_F(ReportLaunchTest, PreviewOpensWithoutWaiting) {
  setReportSinkForTests({});
  addAccount("10000", "Kasa");
  ASSERT_TRUE(showReport(accountsLaunch()));  // returns while the preview stays open
  ReportPreviewWindow* preview = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<ReportPreviewWindow*>(w)) preview = p;
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_FALSE(preview->isModal());
  EXPECT_EQ(preview->windowTitle(), "abc.db");
  EXPECT_EQ(preview->pageCount(), 1);
  const QString pdf = root->path() + "/pregled.pdf";
  EXPECT_TRUE(preview->saveAsPdf(pdf));
  EXPECT_TRUE(QFileInfo(pdf).size() > 0);
  QPointer<ReportPreviewWindow> guard(preview);
  preview->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
  EXPECT_TRUE(msgs.shown.empty());
}

// A print for the printer on a workstation without one opens the preview,
// from which it is printed elsewhere or saved as PDF: owned by the printing
// window, or on its own for a print of no window; nothing says "no printer".
TEST_F(ReportLaunchTest, WithoutAPrinterAPrintOpensThePreview) {
  addAccount("10000", "Kasa");
  dxtest::NoPrinter none;
  EXPECT_FALSE(hasDefaultPrinter());
  QWidget window;
  Launch l = accountsLaunch();
  l.destination = kPrinter;
  l.copies = 2;
  ASSERT_TRUE(showReport(l, &window));
  ASSERT_TRUE(showReport(l));
  PrinterOutput printer(&window);
  ASSERT_TRUE(runReport(l, printer));
  const auto previews = none.previews();
  ASSERT_EQ(previews.size(), 3u);
  int owned = 0;
  for (ReportPreviewWindow* p : previews) {
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->isModal());
    EXPECT_EQ(p->windowTitle(), "abc.db");
    EXPECT_EQ(p->pageCount(), 1);
    EXPECT_EQ(p->report().rows().size(), 1u);
    owned += p->parentWidget() == &window;
  }
  EXPECT_EQ(owned, 2);
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
}

// The preview opens within the available area of its screen, its title bar
// on the screen: on an office desktop at its full 900 x 1000, on a laptop's
// 1366 x 768 as high as the screen leaves it.  The laptop is this test run
// again by a program of its own on such a screen.
TEST_F(ReportLaunchTest, ThePreviewFitsTheScreen) {
  const bool laptop = qEnvironmentVariableIsSet("DX_TEST_LAPTOP_SCREEN");
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  if (laptop) ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
  addAccount("10000", "Kasa");
  {
    dxtest::NoPrinter none;
    QWidget window;
    window.show();
    Launch l = accountsLaunch();
    l.destination = kPrinter;
    ASSERT_TRUE(showReport(l, &window));
    ASSERT_TRUE(showReport(l));
    const auto previews = none.previews();
    ASSERT_EQ(previews.size(), 2u);
    for (ReportPreviewWindow* p : previews) {
      QApplication::processEvents();
      const QRect frame = p->frameGeometry();
      EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height();
      EXPECT_EQ(p->width(), 900);
      if (laptop) {
        EXPECT_LT(p->height(), 1000);
        EXPECT_GE(frame.height(), area.height() - 40);  // no more of the screen left unused than a frame
      } else {
        EXPECT_EQ(p->height(), 1000);
      }
      dxtest::shoot(p, laptop ? "pregled-1366" : "pregled-1920");
    }
  }
  if (laptop) return;

  const QString config = root->path() + "/laptop.json";
  {
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"windowFrameMargins": true, "screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,
                "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  }
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
  env.insert("DX_TEST_LAPTOP_SCREEN", "1");
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ReportLaunchTest.ThePreviewFitsTheScreen"});
  ASSERT_TRUE(run.waitForFinished(120000));
  const QString out = QString::fromLocal8Bit(run.readAll());
  EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

TEST_F(ReportLaunchTest, ThePdfButtonProposesTheReportsTitleInTheFolderForPrints) {
  // The folder for prints lies under the data root, whatever the desktop
  // calls its documents folder.
  const QString docs = dx::printsFolder();
  EXPECT_TRUE(dx::isInside(dx::dataRoot(), docs)) << docs.toStdString();
  EXPECT_NE(QDir::cleanPath(docs), QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));

  struct Case {
    QString title, windowTitle, file;
  };
  const Case cases[] = {
      {"Контен план", "abc.db", "Контен план.pdf"},
      {"Izvod 1/2013: \"A\" <B> *?|\\", "abc.db", "Izvod 1-2013- -A- -B- ----.pdf"},
      {"", "abc.db", "abc.pdf"},
      {"   ", "", "izvestaj.pdf"},
      {"..skriena", "", "skriena.pdf"},
  };
  for (const Case& c : cases) {
    PreparedReport r;
    r.windowTitle = c.windowTitle;
    if (!c.title.isEmpty()) r.titles.push_back({{TextPiece{false, c.title}}, Align::Center, true});
    EXPECT_EQ(proposedPdfPath(r), docs + "/" + c.file) << c.title.toStdString();
  }

  // The button opens the dialog on the proposal and returns at once; the
  // file chosen gets the report.  What the dialog remembers (its last
  // folder) it keeps under the data root, not in the user's settings.
  const QString userSettings =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/QtProject.conf";
  const QDateTime userSettingsBefore = QFileInfo(userSettings).lastModified();
  dx::keepQtDialogMemoryUnderDataRoot();
  struct UserSettingsBack {
    ~UserSettingsBack() {
      for (QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(f, QSettings::UserScope, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
  } userSettingsBack;
  setReportSinkForTests({});
  addAccount("10000", "Kasa");
  ASSERT_TRUE(showReport(accountsLaunch()));
  ReportPreviewWindow* preview = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<ReportPreviewWindow*>(w)) preview = p;
  ASSERT_NE(preview, nullptr);
  QAction* button = nullptr;
  for (QAction* a : preview->findChild<QToolBar*>()->actions())
    if (a->text() == "Zacuvaj kako PDF") button = a;
  ASSERT_NE(button, nullptr);
  button->trigger();
  auto* dialog = preview->findChild<QFileDialog*>("dlgPdf");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->selectedFiles().value(0), docs + "/Контен план.pdf");
  EXPECT_TRUE(QDir(docs).exists());
  const QString chosen = root->path() + "/izbrana.pdf";
  dialog->selectFile(chosen);
  static_cast<QDialog*>(dialog)->accept();
  EXPECT_GT(QFileInfo(chosen).size(), 0);

  // The print dialog's "print to file (PDF)" proposes the same file.
  QAction* print = nullptr;
  for (QAction* a : preview->findChild<QToolBar*>()->actions())
    if (a->text() == "Pecati") print = a;
  ASSERT_NE(print, nullptr);
  QString printProposes;
  bool printDialogSeen = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    printDialogSeen = true;
    if (auto* file = d->findChild<QLineEdit*>("filename")) printProposes = file->text();
    d->reject();
  });
  print->trigger();
  EXPECT_TRUE(printDialogSeen);
  EXPECT_EQ(printProposes, docs + "/Контен план.pdf");
  preview->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(msgs.shown.empty());
  QSettings kept(dx::localFolder() + "/QtProject.conf", QSettings::IniFormat);
  EXPECT_TRUE(kept.childGroups().contains("FileDialog")) << kept.fileName().toStdString();
  EXPECT_EQ(QFileInfo(userSettings).lastModified(), userSettingsBefore) << userSettings.toStdString();
}

// ---- Qt's own dialogs -------------------------------------------------------------

// Every text a dialog shows in words below its title: labels, buttons,
// group titles, tabs, tool tips, column headers and the items of its lists.
// Left out: what is data and not the dialog's own words, the folders and files
// (the folder list, the file view, the boxes holding a path) and the names
// of paper sizes (A4, Letter, JIS B5: names the world over).
QStringList wordsOf(QWidget* dialog) {
  QStringList out;
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(dialog)) continue;
    const QString name = w->objectName();
    if (name == "lookInCombo" || name == "pageSizeCombo") continue;
    out << w->toolTip();
    if (auto* l = qobject_cast<QLabel*>(w)) out << l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) out << b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) out << g->title();
    if (auto* t = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    if (auto* h = qobject_cast<QHeaderView*>(w); h && h->model())
      for (int i = 0; i < h->count(); ++i) out << h->model()->headerData(i, h->orientation()).toString();
  }
  out.removeAll(QString());
  return out;
}

// The texts with a word in Latin letters: a text the translation left in
// English.  The signs that read the same in every language stay: PDF and
// the units of length.
QStringList english(const QStringList& texts) {
  static const QRegularExpression word("[A-Za-z]{2,}");
  static const QStringList international{"PDF", "pdf", "mm", "in", "pt", "CC", "DD"};
  QStringList out;
  for (const QString& t : texts)
    for (auto m = word.globalMatch(t); m.hasNext();)
      if (!international.contains(m.next().captured())) {
        out << t;
        break;
      }
  return out;
}

QString joined(const QStringList& l) { return l.join(" | "); }

// Every text Qt looks up while it stands installed, hidden ones too (the
// file dialog's context menu, the paper sizes of a list, its tool tips),
// that the program's translation does not give: Qt's own English.
class UntranslatedTexts : public QTranslator {
 public:
  explicit UntranslatedTexts(const QTranslator* own) : own_(own) { QCoreApplication::installTranslator(this); }
  ~UntranslatedTexts() override { QCoreApplication::removeTranslator(this); }
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    if (!own_ || own_->translate(context, source, disambiguation, n).isEmpty())
      missing_.insert(QString("%1: %2").arg(QLatin1String(context), QString::fromUtf8(source)));
    return {};
  }
  // The texts of the contexts of Qt's dialogs.
  QStringList missing() const {
    static const QRegularExpression dialogs(
        "^(QFileDialog|QFileSystemModel|QAbstractFileIconProvider|QFileIconProvider|QSideBar|QPage|QPrint|QCups|"
        "QPlatformTheme|QGnomeTheme|QDialogButtonBox|QLineEdit|Print Device)");
    QStringList out;
    for (const QString& m : missing_)
      if (dialogs.match(m).hasMatch()) out << m;
    return out;
  }

 private:
  const QTranslator* own_;
  mutable std::set<QString> missing_;
};

// The buttons of a dialog by their text.
QStringList buttonsOf(QWidget* dialog) {
  QStringList out;
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->isVisibleTo(dialog)) out << b->text();
  return out;
}

const QString kOk = dx::cyr::toDisplay(QString::fromLatin1(dx::kButtonOk));
const QString kCancel = dx::cyr::toDisplay(QString::fromLatin1(dx::kButtonCancel));

// The dialogs of the preview's buttons, "save as PDF" and "print", and the
// page set-up the print dialog's properties show speak Macedonian: their
// titles, buttons and labels, in the letters of the program's own captions;
// their OK and cancel buttons say what the program's message boxes say.
TEST_F(ReportLaunchTest, QtsOwnDialogsSpeakMacedonian) {
  setReportSinkForTests({});
  const UntranslatedTexts untranslated(dx::installQtTranslation());
  addAccount("10000", "Kasa");
  ASSERT_TRUE(showReport(accountsLaunch()));
  ReportPreviewWindow* preview = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<ReportPreviewWindow*>(w)) preview = p;
  ASSERT_NE(preview, nullptr);
  auto action = [preview](const char* text) {
    for (QAction* a : preview->findChild<QToolBar*>()->actions())
      if (a->text() == text) return a;
    ADD_FAILURE() << text;
    return static_cast<QAction*>(nullptr);
  };

  // Save as PDF: Qt's own file dialog (never the desktop's, which would
  // speak the desktop's language), in the detail view.
  action("Zacuvaj kako PDF")->trigger();
  auto* pdf = preview->findChild<QFileDialog*>("dlgPdf");
  ASSERT_NE(pdf, nullptr);
  EXPECT_EQ(pdf->windowTitle(), "Zacuvaj kako PDF");  // the program's own title
  EXPECT_TRUE(pdf->testOption(QFileDialog::DontUseNativeDialog));
  pdf->setViewMode(QFileDialog::Detail);
  QApplication::processEvents();
  const QStringList pdfWords = wordsOf(pdf);
  EXPECT_TRUE(english(pdfWords).isEmpty()) << joined(english(pdfWords)).toStdString();
  for (const QString& w : {QString("&Зачувај"), kCancel, QString("&Име на датотеката:"), QString("Вид на датотеки:"),
                           QString("Барај во:"), QString("Горна папка"), QString("Создај нова папка"), QString("Име"),
                           QString("Големина"), QString("Изменета")})
    EXPECT_TRUE(pdfWords.contains(w)) << w.toStdString() << " in " << joined(pdfWords).toStdString();
  pdf->reject();

  // Print: the print dialog with its options shown, and the printer's
  // properties with the page set-up.
  QStringList printWords, printButtons, propertyWords, propertyButtons;
  QString printTitle, propertyTitle;
  QTimer::singleShot(0, [&] {
    auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!print) return ADD_FAILURE() << "no print dialog";
    printTitle = print->windowTitle();
    printButtons = buttonsOf(print);
    for (QPushButton* b : print->findChildren<QPushButton*>())
      if (b->text() == "&Опции >>") b->click();
    QTimer::singleShot(0, [&, print] {
      QWidget* properties = QApplication::activeModalWidget();
      if (properties && properties != print) {
        propertyTitle = properties->windowTitle();
        propertyWords = wordsOf(properties);
        propertyButtons = buttonsOf(properties);
        properties->close();
      }
    });
    if (auto* p = print->findChild<QPushButton*>("properties")) p->click();
    printWords = wordsOf(print);
    print->reject();
  });
  action("Pecati")->trigger();
  EXPECT_TRUE(english(printWords).isEmpty()) << joined(english(printWords)).toStdString();
  EXPECT_EQ(printTitle, "Печатење");
  for (const QString& w : {QString("Печатач"), QString("&Име:"), QString("Печати сè"),
                           QString("Примероци:"), QString("&Својства")})
    EXPECT_TRUE(printWords.contains(w)) << w.toStdString() << " in " << joined(printWords).toStdString();
  EXPECT_TRUE(printButtons.contains("&Печати") && printButtons.contains(kCancel)) << joined(printButtons).toStdString();
  ASSERT_FALSE(propertyWords.isEmpty()) << "the printer's properties did not open";
  EXPECT_TRUE(english(propertyWords).isEmpty()) << joined(english(propertyWords)).toStdString();
  EXPECT_EQ(propertyTitle, "Својства на печатачот");
  for (const QString& w : {QString("Големина на страницата:"), QString("Маргини"),
                           QString("Вертикално"), QString("Хоризонтално")})
    EXPECT_TRUE(propertyWords.contains(w)) << w.toStdString() << " in " << joined(propertyWords).toStdString();
  EXPECT_TRUE(propertyButtons.contains(kOk) && propertyButtons.contains(kCancel)) << joined(propertyButtons).toStdString();

  // The page set-up dialog on its own.
  QPrinter printer;
  QPageSetupDialog setup(&printer);
  const QStringList setupWords = wordsOf(&setup);
  EXPECT_EQ(setup.windowTitle(), "Поставување на страницата");
  EXPECT_TRUE(english(setupWords).isEmpty()) << joined(english(setupWords)).toStdString();
  EXPECT_TRUE(buttonsOf(&setup).contains(kOk)) << joined(buttonsOf(&setup)).toStdString();
  // The paper sizes by their names in Macedonian; their designations (A4,
  // ANSI B, JIS B5, DL) and units stay as the world writes them.
  auto* sizes = setup.findChild<QComboBox*>("pageSizeCombo");
  ASSERT_NE(sizes, nullptr);
  ASSERT_GT(sizes->count(), 20);
  static const QRegularExpression englishWord("[A-Za-z]*[a-z][A-Za-z]*");
  static const QStringList units{"in", "mm", "pt", "pc", "x"};
  QStringList englishSizes;
  for (int i = 0; i < sizes->count(); ++i)
    for (auto m = englishWord.globalMatch(sizes->itemText(i)); m.hasNext();)
      if (!units.contains(m.next().captured())) {
        englishSizes << sizes->itemText(i);
        break;
      }
  EXPECT_TRUE(englishSizes.isEmpty()) << joined(englishSizes).toStdString();

  preview->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_TRUE(untranslated.missing().isEmpty()) << untranslated.missing().join("\n").toStdString();
}

}  // namespace report_launch_test
