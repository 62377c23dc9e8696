// Work orders: the save's tests, the rights, locks and posted guard of
// every write, a new order whose number was taken meanwhile, the review's
// list, delete and prints.
#include <gtest/gtest.h>

#include "codelists/core/code_lists.h"
#include "common/core/report/launch.h"
#include "materials/core/journal_number.h"
#include "production/core/work_order.h"
#include "production_fixture.h"

namespace work_order_core_test {

using namespace dx::production;

class WorkOrderCoreTest : public production_test::ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    for (const char* a : {"P1", "P2"}) article(a, QString("opis ") + a, "kom");
    person(1, "Petre");
    person(2, "Marko");
  }
  static WorkOrderBoxes boxes(const QString& broj, const QString& artikal = "P1", const QString& kol = "5",
                              const QString& datum = "05-03-2013") {
    return {broj, datum, "1", "2", artikal, "kom", kol, "1", datum};
  }
  static dx::Result add(dx::doc::Document& order, const WorkOrderBoxes& b) {
    order.addLine(workOrderLine(order, b));
    return order.save(db());
  }
  static void postTreb(qint64 broj) {
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalDolzi, nalPobaruva) "
        "VALUES ('TREB', ?, 1, '2013-03-05', '100', 0, 0)",
        {broj});
  }
};

TEST_F(WorkOrderCoreTest, TheSaveTestsRefuseWhatIsNoWholeNumberOrNoQuantity) {
  struct Case {
    WorkOrderBoxes b;
    std::vector<QString> refused;
  } cases[] = {
      {{"10001/13", "05-03-2013", "1", "2", "P1", "kom", "-2", "1", "05-03-2013"}, {"txtKolicina"}},
      {{"10001/13", "05-03-2013", "1", "2", "P1", "kom", "0.0", "0", "05-03-2013"}, {"txtKolicina", "txtNormativ"}},
      {{"10001/13", "05-03-2013", "1", "2", "P1", "kom", "2.5", "1", "05-03-2013"}, {}},
      {{"0", "05-03-2013", "1.5", "", "", "", "x", "1.5", "31-02-2013"},
       {"txtArtikal", "txtBrojDok", "txtIzdavac", "txtIzvrsitel", "txtKolicina", "txtNormativ", "txtPocetok"}},
      {{"10001/13", "99-99-2013", "-", "2", "P1", "kom", "1", "a", "05-03-2013"},
       {"txtIzdavac", "txtNormativ", "txtDatum"}},
  };
  for (const Case& c : cases) {
    std::vector<QString> got;
    for (const BoxRefusal& r : workOrderLineRefusals(c.b)) got.push_back(r.box);
    EXPECT_EQ(got, c.refused) << c.b.kolicina.toStdString() << "/" << c.b.normativ.toStdString();
  }
  const auto r = workOrderLineRefusals(cases[1].b);
  EXPECT_EQ(r[0], (BoxRefusal{"vnesete KOLICINA", "POGRESNA KOLICINA", "txtKolicina"}));
  EXPECT_EQ(r[1], (BoxRefusal{"vnesete NORMATIV", "POGRESEN NORMATIV", "txtNormativ"}));
}

TEST_F(WorkOrderCoreTest, LinesNumberOnAndTheHeadComesFromTheHighestLine) {
  dx::doc::Document order(workOrderDef(2013));
  ASSERT_TRUE(order.load(db(), workOrderKey("10001/13")));
  EXPECT_FALSE(orderHead(order).exists);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(add(order, boxes("10001/13")));
  order.removeLine(order.findLine(2));
  ASSERT_TRUE(order.save(db()));
  EXPECT_EQ(orderHead(order).nextStavka, 4);
  order.removeLine(order.findLine(3));
  ASSERT_TRUE(order.save(db()));
  EXPECT_EQ(orderHead(order).nextStavka, 2);
  const OrderHead h = orderHead(order);
  EXPECT_TRUE(h.exists);
  EXPECT_EQ(h.datum, QDate(2013, 3, 5));
  EXPECT_EQ(h.izdavac, 1);
  EXPECT_EQ(h.izvrsitel, 2);
  EXPECT_EQ(dxtest::rows(db(), "SELECT rabStavka, rabArtikal, rabKolicina, rabNormativ, rabPocetok FROM DrabNalozi"),
            QStringList{"1|P1|5|1|2013-03-05"});
  EXPECT_EQ(personName(db(), "2").value, std::optional<QString>("Marko"));
  EXPECT_EQ(personName(db(), "7").value, std::nullopt);
  EXPECT_EQ(personName(db(), "2.5").value, std::nullopt);
}

