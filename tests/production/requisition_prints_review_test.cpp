// The prints of the requisitions and work orders (the parameter row each
// writes, the rows each selects) and the review of the requisitions: its
// formulas, its side swap and its delete of both sides.
#include <gtest/gtest.h>

#include "common/core/report/launch.h"
#include "common/core/report/naslov.h"
#include "common/ui/report/report_output.h"
#include "materials/core/transfer.h"
#include "materials/core/transfer_review.h"
#include "production/core/requisition_prints.h"
#include "production/core/work_order_requisition.h"
#include "requisition_fixture.h"

namespace {

using namespace dx;
using namespace dx::production;

const QDate kReqDate(2013, 3, 10);

class RequisitionPrintsTest : public production_test::RequisitionTest {
 protected:
  void SetUp() override {
    RequisitionTest::SetUp();
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
    receive("S1", 100, 10);
    receive("S2", 100, 4);
    receive("S3", 100, 1);
    // A requisition from a work order: 10001/26, three raw materials.
    std::vector<NeedRow> rows{{"S1", "Bra{no", "kg", 2, "2.0000", false},
                              {"S2", "[e}er", "kg", 3, "3.0000", false},
                              {"S3", "Voda", "l", 5, "5.0000", false},
                              {" ", " ", " ", 0, " ", true}};
    ASSERT_TRUE(trebuvaj(bazaFirma(), rights(), "10001/26", kReqDate, rows).isOk());
    // One of another number in the same stores.
    ASSERT_TRUE(trebuvaj(bazaFirma(), rights(), "10002/26", kReqDate, {rows[0]}).isOk());
  }
  void TearDown() override {
    report::setReportSinkForTests({});
    RequisitionTest::TearDown();
  }
  // Prints; the rows' count and the parameter columns asked for.
  std::vector<QString> print(const report::Launch& l, const QStringList& columns, size_t* rowCount) {
    EXPECT_TRUE(report::showReport(l)) << msgs.lastText().toStdString();
    EXPECT_FALSE(runs.empty());
    *rowCount = runs.empty() ? 0 : runs.back().rows().size();
    std::vector<QString> out;
    for (const QString& c : columns)
      out.push_back(dx::scalar(bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(c)).toString());
    return out;
  }
  static std::vector<QString> texts(std::initializer_list<const char*> v) { return {v.begin(), v.end()}; }
  std::vector<report::ReportRun> runs;
  const QStringList kBroj{"Broj1", "Broj2", "Broj3", "Broj4", "Broj5", "Broj6", "Tekst7"};
};

TEST_F(RequisitionPrintsTest, EachPrintWritesItsParametersAndSelectsTheRequisitionsLines) {
  const ReqStores s{1, 2};
  ReqReviewPrint rv;
  rv.from = QDate(2013, 1, 1);
  rv.to = QDate(2013, 12, 31);
  rv.broj = "10001/26";
  rv.storeName = "Label";
  rv.kindName = "Trebuvanje";
  ReqReviewPrint issue = rv, receipt = rv;
  issue.store = 1;
  issue.kind = 44;
  issue.rowPartner = 2;
  issue.rowPaketi = 4;
  receipt.store = 2;
  receipt.kind = 4;
  receipt.rowPartner = 1;
  receipt.rowPaketi = 44;
  struct Case {
    const char* what;
    report::Launch launch;
    std::vector<QString> naslov;
    size_t rows;
  } cases[] = {
      {"trebovawe izlez", requisitionLaunch(ReqSide::Issue, s, "10001/26"),
       texts({"1", "44", "2", "4", "44", "1", "10001/26"}), 3},
      {"trebovawe priem", requisitionLaunch(ReqSide::Receipt, s, "10001/26"),
       texts({"1", "44", "2", "4", "4", "2", "10001/26"}), 3},
      {"pe~ati of the work order", orderRequisitionLaunch("10002/26"),
       texts({"1", "44", "2", "4", "44", "1", "10002/26"}), 1},
      {"review of the issue side", reviewRequisitionLaunch(issue), texts({"1", "44", "2", "4", "44", "1", "10001/26"}),
       3},
      // The receipt side reviewed: Broj1 and Broj2 name the issue side.
      {"review of the receipt side", reviewRequisitionLaunch(receipt),
       texts({"1", "44", "2", "4", "4", "2", "10001/26"}), 3},
  };
  for (const Case& c : cases) {
    size_t n = 0;
    EXPECT_EQ(print(c.launch, kBroj, &n), c.naslov) << c.what;
    EXPECT_EQ(n, c.rows) << c.what;
    EXPECT_EQ(runs.back().sortFields[0], "+{Dmater.matStavka}") << c.what;
    // The names under the codes, never a label's: the receiving store, the
    // giving store.
    if (std::string(c.what) != "pe~ati of the work order")
      EXPECT_EQ(print(c.launch, {"Tekst2", "Tekst3"}, &n), texts({"Proizvodstvo", "Surovini"})) << c.what;
  }
  size_t n = 0;
  print(reviewListLaunch(issue), {}, &n);
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(dx::scalar(bazaNaslov(), "SELECT Tekst2 FROM Naslov").toString(), "Trebuvanje");
}

TEST_F(RequisitionPrintsTest, TheWorkOrderPrintTakesTheNeedsAsShown) {
  orderRow("10001/26", 1, "S1", 2);
  // Two raw materials, then blank rows.
  const std::vector<QStringList> needs{{"S1", "Bra{no", "kg", "1,234.5000"},
                                       {"S2", "[e}er", "kg", "3.0000"},
                                       {" ", " ", " ", " "},
                                       {" ", " ", " ", " "}};
  ASSERT_TRUE(report::polniIzlez(needs, workOrderIzlezColumns()));
  EXPECT_EQ(dx::scalar(bazaNaslov(), "SELECT COUNT(*) FROM Izlez").toInt(), 4);
  EXPECT_DOUBLE_EQ(Money::fromDb(dx::scalar(bazaNaslov(), "SELECT Iznos1 FROM Izlez WHERE Stavka = 1")).toDouble(),
                   1234.5);
  EXPECT_TRUE(dx::scalar(bazaNaslov(), "SELECT Iznos1 FROM Izlez WHERE Stavka = 3").isNull());
  WorkOrderPrint p{"10001/26", kReqDate, 1, "Izdava~", 2, "Izvr{itel"};
  size_t n = 0;
  EXPECT_EQ(print(workOrderLaunch(p), {"Broj1", "Broj2", "Tekst1", "Tekst2", "Tekst7"}, &n),
            texts({"1", "2", "Izdava~", "Izvr{itel", "10001/26"}));
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(runs.back().selectionFormula, "{Drabnalozi.rabBrojNalog} = {Naslov.Tekst7}");
}

// ---- the review ------------------------------------------------------------------------------

TEST_F(RequisitionPrintsTest, TheReviewListsOneSideAndDeletesBoth) {
  const materials::TransferReviewFilter f{1, 44, QDate(2013, 1, 1), QDate(2013, 12, 31)};
  auto t = materials::transferReviewTotals(bazaFirma(), f);
  ASSERT_TRUE(t.isOk());
  EXPECT_EQ(t.value.count, 2);
  // 2 x 10 + 3 x 4 + 5 x 1, and 2 x 10.
  EXPECT_EQ(t.value.total, Money::fromDouble(57));
  const auto receiptSide = materials::transferReviewTotals(bazaFirma(), {2, 4, f.from, f.to});
  EXPECT_EQ(receiptSide.value.total, Money::fromDouble(57));

  // Rights and the posted guard refuse; nothing goes.
  setRequisitionLevel(3);
  EXPECT_FALSE(materials::deleteReviewedDocument(bazaFirma(), rights(), 2, 4, "10001/26", {}).isOk());
  setRequisitionLevel(4);
  journal("TREB", 10001);
  const auto posted = materials::deleteReviewedDocument(bazaFirma(), rights(), 2, 4, "10001/26", {});
  EXPECT_TRUE(posted.isRefused());
  EXPECT_EQ(posted.message(), materials::postedMessage());
  sql("DELETE FROM dNalog");
  lock(2013, 3);
  EXPECT_TRUE(materials::deleteReviewedDocument(bazaFirma(), rights(), 1, 44, "10001/26", {}).isRefused());
  sql("DELETE FROM dZabrana");
  EXPECT_EQ(materRows("matBrojDok = '10001/26'"), 6);

  // Deleting the receipt side takes the issue side with it.
  const auto r = materials::deleteReviewedDocument(bazaFirma(), rights(), 2, 4, "10001/26", {});
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value, 6);
  EXPECT_EQ(materRows("matBrojDok = '10001/26'"), 0);
  EXPECT_EQ(materRows("matBrojDok = '10002/26'"), 2);
}

}  // namespace
