// Open items: the grouping of an account's journal lines by partner and
// document under each window's rules, what goes into datIOS, and the ageing
// of the due part.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "stop_after.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/db/dialect.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "finance/openitems/core/open_items.h"
#include "testenv.h"

using namespace dx;
using namespace dx::openitems;

namespace {

struct Line {
  QString dokument;
  double dolzi = 0, pobaruva = 0;
  qint64 partner = 25;
  QDate datDos{2013, 3, 31};
  QString konto = "12000";
  qint64 patnik = 0;
  QString deviza = "MKD";
  double devDolzi = 0, devPobaruva = 0;
  QDate datum{2013, 3, 1};
};

class OpenItemsTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (25, 'Kupuvac 25'), (26, 'Kupuvac 26')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (3, 'Edinica 3'), (4, 'Edinica 4')");
  }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = exec(bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // Each line a journal of its own, numbered in the order given.
  void put(const std::vector<Line>& lines) {
    for (const Line& l : lines) {
      ++broj_;
      sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument, "
          "nalOpis, nalDatIzd, nalDatDos, nalDolzi, nalPobaruva, nalDeviza, nalDevDolzi, nalDevPobaruva) "
          "VALUES ('F', ?, 1, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?)",
          {broj_, value::dateToDb(l.datum), l.konto, l.partner, l.patnik, l.dokument, value::dateToDb(l.datum),
           value::dateToDb(l.datDos), Money::fromDouble(l.dolzi).toDb(), Money::fromDouble(l.pobaruva).toDb(),
           l.deviza, Money::fromDouble(l.devDolzi).toDb(), Money::fromDouble(l.devPobaruva).toDb()});
    }
  }
  Outcome form(const Selection& s, const Rules& r) {
    ResultOf<Outcome> o = formOpenItems(bazaFirma(), bazaNaslov(), s, r);
    EXPECT_TRUE(o.isOk()) << o.message().toStdString() << o.errorText().toStdString();
    return o.value;
  }
  static Selection year(const QString& konto = "12000") {
    Selection s;
    s.konto = konto;
    s.od = QDate(2013, 1, 1);
    s.doo = QDate(2013, 12, 31);
    return s;
  }
  // The items: "partner |key| debit credit unit vid/number/line".
  static QStringList items() {
    ResultOf<std::vector<Item>> r = readItems(bazaNaslov(), 1, 1000);
    EXPECT_TRUE(r.isOk());
    QStringList out;
    for (const Item& i : r.value)
      out << QString("%1 |%2| %3 %4 u%5 %6/%7/%8 %9")
                 .arg(i.partner)
                 .arg(i.brojDok)
                 .arg(i.dolzi.toDouble())
                 .arg(i.pobaruva.toDouble())
                 .arg(i.patnik)
                 .arg(i.vidNalog)
                 .arg(i.brojNalog)
                 .arg(i.stavka)
                 .arg(i.deviza);
    return out;
  }
  qint64 broj_ = 0;
};

