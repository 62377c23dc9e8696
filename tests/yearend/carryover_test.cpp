// The carry-over of the previous year: which balances are carried and how
// their lines read; the open items formed by account, partner, document and
// unit over a threshold with their dates; the foreign-currency items at a
// rate with their own dates; the stock of a store at its average cost; and
// each run written once into the new year, a second run of the same scope
// refused or replaced, other carry-overs following in the same journal.
#include <QListWidget>
#include <functional>

#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/schema.h"
#include "common/core/paths.h"
#include "finance/cards/core/account_card.h"
#include "finance/ledger/core/gl_balances.h"
#include "finance/openitems/core/open_items.h"
#include "look.h"
#include "finance/yearend/core/carryover.h"
#include "finance/yearend/core/previous_year.h"
#include "finance/yearend/core/statement_workbook.h"
#include "finance/yearend/ui/frmpsbilansi.h"
#include "app/core/maintenance.h"
#include "common/ui/company_lists.h"
#include "finance/yearend/core/statement_export.h"
#include "materials/core/stock_list.h"
#include "yearend_fixture.h"

using namespace dx;
using namespace dx::yearend;
using yearend_test::amt;

namespace {

Money m(const char* t) { return *Money::parse(t); }

// "stavka konto/partner/unit [document] D|P amount [dates] [description]".
QStringList lines(const std::vector<finance::JournalLine>& ls) {
  QStringList out;
  for (const finance::JournalLine& l : ls) {
    const bool credit = !l.pobaruva.isZero() || !l.devPobaruva.isZero();
    QString t = QString("%1 %2/%3/%4 [%5] %6 %7")
                    .arg(l.stavka)
                    .arg(l.konto)
                    .arg(l.partner)
                    .arg(l.patnik)
                    .arg(l.dokument, credit ? "P" : "D", amt(credit ? l.pobaruva : l.dolzi));
    if (!l.devDolzi.isZero() || !l.devPobaruva.isZero())
      t += " dev " + amt(credit ? l.devPobaruva : l.devDolzi) + " " + l.deviza;
    t += " " + l.datIzd.toString("dd-MM-yyyy") + "/" + l.datDos.toString("dd-MM-yyyy") + " [" + l.opis + "]";
    out << t;
  }
  return out;
}

ItemRow item(const QString& konto, qint64 partner, const QString& doc, qint64 unit, const QDate& izd, const QDate& dos,
             const char* dolzi, const char* pobaruva, const QString& ime = "Kupuvac") {
  return ItemRow{konto, partner, doc, unit, izd, dos, m(dolzi), m(pobaruva), ime};
}

}  // namespace

TEST(CarryOverRules, WhichBalancesAreCarried) {
  const BalanceOptions defaults;
  BalanceOptions all;
  all.openItemsApart = false;
  all.withoutGroup99 = false;
  struct Case {
    const char* konto;
    bool byDefault, withAll;
  };
  for (const Case& c : std::vector<Case>{{"40000", false, false}, {"74000", false, false}, {"13000", false, false},
                                         {"2600", false, false},  {"12000", false, true},  {"22100", false, true},
                                         {"99100", false, true},  {"98000", true, true},   {"10000", true, true},
                                         {"12200", true, true},   {"1301", true, true}}) {
    SCOPED_TRACE(c.konto);
    EXPECT_EQ(carriesBalance(c.konto, defaults), c.byDefault);
    EXPECT_EQ(carriesBalance(c.konto, all), c.withAll);
  }
  const QDate d(2013, 1, 1);
  EXPECT_EQ(lines(balanceLines({BalanceRow{"10000", 1, 0, m("1000.50"), m("200.25")},
                                BalanceRow{"10100", 1, 0, m("5"), m("5")},
                                BalanceRow{"22200", 9, 2, m("200.25"), m("1000.5")},
                                BalanceRow{"22200", 8, 0, m("1"), m("0")}},
                               d, 2013, {{9, "Dobavuvac"}}, {{"10000", "Ziro smetka"}}, 46)),
            (QStringList{"46 10000/1/0 [ PS 2013] D 800.25 01-01-2013/01-01-2013 [Ziro smetka]",
                         "47 22200/9/2 [ PS 2013] P 800.25 01-01-2013/01-01-2013 [Dobavuvac]",
                         "48 22200/8/0 [ PS 2013] D 1 01-01-2013/01-01-2013 [ ??? ]"}));
}

TEST(CarryOverRules, OpenItemsByAccountPartnerDocumentAndUnit) {
  const QDate d(2013, 1, 1), a(2012, 3, 1), b(2012, 2, 1), due1(2012, 3, 31), due2(2012, 2, 28);
  const std::vector<ItemRow> rows = {
      item("12000", 5, "F-1", 1, a, due1, "1000", "0"),
      item("12000", 5, "F-1", 1, b, due2, "0", "400"),          // a payment with an earlier issue date
      item("12000", 5, "F-1", 2, a, due1, "100", "0"),          // another unit: exactly the threshold
      item("12000", 5, "F-2", 1, a, due1, "0", "100.01"),
      item("12000", 6, "", 0, a, due1, "40", "0"),              // under the threshold
      item("12000", 6, QString(22, 'X') + "a", 0, a, due1, "300", "0"),
      item("12000", 6, QString(22, 'X') + "b", 0, b, due2, "200", "0"),
  };
  OpenItemOptions o;
  o.threshold = m("100");
  EXPECT_EQ(lines(openItemLines(rows, o, d, 1)),
            (QStringList{"1 12000/5/1 [F-1] D 600 01-02-2012/28-02-2012 [Kupuvac]",
                         "2 12000/5/1 [F-2] P 100.01 01-03-2012/31-03-2012 [Kupuvac]",
                         "3 12000/6/0 [" + QString(20, 'X') + "] D 500 01-02-2012/28-02-2012 [Kupuvac]"}));
  // Without the units the item of F-1 takes both units, written with unit 0.
  o.perUnit = false;
  EXPECT_EQ(lines(openItemLines(rows, o, d, 18)).first(),
            "18 12000/5/0 [F-1] D 700 01-02-2012/28-02-2012 [Kupuvac]");
}

