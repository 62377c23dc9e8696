// The rounding-off of account balances: the lines of the "ZAV" journal from
// the balances (away from zero), their writing in one transaction with the
// number, the refusals, and the button of the general ledger.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "../finance/journal_window_fixture.h"
#include "common/core/value.h"
#include "finance/ledger/core/gl_rounding.h"
#include "finance/ledger/ui/frmglkniga.h"
#include "finance/ledger/ui/ledger_windows.h"

using namespace dx;
using namespace dx::ledger;
using finance_test::JournalWindowTest;

namespace {

Money m(double d) { return Money::fromDouble(d); }

// "line account: debit / credit", the amounts with their four decimals.
QStringList linesOf(const std::vector<finance::JournalLine>& lines) {
  auto a = [](Money x) { return QString::number(static_cast<double>(x.raw()) / Money::kScale, 'f', 4); };
  QStringList out;
  for (const finance::JournalLine& l : lines)
    out << QString("%1 %2: %3 / %4").arg(l.stavka).arg(l.konto, a(l.dolzi), a(l.pobaruva));
  return out;
}

TEST(GlRoundingLines, AwayFromZeroAndBalanced) {
  struct Case {
    const char* what;
    std::vector<AccountBalance> balances;
    QStringList lines;
  };
  const std::vector<Case> cases = {
      {"both sides",
       {{"10000", m(250)}, {"12000", m(100.30)}, {"13000", Money()}, {"22000", m(-100.30)}},
       {"1 12000: 0.7000 / 0.0000", "2 22000: 0.0000 / 0.7000", "3 76904: 0.0000 / 0.7000",
        "4 46903: 0.7000 / 0.0000"}},
      {"debit balances only",
       {{"12000", m(100.30)}, {"12005", m(0.0001)}},
       {"1 12000: 0.7000 / 0.0000", "2 12005: 0.9999 / 0.0000", "3 76904: 0.0000 / 1.6999"}},
      {"credit balances only", {{"22000", m(-5.9999)}}, {"1 22000: 0.0000 / 0.0001", "2 46903: 0.0001 / 0.0000"}},
      {"every balance whole", {{"10000", m(250)}, {"22000", m(-3)}}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<finance::JournalLine> lines = roundingLines(c.balances, QDate(2013, 3, 31));
    EXPECT_EQ(linesOf(lines), c.lines) << c.what;
    for (const finance::JournalLine& l : lines) {
      EXPECT_EQ(l.datum, QDate(2013, 3, 31));
      EXPECT_EQ(l.datIzd, QDate(2013, 3, 31));
      EXPECT_EQ(l.partner, 1);
      EXPECT_EQ(l.patnik, 1);
      EXPECT_EQ(l.dokument, "Zatv.fin.slada");
      EXPECT_EQ(l.opis, "Zatvarawe finansiski salda");
    }
  }
}

class GlRoundingTest : public JournalWindowTest {
 protected:
  void SetUp() override {
    JournalWindowTest::SetUp();
    sql("INSERT INTO dKplan (kplKonto, kplNaziv) VALUES ('76904', 'prihodi'), ('46903', 'rashodi')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'prva')");
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSintetika")] = 2;
    registerLedgerWindows();
  }
  static void add(const QString& konto, const QDate& datum, double saldo, qint64 patnik = 3,
                  const QString& vid = "F", qint64 broj = 1) {
    static int stavka = 0;
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDatIzd, "
        "nalDolzi, nalPobaruva) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?)",
        {vid, broj, ++stavka, datum, konto, patnik, datum, saldo > 0 ? m(saldo).toDb() : Money().toDb(),
         saldo < 0 ? m(-saldo).toDb() : Money().toDb()});
  }
  static finance::Access sintetika(int level) {
    finance::Access a;
    a.field = "dozSintetika";
    a.rights.open = a.rights.hasRow = true;
    a.rights.levels[rightsFieldIndex("dozSintetika")] = level;
    return a;
  }
  static QStringList zav() {
    return dxtest::rows(db(), "SELECT nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDolzi, "
                              "nalPobaruva, nalDeviza FROM dNalog WHERE nalVid = 'ZAV' ORDER BY nalBroj, nalStavka");
  }
};

TEST_F(GlRoundingTest, WritesOneJournalOverThePeriodOfEveryUnit) {
  add("12000", QDate(2013, 3, 5), 100.10, 3);
  add("12000", QDate(2013, 3, 6), 0.20, 0);       // another unit: summed together
  add("12000", QDate(2013, 4, 1), 0.05, 3);       // after the period
  add("22000", QDate(2013, 1, 1), -100.30, 3, " PS");
  add("10000", QDate(2013, 2, 1), 250, 3);
  ResultOf<RoundingDone> r = writeRounding(db(), sintetika(2), QDate(2013, 1, 1), QDate(2013, 3, 31));
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value.broj, 1);
  EXPECT_EQ(r.value.lines, 4);
  EXPECT_EQ(zav(), (QStringList{"1|1|2013-03-31|12000|1|1|7000|0|MKD", "1|2|2013-03-31|22000|1|1|0|7000|MKD",
                                "1|3|2013-03-31|76904|1|1|0|7000|MKD", "1|4|2013-03-31|46903|1|1|7000|0|MKD"}));
  // The next one continues the numbers of the kind; the accounts rounded are whole now.
  r = writeRounding(db(), sintetika(2), QDate(2013, 1, 1), QDate(2013, 3, 31));
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.broj, 2);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dNalog WHERE nalVid = 'ZAV' AND nalBroj = 2 AND nalKonto IN ('12000', "
                   "'22000')").toInt(), 0);
}

