// The asset card (its rows below kind 80 with their identity and the
// totals, a movement typed new or changed by its identity, its delete, the
// print) and the two maintenance tools (the deletion before a year with its
// locked months and kept assets, the account alignment), with the rights
// of each.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "assets/core/assets.h"
#include "assets/core/card.h"
#include "assets/core/codelists.h"
#include "assets/core/tools.h"
#include "common/core/session.h"
#include "testenv.h"

namespace card_tools_test {

using namespace dx;
using namespace dx::assets;

const QDate kWork(2024, 6, 30);

RightsRow rightsAt(int level) {
  RightsRow r;
  r.open = r.hasRow = true;
  r.levels[rightsFieldIndex(kRightsField)] = level;
  return r;
}

class CardTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2024, "kart"));
    sql("INSERT INTO dNomen (nomKluc, nomOpis, nomNaziv, nomProcent) VALUES ('01.2', 'Oprema', 'Oprema', 20)");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (7, 'Proizvoditel AD')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (8, 'Osiguritel AD')");
    AssetBoxes b = newAssetBoxes(kWork, 1);
    b.ime = "Kombi";
    b.nomen = "01.2";
    b.procent = "20";
    b.fakturna = "12000";
    b.datumStatus = "15-01-2024";
    b.sifProizv = "7";
    b.sifOsigur = "8";
    ASSERT_TRUE(saveAssets(bazaFirma(), rightsAt(2), b, std::nullopt).isOk());
  }
  static void sql(const QString& s, const QVariantList& v = {}) {
    QSqlQuery q(bazaFirma());
    q.prepare(s);
    for (const QVariant& x : v) q.addBindValue(x);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }
  static QStringList rows(const QString& s) { return dxtest::rows(bazaFirma(), s); }
  static qint64 add(const char* kind, const char* date, const char* base, const char* off) {
    const ResultOf<qint64> r =
        saveMovement(bazaFirma(), rightsAt(2), 1, MovementBoxes{kind, "opis", date, base, off}, kWork, std::nullopt);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    return r.value;
  }
};

TEST_F(CardTest, RowsBelowEightyByMonthAndKindWithTheirTotals) {
  add("5", "31-03-2024", "3000", "0");     // addition
  add("41", "31-03-2024", "0", "200");     // depreciation of the same month
  add("45", "30-04-2024", "999", "1800");  // a write-off takes the write-off box
  add("85", "30-04-2024", "0", "7777");    // recorded only
  const Card c = readCard(bazaFirma(), 1).value;
  ASSERT_EQ(c.rows.size(), 4u);
  std::vector<std::pair<int, QDate>> order;
  for (const CardRow& r : c.rows) order.push_back({r.kind, r.mesec});
  EXPECT_EQ(order, (std::vector<std::pair<int, QDate>>{
                       {45, QDate(2024, 4, 30)}, {5, QDate(2024, 3, 31)}, {41, QDate(2024, 3, 31)}, {1, QDate(2024, 1, 15)}}));
  EXPECT_EQ(c.rows[0].amount, Money::fromDenars(1800));
  EXPECT_EQ(c.totals.base, Money::fromDenars(15000));
  EXPECT_EQ(c.totals.writtenOff, Money::fromDenars(2000));
  EXPECT_EQ(c.totals.present(), Money::fromDenars(13000));
  // The copies on a typed row are the asset's, the date of entry the work date.
  EXPECT_EQ(rows("SELECT amoKonto, amoNomen, amoDelEdinica, amoProcentAmort, amoDatumPresmetka FROM dAmort "
                 "WHERE amoVidPromena = 45"),
            QStringList{"02|01.2|1|20|2024-06-30"});
}

