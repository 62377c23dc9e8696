// The report launch: the report control's settings, the templates, the data
// each report reads, and what reaches the preview, the printer or a PDF file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "common/db.h"
#include "common/paths.h"
#include "common/report/naslov.h"
#include "common/report/report_control.h"
#include "common/report/report_preview.h"
#include "common/report/report_render.h"
#include "common/report/templates.h"
#include "common/session.h"
#include "testenv.h"


namespace report_launch_test {

using namespace dx::report;
using dx::Money;

class ReportLaunchTest : public dxtest::DxTest {
 protected:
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
  static bool printJournal(ReportControl& rc, const QString& vid, int broj) {
    rc.setTemplateFile("J:\\Dizivevaz\\crNalPrikaz.rpt");
    rc.setWindowTitle(dx::companyFileOf(dx::firma().PatekaFirma));
    rc.setDataFile(0, companyData());
    rc.setDataFile(1, companyData());
    rc.setDataFile(2, companyData());
    rc.setDataFile(3, parameterData());
    rc.setSortField(0, "");
    rc.setSelectionFormula("");
    if (!polniNaslov({{"Datum1", QDate(2005, 3, 15)}, {"Tekst1", vid}, {"Broj1", broj}, {"Broj4", 0}})) return false;
    rc.setSortField(0, "+{Dnalog.nalStavka}");
    rc.setSelectionFormula("{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} = {Naslov.Broj1}");
    return rc.start();
  }

  // The print of the account list window: only slot 0 and firma.
  static bool printAccounts(ReportControl& rc) {
    rc.setTemplateFile("j:\\sifrarnici\\crKplan.rpt");
    rc.setDataFile(0, companyData());
    return polniNaslov({}) && rc.start();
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

  ReportControl rc;
  ASSERT_TRUE(printJournal(rc, "iz", 2));  // the kind compares without regard to case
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
  EXPECT_EQ(run.report->headings[0].text(1, 1), "Firma: abc");
  const QString h = run.report->headings[1].text(1, 1);
  EXPECT_TRUE(h.contains("Извод") && h.contains("Број: 2") && h.contains("Датум: 15-03-2005")) << h.toStdString();
  EXPECT_EQ(run.pageCount, 1);
  EXPECT_EQ(run.destination, kPreview);
  EXPECT_EQ(run.copies, 1);
}

TEST_F(ReportLaunchTest, CompanyFileGivesFirmaAndTheDefaultTitle) {
  addAccount("10000", "Kasa");
  ReportControl rc;
  ASSERT_TRUE(printAccounts(rc));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(naslovRow().value(0).toString(), "abc");
  EXPECT_EQ(runs[0].windowTitle, "abc.db");
  EXPECT_EQ(runs[0].report->headings[0].text(1, 1), "Firma: abc");
  EXPECT_EQ(runs[0].rows().at(0).at(0), "10000");
}

TEST_F(ReportLaunchTest, TheParameterRowJoinsEveryRecordOnce) {
  addAccount("10000", "Kasa");
  addAccount("12000", "Kupuva~i");
  ReportControl rc;
  rc.setTemplateFile("J:\\Sifrarnici\\crKplan.rpt");
  rc.setDataFile(0, companyData());
  ASSERT_TRUE(rc.start());  // Naslov still empty: its fields are blank
  ASSERT_EQ(runs.back().rows().size(), 2u);
  EXPECT_EQ(runs.back().report->headings[0].text(1, 1), "Firma: ");
  // A second row that some other program left behind adds no records.
  ASSERT_TRUE(dx::exec(dx::bazaNaslov(), "INSERT INTO Naslov (firma) VALUES ('prva')").isActive());
  ASSERT_TRUE(dx::exec(dx::bazaNaslov(), "INSERT INTO Naslov (firma) VALUES ('vtora')").isActive());
  ASSERT_TRUE(rc.start());
  ASSERT_EQ(runs.back().rows().size(), 2u);
  EXPECT_EQ(runs.back().report->headings[0].text(1, 1), "Firma: prva");
}

TEST_F(ReportLaunchTest, SlotsKeepTheirValuesUntilTheWindowClearsThem) {
  addAccount("10000", "Kasa");
  addLine("IZ", 1, 1, "10000", "Uplata", 1, 0);
  ReportControl rc;
  ASSERT_TRUE(printJournal(rc, "IZ", 1));
  EXPECT_EQ(rc.dataFile(3), dx::naslovDbPath());
  rc.setDataFile(3, "c:\\tervik\\naslov.mdb");  // the old form of the same file
  ASSERT_TRUE(rc.start());
  EXPECT_EQ(runs.back().resolution.tableFiles.value(3), dx::naslovDbPath());

  // The next template reads two tables; left as they were, the journal's
  // slots 1 to 3 would make it read Naslov from the company database.
  rc.setTemplateFile("J:\\Sifrarnici\\crKplan.rpt");
  rc.setSortField(0, "");
  rc.setSelectionFormula("");
  EXPECT_FALSE(rc.start());
  EXPECT_TRUE(msgs.lastText().contains("Tabelata Naslov ne postoi")) << msgs.lastText().toStdString();

  for (int slot = 1; slot <= 3; ++slot) rc.setDataFile(slot, "");
  ASSERT_TRUE(rc.start());
  ASSERT_EQ(runs.size(), 3u);
  const ReportRun& run = runs[2];
  EXPECT_EQ(run.dataFiles[0], company);
  EXPECT_EQ(run.dataFiles[2], "");
  EXPECT_EQ(run.dataFiles[3], "");
  EXPECT_EQ(run.resolution.tableFiles, (QStringList{company, dx::naslovDbPath()}));
}

TEST_F(ReportLaunchTest, TemplateOnlyLaunchChangesNeitherTheParameterRowNorASlot) {
  addAccount("10000", "Kasa");
  ReportControl rc;
  rc.setDataFile(0, dx::rightsDbPath());
  rc.setDataFile(1, company);
  rc.setSelectionFormula("{dKplan.kplKonto} = 'nema'");
  ASSERT_TRUE(polniNaslov({{"Tekst1", "rocno"}, {"Broj4", 4}}));
  const QVariantList before = naslovRow();

  ASSERT_TRUE(rc.startTemplateOnly("J:\\Sifrarnici\\crKplan.rpt"));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].templateOnly);
  EXPECT_EQ(runs[0].resolution.tableFiles, (QStringList{company, dx::naslovDbPath()}));  // the template's own
  EXPECT_EQ(runs[0].rows().size(), 1u);  // no formula of the control
  EXPECT_EQ(naslovRow(), before);
  EXPECT_EQ(rc.dataFile(0), dx::rightsDbPath());
  EXPECT_EQ(rc.dataFile(1), company);
  EXPECT_EQ(rc.selectionFormula(), "{dKplan.kplKonto} = 'nema'");
}

