// Block cutting: the block's cost walk, the questions per piece and the
// piece cost, the two kinds of rows, numbering, the posted guard, the save
// of a cut block, the delete of a block with its pieces and the review's
// delete of both halves.
#include <gtest/gtest.h>

#include "production/core/cutting.h"
#include "requisition_fixture.h"

namespace {

using namespace dx::production;
using dx::Money;

const QDate kCutDate(2013, 3, 10);
const QDate kCutToday(2013, 5, 4);

class CuttingCoreTest : public production_test::RequisitionTest {
 protected:
  void SetUp() override {
    RequisitionTest::SetUp();
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa) VALUES "
        "('B1', 'Blok', 'Blok', 'm3', 20, 1), ('P1', 'Parce eden', 'P1', 'kom', 31, 1), "
        "('P2', 'Parce dva', 'P2', 'kom', 32, 1), ('P3', 'Parce tri', 'P3', 'kom', 33, 1)");
    setCuttingLevel(4);
  }
  static void setCuttingLevel(int level) {
    dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozGotProizvodi")] = level;
  }
  static CuttingRules rules() { return {dx::firma().DozvoliKorisnik, kCutToday}; }
  // Answers the questions in turn; records each title and proposal.
  struct Answers {
    std::vector<std::optional<QString>> given;
    std::vector<QString> titles, proposed;
    AskPiece ask() {
      return [this](const QString& prompt, const QString& title, const QString& init) -> std::optional<QString> {
        EXPECT_EQ(prompt, "Vnesete kolku e TOCNO dobien Gotov Proizvod: ");
        titles.push_back(title);
        proposed.push_back(init);
        const std::size_t i = titles.size() - 1;
        return i < given.size() ? given[i] : std::optional<QString>(init);
      };
    }
  };
  static std::vector<BillPiece> bill(std::initializer_list<std::pair<const char*, double>> rows) {
    std::vector<BillPiece> b;
    int g = 31;
    for (const auto& [code, q] : rows) b.push_back({code, q, QString("Parce ") + code, g++});
    return b;
  }
  static CutInput input(double kolicina, double stock = 10, double cena = 100, int variant = 11) {
    return {"B1", 2, kolicina, variant, {stock, Money::fromDouble(cena)}};
  }
  static CutLine line(const QString& broj, double kolicina = 1, double cena = 1000) {
    CutLine l;
    l.broj = broj;
    l.datum = kCutDate;
    l.block = "B1";
    l.edm = "m3";
    l.kolicina = kolicina;
    l.grupa = 20;
    l.cena = Money::fromDouble(cena);
    l.tarifa = 1;
    l.procent = 18;
    l.variant = 11;
    return l;
  }
  static CutPieces pieces(std::initializer_list<std::pair<const char*, double>> got) {
    CutPieces c;
    int slot = 0;
    Money total;
    for (const auto& [code, q] : got) {
      c.pieces.push_back({code, q, 30 + slot + 1, slot + 1});
      total += Money::fromDouble(q);
      ++slot;
    }
    c.total = total.toDouble();
    return c;
  }
  static void blockStock(double kol, double cena = 1000) { stockRow(2, 1, "U1", 1, "B1", kol, cena, QDate(2013, 3, 1)); }
  static qint64 cutRows(const QString& broj) {
    return countOf("dMater", "matBrojDok = ? AND matVidDok IN (8, 48)", {broj});
  }
};

// ---- the block's cost walk ------------------------------------------------------------------