TEST(CarryOverRules, ForeignItemsAtTheRateWithTheirOwnDates) {
  const QDate d(2013, 1, 1), izd(2012, 4, 1), dos(2012, 5, 1), pay(2012, 6, 1);
  ForeignOptions o;
  o.kurs = 61.174;
  const std::vector<ItemRow> rows = {
      item("12100", 5, "I-1", 0, pay, pay, "0", "100"),  // the payment first; the debit row gives the dates
      item("12100", 5, "I-1", 0, izd, dos, "500", "0"),
      item("12100", 6, "I-2", 0, pay, pay, "0", "50"),   // no debit row of its own: no dates of another item
      item("22100", 7, "U-1", 0, izd, dos, "0", "1234.56"),
      item("15000", 8, "A", 0, izd, dos, "10", "10"),    // nought: no line
  };
  EXPECT_EQ(lines(foreignLines(rows, o, d, {{5, "Kupuvac"}, {7, "Dobavuvac"}}, 51)),
            (QStringList{"51 12100/5/0 [I-1] D 24,470 dev 400 EUR 01-04-2012/01-05-2012 [Kupuvac]",
                         "52 12100/6/0 [I-2] P 3,059 dev 50 EUR / [nepoznat del.partner]",
                         "53 22100/7/0 [U-1] P 75,523 dev 1,234.56 EUR 01-04-2012/01-05-2012 [Dobavuvac]"}));
  // Halves of a denar go to the even one.
  o.kurs = 61;
  EXPECT_EQ(foreignLines({item("12100", 5, "x", 0, izd, dos, "0.5", "0")}, o, d, {}, 1).front().dolzi, m("30"));
  o.kurs = 21;
  EXPECT_EQ(foreignLines({item("12100", 5, "x", 0, izd, dos, "1.5", "0")}, o, d, {}, 1).front().dolzi, m("32"));
}

TEST(CarryOverRules, TheStockOfAStoreAtItsAverageCost) {
  const std::vector<StockArticle> a = openingStock({
      StockRow{"A1", 1, 10, m("5"), m("1"), m("0")},
      StockRow{"A1", 41, 4, m("6"), m("0"), m("0")},
      StockRow{"B2", 2, 2, m("10"), m("1"), m("2")},
      StockRow{"C3", 3, 5, m("4"), m("9"), m("0")},
      StockRow{"C3", 45, 5, m("4"), m("0"), m("0")},  // nought: a position without a line
      StockRow{"D4", 5, 1, m("3"), m("9"), m("0")},
      StockRow{"D4", 50, 3, m("3"), m("0"), m("0")},
  });
  QStringList shown;
  for (const StockArticle& s : a) shown << QString("%1 [%2] %3 %4").arg(s.position).arg(s.code).arg(s.stock).arg(amt(s.unitCost));
  EXPECT_EQ(shown, (QStringList{"1 [A1] 6 6", "2 [B2] 2 13", "3 [C3] 0 0", "4 [D4] -2 3"}));
}

namespace {

class CarryOverTest : public yearend_test::YearEndTest {
 protected:
  void SetUp() override {
    YearEndTest::SetUp();
    sql("INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES (' PS', ' Po~etna sostojba')");
    for (const char* k : {"10000", "12000", "12100", "22100"})
      sql("INSERT INTO dKplan (kplKonto, kplNaziv, kplOpis) VALUES (?, ?, ?)", {k, QString("Konto %1").arg(k), k});
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Kupuvac AD')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (2, 'Prodavnica')");
    previous_ = makeCompany(2012, "proba");
    ASSERT_TRUE(openDatabase("lani", previous_).ok);
    {
    const QSqlDatabase lani = QSqlDatabase::database("lani", false);
    exec(lani, "INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Kupuvac')");
    journalLine("1", 1, 1, QDate(2012, 1, 1), "10000", 1, 0, "5000", "0", lani);
    journalLine("1", 1, 2, QDate(2012, 12, 31), "10500", 1, 2, "300", "0", lani);  // the chart of 2013 lacks it
    journalLine("1", 1, 3, QDate(2013, 1, 1), "10000", 1, 0, "777", "0", lani);    // after the period
    journalLine("1", 1, 4, QDate(2012, 3, 1), "12000", 5, 2, "1200", "0", lani, "F-1", QDate(2012, 3, 1),
                QDate(2012, 3, 31));
    journalLine("1", 1, 5, QDate(2012, 4, 1), "12000", 5, 2, "0", "200", lani, "F-1", QDate(2012, 4, 1),
                QDate(2012, 4, 1));
    journalLine("1", 1, 6, QDate(2012, 4, 1), "40000", 1, 0, "999", "0", lani);
    }
    closeDatabase("lani");
  }
  static QStringList journal(const QString& vid = kEarlierOpeningKind, qint64 broj = 1) {
    QSqlQuery q = exec(bazaFirma(),
                       "SELECT nalStavka, nalKonto, nalPartner, nalPatnik, nalDokument, nalDolzi, nalPobaruva, nalOpis "
                       "FROM dNalog WHERE nalVid = ? AND nalBroj = ? ORDER BY nalStavka",
                       {vid, broj});
    QStringList out;
    while (q.next())
      out << QString("%1 %2/%3/%4 [%5] %6 %7 [%8]")
                 .arg(q.value(0).toInt())
                 .arg(q.value(1).toString())
                 .arg(q.value(2).toInt())
                 .arg(q.value(3).toInt())
                 .arg(q.value(4).toString(), amt(Money::fromDb(q.value(5))), amt(Money::fromDb(q.value(6))),
                      q.value(7).toString());
    return out;
  }
  CarryRun runFrom() const {
    CarryRun r;
    r.source = previous_;
    r.datum = QDate(2013, 1, 1);
    return r;
  }
  QString previous_;
};

}  // namespace

