// The business-unit account card: its query (conditions, order, running
// balance, plan), its window (bounds, checks, roads, hand-back, rights) and
// its four prints (parameter row, selected lines).
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>

#include "../finance/journal_window_fixture.h"
#include "app/core/menu.h"
#include "common/core/answer_registry.h"
#include "common/core/cyrillic.h"
#include "common/core/report/naslov.h"
#include "common/ui/picker.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/core/unit_card.h"
#include "finance/cards/ui/card_windows.h"
#include "finance/cards/ui/frmkartpatnik.h"
#include "finance/ui/frmnalog.h"

using namespace dx;
using namespace dx::cards;

namespace {

class UnitCardTest : public finance_test::JournalWindowTest {
 protected:
  void SetUp() override {
    JournalWindowTest::SetUp();
    setAnalytics(1);
    sql("INSERT INTO dKplan (kplKonto, kplNaziv, kplKnizi, kplPartner) VALUES ('12010', 'kupuvaci dva', -1, -1), "
        "('120', 'kupuvaci', 0, 0), ('1210', 'drugo', -1, 0), ('40000', 'trosoci', -1, 0), "
        "('70000', 'prihodi', -1, 0)");
    sql("UPDATE dPatnik SET patRabatSki = 0");
    sql("INSERT INTO dPatnik (patKluc, patIme, patRabatSki) VALUES (5, 'pet', 3), (7, 'sedum', 3), "
        "(10, 'deset', 4), (12, 'dvanaeset', 0)");
    // Unit 0 and 5 carry the account 12000; unit 3 the accounts 12010 and
    // 1200; 1210 lies outside "120".
    add("F", 1, 1, "12000", QDate(2013, 3, 5), 5, 17, 100, 0, QDate(2013, 2, 20), "D-1");
    add("F", 1, 2, "12000", QDate(2013, 3, 5), 5, 17, 0, 30, QDate(2013, 3, 5), "D-2");
    add("F", 2, 1, "12000", QDate(2013, 2, 1), 7, 245, 50, 0, QDate(2013, 2, 1), "D-3");
    add("IF", 1, 1, "12010", QDate(2013, 1, 9), 3, 17, 20, 0, QDate(2013, 1, 9), "D-4");
    add("IF", 1, 2, "1200", QDate(2013, 4, 2), 3, 1, 0, 5, QDate(2013, 4, 2), "D-5");
    add("F", 3, 1, "1210", QDate(2013, 3, 1), 3, 1, 9, 0, QDate(2013, 3, 1), "D-6");
    add("F", 3, 2, "12000", QDate(2013, 3, 1), 0, 1, 7, 0, QDate(2013, 3, 1), "D-7");
    // Lines whose unit or partner has no row are not on the card.
    add("F", 4, 1, "12000", QDate(2013, 3, 1), 99, 1, 1000, 0, QDate(2013, 3, 1), "D-8");
    add("F", 4, 2, "12000", QDate(2013, 3, 1), 5, 999, 1000, 0, QDate(2013, 3, 1), "D-9");
    registerCardWindows();
  }
  void TearDown() override {
    clearRequests();
    app::setDispatchHost({});
    JournalWindowTest::TearDown();
  }
  static void setAnalytics(int level) {
    RightsRow& r = firma().DozvoliKorisnik;
    r.levels[rightsFieldIndex("dozAnalitika")] = level;
  }
  static void add(const QString& vid, qint64 broj, qint64 stavka, const QString& konto, const QDate& d, qint64 patnik,
                  qint64 partner, qint64 dolzi, qint64 pobaruva, const QDate& izd, const QString& dok) {
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument, "
        "nalOpis, nalDatIzd, nalDatDos, nalDolzi, nalPobaruva) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'opis', ?, ?, ?, ?)",
        {vid, broj, stavka, d, konto, partner, patnik, dok, izd, izd, Money::fromDenars(dolzi).toDb(),
         Money::fromDenars(pobaruva).toDb()});
  }
  static UnitCardFilter filter(const QString& konto) {
    UnitCardFilter f;
    f.konto = konto;
    f.od = QDate(2013, 1, 1);
    f.doo = QDate(2013, 12, 31);
    return f;
  }
  // The documents of the card's lines with their running balances.
  static QStringList listed(const UnitCard& c) {
    QStringList out;
    for (const UnitCardLine& l : c.lines) out << QString("%1 %2").arg(l.dokument).arg(l.saldo.toDouble());
    return out;
  }
  FrmKartPatnik* card() { return open<FrmKartPatnik>(FrmKartPatnik::kName); }
  static QVariant naslov(const char* col) { return dx::scalar(bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(col)); }
};

