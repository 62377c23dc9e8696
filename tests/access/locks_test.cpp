#include <gtest/gtest.h>

#include <QSqlQuery>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "testenv.h"

using namespace dx;
using namespace dx::access;

namespace {

class LocksTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "abc"));
  }
  QSqlDatabase db() { return bazaFirma(); }
  void lock(int godina, int mesec) {
    ASSERT_TRUE(exec(db(), "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (?, ?)", {godina, mesec}).isActive());
  }
  static RightsRow session(int ddv, int pristap) {
    RightsRow r;
    r.open = r.hasRow = true;
    r.id = 1;
    r.levels[rightsFieldIndex("dozDDV")] = ddv;
    r.levels[rightsFieldIndex("dozPristap")] = pristap;
    return r;
  }
  std::vector<Period> rows() {
    std::vector<Period> out;
    EXPECT_TRUE(lockedPeriods(db(), out));
    return out;
  }
};

TEST_F(LocksTest, ProveriZabranaAcrossMonthAndYearEnds) {
  lock(2012, 12);
  lock(2013, 1);
  lock(2013, 3);
  struct Case {
    QDate date;
    bool locked;
  };
  const Case cases[] = {
      {QDate(2012, 11, 30), false}, {QDate(2012, 12, 1), true},  {QDate(2012, 12, 31), true},
      {QDate(2013, 1, 1), true},    {QDate(2013, 1, 31), true},  {QDate(2013, 2, 1), false},
      {QDate(2013, 2, 28), false},  {QDate(2013, 3, 15), true},  {QDate(2012, 3, 15), false},
      {QDate(2013, 4, 1), false},   {QDate(2013, 12, 31), false}, {QDate(2014, 1, 1), false},
      {QDate(2011, 12, 31), false}, {QDate(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(ProveriZabrana(c.date), c.locked);
    EXPECT_EQ(ProveriZabrana(db(), c.date), c.locked);
  }
}

TEST_F(LocksTest, AnUnreadableLockTableCountsAsLocked) {
  exec(db(), "DROP TABLE dZabrana");
  QSqlError err;
  EXPECT_EQ(zabranaStatus(db(), QDate(2013, 5, 1), &err), LockState::Error);
  EXPECT_TRUE(err.isValid());
  EXPECT_TRUE(ProveriZabrana(QDate(2013, 5, 1)));
  closeDatabase(kBazaFirma);
  EXPECT_TRUE(ProveriZabrana(QDate(2013, 5, 1)));
}

TEST_F(LocksTest, LockChecksAndMessages) {
  const std::vector<Period> known{{2013, 3}};
  struct Case {
    QString month, year;
    QStringList messages;
  };
  const QString M = kMsgWrongMonth, Y = kMsgWrongYear, L = kMsgAlreadyLocked;
  const Case cases[] = {
      {"", "", {M, Y}},        {"13", "2013", {M}},     {"0", "2013", {M}},
      {"12", "2026", {}},      {"12", "2050", {}},      {"12", "2051", {Y}},
      {"1", "2005", {}},       {"1", "2004", {Y}},      {"3", "2013", {L}},
      {"03", "2013", {L}},     {"13", "1999", {M, Y}},  {"x", "2013", {M}},
      {"3", "20x3", {Y}},      {"12", "2025", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.month + "/" + c.year).toStdString());
    EXPECT_EQ(lockRefusals(readPeriodBox(c.month), readPeriodBox(c.year), known), c.messages);
  }
  EXPECT_EQ(unlockRefusals(3, 2013), QStringList());
  EXPECT_EQ(unlockRefusals(13, 2051), (QStringList{M, Y}));
}

TEST_F(LocksTest, LockStoresOnceAndRereadsTheTable) {
  const RightsRow s = session(4, 0);
  ASSERT_TRUE(zabraniPeriod(db(), s, 3, 2013).isOk());
  ASSERT_TRUE(zabraniPeriod(db(), s, 12, 2026).isOk());
  LockResult r = zabraniPeriod(db(), s, 3, 2013);
  EXPECT_TRUE(r.refusedBecause(LockRefusal::Refused));
  EXPECT_EQ(r.messages(), QStringList{kMsgAlreadyLocked});
  r = zabraniPeriod(db(), s, 13, 2051);
  EXPECT_TRUE(r.refusedBecause(LockRefusal::Refused));
  EXPECT_EQ(r.messages(), (QStringList{kMsgWrongMonth, kMsgWrongYear}));
  EXPECT_TRUE(zabraniPeriod(db(), session(3, 4), 4, 2013).refusedBecause(LockRefusal::NoRight));
  EXPECT_EQ(rows(), (std::vector<Period>{{2013, 3}, {2026, 12}}));
  EXPECT_TRUE(ProveriZabrana(QDate(2026, 12, 16)));
}

TEST_F(LocksTest, UnlockNeedsPristapAndRemovesEveryRowOfTheMonth) {
  lock(2013, 3);
  lock(2013, 3);  // written twice by an older program
  lock(2013, 4);
  EXPECT_TRUE(dozvoliPeriod(db(), session(4, 3), 3, 2013).refusedBecause(LockRefusal::NoRight));
  EXPECT_EQ(rows().size(), 3u);
  LockResult r = dozvoliPeriod(db(), session(0, 4), 13, 2013);
  EXPECT_TRUE(r.refusedBecause(LockRefusal::Refused));
  EXPECT_EQ(r.messages(), QStringList{kMsgWrongMonth});
  ASSERT_TRUE(dozvoliPeriod(db(), session(0, 4), 3, 2013).isOk());
  EXPECT_EQ(rows(), (std::vector<Period>{{2013, 4}}));
  EXPECT_FALSE(ProveriZabrana(QDate(2013, 3, 1)));
  // A month that is not locked: nothing deleted, no error.
  EXPECT_TRUE(dozvoliPeriod(db(), session(0, 4), 7, 2013).isOk());
  EXPECT_EQ(rows().size(), 1u);
}

}  // namespace
