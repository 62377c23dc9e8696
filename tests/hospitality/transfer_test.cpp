// Outlet transfers: the number rule and its proposal, the journal number of
// a giving store, the average cost of the transfer window as a table of
// cases, the two rows a line writes (columns, links) and deletes, the
// refusals of a save and a delete (rights, locks, posted, stock), the
// posting (accounts by store digit, rounding, refusals, the posted test of
// stores 2, 12 and 22), the review's list and its delete of both sides, and
// the side each note selects.
#include <gtest/gtest.h>

#include "common/core/messages.h"
#include "common/core/numbering.h"
#include "common/ui/report/report_output.h"
#include "hospitality/core/transfer.h"
#include "hospitality/core/transfer_posting.h"
#include "hospitality/core/transfer_prints.h"
#include "materials/core/transfer_review.h"
#include "transfer_fixture.h"

namespace transfer_test {

using namespace dx;
using namespace dx::hospitality;
using transfer_fixture::TransferTest;

// ---- numbers -----------------------------------------------------------------------------

TEST(OutletTransferNumber, Rule) {
  const QDate y26(2026, 5, 1);
  struct Case {
    int store;
    std::optional<qint64> highest;
    const char* next;
  };
  for (const Case& c : std::vector<Case>{{22, std::nullopt, "20001/26"},
                                         {7, std::nullopt, "70001/26"},
                                         {22, 20009, "20010/26"},
                                         {22, 412, "00413/26"},
                                         {22, 99999, "00000/26"}})
    EXPECT_EQ(numbering::nextTransferNumber(c.store, c.highest, y26), c.next) << c.store;
}

TEST(OutletTransferNumber, JournalNumberIsTheNumbersValue) {
  struct Case {
    int giving;
    const char* broj;
    qint64 journal;
  };
  for (const Case& c : std::vector<Case>{{2, "20001/26", 20001},
                                         {12, "20001/26", 20001},
                                         {22, "20001/26", 20001},
                                         {22, "412/26", 412},
                                         {105, "50001/26", 50001},
                                         {22, "x1", 0}})
    EXPECT_EQ(transferJournalNumber(c.giving, c.broj), c.journal) << c.giving << " " << c.broj;
  EXPECT_EQ(transferNumberValue("20001/26"), 20001);
}

TEST_F(TransferTest, ProposalReadsTheGivingStoresIssueRows) {
  const QDate today(2013, 6, 1);
  EXPECT_EQ(numbering::proposeTransferNumber(bazaFirma(), 22, kKindTransferOut, today).value, "20001/13");
  ASSERT_TRUE(save(transfer("20007/13"), "A1", 1).isOk());
  // Another store's transfers and the receipt side count for nothing.
  ASSERT_TRUE(save(transfer("30001/13", 21, 22), "A1", 0.5).isOk());
  EXPECT_EQ(numbering::proposeTransferNumber(bazaFirma(), 22, kKindTransferOut, today).value, "20008/13");
  EXPECT_EQ(numbering::proposeTransferNumber(bazaFirma(), 21, kKindTransferOut, today).value, "30002/13");
  EXPECT_EQ(numbering::proposeTransferNumber(bazaFirma(), 12, kKindTransferOut, today).value, "20001/13");
  // The take only inside a write transaction.
  EXPECT_FALSE(numbering::takeTransferNumber(bazaFirma(), 22, kKindTransferOut, today).isOk());
}

// ---- the average cost ------------------------------------------------------------------

TEST(OutletTransferCost, Cases) {
  struct Row {
    int kind;
    double q;
    double f, z = 0, r = 0;
  };
  struct Case {
    const char* name;
    std::vector<Row> rows;
    double stock;
    double price;
  };
  const std::vector<Case> cases = {
      {"a receipt at price, costs and customs, an issue at its price", {{1, 10, 100, 5, 2}, {46, 4, 107}}, 6, 107},
      {"customs of any receipt kind count", {{6, 10, 100, 5, 2}}, 10, 107},
      {"no rows: stock and price 0", {}, 0, 0},
      {"only issues: the last row's price", {{46, 3, 50}, {47, 1, 52}}, -4, 52},
      {"nothing left: the last row's price, an issue", {{1, 5, 10, 1, 3}, {46, 5, 14}}, 0, 14},
      {"below zero, last a receipt: its price and costs without customs", {{46, 5, 10}, {1, 2, 8, 1, 1}}, -3, 9},
      {"rows of kind 80 and above change nothing", {{1, 4, 10}, {81, 2, 99}, {90, 1, 55}}, 4, 10},
      {"an average that rounds to 0: the last row's price", {{1, 30, 0}, {5, 1, 0.0001}}, 31, 0.0001},
  };
  for (const Case& c : cases) {
    materials::StockWalk w{materials::AverageRule::outletTransfer()};
    for (const Row& r : c.rows)
      w.add(r.kind, r.q, Money::fromDouble(r.f), Money::fromDouble(r.z), Money::fromDouble(r.r));
    const materials::StockPrice p = w.result();
    EXPECT_DOUBLE_EQ(p.kolicina, c.stock) << c.name;
    EXPECT_EQ(p.cena, Money::fromDouble(c.price)) << c.name << ": " << p.cena.toDouble();
  }
}

TEST_F(TransferTest, CostCountsRowsUpToTheDocumentDate) {
  purchase_test::PurchaseTest::put(head(1, "00002/13", 22),
                                   {{.kol = 10, .fakt = 100, .zav = 5, .rabat = 2, .artikal = "B1", .datum = {2013, 3, 10}},
                                    {.kol = 90, .fakt = 1, .artikal = "B1", .datum = {2013, 3, 11}}});
  const ResultOf<materials::StockPrice> p = transferAverage(bazaFirma(), 22, "B1", QDate(2013, 3, 10));
  ASSERT_TRUE(p.isOk());
  EXPECT_DOUBLE_EQ(p.value.kolicina, 10);
  EXPECT_EQ(p.value.cena, Money::fromDouble(107));
}

// ---- the two rows of a line ------------------------------------------------------------------

TEST_F(TransferTest, LineWritesTheIssueAndTheReceiptRow) {
  const TransferHead h = transfer();
  const ResultOf<SavedTransferLine> a = save(h, "A1", 2, true);
  ASSERT_TRUE(a.isOk()) << a.messages().join("|").toStdString();
  EXPECT_EQ(a.value.stavka, 1);
  EXPECT_EQ(a.value.cena, Money::fromDouble(10.25));
  EXPECT_DOUBLE_EQ(a.value.zaliha, 12.5);
  EXPECT_EQ(a.value.iznos, Money::fromDouble(20.5));
  ASSERT_TRUE(save(h, "A2", 3).isOk());
  EXPECT_EQ(rows(), (QStringList{"22/46/1 A1 q2 c10.2500 d1.8450 p21 k6 n20001 10-03-2013",
                                 "22/46/2 A2 q3 c1.5000 d0.2700 p21 k6 n20001 10-03-2013",
                                 "21/6/1 A1 q2 c10.2500 d1.8450 p22 k46 n20001 10-03-2013",
                                 "21/6/2 A2 q3 c1.5000 d0.2700 p22 k46 n20001 10-03-2013"}));
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT matVidNalog, matOrgDokum, matZabeleska, matDeviza, matEdm, matGrupa, matTarifa, "
                     "matProcent, matZavTros, matRabatIzn, matProdazna, matPatnik FROM dMater WHERE matBrojDok = ?",
                     {"20001/13"});
  while (q.next()) {
    EXPECT_EQ(q.value(0).toString(), " ");
    EXPECT_EQ(q.value(1).toString(), " ");
    EXPECT_EQ(q.value(2).toString(), " ");
    EXPECT_EQ(q.value(3).toString(), "MKD");
    EXPECT_EQ(q.value(4).toString(), "kg");
    EXPECT_EQ(q.value(5).toInt(), 3);
    EXPECT_EQ(q.value(6).toInt(), 1);
    EXPECT_DOUBLE_EQ(q.value(7).toDouble(), 18);
    for (int c : {8, 9, 10, 11}) EXPECT_TRUE(Money::fromDb(q.value(c)).isZero()) << c;
  }
  const ResultOf<TransferInfo> info = transferInfo(bazaFirma(), h);
  EXPECT_EQ(info.value.lines, 2);
  EXPECT_EQ(info.value.highestLine, 2);
  EXPECT_EQ(info.value.datum, QDate(2013, 3, 10));
  EXPECT_EQ(info.value.total, Money::fromDouble(25));

