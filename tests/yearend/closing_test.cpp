// The closing of classes 4 and 7: the totals, the tax on the profit or on
// the revenue and their roundings, the representation base, the lines of a
// profit, a loss and a result of nought (each journal balanced); the
// closing written through the journal writer once, in one transaction, and
// its refusals; the window as a bookkeeper runs it.
#include <QRadioButton>

#include "access/core/locks.h"
#include "common/core/code_check.h"
#include "finance/yearend/core/closing.h"
#include "finance/yearend/ui/frmpszavrs.h"
#include "look.h"
#include "yearend_fixture.h"

using namespace dx;
using namespace dx::yearend;
using yearend_test::amt;

namespace {

ClosingRow row(const QString& konto, const char* dolzi, const char* pobaruva, qint64 partner = 1, qint64 patnik = 0) {
  return ClosingRow{konto, partner, patnik, *Money::parse(dolzi), *Money::parse(pobaruva)};
}


// "stavka konto D amount" or "stavka konto P amount", and the balance.
QStringList shown(const std::vector<finance::JournalLine>& lines, Money* balance = nullptr) {
  QStringList out;
  Money b;
  for (const finance::JournalLine& l : lines) {
    b += l.dolzi - l.pobaruva;
    if (!l.pobaruva.isZero() || (l.dolzi.isZero() && l.pobaruva.isZero()))
      out << QString("%1 %2 P %3").arg(l.stavka).arg(l.konto, amt(l.pobaruva));
    else
      out << QString("%1 %2 D %3").arg(l.stavka).arg(l.konto, amt(l.dolzi));
  }
  if (balance) *balance = b;
  return out;
}

ClosingRequest request(TaxBase base = TaxBase::Profit, double rate = 10) {
  ClosingRequest c;
  c.od = QDate(2013, 1, 1);
  c.doo = c.datum = QDate(2013, 12, 31);
  c.base = base;
  c.rate = rate;
  return c;
}

}  // namespace