TEST_F(OpenItemsTest, StatementItemsByPartnerAndDocument) {
  const QString long20 = "DOKUMENT-DOLG-20-ZNA";  // 20 characters
  put({{"F-1", 100},
       {"F-1", 0, 100},                   // settled
       {"F-2", 300},
       {"UPLATA", 0, 120},                // a payment under its own number
       {long20 + "K1", 50},
       {long20 + "K2", 0, 20},            // one item: the first 20 characters agree
       {"F-9", 70, 0, 26},
       {"", 10},
       {"F-1", 5, 0, 25, {2013, 3, 31}, "22000"}});  // another account
  Outcome o = form(year(), Rules::statement(false, false));
  EXPECT_EQ(datIosWriter(), Writer::Statement);
  EXPECT_EQ(items(), (QStringList{"25 |" + QString(19, ' ') + "| 10 0 u0 F/8/1 MKD", "25 |" + long20 + "| 50 20 u0 F/6/1 MKD",
                                  "25 |F-2" + QString(17, ' ') + "| 300 0 u0 F/3/1 MKD",
                                  "25 |UPLATA" + QString(14, ' ') + "| 0 120 u0 F/4/1 MKD",
                                  "26 |F-9" + QString(17, ' ') + "| 70 0 u0 F/7/1 MKD"}));
  EXPECT_EQ(o.rows, 5);
  EXPECT_EQ(o.dolzi, Money::fromDenars(430));
  EXPECT_EQ(o.pobaruva, Money::fromDenars(140));

  // Settled items too; one partner; every account beginning with "2".
  form(year(), Rules::statement(false, true));
  EXPECT_EQ(items().size(), 6);
  Selection one = year();
  one.partner = 26;
  form(one, Rules::statement(false, false));
  EXPECT_EQ(items(), QStringList{"26 |F-9" + QString(17, ' ') + "| 70 0 u0 F/7/1 MKD"});
  // One partner under a prefix: of one account, of both (their lines of a
  // document make one item), of none.
  const struct {
    QString prefix;
    qint64 partner;
    QStringList want;
  } prefixes[] = {
      {"12", 26, {"26 |F-9" + QString(17, ' ') + "| 70 0 u0 F/7/1 MKD"}},
      {"", 25,
       {"25 |" + QString(19, ' ') + "| 10 0 u0 F/8/1 MKD", "25 |" + long20 + "| 50 20 u0 F/6/1 MKD",
        "25 |F-1" + QString(17, ' ') + "| 105 100 u0 F/9/1 MKD", "25 |F-2" + QString(17, ' ') + "| 300 0 u0 F/3/1 MKD",
        "25 |UPLATA" + QString(14, ' ') + "| 0 120 u0 F/4/1 MKD"}},
      {"99", 25, {}},
  };
  for (const auto& c : prefixes) {
    Selection under = year(c.prefix);
    under.partner = c.partner;
    form(under, Rules::statement(false, false));
    EXPECT_EQ(items(), c.want) << c.prefix.toStdString();
  }
  form(year("2"), Rules::statement(false, false));
  EXPECT_EQ(items(), QStringList{"25 |F-1" + QString(17, ' ') + "| 5 0 u0 F/9/1 MKD"});
}

// Letter case counts in a document number: the order follows the same
// comparison, so "a1" between two "A1" lines splits nothing.
TEST_F(OpenItemsTest, OrderAndGroupingCompareAlike) {
  put({{"A1", 100}, {"a1", 40}, {"A1", 0, 30}, {"b1", 5}, {"B1", 6}});
  form(year(), Rules::statement(false, false));
  const QString p18(18, ' ');
  EXPECT_EQ(items(), (QStringList{"25 |A1" + p18 + "| 100 30 u0 F/3/1 MKD", "25 |B1" + p18 + "| 6 0 u0 F/5/1 MKD",
                                  "25 |a1" + p18 + "| 40 0 u0 F/2/1 MKD", "25 |b1" + p18 + "| 5 0 u0 F/4/1 MKD"}));
}

TEST_F(OpenItemsTest, CurrencyDueAndPeriod) {
  Line eur{"F-1", 615, 0};
  eur.deviza = "EUR";
  eur.devDolzi = 10;
  Line usd{"F-1", 0, 0};
  usd.deviza = "USD";
  usd.devPobaruva = 4;
  Line late{"F-2", 50, 0, 25, {2014, 1, 31}};
  Line before{"F-3", 20};
  before.datum = QDate(2012, 12, 31);
  put({eur, usd, late, before});
  // Currency amounts, the currency of the last line.
  form(year(), Rules::statement(true, false));
  EXPECT_EQ(items().first(), "25 |F-1" + QString(17, ' ') + "| 10 4 u0 F/2/1 USD");
  // Denars of one currency's lines.
  Selection eurOnly = year();
  eurOnly.deviza = "EUR";
  form(eurOnly, Rules::statement(false, false));
  EXPECT_EQ(items(), QStringList{"25 |F-1" + QString(17, ' ') + "| 615 0 u0 F/1/1 MKD"});
  // Only what is due by the end: the line due in 2014 is left out.
  Selection due = year();
  due.period = PeriodTest::BookedDue;
  form(due, Rules::statement(false, false));
  EXPECT_EQ(items(), QStringList{"25 |F-1" + QString(17, ' ') + "| 615 0 u0 F/2/1 MKD"});
}

