// The calculation of a pay: a table of employees whose every amount was
// worked out by hand, the guards against a division by zero, and the run
// on the company file (what it writes, one transaction, the refusals).
//
// The month of every case: minimal gross 30595 at 50 % (minimum base M
// 15298), maximum base X 183570, exemption O 7269, food F 3000, transport T
// 1500, H 168 hours; rates 18 + 7.3 + 1.2 + 0.5 = 27 % (R) and tax 10 % (P).
// The minimum net of a full month: c = 4130.46, n = 11167.54,
// t = 389.854, N0 = 10778.
#include <gtest/gtest.h>

#include "access/core/locks.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"
#include "pay_fixture.h"
#include "payroll/core/calculation.h"

namespace pay_calculation_test {

using namespace dx;
using namespace dx::payroll;
using payfix::count;
using payfix::exec;

Money d(std::int64_t denars) { return Money::fromDenars(denars); }

CalcParams params(bool konecna = true) {
  CalcParams p;
  p.key = {2013, 3, 1};
  p.M = d(15298);
  p.X = d(183570);
  p.O = d(7269);
  p.F = d(3000);
  p.T = d(1500);
  p.H = 168;
  p.konecna = konecna;
  p.rates.r[0] = Percent::whole(18);
  p.rates.r[1] = Percent::fromDouble(7.3);
  p.rates.r[2] = Percent::fromDouble(1.2);
  p.rates.r[3] = Percent::fromDouble(0.5);
  p.rates.below30 = Percent::whole(27);
  p.rates.above90 = Percent::whole(10);
  return p;
}

// The kinds of work: hours or amount, multiplier.
std::map<int, CalcKind> kinds() {
  return {{1, {true, 1}},   {2, {true, 1}},  {6, {true, 1}},     {10, {true, 1.35}}, {20, {true, 1}}, {30, {true, 1}},
          {32, {true, 0}},  {41, {true, 0}}, {50, {false, 0}},   {61, {true, 1.5}},  {85, {false, 0}}};
}

const std::vector<int> kCodes = {1, 2, 3, 4, 31, 32, 33, 34, 50, 90, 91};

struct Line {
  int kind, hours;
  std::int64_t amount;
};

struct Case {
  const char* name;
  double points;
  std::int64_t pointValue;
  std::vector<Line> lines;
  int hrana = 0, prevoz = 0;
  bool gross = false, member = false, konecna = true;
  std::int64_t deductions = 0;
  // Expected.
  int casNeto;
  std::int64_t neto, hranaPaid, prevozPaid, oslob, tax;
  std::array<std::int64_t, 4> C, D;
  std::vector<std::int64_t> priced;  // the priced lines, in the order of the kind
  std::vector<CalcNewWorkLine> added;
  std::int64_t zadrski = 0;
  int casBoled = 0, fund = 0;
  std::int64_t sick = 0;
};

const Case kCases[] = {
    // w = 300 x 50 / 168 = 89.2857; 168 h -> 15000, 8 h x 1.35 -> 964;
    // allowance hours 176: food in vouchers round(3000 x 176 / 168 / 2) =
    // 1571, transport round(1500 x 176 / 168) = 1571; exemption hours
    // capped at 168; S = 19106, Q = round(11837 / 9) = 1315, G = 27973.9726.
    {"net system, overtime, allowances by hours", 300, 50, {{2, 168, 0}, {10, 8, 0}}, 2, 1, false, false, true, 0,
     176, 15964, 1571, 1571, 7269, 1315, {5035, 2042, 336, 140}, {0, 0, 0, 0}, {15000, 964}},
    // g = 20000, c = 5400, t = round(733.1) = 733, food f = 3000:
    // w = round(10867 / 168, 4) = 64.6845; 160 h -> 10350, 8 h kind 20 ->
    // 517; food the full 3000 (the gross system's rule after the hours');
    // S = 13867, Q = 733, G = 20000 exactly.
    {"gross system", 400, 50, {{2, 160, 0}, {20, 8, 0}}, 1, 0, true, false, true, 0,
     168, 10867, 3000, 0, 7269, 733, {3600, 1460, 240, 100}, {0, 0, 0, 0}, {10350, 517}},
    // Only an amount row: a full month of kind 1, round(168 x 74.4048) =
    // 12500, beside the 2000; vouchers half the food (1500), a free ticket
    // no transport; S = 16000, Q = round(8731 / 9) = 970, G = 23246.5753.
    {"no hour rows", 250, 50, {{50, 0, 2000}}, 2, 2, false, false, true, 0,
     168, 14500, 1500, 0, 7269, 970, {4184, 1697, 279, 116}, {0, 0, 0, 0}, {},
     {{0, kKindRegular, 168, d(12500), 1, 1}}},
    // 120 h -> 10714; employer sick leave 24 h stored 1500, Fund 24 h:
    // exemption hours 144, Z = round(7269 x 144 / 168) = 6231, food
    // round(3000 x 120 / 168) = 2143; S = 14357 above Nm 9238;
    // Q = round(8126 / 9) = 903, G = 20904.1096.
    {"sick leave employer and Fund", 300, 50, {{2, 120, 0}, {32, 24, 1500}, {41, 24, 0}}, 1, 0, false, false, true, 0,
     120, 10714, 2143, 0, 6231, 903, {3763, 1526, 251, 105}, {0, 0, 0, 0}, {10714}, {}, 0, 24, 24, 1500},
    // S = 5000 below Nm 10778, final: base 0, Q = 0.  Mm = 15298:
    // D = 2754, 1117, 184, 76; Cm = 4130; S2 = 9130: C = 1643, 666, 110, 46.
    {"minimum base top-up", 100, 50, {{2, 168, 0}}, 0, 0, false, false, true, 0,
     168, 5000, 0, 0, 7269, 0, {1643, 666, 110, 46}, {1111, 451, 74, 30}, {5000}},
    // Not final: the tax base -2269 gives Q = -252; S2 = 8878; neither the
    // deductions nor the union fee.
    {"not final, below the exemption", 100, 50, {{2, 168, 0}}, 0, 0, false, true, false, 700,
     168, 5000, 0, 0, 7269, -252, {1598, 648, 107, 44}, {1156, 469, 77, 32}, {5000}},
    // 128 h -> 3810, employer sick 40 h stored 875: S = 4685, Q = 0;
    // S2 = 8815: C = 1587, 643, 106, 44; Gr = 6716.1905, Dd = 11655.6190 -
    // 6716.1905 = 4939.4285: D = 889, 361, 59, 25, Ds = 1334; Cs = 2380;
    // V = 5101; the tax round(-216.8) = -217 goes no lower than 0; kind 79
    // 5101 - 4685 = 416; net 5101 - 875.
    {"top-up with employer sick hours", 100, 50, {{2, 128, 0}, {32, 40, 875}}, 0, 0, false, false, true, 0,
     128, 4226, 0, 0, 7269, 0, {1587, 643, 106, 44}, {889, 361, 59, 25}, {3810},
     {{0, kKindMinimumBase, 168, d(416), 1, 1}}, 0, 40, 0, 875},
    // w = 1190.4762, 160 h -> 190476, Fund 8 h: exemption hours 160, Z =
    // 6923, Q = round(183553 / 9) = 20395, G = 288864.3836 above
    // Xm = 183570 x 160 / 168 = 174828.5714, the base of the contributions.
    {"capped at the maximum base", 2000, 100, {{2, 160, 0}, {41, 8, 0}}, 0, 0, false, false, true, 0,
     160, 190476, 0, 0, 6923, 20395, {31469, 12762, 2098, 874}, {0, 0, 0, 0}, {190476}, {}, 0, 0, 8},
    // A full month, 15000; Q = 859, G = 21724.6575; the month's deductions
    // 2500 and the union fee round(15000 x 1 %) = 150.
    {"union fee", 300, 50, {}, 0, 0, false, true, true, 2500,
     168, 15000, 0, 0, 7269, 859, {3910, 1586, 261, 109}, {0, 0, 0, 0}, {},
     {{0, kKindRegular, 168, d(15000), 1, 1}}, 2650},
    // Kind 6 counts nowhere (and still is an hour row), kind 30 only for
    // the exemption, kind 61 priced (4 h x 1.5 -> 536) without hours, a
    // deduction kind stored -300: 152 h -> 13571; Z = 6923, food
    // round(3000 x 152 / 168) = 2714; S = 16521, Q = 1066, G = 24091.7808.
    {"kinds 6, 30, 61 and a deduction kind", 300, 50, {{6, 8, 0}, {2, 152, 0}, {30, 8, 0}, {61, 4, 0}, {85, 0, -300}},
     1, 0, false, false, true, 0,
     152, 13807, 2714, 0, 6923, 1066, {4337, 1759, 289, 120}, {0, 0, 0, 0}, {13571, 536}},
};

CalcInput inputOf(const Case& c, qint64 vraboten) {
  CalcInput in;
  in.params = params(c.konecna);
  in.kinds = kinds();
  in.payRows.push_back({vraboten, c.points, 0, d(c.pointValue), c.hrana, c.prevoz, 1, 1});
  qint64 id = vraboten * 100;
  for (const Line& l : c.lines) in.workLines.push_back({++id, vraboten, l.kind, l.hours, d(l.amount)});
  in.employees[vraboten] = {c.gross, c.member};
  if (c.deductions) in.deductions.push_back({vraboten, d(c.deductions)});
  in.contributionCodes[vraboten] = kCodes;
  return in;
}

TEST(PayCalculationTable, EveryAmountAsWorkedOut) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ResultOf<CalcOutput> out = calculate(inputOf(c, 7));
    ASSERT_TRUE(out.isOk()) << out.message().toStdString();
    ASSERT_EQ(out.value.rows.size(), 1u);
    const CalcPayResult& r = out.value.rows[0];
    EXPECT_EQ(r.casNeto, c.casNeto);
    EXPECT_EQ(r.netoPlata, d(c.neto));
    EXPECT_EQ(r.hrana, d(c.hranaPaid));
    EXPECT_EQ(r.prevoz, d(c.prevozPaid));
    EXPECT_EQ(r.osloboduvanje, d(c.oslob));
    EXPECT_EQ(r.persDanok15, d(c.tax));
    EXPECT_EQ(r.persDanok18, Money());
    EXPECT_EQ(r.persDanok24, Money());
    EXPECT_EQ(r.casBoled, c.casBoled);
    EXPECT_EQ(r.boleduvanje, d(c.sick));
    EXPECT_EQ(r.mleko, c.fund);
    EXPECT_EQ(r.zadrski, d(c.zadrski));
    std::int64_t sumC = 0, sumD = 0;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(out.value.contributions.at({7, i + 1}), d(c.C[i])) << "code " << i + 1;
      EXPECT_EQ(out.value.contributions.at({7, i + 31}), d(c.D[i])) << "code " << i + 31;
      sumC += c.C[i];
      sumD += c.D[i];
    }
    EXPECT_EQ(out.value.contributions.at({7, 91}), d(c.tax));
    for (int code : {50, 90}) EXPECT_EQ(out.value.contributions.at({7, code}), Money()) << code;
    EXPECT_EQ(r.pridBruto1, d(sumC));
    EXPECT_EQ(r.pridDoplata, d(sumD));
    EXPECT_EQ(r.pridNadBruto, Money());

    // The priced lines, by the order of their kind (the ids follow the cases' order).
    std::vector<std::pair<int, qint64>> pricedByKind;
    for (const auto& [id, amount] : out.value.pricedLines) {
      const Line& l = c.lines[static_cast<size_t>(id - 701)];
      pricedByKind.push_back({l.kind, amount.raw()});
    }
    std::sort(pricedByKind.begin(), pricedByKind.end());
    std::vector<std::int64_t> priced;
    for (const auto& p : pricedByKind) priced.push_back(p.second / Money::kScale);
    EXPECT_EQ(priced, c.priced);

    std::vector<CalcNewWorkLine> added = c.added;
    for (CalcNewWorkLine& l : added) l.vraboten = 7;
    EXPECT_EQ(out.value.newLines, added);
    if (c.member && c.konecna) {
      ASSERT_EQ(out.value.unionFees.size(), 1u);
      EXPECT_EQ(out.value.unionFees[0].dokument, "Sindikat 3/2013");
      EXPECT_EQ(out.value.unionFees[0].iznos, d(c.zadrski - c.deductions));
    } else {
      EXPECT_TRUE(out.value.unionFees.empty());
    }
  }
}