TEST(ClosingLines, ProfitLossAndNoughtEachBalanced) {
  struct Case {
    const char* what;
    std::vector<ClosingRow> rows;
    ClosingRequest c;
    QStringList expected;
  };
  const std::vector<ClosingRow> year = {row("40000", "1000000", "0"), row("74000", "0", "1500000")};
  const std::vector<Case> cases = {
      {"a profit taxed at 10 % of it",
       year,
       request(),
       {"1 49000 D 1,000,000", "2 40000 P 1,000,000", "3 74000 D 1,500,000", "5 79000 P 1,500,000",
        "6 49000 P 1,000,000", "7 79000 D 1,000,000", "8 79000 D 500,000", "9 80000 P 500,000", "10 80000 D 500,000",
        "11 81000 P 50,000", "12 82000 P 450,000", "13 82000 D 450,000", "14 95100 P 450,000"}},
      {"a tax of 1.5 % of the revenue",
       year,
       request(TaxBase::Revenue, 1.5),
       {"1 49000 D 1,000,000", "2 40000 P 1,000,000", "3 74000 D 1,500,000", "5 79000 P 1,500,000",
        "6 49000 P 1,000,000", "7 79000 D 1,000,000", "8 79000 D 500,000", "9 80000 P 500,000", "10 80000 D 500,000",
        "11 81000 P 22,500", "12 82000 P 477,500", "13 82000 D 477,500", "14 95100 P 477,500"}},
      {"a loss: 79000 credited, 89100 debited",
       {row("40000", "1200000", "0"), row("74000", "0", "1000000")},
       request(),
       {"1 49000 D 1,200,000", "2 40000 P 1,200,000", "3 74000 D 1,000,000", "5 79000 P 1,000,000",
        "6 49000 P 1,200,000", "7 79000 D 1,200,000", "8 79000 P 200,000", "9 89000 D 200,000", "10 89100 D 200,000",
        "11 89000 P 200,000"}},
      {"no expenses: no line 1, the account lines still from 2; a result of nought writes no result lines",
       {row("74000", "500", "500", 7, 3)},
       request(),
       {"2 74000 P 500"}},
      {"the representation base adds its tax, 81000 debited and 26300 credited; accounts written without the "
       "blanks an earlier year stored them with",
       {row("44210 ", "30000", "0"), row("44020 ", "10001", "0"), row("74000", "0", "200000")},
       request(),
       {"1 49000 D 40,001", "2 44020 P 10,001", "3 44210 P 30,000", "4 74000 D 200,000", "6 79000 P 200,000",
        "7 49000 P 40,001", "8 79000 D 40,001", "9 79000 D 159,999", "10 80000 P 159,999", "11 80000 D 159,999",
        "12 81000 P 16,000", "13 82000 P 143,999", "14 82000 D 143,999", "15 95100 P 143,999", "16 81000 D 3,500",
        "17 26300 P 3,500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ClosingRow> rows = c.rows;
    std::sort(rows.begin(), rows.end(), [](const ClosingRow& a, const ClosingRow& b) { return a.konto < b.konto; });
    Money balance;
    EXPECT_EQ(shown(closingLines(rows, {}, c.c), &balance), c.expected);
    EXPECT_TRUE(balance.isZero()) << amt(balance).toStdString();
  }
}

TEST(ClosingLines, TotalsAndTheirRoundings) {
  struct Case {
    const char* what;
    std::vector<ClosingRow> rows;
    TaxBase base;
    double rate;
    QString expected;  // s4 s7 v b r t t2
  };
  const std::vector<Case> cases = {
      {"a half of a denar of tax to the even denar, up", {row("74000", "0", "123455")}, TaxBase::Profit, 10,
       "0 123,455 123,455 0 123,455 12,346 0"},
      {"and down", {row("74000", "0", "123445")}, TaxBase::Profit, 10, "0 123,445 123,445 0 123,445 12,344 0"},
      {"on the revenue with its decimals", {row("74000", "0", "1000001")}, TaxBase::Revenue, 1.5,
       "0 1,000,001 1,000,001 0 1,000,001 15,000.015 0"},
      {"a class 7 account's debits lower the balance, not the revenue", {row("74000", "100", "900")}, TaxBase::Profit,
       10, "0 800 900 0 800 80 0"},
      {"half of 44020 to the even denar; the base's blanks as the project's codes",
       {row("44210", "30000", "0"), row("44020 ", "10001", "0"), row("44030 ", "3", "0")}, TaxBase::Profit, 10,
       "40,004 0 0 35,002 -40,004 -4,000 3,500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ClosingTotals t = closingTotals(c.rows, c.base, c.rate);
    EXPECT_EQ(QStringList({amt(t.s4), amt(t.s7), amt(t.v), amt(t.b), amt(t.r), amt(t.t), amt(t.t2)}).join(" "),
              c.expected);
  }
  EXPECT_EQ(presetRate(TaxBase::Profit, QDate(2013, 12, 31)), "10");
  EXPECT_EQ(presetRate(TaxBase::Profit, QDate(2007, 12, 31)), "12");
  EXPECT_EQ(presetRate(TaxBase::Revenue, QDate(2007, 12, 31)), "1.5");
}

namespace {

class ClosingTest : public yearend_test::YearEndTest {
 protected:
  void SetUp() override {
    YearEndTest::SetUp();
    for (const char* k : {"40000", "74000", "49000", "79000", "80000", "81000", "82000", "95100", "89000", "89100",
                          "26300", "12000"})
      sql("INSERT INTO dKplan (kplKonto, kplNaziv, kplOpis) VALUES (?, ?, ?)",
          {k, QString("Konto %1").arg(k), QString("Konto %1").arg(k)});
    sql("INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('ZAV', ' Zavr{ni kni`ewa')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (7, 'Kupuvac')");
    journalLine("10", 1, 1, QDate(2013, 1, 1), "40000", 1, 0, "1000000", "0");
    journalLine("10", 1, 2, QDate(2013, 12, 31), "74000", 7, 0, "0", "1500000");
    journalLine("10", 1, 3, QDate(2014, 1, 1), "74000", 1, 0, "0", "999");  // a day after the period
    journalLine("10", 1, 4, QDate(2013, 5, 1), "12000", 7, 0, "1500000", "1000000");
  }
  // The closing's journal under its kind as stored ("ZAV", the box's "ZAV  "
  // without its blanks).
  static QStringList journal(const QString& vid = "ZAV", qint64 broj = 1) {
    QSqlQuery q = exec(bazaFirma(),
                       "SELECT nalStavka, nalKonto, nalPartner, nalDokument, nalOpis, nalDolzi, nalPobaruva, nalDeviza "
                       "FROM dNalog WHERE nalVid = ? AND nalBroj = ? ORDER BY nalStavka",
                       {vid, broj});
    QStringList out;
    while (q.next())
      out << QString("%1 %2/%3 [%4] [%5] %6 %7 %8")
                 .arg(q.value(0).toInt())
                 .arg(q.value(1).toString())
                 .arg(q.value(2).toInt())
                 .arg(q.value(3).toString(), q.value(4).toString(), amt(Money::fromDb(q.value(5))),
                      amt(Money::fromDb(q.value(6))), q.value(7).toString());
    return out;
  }
};

}  // namespace

TEST_F(ClosingTest, TheClosingIsWrittenOnceInOneTransactionAndRefusedWhereItMayNot) {
  ClosingRequest c = request();
  EXPECT_TRUE(postClosing(bazaFirma(), rights(1), c).isRefused());
  EXPECT_EQ(journal().size(), 0);

  // A kind the list lacks; a locked month.
  c.vid = "ZZZ";
  EXPECT_TRUE(postClosing(bazaFirma(), rights(2), c).refusedBecause(CodeRefusal::Missing));
  c.vid = kClosingKind;
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 12)");
  ResultOf<finance::Posted> r = postClosing(bazaFirma(), rights(2), c);
  ASSERT_TRUE(r.isRefused());
  EXPECT_EQ(r.message(), access::kMsgPeriodLocked);
  sql("DELETE FROM dZabrana");

  // An account the chart lacks stops the run with nothing written; the
  // run after it is not blocked.
  sql("DELETE FROM dKplan WHERE kplKonto = '95100'");
  EXPECT_TRUE(postClosing(bazaFirma(), rights(2), c).isRefused());
  EXPECT_EQ(journal().size(), 0);
  sql("INSERT INTO dKplan (kplKonto, kplNaziv) VALUES ('95100', 'Nerasporedena')");

  r = postClosing(bazaFirma(), rights(2), c);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  const QStringList j = journal();
  ASSERT_EQ(j.size(), 13);
  EXPECT_EQ(j[0], "1 49000/1 [Zav.Presm. 2013] [Zavr{na presmetka - zatvarawe klasa 4] 1,000,000 0 MKD");
  EXPECT_EQ(j[1], "2 40000/1 [Zav.Pres. 2013] [Konto 40000] 0 1,000,000 MKD");
  EXPECT_EQ(j[2], "3 74000/7 [Zav.Pres. 2013] [Konto 74000] 1,500,000 0 MKD");
  EXPECT_EQ(r.value.dolzi, r.value.pobaruva);
  EXPECT_EQ(column("SELECT nalDatIzd FROM dNalog WHERE nalVid = 'ZAV'").size(), 13);

  const ResultOf<finance::Posted> again = postClosing(bazaFirma(), rights(2), c);
  ASSERT_TRUE(again.isRefused());
  EXPECT_EQ(again.message(), kMsgClosingExists);
  EXPECT_EQ(journal().size(), 13);
}

TEST_F(ClosingTest, TheWindowClosesTheYearAndPrintsItsJournal) {
  auto* w = show<FrmPSzavrs>(kClosingWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), kClosingCaption);
  EXPECT_EQ(txt(w, "txtVidNalog")->text(), kClosingKind);
  EXPECT_EQ(txt(w, "txtDatum")->text(), "31-12-2013");
  EXPECT_EQ(txt(w, "txtProcent")->text(), "12");
  EXPECT_FALSE(w->findChild<QPushButton*>("cmdPrikazi")->isEnabled());
  // A key in the period end presets the rate.
  QTest::keyClick(txt(w, "txtDatZav"), Qt::Key_End);
  EXPECT_EQ(txt(w, "txtProcent")->text(), "10");
  w->findChild<QRadioButton*>("opt15")->setChecked(true);
  QTest::keyClick(txt(w, "txtDatZav"), Qt::Key_End);
  EXPECT_EQ(txt(w, "txtProcent")->text(), "1.5");
  w->findChild<QRadioButton*>("opt10")->setChecked(true);
  txt(w, "txtProcent")->setText("deset");
  click(w, "cmdZapisi");
  EXPECT_EQ(msgs.lastText(), QString(kMsgRateNotNumber) + "deset");
  txt(w, "txtProcent")->setText("10");

  msgs.clear();
  click(w, "cmdZapisi");
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{kMsgClosingDone});
  EXPECT_EQ(journal().size(), 13);
  ASSERT_TRUE(w->findChild<QPushButton*>("cmdPrikazi")->isEnabled());
  click(w, "cmdZapisi");
  EXPECT_EQ(msgs.lastText(), kMsgClosingExists);

  click(w, "cmdPrikazi");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].selectionFormula, "{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} =  {Naslov.Broj1}");
  EXPECT_EQ(runs[0].rows().size(), 13u);
  dxtest::shoot(w, "yearend_closing", runs);
}
