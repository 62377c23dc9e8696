// The postings of the shop receipt window: the journal of a receipt, an
// import and a return per case (accounts, sides, signs, texts, order and
// the rounding of each line by itself), and the command around them: the
// bill question, the journal identity without the shop, the refusals, the
// success message and the journal print.
#include <gtest/gtest.h>

#include <functional>

#include "access/core/locks.h"
#include "common/ui/report/report_output.h"
#include "common/ui/report/report_preview.h"
#include "no_printer.h"
#include "posting/core/window_postings.h"
#include "retail/core/shop_posting.h"
#include "retail/core/shop_posting_rules.h"
#include "retail/ui/retail_windows.h"
#include "shoppost_fixture.h"

// A named namespace keeps the using-directives out of the other test files
// built with this one.
namespace shop_posting_test {

using namespace dx;
using namespace dx::retail;
using shoppost_test::Cost;
using shoppost_test::Line;

class ShopPostingTest : public shoppost_test::ShopPostTest {
 protected:
  struct Case {
    const char* name;
    int magacin;
    std::vector<Line> lines;
    std::vector<Cost> costs;
    bool smetka;        // the answer to the bill question
    bool asks;          // whether the question is asked
    QStringList expected;
  };

  // Posts each case's stored document of `vidDok` and compares its journal.
  void runCases(int vidDok, const QString& broj, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      clearAll();
      const ShopHead h = head(vidDok, broj, c.magacin);
      put(h, c.lines);
      putCosts(h, c.costs);
      const auto q = prepareShopPosting(bazaFirma(), firma().DozvoliKorisnik, h);
      ASSERT_TRUE(q.isOk()) << q.message().toStdString();
      EXPECT_EQ(q.value.smetka, c.asks);
      const auto r = postShopDocument(bazaFirma(), firma().DozvoliKorisnik, h, c.smetka);
      ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
      EXPECT_EQ(journal(h.vidNalog, shopJournalNumber(broj)), c.expected);
    }
  }

  // The worked example: tariff 1 at 18 % and tariff 2 at 5 %.
  static std::vector<Line> twoTariffs() {
    return {{.tarifa = 1, .procent = 18, .kol = 10, .fakt = 100, .danok = 18, .prod = 150},
            {.tarifa = 2, .procent = 5, .kol = 4, .fakt = 50, .danok = 2.5, .prod = 80}};
  }
};

