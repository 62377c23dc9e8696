// The payment list of a pay: the selection by pay, unit range, bank and
// method; its three orders, a page at a time and whole; the grid's cells
// (one decimal, a half to the even digit) and the totals (whole denars, a
// half up); the prints' selections, parameter rows and kind of payment.
#include <QSqlQuery>
#include <set>

#include "common/core/db/transaction.h"
#include "common/core/report/launch.h"
#include "pay_list_fixture.h"
#include "payroll/core/pay_list.h"

using namespace dx;
using namespace dx::payroll;
using paylistfix::addPayRow;

namespace pay_list_test {

class PayListTest : public payfix::PayTest {
 protected:
  static PayListFilter may() {
    PayListFilter f;
    f.key = {2013, 5, 1};
    return f;
  }
  static std::vector<qint64> keys(const PayListFilter& f) {
    const ResultOf<std::vector<PayListRow>> all = payListAllRows(bazaFirma(), f);
    EXPECT_TRUE(all.isOk()) << all.message().toStdString();
    std::vector<qint64> out;
    for (const PayListRow& r : all.value) out.push_back(r.vraboten);
    return out;
  }
};

TEST_F(PayListTest, SelectsByPayUnitsBankAndMethod) {
  paylistfix::addPay();
  struct Case {
    const char* what;
    PayListFilter f;
    std::vector<qint64> expected;
  };
  auto with = [](auto set) {
    PayListFilter f;
    f.key = {2013, 5, 1};
    set(f);
    return f;
  };
  const Case cases[] = {
      {"every bank, every method", with([](PayListFilter&) {}), {101, 102, 103, 104, 105, 106}},
      {"pay number 2", with([](PayListFilter& f) { f.key.broj = 2; }), {107}},
      {"April", with([](PayListFilter& f) { f.key.mesec = 4; }), {108}},
      {"bank 3", with([](PayListFilter& f) { f.banka = 3; }), {101, 102, 106}},
      {"cash", with([](PayListFilter& f) { f.nacin = kMethodGotovo; }), {103}},
      {"bank 3, current accounts", with([](PayListFilter& f) { f.banka = 3; f.nacin = kMethodTekovna; }), {101, 106}},
      {"bank 3, cash", with([](PayListFilter& f) { f.banka = 3; f.nacin = kMethodGotovo; }), {}},
      {"unit 2 alone", with([](PayListFilter& f) { f.delEd1 = 2; f.delEd2 = 2; }), {103, 104, 106}},
      {"units 1 to 1, savings", with([](PayListFilter& f) { f.delEd2 = 1; f.nacin = kMethodStedna; }), {102}},
      {"no unit in range", with([](PayListFilter& f) { f.delEd1 = 3; }), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keys(c.f), c.expected) << c.what;
    const ResultOf<PayListTotals> t = payListTotals(bazaFirma(), c.f);
    ASSERT_TRUE(t.isOk()) << c.what;
    EXPECT_EQ(t.value.rows, qint64(c.expected.size())) << c.what;
  }
}

TEST_F(PayListTest, OrdersByDossierSurnameOrUnitWithTiesByDossier) {
  paylistfix::addPay();
  PayListFilter f = may();
  EXPECT_EQ(keys(f), (std::vector<qint64>{101, 102, 103, 104, 105, 106}));
  // Surnames compare without regard to case: "ilievski" and "Ilievski" are
  // one name, taken by dossier.
  f.order = PayListOrder::Prezime;
  EXPECT_EQ(keys(f), (std::vector<qint64>{105, 102, 104, 101, 106, 103}));
  f.order = PayListOrder::DelEdinica;
  EXPECT_EQ(keys(f), (std::vector<qint64>{101, 102, 105, 103, 104, 106}));
}

// The grid reads a page at a time along each order; the pages together are
// the whole list, each row once, as the bank files read it.
TEST_F(PayListTest, PagesMakeTheWholeListInEveryOrder) {
  const int n = 2 * PayListRows::kPage + 37;
  Transaction tx(bazaFirma(), TxMode::Immediate);
  for (int i = 0; i < n; ++i) {
    // Seven surnames and three units: many rows equal in each order.
    paylistfix::PayRow r{1000 + i, "Ime", QString("Prezime%1").arg(i % 7), 1 + i % 3, 1 + i % 3, 3};
    r.neto = "100.25";
    addPayRow(r);
  }
  ASSERT_TRUE(tx.commit());
  for (PayListOrder o : {PayListOrder::Vraboten, PayListOrder::Prezime, PayListOrder::DelEdinica}) {
    PayListFilter f = may();
    f.delEd2 = 999;
    f.order = o;
    PayListRows rows;
    ASSERT_TRUE(rows.open(bazaFirma(), f).isOk());
    EXPECT_EQ(rows.rows().size(), size_t(PayListRows::kPage));
    EXPECT_FALSE(rows.atEnd());
    Result err;
    while (rows.fetchMore(&err)) {
    }
    ASSERT_TRUE(err.isOk()) << err.message().toStdString();
    EXPECT_TRUE(rows.atEnd());
    std::vector<qint64> paged;
    for (const PayListRow& r : rows.rows()) paged.push_back(r.vraboten);
    EXPECT_EQ(paged, keys(f)) << int(o);
    EXPECT_EQ(std::set<qint64>(paged.begin(), paged.end()).size(), size_t(n));
  }
}

TEST_F(PayListTest, CellsAtOneDecimalHalfToEven) {
  PayListRow r;
  r.vraboten = 101;
  r.ime = "Ana";
  r.prezime = "Petrovska";
  r.neto = Money::parse("1000").value();
  r.boleduvanje = Money::parse("200").value();
  r.zadrski = Money::parse("150").value();
  r.hrana = Money::parse("300").value();
  r.prevoz = Money::parse("100").value();
  r.banka = 3;
  r.tekStedna = "300000000001234";
  r.delEdinica = 2;
  r.opstina = "120";
  EXPECT_EQ(payListCells(r), (QStringList{"101", "Ana", "Petrovska", "1,000.00", "200.00", "1,200.00", "150.00",
                                          "400.00", "1,450.00", "3", "300000000001234", "2", "120"}));
  const std::pair<const char*, const char*> cells[] = {
      {"0.45", "0.40"}, {"12.25", "12.20"}, {"12.35", "12.40"}, {"12.3499", "12.30"}, {"-0.45", "-0.40"},
      {"1234567.85", "1,234,567.80"}};
  for (auto [in, shown] : cells) EXPECT_EQ(payListAmountCell(Money::parse(in).value()), shown) << in;
}

TEST_F(PayListTest, TotalsOfStoredAmountsRoundedHalfUp) {
  // Two net pays of 0.45: each cell 0.40, the total 0.90 shown as 1.00.
  addPayRow({101, "A", "A", 1, 1, 3, "0.45"});
  addPayRow({102, "B", "B", 1, 1, 3, "0.45"});
  ResultOf<PayListTotals> t = payListTotals(bazaFirma(), may());
  ASSERT_TRUE(t.isOk());
  EXPECT_EQ(t.value.redRab, Money::parse("0.90").value());
  EXPECT_EQ(t.value.rounded().redRab, Money::fromDenars(1));
  const ResultOf<std::vector<PayListRow>> all = payListAllRows(bazaFirma(), may());
  EXPECT_EQ(payListCells(all.value[0])[3], "0.40");

  // Whole denars a half up: 2.5 gives 3, -2.5 gives -2, -2.6 gives -3.
  PayListTotals h;
  h.redRab = Money::parse("2.5").value();
  h.boleduv = Money::parse("-2.5").value();
  h.netoPlata = Money::parse("-2.6").value();
  h.zadrski = Money::parse("2.4999").value();
  h.nadomest = Money::parse("0.5").value();
  h.zaIsplata = Money::parse("-0.5").value();
  const PayListTotals r = h.rounded();
  EXPECT_EQ(value::amount(r.redRab), "3.00");
  EXPECT_EQ(value::amount(r.boleduv), "-2.00");
  EXPECT_EQ(value::amount(r.netoPlata), "-3.00");
  EXPECT_EQ(value::amount(r.zadrski), "2.00");
  EXPECT_EQ(value::amount(r.nadomest), "1.00");
  EXPECT_EQ(value::amount(r.zaIsplata), "0.00");
}

TEST_F(PayListTest, TotalsOfTheSelectionAreTheSumsOfItsRows) {
  paylistfix::addPay();
  for (qint64 bank : {qint64(kAllBanks), qint64(3), qint64(5)}) {
    PayListFilter f = may();
    f.banka = bank;
    const ResultOf<PayListTotals> t = payListTotals(bazaFirma(), f);
    ASSERT_TRUE(t.isOk());
    const PayListTotals sum = payListTotalsOf(payListAllRows(bazaFirma(), f).value);
    for (auto [a, b] : {std::pair{t.value.redRab, sum.redRab}, {t.value.boleduv, sum.boleduv},
                        {t.value.netoPlata, sum.netoPlata}, {t.value.zadrski, sum.zadrski},
                        {t.value.nadomest, sum.nadomest}, {t.value.zaIsplata, sum.zaIsplata}})
      EXPECT_EQ(a, b) << bank;
  }
  // Every bank: 1000+20000.45+15000.55+18000+12000+9000 net, 700.5 sick
  // pay, 1650 deductions, 6500 allowances.
  const PayListTotals t = payListTotals(bazaFirma(), may()).value;
  EXPECT_EQ(value::amount(t.redRab), "75,001.00");
  EXPECT_EQ(value::amount(t.boleduv), "700.50");
  EXPECT_EQ(value::amount(t.rounded().boleduv), "701.00");
  EXPECT_EQ(value::amount(t.netoPlata), "75,701.50");
  EXPECT_EQ(value::amount(t.zadrski), "1,650.00");
  EXPECT_EQ(value::amount(t.nadomest), "6,500.00");
  EXPECT_EQ(value::amount(t.zaIsplata), "80,551.50");
  EXPECT_EQ(value::amount(t.rounded().zaIsplata), "80,552.00");
}

TEST_F(PayListTest, PrintSelectionsAndParameterRows) {
  const QString head =
      "{dPlata.plaMesec} = {Naslov.Broj1} and {dPlata.plaGodina} =  {Naslov.Broj2} and "
      "{dPlata.plaPlataBroj} = {Naslov.Broj3} and ";
  const QString units = "{dPlata.plaDelEdinica} >= {Naslov.Broj6} and {dPlata.plaDelEdinica} <= {Naslov.Broj7} ";
  EXPECT_EQ(payListFormula(3, 3), head + "{dPlata.plaNacinIsplata} = {Naslov.Broj4} and "
                                         "{dPlata.plaBanka} = {Naslov.Broj5} and " + units);
  EXPECT_EQ(payListFormula(3, 4), head + "{dPlata.plaBanka} = {Naslov.Broj5} and " + units);
  EXPECT_EQ(payListFormula(999, 1), head + "{dPlata.plaNacinIsplata} = {Naslov.Broj4} and " + units);
  EXPECT_EQ(payListFormula(999, 4), head + units);
  // A paper that goes with a bank file leaves out the rows paid in cash.
  EXPECT_EQ(payListFormula(3, 4, true),
            head + "{dPlata.plaNacinIsplata} <> 3 and {dPlata.plaBanka} = {Naslov.Broj5} and " + units);

  PayListPrintState s{.mesec = 5, .godina = 2013, .broj = 1, .delEd1 = 1, .delEd2 = 2, .banka = 3, .nacin = 1,
                      .bankName = "Tutunska banka", .vidIsplata = 2};
  const QString company = report::companyData(), naslov = report::parameterData();
  struct Case {
    PayListPrint p;
    const char* templ;
    std::vector<QString> files;
    bool bankPaper = false;  // goes with the bank file: no cash payment
  };
  const Case cases[] = {
      {PayListPrint::PlatenSpisok, "j:\\Plata\\crPlatenSpisok.rpt", {company, naslov, company}},
      {PayListPrint::Komplet, "j:\\Plata\\crPlatenSpisokJKP.rpt", {company, company, company, naslov, company}},
      {PayListPrint::HranaPrevoz, "j:\\Plata\\crHranaPrevoz.rpt", {company, naslov, company}},
      {PayListPrint::Socijalno, "j:\\Plata\\crPlatenSpisokSoc.rpt", {company, naslov, company}},
      {PayListPrint::ZaBanka, "J:\\Plata\\crSpisokZaBanka.rpt", {company, company, company, naslov}, true},
      {PayListPrint::Tutunska, "J:\\Plata\\crSpisokTutunska.rpt", {company}, true},
  };
  for (const Case& c : cases) {
    const report::Launch l = payListPrintLaunch(c.p, s);
    EXPECT_EQ(l.templateFile, c.templ);
    for (size_t i = 0; i < size_t(report::kDataSlots); ++i)
      EXPECT_EQ(l.dataFiles[i], i < c.files.size() ? c.files[i] : QString()) << c.templ << " slot " << i;
    EXPECT_EQ(l.sortFields[0], "+{dPlata.plaVraboten}");
    EXPECT_EQ(l.formula, payListFormula(3, 1, c.bankPaper)) << c.templ;
    ASSERT_TRUE(l.naslov.has_value());
    QStringList written;
    for (const report::Param& p : *l.naslov) written << p.column + "=" + p.value.toString();
    EXPECT_EQ(written.join(";"), "Broj1=5;Broj2=2013;Broj3=1;Broj4=1;Broj5=3;Broj6=1;Broj7=2;Tekst1=Tutunska banka;"
                                 "Iznos5=" + l.naslov->back().value.toString());
    EXPECT_EQ(l.naslov->back().value.value<Money>(), Money::fromDenars(2));
  }
}

TEST_F(PayListTest, KindOfPaymentQuestionsAndAnswers) {
  ASSERT_TRUE(kindQuestion(PayListPrint::ZaBanka).has_value());
  EXPECT_STREQ(kindQuestion(PayListPrint::ZaBanka)->prompt, "Molam odberete:   1-Plata     2-Hrana     3-Prevoz");
  EXPECT_STREQ(kindQuestion(PayListPrint::ZaBanka)->title, "Vid Isplata");
  EXPECT_STREQ(kindQuestion(PayListPrint::Tutunska)->prompt, "Molam odberete:  1-Plata    2-Hrana    3-Prevoz");
  EXPECT_STREQ(kindQuestion(PayListPrint::Tutunska)->title, "Vid na Isplata");
  for (PayListPrint p : {PayListPrint::PlatenSpisok, PayListPrint::Komplet, PayListPrint::HranaPrevoz,
                         PayListPrint::Socijalno})
    EXPECT_FALSE(kindQuestion(p).has_value());
  const std::pair<std::optional<QString>, std::optional<int>> answers[] = {
      {QString("1"), 1}, {QString(" 3 "), 3}, {QString("2"), 2}, {QString("0"), std::nullopt},
      {QString("4"), std::nullopt}, {QString("1a"), std::nullopt}, {QString(""), std::nullopt},
      {std::nullopt, std::nullopt}};
  for (const auto& [a, k] : answers) EXPECT_EQ(kindOfPayment(a), k) << a.value_or("(cancel)").toStdString();
}

}  // namespace pay_list_test