TEST_F(UnitCardTest, ConditionsOrderAndRunningBalance) {
  struct Case {
    const char* name;
    std::function<void(UnitCardFilter&)> change;
    QStringList lines;
  };
  const Case cases[] = {
      // Unit then journal date; the balance runs over the whole card.
      {"every unit", [](UnitCardFilter&) {}, {"D-7 7", "D-1 107", "D-2 77", "D-3 127"}},
      {"units 5 to 10", [](UnitCardFilter& f) { f.patnikOd = 5, f.patnikDo = 10; }, {"D-1 100", "D-2 70", "D-3 120"}},
      {"one unit", [](UnitCardFilter& f) { f.patnikOd = f.patnikDo = 7; }, {"D-3 50"}},
      {"a period", [](UnitCardFilter& f) { f.od = QDate(2013, 3, 1), f.doo = QDate(2013, 3, 4); }, {"D-7 7"}},
      // The document date bounds the period; the order stays by journal date.
      {"by document", [](UnitCardFilter& f) { f.poDokument = true, f.od = QDate(2013, 2, 1), f.doo = QDate(2013, 2, 28); },
       {"D-1 100", "D-3 150"}},
      {"one kind", [](UnitCardFilter& f) { std::tie(f.vidOd, f.vidDo) = kindBounds("IF"); }, {}},
      {"kinds in any case", [](UnitCardFilter& f) { std::tie(f.vidOd, f.vidDo) = kindBounds("f"); },
       {"D-7 7", "D-1 107", "D-2 77", "D-3 127"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitCardFilter f = filter("12000");
    c.change(f);
    const ResultOf<UnitCard> r = readUnitCard(db(), f);
    ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
    EXPECT_EQ(listed(r.value), c.lines);
  }
  // A prefix takes every account that begins with it, also a synthetic one.
  UnitCardFilter f = filter("120");
  const UnitCard all = readUnitCard(db(), f).value;
  EXPECT_EQ(listed(all), (QStringList{"D-7 7", "D-4 27", "D-5 22", "D-1 122", "D-2 92", "D-3 142"}));
  EXPECT_EQ(all.dolzi, Money::fromDenars(177));
  EXPECT_EQ(all.pobaruva, Money::fromDenars(35));
  EXPECT_EQ(all.lines[1].patIme, "edinica tri");
  EXPECT_EQ(all.lines[1].dobIme, "kupuvac");
  std::tie(f.vidOd, f.vidDo) = kindBounds("IF");
  EXPECT_EQ(listed(readUnitCard(db(), f).value), (QStringList{"D-4 20", "D-5 15"}));
  EXPECT_EQ(kindBounds(""), std::make_pair(QString(" "), QString("ZZZZZ")));
  EXPECT_EQ(kindBounds(" "), std::make_pair(QString(" "), QString("ZZZZZ")));
}

// The account is a key range that an account-led index of the journal
// reads; the journal's own key does not drive the card.
TEST_F(UnitCardTest, TheAccountLedIndexDrivesTheCard) {
  for (int i = 0; i < 300; ++i)
    add("G", 100 + i, 1, QString::number(30000 + i), QDate(2013, 5, 1), 0, 1, 1, 0, QDate(2013, 5, 1), "X");
  UnitCardFilter f = filter("12000");
  QVariantList params;
  const QString sql = unitCardSql(db(), f, &params);
  QStringList plan;
  if (dxtest::onServer()) {
    exec(db(), "ANALYZE dNalog");
    exec(db(), "SET enable_seqscan = off");
    // The server plans the statement with its values, as it does for the
    // first runs of a prepared one.
    QString inlined;
    int n = 0;
    for (const QChar ch : sql) {
      if (ch != '?' || n >= params.size()) {
        inlined += ch;
        continue;
      }
      QSqlField fld(QString(), params[n].metaType());
      fld.setValue(params[n++]);
      inlined += db().driver()->formatValue(fld);
    }
    QSqlQuery q = exec(db(), "EXPLAIN " + inlined);
    while (q.next()) plan << q.value(0).toString();
    exec(db(), "RESET enable_seqscan");
  } else {
    QSqlQuery q = exec(db(), "EXPLAIN QUERY PLAN " + sql, params);
    while (q.next()) plan << q.value(3).toString();
  }
  const QString p = plan.join(" | ");
  // One of the indexes led by the account.
  EXPECT_TRUE(p.contains("ix_dnalog_1", Qt::CaseInsensitive) || p.contains("ix_dnalog_2", Qt::CaseInsensitive) ||
              p.contains("dnalog_otvoreni", Qt::CaseInsensitive))
      << p.toStdString();
  EXPECT_TRUE(p.contains("nalkonto", Qt::CaseInsensitive)) << p.toStdString();
  // Neither the journal's key nor the kind-led index.
  for (const char* other : {"dnalog_pkey", "autoindex_dnalog", "ix_dnalog_4", "ix_dnalog_5"})
    EXPECT_FALSE(p.contains(other, Qt::CaseInsensitive)) << other << ": " << p.toStdString();
}

TEST_F(UnitCardTest, WindowLoadsComputesAndTotals) {
  auto* w = card();
  EXPECT_EQ(w->windowTitle(), "Analiticka kartica za Delovna Edinica");
  EXPECT_EQ(text(w, "txtKonto"), "12000");
  EXPECT_EQ(text(w, "txtPatnik"), "0");
  EXPECT_EQ(text(w, "txtPatnikK"), "9999");
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2000");
  EXPECT_EQ(text(w, "txtDatZav"), value::date(firma().RabotenDatum));
  for (const char* off : {"cmdPecati", "cmdSoPartner", "cmdQelvan", "Grid1"}) EXPECT_FALSE(enabled(w, off)) << off;
  EXPECT_TRUE(enabled(w, "cmdQelvanZbirno"));
  EXPECT_TRUE(w->card().lines.empty());

  click(w, "cmdPregled");
  EXPECT_EQ(w->card().lines.size(), 4u);
  EXPECT_EQ(text(w, "txtVidNalog2"), "ZZZZZ");
  EXPECT_EQ(text(w, "txtDolzi"), "157.00");
  EXPECT_EQ(text(w, "txtPobaruva"), "30.00");
  EXPECT_EQ(text(w, "txtSaldo"), "127.00");
  for (const char* on : {"cmdPecati", "cmdSoPartner", "cmdQelvan", "Grid1"}) EXPECT_TRUE(enabled(w, on)) << on;
  const QAbstractItemModel* m = w->grid()->model();
  EXPECT_EQ(m->columnCount(), 16);
  EXPECT_EQ(m->index(1, 0).data().toString(), "2");
  EXPECT_EQ(m->index(1, 5).data().toString(), "D-1");
  EXPECT_EQ(m->index(1, 7).data().toString(), "pet");
  EXPECT_EQ(m->index(1, 10).data().toString(), "107.00");
  EXPECT_EQ(m->index(3, 15).data().toString(), QString(60, 'k'));

  // The document date: the option recomputes at once.
  c<QRadioButton>(w, "optDok")->click();
  settle();
  EXPECT_EQ(w->card().lines.size(), 4u);
  type(w, "txtDatPoc", "01-03-2013");
  type(w, "txtDatZav", "31-03-2013");
  click(w, "cmdPregled");
  EXPECT_EQ(listed(w->card()), (QStringList{"D-7 7", "D-2 -23"}));
}

// The unit boxes: blanks are every unit, an upper bound below the lower one
// every unit from the lower one; a bound with no unit opens the unit list for
// it and stops; a text that is no number stops with a message.
TEST_F(UnitCardTest, UnitBoundsAndEarlyStops) {
  auto* w = card();
  struct Case {
    const char *od, *doo;
    QString shownOd, shownDo;
    int lines;              // -1: stopped
    std::uint8_t pick = 0;  // the unit list asked for this bound
    QString message = {};
  };
  const Case cases[] = {
      {"5", "10", "5", "10", 3},
      {"5", "3", "5", "9999", 3},
      {" ", "", "0", "9999", 4},
      {"0", "2999", "0", "2999", 4},
      {"0", "11", "0", "11", -1, 2},
      {"4", "9999", "4", "9999", -1, 1},
      {"x", "5", "x", "5", -1, 0, badUnitMessage("x")},
      {"1", "5.5", "1", "5.5", -1, 0, badUnitMessage("5.5")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.od) + ".." + k.doo);
    type(w, "txtKonto", "12000");
    type(w, "txtPatnik", "0");
    type(w, "txtPatnikK", "9999");
    click(w, "cmdPregled");
    ASSERT_TRUE(enabled(w, "cmdPecati"));
    firma().caller(Caller::Kartica) = 0;
    msgs.clear();
    type(w, "txtPatnik", k.od);
    type(w, "txtPatnikK", k.doo);
    click(w, "cmdPregled");
    EXPECT_EQ(text(w, "txtPatnik"), k.shownOd);
    EXPECT_EQ(text(w, "txtPatnikK"), k.shownDo);
    if (k.lines >= 0) {
      EXPECT_EQ(static_cast<int>(w->card().lines.size()), k.lines);
      continue;
    }
    // Stopped: nothing of the earlier card stays to print or sum.
    EXPECT_TRUE(w->card().lines.empty());
    EXPECT_EQ(w->grid()->model()->rowCount(), 1);
    EXPECT_EQ(text(w, "txtDolzi"), "0.00");
    EXPECT_EQ(text(w, "txtSaldo"), "0.00");
    for (const char* off : {"cmdPecati", "cmdSoPartner", "cmdQelvan"}) EXPECT_FALSE(enabled(w, off)) << off;
    EXPECT_TRUE(enabled(w, "cmdQelvanZbirno"));
    EXPECT_EQ(firma().caller(Caller::Kartica), k.pick);
    EXPECT_EQ(findWindow("frmPatnik1") != nullptr, k.pick != 0);
    EXPECT_EQ(msgs.lastText(), k.message);
    closeWindow("frmPatnik1");
    settle();
  }
  // The upper bound of 2999 is taken without a look-up: its name stays.
  type(w, "txtPatnik", "5");
  type(w, "txtPatnikK", "7");
  click(w, "cmdPregled");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImePatnikK")), "sedum");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImePatnik")), "pet");
  type(w, "txtPatnikK", "2999");
  click(w, "cmdPregled");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImePatnikK")), "sedum");

  // An account outside the chart stops with its message; a bad date too.
  msgs.clear();
  type(w, "txtKonto", "99");
  click(w, "cmdPregled");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Molam odberete konto !!!");
  EXPECT_EQ(msgs.shown[0].title, "Pogresno konto");
  EXPECT_TRUE(w->card().lines.empty());
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  type(w, "txtKonto", "12000");
  type(w, "txtDatZav", "31-13-2013");
  click(w, "cmdPregled");
  EXPECT_EQ(msgs.lastText(), "Pogresen kraen datum: 31-13-2013");
  EXPECT_TRUE(w->card().lines.empty());
}

