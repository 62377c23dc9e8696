// The prints of the monthly return: the parameter row of the return and of
// each order, the payer's account by its slot, the reference, the personal
// tax by municipality (and the employees whose municipality has no
// treasury account), the contribution orders of every code of the pay, and
// each print run through its template, one order per page.
#include <gtest/gtest.h>

#include <map>

#include "common/core/cyrillic.h"
#include "common/ui/report/report_output.h"
#include "look.h"
#include "order_forms.h"
#include "common/core/clock.h"
#include "common/core/value.h"
#include "pddmp_fixture.h"
#include "payroll/core/pddmp_prints.h"

namespace pddmp_prints_test {

using namespace dx;
using namespace dx::payroll;
using payfix::exec;
using pddmpfix::contribution;

class PddmpPrintsTest : public pddmpfix::PddmpTest {
 protected:
  void SetUp() override {
    PddmpTest::SetUp();
    exec("INSERT INTO dFirma (firKluc, firEDB, firAdresa, firBanka1, firZiroSmetka1, firBanka2, firZiroSmetka2, "
         "firBanka3, firZiroSmetka3) VALUES ('Trgovsko drustvo Dumarix Makedonija DOOEL Skopje 2013', "
         "'4030990123456', 'Partizanska 12', 3, '300000000012345', 7, '210000000054321', 9, '530000000099999')");
    exec("INSERT INTO dBanka (banKluc, banIme) VALUES (3, 'Komercijalna banka'), (7, 'NLB Tutunska')");
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
  }
  void TearDown() override {
    report::setReportSinkForTests({});
    PddmpTest::TearDown();
  }
  PddmpDisplay display() {
    ResultOf<PddmpDisplay> d = pddmpDisplay(bazaFirma(), {{2013, 3, 1}, 1, 999});
    EXPECT_TRUE(d.isOk());
    return d.value;
  }
  static std::map<QString, QVariant> byColumn(const report::Params& p) {
    std::map<QString, QVariant> out;
    for (const report::Param& x : p) out[x.column] = x.value;
    return out;
  }
  static Money amount(const QVariant& v) { return v.value<Money>(); }
  PayerAccount payer(int slot, int key) {
    ResultOf<PayerAccount> a = payerAccount(bazaFirma(), slot, key);
    EXPECT_TRUE(a.isOk());
    return a.value;
  }
  std::vector<report::ReportRun> runs;
};

TEST_F(PddmpPrintsTest, ReferencesAndThePayersAccount) {
  EXPECT_EQ(payReference({2008, 3, 1}, 12, Money::fromDouble(678.50)), "0308-12-678-00");
  EXPECT_EQ(payReference({2008, 3, 1}, 12, Money::fromDouble(679.50)), "0308-12-680-00");
  EXPECT_EQ(payReference({2008, 11, 1}, 0, Money()), "1108-0-0-00");

  PayerAccount a = payer(1, 7);  // slot 1 takes its own account's bank
  EXPECT_EQ(a.smetka, "300000000012345");
  EXPECT_EQ(a.bankKey, 3);
  EXPECT_EQ(a.banka, "Komercijalna banka");
  a = payer(2, 7);
  EXPECT_EQ(a.smetka, "210000000054321");
  EXPECT_EQ(a.banka, "NLB Tutunska");
  a = payer(4, 7);  // no such slot: no account, the bank by the key
  EXPECT_FALSE(a.slotValid);
  EXPECT_EQ(a.smetka, "");
  EXPECT_EQ(a.banka, "NLB Tutunska");
  a = payer(3, 9);  // a key no bank has
  EXPECT_EQ(a.smetka, "530000000099999");
  EXPECT_EQ(a.banka, "");
}

TEST_F(PddmpPrintsTest, TheReturnsParameterRow) {
  const PddmpDisplay d = display();
  std::map<QString, QVariant> n = byColumn(pddmpNaslov(d));
  EXPECT_EQ(n["Broj1"].toInt(), 3);
  EXPECT_EQ(n["Broj2"].toInt(), 2013);
  EXPECT_EQ(n["Broj3"].toInt(), 0);
  EXPECT_EQ(n["Broj4"].toInt(), 3);
  EXPECT_EQ(n["Broj5"].toInt(), 3);
  EXPECT_EQ(n["Broj6"].toInt(), 1);
  EXPECT_EQ(n["Broj7"].toDouble(), 800);
  EXPECT_EQ(n["Tekst1"].toString(), "700000");
  EXPECT_EQ(n["Tekst3"].toString(), "0313-3-41001-00");
  EXPECT_EQ(n["Tekst4"].toString(), "1");
  EXPECT_EQ(n["Tekst5"].toString(), "12");
  EXPECT_EQ(n["Tekst6"].toString(), "1");
  EXPECT_EQ(n["Tekst7"].toString(), "3");
  EXPECT_EQ(n.count("Tekst2"), 0u);
  const std::pair<const char*, double> amounts[] = {
      {"Iznos1", 6300}, {"Iznos2", 2000}, {"Iznos3", 300},   {"Iznos4", 2300},  {"Iznos5", 10},
      {"Iznos6", 41001}, {"Iznos7", 26807}, {"Iznos8", 6},   {"Iznos9", 150},   {"Iznos10", 50},
      {"Iznos11", 10},  {"Iznos12", 155},  {"Iznos13", 6},   {"Iznos14", 0},    {"Iznos15", 2.67}};
  for (const auto& [c, v] : amounts) EXPECT_EQ(amount(n[c]), Money::fromDouble(v)) << c;

  // The PP-50 of the contributions: the payer, tax less the exempt, water in Broj7.
  const PayerAccount a = payer(2, 7);
  n = byColumn(pddmpNaslov(d, &a));
  EXPECT_EQ(amount(n["Iznos4"]), Money::fromDenars(1500));
  EXPECT_EQ(n["Tekst2"].toString(), "210000000054321");
  EXPECT_EQ(n["Tekst4"].toString(), "NLB Tutunska");
  EXPECT_EQ(n["Tekst7"].toString(), "Trgovsko drustvo Dumarix Makedonija DOOEL Skopje 2013");
  EXPECT_EQ(n["Tekst5"].toString(), "4030990123456");
  EXPECT_EQ(n["Broj7"].toDouble(), 12);

  // Before any display: zeros, and "0" for line 2.12.
  PddmpDisplay none;
  none.sel = d.sel;
  n = byColumn(pddmpNaslov(none));
  EXPECT_EQ(n["Tekst3"].toString(), "0313-0-0-00");
  EXPECT_EQ(n["Tekst4"].toString(), "0");
  EXPECT_EQ(n["Tekst7"].toString(), "0");
  EXPECT_EQ(unrFormula(d.sel),
            "{dPlata.plaMesec} = {Naslov.Broj1} and {dPlata.plaGodina} = {Naslov.Broj2} and {dPlata.plaPlataBroj} = 1 "
            "and {dPlata.plaDelEdinica} >= 1 and {dPlata.plaDelEdinica} <= 999 and ({dPlata.plaNetoPlata} > 0 or "
            "{dPlata.plaBoleduvanje} > 0)");
}

TEST_F(PddmpPrintsTest, PersonalTaxByMunicipality) {
  // Regular employees only (employee 2 is exempt); a second municipality
  // whose tax is 0 gets no order.
  contribution(3, 2, 92, 0, 121);
  const PddmpDisplay d = display();
  ResultOf<std::vector<TaxOrder>> o = personalTaxOrders(bazaFirma(), d);
  ASSERT_TRUE(o.isOk()) << o.message().toStdString();
  ASSERT_EQ(o.value.size(), 1u);
  EXPECT_EQ(o.value[0].opstina, 120);
  EXPECT_EQ(o.value[0].tax, Money::fromDouble(1516));
  EXPECT_EQ(o.value[0].taxed, 2);
  EXPECT_EQ(o.value[0].net, Money::fromDouble(25000.40));
  const std::vector<QStringList> rows = taxOrderRows(o.value, d, payer(1, 0));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (QStringList{"Trgovsko drustvo Dumarix Makedonija DOOEL Skopje 2013", "Komercijalna banka",
                                  "300000000012345", "4030990123456", "0313-2-25000-00",
                                  "Plata za mesec: 3 / 2013 godina", "Personalen danok od plata", "Trezorska smetka",
                                  "Narodna banka na RM", "100-0000000630-95", "1,516.00", "840", "120", "78901",
                                  "722112"}));
  // A tax sum rounds half up on the order.
  exec("UPDATE dPridones SET priIznos = ? WHERE priPridones = 93", {pddmpfix::m(5.50 + 0.50)});
  o = personalTaxOrders(bazaFirma(), d);
  ASSERT_TRUE(o.isOk());
  EXPECT_EQ(taxOrderRows(o.value, d, payer(1, 0))[0][10], "1,517.00");
  // Tax for a municipality without a treasury account: refused, named.
  contribution(4, 2, 91, 50, 195);
  contribution(2, 1, 93, 50, 0);  // the exempt employee is not on these orders
  o = personalTaxOrders(bazaFirma(), d);
  ASSERT_TRUE(o.isRefused());
  EXPECT_EQ(o.messages(), (QStringList{kMsgTaxMunicipality, "4 - Goce Gocev (opstina 195)"}));
}

