// The posting of outlet purchases: the journal of kinds 5, 45 and 61 per
// case (accounts, sides, signs, units, texts, order, each line rounded by
// itself and the writer's balancing line), store 4 with its outlets, the
// bill question and the typed invoice total, the refusals, the journal of
// outlets whose codes end in the same digit, and the button's messages.
#include <gtest/gtest.h>

#include "access/core/locks.h"
#include "hospitality/core/purchase_posting.h"
#include "purchase_fixture.h"

namespace purchase_posting_test {

using namespace dx;
using namespace dx::hospitality;
using purchase_test::Cost;
using purchase_test::Line;

class PurchasePostingTest : public purchase_test::PurchaseTest {
 protected:
  struct Case {
    const char* name;
    int vidDok;
    int magacin;
    std::vector<Line> lines;
    std::vector<Cost> costs;
    PurchaseAnswers answers;
    bool asksSmetka;
    QStringList expected;
  };

  void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      clearAll();
      const QString broj = QString::number(c.magacin).right(1) + "0012/13";
      const PurchaseHead h = head(c.vidDok, broj, c.magacin);
      put(h, c.lines);
      putCosts(h, c.costs);
      const auto q = preparePurchasePosting(bazaFirma(), firma().DozvoliKorisnik, h);
      ASSERT_TRUE(q.isOk()) << q.message().toStdString();
      EXPECT_EQ(q.value.smetka, c.asksSmetka);
      EXPECT_EQ(q.value.total, c.asksSmetka);
      EXPECT_EQ(q.value.outlet, c.magacin == 4);
      const auto r = postPurchase(bazaFirma(), firma().DozvoliKorisnik, h, c.answers);
      ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
      EXPECT_EQ(journal(h.vidNalog, outletJournalNumber(h.magacin, broj)), c.expected);
    }
  }

  static std::vector<Line> example() { return {{.tarifa = 1, .kol = 10, .fakt = 100, .danok = 18}}; }
};

const QString kSklad = "surovini na sklad";
const QString kDdv = "Platen ddv pri nabavka";
const QString k18 = "Osnovica ddv pri nabavka 18%";
const QString k5 = "Osnovica ddv pri nabavka 5%";