  // The stock now left in store 22: 12.5 - 2 of A1.
  const ResultOf<SavedTransferLine> more = save(h, "A1", 11);
  EXPECT_TRUE(more.refusedBecause(TransferRefusal::NoStock));
  EXPECT_EQ(more.messages(), QStringList{"Na zaliha imate samo: 10.5"});
  // Another station wrote under the number the window showed as new.
  const ResultOf<SavedTransferLine> taken = save(h, "A3", 1, true);
  EXPECT_TRUE(taken.refusedBecause(TransferRefusal::NumberTaken));
  EXPECT_EQ(taken.value.nextNumber, "20002/13");
  EXPECT_EQ(rows().size(), 4);
}

TEST_F(TransferTest, SaveRefusesAndWritesNothing) {
  struct Case {
    const char* name;
    TransferHead head;
    QString art;
    double kol;
    TransferRefusal why;
    QString message;
    std::function<void()> setUp = [] {};
  };
  TransferHead noNumber = transfer(" ");
  TransferHead badDate = transfer();
  badDate.datum = QDate();
  const std::vector<Case> cases = {
      {"no number", noNumber, "A1", 1, TransferRefusal::BadValue, "Molam vnesete BROJ NA DOKUMENTOT STO GO ZAPISUVATE !!!"},
      {"no article", transfer(), " ", 1, TransferRefusal::BadValue, "Molam vnesete SIFRA NA ARTIKAL"},
      {"quantity 0", transfer(), "A1", 0, TransferRefusal::BadValue, "Molam vnesete KOLICINA"},
      {"quantity 0.005", transfer(), "A1", 0.005, TransferRefusal::BadValue, "Molam vnesete kolicina"},
      {"a bad date", badDate, "A1", 1, TransferRefusal::BadValue, "Pogresen datum: "},
      {"unknown article", transfer(), "ZZ", 1, TransferRefusal::UnknownArticle, "Artiklot ZZ ne postoi vo sifrarnikot."},
      {"above the stock", transfer(), "A1", 13, TransferRefusal::NoStock, "Na zaliha imate samo: 12.5"},
      {"no right", transfer(), "A1", 1, TransferRefusal::NoRight, kMsgNoTransferRightAdd, [] { setTransferLevel(1); }},
      {"a locked month", transfer(), "A1", 1, TransferRefusal::Locked, access::kMsgPeriodLocked,
       [] { sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)"); }},
      {"posted", transfer(), "A1", 1, TransferRefusal::Posted, postedMessage(),
       [] {
         sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalDolzi, nalPobaruva) "
             "VALUES ('PREN', 20001, 1, ?, '31002', 1, 0, 0)",
             {value::dateToDb(QDate(2013, 3, 10))});
         sql("UPDATE dNalog SET nalDokument = '20001/13'");
       }},
  };
  for (const Case& c : cases) {
    c.setUp();
    const ResultOf<SavedTransferLine> r = save(c.head, c.art, c.kol);
    EXPECT_TRUE(r.refusedBecause(c.why)) << c.name;
    ASSERT_FALSE(r.messages().isEmpty()) << c.name;
    EXPECT_TRUE(r.messages().front().startsWith(c.message)) << c.name << ": " << r.messages().front().toStdString();
    EXPECT_EQ(count("dMater"), 3) << c.name;
    setTransferLevel(4);
    sql("DELETE FROM dZabrana");
    sql("DELETE FROM dNalog");
  }
  // A quantity equal to the stock passes.
  EXPECT_TRUE(save(transfer(), "A1", 12.5).isOk());
}