TEST_F(PddmpPrintsTest, ContributionOrdersCoverEveryCodeOfThePay) {
  exec("UPDATE dPridones SET priPrihSifra = '0711' WHERE priPridones = 4");
  exec("UPDATE dPridones SET priPrihSifra = '700000' WHERE priPridones = 54");
  ResultOf<std::vector<ContributionOrder>> o = contributionOrders(bazaFirma(), display());
  ASSERT_TRUE(o.isOk());
  std::vector<std::pair<int, std::int64_t>> got;
  for (const ContributionOrder& c : o.value) got.push_back({c.pridones, c.iznos.wholeDenars()});
  // Codes 2 and 3 are on no row of the last paid employee (3), yet have orders.
  EXPECT_EQ(got, (std::vector<std::pair<int, std::int64_t>>{
                     {1, 6300}, {2, 2000}, {3, 300}, {31, 150}, {32, 50}, {33, 10}, {34, 5}, {51, 6}, {53, 20},
                     {73, 30}}));
  EXPECT_EQ(o.value[0].ziroSka, "1000000001");
  EXPECT_EQ(o.value[0].uplatSka, "840012345678901");
}

TEST_F(PddmpPrintsTest, PP30ParameterRows) {
  const PddmpDisplay d = display();
  const PayerAccount a = payer(1, 0);
  std::map<QString, QVariant> n = byColumn(pp30Naslov(d, false, 2, a));
  EXPECT_EQ(n["Broj3"].toInt(), 1);
  EXPECT_EQ(n["Broj4"].toInt(), 3);
  EXPECT_EQ(n["Broj7"].toInt(), 2);
  EXPECT_EQ(amount(n["Iznos1"]), Money::fromDenars(41001));
  EXPECT_EQ(n["Tekst1"].toString(), "Trgovsko drustvo Dumarix Makedonija DOOEL Skopje 2013");
  EXPECT_EQ(n["Tekst2"].toString(), "300000000012345");
  EXPECT_EQ(n["Tekst4"].toString(), "Komercijalna banka");
  EXPECT_EQ(n["Tekst3"].toString(), "0313-3-41001-00");
  EXPECT_EQ(n["Tekst5"].toString(), " ");
  n = byColumn(pp30Naslov(d, true, 7, a));
  EXPECT_EQ(n.count("Iznos1"), 0u);
  EXPECT_EQ(n["Tekst1"].toString(), "Trgovsko drustvo Dumarix Makedonija DOOE");
  EXPECT_EQ(n["Broj7"].toInt(), 7);
}

