// The annual return files of the tax on other income: a line per kind and
// taxpayer (unit 99 left out, the gross of kind 1 with the contributions),
// the summary per kind adding up to its lines, the header, and the
// refusals.
#include <QFile>
#include <gtest/gtest.h>

#include "othertax/core/gi_return.h"
#include "review_fixture.h"

using dx::Money;
using namespace dx::othertax;

namespace {

class OtherTaxGi : public reviewfix::ReviewTest {
 protected:
  void SetUp() override {
    ReviewTest::SetUp();
    using reviewfix::pay;
    pay("PLATA", "1", QDate(2013, 1, 25), 1, 1000, 100, 0, 180);
    pay("PLATA", "1", QDate(2013, 2, 25), 1, 1000.50, 100, 0, 180);
    pay("DD", "1", QDate(2013, 5, 10), 8, 9000, 1000, 5);
    pay("DD", "2", QDate(2013, 5, 20), 8, 900.30, 100.30);
    pay("AH", "2", QDate(2013, 6, 20), 9, 500, 50, 0, 20, 125);
    pay("DD", "3", QDate(2013, 5, 20), 8, 700, 70);  // unit 99
    pay("DD", "2", QDate(2014, 1, 2), 8, 1, 1);        // outside the period
    reviewfix::sql("UPDATE PDobvrznik SET PDobvEMBG = '12345', PDobvIme = ? WHERE pdObvKluc = '2'",
                   {QString(38, 'M')});
  }
  static LastSearch year(const QString& opis = {}) {
    return search(filter(opis, 0, 0, QDate(2013, 1, 1), QDate(2013, 12, 31)));
  }
};

QList<QByteArray> giLinesOf(const QByteArray& b) {
  QList<QByteArray> l = b.split('\n');
  l.pop_back();
  for (QByteArray& x : l) x.chop(1);
  return l;
}

TEST_F(OtherTaxGi, LinesPerKindAndTaxpayer) {
  // The filters of the review play no part.
  dx::ResultOf<dx::payroll::GiFiles> f = otherIncomeGiFiles(dx::bazaFirma(), year("AH"), 2013);
  ASSERT_TRUE(f.isOk()) << f.message().toStdString();
  const QList<QByteArray> detail = giLinesOf(f.value.detail);
  ASSERT_EQ(detail.size(), 4);
  for (const QByteArray& l : detail) EXPECT_EQ(l.size(), 102);
  // Kind 1: gross = net + tax + contributions, rounded once (2,000.50 + 200 + 360).
  EXPECT_EQ(detail[0], "01" "1234567890123" + QByteArray("Ana Petrova").leftJustified(40, ' ') + "0000002561" +
                           "0000000360" + "0000000" + "0000000200" + "0000002001");
  // Kind 8: net + first-rate tax; the second rate is left out.
  EXPECT_EQ(detail[1].mid(0, 2), "08");
  EXPECT_EQ(detail[1].mid(55, 10), "0000010000");
  // A personal number shorter than 13 padded, a name cut at 40.
  EXPECT_EQ(detail[2].mid(2, 13), "12345        ");
  EXPECT_EQ(detail[2].mid(15, 40), QByteArray(38, 'M') + " M");
  EXPECT_EQ(detail[2].mid(55, 10), "0000001001");
  // Kind 9: the contributions shown but not in the gross.
  EXPECT_EQ(detail[3], "09" + QByteArray("12345").leftJustified(13, ' ') +
                           (QByteArray(38, 'M') + " M") + "0000000550" + "0000000020" + "0000125" + "0000000050" +
                           "0000000500");

  const QList<QByteArray> summary = giLinesOf(f.value.summary);
  ASSERT_EQ(summary.size(), 13);
  EXPECT_EQ(summary[0], "4030000000001");
  EXPECT_EQ(summary[1], QByteArray("Proba DOO").leftJustified(60, ' '));
  EXPECT_EQ(summary[2], "2013");
  EXPECT_EQ(summary[3], QByteArray("Ulica 1").leftJustified(25, ' '));
  // Kind 8 adds the persons' rounded lines: 10,000 + 1,001.
  EXPECT_EQ(summary[10], "01" "00001" "000000002561" "000000000360" "0000000000" "000000000200" "000000002001");
  EXPECT_EQ(summary[11], "08" "00002" "000000011001" "000000000000" "0000000000" "000000001100" "000000009900");
  EXPECT_EQ(summary[12].left(7), "0900001");
}

TEST_F(OtherTaxGi, RefusalsAndTheFilesWritten) {
  // Nothing in the period.
  const LastSearch empty = search(filter({}, 0, 0, QDate(2012, 1, 1), QDate(2012, 12, 31)));
  EXPECT_EQ(otherIncomeGiFiles(dx::bazaFirma(), empty, 2012).message(), kMsgGiNothing);
  // A kind beyond 15.
  std::vector<GiGroup> groups(1);
  groups[0].vid = 16;
  groups[0].obvrznik = "7";
  EXPECT_TRUE(giLines(groups).isRefused());
  groups[0].vid = 0;  // kind 0: a detail line, no summary line
  groups[0].neto = Money::fromDenars(5);
  dx::ResultOf<GiLines> l = giLines(groups);
  ASSERT_TRUE(l.isOk());
  EXPECT_EQ(l.value.persons.size(), 1u);
  EXPECT_TRUE(l.value.totals.empty());
  // A negative amount is refused by the writer.
  reviewfix::pay("DP", "1", QDate(2013, 7, 1), 8, -20000, 0);
  EXPECT_TRUE(otherIncomeGiFiles(dx::bazaFirma(), year(), 2013).isRefused());
  reviewfix::sql("DELETE FROM pdIsplata WHERE pdZaSto = 'DP'");
  setLevel(1);
  EXPECT_TRUE(writeOtherIncomeGi(dx::bazaFirma(), rights, year(), 2013).isRefused());
  setLevel(2);
  dx::ResultOf<dx::payroll::GiWritten> w = writeOtherIncomeGi(dx::bazaFirma(), rights, year(), 2013);
  ASSERT_TRUE(w.isOk()) << w.message().toStdString();
  QFile s(w.value.summary);
  ASSERT_TRUE(s.open(QIODevice::ReadOnly));
  EXPECT_EQ(s.readAll(), otherIncomeGiFiles(dx::bazaFirma(), year(), 2013).value.summary);
}

// Whole years are read from the sums the database keeps per year, kind and
// taxpayer, the days around them from the payments: every period sums as
// the payments themselves do, also after payments change and go.
TEST_F(OtherTaxGi, PeriodsSumAsThePaymentsDo) {
  using reviewfix::sql;
  reviewfix::pay("DD", "1", QDate(2012, 12, 20), 8, 40, 4);
  reviewfix::pay("dd", "2", QDate(2014, 3, 1), 8, 30, 3);
  const std::pair<QDate, QDate> periods[] = {{QDate(2013, 1, 1), QDate(2013, 12, 31)},
                                             {QDate(2012, 1, 1), QDate(2014, 12, 31)},
                                             {QDate(2012, 12, 15), QDate(2014, 1, 10)},
                                             {QDate(2013, 3, 1), QDate(2013, 5, 31)},
                                             {QDate(2013, 1, 1), QDate(2014, 1, 1)}};
  auto text = [](const std::vector<GiGroup>& gs) {
    QStringList out;
    for (const GiGroup& g : gs)
      out << QString("%1/%2 %3 %4 %5 %6 %7")
                 .arg(g.vid)
                 .arg(g.obvrznik)
                 .arg(g.neto.raw())
                 .arg(g.pers.raw())
                 .arg(g.oslob.raw())
                 .arg(g.pridon.raw())
                 .arg(g.bruto.raw());
    return out.join("; ").toStdString();
  };
  auto check = [&](const char* step) {
    for (const auto& [od, doo] : periods) {
      dx::ResultOf<std::vector<GiGroup>> kept = giGroups(dx::bazaFirma(), od, doo);
      // Marked as keeping no sums, the years are summed from the payments.
      sql("UPDATE pdIsplataGod SET pgIzvan = 1");
      dx::ResultOf<std::vector<GiGroup>> paid = giGroups(dx::bazaFirma(), od, doo);
      sql("UPDATE pdIsplataGod SET pgIzvan = 0");
      ASSERT_TRUE(kept.isOk() && paid.isOk());
      EXPECT_FALSE(kept.value.empty());
      EXPECT_EQ(text(kept.value), text(paid.value)) << step << " " << od.toString().toStdString() << " "
                                                    << doo.toString().toStdString();
    }
  };
  check("added");
  sql("UPDATE pdIsplata SET pdPers15 = pdPers15 + ?, pdDatum = ? WHERE pdObvrznik = '2' AND pdZaSto = 'AH'",
      {Money::fromDenars(7).toDb(), dx::value::dateToDb(QDate(2014, 2, 1))});
  sql("DELETE FROM pdIsplata WHERE pdZaSto = 'PLATA' AND pdDatum = ?", {dx::value::dateToDb(QDate(2013, 1, 25))});
  check("changed and deleted");
}

}  // namespace