// Entering the period checks the account: not in the chart opens the list,
// one that takes no postings is refused, the lower unit opens only for an
// account kept per partner.
TEST_F(UnitCardTest, AccountCheckWhenThePeriodIsEntered) {
  auto* w = card();
  struct Case {
    const char* konto;
    bool lowerUnitOpen;
    QString message;
    QString focus;
    bool list;
  };
  const Case cases[] = {
      {"12000", true, "", "txtDatPoc", false},
      {"10000", false, "", "txtDatPoc", false},
      {"100", false, "Molam odberete konto dozvoleno za knizenje", "txtKonto", false},
      {"55555", false, "", "", true},
      {"", false, "", "", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.konto);
    msgs.clear();
    focusTo(w, "txtKonto");
    type(w, "txtKonto", k.konto);
    focusTo(w, "txtDatPoc");
    settle();
    EXPECT_EQ(enabled(w, "txtPatnik"), k.lowerUnitOpen);
    EXPECT_EQ(enabled(w, "cmdPatnik"), k.lowerUnitOpen);
    EXPECT_EQ(msgs.lastText(), k.message);
    if (!k.message.isEmpty()) EXPECT_EQ(msgs.shown.back().title, "Pogresno konto");
    if (!k.focus.isEmpty()) EXPECT_EQ(focused(), k.focus);
    EXPECT_EQ(findWindow("frmKplan1") != nullptr, k.list);
    if (k.list) EXPECT_EQ(firma().caller(Caller::Kartica), 20);
    closeWindow("frmKplan1");
    firma().caller(Caller::Kartica) = 0;
    w->activateWindow();
    settle();
  }
  // A date that is not one is told when its box is left.
  type(w, "txtKonto", "12000");
  focusTo(w, "txtDatPoc");
  type(w, "txtDatPoc", "32-01-2013");
  focusTo(w, "txtDatZav");
  EXPECT_EQ(msgs.lastText(), "Pogresen poceten datum: 32-01-2013");
  EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Question);
}

