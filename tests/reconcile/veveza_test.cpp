// The journals against the stock documents posted under their numbers:
// every document kind of the journal kind compared, the side and value the
// account chooses, the tolerance and the totals, the window and its print.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "reconcile_fixture.h"
#include "finance/reconcile/core/veveza.h"
#include "finance/reconcile/ui/frmveveza.h"

using namespace dx;
using namespace dx::reconcile;
using reconcile_test::MatLine;
using reconcile_test::ReconcileTest;

namespace {

class VevEzaTest : public ReconcileTest {
 protected:
  void seed() {
    const QDate feb1(2013, 2, 1);
    // Two kinds post under journal kind "5": both are compared.
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (47, 'Fakturi uvoz', '5'), (90, 'Nalozi', '5')");
    sql("INSERT INTO dKplan (kplKonto, kplNaziv) VALUES ('740', 'prihodi')");
    mat({1, 41, "00021/13", feb1, 2, 60, 0, 100, 18, 18, 0, 1, 21});
    mat({1, 47, "00022/13", feb1, 1, 50, 0, 80, 0, 18, 0, 1, 22});
    mat({1, 41, "00024/13", feb1, 1, 5, 0, 9.5, 0, 18, 0, 1, 24});
    mat({2, 41, "00023/13", feb1, 1, 5, 0, 50, 0, 18, 0, 1, 23});   // another store
    nal("5", 21, "74000", feb1, 0, 200);
    nal("5", 21, "12000", feb1, 236, 0);
    nal("5", 22, "74000", feb1, 0, 80);
    nal("5", 23, "74000", feb1, 0, 50);
    nal("5", 24, "74001", feb1, 0, 10.5);
    nal("F", 25, "74000", feb1, 0, 70);  // another journal kind
  }
  static VevEzaFilter filter(const char* razlika = "1", MatValue v = MatValue::V751, Side s = Side::Pobaruva,
                             const char* konto = "740") {
    ResultOf<VevEzaFilter> f = vevEzaFilter({konto, "5", "1", "01-01-2013", "31-03-2013", razlika}, v, s);
    EXPECT_TRUE(f.isOk()) << f.message().toStdString();
    return f.value;
  }
  static QStringList listed(const VevEzaResult& r) {
    QStringList out;
    for (const VevEzaRow& row : r.rows)
      out << QString("%1 %2 %3 %4 %5")
                 .arg(row.nalBroj)
                 .arg(value::amount(row.journal), value::amount(row.razlika()), value::amount(row.document),
                      row.showsDocument() ? QString("%1/%2").arg(row.vidDok).arg(row.brojDok) : QString("-"));
    return out;
  }
};

}  // namespace