TEST_F(WorkOrderCoreTest, ALineIsSavedOnlyWithItsIssuerAndExecutorOnRecord) {
  const QString missing = dx::codelists::kPersons.missing;
  struct Case {
    const char* what;
    QString izdavac, izvrsitel;
    const char* otherStation;  // run by another station after the window looked the persons up
    QString message, focus;    // empty message: saved
  } cases[] = {
      {"issuer 7", "7", "2", nullptr, missing.arg(7), "txtIzdavac"},
      {"issuer 0, the box left empty", "0", "2", nullptr, missing.arg(0), "txtIzdavac"},
      {"the executor left empty: nobody", "1", "", nullptr, {}, {}},
      {"the executor deleted meanwhile", "1", "2", "DELETE FROM dProdavaci WHERE prdKluc = 2", missing.arg(2),
       "txtIzvrsitel"},
      {"both on record", "1", "1", nullptr, {}, {}},
  };
  int saved = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dx::doc::Document order(workOrderDef(2013));
    ASSERT_TRUE(order.load(db(), workOrderKey("10001/13")));
    WorkOrderBoxes b = boxes("10001/13");
    b.izdavac = c.izdavac;
    b.izvrsitel = c.izvrsitel;
    if (c.otherStation) {
      QSqlQuery q = dx::exec(anotherStation(), c.otherStation);
      ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    }
    const dx::Result r = add(order, b);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(r) << r.message().toStdString() << r.errorText().toStdString();
      EXPECT_EQ(countOf("DrabNalozi"), ++saved);
      continue;
    }
    EXPECT_TRUE(r.refusedBecause(dx::CodeRefusal::Missing)) << r.errorText().toStdString();
    EXPECT_EQ(r.messages(), QStringList{c.message});
    EXPECT_EQ(r.focus(), c.focus);
    EXPECT_EQ(countOf("DrabNalozi"), saved);
  }
}

TEST_F(WorkOrderCoreTest, ANewOrderWhoseNumberWasTakenMeanwhileTakesTheNext) {
  dx::doc::Document mine(workOrderDef(2013));
  const QString proposed = proposeWorkOrder(db(), 2013).value;
  EXPECT_EQ(proposed, "10001/13");
  ASSERT_TRUE(mine.load(db(), workOrderKey(proposed)));
  orderRow("10001/13", 1, "P2", 1);  // another station saved the same number first
  ASSERT_TRUE(add(mine, boxes(proposed)));
  EXPECT_EQ(mine.head("rabBrojNalog").toString(), "10002/13");
  EXPECT_EQ(joined("SELECT rabBrojNalog || '-' || rabArtikal FROM DrabNalozi ORDER BY rabBrojNalog"),
            "10001/13-P2,10002/13-P1");
}

TEST_F(WorkOrderCoreTest, ALineAddedAfterAnotherStationChangedTheHeadIsRefused) {
  orderRow("10001/13", 1, "P1", 2);
  dx::doc::Document order(workOrderDef(2013));
  ASSERT_TRUE(order.load(db(), workOrderKey("10001/13")));
  sql("UPDATE DrabNalozi SET rabIzvrsitel = 1");  // another station
  const dx::Result r = add(order, boxes("10001/13"));
  EXPECT_TRUE(r.refusedBecause(dx::doc::DocRefusal::DocumentChanged));
  EXPECT_EQ(countOf("DrabNalozi"), 1);
  EXPECT_EQ(orderHead(order).izvrsitel, 1);  // read again
}

