// The material documents against their journals: the value of each document
// in each measure, the journal found by the profile's journal-number rule,
// the account prefix, the tolerance and the totals; the deletion of the
// listed rows' journals (rights, locks, journals shared with other
// documents, all or nothing); the window and its print.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "reconcile_fixture.h"
#include "finance/reconcile/core/mat_fin.h"
#include "finance/reconcile/ui/frmmatfin.h"
#include "materials/core/journal_number.h"

using namespace dx;
using namespace dx::reconcile;
using reconcile_test::MatLine;
using reconcile_test::ReconcileTest;

namespace {

const QDate kFeb1(2013, 2, 1);

class MatFinTest : public ReconcileTest {
 protected:
  // The invoices (kind 41, journal kind "5") of store 1 and their journals.
  void seed() {
    seedDocuments();  // 00004/13 of 531.00 with VAT, 00007/13 of 999.00
    mat({1, 41, "00011/13", kFeb1, 1, 60, 0, 100, 0, 18, 0});      // never posted
    mat({1, 41, "00012/13", kFeb1, 1, 40, 0, 50, 0, 18, 0});       // two documents
    mat({1, 41, "00012/14", kFeb1, 1, 40, 0, 50, 0, 18, 0});       //   of journal 12
    MatLine a{1, 41, "00013/13", kFeb1, 1, 5, 0, 10, 0, 18, 0};    // one document, two partners
    mat(a);
    a.prodazna = 20;
    a.partner = 245;
    mat(a);
    mat({1, 41, "01512/2013", kFeb1, 1, 70, 0, 80, 0, 18, 0});     // a number the profiles read apart
    nal("5", 4, "12000", kFeb1, 531, 0);
    nal("5", 4, "74000", kFeb1, 0, 450);
    nal("5", 4, "23000", kFeb1, 0, 81);
    nal("5", 7, "12000", kFeb1, 997.99, 0);  // changed by hand: 1.01 less
    nal("5", 12, "12000", kFeb1, 50, 0);
    nal("5", 13, "12000", kFeb1, 30, 0);
    nal("5", 1512, "12000", kFeb1, 80, 0);
    nal("5", 5122013, "12000", kFeb1, 85, 0);
    nal("5", 0, "12000", kFeb1, 3, 0);       // a journal 0 that no row names
    nal("F", 11, "12000", kFeb1, 100, 0);    // another kind: no journal of 00011/13
  }
  static MatFinFilter filter(MatValue v = MatValue::V120, Side s = Side::Dolzi, const char* razlika = "1",
                             const QString& profil = "ProfilOsnoven", int vid = 41, const char* konto = "120") {
    ResultOf<MatFinFilter> f =
        matFinFilter({"1", QString::number(vid), konto, "01-01-2013", "31-03-2013", razlika}, v, s, profil);
    EXPECT_TRUE(f.isOk()) << f.message().toStdString();
    return f.value;
  }
  static QStringList listed(const MatFinResult& r) {
    QStringList out;
    for (const MatFinRow& row : r.rows)
      out << QString("%1 %2 %3 %4 %5")
                 .arg(row.brojDok, value::amount(row.material), value::amount(row.razlika()), value::amount(row.finance),
                      row.showsJournal() ? QString("%1/%2").arg(row.journal.vid).arg(row.journal.broj) : QString("-"));
    return out;
  }
  static ResultOf<MatFinResult> read(const MatFinFilter& f) { return readMatFin(db(), f); }
};

}  // namespace

