// The ageing window and the open items by business unit, driven through
// their windows: buckets and their titles, the boxes that refuse a
// computation, the prints and the rows they select, the ageing's items held
// until its print writes them into datIOS, the road into the statement, the
// journal road and its hand-back.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlRecord>

#include "../finance/journal_window_fixture.h"
#include "common/core/cyrillic.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "common/ui/placement.h"
#include "common/ui/picker.h"
#include "finance/cards/core/card_opener.h"
#include "finance/openitems/core/ageing.h"
#include "finance/openitems/ui/busy_rights.h"
#include "finance/openitems/ui/frmdospeanost.h"
#include "finance/openitems/ui/frmiospatnik.h"
#include "finance/openitems/ui/openitem_windows.h"
#include "finance/ui/frmnalog.h"

using namespace dx;
using namespace dx::openitems;
using finance_test::JournalWindowTest;

namespace {

struct L {
  QString dokument;
  double dolzi = 0, pobaruva = 0;
  QDate datDos;  // invalid: none
  qint64 partner = 17;
  qint64 patnik = 3;
  QString konto = "12000";
};

class AgeingUnitsTest : public JournalWindowTest {
 protected:
  void SetUp() override {
    JournalWindowTest::SetUp();
    analytics(1);
    registerOpenItemWindows();
  }
  void TearDown() override {
    unregisterWindow("frmIOS");
    cards::clearRequests();
    JournalWindowTest::TearDown();
  }
  static void analytics(int level) { firma().DozvoliKorisnik.levels[rightsFieldIndex("dozAnalitika")] = level; }
  void put(const std::vector<L>& lines) {
    for (const L& l : lines) {
      ++broj_;
      sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument, "
          "nalOpis, nalDatIzd, nalDatDos, nalDolzi, nalPobaruva, nalDeviza) "
          "VALUES ('F', ?, 1, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, 'MKD')",
          {broj_, value::dateToDb(QDate(2013, 3, 1)), l.konto, l.partner, l.patnik, l.dokument,
           value::dateToDb(QDate(2013, 3, 1)), value::dateToDb(l.datDos), Money::fromDouble(l.dolzi).toDb(),
           Money::fromDouble(l.pobaruva).toDb()});
    }
  }
  static QString naslov(const char* column) {
    QSqlQuery q = exec(bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(column));
    return q.next() ? q.value(0).toString() : QString("?");
  }
  static QString header(QTableView* g, int c) {
    return cyr::fromDisplay(g->model()->headerData(c, Qt::Horizontal).toString());
  }
  static QString cell(QTableView* g, int r, int c) { return g->model()->index(r, c).data().toString(); }
  // Every row of datIOS in the order written, every column's stored value.
  static QStringList datIos() {
    QSqlQuery q = exec(bazaNaslov(), "SELECT * FROM datIOS ORDER BY RedenBroj");
    QStringList rows;
    while (q.next()) {
      QStringList values;
      for (int c = 0; c < q.record().count(); ++c)
        values << (q.value(c).isNull() ? QString("<null>") : q.value(c).toString());
      rows << values.join('|');
    }
    return rows;
  }
  // The rows the ageing's computation writes for the selection of the boxes of `w`.
  static QStringList formedRows(const AgeingBoxes& b) {
    EXPECT_TRUE(formOpenItems(bazaFirma(), bazaNaslov(), ageingSelection(b), Rules::ageing(b.konto)).isOk());
    return datIos();
  }
  // Another open-item window's computation into datIOS (the statement of 22000).
  static void otherWindowComputes() {
    Selection s;
    s.konto = "22000";
    s.od = QDate(2013, 1, 1);
    s.doo = QDate(2013, 12, 31);
    ASSERT_TRUE(formOpenItems(bazaFirma(), bazaNaslov(), s, Rules::statement(false, false)).isOk());
    ASSERT_EQ(datIosWriter(), Writer::Statement);
  }
  // Partners 300.. with an open invoice each, more than a statement writes at once.
  void manyPartners(int count) {
    Transaction t(bazaFirma(), TxMode::Immediate);
    std::vector<L> lines;
    for (int p = 0; p < count; ++p) {
      if (p % 3 == 0) sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (?, ?)", {300 + p, QString("Kupuvac %1").arg(p)});
      lines.push_back({QString("M-%1").arg(p), 10.0 + p, p % 4 == 0 ? 3.0 : 0.0, p % 5 ? QDate(2013, 2, 1 + p % 28) : QDate(),
                       300 + p, p % 2 ? 3 : 0});
    }
    put(lines);
    ASSERT_TRUE(t.commit());
  }
  // The journal entry window waits for a pick (as while its card is open).
  static void waitForPick(QWidget* nalog) {
    firma().caller(Caller::Nalog) = 1;
    picker_detail::recordAsker(Caller::Nalog, 1, nalog);
  }
  qint64 broj_ = 0;
};

