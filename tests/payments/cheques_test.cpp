// The cheques received: lines handed out only by stored cheques and never
// twice, a change moving the cheque to a new line without a second row, the
// bad input and the rights refused before anything is written, the range
// listed and deleted exactly as listed (all or nothing), the prints with
// their parameter rows, and the window as a cashier uses it.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/core/doc/document.h"
#include "common/ui/doc/change_notice.h"
#include "codelists_fixture.h"
#include "look.h"
#include "order_forms.h"
#include "outage.h"
#include "common/core/admin.h"
#include "common/core/db/schema.h"
#include "common/core/cyrillic.h"
#include "common/core/value.h"
#include "payments/core/cheques.h"
#include "payments/ui/frmcekovi.h"
#include "payments/ui/payments_windows.h"

using dx::Money;
using dx::firma;
using namespace dx::payments;

namespace {

const QDate kDay(2013, 4, 15);

class ChequesTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payments::registerPaymentsWindows();
    setLevel(4);
    sql("INSERT INTO dBanka (banKluc, banIme) VALUES (5, 'KOMERCIJALNA'), (7, 'STOPANSKA'), (9, 'HALK')");
    sql("UPDATE dDobkup SET dobIme1 = 'PROBA DOO', dobZiro = '300000000012345', dobDanBroj = '4030990123456' "
        "WHERE dobKluc = 1");
  }
  static void setLevel(int level) {
    dx::RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozVirmani")] = level;
    r.levels[dx::rightsFieldIndex("dozBlagajna")] = 0;
  }
  static dx::ResultOf<qint64> add(qint64 counter, const QString& bank, const QString& amount,
                                 std::optional<qint64> changing = std::nullopt, const QDate& day = kDay) {
    return saveCheque(dx::bazaFirma(), firma().DozvoliKorisnik, day, counter, changing,
                      {bank, "SB" + amount, "300-1", dx::value::date(day), amount});
  }
  static QStringList lines(const QDate& day = kDay) {
    QStringList out;
    QSqlQuery q = dx::exec(dx::bazaFirma(), "SELECT cekStavka FROM dCekovi WHERE cekDatum = ? ORDER BY cekStavka",
                           {dx::value::dateToDb(day)});
    while (q.next()) out << q.value(0).toString();
    return out;
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  }
  // The cheques' window on the day with AA1 (1,200) and AA2 (800) entered
  // through it, as the cashier enters them.
  static FrmCekovi* dayOfTwoCheques() {
    auto* w = dynamic_cast<FrmCekovi*>(dx::showWindow("frmCekovi"));
    if (!w) return nullptr;
    auto edit = [w](const char* name) { return w->findChild<QLineEdit*>(name); };
    edit("txtDatum")->setText(dx::value::date(kDay));
    w->confirmDay();
    settle();
    for (const auto& [serial, amount] : {std::pair{"AA1", "1200"}, std::pair{"AA2", "800"}}) {
      edit("txtBanka")->setText("5");
      edit("txtCekBroj")->setText(serial);
      edit("txtIznos")->setText(amount);
      w->save();
      settle();
    }
    return w;
  }
};

}  // namespace

TEST_F(ChequesTest, LinesComeFromStoredChequesOnlyAndAChangeLeavesOneRow) {
  qint64 counter = 0;
  for (const char* amount : {"100", "200", "300", "400", "500"}) {
    const auto r = add(counter, "7", amount);
    ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    counter = r.value;
  }
  EXPECT_EQ(lines(), (QStringList{"1", "2", "3", "4", "5"}));
  // A deleted line is not handed out again while the day is shown.
  ASSERT_TRUE(deleteCheque(dx::bazaFirma(), firma().DozvoliKorisnik, kDay, 5).isOk());
  EXPECT_EQ(add(counter, "9", "600").value, 6);
  counter = 6;
  // A change moves the cheque to the next line: one row, the total as before.
  const auto changed = add(counter, "9", "300", 3);
  ASSERT_TRUE(changed.isOk());
  EXPECT_EQ(changed.value, 7);
  counter = 7;
  EXPECT_EQ(lines(), (QStringList{"1", "2", "4", "6", "7"}));
  const auto day = readChequeDay(dx::bazaFirma(), kDay);
  ASSERT_TRUE(day.isOk());
  EXPECT_EQ(day.value.front().stavka, 7);  // newest on top
  EXPECT_EQ(totalOf(day.value), Money::fromDenars(1600));
  // Another station stored line 8 meanwhile: the next cheque takes 9.
  sql("INSERT INTO dCekovi (cekDatum, cekStavka, cekBanka, cekIznos) VALUES (?, 8, 7, 10000)",
      {dx::value::dateToDb(kDay)});
  EXPECT_EQ(add(counter, "7", "50").value, 9);
  counter = 9;
  // A save the database refuses hands out no line.
  dxtest::refuseWrites(dx::bazaFirma(), "no_cheque", "INSERT", "dCekovi", "NEW.cekSerBroj = 'SB77'", "refused");
  const auto failed = add(counter, "7", "77");
  EXPECT_TRUE(failed.isDbError());
  EXPECT_EQ(add(counter, "7", "78").value, 10);
  // A change of a cheque deleted meanwhile adds nothing.
  ASSERT_TRUE(deleteCheque(dx::bazaFirma(), firma().DozvoliKorisnik, kDay, 6).isOk());
  const auto gone = add(10, "7", "300", 6);
  EXPECT_TRUE(gone.refusedBecause(ChequeRefusal::Gone));
  EXPECT_EQ(lines(), (QStringList{"1", "2", "4", "7", "8", "9", "10"}));
}