TEST_F(PddmpPrintsTest, EachPrintThroughItsTemplate) {
  const PddmpDisplay d = display();
  const PayerAccount a = payer(1, 0);
  ASSERT_TRUE(report::showReport(pddmpPrint(d, PddmpForm::New)));
  ASSERT_TRUE(report::showReport(pddmpPrint(d, PddmpForm::Old)));
  ASSERT_TRUE(report::showReport(pddmpPrint(d, PddmpForm::UNR)));
  ResultOf<report::Launch> pers = personalTaxOrdersPrint(bazaFirma(), d, a);
  ASSERT_TRUE(pers.isOk());
  ASSERT_TRUE(report::showReport(pers.value));
  ResultOf<report::Launch> contr = contributionOrdersPrint(bazaFirma(), d, a);
  ASSERT_TRUE(contr.isOk());
  ASSERT_TRUE(report::showReport(contr.value));
  // Nothing withheld from this pay: no order of the withholdings, said.
  ResultOf<report::Launch> pp30 = pp30Print(bazaFirma(), d, false, 1, a);
  EXPECT_FALSE(pp30.isOk());
  EXPECT_EQ(pp30.messages(), QStringList{kMsgNoWithholdingOrders});
  ResultOf<report::Launch> pp30Plata = pp30Print(bazaFirma(), d, true, 1, a);
  ASSERT_TRUE(pp30Plata.isOk());
  ASSERT_TRUE(report::showReport(pp30Plata.value));
  ASSERT_EQ(runs.size(), 6u);
  // The form's 26 lines with their values as shown.
  ASSERT_EQ(runs[0].rows().size(), 26u);
  EXPECT_TRUE(runs[0].rows()[0].join('|').contains("51,917.00")) << runs[0].rows()[0].join('|').toStdString();
  EXPECT_TRUE(runs[0].rows()[25].join('|').contains("2.67"));
  EXPECT_EQ(runs[1].rows().size(), 26u);
  EXPECT_EQ(runs[2].rows().size(), 3u);  // the paid employees
  EXPECT_EQ(runs[2].selectionFormula, unrFormula(d.sel));

  // The PP-50 orders, each the whole form on a page of its own, every field
  // with the value the order computed.
  const QString payerName = cyr::toDisplay("Trgovsko drustvo Dumarix Makedonija DOOEL Skopje 2013");
  const QString placeDate = value::date(today());
  ResultOf<std::vector<TaxOrder>> taxes = personalTaxOrders(bazaFirma(), d);
  ASSERT_TRUE(taxes.isOk());
  const std::vector<QStringList> tax = taxOrderRows(taxes.value, d, a);
  ASSERT_EQ(tax.size(), 1u);  // one municipality
  auto forms = dxtest::orderForms(*runs[3].report);
  ASSERT_EQ(forms.size(), 1u);
  dxtest::expectForm(forms[0], "NALOG ZA JAVNI PRIHODI PP50",
                     {{"1 Nalogodava~ (naziv i sedi{te)", payerName},
                      {"2 Banka na nalogodava~ot", cyr::toDisplay("Komercijalna banka")},
                      {"3 Smetka na nalogodava~ot", "300000000012345"},
                      {"4 Dano~en broj (EDB)", "4030990123456"},
                      {"5 Povikuvawe na broj (zadol`uvawe)", tax[0][4]},
                      {"6 Prima~ (naziv i sedi{te)", cyr::toDisplay(kTreasuryName)},
                      {"7 Banka na prima~ot", cyr::toDisplay(kTreasuryBank)},
                      {"8 Smetka na prima~ot (trezorska smetka)", kTreasuryAccount},
                      {"9 Povikuvawe na broj (odobruvawe)", ""},
                      {"10 Uplatna smetka", QString("%1-%2-%3")
                                                .arg(tax[0][11].toInt(), 3, 10, QChar('0'))
                                                .arg(tax[0][12].toInt(), 3, 10, QChar('0'))
                                                .arg(tax[0][13].toInt(), 5, 10, QChar('0'))},
                      {"11 Smetka na buxetski korisnik", ""},
                      {"12 Prihodna {ifra i programa", tax[0][14]},
                      {"13 Cel na doznaka", cyr::toDisplay("Personalen danok od plata, " + tax[0][5])},
                      {"14 [ifra na pla}awe", ""},
                      {"15 Iznos (denari)", tax[0][10]},
                      {"16 Datum na valuta", ""},
                      {"17 Itno", ""},
                      {"18 Mesto i datum", placeDate},
                      {"19 Pe~at i potpis na nalogodava~ot", ""}});
  dxtest::expectWholeForms(*runs[3].report, 1);
  ResultOf<std::vector<ContributionOrder>> codes = contributionOrders(bazaFirma(), d);
  ASSERT_TRUE(codes.isOk());
  ASSERT_EQ(codes.value.size(), 12u);  // twelve contribution codes
  forms = dxtest::orderForms(*runs[4].report);
  ASSERT_EQ(forms.size(), 12u);  // one order per page
  const ContributionOrder& c = codes.value[0];
  dxtest::expectForm(forms[0], "NALOG ZA JAVNI PRIHODI PP50",
                     {{"1 Nalogodava~ (naziv i sedi{te)", payerName},
                      {"2 Banka na nalogodava~ot", cyr::toDisplay("Komercijalna banka")},
                      {"3 Smetka na nalogodava~ot", "300000000012345"},
                      {"4 Dano~en broj (EDB)", "4030990123456"},
                      {"5 Povikuvawe na broj (zadol`uvawe)", payReference(d.sel.key, d.VkRabotnici, d.VkNeto)},
                      {"6 Prima~ (naziv i sedi{te)", cyr::toDisplay(c.naziv)},
                      // The payee's bank by its name, not its code.
                      {"7 Banka na prima~ot", cyr::toDisplay("NLB Tutunska")},
                      {"8 Smetka na prima~ot (trezorska smetka)", c.ziroSka},
                      {"9 Povikuvawe na broj (odobruvawe)", ""},
                      {"10 Uplatna smetka", c.uplatSka},
                      {"11 Smetka na buxetski korisnik", QString::number(c.budzet.trimmed().toLongLong())},
                      {"12 Prihodna {ifra i programa", c.prihSifra},
                      {"13 Cel na doznaka", cyr::toDisplay(c.naziv + ", " + tax[0][5])},
                      {"14 [ifra na pla}awe", ""},
                      {"15 Iznos (denari)", value::amount(c.iznos)},
                      {"16 Datum na valuta", ""},
                      {"17 Itno", ""},
                      {"18 Mesto i datum", placeDate},
                      {"19 Pe~at i potpis na nalogodava~ot", ""}});
  dxtest::expectWholeForms(*runs[4].report, 12);
  // Employee 4 is paid nothing, employee 2 in cash: no order for either.
  EXPECT_EQ(dxtest::orderForms(*runs[5].report).size(), 2u);
  dxtest::expectWholeForms(*runs[5].report, 2);
  dxtest::shoot(nullptr, "pddmp-prints", runs);
}

}  // namespace pddmp_prints_test