TEST_F(TransferTest, ALineIsRefusedWhenTheTransferWasChangedSinceRead) {
  const TransferHead h = transfer();
  const RightsRow& rights = firma().DozvoliKorisnik;
  const QDate today(2013, 6, 1);
  const ResultOf<SavedTransferLine> first = saveTransferLine(bazaFirma(), rights, h, {"A1", 1}, true, today);
  ASSERT_TRUE(first.isOk()) << first.message().toStdString();
  ASSERT_TRUE(first.value.read.stored());
  const ResultOf<SavedTransferLine> second =
      saveTransferLine(bazaFirma(), rights, h, {"A2", 1}, false, today, first.value.read);
  ASSERT_TRUE(second.isOk()) << second.message().toStdString();
  // Another station moves the transfer to another date: the window's next
  // line would carry the old one, so nothing is written.
  sql("UPDATE dMater SET matDatum = ? WHERE matBrojDok = ?", {value::dateToDb(QDate(2013, 3, 11)), h.brojDok});
  const int before = count("dMater");
  const ResultOf<SavedTransferLine> third =
      saveTransferLine(bazaFirma(), rights, h, {"A3", 1}, false, today, second.value.read);
  EXPECT_TRUE(third.refusedBecause(doc::DocRefusal::DocumentChanged));
  EXPECT_EQ(count("dMater"), before);
  const ResultOf<doc::AsRead> again = readTransferAsRead(bazaFirma(), h);
  ASSERT_TRUE(again.isOk());
  EXPECT_TRUE(saveTransferLine(bazaFirma(), rights, h, {"A3", 1}, false, today, again.value).isOk());
}