TEST_F(ChequesTest, BadInputAndMissingRightsWriteNothing) {
  struct Case {
    int level;
    const char* bank;
    const char* amount;
    std::optional<qint64> changing;
    ChequeRefusal refusal;
    const char* focus;
  };
  ASSERT_TRUE(add(0, "7", "100").isOk());
  const Case cases[] = {
      {4, "", "100", {}, ChequeRefusal::Bank, "txtBanka"},
      {4, "0", "100", {}, ChequeRefusal::Bank, "txtBanka"},
      {4, "99999", "100", {}, ChequeRefusal::Bank, "txtBanka"},
      {4, "12a", "100", {}, ChequeRefusal::Bank, "txtBanka"},
      {4, "55", "100", {}, ChequeRefusal::Bank, "txtBanka"},  // no such bank
      {4, "7", "0", {}, ChequeRefusal::Amount, "txtIznos"},
      {4, "7", "", {}, ChequeRefusal::Amount, "txtIznos"},
      {4, "7", "1.2.3", {}, ChequeRefusal::Amount, "txtIznos"},
      {1, "7", "100", {}, ChequeRefusal::Rights, ""},
      {2, "7", "100", 1, ChequeRefusal::Rights, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bank) + "/" + c.amount + " level " + std::to_string(c.level));
    setLevel(c.level);
    const auto r = add(1, c.bank, c.amount, c.changing);
    EXPECT_TRUE(r.refusedBecause(c.refusal)) << r.message().toStdString();
    EXPECT_EQ(r.focus(), c.focus);
  }
  EXPECT_EQ(lines(), QStringList{"1"});
  setLevel(3);
  EXPECT_TRUE(deleteCheque(dx::bazaFirma(), firma().DozvoliKorisnik, kDay, 1).refusedBecause(ChequeRefusal::Rights));
  EXPECT_TRUE(add(1, "9", "150", 1).isOk());  // 3 changes
  // The cash desk's right opens the window as well and counts the same.
  firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozVirmani")] = 0;
  firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozBlagajna")] = 4;
  EXPECT_TRUE(deleteCheque(dx::bazaFirma(), firma().DozvoliKorisnik, kDay, 2).isOk());
  EXPECT_TRUE(lines().isEmpty());
}

TEST_F(ChequesTest, TheRangeDeleteTakesExactlyWhatWasListedOrNothing) {
  const QDate next = kDay.addDays(1);
  ASSERT_TRUE(add(0, "7", "100").isOk());
  ASSERT_TRUE(add(1, "9", "200").isOk());
  ASSERT_TRUE(add(0, "7", "300", std::nullopt, next).isOk());
  // A cheque of a bank no longer known is neither listed nor deleted.
  sql("INSERT INTO dCekovi (cekDatum, cekStavka, cekBanka, cekIznos) VALUES (?, 9, 55, 10000)",
      {dx::value::dateToDb(kDay)});
  const ChequeRange range{kDay, next, 0, 99999};
  ChequeRows listed;
  ASSERT_TRUE(listed.openRange(dx::bazaFirma(), range).isOk());
  ASSERT_EQ(listed.rows().size(), 3u);
  EXPECT_EQ(listed.rows()[0].imeBanka, "STOPANSKA");
  EXPECT_EQ(listed.rows()[2].datum, next);
  const ChequeSummary shown{listed.count(), listed.total()};
  EXPECT_EQ(shown.count, 3);
  EXPECT_EQ(shown.total, Money::fromDenars(600));

  setLevel(3);
  EXPECT_TRUE(deleteChequeRange(dx::bazaFirma(), firma().DozvoliKorisnik, range, shown)
                  .refusedBecause(ChequeRefusal::Rights));
  setLevel(4);
  // One cheque the database will not delete: none goes.
  dxtest::refuseWrites(dx::bazaFirma(), "keep_cheque", "DELETE", "dCekovi", "OLD.cekBanka = 9", "refused");
  EXPECT_TRUE(deleteChequeRange(dx::bazaFirma(), firma().DozvoliKorisnik, range, shown).isDbError());
  EXPECT_EQ(column("SELECT COUNT(*) FROM dCekovi"), QStringList{"4"});
  sql(dx::Dialect::of(dx::bazaFirma()).isServer() ? "DROP TRIGGER keep_cheque ON dCekovi"
                                                  : "DROP TRIGGER keep_cheque");
  // A cheque added since the listing: the listing no longer holds.
  ASSERT_TRUE(add(2, "7", "50").isOk());
  EXPECT_TRUE(deleteChequeRange(dx::bazaFirma(), firma().DozvoliKorisnik, range, shown)
                  .refusedBecause(ChequeRefusal::RangeChanged));
  const auto again = summarizeChequeRange(dx::bazaFirma(), range);
  const auto done = deleteChequeRange(dx::bazaFirma(), firma().DozvoliKorisnik, range, again.value);
  ASSERT_TRUE(done.isOk());
  EXPECT_EQ(done.value, 4);
  EXPECT_EQ(column("SELECT cekBanka FROM dCekovi"), QStringList{"55"});
}

