// One month as the clerk pays it: a loan instalment withheld, a union
// member's fee and a food allowance, prepared and calculated on the company
// file.  The PP-30 orders of the pay pay what the bank file pays, employee
// by employee and kind by kind; the orders of the withholdings pay each
// creditor what was withheld for it; the payment list pays out the sum of
// an employee's orders; and the journal's net pay is what the orders pay
// out together.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "common/core/cyrillic.h"
#include "common/core/report/launch.h"
#include "common/core/value.h"
#include "common/ui/report/report_output.h"
#include "finance/core/journal_writer.h"
#include "look.h"
#include "order_forms.h"
#include "common/core/clock.h"
#include "pay_fixture.h"
#include "payroll/core/bank_files.h"
#include "payroll/core/calculation.h"
#include "payroll/core/pay_codes.h"
#include "payroll/core/pay_list.h"
#include "payroll/core/pddmp.h"
#include "payroll/core/pddmp_prints.h"
#include "pddmp_fixture.h"
#include "payer_fixture.h"

namespace pay_orders_test {

using namespace dx;
using namespace dx::payroll;
using payfix::exec;

Money d(std::int64_t denars) { return Money::fromDenars(denars); }

class PayOrdersTest : public payfix::PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    pddmpfix::addAccounts();
    exec("DELETE FROM dDobkup WHERE dobKluc = 1");
    exec("INSERT INTO dDobkup (dobKluc, dobIme1, dobCena) VALUES (1, 'Firma', 1)");
    exec("INSERT INTO dFirma (firKluc, firBanka1, firZiroSmetka1, firZiroSmetka3) VALUES "
         "('Firma', 3, '300000000012345', '300000000012345')");
    exec("INSERT INTO dBanka (banKluc, banIme) VALUES (3, 'Komercijalna banka'), (4, 'Stopanska banka'), "
         "(9, 'Sindikalna banka')");
    exec("INSERT INTO dKreditor (kreKluc, kreNaziv, kreBanka, kreZiroSka, kreSifUplata) VALUES "
         "(5, 'Stopanska banka - krediti', 4, '200000000055555', '221'), (?, 'Sindikat', 9, '500000000010101', '220')",
         {kUnionCreditor});
    exec("INSERT INTO dNacin (nacKluc, nacOpis, nacNacin, nacKoeficient) VALUES (2, 'Redovna rabota', 1, 1)");
    // 1 a loan of 2000 and the food allowance, 2 a union member, 3 neither;
    // each with an account of his own at bank 4.
    payfix::Emp a{1, "Ana", "Antova", "120", 300, 0, "200000000000001"};
    a.hrana = 1;
    payfix::Emp b{2, "Boris", "Borov", "120", 250, 0, "200000000000002"};
    b.mleko = 1;
    payfix::Emp c{3, "Cane", "Canev", "120", 200, 0, "300000000000003"};
    for (const payfix::Emp& e : {a, b, c}) payfix::addEmployee(e);
    exec("UPDATE dKadrova SET kadBanka = 4");
    MonthParams mp = newMonthParams(2013, 3);
    applyYearDefaults(mp, *yearDefaults(2013));
    mp.casovi = 168;
    mp.vrednostBod = d(50);
    mp.hrana = d(3000);
    ASSERT_TRUE(preparePay(bazaFirma(), firma().DozvoliKorisnik, mp, 120).isOk());
    for (int e : {1, 2, 3})
      exec("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos, vidDelEdinica, "
           "vidRbrSpisok) VALUES (2013, 3, ?, 2, 168, 0, 1, 1)",
           {e});
    exec("INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten, zadKreditor, zadDokument, zadIznos) "
         "VALUES (2013, 3, 1, 5, 'Kredit 77/2012', ?)",
         {d(2000).toDb()});
    ResultOf<CalcParams> p = calcParamsFor(bazaFirma(), kKey);
    ASSERT_TRUE(p.isOk()) << p.message().toStdString();
    const Result r = calculatePay(bazaFirma(), firma().DozvoliKorisnik, p.value);
    ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  }
  static constexpr PayKey kKey{2013, 3, 1};

  // What the bank file (Stopanska: every kind in one file) pays: by account
  // and payment code.
  // The bank files' input: every row of the pay's list, as the payment
  // list's "za banka" gives it.
  static bank::BankInput bankInput(int nacin = kAllMethods) {
    ResultOf<std::vector<PayListRow>> rows = payListAllRows(bazaFirma(), PayListFilter{.key = kKey, .nacin = nacin});
    EXPECT_TRUE(rows.isOk());
    std::vector<bank::PayRow> pay;
    for (const PayListRow& r : rows.value) pay.push_back(bankRow(r));
    ResultOf<bank::BankInput> in = bank::readBankInput(bazaFirma(), kKey, pay);
    EXPECT_TRUE(in.isOk());
    return in.value;
  }
  // The return window's display of the pay, and the payer's first account.
  struct Shown {
    PddmpDisplay display;
    PayerAccount payer;
  };
  static Shown shownPay() {
    ResultOf<PddmpDisplay> d = pddmpDisplay(bazaFirma(), {kKey, 1, 999});
    EXPECT_TRUE(d.isOk());
    ResultOf<PayerAccount> p = payerAccount(bazaFirma(), 1, 0);
    EXPECT_TRUE(p.isOk());
    return {d.value, p.value};
  }
  static std::map<std::pair<QString, QString>, Money> bankFile(bank::BankFile* form32 = nullptr,
                                                                int nacin = kAllMethods) {
    bank::BankInput in = bankInput(nacin);
    in.answers.bookingDate = QDate(2013, 4, 5);
    ResultOf<bank::BankFile> f = bank::writeBankFile(bank::kBankStopanska, in);
    EXPECT_TRUE(f.isOk()) << f.message().toStdString();
    if (form32) *form32 = f.value;
    std::map<std::pair<QString, QString>, Money> out;
    for (const QByteArray& line : f.value.bytes.split('\n'))
      if (line.startsWith('2'))
        out[{QString::fromLatin1(line.mid(25, 15)).trimmed(), QString::fromLatin1(line.mid(112, 3))}] =
            d(line.mid(7, 16).toLongLong());
    return out;
  }
};

