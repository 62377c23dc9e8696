// The card summaries by partner and by business unit and the
// receivables and payables: their grouping and order, the read through the
// account index, the prints' selections, the roads in and out, the rights.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>

#include "../finance/journal_window_fixture.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/core/card_summaries.h"
#include "finance/cards/ui/card_windows.h"
#include "finance/cards/ui/frmpobobvrski.h"
#include "finance/cards/ui/frmspeckartici.h"
#include "finance/cards/ui/frmspeckartpatnik.h"

using namespace dx;
using namespace dx::cards;
using finance_test::JournalWindowTest;

namespace {

class SpecTest : public JournalWindowTest {
 protected:
  void SetUp() override {
    JournalWindowTest::SetUp();
    setAnalitika(1);
    sql("INSERT INTO dKplan (kplKonto, kplNaziv, kplPartner) VALUES ('12005', 'kupuvaci 2', -1), "
        "('12100', 'kupuvaci 3', -1), ('12500', 'drugi', 0), ('221', 'dobavuvaci', -1)");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (30, 'abc')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'prva'), (1500, 'golema')");
    registerCardWindows();
    specPatnikSelection() = {};
  }
  void TearDown() override {
    clearRequests();
    specPatnikSelection() = {};
    JournalWindowTest::TearDown();
  }
  static void setAnalitika(int level) {
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozAnalitika")] = level;
  }
  // A journal line; `deviza` lines carry `dev` in the currency.
  static void add(const QString& konto, qint64 partner, const QDate& d, qint64 dolzi, qint64 pobaruva,
                  qint64 patnik = 0, const QString& deviza = "MKD", qint64 devDolzi = 0, qint64 devPobaruva = 0) {
    static int stavka = 0;
    ++stavka;
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument, "
        "nalDatIzd, nalDolzi, nalPobaruva, nalDeviza, nalDevDolzi, nalDevPobaruva) "
        "VALUES ('F', 1, ?, ?, ?, ?, ?, 'D1', ?, ?, ?, ?, ?, ?)",
        {stavka, d, konto, partner, patnik, d, Money::fromDenars(dolzi).toDb(), Money::fromDenars(pobaruva).toDb(),
         deviza, Money::fromDenars(devDolzi).toDb(), Money::fromDenars(devPobaruva).toDb()});
  }
  // The rows of the report-parameter database.
  static QStringList rowsOf(const QString& s) { return dxtest::rows(bazaNaslov(), s); }
  static QStringList shown(const SpecList& l) {
    QStringList out;
    for (const SpecLine& s : l.lines()) {
      QString t = QString("%1/%2 %3").arg(s.konto).arg(s.sifra).arg(s.ime);
      if (!s.deviza.isEmpty()) t += " " + s.deviza;
      out << t + QString(" %1 %2 %3").arg(s.dolzi.toDouble()).arg(s.pobaruva.toDouble()).arg(s.saldo().toDouble());
    }
    return out;
  }
  // A stand-in for a window other work builds: it takes its request when it
  // opens, as the window will.
  void standIn(const QString& name) {
    registerWindow(name, [this, name] {
      auto* w = new QWidget;
      w->setObjectName(name);
      taken = takeRequest(name);
      return w;
    });
  }
  void seedPartners() {
    add("12000", 17, QDate(2013, 3, 5), 100, 0);
    add("12000", 17, QDate(2013, 3, 31), 0, 30);    // the last day counts
    add("12000", 17, QDate(2013, 4, 1), 1000, 0);   // the day after does not
    add("12000", 30, QDate(2013, 3, 6), 50, 0);
    add("12005", 17, QDate(2013, 3, 7), 10, 0);
    add("12000", 999, QDate(2013, 3, 8), 7, 0);     // no such partner: counted nowhere
    add("22000", 17, QDate(2013, 3, 8), 0, 5);      // another account
    add("12000", 17, QDate(2013, 3, 9), 123, 0, 0, "EUR", 2, 0);
    add("12000", 30, QDate(2013, 3, 9), 0, 62, 0, "USD", 0, 1);
  }
  std::optional<CardRequest> taken;
};

// ---------------------------------------------------------------- queries