// A range's count and total come from the sums the database keeps per day
// and bank; after every kind of write they are those of the cheques.
TEST_F(ChequesTest, ARangesCountAndTotalFollowEveryWriteOfTheCheques) {
  const QDate next = kDay.addDays(1);
  const std::vector<ChequeRange> ranges = {{kDay, next, 0, 99999}, {kDay, kDay, 7, 7}, {next, next, 0, 8},
                                           {kDay.addDays(-9), kDay.addDays(-1), 0, 99999}};
  auto expectAsCheques = [&](const char* what) {
    for (const ChequeRange& r : ranges) {
      SCOPED_TRACE(QString("%1, %2 %3").arg(what).arg(r.bankFrom).arg(r.bankTo).toStdString());
      QSqlQuery q = dx::exec(dx::bazaFirma(),
                             "SELECT COUNT(*), " + dx::Dialect::of(dx::bazaFirma()).sumMoney("c.cekIznos") +
                                 " FROM dCekovi c JOIN dBanka b ON b.banKluc = c.cekBanka WHERE c.cekDatum >= ? AND "
                                 "c.cekDatum <= ? AND c.cekBanka >= ? AND c.cekBanka <= ?",
                             {dx::value::dateToDb(r.from), dx::value::dateToDb(r.to), r.bankFrom, r.bankTo});
      ASSERT_TRUE(q.next());
      const auto s = summarizeChequeRange(dx::bazaFirma(), r);
      ASSERT_TRUE(s.isOk());
      EXPECT_EQ(s.value.count, q.value(0).toInt());
      EXPECT_EQ(s.value.total, Money::fromDb(q.value(1)));
    }
  };
  ASSERT_TRUE(add(0, "7", "100").isOk());
  ASSERT_TRUE(add(1, "9", "200").isOk());
  ASSERT_TRUE(add(0, "7", "300", std::nullopt, next).isOk());
  sql("INSERT INTO dCekovi (cekDatum, cekStavka, cekBanka, cekIznos) VALUES (?, 9, 55, 10000), (?, 10, NULL, 5)",
      {dx::value::dateToDb(kDay), dx::value::dateToDb(kDay)});
  expectAsCheques("added");
  ASSERT_TRUE(add(2, "5", "250", 1).isOk());
  sql("UPDATE dCekovi SET cekDatum = ?, cekBanka = 7 WHERE cekBanka = 9", {dx::value::dateToDb(next)});
  sql("UPDATE dCekovi SET cekBanka = 5 WHERE cekBanka IS NULL");
  expectAsCheques("changed");
  // Two amounts that near the range of money on one day and bank: the sums
  // keep none, the cheques are summed, also after one goes.
  const QVariant huge = Money::fromDenars(300'000'000'000'000).toDb();
  sql("INSERT INTO dCekovi (cekDatum, cekStavka, cekBanka, cekIznos) VALUES (?, 20, 7, ?), (?, 21, 7, ?)",
      {dx::value::dateToDb(kDay), huge, dx::value::dateToDb(kDay), huge});
  expectAsCheques("near the range");
  EXPECT_EQ(summarizeChequeRange(dx::bazaFirma(), ranges[1]).value.total, Money::fromDenars(600'000'000'000'000));
  ASSERT_TRUE(deleteCheque(dx::bazaFirma(), firma().DozvoliKorisnik, kDay, 21).isOk());
  expectAsCheques("deleted");
  // A company of an earlier build gains the sums filled from its cheques.
  sql("DELETE FROM dCekoviZbir");
  const QSqlDatabase db = dx::bazaFirma();
  ASSERT_TRUE(dx::schema::recordVersion(db, dx::schema::versionStamp(dx::schema::DbKind::Company, 27)).isOk());
  ASSERT_TRUE(dx::schema::bringUpToDate(db, dx::schema::DbKind::Company).isOk());
  expectAsCheques("filled");
}