// The defaults 30/60/90 at 31-12-2013: the limits themselves fall into their
// bucket, a day more into the next; due on the end date counts one day; not
// yet due and without a due date count in the debt only.
TEST_F(AgeingUnitsTest, AgeingBucketsTitlesTotalsAndPrint) {
  put({{"F-1", 100, 0, {2013, 12, 1}},             // 30 days
       {"F-2", 200, 0, {2013, 11, 30}},            // 31
       {"F-3", 300, 0, {2013, 10, 2}},             // 90
       {"F-4", 400, 0, {2013, 10, 1}},             // 91
       {"F-5", 50, 0, {2013, 12, 31}},             // 0, counted as 1
       {"F-6", 60, 0, {2014, 1, 15}},              // not yet due
       {"F-7", 70},                                // no due date
       {"F-8", 80, 0, {2013, 1, 1}},
       {"F-8", 0, 80, {2013, 1, 1}},               // paid
       {"F-9", 1000, 0, {2013, 12, 1}, 245},
       {"F-9", 0, 400, {2013, 12, 20}, 245},       // partly paid
       {"F-1", 5, 0, {2013, 1, 1}, 17, 3, "22000"}});  // another account
  auto* w = open<FrmDospeanost>("frmDospeanost");
  EXPECT_EQ(text(w, "txtKonto"), "1200");
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  EXPECT_FALSE(enabled(w, "Grid1"));
  type(w, "txtKonto", "12000");
  type(w, "txtDatPoc", "01-01-2013");
  type(w, "txtDatZav", "31-12-2013");
  click(w, "cmdPregled");
  ASSERT_EQ(w->ageing().rows.size(), 2u);
  QTableView* g = w->grid();
  EXPECT_EQ((QStringList{header(g, 4), header(g, 5), header(g, 6), header(g, 7)}),
            (QStringList{"do 30", "do 60", "do 90", "nad 90"}));
  EXPECT_EQ((QStringList{cell(g, 0, 0), cell(g, 0, 2), cell(g, 0, 3), cell(g, 0, 4), cell(g, 0, 5), cell(g, 0, 6),
                         cell(g, 0, 7)}),
            (QStringList{"17", "1,180.00", "1,050.00", "150.00", "200.00", "300.00", "400.00"}));
  EXPECT_EQ((QStringList{cell(g, 1, 0), cell(g, 1, 2), cell(g, 1, 3), cell(g, 1, 4), cell(g, 1, 8), cell(g, 1, 9)}),
            (QStringList{"245", "600.00", "600.00", "600.00", "3", "edinica tri"}));
  EXPECT_EQ(text(w, "txtVkDolg"), "1,780.00");
  EXPECT_EQ(text(w, "txtVkDospDolg"), "1,650.00");
  EXPECT_EQ(text(w, "txtVkKolona1"), "750.00");
  EXPECT_EQ(text(w, "txtVkKolona4"), "400.00");
  EXPECT_EQ(text(w, "txtPatnik1"), "9999");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblBezDospevanje")), QString(kMsgBezDospevanje).arg(1));
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeKonto")), "naziv 12000");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  // Days past due of each written item (F-5 due on the end date: 1), once
  // the Show's items are written, as the print writes them first.
  ASSERT_TRUE(w->writeHeld());
  QSqlQuery q = exec(bazaNaslov(), "SELECT Stavka FROM datIOS WHERE BrojDok LIKE 'F-5%'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);

  // The print: each item's balance in the debt, the due part and its
  // bucket's column, under the titles of the limits; each partner's sums
  // and the grand totals are the grid's and the total boxes'.
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  {
    const report::PreparedReport& r = *runs[0].report;
    QStringList captions;
    for (size_t i = 3; i < r.columns.size(); ++i) captions << cyr::fromDisplay(r.columns[i].caption);
    EXPECT_EQ(captions, (QStringList{"Denovi", "Vkupen dolg", "Dospeano", "do 30", "do 60", "do 90", "nad 90"}));
    std::vector<QStringList> items;
    for (const QStringList& row : r.rows()) items.push_back(row.mid(3));
    const std::vector<QStringList> want = {
        {"30", "100.00", "100.00", "100.00", "0.00", "0.00", "0.00"},
        {"31", "200.00", "200.00", "0.00", "200.00", "0.00", "0.00"},
        {"90", "300.00", "300.00", "0.00", "0.00", "300.00", "0.00"},
        {"91", "400.00", "400.00", "0.00", "0.00", "0.00", "400.00"},
        {"1", "50.00", "50.00", "50.00", "0.00", "0.00", "0.00"},
        {"-15", "60.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
        {"0", "70.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
        {"30", "600.00", "600.00", "600.00", "0.00", "0.00", "0.00"}};
    EXPECT_EQ(items, want);
    std::vector<QStringList> footers, grid;
    QStringList totals;
    for (const report::Band& b : r.bands) {
      if (b.kind == report::Band::GroupFooter) footers.push_back(b.cells.mid(4));
      if (b.kind == report::Band::Totals) totals = b.cells.mid(4);
    }
    for (int row = 0; row < 2; ++row) {
      QStringList cells;
      for (int col = 2; col <= 7; ++col) cells << cell(g, row, col);
      grid.push_back(cells);
    }
    EXPECT_EQ(footers, grid);
    EXPECT_EQ(totals, (QStringList{text(w, "txtVkDolg"), text(w, "txtVkDospDolg"), text(w, "txtVkKolona1"),
                                   text(w, "txtVkKolona2"), text(w, "txtVkKolona3"), text(w, "txtVkKolona4")}));
  }

  // Printed titles follow the limits at the time of printing; an empty one prints 0.
  click(w, "cmdPregled");
  type(w, "txtKolona1", "");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].sortFields[0], "+{DatIOS.Partner}");
  EXPECT_EQ(runs[1].sortFields[1], "+{DatIOS.BrojDok}");
  EXPECT_EQ(runs[1].selectionFormula, "{Datios.Dolzi} <> 0 or {Datios.Pobaruva} <> 0 ");
  EXPECT_EQ(runs[1].rows().size(), 8u);  // the seven open items of 17 and one of 245
  EXPECT_EQ(text(w, "txtKolona1"), "0");
  EXPECT_EQ(cyr::fromDisplay(runs[1].report->columns[6].caption), "do 0");
  EXPECT_EQ((QStringList{naslov("Tekst1"), naslov("Tekst2"), naslov("Tekst5"), naslov("Tekst6"), naslov("Tekst7"),
                         naslov("Broj1"), naslov("Broj3"), naslov("Broj4")}),
            (QStringList{"12000", "do 0", "nad 90", "site otvoreni stavki", "site dokumenti", "0", "90", "0"}));
  EXPECT_FALSE(enabled(w, "cmdPecati"));

  // Other limits: the titles and buckets follow them; by due date.
  type(w, "txtKolona1", "10");
  type(w, "txtKolona2", "20");
  type(w, "txtKolona3", "30");
  c<QRadioButton>(w, "optDospeani")->click();
  settle();
  EXPECT_EQ(header(g, 7), "nad 30");
  EXPECT_EQ(w->ageing().vkupno.dolg.toDouble(), 1650);  // nothing without a due date, nothing not yet due
  EXPECT_EQ(w->ageing().vkupno.koloni[3].toDouble(), 300 + 400 + 200);
  EXPECT_TRUE(cyr::caption(c<QLabel>(w, "lblBezDospevanje")).isEmpty());
}

// The boxes of a window opened on the session's working date, on 12000.
AgeingBoxes onCustomers() { return {"12000", QDate(2000, 1, 1), QDate(2013, 3, 15), 0, false, {"30", "60", "90"}}; }

// A Show leaves datIOS as it stands and holds the items it bucketed; its
// print writes them there first, the very rows the computation writes for
// the same selection (a line posted in between changes nothing of what the
// print reads).  After another open-item window's computation the print
// computes the ageing again.
// The window proposes an account it takes: the chart's first customers'
// account under 120 kept per partner, "12000" where the chart has none.
TEST_F(AgeingUnitsTest, ProposesAnAccountItTakes) {
  sql("DELETE FROM dKplan WHERE kplKonto = '1200'");
  auto* w = open<FrmDospeanost>("frmDospeanost");
  EXPECT_EQ(text(w, "txtKonto"), "12000");
  focusTo(w, "txtDatPoc");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeKonto")), "naziv 12000");
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("\n").toStdString();
  closeAllWindows();
  sql("UPDATE dKplan SET kplPartner = 0 WHERE kplKonto = '12000'");
  sql("INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner) VALUES ('12050', 'k', 'k', -1, -1)");
  EXPECT_EQ(proposedAgeingAccount(bazaFirma()), "12050");
  sql("DELETE FROM dKplan");
  EXPECT_EQ(proposedAgeingAccount(bazaFirma()), "12000");
}

TEST_F(AgeingUnitsTest, ShownItemsGoIntoDatIosAtThePrint) {
  put({{"F-1", 100, 0, {2013, 2, 1}},
       {"F-2", 70},
       {"F-3", 80, 0, {2013, 1, 1}},
       {"F-3", 0, 30, {2013, 1, 20}},
       {"U-1", 0, 50, {}, 17, 3, "22000"}});
  manyPartners(90);
  otherWindowComputes();
  const QStringList other = datIos();
  ASSERT_EQ(other.size(), 1);
  auto* w = open<FrmDospeanost>("frmDospeanost");
  type(w, "txtKonto", "12000");
  click(w, "cmdPregled");
  ASSERT_EQ(w->ageing().rows.size(), 91u);
  const Money debt = w->ageing().vkupno.dolg;
  EXPECT_EQ(datIos(), other);
  EXPECT_EQ(datIosWriter(), Writer::Statement);

  put({{"F-9", 500, 0, {2013, 2, 1}}});
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 93u);  // three items of 17, one of each other partner
  EXPECT_EQ(datIosWriter(), Writer::Ageing);
  EXPECT_EQ(w->ageing().vkupno.dolg, debt);
  const QStringList printed = datIos();
  sql("DELETE FROM dNalog WHERE nalDokument = 'F-9'");
  EXPECT_EQ(formedRows(onCustomers()), printed);

  // Shown again, then overtaken: the print forms the items anew, with the
  // line posted since, and the grid shows them.
  click(w, "cmdPregled");
  put({{"F-9", 500, 0, {2013, 2, 1}}});
  otherWindowComputes();
  runs.clear();
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 94u);
  EXPECT_EQ(datIosWriter(), Writer::Ageing);
  EXPECT_EQ(w->ageing().vkupno.dolg, debt + Money::fromDenars(500));
  const QStringList again = datIos();
  EXPECT_EQ(formedRows(onCustomers()), again);
}