TEST_F(OpenItemsTest, AgeingDaysAndBuckets) {
  const QDate end(2013, 12, 31);
  put({{"D0", 10, 0, 25, end},                  // due on the end date: 1 day
       {"D30", 20, 0, 25, end.addDays(-30)},
       {"D31", 30, 0, 25, end.addDays(-31)},
       {"D90", 40, 0, 25, end.addDays(-90)},
       {"D91", 50, 0, 26, end.addDays(-91)},
       {"NOT", 60, 0, 26, end.addDays(5)},      // not yet due
       {"NODATE", 70, 0, 26, QDate()}});        // no due date
  Selection s = year();
  s.period = PeriodTest::Issued;
  const Outcome o = form(s, Rules::ageing("12000"));
  EXPECT_EQ(datIosWriter(), Writer::Ageing);
  EXPECT_EQ(o.withoutDueDate, 1);
  ResultOf<Ageing> a = ageBuckets(bazaNaslov(), 30, 60, 90);
  ASSERT_TRUE(a.isOk());
  ASSERT_EQ(a.value.rows.size(), 2u);
  const AgeingRow& p25 = a.value.rows[0];
  EXPECT_EQ(p25.dolg, Money::fromDenars(100));
  EXPECT_EQ(p25.dospeano, Money::fromDenars(100));
  EXPECT_EQ(p25.koloni[0], Money::fromDenars(30));  // 1 day and 30 days
  EXPECT_EQ(p25.koloni[1], Money::fromDenars(30));
  EXPECT_EQ(p25.koloni[2], Money::fromDenars(40));
  const AgeingRow& p26 = a.value.rows[1];
  EXPECT_EQ(p26.dolg, Money::fromDenars(180));      // the undated and the not yet due count in the debt
  EXPECT_EQ(p26.dospeano, Money::fromDenars(50));
  EXPECT_EQ(p26.koloni[3], Money::fromDenars(50));
  EXPECT_EQ(a.value.vkupno.dolg, Money::fromDenars(280));
  EXPECT_EQ(a.value.withoutDueDate, 1);
}

// The ageing orders an item's lines by debit (by credit on class 2); when
// its last line is a credit and it has debits, it shows the journal and
// dates of its first line, when that line is a debit.
TEST_F(OpenItemsTest, AgeingFirstLineRule) {
  Line invoice{"F-1", 0, 100, 25, {2013, 6, 30}, "22000"};
  Line payment{"F-1", 40, 0, 25, {2013, 9, 30}, "22000"};
  put({invoice, payment});
  form(year("22000"), Rules::ageing("22000"));
  ResultOf<std::vector<Item>> r = readItems(bazaNaslov(), 1, 10);
  ASSERT_EQ(r.value.size(), 1u);
  EXPECT_EQ(r.value[0].brojNalog, 2);  // the payment: ordered first by credit
  EXPECT_EQ(r.value[0].dospeva, QDate(2013, 9, 30));
  EXPECT_EQ(r.value[0].stavka, QDate(2013, 9, 30).daysTo(QDate(2013, 12, 31)));
  EXPECT_EQ(r.value[0].saldo(), Money::fromDenars(-60));

  // On account 12000 the same lines order by debit: the invoice (debit 0)
  // first, the payment last; its credit is 0, so the last line stands.
  sql("UPDATE dNalog SET nalKonto = '12000'");
  form(year(), Rules::ageing("12000"));
  r = readItems(bazaNaslov(), 1, 10);
  ASSERT_EQ(r.value.size(), 1u);
  EXPECT_EQ(r.value[0].brojNalog, 2);
}