TEST_F(ChequesTest, ARangeIsReadAPageAtATimeWithTheTotalOfAll) {
  const int n = ChequeRows::kPage + 20;
  for (int i = 0; i < n; ++i)
    sql("INSERT INTO dCekovi (cekDatum, cekStavka, cekBanka, cekIznos) VALUES (?, ?, ?, ?)",
        {dx::value::dateToDb(kDay.addDays(i % 3)), i + 1, i % 2 ? 7 : 9, Money::fromDenars(10).toDb()});
  ChequeRows r;
  ASSERT_TRUE(r.openRange(dx::bazaFirma(), {kDay, kDay.addDays(2), 0, 99999}).isOk());
  EXPECT_EQ(r.rows().size(), size_t(ChequeRows::kPage));
  EXPECT_EQ(r.count(), n);
  EXPECT_EQ(r.total(), Money::fromDenars(10 * n));
  dx::Result err;
  EXPECT_TRUE(r.fetchMore(&err));
  EXPECT_TRUE(r.atEnd());
  ASSERT_EQ(r.rows().size(), size_t(n));
  for (size_t i = 1; i < r.rows().size(); ++i) {
    const Cheque& a = r.rows()[i - 1];
    const Cheque& b = r.rows()[i];
    EXPECT_TRUE(a.datum < b.datum || (a.datum == b.datum && a.stavka < b.stavka)) << i;
  }
}

TEST_F(ChequesTest, ThePrintsHandTheirRangeAndThePayInOrderItsAmountAfresh) {
  ASSERT_TRUE(add(0, "5", "1200").isOk());
  ASSERT_TRUE(add(1, "5", "800.50").isOk());
  ASSERT_TRUE(add(2, "7", "300").isOk());
  const ChequeRange five{kDay, kDay, 5, 5};
  const auto review = chequeReviewLaunch(dx::bazaFirma(), {kDay, kDay, 0, 99999});
  ASSERT_TRUE(review.isOk());
  EXPECT_EQ(review.value.formula, kChequeRangeFormula);
  EXPECT_EQ(review.value.sortFields[2], "+{dCekovi.cekStavka}");
  const auto spec = chequeSpecLaunch(dx::bazaFirma(), five);
  EXPECT_EQ(spec.value.sortFields[0], "+{dCekovi.cekBanka}");
  EXPECT_EQ(spec.value.sortFields[2], "");

  auto param = [](const dx::report::Launch& l, const char* column) {
    for (const dx::report::Param& p : *l.naslov)
      if (p.column == column) return p.value;
    return QVariant();
  };
  const auto payIn = chequePayInLaunch(dx::bazaFirma(), five);
  ASSERT_TRUE(payIn.isOk());
  EXPECT_EQ(param(payIn.value, "Iznos1").value<Money>(), Money::parse("2000.50").value());
  EXPECT_EQ(param(payIn.value, "Iznos3").value<Money>(), Money::fromDenars(100102903));
  EXPECT_EQ(param(payIn.value, "Broj2").toInt(), 801);
  EXPECT_EQ(param(payIn.value, "Tekst2").toString(), "~ekovi od gra|ani");
  EXPECT_EQ(param(payIn.value, "Tekst4").toString(), "PROBA DOO");
  EXPECT_EQ(param(payIn.value, "Tekst6").toString(), "KOMERCIJALNA");
  EXPECT_EQ(param(payIn.value, "Tekst7").toString(), "300000000012345");
  EXPECT_EQ(payIn.value.dataFiles[0], dx::report::parameterData());
  // Another bank pays into no account of its own; the account is a setting.
  EXPECT_TRUE(param(chequePayInLaunch(dx::bazaFirma(), {kDay, kDay, 7, 7}).value, "Iznos3").value<Money>().isZero());
  dx::setInstallationSetting(kSettingReceivingAccount, "200000111");
  EXPECT_EQ(param(chequePayInLaunch(dx::bazaFirma(), five).value, "Iznos3").value<Money>(),
            Money::fromDenars(200000111));
  dx::setInstallationSetting(kSettingReceivingAccount, "");
  // The review prints the listed cheques with their total.
  ASSERT_TRUE(dx::report::showReport(review.value));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 3u);
}