// A Show that fails (a read refused) shows nothing and leaves datIOS as the
// last Show would have left it: that Show's items are written there, unless
// another window's computation has replaced them since.
TEST_F(AgeingUnitsTest, AFailedShowLeavesDatIosAsTheLastShowWould) {
  put({{"F-1", 100, 0, {2013, 2, 1}}, {"F-2", 40, 0, {2013, 2, 1}, 245}, {"U-1", 0, 50, {}, 17, 3, "22000"}});
  const QStringList shown = formedRows(onCustomers());
  ASSERT_EQ(shown.size(), 2);
  otherWindowComputes();
  const QStringList other = datIos();
  auto* w = open<FrmDospeanost>("frmDospeanost");
  type(w, "txtKonto", "12000");
  for (bool overtaken : {false, true}) {
    click(w, "cmdPregled");
    ASSERT_EQ(w->ageing().rows.size(), 2u) << overtaken;
    if (overtaken) otherWindowComputes();
    sql("ALTER TABLE dPatnik RENAME TO dPatnikX");
    msgs.clear();
    click(w, "cmdPregled");
    sql("ALTER TABLE dPatnikX RENAME TO dPatnik");
    ASSERT_FALSE(msgs.shown.empty()) << overtaken;
    EXPECT_EQ(msgs.shown[0].title, QString(kTitleGreskaCitanje)) << overtaken;
    EXPECT_TRUE(w->ageing().rows.empty()) << overtaken;
    EXPECT_EQ(datIos(), overtaken ? other : shown) << overtaken;
    EXPECT_EQ(datIosWriter(), overtaken ? Writer::Statement : Writer::Ageing) << overtaken;
  }
}

