// The postings of the phase costs: the cut pieces under "PROIZ", the
// invoices of stores 3 and 4 under "F", each a table of documents against
// the journal they give; what a run leaves out and names; the rights and
// locks of every writing step; the journals the deletions remove.
#include <gtest/gtest.h>

#include <functional>

#include "access/core/locks.h"
#include "phase_fixture.h"
#include "posting/core/posting_texts.h"

using namespace dx;
using namespace dx::posting;
using posting_test::PhRow;

namespace {

class PhasePostingTest : public posting_test::PhaseTest {
 protected:
  struct Case {
    const char* name;
    std::vector<PhRow> rows;
    const char* vid;
    qint64 broj;
    QStringList lines;
    bool jovtRek = false;
  };
  void runCases(const std::vector<Case>& cases, bool phase1) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      sql("DELETE FROM dMater");
      sql("DELETE FROM dNalog");
      for (const PhRow& r : c.rows) putPh(r);
      ResultOf<PhaseRunOutcome> r = phase1 ? postPhase1(bazaFirma(), firma().DozvoliKorisnik, march())
                                           : postPhaseInvoices(bazaFirma(), firma().DozvoliKorisnik, march(), c.jovtRek);
      ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
      EXPECT_EQ(r.value.notes, QStringList());
      EXPECT_EQ(journal(c.vid, c.broj), c.lines);
      EXPECT_EQ(count(), c.lines.size());  // nothing under another kind or number
    }
  }
  static PhRow inv(int mag, double kol, double prod, double danok, double fakt, qint64 tarifa = 1) {
    return PhRow{.mag = mag, .vid = 41, .broj = "00001/13", .kol = kol, .fakt = fakt, .prod = prod, .danok = danok,
                 .tarifa = tarifa, .partner = 25, .patnik = 3};
  }
};

TEST_F(PhasePostingTest, PhaseOneJournalOfACutPieceReceipt) {
  PhRow half{.fakt = 10000.40, .zav = 1250.50};
  PhRow split1{.broj = "00012/13", .kol = 2, .fakt = 100, .zav = 5.25};
  PhRow split2{.broj = "00012/13", .art = "B", .kol = 1, .fakt = 0.5, .zav = 0.3};
  PhRow neg{.kol = -1, .fakt = 10.5, .zav = 10.5};
  runCases({{"purchase value and phase-1 cost, each rounded, a half up",
             {half},
             "PROIZ",
             30001,
             {"63000 D10000 p1 u3 30001/13 /10 Stoki vo sklad", "60000 C10000 p1 u2 30001/13 /10 Stoki vo sklad",
              "600001 D1251 p1 u3 30001/13 /10 Tro{oci Faza 1", "490001 C1251 p1 u2 30001/13 /10 Tro{oci Faza 1",
              "630001 D1251 p1 u3 30001/13 /10 Tro{oci Faza 1", "600001 C1251 p1 u2 30001/13 /10 Tro{oci Faza 1"}},
            {"the lines of a document summed; number without its leading zeros",
             {split1, split2},
             "PROIZ",
             12,
             {"63000 D201 p1 u3 00012/13 /10 Stoki vo sklad", "60000 C201 p1 u2 00012/13 /10 Stoki vo sklad",
              "600001 D11 p1 u3 00012/13 /10 Tro{oci Faza 1", "490001 C11 p1 u2 00012/13 /10 Tro{oci Faza 1",
              "630001 D11 p1 u3 00012/13 /10 Tro{oci Faza 1", "600001 C11 p1 u2 00012/13 /10 Tro{oci Faza 1"}},
            {"before the distribution: the phase lines with 0",
             {PhRow{.fakt = 50}},
             "PROIZ",
             30001,
             {"63000 D50 p1 u3 30001/13 /10 Stoki vo sklad", "60000 C50 p1 u2 30001/13 /10 Stoki vo sklad",
              "600001 D0 p1 u3 30001/13 /10 Tro{oci Faza 1", "490001 D0 p1 u2 30001/13 /10 Tro{oci Faza 1",
              "630001 D0 p1 u3 30001/13 /10 Tro{oci Faza 1", "600001 D0 p1 u2 30001/13 /10 Tro{oci Faza 1"}},
            {"negative sums on the usual sides: -10.5 gives -10",
             {neg},
             "PROIZ",
             30001,
             {"63000 D-10 p1 u3 30001/13 /10 Stoki vo sklad", "60000 C-10 p1 u2 30001/13 /10 Stoki vo sklad",
              "600001 D-10 p1 u3 30001/13 /10 Tro{oci Faza 1", "490001 C-10 p1 u2 30001/13 /10 Tro{oci Faza 1",
              "630001 D-10 p1 u3 30001/13 /10 Tro{oci Faza 1", "600001 C-10 p1 u2 30001/13 /10 Tro{oci Faza 1"}}},
           true);

  // A purchase value of 0 posts nothing, whatever the phase cost; named.
  sql("DELETE FROM dMater");
  sql("DELETE FROM dNalog");
  putPh({.fakt = 0, .zav = 99});
  ResultOf<PhaseRunOutcome> r = postPhase1(bazaFirma(), firma().DozvoliKorisnik, march());
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.notes, QStringList{"30001/13 - nema iznosi za knizenje"});
  EXPECT_EQ(count(), 0);
}