TEST_F(ChequesTest, ACashierEntersChangesDeletesListsPrintsAndDeletesARange) {
  auto* w = dynamic_cast<FrmCekovi*>(dx::showWindow("frmCekovi"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Specifikacija na cekovi");
  auto edit = [w](const char* name) { return w->findChild<QLineEdit*>(name); };
  edit("txtDatum")->setText(dx::value::date(kDay));
  w->confirmDay();
  settle();
  const std::tuple<const char*, const char*, const char*> cheques[] = {
      {"5", "AA1", "1200"}, {"5", "AA2", "800"}, {"7", "BB1", "300"}};
  for (const auto& [bank, serial, amount] : cheques) {
    edit("txtBanka")->setText(bank);
    edit("txtCekBroj")->setText(serial);
    edit("txtIznos")->setText(amount);
    w->save();
    settle();
  }
  EXPECT_EQ(lines(), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(edit("txtVkIznos")->text(), "2,300.00");
  dxtest::shoot(w, "payments-frmcekovi");
  // The second cheque picked (the list runs newest first) and changed.
  w->pickRow(1);
  EXPECT_EQ(edit("txtCekBroj")->text(), "AA2");
  edit("txtIznos")->setText("900");
  w->saveChange();
  settle();
  EXPECT_EQ(lines(), (QStringList{"1", "3", "4"}));
  EXPECT_EQ(edit("txtVkIznos")->text(), "2,400.00");
  // The shown cheque (the newest) deleted.
  msgs.answers = {dx::MsgAnswer::Yes};
  w->removeShown();
  settle();
  EXPECT_EQ(msgs.lastText(), "Uspesno izbrisan cek");
  EXPECT_EQ(lines(), (QStringList{"1", "3"}));

  // The period frame: all banks of the day enable the review only.
  w->openFrame();
  settle();
  w->Prikazi1();
  settle();
  auto button = [w](const char* name) { return w->findChild<QPushButton*>(name); };
  EXPECT_EQ(w->shown().size(), 2u);
  EXPECT_TRUE(button("cmdPec1")->isEnabled());
  EXPECT_FALSE(button("cmdVirman")->isEnabled());
  // Bank 5 alone: the bank's cheque list and the pay-in order too.
  edit("txtBanka1")->setText("5");
  edit("txtBanka2")->setText("5");
  w->Prikazi1();
  settle();
  EXPECT_TRUE(button("cmdSpecif")->isEnabled());
  EXPECT_TRUE(button("cmdVirman")->isEnabled());
  button("cmdPec1")->click();
  button("cmdSpecif")->click();
  button("cmdVirman")->click();
  settle();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].rows().size(), 1u);
  EXPECT_EQ(runs[1].templateFile, kTemplateChequeSpec);
  EXPECT_EQ(runs[1].rows().size(), 1u);
  EXPECT_EQ(runs[2].templateFile, kTemplateChequePayIn);
  // The pay-in order as the whole form: the company pays the bank's cheques
  // of the day into the bank's account.
  dxtest::expectForm(dxtest::orderForms(*runs[2].report).at(0), "NALOG ZA PRENOS PP30",
                     {{"1 Nalogodava~ (naziv i sedi{te)", dx::cyr::toDisplay("PROBA DOO")},
                      {"2 Banka na nalogodava~ot", ""},
                      {"3 Smetka na nalogodava~ot", "300000000012345"},
                      {"4 Povikuvawe na broj (zadol`uvawe)", ""},
                      {"5 Prima~ (naziv i sedi{te)", dx::cyr::toDisplay("5 KOMERCIJALNA")},
                      {"6 Banka na prima~ot", dx::cyr::toDisplay("KOMERCIJALNA")},
                      {"7 Smetka na prima~ot", "100102903"},
                      {"8 Povikuvawe na broj (odobruvawe)", ""},
                      {"9 Cel na doznaka", dx::cyr::toDisplay("~ekovi od gra|ani")},
                      {"10 [ifra na pla}awe", "801"},
                      {"11 Iznos (denari)", "1,200.00"},
                      {"12 Datum na valuta", ""},
                      {"13 Itno", ""},
                      {"14 Mesto i datum", "15-03-2013"},
                      {"15 Pe~at i potpis na nalogodava~ot", ""}});
  dxtest::expectWholeForms(*runs[2].report, 1);
  dxtest::shoot(w, "payments-frmcekovi-frame", runs);
  // Typing in a range box withdraws the prints until the range is listed again.
  edit("txtBanka2")->setFocus();
  QTest::keyClicks(edit("txtBanka2"), "0");
  EXPECT_FALSE(button("cmdVirman")->isEnabled());
  EXPECT_FALSE(button("cmdIzbrisi")->isEnabled());
  edit("txtBanka2")->setText("99999");
  edit("txtBanka1")->setText("0");
  w->Prikazi1();
  settle();
  msgs.answers = {dx::MsgAnswer::Yes};
  button("cmdIzbrisi")->click();
  settle();
  EXPECT_EQ(msgs.lastText(), "Uspesno izbrisani cekovi");
  EXPECT_TRUE(lines().isEmpty());
  EXPECT_EQ(edit("txtVkIznos")->text(), "0.00");
  w->closeFrame();
  settle();
}

TEST_F(ChequesTest, AnUnknownBankOpensTheBankListWhosePickFillsTheCheque) {
  auto* w = dynamic_cast<FrmCekovi*>(dx::showWindow("frmCekovi"));
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  auto edit = [w](const char* name) { return w->findChild<QLineEdit*>(name); };
  edit("txtDatum")->setFocus();
  settle();
  edit("txtDatum")->setText(dx::value::date(kDay));
  QTest::keyClick(edit("txtDatum"), Qt::Key_Return);  // confirms the day
  settle();
  EXPECT_EQ(QApplication::focusWidget(), edit("txtBanka"));
  QTest::keyClicks(edit("txtBanka"), "55");
  QTest::keyClick(edit("txtBanka"), Qt::Key_Return);
  settle();
  auto* banks = dynamic_cast<dx::codelist::ListWindow*>(dx::findWindow("frmBanka1"));
  ASSERT_NE(banks, nullptr);
  banks->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(banks));
  pickRow(banks, 1);  // bank 7
  settle();
  EXPECT_EQ(edit("txtBanka")->text(), "7");
  EXPECT_EQ(static_cast<dx::CyrLineEdit*>(edit("lblBanka"))->value(), "STOPANSKA");
  // A zero amount is asked again when the amount box is left.
  edit("txtIznos")->setFocus();
  settle();
  edit("txtIznos")->setText("0");
  edit("txtCekBroj")->setFocus();
  settle();
  EXPECT_EQ(msgs.lastText(), "Molam vnesete IZNOS");
  EXPECT_EQ(QApplication::focusWidget(), edit("txtIznos"));
  edit("txtIznos")->setText("450");
  w->save();
  settle();
  EXPECT_EQ(column("SELECT cekBanka FROM dCekovi"), QStringList{"7"});

  // The "..." buttons of the bank range: a pick fills that end of the range.
  w->findChild<QPushButton*>("cmdPecati")->click();
  settle();
  w->findChild<QPushButton*>("cmdBanka2")->click();
  settle();
  banks = dynamic_cast<dx::codelist::ListWindow*>(dx::findWindow("frmBanka1"));
  ASSERT_NE(banks, nullptr);
  banks->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(banks));
  pickRow(banks, 1);
  settle();
  EXPECT_EQ(edit("txtBanka2")->text(), "7");
  EXPECT_EQ(static_cast<dx::CyrLineEdit*>(edit("lblBanka2"))->value(), "STOPANSKA");
  EXPECT_EQ(edit("txtBanka1")->text(), "0");
  EXPECT_EQ(QApplication::focusWidget(), w->findChild<QPushButton*>("cmdPrikazi"));
}