TEST_F(OpenItemsTest, UnitsFirstWithTwentyBlanks) {
  Line a{"", 10, 0, 27};  // a partner without a row
  a.patnik = 4;
  Line b{"F-1", 20, 0, 26};
  b.patnik = 3;
  Line c{"F-1", 5, 0, 26};
  c.patnik = 4;  // the same partner and document in the next unit: one item
  Line settled{"F-2", 7, 7, 25};
  settled.patnik = 3;
  put({a, b, c, settled});
  Selection s = year();
  s.patnici = {{3, 4}};
  form(s, Rules::units());
  EXPECT_EQ(items(), (QStringList{"26 |F-1" + QString(17, ' ') + "| 25 0 u4 F/3/1 ",
                                  "27 |" + QString(20, ' ') + "| 10 0 u4 F/1/1 "}));
  ResultOf<std::vector<Item>> r = readItems(bazaNaslov(), 1, 10);
  EXPECT_EQ(r.value[1].imePartner, " ");
  EXPECT_EQ(r.value[0].imePatnik, "Edinica 4");
}

}  // namespace

namespace {

// The statement of one account reads the account's lines down the open-item
// index in the order it groups them: no sort step, on either engine.
// More items than a statement writes at once: every one in datIOS, in the
// order formed, numbered without a gap, and handed to the window as written.
TEST_F(OpenItemsTest, ManyItemsWrittenInTheirOrder) {
  std::vector<Line> lines;
  for (int k = 0; k < 70; ++k) lines.push_back({QString("F-%1").arg(k, 2, 10, QChar('0')), 10.0 + k});
  put(lines);
  std::vector<Item> kept;
  ResultOf<Outcome> o = formOpenItems(bazaFirma(), bazaNaslov(), year(), Rules::statement(false, false), &kept);
  ASSERT_TRUE(o.isOk());
  EXPECT_EQ(o.value.rows, 70);
  EXPECT_EQ(o.value.dolzi, Money::fromDenars(70 * 10 + 69 * 70 / 2));
  const QStringList written = items();
  ASSERT_EQ(written.size(), 70);
  ASSERT_EQ(kept.size(), 70u);
  ResultOf<std::vector<Item>> read = readItems(bazaNaslov(), 1, 100);
  for (int k = 0; k < 70; ++k) {
    EXPECT_EQ(written[k], QString("25 |F-%1%2| %3 0 u0 F/%4/1 MKD").arg(k, 2, 10, QChar('0')).arg(QString(16, ' ')).arg(10 + k).arg(k + 1));
    EXPECT_EQ(read.value[k].redenBroj, k + 1);
    EXPECT_EQ(kept[k].brojDok, read.value[k].brojDok);
    EXPECT_EQ(kept[k].datum, read.value[k].datum);
    EXPECT_EQ(kept[k].dolzi, read.value[k].dolzi);
    EXPECT_EQ(kept[k].imePartner, read.value[k].imePartner);
  }
}

// Every partner's items carry the partner's name, or a blank for a partner
// without a row: partners in the journal's order (a line without a partner
// first, then keys below zero), more of them than a writer takes at once,
// under the ageing's rules and the statement's, kept as written.
TEST_F(OpenItemsTest, EveryPartnersItemsCarryTheirNames) {
  std::vector<Line> lines{{"M-1", 15, 0, -5}, {"M-2", 4, 0, -5}};
  {
    Transaction t(bazaFirma(), TxMode::Immediate);
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (-5, 'Minus 5')");
    for (qint64 p = 1000; p < 3600; ++p) {
      if (p % 3 != 0) sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (?, ?)", {p, QString("Kupuvac %1").arg(p)});
      lines.push_back({"F-1", 10, 0, p});
    }
    put(lines);
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalDokument, nalDatIzd, "
        "nalDatDos, nalDolzi, nalPobaruva) VALUES ('F', 9999, 1, ?, '12000', NULL, 'B-1', ?, ?, ?, 0)",
        {value::dateToDb(QDate(2013, 3, 1)), value::dateToDb(QDate(2013, 3, 1)), value::dateToDb(QDate(2013, 3, 31)),
         Money::fromDenars(3).toDb()});
    ASSERT_TRUE(t.commit());
  }
  auto nameOf = [](qint64 p) {
    if (p == -5) return QString("Minus 5");
    return p >= 1000 && p % 3 != 0 ? QString("Kupuvac %1").arg(p) : QString(" ");
  };
  Selection ageing = year();
  ageing.period = PeriodTest::Issued;
  for (const auto& [s, rules] : {std::pair{ageing, Rules::ageing("12000")}, std::pair{year(), Rules::statement(false, false)}}) {
    std::vector<Item> kept;
    ResultOf<Outcome> o = formOpenItems(bazaFirma(), bazaNaslov(), s, rules, &kept);
    ASSERT_TRUE(o.isOk()) << o.errorText().toStdString();
    ResultOf<std::vector<Item>> read = readItems(bazaNaslov(), 1, 5000);
    ASSERT_EQ(read.value.size(), 2603u);
    ASSERT_EQ(kept.size(), 2603u);
    EXPECT_EQ(read.value[0].partner, 0);  // the line without a partner
    EXPECT_EQ(read.value[1].partner, -5);
    for (size_t k = 0; k < read.value.size(); ++k) {
      const Item& i = read.value[k];
      ASSERT_EQ(i.imePartner, nameOf(i.partner)) << k;
      ASSERT_EQ(kept[k].imePartner, i.imePartner) << k;
      ASSERT_EQ(kept[k].partner, i.partner) << k;
      ASSERT_EQ(kept[k].brojDok, i.brojDok) << k;
    }
  }
}