TEST_F(TransferTest, DeleteTakesBothRowsOfTheLine) {
  const TransferHead h = transfer();
  for (const char* a : {"A1", "A2", "A3"}) ASSERT_TRUE(save(h, a, 1).isOk());
  const RightsRow& rights = firma().DozvoliKorisnik;

  setTransferLevel(3);
  EXPECT_TRUE(deleteTransferLine(bazaFirma(), rights, h, 2).refusedBecause(TransferRefusal::NoRight));
  setTransferLevel(4);
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  EXPECT_TRUE(deleteTransferLine(bazaFirma(), rights, h, 2).refusedBecause(TransferRefusal::Locked));
  sql("DELETE FROM dZabrana");
  // The taking store has sold the goods since: the receipt may not go.
  purchase_test::PurchaseTest::put(head(47, "00001/47", 21), {{.kol = 1, .fakt = 1.5, .artikal = "A2", .datum = {2013, 3, 12}}});
  const ResultOf<int> stock = deleteTransferLine(bazaFirma(), rights, h, 2);
  EXPECT_TRUE(stock.refusedBecause(TransferRefusal::NoStock));
  EXPECT_EQ(rows().size(), 6);
  sql("DELETE FROM dMater WHERE matVidDok = 47");

  const ResultOf<int> left = deleteTransferLine(bazaFirma(), rights, h, 2);
  ASSERT_TRUE(left.isOk());
  EXPECT_EQ(left.value, 3);
  QStringList lines;
  for (const QString& r : rows()) lines << r.section(' ', 0, 1);
  EXPECT_EQ(lines, (QStringList{"22/46/1 A1", "22/46/3 A3", "21/6/1 A1", "21/6/3 A3"}));
  // The next line goes on after the highest; the last ones leave nothing.
  EXPECT_EQ(save(h, "A2", 1).value.stavka, 4);
  for (int n : {1, 3}) ASSERT_TRUE(deleteTransferLine(bazaFirma(), rights, h, n).isOk());
  EXPECT_EQ(deleteTransferLine(bazaFirma(), rights, h, 4).value, 0);
  EXPECT_TRUE(rows().isEmpty());
}

// ---- the posting ------------------------------------------------------------------------------