// The unit list answers the two bounds.
TEST_F(UnitCardTest, UnitListAnswersTheBounds) {
  auto* w = card();
  click(w, "cmdPatnikK");
  ASSERT_NE(findWindow("frmPatnik1"), nullptr);
  EXPECT_EQ(firma().caller(Caller::Kartica), 2);
  const AnswerTable t = [] {
    for (const RegisteredAnswerTable& r : registeredAnswerTables())
      if (r.window.compare("frmPatnik1", Qt::CaseInsensitive) == 0 && r.use == "pick") return r.table();
    return AnswerTable{};
  }();
  VratiIzbor(t, PickRow(QVariantMap{{"patKluc", 7}, {"patIme", "sedum"}}), true, findWindow("frmPatnik1"));
  settle();
  EXPECT_EQ(text(w, "txtPatnikK"), "7");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImePatnikK")), "sedum");
  EXPECT_EQ(firma().caller(Caller::Kartica), 0);
}

// From a line of the summary by business unit: the card opens
// computed on that line's account and unit over the summary's period;
// the request is taken once, and only while the summary is open.
TEST_F(UnitCardTest, RoadFromTheUnitSummary) {
  auto opener = std::make_unique<QObject>();
  CardRequest r{Road::SpecPatnik};
  r.konto = "12010";
  r.patnik = r.patnikDo = 3;
  r.datPoc = "01-01-2013";
  r.datZav = "31-01-2013";
  r.opener = opener.get();
  postRequest(FrmKartPatnik::kName, r);
  auto* w = card();
  EXPECT_EQ(text(w, "txtKonto"), "12010");
  EXPECT_EQ(text(w, "txtPatnik"), "3");
  EXPECT_EQ(text(w, "txtPatnikK"), "3");
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2013");
  EXPECT_EQ(text(w, "txtDatZav"), "31-01-2013");
  EXPECT_EQ(listed(w->card()), QStringList{"D-4 20"});
  EXPECT_FALSE(w->journalLinked());
  // Showing it again while it is open changes nothing.
  r.konto = "12000";
  postRequest(FrmKartPatnik::kName, r);
  EXPECT_EQ(showWindow(FrmKartPatnik::kName), w);
  EXPECT_EQ(text(w, "txtKonto"), "12010");
  closeWindow(w);
  settle();
  // A new load takes the request left waiting; the next one starts anew.
  EXPECT_EQ(text(card(), "txtKonto"), "12000");
  closeWindow(FrmKartPatnik::kName);
  settle();
  EXPECT_EQ(text(card(), "txtKonto"), "12000");
  EXPECT_TRUE(findWindow<FrmKartPatnik>(FrmKartPatnik::kName)->card().lines.empty());
  closeWindow(FrmKartPatnik::kName);
  settle();
  // An opener closed since it asked opens nothing.
  r.konto = "12010";
  postRequest(FrmKartPatnik::kName, r);
  opener.reset();
  EXPECT_TRUE(card()->card().lines.empty());
}

