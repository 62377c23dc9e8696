// The asset overview's values against the value rule: the general and the
// additions mode, the filters and date bases, one asset's movements with the
// card's and the overview's present value, and the delete of an asset's
// movements.
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "assets/core/depreciation.h"
#include "assets/core/overview.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "testenv.h"

using namespace dx::assets;
using dx::Money;

namespace {

Money ovm(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

class OverviewTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2024, "pregled"));
    rights.open = rights.hasRow = true;
    rights.levels[dx::rightsFieldIndex(kRightsField)] = 4;
    dx::exec(db(), "INSERT INTO dNomen (nomKluc, nomOpis, nomProcent) VALUES ('1', 'grupa', 10)");
    dx::exec(db(), "INSERT INTO dNomen (nomKluc, nomOpis, nomProcent) VALUES ('2', 'grupa 2', 20)");
    //     key  konto  group unit status status date          purchased
    asset(1, "020", "1", 1, "1", QDate(2010, 1, 1), QDate(2020, 2, 3));
    asset(2, "0201", "2", 3, "2", QDate(2024, 2, 10), QDate(2021, 5, 6));
    asset(3, "020", "1", 3, "3", QDate(2023, 7, 1), QDate(2019, 1, 1));
    asset(4, "020", "9", 1, "1", QDate(2010, 1, 1), QDate(2020, 1, 1));  // group not in dNomen
    movement(1, QDate(2020, 2, 1), 1, ovm("500"));
    movement(1, QDate(2022, 4, 1), 2, ovm("100"));
    movement(1, QDate(2023, 1, 1), 41, ovm("50"));
    movement(1, QDate(2023, 6, 1), 85, ovm("30"));   // written off here, nowhere on the card
    movement(1, QDate(2024, 6, 1), 41, ovm("20"));   // after the default end
    movement(2, QDate(2021, 5, 1), 1, ovm("800"));
    movement(2, QDate(2024, 1, 1), 3, ovm("40"));
    movement(3, QDate(2019, 1, 1), 1, ovm("300"));
    movement(4, QDate(2020, 1, 1), 1, ovm("999"));
  }
  static QSqlDatabase db() { return dx::bazaFirma(); }
  static void asset(qint64 key, const char* konto, const char* nomen, int unit, const char* status, QDate statusDate,
                    QDate purchased) {
    dx::exec(db(),
             "INSERT INTO dOsnSr (osnKluc, osnNaziv, osnStatus, osnDatumStatus, osnKonto, osnKontoOtpis, osnNomen, "
             "osnDelEdinica, osnInventBroj, osnNadPropis, osnDatumNabavka, osnDatumAktiviranje, osnPolisa, "
             "osnProizvoditel, osnDobavuvac, osnOsiguritel) VALUES (?, ?, ?, ?, ?, '029', ?, ?, 'INV', 2.5, ?, ?, "
             "'432', 7, 8, 9)",
             {key, QString("sredstvo %1").arg(key), status, statusDate, konto, nomen, unit, purchased, purchased});
  }
  static void movement(qint64 key, QDate month, int kind, Money amount) {
    dx::exec(db(),
             "INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoDatumPresmetka, amoKonto, amoNomen, "
             "amoDelEdinica, amoProcentAmort, amoProcentNadPropis, amoOpis, amoIznos) VALUES (?, ?, ?, ?, '020', '1', 1, "
             "10, 2.5, 'promena', ?)",
             {key, month, kind, month, amount.toDb()});
  }
  static std::vector<qint64> keys(const Overview& o) {
    std::vector<qint64> k;
    for (const auto& r : o.rows) k.push_back(r.sifra);
    return k;
  }
  dx::RightsRow rights;
};

}  // namespace

TEST_F(OverviewTest, GeneralModeSumsUpToTheEndAndCountsEveryKindFromFortyAsWrittenOff) {
  OverviewFilter f;
  f.status = "0";
  f.from = QDate(1950, 1, 1);
  f.to = QDate(2024, 3, 31);
  auto o = readOverview(db(), f);
  ASSERT_TRUE(o.isOk());
  ASSERT_EQ(keys(o.value), (std::vector<qint64>{1, 2, 3}));
  const OverviewRow& a = o.value.rows[0];
  EXPECT_EQ(a.base, ovm("600"));
  EXPECT_EQ(a.written, ovm("80"));  // 41 and 85; June's row is after the end
  EXPECT_EQ(a.present(), ovm("520"));
  EXPECT_DOUBLE_EQ(a.rate, 12.5);
  EXPECT_EQ(a.konto, "020   ");
  EXPECT_EQ(a.inventBroj.size(), 20);
  EXPECT_EQ(a.statusDate, kOverviewNoStatusDate);
  EXPECT_EQ(o.value.rows[1].statusDate, QDate(2024, 2, 10));
  EXPECT_EQ(a.proizvoditel, 7);
  EXPECT_EQ(o.value.base, ovm("1740"));
  EXPECT_EQ(o.value.written, ovm("80"));
  EXPECT_TRUE(o.value.offersCard());
}