TEST_F(CardTest, AChangeOrDeleteActsOnTheRowOfItsIdentityAmongRowsOfOneMonth) {
  const qint64 first = add("42", "31-05-2024", "0", "100");
  const qint64 second = add("43", "31-05-2024", "0", "300");
  ASSERT_NE(first, second);
  ASSERT_TRUE(saveMovement(bazaFirma(), rightsAt(3), 1, MovementBoxes{"43", "Rashod", "31-05-2024", "0", "350"}, kWork,
                           second)
                  .isOk());
  EXPECT_EQ(rows("SELECT amoVidPromena, amoOpis, amoIznos FROM dAmort WHERE amoMesec = '2024-05-31' ORDER BY amoId"),
            (QStringList{"42|opis|1000000", "43|Rashod|3500000"}));
  ASSERT_TRUE(deleteMovement(bazaFirma(), rightsAt(4), first).isOk());
  EXPECT_EQ(rows("SELECT amoVidPromena FROM dAmort WHERE amoMesec = '2024-05-31'"), QStringList{"43"});
  EXPECT_TRUE(saveMovement(bazaFirma(), rightsAt(3), 1, MovementBoxes{"43", "x", "31-05-2024", "0", "1"}, kWork, first)
                  .refusedBecause(CardRefusal::Gone));
}

TEST_F(CardTest, RefusalsWriteNothing) {
  struct Case {
    MovementBoxes b;
    int level;
    CardRefusal why;
    const char* message;
  };
  const Case cases[] = {
      {{"0", "x", "31-05-2024", "1", "0"}, 4, CardRefusal::NoKind, ""},
      {{"", "x", "31-05-2024", "1", "0"}, 4, CardRefusal::NoKind, ""},
      {{"5", "x", "31-13-2024", "1", "0"}, 4, CardRefusal::BadDate, "Pogresen datum na dokumentot: 31-13-2024"},
      {{"5", "x", "31-05-2024", "1..2", "0"}, 4, CardRefusal::BadAmount, "Pogresen iznos vo poleto \"osnovica\" !!!"},
      {{"50", "x", "31-05-2024", "0", "-"}, 4, CardRefusal::BadAmount, "Pogresen iznos vo poleto \"otpis\" !!!"},
      {{"5", "x", "31-05-2024", "1", "0"}, 1, CardRefusal::Rights, kMsgNoRightAdd},
  };
  for (const Case& c : cases) {
    const ResultOf<qint64> r = saveMovement(bazaFirma(), rightsAt(c.level), 1, c.b, kWork, std::nullopt);
    EXPECT_TRUE(r.refusedBecause(c.why)) << c.b.kind.toStdString() << c.b.datum.toStdString();
    EXPECT_EQ(r.message(), c.message);
  }
  EXPECT_TRUE(saveMovement(bazaFirma(), rightsAt(2), 9, MovementBoxes{"5", "x", "31-05-2024", "1", "0"}, kWork,
                           std::nullopt)
                  .refusedBecause(CardRefusal::NoAsset));
  const qint64 purchase = readCard(bazaFirma(), 1).value.rows.at(0).id;
  EXPECT_TRUE(deleteMovement(bazaFirma(), rightsAt(3), purchase).refusedBecause(CardRefusal::Rights));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dAmort"), QStringList{"1"});
}

TEST_F(CardTest, ThePrintNamesTheAssetAndItsPartners) {
  const CardAsset a = *readCardAsset(bazaFirma(), 1).value;
  EXPECT_EQ(a.statusName, "aktivno");
  EXPECT_EQ(a.producer, "Proizvoditel AD");
  EXPECT_EQ(a.insurer, "Osiguritel AD");
  EXPECT_EQ(a.procent, 20);
  const report::Launch l = cardLaunch(a);
  EXPECT_EQ(l.templateFile, kCardTemplate);
  EXPECT_EQ(l.sortFields[0], "+{dAmort.amoMesec}");
  EXPECT_EQ(l.sortFields[1], "+{dAmort.amoVidPromena}");
  EXPECT_EQ(l.formula, "{dOsnSr.osnKluc} = {Naslov.Broj1}");
  ASSERT_TRUE(l.naslov);
  EXPECT_EQ(l.naslov->at(1).value.toString(), "Proizvoditel AD");
  EXPECT_EQ(l.naslov->at(3).value.toString(), "Osiguritel AD");
}

class ToolsTest : public CardTest {};

