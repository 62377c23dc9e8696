// The totals of an account per journal kind and of a store per document
// kind: the sums over one company of documents and journals, each measure
// of the store's window side by side, the windows' checks, and the prints.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "reconcile_fixture.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "finance/reconcile/core/account_by_kind.h"
#include "finance/reconcile/core/store_by_kind.h"
#include "finance/reconcile/ui/frmpoviddokument.h"
#include "finance/reconcile/ui/frmpovidnalog.h"

using namespace dx;
using namespace dx::reconcile;
using reconcile_test::ReconcileTest;

namespace {

const QDate kJan1(2013, 1, 1), kMar31(2013, 3, 31);

QStringList kindRows(const KindTotals& t) {
  QStringList out;
  for (const KindRow& r : t.rows)
    out << QString("%1|%2|%3|%4|%5")
               .arg(r.vid, r.opis, value::amount(r.dolzi), value::amount(r.pobaruva), value::amount(r.saldo()));
  return out;
}

QStringList storeRows(const StoreKindTotals& t) {
  QStringList out;
  for (const StoreKindRow& r : t.rows)
    out << QString("%1 %2 %3 %4").arg(r.vidDok).arg(value::amount(r.vlez), value::amount(r.izlez),
                                                       value::amount(r.saldo()));
  return out;
}

QStringList gridRows(QTableView* g) {
  QStringList out;
  for (int r = 0; r < g->model()->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < g->model()->columnCount(); ++c) cells << g->model()->index(r, c).data().toString().trimmed();
    out << cells.join("|");
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- per journal kind

TEST_F(ReconcileTest, AccountTotalsPerJournalKindByPrefixOrWholeAccount) {
  seedJournal();
  struct Case {
    const char* konto;
    QDate od, doo;
    QStringList rows;
    const char *dolzi, *pobaruva;
  };
  const std::vector<Case> cases = {
      // Every account under the prefix, the opening balance too; the kind
      // the list lacks and the lines outside the period drop out.
      {"12", kJan1, kMar31,
       {" PS|pocetna|1,000.00|0.00|1,000.00", "5|izlezni|0.00|40.50|-40.50", "F|fakturi|107.00|30.00|77.00"},
       "1,107.00", "70.50"},
      {"1200", kJan1, kMar31,
       {" PS|pocetna|1,000.00|0.00|1,000.00", "5|izlezni|0.00|40.50|-40.50", "F|fakturi|107.00|0.00|107.00"},
       "1,107.00", "40.50"},
      {"12100", kJan1, kMar31, {"F|fakturi|0.00|30.00|-30.00"}, "0.00", "30.00"},
      // Six characters: that account alone, not the accounts it begins.
      {"120001", kJan1, kMar31, {"F|fakturi|7.00|0.00|7.00"}, "7.00", "0.00"},
      {"120000", kJan1, kMar31, {}, "0.00", "0.00"},
      // Both bounds count.
      {"12", kMar31, kMar31, {"F|fakturi|0.00|30.00|-30.00"}, "0.00", "30.00"},
      {"12", kJan1, kJan1, {" PS|pocetna|1,000.00|0.00|1,000.00"}, "1,000.00", "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.konto);
    ResultOf<KindTotals> t = readKindTotals(db(), KindFilter{c.konto, c.od, c.doo});
    ASSERT_TRUE(t.isOk()) << t.message().toStdString();
    EXPECT_EQ(kindRows(t.value), c.rows);
    EXPECT_EQ(value::amount(t.value.dolzi), c.dolzi);
    EXPECT_EQ(value::amount(t.value.pobaruva), c.pobaruva);
  }
  // The print's selection follows the account's length, a blank at its end.
  EXPECT_EQ(kindFormula("12"),
            "Left({Dnalog.nalKonto}, 2) = {Naslov.Tekst1} and {Dnalog.nalDatum} >= {Naslov.Datum1} and "
            "{Dnalog.nalDatum} <= {Naslov.Datum2} ");
  EXPECT_EQ(kindFormula("12345").left(32), "Left({Dnalog.nalKonto}, 5) = {Na");
  EXPECT_EQ(kindFormula("120001"),
            "{Dnalog.nalKonto} = {Naslov.Tekst1} and {Dnalog.nalDatum} >= {Naslov.Datum1} and "
            "{Dnalog.nalDatum} <= {Naslov.Datum2} ");
  EXPECT_EQ(kindFormula(""), "");
  EXPECT_EQ(kindFormula("1234567"), "");
}

// A kind stored in another letter case is the same kind, as the list of
// kinds compares it: one row, its lines summed over the accounts.
TEST_F(ReconcileTest, AccountTotalsMergeAKindStoredInAnotherCase) {
  seedJournal();
  nal("f", 20, "12000", QDate(2013, 2, 3), 3, 0);
  nal("f", 21, "12100", QDate(2013, 2, 3), 0, 2);
  ResultOf<KindTotals> t = readKindTotals(db(), KindFilter{"12", kJan1, kMar31});
  ASSERT_TRUE(t.isOk()) << t.message().toStdString();
  ASSERT_EQ(t.value.rows.size(), 3u);
  const KindRow& f = t.value.rows[2];
  EXPECT_EQ(f.vid.toUpper(), "F");
  EXPECT_EQ(QString("%1|%2|%3").arg(f.opis, value::amount(f.dolzi), value::amount(f.pobaruva)), "fakturi|110.00|32.00");
  EXPECT_EQ(value::amount(t.value.dolzi), "1,110.00");
}

// The totals come from the sums the database keeps per account, kind and
// day; after every kind of write they are those of the lines themselves.
TEST_F(ReconcileTest, AccountTotalsFollowEveryWriteOfTheJournal) {
  seedJournal();
  const std::vector<KindFilter> filters = {{"1", kJan1, kMar31},   {"12", kJan1, kMar31},
                                           {"1200", QDate(2013, 2, 2), kMar31}, {"120001", kJan1, kMar31},
                                           {"2", kJan1, QDate(2013, 12, 31)}};
  auto expectAsLines = [&](const char* what) {
    for (const KindFilter& f : filters) {
      SCOPED_TRACE(QString("%1, %2").arg(what, f.konto).toStdString());
      QSqlQuery q(db());
      const KindQuery lines = kindTotalsQuery(dx::Dialect::of(db()), f);
      ASSERT_TRUE(run(q, lines.sql, lines.params).isOk());
      KindTotals want;
      while (q.next()) {
        want.rows.push_back({q.value(0).toString(), q.value(1).toString(), Money::fromDb(q.value(2)),
                             Money::fromDb(q.value(3))});
        want.dolzi += want.rows.back().dolzi;
        want.pobaruva += want.rows.back().pobaruva;
      }
      std::sort(want.rows.begin(), want.rows.end(), [](const KindRow& a, const KindRow& b) { return a.vid < b.vid; });
      ResultOf<KindTotals> got = readKindTotals(db(), f);
      ASSERT_TRUE(got.isOk()) << got.message().toStdString();
      EXPECT_EQ(kindRows(got.value), kindRows(want));
      EXPECT_EQ(got.value.dolzi, want.dolzi);
      EXPECT_EQ(got.value.pobaruva, want.pobaruva);
    }
  };
  expectAsLines("added");
  sql("UPDATE dNalog SET nalDolzi = nalDolzi + ? WHERE nalVid = 'F' AND nalBroj = 1", {m(11)});
  sql("UPDATE dNalog SET nalKonto = '12100', nalDatum = ? WHERE nalVid = '5'", {QDate(2013, 3, 1)});
  sql("UPDATE dNalog SET nalVid = ' PS' WHERE nalVid = 'F' AND nalBroj = 3");
  expectAsLines("amounts, accounts, days and kinds changed");
  // Lines without an account or a date are summed nowhere.
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalDolzi, nalPobaruva) "
      "VALUES ('F', 30, 1, NULL, '12000', ?, 0), ('F', 30, 2, ?, NULL, ?, 0)",
      {m(5), QDate(2013, 2, 2), m(6)});
  sql("UPDATE dNalog SET nalKonto = '12000' WHERE nalVid = 'F' AND nalBroj = 30 AND nalStavka = 2");
  sql("DELETE FROM dNalog WHERE nalVid = 'F' AND nalBroj = 2");
  expectAsLines("without an account or date, deleted");
  EXPECT_EQ(dx::scalar(db(), "SELECT COUNT(*) FROM dNalogZbir WHERE nzKonto = '12100' AND nzVid = 'F'").toLongLong(), 0);

  // Two amounts that near the range of money on one day: the day keeps no
  // sums and the totals are those of the lines, also after one goes.
  const QVariant huge = Money::fromDenars(300'000'000'000'000).toDb();
  for (int broj : {40, 41})
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalDolzi, nalPobaruva) "
        "VALUES ('F', ?, 1, ?, '12000', ?, 0)",
        {broj, QDate(2013, 2, 9), huge});
  expectAsLines("near the range");
  ResultOf<KindTotals> near = readKindTotals(db(), KindFilter{"12", kJan1, kMar31});
  EXPECT_EQ(near.value.rows.back().dolzi, Money::fromDenars(600'000'000'000'117));
  sql("DELETE FROM dNalog WHERE nalVid = 'F' AND nalBroj = 41");
  expectAsLines("near the range, one deleted");

  // A company of an earlier build gains the sums filled from its lines.
  sql("DELETE FROM dNalogZbir");
  const QSqlDatabase d = db();
  ASSERT_TRUE(dx::schema::recordVersion(d, dx::schema::versionStamp(dx::schema::DbKind::Company, 27)).isOk());
  ASSERT_TRUE(dx::schema::bringUpToDate(d, dx::schema::DbKind::Company).isOk());
  expectAsLines("filled");
}