TEST_F(ChequesTest, CancelShowsTheDaysNewestChequeAndTheExitClosesTheWindow) {
  ASSERT_TRUE(add(0, "7", "100").isOk());
  ASSERT_TRUE(add(1, "9", "250").isOk());
  firma().RabotenDatum = kDay;
  auto* w = dynamic_cast<FrmCekovi*>(dx::showWindow("frmCekovi"));
  ASSERT_NE(w, nullptr);
  auto edit = [w](const char* name) { return w->findChild<QLineEdit*>(name); };
  auto* exit = w->findChild<QPushButton*>("cmdIzlez");
  EXPECT_EQ(edit("txtDatum")->text(), dx::value::date(kDay));
  EXPECT_EQ(edit("txtVkIznos")->text(), "350.00");
  w->confirmDay();
  settle();
  EXPECT_EQ(dx::cyr::caption(exit), "otka`i se");  // the bank box was entered
  edit("txtIznos")->setText("999");
  exit->click();
  settle();
  EXPECT_EQ(edit("txtIznos")->text(), "250.00");
  EXPECT_EQ(dx::cyr::caption(exit), "izlezi");
  firma().caller(dx::Caller::Opsto) = 151;
  exit->click();
  settle();
  EXPECT_EQ(dx::findWindow("frmCekovi"), nullptr);
  EXPECT_EQ(firma().caller(dx::Caller::Opsto), 0);
}

// The server stopped under a change of a cheque: the change is refused once
// with the reason, the window stays in change mode with the change typed;
// the server back, the same "promeni" rewrites that cheque, and no second
// cheque stands beside it.
TEST_F(ChequesTest, AChangeRefusedWhileTheServerIsStoppedIsWrittenOnceWhenItIsBack) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  FrmCekovi* w = dayOfTwoCheques();
  ASSERT_NE(w, nullptr);
  auto edit = [w](const char* name) { return w->findChild<QLineEdit*>(name); };
  ASSERT_EQ(lines(), (QStringList{"1", "2"}));
  w->pickRow(1);  // AA1 (the list runs newest first)
  ASSERT_EQ(edit("txtCekBroj")->text(), "AA1");
  edit("txtIznos")->setText("900");
  outage.stop();
  msgs.clear();
  w->saveChange();
  settle();
  ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(w->rezim(), 2);
  EXPECT_EQ(edit("txtCekBroj")->text(), "AA1");
  EXPECT_EQ(edit("txtIznos")->text(), "900");
  EXPECT_EQ(w->shown().size(), 2u);
  EXPECT_EQ(edit("txtVkIznos")->text(), "2,000.00");
  outage.start();
  msgs.clear();
  w->saveChange();
  settle();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT cekSerBroj, cekIznos FROM dCekovi ORDER BY cekSerBroj"),
            (QStringList{"AA1|" + QString::number(Money::fromDenars(900).raw()),
                         "AA2|" + QString::number(Money::fromDenars(800).raw())}));
  EXPECT_EQ(edit("txtVkIznos")->text(), "1,700.00");
  EXPECT_EQ(w->rezim(), 1);
}

