// The asset register's record: the fourteen checks in order, the fillers,
// the save of several identical assets with their purchase movements and
// its rollback, the refusals (a taken code, codes running out, a bad value,
// rights), the next code after deletes, and the delete of an asset with
// movements.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "assets/core/assets.h"
#include "assets/core/codelists.h"
#include "common/core/session.h"
#include "testenv.h"

namespace assets_test {

using namespace dx;
using namespace dx::assets;

const QDate kWork(2024, 3, 15);

RightsRow rightsAt(int level) {
  RightsRow r;
  r.open = r.hasRow = true;
  r.levels[rightsFieldIndex(kRightsField)] = level;
  return r;
}

AssetBoxes filled() {
  AssetBoxes b = newAssetBoxes(kWork, 1);
  b.ime = "Kompjuter";
  b.nomen = "01.2";
  b.procent = "20";
  b.profCentar = "10";
  return b;
}

TEST(AssetChecks, EachCheckInOrderWithItsMessageTitleAndBox) {
  struct Case {
    int number;
    std::function<void(AssetBoxes&)> spoil;
    const char* message;
    const char* focus;
  };
  const Case cases[] = {
      {1, [](AssetBoxes& b) { b.kluc = ""; }, "Molam vnesete SIFRA na osnovnoto sredstvo", "txtKluc"},
      {2, [](AssetBoxes& b) { b.ime = ""; }, "Molam vnesete NAZIV ", "txtIme"},
      {3, [](AssetBoxes& b) { b.status = ""; }, "Molam vnesete STATUS", "txtStatus"},
      {4, [](AssetBoxes& b) { b.datumStatus = ""; }, "Molam vnesete DATUM od koga va`i STATUSOT", "txtDatumStatus"},
      {5, [](AssetBoxes& b) { b.konto = ""; }, "Molam vnesete KONTO", "txtKonto"},
      {5, [](AssetBoxes& b) { b.kontoOtpis = ""; }, "Molam vnesete KONTO  ZA  OTPIS", "txtKonto"},
      {6, [](AssetBoxes& b) { b.nomen = ""; }, "Molam vnesete NOMENLKATURA", "txtNomen"},
      {7, [](AssetBoxes& b) { b.datumNabavka = ""; }, "Molam vnesete DATUM  NA  NABAVKA", "txtDatumNabavka"},
      {7, [](AssetBoxes& b) { b.datumNabavka = "32-01-2024"; }, "Pogresen datum na nabavka: 32-01-2024",
       "txtDatumNabavka"},
      {8, [](AssetBoxes& b) { b.datumAktiviranje = ""; }, "Molam vnesete DATUM  NA  AKTIVIRANJE",
       "txtDatumAktiviranje"},
      {8, [](AssetBoxes& b) { b.datumAktiviranje = "x"; }, "Pogresen datum aktiviranje: x", "txtDatumAktiviranje"},
      {9, [](AssetBoxes& b) { b.delEdinica = "0"; }, "Molam vnesete DELOVNA EDINICA", "txtDelEdinica"},
      {10, [](AssetBoxes& b) { b.profCentar = ""; }, "Molam vnesete PROFITEN  CENTAR", "txtProfCentar"},
      {11, [](AssetBoxes& b) { b.sifDob = ""; }, "Molam vnesete DOBAVUVAC", "txtSifDob"},
      {12, [](AssetBoxes& b) { b.sifProizv = "0"; }, "Molam vnesete PROIZVODITEL", "txtSifProizv"},
      {13, [](AssetBoxes& b) { b.vidOsiguruvanje = ""; }, "Molam vnesete VID  OSIGURUVANjE", "txtVidOsiguruvanje"},
      {14, [](AssetBoxes& b) { b.vidOsiguruvanje = "2", b.sifOsigur = "0"; }, "Molam vnesete OSIGURITEL",
       "txtSifOsigur"},
  };
  EXPECT_TRUE(checkAsset(filled()).empty());
  for (const Case& c : cases) {
    AssetBoxes b = filled();
    c.spoil(b);
    const std::vector<AssetCheck> failed = checkAsset(b);
    ASSERT_EQ(failed.size(), 1u) << c.message;
    EXPECT_EQ(failed[0].number, c.number);
    EXPECT_EQ(failed[0].message, c.message);
    EXPECT_EQ(failed[0].focus, c.focus);
  }
  // Every check runs: the last failing one decides the focus.
  AssetBoxes b = filled();
  b.ime = "";
  b.sifProizv = "0";
  b.status = "";
  const std::vector<AssetCheck> failed = checkAsset(b);
  ASSERT_EQ(failed.size(), 3u);
  EXPECT_EQ(failed[0].number, 2);
  EXPECT_EQ(failed[1].number, 3);
  EXPECT_EQ(failed.back().focus, "txtSifProizv");
  EXPECT_EQ(failed[1].title, "NEPRAVILEN STATUS !!!");
  // Kind 1 needs no insurer; one blank is a profit centre.
  b = filled();
  b.vidOsiguruvanje = "1";
  b.sifOsigur = "0";
  b.profCentar = " ";
  EXPECT_TRUE(checkAsset(b).empty());
}

TEST(AssetChecks, OnlyTheFirstEmptyOptionalBoxGetsItsFiller) {
  AssetBoxes b = filled();
  b.markaTip = "";
  b.fabrickiBroj = "SN-7";
  b.iznos = "";
  fillFirstEmpty(b, kWork);
  EXPECT_EQ(b.markaTip, "  ");
  EXPECT_EQ(b.iznos, "");
  fillFirstEmpty(b, kWork);
  EXPECT_EQ(b.iznos, "0");
  EXPECT_EQ(proposedInventoryNumber("01.2", "15"), "01.2-15");
}

class AssetSaveTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2024, "os"));
  }
  QStringList rows(const QString& sql) { return dxtest::rows(bazaFirma(), sql); }
};

