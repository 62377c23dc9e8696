// Requisitions into production: the two cost rules, numbering, the posted
// guards, the pair a line writes and deletes through the document's save
// (rights, locks, stock, failure), and the requisition made from a work order.
#include <gtest/gtest.h>

#include "common/core/code_check.h"
#include "materials/core/receipt_document.h"
#include "materials/core/stock_price.h"
#include "production/core/requisition.h"
#include "production/core/work_order_requisition.h"
#include "requisition_fixture.h"

namespace {

using namespace dx::production;
using dx::Money;
using dx::materials::AverageRule;
using dx::materials::nabavnaCena;

const QDate kDate(2013, 3, 10);
const QDate kToday(2026, 5, 4);

class RequisitionCoreTest : public production_test::RequisitionTest {
 protected:
  struct Doc {
    std::shared_ptr<RequisitionRules> rules = std::make_shared<RequisitionRules>();
    std::unique_ptr<dx::doc::Document> doc;
  };
  // The issue side of a requisition as the window holds it.
  static Doc open(const QString& broj, int giving = 1, const QString& profil = {}) {
    Doc d;
    d.rules->rights = rights();
    d.rules->profil = profil;
    d.rules->today = kToday;
    d.doc = std::make_unique<dx::doc::Document>(requisitionDocumentDef(d.rules));
    EXPECT_TRUE(d.doc->load(db(), requisitionKey(giving, broj)).isOk());
    if (d.doc->lineCount() == 0) d.doc->startNew(requisitionKey(giving, broj));
    return d;
  }
  static RequisitionLine line(const QString& broj, const QString& art, double kol, double cena = 5) {
    RequisitionLine l;
    l.broj = broj;
    l.datum = kDate;
    l.artikal = art;
    l.edm = "kg";
    l.kolicina = kol;
    l.grupa = 11;
    l.tarifa = 1;
    l.procent = 18;
    l.cena = Money::fromDouble(cena);
    return l;
  }
  static dx::Result add(Doc& d, const RequisitionLine& l) {
    d.doc->addLine(dx::materials::toDocLine(requisitionRows(l, int(d.doc->proposedLineNumber())).first));
    dx::Result r = d.doc->save(db());
    if (!r) d.doc->revert();
    return r;
  }
  static dx::Result remove(Doc& d, int stavka) {
    const int i = d.doc->findLine(stavka);
    EXPECT_GE(i, 0);
    d.doc->removeLine(i);
    dx::Result r = d.doc->save(db());
    if (!r) d.doc->revert();
    return r;
  }
  static NeedRow need(const QString& sifra, const QString& opis, double n) {
    return {sifra, opis, "kg", n, dx::value::price(n), false};
  }
};

// ---- the cost rules ------------------------------------------------------------------

TEST_F(RequisitionCoreTest, TheRequisitionWindowsCostRule) {
  struct Case {
    const char* what;
    std::function<void()> rows;
    double stock;
    double price;
  } cases[] = {
      {"receipts with dependent cost, then an issue at its price",
       [] {
         stockRow(1, 1, "R", 1, "S1", 10, 5, QDate(2013, 3, 1), 0.5);
         stockRow(1, 40, "I", 1, "S1", 4, 5.5, QDate(2013, 3, 2));
       },
       6, 5.5},
      {"customs per unit of any receipt count", [] { stockRow(1, 3, "R", 1, "S1", 2, 10, QDate(2013, 3, 1), 1, 2); }, 2,
       13},
      {"a row after the date, kinds 81 and 90, another store do not count",
       [] {
         stockRow(1, 1, "R", 1, "S1", 4, 10);
         stockRow(1, 1, "L", 1, "S1", 50, 99, kDate.addDays(1));
         stockRow(1, 81, "N", 1, "S1", 3, 50);
         stockRow(1, 90, "P", 1, "S1", 3, 50);
         stockRow(2, 1, "O", 1, "S1", 3, 50);
       },
       4, 10},
      {"no rows", [] {}, 0, 0},
      {"a value of 0 or below gives price 0",
       [] {
         stockRow(1, 1, "R", 1, "S1", 2, 10);
         stockRow(1, 40, "I", 1, "S1", 1, 25);
       },
       1, 0},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM dMater");
    c.rows();
    const auto r = requisitionCost(db(), 1, "S1", kDate);
    ASSERT_TRUE(r.isOk()) << c.what;
    EXPECT_DOUBLE_EQ(r.value.stock, c.stock) << c.what;
    EXPECT_EQ(r.value.cena, Money::fromDouble(c.price)) << c.what;
  }
}

TEST_F(RequisitionCoreTest, TheWorkOrdersCostRuleByKindWithTheLastCostFallback) {
  struct Case {
    const char* what;
    std::function<void()> rows;
    double stock;
    double cost;
  } cases[] = {
      {"kind 1 counts its dependent cost; an issue takes its price out",
       [] {
         stockRow(1, 1, "R", 1, "S1", 10, 100, QDate(2013, 3, 1), 10);
         stockRow(1, 44, "T", 1, "S1", 4, 110, QDate(2013, 3, 2));
       },
       6, 110},
      {"kind 2 counts dependent cost and customs", [] { stockRow(1, 2, "U", 1, "S1", 5, 50, QDate(2013, 3, 1), 5, 5); },
       5, 60},
      {"kind 1 leaves customs out", [] { stockRow(1, 1, "U", 1, "S1", 5, 50, QDate(2013, 3, 1), 5, 5); }, 5, 55},
      {"kinds 3 to 39 count their price alone", [] { stockRow(1, 5, "P", 1, "S1", 2, 30, QDate(2013, 3, 1), 3); }, 2,
       30},
      {"rows after the date and from kind 80 on are ignored",
       [] {
         stockRow(1, 1, "R", 1, "S1", 2, 10);
         stockRow(1, 1, "L", 1, "S1", 9, 99, kDate.addDays(1));
         stockRow(1, 85, "X", 1, "S1", 9, 99);
       },
       2, 10},
      // Without an average the last row counted gives the cost: on one
      // day the rows go by kind, so the issue (kind 40) comes after the
      // receipt whatever order they were written in.
      {"same day: kinds in order",
       [] {
         stockRow(1, 40, "B", 1, "S1", 1, 40);
         stockRow(1, 1, "A", 1, "S1", 3, 10);
       },
       2, 40},
      // ... then by number, then by line.
      {"same day and kind: numbers in order",
       [] {
         stockRow(1, 40, "I", 1, "S1", 1, 100, QDate(2013, 2, 1));
         stockRow(1, 1, "N2", 1, "S1", 1, 6);
         stockRow(1, 1, "N1", 1, "S1", 1, 4);
       },
       1, 6},
      {"same number: lines in order",
       [] {
         stockRow(1, 40, "I", 1, "S1", 1, 100, QDate(2013, 2, 1));
         stockRow(1, 1, "N", 2, "S1", 1, 6);
         stockRow(1, 1, "N", 1, "S1", 1, 4);
       },
       1, 6},
      {"no row at all", [] {}, 0, 0},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM dMater");
    c.rows();
    const auto r = nabavnaCena(db(), 1, "S1", kDate, AverageRule::workOrderRequisition());
    ASSERT_TRUE(r.isOk()) << c.what;
    EXPECT_DOUBLE_EQ(r.value.kolicina, c.stock) << c.what;
    EXPECT_EQ(r.value.cena, Money::fromDouble(c.cost)) << c.what;
  }
}

// ---- numbering and posted guards -------------------------------------------------------

TEST_F(RequisitionCoreTest, NumbersRunPerGivingStoreOverIssueRowsOfEveryYear) {
  EXPECT_EQ(proposeRequisitionNumber(db(), 1, kToday).value, "10001/26");
  EXPECT_EQ(proposeRequisitionNumber(db(), 3, kToday).value, "30001/26");
  stockRow(1, 44, "10009/25", 1, "S1", 1, 1);
  stockRow(1, 44, "10002/26", 1, "S1", 1, 1);
  // The receipt side and other kinds keep no count here.
  stockRow(2, 4, "10050/26", 1, "S1", 1, 1);
  stockRow(1, 45, "10070/26", 1, "S1", 1, 1);
  EXPECT_EQ(proposeRequisitionNumber(db(), 1, kToday).value, "10010/26");
  EXPECT_EQ(proposeRequisitionNumber(db(), 3, kToday).value, "30001/26");
}

TEST_F(RequisitionCoreTest, PostedGuardsReadTheTrebJournal) {
  struct Case {
    const char* vid;
    qint64 broj;
    const char* profil;
    bool window;  // the requisition window's test
    bool order;   // the work order's test
  } cases[] = {
      {"TREB", 10005, "", true, true},
      {"TREB", 55, "", false, false},
      {"TREB", 55, "ProfilPelmora", true, false},
      {"TREB", 10005, "ProfilPelmora", false, true},
      {"PREN", 10005, "", false, false},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM dNalog");
    journal(c.vid, c.broj);
    EXPECT_EQ(isRequisitionPosted(db(), "10005/26", c.profil).value, c.window) << c.vid << c.broj << c.profil;
    EXPECT_EQ(isOrderRequisitionPosted(db(), "10005/26").value, c.order) << c.vid << c.broj << c.profil;
  }
}

// ---- the pair of a line ---------------------------------------------------------------------

TEST_F(RequisitionCoreTest, ALineWritesBothRowsWithEveryColumn) {
  receive("S1", 12, 5);
  Doc d = open("10001/26");
  ASSERT_TRUE(add(d, line("10001/26", "S1", 5, 5)).isOk());
  const QVariantMap a = row(1, 44, "10001/26", 1), b = row(2, 4, "10001/26", 1);
  ASSERT_FALSE(a.isEmpty());
  ASSERT_FALSE(b.isEmpty());
  const std::pair<const char*, QVariant> same[] = {
      {"matbrojdok", "10001/26"}, {"matstavka", 1},        {"matdatum", dx::value::dateToDb(kDate)},
      {"matdospeva", dx::value::dateToDb(kDate)},           {"matorgdatum", dx::value::dateToDb(kDate)},
      {"matpatnik", 0},           {"matvidnalog", " "},    {"matbrojnalog", 10001},
      {"matorgdokum", " "},       {"matzabeleska", " "},   {"matartikal", "S1"},
      {"matedm", "kg"},           {"matkolicina", 5.0},    {"matgrupa", 11},
      {"matfaktcena", Money::fromDouble(5).toDb()},         {"matzavtros", 0},
      {"matprodazna", 0},         {"matdanok", Money::fromDouble(0.9).toDb()},
      {"mattarifa", 1},           {"matprocent", 18.0},    {"matrabatizn", 0},
      {"matrabatproc", 0.0},      {"matdeviza", "MKD"},    {"matdevcena", 0},
      {"matdevkurs", 0.0},        {"matprofcentar", " "},
  };
  for (const auto& [col, want] : same) {
    EXPECT_EQ(a.value(col).toString(), want.toString()) << "issue " << col;
    EXPECT_EQ(b.value(col).toString(), want.toString()) << "receipt " << col;
  }
  EXPECT_EQ(a.value("matpartner").toInt(), 2);
  EXPECT_EQ(a.value("matpaketi").toInt(), 4);
  EXPECT_EQ(b.value("matpartner").toInt(), 1);
  EXPECT_EQ(b.value("matpaketi").toInt(), 44);
  EXPECT_EQ(requisitionTotal(*d.doc), Money::fromDouble(25));
}

TEST_F(RequisitionCoreTest, TheSaveTestsTheStockAsStored) {
  receive("S1", 12, 5);
  Doc d = open("10001/26");
  const dx::Result over = add(d, line("10001/26", "S1", 12.001));
  EXPECT_TRUE(over.refusedBecause(RequisitionRefusal::NoStock));
  EXPECT_EQ(over.message(), "Na zaliha imate samo: 12");
  EXPECT_EQ(materRows(), 0);
  ASSERT_TRUE(add(d, line("10001/26", "S1", 7)).isOk());
  // The first line's issue row counts: 5 left.
  EXPECT_DOUBLE_EQ(requisitionCost(db(), 1, "S1", kDate).value.stock, 5);
  EXPECT_TRUE(add(d, line("10001/26", "S1", 5.5)).refusedBecause(RequisitionRefusal::NoStock));
  EXPECT_TRUE(add(d, line("10001/26", "S1", 5)).isOk());
  EXPECT_TRUE(add(d, line("10001/26", "S1", 0.00004)).refusedBecause(RequisitionRefusal::BadQuantity));
  EXPECT_EQ(materRows(), 4);
}

TEST_F(RequisitionCoreTest, LineNumbersAndDeletesGoByPairs) {
  receive("S1", 100, 5);
  for (int n : {1, 2, 5}) {
    stockRow(1, 44, "10001/26", n, "S1", 1, 5, kDate);
    sql("UPDATE dMater SET matPartner = 2, matPaketi = 4 WHERE matVidDok = 44 AND matStavka = ?", {n});
    stockRow(2, 4, "10001/26", n, "S1", 1, 5, kDate);
    sql("UPDATE dMater SET matPartner = 1, matPaketi = 44 WHERE matVidDok = 4 AND matStavka = ?", {n});
  }
  Doc d = open("10001/26");
  EXPECT_EQ(d.doc->proposedLineNumber(), 6);
  ASSERT_TRUE(remove(d, 5).isOk());
  EXPECT_EQ(d.doc->proposedLineNumber(), 3);
  EXPECT_EQ(materRows("matStavka = 5"), 0);
  ASSERT_TRUE(remove(d, 1).isOk());
  EXPECT_EQ(d.doc->proposedLineNumber(), 3);
  // The receipt side keeps exactly the issue side's line numbers.
  EXPECT_EQ(joined("SELECT matStavka FROM dMater WHERE matVidDok = 4 ORDER BY matStavka"), "2");
  EXPECT_EQ(joined("SELECT matStavka FROM dMater WHERE matVidDok = 44 ORDER BY matStavka"), "2");
}

// Seven kilos requisitioned into production on 10 March, five used there
// since: the line is not removed in the window, nor the requisition deleted
// from its review; both sides stay.
TEST_F(RequisitionCoreTest, RawMaterialUsedSinceKeepsItsRequisition) {
  receive("S1", 12, 5);
  Doc d = open("10001/26");
  ASSERT_TRUE(add(d, line("10001/26", "S1", 7)).isOk());
  stockRow(2, 46, "30001/13", 1, "S1", 5, 5, QDate(2013, 3, 11));
  const dx::Result window = remove(d, 1);
  EXPECT_TRUE(window.refusedBecause(RequisitionRefusal::NoStock)) << window.message().toStdString();
  EXPECT_EQ(window.message(), "Na zaliha imate samo: 2");
  const dx::Result review = dx::materials::deleteReviewedDocument(db(), rights(), 1, 44, "10001/26", {});
  EXPECT_TRUE(review.refusedBecause(dx::materials::TransferRefusal::NoStock)) << review.message().toStdString();
  EXPECT_EQ(review.message(), "Na zaliha imate samo: 2");
  EXPECT_EQ(materRows(), 2);
}

TEST_F(RequisitionCoreTest, RightsLocksAndThePostedGuardRefuseBothSides) {
  receive("S1", 100, 5);
  Doc d = open("10001/26");
  ASSERT_TRUE(add(d, line("10001/26", "S1", 1)).isOk());

  setRequisitionLevel(1);
  d.rules->rights = rights();
  const dx::Result noAdd = add(d, line("10001/26", "S1", 1));
  EXPECT_TRUE(noAdd.refusedBecause(RequisitionRefusal::NoRight));
  EXPECT_EQ(noAdd.message(), "Nemate dozvola za vnesuvanje vo Trebuvanjata");
  setRequisitionLevel(3);
  d.rules->rights = rights();
  const dx::Result noDelete = remove(d, 1);
  EXPECT_EQ(noDelete.message(), "Nemate dozvola za brisenje vo Trebuvanjata");
  setRequisitionLevel(4);
  d.rules->rights = rights();

  lock(2013, 3);
  EXPECT_TRUE(add(d, line("10001/26", "S1", 1)).refusedBecause(RequisitionRefusal::Locked));
  EXPECT_TRUE(remove(d, 1).refusedBecause(RequisitionRefusal::Locked));
  sql("DELETE FROM dZabrana");

  journal("TREB", 10001);
  EXPECT_TRUE(add(d, line("10001/26", "S1", 1)).refusedBecause(RequisitionRefusal::Posted));
  EXPECT_TRUE(remove(d, 1).refusedBecause(RequisitionRefusal::Posted));
  EXPECT_EQ(materRows(), 2);
}

// A kind of the pair missing from the document kinds is refused by its
// message, and neither row is written.
TEST_F(RequisitionCoreTest, AKindOfThePairNotOnRecordIsRefused) {
  receive("S1", 100, 5);
  for (int kind : {44, 4}) {
    SCOPED_TRACE(kind);
    sql("DELETE FROM dDokum WHERE dokKluc = ?", {kind});
    Doc d = open("10001/26");
    const dx::Result r = add(d, line("10001/26", "S1", 1));
    EXPECT_TRUE(r.refusedBecause(RequisitionRefusal::Missing));
    EXPECT_EQ(r.messages(),
              QStringList{QString("Vidot na dokumentot %1 ne postoi vo sifrarnikot na vidovi dokumenti !!!").arg(kind)});
    EXPECT_EQ(materRows(), 0);
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (?, 'Treb', 'TREB')", {kind});
  }
  Doc d = open("10001/26");
  EXPECT_TRUE(add(d, line("10001/26", "S1", 1)).isOk());
  EXPECT_EQ(materRows(), 2);
}

TEST_F(RequisitionCoreTest, AFailureMidPairWritesNothing) {
  receive("S1", 100, 5);
  Doc d = open("10001/26");
  ASSERT_TRUE(add(d, line("10001/26", "S1", 1)).isOk());
  // A row of another store that only the receipt row collides with.
  stockRow(3, 4, "10001/26", 2, "S1", 1, 5);
  sql("CREATE UNIQUE INDEX xTestPair ON dMater (matBrojDok, matVidDok, matStavka)");
  const dx::Result r = add(d, line("10001/26", "S1", 2));
  EXPECT_TRUE(r.isDbError());
  EXPECT_EQ(materRows("matStavka = 2 AND matMagacin IN (1, 2)"), 0);
  EXPECT_EQ(d.doc->lineCount(), 1);
  sql("DROP INDEX xTestPair");
}

TEST_F(RequisitionCoreTest, ANewRequisitionWhoseNumberWasTakenIsRefusedWithTheNextNumber) {
  receive("S1", 100, 5);
  Doc d = open("10001/26");
  stockRow(1, 44, "10001/26", 1, "S2", 1, 5, kDate);
  const dx::Result r = add(d, line("10001/26", "S1", 1));
  EXPECT_TRUE(r.refusedBecause(RequisitionRefusal::NumberTaken));
  EXPECT_EQ(d.rules->nextNumber, "10002/26");
  EXPECT_EQ(materRows("matArtikal = 'S1'"), 0);
}

// ---- the requisition of a work order -------------------------------------------------------

class TrebuvajTest : public RequisitionCoreTest {
 protected:
  static dx::ResultOf<TrebuvajOutcome> make(const std::vector<NeedRow>& rows, const QString& broj = "10001/26") {
    return trebuvaj(db(), rights(), broj, kDate, rows);
  }
  static std::vector<NeedRow> threeRows() {
    return {need("S1", "Bra{no", 2), need("S2", "[e}er", 1.5), need("S3", "Voda", 4),
            {" ", " ", " ", 0, " ", true}};
  }
  void SetUp() override {
    RequisitionCoreTest::SetUp();
    receive("S1", 10, 20);
    receive("S2", 1.5, 30);
    receive("S3", 8, 1);
  }
};

TEST_F(TrebuvajTest, EveryRawMaterialBecomesAPairAtTheOrdersCost) {
  const auto r = make(threeRows());
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value.rowsWritten, 6);
  ASSERT_EQ(r.value.costs.size(), 3u);
  EXPECT_EQ(r.value.costs[1], Money::fromDouble(30));
  EXPECT_EQ(plainCost(Money::fromDouble(1234.5)), "1234.5");
  const QVariantMap a = row(1, 44, "10001/26", 2), b = row(2, 4, "10001/26", 2);
  const std::pair<const char*, QVariant> same[] = {
      {"matdatum", dx::value::dateToDb(kDate)}, {"matdospeva", dx::value::dateToDb(kDate)},
      {"matorgdatum", dx::value::dateToDb(kDate)}, {"matvidnalog", "TREB"}, {"matbrojnalog", 10001},
      {"matorgdokum", " "}, {"matzabeleska", " "}, {"matartikal", "S2"}, {"matedm", "kg"},
      {"matkolicina", 1.5}, {"matgrupa", 12}, {"matfaktcena", Money::fromDouble(30).toDb()},
      {"matzavtros", 0}, {"matprodazna", 0}, {"matdanok", 0}, {"mattarifa", 2}, {"matprocent", 5.0},
      {"matrabatizn", 0}, {"matrabatproc", 0.0}, {"matdeviza", "MKD"}, {"matdevcena", 0},
      {"matdevkurs", 0.0}, {"matprofcentar", " "},
  };
  for (const auto& [col, want] : same) {
    EXPECT_EQ(a.value(col).toString(), want.toString()) << "issue " << col;
    EXPECT_EQ(b.value(col).toString(), want.toString()) << "receipt " << col;
  }
  const std::tuple<const char*, int, int> sides[] = {{"matpartner", 2, 1}, {"matpatnik", 1, 2}, {"matpaketi", 4, 44}};
  for (const auto& [col, issue, receipt] : sides) {
    EXPECT_EQ(a.value(col).toInt(), issue) << col;
    EXPECT_EQ(b.value(col).toInt(), receipt) << col;
  }
  // Tariff 1 gives 18, tariff 3 gives 0.
  EXPECT_EQ(row(1, 44, "10001/26", 1).value("matprocent").toDouble(), 18);
  EXPECT_EQ(row(2, 4, "10001/26", 3).value("matprocent").toDouble(), 0);
  // A second requisition of the order is refused.
  const auto again = make(threeRows());
  EXPECT_TRUE(again.refusedBecause(TrebuvajRefusal::AlreadyMade));
  EXPECT_EQ(again.message(), "Za rabotniot nalog 10001/26 veke e napraveno trebuvanje. Vtoro trebuvanje ne e "
                             "dozvoleno !!!");
  EXPECT_EQ(materRows(), 6);
}