// A cheque another station deleted while it was being changed: the change
// is refused with the frame's words, nothing is written, and the window reads the
// day again as it stands, no longer changing the cheque that is gone (a
// second press would be refused the same way, over and over).
TEST_F(ChequesTest, AChangeOfAChequeDeletedElsewhereIsRefusedAndTheDayReadAgain) {
  FrmCekovi* w = dayOfTwoCheques();
  ASSERT_NE(w, nullptr);
  auto edit = [w](const char* name) { return w->findChild<QLineEdit*>(name); };
  w->pickRow(1);  // AA1 (the list runs newest first)
  ASSERT_EQ(edit("txtCekBroj")->text(), "AA1");
  edit("txtIznos")->setText("900");
  dx::exec(anotherStation(), "DELETE FROM dCekovi WHERE cekSerBroj = 'AA1'");
  msgs.clear();
  w->saveChange();
  settle();
  ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(msgs.shown[0].text, dx::doc::kMsgDocumentChanged);
  EXPECT_EQ(w->rezim(), 1);
  EXPECT_EQ(w->shown().size(), 1u);
  EXPECT_EQ(edit("txtVkIznos")->text(), "800.00");
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT cekSerBroj FROM dCekovi"), QStringList{"AA2"});
}

// A cheque another station changed while it was being changed here (the
// change gave it the day's next line): the change is refused and the window
// shows the cheque as the other station stored it, on its new line, still
// as the cheque changed; typed again, "promeni" changes that cheque, no
// second cheque is added, and the total is the day's.
TEST_F(ChequesTest, AChangeAfterARefusedChangeChangesTheChequeAsStoredNow) {
  FrmCekovi* w = dayOfTwoCheques();
  ASSERT_NE(w, nullptr);
  auto edit = [w](const char* name) { return w->findChild<QLineEdit*>(name); };
  w->pickRow(1);  // AA1 (the list runs newest first), line 1
  ASSERT_EQ(edit("txtCekBroj")->text(), "AA1");
  edit("txtIznos")->setText("1500");
  const dx::ResultOf<qint64> theirs = saveCheque(anotherStation(), firma().DozvoliKorisnik, kDay, 0, 1,
                                                 {"5", "AA1", "300-1", dx::value::date(kDay), "1300"});
  ASSERT_TRUE(theirs.isOk());
  ASSERT_EQ(theirs.value, 3);
  msgs.clear();
  w->saveChange();
  settle();
  ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(msgs.shown[0].text, dx::doc::kMsgDocumentChanged);
  EXPECT_EQ(edit("txtStavka")->text(), "3");
  EXPECT_EQ(edit("txtCekBroj")->text(), "AA1");
  EXPECT_EQ(edit("txtIznos")->text(), "1,300.00");
  EXPECT_EQ(w->rezim(), 2);
  EXPECT_EQ(edit("txtVkIznos")->text(), "2,100.00");
  edit("txtIznos")->setText("1500");
  msgs.clear();
  w->saveChange();
  settle();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT cekSerBroj, cekIznos FROM dCekovi ORDER BY cekSerBroj"),
            (QStringList{"AA1|" + QString::number(Money::fromDenars(1500).raw()),
                         "AA2|" + QString::number(Money::fromDenars(800).raw())}));
  EXPECT_EQ(edit("txtVkIznos")->text(), "2,300.00");
  EXPECT_EQ(w->shown().size(), 2u);
}