TEST_F(ShopPostingTest, ReceiptCases) {
  const QString pv = "Proda`na vrednost";
  runCases(21, "0012/21",
           {
               {"two tariffs, the bill answered No",
                10,
                twoTariffs(),
                {},
                false,
                true,
                {"66300 D1500 p1 " + pv, "66300 D320 p1 " + pv, "13001 D180 p1 DDV od nabavka",
                 "99018 D1000 p1 Osnovica DDV 18%", "99518 C1000 p1 Osnovica DDV 18%", "13002 D10 p1 DDV od nabavka",
                 "99005 D200 p1 Osnovica DDV 5%", "99505 C200 p1 Osnovica DDV 5%", "66900 C376 p1 Razlika vo cena",
                 "66401 C229 p1", "66402 C15 p1", "22000 C1390 p200 Dobavuvac"}},
               {"store 13, Yes moves only the supplier's line to 24904",
                13,
                twoTariffs(),
                {},
                true,
                true,
                {"66303 D1500 p1 " + pv, "66303 D320 p1 " + pv, "13001 D180 p1 DDV od nabavka",
                 "99018 D1000 p1 Osnovica DDV 18%", "99518 C1000 p1 Osnovica DDV 18%", "13002 D10 p1 DDV od nabavka",
                 "99005 D200 p1 Osnovica DDV 5%", "99505 C200 p1 Osnovica DDV 5%", "66900 C376 p1 Razlika vo cena",
                 "66401 C229 p1", "66402 C15 p1", "24904 C1390 p200 Dobavuvac"}},
               {"tariff 3 at 18 %, tariff 10 on six-character accounts",
                10,
                {{.tarifa = 10, .procent = 18, .kol = 1, .fakt = 100, .danok = 18, .prod = 150},
                 {.tarifa = 3, .procent = 18, .kol = 1, .fakt = 10, .danok = 1.8, .prod = 20}},
                {},
                false,
                true,
                {"66300 D20 p1 " + pv, "66300 D150 p1 " + pv, "13003 D2 p1 DDV od nabavka",
                 "99018 D10 p1 Osnovica DDV 18%", "99518 C10 p1 Osnovica DDV 18%", "130010 D18 p1 DDV od nabavka",
                 "99018 D100 p1 Osnovica DDV 18%", "99518 C100 p1 Osnovica DDV 18%", "66900 C34 p1 Razlika vo cena",
                 "66403 C3 p1", "664010 C23 p1", "22000 C130 p200 Dobavuvac"}},
               {"a half goes up: 1,234.50 gives 1,235, a margin of -2.50 gives -2",
                10,
                {{.tarifa = 1, .procent = 18, .kol = 1, .fakt = 1048.6864, .prod = 1234.5}},
                {},
                false,
                true,
                {"66300 D1235 p1 " + pv, "66900 C-2 p1 Razlika vo cena", "66401 C188 p1", "22000 C1049 p200 Dobavuvac"}},
               {"amounts below half a denar still write their lines",
                10,
                {{.tarifa = 1, .procent = 18, .kol = 1, .fakt = 0.2542, .prod = 0.3}},
                {},
                false,
                true,
                {"66300 D0 p1 " + pv, "66401 D0 p1", "22000 D0 p200 Dobavuvac"}},
               {"dependent costs in the lines raise the supplier's line and lower the margin; cost rows are not read",
                10,
                {{.tarifa = 1, .procent = 18, .kol = 10, .fakt = 100, .danok = 18, .zav = 5, .prod = 150}},
                {{.partner = 300, .iznos = 50, .danok = 9}},
                false,
                true,
                {"66300 D1500 p1 " + pv, "13001 D180 p1 DDV od nabavka", "99018 D1000 p1 Osnovica DDV 18%",
                 "99518 C1000 p1 Osnovica DDV 18%", "66900 C221 p1 Razlika vo cena", "66401 C229 p1",
                 "22000 C1230 p200 Dobavuvac"}},
               {"no purchase value: no supplier's line and no question",
                10,
                {{.tarifa = 1, .procent = 18, .kol = 2, .prod = 59}},
                {},
                false,
                false,
                {"66300 D118 p1 " + pv, "66900 C100 p1 Razlika vo cena", "66401 C18 p1"}},
               {"tariff 0 alone: the margin and the supplier, each rounded by itself; balanced on 46903",
                10,
                {{.tarifa = 0, .procent = 0, .kol = 1, .fakt = 10.5}},
                {},
                false,
                true,
                {"66900 C-10 p1 Razlika vo cena", "22000 C11 p200 Dobavuvac", "46903 D1 p1 Usoglasuvawe nalog"}},
           });
}

