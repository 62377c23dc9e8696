// The take-over of warehouse documents: the comparison list, the column map
// of a copied line, the moving-average purchase cost of an issued line with
// its price question, the documents left out, and the posting of what was
// taken over.
#include <gtest/gtest.h>

#include "access/core/locks.h"
#include "common/core/db/db_place.h"
#include "posting/core/posting_texts.h"
#include "takeover_fixture.h"

using namespace dx;
using namespace dx::posting;
using posting_test::MagRow;
using posting_test::Row;
using posting_test::TakeoverTest;

namespace {

TEST_F(TakeoverTest, CompanionIsNamedBesideTheCompanyAndOpensForReadingOnly) {
  EXPECT_EQ(QFileInfo(companionPath(firma().PatekaFirma)).fileName(), "Magacin-proba.db");
  EXPECT_TRUE(companionPath(QString()).isEmpty());
  QSqlDatabase r = reader();
  EXPECT_TRUE(isReadOnly(kReader));
  QSqlQuery q = exec(r, "INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka) VALUES (1, 1, 'X', 1)");
  EXPECT_TRUE(q.lastError().isValid());
  EXPECT_EQ(scalar(QSqlDatabase::database(kWriter, false), "SELECT COUNT(*) FROM dMagac").toInt(), 0);
}

TEST_F(TakeoverTest, ListComparesByNumberWithTheThresholdAndTheKindsAmount) {
  // Warehouse invoices at sale value with VAT: 100 + 18 each.
  putMagAll({{.broj = "00001/13", .prod = 100, .danok = 18},    // material equal: not listed
             {.broj = "00002/13", .prod = 100, .danok = 18},    // differs by exactly 1.00: not listed
             {.broj = "00003/13", .prod = 100, .danok = 18},    // by 1.01: listed
             {.broj = "00004/13", .prod = 0, .danok = 0},       // no material side, amount 0: listed
             {.broj = "00005/13", .prod = 100, .danok = 18},    // material dated outside the period: missing
             {.broj = "00006/13", .prod = 100, .danok = 18}});  // material amount 0: no kind, no number
  putAll({{.broj = "00001/13", .fakt = 5, .prod = 100, .danok = 18},
          {.broj = "00002/13", .prod = 101, .danok = 18},
          {.broj = "00003/13", .prod = 101.01, .danok = 18},
          {.broj = "00005/13", .datum = QDate(2012, 12, 31), .prod = 100, .danok = 18},
          {.broj = "00006/13", .prod = 0},
          {.broj = "00009/13", .prod = 500}});  // no warehouse document: neither listed nor counted
  ResultOf<TakeoverListing> l = list(1, 41);
  ASSERT_TRUE(l.isOk()) << l.message().toStdString();
  ASSERT_EQ(l.value.numbers(), QStringList({"00003/13", "00004/13", "00005/13", "00006/13"}));
  EXPECT_EQ(l.value.rows[0].iznosMagac, Money::fromDenars(118));
  EXPECT_EQ(l.value.rows[0].iznosMater, Money::fromDouble(119.01));
  EXPECT_EQ(l.value.rows[0].brojMater, "00003/13");
  EXPECT_TRUE(l.value.rows[1].brojMater.isEmpty());
  EXPECT_TRUE(l.value.rows[2].brojMater.isEmpty());
  EXPECT_EQ(l.value.rows[3].brojMater, "00006/13");
  EXPECT_EQ(l.value.vkupnoMagac, Money::fromDenars(118 * 5));
  EXPECT_EQ(l.value.vkupnoMater, Money::fromDouble(118 + 119 + 119.01));
  // A threshold of 0 lists the document 1.00 apart too.
  EXPECT_EQ(list(1, 41, 0).value.rows.size(), 5u);

  // Receipts compare purchase values.
  putMagAll({{.vid = 1, .broj = "P1", .kol = 2, .fakt = 10, .danok = 1.8}});
  putAll({{.vid = 1, .broj = "P1", .kol = 2, .fakt = 10, .prod = 99, .danok = 1.8}});
  ResultOf<TakeoverListing> p = list(1, 1);
  ASSERT_TRUE(p.isOk());
  EXPECT_TRUE(p.value.rows.empty());
  EXPECT_EQ(p.value.vkupnoMagac, Money::fromDenars(20));
}

TEST_F(TakeoverTest, ListRefusesStoresKindsAndKindsNotTakenOver) {
  sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1')");
  sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (41, 'Fakturi', 'F'), (44, 'Smetki', 'F')");
  EXPECT_EQ(list(2, 41).message(), kMsgBadStoreMag);
  EXPECT_EQ(list(1, 43).message(), kMsgBadKindMag);
  EXPECT_EQ(list(1, 44).message(), kMsgTakeoverKinds);
  ResultOf<TakeoverListing> ok = list(1, 41);
  ASSERT_TRUE(ok.isOk());
  EXPECT_EQ(ok.value.magacinIme, "Magacin 1");
  EXPECT_EQ(ok.value.vidDokOpis, "Fakturi");
}

TEST_F(TakeoverTest, CopiedLinesFollowTheColumnMapOfTheirKind) {
  putMagAll({{.vid = 1, .broj = "P1", .art = "A1", .kol = 2, .fakt = 10, .danok = 1.8},
             {.vid = 1, .broj = "P1", .art = "A2", .kol = 3, .fakt = 7, .danok = 1.26}});
  ASSERT_TRUE(take(1, 1, {"P1"}).isOk());
  const QString cols =
      "SELECT matStavka, matArtikal, matVidNalog, matBrojNalog, matOrgDokum, matOrgDatum, matZavTros, matProdazna, "
      "matRabatIzn, matRabatProc, matDeviza, matProfCentar, matFaktCena, matDanok, matPaketi, matEdm, matZabeleska, "
      "matPatnik FROM dMater WHERE matVidDok = ? ORDER BY matStavka";
  EXPECT_EQ(dxtest::rows(bazaFirma(), QString(cols).replace("?", "1")),
            QStringList({"1|A1|PRIEM|0|ORG-7|2013-02-27|0|0|0|0|MKD| |100000|18000|2|kom|Prevoznik|3",
                         "2|A2|PRIEM|0|ORG-7|2013-02-27|0|0|0|0|MKD| |70000|12600|2|kom|Prevoznik|3"}));
  // An invoice names the warehouse document and its date as its source,
  // keeps its sale price and discount, and a price it carries.
  putMagAll({{.broj = "F1", .art = "A1", .fakt = 9, .prod = 20, .danok = 3.6, .rabat = 2}});
  ASSERT_TRUE(take(1, 41, {"F1"}).isOk());
  EXPECT_EQ(dxtest::rows(bazaFirma(), QString(cols).replace("?", "41")),
            QStringList({"1|A1|F|0|F1|2013-03-01|0|200000|20000|5|MKD| |90000|36000|2|kom|Prevoznik|3"}));
}

// The moving average of an issued line without a price, by the inputs of
// its article in the store.
TEST_F(TakeoverTest, IssuedLinesTakeTheMovingAveragePurchaseCost) {
  struct Case {
    const char* name;
    std::vector<Row> stock;  // dMater before the take-over
    bool doDatum;
    double cena;
    bool costs = false;  // dependent costs 5 and customs 10 a unit on every input
  };
  const QDate before(2013, 2, 1), after(2013, 4, 1);
  const std::vector<Case> cases = {
      {"average of the stock on hand",
       {{.vid = 1, .broj = "R1", .datum = before, .kol = 10, .fakt = 100},
        {.vid = 1, .broj = "R2", .datum = before, .kol = 10, .fakt = 130},
        {.vid = 41, .broj = "X1", .datum = before, .kol = 5, .fakt = 115}},
       false, 115},
      {"customs count on an import", {{.vid = 2, .broj = "U1", .datum = before, .kol = 4, .fakt = 50}}, false, 65, true},
      {"customs do not count on kind 1", {{.vid = 1, .broj = "R1", .datum = before, .kol = 4, .fakt = 50}}, false, 55,
       true},
      {"stock gone: the last input price",
       {{.vid = 1, .broj = "R1", .datum = before, .kol = 4, .fakt = 50},
        {.vid = 41, .broj = "X1", .datum = before, .kol = 6, .fakt = 50}},
       false, 55, true},
      {"optBez counts a later input",
       {{.vid = 1, .broj = "R1", .datum = before, .kol = 10, .fakt = 100},
        {.vid = 1, .broj = "R2", .datum = after, .kol = 10, .fakt = 200}},
       false, 150},
      {"optDO leaves it out",
       {{.vid = 1, .broj = "R1", .datum = before, .kol = 10, .fakt = 100},
        {.vid = 1, .broj = "R2", .datum = after, .kol = 10, .fakt = 200}},
       true, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM dMater");
    exec(QSqlDatabase::database(kWriter, false), "DELETE FROM dMagac");
    for (const Row& r : c.stock) put(r);
    if (c.costs)
      sql("UPDATE dMater SET matZavTros = ?, matRabatIzn = ? WHERE matVidDok < 40",
          {Money::fromDenars(5).toDb(), Money::fromDenars(10).toDb()});
    putMag({.broj = "F1", .art = "A1", .kol = 1, .prod = 300});
    ResultOf<TakeoverOutcome> t = take(1, 41, {"F1"}, c.doDatum);
    ASSERT_TRUE(t.isOk()) << t.message().toStdString();
    EXPECT_EQ(t.value.taken, 1);
    EXPECT_DOUBLE_EQ(faktCena("F1", 1), c.cena);
    EXPECT_TRUE(msgs.prompts.empty());
  }
}

TEST_F(TakeoverTest, SecondLineOfAnArticleCountsTheFirstAsIssued) {
  put({.vid = 1, .broj = "R1", .datum = QDate(2013, 2, 1), .kol = 10, .fakt = 100});
  put({.vid = 1, .broj = "R2", .datum = QDate(2013, 2, 2), .kol = 10, .fakt = 130});
  // The first line takes 10 at 115; the second then finds 10 worth 1150.
  putMagAll({{.broj = "F1", .kol = 10, .prod = 300}, {.broj = "F1", .kol = 1, .prod = 300}});
  ASSERT_TRUE(take(1, 41, {"F1"}).isOk());
  EXPECT_DOUBLE_EQ(faktCena("F1", 1), 115);
  EXPECT_DOUBLE_EQ(faktCena("F1", 2), 115);
}

TEST_F(TakeoverTest, NoInputAsksThePriceAndACancelUndoesTheDocument) {
  putMagAll({{.broj = "F1", .art = "B1", .prod = 10},
             {.broj = "F2", .art = "B2", .prod = 10},
             {.broj = "F2", .art = "B3", .prod = 10},
             {.broj = "F3", .art = "B1", .prod = 10}});
  // F1's price typed (after a text that is no number); F2's first line
  // typed, its second cancelled.
  msgs.inputs = {QString("abc"), QString("42.5"), QString("7"), std::nullopt};
  ResultOf<TakeoverOutcome> t = take(1, 41, {"F1", "F2", "F3"});
  ASSERT_TRUE(t.isOk()) << t.message().toStdString();
  ASSERT_EQ(msgs.prompts.size(), 4u);
  EXPECT_EQ(msgs.prompts[0], "Vnesi NABAVNA cena za: 'B1'");
  EXPECT_TRUE(t.value.stopped);
  EXPECT_EQ(t.value.taken, 1);
  EXPECT_DOUBLE_EQ(faktCena("F1", 1), 42.5);
  EXPECT_EQ(materLines("matBrojDok = 'F2'"), 0);
  EXPECT_EQ(materLines("matBrojDok = 'F3'"), 0);
  EXPECT_EQ(takeoverMessage(t.value), QString(kMsgTakeoverStopped).arg("F2", "2").arg(1));
  showTakeoverMessage(t.value);
  EXPECT_FALSE(msgs.lastText().contains(kMsgTaken));
}

TEST_F(TakeoverTest, DocumentsAlreadyInMaterOrInALockedMonthAreLeftOutAndNamed) {
  putMagAll({{.vid = 1, .broj = "P1", .fakt = 10},
             {.vid = 1, .broj = "P2", .fakt = 10},
             {.vid = 1, .broj = "P3", .datum = QDate(2013, 5, 3), .fakt = 10}});
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 5)");
  ResultOf<TakeoverOutcome> first = take(1, 1, {"P1", "P2", "P3"});
  ASSERT_TRUE(first.isOk());
  EXPECT_EQ(first.value.taken, 2);
  EXPECT_EQ(first.value.notes, QStringList({QString(kNoteLocked).arg("P3", "03-05-2013")}));
  // A second take-over of the same list copies nothing again.
  ResultOf<TakeoverOutcome> again = take(1, 1, {"P1", "P2"});
  ASSERT_TRUE(again.isOk());
  EXPECT_EQ(again.value.taken, 0);
  EXPECT_EQ(again.value.notes,
            QStringList({QString(kNoteTakenAlready).arg("P1"), QString(kNoteTakenAlready).arg("P2")}));
  EXPECT_EQ(materLines(), 2);
  EXPECT_TRUE(takeoverMessage(first.value).startsWith(QString("Prevzemeni dokumenti: 2 od 3\n\n") + kMsgNotTaken));
  // Nothing taken over: said first.
  EXPECT_TRUE(takeoverMessage(again.value).startsWith(QString(kMsgNoneTaken) + "\n\n" + kMsgNotTaken));
  EXPECT_EQ(takeoverMessage(TakeoverOutcome{}), kMsgNothingToTake);
}

TEST_F(TakeoverTest, TakingOverAndPostingNeedLevel2AndAKindOfTheWindow) {
  putMagAll({{.vid = 1, .broj = "P1", .fakt = 10}});
  setLevel(1);
  EXPECT_EQ(take(1, 1, {"P1"}).message(), kMsgNoRightTake);
  EXPECT_EQ(postTaken(1, 1, {"P1"}).message(), kMsgNoRightPost);
  EXPECT_EQ(materLines(), 0);
  // Nor does a kind the window does not list go through either.
  setLevel(2);
  putMagAll({{.vid = 44, .broj = "S1", .prod = 10}});
  putAll({{.vid = 44, .broj = "S1", .kol = 1, .fakt = 10}});
  EXPECT_EQ(take(1, 44, {"S1"}).message(), kMsgTakeoverKinds);
  EXPECT_EQ(postTaken(1, 44, {"S1"}).message(), kMsgTakeoverKinds);
  EXPECT_EQ(count(), 0);
}

// ---- the posting ------------------------------------------------------------------------

TEST_F(TakeoverTest, ReceiptsPostTheSupplierOneStockLineAndTheVatPerTariff) {
  // A zero-priced line is posted too.
  putAll({{.vid = 1, .broj = "00007/13", .datum = QDate(2013, 3, 1), .dospeva = QDate(2013, 3, 20), .partner = 25,
           .org = "D-55", .kol = 2, .grupa = 703, .fakt = 10, .danok = 1.8, .tarifa = 1},
          {.vid = 1, .broj = "00007/13", .kol = 1, .grupa = 6, .fakt = 0, .tarifa = 1}});
  firma().ProfilFirma = "ProfilJovtRek";  // no group slots here
  ctx.profil = firma().ProfilFirma;
  ResultOf<RunOutcome> r = postTaken(1, 1, {"00007/13"});
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value.posted, 1);
  EXPECT_EQ(journal("PRIEM", 7), QStringList({"22000 C24 p25 u0 D-55 /20 Kupuvac 25",
                                              "31000 D20 p1 u0 D-55 /20 Stoka vo sklad",
                                              "13001 D4 p1 u0 D-55 /20 DDV od nabavka",
                                              "99018 D22 p1 u0 D-55 /1 Osnovica za DDV pri nabavka 18%",
                                              "99518 C22 p1 u0 D-55 /1 Osnovica za ddv pri nabavna 18%"}));
}