TEST_F(ReportLaunchTest, FailuresAreToldAndNothingIsShown) {
  const QString notDb = dx::yearFolder(2005) + "/tekst.db";
  {
    QFile f(notDb);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ova ne e baza");
  }
  writeTemplate("Test/crLos.dxr", "table dKplan\ncolumn {dKplan.kplKonto} | K | 20 | nadesno | text\n");
  struct Case {
    const char* name;
    std::function<void(ReportControl&)> setup;
    QString message;
  };
  const Case cases[] = {
      {"missing template", [](ReportControl& rc) { rc.setTemplateFile("J:\\Sifrarnici\\crNema.rpt"); },
       "Ne postoi izvestajot J:\\Sifrarnici\\crNema.rpt."},
      {"broken template", [](ReportControl& rc) { rc.setTemplateFile("J:\\Test\\crLos.rpt"); },
       "Izvestajot J:\\Test\\crLos.rpt ne moze da se procita: red 2: nepoznato poramnuvanje 'nadesno'"},
      {"missing data file",
       [](ReportControl& rc) { rc.setDataFile(0, dx::yearFolder(2005) + "/nema.db"); },
       "Ne postoi datotekata so podatoci za izvestajot: " + dx::yearFolder(2005) + "/nema.db"},
      {"not a database", [&](ReportControl& rc) { rc.setDataFile(0, notDb); },
       "Datotekata " + notDb + " ne e baza na podatoci."},
      {"table missing", [](ReportControl& rc) { rc.setDataFile(0, dx::rightsDbPath()); },
       "Tabelata dKplan ne postoi vo datotekata " + dx::rightsDbPath() + "."},
      {"bad formula", [](ReportControl& rc) { rc.setSelectionFormula("{dKplan.kplKonto} = "); },
       QString(kBadFormula) + "formulata zavrsuva nepolno\n{dKplan.kplKonto} = "},
      {"unknown column", [](ReportControl& rc) { rc.setSelectionFormula("{dKplan.kplNema} = 1"); },
       QString(kBadFormula) + "nepoznata kolona {dKplan.kplNema}\n{dKplan.kplNema} = 1"},
      {"bad sort field", [](ReportControl& rc) { rc.setSortField(0, "+{Dnalog.nalStavka}"); },
       QString(kBadSortField) + "nepoznata tabela Dnalog vo {Dnalog.nalStavka}\n+{Dnalog.nalStavka}"},
  };
  for (const Case& c : cases) {
    msgs.clear();
    ReportControl rc;
    rc.setTemplateFile("J:\\Sifrarnici\\crKplan.rpt");
    rc.setDataFile(0, companyData());
    c.setup(rc);
    EXPECT_FALSE(rc.start()) << c.name;
    ASSERT_EQ(msgs.shown.size(), 1u) << c.name;
    EXPECT_EQ(msgs.lastText().toStdString(), c.message.toStdString()) << c.name;
    EXPECT_EQ(msgs.shown[0].icon, dx::MsgIcon::Critical);
  }
  EXPECT_TRUE(runs.empty());
}

