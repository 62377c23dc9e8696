// The comparison list: what it lists before and after a run, the threshold,
// matching by document text or journal number, the amount rule, its
// refusals and the control account's defaults.
#include <gtest/gtest.h>

#include "posting/core/posting_list.h"
#include "posting_fixture.h"

using namespace dx;
using namespace dx::posting;
using posting_test::PostingTest;

namespace {

class PostingListTest : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (41, 'Fakturi', 'F'), (3, 'Povratnici', 'F'), "
        "(72, 'Surovini', 'K'), (99, 'Drugo', 'D')");
  }
  ResultOf<Listing> list(int kind, bool nabavna, const QString& konto, double prag = 1) {
    ListSelection s;
    s.magacin = 1;
    s.vidDok = kind;
    s.od = QDate(2013, 1, 1);
    s.doDatum = QDate(2013, 12, 31);
    s.nabavna = nabavna;
    s.konto = konto;
    s.prag = Money::fromDouble(prag);
    return buildList(bazaFirma(), ctx.profil, s);
  }
  static QStringList shown(const Listing& l) {
    QStringList out;
    for (const ListRow& r : l.rows)
      out << QString("%1 %2 %3 %4").arg(r.brojDok, QString::number(r.iznosMater.toDouble(), 'f', 2),
                                         QString::number(r.iznosNalog.toDouble(), 'f', 2), r.brojNalog);
    return out;
  }
  static Row line(const QString& broj, int vid, double prod, double danok, double fakt) {
    Row r;
    r.broj = broj;
    r.vid = vid;
    r.kol = 1;
    r.prod = prod;
    r.danok = danok;
    r.fakt = fakt;
    return r;
  }
};

TEST_F(PostingListTest, ListPostAndListAgain) {
  put(line("00001/13", 41, 100, 18, 60));
  put(line("00002/13", 41, 10.40, 1.87, 5));
  put(line("00003/13", 41, 50, 9, 30));
  put(line("00004/13", 41, 1000, 180, 600));  // another year's document of the same number is in the journal
  for (const auto& [stavka, iznos] : {std::pair{1, 1180}, std::pair{2, 3}})
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalDokument, nalDolzi) "
        "VALUES ('F', 4, ?, '2013-01-02', '12000', '00004/13', ?)",
        {stavka, Money::fromDenars(iznos).toDb()});
  ResultOf<Listing> l = list(41, false, "12000");
  ASSERT_TRUE(l.isOk()) << l.message().toStdString();
  EXPECT_EQ(l.value.vidNalog, "F");
  EXPECT_EQ(shown(l.value), (QStringList{"00001/13 118.00 0.00 ", "00002/13 12.27 0.00 ", "00003/13 59.00 0.00 ",
                                         "00004/13 1180.00 1183.00 4"}));
  EXPECT_EQ(l.value.vkupnoMater, Money::fromDouble(1369.27));
  EXPECT_EQ(l.value.vkupnoNalog, Money::fromDenars(1183));

  ctx.vidDok = 41;
  ResultOf<RunOutcome> r = postListed(bazaFirma(), firma().DozvoliKorisnik, ctx, l.value.listed());
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.posted, 3);  // 00004/13 shows a journal of 1 or more: skipped, as posted

  // Matched to the denar: no longer listed, but counted in both totals.
  l = list(41, false, "12000");
  ASSERT_TRUE(l.isOk());
  EXPECT_EQ(shown(l.value), QStringList{"00004/13 1180.00 1183.00 4"});
  EXPECT_EQ(l.value.vkupnoNalog, Money::fromDenars(118 + 12 + 59 + 1183));

  // The threshold: a difference of exactly 3 is not listed, 2.99 is the limit.
  EXPECT_TRUE(list(41, false, "12000", 3).value.rows.empty());
  EXPECT_EQ(list(41, false, "12000", 2.99).value.rows.size(), 1u);
}