TEST_F(ShopPostingTest, ImportCases) {
  const QString sp = "Stoka vo prodavnica";
  const QString b18 = "Osnovica za DDV 18%";
  const QString cb = "Osnovica za DDV od zavisni tro{oci";
  runCases(2, "0003/2",
           {
               {"EUR, customs, import VAT of two tariffs and a cost row",
                12,
                {{.tarifa = 1, .procent = 18, .kol = 10, .fakt = 50, .danok = 9.9, .rabat = 5, .prod = 118, .dev = 0.8},
                 {.tarifa = 2, .procent = 5, .kol = 4, .fakt = 61.5, .danok = 3.23, .rabat = 3, .prod = 105, .dev = 1}},
                {{.partner = 300, .iznos = 200, .danok = 36}},
                false,
                false,
                {"66302 D1180 p1 " + sp, "66302 D420 p1 " + sp, "66401 C180 p1", "66402 C20 p1",
                 "22100 C746 p200 Dobavuvac", "13003 D99 p1 DDV od uvoz", "99018 D550 p1 " + b18,
                 "99518 C550 p1 " + b18, "13004 D13 p1 DDV od uvoz", "99005 D258 p1 Osnovica za DDV 5%",
                 "99505 C258 p1 Osnovica za DDV 5%", "22000 C174 p1000 Carina", "22000 C236 p300 Prevoznik",
                 "13001 D36 p1 Platen DDV so zavisni tro{oci", "99018 D200 p1 " + cb, "99518 C200 p1 " + cb,
                 "66900 C392 p1 Razlika vo cena"}},
               {"a cost of 0 with VAT claims the VAT only (balanced on 76904); a large cost turns the margin negative",
                10,
                {{.tarifa = 1, .procent = 18, .kol = 1, .fakt = 100, .prod = 118, .dev = 1.6}},
                {{.partner = 300, .iznos = 0, .danok = 18, .dok = "T-0", .vid = 1},
                 {.partner = 300, .iznos = 1000, .danok = 180, .dok = "T-2", .vid = 2}},
                false,
                false,
                {"66300 D118 p1 " + sp, "66401 C18 p1", "22100 C100 p200 Dobavuvac",
                 "13001 D18 p1 Platen DDV so zavisni tro{oci", "99018 D100 p1 " + cb, "99518 C100 p1 " + cb,
                 "22000 C1180 p300 Prevoznik", "13001 D180 p1 Platen DDV so zavisni tro{oci", "99018 D1000 p1 " + cb,
                 "99518 C1000 p1 " + cb, "66900 C-1000 p1 Razlika vo cena", "76904 C18 p1 Usloglasuvawe nalog"}},
               {"a cost of 12.25 enters the margin as 12.2; no supplier's prices, no 22100 line",
                10,
                {{.tarifa = 1, .procent = 0, .kol = 1, .prod = 112.7}},
                {{.partner = 300, .iznos = 12.25}},
                false,
                false,
                {"66300 D113 p1 " + sp, "22000 C12 p300 Prevoznik", "66900 C101 p1 Razlika vo cena"}},
               {"a cost of 12.75 enters the margin as 12.8",
                10,
                {{.tarifa = 1, .procent = 0, .kol = 1, .prod = 113.25}},
                {{.partner = 300, .iznos = 12.75}},
                false,
                false,
                {"66300 D113 p1 " + sp, "22000 C13 p300 Prevoznik", "66900 C100 p1 Razlika vo cena"}},
               {"tariff 0 only in the supplier and customs lines; tariff 3 on 13005 at 18 %",
                10,
                {{.tarifa = 0, .procent = 0, .kol = 2, .fakt = 10, .danok = 2, .rabat = 1, .dev = 0.2},
                 {.tarifa = 3, .procent = 18, .kol = 1, .fakt = 50, .danok = 9, .rabat = 5, .prod = 118, .dev = 0.8}},
                {},
                false,
                false,
                {"66300 D118 p1 " + sp, "66403 C18 p1", "22100 C70 p200 Dobavuvac", "13005 D9 p1 DDV od uvoz",
                 "99018 D50 p1 " + b18, "99518 C50 p1 " + b18, "22000 C20 p1000 Carina",
                 "66900 C19 p1 Razlika vo cena"}},
           });
}