// No computation runs with a bad box: the message says which.
TEST_F(AgeingUnitsTest, AgeingRefusesBadBoxes) {
  put({{"F-1", 100, 0, {2013, 12, 1}}});
  struct Case {
    const char* box;
    const char* typed;
    QString message;
  };
  for (const Case& k : std::vector<Case>{
           {"txtKonto", "120", kMsgOdberiKonto},  // a prefix that is no account of the chart
           {"txtKonto", "12000' OR '1'='1", kMsgOdberiKonto},
           {"txtKolona2", "6o", QString(kMsgKolonaBroj).arg(2)},
           {"txtKolona3", "", QString(kMsgKolonaBroj).arg(3)},
           {"txtPatnik", "3a", kMsgPatnikBroj},
           {"txtDatZav", "31-13-2013", QString(kMsgPogresenKraenDatum) + "31-13-2013"},
       }) {
    auto* w = open<FrmDospeanost>("frmDospeanost");
    type(w, "txtKonto", "12000");
    type(w, k.box, k.typed);
    msgs.clear();
    click(w, "cmdPregled");
    ASSERT_FALSE(msgs.texts().isEmpty()) << k.box;
    EXPECT_EQ(msgs.texts().last(), k.message) << k.box;
    EXPECT_TRUE(w->ageing().rows.empty()) << k.box;
    EXPECT_FALSE(enabled(w, "cmdPecati")) << k.box;
    closeWindow(w);
    settle();
  }
}