// On the journal entry window's line: its account and unit; a double click
// hands the line's document and unit back to that journal window, only
// while it is open; the exit leaves the code that keeps the journal's line.
TEST_F(UnitCardTest, JournalRoadAndHandBack) {
  auto* nalog = open<finance::FrmNalog>("frmNalog");
  auto journalRequest = [&] {
    CardRequest r{Road::Nalog};
    r.konto = "12000";
    r.patnik = 5;
    r.opener = nalog;
    postRequest(FrmKartPatnik::kName, r);
  };
  journalRequest();
  firma().caller(Caller::Nalog) = 1;
  auto* w = card();
  EXPECT_TRUE(w->journalLinked());
  EXPECT_EQ(text(w, "txtPatnik"), "5");
  EXPECT_EQ(text(w, "txtPatnikK"), "5");
  ASSERT_EQ(listed(w->card()), (QStringList{"D-1 100", "D-2 70"}));
  QPointer<QWidget> guard = w;
  w->pickRow(1);
  settle();
  EXPECT_TRUE(guard.isNull());  // the card closes
  EXPECT_EQ(text(nalog, "txtDokument"), "D-2");
  EXPECT_EQ(text(nalog, "txtPatnik"), "5");
  EXPECT_EQ(cyr::caption(c<QLabel>(nalog, "lblDelEdinica")), "pet");
  EXPECT_EQ(firma().caller(Caller::Kartica), 7);
  EXPECT_EQ(firma().caller(Caller::Nalog), 0);

  // The exit on the journal's road.
  journalRequest();
  firma().caller(Caller::Kartica) = 0;
  w = card();
  click(w, "cmdIzlez");
  EXPECT_EQ(firma().caller(Caller::Kartica), 10);
  firma().caller(Caller::Kartica) = 0;

  // The journal window closed in between: nothing goes anywhere.
  journalRequest();
  w = card();
  finance::setBoxValue(c(nalog, "txtDokument"), "");
  closeWindow(nalog);
  settle();
  EXPECT_FALSE(w->journalLinked());
  w->pickRow(0);
  settle();
  EXPECT_EQ(findWindow(FrmKartPatnik::kName), w);
  EXPECT_EQ(firma().caller(Caller::Kartica), 0);
  // Opened from the menu, a double click does nothing.
  closeWindow(w);
  settle();
  w = card();
  click(w, "cmdPregled");
  w->pickRow(0);
  settle();
  EXPECT_EQ(findWindow(FrmKartPatnik::kName), w);
}