TEST_F(TrebuvajTest, EachShortageIsNamedAndNothingIsWritten) {
  std::vector<NeedRow> rows = threeRows();
  rows[0].need = 10.5;
  rows[0].needShown = "10.5000";
  rows[2].need = 9;
  rows[2].needShown = "9.0000";
  const auto r = make(rows);
  ASSERT_TRUE(r.refusedBecause(TrebuvajRefusal::Shortage));
  ASSERT_EQ(r.value.shortages.size(), 2u);
  EXPECT_EQ(r.value.shortages[0].text, "Na zaliha nemate dovolno od surovinata: S1 Bra{no");
  EXPECT_EQ(r.value.shortages[0].title, "Imate: 10 , a potrebni se: 10.5000");
  EXPECT_EQ(r.value.shortages[1].text, "Na zaliha nemate dovolno od surovinata: S3 Voda");
  EXPECT_EQ(r.value.costs[0], Money());
  EXPECT_EQ(materRows(), 0);
  // A need equal to the stock is accepted (S2: 1.5 of 1.5).
  EXPECT_TRUE(make(threeRows()).isOk());
}

TEST_F(TrebuvajTest, IncompleteOrdersRowsAfterABlankRowRightsAndLocksRefuse) {
  const auto empty = make({{" ", " ", " ", 0, " ", true}});
  EXPECT_TRUE(empty.refusedBecause(TrebuvajRefusal::Incomplete));
  EXPECT_EQ(empty.message(), "Molam prvo KOMPLETNO popolnete go RABOTNIOT NALOG !!!");

  std::vector<NeedRow> rows{need("S1", "Bra{no", 1), {"ZZ9", " ", " ", 0, " ", true}, need("S3", "Voda", 1)};
  const auto after = make(rows);
  EXPECT_TRUE(after.refusedBecause(TrebuvajRefusal::AfterBlank));
  EXPECT_TRUE(after.message().contains("ZZ9"));
  EXPECT_TRUE(after.message().contains("S3"));

  setProductionLevel(1);
  EXPECT_TRUE(make(threeRows()).refusedBecause(TrebuvajRefusal::NoRight));
  setProductionLevel(4);
  lock(2013, 3);
  EXPECT_TRUE(make(threeRows()).refusedBecause(TrebuvajRefusal::Locked));
  sql("DELETE FROM dZabrana");
  journal("TREB", 10001);
  EXPECT_TRUE(make(threeRows()).refusedBecause(TrebuvajRefusal::Posted));
  EXPECT_EQ(materRows(), 0);
}

