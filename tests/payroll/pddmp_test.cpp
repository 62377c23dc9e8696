// The monthly return's display (the 26 lines, worked out by hand for each
// case) and the posting of the pay into the journal (both charts, the
// top-ups with their debits, the units as stored on the rows, refusals).
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "access/core/locks.h"
#include "finance/core/journal_writer.h"
#include "pddmp_fixture.h"
#include "payroll/core/pddmp.h"

namespace pddmp_test {

using namespace dx;
using namespace dx::payroll;
using payfix::count;
using payfix::exec;
using pddmpfix::contribution;

class PddmpDisplayTest : public pddmpfix::PddmpTest {};

PddmpSelection sel(int od = 1, int do_ = 999, int godina = 2013, int mesec = 3, int broj = 1) {
  return {{godina, mesec, broj}, od, do_};
}

std::map<QString, QString> shown(const PddmpDisplay& d) {
  std::map<QString, QString> out;
  for (const PddmpLine& l : d.lines()) out[l.broj] = l.value;
  return out;
}

struct Case {
  const char* name;
  PddmpSelection s;
  std::function<void()> change;
  std::map<QString, QString> expected;  // line -> value as shown
  bool enabled = true;
};

const std::map<QString, QString> kZeros = [] {
  std::map<QString, QString> z;
  for (int i = 1; i <= 25; ++i) z[QString("2.%1").arg(i)] = "0";
  z["2.26"] = "0,000";
  return z;
}();

TEST_F(PddmpDisplayTest, TheLinesOfEachCase) {
  const Case cases[] = {
      {"whole pay: half-even sums, codes 92/93 in 2.1 and 2.9 only, the additional health (4, 34, 53, 73) in "
       "2.20, exempt 91 in 2.8",
       sel(),
       {},
       {{"2.1", "51,917.00"}, {"2.2", "6,300.00"}, {"2.3", "2,000.00"}, {"2.4", "300.00"},   {"2.5", "8,600.00"},
        {"2.6", "23,000.00"}, {"2.7", "2,300.00"}, {"2.8", "800.00"},   {"2.9", "1,516.00"}, {"2.10", "41,001.00"},
        {"2.11", "26,807.00"}, {"2.12", "1"},       {"2.13", "1"},       {"2.14", "210.00"},  {"2.15", "150.00"},
        {"2.16", "0.00"},     {"2.17", "50.00"},    {"2.18", "10.00"},   {"2.19", "173.00"},  {"2.20", "155.00"},
        {"2.21", "12.00"},    {"2.22", "6.00"},     {"2.23", "0.00"},    {"2.24", "3"},       {"2.25", "3"},
        {"2.26", "2.67"}}},
      {"unit 1 alone: its rows only, a Fund row of another unit not counted",
       sel(1, 1),
       {},
       {{"2.1", "45,811.00"}, {"2.2", "5,500.00"}, {"2.7", "2,000.00"}, {"2.6", "20,000.00"}, {"2.9", "1,210.00"},
        {"2.10", "36,001.00"}, {"2.11", "14,538.00"}, {"2.12", "0"}, {"2.13", "0"}, {"2.14", "0.00"},
        {"2.19", "168.00"}, {"2.20", "150.00"}, {"2.24", "2"}, {"2.25", "1"}, {"2.26", "4.00"}}},
      {"unit 2 alone: the moved employee's coefficient is not among the unit's personnel",
       sel(2, 2),
       {},
       {{"2.10", "5,000.00"}, {"2.24", "1"}, {"2.25", "1"}, {"2.26", "0.00"}, {"2.13", "1"}, {"2.14", "210.00"},
        {"2.1", "6,106.00"}}},
      {"2007 month 11: tax base x 100 / 12", sel(1, 999, 2007, 11), [] { pddmpfix::movePay(2007, 11); },
       {{"2.6", "19,167.00"}, {"2.7", "2,300.00"}}},
      {"2007 month 12: tax base x 100 / 10", sel(1, 999, 2007, 12), [] { pddmpfix::movePay(2007, 12); },
       {{"2.6", "23,000.00"}}},
      {"2006: no tax base", sel(1, 999, 2006, 5), [] { pddmpfix::movePay(2006, 5); },
       {{"2.6", "0.00"}, {"2.7", "2,300.00"}}},
      {"a tax sum of 1234.50 goes to 1234",
       sel(),
       [] {
         exec("DELETE FROM dPridones WHERE priPridones = 91");
         contribution(1, 1, 91, 1234.50);
       },
       {{"2.7", "1,234.00"}, {"2.8", "0.00"}, {"2.9", "1,250.00"}}},
      {"a tax sum of 1235.50 goes to 1236",
       sel(),
       [] {
         exec("DELETE FROM dPridones WHERE priPridones = 91");
         contribution(1, 1, 91, 1235.50);
       },
       {{"2.7", "1,236.00"}}},
      {"a month of other hours counts no Fund row",
       sel(),
       [] { exec("UPDATE dMesec SET mesCasovi = 176"); },
       {{"2.25", "0"}, {"2.24", "3"}}},
      {"sick pay alone makes a paid employee",
       sel(),
       [] { exec("UPDATE dPlata SET plaNetoPlata = 0, plaBoleduvanje = ? WHERE plaVraboten = 4", {pddmpfix::m(10)}); },
       {{"2.24", "4"}, {"2.10", "41,011.00"}, {"2.13", "1"}, {"2.26", "3.75"}}},
      {"a prepared pay not yet calculated shows zeros", sel(),
       [] { exec("UPDATE dPlata SET plaNetoPlata = 0, plaBoleduvanje = 0"); }, kZeros, false},
      {"a negative net that takes the total below 0 shows zeros", sel(),
       [] { exec("UPDATE dPlata SET plaNetoPlata = ? WHERE plaVraboten = 1", {pddmpfix::m(-50000)}); }, kZeros,
       false},
      {"a pay with no rows shows zeros", sel(1, 999, 2013, 3, 2), {}, kZeros, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM dPlata");
    exec("DELETE FROM dPridones");
    exec("DELETE FROM dMesec");
    exec("DELETE FROM dVidRabota");
    exec("DELETE FROM dKadrova");
    pddmpfix::PddmpTest::SetUpData();
    if (c.change) c.change();
    ResultOf<PddmpDisplay> d = pddmpDisplay(bazaFirma(), c.s);
    ASSERT_TRUE(d.isOk()) << d.message().toStdString();
    EXPECT_EQ(d.value.buttonsEnabled(), c.enabled);
    const std::map<QString, QString> got = shown(d.value);
    ASSERT_EQ(got.size(), 26u);
    for (const auto& [line, value] : c.expected) EXPECT_EQ(got.at(line), value) << "line " << line.toStdString();
  }
}

// The captions of the lines of a rate name the rates the pay was calculated
// with; the form's own while the pay has none.
TEST_F(PddmpDisplayTest, RateCaptionsAreThePays) {
  auto captions = [](const PddmpDisplay& d) {
    std::map<QString, QString> out;
    for (const PddmpLine& l : d.lines()) out[l.broj] = l.caption;
    return out;
  };
  std::map<QString, QString> c = captions(PddmpDisplay{});
  EXPECT_EQ(c["2.2"], "Pridones za penzisko i invalidsko osigur. po stapka od 21,2%");
  EXPECT_EQ(c["2.20"], "Dopolnitelen pridones za zdravstvo po stapka od 0,5%");
  for (auto [code, rate] : {std::pair{1, 18.8}, {2, 7.5}, {3, 1.2}, {4, 0.5}, {54, 0.25}})
    exec("UPDATE dPridones SET priProcent = ? WHERE priPridones = ?", {rate, code});
  ResultOf<PddmpDisplay> d = pddmpDisplay(bazaFirma(), sel());
  ASSERT_TRUE(d.isOk());
  c = captions(d.value);
  EXPECT_EQ(c["2.2"], "Pridones za penzisko i invalidsko osigur. po stapka od 18,8%");
  EXPECT_EQ(c["2.3"], "Pridones za zdravstveno osiguruvawe po stapka od 7,5%");
  EXPECT_EQ(c["2.4"], "Pridones za vrabotuvawe po stapka od 1,2%");
  EXPECT_EQ(c["2.20"], "Dopolnitelen pridones za zdravstvo po stapka od 0,5%");
  EXPECT_EQ(c["2.21"], "Pridones za vodostopanstvo po stapka od 0,25%");
  EXPECT_EQ(c["2.22"], "Pridones za komora na RM po stapka od 0,12%");  // no rate stored: the form's
}

TEST_F(PddmpDisplayTest, KeptRowsAndTheLastPaidEmployee) {
  ResultOf<PddmpDisplay> d = pddmpDisplay(bazaFirma(), sel());
  ASSERT_TRUE(d.isOk());
  EXPECT_EQ(d.value.PosledenVraboten, 3);  // employee 4 has no net
  EXPECT_EQ(d.value.payRows.size(), 4u);
  EXPECT_EQ(d.value.persons.size(), 4u);
  EXPECT_EQ(d.value.exemptRows.size(), 1u);
  EXPECT_EQ(d.value.BrojOslobPers, 1);
  EXPECT_EQ(d.value.fundRows.size(), 4u);  // kinds 41 and 42 only
  ASSERT_NE(d.value.person(4), nullptr);
  EXPECT_EQ(d.value.person(4)->opstina, 195);
}

TEST_F(PddmpDisplayTest, BoxesAndTheStaleDisplay) {
  struct Box {
    const char *m, *g, *b, *u1, *u2, *message, *focus;
  };
  const Box boxes[] = {
      {"13", "2013", "1", "1", "999", kMsgPddmpMonth, "txtMesec"},
      {"", "2013", "1", "1", "999", kMsgPddmpMonth, "txtMesec"},
      {"3", "2051", "1", "1", "999", kMsgPddmpYear, "txtGodina"},
      {"3", "2003", "1", "1", "999", kMsgPddmpYear, "txtGodina"},
      {"3", "20x3", "1", "1", "999", kMsgPddmpYear, "txtGodina"},
      {"3", "2013", "5", "1", "999", kMsgPddmpPayNumber, "txtBroj"},
      {"3", "2013", "0", "1", "999", kMsgPddmpPayNumber, "txtBroj"},
      {"3", "2013", "1", "1'", "999", kMsgPddmpUnit, "txtDelEdinica1"},
      {"3", "2013", "1", "1", "9 9", kMsgPddmpUnit, "txtDelEdinica2"},
  };
  for (const Box& b : boxes) {
    ResultOf<PddmpSelection> s = readSelection(b.m, b.g, b.b, b.u1, b.u2);
    EXPECT_TRUE(s.isRefused()) << b.message;
    EXPECT_EQ(s.message(), b.message);
    EXPECT_EQ(s.focus(), b.focus);
  }
  ResultOf<PddmpSelection> s = readSelection("03", "2050", "4", "", "12");
  ASSERT_TRUE(s.isOk());
  EXPECT_EQ(s.value, (PddmpSelection{{2050, 3, 4}, 0, 12}));

  ResultOf<PddmpDisplay> d = pddmpDisplay(bazaFirma(), sel());
  ASSERT_TRUE(d.isOk());
  EXPECT_FALSE(staleRefusal(d.value, sel()).has_value());
  EXPECT_EQ(staleRefusal(d.value, sel(1, 1))->message(), kMsgPddmpStale);
  EXPECT_EQ(staleRefusal(d.value, std::nullopt)->message(), kMsgPddmpStale);
  EXPECT_EQ(staleRefusal(PddmpDisplay{}, sel())->message(), kMsgPddmpStale);
}

// ---- the posting -------------------------------------------------------------------

class PayPostingTest : public pddmpfix::PddmpTest {
 protected:
  void SetUp() override {
    PddmpTest::SetUp();
    pddmpfix::addAccounts();
  }
  void company(int kind) {
    exec("DELETE FROM dDobkup WHERE dobKluc = 1");
    exec("INSERT INTO dDobkup (dobKluc, dobIme1, dobCena) VALUES (1, 'Firma', ?)", {kind});
  }
  PddmpDisplay display(PddmpSelection s = sel()) {
    ResultOf<PddmpDisplay> d = pddmpDisplay(bazaFirma(), s);
    EXPECT_TRUE(d.isOk());
    return d.value;
  }
  static finance::Access access() { return {firma().DozvoliKorisnik, "dozPlata"}; }
  struct Row {
    QString konto;
    qint64 patnik;
    std::int64_t dolzi, pobaruva;
    QString opis;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> journal() {
    std::vector<Row> out;
    ResultOf<std::vector<finance::JournalLine>> j = finance::readJournal(bazaFirma(), "PLATA", 3);
    EXPECT_TRUE(j.isOk());
    for (auto it = j.value.rbegin(); it != j.value.rend(); ++it) {
      out.push_back({it->konto, it->patnik, it->dolzi.wholeDenars(), it->pobaruva.wholeDenars(), it->opis});
      EXPECT_EQ(it->datum, QDate(2013, 3, 25));
      EXPECT_EQ(it->datIzd, QDate(2013, 3, 25));
      EXPECT_EQ(it->datDos, QDate(2013, 3, 25));
      EXPECT_EQ(it->partner, 1);
      EXPECT_EQ(it->deviza, "MKD");
      EXPECT_EQ(it->dokument, "Plata 3/2013");
    }
    return out;
  }
};

// Unit 1: N 36000.60, T 2010.50, C1 5500.50, C2 2000.50, C3 300, C4 100,
// K 7901, G 45912.10.  Unit 2 (employee 3's rows as stored, though he has
// moved to unit 1): N 5000, T 305.50, C1 800, top-ups 150.50, 50, 10 and 5,
// G 6105.50.  The per-line rounding leaves the debits one denar above the
// credits: the balancing line takes it.
std::vector<std::pair<std::array<const char*, 2>, std::array<std::int64_t, 3>>> expectedLines() {
  // {chart 1, chart 2} account; unit, debit, credit.
  return {
      {{"24010", "28110"}, {1, 0, 36001}}, {{"23400", "28300"}, {1, 0, 2010}}, {{"23401", "28400"}, {1, 0, 5500}},
      {{"23402", "28410"}, {1, 0, 2000}},  {{"23403", "28420"}, {1, 0, 300}},  {{"23404", "28491"}, {1, 0, 100}},
      {{"24000", "28010"}, {1, 45912, 0}}, {{"24000", "28010"}, {1, 0, 45912}}, {{"42100", "46011"}, {1, 36001, 0}},
      {{"42101", "46025"}, {1, 7901, 0}},  {{"42102", "46030"}, {1, 2010, 0}},
      {{"24010", "28110"}, {2, 0, 5000}},  {{"23400", "28300"}, {2, 0, 306}},  {{"23401", "28400"}, {2, 0, 800}},
      {{"23402", "28410"}, {2, 0, 0}},     {{"23403", "28420"}, {2, 0, 0}},    {{"23404", "28491"}, {2, 0, 5}},
      {{"24000", "28010"}, {2, 6106, 0}},  {{"24000", "28010"}, {2, 0, 6106}}, {{"42100", "46011"}, {2, 5000, 0}},
      {{"42101", "46025"}, {2, 800, 0}},   {{"42102", "46030"}, {2, 306, 0}},
      {{"23401", "28400"}, {2, 0, 150}},   {{"42101", "46025"}, {2, 150, 0}},  {{"23402", "28410"}, {2, 0, 50}},
      {{"42101", "46025"}, {2, 50, 0}},    {{"23403", "28420"}, {2, 0, 10}},   {{"42101", "46025"}, {2, 10, 0}},
      {{"42101", "46025"}, {2, 5, 0}},     {{"76904", "76904"}, {0, 0, 1}},
  };
}

TEST_F(PayPostingTest, BothChartsWithTopUpsBalanced) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    exec("DELETE FROM dNalog");
    company(kind);
    ResultOf<PayPosting> p = postPay(bazaFirma(), access(), display());
    ASSERT_TRUE(p.isOk()) << p.message().toStdString();
    const std::vector<Row> got = journal();
    const auto want = expectedLines();
    ASSERT_EQ(got.size(), want.size());
    std::int64_t dolzi = 0, pobaruva = 0;
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(got[i].konto, want[i].first[kind - 1]);
      EXPECT_EQ(got[i].patnik, want[i].second[0]);
      EXPECT_EQ(got[i].dolzi, want[i].second[1]);
      EXPECT_EQ(got[i].pobaruva, want[i].second[2]);
      dolzi += got[i].dolzi;
      pobaruva += got[i].pobaruva;
    }
    EXPECT_EQ(dolzi, pobaruva);
    EXPECT_EQ(p.value.lines, int(want.size()));
    EXPECT_EQ(got[0].opis, "Neto plata");
    EXPECT_EQ(got[22].opis, "Doplata na pridones za PIO");
    EXPECT_EQ(got[23].opis, "Doplata na pridones za PIO");
    EXPECT_EQ(got[28].opis, "Doplata na dopolnitelno zdravstvo");
  }
}