TEST(OutletTransferJournal, LinesAccountsAndRounding) {
  TransferHead h;
  h.giving = 22;
  h.taking = 21;
  h.brojDok = "20001/26";
  h.datum = QDate(2026, 3, 10);
  const ResultOf<finance::Journal> j =
      transferJournal(h, {{2, Money::fromDouble(10.25)}, {3, Money::fromDouble(1.5)}});
  ASSERT_TRUE(j.isOk());
  EXPECT_EQ(j.value.vid, "PREN");
  EXPECT_EQ(j.value.broj, 20001);
  ASSERT_EQ(j.value.lines.size(), 2u);
  EXPECT_EQ(j.value.lines[0].konto, "31001");
  EXPECT_EQ(j.value.lines[0].dolzi, Money::fromDouble(25));
  EXPECT_TRUE(j.value.lines[0].pobaruva.isZero());
  EXPECT_EQ(j.value.lines[0].opis, "Prenosnica priem");
  EXPECT_EQ(j.value.lines[1].konto, "31002");
  EXPECT_EQ(j.value.lines[1].pobaruva, Money::fromDouble(25));
  EXPECT_EQ(j.value.lines[1].opis, "Prenosnica izlez");
  for (const finance::JournalLine& l : j.value.lines) {
    EXPECT_EQ(l.dokument, "20001/26");
    EXPECT_EQ(l.partner, 1);
    EXPECT_EQ(l.datum, h.datum);
  }
  EXPECT_EQ(transferPostedTitle(h), "Nalog broj:20001 / PREN");
  EXPECT_EQ(transferSuccessTitle(h), "Vo nalog: 20001/PREN");

  struct Case {
    double total;
    double posted;
  };
  for (const Case& c : std::vector<Case>{{1234.4999, 1234}, {1234.5, 1235}, {-10.5, -10}, {-10.6, -11}}) {
    const ResultOf<finance::Journal> r = transferJournal(h, {{1, Money::fromDouble(c.total)}});
    ASSERT_TRUE(r.isOk()) << c.total;
    EXPECT_EQ(r.value.lines[0].dolzi, Money::fromDouble(c.posted)) << c.total;
    EXPECT_EQ(r.value.lines[1].pobaruva, Money::fromDouble(c.posted)) << c.total;
  }
  EXPECT_EQ(transferStockAccount(20), "31000");
  EXPECT_EQ(transferStockAccount(30), "31000");
  EXPECT_EQ(transferStockAccount(5), "31005");
  EXPECT_TRUE(transferJournal(h, {}).refusedBecause(TransferRefusal::NothingToPost));
  EXPECT_TRUE(transferJournal(h, {{2, Money()}}).refusedBecause(TransferRefusal::NothingToPost));
}