TEST(PayCalculationTable, AllEmployeesInOneRunAndTheGuards) {
  // The cases together: each employee's rows are his own.
  CalcInput all;
  all.params = params();
  all.kinds = kinds();
  qint64 v = 0;
  for (const Case& c : kCases) {
    if (!c.konecna) continue;
    const CalcInput one = inputOf(c, ++v);
    all.payRows.insert(all.payRows.end(), one.payRows.begin(), one.payRows.end());
    all.workLines.insert(all.workLines.end(), one.workLines.begin(), one.workLines.end());
    all.employees.insert(one.employees.begin(), one.employees.end());
    all.deductions.insert(all.deductions.end(), one.deductions.begin(), one.deductions.end());
    all.contributionCodes.insert(one.contributionCodes.begin(), one.contributionCodes.end());
  }
  ResultOf<CalcOutput> out = calculate(all);
  ASSERT_TRUE(out.isOk());
  v = 0;
  for (const Case& c : kCases) {
    if (!c.konecna) continue;
    const CalcPayResult& r = out.value.rows[static_cast<size_t>(v++)];
    EXPECT_EQ(r.netoPlata, d(c.neto)) << c.name;
    EXPECT_EQ(r.zadrski, d(c.zadrski)) << c.name;
  }
  // An employee missing from the file: net system, no union member.
  CalcInput missing = inputOf(kCases[8], 7);
  missing.employees.clear();
  out = calculate(missing);
  ASSERT_TRUE(out.isOk());
  EXPECT_TRUE(out.value.unionFees.empty());
  EXPECT_EQ(out.value.rows[0].zadrski, d(2500));

  // No division by zero: hours 0, contributions or tax of 100 %.
  CalcInput in = inputOf(kCases[0], 7);
  in.params.H = 0;
  EXPECT_EQ(calculate(in).message(), kMsgNoHours);
  in = inputOf(kCases[0], 7);
  in.params.rates.below30 = Percent::whole(100);
  EXPECT_EQ(calculate(in).message(), kMsgRatesTooHigh);
  in.params.rates.below30 = Percent::fromDouble(99.99);
  EXPECT_TRUE(calculate(in).isOk());
  in = inputOf(kCases[0], 7);
  in.params.rates.above90 = Percent::whole(101);
  EXPECT_EQ(calculate(in).message(), kMsgTaxTooHigh);
  // A kind of work that is not in the list.
  in = inputOf(kCases[0], 7);
  in.workLines[0].rabota = 77;
  EXPECT_EQ(calculate(in).message(), QString::fromLatin1(kMsgUnknownKind).arg(77).arg(7));
}