// Every road into the card asks for the right to the analytics: the menu
// item, the hidden VAT item and the roads of other windows.
TEST_F(UnitCardTest, RightsOnEveryRoad) {
  app::DispatchHost h;
  h.showWindow = [](const QString& n) { return dx::showWindow(n) != nullptr; };
  h.windowAvailable = [](const QString& n) { return hasWindowFactory(n); };
  app::setDispatchHost(h);
  const QString refused = "Nemate dozvola za pristap do Analitikata";
  for (const char* item : {"mnuAnaPatnik", "mnuDetalenPrikaz"}) {
    SCOPED_TRACE(item);
    ASSERT_NE(app::findMenuEntry(item), nullptr);
    EXPECT_TRUE(app::isChoosable(*app::findMenuEntry(item)));
    setAnalytics(0);
    msgs.clear();
    EXPECT_EQ(app::dispatch(item), app::Outcome::Refused);
    EXPECT_EQ(msgs.lastText(), refused);
    setAnalytics(1);
    EXPECT_EQ(app::dispatch(item), app::Outcome::Shown);
    EXPECT_NE(findWindow(FrmKartPatnik::kName), nullptr);
    closeWindow(FrmKartPatnik::kName);
    settle();
  }
  // A road of another window.
  auto opener = std::make_unique<QObject>();
  CardRequest r{Road::SpecPatnik};
  r.konto = "12000";
  r.opener = opener.get();
  postRequest(FrmKartPatnik::kName, r);
  setAnalytics(0);
  msgs.clear();
  EXPECT_EQ(showWindow(FrmKartPatnik::kName), nullptr);
  EXPECT_EQ(msgs.lastText(), refused);
  EXPECT_FALSE(takeRequest(FrmKartPatnik::kName).has_value());
}