// A double click on a partner opens its statement with the account and the
// period; an empty line does nothing; the road needs the analytics right.
TEST_F(AgeingUnitsTest, AgeingOpensThePartnersStatement) {
  put({{"F-1", 100, 0, {2013, 12, 1}}, {"F-2", 40, 0, {2013, 12, 1}, 245}});
  registerWindow("frmIOS", [] {
    auto* s = new QWidget;
    s->setObjectName("frmIOS");
    return s;
  });
  auto* w = open<FrmDospeanost>("frmDospeanost");
  type(w, "txtKonto", "12000");
  type(w, "txtDatPoc", "01-02-2013");
  click(w, "cmdPregled");
  ASSERT_EQ(w->ageing().rows.size(), 2u);
  w->pickRow(5);
  EXPECT_FALSE(cards::takeRequest("frmIOS"));
  EXPECT_FALSE(findWindow("frmIOS"));
  w->pickRow(1);
  EXPECT_EQ(text(w, "txtSifDob"), "245");
  std::optional<cards::CardRequest> r = cards::takeRequest("frmIOS");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->road, cards::Road::Dospeanost);
  EXPECT_EQ(r->konto, "12000");
  EXPECT_EQ(r->partner, 245);
  EXPECT_EQ(r->datPoc, "01-02-2013");
  EXPECT_EQ(r->datZav, "15-03-2013");
  EXPECT_TRUE(r->opener.data() == w);
  EXPECT_TRUE(findWindow("frmIOS"));
  EXPECT_FALSE(cards::takeRequest("frmIOS"));  // consumed

  closeWindow("frmIOS");
  analytics(0);
  msgs.clear();
  w->pickRow(0);
  EXPECT_EQ(msgs.texts(), QStringList{kMsgNemateAnalitika});
  EXPECT_FALSE(cards::takeRequest("frmIOS"));
}