// A pick of a cheque changes nothing of the buttons. Passing the bank box
// while adding (as after every save) disables "promeni" and "bri{i": a cheque
// picked then shows with both disabled and "zapi{i " changes it (under the
// day's next line, no second cheque); after "otka`i se" they are enabled, and
// a cheque picked then is changed by "promeni".
TEST_F(ChequesTest, APickLeavesTheButtonsAsTheyStoodAndEitherSaveChangesTheCheque) {
  FrmCekovi* w = dayOfTwoCheques();
  ASSERT_NE(w, nullptr);
  auto edit = [w](const char* name) { return w->findChild<QLineEdit*>(name); };
  auto button = [w](const char* name) { return w->findChild<QPushButton*>(name); };
  ASSERT_EQ(dx::cyr::caption(button("cmdIzlez")), "otka`i se");
  w->pickRow(1);  // AA1, line 1
  settle();
  EXPECT_EQ(w->rezim(), 2);
  EXPECT_EQ(edit("txtCekBroj")->text(), "AA1");
  EXPECT_FALSE(button("cmdSnimi")->isEnabled());
  EXPECT_FALSE(button("cmdBrisi")->isEnabled());
  // The amount typed, Enter moves to "zapi{i ".
  edit("txtIznos")->setFocus();
  edit("txtIznos")->setText("1100");
  QTest::keyClick(edit("txtIznos"), Qt::Key_Return);
  settle();
  EXPECT_FALSE(button("cmdSnimi")->isEnabled());
  ASSERT_TRUE(button("cmdZapisi")->isEnabled());
  button("cmdZapisi")->click();
  settle();
  EXPECT_EQ(lines(), (QStringList{"2", "3"}));
  EXPECT_EQ(edit("txtVkIznos")->text(), "1,900.00");
  EXPECT_EQ(w->rezim(), 1);

  button("cmdIzlez")->click();  // "otka`i se"
  settle();
  EXPECT_EQ(dx::cyr::caption(button("cmdIzlez")), "izlezi");
  w->pickRow(1);  // AA2, line 2
  settle();
  EXPECT_EQ(edit("txtCekBroj")->text(), "AA2");
  ASSERT_TRUE(button("cmdSnimi")->isEnabled());
  EXPECT_TRUE(button("cmdBrisi")->isEnabled());
  edit("txtIznos")->setText("700");
  button("cmdSnimi")->click();
  settle();
  EXPECT_EQ(lines(), (QStringList{"3", "4"}));
  EXPECT_EQ(edit("txtVkIznos")->text(), "1,800.00");
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT COUNT(*) FROM dCekovi"), QStringList{"2"});
}

// The status line's word that the day was read again goes once the user
// turns to something else (picks a cheque, takes another day, cancels): it
// never stands over a list that another station changed since, nor over
// a cheque typed that was not read again.
TEST_F(ChequesTest, TheWordThatTheDayWasReadAgainGoesAsTheUserActs) {
  FrmCekovi* w = dayOfTwoCheques();
  ASSERT_NE(w, nullptr);
  auto edit = [w](const char* name) { return w->findChild<QLineEdit*>(name); };
  dx::doc::ChangeNotice* notice = dx::doc::ChangeNotice::of(w);
  ASSERT_NE(notice, nullptr);
  QLabel* status = notice->statusLine();
  // The day box left for the bank box: the day confirmed, adding.
  auto enterDay = [&] {
    edit("txtDatum")->setFocus();
    settle();
    edit("txtBanka")->setFocus();
    settle();
  };
  int changes = 0;
  // Another station changes AA2's amount; the window reads the day again
  // (`read`), or holds the read back.  On a server the change reaches the
  // window as the server's notice arrives: it is awaited.
  auto changedElsewhere = [&](bool read = true) {
    ++changes;
    dx::exec(anotherStation(), "UPDATE dCekovi SET cekIznos = ? WHERE cekSerBroj = 'AA2'",
             {QVariant::fromValue<qint64>(Money::fromDenars(800 + changes).raw())});
    for (int i = 0; i < 200; ++i) {
      notice->checkNow();
      settle();
      if (!read || !status->isHidden()) break;
      QTest::qWait(10);
    }
    if (!read) {
      QTest::qWait(100);
      settle();
    }
  };
  const struct {
    const char* name;
    std::function<void()> act;
  } acts[] = {
      {"a cheque picked", [&] { w->pickRow(1); }},
      {"the day confirmed again", enterDay},
      {"a cancel", [&] { w->findChild<QPushButton*>("cmdIzlez")->click(); }},
  };
  for (const auto& a : acts) {
    SCOPED_TRACE(a.name);
    enterDay();
    ASSERT_EQ(dx::cyr::caption(w->findChild<QPushButton*>("cmdIzlez")), "otka`i se");
    changedElsewhere();
    ASSERT_FALSE(status->isHidden());
    EXPECT_EQ(status->text(), QString::fromLatin1(kChequesChangedElsewhere));
    a.act();
    settle();
    EXPECT_TRUE(status->isHidden()) << status->text().toStdString();
  }
  // Picked and typed over, the cheque is not read again under another
  // station's change: the status line says nothing of a list now stale.
  changedElsewhere();
  ASSERT_FALSE(status->isHidden());
  w->pickRow(0);
  edit("txtIznos")->setText("950");
  changedElsewhere(false);
  EXPECT_TRUE(status->isHidden()) << status->text().toStdString();
  EXPECT_EQ(edit("txtIznos")->text(), "950");
}