TEST_F(ShopPostingTest, ImportSupplierInCurrencyAndCostDates) {
  const ShopHead h = head(2, "0003/2", 12);
  put(h, {{.tarifa = 1, .procent = 18, .kol = 10, .fakt = 50, .danok = 9.9, .rabat = 5, .prod = 118, .dev = 0.8},
          {.tarifa = 2, .procent = 5, .kol = 4, .fakt = 61.5, .danok = 3.23, .rabat = 3, .prod = 105, .dev = 1.0125}});
  putCosts(h, {{.partner = 300, .iznos = 200, .danok = 36}});
  ASSERT_TRUE(postShopDocument(bazaFirma(), firma().DozvoliKorisnik, h, false).isOk());
  // Each line: account, currency, currency credit, document, journal date, issue date, due date.
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT nalKonto, nalDeviza, nalDevPobaruva, nalDokument, nalDatum, nalDatIzd, nalDatDos, "
                     "nalDevDolzi, nalPatnik FROM dNalog WHERE nalVid = 'UP' AND nalBroj = 3 ORDER BY nalStavka");
  QStringList rows;
  while (q.next()) {
    EXPECT_EQ(Money::fromDb(q.value(7)), Money());
    EXPECT_EQ(q.value(8).toLongLong(), 0);
    rows << QString("%1 %2 %3 %4 %5 %6 %7")
                .arg(q.value(0).toString(), q.value(1).toString(), amountText(Money::fromDb(q.value(2))),
                     q.value(3).toString(), value::dateFromDb(q.value(4)).toString("dd.MM"),
                     value::dateFromDb(q.value(5)).toString("dd.MM"), value::dateFromDb(q.value(6)).toString("dd.MM"));
  }
  ASSERT_EQ(rows.size(), 17);
  EXPECT_EQ(rows[0], "66302 MKD 0 F-77 05.03 05.03 04.04");
  // The currency amount is written as summed, not rounded: 8 + 4.05.
  EXPECT_EQ(rows[4], "22100 EUR 12.0500 F-77 05.03 05.03 04.04");
  EXPECT_EQ(rows[11], "22000 MKD 0 F-77 05.03 05.03 04.04");
  EXPECT_EQ(rows[12], "22000 MKD 0 T-1 05.03 02.03 20.03");
  EXPECT_EQ(rows[13], "13001 MKD 0 T-1 05.03 02.03 02.03");
  EXPECT_EQ(rows[15], "99518 MKD 0 T-1 05.03 02.03 02.03");
  EXPECT_EQ(rows[16], "66900 MKD 0 F-77 05.03 05.03 04.04");
}

TEST_F(ShopPostingTest, ReturnCases) {
  const QString pv = "Proda`na vrednost";
  runCases(61, "0003/61",
           {
               {"the receipt's groups negated, the purchase value debited to 66000",
                10,
                twoTariffs(),
                {},
                false,
                false,
                {"66300 D-1500 p1 " + pv, "66300 D-320 p1 " + pv, "13001 D-180 p1 Platen DDV",
                 "99018 D-1000 p1 Osnovica za DDV 18%", "99518 C-1000 p1 Osnovica za DDV 18%",
                 "13002 D-10 p1 Platen DDV", "99005 D-200 p1 Osnovica za DDV 5%",
                 "99505 C-200 p1 Osnovica za DDV 5%", "66900 C-376 p1 Razlika vo cena", "66401 C-229 p1",
                 "66402 C-15 p1", "66000 D1390 p200 Dobavuvac"}},
               {"rounded before negating: 1,234.50 gives -1,235, a margin of -2.50 a credit of 2",
                10,
                {{.tarifa = 1, .procent = 18, .kol = 1, .fakt = 1048.6864, .prod = 1234.5}},
                {},
                false,
                false,
                {"66300 D-1235 p1 " + pv, "66900 C2 p1 Razlika vo cena", "66401 C-188 p1", "66000 D1049 p200 Dobavuvac"}},
               {"tariff 0 alone: 10.50 gives a credit of 10 and a debit of 11, balanced on 76904",
                10,
                {{.tarifa = 0, .procent = 0, .kol = 1, .fakt = 10.5}},
                {},
                false,
                false,
                {"66900 C10 p1 Razlika vo cena", "66000 D11 p200 Dobavuvac", "76904 C1 p1 Usloglasuvawe nalog"}},
               {"no purchase value: no 66000 line",
                10,
                {{.tarifa = 2, .procent = 5, .kol = 1, .prod = 105}},
                {},
                false,
                false,
                {"66300 D-105 p1 " + pv, "66900 C-100 p1 Razlika vo cena", "66402 C-5 p1"}},
           });
}

