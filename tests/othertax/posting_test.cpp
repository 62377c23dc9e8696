// The posting of the listed payments: the journal kind of the filter, the
// lines of each group with their roundings (the dividend's profit tax, a
// half kept by the review's rounding), units 0 and empty as unit 1, and the
// posting through the journal writer with its refusals.
#include <gtest/gtest.h>

#include "finance/core/journal_writer.h"
#include "othertax/core/posting.h"
#include "review_fixture.h"

using dx::Money;
using namespace dx::othertax;

namespace {

Money mo(const char* t) { return *Money::parse(t); }

struct PostedLine {
  QString konto;
  qint64 unit;
  QString dolzi, pobaruva;
  bool operator==(const PostedLine&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PostedLine& l) {
  return os << l.konto.toStdString() << "/" << l.unit << " " << l.dolzi.toStdString() << " "
            << l.pobaruva.toStdString();
}

QString postedAmount(Money x) { return dx::value::number(x, 2); }

std::vector<PostedLine> postedLines(const dx::finance::Journal& j) {
  std::vector<PostedLine> out;
  for (const auto& l : j.lines) out.push_back({l.konto, l.patnik, postedAmount(l.dolzi), postedAmount(l.pobaruva)});
  return out;
}

TEST(OtherTaxPosting, KindRoundingsAndGroups) {
  // The kind as kinds are stored, without trailing blanks; the messages
  // name it in its five characters.
  const std::pair<const char*, const char*> kinds[] = {
      {"DD", "DD"}, {"", "ZAKUP"}, {"  ", "ZAKUP"}, {"ZAKUP1", "ZAKUP"}, {"ABCDEFG", "ABCDE"}, {" K15 ", "K15"}};
  for (const auto& [filter, kind] : kinds) EXPECT_EQ(journalKind(filter), kind) << filter;
  EXPECT_EQ(shownKind("DD"), "DD   ");
  EXPECT_EQ(postedMessage("K15", 5, 2013), "Isplatata za K15   za mesec :5/2013 e veke kontirana");
  // R keeps no half, Z keeps it.
  const std::tuple<const char*, const char*, const char*> roundings[] = {
      {"1234.50", "1234", "1234.5"}, {"1235.50", "1236", "1235.5"}, {"10.49", "10", "10"}, {"10.51", "11", "11"}};
  for (const auto& [x, r, z] : roundings) {
    EXPECT_EQ(postingR(mo(x)), mo(r)) << x;
    EXPECT_EQ(postingZ(mo(x)), mo(z)) << x;
  }
  EXPECT_EQ(dividendTax(mo("9000")), mo("1000"));  // 999.99999
  const std::pair<const char*, int> groups[] = {{"dd", 0}, {" DP ", 1}, {"AH", 2}, {"ZAKUP1", 3}, {"ZAKM", 4},
                                                {"DIV", 5}, {"K15", 6}, {"ZAKM1", -1}, {"PLATA", -1}};
  for (const auto& [code, g] : groups) {
    const auto got = postingGroup(code);
    EXPECT_EQ(got ? static_cast<int>(*got) : -1, g) << code;
  }
}

TEST(OtherTaxPosting, LinesOfEachGroup) {
  const QDate od(2013, 5, 1), doo(2013, 5, 31);
  struct Case {
    const char* name;
    std::vector<PostingSum> sums;
    std::vector<PostedLine> lines;
  } cases[] = {
      {"DD rounds the gross by itself",
       {{"DD", 1, mo("1111.05"), mo("123.45")}},
       {{"44901", 1, "1,234.00", "0.00"}, {"24011", 1, "0.00", "1,111.00"}, {"23501", 1, "0.00", "123.00"}}},
      {"DD debit a denar above its credits",
       {{"DD", 0, mo("900.30"), mo("100.30")}},
       {{"44901", 1, "1,001.00", "0.00"}, {"24011", 1, "0.00", "900.00"}, {"23501", 1, "0.00", "100.00"}}},
      {"AH builds its debit from the credits",
       {{"AH", 1, mo("900.30"), mo("100.30")}},
       {{"44900", 1, "1,000.00", "0.00"}, {"27102", 1, "0.00", "900.00"}, {"27302", 1, "0.00", "100.00"}}},
      {"DIV with the profit tax",
       {{"DIV", 1, mo("8100"), mo("900")}},
       {{"95100", 1, "10,000.00", "0.00"},
        {"26302", 1, "0.00", "1,000.00"},
        {"26905", 1, "0.00", "900.00"},
        {"24700", 1, "0.00", "8,100.00"}}},
      {"DIV keeps a half of the gross",
       {{"DIV", 1, mo("90.25"), mo("10.25")}},
       {{"95100", 1, "111.50", "0.00"}, {"26302", 1, "0.00", "11.00"}, {"26905", 1, "0.00", "10.00"},
        {"24700", 1, "0.00", "90.00"}}},
      {"ZAKUP codes, ZAKM, DP and K15 in the groups' order, tax 0 still a line",
       {{"K15", 1, mo("100"), mo("10")}, {"ZAKM", 1, mo("200"), Money()}, {"ZAKUP7", 1, mo("300"), mo("30")},
        {"DP", 1, mo("50"), mo("5")}},
       {{"44261", 1, "55.00", "0.00"}, {"27103", 1, "0.00", "50.00"}, {"26907", 1, "0.00", "5.00"},
        {"41400", 1, "330.00", "0.00"}, {"25300", 1, "0.00", "300.00"}, {"23503", 1, "0.00", "30.00"},
        {"41402", 1, "200.00", "0.00"}, {"25300", 1, "0.00", "200.00"}, {"23503", 1, "0.00", "0.00"},
        {"44131", 1, "110.00", "0.00"}, {"24904", 1, "0.00", "100.00"}, {"26906", 1, "0.00", "10.00"}}},
      {"units 0 and 1 summed, unit 3 after, PLATA and a net of 0 give nothing",
       {{"DD", 3, mo("10"), mo("1")}, {"DD", 0, mo("100"), mo("10")}, {"dd", 1, mo("100"), mo("10")},
        {"PLATA", 7, mo("999"), mo("99")}, {"AH", 1, Money(), mo("5")}},
       {{"44901", 1, "220.00", "0.00"}, {"24011", 1, "0.00", "200.00"}, {"23501", 1, "0.00", "20.00"},
        {"44901", 3, "11.00", "0.00"}, {"24011", 3, "0.00", "10.00"}, {"23501", 3, "0.00", "1.00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dx::ResultOf<dx::finance::Journal> j = paymentsJournal("ZAKUP", od, doo, c.sums, {});
    ASSERT_TRUE(j.isOk());
    EXPECT_EQ(postedLines(j.value), c.lines);
  }
  // The document, dates and texts of a line; an account's description cut
  // at 40.
  dx::ResultOf<dx::finance::Journal> j =
      paymentsJournal("DD", QDate(2013, 4, 25), QDate(2013, 5, 10), {{"DD", 1, mo("100"), mo("10")}},
                      {{"24011", QString(50, 'x')}});
  ASSERT_TRUE(j.isOk());
  EXPECT_EQ(j.value.vid, "DD");
  EXPECT_EQ(j.value.broj, 4);
  const auto& l = j.value.lines;
  EXPECT_EQ(l[0].dokument, "DD 4/2013");
  EXPECT_EQ(l[0].datum, QDate(2013, 5, 10));
  EXPECT_EQ(l[0].datIzd, QDate(2013, 5, 10));
  EXPECT_EQ(l[0].partner, 1);
  EXPECT_EQ(l[0].opis, "Bruto - Dogovor za Delo");
  EXPECT_EQ(l[1].opis, QString(40, 'x'));
  // A unit beyond the range refuses the journal.
  EXPECT_TRUE(paymentsJournal("DD", od, doo, {{"DD", 5002, mo("1"), mo("1")}}, {}).isRefused());
  EXPECT_TRUE(paymentsJournal("DD", od, doo, {{"XY", 5002, mo("1"), mo("1")}}, {}).isOk());
}

class OtherTaxPostingDb : public reviewfix::ReviewTest {
 protected:
  struct Stored {
    QString konto;
    qint64 unit;
    std::int64_t dolzi, pobaruva;
    bool operator==(const Stored&) const = default;
  };
  static std::vector<Stored> journal(const QString& vid, int broj) {
    std::vector<Stored> out;
    QSqlQuery q = dx::exec(dx::bazaFirma(),
                           "SELECT nalKonto, nalPatnik, nalDolzi, nalPobaruva, nalDatum, nalDokument, nalOpis FROM "
                           "dNalog WHERE nalVid = ? AND nalBroj = ? ORDER BY nalStavka",
                           {vid, broj});
    while (q.next()) {
      out.push_back({q.value(0).toString(), q.value(1).toLongLong(), Money::fromDb(q.value(2)).wholeDenars(),
                     Money::fromDb(q.value(3)).wholeDenars()});
      EXPECT_EQ(dx::value::dateFromDb(q.value(4)), QDate(2013, 5, 31));
    }
    return out;
  }
};

TEST_F(OtherTaxPostingDb, PostsTheLastSearchOnceWithItsBalancingLine) {
  using reviewfix::pay;
  pay("DD", "1", QDate(2013, 5, 10), 8, 600.30, 50.30);
  pay("DD", "4", QDate(2013, 5, 11), 8, 300, 50);
  pay("DD", "2", QDate(2013, 5, 20), 8, 100, 10);
  const LastSearch s = search(filter("DD"));
  dx::ResultOf<PaymentsPosted> p = postPayments(dx::bazaFirma(), rights, s, s.filter);
  ASSERT_TRUE(p.isOk()) << p.message().toStdString();
  EXPECT_EQ(p.value.vid, "DD");
  EXPECT_EQ(p.value.broj, 5);
  // Unit 1 (taxpayers of units 0 and 1): gross 1,000.60 gives 1,001 against
  // 900 + 100; the writer's one line takes the denar.
  const std::vector<Stored> expected = {{"44901", 1, 1001, 0}, {"24011", 1, 0, 900}, {"23501", 1, 0, 100},
                                        {"44901", 3, 110, 0},  {"24011", 3, 0, 100}, {"23501", 3, 0, 10},
                                        {"76904", 1, 0, 1}};
  EXPECT_EQ(journal("DD", 5), expected);
  QSqlQuery q = dx::exec(dx::bazaFirma(), "SELECT nalDokument, nalOpis FROM dNalog WHERE nalVid = ? AND nalStavka = 1",
                         {"DD"});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "DD 5/2013");
  EXPECT_EQ(q.value(1).toString(), QString("Konto 44901 so mnogu dolg opis koj se secenuva na cetirieset znaci").left(40));

  // Again: refused with the journal's kind and month.
  dx::ResultOf<PaymentsPosted> again = postPayments(dx::bazaFirma(), rights, s, s.filter);
  EXPECT_EQ(again.message(), "Isplatata za DD    za mesec :5/2013 e veke kontirana");
  EXPECT_EQ(again.title(), kMsgPostedTitle);
  EXPECT_EQ(journal("DD", 5).size(), expected.size());
}

TEST_F(OtherTaxPostingDb, RefusalsWriteNothing) {
  using reviewfix::pay;
  pay("DD", "1", QDate(2013, 5, 10), 8, 100, 10);
  pay("AH", "1", QDate(2013, 5, 10), 9, 100, 10);
  const LastSearch s = search(filter());
  // Boxes changed after the search.
  ReviewFilter changed = s.filter;
  changed.opis = "DD";
  EXPECT_EQ(postPayments(dx::bazaFirma(), rights, s, changed).message(), kMsgBoxesChanged);
  setLevel(1);
  EXPECT_EQ(postPayments(dx::bazaFirma(), rights, s, s.filter).message(), kMsgNoRightPost);
  setLevel(2);
  reviewfix::sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 5)");
  EXPECT_TRUE(postPayments(dx::bazaFirma(), rights, s, s.filter).isRefused());
  reviewfix::sql("DELETE FROM dZabrana");
  EXPECT_TRUE(journal("ZAKUP", 5).empty());
  // Nothing to post: no lines, no journal.
  const LastSearch none = search(filter("PLATA"));
  dx::ResultOf<PaymentsPosted> p = postPayments(dx::bazaFirma(), rights, none, none.filter);
  ASSERT_TRUE(p.isOk());
  EXPECT_EQ(p.value.lines, 0);
  // The empty filter's one journal ZAKUP with both groups.
  p = postPayments(dx::bazaFirma(), rights, s, s.filter);
  ASSERT_TRUE(p.isOk());
  EXPECT_EQ(p.value.vid, "ZAKUP");
  EXPECT_EQ(journal("ZAKUP", 5).size(), 6u);
}

}  // namespace
