// The depreciation on a company database: the calculation written once,
// never doubled, stopped by a negative rate; the list's values and actions;
// the posting with its refusals and its balancing line; the delete of a
// period and the rights of each.
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "assets/core/depreciation.h"
#include "assets/core/depreciation_list.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "testenv.h"

using namespace dx::assets;
using dx::Money;

namespace {

Money dpm(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

class DepreciationTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2024, "amort"));
    rights.open = rights.hasRow = true;
    setLevel(4);
    for (const char* k : {"020", "022", "029", "0291", "432", "433", "46903", "76904"})
      dx::exec(db(), "INSERT INTO dKplan (kplKonto, kplNaziv) VALUES (?, ?)", {k, QString("konto %1").arg(k)});
    for (int u : {1, 2}) dx::exec(db(), "INSERT INTO dPatnik (patKluc, patIme) VALUES (?, ?)", {u, "edinica"});
    group("1", 20);
    group("2", 20);
  }
  void setLevel(int level) { rights.levels[dx::rightsFieldIndex(kRightsField)] = level; }
  static QSqlDatabase db() { return dx::bazaFirma(); }
  static void group(const QString& key, double rate) {
    dx::exec(db(), "INSERT INTO dNomen (nomKluc, nomOpis, nomProcent) VALUES (?, ?, ?)", {key, "grupa " + key, rate});
  }
  // An asset with its purchase row.
  static void asset(qint64 key, const QString& nomen, QDate activated, Money value, int unit = 1,
                    const QString& otpis = "029", const QString& status = "1", QDate statusDate = QDate(2010, 1, 1)) {
    dx::exec(db(),
             "INSERT INTO dOsnSr (osnKluc, osnNaziv, osnStatus, osnDatumStatus, osnKonto, osnKontoOtpis, osnNomen, "
             "osnDelEdinica, osnInventBroj, osnNadPropis, osnDatumNabavka, osnDatumAktiviranje, osnPolisa, "
             "osnProizvoditel, osnDobavuvac, osnOsiguritel) VALUES (?, ?, ?, ?, '020', ?, ?, ?, ?, 0, ?, ?, '432', 1, 1, 1)",
             {key, QString("sredstvo %1").arg(key), status, statusDate, otpis, nomen, unit, QString("INV-%1").arg(key),
              activated, activated});
    movement(key, QDate(activated.year(), activated.month(), 1), 1, value);
  }
  static void movement(qint64 key, QDate month, int kind, Money amount) {
    dx::exec(db(),
             "INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoDatumPresmetka, amoKonto, amoNomen, "
             "amoDelEdinica, amoProcentAmort, amoProcentNadPropis, amoOpis, amoIznos) VALUES (?, ?, ?, ?, '020', '1', 1, "
             "20, 0, 'promena', ?)",
             {key, month, kind, month, amount.toDb()});
  }
  static qint64 rowsOf41() { return dx::scalar(db(), "SELECT COUNT(*) FROM dAmort WHERE amoVidPromena = 41").toLongLong(); }
  static Money sumOf41(qint64 key) {
    return Money::fromDb(dx::scalar(db(), "SELECT SUM(amoIznos) FROM dAmort WHERE amoVidPromena = 41 AND amoSifra = ?",
                                    {key}));
  }
  static CalcDates months(int from, int to) {
    const QDate end = QDate(2024, to, 1).addMonths(1).addDays(-1);
    return {QDate(2024, from, 1), end, end};
  }
  dx::RightsRow rights;
};

}  // namespace

TEST_F(DepreciationTest, CalculatesOnceAndASecondRunOrALongerPeriodNeverDoubles) {
  asset(1, "1", QDate(2015, 5, 10), dpm("1200"));
  asset(2, "2", QDate(2024, 3, 17), dpm("1000"), 2);
  auto r = calculateDepreciation(db(), rights, months(1, 3));
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(r.value.rows, 4);
  EXPECT_EQ(sumOf41(1), dpm("60"));
  EXPECT_EQ(sumOf41(2), dpm("16.6667"));
  // Again for the same months: nothing added.
  r = calculateDepreciation(db(), rights, months(1, 3));
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.rows, 0);
  // On to June: only April to June are added.
  r = calculateDepreciation(db(), rights, months(1, 6));
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.rows, 6);
  EXPECT_EQ(rowsOf41(), 10);
  EXPECT_EQ(sumOf41(1), dpm("120"));
  QSqlQuery q = dx::exec(db(),
                         "SELECT amoDatumPresmetka, amoKonto, amoNomen, amoDelEdinica, amoProcentAmort, amoOpis, amoIznos "
                         "FROM dAmort WHERE amoSifra = 2 AND amoMesec = ?",
                         {QDate(2024, 6, 1)});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toDate(), QDate(2024, 6, 30));
  EXPECT_EQ(q.value(1).toString(), "020   ");
  EXPECT_EQ(q.value(2).toString(), "2     ");
  EXPECT_EQ(q.value(3).toInt(), 2);
  EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 20);
  EXPECT_EQ(q.value(5).toString(), "amortizacija");
  EXPECT_EQ(Money::fromDb(q.value(6)), dpm("16.6667"));
}