TEST_F(MatFinTest, DocumentsAgainstTheirJournalsByToleranceProfileAndPrefix) {
  seed();
  struct Case {
    const char* what;
    MatFinFilter f;
    QStringList rows;
    const char *material, *finance;
  };
  const std::vector<Case> cases = {
      // 1.01 apart is listed at "1"; a document without a journal always;
      // the two documents of journal 12 each match it; the document of two
      // partners is the sum of its rows; journal 1512 is 00001512's.
      {"tolerance 1",
       filter(),
       {"00007/13 999.00 1.01 997.99 5/7", "00011/13 100.00 100.00 0.00 -"},
       "1,840.00", "1,688.99"},
      {"tolerance 1.01: equal is not above",
       filter(MatValue::V120, Side::Dolzi, "1.01"),
       {"00011/13 100.00 100.00 0.00 -"},
       "1,840.00", "1,688.99"},
      {"tolerance 0",
       filter(MatValue::V120, Side::Dolzi, "0"),
       {"00007/13 999.00 1.01 997.99 5/7", "00011/13 100.00 100.00 0.00 -"},
       "1,840.00", "1,688.99"},
      // The composed number of 01512/2013 is 5122013: 85.00 against 80.00.
      {"ProfilPelmora",
       filter(MatValue::V120, Side::Dolzi, "1", materials::kProfilPelmora),
       {"00004/13 531.00 531.00 0.00 -", "00007/13 999.00 999.00 0.00 -", "00011/13 100.00 100.00 0.00 -",
        "00012/13 50.00 50.00 0.00 -", "00012/14 50.00 50.00 0.00 -", "00013/13 30.00 30.00 0.00 -",
        "01512/2013 80.00 -5.00 85.00 5/5122013"},
       "1,840.00", "85.00"},
      // The credit side of these journals on 120 is 0: every document listed,
      // the journal columns empty.
      {"credit side",
       filter(MatValue::V120, Side::Pobaruva),
       {"00004/13 531.00 531.00 0.00 -", "00007/13 999.00 999.00 0.00 -", "00011/13 100.00 100.00 0.00 -",
        "00012/13 50.00 50.00 0.00 -", "00012/14 50.00 50.00 0.00 -", "00013/13 30.00 30.00 0.00 -",
        "01512/2013 80.00 80.00 0.00 -"},
       "1,840.00", "0.00"},
      // An account of more than three characters is that account alone:
      // 23000 holds the VAT of journal 4.
      // The others have no VAT and no journal with a line on it: listed at 0.
      {"whole account",
       filter(MatValue::V260, Side::Pobaruva, "1", "ProfilOsnoven", 41, "23000"),
       {"00007/13 0.00 0.00 0.00 -", "00011/13 0.00 0.00 0.00 -", "00012/13 0.00 0.00 0.00 -",
        "00012/14 0.00 0.00 0.00 -", "00013/13 0.00 0.00 0.00 -", "01512/2013 0.00 0.00 0.00 -"},
       "81.00", "81.00"},
      // The purchase value of an invoice, against nothing on 660.
      {"660 of an output",
       filter(MatValue::V660, Side::Dolzi, "1", "ProfilOsnoven", 41, "660"),
       {"00004/13 300.00 300.00 0.00 -", "00007/13 999.00 999.00 0.00 -", "00011/13 60.00 60.00 0.00 -",
        "00012/13 40.00 40.00 0.00 -", "00012/14 40.00 40.00 0.00 -", "00013/13 10.00 10.00 0.00 -",
        "01512/2013 70.00 70.00 0.00 -"},
       "1,519.00", "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResultOf<MatFinResult> r = read(c.f);
    ASSERT_TRUE(r.isOk()) << r.message().toStdString();
    EXPECT_EQ(r.value.vidNalog, "5");
    EXPECT_EQ(listed(r.value), c.rows);
    EXPECT_EQ(value::amount(r.value.material), c.material);
    EXPECT_EQ(value::amount(r.value.finance), c.finance);
    EXPECT_EQ(r.value.all.size(), 7u);
  }
}

TEST_F(MatFinTest, EachMeasureOfTheDocumentsSideBySide) {
  seedDocuments();
  // Kind 1 (a receipt), 2 (an import), 3 (a return) and 41 of store 1 (the
  // invoice 00004/13 and 00007/13 of 999.00 at every price, no VAT).
  struct Case {
    MatValue v;
    Side s;
    const char *k1, *k2, *k3, *k41;
  };
  const std::vector<Case> cases = {
      // The price plus its VAT.
      {MatValue::V120, Side::Dolzi, "1,770.00", "3,540.00", "7.20", "1,530.00"},
      {MatValue::V660, Side::Dolzi, "1,050.00", "2,120.00", "44.00", "1,299.00"},
      // 751 by side: the price plus discount, less customs, customs alone.
      {MatValue::V751, Side::Pobaruva, "1,520.00", "3,100.00", "1.00", "1,464.00"},
      {MatValue::V751, Side::Saldo, "1,500.00", "3,000.00", "0.00", "1,449.00"},
      {MatValue::V751, Side::Dolzi, "20.00", "100.00", "1.00", "15.00"},
      {MatValue::V260, Side::Dolzi, "270.00", "540.00", "7.20", "81.00"},
      {MatValue::V160, Side::Dolzi, "270.00", "540.00", "7.20", "81.00"},
      {MatValue::V220, Side::Dolzi, "1,340.00", "2,660.00", "52.20", "1,380.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(matFinCaption(c.v)).arg(static_cast<int>(c.s)).toStdString());
    QStringList got;
    for (int vid : {1, 2, 3, 41}) {
      ResultOf<MatFinResult> r = read(filter(c.v, c.s, "1", "ProfilOsnoven", vid));
      ASSERT_TRUE(r.isOk()) << r.message().toStdString();
      got << value::amount(r.value.material);
    }
    EXPECT_EQ(got, (QStringList{c.k1, c.k2, c.k3, c.k41}));
  }
  // Kinds 6 and 8 take the purchase value alone; kinds of 80 and above nothing.
  MatFinSums s{.vk660 = Money::fromDouble(10), .trosoci = Money::fromDouble(1), .carina = Money::fromDouble(2)};
  EXPECT_EQ(matFinValue(MatValue::V660, Side::Dolzi, 6, s), Money::fromDouble(10));
  EXPECT_EQ(matFinValue(MatValue::V660, Side::Dolzi, 5, s), Money::fromDouble(11));
  EXPECT_EQ(matFinValue(MatValue::V120, Side::Dolzi, 85, MatFinSums{.vk120 = Money::fromDouble(5)}), Money());
}

TEST_F(MatFinTest, ReturnsMatchJournalsPostedWithTurnedSigns) {
  seedDocuments();  // 00003/13: 7.20 of VAT
  nal("POV", 3, "12000", kFeb1, -7.2, 0);
  ResultOf<MatFinResult> r = read(filter(MatValue::V260, Side::Dolzi, "0", "ProfilOsnoven", 3));
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(listed(r.value), QStringList{});
  EXPECT_EQ(value::amount(r.value.finance), "7.20");
}

TEST_F(MatFinTest, BoxesThatAreNoNumbersOrDatesAreRefused) {
  struct Case {
    MatFinBoxes b;
    const char *message, *focus;
  };
  const std::vector<Case> cases = {
      {{"x", "41", "120", "01-01-2013", "31-03-2013", "1"}, "Molam odberete magacin !!!", "txtMagacin"},
      {{"1", "", "120", "01-01-2013", "31-03-2013", "1"}, "Molam odberete vid dokument !!!", "txtVidDok"},
      {{"1", "41", "120", "01-01-2013", "3-3", "1"}, "Pogresen kraen datum: 3-3", "txtDatZav"},
      {{"1", "41", "120", "01-01-2013", "31-03-2013", "1.2.3"}, kMsgRazlika, "txtRazlika"},
      {{"1", "41", "120", "01-01-2013", "31-03-2013", "-1"}, kMsgRazlika, "txtRazlika"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ResultOf<MatFinFilter> f = matFinFilter(c.b, MatValue::V120, Side::Dolzi, {});
    ASSERT_FALSE(f.isOk());
    EXPECT_EQ(f.message(), c.message);
    EXPECT_EQ(f.focus(), c.focus);
  }
  // An empty tolerance is 0.
  ResultOf<MatFinFilter> f = matFinFilter({"1", "41", "120", "01-01-2013", "31-03-2013", ""}, MatValue::V120,
                                          Side::Dolzi, {});
  ASSERT_TRUE(f.isOk());
  EXPECT_TRUE(f.value.razlika.isZero());
  // A kind the list lacks is refused at the comparison.
  ResultOf<MatFinResult> r = read(filter(MatValue::V120, Side::Dolzi, "1", "ProfilOsnoven", 77));
  ASSERT_FALSE(r.isOk());
  EXPECT_EQ(r.message(), "Molam odberete vid dokument !!!");
}

TEST_F(MatFinTest, DeletesOnlyTheListedRowsOwnJournalsAllOrNothing) {
  seed();
  const MatFinFilter f = filter(MatValue::V120, Side::Dolzi, "0");
  ResultOf<MatFinResult> r = read(f);
  ASSERT_TRUE(r.isOk());
  ASSERT_EQ(listed(r.value).size(), 2u);  // 00007/13 with journal 7, 00011/13 without

  // Level 3 of the journal rights deletes nothing.
  {
    ResultOf<MatFinDeletion> d = deleteMatFinJournals(db(), access(3), r.value);
    ASSERT_FALSE(d.isOk());
    EXPECT_EQ(d.message(), finance::kMsgNoRightDelete);
    EXPECT_EQ(count("nalVid = '5' AND nalBroj = 7"), 1);
  }
  // A line of the journal in a locked month: nothing goes.
  nal("5", 7, "74000", QDate(2013, 1, 20), 0, 997.99);
  lock(2013, 1);
  {
    ResultOf<MatFinDeletion> d = deleteMatFinJournals(db(), access(4), r.value);
    ASSERT_FALSE(d.isOk());
    EXPECT_EQ(count("nalVid = '5' AND nalBroj = 7"), 2);
  }
  sql("DELETE FROM dZabrana");

  // A journal a document of another store was posted under too is named and kept.
  MatLine other{2, 41, "00007/13", kFeb1, 1, 1, 0, 1, 0, 18, 0};
  other.brojNalog = 7;
  mat(other);
  {
    ResultOf<MatFinDeletion> plan = planMatFinDeletion(db(), r.value);
    ASSERT_TRUE(plan.isOk());
    EXPECT_TRUE(plan.value.deleted.empty());
    ASSERT_EQ(plan.value.kept.size(), 1u);
    EXPECT_EQ(plan.value.kept[0].journal, (JournalKey{"5", 7}));
    EXPECT_EQ(plan.value.kept[0].dokument, "2/41 00007/13");
    ResultOf<MatFinDeletion> d = deleteMatFinJournals(db(), access(4), r.value);
    ASSERT_TRUE(d.isOk());
    EXPECT_TRUE(d.value.deleted.empty());
    EXPECT_EQ(count("nalVid = '5' AND nalBroj = 7"), 2);
  }
  sql("DELETE FROM dMater WHERE matMagacin = 2 AND matBrojDok = '00007/13'");

  // Now it goes, every line of it; the row without a journal touches no
  // journal 0, and the journals of matched documents stay.
  const qint64 before = count();
  ResultOf<MatFinDeletion> d = deleteMatFinJournals(db(), access(4), r.value);
  ASSERT_TRUE(d.isOk()) << d.message().toStdString();
  EXPECT_EQ(d.value.deleted, (std::vector<JournalKey>{{"5", 7}}));
  EXPECT_EQ(d.value.lines, 2);
  EXPECT_EQ(count(), before - 2);
  EXPECT_EQ(count("nalVid = '5' AND nalBroj = 0"), 1);
  EXPECT_EQ(count("nalVid = '5' AND nalBroj = 4"), 3);
  // Compared again, the document has lost its journal.
  ResultOf<MatFinResult> again = read(f);
  ASSERT_TRUE(again.isOk());
  EXPECT_EQ(listed(again.value), (QStringList{"00007/13 999.00 999.00 0.00 -", "00011/13 100.00 100.00 0.00 -"}));

  // Of two documents of one journal, the one not listed keeps it.
  nal("5", 12, "12000", kFeb1, 1, 0);  // journal 12 now 51.00: both listed at 0 ...
  ResultOf<MatFinResult> both = read(f);
  ASSERT_TRUE(both.isOk());
  MatFinResult one = both.value;
  one.rows.erase(std::remove_if(one.rows.begin(), one.rows.end(),
                                [](const MatFinRow& row) { return row.brojDok == "00012/14"; }),
                 one.rows.end());
  ResultOf<MatFinDeletion> plan = planMatFinDeletion(db(), one);  // ... but only one kept in the list
  ASSERT_TRUE(plan.isOk());
  ASSERT_EQ(plan.value.kept.size(), 1u);
  EXPECT_EQ(plan.value.kept[0].dokument, "00012/14");
  EXPECT_TRUE(matFinDeleteQuestion(plan.value).contains("Nalogot 5 12 ne se brise"));
}

TEST_F(MatFinTest, WindowComparesDeletesAfterTheQuestionAndPrints) {
  seed();
  sql("UPDATE dKplan SET kplNaziv = 'Trgovski stoki' WHERE kplKonto = '120'");
  auto* w = open<FrmMatFin>(FrmMatFin::kName);
  EXPECT_EQ(w->windowTitle(), "Kontrola Materijalno vo Dizivevaz");
  EXPECT_EQ(text(w, "txtMagacin"), "1");
  EXPECT_EQ(text(w, "txtVidDok"), "41");
  EXPECT_EQ(text(w, "txtKonto"), "120");
  // The account's label names it as the chart does.
  EXPECT_EQ(dx::cyr::caption(c<QLabel>(w, "lblImeKonto")), "Trgovski stoki");
  EXPECT_TRUE(c<QRadioButton>(w, "opt120")->isChecked());
  EXPECT_TRUE(c<QRadioButton>(w, "optDolzi")->isChecked());
  EXPECT_FALSE(enabled(w, "cmdPecati"));

  type(w, "txtDatZav", "31-03-2013");
  click(w, "cmdPregled");
  ASSERT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("\n").toStdString();
  ASSERT_EQ(w->grid()->model()->rowCount(), 2);
  EXPECT_EQ(w->grid()->model()->index(0, 2).data().toString(), "00007/13");
  EXPECT_EQ(w->grid()->model()->index(0, 7).data().toString(), "7");
  EXPECT_EQ(w->grid()->model()->index(1, 7).data().toString(), "");
  EXPECT_EQ(text(w, "txtVlez"), "1,840.00");
  EXPECT_EQ(text(w, "txtIzlez"), "1,688.99");
  EXPECT_EQ(text(w, "txtSaldo"), "151.01");

  // The print hands the listed rows over and then waits for a comparison.
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\Dizivevaz\\crMatFin.rpt");
  const std::vector<QStringList> printed = runs[0].rows();
  QStringList all;
  for (const QStringList& r : printed) all << r.join("|");
  ASSERT_GE(printed.size(), 2u) << all.join("\n").toStdString();
  EXPECT_TRUE(all[0].contains("00007/13")) << all.join("\n").toStdString();
  EXPECT_TRUE(all[1].contains("00011/13"));
  dxtest::shoot(w, "reconcile-matfin", runs);
  EXPECT_FALSE(enabled(w, "cmdPecati"));

  // The question names the journal; "no" keeps it.
  msgs.answers.push_back(MsgAnswer::No);
  click(w, "cmdBrisi");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Ke se izbrisat nalozite: 5 7\nDali ste sigurni ?");
  EXPECT_EQ(count("nalVid = '5' AND nalBroj = 7"), 1);
  msgs.clear();
  // "Yes" deletes it and compares again.
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts(), (QStringList{"Ke se izbrisat nalozite: 5 7\nDali ste sigurni ?", "Brisenjeto zavrsi"}));
  EXPECT_EQ(count("nalVid = '5' AND nalBroj = 7"), 0);
  EXPECT_EQ(w->grid()->model()->index(0, 5).data().toString(), "0.00");
  EXPECT_EQ(text(w, "txtIzlez"), "691.00");
  // Posted again by hand, it is found again.
  nal("5", 7, "12000", kFeb1, 999, 0);
  click(w, "cmdPregled");
  EXPECT_EQ(w->grid()->model()->rowCount(), 1);

  // A tolerance that is no number is refused.
  msgs.clear();
  type(w, "txtRazlika", "1..2");
  click(w, "cmdPregled");
  EXPECT_EQ(msgs.texts(), QStringList{kMsgRazlika});
}