TEST_F(GlRoundingTest, RefusalsWriteNothing) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int level;
    QString message;
  };
  const std::vector<Case> cases = {
      {"nothing to round", [] { sql("DELETE FROM dNalog WHERE nalKonto = '12000'"); }, 2, kMsgNothingToRound},
      {"view level only", [] {}, 1, finance::kMsgNoRightWrite},
      {"locked month", [] { lock(2013, 3); }, 2, "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!"},
      {"numbers used up", [] { add("10000", QDate(2013, 5, 5), 1, 3, "ZAV", 32767); }, 2, kMsgZavFull},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM dNalog");
    sql("DELETE FROM dZabrana");
    add("12000", QDate(2013, 3, 5), 100.30);
    c.arrange();
    const qint64 before = count();
    ResultOf<RoundingDone> r = writeRounding(db(), sintetika(c.level), QDate(2013, 1, 1), QDate(2013, 3, 31));
    EXPECT_TRUE(r.isRefused()) << c.what;
    EXPECT_EQ(r.message(), c.message) << c.what;
    EXPECT_EQ(count(), before) << c.what;
  }
}

TEST_F(GlRoundingTest, TheButtonRoundsThePeriodShown) {
  add("12000", QDate(2013, 3, 5), 100.30);
  add("22000", QDate(2013, 3, 5), -0.25);
  auto* w = open<FrmGlKniga>(FrmGlKniga::kName);
  type(w, "txtDatZav", "31-03-2013");
  // Before any show there is no period.
  click(w, "cmdPrenos");
  EXPECT_EQ(msgs.texts().size(), 1u);
  EXPECT_TRUE(msgs.lastText().startsWith("Saldata se zaokruzuvaat za periodot na prikazot"));
  w->PrikaziKniga();
  // A period changed since the show.
  type(w, "txtDatZav", "30-04-2013");
  msgs.clear();
  click(w, "cmdPrenos");
  EXPECT_TRUE(msgs.lastText().startsWith("Periodot e promenet po posledniot prikaz"));
  type(w, "txtDatZav", "31-03-2013");
  // Answered No: nothing written.
  msgs.clear();
  msgs.answers = {MsgAnswer::No};
  click(w, "cmdPrenos");
  EXPECT_EQ(msgs.texts(), QStringList{"Dali da se zaokruzat saldata na site konta za periodot 01-01-2013 - 31-03-2013 ?"});
  EXPECT_EQ(count("nalVid = 'ZAV'"), 0);
  // Yes, then the print of the journal; the grid shows the balances rounded.
  msgs.clear();
  click(w, "cmdPrenos");
  ASSERT_EQ(msgs.texts().size(), 2u);
  EXPECT_EQ(msgs.texts()[1], "Zatvaranjeto salda zavrsi, dali ke go pecatite nalogot: ZAV / 1");
  EXPECT_EQ(count("nalVid = 'ZAV'"), 4);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 4u);
  EXPECT_EQ(runs[0].selectionFormula, "{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} =  {Naslov.Broj1}");
  EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT Tekst1, Broj1, Datum1 FROM Naslov"),
            QStringList{"ZAV|1|2013-03-31"});
  for (const BalanceRow& row : w->balances().rows)
    if (row.konto == "12000" || row.konto == "22000") EXPECT_EQ(row.saldo().raw() % Money::kScale, 0) << row.konto.toStdString();
  // Everything whole now but the closing accounts; with only whole balances it says so.
  sql("DELETE FROM dNalog WHERE nalKonto IN ('76904', '46903')");
  w->PrikaziKniga();
  msgs.clear();
  click(w, "cmdPrenos");
  EXPECT_EQ(msgs.lastText(), kMsgNothingToRound);
  EXPECT_EQ(runs.size(), 1u);
  // The view level may show but not round.
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSintetika")] = 1;
  msgs.clear();
  click(w, "cmdPrenos");
  EXPECT_EQ(msgs.texts(), QStringList{finance::kMsgNoRightWrite});
}

}  // namespace