TEST_F(ReconcileTest, KindWindowChecksTheAccountShowsAndPrints) {
  seedJournal();
  auto* w = open<FrmPoVidNalog>(FrmPoVidNalog::kName);
  EXPECT_EQ(w->windowTitle(), "Pregled na konto po Vid na Nalog");
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2013");
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  EXPECT_EQ(focused(), "txtKonto");

  // An account that the chart lacks opens the chart on entering the period,
  // and is refused at the show.
  type(w, "txtKonto", "121");
  enter(w, "txtKonto");
  EXPECT_TRUE(findWindow("frmKplan1"));
  EXPECT_EQ(firma().caller(Caller::Kartica), 110);
  closeWindow("frmKplan1");
  settle();
  click(w, "cmdPregled");
  EXPECT_EQ(msgs.texts(), QStringList{"Molam odberete konto !!!"});
  EXPECT_EQ(msgs.shown.back().title, "Pogresno konto");
  msgs.clear();

  type(w, "txtKonto", "12");
  type(w, "txtDatZav", "31-03-2013");
  click(w, "cmdPregled");
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeKonto")), "kupuvaci");
  EXPECT_EQ(gridRows(w->grid()),
            (QStringList{"PS|pocetna|1,000.00|0.00|1,000.00", "5|izlezni|0.00|40.50|-40.50",
                         "F|fakturi|107.00|30.00|77.00"}));
  EXPECT_EQ(text(w, "txtDolzi"), "1,107.00");
  EXPECT_EQ(text(w, "txtPobaruva"), "70.50");
  EXPECT_EQ(text(w, "txtSaldo"), "1,036.50");
  EXPECT_TRUE(enabled(w, "cmdPecati"));

  // The print: the kinds' rows and the totals of the same selection.
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\Dizivevaz\\crPoVidNalog.rpt");
  EXPECT_TRUE(runs[0].selectionFormula.startsWith("Left({Dnalog.nalKonto}, 2) = {Naslov.Tekst1}"));
  QStringList kinds;
  for (const QStringList& r : runs[0].rows()) kinds << r.join("|").remove(' ');
  EXPECT_EQ(kinds, (QStringList{"PS|поцетна|1,000.00|0.00|1,000.00", "5|излезни|0.00|40.50|-40.50",
                                "F|фактури|107.00|30.00|77.00"}));
  dxtest::shoot(w, "reconcile-povidnalog", runs);

  // Entering the account box empties the display; printing stays enabled.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  focusTo(w, "txtDatZav");
  focusTo(w, "txtKonto");
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);
  EXPECT_EQ(text(w, "txtDolzi"), "0");
  EXPECT_TRUE(enabled(w, "cmdPecati"));

  // A period bound that is no date is refused before anything is read.
  type(w, "txtDatPoc", "31-02-2013");
  click(w, "cmdPregled");
  EXPECT_EQ(msgs.texts(), QStringList{"Pogresen poceten datum: 31-02-2013"});
}