// ---- the command -------------------------------------------------------------------------

class ShopCommandTest : public ShopPostingTest {
 protected:
  void SetUp() override {
    ShopPostingTest::SetUp();
    setShopReportOutput(&capture);
  }
  void TearDown() override {
    setShopReportOutput(nullptr);
    ShopPostingTest::TearDown();
  }
  bool kontiraj(const ShopHead& h) { return kontirajPriemProd(bazaFirma(), firma().DozvoliKorisnik, h, control); }
  QStringList texts() const {
    QStringList out;
    for (const auto& s : msgs.shown) out << s.text;
    return out;
  }

  std::vector<report::ReportRun> runs;
  report::CaptureOutput capture{[this](const report::ReportRun& r) { runs.push_back(r); }};
  report::Launch control;
};

// The journal's print after posting, through the output the program gives
// the receipt window: on a workstation without a printer, in the preview.
TEST_F(ShopCommandTest, WithoutAPrinterTheJournalOpensInThePreview) {
  registerRetailWindows();
  const ShopHead h = head(21, "0012/21", 10);
  put(h, twoTariffs());
  dxtest::NoPrinter none;
  msgs.answers = {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::Ok};
  ASSERT_TRUE(kontiraj(h));
  ASSERT_EQ(msgs.shown.size(), 3u) << texts().join(" | ").toStdString();
  EXPECT_EQ(msgs.shown[2].text, "Dali ke go pecatite nalogot ?");
  const auto previews = none.previews();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_TRUE(previews[0]->isVisible());
  EXPECT_EQ(previews[0]->report().rows().size(), 12u);
  EXPECT_TRUE(runs.empty());
}

TEST_F(ShopCommandTest, PostsAsksPrintsAndRefusesASecondPosting) {
  const ShopHead h = head(21, "0012/21", 10);
  put(h, twoTariffs());
  // What the window's control held before, and the journal print does not name.
  control.dataFiles[5] = "drugo";
  control.sortFields[1] = "+{Dnalog.nalKonto}";
  msgs.answers = {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::Ok};
  ASSERT_TRUE(kontiraj(h));
  ASSERT_EQ(msgs.shown.size(), 3u);
  EXPECT_EQ(msgs.shown[0].text, "Dali e priemot vrz baza na SMETKA");
  EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(msgs.shown[1].text, "Uspesno proknizen nalog vo Dizivevazto !!!");
  EXPECT_EQ(msgs.shown[1].icon, MsgIcon::Information);
  EXPECT_EQ(msgs.shown[1].title, "Nalog broj:12 / PR");
  EXPECT_EQ(msgs.shown[2].text, "Dali ke go pecatite nalogot ?");
  EXPECT_EQ(msgs.shown[2].buttons, MsgButtons::OkCancel);
  EXPECT_EQ(journal("PR", 12).last(), "24904 C1390 p200 Dobavuvac");

  ASSERT_EQ(runs.size(), 1u);
  const report::ReportRun& run = runs[0];
  EXPECT_EQ(run.templateFile, "j:\\Dizivevaz\\crNalPrikaz.rpt");
  EXPECT_EQ(run.destination, report::kPrinter);
  EXPECT_EQ(run.copies, 1);
  EXPECT_EQ(run.sortFields[0], "+{Dnalog.nalStavka}");
  EXPECT_EQ(run.sortFields[1], "+{Dnalog.nalKonto}");
  EXPECT_EQ(run.selectionFormula, "{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} = {Naslov.Broj1}");
  for (int i = 0; i <= 2; ++i) EXPECT_EQ(run.dataFiles[std::size_t(i)], report::companyData());
  EXPECT_EQ(run.dataFiles[3], report::parameterData());
  EXPECT_EQ(run.dataFiles[5], "drugo");
  EXPECT_EQ(run.rows().size(), 12u);  // the journal's lines, selected by its kind and number

  // Again, and the same number in another shop: the journal is the kind and number alone.
  put(head(21, "0012/21", 11), twoTariffs());
  for (const ShopHead& again : {h, head(21, "0012/21", 11)}) {
    msgs.shown.clear();
    EXPECT_FALSE(kontiraj(again));
    ASSERT_EQ(texts(), QStringList{"Toj nalog e veke proknizen vo Dizivevazto !!!\nNalogot 12 / PR veke postoi, negovata prva "
                                   "stavka: 05-03-2013, dokument F-77, Proda`na vrednost."});
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(msgs.shown[0].title, "Nalog broj:12 / PR");
  }
  EXPECT_EQ(count("dNalog"), 12);
  EXPECT_EQ(runs.size(), 1u);
  // The test inside the transaction refuses it too.
  EXPECT_TRUE(postShopDocument(bazaFirma(), firma().DozvoliKorisnik, h, false).refusedBecause(ShopRefusal::Posted));
}