TEST_F(CarryOverTest, BalancesThenOpenItemsIntoOneJournalEachOnce) {
  BalanceOptions o;
  o.od = QDate(2012, 1, 1);
  o.doo = QDate(2012, 12, 31);
  CarryRun run = runFrom();
  EXPECT_FALSE(carryBalances(bazaFirma(), rights(1), run, o).isOk());
  ResultOf<CarryOutcome> r = carryBalances(bazaFirma(), rights(2), run, o);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(r.value.lines, 2);
  EXPECT_EQ(r.value.accountsAdded, 1);
  EXPECT_EQ(journal(), (QStringList{"1 10000/1/0 [ PS 2013] 5,000 0 [Konto 10000]", "2 10500/1/2 [ PS 2013] 300 0 [ ??? ]"}));
  EXPECT_EQ(column("SELECT kplNaziv FROM dKplan WHERE kplKonto = '10500'"), QStringList{" ??? "});

  // A second run over the same balances finds them carried as they stand:
  // it asks nothing, writes nothing and says why.
  r = carryBalances(bazaFirma(), rights(2), run, o);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(r.value.unchanged, 2);
  EXPECT_EQ(r.value.lines, 0);
  EXPECT_EQ(r.value.replaced, 0);
  EXPECT_EQ(carryClosing(r.value), QString("Nitu edna stavka ne e prenesena.\n") +
                                       QString::fromLatin1(kNoteAlreadyCarried).arg("PS").arg(1).arg(2));
  EXPECT_EQ(lastClosing(BulkRun::CarryOver).outcome, ClosingOutcome::Nothing);
  EXPECT_EQ(journal().size(), 2);

  // A line changed since: a second run is refused, or replaces the first
  // after the question.
  sql("UPDATE dNalog SET nalDolzi = ? WHERE nalStavka = 2", {Money::fromDenars(299).toDb()});
  r = carryBalances(bazaFirma(), rights(2), run, o);
  EXPECT_TRUE(r.refusedBecause(CarryRefusal::AlreadyCarried));
  EXPECT_EQ(r.value.replaced, 2);  // what the question names
  EXPECT_EQ(journal().size(), 2);
  // Another station deletes a line of it before the answer: the replace of
  // the two lines named is refused and nothing changes.
  sql("DELETE FROM dNalog WHERE nalStavka = 2");
  run.repeat = Repeat::Replace;
  run.replacing = 2;
  r = carryBalances(bazaFirma(), rights(2), run, o);
  EXPECT_TRUE(r.refusedBecause(doc::DocRefusal::DocumentChanged));
  EXPECT_EQ(r.message(), doc::kMsgDocumentChanged);
  EXPECT_EQ(journal().size(), 1);
  run.replacing = 1;
  r = carryBalances(bazaFirma(), rights(2), run, o);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value.replaced, 1);
  EXPECT_EQ(journal().size(), 2);
  // One line of the two changed: both are written again, the one whose
  // values change is the one counted as replaced.
  sql("UPDATE dNalog SET nalOpis = 'Kasa' WHERE nalStavka = 1");
  run.replacing = 2;
  r = carryBalances(bazaFirma(), rights(2), run, o);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value.replaced, 2);
  EXPECT_EQ(r.value.kept, 1);
  EXPECT_EQ(carryClosing(r.value),
            QString("%1\n%2").arg(kMsgCarried, QString::fromLatin1(kNoteReplacedLines).arg(1)));
  EXPECT_EQ(journal(), (QStringList{"1 10000/1/0 [ PS 2013] 5,000 0 [Konto 10000]", "2 10500/1/2 [ PS 2013] 300 0 [ ??? ]"}));

  // The open items of 120 follow in the same journal, ten numbers on.
  OpenItemOptions i;
  i.konto = "12000";
  i.od = QDate(2000, 1, 1);
  i.doo = QDate(2012, 12, 31);
  run.repeat = Repeat::Refuse;
  r = carryOpenItems(bazaFirma(), rights(2), run, i);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(journal().last(), "13 12000/5/2 [F-1] 1,000 0 [Kupuvac]");
  // Run again, it finds its line as it would write it, after the balances'.
  r = carryOpenItems(bazaFirma(), rights(2), run, i);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value.unchanged, 1);
  sql("UPDATE dNalog SET nalDatDos = '2013-02-01' WHERE nalStavka = 13");
  EXPECT_TRUE(carryOpenItems(bazaFirma(), rights(2), run, i).refusedBecause(CarryRefusal::AlreadyCarried));
  EXPECT_EQ(journal().size(), 3);

  // The new year without the previous year's partners: refused, and the
  // refusal says where the code lists are taken over.
  sql("DELETE FROM dDobkup WHERE dobKluc = 5");
  run.broj = 3;
  r = carryOpenItems(bazaFirma(), rights(2), run, i);
  EXPECT_TRUE(r.refusedBecause(CodeRefusal::Missing));
  EXPECT_TRUE(r.message().endsWith(kMsgCopyCodeListsFirst)) << r.message().toStdString();
  EXPECT_EQ(journal(kEarlierOpeningKind, 3).size(), 0);
  run.broj = 1;

  // A kind the list lacks; a locked month.
  run.vid = "PX";
  EXPECT_TRUE(carryBalances(bazaFirma(), rights(2), run, o).isRefused());
  run.vid = kEarlierOpeningKind;
  run.broj = 2;
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 1)");
  EXPECT_TRUE(carryBalances(bazaFirma(), rights(2), run, o).isRefused());
  EXPECT_EQ(journal(kEarlierOpeningKind, 2).size(), 0);
}