TEST_F(DepreciationTest, RefusalsBeforeAnyWrite) {
  asset(1, "1", QDate(2015, 5, 10), dpm("1200"));
  setLevel(1);
  EXPECT_EQ(calculateDepreciation(db(), rights, months(1, 3)).code(), int(DepreciationRefusal::NoRight));
  setLevel(2);
  auto bad = calculateDepreciation(db(), rights, {QDate(), QDate(2024, 3, 31), QDate(2024, 3, 31)});
  EXPECT_EQ(bad.code(), int(DepreciationRefusal::BadDate));
  EXPECT_EQ(bad.message(), kMsgBadStart);
  bad = calculateDepreciation(db(), rights, {QDate(2024, 6, 1), QDate(2024, 3, 31), QDate(2024, 3, 31)});
  EXPECT_EQ(bad.message(), QString(kMsgBadStart) + "01-06-2024");
  group("3", -5);
  asset(2, "3", QDate(2015, 5, 10), dpm("1200"));
  bad = calculateDepreciation(db(), rights, months(1, 3));
  EXPECT_EQ(bad.code(), int(DepreciationRefusal::NegativeRate));
  EXPECT_EQ(bad.message(), QString(kMsgNegativeRate).arg("3"));
  EXPECT_EQ(rowsOf41(), 0);
}

TEST_F(DepreciationTest, ListValuesAgainstTheValueRuleAndTheActionsThatFollow) {
  asset(1, "1", QDate(2015, 5, 10), dpm("1200"));
  asset(2, "2", QDate(2024, 3, 17), dpm("1000"), 2);
  movement(1, QDate(2024, 2, 10), 45, dpm("5"));   // a write-off, not depreciation
  movement(1, QDate(2023, 5, 1), 85, dpm("100"));  // counts nowhere
  ListFilter f{QDate(2024, 1, 1), QDate(2024, 3, 31)};
  auto l = readDepreciationList(db(), f);
  ASSERT_TRUE(l.isOk());
  ASSERT_EQ(l.value.rows.size(), 2u);
  EXPECT_EQ(l.value.rows[0].base, dpm("1200"));
  EXPECT_EQ(l.value.rows[0].earlier, dpm("0"));  // the write-off of February is inside the period
  ListActions a = actionsAfter(l.value);
  EXPECT_TRUE(a.calculate);
  EXPECT_FALSE(a.deleteAndPost);
  EXPECT_TRUE(a.print);

  ASSERT_TRUE(calculateDepreciation(db(), rights, months(1, 3)).isOk());
  l = readDepreciationList(db(), f);
  ASSERT_TRUE(l.isOk());
  EXPECT_EQ(l.value.rows[0].period, dpm("60"));
  EXPECT_EQ(l.value.rows[1].period, dpm("16.6667"));
  EXPECT_EQ(l.value.period, dpm("76.6667"));
  EXPECT_EQ(l.value.rows[1].aktiviran, QDate(2024, 3, 1));
  EXPECT_EQ(l.value.rows[1].statusDate, kListNoStatusDate);
  EXPECT_EQ(l.value.rows[1].inventBroj.size(), 20);
  a = actionsAfter(l.value);
  EXPECT_FALSE(a.calculate);
  EXPECT_TRUE(a.deleteAndPost);

  // The next quarter: January to March is earlier write-off, with the kind 45.
  l = readDepreciationList(db(), {QDate(2024, 4, 1), QDate(2024, 6, 30)});
  ASSERT_TRUE(l.isOk());
  EXPECT_EQ(l.value.rows[0].earlier, dpm("65"));
  EXPECT_EQ(l.value.rows[0].period, dpm("0"));
  EXPECT_TRUE(actionsAfter(l.value).calculate);

  // Filters are bound values; the group's filter lists its asset alone.
  f.nomen = "2";
  l = readDepreciationList(db(), f);
  ASSERT_EQ(l.value.rows.size(), 1u);
  EXPECT_EQ(l.value.rows[0].sifra, 2);
  f.nomen = "2' OR '1'='1";
  EXPECT_TRUE(readDepreciationList(db(), f).value.rows.empty());
  // A period ending on the 1st leaves that month's depreciation out.
  l = readDepreciationList(db(), {QDate(2024, 1, 1), QDate(2024, 3, 1)});
  EXPECT_EQ(l.value.rows[0].period, dpm("40"));
}