TEST_F(SpecTest, PartnerSummaryGroupsPerAccountAndPartnerInEitherOrder) {
  seedPartners();
  const Dialect& d = Dialect::of(db());
  SpecKarticiFilter f{"1200", QDate(2013, 1, 1), QDate(2013, 3, 31)};
  SpecList l;
  ASSERT_TRUE(l.open(db(), specKarticiSql(d, f)).isOk());
  EXPECT_EQ(shown(l), (QStringList{"12000/30 abc 50 62 -12", "12000/17 kupuvac 223 30 193", "12005/17 kupuvac 10 0 10"}));
  EXPECT_EQ(l.totalDolzi().toDouble(), 283);
  EXPECT_EQ(l.totalPobaruva().toDouble(), 92);
  f.poSifra = true;
  ASSERT_TRUE(l.open(db(), specKarticiSql(d, f)).isOk());
  EXPECT_EQ(shown(l), (QStringList{"12000/17 kupuvac 223 30 193", "12000/30 abc 50 62 -12", "12005/17 kupuvac 10 0 10"}));
  // One currency, in denars: only its lines.
  f.deviza = "EUR";
  ASSERT_TRUE(l.open(db(), specKarticiSql(d, f)).isOk());
  EXPECT_EQ(shown(l), (QStringList{"12000/17 kupuvac 123 0 123"}));
  // The currency view without a currency: every currency but the denar, in its amounts.
  f.deviza.clear();
  f.devizi = true;
  f.poSifra = false;
  ASSERT_TRUE(l.open(db(), specKarticiSql(d, f)).isOk());
  EXPECT_EQ(shown(l), (QStringList{"12000/30 abc USD 0 1 -1", "12000/17 kupuvac EUR 2 0 2"}));
  EXPECT_EQ(l.totalDolzi().toDouble(), 2);
}

TEST_F(SpecTest, UnitSummaryAndReceivablesGroupAsTheirWindowsSay) {
  add("12000", 17, QDate(2013, 3, 5), 100, 0, 3);
  add("12000", 17, QDate(2013, 3, 6), 0, 40, 1);
  add("12000", 17, QDate(2013, 3, 6), 9, 0, 1500);
  add("12005", 17, QDate(2013, 3, 6), 1, 0, 3);
  add("12000", 17, QDate(2013, 3, 6), 8, 0, 77);  // no such unit
  const Dialect& d = Dialect::of(db());
  SpecList l;
  ASSERT_TRUE(l.open(db(), specPatnikSql(d, {"1200", QDate(2013, 1, 1), QDate(2013, 12, 31), 1, 9999})).isOk());
  EXPECT_EQ(shown(l), (QStringList{"12000/1 prva 0 40 -40", "12000/3 edinica tri 100 0 100",
                                   "12000/1500 golema 9 0 9", "12005/3 edinica tri 1 0 1"}));
  ASSERT_TRUE(l.open(db(), specPatnikSql(d, {"1200", QDate(2013, 1, 1), QDate(2013, 12, 31), 3, 3})).isOk());
  EXPECT_EQ(shown(l), (QStringList{"12000/3 edinica tri 100 0 100", "12005/3 edinica tri 1 0 1"}));

  // Receivables and payables: 120, 121, 220 and 221 together, per partner.
  sql("DELETE FROM dNalog");
  add("12000", 30, QDate(2013, 3, 5), 1000, 0);
  add("22000", 30, QDate(2013, 3, 5), 0, 300);
  add("12100", 17, QDate(2013, 3, 5), 20, 0);
  add("22100", 17, QDate(2013, 3, 5), 0, 2);
  add("12500", 17, QDate(2013, 3, 5), 500, 0);    // 125 is no such account
  add("12000", 17, QDate(2014, 1, 1), 500, 0);    // after the period
  SpecList p;
  ASSERT_TRUE(p.open(db(), pobObvrskiSql(d, {QDate(2013, 1, 1), QDate(2013, 12, 31), false})).isOk());
  EXPECT_EQ(shown(p), (QStringList{"/30 abc 1000 300 700", "/17 kupuvac 20 2 18"}));
  ASSERT_TRUE(p.open(db(), pobObvrskiSql(d, {QDate(2013, 1, 1), QDate(2013, 12, 31), true})).isOk());
  EXPECT_EQ(shown(p), (QStringList{"/17 kupuvac 20 2 18", "/30 abc 1000 300 700"}));
  EXPECT_EQ(p.totalDolzi().toDouble(), 1020);
}

// A long summary reaches the grid a page at a time.
TEST_F(SpecTest, TheGridReadsPageByPage) {
  for (int i = 0; i < SpecList::kPage + 5; ++i) {
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (?, ?)", {1000 + i, QString("p%1").arg(i, 4, 10, QChar('0'))});
    add("12000", 1000 + i, QDate(2013, 2, 1), 1, 0);
  }
  SpecList l;
  ASSERT_TRUE(l.open(db(), specKarticiSql(Dialect::of(db()), {"12000", QDate(2013, 1, 1), QDate(2013, 12, 31)})).isOk());
  EXPECT_EQ(l.lines().size(), size_t(SpecList::kPage));
  EXPECT_FALSE(l.atEnd());
  EXPECT_EQ(l.totalDolzi().toDouble(), SpecList::kPage + 5);
  EXPECT_TRUE(l.fetchMore());
  EXPECT_EQ(l.lines().size(), size_t(SpecList::kPage + 5));
  EXPECT_TRUE(l.atEnd());
  EXPECT_EQ(l.lines().back().sifra, 1000 + SpecList::kPage + 4);
}