// ---------------------------------------------------------------- per document kind

TEST_F(ReconcileTest, StoreTotalsPerDocumentKindInEachMeasure) {
  seedDocuments();
  const StoreKindFilter store1{1, 1, 10, kJan1, kMar31};
  struct Case {
    StoreMeasure m;
    QStringList rows;  // kinds 1, 2, 3 (inputs) and 41 (output)
    const char *vlez, *izlez;
  };
  const std::vector<Case> cases = {
      // A receipt adds its dependent costs, an import its customs too, kind 3 neither.
      {StoreMeasure::Nabavna660,
       {"1 1,050.00 0.00 1,050.00", "2 2,120.00 0.00 2,120.00", "3 40.00 0.00 40.00", "41 0.00 300.00 -300.00"},
       "3,210.00", "300.00"},
      {StoreMeasure::Ddv160,
       {"1 270.00 0.00 270.00", "2 540.00 0.00 540.00", "3 7.20 0.00 7.20", "41 0.00 81.00 -81.00"}, "817.20",
       "81.00"},
      // Inputs add dependent costs, customs and VAT; outputs the VAT alone.
      {StoreMeasure::NabavnaDdv220,
       {"1 1,340.00 0.00 1,340.00", "2 2,660.00 0.00 2,660.00", "3 52.20 0.00 52.20", "41 0.00 381.00 -381.00"},
       "4,052.20", "381.00"},
      // The sale price is split as a price holding VAT, whatever the store.
      {StoreMeasure::BezDdv751,
       {"1 1,271.19 0.00 1,271.19", "2 2,542.37 0.00 2,542.37", "3 0.00 0.00 0.00", "41 0.00 381.36 -381.36"},
       "3,813.56", "381.36"},
      {StoreMeasure::Ddv260,
       {"1 228.81 0.00 228.81", "2 457.63 0.00 457.63", "3 0.00 0.00 0.00", "41 0.00 68.64 -68.64"}, "686.44",
       "68.64"},
      {StoreMeasure::SoDdv120,
       {"1 1,500.00 0.00 1,500.00", "2 3,000.00 0.00 3,000.00", "3 0.00 0.00 0.00", "41 0.00 450.00 -450.00"},
       "4,500.00", "450.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(storeMeasureCaption(c.m));
    ResultOf<StoreKindTotals> t = readStoreKinds(db(), store1, c.m);
    ASSERT_TRUE(t.isOk()) << t.message().toStdString();
    EXPECT_EQ(storeRows(t.value), c.rows);
    EXPECT_EQ(value::amount(t.value.vlez), c.vlez);
    EXPECT_EQ(value::amount(t.value.izlez), c.izlez);
  }
  // The shop: the same split of its prices with VAT.
  ResultOf<StoreKindTotals> shop = readStoreKinds(db(), StoreKindFilter{11, 1, 9999, kJan1, kMar31},
                                                  StoreMeasure::BezDdv751);
  ASSERT_TRUE(shop.isOk());
  EXPECT_EQ(storeRows(shop.value), QStringList{"41 0.00 200.00 -200.00"});
  shop = readStoreKinds(db(), StoreKindFilter{11, 1, 9999, kJan1, kMar31}, StoreMeasure::Ddv260);
  ASSERT_TRUE(shop.isOk());
  EXPECT_EQ(storeRows(shop.value), QStringList{"41 0.00 36.00 -36.00"});
  // One kind in the period: one row, the totals that row.
  ResultOf<StoreKindTotals> one =
      readStoreKinds(db(), StoreKindFilter{1, 10, 10, kMar31, kMar31}, StoreMeasure::Nabavna660);
  ASSERT_TRUE(one.isOk());
  EXPECT_EQ(storeRows(one.value), QStringList{"41 0.00 200.00 -200.00"});
}

TEST_F(ReconcileTest, StoreBoxesThatAreNoNumbersOrDatesAreRefused) {
  struct Case {
    StoreKindBoxes b;
    const char* message;
    const char* focus;
  };
  const std::vector<Case> cases = {
      {{"1a", "01-01-2013", "31-03-2013", "1", "9999"}, "Molam odberete magacin !!!", "txtMagacin"},
      {{"", "01-01-2013", "31-03-2013", "1", "9999"}, "Molam odberete magacin !!!", "txtMagacin"},
      {{"1", "1-13-2013", "31-03-2013", "1", "9999"}, "Pogresen poceten datum: 1-13-2013", "txtDatPoc"},
      {{"1", "01-01-2013", "", "1", "9999"}, "Pogresen kraen datum: ", "txtDatZav"},
      {{"1", "01-01-2013", "31-03-2013", "x", "9999"}, "Grupata mora da bide cel broj !!!", "txtGrupa1"},
      {{"1", "01-01-2013", "31-03-2013", "1", "9.5"}, "Grupata mora da bide cel broj !!!", "txtGrupa2"},
      {{"1", "01-01-2013", "31-03-2013", "20", "10"}, "Grupata od ne smee da bide pogolema od grupata do !!!",
       "txtGrupa1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ResultOf<StoreKindFilter> f = storeKindFilter(c.b);
    ASSERT_FALSE(f.isOk());
    EXPECT_EQ(f.message(), c.message);
    EXPECT_EQ(f.focus(), c.focus);
  }
  EXPECT_TRUE(storeKindFilter({"1", "01-01-2013", "31-03-2013", "10", "10"}).isOk());
}

TEST_F(ReconcileTest, StoreWindowShowsEachMeasureAndPrintsOnce) {
  seedDocuments();
  auto* w = open<FrmPoVidDokument>(FrmPoVidDokument::kName);
  EXPECT_EQ(w->windowTitle(), "Sostojba vo Magacin po Vid na Dokument");
  EXPECT_EQ(text(w, "txtMagacin"), "1");
  EXPECT_EQ(text(w, "txtGrupa2"), "9999");
  EXPECT_TRUE(c<QRadioButton>(w, "opt660")->isChecked());
  EXPECT_FALSE(enabled(w, "cmdPecati"));

  // An unknown store opens the list as the period is entered, and is
  // refused at the show without touching the grid.
  type(w, "txtMagacin", "7");
  enter(w, "txtMagacin");
  EXPECT_TRUE(findWindow("frmDelobj1"));
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 2);
  closeWindow("frmDelobj1");
  settle();
  click(w, "cmdPregled");
  EXPECT_EQ(msgs.texts(), QStringList{"Molam odberete magacin !!!"});
  EXPECT_EQ(msgs.shown.back().title, "Pogresen magacin");
  msgs.clear();

  type(w, "txtMagacin", "1");
  type(w, "txtDatZav", "31-03-2013");
  type(w, "txtGrupa2", "10");
  click(w, "cmdPregled");
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeMagacin")), "Gotovi proizvodi");
  EXPECT_EQ(gridRows(w->grid()), (QStringList{"1|1|Priem|1,050.00|0.00|1,050.00", "2|2|Uvoz|2,120.00|0.00|2,120.00",
                                              "3|3|Povrat|40.00|0.00|40.00", "4|41|Fakturi|0.00|300.00|-300.00"}));
  EXPECT_EQ(text(w, "txtVlez"), "3,210.00");
  EXPECT_EQ(text(w, "txtIzlez"), "300.00");
  EXPECT_EQ(text(w, "txtSaldo"), "2,910.00");

  // Another measure shows at once.
  c<QRadioButton>(w, "opt220")->click();
  settle();
  EXPECT_EQ(text(w, "txtVlez"), "4,052.20");
  EXPECT_EQ(text(w, "txtIzlez"), "381.00");

  // The print of the same lines, in the same measure; then printing waits
  // for the next show.
  for (const char* opt : {"opt220", "opt751", "opt260", "opt660"}) {
    SCOPED_TRACE(opt);
    c<QRadioButton>(w, opt)->click();
    settle();
    ASSERT_TRUE(enabled(w, "cmdPecati"));
    runs.clear();
    click(w, "cmdPecati");
    ASSERT_EQ(runs.size(), 1u) << msgs.texts().join("\n").toStdString();
    EXPECT_EQ(runs[0].templateFile, "j:\\Dizivevaz\\crPoVidDokument.rpt");
    EXPECT_EQ(runs[0].sortFields[0], "+{Dmater.matDatum}");
    // The kinds' amounts as the grid shows them.
    QStringList printed, shown;
    for (const QStringList& r : runs[0].rows()) printed << (r.mid(0, 1) + r.mid(2)).join("|");
    for (const QString& g : gridRows(w->grid())) {
      const QStringList cells = g.split('|');
      shown << (cells.mid(1, 1) + cells.mid(3)).join("|");
    }
    EXPECT_EQ(printed, shown);
    EXPECT_FALSE(enabled(w, "cmdPecati"));
  }
  dxtest::shoot(w, "reconcile-poviddokument", runs);

  // Bad groups are refused with their box.
  type(w, "txtGrupa1", "20");
  click(w, "cmdPregled");
  EXPECT_EQ(msgs.texts(), QStringList{"Grupata od ne smee da bide pogolema od grupata do !!!"});
}