TEST_F(PostingListTest, PurchasePricesMatchTheJournalNumberOfTheKindThePostingWrites) {
  Row a = line("00009/13", 72, 118, 0, 80);
  a.kol = 10;
  put(a);
  // dDokum gives kind 72 the journal kind "K"; the posting writes "RAZN", and
  // the list looks there.
  ResultOf<Listing> l = list(72, true, "31000");
  ASSERT_TRUE(l.isOk());
  EXPECT_EQ(l.value.vidNalog, "RAZN");
  EXPECT_EQ(shown(l.value), QStringList{"00009/13 800.00 0.00 "});
  ctx.vidDok = 72;
  ctx.VidNalog = l.value.vidNalog;
  ASSERT_EQ(postListed(bazaFirma(), firma().DozvoliKorisnik, ctx, l.value.listed()).value.posted, 1);
  l = list(72, true, "31000");
  EXPECT_TRUE(l.value.rows.empty());
  EXPECT_EQ(l.value.vkupnoNalog, Money::fromDenars(800));  // the credit of 31000, journal 9
}

TEST_F(PostingListTest, AReturnsJournalIsNegatedBackForTheComparison) {
  put(line("00005/13", 3, 100, 18, 60));
  ctx.vidDok = 3;
  ResultOf<Listing> l = list(3, false, "12000");
  ASSERT_EQ(shown(l.value), QStringList{"00005/13 118.00 0.00 "});
  ASSERT_EQ(postListed(bazaFirma(), firma().DozvoliKorisnik, ctx, l.value.listed()).value.posted, 1);
  // The customer's debit of -118, negated back.
  l = list(3, false, "12000");
  EXPECT_TRUE(l.value.rows.empty());
  EXPECT_EQ(l.value.vkupnoNalog, Money::fromDenars(118));
}

TEST_F(PostingListTest, StoreKindAndAllowedKinds) {
  struct Case {
    int store, kind;
    QString text, title;
  };
  const Case cases[] = {{2, 41, "Molam odberete magacin !!!", "Pogresen magacin"},
                        {1, 40, "Molam odberete vid dokument !!!", "Pogresen vid dokument"},
                        {1, 99, "Moze da Knizite: 1-Priemnici   3-Povratnici   41/42/43/44/47/48/53 !!!", ""}};
  for (const Case& c : cases) {
    ListSelection s;
    s.magacin = c.store;
    s.vidDok = c.kind;
    s.od = QDate(2013, 1, 1);
    s.doDatum = QDate(2013, 12, 31);
    ResultOf<Listing> l = buildList(bazaFirma(), ctx.profil, s);
    EXPECT_TRUE(l.isRefused());
    EXPECT_EQ(l.message(), c.text);
    EXPECT_EQ(l.title(), c.title);
  }
}

TEST_F(PostingListTest, ControlAccountDefaults) {
  struct Case {
    int store, kind;
    const char* profil;
    bool nabavnaBefore;
    const char* konto;
    bool nabavnaAfter;
  };
  // At listing time.
  const Case listing[] = {{3, 41, "ProfilOsnoven", false, "31000", false},
                          {1, 1, "ProfilZumRak", true, "66000", true},
                          {3, 1, "ProfilZumRak", true, "31000", true},
                          {4, 48, "ProfilVyxTarn", true, "66000", true},
                          {4, 48, "ProfilVyxTarn", false, "10201", false},
                          {3, 41, "ProfilVyxTarn", false, "63000", true},
                          {1, 41, "ProfilPraxo", false, "70100", true},
                          {1, 42, "ProfilPraxo", true, "12000", false},
                          {2, 50, "ProfilOsnoven", true, "31001", true},
                          {1, 43, "ProfilOsnoven", false, "12100", false},
                          {1, 47, "ProfilOsnoven", true, "10201", false}};
  for (const Case& c : listing) {
    SCOPED_TRACE(std::string(c.profil) + " " + std::to_string(c.kind));
    QString konto;
    bool nabavna = c.nabavnaBefore;
    listingDefaults(c.store, c.kind, c.profil, konto, nabavna);
    EXPECT_EQ(konto, c.konto);
    EXPECT_EQ(nabavna, c.nabavnaAfter);
  }
  // On leaving the kind box.
  const Case box[] = {{3, 41, "ProfilOsnoven", true, "12000", false},
                      {2, 41, "ProfilOsnoven", true, "typed", true},
                      {1, 3, "ProfilZumRak", false, "66000", true},
                      {1, 51, "ProfilOsnoven", true, "66300", false}};
  for (const Case& c : box) {
    SCOPED_TRACE(std::to_string(c.kind));
    QString konto = "typed";
    bool nabavna = c.nabavnaBefore;
    kindBoxDefaults(c.store, c.kind, c.profil, konto, nabavna);
    EXPECT_EQ(konto, c.konto);
    EXPECT_EQ(nabavna, c.nabavnaAfter);
  }
}

}  // namespace