// Stopped while it writes, the computation leaves datIOS as the last one
// wrote it; so does the write of items held.
TEST_F(OpenItemsTest, StoppedItLeavesTheLastItems) {
  put({{"F-1", 100}, {"F-2", 50}});
  ASSERT_TRUE(formOpenItems(bazaFirma(), bazaNaslov(), year(), Rules::statement(false, false)).isOk());
  const QStringList before = items();
  ASSERT_EQ(before.size(), 2);
  put({{"F-3", 70}});
  dxtest::StopAfter stop(0);
  const ResultOf<Outcome> o =
      formOpenItems(bazaFirma(), bazaNaslov(), year(), Rules::statement(false, false), nullptr, stop);
  EXPECT_TRUE(o.refusedBecause(dx::Stopped::ByUser));
  EXPECT_EQ(stop.steps, (QStringList{dx::openitems::kStepReadLines, dx::openitems::kStepWriteItems}));
  EXPECT_EQ(stop.totals, (QList<qint64>{0, 3}));
  EXPECT_EQ(items(), before);

  // Held, the items are read under the first step alone; their write
  // learns of its own, and stopped leaves datIOS as it was too.
  std::vector<Item> held;
  dxtest::StopAfter reading;
  ASSERT_TRUE(holdOpenItems(bazaFirma(), year(), Rules::statement(false, false), &held, reading).isOk());
  EXPECT_EQ(reading.steps, QStringList{dx::openitems::kStepReadLines});
  ASSERT_EQ(held.size(), 3u);
  dxtest::StopAfter writing(0);
  EXPECT_TRUE(writeHeldItems(bazaNaslov(), held, Rules::statement(false, false), writing).refusedBecause(dx::Stopped::ByUser));
  EXPECT_EQ(writing.steps, QStringList{dx::openitems::kStepWriteItems});
  EXPECT_EQ(writing.totals, QList<qint64>{3});
  EXPECT_EQ(items(), before);
}