TEST_F(TrebuvajTest, AKindOfThePairNotOnRecordIsRefused) {
  sql("DELETE FROM dDokum WHERE dokKluc = 4");
  const auto r = make(threeRows());
  EXPECT_TRUE(r.refusedBecause(dx::CodeRefusal::Missing));
  EXPECT_EQ(r.message(), "Vidot na dokumentot 4 ne postoi vo sifrarnikot na vidovi dokumenti !!!");
  EXPECT_EQ(materRows(), 0);
}

TEST_F(TrebuvajTest, TheNeedsOfAnOrderAreRequisitionedAsShown) {
  article("P1", "Leb");
  article("P2", "Kifla");
  billRow("P1", 1, 1, "S1", 0.5);
  billRow("P1", 1, 2, "S2", 0.1);
  billRow("P2", 1, 1, "S1", 0.25);
  orderRow("10001/26", 1, "P1", 2);
  orderRow("10001/26", 2, "P2", 4);
  const auto needs = readNeeds(db(), "10001/26");
  ASSERT_TRUE(needs.isOk());
  const auto rows = needRowsOf(needsRows(needs.value, NeedsLayout::Window), &needs.value);
  ASSERT_TRUE(make(rows).isOk());
  // S1 shared: 2 x 0.5 + 4 x 0.25.
  EXPECT_EQ(row(1, 44, "10001/26", 1).value("matkolicina").toDouble(), 2);
  EXPECT_EQ(row(2, 4, "10001/26", 2).value("matkolicina").toDouble(), 0.2);
  EXPECT_EQ(materRows(), 4);

  // A raw material missing from the catalogue ends the list; one after it
  // is refused, the missing one named.
  billRow("P2", 2, 1, "S1", 1);
  billRow("P2", 2, 2, "XX9", 1);
  billRow("P2", 2, 3, "S3", 1);
  orderRow("10002/26", 1, "P2", 1, 2);
  const auto more = readNeeds(db(), "10002/26");
  const auto refused = make(needRowsOf(needsRows(more.value, NeedsLayout::Window), &more.value), "10002/26");
  EXPECT_TRUE(refused.refusedBecause(TrebuvajRefusal::AfterBlank));
  EXPECT_EQ(refused.message(),
            "Surovinata XX9 ja nema vo artiklite, pa surovinata S3 i ponatamosnite ne mozat da se trebuvaat. "
            "Vnesete ja surovinata vo artiklite ili popravete go normativot !!!");
}

TEST_F(TrebuvajTest, AFailureWhileWritingLeavesNoRow) {
  stockRow(3, 4, "10001/26", 3, "S1", 1, 5);
  sql("CREATE UNIQUE INDEX xTestPair ON dMater (matBrojDok, matVidDok, matStavka)");
  EXPECT_TRUE(make(threeRows()).isDbError());
  EXPECT_EQ(materRows("matMagacin IN (1, 2) AND matBrojDok = '10001/26'"), 0);
  sql("DROP INDEX xTestPair");
}

}  // namespace