TEST_F(PhasePostingTest, StoreThreeInvoicesWithTheirPhaseCosts) {
  PhRow full = inv(3, 2, 100, 18, 40.25);
  full.zav = 5.10;
  full.r1 = 3.333;
  full.r2 = 1.20;
  PhRow rabat = inv(3, 1, 100, 18, 0);
  rabat.partner = 26;  // posted under its code 7, with its own name
  PhRow small = inv(3, 1, 0, 0.30, 0);
  runCases(
      {{"every line: fifteen, balanced without a rounding line",
        {full},
        "F",
        1,
        {"12000 D236 p25 u3 00001/13 /25 Kupuvac 25", "74001 C200 p1 u0 00001/13 /25 Prihodi od proda`ba",
         "23001 C36 p1 u0 00001/13 /25 DDV obvrska", "70000 D81 p1 u0 00001/13 /25 Stoki vo sklad",
         "700001 D10 p1 u0 00001/13 /25 Stoki vo sklad", "630001 C10 p1 u0 00001/13 /25 Stoki vo sklad",
         "63000 C81 p1 u0 00001/13 /25 Nabavna vrednost proizv.stoki", "630002 D7 p1 u0 00001/13 /25 Tro{oci faza 2/1",
         "490002 C7 p1 u0 00001/13 /25 Tro{oci faza 2/1", "700002 D7 p1 u0 00001/13 /25 Tro{oci faza 2/1",
         "630002 C7 p1 u0 00001/13 /25 Tro{oci faza 2/1", "630003 D2 p1 u0 00001/13 /25 Tro{oci faza 2/2",
         "490003 C2 p1 u0 00001/13 /25 Tro{oci faza 2/2", "700003 D2 p1 u0 00001/13 /25 Tro{oci faza 2/2",
         "630003 C2 p1 u0 00001/13 /25 Tro{oci faza 2/2"}},
       {"rounding up to 76904, the full number, on the invoice date",
        {inv(3, 1, 10.45, 1.45, 0)},
        "F",
        1,
        {"12000 D12 p25 u3 00001/13 /25 Kupuvac 25", "74001 C10 p1 u0 00001/13 /25 Prihodi od proda`ba",
         "23001 C1 p1 u0 00001/13 /25 DDV obvrska", "76904 C1 p1 u0 00001/13 /10 Usloglasuvawe nalog"}},
       {"rounding down to 46903, the bare number; unit 50 under ProfilJovtRek",
        {inv(3, 1, 10.60, 1.60, 0)},
        "F",
        1,
        {"12000 D12 p25 u3 00001/13 /25 Kupuvac 25", "74001 C11 p1 u0 00001/13 /25 Prihodi od proda`ba",
         "23001 C2 p1 u0 00001/13 /25 DDV obvrska", "46903 D1 p1 u50 1 /10 Usoglasuvawe nalog"},
        true},
       {"tariff 10 on 74000 and 23000; a partner's posting code",
        {[&] {
          PhRow r = rabat;
          r.tarifa = 10;
          return r;
        }()},
        "F",
        1,
        {"12000 D118 p7 u3 00001/13 /25 Kupuvac 26", "74000 C100 p1 u0 00001/13 /25 Prihodi od proda`ba",
         "23000 C18 p1 u0 00001/13 /25 DDV obvrska"}},
       {"a total that rounds to 0 still has its line",
        {small},
        "F",
        1,
        {"12000 D0 p25 u3 00001/13 /25 Kupuvac 25", "23001 D0 p1 u0 00001/13 /25 DDV obvrska"}},
       {"negative quantities: negative amounts on the same sides",
        {inv(3, -1, 100, 18, 40)},
        "F",
        1,
        {"12000 D-118 p25 u3 00001/13 /25 Kupuvac 25", "74001 C-100 p1 u0 00001/13 /25 Prihodi od proda`ba",
         "23001 C-18 p1 u0 00001/13 /25 DDV obvrska", "70000 D-40 p1 u0 00001/13 /25 Stoki vo sklad",
         "63000 C-40 p1 u0 00001/13 /25 Nabavna vrednost proizv.stoki"}}},
      false);
}