// The prints: the parameter row from the boxes as they stand, and the
// lines each report selects.
TEST_F(UnitCardTest, PrintsWriteTheRowAndSelectTheirLines) {
  // Lines of classes 4 and 7 for the VAT prints: units 5 and 7 keep their
  // VAT in March, unit 10 in April; a VAT journal stays out.
  add("F", 10, 1, "40000", QDate(2013, 1, 5), 5, 1, 10, 0, QDate(2013, 1, 5), "T-1");
  add("F", 10, 2, "70000", QDate(2013, 11, 5), 7, 1, 0, 20, QDate(2013, 11, 5), "T-2");
  add("F", 10, 3, "40000", QDate(2013, 3, 5), 10, 1, 40, 0, QDate(2013, 3, 5), "T-3");
  add("DDV", 1, 1, "40000", QDate(2013, 3, 5), 5, 1, 80, 0, QDate(2013, 3, 5), "T-4");
  add("F", 10, 4, "12000", QDate(2013, 3, 5), 12, 1, 160, 0, QDate(2013, 3, 5), "T-5");
  add("F", 10, 5, "40000", QDate(2013, 6, 5), 5, 1, 25, 3, QDate(2013, 6, 5), "T-6");

  auto* w = card();
  // Before any computation: the kinds are every kind.
  msgs.clear();
  type(w, "txtDatPoc", "01-01-2013");
  type(w, "txtDatZav", "31-03-2013");
  click(w, "cmdQelvanZbirno");
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Biten za selektiranjeto e SAMO MESECOT od zavrsniot DATUM !!!");
  EXPECT_EQ(msgs.shown[0].title, "Selektira isto kako DDV za Qelvan po Mesec od Delovni Edinici !!!");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::None);
  EXPECT_EQ(naslov("Tekst2").toString(), " ");
  EXPECT_EQ(naslov("Tekst3").toString(), "ZZZZZ");
  EXPECT_EQ(naslov("Broj5").toInt(), 3);
  EXPECT_EQ(runs[0].sortFields[1], "+{Dnalog.nalKonto}");
  EXPECT_TRUE(runs[0].templateFile.endsWith("crQelvan47Zbirno.rpt"));
  // Units of March only, whatever the date, no VAT journal: one row for
  // each unit's account with its sums.
  const auto summed = runs[0].report->rows();
  ASSERT_EQ(summed.size(), 2u);
  EXPECT_EQ(summed[0], (QStringList{"40000", cyr::toDisplay("trosoci"), "35.00", "3.00", "32.00"}));
  EXPECT_EQ(summed[1], (QStringList{"70000", cyr::toDisplay("prihodi"), "0.00", "20.00", "-20.00"}));

  type(w, "txtPatnik", "");
  type(w, "txtPatnikK", " ");
  click(w, "cmdPregled");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  const report::ReportRun& bez = runs[1];
  EXPECT_TRUE(bez.templateFile.endsWith("crAnKartPatnik.rpt"));
  EXPECT_EQ(bez.sortFields[0], "+{Dnalog.nalPatnik}");
  EXPECT_EQ(bez.sortFields[2], "+{Dnalog.nalDokument}");
  EXPECT_TRUE(bez.dataFiles[3].isEmpty());
  EXPECT_EQ(text(w, "txtPatnik"), "0");
  EXPECT_EQ(text(w, "txtPatnikK"), "9999");
  EXPECT_EQ(naslov("Tekst1").toString(), "12000");
  EXPECT_EQ(naslov("Broj7").toInt(), 5);
  EXPECT_EQ(naslov("Broj1").toInt(), 0);
  EXPECT_EQ(naslov("Broj2").toInt(), 9999);
  EXPECT_EQ(naslov("Broj3").toInt(), 3);
  EXPECT_EQ(naslov("Tekst7").toString(), "site dokumenti");
  EXPECT_EQ(naslov("Tekst10").toString(), "po datum na Nalog");
  EXPECT_EQ(value::dateFromDb(naslov("Datum1")), QDate(2013, 1, 1));
  EXPECT_EQ(value::dateFromDb(naslov("Datum2")), QDate(2013, 3, 31));
  // The card's lines (unit 12's line of March too), and the line whose
  // partner has no row, which the screen leaves out.
  EXPECT_EQ(w->card().lines.size(), 5u);
  EXPECT_EQ(bez.report->rows().size(), 6u);

  click(w, "cmdSoPartner");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_FALSE(runs[2].dataFiles[3].isEmpty());
  EXPECT_EQ(runs[2].report->rows().size(), 6u);

  // With the document date the prints select on it, as their heading says.
  c<QRadioButton>(w, "optDok")->click();
  settle();
  type(w, "txtDatPoc", "01-02-2013");
  type(w, "txtDatZav", "28-02-2013");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(naslov("Tekst10").toString(), "po datum na Dokument");
  EXPECT_TRUE(runs[3].selectionFormula.contains("{Dnalog.nalDatIzd} >= {Naslov.Datum1}"));
  EXPECT_EQ(runs[3].report->rows().size(), 2u);  // D-1 and D-3

  // The VAT detail of April: unit 10 alone; one kind typed is that kind.
  type(w, "txtDatZav", "30-04-2013");
  type(w, "txtVidNalog1", "DDV");
  click(w, "cmdQelvan");
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[4].report->rows().size(), 0u);
  type(w, "txtVidNalog1", "");
  click(w, "cmdQelvan");
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[5].report->rows().size(), 1u);
  EXPECT_EQ(naslov("Broj5").toInt(), 4);

  // A bad date prints nothing.
  type(w, "txtDatZav", "x");
  click(w, "cmdPecati");
  EXPECT_EQ(runs.size(), 6u);
  EXPECT_EQ(msgs.lastText(), "Pogresen kraen datum: x");
}

}  // namespace