TEST_F(CuttingCoreTest, CostWalkFollowsTheCuttingKindTableDayOrderAndFallbacks) {
  struct Row {
    int vid;
    double kol, cena, zav, rabat;
    QDate datum;
  };
  struct Case {
    const char* what;
    std::vector<Row> rows;
    double stock;
    double cena;
  };
  const QDate d1(2013, 3, 1), d2(2013, 3, 10), after(2013, 3, 11);
  const std::vector<Case> cases = {
      {"kind 1: price and costs, no customs", {{1, 10, 100, 5, 7, d1}}, 10, 105},
      {"kind 2: price, costs and customs", {{2, 10, 100, 5, 7, d1}}, 10, 112},
      {"kind 3..39: price alone in the value", {{5, 10, 100, 5, 7, d1}, {1, 10, 200, 0, 0, d1}}, 20, 150},
      {"issues at their own price", {{1, 10, 100, 0, 0, d1}, {44, 4, 40, 0, 0, d1}}, 6, 140},
      {"kinds from 80 change nothing", {{1, 10, 100, 0, 0, d1}, {81, 50, 999, 0, 0, d1}}, 10, 100},
      {"rows on the date count, later ones not", {{1, 10, 100, 0, 0, d2}, {1, 10, 300, 0, 0, after}}, 10, 100},
      // Everything issued: no average, the last input price with its costs;
      // on one day the rows go by kind, whatever was stored first.
      {"no stock: last input price by day and kind", {{5, 2, 80, 6, 0, d1}, {1, 4, 100, 0, 0, d1}, {48, 6, 90, 0, 0, d2}}, 0, 86},
      {"value not above 0: last input price", {{1, 2, 10, 0, 0, d1}, {48, 1, 50, 0, 0, d2}}, 1, 10},
      {"never received: price 0", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sql("DELETE FROM dMater");
    int n = 0;
    for (const Row& r : c.rows) stockRow(2, r.vid, "D" + QString::number(++n), 1, "B1", r.kol, r.cena, r.datum, r.zav, r.rabat);
    const dx::ResultOf<CuttingCost> got = cuttingCost(db(), 2, "B1", kCutDate);
    ASSERT_TRUE(got.isOk());
    EXPECT_DOUBLE_EQ(got.value.stock, c.stock);
    EXPECT_EQ(got.value.cena, Money::fromDouble(c.cena));
  }
  // Another store's rows never count.
  sql("DELETE FROM dMater");
  stockRow(1, 1, "X", 1, "B1", 10, 100);
  EXPECT_DOUBLE_EQ(cuttingCost(db(), 2, "B1", kCutDate).value.stock, 0);
}

// ---- the cutting ------------------------------------------------------------------------------------

TEST_F(CuttingCoreTest, CuttingAsksEveryPieceAndSpreadsTheBlockAmount) {
  Answers a;
  a.given = {QString("3"), QString("3"), QString("0")};
  const dx::ResultOf<CutPieces> cut = cutBlock(input(2), bill({{"P1", 1.5}, {"P2", 1.25}, {"P3", 0.5}}), a.ask());
  ASSERT_TRUE(cut.isOk()) << cut.message().toStdString();
  EXPECT_EQ(a.titles, (std::vector<QString>{"Gotov Proizvod: P1 - Parce P1", "Gotov Proizvod: P2 - Parce P2",
                                            "Gotov Proizvod: P3 - Parce P3"}));
  EXPECT_EQ(a.proposed, (std::vector<QString>{"3", "2.5", "1"}));
  ASSERT_EQ(cut.value.pieces.size(), 3u);
  EXPECT_DOUBLE_EQ(cut.value.total, 6);
  EXPECT_EQ(cut.value.pieces[2].slot, 3);
  EXPECT_EQ(cut.value.pieces[1].group, 32);

  // 1000.00 over 3 + 3 + 4 and over 3 + 3 + 0; halves to the even.
  EXPECT_EQ(pieceUnitCost(Money::fromDouble(1000), 10), Money::fromDouble(100));
  EXPECT_EQ(pieceUnitCost(Money::fromDouble(1000), 6), Money::fromDouble(166.6667));
  EXPECT_EQ(pieceUnitCost(Money::fromDouble(0.0001), 2), Money::fromDouble(0));
  EXPECT_EQ(pieceUnitCost(Money::fromDouble(0.0003), 2), Money::fromDouble(0.0002));
  EXPECT_FALSE(pieceUnitCost(Money::fromDouble(1000), 0).has_value());
  EXPECT_EQ(blockAmount(3, Money::fromDouble(333.3335)), Money::fromDouble(1000.00));
}

TEST_F(CuttingCoreTest, CuttingIsRefusedOnBadVariantStockAnswersPriceAndTooManyPieces) {
  struct Case {
    const char* what;
    CutInput in;
    int billLines;
    std::vector<std::optional<QString>> answers;
    QString message;
    int questions;
  };
  const std::vector<Case> cases = {
      {"variant 10", input(1, 10, 100, 10), 2, {}, "Molam vnesete normativ > 10", 0},
      {"one more than the stock", input(3.5, 3), 2, {},
       "Od Blokot: B1\nna zaliha vo magacin: 2\n imate samo: 3 ,a potrebni se: 3.5", 0},
      {"a letter", input(1), 3, {QString("1"), QString("a")}, "Kolicinata za P2 ne e broj: \"a\"\nSecenjeto ne e zapisano.", 2},
      {"two points", input(1), 2, {QString("1.2.3")}, "Kolicinata za P1 ne e broj: \"1.2.3\"\nSecenjeto ne e zapisano.", 1},
      {"a lone minus", input(1), 2, {QString("-")}, "Kolicinata za P1 ne e broj: \"-\"\nSecenjeto ne e zapisano.", 1},
      {"cancelled", input(1), 2, {std::nullopt}, "Ne e vnesena kolicina za P1.\nSecenjeto ne e zapisano.", 1},
      {"negative", input(1), 2, {QString("-2")}, "Kolicinata za P1 ne smee da bide pomala od 0.\nSecenjeto ne e zapisano.", 1},
      {"price 0, after the first question", input(1, 10, 0), 3, {},
       "Greska pri presmetka na nabavnata cena\nMolam proverete gi priemite i sostojbata vo magacin do datum: 2", 1},
      {"201 bill lines", input(1), 201, {}, "Vo 1 normativ ne e dozvoleno poveke od 200 komponenti/surovini !!!", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BillPiece> b;
    for (int i = 0; i < c.billLines; ++i) b.push_back({"P" + QString::number(i + 1), 1, "x", 31});
    Answers a;
    a.given = c.answers;
    const dx::ResultOf<CutPieces> cut = cutBlock(c.in, b, a.ask());
    EXPECT_TRUE(cut.isRefused());
    EXPECT_EQ(cut.message(), c.message);
    EXPECT_EQ(static_cast<int>(a.titles.size()), c.questions);
  }
  // The stock itself passes; 200 lines pass; no bill gives the block alone.
  std::vector<BillPiece> b200;
  for (int i = 0; i < 200; ++i) b200.push_back({"P1", 1, "x", 31});
  Answers a;
  EXPECT_TRUE(cutBlock(input(3, 3), b200, a.ask()).isOk());
  EXPECT_EQ(a.titles.size(), 200u);
  const dx::ResultOf<CutPieces> none = cutBlock(input(1), {}, a.ask());
  ASSERT_TRUE(none.isOk());
  EXPECT_TRUE(none.value.noBill);
}

TEST_F(CuttingCoreTest, BillIsReadInLineOrderWithNamesAndGroups) {
  billRow("B1", 11, 2, "P2", 2);
  billRow("B1", 11, 1, "P1", 3);
  billRow("B1", 12, 1, "P3", 1);
  const dx::ResultOf<std::vector<BillPiece>> b = readCuttingBill(db(), "B1", 11);
  ASSERT_TRUE(b.isOk());
  ASSERT_EQ(b.value.size(), 2u);
  EXPECT_EQ(b.value[0].code, "P1");
  EXPECT_EQ(b.value[0].name, "Parce eden");
  EXPECT_EQ(b.value[0].group, 31);
  EXPECT_DOUBLE_EQ(b.value[1].kolicina, 2);
}

// ---- the rows ---------------------------------------------------------------------------------------

TEST_F(CuttingCoreTest, BlockAndPieceRowsCarryEveryColumn) {
  CutLine l = line("30007/13", 2, 500);
  const std::vector<dx::materials::MaterLine> rows = cuttingRows(l, pieces({{"P1", 3}, {"P2", 0}, {"P3", 4}}), 5, 20);
  ASSERT_EQ(rows.size(), 3u);  // the answer 0 writes no row
  const QVariantList block = dx::materials::materValues(rows[0]);
  const QVariantList piece = dx::materials::materValues(rows[2]);
  const QStringList cols = dx::materials::materColumns();
  const QVariant date = dx::value::dateToDb(kCutDate);
  const QVariant money0 = Money().toDb();
  // Column, the block's value, the piece's value.
  const std::vector<std::tuple<QString, QVariant, QVariant>> expected = {
      {"matMagacin", 2, 3}, {"matVidDok", 48, 8}, {"matBrojDok", "30007/13", "30007/13"}, {"matStavka", 5, 23},
      {"matDatum", date, date}, {"matDospeva", date, date}, {"matPartner", 2, 3}, {"matPatnik", 0, 0},
      {"matVidNalog", " ", " "}, {"matBrojNalog", 30007, 30007}, {"matOrgDatum", date, date},
      {"matOrgDokum", " ", " "}, {"matZabeleska", " ", " "}, {"matArtikal", "B1", "P3"}, {"matEdm", "m3", "m3"},
      {"matKolicina", 2.0, 4.0}, {"matPaketi", 48, 8}, {"matGrupa", 20, 33},
      {"matFaktCena", Money::fromDouble(500).toDb(), Money::fromDouble(142.8571).toDb()},
      {"matZavTros", money0, money0}, {"matProdazna", money0, money0},
      {"matDanok", Money::fromDouble(90).toDb(), Money::fromDouble(90).toDb()}, {"matTarifa", 1, 1},
      {"matProcent", 18.0, 18.0}, {"matRabatIzn", money0, money0}, {"matRabatProc", 11.0, 11.0},
      {"matRabatIzn1", money0, money0}, {"matRabatProc1", 0.0, 0.0}, {"matRabatIzn2", money0, money0},
      {"matRabatProc2", 0.0, 0.0}, {"matDeviza", "MKD", "MKD"}, {"matDevCena", money0, Money::fromDouble(5).toDb()},
      {"matDevKurs", 0.0, 0.0}, {"matProfCentar", " ", " "}};
  ASSERT_EQ(static_cast<int>(expected.size()), cols.size());
  for (const auto& [col, b, p] : expected) {
    SCOPED_TRACE(col.toStdString());
    const int i = cols.indexOf(col);
    ASSERT_GE(i, 0);
    EXPECT_EQ(block[i].toString(), b.toString());
    EXPECT_EQ(piece[i].toString(), p.toString());
  }
  EXPECT_EQ(rows[1].matStavka, 21);
  EXPECT_EQ(rows[1].matFaktCena, rows[2].matFaktCena);
  // A total of 0: no piece row, no division.
  EXPECT_EQ(cuttingRows(l, pieces({{"P1", 0}}), 1, 0).size(), 1u);
}

// ---- numbering and the posted guard ----------------------------------------------------------------

TEST_F(CuttingCoreTest, NumbersFollowTheStoreDigitTheCounterAndTheYear) {
  EXPECT_EQ(nextCuttingNumber("3", std::nullopt, QDate(2013, 1, 2)), "30001/13");
  EXPECT_EQ(nextCuttingNumber("3", 30012, QDate(2013, 1, 2)), "30013/13");
  EXPECT_EQ(nextCuttingNumber("13", 39999, QDate(2026, 1, 2)), "30000/26");
  EXPECT_EQ(nextCuttingNumber("5", 30012, QDate(2009, 1, 2)), "50013/09");

  EXPECT_EQ(proposeCuttingNumber(db(), 3, kCutToday).value, "30001/13");
  stockRow(3, 8, "30012/12", 1, "P1", 1, 1);
  stockRow(3, 1, "39999/13", 1, "P1", 1, 1);  // another kind
  EXPECT_EQ(proposeCuttingNumber(db(), 3, kCutToday).value, "30013/13");
  // Past 9999 the counter wraps; a number in use is passed over.
  stockRow(3, 8, "39999/13", 1, "P1", 1, 1);
  stockRow(3, 8, "30000/13", 1, "P1", 1, 1);
  stockRow(3, 8, "30001/13", 1, "P1", 1, 1);
  EXPECT_EQ(proposeCuttingNumber(db(), 3, kCutToday).value, "30002/13");
}

TEST_F(CuttingCoreTest, PostedByAProizJournalOfTheNumbersValue) {
  EXPECT_FALSE(isCuttingPosted(db(), "30013/13").value);
  journal("TREB", 30013);
  EXPECT_FALSE(isCuttingPosted(db(), "30013/13").value);
  journal("PROIZ", 30013);
  EXPECT_TRUE(isCuttingPosted(db(), "30013/13").value);
  EXPECT_FALSE(isCuttingPosted(db(), "30014/13").value);
}

// ---- the save ----------------------------------------------------------------------------------------

TEST_F(CuttingCoreTest, SaveWritesTheBlockWithItsPiecesAfterTheHighestStoredLines) {
  blockStock(10, 1000);
  // Lines stored before this opening.
  stockRow(2, 48, "30001/13", 4, "B1", 1, 1000, kCutDate);
  stockRow(3, 8, "30001/13", 9, "P1", 1, 1000, kCutDate);
  const dx::ResultOf<SavedCut> s =
      saveCutBlock(db(), rules(), line("30001/13", 1, 1000), pieces({{"P1", 3}, {"P2", 3}, {"P3", 0}}), false);
  ASSERT_TRUE(s.isOk()) << s.message().toStdString();
  EXPECT_EQ(s.value.blockStavka, 5);
  EXPECT_EQ(s.value.pieceRows, 2);
  EXPECT_EQ(s.value.amount, Money::fromDouble(1000));
  EXPECT_EQ(s.value.unitCost, Money::fromDouble(166.6667));
  EXPECT_EQ(row(3, 8, "30001/13", 10).value("matartikal").toString(), "P1");
  EXPECT_EQ(row(3, 8, "30001/13", 11).value("matartikal").toString(), "P2");
  EXPECT_EQ(Money::fromDb(row(3, 8, "30001/13", 11).value("matdevcena")), Money::fromDouble(5));
  EXPECT_EQ(row(2, 48, "30001/13", 5).value("matartikal").toString(), "B1");
  EXPECT_EQ(cutRows("30001/13"), 5);
}

TEST_F(CuttingCoreTest, RefusedSaveWritesNothing) {
  blockStock(2, 1000);
  stockRow(3, 8, "30009/13", 1, "P1", 1, 1, kCutDate);
  const CutPieces p = pieces({{"P1", 2}});
  struct Case {
    const char* what;
    CutLine l;
    CutPieces p;
    bool newDocument;
    CuttingRefusal why;
  };
  CutLine noNumber = line(" ");
  CutLine badDate = line("30001/13");
  badDate.datum = QDate();
  CutLine noQty = line("30001/13", 0);
  CutLine lowVariant = line("30001/13");
  lowVariant.variant = 10;
  CutLine missing = line("30001/13");
  missing.block = "NEMA";
  const std::vector<Case> cases = {
      {"no number", noNumber, p, true, CuttingRefusal::BadNumber},
      {"invalid date", badDate, p, true, CuttingRefusal::BadDate},
      {"no quantity", noQty, p, true, CuttingRefusal::BadQuantity},
      {"variant 10", lowVariant, p, true, CuttingRefusal::NotCut},
      {"more than the stock as stored", line("30001/13", 3), p, true, CuttingRefusal::NoStock},
      {"unknown block", missing, p, true, CuttingRefusal::Missing},
      {"unknown piece", line("30001/13"), pieces({{"XX", 2}}), true, CuttingRefusal::Missing},
      {"number taken since", line("30009/13"), p, true, CuttingRefusal::NumberTaken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const dx::ResultOf<SavedCut> s = saveCutBlock(db(), rules(), c.l, c.p, c.newDocument);
    EXPECT_TRUE(s.refusedBecause(c.why)) << s.message().toStdString();
  }
  EXPECT_EQ(countOf("dMater", "matVidDok IN (8, 48)"), 1);

  // A failure after the block row was written takes the block row back.
  sql("CREATE UNIQUE INDEX cut_test_once ON dMater (matMagacin, matVidDok, matBrojDok, matStavka)");
  stockRow(3, 8, "30001/13", 1, "P1", 1, 1, kCutDate);  // piece line 1 taken; the save numbers from the highest
  CutPieces clash = pieces({{"P1", 1}, {"P2", 1}});
  clash.pieces[1].slot = 1;  // two pieces on one line
  EXPECT_FALSE(saveCutBlock(db(), rules(), line("30001/13"), clash, false).isOk());
  EXPECT_EQ(countOf("dMater", "matVidDok = 48"), 0);
}

TEST_F(CuttingCoreTest, RightsLocksAndPostedGuardWritesAndDeletes) {
  blockStock(10, 1000);
  ASSERT_TRUE(saveCutBlock(db(), rules(), line("30001/13"), pieces({{"P1", 2}}), true).isOk());
  setCuttingLevel(1);
  const dx::ResultOf<SavedCut> noAdd = saveCutBlock(db(), rules(), line("30001/13"), pieces({{"P1", 2}}), false);
  EXPECT_TRUE(noAdd.refusedBecause(CuttingRefusal::NoRight));
  EXPECT_EQ(noAdd.message(), "Nemate dozvola za vnesuvanje vo Gotovite Proizvodi");
  setCuttingLevel(3);
  EXPECT_TRUE(saveCutBlock(db(), rules(), line("30001/13"), pieces({{"P1", 2}}), false).isOk());
  const dx::ResultOf<qint64> noDelete = deleteCutBlock(db(), rules(), {2, 3, "30001/13"}, 1);
  EXPECT_EQ(noDelete.message(), "Nemate dozvola za brisenje vo Gotovite Proizvodi");
  EXPECT_TRUE(deleteCuttingDocument(db(), rules(), 3, 8, "30001/13").refusedBecause(CuttingRefusal::NoRight));
  setCuttingLevel(4);

  lock(2013, 3);
  EXPECT_TRUE(saveCutBlock(db(), rules(), line("30001/13"), pieces({{"P1", 2}}), false)
                  .refusedBecause(CuttingRefusal::Locked));
  EXPECT_TRUE(deleteCutBlock(db(), rules(), {2, 3, "30001/13"}, 1).refusedBecause(CuttingRefusal::Locked));
  EXPECT_TRUE(deleteCuttingDocument(db(), rules(), 3, 8, "30001/13").refusedBecause(CuttingRefusal::Locked));
  sql("DELETE FROM dZabrana");

  journal("PROIZ", 30001);
  const dx::ResultOf<SavedCut> posted = saveCutBlock(db(), rules(), line("30001/13"), pieces({{"P1", 2}}), false);
  EXPECT_TRUE(posted.refusedBecause(CuttingRefusal::Posted));
  EXPECT_TRUE(posted.message().startsWith("Dokumentot e VEKE PROKNIZEN vo DIZIVEVAZTO !!!"));
  EXPECT_TRUE(deleteCutBlock(db(), rules(), {2, 3, "30001/13"}, 1).refusedBecause(CuttingRefusal::Posted));
  EXPECT_TRUE(deleteCuttingDocument(db(), rules(), 2, 48, "30001/13").refusedBecause(CuttingRefusal::Posted));
  EXPECT_EQ(cutRows("30001/13"), 4);
}

// ---- deletes --------------------------------------------------------------------------------------------

TEST_F(CuttingCoreTest, BlockIsDeletedWithItsOwnPiecesOnly) {
  blockStock(10, 1000);
  ASSERT_TRUE(saveCutBlock(db(), rules(), line("30001/13"), pieces({{"P1", 2}, {"P2", 1}}), true).isOk());
  ASSERT_TRUE(saveCutBlock(db(), rules(), line("30001/13"), pieces({{"P3", 1}}), false).isOk());
  ASSERT_TRUE(saveCutBlock(db(), rules(), line("30001/13"), {}, false).isOk());  // no bill: the block alone
  // Block 2's piece sits on line 3 and names block 2; block 1's pieces lie on 1 and 2.
  ASSERT_EQ(Money::fromDb(row(3, 8, "30001/13", 3).value("matdevcena")), Money::fromDouble(2));

  dx::ResultOf<qint64> left = deleteCutBlock(db(), rules(), {2, 3, "30001/13"}, 1);
  ASSERT_TRUE(left.isOk()) << left.message().toStdString();
  EXPECT_EQ(left.value, 1);
  EXPECT_EQ(countOf("dMater", "matVidDok = 48 AND matBrojDok = '30001/13'"), 2);
  EXPECT_EQ(row(3, 8, "30001/13", 3).value("matartikal").toString(), "P3");

  left = deleteCutBlock(db(), rules(), {2, 3, "30001/13"}, 3);
  EXPECT_EQ(left.value, 1);
  EXPECT_EQ(countOf("dMater", "matVidDok = 48 AND matBrojDok = '30001/13'"), 1);
  left = deleteCutBlock(db(), rules(), {2, 3, "30001/13"}, 2);
  EXPECT_EQ(left.value, 0);
  EXPECT_EQ(cutRows("30001/13"), 0);
}

TEST_F(CuttingCoreTest, ReviewDeletesTheListedDocumentWithItsOtherHalf) {
  blockStock(10, 1000);
  ASSERT_TRUE(saveCutBlock(db(), rules(), line("30001/13"), pieces({{"P1", 2}, {"P2", 1}}), true).isOk());
  ASSERT_TRUE(saveCutBlock(db(), rules(), line("30002/13"), pieces({{"P1", 2}}), true).isOk());
  stockRow(3, 1, "30001/13", 1, "P1", 1, 1, kCutDate);  // a receipt of another kind under the same number
  for (const auto& [store, kind, broj] :
       std::vector<std::tuple<int, int, QString>>{{3, 8, "30001/13"}, {2, 48, "30002/13"}}) {
    const dx::ResultOf<qint64> n = deleteCuttingDocument(db(), rules(), store, kind, broj);
    ASSERT_TRUE(n.isOk()) << n.message().toStdString();
    EXPECT_EQ(cutRows(broj), 0);
  }
  EXPECT_EQ(countOf("dMater", "matVidDok = 1 AND matBrojDok = '30001/13'"), 1);
}

}  // namespace

namespace {

QVariant cutParam(const dx::report::Launch& l, const QString& column) {
  for (const dx::report::Param& p : *l.naslov)
    if (p.column == column) return p.value;
  return {};
}

TEST(CuttingPrints, EachSideSelectsItsOwnRowsWithTheSameParameters) {
  using namespace dx::production;
  const CutStores s{2, "Proizvodstvo", 3, "Gotovi"};
  const dx::report::Launch blocks = cuttingLaunch(CutSide::Blocks, s, "30001/13");
  const dx::report::Launch pieces = cuttingLaunch(CutSide::Pieces, s, "30001/13");
  EXPECT_EQ(blocks.formula, "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
                            "{Dmater.matBrojDok} = {Naslov.Tekst7}");
  EXPECT_EQ(pieces.formula, "{Dmater.matMagacin} = {Naslov.Broj3} and {Dmater.matVidDok} = {Naslov.Broj4} and "
                            "{Dmater.matBrojDok} = {Naslov.Tekst7}");
  EXPECT_EQ(blocks.sortFields[0], "+{Dmater.matStavka}");
  ASSERT_TRUE(blocks.naslov && pieces.naslov);
  for (const char* k : {"Broj1", "Broj2", "Broj3", "Broj4", "Tekst2", "Tekst3", "Tekst7"})
    EXPECT_EQ(cutParam(blocks, k), cutParam(pieces, k)) << k;
  EXPECT_EQ(cutParam(blocks, "Broj5").toInt(), 48);
  EXPECT_EQ(cutParam(blocks, "Broj6").toInt(), 2);
  EXPECT_EQ(cutParam(pieces, "Broj5").toInt(), 8);
  EXPECT_EQ(cutParam(pieces, "Broj6").toInt(), 3);
  EXPECT_EQ(cutParam(pieces, "Tekst7").toString(), "30001/13");
}

}  // namespace

namespace {

TEST(CuttingPrints, ReviewPrintsBindTheStoreAndTakeTheRowsOwnStoreAndKind) {
  using namespace dx::production;
  CutReviewPrint p;
  p.store = 3;
  p.kind = 8;
  p.storeName = "Gotovi";
  p.kindName = "Priem od secenje";
  p.from = QDate(2013, 1, 1);
  p.to = QDate(2013, 12, 31);
  p.rowPartner = 3;
  p.rowPaketi = 8;
  p.rowDobavuvac = "Gotovi";
  p.broj = "30001/13";
  const dx::report::Launch doc = cuttingReviewDocumentLaunch(p);
  EXPECT_EQ(doc.formula, "{Dmater.matMagacin} = {Naslov.Broj6} and {Dmater.matVidDok} = {Naslov.Broj2} and "
                         "{Dmater.matBrojDok} = {Naslov.Tekst7}");
  for (const char* k : {"Broj1", "Broj3", "Broj6"}) EXPECT_EQ(cutParam(doc, k).toInt(), 3) << k;
  for (const char* k : {"Broj2", "Broj4", "Broj5"}) EXPECT_EQ(cutParam(doc, k).toInt(), 8) << k;
  EXPECT_EQ(cutParam(doc, "Tekst2").toString(), "Gotovi");
  const dx::report::Launch list = cuttingReviewListLaunch(p);
  EXPECT_EQ(list.sortFields[0], "+{Dmater.matBrojDok}");
  EXPECT_EQ(list.formula, "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
                          "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}");
  EXPECT_EQ(cutParam(list, "Tekst3").toString(), "Gotovi");
}

// Three pieces of P1 cut on 10 March, two issued from the receiving store
// since: neither the block nor the document is deleted.
TEST_F(CuttingCoreTest, PiecesIssuedSinceKeepTheirCutting) {
  blockStock(10, 1000);
  ASSERT_TRUE(saveCutBlock(db(), rules(), line("30001/13", 1, 1000), pieces({{"P1", 3}, {"P2", 3}}), true).isOk());
  stockRow(3, 41, "F1", 1, "P1", 2, 10, QDate(2013, 3, 12));
  const dx::Result results[] = {
      deleteCutBlock(db(), rules(), {2, 3, "30001/13"}, 1),
      deleteCuttingDocument(db(), rules(), 3, 8, "30001/13"),
      deleteCuttingDocument(db(), rules(), 2, 48, "30001/13"),
  };
  for (const dx::Result& r : results) {
    EXPECT_TRUE(r.refusedBecause(CuttingRefusal::NoStock)) << r.message().toStdString();
    EXPECT_EQ(r.message(), "Na zaliha imate samo: 1");
  }
  EXPECT_EQ(cutRows("30001/13"), 3);
}
}  // namespace