TEST_F(PhasePostingTest, StoreFourInvoicesWithoutPhaseCosts) {
  PhRow costs = inv(4, 1, 10, 1.8, 2);
  costs.zav = 5;
  costs.r1 = 5;
  costs.r2 = 5;  // never read for store 4
  runCases({{"receivable, revenue, VAT, cost",
             {inv(4, 2, 100, 18, 40.25)},
             "F",
             1,
             {"12000 D236 p25 u3 00001/13 /25 Kupuvac 25", "74001 C200 p1 u0 00001/13 /25 Prihodi od proda`ba",
              "23001 C36 p1 u0 00001/13 /25 DDV obvrska", "70100 D81 p1 u0 00001/13 /25 Stoki vo sklad",
              "66000 C81 p1 u0 00001/13 /25 Nabavna vrednost proizv.stoki"}},
            {"rounding up with a cost",
             {inv(4, 1, 10.45, 1.45, 7.30)},
             "F",
             1,
             {"12000 D12 p25 u3 00001/13 /25 Kupuvac 25", "74001 C10 p1 u0 00001/13 /25 Prihodi od proda`ba",
              "23001 C1 p1 u0 00001/13 /25 DDV obvrska", "70100 D7 p1 u0 00001/13 /25 Stoki vo sklad",
              "66000 C7 p1 u0 00001/13 /25 Nabavna vrednost proizv.stoki",
              "76904 C1 p1 u50 00001/13 /10 Usloglasuvawe nalog"},
             true},
            {"rounding down, tariff 2, no cost",
             {inv(4, 1, 10.60, 1.60, 0, 2)},
             "F",
             1,
             {"12000 D12 p25 u3 00001/13 /25 Kupuvac 25", "74002 C11 p1 u0 00001/13 /25 Prihodi od proda`ba",
              "23002 C2 p1 u0 00001/13 /25 DDV obvrska", "46903 D1 p1 u0 1 /10 Usoglasuvawe nalog"}},
            {"free goods: the cost lines only, numbered 1 and 2",
             {inv(4, 1, 0, 0, 7.30)},
             "F",
             1,
             {"70100 D7 p1 u0 00001/13 /25 Stoki vo sklad", "66000 C7 p1 u0 00001/13 /25 Nabavna vrednost proizv.stoki"}},
            {"phase columns of a store-4 line are not posted",
             {costs},
             "F",
             1,
             {"12000 D12 p25 u3 00001/13 /25 Kupuvac 25", "74001 C10 p1 u0 00001/13 /25 Prihodi od proda`ba",
              "23001 C2 p1 u0 00001/13 /25 DDV obvrska", "70100 D2 p1 u0 00001/13 /25 Stoki vo sklad",
              "66000 C2 p1 u0 00001/13 /25 Nabavna vrednost proizv.stoki"}}},
           false);
}