TEST_F(TransferTest, PostingWritesTheJournalOnceAndNamesItsStore) {
  ScopedRecordingMessages msgs;
  const RightsRow& rights = firma().DozvoliKorisnik;
  const TransferHead h = transfer();
  // No rows: a message, no success text, nothing written.
  EXPECT_FALSE(kontirajUgoPrenos(bazaFirma(), rights, h));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, kMsgTransferNoRows);
  EXPECT_EQ(count("dNalog"), 0);

  ASSERT_TRUE(save(h, "A1", 2).isOk());
  ASSERT_TRUE(save(h, "A2", 3).isOk());
  setTransferLevel(1);
  EXPECT_TRUE(postTransfer(bazaFirma(), rights, h).refusedBecause(TransferRefusal::NoRight));
  setTransferLevel(4);
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  EXPECT_TRUE(postTransfer(bazaFirma(), rights, h).refusedBecause(TransferRefusal::Locked));
  sql("DELETE FROM dZabrana");
  EXPECT_EQ(count("dNalog"), 0);

  msgs.shown.clear();
  EXPECT_TRUE(kontirajUgoPrenos(bazaFirma(), rights, h));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Uspesno proknizen dokument !!!");
  EXPECT_EQ(msgs.shown[0].title, "Vo nalog: 20001/PREN");
  EXPECT_EQ(journal("PREN", 20001), (QStringList{"31001 D25 p1 u0 Prenosnica priem", "31002 C25 p1 u0 Prenosnica izlez"}));

  // Posted again: refused, the transfer that holds the journal named.  The
  // journal is store 22's: store 23's or store 12's transfer of that number
  // is not posted, its number's journal is another document's.
  msgs.shown.clear();
  EXPECT_FALSE(kontirajUgoPrenos(bazaFirma(), rights, h));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Toj nalog e veke proknizen vo Dizivevazto !!!\nNalogot 20001 / PREN go ima dokumentot "
                                "20001/13 (vid na dokument 46, deloven objekt 22).");
  EXPECT_EQ(msgs.shown[0].title, "Nalog broj:20001 / PREN");
  EXPECT_EQ(count("dNalog"), 2);
  EXPECT_TRUE(isTransferPosted(bazaFirma(), h).value);
  EXPECT_FALSE(isTransferPosted(bazaFirma(), transfer("20001/13", 23)).value);
  EXPECT_FALSE(isTransferPosted(bazaFirma(), transfer("20002/13", 22)).value);
  EXPECT_FALSE(isTransferPosted(bazaFirma(), transfer("20001/13", 12)).value);
  const ResultOf<SavedTransferLine> other = save(transfer("20001/13", 12), "A1", 1, true);
  EXPECT_TRUE(other.refusedBecause(TransferRefusal::NumberTaken));
  EXPECT_EQ(other.messages(), QStringList{"Brojot 20001/13 ne moze da se zeme za ovoj dokument:\nNalogot 20001 / PREN go "
                                          "ima dokumentot 20001/13 (vid na dokument 46, deloven objekt 22).\nPredlozen e "
                                          "sledniot sloboden broj: 20002/13"});
  EXPECT_EQ(other.value.nextNumber, "20002/13");
  // And a posted transfer takes no further line and gives none back.
  EXPECT_TRUE(save(h, "A3", 1).refusedBecause(TransferRefusal::Posted));
  EXPECT_TRUE(deleteTransferLine(bazaFirma(), rights, h, 1).refusedBecause(TransferRefusal::Posted));
}

// ---- the review and the prints ----------------------------------------------------------------------

TEST_F(TransferTest, ReviewListsEachSideAndDeletesBoth) {
  const RightsRow& rights = firma().DozvoliKorisnik;
  ASSERT_TRUE(save(transfer("20001/13"), "A1", 2).isOk());
  ASSERT_TRUE(save(transfer("20001/13"), "A2", 3).isOk());
  ASSERT_TRUE(save(transfer("20002/13"), "A3", 1).isOk());
  materials::TransferReviewFilter f{22, kKindTransferOut, QDate(2013, 3, 1), QDate(2013, 3, 31)};
  ResultOf<materials::TransferReviewScreen> s = materials::transferReviewScreen(bazaFirma(), f, 50);
  ASSERT_TRUE(s.isOk());
  ASSERT_EQ(s.value.rows.size(), 2u);
  EXPECT_EQ(s.value.rows[0].broj, "20001/13");
  EXPECT_EQ(s.value.rows[0].partner, 21);
  EXPECT_EQ(s.value.rows[0].paketi, 6);
  EXPECT_EQ(s.value.rows[0].dobavuvac, "Surovini");
  EXPECT_EQ(s.value.rows[0].vkFakt, Money::fromDouble(25));
  EXPECT_EQ(s.value.totals.count, 2);
  EXPECT_EQ(s.value.totals.total, Money::fromDouble(29));
  f.store = 21;
  f.kind = kKindTransferIn;
  s = materials::transferReviewScreen(bazaFirma(), f, 50);
  ASSERT_EQ(s.value.rows.size(), 2u);
  EXPECT_EQ(s.value.rows[1].partner, 22);
  EXPECT_EQ(s.value.rows[1].paketi, 46);

  // Refused: a kind that is no transfer's side, a posted transfer, a locked month.
  EXPECT_TRUE(deleteTransfer(bazaFirma(), rights, 22, 1, "00001/13").refusedBecause(TransferRefusal::NotATransfer));
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalDokument, nalDolzi, "
      "nalPobaruva) VALUES ('PREN', 20002, 2, ?, '31002', 1, '20002/13', 0, 0)",
      {value::dateToDb(QDate(2013, 3, 10))});
  EXPECT_TRUE(deleteTransfer(bazaFirma(), rights, 21, 6, "20002/13").refusedBecause(TransferRefusal::Posted));
  sql("DELETE FROM dNalog");
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  EXPECT_TRUE(deleteTransfer(bazaFirma(), rights, 22, 46, "20002/13").refusedBecause(TransferRefusal::Locked));
  sql("DELETE FROM dZabrana");
  setTransferLevel(3);
  EXPECT_TRUE(deleteTransfer(bazaFirma(), rights, 22, 46, "20002/13").refusedBecause(TransferRefusal::NoRight));
  setTransferLevel(4);
  EXPECT_EQ(rows("20002/13").size(), 2);

  // Listed from the receipt side, both sides go.
  const ResultOf<int> gone = deleteTransfer(bazaFirma(), rights, 21, 6, "20001/13");
  ASSERT_TRUE(gone.isOk());
  EXPECT_EQ(gone.value, 4);
  EXPECT_TRUE(rows("20001/13").isEmpty());
  EXPECT_EQ(rows("20002/13").size(), 2);
  EXPECT_EQ(count("dMater"), 5);
}