TEST_F(ShopCommandTest, ImportAndReturnAskNothingAndCancelPrintsNothing) {
  for (const ShopHead& h : {head(2, "0004/2"), head(61, "0005/61")}) {
    SCOPED_TRACE(h.vidDok);
    msgs.shown.clear();
    put(h, twoTariffs());
    msgs.answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
    EXPECT_TRUE(kontiraj(h));
    EXPECT_EQ(texts(), (QStringList{kMsgShopJournalWritten, kMsgPrintShopJournal}));
    EXPECT_GT(journal(h.vidNalog, shopJournalNumber(h.brojDok)).size(), 0);
  }
  EXPECT_TRUE(runs.empty());
}

TEST_F(ShopCommandTest, Refusals) {
  struct Case {
    const char* name;
    std::function<ShopHead()> setUp;
    QString message;
    bool offersPrint;
  };
  const std::vector<Case> cases = {
      {"no lines", [] { return head(21, "0020/21"); }, kMsgShopNothingPosted, true},
      {"a sales kind",
       [] {
         ShopHead h = head(41, "0021/41");
         put(h, {{.tarifa = 1, .procent = 18, .kol = 2, .prod = 59}});
         return h;
       },
       kMsgShopKindNotPosted, true},
      {"a tariff outside 0 to 10, named",
       [] {
         ShopHead h = head(21, "0022/21");
         put(h, {{.tarifa = 1, .procent = 18, .kol = 1, .fakt = 10, .prod = 20},
                 {.tarifa = 11, .procent = 18, .kol = 1, .fakt = 10, .prod = 20}});
         return h;
       },
       "Stavka 2: tarifata 11 ne e od 0 do 10. Nalogot ne e zapisan.", false},
      {"rights below 2",
       [] {
         setLevel(1);
         ShopHead h = head(61, "0023/61");
         put(h, twoTariffs());
         return h;
       },
       kMsgNoRightPost, false},
      {"a locked month",
       [] {
         sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
         ShopHead h = head(21, "0024/21");
         put(h, twoTariffs());
         return h;
       },
       access::kMsgPeriodLocked, false},
      {"a number without digits",
       [] {
         ShopHead h = head(2, "/2");
         put(h, twoTariffs());
         return h;
       },
       kMsgShopNoJournalNumber, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    msgs.shown.clear();
    setLevel(2);
    msgs.answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
    const ShopHead h = c.setUp();
    EXPECT_FALSE(kontiraj(h));
    QStringList want{c.message};
    if (c.offersPrint) want << kMsgPrintShopJournal;
    EXPECT_EQ(texts(), want);
    EXPECT_EQ(count("dNalog"), 0);
  }
}

}  // namespace shop_posting_test