// A carry-over run again over the rows it carried writes nothing wherever
// its lines stand: the open items of 12000, then of 22000, then of 12000
// again into one opening journal; the third run, and the balances' run again
// after them, find their lines as they would write them, though other lines
// follow them.
TEST_F(CarryOverTest, ARunAgainAfterAnotherInTheSameJournalAsksAndWritesNothing) {
  sql("INSERT INTO dKplan (kplKonto, kplNaziv, kplOpis) VALUES ('22000', 'Konto 22000', '22000')");
  ASSERT_TRUE(openDatabase("lani", previous_).ok);
  journalLine("1", 1, 7, QDate(2012, 5, 1), "22000", 5, 2, "0", "700", QSqlDatabase::database("lani", false), "D-7",
              QDate(2012, 5, 1), QDate(2012, 5, 31));
  closeDatabase("lani");
  BalanceOptions b;
  b.od = QDate(2012, 1, 1);
  b.doo = QDate(2012, 12, 31);
  OpenItemOptions i;
  i.od = QDate(2000, 1, 1);
  i.doo = QDate(2012, 12, 31);
  CarryRun run = runFrom();
  auto items = [&](const char* konto) {
    i.konto = konto;
    return carryOpenItems(bazaFirma(), rights(2), run, i);
  };
  ResultOf<CarryOutcome> r = carryBalances(bazaFirma(), rights(2), run, b);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  r = items("12000");
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  r = items("22000");
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  const QStringList carried = journal();
  EXPECT_EQ(carried.mid(2),
            (QStringList{"13 12000/5/2 [F-1] 1,000 0 [Kupuvac]", "24 22000/5/2 [D-7] 0 700 [Kupuvac]"}));

  struct Again {
    const char* name;
    std::function<ResultOf<CarryOutcome>()> run;
    int lines;
  };
  for (const Again& a : {Again{"12000", [&] { return items("12000"); }, 1},
                         Again{"22000", [&] { return items("22000"); }, 1},
                         Again{"balances", [&] { return carryBalances(bazaFirma(), rights(2), run, b); }, 2}}) {
    SCOPED_TRACE(a.name);
    const ResultOf<CarryOutcome> again = a.run();
    ASSERT_TRUE(again.isOk()) << again.message().toStdString();
    EXPECT_EQ(again.value.unchanged, a.lines);
    EXPECT_EQ(again.value.lines, 0);
    EXPECT_EQ(again.value.replaced, 0);
    EXPECT_EQ(carryClosing(again.value), QString("Nitu edna stavka ne e prenesena.\n") +
                                             QString::fromLatin1(kNoteAlreadyCarried).arg("PS").arg(1).arg(a.lines));
    EXPECT_EQ(journal(), carried);
  }

  // A line of 12000 changed since: the run again asks before it replaces.
  sql("UPDATE dNalog SET nalOpis = 'Drug' WHERE nalStavka = 13");
  EXPECT_TRUE(items("12000").refusedBecause(CarryRefusal::AlreadyCarried));
}