// The account prefix is a key range that the journal's account index drives.
TEST_F(SpecTest, TheAccountIndexDrivesTheSummaries) {
  // A journal of the year whose lines are mostly on other accounts, as the
  // engines' statistics know it.
  for (int i = 0; i < 400; ++i) add(i % 2 ? "10000" : "74000", 1, QDate(2013, 1, 1).addDays(i % 360), 1, 0);
  add("12000", 17, QDate(2013, 3, 5), 1, 0);
  add("22000", 17, QDate(2013, 3, 5), 1, 0);
  sql("ANALYZE");
  const Dialect& d = Dialect::of(db());
  const std::vector<SpecSql> queries = {specKarticiSql(d, {"1200", QDate(2013, 1, 1), QDate(2013, 12, 31)}),
                                        specPatnikSql(d, {"1200", QDate(2013, 1, 1), QDate(2013, 12, 31), 1, 9999}),
                                        pobObvrskiSql(d, {QDate(2013, 1, 1), QDate(2013, 12, 31), false})};
  for (const SpecSql& s : queries) {
    QStringList steps;
    if (dxtest::onServer()) {
      // A tiny table is read whole by a server: ask what it does when it may not.
      sql("SET enable_seqscan = off");
      // A server prepares no EXPLAIN: the values go in as literals here.
      QString plain = s.lineSql(d);
      for (const QVariant& v : s.params) {
        QString lit = v.toString();
        if (v.typeId() == QMetaType::QDate) lit = "DATE '" + v.toDate().toString(Qt::ISODate) + "'";
        else if (v.typeId() == QMetaType::QString) lit = "'" + lit + "'";
        plain.replace(plain.indexOf('?'), 1, lit);
      }
      QSqlQuery q = exec(db(), "EXPLAIN " + plain);
      EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
      while (q.next()) steps << q.value(0).toString();
      sql("RESET enable_seqscan");
      const QString p = steps.join(" | ");
      EXPECT_FALSE(p.contains("Seq Scan on dnalog")) << p.toStdString();
      EXPECT_TRUE(p.contains(QRegularExpression("Index Cond: .*nalkonto >="))) << p.toStdString();
    } else {
      QSqlQuery q = exec(db(), "EXPLAIN QUERY PLAN " + s.lineSql(d), s.params);
      while (q.next()) steps << q.value(3).toString();
      const QString p = steps.join(" | ");
      EXPECT_TRUE(p.contains(QRegularExpression("SEARCH dNalog USING (COVERING )?INDEX \\S+ \\(nalKonto>\\? AND "
                                                "nalKonto<\\?")))
          << p.toStdString();
    }
  }
}

// ---------------------------------------------------------------- windows

TEST_F(SpecTest, PartnerSummaryWindowComputesPrintsAndHandsOver) {
  seedPartners();
  auto* w = open<FrmSpecKartici>("frmSpecKartici");
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2000");
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  // An account not in the chart: the message, no lines, no prints.
  type(w, "txtKonto", "1299");
  w->Prikazi();
  EXPECT_EQ(msgs.texts(), QStringList{"Molam odberete konto !!!"});
  EXPECT_TRUE(w->list().lines().empty());
  type(w, "txtKonto", "1200");
  type(w, "txtDatPoc", "01-01-2013");
  type(w, "txtDatZav", "31-03-2013");
  w->Prikazi();
  EXPECT_EQ(w->list().lines().size(), 3u);
  EXPECT_EQ(text(w, "txtDolzi"), "283.00");
  EXPECT_EQ(text(w, "txtSaldo"), "191.00");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  EXPECT_FALSE(enabled(w, "cmdDevPec"));
  EXPECT_EQ(w->grid()->model()->index(0, 4).data().toString(), " 50.00");

  // The denar print selects what the grid shows, the currency included.
  type(w, "txtDeviza", "EUR");
  w->Prikazi();
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].report->rows().size(), 1u);
  EXPECT_TRUE(runs[0].selectionFormula.endsWith("and {Dnalog.nalDeviza} = {Naslov.Tekst2}"));
  type(w, "txtDeviza", "");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  // 12000 and 12005 in the period; the print lists a line of a partner
  // missing from the partners too, under a blank name.
  EXPECT_EQ(runs[1].report->rows().size(), 7u);

  // The double click hands the line over to the card, for as long as this window is open.
  standIn("frmFinKartica");
  w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));  // the EUR lines of 17
  w->openLine();
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->road, Road::SpecDenari);
  EXPECT_EQ(taken->konto, "12000");
  EXPECT_EQ(taken->partner, 17);
  EXPECT_EQ(taken->datPoc, "01-01-2013");
  EXPECT_EQ(taken->datZav, "31-03-2013");
  EXPECT_EQ(firma().caller(Caller::Kartica), 0);
  // The open items are not part of the program yet: their choice stays off.
  EXPECT_FALSE(enabled(w, "optIOS"));
}