// Units first, then partner and document; an item runs on over the boundary
// of two units; the check on the show button; the print's rows.
TEST_F(AgeingUnitsTest, UnitItemsCheckComputeAndPrint) {
  sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (150, 'edinica 150')");
  put({{"A-1", 100, 0, {}, 17, 0},
       {"A-1", 0, 30, {}, 17, 3},    // the same item across the units' boundary: unit 3
       {"B-1", 10, 0, {}, 17, 3},
       {"B-2", 20, 0, {}, 17, 3},
       {"B-2", 0, 20, {}, 17, 3},    // settled
       {"", 7, 0, {}, 17, 150},
       {"C-1", 9, 0, {}, 17, 151}});
  auto* w = open<FrmIOSPatnik>("frmIOSPatnik");
  EXPECT_EQ(focused(), "txtPatnik");
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2000");
  EXPECT_FALSE(w->onJournalRoad());
  // An option before any check computes nothing.
  c<QRadioButton>(w, "optDosp")->click();
  settle();
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);
  c<QRadioButton>(w, "optSite")->click();

  type(w, "txtPatnikK", "150");
  click(w, "cmdPregled");
  EXPECT_EQ(w->provereno(), 1);
  QTableView* g = w->grid();
  ASSERT_EQ(g->model()->rowCount(), 3);
  EXPECT_EQ((QStringList{cell(g, 0, 1), cell(g, 0, 3), cell(g, 0, 11), cell(g, 0, 12), cell(g, 0, 13)}),
            (QStringList{"17", "A-1" + QString(17, ' '), "70.00", "3", "edinica tri"}));
  EXPECT_EQ(cell(g, 1, 3), "B-1" + QString(17, ' '));
  EXPECT_EQ(cell(g, 2, 3), QString(20, ' '));  // no document: 20 blanks
  EXPECT_EQ(text(w, "txtDolzi"), "117.00");
  EXPECT_EQ(text(w, "txtSaldo"), "87.00");
  EXPECT_TRUE(enabled(w, "cmdPecati"));

  // A first unit above 99 on an account kept per partner is looked up.
  type(w, "txtPatnik", "151");
  click(w, "cmdPregled");
  EXPECT_EQ(w->provereno(), 0);
  EXPECT_TRUE(findWindow("frmPatnik1"));
  EXPECT_EQ(firma().caller(Caller::IOS), 11);
  closeWindow("frmPatnik1");
  type(w, "txtPatnik", "50");  // 99 or less: not looked up
  type(w, "txtPatnikK", "x");
  msgs.clear();
  click(w, "cmdPregled");
  EXPECT_EQ(msgs.texts(), QStringList{kMsgPatnikBroj});
  EXPECT_EQ(w->provereno(), 0);

  type(w, "txtPatnik", "");
  type(w, "txtPatnikK", "9999");
  click(w, "cmdPregled");
  EXPECT_EQ(text(w, "txtPatnik"), "0");
  EXPECT_EQ(g->model()->rowCount(), 4);
  type(w, "txtPatnik", "3");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].dataFiles[0], report::parameterData());
  EXPECT_EQ(runs[0].dataFiles[1], report::parameterData());
  EXPECT_EQ(runs[0].rows().size(), 4u);
  EXPECT_EQ((QStringList{naslov("Tekst1"), naslov("Tekst6"), naslov("Tekst7"), naslov("Broj1"), naslov("Broj2")}),
            (QStringList{"12000", "naziv 12000", "site dokumenti", "3", "0"}));
  EXPECT_FALSE(enabled(w, "cmdPecati"));
}