TEST_F(VevEzaTest, JournalsAgainstTheDocumentsOfEveryKindOfTheirJournalKind) {
  seed();
  struct Case {
    const char* what;
    VevEzaFilter f;
    QStringList rows;
    const char *journals, *documents;
  };
  const std::vector<Case> cases = {
      // Journal 23 has no document in store 1; 24 differs by exactly 1.00.
      {"tolerance 1", filter(), {"23 50.00 50.00 0.00 -"}, "340.50", "289.50"},
      {"tolerance 0", filter("0"), {"23 50.00 50.00 0.00 -", "24 10.50 1.00 9.50 41/00024/13"}, "340.50",
       "289.50"},
      // The debit side on 740 is 0 for every journal.
      {"debit side",
       filter("1", MatValue::V751, Side::Dolzi),
       {"21 0.00 -200.00 200.00 41/00021/13", "22 0.00 -80.00 80.00 47/00022/13", "23 0.00 0.00 0.00 -",
        "24 0.00 -9.50 9.50 41/00024/13"},
       "0.00", "289.50"},
      // The account as a prefix of one character: journal 21's customer
      // line, the balance, meets the sale value with VAT; equal is not listed.
      {"prefix 1 of the balance", filter("1", MatValue::V120, Side::Saldo, "1"), {}, "236.00", "236.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResultOf<VevEzaResult> r = readVevEza(db(), c.f);
    ASSERT_TRUE(r.isOk()) << r.message().toStdString();
    EXPECT_EQ(r.value.kinds, (std::vector<int>{41, 47}));
    EXPECT_EQ(listed(r.value), c.rows);
    EXPECT_EQ(value::amount(r.value.journals), c.journals);
    EXPECT_EQ(value::amount(r.value.documents), c.documents);
  }
}

TEST_F(VevEzaTest, ThisWindowsValuesAndTheChoicesOfTheAccount) {
  // 2 units at 100 without VAT, 18 of VAT each, purchase 60, costs 4,
  // customs 3.
  const MatFinSums s{.vk120 = Money::fromDouble(236), .vk751 = Money::fromDouble(200), .vk260 = Money::fromDouble(36),
                     .vk660 = Money::fromDouble(120), .trosoci = Money::fromDouble(8), .carina = Money::fromDouble(6),
                     .vk160 = Money::fromDouble(36)};
  struct Case {
    MatValue v;
    const char *input, *output;
  };
  const std::vector<Case> cases = {
      {MatValue::V660, "134.00", "120.00"}, {MatValue::V160, "36.00", "36.00"}, {MatValue::V220, "170.00", "156.00"},
      {MatValue::V751, "200.00", "200.00"}, {MatValue::V260, "36.00", "36.00"}, {MatValue::V120, "236.00", "236.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(matFinCaption(c.v));
    EXPECT_EQ(value::amount(vevEzaValue(c.v, 1, s)), c.input);
    EXPECT_EQ(value::amount(vevEzaValue(c.v, 41, s)), c.output);
  }
  const std::vector<std::tuple<const char*, Side, MatValue>> choices = {
      {"660", Side::Dolzi, MatValue::V660}, {"22000", Side::Pobaruva, MatValue::V260},
      {"120", Side::Dolzi, MatValue::V120}, {"701", Side::Dolzi, MatValue::V660},
      {"130", Side::Dolzi, MatValue::V160}, {"740", Side::Pobaruva, MatValue::V751},
      {"230", Side::Pobaruva, MatValue::V260}};
  for (const auto& [konto, side, v] : choices) {
    SCOPED_TRACE(konto);
    ASSERT_TRUE(vevEzaChoice(konto));
    EXPECT_EQ(vevEzaChoice(konto)->first, side);
    EXPECT_EQ(vevEzaChoice(konto)->second, v);
  }
  EXPECT_FALSE(vevEzaChoice("100"));
  EXPECT_FALSE(vevEzaChoice("66"));
}

TEST_F(VevEzaTest, WindowChoosesByTheAccountShowsAndPrints) {
  seed();
  auto* w = open<FrmVevEza>(FrmVevEza::kName);
  EXPECT_EQ(w->windowTitle(), "Kontrola Dizivevaz vo Materijalno");
  EXPECT_EQ(text(w, "txtKonto"), "660");
  EXPECT_EQ(text(w, "txtVidNalog"), "F");
  EXPECT_TRUE(c<QRadioButton>(w, "optPobaruva")->isChecked());
  EXPECT_TRUE(c<QRadioButton>(w, "opt660")->isChecked());

  type(w, "txtVidNalog", "5");
  type(w, "txtDatZav", "31-03-2013");
  // Entering the kind box after 740 chooses the credit side and 751.
  type(w, "txtKonto", "740");
  enter(w, "txtKonto");
  EXPECT_TRUE(c<QRadioButton>(w, "opt751")->isChecked());
  EXPECT_TRUE(c<QRadioButton>(w, "optPobaruva")->isChecked());
  EXPECT_EQ(focused(), "txtVidNalog");
  ASSERT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("\n").toStdString();
  ASSERT_EQ(w->grid()->model()->rowCount(), 1);
  EXPECT_EQ(w->grid()->model()->index(0, 1).data().toString(), "5");
  EXPECT_EQ(w->grid()->model()->index(0, 2).data().toString(), "23");
  EXPECT_EQ(w->grid()->model()->index(0, 7).data().toString(), "");
  EXPECT_EQ(text(w, "txtIzlez"), "340.50");
  EXPECT_EQ(text(w, "txtVlez"), "289.50");
  EXPECT_EQ(text(w, "txtSaldo"), "-51.00");

  type(w, "txtRazlika", "0");
  click(w, "cmdPregled");
  ASSERT_EQ(w->grid()->model()->rowCount(), 2);
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(runs[0].templateFile, "j:\\Dizivevaz\\crVevEza.rpt");
  QStringList printed;
  for (const QStringList& r : runs[0].rows()) printed << r.join("|").remove(' ');
  ASSERT_EQ(printed.size(), 2);
  EXPECT_TRUE(printed[0].startsWith("1|5|23|50.00|50.00|0.00")) << printed.join("\n").toStdString();
  EXPECT_TRUE(printed[1].contains("00024/13")) << printed.join("\n").toStdString();
  dxtest::shoot(w, "reconcile-veveza", runs);
  EXPECT_FALSE(enabled(w, "cmdPecati"));

  // Codes the lists lack: every message, nothing shown anew.
  type(w, "txtKonto", "999");
  type(w, "txtVidNalog", "ZZ");
  type(w, "txtMagacin", "8");
  click(w, "cmdPregled");
  EXPECT_EQ(msgs.texts(), (QStringList{"Molam odberete magacin !!!", "Molam odberete sinteticko konto !!!",
                                       "Molam odberete vid na nalog !!!"}));
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);
}