TEST_F(SpecTest, CurrencyViewAndItsPrint) {
  seedPartners();
  auto* w = open<FrmSpecKartici>("frmSpecKartici");
  sql("UPDATE dKplan SET kplDevizno = -1 WHERE kplKonto = '1200'");
  type(w, "txtKonto", "1200");
  focusTo(w, "txtDatPoc");  // the account check enables the currency
  EXPECT_TRUE(enabled(w, "optDevizi"));
  type(w, "txtDatPoc", "01-01-2013");
  type(w, "txtDatZav", "31-03-2013");
  c<QRadioButton>(w, "optDevizi")->click();
  settle();
  EXPECT_EQ(w->list().lines().size(), 2u);
  EXPECT_TRUE(enabled(w, "cmdDevPec"));
  standIn("frmFinKartica");
  w->grid()->setCurrentIndex(w->grid()->model()->index(1, 0));
  w->openLine();
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->road, Road::SpecDevizi);
  EXPECT_EQ(taken->deviza, "EUR");
  EXPECT_TRUE(taken->devizi);
  click(w, "cmdDevPec");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].report->rows().size(), 2u);  // every currency but the denar
  EXPECT_TRUE(runs[0].selectionFormula.endsWith("{Dnalog.nalDeviza} <> {Naslov.Tekst2}"));
  EXPECT_EQ(rowsOf("SELECT Tekst2, Broj7, Tekst1 FROM Naslov"), QStringList{"MKD|4|1200"});
}

// The general ledger's road: its line's account and period, computed at once.
TEST_F(SpecTest, TheLedgerOpensTheSummaryOnItsLine) {
  seedPartners();
  QObject ledger;
  CardRequest r{Road::GlKniga};
  r.konto = "12000";
  r.datPoc = "01-01-2013";
  r.datZav = "31-03-2013";
  r.opener = &ledger;
  postRequest("frmSpecKartici", r);
  auto* w = open<FrmSpecKartici>("frmSpecKartici");
  EXPECT_EQ(text(w, "txtKonto"), "12000");
  EXPECT_EQ(text(w, "txtDatZav"), "31-03-2013");
  EXPECT_EQ(w->list().lines().size(), 2u);
  EXPECT_FALSE(takeRequest("frmSpecKartici"));  // consumed
  closeWindow(w);
  settle();

  // A request of a ledger closed since is not taken.
  {
    QObject gone;
    r.opener = &gone;
    postRequest("frmSpecKartici", r);
  }
  w = open<FrmSpecKartici>("frmSpecKartici");
  EXPECT_EQ(text(w, "txtKonto"), "");
  EXPECT_TRUE(w->list().lines().empty());
}

TEST_F(SpecTest, EveryRoadNeedsTheAnalyticsLevel) {
  seedPartners();
  QObject ledger;
  CardRequest r{Road::GlKniga};
  r.konto = "12000";
  r.opener = &ledger;
  postRequest("frmSpecKartici", r);
  setAnalitika(0);
  for (const char* name : {"frmSpecKartici", "frmSpecKartPatnik", "frmPobObvrski"}) {
    msgs.clear();
    EXPECT_EQ(showWindow(name), nullptr) << name;
    EXPECT_EQ(msgs.texts(), QStringList{kMsgNoAnalitika});
  }
  EXPECT_FALSE(takeRequest("frmSpecKartici"));  // dropped with the refusal
  // Out of a window open before the level was taken away: refused too.
  setAnalitika(1);
  auto* w = open<FrmPobObvrski>("frmPobObvrski");
  w->PrikaziPregled();
  standIn("frmFinKartica");
  setAnalitika(0);
  w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
  msgs.clear();
  w->openLine();
  EXPECT_FALSE(taken);
  EXPECT_EQ(msgs.texts(), QStringList{kMsgNoAnalitika});
}