// Stopped while it still reads, with items already written beside the
// read (enough of them for a writer of their own): none of them is
// committed, datIOS stays as the last computation wrote it, and the next
// computation writes its own.
TEST_F(OpenItemsTest, StoppedWhileReadingCommitsNothingWrittenBeside) {
  put({{"F-1", 100}, {"F-2", 50}});
  ASSERT_TRUE(formOpenItems(bazaFirma(), bazaNaslov(), year(), Rules::statement(false, false)).isOk());
  const QStringList before = items();
  std::vector<Line> lines;
  for (int k = 0; k < 3200; ++k) lines.push_back({QString("G-%1").arg(k, 4, 10, QChar('0')), 1.0 + k});
  put(lines);
  dxtest::StopAfter stop(3072);
  const ResultOf<Outcome> o =
      formOpenItems(bazaFirma(), bazaNaslov(), year(), Rules::statement(false, false), nullptr, stop);
  EXPECT_TRUE(o.refusedBecause(dx::Stopped::ByUser));
  EXPECT_EQ(stop.steps, (QStringList{dx::openitems::kStepReadLines}));
  EXPECT_EQ(items(), before);
  ASSERT_TRUE(formOpenItems(bazaFirma(), bazaNaslov(), year(), Rules::statement(false, false)).isOk());
  EXPECT_EQ(countItems(bazaNaslov()).value, 3202);
  // One partner's items, as many: their writer starts once they are.
  Selection one = year();
  one.partner = 25;
  ASSERT_TRUE(formOpenItems(bazaFirma(), bazaNaslov(), one, Rules::statement(false, false)).isOk());
  EXPECT_EQ(countItems(bazaNaslov()).value, 3202);
  ResultOf<std::vector<Item>> last = readItems(bazaNaslov(), 3202, 1);
  ASSERT_EQ(last.value.size(), 1u);
  EXPECT_EQ(last.value[0].brojDok, "G-3199" + QString(14, ' '));
}

TEST_F(OpenItemsTest, OneAccountReadsTheIndexInItsOrder) {
  put({{"F-1", 100}, {"f-1", 5, 0, 26}});
  const bool server = dxtest::onServer();
  Selection s = year();
  ResultOf<QString> one = singleAccount(bazaFirma(), s.konto);
  ASSERT_TRUE(one.isOk());
  EXPECT_EQ(one.value, "12000");
  s.onlyKonto = one.value;
  QVariantList values;
  const QString sql = openItemsSql(Dialect::of(bazaFirma()), s, Rules::statement(false, false), values);
  QString explained = sql;
  if (server) {
    // The server explains no statement with parameters: the values go in
    // as literals.
    for (const QVariant& v : values) {
      const int at = explained.indexOf('?');
      const QString literal = v.typeId() == QMetaType::QDate    ? "'" + v.toDate().toString(Qt::ISODate) + "'::date"
                              : v.typeId() == QMetaType::QString ? "'" + v.toString() + "'"
                                                                 : v.toString();
      explained.replace(at, 1, literal);
    }
    values.clear();
    exec(bazaFirma(), "SET enable_seqscan = off");
  }
  QSqlQuery q = exec(bazaFirma(), (server ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + explained, values);
  QStringList steps;
  while (q.next()) steps << q.value(server ? 0 : 3).toString();
  if (server) exec(bazaFirma(), "RESET enable_seqscan");
  const QString p = steps.join(" | ");
  EXPECT_TRUE(p.contains("dnalog_otvoreni", Qt::CaseInsensitive)) << p.toStdString();
  EXPECT_FALSE(p.contains("TEMP B-TREE") || p.contains("Sort")) << p.toStdString();
  // Two accounts under the prefix: a range, no single account.
  put({{"F-3", 1, 0, 25, {2013, 3, 31}, "12001"}});
  EXPECT_EQ(singleAccount(bazaFirma(), "1200").value, "");
}

}  // namespace