TEST_F(CarryOverTest, ForeignItemsAndAStoresStockEachOnce) {
  ASSERT_TRUE(openDatabase("lani", previous_).ok);
  {
  const QSqlDatabase lani = QSqlDatabase::database("lani", false);
  exec(lani, "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalDokument, nalDeviza, "
             "nalDevDolzi, nalDevPobaruva, nalDatIzd, nalDatDos) VALUES ('1', 2, 1, '2012-05-05', '12100', 5, 'I-1', "
             "'EUR', ?, 0, '2012-05-05', '2012-06-05')",
       {m("100").toDb()});
  exec(lani, "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalDokument, nalDeviza, "
             "nalDevDolzi, nalDevPobaruva) VALUES ('1', 2, 2, '2012-05-05', '12100', 5, 'I-2', 'USD', ?, 0)",
       {m("70").toDb()});
  int stavka = 0;
  for (const auto& [art, vid, kol, cena, zav] : std::vector<std::tuple<QString, int, double, const char*, const char*>>{
           {"A1", 1, 10, "5", "1"}, {"A1", 41, 4, "6", "0"}, {"B2", 1, 1, "9", "0"}, {"B2", 41, 3, "9", "0"}})
    exec(lani, "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matGrupa, matArtikal, "
               "matKolicina, matFaktCena, matZavTros, matRabatIzn) VALUES (1, ?, '00001/12', ?, '2012-07-01', 1, ?, ?, ?, ?, 0)",
         {vid, ++stavka, art, kol, m(cena).toDb(), m(zav).toDb()});
  }
  closeDatabase("lani");

  ForeignOptions f;
  f.konto = "121";
  f.od = QDate(2012, 1, 1);
  f.doo = QDate(2012, 12, 31);
  f.kurs = 61.5;
  ResultOf<CarryOutcome> r = carryForeignItems(bazaFirma(), rights(2), runFrom(), f);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(journal(), QStringList{"1 12100/5/0 [I-1] 6,150 0 [Kupuvac AD]"});
  // Again over the same items: its line is there as it would write it.
  r = carryForeignItems(bazaFirma(), rights(2), runFrom(), f);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value.unchanged, 1);
  f.kurs = 61.6;
  EXPECT_TRUE(carryForeignItems(bazaFirma(), rights(2), runFrom(), f).refusedBecause(CarryRefusal::AlreadyCarried));
  EXPECT_EQ(journal(), QStringList{"1 12100/5/0 [I-1] 6,150 0 [Kupuvac AD]"});

  sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin')");
  sql("INSERT INTO dArtikal (artKluc, artEdm, artGrupa, artTarifa, artProdCena1, artParcinja) VALUES ('A1', 'kom', 3, 2, ?, 3)",
      {m("8").toDb()});
  StockOptions s;
  s.od = QDate(2012, 1, 1);
  s.doo = QDate(2013, 1, 1);
  r = carryStock(bazaFirma(), rights(2), previous_, s, 2013);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(r.value.lines, 1);
  s.negative = true;
  r = carryStock(bazaFirma(), rights(2), previous_, s, 2013);
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.lines, 1);
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT matVidDok, matStavka, matArtikal, matKolicina, matFaktCena, matTarifa, matProcent, matPaketi, "
                     "matOrgDokum FROM dMater WHERE matBrojDok = '00000/PS' ORDER BY matVidDok");
  QStringList rows;
  while (q.next())
    rows << QString("%1/%2 [%3] %4 %5 %6 %7 %8 %9")
                .arg(q.value(0).toInt())
                .arg(q.value(1).toInt())
                .arg(q.value(2).toString())
                .arg(q.value(3).toDouble())
                .arg(amt(Money::fromDb(q.value(4))))
                .arg(q.value(5).toInt())
                .arg(q.value(6).toInt())
                .arg(q.value(7).isNull() ? QString("-") : QString::number(q.value(7).toDouble()), q.value(8).toString());
  EXPECT_EQ(rows, (QStringList{"1/1 [A1] 6 6 2 5 2 Popis", "48/2 [B2] 2 9 1 18 - Popis"}));
  // Again over the same stock: its row is there as it would write it,
  // nothing is asked or written, and the closing says why.
  r = carryStock(bazaFirma(), rights(2), previous_, s, 2013);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value.unchanged, 1);
  EXPECT_EQ(r.value.lines, 0);
  EXPECT_EQ(carryClosing(r.value), QString("Nitu edna stavka ne e prenesena.\n") +
                                       QString::fromLatin1(kNoteStockAlreadyCarried).arg(1).arg(kStockDocument).arg(1));
  // Its quantity changed since: asked, then replaced, the row counted.
  sql("UPDATE dMater SET matKolicina = 3 WHERE matBrojDok = '00000/PS' AND matVidDok = 48");
  EXPECT_TRUE(carryStock(bazaFirma(), rights(2), previous_, s, 2013).refusedBecause(CarryRefusal::AlreadyCarried));
  r = carryStock(bazaFirma(), rights(2), previous_, s, 2013, Repeat::Replace);
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(carryClosing(r.value), QString("%1\n%2").arg(kMsgCarried, QString::fromLatin1(kNoteReplacedLines).arg(1)));
  EXPECT_EQ(column("SELECT matKolicina FROM dMater WHERE matBrojDok = '00000/PS' AND matVidDok = 48"),
            QStringList{"2"});
  EXPECT_EQ(column("SELECT matStavka FROM dMater WHERE matBrojDok = '00000/PS'").size(), 2);
}

