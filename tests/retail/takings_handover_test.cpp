// The hand-over of daily takings to cash desk 1: the groups, numbers and
// cash journals as functions, and the run itself: the rows written, the
// kinds and accounts, reruns, changed groups, refusals.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "stop_after.h"
#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "retail/core/takings_handover.h"
#include "shoprev_fixture.h"

namespace {

using dx::Money;
using dx::retail::HandoverRequest;
using dx::retail::TakingsGroup;
using dx::retail::TakingsRow;
using shoprev_test::ShopRevTest;

TEST(TakingsHandover, NumbersJournalsAndRates) {
  struct Number {
    int vid, shop;
    QString broj;
    qint64 tarifa;
    QString receipt, payment;
  } numbers[] = {
      {95, 10, "245", 1, "95-10-245/1         ", "95-10-245/1/KI"},
      {96, 112, " ISK 7 ", 2, "96-12-ISK 7/2       ", "96-12-ISK 7/2/KI"},
      {95, 5, "1", 3, "95-5-1/3            ", "95-5-1/3/KI"},
      // Too long: cut at 20, the payment's "/KI" with it.
      {95, 10, "123456789012345", 1, "95-10-12345678901234", "95-10-12345678901234"},
      {95, 10, "1234567890123", 1, "95-10-1234567890123/", "95-10-1234567890123/"},
      {95, 10, "12345678901", 1, "95-10-12345678901/1 ", "95-10-12345678901/1/"},
  };
  for (const Number& n : numbers) {
    const QString r = dx::retail::receiptNumber(n.vid, n.shop, n.broj, n.tarifa);
    EXPECT_EQ(r, n.receipt);
    EXPECT_EQ(dx::retail::paymentNumber(r), n.payment);
  }
  struct Week {
    QDate d;
    int journal;
  } weeks[] = {{{2013, 1, 7}, 1}, {{2013, 1, 8}, 2}, {{2013, 3, 15}, 11}, {{2013, 4, 22}, 16},
               {{2013, 12, 31}, 48}, {{2013, 2, 21}, 7}, {{2013, 2, 28}, 8}};
  for (const Week& w : weeks) EXPECT_EQ(dx::retail::cashJournalOf(w.d), w.journal) << w.d.toString().toStdString();
  EXPECT_EQ(dx::retail::receiptVatRate(1), 18);
  EXPECT_EQ(dx::retail::receiptVatRate(2), 5);
  EXPECT_EQ(dx::retail::receiptVatRate(3), 1);
  EXPECT_EQ(dx::retail::handoverDescription(QString(50, 'a')).size(), 40);
}

TEST(TakingsHandover, GroupsFollowNumberShopAndTariff) {
  const Money m1 = Money::fromDenars(100), m2 = Money::fromDenars(50);
  const std::vector<TakingsRow> rows = {
      {"245", {2013, 3, 2}, 10, 1, m1}, {"245", {2013, 3, 1}, 10, 1, m2},  // one group: earlier date, the sum
      {"245", {2013, 3, 2}, 10, 2, m1},                                    // another tariff
      {"245", {2013, 3, 2}, 11, 2, m1},                                    // another shop
      {"246", {2013, 3, 3}, 11, 2, m2},                                    // another report
  };
  const std::vector<TakingsGroup> expected = {
      {"245", 10, 1, {2013, 3, 1}, m1 + m2},
      {"245", 10, 2, {2013, 3, 2}, m1},
      {"245", 11, 2, {2013, 3, 2}, m1},
      {"246", 11, 2, {2013, 3, 3}, m2},
  };
  EXPECT_EQ(dx::retail::groupTakings(rows), expected);
  EXPECT_TRUE(dx::retail::groupTakings({}).empty());
}

class HandoverTest : public ShopRevTest {
 protected:
  void SetUp() override {
    ShopRevTest::SetUp();
    handoverCodes();
  }
  static HandoverRequest request(int vid = 95, bool goods = true) {
    return {10, vid, QDate(2013, 3, 1), QDate(2013, 3, 31), goods, "proba"};
  }
  static dx::ResultOf<dx::retail::HandoverOutcome> run(const HandoverRequest& r) {
    return dx::retail::handOverTakings(db(), rights(), r);
  }
  static QString desk(const QString& columns = "blaVidDokument, blaBrojDokument, blaDenari") {
    QSqlQuery q = dx::exec(db(), "SELECT " + columns + " FROM dBlagajna ORDER BY blaBrojDokument, blaVidDokument");
    QStringList out;
    while (q.next()) {
      QStringList row;
      for (int i = 0; i < q.record().count(); ++i) row << q.value(i).toString();
      out << row.join("|");
    }
    return out.join("\n");
  }
};

TEST_F(HandoverTest, TwoTariffsAndAReportOfNoVat) {
  takings(95, "245", 1, {2013, 3, 8}, 1, 1180);
  takings(95, "245", 2, {2013, 3, 8}, 2, 1050);
  takings(95, "245", 3, {2013, 3, 7}, 1, 118);  // the same report and tariff again: one group
  takings(95, "ISK 3", 4, {2013, 3, 15}, 3, 300);
  takings(96, "245", 1, {2013, 3, 8}, 1, 999);       // cards: not this run
  takings(95, "244", 5, {2013, 2, 28}, 1, 999);      // before the period
  const auto o = run(request());
  ASSERT_TRUE(o.isOk()) << o.errorText().toStdString() << o.message().toStdString();
  EXPECT_EQ(o.value.written, 3);
  EXPECT_EQ(desk("blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, blaZatvVid, blaKonto"),
            QString("11|95-10-245/1         |9|2013-03-07|18|10095\n"
                    "170|95-10-245/1/KI|9|2013-03-07|1|10095\n"
                    "11|95-10-245/2         |10|2013-03-08|5|10095\n"
                    "170|95-10-245/2/KI|10|2013-03-08|1|10095\n"
                    "11|95-10-ISK 3/3       |11|2013-03-15|1|10095\n"
                    "170|95-10-ISK 3/3/KI|11|2013-03-15|1|10095"));
  QSqlQuery q = dx::exec(db(), "SELECT * FROM dBlagajna WHERE blaVidDokument = 11 AND blaBrojDokument LIKE '95-10-245/1%'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(Money::fromDb(q.value("blaDenari")), money(1298));
  EXPECT_TRUE(Money::fromDb(q.value("blaCekovi")).isZero());
  EXPECT_EQ(q.value("blaVidBlagajna").toInt(), 1);
  EXPECT_EQ(q.value("blaPartner").toInt(), 1);
  EXPECT_EQ(q.value("blaPatnik").toInt(), 10);
  EXPECT_EQ(q.value("blaProfCentar").toString(), " ");
  EXPECT_EQ(q.value("blaOpis").toString(), "proba");
  EXPECT_EQ(q.value("blaOsnov").toString(), "Dneven pazar");
  EXPECT_EQ(q.value("blaDeviza").toString(), "MKD");
  EXPECT_EQ(q.value("blaKurs").toDouble(), 0);
  EXPECT_EQ(q.value("blaZatvDok").toString(), " ");
}

TEST_F(HandoverTest, KindsAndAccountsPerChoice) {
  takings(96, "7", 1, {2013, 3, 8}, 1, 100);
  ASSERT_TRUE(run(request(96, false)).isOk());
  EXPECT_EQ(desk("blaVidDokument, blaKonto"), "12|10096\n171|10096");
}

TEST_F(HandoverTest, RerunSkipsWhatTheDeskHoldsAndNamesChangedTakings) {
  takings(95, "245", 1, {2013, 3, 8}, 1, 1180);
  ASSERT_EQ(run(request()).value.written, 1);
  const QString first = desk();
  // The same run again writes nothing.
  auto again = run(request());
  ASSERT_TRUE(again.isOk());
  EXPECT_EQ(again.value.written, 0);
  EXPECT_EQ(again.value.skipped, 1);
  EXPECT_TRUE(again.value.changed.empty());
  EXPECT_EQ(desk(), first);
  // A line added to the handed-over report and a new report: the new one
  // goes, the changed one is named.
  takings(95, "245", 2, {2013, 3, 9}, 1, 20);
  takings(95, "250", 3, {2013, 3, 20}, 1, 40);
  again = run(request());
  EXPECT_EQ(again.value.written, 1);
  ASSERT_EQ(again.value.changed.size(), 1u);
  EXPECT_EQ(again.value.changed[0].receipt, "95-10-245/1");
  EXPECT_EQ(again.value.changed[0].inDesk, money(1180));
  EXPECT_EQ(again.value.changed[0].takings, money(1200));
  EXPECT_EQ(dx::retail::changedMessage(again.value.changed),
            QString(dx::retail::kMsgChangedHead) + "\n95-10-245/1: vo blagajna 1,180.00, dneven pazar 1,200.00");
  EXPECT_EQ(count("dBlagajna"), 4);
  // The receipt deleted from the desk, its payment kept: named, not written twice.
  sql("DELETE FROM dBlagajna WHERE blaVidDokument = 11 AND blaBrojDokument LIKE '95-10-250%'");
  again = run(request());
  ASSERT_TRUE(again.isOk());
  EXPECT_EQ(again.value.written, 0);
  EXPECT_EQ(again.value.changed.size(), 2u);
}

TEST_F(HandoverTest, RefusalsWriteNothing) {
  takings(95, "245", 1, {2013, 3, 8}, 1, 1180);
  takings(95, "246", 2, {2013, 4, 2}, 1, 100);
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 4)");
  struct Case {
    const char* what;
    int cash;
    HandoverRequest r;
    QString message;
  } cases[] = {
      {"cash right", 1, request(), dx::retail::kMsgNoCashRight},
      {"kind", 2, request(21), dx::retail::kMsgChooseKind},
      {"no listing", 2, {10, 95, {}, {}, true, "proba"}, dx::retail::kMsgListFirst},
      {"no shop", 2, {0, 95, {2013, 3, 1}, {2013, 3, 31}, true, "proba"}, dx::retail::kMsgNoShop},
      {"locked April", 2, {10, 95, {2013, 3, 1}, {2013, 4, 30}, true, "proba"}, dx::access::kMsgPeriodLocked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setLevels(1, 2, c.cash);
    const auto o = run(c.r);
    ASSERT_TRUE(o.isRefused());
    EXPECT_EQ(o.message(), c.message);
  }
  EXPECT_EQ(count("dBlagajna"), 0);
  // Stopped after the first of two reports: the desk holds neither.
  takings(95, "247", 3, {2013, 3, 9}, 1, 50);
  setLevels(1, 2, 2);
  dxtest::StopAfter stop(1);
  const auto o = dx::retail::handOverTakings(db(), rights(), request(), stop);
  EXPECT_TRUE(o.refusedBecause(dx::Stopped::ByUser)) << o.message().toStdString();
  EXPECT_EQ(count("dBlagajna"), 0);
}

TEST_F(HandoverTest, TheShopTheAccountAndTheUnitTheRowsNameAreOnRecord) {
  using dx::codelists::kAccounts;
  using dx::codelists::kStores;
  using dx::codelists::kUnits;
  struct Case {
    const char* what;
    int shop, vid;
    const char* deletion;  // by another station before the run
    QString message;       // empty: written
  } cases[] = {
      {"shop 77, its takings left from before", 77, 95, nullptr, QString(kStores.missing).arg(77)},
      {"the cash account out of the chart", 10, 95, "DELETE FROM dKplan WHERE kplKonto = '10095'",
       QString(kAccounts.missing).arg("10095")},
      {"the cards account out of the chart", 10, 96, "DELETE FROM dKplan WHERE kplKonto = '10096'",
       QString(kAccounts.missing).arg("10096")},
      {"the shop no business unit", 11, 95, "DELETE FROM dPatnik WHERE patKluc = 11",
       QString(kUnits.missing).arg(11)},
      {"every code on record", 10, 95, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sql("DELETE FROM dMater");
    sql("DELETE FROM dBlagajna");
    sql("DELETE FROM dKplan");
    sql("DELETE FROM dPatnik");
    handoverCodes();
    takings(c.vid, "245", 1, {2013, 3, 8}, 1, 1180, c.shop);
    if (c.deletion) {
      QSqlQuery q = dx::exec(anotherStation(), c.deletion);
      ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    }
    HandoverRequest r = request(c.vid);
    r.magacin = c.shop;
    const auto o = run(r);
    if (c.message.isEmpty()) {
      ASSERT_TRUE(o.isOk()) << o.message().toStdString() << o.errorText().toStdString();
      EXPECT_EQ(o.value.written, 1);
      EXPECT_EQ(count("dBlagajna"), 2);
      continue;
    }
    ASSERT_TRUE(o.isRefused()) << o.errorText().toStdString();
    EXPECT_TRUE(o.refusedBecause(dx::CodeRefusal::Missing));
    EXPECT_EQ(o.messages(), QStringList{c.message});
    EXPECT_EQ(count("dBlagajna"), 0);
  }
}

TEST_F(HandoverTest, MoreThanAThousandGroupsInOneRun) {
  dx::Transaction tx(db(), dx::TxMode::Immediate);
  for (int i = 1; i <= 1100; ++i) takings(95, QString::number(i), i, {2013, 3, 1 + i % 28}, 1 + i % 2, 10);
  ASSERT_TRUE(tx.commit());
  const auto o = run(request());
  ASSERT_TRUE(o.isOk());
  EXPECT_EQ(o.value.written, 1100);
  EXPECT_EQ(count("dBlagajna"), 2200);
}

}  // namespace