// ---- the run on the company file ------------------------------------------------------

class PayCalculationTest : public payfix::PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    for (const auto& [k, kind] : kinds())
      exec("INSERT INTO dNacin (nacKluc, nacOpis, nacNacin, nacKoeficient) VALUES (?, 'v', ?, ?)",
           {k, kind.inHours ? 1 : 0, kind.koeficient});
    // The cases "net system ..." (1), "sick leave ..." (2), "top-up with
    // employer sick hours" (3) and "union fee" (4, a member).
    payfix::Emp a{1, "Ana", "Antova", "120", 300, 0};
    a.hrana = 2;
    a.prevoz = 1;
    payfix::addEmployee(a);
    payfix::Emp b{2, "Boris", "Borov", "130", 300, 0};
    b.hrana = 1;
    payfix::addEmployee(b);
    payfix::addEmployee({3, "Cane", "Canev", "120", 100, 0});
    payfix::Emp u{4, "Dime", "Dimov", "120", 300, 0};
    u.mleko = 1;
    payfix::addEmployee(u);
    MonthParams mp = newMonthParams(2013, 3);
    applyYearDefaults(mp, *yearDefaults(2013));
    mp.casovi = 168;
    mp.vrednostBod = d(50);
    mp.hrana = d(3000);
    mp.prevoz = d(1500);
    ASSERT_TRUE(preparePay(bazaFirma(), firma().DozvoliKorisnik, mp, 120).isOk());
    auto line = [](int emp, int kind, int hours, std::int64_t amount) {
      exec("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos, vidDelEdinica, "
           "vidRbrSpisok) VALUES (2013, 3, ?, ?, ?, ?, 1, 1)",
           {emp, kind, hours, d(amount).toDb()});
    };
    line(1, 2, 168, 0);
    line(1, 10, 8, 0);
    line(2, 2, 120, 0);
    line(2, 32, 24, 1500);
    line(2, 41, 24, 0);
    line(3, 2, 128, 0);
    line(3, 32, 40, 875);
    exec("INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten, zadKreditor, zadDokument, zadIznos) "
         "VALUES (2013, 3, 4, 5, 'kredit', ?)",
         {d(2500).toDb()});
    // A line of another month is none of this pay's.
    exec("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos) "
         "VALUES (2013, 4, 1, 2, 10, 0)");
  }
  static Money money(const QString& sql, const QVariantList& v = {}) {
    return Money::fromDb(scalar(bazaFirma(), sql, v));
  }
  static Money net(int emp) { return money("SELECT plaNetoPlata FROM dPlata WHERE plaVraboten = ?", {emp}); }
};