TEST_F(PurchasePostingTest, JournalCases) {
  runCases({
      {"kind 5, the bill answered No, the offered total",
       5, 20, example(), {}, {}, true,
       {"22000 C1180 p200 u20 Dobavuvac", "31000 D1000 p1 u0 " + kSklad, "13001 D180 p1 u20 " + kDdv,
        "99018 D1000 p1 u20 " + k18, "99518 C1000 p1 u20 " + k18}},
      {"the bill answered Yes credits 24904",
       5, 21, example(), {}, {.smetka = true}, true,
       {"24904 C1180 p200 u21 Dobavuvac", "31001 D1000 p1 u0 " + kSklad, "13001 D180 p1 u21 " + kDdv,
        "99018 D1000 p1 u21 " + k18, "99518 C1000 p1 u21 " + k18}},
      {"kind 61 negates every line",
       61, 20, example(), {}, {}, true,
       {"22000 C-1180 p200 u20 Dobavuvac", "31000 D-1000 p1 u0 " + kSklad, "13001 D-180 p1 u20 " + kDdv,
        "99018 D-1000 p1 u20 " + k18, "99518 C-1000 p1 u20 " + k18}},
      {"kind 45: 40002 debit without a question, the rest negated",
       45, 20, example(), {}, {}, false,
       {"40002 D1180 p200 u20 Dobavuvac", "31000 D-1000 p1 u0 " + kSklad, "13001 D-180 p1 u20 " + kDdv,
        "99018 D-1000 p1 u20 " + k18, "99518 C-1000 p1 u20 " + k18}},
      {"tariff 2 at 5 %, tariff 3 at 18 %, tariff 10 on 13000, tariff 0 without VAT lines",
       5, 22,
       {{.tarifa = 2, .kol = 4, .fakt = 100, .danok = 5},
        {.tarifa = 3, .kol = 1, .fakt = 50, .danok = 9},
        {.tarifa = 10, .kol = 1, .fakt = 10, .danok = 1.8},
        {.tarifa = 0, .kol = 1, .fakt = 7}},
       {}, {}, true,
       {"22000 C498 p200 u22 Dobavuvac", "31002 D467 p1 u0 " + kSklad, "13002 D20 p1 u22 " + kDdv,
        "99005 D400 p1 u22 " + k5, "99505 C400 p1 u22 " + k5, "13003 D9 p1 u22 " + kDdv,
        "99018 D50 p1 u22 " + k18, "99518 C50 p1 u22 " + k18, "13000 D2 p1 u22 " + kDdv,
        "99018 D10 p1 u22 " + k18, "99518 C10 p1 u22 " + k18}},
      {"dependent costs: their amount and VAT to the supplier, their VAT to tariff 1, a cost of 0 its VAT only",
       5, 20, {{.tarifa = 1, .kol = 10, .fakt = 100, .danok = 18, .zav = 10}},
       {{.iznos = 100, .danok = 18}, {.iznos = 0, .danok = 5, .vid = 2}}, {}, true,
       {"22000 C1298 p200 u20 Dobavuvac", "31000 D1100 p1 u0 " + kSklad, "13001 D203 p1 u20 " + kDdv,
        "99018 D1128 p1 u20 " + k18, "99518 C1128 p1 u20 " + k18, "76904 C5 p1 u0 Usloglasuvawe nalog"}},
      {"store 4 answered b: small inventory of outlet 21 and its write-off",
       5, 4, example(), {}, {.outlet = "b"}, true,
       {"22000 C1180 p200 u21 Dobavuvac", "35101 D1000 p1 u0 siten inventar", "13001 D180 p1 u21 " + kDdv,
        "99018 D1000 p1 u21 " + k18, "99518 C1000 p1 u21 " + k18, "40511 D1000 p1 u0 Siten inventar",
        "35701 C1000 p1 u0 Ispravka vred.siten inventar"}},
      {"store 4 kind 61: the stock negated, the write-off not",
       61, 4, example(), {}, {.outlet = "C"}, true,
       {"22000 C-1180 p200 u22 Dobavuvac", "35102 D-1000 p1 u0 siten inventar", "13001 D-180 p1 u22 " + kDdv,
        "99018 D-1000 p1 u22 " + k18, "99518 C-1000 p1 u22 " + k18, "40512 D1000 p1 u0 Siten inventar",
        "35702 C1000 p1 u0 Ispravka vred.siten inventar"}},
      {"a typed total 1 above T: the balancing line takes it",
       5, 20, example(), {}, {.invoiceTotal = Money::fromDenars(1181)}, true,
       {"22000 C1181 p200 u20 Dobavuvac", "31000 D1000 p1 u0 " + kSklad, "13001 D180 p1 u20 " + kDdv,
        "99018 D1000 p1 u20 " + k18, "99518 C1000 p1 u20 " + k18, "46903 D1 p1 u0 Usoglasuvawe nalog"}},
      {"halves go up, .49 down, each line by itself: a base of 999.50 is 1000",
       5, 20, {{.tarifa = 1, .kol = 1, .fakt = 999.49, .danok = 179.91}}, {}, {}, true,
       {"22000 C1179 p200 u20 Dobavuvac", "31000 D999 p1 u0 " + kSklad, "13001 D180 p1 u20 " + kDdv,
        "99018 D1000 p1 u20 " + k18, "99518 C1000 p1 u20 " + k18}},
  });
}