TEST_F(WorkOrderCoreTest, RightsLocksAndThePostedRequisitionGuardEveryWrite) {
  orderRow("10001/13", 1, "P1", 2);
  orderRow("10002/13", 1, "P1", 2, 1, QDate(2013, 4, 2));
  dx::doc::Document order(workOrderDef(2013));
  ASSERT_TRUE(order.load(db(), workOrderKey("10001/13")));
  setProductionLevel(1);
  EXPECT_EQ(add(order, boxes("10001/13")).message(), "Nemate dozvola za vnesuvanje vo Rabotnite Nalozi");
  order.revert();
  setProductionLevel(2);
  order.setValue(order.findLine(1), "rabKolicina", 3.0);
  EXPECT_EQ(order.save(db()).message(), "Nemate dozvola za promena vo Rabotnite Nalozi");
  order.revert();
  setProductionLevel(3);
  EXPECT_EQ(deleteWorkOrder(db(), "10001/13").message(), "Nemate dozvola za brisenje vo Rabotnite Nalozi");
  setProductionLevel(4);
  // A product missing from the catalogue.
  EXPECT_TRUE(add(order, boxes("10001/13", "NEMA")).isRefused());
  order.revert();
  // A locked month: a line dated in it, or moved out of it.
  lock(2013, 3);
  EXPECT_EQ(add(order, boxes("10001/13")).message(), dx::access::kMsgPeriodLocked);
  order.revert();
  EXPECT_EQ(add(order, boxes("10001/13", "P1", "5", "05-04-2013")).isOk(), true);
  order.setValue(order.findLine(1), "rabDatum", dx::value::dateToDb(QDate(2013, 4, 9)));
  order.setValue(order.findLine(1), "rabPocetok", dx::value::dateToDb(QDate(2013, 4, 9)));
  EXPECT_EQ(order.save(db()).message(), dx::access::kMsgPeriodLocked);
  order.revert();
  EXPECT_EQ(deleteWorkOrder(db(), "10001/13").message(), dx::access::kMsgPeriodLocked);
  sql("DELETE FROM dZabrana");
  // The order's requisition posted: journal TREB of its numeric value.
  postTreb(10001);
  EXPECT_TRUE(isWorkOrderPosted(db(), "10001/13").value);
  EXPECT_FALSE(isWorkOrderPosted(db(), "10002/13").value);
  const dx::Result posted = add(order, boxes("10001/13"));
  EXPECT_EQ(posted.messages(), QStringList{dx::materials::postedMessage()});
  order.revert();
  EXPECT_TRUE(deleteWorkOrder(db(), "10001/13").isRefused());
  EXPECT_EQ(countOf("DrabNalozi", "rabBrojNalog = '10001/13'"), 2);
  const auto d = deleteWorkOrder(db(), "10002/13");
  ASSERT_TRUE(d.isOk());
  EXPECT_EQ(d.value, 1);
}

TEST_F(WorkOrderCoreTest, TheReviewListsOrdersOfAPeriodAndPersons) {
  person(7, "Ana");
  orderRow("10003/13", 1, "P1", 1, 1, QDate(2013, 2, 1), 7, 2);
  orderRow("10001/13", 1, "P1", 1, 1, QDate(2013, 3, 5), 1, 2);
  orderRow("10001/13", 2, "P2", 1, 1, QDate(2013, 3, 5), 1, 2);
  orderRow("10001/13", 3, "P2", 1, 1, QDate(2013, 3, 6), 1, 2);  // another date: a row of its own
  orderRow("10002/13", 1, "P1", 1, 1, QDate(2013, 3, 1), 1, 55);  // no such executor: not listed
  orderRow("10004/13", 1, "P1", 1, 1, QDate(2014, 1, 1), 1, 2);   // outside the period
  auto list = [](const OrderFilter& f) {
    const OrderListSql s = orderListSql(f);
    QSqlQuery q = dx::exec(db(), s.sql, s.params);
    QStringList out;
    while (q.next()) out << q.value(0).toString() + "/" + q.value(3).toString();
    return out.join(" ");
  };
  OrderFilter f{QDate(2013, 1, 1), QDate(2013, 12, 31)};
  EXPECT_EQ(list(f), "10003/13/Ana 10001/13/Petre 10001/13/Petre");
  f.izdavac = 7;
  EXPECT_EQ(list(f), "10003/13/Ana");
  f.izdavac = 123456;  // above 99999: every person
  f.sort = OrderSort::Dokument;
  EXPECT_EQ(list(f), "10001/13/Petre 10001/13/Petre 10003/13/Ana");
  const OrderListSql lines = orderLinesSql("10001/13");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM (" + lines.sql + ") x", lines.params).toInt(), 3);
  EXPECT_EQ(deleteWorkOrderQuestion("10001/13"), "Dali sakate da go izbrisete prikazaniot raboten nalog:  '10001/13' ?");

  struct P {
    qint64 izd, izv;
    QString formula;
  } formulas[] = {
      {99999, 99999, "{DrabNalozi.rabDatum} >= {Naslov.Datum1} and {DrabNalozi.rabDatum} <= {Naslov.Datum2}"},
      {99999, 2,
       "{DrabNalozi.rabDatum} >= {Naslov.Datum1} and {DrabNalozi.rabDatum} <= {Naslov.Datum2} and "
       "{DrabNalozi.rabIzvrsitel} = {Naslov.Broj2}"},
      {7, 99999,
       "{DrabNalozi.rabDatum} >= {Naslov.Datum1} and {DrabNalozi.rabDatum} <= {Naslov.Datum2} and "
       "{DrabNalozi.rabIzdavac} = {Naslov.Broj1}"},
      {7, 2,
       "{DrabNalozi.rabDatum} >= {Naslov.Datum1} and {DrabNalozi.rabDatum} <= {Naslov.Datum2} and "
       "{DrabNalozi.rabIzdavac} = {Naslov.Broj1} and {DrabNalozi.rabIzvrsitel} = {Naslov.Broj2}"},
  };
  for (const P& p : formulas) EXPECT_EQ(orderListFormula(p.izd, p.izv), p.formula);
}

}  // namespace work_order_core_test