TEST_F(PayCalculationTest, ParametersFromTheMonthAndTheFirstUnit) {
  ResultOf<CalcParams> p = calcParamsFor(bazaFirma(), {2013, 3, 1});
  ASSERT_TRUE(p.isOk()) << p.message().toStdString();
  EXPECT_EQ(p.value.M, d(15298));
  EXPECT_EQ(p.value.X, d(183570));
  EXPECT_EQ(p.value.O, d(7269));
  EXPECT_EQ(p.value.F, d(3000));
  EXPECT_EQ(p.value.T, d(1500));
  EXPECT_EQ(p.value.H, 168);
  EXPECT_EQ(p.value.rates.below30, Percent::whole(27));
  EXPECT_EQ(p.value.rates.above90, Percent::whole(10));
  EXPECT_EQ(p.value.rates.r[1], Percent::fromDouble(7.3));
  EXPECT_EQ(calcParamsFor(bazaFirma(), {2013, 5, 1}).message(), kMsgNotPrepared);
}

TEST_F(PayCalculationTest, WritesTheRowsAndRefusesASecondRun) {
  const CalcParams p = calcParamsFor(bazaFirma(), {2013, 3, 1}).value;
  Result r = calculatePay(bazaFirma(), firma().DozvoliKorisnik, p);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(payState(bazaFirma(), p.key).value, PayState::Calculated);
  EXPECT_EQ(net(1), d(15964));
  EXPECT_EQ(net(2), d(10714));
  EXPECT_EQ(net(3), d(4226));
  EXPECT_EQ(net(4), d(15000));
  EXPECT_EQ(money("SELECT plaBoleduvanje FROM dPlata WHERE plaVraboten = 2"), d(1500));
  EXPECT_EQ(count("SELECT plaMleko FROM dPlata WHERE plaVraboten = 2"), 24);
  EXPECT_EQ(count("SELECT plaCasBoled FROM dPlata WHERE plaVraboten = 2"), 24);
  EXPECT_EQ(money("SELECT plaOsloboduvanje FROM dPlata WHERE plaVraboten = 2"), d(6231));
  EXPECT_EQ(money("SELECT plaHrana FROM dPlata WHERE plaVraboten = 1"), d(1571));
  EXPECT_EQ(money("SELECT plaPrevoz FROM dPlata WHERE plaVraboten = 1"), d(1571));
  EXPECT_EQ(money("SELECT plaPersDanok15 FROM dPlata WHERE plaVraboten = 1"), d(1315));
  EXPECT_EQ(money("SELECT plaPridBruto1 FROM dPlata WHERE plaVraboten = 1"), d(7553));
  EXPECT_EQ(money("SELECT plaPridDoplata FROM dPlata WHERE plaVraboten = 3"), d(1334));
  EXPECT_EQ(money("SELECT plaZadrski FROM dPlata WHERE plaVraboten = 4"), d(2650));
  // Contribution rows: codes 1-4, 31-34 and 91; every other row 0.
  EXPECT_EQ(money("SELECT priIznos FROM dPridones WHERE priVraboten = 1 AND priPridones = 2"), d(2042));
  EXPECT_EQ(money("SELECT priIznos FROM dPridones WHERE priVraboten = 3 AND priPridones = 31"), d(889));
  EXPECT_EQ(money("SELECT priIznos FROM dPridones WHERE priVraboten = 4 AND priPridones = 91"), d(859));
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPridones WHERE priPridones IN (50, 90) AND priIznos <> 0"), 0);
  // The priced lines, the month's kind 1 and 79 lines, the union fee.
  EXPECT_EQ(money("SELECT vidIznos FROM dVidRabota WHERE vidVraboten = 1 AND vidRabota = 10"), d(964));
  EXPECT_EQ(money("SELECT vidIznos FROM dVidRabota WHERE vidVraboten = 2 AND vidRabota = 32"), d(1500));
  EXPECT_EQ(money("SELECT vidIznos FROM dVidRabota WHERE vidMesec = 4"), Money());
  EXPECT_EQ(money("SELECT vidIznos FROM dVidRabota WHERE vidVraboten = 4 AND vidRabota = 1"), d(15000));
  EXPECT_EQ(count("SELECT vidCasovi FROM dVidRabota WHERE vidVraboten = 4 AND vidRabota = 1"), 168);
  EXPECT_EQ(money("SELECT vidIznos FROM dVidRabota WHERE vidVraboten = 3 AND vidRabota = 79"), d(416));
  EXPECT_EQ(count("SELECT COUNT(*) FROM dVidRabota WHERE vidRabota IN (1, 79)"), 2);
  EXPECT_EQ(scalar(bazaFirma(), "SELECT zadDokument FROM dZadrska WHERE zadKreditor = 10").toString(),
            "Sindikat 3/2013");
  EXPECT_EQ(money("SELECT zadIznos FROM dZadrska WHERE zadKreditor = 10 AND zadVraboten = 4"), d(150));

  EXPECT_EQ(calculatePay(bazaFirma(), firma().DozvoliKorisnik, p).message(), kMsgAlreadyCalculated);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dZadrska WHERE zadKreditor = 10"), 1);
  CalcParams other = p;
  other.key.mesec = 5;
  EXPECT_EQ(calculatePay(bazaFirma(), firma().DozvoliKorisnik, other).message(), kMsgNotPrepared);
}