TEST_F(PhasePostingTest, InvoicesLeftOutAreNamedAndTheRunGoesOn) {
  auto withNumber = [](PhRow r, const char* broj) {
    r.broj = broj;
    return r;
  };
  putPh(withNumber(inv(3, 1, 100, 18, 10, 31), "00001/13"));  // tariff outside 0-30
  putPh(withNumber(inv(3, 1, 100, 0, 10, 0), "00002/13"));    // revenue of tariff 0
  putPh(withNumber(inv(3, 1, 0, 18, 10, 11), "00003/13"));    // VAT of tariff 11
  PhRow noPartner = withNumber(inv(3, 1, 100, 18, 10), "00004/13");
  noPartner.partner = 999;
  putPh(noPartner);
  putPh(withNumber(inv(3, 1, 100, 18, 10), "00005/13"));
  putPh(withNumber(inv(4, 1, 100, 18, 10), "00005/13"));     // numbered like a store-3 invoice
  putPh(withNumber(inv(4, 1, 0, 0, 0), "00006/13"));         // nothing to post
  putPh(withNumber(inv(4, 1, 50, 9, 10), "00007/13"));

  ResultOf<PhaseRunOutcome> r = postPhaseInvoices(bazaFirma(), firma().DozvoliKorisnik, march(), false);
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.posted, 2);
  EXPECT_EQ(r.value.notes, (QStringList{"00001/13 - tarifa 31 nadvor od 0 do 30",
                                        "00002/13 - prihod ili DDV na tarifa 0 nema konto za knizenje",
                                        "00003/13 - prihod ili DDV na tarifa 11 nema konto za knizenje",
                                        "00004/13 - partnerot 999 go nema vo sifrarnikot na partneri",
                                        "00005/13 - veke ima nalog F / 5", "00006/13 - nema iznosi za knizenje"}));
  EXPECT_EQ(count("nalBroj IN (1, 2, 3, 4, 6)"), 0);
  EXPECT_EQ(count("nalBroj = 5 AND nalKonto = '70000'"), 1);  // the store-3 invoice
  EXPECT_EQ(count("nalBroj = 7 AND nalKonto = '70100'"), 1);

  // Again: every journal is there, each skipped and named.
  const qint64 lines = count();
  ResultOf<PhaseRunOutcome> again = postPhaseInvoices(bazaFirma(), firma().DozvoliKorisnik, march(), false);
  ASSERT_TRUE(again.isOk());
  EXPECT_EQ(again.value.posted, 0);
  EXPECT_TRUE(again.value.notes.contains("00007/13 - veke ima nalog F / 7"));
  EXPECT_EQ(count(), lines);
  EXPECT_TRUE(phasePostingText(again.value).startsWith("Nitu eden dokument ne e proknizen.\n\nNe se proknizeni dokumentite:\n"))
      << phasePostingText(again.value).toStdString();
}

