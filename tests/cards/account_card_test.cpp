// The account card: its conditions per option, the running balance, the
// line limit, the plan of its read, the roads that open it, the hand-back
// into the journal entry window, its prints and the rights on every road.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>

#include "../finance/journal_window_fixture.h"
#include "common/core/answer_registry.h"
#include "common/core/db/transaction.h"
#include "common/ui/picker.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "finance/cards/core/account_card.h"
#include "finance/cards/ui/card_windows.h"
#include "finance/cards/ui/frmfinkartica.h"
#include "finance/ui/frmnalog.h"

using namespace dx;
using namespace dx::cards;
using finance_test::JournalWindowTest;

namespace {

class CardTest : public JournalWindowTest {
 protected:
  void SetUp() override {
    JournalWindowTest::SetUp();
    setAnalytics(1);
    registerCardWindows();
    for (const char* konto : {"12010", "121", "22100", "120"})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner) VALUES (?, ?, ?, -1, -1)",
          {konto, QString("opis %1").arg(konto), QString("naziv %1").arg(konto)});
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (12000, 'golema')");
  }
  void TearDown() override {
    clearRequests();
    JournalWindowTest::TearDown();
  }
  static void setAnalytics(int level) { firma().DozvoliKorisnik.levels[rightsFieldIndex("dozAnalitika")] = level; }

  struct L {
    const char* konto;
    QDate datum;      // the journal date; the document date is a day later
    double dolzi, pobaruva;
    qint64 partner = 1;
    qint64 patnik = 0;
    const char* vid = "F";
    const char* deviza = "MKD";
    double devDolzi = 0, devPobaruva = 0;
    const char* dokument = "D-1";
  };
  int stavka = 0;
  void add(const L& l) {
    ++stavka;
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument, "
        "nalOpis, nalDatIzd, nalDatDos, nalDolzi, nalPobaruva, nalDeviza, nalDevDolzi, nalDevPobaruva) "
        "VALUES (?, 1, ?, ?, ?, ?, ?, ?, 'opis', ?, ?, ?, ?, ?, ?, ?)",
        {l.vid, stavka, l.datum, l.konto, l.partner, l.patnik, l.dokument, l.datum.addDays(1), l.datum.addDays(30),
         Money::fromDouble(l.dolzi).toDb(), Money::fromDouble(l.pobaruva).toDb(), l.deviza,
         Money::fromDouble(l.devDolzi).toDb(), Money::fromDouble(l.devPobaruva).toDb()});
  }
  static CardFilter year(const QString& konto) {
    CardFilter f;
    f.konto = konto;
    f.od = QDate(2013, 1, 1);
    f.doo = QDate(2013, 12, 31);
    return f;
  }
  // The card's lines as "konto/stavka" in card order.
  static QStringList lines(const CardFilter& f) {
    ResultOf<Card> c = readCard(db(), f);
    EXPECT_TRUE(c.isOk());
    QStringList out;
    for (const CardLine& l : c.value.lines) out << QString("%1/%2").arg(l.konto).arg(l.stavka);
    return out;
  }
  static QString shownLabel(QWidget* w, const char* name) { return cyr::caption(c<QLabel>(w, name)); }

  // Opens the card on a road, with `opener` as the window that opened it.
  FrmFinKartica* openOn(CardRequest r, QObject* opener) {
    r.opener = opener;
    postRequest(FrmFinKartica::kName, r);
    return dynamic_cast<FrmFinKartica*>(showWindow(FrmFinKartica::kName));
  }
};