TEST_F(AssetSaveTest, SavesIdenticalAssetsWithConsecutiveCodesAndTheirPurchases) {
  AssetBoxes b = filled();
  b.kluc = "17";
  b.komada = "3";
  b.fakturna = "500";
  b.inventBroj = "INV-1";
  b.konto = "020  ";
  b.datumStatus = "15-03-2024";
  const ResultOf<qint64> last = saveAssets(bazaFirma(), rightsAt(2), b, std::nullopt);
  ASSERT_TRUE(last.isOk()) << last.message().toStdString() << last.errorText().toStdString();
  EXPECT_EQ(last.value, 19);
  EXPECT_EQ(rows("SELECT osnKluc, osnInventBroj, osnKonto, osnNaziv FROM dOsnSr ORDER BY osnKluc"),
            (QStringList{"17|INV-1|020|Kompjuter", "18|01.2-18|020|Kompjuter", "19|01.2-19|020|Kompjuter"}));
  EXPECT_EQ(rows("SELECT amoSifra, amoMesec, amoVidPromena, amoDatumPresmetka, amoKonto, amoNomen, amoProcentAmort, "
                 "amoOpis, amoIznos FROM dAmort ORDER BY amoSifra"),
            (QStringList{"17|2024-03-15|1|2024-03-15|020|01.2|20|Fakturna Vrednost|5000000",
                         "18|2024-03-15|1|2024-03-15|020|01.2|20|Fakturna Vrednost|5000000",
                         "19|2024-03-15|1|2024-03-15|020|01.2|20|Fakturna Vrednost|5000000"}));

  // One asset without an amount: no purchase.
  b = filled();
  b.kluc = "20";
  b.komada = "1";
  b.fakturna = "0";
  ASSERT_TRUE(saveAssets(bazaFirma(), rightsAt(2), b, std::nullopt).isOk());
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dOsnSr"), QStringList{"4"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dAmort WHERE amoSifra = 20"), QStringList{"0"});

  // A change rewrites the asset and writes no movement, whatever the amount.
  std::optional<AssetBoxes> shown = readAsset(bazaFirma(), 18).value;
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->datumStatus, "15-03-2024");
  shown->ime = "Pecatar";
  shown->fakturna = "900";
  shown->kluc = "99";
  ASSERT_TRUE(saveAssets(bazaFirma(), rightsAt(3), *shown, 18).isOk());
  EXPECT_EQ(rows("SELECT osnNaziv FROM dOsnSr WHERE osnKluc = 18"), QStringList{"Pecatar"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dAmort"), QStringList{"3"});
}

TEST_F(AssetSaveTest, RefusalsWriteNothing) {
  AssetBoxes b = filled();
  b.kluc = "5";
  ASSERT_TRUE(saveAssets(bazaFirma(), rightsAt(2), b, std::nullopt).isOk());

  struct Case {
    std::function<void(AssetBoxes&)> spoil;
    int level;
    AssetRefusal why;
    const char* focus;
  };
  const Case cases[] = {
      {[](AssetBoxes& b) { b.kluc = "4", b.komada = "2"; }, 2, AssetRefusal::CodeTaken, "txtKluc"},
      {[](AssetBoxes& b) { b.kluc = "999998", b.komada = "3"; }, 2, AssetRefusal::CodesRunOut, "txtKomada"},
      {[](AssetBoxes& b) { b.kluc = "6", b.fakturna = "12a"; }, 2, AssetRefusal::BadValue, "txtFakturna"},
      {[](AssetBoxes& b) { b.kluc = "6", b.komada = "-1"; }, 2, AssetRefusal::BadValue, "txtKomada"},
      // A count of nought, typed or left empty, writes no asset.
      {[](AssetBoxes& b) { b.kluc = "6", b.komada = "0"; }, 2, AssetRefusal::BadValue, "txtKomada"},
      {[](AssetBoxes& b) { b.kluc = "6", b.komada = ""; }, 2, AssetRefusal::BadValue, "txtKomada"},
      {[](AssetBoxes& b) { b.kluc = "6", b.datumStatus = "31-02-2024"; }, 2, AssetRefusal::BadValue,
       "txtDatumStatus"},
      {[](AssetBoxes& b) { b.kluc = "6", b.sifDob = "x"; }, 2, AssetRefusal::BadValue, "txtSifDob"},
      {[](AssetBoxes& b) { b.kluc = "1000000"; }, 2, AssetRefusal::BadValue, "txtKluc"},
      {[](AssetBoxes& b) { b.kluc = "6"; }, 1, AssetRefusal::Rights, ""},
  };
  for (const Case& c : cases) {
    AssetBoxes x = filled();
    x.fakturna = "100";
    c.spoil(x);
    const ResultOf<qint64> r = saveAssets(bazaFirma(), rightsAt(c.level), x, std::nullopt);
    EXPECT_TRUE(r.refusedBecause(c.why)) << x.kluc.toStdString() << " " << r.message().toStdString();
    EXPECT_EQ(r.focus(), c.focus);
  }
  EXPECT_EQ(saveAssets(bazaFirma(), rightsAt(2), [] {
              AssetBoxes x = filled();
              x.kluc = "5";
              return x;
            }(), std::nullopt).message(),
            kMsgCodeTaken);
  EXPECT_EQ(rows("SELECT osnKluc FROM dOsnSr"), QStringList{"5"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dAmort"), QStringList{"0"});
  // A change needs the change level.
  std::optional<AssetBoxes> shown = readAsset(bazaFirma(), 5).value;
  shown->ime = "Drugo";
  EXPECT_TRUE(saveAssets(bazaFirma(), rightsAt(2), *shown, 5).refusedBecause(AssetRefusal::Rights));
}

TEST_F(AssetSaveTest, AFailureInTheMiddleLeavesNothing) {
  dxtest::refuseWrites(bazaFirma(), "ne_osn", "INSERT", "dAmort", "NEW.amoSifra = 3", "odbieno");
  AssetBoxes b = filled();
  b.kluc = "1";
  b.komada = "4";
  b.fakturna = "250.50";
  const ResultOf<qint64> r = saveAssets(bazaFirma(), rightsAt(2), b, std::nullopt);
  EXPECT_TRUE(r.isDbError());
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dOsnSr"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dAmort"), QStringList{"0"});
  dxtest::allowWrites(bazaFirma(), "ne_osn", "dAmort");
  ASSERT_TRUE(saveAssets(bazaFirma(), rightsAt(2), b, std::nullopt).isOk());
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dAmort WHERE amoIznos = 2505000"), QStringList{"4"});
}

TEST_F(AssetSaveTest, TheNextCodePassesDeletedAssetsMovementsAndADeleteKeepsOrTakesThem) {
  EXPECT_EQ(nextAssetCode(bazaFirma()).value, 1);
  AssetBoxes b = filled();
  b.kluc = "1";
  b.komada = "3";
  b.fakturna = "10";
  ASSERT_TRUE(saveAssets(bazaFirma(), rightsAt(2), b, std::nullopt).isOk());
  EXPECT_EQ(nextAssetCode(bazaFirma()).value, 4);

  // Asset 3 has its purchase: refused without the question's yes, and below
  // the delete level.
  EXPECT_TRUE(deleteAsset(bazaFirma(), rightsAt(4), 3, false).refusedBecause(AssetRefusal::HasMovements));
  EXPECT_TRUE(deleteAsset(bazaFirma(), rightsAt(3), 3, true).refusedBecause(AssetRefusal::Rights));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dOsnSr WHERE osnKluc = 3"), QStringList{"1"});
  ASSERT_TRUE(deleteAsset(bazaFirma(), rightsAt(4), 3, true).isOk());
  EXPECT_EQ(rows("SELECT COUNT(*) FROM dAmort WHERE amoSifra = 3"), QStringList{"0"});
  EXPECT_EQ(nextAssetCode(bazaFirma()).value, 3);

  // Movements left under a code with no asset (a copy from elsewhere): the
  // next code passes them and a save of that code is refused.
  QSqlQuery q(bazaFirma());
  ASSERT_TRUE(q.exec("INSERT INTO dAmort (amoSifra, amoVidPromena, amoIznos) VALUES (8, 41, 1)"));
  EXPECT_EQ(nextAssetCode(bazaFirma()).value, 9);
  b = filled();
  b.kluc = "8";
  EXPECT_TRUE(saveAssets(bazaFirma(), rightsAt(2), b, std::nullopt).refusedBecause(AssetRefusal::CodeTaken));

  // Paging over the codes.
  EXPECT_EQ(stepFrom(bazaFirma(), std::nullopt, Step::First).value, 1);
  EXPECT_EQ(stepFrom(bazaFirma(), 1, Step::Next).value, 2);
  EXPECT_FALSE(stepFrom(bazaFirma(), 2, Step::Next).value.has_value());
  EXPECT_EQ(stepFrom(bazaFirma(), 2, Step::Previous).value, 1);
}

}  // namespace assets_test