TEST_F(PhasePostingTest, EveryWritingStepNeedsItsLevelAndAnOpenMonth) {
  putCost("41000", 10, 100);
  putPh({.fakt = 10, .zav = 2});
  putPh(inv(3, 1, 100, 18, 10));
  const RightsRow& rights = firma().DozvoliKorisnik;
  struct Step {
    const char* name;
    int level;
    const char* noRight;
    std::function<Result()> run;
  };
  const std::vector<Step> steps = {
      {"distribute", 3, kMsgNoRightSpread, [&] { return Result(distributePhase(bazaFirma(), rights, Phase::One, march())); }},
      {"reset", 3, kMsgNoRightSpread, [&] { return Result(resetPhase(bazaFirma(), rights, Phase::One, march())); }},
      {"post phase 1", 2, kMsgNoRightPostPhase, [&] { return Result(postPhase1(bazaFirma(), rights, march())); }},
      {"post invoices", 2, kMsgNoRightPostPhase,
       [&] { return Result(postPhaseInvoices(bazaFirma(), rights, march(), false)); }},
      {"delete journals", 4, kMsgNoRightDeletePhase,
       [&] { return Result(deletePhaseJournals(bazaFirma(), rights, kVidFaktura, march())); }},
  };
  auto state = [] {
    return scalar(bazaFirma(), "SELECT SUM(matZavTros) FROM dMater").toString() + "/" + QString::number(count());
  };
  const QString before = state();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    setPhaseLevel(s.level - 1);
    Result r = s.run();
    EXPECT_TRUE(r.isRefused());
    EXPECT_EQ(r.message(), s.noRight);
  }
  setPhaseLevel(4);
  lock(2013, 3);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Result r = s.run();
    EXPECT_TRUE(r.isRefused());
    EXPECT_EQ(r.message(), access::kMsgPeriodLocked);
  }
  EXPECT_EQ(state(), before);
}

TEST_F(PhasePostingTest, DeletionsRemoveOnlyThisWindowsJournalsOfTheMonth) {
  putPh({.broj = "30001/13", .fakt = 10, .zav = 1});
  putPh({.broj = "30002/13", .fakt = 10, .zav = 1, .datum = QDate(2013, 4, 2)});
  putPh(inv(3, 1, 100, 18, 10));
  PhRow four = inv(4, 1, 100, 18, 10);
  four.broj = "00002/13";
  putPh(four);
  const RightsRow& rights = firma().DozvoliKorisnik;
  ASSERT_TRUE(postPhase1(bazaFirma(), rights, march()).isOk());
  ASSERT_TRUE(postPhase1(bazaFirma(), rights, {2013, 4}).isOk());
  ASSERT_TRUE(postPhaseInvoices(bazaFirma(), rights, march(), false).isOk());
  putCost("63000", 0, 5, 0, QDate(2013, 3, 7), "PROIZ", 77);  // a cutting document posted elsewhere
  putCost("12000", 0, 5, 0, QDate(2013, 3, 7), "F", 99);      // an invoice of another store
  ASSERT_EQ(count("nalVid = 'PROIZ' AND nalBroj = 30001"), 6);
  ASSERT_EQ(count("nalVid = 'F' AND nalBroj IN (1, 2)"), 10);

  ResultOf<int> p = deletePhaseJournals(bazaFirma(), rights, kVidProiz, march());
  ASSERT_TRUE(p.isOk());
  EXPECT_EQ(p.value, 6);
  EXPECT_EQ(count("nalVid = 'PROIZ' AND nalBroj = 30001"), 0);
  EXPECT_EQ(count("nalVid = 'PROIZ' AND nalBroj = 30002"), 6);  // April
  EXPECT_EQ(count("nalVid = 'PROIZ' AND nalBroj = 77"), 1);
  EXPECT_EQ(count("nalVid = 'F'"), 11);

  ResultOf<int> f = deletePhaseJournals(bazaFirma(), rights, kVidFaktura, march());
  ASSERT_TRUE(f.isOk());
  EXPECT_EQ(f.value, 10);
  EXPECT_EQ(count("nalVid = 'F'"), 1);  // 99 stays

  // Posted again after the deletion.
  ResultOf<PhaseRunOutcome> again = postPhaseInvoices(bazaFirma(), rights, march(), false);
  ASSERT_TRUE(again.isOk());
  EXPECT_EQ(again.value.posted, 2);
  EXPECT_TRUE(again.value.notes.isEmpty());
}

}  // namespace