TEST_F(DepreciationTest, ListRowsAreRunsOfTheOrderAndTheFormulaFollowsTheFilters) {
  asset(1, "1", QDate(2015, 5, 10), dpm("1200"));
  dx::exec(db(), "UPDATE dAmort SET amoKonto = '022' WHERE amoSifra = 1");
  movement(1, QDate(2016, 1, 1), 2, dpm("100"));  // stored with account 020
  ListFilter f{QDate(2024, 1, 1), QDate(2024, 3, 31)};
  f.order = ListOrder::Konto;
  auto l = readDepreciationList(db(), f);
  ASSERT_EQ(l.value.rows.size(), 1u);  // 020 and 022 runs of one asset follow each other
  asset(2, "1", QDate(2015, 5, 10), dpm("50"));
  dx::exec(db(), "UPDATE dAmort SET amoKonto = '021' WHERE amoSifra = 2");
  l = readDepreciationList(db(), f);
  ASSERT_EQ(l.value.rows.size(), 3u);
  EXPECT_EQ(l.value.rows[0].base, dpm("100"));
  EXPECT_EQ(l.value.rows[1].sifra, 2);
  EXPECT_EQ(l.value.rows[2].base, dpm("1200"));

  ListFilter p{QDate(2024, 1, 1), QDate(2024, 3, 31), "0", "12", 3, true};
  EXPECT_EQ(depreciationListFormula(p),
            "{dOsnSr.osnDatumAktiviranje} <= {Naslov.Datum2} and {dAmort.amoMesec} <= {Naslov.Datum2} and "
            "{dOsnSr.osnNomen} = {Naslov.Tekst1} and {dOsnSr.osnDelEdinica} = {Naslov.Broj1} and "
            "{dOsnSr.osnStatus} = {Naslov.Tekst6}");
  p = {QDate(), QDate(), "020", "12", 3, false};
  EXPECT_EQ(depreciationListFormula(p),
            "{dOsnSr.osnDatumAktiviranje} <= {Naslov.Datum2} and {dAmort.amoMesec} <= {Naslov.Datum2} and "
            "{dOsnSr.osnKonto} = {Naslov.Tekst2} and {dOsnSr.osnDelEdinica} = {Naslov.Broj1} and "
            "{dOsnSr.osnNomen} = {Naslov.Tekst1}");
  p = {QDate(), QDate(), "020", "0", 3, false};
  EXPECT_TRUE(depreciationListFormula(p).endsWith("{dOsnSr.osnKonto} = {Naslov.Tekst2} and "
                                                  "{dOsnSr.osnDelEdinica} = {Naslov.Broj1}"));
}