// The opening kind is the one the company's kinds list holds: "PS" in a
// company made from the template, " PS" in an earlier build's.  The window
// proposes it, an emptied box and a run that names none go under it, and
// every carry-over (balances, open items, foreign items, stock) writes it;
// the other is a kind the list lacks.
TEST_F(CarryOverTest, EveryCarryOverGoesUnderTheOpeningKindTheListHolds) {
  ASSERT_TRUE(openDatabase("lani", previous_).ok);
  {
  const QSqlDatabase lani = QSqlDatabase::database("lani", false);
  exec(lani, "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalDokument, nalDeviza, "
             "nalDevDolzi, nalDevPobaruva, nalDatIzd, nalDatDos) VALUES ('1', 2, 1, '2012-05-05', '12100', 5, 'I-1', "
             "'EUR', ?, 0, '2012-05-05', '2012-06-05')",
       {m("100").toDb()});
  exec(lani, "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matGrupa, matArtikal, "
             "matKolicina, matFaktCena, matZavTros, matRabatIzn) VALUES (1, 1, '00001/12', 1, '2012-07-01', 1, 'A1', 4, ?, 0, 0)",
       {m("5").toDb()});
  }
  closeDatabase("lani");
  sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin')");
  const QDate od(2012, 1, 1), doo(2012, 12, 31);
  for (const char* kind : {"PS", " PS"}) {
    const QString other = QString(kind) == "PS" ? " PS" : "PS";
    SCOPED_TRACE(kind);
    sql("DELETE FROM dNalog");
    sql("DELETE FROM dMater");
    sql("DELETE FROM dVidNal");
    sql("INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES (?, 'Po~etna sostojba')", {kind});
    ASSERT_EQ(openingKind(bazaFirma()).value, kind);

    ResultOf<CarryOutcome> r = carryBalances(bazaFirma(), rights(2), runFrom(), BalanceOptions{od, doo});
    ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    CarryRun items = runFrom();
    items.broj = 2;
    r = carryOpenItems(bazaFirma(), rights(2), items, OpenItemOptions{"120", Money(), od, doo});
    ASSERT_TRUE(r.isOk()) << r.message().toStdString();
    CarryRun foreign = runFrom();
    foreign.vid = QString(kind) + "  ";  // as the box shows it, padded
    foreign.broj = 3;
    ForeignOptions f;
    f.konto = "121";
    f.od = od;
    f.doo = doo;
    f.kurs = 61.5;
    r = carryForeignItems(bazaFirma(), rights(2), foreign, f);
    ASSERT_TRUE(r.isOk()) << r.message().toStdString();
    r = carryStock(bazaFirma(), rights(2), previous_, StockOptions{1, od, QDate(2013, 1, 1)}, 2013);
    ASSERT_TRUE(r.isOk()) << r.message().toStdString();
    EXPECT_EQ(column("SELECT DISTINCT nalVid || '|' || nalBroj FROM dNalog ORDER BY 1"),
              (QStringList{QString(kind) + "|1", QString(kind) + "|2", QString(kind) + "|3"}));
    EXPECT_EQ(column("SELECT DISTINCT matVidNalog || '|' FROM dMater"), QStringList{QString(kind) + "|"});

    // The other kind is not in the list.
    CarryRun wrong = runFrom();
    wrong.vid = other;
    wrong.broj = 4;
    r = carryBalances(bazaFirma(), rights(2), wrong, BalanceOptions{od, doo});
    EXPECT_TRUE(r.refusedBecause(CodeRefusal::Missing));
    EXPECT_EQ(r.message(), QString::fromLatin1(codelists::kJournalKinds.missing).arg(other));

    // The window proposes the kind, and an emptied box is it.
    for (const char* name : {"frmPSfinan", "frmPSios", "frmPSdevIOS"}) {
      SCOPED_TRACE(name);
      auto* w = show<QWidget>(name);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(txt(w, "txtVidNalog")->text(), kind);
      dx::closeWindow(w);
    }
    auto* w = show<QWidget>("frmPSfinan");
    ASSERT_NE(w, nullptr);
    auto* files = w->findChild<QListWidget*>("filDatoteki");
    ASSERT_EQ(files->count(), 1);
    files->setCurrentRow(0);
    emit files->itemClicked(files->item(0));
    txt(w, "txtVidNalog")->clear();
    msgs.clear();
    click(w, "cmdPrevzemi");
    EXPECT_EQ(txt(w, "txtVidNalog")->text(), QString(kind) + "  ");
    EXPECT_EQ(msgs.texts(), QStringList{QString("Nitu edna stavka ne e prenesena.\n") +
                                        QString(kNoteAlreadyCarried).arg("PS").arg(1).arg(2)});
    dx::closeWindow(w);
  }
}

namespace {

// The new year's reports of what was carried: the trial balance of the
// year, the card of 12000, its open items and the stock list of store 1.
QStringList newYearsReports() {
  QStringList out;
  ledger::BalanceFilter b;
  b.od = QDate(2013, 1, 1);
  b.doo = QDate(2013, 12, 31);
  const ResultOf<ledger::Balances> balances = ledger::readBalances(bazaFirma(), b);
  EXPECT_TRUE(balances.isOk());
  for (const ledger::BalanceRow& r : balances.value.rows)
    out << QString("bruto %1 %2 %3").arg(r.konto, amt(r.dolzi), amt(r.pobaruva));
  cards::CardFilter c;
  c.konto = "12000";
  c.od = QDate(2013, 1, 1);
  c.doo = QDate(2013, 12, 31);
  c.poDokument = false;
  const ResultOf<cards::Card> card = cards::readCard(bazaFirma(), c);
  EXPECT_TRUE(card.isOk());
  out << QString("kartica %1 stavki saldo %2").arg(card.value.lines.size()).arg(amt(card.value.saldo()));
  openitems::Selection s;
  s.konto = "12000";
  s.od = QDate(2013, 1, 1);
  s.doo = QDate(2013, 12, 31);
  std::vector<openitems::Item> items;
  EXPECT_TRUE(openitems::formOpenItems(bazaFirma(), bazaNaslov(), s, openitems::Rules::statement(false, false), &items)
                  .isOk());
  for (const openitems::Item& i : items)
    out << QString("ios %1 [%2] %3 %4").arg(i.partner).arg(i.brojDok.trimmed(), amt(i.dolzi), amt(i.pobaruva));
  materials::StockListFilter f;
  f.magacin = 1;
  f.od = QDate(2013, 1, 1);
  f.doo = QDate(2013, 12, 31);
  const ResultOf<materials::StockList> stock =
      materials::readStockList(bazaFirma(), materials::StockListDef::lager(), f);
  EXPECT_TRUE(stock.isOk());
  for (const materials::StockListLine& l : stock.value.lines)
    out << QString("lager [%1] %2 %3").arg(l.kluc).arg(l.saldo()).arg(amt(l.vrednost));
  return out;
}

}  // namespace

