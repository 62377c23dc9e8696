// The prints of the storekeeper's documents: the runs of each button with
// their templates, copies and parameter rows, and the lines each print
// selects from the stored document (all, groups up to 19, above 19; the
// list narrowed by partner, unit and profit centre).
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/ui/report/report_output.h"
#include "testenv.h"
#include "warehouse/core/warehouse_prints.h"

namespace {

using namespace dx::warehouse;
using dx::report::Launch;

QVariant param(const Launch& l, const char* column) {
  for (const auto& p : *l.naslov)
    if (p.column == column) return p.value;
  return {};
}

TEST(WarehousePrints, IssueButtonsRunsTemplatesAndCopies) {
  struct Case {
    IssuePrint which;
    const char* vid;
    std::vector<std::pair<QString, int>> runs;  // template, copies
    bool marks;
  };
  const Case cases[] = {
      {IssuePrint::Faktura, "41", {{kTplFaktura, 1}}, true},
      {IssuePrint::Ispratnica, "41", {{kTplIspratnica, 1}}, false},
      {IssuePrint::Ispratnica, "44", {{kTplIspratnica, kCopiesAsHeld}, {kTplIspratnica, 1}}, false},
      {IssuePrint::Ispratnica, "3", {{kTplIspratnica, kCopiesAsHeld}, {kTplIspratnica, 1}}, false},
      {IssuePrint::Komplet, "41", {{kTplFaktura, 2}, {kTplIspratnica, 1}}, false},
      {IssuePrint::Komplet, "3", {{kTplFaktura, 2}, {kTplIspratnica, 1}}, false},
      {IssuePrint::Komplet, "44", {{kTplIspratnica, 2}, {kTplIspratnica, 1}}, false},
  };
  for (const Case& c : cases) {
    const auto runs = issuePrint(c.which, {"1", c.vid, "00012/13", "Marko"});
    ASSERT_EQ(runs.size(), c.runs.size()) << c.vid;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].templateFile, c.runs[i].first) << c.vid << " run " << i;
      EXPECT_EQ(runs[i].copies, c.runs[i].second) << c.vid << " run " << i;
      EXPECT_EQ(runs[i].destination, dx::report::kPrinter);
      EXPECT_EQ(runs[i].sortFields[0], kSortStavka);
      EXPECT_EQ(runs[i].formula, runs[i].templateFile == kTplFaktura ? kFormulaDokument2 : kFormulaDokument);
      EXPECT_EQ(param(runs[i], "Broj7").toInt(), QString(c.vid) == "3" ? 99 : 19);
      EXPECT_EQ(param(runs[i], "Tekst7").toString(), "00012/13");
      EXPECT_EQ(param(runs[i], "Tekst5").toString(), "Marko");
    }
    EXPECT_EQ(marksPrinted(c.which), c.marks);
  }
  // The window's one report control: a run without a copy count prints
  // with the count the control holds, the default before the first print
  // and 1 after any print (every print ends with a run of 1 copy).
  Launch control;
  control.copies = 3;
  const auto bill = issuePrint(IssuePrint::Ispratnica, {"1", "44", "00012/13", ""});
  EXPECT_EQ(takeRun(control, bill[0]).copies, 3);
  for (const Launch& l : issuePrint(IssuePrint::Komplet, {"1", "44", "00012/13", ""})) takeRun(control, l);
  EXPECT_EQ(takeRun(control, bill[0]).copies, 1);
  EXPECT_EQ(control.templateFile, kTplIspratnica);
  // A window just opened: warehouse 1, kind 41 and a blank number.
  const auto fresh = issuePrint(IssuePrint::Komplet, {"1", "41", " ", ""});
  EXPECT_EQ(param(fresh[0], "Broj1").toInt(), 1);
  EXPECT_EQ(param(fresh[0], "Tekst7").toString(), " ");
}