TEST_F(DepreciationTest, PostsAMonthOnceWithItsBalancingLineAndRefusesLockedAndChangedPeriods) {
  // Two assets whose months are 50.50 each on one expense account and two
  // write-off accounts: the debit rounds to 101, the credits to 51 and 51.
  asset(1, "1", QDate(2015, 5, 10), dpm("3030"));
  asset(2, "1", QDate(2015, 5, 10), dpm("3030"), 1, "0291");
  asset(3, "1", QDate(2015, 5, 10), dpm("1200"), 0);  // unit 0 is posted too
  asset(4, "1", QDate(2015, 5, 10), dpm("1200"), 2, "029", "2", QDate(2024, 5, 3));  // written off later
  ASSERT_TRUE(calculateDepreciation(db(), rights, months(3, 3)).isOk());
  const PostingPeriod march{QDate(2024, 3, 1), QDate(2024, 3, 31), QDate(2024, 3, 1), QDate(2024, 3, 31)};

  PostingPeriod changed = march;
  changed.boxEnd = QDate(2024, 4, 30);
  EXPECT_EQ(postDepreciation(db(), rights, changed).code(), int(DepreciationRefusal::PeriodChanged));
  setLevel(1);
  EXPECT_EQ(postDepreciation(db(), rights, march).code(), int(DepreciationRefusal::NoRight));
  setLevel(2);

  auto p = postDepreciation(db(), rights, march);
  ASSERT_TRUE(p.isOk()) << p.errorText().toStdString() << p.message().toStdString();
  QSqlQuery q = dx::exec(db(),
                         "SELECT nalStavka, nalKonto, nalPatnik, nalDolzi, nalPobaruva, nalDokument, nalOpis FROM dNalog "
                         "WHERE nalVid = 'AMO' AND nalBroj = 3 ORDER BY nalStavka");
  struct Want {
    const char* konto;
    int unit;
    const char* dolzi;
    const char* pobaruva;
  };
  const std::vector<Want> want = {{"432", 0, "20", "0"},  {"029", 0, "0", "20"},  {"432", 1, "101", "0"},
                                  {"029", 1, "0", "51"},  {"0291", 1, "0", "51"}, {"432", 2, "20", "0"},
                                  {"029", 2, "0", "20"},  {"46903", 0, "1", "0"}};
  for (const Want& w : want) {
    ASSERT_TRUE(q.next()) << w.konto;
    EXPECT_EQ(q.value(1).toString(), w.konto);
    EXPECT_EQ(q.value(2).toInt(), w.unit);
    EXPECT_EQ(Money::fromDb(q.value(3)), dpm(w.dolzi)) << w.konto;
    EXPECT_EQ(Money::fromDb(q.value(4)), dpm(w.pobaruva)) << w.konto;
    EXPECT_EQ(q.value(5).toString(), "Amort. 3/24");
  }
  EXPECT_FALSE(q.next());

  auto again = postDepreciation(db(), rights, march);
  EXPECT_EQ(again.code(), int(DepreciationRefusal::Posted));
  EXPECT_EQ(again.message(), kMsgPosted);

  // April locked: the lock refuses the posting, nothing is written.
  ASSERT_TRUE(calculateDepreciation(db(), rights, months(4, 4)).isOk());
  dx::exec(db(), "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2024, 4)");
  const PostingPeriod april{QDate(2024, 4, 1), QDate(2024, 4, 30), QDate(2024, 4, 1), QDate(2024, 4, 30)};
  auto locked = postDepreciation(db(), rights, april);
  EXPECT_TRUE(locked.isRefused());
  EXPECT_EQ(locked.message(), "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!");
  EXPECT_EQ(dx::scalar(db(), "SELECT COUNT(*) FROM dNalog WHERE nalBroj = 4").toInt(), 0);

  // A month without depreciation: nothing to post, never the success text.
  const PostingPeriod july{QDate(2024, 7, 1), QDate(2024, 7, 31), QDate(2024, 7, 1), QDate(2024, 7, 31)};
  const auto nothing = postDepreciation(db(), rights, july);
  ASSERT_TRUE(nothing.isOk()) << nothing.message().toStdString();
  EXPECT_EQ(nothing.value.lines, 0);
  EXPECT_EQ(depreciationPostingText(nothing.value),
            "Vo izbraniot period nema amortizacija za kontiranje: nalogot ne e zapisan.");
  EXPECT_EQ(dx::scalar(db(), "SELECT COUNT(*) FROM dNalog WHERE nalBroj = 7").toInt(), 0);
}

TEST_F(DepreciationTest, DeletesAPeriodUnlessPostedOrLockedWithTheRightToDelete) {
  asset(1, "1", QDate(2015, 5, 10), dpm("1200"));
  ASSERT_TRUE(calculateDepreciation(db(), rights, months(1, 6)).isOk());
  movement(1, QDate(2024, 6, 2), 41, dpm("1"));  // typed on the card after the 1st of the end month
  setLevel(3);
  EXPECT_EQ(deleteDepreciation(db(), rights, QDate(2024, 5, 15), QDate(2024, 6, 30)).code(),
            int(DepreciationRefusal::NoRight));
  setLevel(4);
  // From the 15th of May: May's row (dated the 1st) goes too, June's 2nd stays.
  auto d = deleteDepreciation(db(), rights, QDate(2024, 5, 15), QDate(2024, 6, 30));
  ASSERT_TRUE(d.isOk());
  EXPECT_EQ(d.value, 2);
  EXPECT_EQ(rowsOf41(), 5);

  dx::exec(db(), "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2024, 2)");
  EXPECT_EQ(deleteDepreciation(db(), rights, QDate(2024, 1, 1), QDate(2024, 3, 31)).code(),
            int(DepreciationRefusal::PeriodLocked));
  dx::exec(db(), "DELETE FROM dZabrana");

  ASSERT_TRUE(postDepreciation(db(), rights, {QDate(2024, 1, 1), QDate(2024, 3, 31), QDate(2024, 1, 1),
                                              QDate(2024, 3, 31)})
                  .isOk());
  // The journal of March holds February: refused; April on is free.
  EXPECT_EQ(deleteDepreciation(db(), rights, QDate(2024, 2, 1), QDate(2024, 2, 29)).code(),
            int(DepreciationRefusal::Posted));
  EXPECT_TRUE(deleteDepreciation(db(), rights, QDate(2024, 4, 1), QDate(2024, 4, 30)).isOk());
  EXPECT_EQ(rowsOf41(), 4);
}