// Each carry-over, then the new year's reports; then the same rows as an
// earlier build wrote them, with trailing blanks (accounts of six, documents
// of twenty, articles of fifteen characters), in a file it left at an
// earlier version, which its next opening brings up to date.
TEST_F(CarryOverTest, TheNewYearsReportsShowWhatEachCarryOverWrote) {
  ASSERT_TRUE(openDatabase("lani", previous_).ok);
  exec(QSqlDatabase::database("lani", false),
       "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matGrupa, matArtikal, matKolicina, "
       "matFaktCena, matZavTros, matRabatIzn) VALUES (1, 1, '00001/12', 1, '2012-07-01', 1, '101', 10, ?, 0, 0)",
       {m("5000").toDb()});
  closeDatabase("lani");
  sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin')");
  sql("INSERT INTO dArtikal (artKluc, artOpis, artEdm, artGrupa, artTarifa) VALUES ('101', 'Stol', 'kom', 1, 1)");

  CarryRun run = runFrom();
  BalanceOptions b;
  b.od = QDate(2012, 1, 1);
  b.doo = QDate(2012, 12, 31);
  ASSERT_TRUE(carryBalances(bazaFirma(), rights(2), run, b).isOk());
  OpenItemOptions i;
  i.konto = "12000";
  i.od = QDate(2000, 1, 1);
  i.doo = QDate(2012, 12, 31);
  ASSERT_TRUE(carryOpenItems(bazaFirma(), rights(2), run, i).isOk());
  StockOptions st;
  st.od = QDate(2012, 1, 1);
  st.doo = QDate(2012, 12, 31);
  ASSERT_TRUE(carryStock(bazaFirma(), rights(2), previous_, st, 2013).isOk());
  // The new year's payment of the carried invoice.
  journalLine("2", 1, 1, QDate(2013, 2, 1), "12000", 5, 2, "0", "400", bazaFirma(), "F-1");

  const QStringList expected{"bruto 10000 5,000 0",
                             "bruto 10500 300 0",
                             "bruto 12000 1,000 400",
                             "kartica 2 stavki saldo 600",
                             "ios 5 [F-1] 1,000 400",
                             "lager [101] 10 50,000"};
  EXPECT_EQ(newYearsReports(), expected);

  // The same rows padded, in a file of the version before this one.
  sql("UPDATE dNalog SET nalKonto = ?, nalDokument = ? WHERE nalVid = ? AND nalKonto = '12000'",
      {"12000 ", QString("F-1").leftJustified(20), QString::fromLatin1(kEarlierOpeningKind)});
  sql("UPDATE dMater SET matArtikal = ? WHERE matBrojDok = ?", {QString("101").leftJustified(15),
                                                                 QString::fromLatin1(kStockDocument)});
  ASSERT_EQ(column("SELECT nalKonto FROM dNalog WHERE nalVid = ' PS' AND nalPartner = 5"), QStringList{"12000 "});
  const int program = schema::programVersion(schema::DbKind::Company);
  ASSERT_TRUE(schema::recordVersion(bazaFirma(), schema::versionStamp(schema::DbKind::Company, program - 1)).isOk());
  ASSERT_TRUE(schema::bringUpToDate(bazaFirma(), schema::DbKind::Company).isOk());
  EXPECT_EQ(newYearsReports(), expected);
  EXPECT_EQ(column("SELECT nalKonto || '|' || nalDokument || '|' FROM dNalog WHERE nalVid = ' PS' AND nalPartner = 5"),
            QStringList{"12000|F-1|"});
  EXPECT_EQ(column("SELECT matArtikal || '|' FROM dMater"), QStringList{"101|"});
}

TEST_F(CarryOverTest, TheCarryOverWindowsRunOnceAskBeforeReplacingAndPrint) {
  auto* w = show<QWidget>("frmPSfinan");
  ASSERT_NE(w, nullptr);
  // The company as the user knows it: its file's path, on the server its
  // database's name; no path of a file that is not there.
  EXPECT_EQ(w->windowTitle(),
            "Prevzemanje pocetna sostojba - Dizivevaz vo: " + dxtest::shownCompany(firma().PatekaFirma));
  if (dxtest::onServer()) EXPECT_FALSE(w->windowTitle().contains('/'));
  EXPECT_EQ(txt(w, "txtDatPoc")->text(), "01-01-2012");
  EXPECT_EQ(txt(w, "txtVidNalog")->text(), kEarlierOpeningKind);
  msgs.clear();
  click(w, "cmdPrevzemi");
  EXPECT_EQ(msgs.texts(), (QStringList{kMsgChooseSource, kMsgNotCarried}));

  auto* files = w->findChild<QListWidget*>("filDatoteki");
  ASSERT_EQ(files->count(), 1);
  files->setCurrentRow(0);
  emit files->itemClicked(files->item(0));
  EXPECT_EQ(txt(w, "txtFirma")->text(), dxtest::shownCompany(previous_));
  msgs.clear();
  click(w, "cmdPrevzemi");
  // Carried from the company picked, and the account the new chart lacked named as added.
  EXPECT_EQ(msgs.texts(), QStringList{QString(kMsgCarried) + "\n" + QString(kNoteAccountsAdded).arg(1)});
  EXPECT_EQ(msgs.shown.back().title, kTitleCarryJournal);
  EXPECT_EQ(journal().size(), 2);

  // Again over the same balances: nothing asked, nothing written, and why.
  const QString alreadyCarried =
      QString("Nitu edna stavka ne e prenesena.\n") + QString(kNoteAlreadyCarried).arg("PS").arg(1).arg(2);
  msgs.clear();
  click(w, "cmdPrevzemi");
  EXPECT_EQ(msgs.texts(), QStringList{alreadyCarried});
  // A line changed since: asked; No keeps it, Yes replaces it, the line
  // that changes counted.
  sql("UPDATE dNalog SET nalOpis = 'Kasa' WHERE nalStavka = 1");
  msgs.clear();
  msgs.answers = {MsgAnswer::No};
  click(w, "cmdPrevzemi");
  EXPECT_EQ(msgs.texts(), (QStringList{QString(kMsgAlreadyCarried).arg("PS").arg(1).arg(2), kMsgNotCarried}));
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdPrevzemi");
  EXPECT_EQ(msgs.lastText(), QString(kMsgCarried) + "\n" + QString(kNoteReplacedLines).arg(1));
  EXPECT_EQ(journal().size(), 2);

  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  dxtest::shoot(w, "yearend_carry_balances", runs);

  // An emptied kind box shows " PS  " and carries into the opening journal
  // " PS" itself, as every kind is stored: the earlier carry-over is found
  // (as it stands, so nothing is asked), and the journal's print finds its
  // lines.
  txt(w, "txtVidNalog")->clear();
  msgs.clear();
  click(w, "cmdPrevzemi");
  EXPECT_EQ(txt(w, "txtVidNalog")->text(), QString(kEarlierOpeningKind) + "  ");
  EXPECT_EQ(msgs.texts(), QStringList{alreadyCarried});
  EXPECT_EQ(column("SELECT COUNT(*) FROM dNalog WHERE nalVid <> RTRIM(nalVid)"), QStringList{"0"});
  runs.clear();
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 2u);

  for (const char* name : {"frmPSios", "frmPSdevIOS", "frmPSmaterijalno"}) {
    SCOPED_TRACE(name);
    QWidget* other = show<QWidget>(name);
    ASSERT_NE(other, nullptr);
    dxtest::shoot(other, QString("yearend_carry_") + name);
  }
}