TEST_F(PayOrdersTest, OrdersPayWhatTheBankFileTheListAndTheJournalPay) {
  // The pay orders of the pay and of the food, employee by employee, are
  // the bank file's payments of their codes.
  const auto bank = bankFile();
  std::map<std::pair<QString, QString>, Money> ordered;
  std::map<qint64, Money> paidOut;
  Money orders;
  for (int kind : {1, 2, 3}) {
    ResultOf<std::vector<SalaryOrder>> o = salaryOrders(bazaFirma(), kKey, kind);
    ASSERT_TRUE(o.isOk());
    for (const SalaryOrder& s : o.value) {
      ordered[{s.smetka.trimmed(), salaryPaymentCode(kind)}] = s.iznos;
      paidOut[s.vraboten] += s.iznos;
      EXPECT_EQ(s.bankaIme, "Stopanska banka");
      if (kind == 1) orders += s.iznos;
    }
  }
  EXPECT_EQ(ordered, bank);
  ASSERT_EQ(ordered.size(), 4u);  // three pays and Ana's food
  ASSERT_TRUE(ordered.count({"200000000000001", "151"}));

  // The withholdings: the loan to the bank, the fee to the union.
  ResultOf<std::vector<WithholdingLine>> w = withholdingLines(bazaFirma(), kKey);
  ASSERT_TRUE(w.isOk());
  ASSERT_EQ(w.value.size(), 2u);
  EXPECT_EQ(w.value[0].kreditor, 5);
  EXPECT_EQ(w.value[0].vraboten, 1);
  EXPECT_EQ(w.value[0].iznos, d(2000));
  EXPECT_EQ(w.value[0].smetka, "200000000055555");
  EXPECT_EQ(w.value[0].bankaIme, "Stopanska banka");
  EXPECT_EQ(w.value[1].kreditor, kUnionCreditor);
  EXPECT_EQ(w.value[1].vraboten, 2);
  EXPECT_GT(w.value[1].iznos, Money());
  std::map<qint64, Money> withheld;
  for (const WithholdingLine& l : w.value) {
    orders += l.iznos;
    withheld[l.vraboten] += l.iznos;
  }

  // The payment list pays each employee his orders; what was withheld is
  // the creditors'.
  ResultOf<std::vector<PayListRow>> list = payListAllRows(bazaFirma(), PayListFilter{.key = kKey});
  ASSERT_TRUE(list.isOk());
  ASSERT_EQ(list.value.size(), 3u);
  for (const PayListRow& r : list.value) {
    SCOPED_TRACE(r.vraboten);
    EXPECT_EQ(r.zaIsplata(), paidOut[r.vraboten]);
    EXPECT_EQ(r.zadrski, withheld[r.vraboten]);
  }

  // The journal credits as net pay what the pay orders and the orders of
  // the withholdings pay out together.
  ResultOf<PddmpDisplay> shown = pddmpDisplay(bazaFirma(), {kKey, 1, 999});
  ASSERT_TRUE(shown.isOk());
  ASSERT_TRUE(postPay(bazaFirma(), {firma().DozvoliKorisnik, "dozPlata"}, shown.value).isOk());
  ResultOf<std::vector<finance::JournalLine>> j = finance::readJournal(bazaFirma(), "PLATA", 3);
  ASSERT_TRUE(j.isOk());
  Money net;
  for (const finance::JournalLine& l : j.value)
    if (l.konto == "24010") net += l.pobaruva;
  EXPECT_EQ(net, orders);
}