TEST(WarehousePrints, ReviewListFormulaNarrowsOnlyBySetFilters) {
  ReviewPrintBoxes b;
  b.sifPartner = "99999";
  b.patnik = "99999";
  b.profCentar = " ";
  const QString base =
      "{Dmagac.magMagacin} = {Naslov.Broj1} and {Dmagac.magVidDok} = {Naslov.Broj2} and {Dmagac.magDatum} >= "
      "{Naslov.Datum1} and {Dmagac.magDatum} <= {Naslov.Datum2}";
  EXPECT_EQ(reviewListFormula(b), base);
  b.sifPartner = "100000";
  EXPECT_EQ(reviewListFormula(b), base);
  b.sifPartner = "17";
  b.profCentar = "PC1";
  EXPECT_EQ(reviewListFormula(b),
            base + " and {Dmagac.magPartner} = {Naslov.Broj3} and {Dmagac.magProfCentar} = {Naslov.Tekst6}");
  b.patnik = "4";
  EXPECT_EQ(reviewListFormula(b), base +
                                      " and {Dmagac.magPartner} = {Naslov.Broj3} and {Dmagac.magPatnik} = "
                                      "{Naslov.Broj6} and {Dmagac.magProfCentar} = {Naslov.Tekst6}");
  EXPECT_EQ(param(reviewListPrint(b), "Tekst7").toString(), " ");  // no document shown yet
}

class WarehousePrintRunsTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "pec"));
    dx::report::setReportSinkForTests([this](const dx::report::ReportRun& r) { runs.push_back(r); });
    int stavka = 0;
    for (int grupa : {5, 19, 20}) {
      QSqlQuery q = dx::exec(dx::bazaFirma(),
                             "INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magPartner, "
                             "magArtikal, magEdm, magKolicina, magGrupa, magFaktCena, magProdazna, magDanok, magProcent, "
                             "magRabatIzn, magZabeleska, magProfCentar) VALUES (1, 41, '00012/13', ?, '2013-03-05', 1, ?, "
                             "'kom', 2, ?, 0, 900000, 162000, 18, 100000, 'ABC', ' ')",
                             {++stavka, QString("A%1").arg(grupa), grupa});
      ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    }
  }
  void TearDown() override {
    dx::report::setReportSinkForTests({});
    DxTest::TearDown();
  }
  std::vector<dx::report::ReportRun> runs;
};

TEST_F(WarehousePrintRunsTest, EachPrintSelectsItsLines) {
  for (const Launch& l : issuePrint(IssuePrint::Komplet, {"1", "41", "00012/13", "Marko"}))
    ASSERT_TRUE(dx::report::showReport(l));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].copies, 2);
  EXPECT_EQ(runs[0].rows().size(), 3u);
  EXPECT_EQ(runs[1].rows().size(), 3u);
  EXPECT_GE(runs[0].pageCount, 1);

  ReviewPrintBoxes b{"1", "41", "99999", "99999", " ", "Magacin 1", "Faktura", "site partneri",
                     QDate(2013, 1, 1), QDate(2013, 12, 31), "00012/13"};
  struct Case {
    ReviewLines lines;
    std::size_t rows;
  };
  for (const Case& c : {Case{ReviewLines::Zbirno, 3}, Case{ReviewLines::Kafe, 2}, Case{ReviewLines::Uvoz, 1}}) {
    runs.clear();
    ASSERT_TRUE(dx::report::showReport(reviewDocumentPrint(ReviewDocument::Faktura, c.lines, b)));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].rows().size(), c.rows);
  }
  runs.clear();
  ASSERT_TRUE(dx::report::showReport(reviewListPrint(b)));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 3u);
  b.sifPartner = "2";
  runs.clear();
  ASSERT_TRUE(dx::report::showReport(reviewListPrint(b)));
  EXPECT_EQ(runs[0].rows().size(), 0u);
  // The note of a receipt kind is the goods-received note.
  b.vidDok = "1";
  EXPECT_EQ(reviewDocumentPrint(ReviewDocument::Dokument, ReviewLines::Zbirno, b).templateFile, kTplPriemnicaPregled);
  b.vidDok = "41";
  EXPECT_EQ(reviewDocumentPrint(ReviewDocument::Dokument, ReviewLines::Zbirno, b).templateFile, kTplIspratnicaPregled);
  runs.clear();
  for (const Launch& l : receiptPrint("1", "41", "00012/13")) ASSERT_TRUE(dx::report::showReport(l));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 3u);
}

}  // namespace