TEST_F(ReportLaunchTest, TemplatesAreFoundWithoutRegardToCase) {
  ReportControl rc;
  rc.setDataFile(0, companyData());
  // Not laid out under the data root yet: the one built into the program.
  rc.setTemplateFile("j:\\SIFRARNICI\\CRKPLAN.RPT");
  ASSERT_TRUE(rc.start());
  EXPECT_EQ(runs.back().templatePath, ":/J/Sifrarnici/crKplan.dxr");

  ASSERT_GE(installTemplates(), 2);
  ASSERT_TRUE(rc.start());
  EXPECT_EQ(runs.back().templatePath, dx::jFolder() + "/Sifrarnici/crKplan.dxr");

  // A site's own edited copy is used in place of the program's.
  writeTemplate("Sifrarnici/crKplan.dxr", "table dKplan\ntitle Nas plan\ncolumn {dKplan.kplKonto} | K | 20 | l | text\n");
  ASSERT_TRUE(rc.start());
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
  ReportControl rc;
  rc.setTemplateFile("J:\\test\\CRGRUPA.rpt");
  rc.setSortField(0, "+{dNalog.nalStavka}");
  ASSERT_TRUE(rc.start());
  QStringList seen;
  for (const Band& b : runs.at(0).report->bands) seen << QString("%1:%2:%3").arg(b.kind).arg(b.text, b.cells.join("/"));
  EXPECT_EQ(seen.join(" | ").toStdString(),
            "0:Konto 10000 Kasa: | 1::2/1,000.00 | 2:Vkupno 10000:/1,000.00 | "
            "0:Konto 22000 : | 1::1/7.00 | 1::3/5.00 | 2:Vkupno 22000:/12.00 | 3:Site:/1,012.00");
}

TEST_F(ReportLaunchTest, LongReportsRunOverPagesOfThePdf) {
  addAccount("10000", "Kasa");
  for (int i = 1; i <= 150; ++i) addLine("IZ", 9, i, "10000", "Red", i, 0);
  ReportControl rc;
  ASSERT_TRUE(printJournal(rc, "IZ", 9));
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

TEST_F(ReportLaunchTest, DestinationAndCopiesReachTheOutput) {
  ReportControl rc;
  rc.setTemplateFile("J:\\Sifrarnici\\crKplan.rpt");
  rc.setDataFile(0, companyData());
  ASSERT_TRUE(rc.start());
  rc.setDestination(kPrinter);
  rc.setCopies(2);
  ASSERT_TRUE(rc.start());
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].destination, kPreview);
  EXPECT_EQ(runs[0].copies, 1);
  EXPECT_EQ(runs[1].destination, kPrinter);
  EXPECT_EQ(runs[1].copies, 2);
}

TEST_F(ReportLaunchTest, PreviewOpensWithoutWaiting) {
  setReportSinkForTests({});
  addAccount("10000", "Kasa");
  ReportControl rc;
  ASSERT_TRUE(printAccounts(rc));  // returns while the preview stays open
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

}  // namespace report_launch_test