TEST_F(OverviewTest, FiltersDateBasesOrdersAndTheAdditionsMode) {
  struct Case {
    const char* name;
    OverviewFilter f;
    std::vector<qint64> keys;
  };
  const QDate from(1950, 1, 1), to(2024, 3, 31);
  const std::vector<Case> cases = {
      {"active only by default", {"1", "0", "0", 0, from, to}, {1}},
      {"account exactly", {"0", "020", "0", 0, from, to}, {1, 3}},
      {"unit 3", {"0", "0", "0", 3, from, to}, {2, 3}},
      {"group 2", {"0", "0", "2", 0, from, to}, {2}},
      {"purchased in a period", {"0", "0", "0", 0, QDate(2020, 1, 1), QDate(2021, 12, 31)}, {1, 2}},
      {"written off in 2024: by the status date, the status box decides",
       {"0", "0", "0", 0, QDate(2024, 1, 1), QDate(2024, 12, 31), DateBasis::WrittenOff}, {2}},
      {"sold", {"3", "0", "0", 0, QDate(2023, 1, 1), QDate(2023, 12, 31), DateBasis::Sold}, {3}},
      {"ordered by account", {"0", "0", "0", 0, from, to, DateBasis::Purchased, OverviewOrder::Konto}, {1, 3, 2}},
      {"ordered by unit", {"0", "0", "0", 0, from, to, DateBasis::Purchased, OverviewOrder::DelEdinica}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = readOverview(db(), c.f);
    ASSERT_TRUE(o.isOk());
    EXPECT_EQ(keys(o.value), c.keys);
  }
  // The write-off basis counts movements up to 2050: June's row too.
  auto o = readOverview(db(), {"1", "0", "0", 0, QDate(2000, 1, 1), QDate(2030, 1, 1), DateBasis::WrittenOff});
  ASSERT_EQ(o.value.rows.size(), 1u);
  EXPECT_EQ(o.value.rows[0].written, ovm("100"));
  // Additions: kinds below 5 inside the period, nothing written off.
  o = readOverview(db(), {"0", "0", "0", 0, QDate(2022, 1, 1), QDate(2024, 12, 31), DateBasis::Additions});
  ASSERT_EQ(keys(o.value), (std::vector<qint64>{1, 2}));
  EXPECT_EQ(o.value.rows[0].base, ovm("100"));
  EXPECT_EQ(o.value.rows[1].base, ovm("40"));
  EXPECT_EQ(o.value.written, ovm("0"));
  // A filter holding SQL text is a value like any other.
  EXPECT_TRUE(readOverview(db(), {"0", "020' OR '1'='1", "0", 0, from, to}).value.rows.empty());
}

TEST_F(OverviewTest, MovementsRunningValueByTheCardsAndTheOverviewsRule) {
  EXPECT_EQ(sideOf(39, ValueMode::Card), ValueSide::Base);
  EXPECT_EQ(sideOf(40, ValueMode::Card), ValueSide::WrittenOff);
  EXPECT_EQ(sideOf(85, ValueMode::Card), ValueSide::Neither);
  EXPECT_EQ(sideOf(85, ValueMode::Overview), ValueSide::WrittenOff);
  auto over = readMovements(db(), 1, ValueMode::Overview);
  auto card = readMovements(db(), 1, ValueMode::Card);
  ASSERT_TRUE(over.isOk());
  ASSERT_TRUE(card.isOk());
  ASSERT_EQ(over.value.size(), 5u);
  const std::vector<const char*> overview = {"500", "600", "550", "520", "500"};
  const std::vector<const char*> cardValues = {"500", "600", "550", "550", "530"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(over.value[i].present, ovm(overview[i])) << i;
    EXPECT_EQ(card.value[i].present, ovm(cardValues[i])) << i;
  }
  EXPECT_EQ(over.value[3].written, ovm("30"));
  EXPECT_EQ(over.value[0].base, ovm("500"));
  EXPECT_DOUBLE_EQ(over.value[0].rate, 12.5);
}

TEST_F(OverviewTest, DeletesAllMovementsOfOneAssetWithTheRightToDelete) {
  rights.levels[dx::rightsFieldIndex(kRightsField)] = 3;
  EXPECT_EQ(deleteMovements(db(), rights, 1).code(), int(DepreciationRefusal::NoRight));
  rights.levels[dx::rightsFieldIndex(kRightsField)] = 4;
  auto d = deleteMovements(db(), rights, 1);
  ASSERT_TRUE(d.isOk());
  EXPECT_EQ(d.value, 5);
  EXPECT_EQ(dx::scalar(db(), "SELECT COUNT(*) FROM dAmort WHERE amoSifra = 1").toInt(), 0);
  EXPECT_EQ(dx::scalar(db(), "SELECT COUNT(*) FROM dOsnSr WHERE osnKluc = 1").toInt(), 1);
  EXPECT_EQ(dx::scalar(db(), "SELECT COUNT(*) FROM dAmort").toInt(), 4);
}