TEST_F(TakeoverTest, StockAccountsFollowTheStoreAndTheGroupProfiles) {
  struct Case {
    const char* profil;
    int mag, vid;
    const char* account;
  };
  const Case cases[] = {
      {"ProfilOsnoven", 5, 1, "66000"}, {"ProfilJovtRek", 5, 1, "31004"}, {"ProfilVyxTarn", 5, 1, "31004"},
      {"ProfilOsnoven", 5, 41, "31004"}, {"ProfilJovtRek", 1, 41, "63000"}, {"ProfilJovtRek", 2, 41, "31000"},
      {"ProfilOsnoven", 2, 41, "60000"}, {"ProfilPelmora", 1, 1, "31000"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2/%3").arg(c.profil).arg(c.mag).arg(c.vid).toStdString());
    const QString broj = QString("00%1X12/13").arg(++n);  // ProfilPelmora would compose another number
    putAll({{.mag = c.mag, .vid = c.vid, .broj = broj, .kol = 1, .fakt = 10, .danok = 1.8}});
    ctx.profil = c.profil;
    ASSERT_TRUE(postTaken(c.mag, c.vid, {broj}).isOk());
    const QStringList j = journal(c.vid == 1 ? "PRIEM" : "FM", n);
    ASSERT_EQ(j.size(), c.vid == 1 ? 5 : 2);
    EXPECT_TRUE(j[1].startsWith(c.account)) << j[1].toStdString();
  }
}

TEST_F(TakeoverTest, CostSideOfInvoicesAndNegatedReturns) {
  putAll({{.mag = 3, .vid = 41, .broj = "00012/13", .kol = 1, .fakt = 1234.5, .prod = 2000},
          {.mag = 3, .vid = 3, .broj = "00013/13", .kol = 1, .fakt = 1234.5, .prod = 2000}});
  ASSERT_TRUE(postTaken(3, 41, {"00012/13"}).isOk());
  EXPECT_EQ(journal("FM", 12), QStringList({"70100 D1235 p1 u0 00012/13 /31 Stoki vo sklad",
                                            "66000 C1235 p1 u0 00012/13 /31 Stoki vo sklad"}));
  ASSERT_TRUE(postTaken(3, 3, {"00013/13"}).isOk());
  EXPECT_EQ(journal("FM", 13), QStringList({"70100 D-1235 p1 u0 00013/13 /31 Stoki vo sklad",
                                            "66000 C-1235 p1 u0 00013/13 /31 Stoki vo sklad"}));
}

TEST_F(TakeoverTest, PostingLeavesOutWhatCannotBePostedAndGoesOn) {
  putAll({{.vid = 1, .broj = "00001/13", .partner = 999, .kol = 1, .fakt = 10},  // supplier missing
          {.vid = 1, .broj = "00002/13", .kol = 1, .fakt = 10, .tarifa = 11},     // tariff outside 0 to 10
          {.vid = 1, .broj = "00003/13", .datum = QDate(2013, 5, 2), .kol = 1, .fakt = 10},  // locked month
          {.vid = 1, .broj = "00004/13", .kol = 1, .fakt = 10},                   // posted already
          {.vid = 1, .broj = "00005/13", .kol = 1, .fakt = 10}});                 // posted now
  sql("UPDATE dMater SET matKolicina = NULL WHERE matBrojDok = '00005/13'");
  putAll({{.vid = 1, .broj = "00006/13", .kol = 1, .fakt = 10}});
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 5)");
  ASSERT_TRUE(postTaken(1, 1, {"00004/13"}).isOk());
  ResultOf<RunOutcome> r = postTaken(1, 1, {"00001/13", "00002/13", "00003/13", "00004/13", "00005/13", "00009/13",
                                            "00006/13"});
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value.posted, 1);
  ASSERT_EQ(r.value.notes.size(), 6);
  EXPECT_EQ(r.value.notes[0], QString(kNoteNoPartner).arg("00001/13").arg(999));
  EXPECT_EQ(r.value.notes[1], QString(kNoteTariff).arg("00002/13").arg(11).arg(10));
  EXPECT_EQ(r.value.notes[2], QString(kNoteLocked).arg("00003/13", "02-05-2013"));
  EXPECT_EQ(r.value.notes[3], QString(kNoteHasJournal).arg("00004/13", "PRIEM").arg(4));
  EXPECT_TRUE(r.value.notes[4].startsWith("00005/13 - ")) << r.value.notes[4].toStdString();
  EXPECT_EQ(r.value.notes[5], QString(kNoteNotFound).arg("00009/13"));
  EXPECT_EQ(count("nalVid = 'PRIEM'"), 2 * 2);  // supplier and stock, no VAT
  for (int n : {1, 2, 3, 5}) EXPECT_TRUE(journal("PRIEM", n).isEmpty()) << n;
  showClosingMessage(r.value);
  EXPECT_TRUE(msgs.lastText().startsWith("Proknizeni dokumenti: 1 od 7\n\n" + QString(kMsgLeftOut)));
  EXPECT_TRUE(msgs.lastText().contains(QString(kNoteNotFound).arg("00009/13")));
}

TEST_F(TakeoverTest, TakenOverDocumentsPostFromTheList) {
  put({.vid = 1, .broj = "R1", .datum = QDate(2013, 2, 1), .kol = 10, .fakt = 100});
  putMagAll({{.mag = 1, .vid = 41, .broj = "00021/13", .kol = 2, .prod = 150, .danok = 27}});
  ResultOf<TakeoverListing> l = list(1, 41);
  ASSERT_TRUE(l.isOk());
  ASSERT_TRUE(take(1, 41, l.value.numbers()).isOk());
  ASSERT_TRUE(postTaken(1, 41, l.value.numbers()).isOk());
  EXPECT_EQ(journal("FM", 21), QStringList({"70100 D200 p1 u0 00021/13 /31 Stoki vo sklad",
                                            "31000 C200 p1 u0 00021/13 /31 Stoki vo sklad"}));
  // Listed again, the document matches its warehouse side.
  EXPECT_TRUE(list(1, 41).value.rows.empty());
}

}  // namespace
