// The daily takings: the row a report line becomes, the typed boxes read
// and refused, the line number, rights and locks, the earlier reports.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "retail/core/daily_takings.h"
#include "shoprev_fixture.h"

namespace {

using dx::Money;
using dx::retail::TakingsEntry;
using dx::retail::TakingsTexts;
using shoprev_test::ShopRevTest;

class DailyTakingsTest : public ShopRevTest {
 protected:
  static TakingsTexts texts() { return {"10", "95", "1", "05-03-2013", "1", "18", "  dfi 0012 ", "1180", "180"}; }
};

TEST_F(DailyTakingsTest, SavedRowHoldsEveryColumn) {
  const auto e = dx::retail::readTakings(texts());
  ASSERT_TRUE(e.isOk()) << e.message().toStdString();
  const auto saved = dx::retail::saveTakings(db(), rights(), e.value);
  ASSERT_TRUE(saved.isOk()) << saved.errorText().toStdString();
  EXPECT_EQ(saved.value, 1);
  QSqlQuery q = dx::exec(db(), "SELECT * FROM dMater");
  ASSERT_TRUE(q.next());
  const std::pair<const char*, QVariant> expected[] = {
      {"matMagacin", 10},        {"matVidDok", 95},         {"matBrojDok", "DFI 0012"}, {"matStavka", 1},
      {"matPartner", 1},         {"matVidNalog", " "},      {"matBrojNalog", 1},        {"matOrgDokum", "DFI 0012"},
      {"matZabeleska", " "},     {"matArtikal", "2000"},    {"matEdm", " "},            {"matKolicina", 1},
      {"matPaketi", 0},          {"matGrupa", 1},           {"matTarifa", 1},           {"matProcent", 18},
      {"matDeviza", "MKD"},      {"matPatnik", 0},          {"matProfCentar", "  "},
  };
  for (const auto& [col, v] : expected) EXPECT_EQ(q.value(col).toString(), v.toString()) << col;
  for (const char* col : {"matDatum", "matDospeva", "matOrgDatum"})
    EXPECT_EQ(dx::value::dateFromDb(q.value(col)), QDate(2013, 3, 5)) << col;
  EXPECT_EQ(Money::fromDb(q.value("matProdazna")), money(1180));
  EXPECT_EQ(Money::fromDb(q.value("matDanok")), money(180));
  for (const char* col : {"matFaktCena", "matZavTros", "matRabatIzn", "matDevCena"})
    EXPECT_TRUE(Money::fromDb(q.value(col)).isZero()) << col;
}

TEST_F(DailyTakingsTest, BadInputIsRefusedNamingItsBox) {
  struct Case {
    const char* what;
    TakingsTexts t;
    QString message, focus;
  };
  auto with = [](auto change) {
    TakingsTexts t = texts();
    change(t);
    return t;
  };
  const Case cases[] = {
      {"two points", with([](TakingsTexts& t) { t.iznos = "1.2.3"; }), "Pogresen iznos: 1.2.3", "txtIznos"},
      {"lone minus", with([](TakingsTexts& t) { t.iznos = "-"; }), "Pogresen iznos: -", "txtIznos"},
      {"vat", with([](TakingsTexts& t) { t.ddv = "1..8"; }), "Pogresen DDV: 1..8", "txtDDVmkd"},
      {"tariff", with([](TakingsTexts& t) { t.tarifa = "x"; }), "Pogresna tarifa: x", "txtTarifa"},
      {"date", with([](TakingsTexts& t) { t.datum = "31-02-2013"; }), "Pogresen datum: 31-02-2013", "txtDatum"},
      {"kind", with([](TakingsTexts& t) { t.vid = "41"; }), dx::retail::kMsgTakingsKinds, "txtVidDok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto e = dx::retail::readTakings(c.t);
    ASSERT_TRUE(e.isRefused());
    EXPECT_EQ(e.message(), c.message);
    EXPECT_EQ(e.focus(), c.focus);
  }
}

TEST_F(DailyTakingsTest, SaveRefusalsWriteNothing) {
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 4)");
  struct Case {
    const char* what;
    int level;
    void (*change)(TakingsEntry&);
    QString message;
  } cases[] = {
      {"right", 1, [](TakingsEntry&) {}, "Nemate dozvola za vnesuvanje na Dneven Pazar"},
      {"kind", 2, [](TakingsEntry& e) { e.vid = 21; }, dx::retail::kMsgTakingsKinds},
      {"number", 2, [](TakingsEntry& e) { e.broj = "  "; }, dx::retail::kMsgNoReportNumber},
      {"amount", 2, [](TakingsEntry& e) { e.iznos = Money(); }, "Molam vnesete dneven pazar"},
      {"lock", 2, [](TakingsEntry& e) { e.datum = QDate(2013, 4, 2); }, dx::access::kMsgPeriodLocked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setLevels(4, c.level, 2);
    TakingsEntry e = dx::retail::readTakings(texts()).value;
    c.change(e);
    const auto r = dx::retail::saveTakings(db(), rights(), e);
    ASSERT_TRUE(r.isRefused());
    EXPECT_EQ(r.message(), c.message);
  }
  EXPECT_EQ(count("dMater"), 0);
}

TEST_F(DailyTakingsTest, AShopOrArticleNotOnRecordIsRefusedAlsoWhenDeletedAfterTheWindowReadIt) {
  const QString missing = dx::codelists::kStores.missing;
  struct Case {
    const char* what;
    int shop;
    const char* otherStation;  // run by another station after the boxes were read
    QString message;           // empty: saved
    const char* focus = "txtSifMag";
  } cases[] = {
      {"shop 77", 77, nullptr, missing.arg(77)},
      {"shop 11", 11, nullptr, {}},
      {"shop 10 deleted meanwhile", 10, "DELETE FROM dDelObj WHERE delKluc = 10", missing.arg(10)},
      {"no article 2000", 11, "DELETE FROM dArtikal WHERE artKluc = '2000'",
       QString(dx::codelists::kArticles.missing).arg("2000"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sql("DELETE FROM dMater");
    TakingsTexts t = texts();
    t.magacin = QString::number(c.shop);
    const auto e = dx::retail::readTakings(t);
    ASSERT_TRUE(e.isOk());
    if (c.otherStation) {
      QSqlQuery q = dx::exec(anotherStation(), c.otherStation);
      ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    }
    const auto r = dx::retail::saveTakings(db(), rights(), e.value);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
      EXPECT_EQ(count("dMater"), 1);
      continue;
    }
    ASSERT_TRUE(r.isRefused()) << r.errorText().toStdString();
    EXPECT_TRUE(r.refusedBecause(dx::CodeRefusal::Missing));
    EXPECT_EQ(r.messages(), QStringList{c.message});
    EXPECT_EQ(r.focus(), c.focus);
    EXPECT_EQ(count("dMater"), 0);
  }
}

TEST_F(DailyTakingsTest, SameReportTwiceGetsConsecutiveLines) {
  TakingsEntry e = dx::retail::readTakings(texts()).value;
  ASSERT_EQ(dx::retail::saveTakings(db(), rights(), e).value, 1);
  // The window proposes line 1 again (another station wrote it): the next.
  EXPECT_EQ(dx::retail::saveTakings(db(), rights(), e).value, 2);
  e.stavka = 3;
  e.datum = QDate(2013, 3, 9);
  e.iznos = money(50);
  e.ddv = money(2.38);
  EXPECT_EQ(dx::retail::saveTakings(db(), rights(), e).value, 3);
  EXPECT_EQ(count("dMater", "matBrojDok = 'DFI 0012'"), 3);
  const auto earlier = dx::retail::earlierReports(db(), 10, 95);
  ASSERT_TRUE(earlier.isOk());
  EXPECT_TRUE(earlier.value.any);
  EXPECT_EQ(earlier.value.datum, QDate(2013, 3, 9));
  EXPECT_EQ(earlier.value.stavka, 3);
  EXPECT_EQ(earlier.value.iznos, money(2410));
  EXPECT_EQ(earlier.value.ddv, money(362.38));
  EXPECT_FALSE(dx::retail::earlierReports(db(), 10, 96).value.any);
}

TEST(ShownVat, FixedFactorsPerTariff) {
  struct Case {
    qint64 tarifa;
    double iznos;
    const char* shown;
  } cases[] = {{1, 1180, "180.00"}, {2, 1050, "50.00"}, {3, 1000, "0.00"}, {1, -118, "-18.00"}};
  for (const Case& c : cases)
    EXPECT_EQ(dx::value::amount(dx::retail::shownVat(c.tarifa, Money::fromDouble(c.iznos))), c.shown) << c.tarifa;
}

}  // namespace