TEST_F(PayPostingTest, UnitsAsStoredAndTheRules) {
  company(1);
  // Only unit 2 displayed: its lines alone; a top-up of exactly 0.25 writes
  // nothing, one of 0.30 a line of 0; pay rows of unit 0 count under 1.
  exec("UPDATE dPridones SET priIznos = ? WHERE priPridones = 31", {pddmpfix::m(0.25)});
  exec("UPDATE dPridones SET priIznos = ? WHERE priPridones = 32", {pddmpfix::m(0.30)});
  ASSERT_TRUE(postPay(bazaFirma(), access(), display(sel(2, 2))).isOk());
  std::vector<Row> got = journal();
  ASSERT_EQ(got.size(), 11u + 2 + 2 + 1);
  EXPECT_EQ(got[11], (Row{"23402", 2, 0, 0, "Doplata na pridones Zdravstvo"}));
  for (const Row& r : got) EXPECT_EQ(r.patnik, 2);
  std::int64_t dolzi = 0, pobaruva = 0;
  for (const Row& r : got) dolzi += r.dolzi, pobaruva += r.pobaruva;
  EXPECT_EQ(dolzi, pobaruva);

  exec("DELETE FROM dNalog");
  exec("UPDATE dPlata SET plaDelEdinica = 0 WHERE plaDelEdinica = 2");
  exec("DELETE FROM dPridones WHERE priDelEdinica = 2");
  ASSERT_TRUE(postPay(bazaFirma(), access(), display(sel(0, 999))).isOk());
  got = journal();
  ASSERT_GE(got.size(), 11u);
  EXPECT_EQ(got[0], (Row{"24010", 1, 0, 41001, "Neto plata"}));
}

