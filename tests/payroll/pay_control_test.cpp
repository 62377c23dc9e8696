// The control of a pay on the company file: the grid's selection and pages,
// one row and its sums, the corrections before and after the calculation,
// emptying and deletion with the rows each takes, and the refusals of
// rights, locked months and posted pays.
#include <set>

#include "access/core/locks.h"
#include "control_fixture.h"
#include "payroll/core/pay_control.h"

namespace pay_control_test {

using namespace dx;
using namespace dx::payroll;
using controlfix::d;
using payfix::exec;

class PayControlTest : public controlfix::ControlTest {
 protected:
  static ControlFilter wholePay() { return ControlFilter{.key = kPay}; }
  // The sum of the fifteen amounts a calculation fills, over the pay's rows.
  static qint64 calculatedSum(const QString& where = "1 = 1") {
    return count("SELECT COUNT(*) FROM dPlata WHERE plaPlataBroj = 1 AND " + where +
                 " AND (plaCasNeto <> 0 OR plaNetoPlata <> 0 OR plaCasBoled <> 0 OR plaBoleduvanje <> 0 OR "
                 "plaZadrski <> 0 OR plaOsloboduvanje <> 0 OR plaPersDanok15 <> 0 OR plaPersDanok18 <> 0 OR "
                 "plaPersDanok24 <> 0 OR plaPridBruto1 <> 0 OR plaPridDoplata <> 0 OR plaPridNadBruto <> 0 OR "
                 "plaHrana <> 0 OR plaPrevoz <> 0 OR plaMleko <> 0)");
  }
  static std::vector<qint64> kindsLeft() {
    std::vector<qint64> out;
    QSqlQuery q = dx::exec(bazaFirma(), "SELECT DISTINCT vidRabota FROM dVidRabota WHERE vidMesec = 3 ORDER BY 1");
    while (q.next()) out.push_back(q.value(0).toLongLong());
    return out;
  }
  static std::vector<qint64> creditorsLeft() {
    std::vector<qint64> out;
    QSqlQuery q = dx::exec(bazaFirma(), "SELECT DISTINCT zadKreditor FROM dZadrska WHERE zadMesec = 3 ORDER BY 1");
    while (q.next()) out.push_back(q.value(0).toLongLong());
    return out;
  }
};

TEST_F(PayControlTest, EmptyingTakesThePayBackAndItCalculatesAgainTheSame) {
  line(1, 91, 0, 0);
  deduction(2, 99, 400);
  deduction(1, 10, 150, 4);  // another month's union fee stays
  calculate();
  ASSERT_EQ(payState(bazaFirma(), kPay).value, PayState::Calculated);
  ASSERT_EQ(kindsLeft(), (std::vector<qint64>{1, 2, 32, 41, 79, 91}));
  ASSERT_EQ(creditorsLeft(), (std::vector<qint64>{5, 10, 99}));
  const Money nets[] = {net(1), net(2), net(3), net(4)};
  const Money rate = money("SELECT priIznos FROM dPridones WHERE priVraboten = 1 AND priPridones = 1");
  ASSERT_GT(rate, Money());

  for (int round = 0; round < 2; ++round) {
    ResultOf<Removed> e = emptyPay(bazaFirma(), firma().DozvoliKorisnik, kPay, wholePay());
    ASSERT_TRUE(e.isOk()) << e.message().toStdString() << e.errorText().toStdString();
    EXPECT_EQ(e.value.payRows, 4);
    EXPECT_EQ(e.value.contributionRows, 4 * int(payfix::kRates.size()));
    EXPECT_EQ(e.value.months, 0);
    EXPECT_TRUE(e.value.any());  // a second emptying reports success too
    EXPECT_EQ(calculatedSum(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dPridones WHERE priIznos <> 0"), 0);
    // The kind-1 rows, the hand lines, the kind-91 line and the loan stay;
    // the top-up lines, the union fees and creditor 99 go.
    EXPECT_EQ(kindsLeft(), (std::vector<qint64>{1, 2, 32, 41, 91}));
    EXPECT_EQ(creditorsLeft(), (std::vector<qint64>{5}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM dZadrska WHERE zadMesec = 4"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dMesec"), 1);
    EXPECT_EQ(payState(bazaFirma(), kPay).value, PayState::Prepared);
  }
  // What the preparation put on the rows stays: points, kinds, accounts.
  EXPECT_EQ(count("SELECT plaKakoHrana FROM dPlata WHERE plaVraboten = 1"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPridones WHERE priProcent = 18"), 4);

  calculate();
  for (int e = 1; e <= 4; ++e) EXPECT_EQ(net(e), nets[e - 1]) << e;
  EXPECT_EQ(money("SELECT priIznos FROM dPridones WHERE priVraboten = 1 AND priPridones = 1"), rate);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dVidRabota WHERE vidRabota = 79"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dZadrska WHERE zadKreditor = 10 AND zadMesec = 3"), 1);
}

TEST_F(PayControlTest, EmptyingANarrowedSelectionZeroesItsRowsAndEveryContribution) {
  calculate();
  ControlFilter some = wholePay();
  some.ranged = true;
  some.sifra1 = 1;
  some.sifra2 = 2;
  ResultOf<Removed> e = emptyPay(bazaFirma(), firma().DozvoliKorisnik, kPay, some);
  ASSERT_TRUE(e.isOk());
  EXPECT_EQ(e.value.payRows, 2);
  EXPECT_EQ(calculatedSum("plaVraboten <= 2"), 0);
  EXPECT_EQ(calculatedSum("plaVraboten > 2"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPridones WHERE priIznos <> 0"), 0);
  // The rows outside keep the pay calculated.
  const CalcParams p = calcParamsFor(bazaFirma(), kPay).value;
  EXPECT_EQ(calculatePay(bazaFirma(), firma().DozvoliKorisnik, p).message(), kMsgAlreadyCalculated);
}

TEST_F(PayControlTest, EmptyingRefusesWhenTheRowsShownAreOfAnotherPay) {
  calculate();
  for (const PayKey& shownKey : {PayKey{2013, 4, 1}, PayKey{2013, 3, 2}, PayKey{2012, 3, 1}}) {
    ControlFilter other{.key = shownKey};
    EXPECT_EQ(emptyPay(bazaFirma(), firma().DozvoliKorisnik, kPay, other).message(), kMsgShownOtherPay);
  }
  EXPECT_EQ(calculatedSum(), 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dVidRabota WHERE vidRabota = 79"), 1);
}

TEST_F(PayControlTest, DeletionTakesThePayAndTheMonthRowsItsNumberNames) {
  struct Case {
    int broj;
    std::vector<qint64> kindsLeft;
  };
  const Case cases[] = {{1, {2, 32, 41, 91, 92, 93}},
                        {2, {2, 32, 41, 79, 92, 93}},
                        {3, {2, 32, 41, 79, 91, 93}},
                        {4, {2, 32, 41, 79, 91, 92}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.broj);
    exec("DELETE FROM dVidRabota WHERE vidRabota > 70");
    exec("DELETE FROM dZadrska");
    for (int kind : {79, 91, 92, 93}) line(1, kind, 0, 10);
    for (int kreditor : {5, 10, 99}) deduction(2, kreditor, 100);
    deduction(2, 10, 100, 4);
    const PayKey key{2013, 3, c.broj};
    if (c.broj != 1) otherPay(c.broj);
    // Another pay of the month keeps its rows.
    otherPay(c.broj == 4 ? 3 : 4, 2);
    const qint64 otherRows = count("SELECT COUNT(*) FROM dPlata WHERE plaPlataBroj <> ?", {c.broj});

    ResultOf<Removed> x = deletePay(bazaFirma(), firma().DozvoliKorisnik, key);
    ASSERT_TRUE(x.isOk()) << x.message().toStdString() << x.errorText().toStdString();
    EXPECT_EQ(x.value.payRows, c.broj == 1 ? 4 : 1);
    EXPECT_EQ(x.value.months, 1);
    EXPECT_EQ(x.value.deductions, 2);
    EXPECT_EQ(x.value.workLines, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaPlataBroj = ?", {c.broj}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dPridones WHERE priPlataBroj = ?", {c.broj}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dMesec WHERE mesBroj = ?", {c.broj}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaPlataBroj <> ?", {c.broj}), otherRows);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dMesec WHERE mesBroj <> ?", {c.broj}), 1);
    EXPECT_EQ(kindsLeft(), c.kindsLeft);
    EXPECT_EQ(creditorsLeft(), (std::vector<qint64>{5}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM dZadrska WHERE zadMesec = 4"), 1);
    exec("DELETE FROM dPlata WHERE plaPlataBroj > 1");
    exec("DELETE FROM dPridones WHERE priPlataBroj > 1");
    exec("DELETE FROM dMesec WHERE mesBroj > 1");
  }
}

TEST_F(PayControlTest, NothingFoundIsToldApart) {
  const PayKey empty{2013, 5, 1};
  ResultOf<Removed> x = deletePay(bazaFirma(), firma().DozvoliKorisnik, empty);
  ASSERT_TRUE(x.isOk());
  EXPECT_FALSE(x.value.any());
  ResultOf<Removed> e = emptyPay(bazaFirma(), firma().DozvoliKorisnik, empty, ControlFilter{.key = empty});
  ASSERT_TRUE(e.isOk());
  EXPECT_FALSE(e.value.any());
  // A pay without rows whose month still holds a union fee: that fee goes,
  // and the emptying says so.
  deduction(1, 10, 100, 5);
  e = emptyPay(bazaFirma(), firma().DozvoliKorisnik, empty, ControlFilter{.key = empty});
  EXPECT_EQ(e.value.deductions, 1);
  EXPECT_TRUE(e.value.any());
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata"), 4);
}

TEST_F(PayControlTest, QuestionsNameTheOtherPaysOfTheMonth) {
  EXPECT_TRUE(otherPaysOfMonth(bazaFirma(), kPay).value.isEmpty());
  EXPECT_EQ(deleteQuestion("3", "2013", "1", {}), "Dali sakate da ja izbrisete platata za:  3 . 2013 / 1 ?");
  EXPECT_EQ(emptyQuestion("3", "2013", "1", {}),
            "Dali sakate da ja ispraznite presmetkata na plata za:  3 . 2013 / 1 ?");
  otherPay(3);
  exec("INSERT INTO dMesec (mesGodina, mesMesec, mesBroj, mesCasovi, mesMinPIO) VALUES (2013, 3, 2, 168, 1)");
  EXPECT_EQ(otherPaysOfMonth(bazaFirma(), kPay).value, (QVector<int>{2, 3}));
  EXPECT_EQ(otherPaysOfMonth(bazaFirma(), {2013, 3, 3}).value, (QVector<int>{1, 2}));
  EXPECT_EQ(deleteQuestion("3", "2013", "1", {2, 3}),
            "Dali sakate da ja izbrisete platata za:  3 . 2013 / 1 ?\n\nSo nea se brisat i zadrskite za kreditorite "
            "10 i 99 i vidot rabota 79 na celiot mesec, i onie na platata broj 2, 3.");
  EXPECT_EQ(deleteQuestion("03", "2013", "2", {1}),
            "Dali sakate da ja izbrisete platata za:  03 . 2013 / 2 ?\n\nSo nea se brisat i zadrskite za kreditorite "
            "10 i 99 i vidot rabota 91 na celiot mesec, i onie na platata broj 1.");
  EXPECT_EQ(emptyQuestion("3", "2013", "1", {3}),
            "Dali sakate da ja ispraznite presmetkata na plata za:  3 . 2013 / 1 ?\n\nSo nea se brisat i zadrskite "
            "za kreditorite 10 i 99 i vidot rabota 79 na celiot mesec, i onie na platata broj 3.");
}

TEST_F(PayControlTest, CorrectionBeforeTheCalculation) {
  BeforeCorrection c{.bodoviRZ = 320.5, .bodoviMT = 12, .vrednostBod = d(55), .kakoHrana = 3, .kakoPrevoz = 2,
                     .kakoMleko = 1, .nacinIsplata = 2, .banka = 7, .delEdinica = 2, .tekStedna = "400000009",
                     .profCentar = "PC9"};
  ResultOf<bool> w = correctBefore(bazaFirma(), firma().DozvoliKorisnik, wholePay(), 1, c);
  ASSERT_TRUE(w.isOk()) << w.message().toStdString();
  EXPECT_TRUE(w.value);
  ResultOf<std::optional<ControlDetail>> r = readControlRow(bazaFirma(), wholePay(), 1);
  ASSERT_TRUE(r.isOk() && r.value);
  EXPECT_EQ(r.value->bodoviRZ, 320.5);
  EXPECT_EQ(r.value->bodoviMT, 12);
  EXPECT_EQ(r.value->vrednostBod, d(55));
  EXPECT_EQ(r.value->kakoHrana, 3);
  EXPECT_EQ(r.value->kakoPrevoz, 2);
  EXPECT_EQ(r.value->kakoMleko, 1);
  EXPECT_EQ(r.value->nacinIsplata, 2);
  EXPECT_EQ(r.value->banka, 7);
  EXPECT_EQ(r.value->delEdinica, 2);
  EXPECT_EQ(r.value->imeDelEdinica, "Prodavnica");
  EXPECT_EQ(r.value->tekStedna, "400000009");
  EXPECT_EQ(r.value->profCentar, "PC9");
  // The other rows are untouched; the calculation takes the new points.
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaBodoviRZ = 320.5"), 1);
  calculate();
  EXPECT_EQ(count("SELECT plaDelEdinica FROM dPlata WHERE plaVraboten = 1"), 2);

  // Not for a row outside the selection, nor one already calculated.
  ControlFilter narrowed = wholePay();
  narrowed.ranged = true;
  narrowed.sifra1 = 2;
  c.bodoviRZ = 1;
  w = correctBefore(bazaFirma(), firma().DozvoliKorisnik, narrowed, 1, c);
  ASSERT_TRUE(w.isOk());
  EXPECT_FALSE(w.value);
  w = correctBefore(bazaFirma(), firma().DozvoliKorisnik, wholePay(), 2, c);
  ASSERT_TRUE(w.isOk());
  EXPECT_FALSE(w.value);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaBodoviRZ = 1"), 0);
}

TEST_F(PayControlTest, CorrectionAfterTheCalculationAndItsQuestion) {
  AfterCorrection c{.hrana = d(1), .prevoz = d(2), .pridNadBruto = d(750), .netoPlata = d(16000), .mleko = 8,
                    .nacinIsplata = 3, .banka = 9, .ime = "Ana-Marija", .prezime = "Antova Stojanova",
                    .tekStedna = "1"};
  // A row not yet calculated takes nothing.
  ResultOf<bool> w = correctAfter(bazaFirma(), firma().DozvoliKorisnik, wholePay(), 1, Money(), c);
  ASSERT_TRUE(w.isOk());
  EXPECT_FALSE(w.value);
  calculate();
  ControlDetail before = *readControlRow(bazaFirma(), wholePay(), 1).value;
  EXPECT_EQ(netCorrectionQuestion(before, d(16000)),
            "Dali sakate neto platata za isplata na vraboteniot 1 - Ana Antova da ja promenite od 15000 na 16000 ?");
  before.netoPlata = Money::fromRaw(159645000);
  EXPECT_EQ(netCorrectionQuestion(before, Money::fromRaw(160000500)),
            "Dali sakate neto platata za isplata na vraboteniot 1 - Ana Antova da ja promenite od 15964.5 na "
            "16000.05 ?");

  // A net another station changed since it was shown is refused.
  exec("UPDATE dPlata SET plaNetoPlata = ? WHERE plaVraboten = 1", {d(14000).toDb()});
  EXPECT_EQ(correctAfter(bazaFirma(), firma().DozvoliKorisnik, wholePay(), 1, d(15000), c).message(), kMsgRowChanged);
  exec("UPDATE dPlata SET plaNetoPlata = ? WHERE plaVraboten = 1", {d(15000).toDb()});

  const Money tax = money("SELECT plaPersDanok15 FROM dPlata WHERE plaVraboten = 1");
  w = correctAfter(bazaFirma(), firma().DozvoliKorisnik, wholePay(), 1, d(15000), c);
  ASSERT_TRUE(w.isOk()) << w.message().toStdString();
  EXPECT_TRUE(w.value);
  const ControlDetail r = *readControlRow(bazaFirma(), wholePay(), 1).value;
  EXPECT_EQ(r.netoPlata, d(16000));
  EXPECT_EQ(r.pridNadBruto, d(750));
  EXPECT_EQ(r.mleko, 8);
  EXPECT_EQ(r.hrana, d(1));
  EXPECT_EQ(r.ime, "Ana-Marija");
  EXPECT_EQ(r.prezime, "Antova Stojanova");
  EXPECT_EQ(r.nacinIsplata, 3);
  EXPECT_EQ(r.banka, 9);
  // Nothing is recalculated; the sums follow the corrected net.
  EXPECT_EQ(r.pers15, tax);
  const ControlSums s = controlSums(r);
  EXPECT_EQ(s.netoPlata, d(16000) + r.boleduvanje);
  EXPECT_EQ(s.isplata, s.netoPlata + r.hrana + r.prevoz - r.zadrski);
  EXPECT_EQ(s.osnovica, s.netoPlata - r.osloboduvanje);
  EXPECT_EQ(s.bruto1, s.netoPlata + r.pers15 + r.pers18 + r.pers24);
  EXPECT_EQ(s.bruto2, s.bruto1 + r.pridBruto1);
}

TEST_F(PayControlTest, RightsLockedMonthsAndPostedPays) {
  calculate();
  const BeforeCorrection before{};
  const AfterCorrection after{.netoPlata = d(1)};
  const Money net1 = net(1);
  auto tryAll = [&]() {
    return std::vector<QString>{
        correctBefore(bazaFirma(), firma().DozvoliKorisnik, wholePay(), 1, before).message(),
        correctAfter(bazaFirma(), firma().DozvoliKorisnik, wholePay(), 1, net1, after).message(),
        emptyPay(bazaFirma(), firma().DozvoliKorisnik, kPay, wholePay()).message(),
        deletePay(bazaFirma(), firma().DozvoliKorisnik, kPay).message()};
  };
  payfix::setLevel(2);
  EXPECT_EQ(tryAll(), (std::vector<QString>{kMsgNoRightPayChange, kMsgNoRightPayChange, kMsgNoRightPayDelete,
                                            kMsgNoRightPayDelete}));
  payfix::setLevel(3);
  EXPECT_EQ(tryAll(), (std::vector<QString>{"", "", kMsgNoRightPayDelete, kMsgNoRightPayDelete}));
  exec("UPDATE dPlata SET plaNetoPlata = ? WHERE plaVraboten = 1", {net1.toDb()});
  payfix::setLevel(4);
  exec("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  const QString locked = access::kMsgPeriodLockedChange;
  EXPECT_EQ(tryAll(), (std::vector<QString>(4, locked)));
  exec("DELETE FROM dZabrana");
  exec("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDolzi, nalPobaruva) "
       "VALUES ('PLATA', 3, 1, '42000', 100, 0)");
  EXPECT_EQ(tryAll(), (std::vector<QString>(4, kMsgPayPosted)));
  EXPECT_EQ(net(1), net1);
  EXPECT_EQ(calculatedSum(), 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dMesec"), 1);
  // Years, months and pay numbers outside their ranges.
  const std::pair<PayKey, const char*> keys[] = {{{2003, 3, 1}, kMsgYear},      {{2051, 3, 1}, kMsgYear},
                                                {{2013, 0, 1}, kMsgMonth},     {{2013, 13, 1}, kMsgMonth},
                                                {{2013, 3, 0}, kMsgPayNumber}, {{2013, 3, 5}, kMsgPayNumber}};
  for (const auto& [key, message] : keys) {
    EXPECT_EQ(deletePay(bazaFirma(), firma().DozvoliKorisnik, key).message(), message);
    EXPECT_EQ(emptyPay(bazaFirma(), firma().DozvoliKorisnik, key, ControlFilter{.key = key}).message(), message);
  }
  EXPECT_FALSE(payKeyRefusal({2050, 12, 4}));
  EXPECT_FALSE(payKeyRefusal({2004, 1, 1}));
}

TEST_F(PayControlTest, TheGridReadsPagesInEachOrder) {
  // 450 rows of pay 2: surnames repeat, units 1 to 7.
  for (int e = 1; e <= 450; ++e)
    exec("INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaIme, plaPrezime, plaDelEdinica, "
         "plaOpstina) VALUES (2013, 3, 2, ?, 'I', ?, ?, '120')",
         {1000 + e, QString("P%1").arg(e % 37, 2, 10, QChar('0')), e % 7 + 1});
  for (ControlOrder order : {ControlOrder::Vraboten, ControlOrder::Prezime, ControlOrder::DelEdinica}) {
    ControlFilter f{.key = {2013, 3, 2}, .order = order};
    ControlRows rows;
    ASSERT_TRUE(rows.open(bazaFirma(), f).isOk());
    EXPECT_EQ(rows.rows().size(), size_t(ControlRows::kPage));
    while (rows.fetchMore()) {
    }
    ASSERT_EQ(rows.rows().size(), 450u);
    std::set<qint64> seen;
    for (size_t i = 0; i < rows.rows().size(); ++i) {
      const ControlRow& r = rows.rows()[i];
      seen.insert(r.vraboten);
      if (i == 0) continue;
      const ControlRow& p = rows.rows()[i - 1];
      const auto key = [order](const ControlRow& x) {
        return order == ControlOrder::Prezime    ? std::pair(x.prezime, x.vraboten)
               : order == ControlOrder::DelEdinica ? std::pair(QString::number(x.delEdinica), x.vraboten)
                                                   : std::pair(QString(), x.vraboten);
      };
      EXPECT_LT(key(p), key(r)) << i;
    }
    EXPECT_EQ(seen.size(), 450u);
  }
  // The ranges, both ends included.
  ControlFilter f{.key = {2013, 3, 2}, .ranged = true, .sifra1 = 1010, .sifra2 = 1030, .del1 = 2, .del2 = 3};
  ControlRows rows;
  ASSERT_TRUE(rows.open(bazaFirma(), f).isOk());
  std::set<qint64> expected;
  for (int e = 10; e <= 30; ++e)
    if (e % 7 + 1 >= 2 && e % 7 + 1 <= 3) expected.insert(1000 + e);
  std::set<qint64> got;
  for (const ControlRow& r : rows.rows()) got.insert(r.vraboten);
  EXPECT_EQ(got, expected);
  // The pay of the fixture, by employee: its five columns.
  ASSERT_TRUE(rows.open(bazaFirma(), wholePay()).isOk());
  ASSERT_EQ(rows.rows().size(), 4u);
  EXPECT_EQ(rows.rows()[2].vraboten, 3);
  EXPECT_EQ(rows.rows()[2].ime, "Cane");
  EXPECT_EQ(rows.rows()[2].prezime, "Canev");
  EXPECT_EQ(rows.rows()[2].delEdinica, 2);
  EXPECT_EQ(rows.rows()[2].opstina, "120");
}

TEST(PayControlCodes, TextsAndItemsOfTheCodeBoxes) {
  EXPECT_EQ(codeText(CodeBox::Prevoz, 2), "slobodna karta");
  EXPECT_EQ(codeText(CodeBox::Mleko, 0), "nema ml.odatok");
  EXPECT_EQ(codeText(CodeBox::Hrana, 3), "organ.ishrana");
  EXPECT_EQ(codeText(CodeBox::Nacin, 2), "na {tedna");
  EXPECT_FALSE(codeText(CodeBox::Nacin, 0));
  EXPECT_FALSE(codeText(CodeBox::Nacin, 4));
  EXPECT_FALSE(codeText(CodeBox::Hrana, -1));
  EXPECT_EQ(codeOfItem(CodeBox::Nacin, 0), 1);
  EXPECT_EQ(codeOfItem(CodeBox::Hrana, 0), 0);
  EXPECT_EQ(codeItems(CodeBox::Nacin).size(), 3);
  EXPECT_EQ(codeItems(CodeBox::Mleko).last(), "3 - organiz.ml.dodatok");
}

}  // namespace pay_control_test