// A print after another window's computation recomputes from its own boxes,
// or refuses when its check fails.
TEST_F(AgeingUnitsTest, PrintAfterAnotherWindowsComputation) {
  put({{"F-1", 100, 0, {2013, 1, 1}, 17, 3}, {"F-2", 50, 0, {2013, 1, 1}, 245, 0}});
  auto* d = open<FrmDospeanost>("frmDospeanost");
  type(d, "txtKonto", "12000");
  type(d, "txtPatnik", "3");
  click(d, "cmdPregled");
  ASSERT_EQ(d->ageing().rows.size(), 1u);
  auto* u = open<FrmIOSPatnik>("frmIOSPatnik");
  click(u, "cmdPregled");
  ASSERT_EQ(datIosWriter(), Writer::Units);
  ASSERT_EQ(u->outcome().rows, 2);

  click(d, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(datIosWriter(), Writer::Ageing);
  EXPECT_EQ(runs[0].rows().size(), 1u);  // the ageing's own unit, not the other window's two

  // The unit window's own print: its check fails now, so nothing is printed.
  type(u, "txtKonto", "129");
  msgs.clear();
  click(u, "cmdPecati");
  EXPECT_EQ(runs.size(), 1u);
  EXPECT_EQ(msgs.texts(), QStringList{kMsgOdberiKonto});
  EXPECT_EQ(datIosWriter(), Writer::Ageing);
  type(u, "txtKonto", "12000");
  type(u, "txtPatnik", "0");
  click(u, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].rows().size(), 2u);
  EXPECT_EQ(datIosWriter(), Writer::Units);
}

// Opened while the journal entry window waits for a pick: computed at once
// on the line's account; a double click hands the document and the unit
// back and closes; without a waiting journal window it does nothing.
TEST_F(AgeingUnitsTest, UnitItemsJournalRoadAndHandBack) {
  put({{"F-1", 100, 0, {}, 17, 3}, {"G-1", 30, 0, {}, 17, 0, "22000"}});
  auto* n = open<finance::FrmNalog>("frmNalog");
  focusTo(n, "txtVidNalog");
  type(n, "txtVidNalog", "F");
  focusTo(n, "txtBrojNalog");
  focusTo(n, "txtDatumNalog");
  focusTo(n, "txtKonto");
  type(n, "txtKonto", "12000");
  focusTo(n, "txtPartner");
  type(n, "txtPartner", "17");
  focusTo(n, "txtDokument");

  // Not waiting: the menu road.
  closeWindow("frmKplan1");
  resetCallers({Caller::Nalog});
  auto* w = open<FrmIOSPatnik>("frmIOSPatnik");
  EXPECT_FALSE(w->onJournalRoad());
  click(w, "cmdPregled");
  w->pickRow(0);
  EXPECT_EQ(findWindow("frmIOSPatnik"), w);
  EXPECT_TRUE(text(n, "txtDokument").isEmpty());
  closeWindow(w);
  settle();

  waitForPick(n);
  w = open<FrmIOSPatnik>("frmIOSPatnik");
  ASSERT_TRUE(w->onJournalRoad());
  EXPECT_EQ(w->provereno(), 1);
  ASSERT_EQ(w->outcome().rows, 1);
  w->pickRow(3);  // an empty row
  EXPECT_EQ(findWindow("frmIOSPatnik"), w);
  w->pickRow(0);
  settle();
  EXPECT_FALSE(findWindow("frmIOSPatnik"));
  EXPECT_EQ(text(n, "txtDokument"), "F-1");
  EXPECT_EQ(text(n, "txtPatnik"), "3");
  EXPECT_EQ(cyr::caption(c<QLabel>(n, "lblDelEdinica")), "edinica tri");
  EXPECT_EQ(firma().caller(Caller::Nalog), 0);

  // The exit on the road gives the line back to the journal window.
  waitForPick(n);
  w = open<FrmIOSPatnik>("frmIOSPatnik");
  ASSERT_TRUE(w->onJournalRoad());
  click(w, "cmdIzlez");
  EXPECT_EQ(firma().caller(Caller::Nalog), 0);
  EXPECT_EQ(firma().caller(Caller::Kartica), 10);
}