TEST_F(PayPostingTest, Refusals) {
  company(1);
  const PddmpDisplay d = display();
  // No right to post.
  payfix::setLevel(1);
  EXPECT_EQ(postPay(bazaFirma(), access(), d).message(), finance::kMsgNoRightWrite);
  payfix::setLevel(2);
  // A locked month.
  exec("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  EXPECT_TRUE(postPay(bazaFirma(), access(), d).isRefused());
  EXPECT_EQ(count("SELECT COUNT(*) FROM dNalog"), 0);
  exec("DELETE FROM dZabrana");
  // The pay changed after the display.
  exec("UPDATE dPridones SET priIznos = ? WHERE priPridones = 1 AND priVraboten = 1", {pddmpfix::m(3100)});
  EXPECT_EQ(postPay(bazaFirma(), access(), d).message(), kMsgPayChangedSince);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dNalog"), 0);
  // A pay unit the journal's business units lack: the refusal names the
  // list it is entered in, and nothing is written.
  exec("DELETE FROM dPatnik WHERE patKluc = 2");
  EXPECT_EQ(postPay(bazaFirma(), access(), display()).message(),
            "Delovnata edinica 2 ne postoi vo sifrarnikot na delovni edinici !!!\n"
            "Platata se knizi na delovnite edinici na dizivevazot: vnesete ja edinicata 2 vo "
            "\"Sifrarnici - Delovni Edinici\" (delovnite edinici na platata ne se dovolni).");
  EXPECT_EQ(count("SELECT COUNT(*) FROM dNalog"), 0);
  exec("INSERT INTO dPatnik (patKluc, patIme) VALUES (2, 'Edinica 2')");
  // A failed write (an account missing from the chart) leaves no journal.
  exec("DELETE FROM dKplan WHERE kplKonto = '42102'");
  EXPECT_TRUE(postPay(bazaFirma(), access(), display()).isRefused());
  EXPECT_EQ(count("SELECT COUNT(*) FROM dNalog"), 0);
  exec("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES ('42102', 'Konto', -1)");
  // Posted once; again refused, whatever pay number or range.
  const PddmpDisplay again = display();
  ASSERT_TRUE(postPay(bazaFirma(), access(), again).isOk());
  const qint64 lines = count("SELECT COUNT(*) FROM dNalog");
  ResultOf<PayPosting> r = postPay(bazaFirma(), access(), again);
  EXPECT_EQ(r.message(), kMsgPayAlreadyPosted);
  EXPECT_EQ(r.focus(), "txtMesec");
  EXPECT_EQ(postPay(bazaFirma(), access(), display(sel(1, 1))).message(), kMsgPayAlreadyPosted);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dNalog"), lines);
  // A display without net pay posts nothing and says so.
  exec("DELETE FROM dNalog");
  exec("UPDATE dPlata SET plaNetoPlata = 0, plaBoleduvanje = 0");
  const ResultOf<PayPosting> nothing = postPay(bazaFirma(), access(), display());
  ASSERT_TRUE(nothing.isOk()) << nothing.message().toStdString();
  EXPECT_EQ(payPostingText(nothing.value), kMsgPayNothingPosted);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dNalog"), 0);
}

}  // namespace pddmp_test