TEST_F(PayCalculationTest, AFailedRunLeavesNothingAndARerunWorks) {
  const CalcParams p = calcParamsFor(bazaFirma(), {2013, 3, 1}).value;
  const auto untouched = [] {
    EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaNetoPlata <> 0"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dPridones WHERE priIznos <> 0"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dVidRabota WHERE vidRabota IN (1, 79) OR (vidRabota = 2 AND vidIznos <> 0)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dZadrska WHERE zadKreditor = 10"), 0);
  };
  // The last employee's line of an unknown kind stops the run after the
  // others were worked out.
  exec("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos) "
       "VALUES (2013, 3, 4, 77, 8, 0)");
  EXPECT_EQ(calculatePay(bazaFirma(), firma().DozvoliKorisnik, p).message(),
            QString::fromLatin1(kMsgUnknownKind).arg(77).arg(4));
  untouched();
  // A write that fails part-way: the union fee's table is gone.
  exec("DELETE FROM dVidRabota WHERE vidRabota = 77");
  const Dialect& dialect = Dialect::of(bazaFirma());
  const auto rename = [&](const char* from, const char* to) {
    QSqlQuery q(bazaFirma());
    ASSERT_TRUE(q.exec("ALTER TABLE " + dialect.definedName(from) + " RENAME TO " + dialect.definedName(to)));
  };
  rename("dZadrska", "dZadrskaStara");
  Result r = calculatePay(bazaFirma(), firma().DozvoliKorisnik, p);
  EXPECT_TRUE(r.isDbError());
  rename("dZadrskaStara", "dZadrska");
  untouched();
  // Hours 0 in the month.
  CalcParams noHours = p;
  noHours.H = 0;
  EXPECT_EQ(calculatePay(bazaFirma(), firma().DozvoliKorisnik, noHours).message(), kMsgNoHours);
  untouched();

  ASSERT_TRUE(calculatePay(bazaFirma(), firma().DozvoliKorisnik, p).isOk());
  EXPECT_EQ(net(1), d(15964));
  EXPECT_EQ(net(4), d(15000));
}

TEST_F(PayCalculationTest, RightsAndLocks) {
  const CalcParams p = calcParamsFor(bazaFirma(), {2013, 3, 1}).value;
  payfix::setLevel(1);
  EXPECT_EQ(calculatePay(bazaFirma(), firma().DozvoliKorisnik, p).message(), kMsgNoRightPay);
  payfix::setLevel(2);
  exec("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  EXPECT_EQ(calculatePay(bazaFirma(), firma().DozvoliKorisnik, p).message(), access::kMsgPeriodLockedChange);
  EXPECT_EQ(payState(bazaFirma(), p.key).value, PayState::Prepared);
  exec("DELETE FROM dZabrana");
  EXPECT_TRUE(calculatePay(bazaFirma(), firma().DozvoliKorisnik, p).isOk());
}

}  // namespace pay_calculation_test