// After a backup (K/Backup with a backup set that holds K/2012 and K/2013)
// and with the statement workbooks (K/Bilansi, a company's copies under it),
// every carry-over window and the statement window list the years alone; a
// backup set's copy of a year lists no company.
TEST_F(CarryOverTest, TheYearListsOfferTheYearsAloneAfterABackupAndAWorkbook) {
  QString set, error;
  ASSERT_TRUE(app::backupAllDatabases(&set, &error)) << error.toStdString();
  ASSERT_TRUE(QDir(set + "/K/2012").exists());
  ASSERT_TRUE(ensureStatementWorkbook().isOk());
  ASSERT_TRUE(QDir().mkpath(QDir(kFolder()).filePath(kWorkbookFolder) + "/proba"));

  const std::pair<const char*, const char*> windows[] = {{"frmPSfinan", "Dir1"},
                                                         {"frmPSios", "Dir1"},
                                                         {"frmPSdevIOS", "Dir1"},
                                                         {"frmPSmaterijalno", "Dir1"},
                                                         {kStatementWindow, "Dir2"}};
  for (const auto& [name, list] : windows) {
    SCOPED_TRACE(name);
    QWidget* w = show<QWidget>(name);
    ASSERT_NE(w, nullptr);
    auto* years = w->findChild<QListWidget*>(list);
    ASSERT_NE(years, nullptr);
    QStringList shown;
    for (int i = 0; i < years->count(); ++i) shown << years->item(i)->text();
    EXPECT_EQ(shown, (QStringList{"2012", "2013"}));
    EXPECT_EQ(years->currentItem() ? years->currentItem()->text() : QString(), "2012");
    auto* files = w->findChild<QListWidget*>(QString(list) == "Dir1" ? "filDatoteki" : "filDatoteki2");
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), dxtest::listedCompany("proba.db"));
    closeWindow(name);
    settle();
  }
  // The lists read a backup set's year as no year.
  QWidget host;
  CompanyLists lists(&host, {});
  lists.showFolder(set + "/K/2012");
  EXPECT_EQ(lists.files()->count(), 0);
  lists.showFolder(yearFolder(2012));
  EXPECT_EQ(lists.files()->count(), 1);
}

// The shared list of a year's companies shows each as the engine names it
// (its file's name on files, its code on the server, where no file stands
// for it); a click, and the pick the window reads, still name its database.
TEST_F(CarryOverTest, TheCompanyListsShowEachCompanyAsTheEngineNamesItAndChooseItsDatabase) {
  const QString druga = makeCompany(2012, "druga");
  QWidget host;
  QStringList handed;
  CompanyLists lists(&host, [&handed](const QString& path) { handed << path; });
  lists.showFolder(yearFolder(2012));
  QListWidget* files = lists.files();
  QStringList shown;
  for (int i = 0; i < files->count(); ++i) shown << files->item(i)->text();
  EXPECT_EQ(shown, dxtest::onServer() ? (QStringList{"druga", "proba"}) : (QStringList{"druga.db", "proba.db"}));
  EXPECT_TRUE(lists.pickedPath().isEmpty());

  ASSERT_EQ(files->count(), 2);
  for (const auto& [row, path] : {std::pair{1, previous_}, std::pair{0, druga}}) {
    files->setCurrentRow(row);
    emit files->itemClicked(files->item(row));
    ASSERT_FALSE(handed.isEmpty());
    EXPECT_EQ(handed.last(), path);
    EXPECT_EQ(lists.pickedPath(), path);
  }
  // A name prefix lists the same company by the same name.
  lists.setNamePrefix("PRO");
  lists.showFolder(yearFolder(2012));
  ASSERT_EQ(files->count(), 1);
  EXPECT_EQ(files->item(0)->text(), dxtest::onServer() ? "proba" : "proba.db");
  files->setCurrentRow(0);
  emit files->itemClicked(files->item(0));
  EXPECT_EQ(handed.last(), previous_);
}