TEST_F(ToolsTest, DeletionBeforeAYearKeepsLockedMonthsAndAssetsWithMovements) {
  // Asset 1 bought 2024; asset 2 bought 2022 with movements of 2022 and 2023;
  // asset 3 bought 2021 without movements.
  sql("INSERT INTO dOsnSr (osnKluc, osnNaziv, osnDatumNabavka) VALUES (2, 'Star', '2022-02-01')");
  sql("INSERT INTO dOsnSr (osnKluc, osnNaziv, osnDatumNabavka) VALUES (3, 'Postar', '2021-02-01')");
  sql("INSERT INTO dOsnSr (osnKluc, osnNaziv) VALUES (4, 'Bez datum')");
  sql("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoIznos) VALUES (2, '2022-02-01', 1, 10)");
  sql("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoIznos) VALUES (2, '2023-05-31', 41, 1)");
  sql("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoIznos) VALUES (2, '2024-01-31', 41, 1)");
  sql("INSERT INTO dAmort (amoSifra, amoVidPromena, amoIznos) VALUES (2, 41, 1)");
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2023, 5)");

  EXPECT_FALSE(deleteBefore(bazaFirma(), rightsAt(3), "2024", true, true).isOk());
  EXPECT_EQ(deleteBefore(bazaFirma(), rightsAt(4), "20x4", true, true).focus(), "txtGodina");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dAmort"), QStringList{"5"});

  const ResultOf<DeletionCounts> r = deleteBefore(bazaFirma(), rightsAt(4), "2024", true, true);
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(r.value.movements, 1);
  EXPECT_EQ(r.value.lockedMovements, 1);
  EXPECT_EQ(r.value.assets, 1);
  EXPECT_EQ(r.value.keptAssets, 1);
  EXPECT_EQ(rows("SELECT osnKluc FROM dOsnSr ORDER BY osnKluc"), (QStringList{"1", "2", "4"}));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dAmort WHERE amoSifra = 2"), QStringList{"3"});
  // Some kept: the report says how much went and what stayed, never "zavrsi".
  EXPECT_EQ(deletionReport(r.value),
            "Izbrisani promeni i osnovni sredstva: 2 od 4\n\nNe se izbrisani:\n"
            "1 promeni vo meseci zabraneti za knizenje.\n1 osnovni sredstva koi imaat promeni.");
  EXPECT_EQ(deletionReport({.movements = 3}), kMsgDeletionDone);
  EXPECT_FALSE(deletionReport({}).contains(kMsgDeletionDone));
  // Nothing ticked: nothing goes.
  EXPECT_EQ(deleteBefore(bazaFirma(), rightsAt(4), "2030", false, false).value.movements, 0);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dAmort"), QStringList{"4"});
}

TEST_F(ToolsTest, AlignmentCopiesTheAssetsAccountOntoItsMovements) {
  add("41", "31-01-2024", "0", "100");
  sql("INSERT INTO dAmort (amoSifra, amoVidPromena, amoIznos) VALUES (1, 41, 1)");  // no account
  sql("INSERT INTO dAmort (amoSifra, amoVidPromena, amoKonto, amoIznos) VALUES (9, 41, '02', 1)");  // no asset
  sql("UPDATE dOsnSr SET osnKonto = '020' WHERE osnKluc = 1");
  EXPECT_FALSE(alignAccounts(bazaFirma(), rightsAt(3)).isOk());
  const ResultOf<Alignment> r = alignAccounts(bazaFirma(), rightsAt(4));
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(r.value.changed, 2);
  EXPECT_EQ(r.value.lastAsset, std::optional<qint64>(1));
  EXPECT_EQ(rows("SELECT COALESCE(amoKonto, '-') FROM dAmort ORDER BY amoId"), (QStringList{"020", "020", "-", "02"}));
  const ResultOf<Alignment> again = alignAccounts(bazaFirma(), rightsAt(4));
  EXPECT_EQ(again.value.changed, 0);
  EXPECT_FALSE(again.value.lastAsset);
}

}  // namespace card_tools_test