// Each option narrows the card as it says; the other lines stay off it.
TEST_F(CardTest, ConditionsPerOption) {
  add({"12000", QDate(2013, 3, 1), 100, 0, 17, 3});                       // 1
  add({"12010", QDate(2013, 3, 2), 50, 0, 17, 0, "5"});                   // 2
  add({"120", QDate(2013, 3, 3), 7, 0, 245});                             // 3
  add({"12000", QDate(2012, 12, 30), 9, 0, 17});                          // 4 before the period
  add({"12000", QDate(2013, 12, 30), 0, 20, 245, 0, "F", "EUR", 0, 2});   // 5 document date the last day
  add({"12000", QDate(2013, 5, 5), 1, 0, 999});                           // 6 a partner without a row
  add({"12000", QDate(2013, 5, 6), 1, 0, 17, 12000});                     // 7 a unit above 9999
  add({"22000", QDate(2013, 4, 4), 0, 10, 17});                           // 8

  struct Case {
    const char* what;
    std::function<void(CardFilter&)> set;
    QStringList want;
  };
  const std::vector<Case> cases = {
      {"bez: the account alone", [](CardFilter&) {}, {"12000/1", "12000/5"}},
      {"so: every account it begins", [](CardFilter& f) { f.prefix = true; }, {"12000/1", "12000/5"}},
      {"so on 120", [](CardFilter& f) { f.konto = "120"; f.prefix = true; },
       {"12000/1", "12010/2", "120/3", "12000/5"}},
      {"one partner", [](CardFilter& f) { f.partner = 245; }, {"12000/5"}},
      {"one unit", [](CardFilter& f) { f.patnikOd = f.patnikDo = 3; }, {"12000/1"}},
      {"the unit above 9999 alone", [](CardFilter& f) { f.patnikOd = f.patnikDo = 12000; }, {"12000/7"}},
      {"one kind", [](CardFilter& f) { f.konto = "120"; f.prefix = true; f.vidOd = f.vidDo = "5"; }, {"12010/2"}},
      {"kinds without letter case", [](CardFilter& f) { f.vidOd = f.vidDo = "f"; }, {"12000/1", "12000/5"}},
      {"one currency", [](CardFilter& f) { f.deviza = "EUR"; }, {"12000/5"}},
      {"journal dates", [](CardFilter& f) { f.poDokument = false; f.od = QDate(2012, 12, 30); },
       {"12000/4", "12000/1", "12000/5"}},
      {"document dates, both ends included",
       [](CardFilter& f) { f.od = QDate(2013, 3, 2); f.doo = QDate(2013, 12, 31); }, {"12000/1", "12000/5"}},
      {"a period that ends the day before", [](CardFilter& f) { f.doo = QDate(2013, 12, 30); }, {"12000/1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CardFilter f = year("12000");
    c.set(f);
    EXPECT_EQ(lines(f), c.want);
  }
}

TEST_F(CardTest, RunningBalanceAndTotalsInDenarsAndCurrency) {
  add({"22000", QDate(2013, 2, 1), 100, 0, 17, 0, "F", "EUR", 10, 0});
  add({"22000", QDate(2013, 2, 2), 0, 30, 17, 0, "F", "USD", 0, 3});
  add({"22000", QDate(2013, 2, 3), 5.5, 0, 17});
  add({"22000", QDate(2012, 2, 3), 1000, 0, 17});  // before the period: no opening balance
  ResultOf<Card> c = readCard(db(), year("22000"));
  ASSERT_TRUE(c.isOk());
  ASSERT_EQ(c.value.lines.size(), 3u);
  QStringList saldo;
  for (const CardLine& l : c.value.lines) saldo << value::amount(l.saldo);
  EXPECT_EQ(saldo, (QStringList{"100.00", "70.00", "75.50"}));
  EXPECT_EQ(value::amount(c.value.dolzi), "105.50");
  EXPECT_EQ(value::amount(c.value.pobaruva), "30.00");
  EXPECT_EQ(value::amount(c.value.saldo()), "75.50");
  EXPECT_EQ(c.value.lines[0].deviza, " ");  // denars: no currency shown

  // In currency amounts, every currency added as it stands, each line's code shown.
  CardFilter f = year("22000");
  f.devizi = true;
  c = readCard(db(), f);
  EXPECT_EQ(value::amount(c.value.saldo()), "7.00");
  EXPECT_EQ(c.value.lines[1].deviza, "USD");

  // A credit beyond the debits gives a negative balance.
  add({"22100", QDate(2013, 2, 1), 100, 0, 17});
  add({"22100", QDate(2013, 2, 2), 0, 130, 17});
  c = readCard(db(), year("22100"));
  EXPECT_EQ(value::amount(c.value.lines.back().saldo), "-30.00");
  // Lines of 0 are shown, and enable nothing.
  add({"10000", QDate(2013, 2, 2), 0, 0});
  c = readCard(db(), year("10000"));
  EXPECT_EQ(c.value.lines.size(), 1u);
  EXPECT_FALSE(c.value.hasAmounts());
}

TEST_F(CardTest, TheLineLimit) {
  {
    Transaction tx(db(), TxMode::Immediate);
    QSqlQuery q(db());
    q.prepare("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDatIzd, "
              "nalDolzi, nalPobaruva) VALUES ('F', 9, ?, ?, '10000', 1, 0, ?, 10000, 0)");
    for (int i = 1; i <= kCardLineLimit; ++i) {
      q.addBindValue(i);
      q.addBindValue(QDate(2013, 6, 1));
      q.addBindValue(QDate(2013, 6, 1));
      ASSERT_TRUE(q.exec());
    }
    ASSERT_TRUE(tx.commit());
  }
  ResultOf<Card> c = readCard(db(), year("10000"));
  EXPECT_FALSE(c.value.tooMany);
  EXPECT_EQ(c.value.lines.size(), static_cast<size_t>(kCardLineLimit));
  add({"10000", QDate(2013, 6, 2), 1, 0});
  c = readCard(db(), year("10000"));
  EXPECT_TRUE(c.value.tooMany);
  EXPECT_TRUE(c.value.lines.empty());

  // The window says so and keeps nothing to print.
  auto* w = open<FrmFinKartica>(FrmFinKartica::kName);
  type(w, "txtKonto", "10000");
  msgs.clear();
  click(w, "cmdPregled");
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.back().text, kMsgTooManyLines);
  EXPECT_EQ(msgs.shown.back().title, kTitleTooManyLines);
  EXPECT_EQ(w->brojStavki(), 0);
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  EXPECT_EQ(text(w, "txtDolzi"), "0.00");
}

// The statement with the test's values written in place of its marks.
QString withValues(QString sql, const QVariantList& params) {
  for (const QVariant& v : params) {
    QString lit;
    if (v.typeId() == QMetaType::QString) lit = "'" + v.toString().replace("'", "''") + "'";
    else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
      lit = "CAST('" + v.toDate().toString(Qt::ISODate) + "' AS date)";
    else lit = v.toString();
    sql.replace(sql.indexOf('?'), 1, lit);
  }
  return sql;
}

// The account leads the read: an index led by nalKonto, never the journal's
// own key (led by the kind).
TEST_F(CardTest, AnAccountLedIndexDrivesTheRead) {
  const bool server = dxtest::onServer();
  if (server) sql("SET enable_seqscan = off");
  for (bool prefix : {false, true})
    for (qint64 partner : {0, 17}) {
      CardFilter f = year(prefix ? "220" : "22000");
      f.prefix = prefix;
      f.partner = partner;
      QVariantList params;
      const QString sql = cardSql(db(), f, &params);
      // A server prepares no EXPLAIN: there the test's own values are written in.
      QSqlQuery q = server ? exec(db(), "EXPLAIN " + withValues(sql, params))
                           : exec(db(), "EXPLAIN QUERY PLAN " + sql, params);
      ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
      QStringList steps;
      while (q.next()) steps << q.value(server ? 0 : 3).toString();
      const QString plan = steps.join(" | ");
      SCOPED_TRACE(plan.toStdString());
      // The journal is read first, through one of its indexes led by the account.
      const QString first = server ? plan : steps.value(0);
      EXPECT_TRUE(first.contains("ix_dNalog_1", Qt::CaseInsensitive) ||
                  first.contains("ix_dNalog_2", Qt::CaseInsensitive) ||
                  first.contains("dNalog_otvoreni", Qt::CaseInsensitive) ||
                  first.contains("dNalog_vrsta", Qt::CaseInsensitive));
      EXPECT_FALSE(plan.contains("SCAN dNalog", Qt::CaseInsensitive));
      EXPECT_FALSE(plan.contains("Seq Scan on dnalog", Qt::CaseInsensitive));
      if (!server) EXPECT_TRUE(steps.value(0).contains("nalKonto")) << "the index is searched by the account";
    }
  if (server) sql("RESET enable_seqscan");
}

// A partner's card over many lines: the kinds and units are tested so that a
// server weighs the read by the columns' statistics (every kind and unit: as
// many rows as the partner has lines), never as a guess of one row; both
// engines give the partner's lines, in order.
TEST_F(CardTest, APartnersLinesAreWeighedAsTheyAre) {
  constexpr int kLines = 3000, kEvery = 5;
  {
    Transaction tx(db(), TxMode::Immediate);
    QSqlQuery q(db());
    q.prepare("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDatIzd, "
              "nalDolzi, nalPobaruva) VALUES (?, 3, ?, ?, ?, ?, ?, ?, 10000, 0)");
    for (int i = 1; i <= kLines; ++i) {
      const QDate d = QDate(2013, 1, 1).addDays(i % 365);
      q.addBindValue(i % 2 ? "F" : "5");
      q.addBindValue(i);
      q.addBindValue(d);
      q.addBindValue(i % 3 ? "22000" : "12000");
      q.addBindValue(i % kEvery == 0 ? 17 : 245);
      q.addBindValue(i % 4 == 0 ? 3 : 0);
      q.addBindValue(d);
      ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    ASSERT_TRUE(tx.commit());
  }
  CardFilter f = year("22000");
  f.partner = 17;
  int want = 0;
  for (int i = 1; i <= kLines; ++i) want += i % kEvery == 0 && i % 3 != 0;
  const QStringList got = lines(f);
  ASSERT_EQ(got.size(), want);
  // In the card's order: by the document date, the kind, the number, the line.
  ResultOf<Card> c = readCard(db(), f);
  for (size_t i = 1; i < c.value.lines.size(); ++i) {
    const CardLine& a = c.value.lines[i - 1];
    const CardLine& b = c.value.lines[i];
    EXPECT_TRUE(a.datIzd < b.datIzd || (a.datIzd == b.datIzd && a.vid.compare(b.vid, Qt::CaseInsensitive) <= 0)) << i;
  }
  // One unit and one kind narrow it as the columns do.
  f.patnikOd = f.patnikDo = 3;
  int units = 0;
  for (int i = 1; i <= kLines; ++i) units += i % kEvery == 0 && i % 3 != 0 && i % 4 == 0;
  EXPECT_EQ(lines(f).size(), units);
  f.patnikOd = 0;
  f.patnikDo = kAllUnitsTo;
  f.vidOd = f.vidDo = "f";
  int kinds = 0;
  for (int i = 1; i <= kLines; ++i) kinds += i % kEvery == 0 && i % 3 != 0 && i % 2 == 1;
  EXPECT_EQ(lines(f).size(), kinds);

  if (!dxtest::onServer()) return;
  sql("ANALYZE dNalog");
  f.vidOd = " ";
  f.vidDo = kAllKindsTo;
  QVariantList params;
  QSqlQuery q = exec(db(), "EXPLAIN " + withValues(cardSql(db(), f, &params), params));
  ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  QStringList plan;
  int estimate = -1;
  static const QRegularExpression rows(R"(rows=(\d+))");
  while (q.next()) {
    const QString step = q.value(0).toString();
    plan << step;
    if (estimate < 0 && step.contains(" on dnalog", Qt::CaseInsensitive))
      estimate = rows.match(step).captured(1).toInt();
  }
  SCOPED_TRACE(plan.join("\n").toStdString());
  EXPECT_GE(estimate, want / 3) << "the partner's " << want << " lines";
}

// ------------------------------------------------------------------ the window

TEST_F(CardTest, OpenedFromTheMenuItComputesNothing) {
  auto* w = open<FrmFinKartica>(FrmFinKartica::kName);
  EXPECT_EQ(w->windowTitle(), FrmFinKartica::kTitle);
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2000");
  EXPECT_EQ(text(w, "txtDatZav"), "31-12-2013");
  EXPECT_EQ(text(w, "txtSifDob"), "0");
  EXPECT_EQ(text(w, "txtVidNalog2"), "ZZZZZ");
  EXPECT_EQ(text(w, "txtPatnik1"), "9999");
  for (const char* off : {"txtSifDob", "cmdDobkup", "cmdPecati", "cmdSoPatnik", "cmdZbirna", "txtDeviza",
                          "cmdDeviza", "optDevizi", "Grid1"})
    EXPECT_FALSE(enabled(w, off)) << off;
  EXPECT_TRUE(c<QRadioButton>(w, "optKonto")->isChecked());
  EXPECT_TRUE(c<QRadioButton>(w, "optDokument")->isChecked());
  EXPECT_EQ(w->brojStavki(), 0);
  EXPECT_FALSE(w->road());
}

TEST_F(CardTest, BoxesOptionsAndBadInput) {
  add({"12000", QDate(2013, 3, 1), 100, 0, 17, 3});
  add({"12010", QDate(2013, 3, 2), 50, 0, 245});
  auto* w = open<FrmFinKartica>(FrmFinKartica::kName);
  type(w, "txtKonto", "12000");
  // Entering the start date checks the account: a per-partner account opens the partner box.
  focusTo(w, "txtDatPoc");
  EXPECT_EQ(shownLabel(w, "lblImeKonto"), "naziv 12000");
  EXPECT_TRUE(enabled(w, "txtSifDob"));
  EXPECT_FALSE(enabled(w, "txtDeviza"));
  // Leaving a date box empty completes its default.
  focusTo(w, "txtDatZav");
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2000");
  focusTo(w, "txtSifDob");
  EXPECT_EQ(text(w, "txtDatZav"), "31-12-2013");
  type(w, "txtSifDob", "17");
  click(w, "cmdPregled");
  EXPECT_EQ(w->brojStavki(), 1);
  EXPECT_EQ(shownLabel(w, "lblImeDob"), "kupuvac");
  EXPECT_EQ(shownLabel(w, "lblImeDeviza"), kSiteDevizi);
  EXPECT_EQ(text(w, "txtSaldo"), "100.00");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  EXPECT_TRUE(enabled(w, "Grid1"));
  // An option recomputes at once: "so" takes 12010 too, for every partner.
  type(w, "txtSifDob", "0");
  c<QRadioButton>(w, "optAnal")->click();
  settle();
  EXPECT_EQ(w->brojStavki(), 1);  // "12000" as a prefix: 12010 does not begin with it
  type(w, "txtKonto", "120");
  c<QRadioButton>(w, "optKonto")->click();  // fewer than 4 characters: "so" again
  settle();
  EXPECT_TRUE(c<QRadioButton>(w, "optAnal")->isChecked());
  EXPECT_EQ(shownLabel(w, "lblImeDob"), kZbirnaKartica);
  EXPECT_EQ(w->brojStavki(), 2);
  EXPECT_EQ(text(w, "txtPatnik1"), "9999");

  // Bad input: the message, no query, and the card of before is gone.
  struct Bad {
    const char* box;
    QString typed;
    QString message;
  };
  const std::vector<Bad> bad = {
      {"txtKonto", "99999", kMsgChooseAccount},
      {"txtSifDob", "1x", QString(kMsgBadPartner) + "1x"},
      {"txtPatnik", "-3", QString(kMsgBadUnit) + "-3"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.box);
    type(w, "txtKonto", "120");
    type(w, "txtSifDob", "0");
    type(w, "txtPatnik", "0");
    click(w, "cmdPregled");
    ASSERT_EQ(w->brojStavki(), 2);
    type(w, b.box, b.typed);
    msgs.clear();
    click(w, "cmdPregled");
    EXPECT_EQ(msgs.lastText(), b.message);
    if (QString(b.box) == "txtKonto") EXPECT_EQ(msgs.shown.back().title, kTitleBadAccount);
    EXPECT_EQ(w->brojStavki(), 0);
    EXPECT_EQ(text(w, "txtDolzi"), "0.00");
    EXPECT_FALSE(enabled(w, "cmdPecati"));
  }
  // A date that is not one, typed and left.
  type(w, "txtPatnik", "0");
  focusTo(w, "txtDatPoc");
  QTest::keyClicks(c(w, "txtDatPoc"), "3199");
  msgs.clear();
  focusTo(w, "txtDatZav");
  EXPECT_EQ(msgs.lastText(), QString(kMsgBadStart) + "31-99-2000");
}

// Each picker asks its list under its code; the list's answer table
// writes the chosen row into the card.
TEST_F(CardTest, PickersAndTheListsAnswers) {
  auto* w = open<FrmFinKartica>(FrmFinKartica::kName);
  for (const char* b : {"cmdDobkup", "cmdDeviza"}) c<QPushButton>(w, b)->setEnabled(true);
  struct Case {
    const char* button;
    const char* list;
    QVariantMap row;
    const char* box;
    QString want;
    const char* label;
    QString name;
  };
  const std::vector<Case> cases = {
      {"cmdKonto1", "frmKplan1", {{"kplKonto", "22000"}, {"kplNaziv", "naziv 22000"}}, "txtKonto", "22000",
       "lblImeKonto", "naziv 22000"},
      {"cmdDobkup", "frmDelPar1", {{"dobKluc", 17}, {"dobIme1", "kupuvac"}}, "txtSifDob", "17", "lblImeDob", "kupuvac"},
      {"cmdDeviza", "frmDeviza1", {{"devKluc", "EUR"}, {"devNaziv", "evro"}}, "txtDeviza", "EUR", nullptr, {}},
      {"cmdPatnik", "frmPatnik1", {{"patKluc", 3}, {"patIme", "edinica tri"}}, "txtPatnik", "3", nullptr, {}},
      {"cmdVidNalog", "frmVidNalog1", {{"vdnKluc", "5"}, {"vdnOpis", "izlezni"}}, "txtVidNalog1", "5", "lblVidNalog",
       "izlezni"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.button);
    click(w, k.button);
    QWidget* list = findWindow(k.list);
    ASSERT_TRUE(list);
    std::optional<AnswerTable> table;
    for (const RegisteredAnswerTable& t : registeredAnswerTables())
      if (t.window == k.list && t.use == "pick") table = t.table();
    ASSERT_TRUE(table);
    VratiIzbor(*table, PickRow(k.row), true, list);
    settle();
    EXPECT_EQ(text(w, k.box), k.want);
    if (k.label) EXPECT_EQ(shownLabel(w, k.label), k.name);
    EXPECT_EQ(firma().caller(Caller::Kartica), 0);
  }
}

TEST_F(CardTest, RoadsCopyWhatTheirOpenerGivesAndCompute) {
  add({"12000", QDate(2013, 3, 1), 100, 0, 17});
  add({"12000", QDate(2013, 3, 2), 0, 40, 17, 0, "F", "EUR", 0, 4});
  add({"22000", QDate(2013, 4, 1), 0, 80, 17});
  add({"22100", QDate(2013, 5, 1), 0, 15, 245});
  QWidget opener;
  struct Case {
    const char* what;
    CardRequest r;
    QString konto, partner, datPoc;
    bool devizi;
    int lines;
  };
  auto req = [](Road road, const char* konto, qint64 partner, const char* od = "", const char* deviza = "") {
    CardRequest r{road};
    r.konto = konto;
    r.partner = partner;
    r.datPoc = od;
    r.datZav = *od ? "31-12-2013" : "";
    r.deviza = deviza;
    return r;
  };
  const std::vector<Case> cases = {
      {"journal entry", req(Road::Nalog, "22000", 17), "22000", "17", "01-01-2000", false, 1},
      {"invoice: the customer account", req(Road::Faktura, "", 17), "12000", "17", "01-01-2000", false, 2},
      {"summary, denars", req(Road::SpecDenari, "12000", 17, "02-03-2014"), "12000", "17", "02-03-2014",
       false, 0},
      {"summary, currency", req(Road::SpecDevizi, "12000", 17, "01-01-2013", "EUR"), "12000", "17",
       "01-01-2013", true, 1},
      {"synthetic card", req(Road::SinKartica, "22100", 245, "01-01-2013"), "22100", "245", "01-01-2013", false, 1},
      {"receivables", req(Road::Pobaruvanja, "1200", 17, "01-01-2013"), "12000", "17", "01-01-2013", false, 2},
      {"payables", req(Road::Obvrski, "2200", 17, "01-01-2013"), "22000", "17", "01-01-2013", false, 1},
      {"open item, blank currency", req(Road::Ios, "12000", 17, "01-01-2013", " "), "12000", "17", "01-01-2013",
       false, 2},
      {"open item, EUR", req(Road::Ios, "12000", 17, "01-01-2013", "EUR"), "12000", "17", "01-01-2013", true, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FrmFinKartica* w = openOn(k.r, &opener);
    ASSERT_TRUE(w);
    settle();
    EXPECT_EQ(w->road(), k.r.road);
    EXPECT_EQ(text(w, "txtKonto"), k.konto);
    EXPECT_EQ(text(w, "txtSifDob"), k.partner);
    EXPECT_EQ(text(w, "txtDatPoc"), k.datPoc);
    EXPECT_EQ(c<QRadioButton>(w, "optDevizi")->isChecked(), k.devizi);
    EXPECT_FALSE(enabled(w, "optDevizi"));  // selected, never enabled by a road
    EXPECT_TRUE(enabled(w, "txtSifDob"));
    EXPECT_EQ(w->brojStavki(), k.lines);
    // Showing the window again copies nothing: a request posted meanwhile
    // is not taken by the open window.
    closeWindow(w);
    settle();
  }

  // A request is consumed at the load; one whose opener has closed is no road.
  FrmFinKartica* w = openOn(req(Road::Obvrski, "", 17, "01-01-2013"), &opener);
  closeWindow(w);
  settle();
  w = dynamic_cast<FrmFinKartica*>(showWindow(FrmFinKartica::kName));
  EXPECT_FALSE(w->road());
  EXPECT_EQ(w->brojStavki(), 0);
  closeWindow(w);
  settle();
  {
    QWidget gone;
    CardRequest r = req(Road::Obvrski, "", 17, "01-01-2013");
    r.opener = &gone;
    postRequest(FrmFinKartica::kName, r);
  }
  w = dynamic_cast<FrmFinKartica*>(showWindow(FrmFinKartica::kName));
  EXPECT_FALSE(w->road());
  EXPECT_TRUE(text(w, "txtKonto").isEmpty());
}

TEST_F(CardTest, RightsOnEveryRoad) {
  setAnalytics(0);
  QWidget opener;
  msgs.clear();
  CardRequest r{Road::Obvrski};
  r.partner = 17;
  EXPECT_FALSE(openOn(r, &opener));
  EXPECT_EQ(msgs.lastText(), kMsgNoAnalytics);
  EXPECT_FALSE(findWindow(FrmFinKartica::kName));
  // The refused request is dropped: a later opening does not take it.
  setAnalytics(1);
  auto* w = dynamic_cast<FrmFinKartica*>(showWindow(FrmFinKartica::kName));
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->road());
  closeWindow(w);
  settle();

  // The journal entry window's button and the invoice window's take the same test.
  setAnalytics(0);
  auto* nalog = open<finance::FrmNalog>("frmNalog");
  msgs.clear();
  c<QPushButton>(nalog, "cmdKart")->setEnabled(true);
  click(nalog, "cmdKart");
  EXPECT_EQ(msgs.lastText(), kMsgNoAnalytics);
  EXPECT_FALSE(findWindow(FrmFinKartica::kName));
}

// A double click hands the line to the journal entry window that opened the
// card: per account class the amount it gives, as a number.
TEST_F(CardTest, HandBackPerAccountClass) {
  add({"12000", QDate(2013, 3, 1), 1250, 0, 17, 3, "F", "MKD", 0, 0, "F-77"});
  add({"22000", QDate(2013, 3, 1), 0, 1234567.5, 17, 3, "F", "MKD", 0, 0, "U-5"});
  add({"10000", QDate(2013, 3, 1), 80, 0, 1, 0, "F", "MKD", 0, 0, "B-1"});
  add({"12010", QDate(2013, 3, 1), 0, 0, 17, 0, "F", "MKD", 0, 0, "N-0"});
  auto* nalog = open<finance::FrmNalog>("frmNalog");
  struct Case {
    const char* konto;
    QString dokument, patnik, dolzi, pobaruva;
  };
  const std::vector<Case> cases = {
      {"12000", "F-77", "3", "", "1250.00"},
      {"22000", "U-5", "3", "1234567.50", ""},
      {"10000", "B-1", "0", "", ""},
      {"120", "F-77", "3", "", "1250.00"},  // a prefix of the customer class
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.konto);
    for (const char* b : {"txtDokument", "txtPatnik", "txtDolzi", "txtPobaruva"}) c(nalog, b)->clear();
    CardRequest r{Road::Nalog};
    r.konto = k.konto;
    FrmFinKartica* w = openOn(r, nalog);
    ASSERT_TRUE(w);
    ASSERT_GE(w->brojStavki(), 1);
    w->lineChosen(0);
    settle();
    EXPECT_FALSE(findWindow(FrmFinKartica::kName));
    EXPECT_EQ(text(nalog, "txtDokument"), k.dokument);
    EXPECT_EQ(text(nalog, "txtPatnik"), k.patnik);
    EXPECT_EQ(text(nalog, "txtDolzi"), k.dolzi);
    EXPECT_EQ(text(nalog, "txtPobaruva"), k.pobaruva);
    EXPECT_EQ(firma().caller(Caller::Kartica), 7);
    firma().caller(Caller::Kartica) = 0;
  }

  // From the menu, or after the journal window closed, a double click does nothing.
  auto* w = open<FrmFinKartica>(FrmFinKartica::kName);
  type(w, "txtKonto", "12000");
  click(w, "cmdPregled");
  c(nalog, "txtDokument")->clear();
  w->lineChosen(0);
  EXPECT_TRUE(findWindow(FrmFinKartica::kName));
  EXPECT_TRUE(text(nalog, "txtDokument").isEmpty());
  closeWindow(w);
  settle();
  CardRequest r{Road::Nalog};
  r.konto = "12000";
  w = openOn(r, nalog);
  closeWindow(nalog);
  settle();
  w->lineChosen(0);
  EXPECT_TRUE(findWindow(FrmFinKartica::kName));

  // The exit on the journal road leaves the code 10 for the journal window.
  nalog = open<finance::FrmNalog>("frmNalog");
  closeWindow(w);
  settle();
  w = openOn(r, nalog);
  c<QPushButton>(w, "cmdIzlez")->click();
  EXPECT_EQ(firma().caller(Caller::Kartica), 10);  // until the journal window's account box takes it
  settle();
  EXPECT_FALSE(findWindow(FrmFinKartica::kName));
}

TEST_F(CardTest, TheJournalButtonOpensTheCard) {
  add({"22000", QDate(2013, 3, 1), 0, 80, 245});
  auto* nalog = open<finance::FrmNalog>("frmNalog");
  type(nalog, "txtKonto", "22000");
  type(nalog, "txtPartner", "245");
  c<QPushButton>(nalog, "cmdKart")->setEnabled(true);
  click(nalog, "cmdKart");
  auto* w = findWindow<FrmFinKartica>(FrmFinKartica::kName);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->road(), Road::Nalog);
  EXPECT_EQ(w->brojStavki(), 1);
  EXPECT_EQ(shownLabel(w, "lblImeDob"), QString(60, 'k'));
  // Pressed again while the card is open: the card only comes to the front.
  type(nalog, "txtKonto", "10000");
  click(nalog, "cmdKart");
  EXPECT_EQ(findWindow(FrmFinKartica::kName), w);
  EXPECT_EQ(text(w, "txtKonto"), "22000");
  closeWindow(w);
  closeWindow(nalog);
  settle();
  EXPECT_FALSE(takeRequest(FrmFinKartica::kName));
}