TEST_F(PayOrdersTest, ThePrintsOfTheOrders) {
  std::vector<report::ReportRun> runs;
  report::setReportSinkForTests([&](const report::ReportRun& r) { runs.push_back(r); });
  const Shown shown = shownPay();
  for (auto [plata, kind] : {std::pair{true, 1}, {true, 2}, {false, 1}}) {
    ResultOf<report::Launch> l = pp30Print(bazaFirma(), shown.display, plata, kind, shown.payer);
    ASSERT_TRUE(l.isOk());
    ASSERT_TRUE(report::showReport(l.value));
  }
  report::setReportSinkForTests({});
  ASSERT_EQ(runs.size(), 3u);
  // An order per employee, each the whole form on its page, the pay as the
  // bank file pays it.
  const QString reference = payReference(kKey, shown.display.VkRabotnici, shown.display.VkNeto);
  const QString placeDate = value::date(today());
  auto order = [&](const char* payee, const char* bank, const char* account, const QString& purpose,
                   const char* code, Money amount) {
    return std::vector<std::pair<QString, QString>>{
        {"1 Nalogodava~ (naziv i sedi{te)", cyr::toDisplay("Firma")},
        {"2 Banka na nalogodava~ot", cyr::toDisplay("Komercijalna banka")},
        {"3 Smetka na nalogodava~ot", "300000000012345"},
        {"4 Povikuvawe na broj (zadol`uvawe)", reference},
        {"5 Prima~ (naziv i sedi{te)", cyr::toDisplay(payee)},
        {"6 Banka na prima~ot", cyr::toDisplay(bank)},
        {"7 Smetka na prima~ot", account},
        {"8 Povikuvawe na broj (odobruvawe)", ""},
        {"9 Cel na doznaka", cyr::toDisplay(purpose)},
        {"10 [ifra na pla}awe", code},
        {"11 Iznos (denari)", value::amount(amount)},
        {"12 Datum na valuta", ""},
        {"13 Itno", ""},
        {"14 Mesto i datum", placeDate},
        {"15 Pe~at i potpis na nalogodava~ot", ""}};
  };
  ResultOf<std::vector<SalaryOrder>> pay = salaryOrders(bazaFirma(), kKey, 1);
  ASSERT_EQ(pay.value.size(), 3u);
  const char* const accounts[] = {"200000000000001", "200000000000002", "300000000000003"};
  const char* const names[] = {"Ana Antova", "Boris Borov", "Cane Canev"};
  auto forms = dxtest::orderForms(*runs[0].report);
  ASSERT_EQ(forms.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    dxtest::expectForm(forms[i], "NALOG ZA PRENOS PP30",
                       order(names[i], "Stopanska banka", accounts[i], "Plata za mesec: 3 / 2013 godina", "101",
                             pay.value[i].iznos));
  dxtest::expectWholeForms(*runs[0].report, 3);
  // The food: Ana's order alone, under its own payment code.
  ResultOf<std::vector<SalaryOrder>> food = salaryOrders(bazaFirma(), kKey, 2);
  ASSERT_EQ(food.value.size(), 1u);
  forms = dxtest::orderForms(*runs[1].report);
  ASSERT_EQ(forms.size(), 1u);
  dxtest::expectForm(forms[0], "NALOG ZA PRENOS PP30",
                     order("Ana Antova", "Stopanska banka", accounts[0], salaryPurpose(kKey, 2), "151",
                           food.value[0].iznos));
  // The withholdings: a creditor's order on a page of its own, paying the
  // sum of its lines, listed under it.
  ResultOf<std::vector<WithholdingLine>> w = withholdingLines(bazaFirma(), kKey);
  ASSERT_EQ(w.value.size(), 2u);
  forms = dxtest::orderForms(*runs[2].report);
  ASSERT_EQ(forms.size(), 2u);
  dxtest::expectForm(forms[0], "NALOG ZA PRENOS PP30",
                     order("Stopanska banka - krediti", "Stopanska banka", "200000000055555",
                           withholdingPurpose(kKey), "221", d(2000)));
  dxtest::expectForm(forms[1], "NALOG ZA PRENOS PP30",
                     order("Sindikat", "Sindikalna banka", "500000000010101", withholdingPurpose(kKey), "220",
                           w.value[1].iznos));
  ASSERT_EQ(runs[2].rows().size(), 2u);
  EXPECT_EQ(runs[2].rows()[0], (QStringList{"1", cyr::toDisplay("Ana Antova"), cyr::toDisplay("Kredit 77/2012"),
                                            "2,000.00"}));
  EXPECT_EQ(runs[2].rows()[1].last(), value::amount(w.value[1].iznos));
  dxtest::expectWholeForms(*runs[2].report, 2);
  dxtest::shoot(nullptr, "pp30-orders", runs);
}

// Cane is paid in cash: his account "1" stands only because the employee
// file asks for one.  No bank file holds a record of his, and no order pays
// him: the orders of every kind are the bank file's records, the print's
// orders too; layout 5, which writes every row whatever its amount, leaves
// him out as well.
TEST_F(PayOrdersTest, NoOrderForAnEmployeePaidInCash) {
  payfix::exec("UPDATE dPlata SET plaNacinIsplata = 3, plaTekStedna = '1' WHERE plaVraboten = 3");
  // The bank file of the current accounts, as the bank is paid.
  const auto bank = bankFile(nullptr, kMethodTekovna);
  std::map<std::pair<QString, QString>, Money> ordered;
  for (int kind : {1, 2, 3}) {
    ResultOf<std::vector<SalaryOrder>> o = salaryOrders(bazaFirma(), kKey, kind);
    ASSERT_TRUE(o.isOk());
    for (const SalaryOrder& s : o.value) {
      EXPECT_NE(s.vraboten, 3);
      ordered[{s.smetka.trimmed(), salaryPaymentCode(kind)}] = s.iznos;
    }
  }
  EXPECT_EQ(ordered, bank);
  EXPECT_EQ(ordered.size(), 3u);  // Ana's and Boris's pays, Ana's food
  EXPECT_FALSE(ordered.count({"1", "101"}));

  std::vector<report::ReportRun> runs;
  report::setReportSinkForTests([&](const report::ReportRun& r) { runs.push_back(r); });
  const Shown shown = shownPay();
  ResultOf<report::Launch> l = pp30Print(bazaFirma(), shown.display, true, 1, shown.payer);
  ASSERT_TRUE(l.isOk());
  ASSERT_TRUE(report::showReport(l.value));
  report::setReportSinkForTests({});
  ASSERT_EQ(runs.size(), 1u);
  std::map<QString, QString> printed;
  for (const dxtest::OrderForm& f : dxtest::orderForms(*runs[0].report)) printed[f.fields[6].second] = f.fields[10].second;
  std::map<QString, QString> filed;
  for (const auto& [key, amount] : bank)
    if (key.second == "101") filed[key.first] = value::amount(amount);
  EXPECT_EQ(printed, filed);

  // Layout 5: one record per row of the selection, none for Cane.
  bank::BankInput in = bankInput(kMethodTekovna);
  in.answers.kind = 1;
  in.answers.workDate = QDate(2013, 4, 5);
  ResultOf<bank::BankFile> kb = bank::writeBankFile(bank::kBankKomercijalna, in);
  ASSERT_TRUE(kb.isOk()) << kb.message().toStdString();
  EXPECT_EQ(kb.value.bytes.count("\r\n"), 3);  // the header, Ana, Boris
}

// The month's returns and orders name the payer from the company's payroll
// data where partner 1 holds another name, tax number and account: the
// return's head, the orders' payer and its account, form 32 of the file.
TEST_F(PayOrdersTest, TheReturnAndTheOrdersOfTheMonthNameThePayerOfThePayrollData) {
  payerfix::fillPayers();
  const auto& firm = payerfix::payroll();
  const auto& partner = payerfix::partnerOne();
  bank::BankFile file;
  bankFile(&file);
  std::vector<report::ReportRun> runs;
  report::setReportSinkForTests([&](const report::ReportRun& r) { runs.push_back(r); });
  const Shown shown = shownPay();
  struct Paper {
    const char* name;
    std::function<ResultOf<report::Launch>()> launch;
    std::vector<QString> carries;  // the payer's fields it prints
  };
  const std::vector<Paper> papers{
      {"PDD-MP nov", [&] { return ResultOf<report::Launch>::okWith(pddmpPrint(shown.display, PddmpForm::New)); },
       {"name", "taxNumber", "address", "place"}},
      {"PDD-MP star", [&] { return ResultOf<report::Launch>::okWith(pddmpPrint(shown.display, PddmpForm::Old)); },
       {"name", "taxNumber", "address", "place"}},
      {"PP-50", [&] { return contributionOrdersPrint(bazaFirma(), shown.display, shown.payer); }, {"name"}},
      {"PP-50 pers.danok", [&] { return personalTaxOrdersPrint(bazaFirma(), shown.display, shown.payer); },
       {"name", "taxNumber", "account", "bank"}},
      {"PP-30 plata", [&] { return pp30Print(bazaFirma(), shown.display, true, 1, shown.payer); },
       {"name", "account", "bank"}},
      {"PP-30 zadr{ki", [&] { return pp30Print(bazaFirma(), shown.display, false, 1, shown.payer); },
       {"name", "account", "bank"}},
      {"Obrazec 32", [&] { return ResultOf<report::Launch>::okWith(bank::form32Launch(file)); }, {"name"}},
  };
  for (const Paper& p : papers) {
    SCOPED_TRACE(p.name);
    runs.clear();
    ResultOf<report::Launch> l = p.launch();
    ASSERT_TRUE(l.isOk()) << l.message().toStdString();
    ASSERT_TRUE(report::showReport(l.value));
    ASSERT_EQ(runs.size(), 1u);
    const QStringList texts = payerfix::shownTexts(*runs[0].report);
    for (const QString& field : p.carries) {
      SCOPED_TRACE(field.toStdString());
      EXPECT_TRUE(payerfix::shows(texts, firm.at(field))) << texts.join(" | ").toStdString();
    }
    for (const auto& [field, value] : partner) EXPECT_FALSE(payerfix::shows(texts, value)) << field.toStdString();
    if (QString(p.name) == "Obrazec 32") EXPECT_TRUE(payerfix::shows(texts, payerfix::kThirdAccount));
    dxtest::shoot(nullptr, QString("payer-") + QString(p.name).replace(' ', '-'), runs);
  }
  report::setReportSinkForTests({});
}

}  // namespace pay_orders_test