TEST_F(SpecTest, UnitSummaryKeepsItsSelectionForTheProgramRun) {
  add("12000", 17, QDate(2013, 3, 5), 100, 0, 3);
  add("12000", 17, QDate(2013, 3, 6), 9, 0, 1500);
  auto* w = open<FrmSpecKartPatnik>("frmSpecKartPatnik");
  EXPECT_EQ(text(w, "txtKonto"), "1200");
  EXPECT_EQ(text(w, "txtPatnik2"), "9999");
  // An emptied last unit is every unit, 1000 and above included.
  type(w, "txtPatnik2", "");
  w->Prikazi();
  EXPECT_EQ(text(w, "txtPatnik2"), "9999");
  EXPECT_EQ(w->list().lines().size(), 2u);
  // A unit that is not a whole number: a message and no query.
  type(w, "txtPatnik1", "x1");
  w->Prikazi();
  EXPECT_EQ(msgs.texts().size(), 1u);
  EXPECT_TRUE(w->list().lines().empty());
  EXPECT_FALSE(enabled(w, "cmdPecati"));

  type(w, "txtPatnik1", "3");
  type(w, "txtDatPoc", "01-03-2013");
  w->Prikazi();
  ASSERT_EQ(w->list().lines().size(), 2u);
  standIn("frmKartPatnik");
  w->grid()->setCurrentIndex(w->grid()->model()->index(1, 0));
  w->openLine();
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->road, Road::SpecPatnik);
  EXPECT_EQ(taken->konto, "12000");
  EXPECT_EQ(taken->patnik, 1500);
  EXPECT_EQ(taken->datPoc, "01-03-2013");
  // Entering the account puts the handed-over selection back.
  type(w, "txtDatPoc", "01-01-2000");
  type(w, "txtPatnik1", "7");
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  focusTo(w, "txtDatZav");
  focusTo(w, "txtKonto");
  EXPECT_EQ(text(w, "txtDatPoc"), "01-03-2013");
  EXPECT_EQ(text(w, "txtPatnik1"), "3");

  // Closed by its close box: the next opening shows the selection, computed.
  w->close();
  settle();
  w = open<FrmSpecKartPatnik>("frmSpecKartPatnik");
  EXPECT_EQ(text(w, "txtDatPoc"), "01-03-2013");
  EXPECT_EQ(w->list().lines().size(), 2u);
  // The print selects the lines of the selection and keeps it too.
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].report->rows().size(), 2u);
  EXPECT_EQ(rowsOf("SELECT Broj2, Broj3, Broj4, Tekst7 FROM Naslov"), QStringList{"3|3|9999|site dokumenti"});
  // Its exit button ends it.
  click(w, "cmdIzlez");
  w = open<FrmSpecKartPatnik>("frmSpecKartPatnik");
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2000");
  EXPECT_TRUE(w->list().lines().empty());
}

TEST_F(SpecTest, ReceivablesAndPayablesWindow) {
  add("12000", 30, QDate(2013, 3, 5), 1000, 0);
  add("22000", 30, QDate(2013, 3, 5), 0, 300);
  add("12500", 17, QDate(2013, 3, 5), 500, 0);
  auto* w = open<FrmPobObvrski>("frmPobObvrski");
  EXPECT_FALSE(enabled(w, "DBGrid2"));
  type(w, "txtDatPoc", "31-02-2013");
  w->PrikaziPregled();
  EXPECT_EQ(msgs.texts(), QStringList{"Pogresen poceten datum: 31-02-2013"});
  EXPECT_TRUE(w->list().lines().empty());
  // A period without lines leaves the print off.
  type(w, "txtDatPoc", "01-01-2012");
  type(w, "txtDatZav", "31-12-2012");
  w->PrikaziPregled();
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  type(w, "txtDatZav", "31-12-2013");
  w->PrikaziPregled();
  ASSERT_EQ(w->list().lines().size(), 1u);
  EXPECT_EQ(text(w, "txtSaldo"), "700.00");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].report->rows().size(), 2u);
  EXPECT_EQ(rowsOf("SELECT Datum1, Datum2, Tekst1, Broj7 FROM Naslov"), QStringList{"2012-01-01|2013-12-31| |0"});

  standIn("frmFinKartica");
  c<QRadioButton>(w, "optKart220")->setChecked(true);
  w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
  w->openLine();
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->road, Road::Obvrski);
  EXPECT_EQ(taken->konto, "22000");
  EXPECT_EQ(taken->partner, 30);
  EXPECT_EQ(taken->datZav, "31-12-2013");
  EXPECT_FALSE(enabled(w, "optIos220"));
}

}  // namespace