TEST_F(CardTest, PrintsWriteTheHeaderAndOneRowPerLine) {
  add({"12000", QDate(2013, 3, 1), 100, 0, 17, 3, "F", "EUR", 10, 0, "F-1"});
  add({"12000", QDate(2013, 3, 5), 0, 30, 17, 0, "F", "EUR", 0, 3, "F-2"});
  auto* w = open<FrmFinKartica>(FrmFinKartica::kName);
  type(w, "txtKonto", "12000");
  type(w, "txtSifDob", "17");
  click(w, "cmdPregled");
  ASSERT_EQ(w->brojStavki(), 2);
  const QSqlDatabase naslov = bazaNaslov();
  const char* const buttons[] = {"cmdPecati", "cmdSoPatnik", "cmdZbirna"};
  const char* const templates[] = {"crAnKartica", "crAnKartSoPatnik", "crAnKarticaZbirna"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(buttons[i]);
    runs.clear();
    click(w, buttons[i]);
    click(w, buttons[i]);  // twice: the same rows, not twice as many
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs.back().templateFile.contains(templates[i]));
    EXPECT_EQ(runs.back().dataFiles[2].isEmpty(), i != 2);
    EXPECT_TRUE(runs.back().sortFields[0].isEmpty());
    EXPECT_TRUE(runs.back().selectionFormula.isEmpty());
    EXPECT_GT(runs.back().pageCount, 0);
  }
  EXPECT_EQ(dxtest::rows(naslov, "SELECT Datum1, Datum2, Tekst1, Tekst5, Tekst6, Tekst7, Broj1, Broj2, Broj7 "
                                 "FROM Naslov"),
            QStringList{"2000-01-01|2013-12-31|12000|kupuvac|naziv 12000|Site|17|5|0"});
  EXPECT_EQ(dxtest::rows(naslov, "SELECT Stavka, Datum1, Datum2, Broj1, Broj2, Broj3, Broj4, Tekst1, Tekst2, "
                                 "Tekst3, Tekst4, Tekst6, Tekst7, Iznos1, Iznos2, Iznos3 FROM Izlez ORDER BY Stavka"),
            (QStringList{"1|2013-03-01|2013-03-02|1|1|17|3|F|F-1| |12000|kupuvac|edinica tri|1000000|0|1000000",
                         "2|2013-03-05|2013-03-06|1|2|17|0|F|F-2| |12000|kupuvac|bez edinica|0|300000|700000"}));

  // In currency with EUR: the currency text and flag, each line's code.
  CardRequest r{Road::SpecDevizi};
  r.konto = "12000";
  r.partner = 17;
  r.deviza = "EUR";
  closeWindow(w);
  settle();
  QWidget opener;
  w = openOn(r, &opener);
  // The period boxes changed after the computation go into the header alone.
  c(w, "txtDatPoc")->setText("01-03-2013");
  click(w, "cmdPecati");
  EXPECT_EQ(dxtest::rows(naslov, "SELECT Datum1, Tekst7, Broj7 FROM Naslov"), QStringList{"2013-03-01|EUR|1"});
  EXPECT_EQ(dxtest::rows(naslov, "SELECT Tekst3, Iznos3 FROM Izlez ORDER BY Stavka"),
            (QStringList{"EUR|100000", "EUR|70000"}));
  // A prefix of three digits: Broj2 3.
  type(w, "txtKonto", "120");
  click(w, "cmdPregled");
  click(w, "cmdPecati");
  EXPECT_EQ(dxtest::rows(naslov, "SELECT Tekst1, Broj2 FROM Naslov"), QStringList{"120|3"});
}

}  // namespace