TEST_F(TransferTest, EachNoteSelectsTheSideItNames) {
  std::vector<report::ReportRun> runs;
  report::setReportSinkForTests([&](const report::ReportRun& r) { runs.push_back(r); });
  const TransferHead h = transfer();
  ASSERT_TRUE(save(h, "A1", 2).isOk());
  ASSERT_TRUE(save(h, "A2", 3).isOk());
  // The receipt side loses a row: the notes tell the sides apart.
  sql("DELETE FROM dMater WHERE matMagacin = 21 AND matStavka = 2");

  const report::Launch issue = transferNoteLaunch(materials::NoteSide::Issue, h);
  const report::Launch receipt = transferNoteLaunch(materials::NoteSide::Receipt, h);
  EXPECT_EQ(issue.templateFile, "J:\\Ugostitelstvo\\crPrenosnica.rpt");
  auto param = [](const report::Launch& l, const char* name) {
    for (const auto& [k, v] : *l.naslov)
      if (k == name) return v.toString();
    return QString("-");
  };
  for (const auto& [col, i, r] : std::vector<std::tuple<const char*, QString, QString>>{
           {"Broj1", "22", "22"}, {"Broj2", "46", "46"}, {"Broj3", "21", "21"}, {"Broj4", "6", "6"},
           {"Broj5", "46", "6"}, {"Broj6", "22", "21"}, {"Tekst2", "Gotovi proizvodi", "Gotovi proizvodi"},
           {"Tekst3", "Surovini", "Surovini"}, {"Tekst7", "20001/13", "20001/13"}}) {
    EXPECT_EQ(param(issue, col), i) << col;
    EXPECT_EQ(param(receipt, col), r) << col;
  }
  ASSERT_TRUE(report::showReport(issue, nullptr));
  ASSERT_TRUE(report::showReport(receipt, nullptr));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(runs[1].rows().size(), 1u);

  // The review's note prints the listed side; its list every line of the store and kind.
  materials::ReviewPrint p{.store = 21, .kind = 6, .from = QDate(2013, 3, 1), .to = QDate(2013, 3, 31),
                           .rowPartner = 22, .rowPaketi = 46, .broj = "20001/13"};
  const report::Launch note = transferReviewNoteLaunch(p);
  EXPECT_EQ(param(note, "Broj1"), "22");
  EXPECT_EQ(param(note, "Broj2"), "46");
  EXPECT_EQ(param(note, "Broj3"), "21");
  EXPECT_EQ(param(note, "Broj4"), "6");
  ASSERT_TRUE(report::showReport(note, nullptr));
  ASSERT_TRUE(report::showReport(transferReviewListLaunch(p), nullptr));
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[2].rows().size(), 1u);
  EXPECT_EQ(runs[3].templateFile, "j:\\Ugostitelstvo\\crPrenosPregl.rpt");
  EXPECT_EQ(runs[3].rows().size(), 1u);
  report::setReportSinkForTests({});
}

}  // namespace transfer_test