// Every caption of both windows, the totals' and the limits' included, is
// shown in the display font.
TEST_F(AgeingUnitsTest, CaptionsShowInTheDisplayFont) {
  auto* d = open<FrmDospeanost>("frmDospeanost");
  auto* u = open<FrmIOSPatnik>("frmIOSPatnik");
  for (QWidget* w : {static_cast<QWidget*>(d), static_cast<QWidget*>(u)})
    for (QLabel* l : w->findChildren<QLabel*>()) {
      const QString caption = cyr::caption(l);
      if (caption.trimmed().isEmpty()) continue;
      EXPECT_EQ(l->text(), cyr::toDisplay(caption)) << qPrintable(w->objectName()) << " " << qPrintable(l->objectName());
    }
  for (const char* name : {"lblVkupno", "lblKolona1", "lblKolona4"})
    EXPECT_EQ(cyr::fromDisplay(c<QLabel>(d, name)->text()), cyr::caption(c<QLabel>(d, name))) << name;
  EXPECT_EQ(c<QLabel>(d, "lblVkupno")->text(), cyr::toDisplay("vkupno:"));
  EXPECT_EQ(c<QLabel>(u, "lblVkupno")->text(), cyr::toDisplay("vkupno:"));
}

// A computation's rows are in the grid when it lays out its columns: the
// partner's name column is as wide as the longest name it shows.  The grand
// totals stand under their columns, right edge on right edge, also after
// the grid scrolls sideways; a total whose column is out of sight is hidden
// with it.
TEST_F(AgeingUnitsTest, GridAndTotalsFollowTheComputedRows) {
  put({{"F-1", 100, 0, {2013, 1, 1}, 245, 3}, {"F-2", 50, 0, {2013, 1, 1}, 17, 3}});
  auto* d = open<FrmDospeanost>("frmDospeanost");
  type(d, "txtKonto", "12000");
  click(d, "cmdPregled");
  auto* u = open<FrmIOSPatnik>("frmIOSPatnik");
  click(u, "cmdPregled");
  for (auto [grid, nameColumn] : {std::pair{d->grid(), 1}, std::pair{u->grid(), 2}}) {
    ASSERT_EQ(grid->model()->rowCount(), 2);
    const int need = columnValuesWidth(grid, nameColumn);
    EXPECT_GT(need, designedColumnWidths(grid)[nameColumn]);  // the 60-letter name
    EXPECT_GE(grid->horizontalHeader()->sectionSize(nameColumn), need) << qPrintable(grid->window()->objectName());
  }
  struct Case {
    QWidget* window;
    QTableView* grid;
    std::vector<std::pair<int, const char*>> totals;
  };
  for (const Case& k : {Case{d, d->grid(), {{2, "txtVkDolg"}, {3, "txtVkDospDolg"}, {4, "txtVkKolona1"}, {7, "txtVkKolona4"}}},
                        Case{u, u->grid(), {{9, "txtDolzi"}, {10, "txtPobaruva"}, {11, "txtSaldo"}}}}) {
    for (bool scrolled : {false, true}) {
      if (scrolled) k.grid->horizontalScrollBar()->setValue(k.grid->horizontalScrollBar()->maximum());
      settle();
      QHeaderView* h = k.grid->horizontalHeader();
      const int viewRight = k.grid->viewport()->mapTo(k.window, QPoint(k.grid->viewport()->width(), 0)).x();
      for (auto [column, name] : k.totals) {
        QLineEdit* box = c(k.window, name);
        const int columnRight =
            k.grid->viewport()->mapTo(k.window, QPoint(h->sectionViewportPosition(column) + h->sectionSize(column), 0)).x();
        const int columnLeft = k.grid->viewport()->mapTo(k.window, QPoint(h->sectionViewportPosition(column), 0)).x();
        const bool inSight = columnRight <= viewRight && columnLeft >= k.grid->viewport()->mapTo(k.window, QPoint()).x();
        EXPECT_EQ(box->isVisible(), inSight) << name << (scrolled ? " scrolled" : "");
        if (inSight)
          EXPECT_EQ(box->mapTo(k.window, QPoint(box->width(), 0)).x(), columnRight) << name << (scrolled ? " scrolled" : "");
      }
      // The balance of the unit window and the last bucket are in sight at the grid's right end.
      if (scrolled) EXPECT_TRUE(c(k.window, k.totals.back().second)->isVisible()) << k.totals.back().second;
    }
  }
  EXPECT_EQ(text(u, "txtSaldo"), "150.00");
}

}  // namespace