TEST_F(PurchasePostingTest, OutletsWhoseCodesEndInTheSameDigitKeepTheirOwnJournals) {
  EXPECT_EQ(outletJournalNumber(20, "00012/13"), 12);
  EXPECT_EQ(outletJournalNumber(30, "00012/13"), 300012);
  EXPECT_EQ(outletJournalNumber(21, "10012/13"), 10012);
  EXPECT_EQ(outletJournalNumber(22, "20012/13"), 20012);
  EXPECT_EQ(outletJournalNumber(4, "40012/13"), 40012);
  EXPECT_EQ(outletJournalNumber(24, "40012/13"), 240012);
  EXPECT_EQ(outletJournalNumber(31, "10012/13"), 310012);
  EXPECT_EQ(outletJournalNumber(20, "9/13"), 9);
  EXPECT_EQ(outletJournalNumber(20, "/13"), 0);

  for (auto [first, second] : {std::pair{20, 30}, std::pair{4, 24}}) {
    SCOPED_TRACE(first);
    clearAll();
    const QString broj = QString::number(first).right(1) + "0001/13";
    const PurchaseHead a = head(5, broj, first), b = head(5, broj, second);
    put(a, example());
    put(b, {{.tarifa = 1, .kol = 1, .fakt = 100, .danok = 18}});
    EXPECT_FALSE(isPurchasePosted(bazaFirma(), a).value);
    ASSERT_TRUE(postPurchase(bazaFirma(), firma().DozvoliKorisnik, a, {.outlet = "A"}).isOk());
    EXPECT_TRUE(isPurchasePosted(bazaFirma(), a).value);
    // The other outlet's document of the same number is not posted, and posts into a journal of its own.
    EXPECT_FALSE(isPurchasePosted(bazaFirma(), b).value);
    const auto r = postPurchase(bazaFirma(), firma().DozvoliKorisnik, b, {.outlet = "A"});
    ASSERT_TRUE(r.isOk()) << r.message().toStdString();
    EXPECT_EQ(journal("UGO", outletJournalNumber(first, broj)).size(), first == 4 ? 7 : 5);
    EXPECT_EQ(journal("UGO", outletJournalNumber(second, broj)).value(0), "22000 C118 p200 u" + QString::number(second) + " Dobavuvac");
    // A second posting of either is refused, telling the journal's first line.
    const auto again = postPurchase(bazaFirma(), firma().DozvoliKorisnik, b, {.outlet = "A"});
    EXPECT_TRUE(again.refusedBecause(PurchaseRefusal::Posted));
    EXPECT_EQ(again.message(),
              QString(kMsgJournalExists) +
                  QString("\nNalogot %1 / UGO veke postoi, negovata prva stavka: 05-03-2013, dokument F-77, Dobavuvac.")
                      .arg(outletJournalNumber(second, broj)));
  }
}

