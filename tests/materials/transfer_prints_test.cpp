// The prints of the transfers: the parameter row each writes and the rows
// each selects, on both sides of a warehouse transfer, a shop transfer, and
// from the review.
#include <gtest/gtest.h>

#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "materials/core/transfer.h"
#include "materials/core/transfer_prints.h"
#include "materials_fixture.h"

namespace {

using namespace dx;
using namespace dx::materials;

const QDate kNoteDate(2013, 3, 10);

class TransferPrintsTest : public materials_test::MaterialsTest {
 protected:
  void SetUp() override {
    MaterialsTest::SetUp();
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (3, 'Gotovi proizvodi'), (10, 'Prodavnica')");
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozTrebuvanja")] = 4;
    int n = 0;
    for (int store : {1, 3})
      for (const char* art : {"A1", "B2", "C3"}) {
        auto l = line(1, "R" + QString::number(++n), 1, art, 100, 10, QDate(2013, 3, 1));
        l.matMagacin = store;
        put(l);
      }
    // A warehouse transfer 1 -> 3 of two articles, a shop transfer 3 -> 10
    // of three.
    for (const char* art : {"A1", "B2"}) save(kWarehouseTransfer, 1, 3, "10001/26", art);
    for (const char* art : {"A1", "B2", "C3"}) save(kShopTransfer, 3, 10, "30001/26", art);
  }
  static void save(const TransferKinds& k, int from, int to, const QString& broj, const QString& art) {
    TransferLine t;
    t.kinds = &k;
    t.giving = from;
    t.receiving = to;
    t.broj = broj;
    t.datum = kNoteDate;
    t.artikal = art;
    t.kolicina = 2;
    t.prodazna = Money::fromDouble(25);
    ASSERT_TRUE(saveTransferLine(bazaFirma(), rights(), t, false, QDate(2026, 1, 5), {}).isOk());
  }
  // Prints and gives the rows' first column (the line numbers) and the
  // parameter columns asked for.
  std::vector<QString> print(const report::Launch& l, const QStringList& columns, size_t* rowCount) {
    EXPECT_TRUE(report::showReport(l)) << msgs.lastText().toStdString();
    EXPECT_FALSE(runs.empty());
    *rowCount = runs.empty() ? 0 : runs.back().rows().size();
    std::vector<QString> out;
    for (const QString& c : columns)
      out.push_back(dx::scalar(bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(c)).toString());
    return out;
  }
  std::vector<report::ReportRun> runs;
  const QStringList kBroj{"Broj1", "Broj2", "Broj3", "Broj4", "Broj5", "Broj6"};
};

std::vector<QString> noteTexts(std::initializer_list<const char*> v) { return {v.begin(), v.end()}; }

TEST_F(TransferPrintsTest, EachPrintWritesItsParametersAndSelectsItsSide) {
  const NoteStores wh{1, 3};
  const NoteStores shop{3, 10};
  ReviewPrint rv;
  rv.from = QDate(2013, 1, 1);
  rv.to = QDate(2013, 12, 31);
  rv.broj = "10001/26";
  // What the review's labels show; the prints read the names again.
  rv.storeName = "Gotovi proizvodi";
  rv.kindName = "Label";
  rv.rowDobavuvac = "Gotovi proizvodi";
  ReviewPrint rv45 = rv;
  rv45.store = 1;
  rv45.kind = 45;
  rv45.rowPartner = 3;
  rv45.rowPaketi = 5;
  ReviewPrint rv5 = rv;
  rv5.store = 3;
  rv5.kind = 5;
  rv5.rowPartner = 1;
  rv5.rowPaketi = 45;
  struct Case {
    const char* name;
    report::Launch launch;
    std::vector<QString> broj;  // Broj1 to Broj6
    size_t rows;
  } cases[] = {
      {"izlez", warehouseNoteLaunch(NoteSide::Issue, wh, "10001/26"), noteTexts({"1", "45", "3", "5", "5", "3"}), 2},
      {"priem", warehouseNoteLaunch(NoteSide::Receipt, wh, "10001/26"), noteTexts({"1", "45", "3", "5", "45", "1"}), 2},
      {"review 1/45", reviewNoteLaunch(rv45), noteTexts({"1", "45", "3", "5", "45", "1"}), 2},
      {"review 3/5", reviewNoteLaunch(rv5), noteTexts({"1", "45", "3", "5", "5", "3"}), 2},
      {"shop note", shopNoteLaunch(kShopTransfer, shop, "30001/26"), noteTexts({"3", "55", "10", "15", "55", "3"}), 3},
  };
  for (Case& c : cases) {
    size_t n = 0;
    const auto got = print(c.launch, kBroj, &n);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(QString::number(got[i].toDouble()), c.broj[i]) << c.name << " Broj" << i + 1;
    EXPECT_EQ(n, c.rows) << c.name;
    EXPECT_EQ(dx::scalar(bazaNaslov(), "SELECT Tekst7 FROM Naslov").toString(),
              QString(c.launch.formula.contains("Broj3") && c.rows == 3 ? "30001/26" : "10001/26"))
        << c.name;
  }

  // The names come from the stores' codes: the receiving store (Tekst2) and
  // the giving one (Tekst3) of every note, whichever side or review prints
  // it; a store without a row prints no name.
  sql("INSERT INTO dDokum (dokKluc, dokOpis) VALUES (45, 'Prenos')");
  struct Names {
    const char* name;
    report::Launch launch;
    std::vector<QString> tekst;  // Tekst2, Tekst3
  } names[] = {
      {"izlez 1 -> 3", warehouseNoteLaunch(NoteSide::Issue, wh, "10001/26"), noteTexts({"Gotovi proizvodi", "Magacin 1"})},
      {"izlez 1 -> 2", warehouseNoteLaunch(NoteSide::Issue, {1, 2}, "10001/26"), noteTexts({"Magacin 2", "Magacin 1"})},
      {"priem 1 -> 2", warehouseNoteLaunch(NoteSide::Receipt, {1, 2}, "10001/26"), noteTexts({"Magacin 2", "Magacin 1"})},
      {"shop note", shopNoteLaunch(kShopTransfer, shop, "30001/26"), noteTexts({"Prodavnica", "Gotovi proizvodi"})},
      {"review 1/45", reviewNoteLaunch(rv45), noteTexts({"Gotovi proizvodi", "Magacin 1"})},
      {"review 3/5", reviewNoteLaunch(rv5), noteTexts({"Gotovi proizvodi", "Magacin 1"})},
      {"no such store", warehouseNoteLaunch(NoteSide::Issue, {1, 7}, "10001/26"), noteTexts({"", "Magacin 1"})},
  };
  size_t n = 0;
  for (Names& c : names) EXPECT_EQ(print(c.launch, {"Tekst2", "Tekst3"}, &n), c.tekst) << c.name;

  // The list keeps the note's Broj3 to Broj6 and Tekst7 as they were.
  rv45.broj = "10001/26";
  print(reviewNoteLaunch(rv45), kBroj, &n);
  const auto list = print(reviewListLaunch(rv45), {"Broj1", "Broj2", "Broj3", "Tekst1", "Tekst2", "Tekst3", "Tekst7"}, &n);
  EXPECT_EQ(list, noteTexts({"1", "45", "3", "Magacin 1", "Prenos", "Gotovi proizvodi", "10001/26"}));
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(runs.back().sortFields[0], "+{Dmater.matBrojDok}");
}

TEST_F(TransferPrintsTest, ThePltFormTakesTheCompanysParticularsWhenThereAreAny) {
  const NoteStores shop{3, 10};
  size_t n = 0;
  const QStringList cols{"Broj1", "Broj2", "Tekst3", "Tekst4", "Tekst5", "Tekst6"};
  auto got = print(shopPltLaunch(kShopTransfer, shop, "30001/26",
                                 CompanyParticulars{"4030993123456", "Partizanska 1", "Skopje", "Firma DOO"}),
                   cols, &n);
  EXPECT_EQ(QString::number(got[0].toDouble()), "10");
  EXPECT_EQ(QString::number(got[1].toDouble()), "15");
  EXPECT_EQ(std::vector<QString>(got.begin() + 2, got.end()),
            noteTexts({"4030993123456", "Partizanska 1", "Skopje", "Firma DOO"}));
  EXPECT_EQ(n, 3u);
  // Without them the four columns stay as the last report left them.
  got = print(shopPltLaunch(kShopTransfer, shop, "30001/26", std::nullopt), cols, &n);
  EXPECT_EQ(got[5], "Firma DOO");
}

}  // namespace