TEST_F(PurchasePostingTest, Refusals) {
  struct Case {
    const char* name;
    int vidDok;
    int magacin;
    std::vector<Line> lines;
    std::function<void()> before;
    PurchaseAnswers answers;
    QString message;
  };
  const std::vector<Case> cases = {
      {"a kind not posted here", 1, 20, example(), [] {}, {}, kMsgKindNotPosted},
      {"store 4 without A, B or C", 5, 4, example(), [] {}, {.outlet = "X"}, kMsgBadOutlet},
      {"store 4 with no answer", 5, 4, example(), [] {}, {}, kMsgBadOutlet},
      {"a document without rows", 5, 20, {}, [] {}, {}, kMsgNoLines},
      {"nothing to post", 5, 20, {{.kol = 1, .fakt = 0}}, [] {}, {}, kMsgNothingToPost},
      {"a tariff outside 0 to 10", 5, 20, {{.tarifa = 11, .kol = 1, .fakt = 5}}, [] {}, {},
       "Stavka 1: tarifata 11 ne e od 0 do 10. Nalogot ne e zapisan."},
      {"below the posting level", 5, 20, example(), [] { setLevel(1); }, {}, kMsgNoRightPost},
      {"a locked month", 5, 20, example(),
       [] { sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)"); }, {}, access::kMsgPeriodLocked},
      {"an account missing from the chart", 5, 20, example(), [] { sql("DELETE FROM dKplan WHERE kplKonto = '31000'"); },
       {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearAll();
    setLevel(4);
    sql("DELETE FROM dZabrana");
    const PurchaseHead h = head(c.vidDok, "00001/13", c.magacin);
    put(h, c.lines);
    c.before();
    const auto r = postPurchase(bazaFirma(), firma().DozvoliKorisnik, h, c.answers);
    EXPECT_FALSE(r.isOk());
    if (!c.message.isEmpty()) EXPECT_EQ(r.message(), c.message);
    EXPECT_EQ(count("dNalog"), 0);
  }
}

TEST_F(PurchasePostingTest, TheButtonAsksThenTellsTheOutcome) {
  ScopedRecordingMessages msgs;
  const PurchaseHead h = head(5, "00001/13", 20);
  put(h, example());
  // Yes to the bill, then an entry that is no amount and the total.
  msgs.answers = {MsgAnswer::Yes};
  msgs.inputs = {QString("abc"), QString("1180")};
  EXPECT_TRUE(kontirajUgoPriem(bazaFirma(), firma().DozvoliKorisnik, h));
  EXPECT_EQ(msgs.prompts, (std::vector<QString>{kAskTotal, kAskTotal}));
  EXPECT_EQ(msgs.beeps, 1);
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].text, kAskSmetka);
  EXPECT_EQ(msgs.shown[1].text, kMsgJournalWritten);
  EXPECT_EQ(msgs.shown[1].title, "Nalog broj:1 / UGO");
  EXPECT_EQ(journal("UGO", 1).value(0), "24904 C1180 p200 u20 Dobavuvac");

  // Again: the journal exists, nothing asked.
  msgs.clear();
  EXPECT_FALSE(kontirajUgoPriem(bazaFirma(), firma().DozvoliKorisnik, h));
  EXPECT_TRUE(msgs.prompts.empty());
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, QString(kMsgJournalExists) +
                                    "\nNalogot 1 / UGO veke postoi, negovata prva stavka: 05-03-2013, dokument "
                                    "F-77, Dobavuvac.");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);

  // A cancelled invoice total posts nothing and says nothing of success.
  msgs.clear();
  const PurchaseHead c = head(61, "00002/13", 20);
  put(c, example());
  msgs.inputs = {std::nullopt};
  EXPECT_FALSE(kontirajUgoPriem(bazaFirma(), firma().DozvoliKorisnik, c));
  EXPECT_FALSE(isPurchasePosted(bazaFirma(), c).value);

  // Store 4 of kind 1: the outlet first, then the kind refused.
  msgs.clear();
  const PurchaseHead k = head(1, "40001/13", 4);
  put(k, example());
  msgs.inputs = {QString("a")};
  EXPECT_FALSE(kontirajUgoPriem(bazaFirma(), firma().DozvoliKorisnik, k));
  EXPECT_EQ(msgs.prompts, (std::vector<QString>{kAskOutlet}));
  EXPECT_EQ(msgs.lastText(), kMsgKindNotPosted);
  // A wrong outlet letter.
  msgs.clear();
  const PurchaseHead w = head(5, "40001/13", 4);
  put(w, example());
  msgs.inputs = {QString("x")};
  EXPECT_FALSE(kontirajUgoPriem(bazaFirma(), firma().DozvoliKorisnik, w));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, kMsgBadOutlet);
  EXPECT_EQ(msgs.shown[0].title, kTitleBadOutlet);

  // A document without rows: its message, no success.
  msgs.clear();
  EXPECT_FALSE(kontirajUgoPriem(bazaFirma(), firma().DozvoliKorisnik, head(5, "00009/13", 20)));
  EXPECT_EQ(msgs.texts(), QStringList{kMsgNoLines});
  EXPECT_FALSE(isPurchasePosted(bazaFirma(), head(5, "00009/13", 20)).value);
}

}  // namespace purchase_posting_test
