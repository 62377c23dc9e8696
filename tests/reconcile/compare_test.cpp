// The document comparisons: the signs of rows and balance, the threshold,
// documents missing on the right, each price basis over material and
// warehouse documents, and the three windows of one design.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "reconcile_fixture.h"
#include "finance/reconcile/core/doc_compare.h"
#include "finance/reconcile/ui/frmkontrola.h"

using namespace dx;
using namespace dx::reconcile;
using reconcile_test::ReconcileTest;

namespace {

DocSums sums(const char* broj, double v) {
  const Money m = Money::fromDouble(v);
  return {broj, m, m, m, m};
}

QStringList listed(const CompareResult& r) {
  QStringList out;
  for (const CompareRow& row : r.rows)
    out << QString("%1 %2 %3 %4 %5")
               .arg(row.leftBroj, value::amount(row.left), value::amount(row.razlika()), value::amount(row.right),
                    row.showsRight() ? row.rightBroj : QString("-"));
  return out;
}

class CompareTest : public ReconcileTest {
 protected:
  void mag(int magacin, int vid, const char* broj, const QDate& datum, double kol, double fakt, double prod,
           double danok) {
    sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magKolicina, magFaktCena, "
        "magProdazna, magDanok) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {magacin, vid, broj, ++magStavka_, datum, kol, m(fakt), m(prod), m(danok)});
  }
  int magStavka_ = 0;
};

}  // namespace

TEST(CompareCore, RowsAreLeftLessRightTheBalanceRightLessLeft) {
  const std::vector<DocSums> right = {sums("A", 100), sums("B", 90), sums("C", 50), sums("D", 0), sums("E", 10),
                                      sums("Z", 1000)};
  struct Case {
    const char* what;
    std::vector<DocSums> left;
    double threshold;
    QStringList rows;
    const char *l, *r, *saldo;
  };
  const std::vector<Case> cases = {
      {"a larger right value gives a negative row and a positive balance",
       {sums("A", 90)}, 1, {"A 90.00 -10.00 100.00 A"}, "90.00", "100.00", "10.00"},
      {"exactly the threshold is not listed, a ten-thousandth more is",
       {sums("B", 91), sums("C", 51.0001)}, 1, {"C 51.00 1.00 50.00 C"}, "142.00", "140.00", "-2.00"},
      {"missing on the right: listed whatever the threshold, nothing on the right",
       {sums("X", 5)}, 1000, {"X 5.00 5.00 0.00 -"}, "5.00", "0.00", "-5.00"},
      {"found with 0 on the right: its columns empty",
       {sums("D", 3)}, 1, {"D 3.00 3.00 0.00 -"}, "3.00", "0.00", "-3.00"},
      {"equal values never", {sums("E", 10)}, 0, {}, "10.00", "10.00", "0.00"},
      {"no left documents", {}, 1, {}, "0.00", "0.00", "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CompareResult r = compare(c.left, right, Basis::Nabavna, Money::fromDouble(c.threshold));
    EXPECT_EQ(listed(r), c.rows);
    EXPECT_EQ(value::amount(r.left), c.l);
    EXPECT_EQ(value::amount(r.right), c.r);
    EXPECT_EQ(value::amount(r.saldo()), c.saldo);
  }
  // An empty right selection lists every left document.
  EXPECT_EQ(compare({sums("A", 1), sums("B", 0)}, {}, Basis::ProdSo, Money()).rows.size(), 2u);
}

TEST_F(CompareTest, EachBasisOverMaterialAndWarehouseDocuments) {
  const QDate feb1(2013, 2, 1);
  // Invoice 00001 in both books, one line more in the material one.
  mag(1, 41, "00001/13", feb1, 2, 60, 100, 18);
  mat({1, 41, "00001/13", feb1, 2, 60, 0, 100, 18, 18, 0});
  mat({1, 41, "00001/13", feb1, 1.5, 10, 0, 20, 3.6, 18, 0});
  mag(1, 41, "00002/13", QDate(2013, 4, 1), 1, 1, 1, 0);   // after the period
  mag(1, 42, "00003/13", feb1, 1, 1, 1, 0);                // another kind
  const DocSelection magac{DocTable::Magac, 1, 41}, mater{DocTable::Mater, 1, 41};
  struct Case {
    Basis b;
    const char *left, *right;
  };
  const std::vector<Case> cases = {
      {Basis::ProdSo, "236.00", "271.40"},
      {Basis::ProdBez, "200.00", "230.00"},
      {Basis::Nabavna, "120.00", "135.00"},
      {Basis::Kolicina, "2.00", "3.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(basisCaption(c.b));
    ResultOf<CompareResult> r =
        compareDocuments(db(), magac, mater, QDate(2013, 1, 1), QDate(2013, 3, 31), c.b, Money::fromDouble(1));
    ASSERT_TRUE(r.isOk()) << r.message().toStdString();
    EXPECT_EQ(value::amount(r.value.left), c.left);
    EXPECT_EQ(value::amount(r.value.right), c.right);
    // The quantity differs by 1.50, above the threshold of 1, as do the values.
    ASSERT_EQ(r.value.rows.size(), 1u);
    EXPECT_EQ(r.value.rows[0].leftBroj, "00001/13");
  }
}

TEST_F(CompareTest, ThreeWindowsOfOneDesignThroughTheirNames) {
  const QDate feb1(2013, 2, 1);
  sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (4, 'Priem proizvodstvo', 'PR'), "
      "(46, 'Izlez proizvodstvo', 'PR')");
  mat({2, 46, "00005/13", feb1, 4, 25, 0, 0, 0, 18, 0});   // production issues 100.00
  mat({3, 4, "00005/13", feb1, 4, 24, 0, 0, 0, 18, 0});    // received at 96.00
  mat({2, 46, "00006/13", feb1, 1, 10, 0, 0, 0, 18, 0});   // never received
  struct Case {
    const char* name;
    const char* caption;
    const char* leftStore;   // box of the left selection and its default
    const char* basis;
    const char* leftHeading;
  };
  const std::vector<Case> cases = {
      {"frmKontrolaMatMat", "Kontrola Materijalno <-> Materijalno", "txtMagacin2", "optNabavna", "MATERIJALNO  1"},
      {"frmMagMat", "Kontrola Magacinsko -> Materijalno", "txtMagacin1", "optProdSo", "MAGACINSKO"},
      {"frmMatMag", "Kontrola na Materijalno vo Magacinsko", "txtMagacin2", "optProdSo", "MATERIJALNO"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto* w = open<FrmKontrola>(k.name);
    EXPECT_EQ(w->windowTitle(), k.caption);
    EXPECT_EQ(focused(), k.leftStore);
    EXPECT_TRUE(c<QRadioButton>(w, k.basis)->isChecked());
    EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblLevo")), k.leftHeading);
    // Printing is not offered.
    EXPECT_FALSE(enabled(w, "cmdPecati"));
    closeWindow(k.name);
    settle();
  }

  // Production issues against the receipts of production.
  auto* w = open<FrmKontrola>("frmKontrolaMatMat");
  EXPECT_EQ(text(w, "txtMagacin2"), "2");
  EXPECT_EQ(text(w, "txtVidDok2"), "46");
  EXPECT_EQ(text(w, "txtMagacin1"), "3");
  EXPECT_EQ(text(w, "txtVidDok1"), "4");
  type(w, "txtDatZav", "31-03-2013");
  click(w, "cmdPregled");
  ASSERT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("\n").toStdString();
  ASSERT_EQ(w->grid()->model()->rowCount(), 2);
  QStringList rows;
  for (int r = 0; r < 2; ++r) {
    QStringList cells;
    for (int col = 1; col < 8; ++col) cells << w->grid()->model()->index(r, col).data().toString();
    rows << cells.join("|");
  }
  EXPECT_EQ(rows, (QStringList{"46|00005/13|100.00|4.00|96.00|4|00005/13", "46|00006/13|10.00|10.00|0.00||"}));
  EXPECT_EQ(text(w, "txtIzlez"), "110.00");
  EXPECT_EQ(text(w, "txtVlez"), "96.00");
  EXPECT_EQ(text(w, "txtSaldo"), "-14.00");
  dxtest::shoot(w, "reconcile-kontrolamatmat");
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  // Another basis compares at once: without sale prices both sides of
  // 00005/13 are 0 and equal; the document never received stays listed.
  c<QRadioButton>(w, "optProdSo")->click();
  settle();
  EXPECT_EQ(w->grid()->model()->rowCount(), 1);
  c<QRadioButton>(w, "optBezCena")->click();
  settle();
  EXPECT_EQ(w->grid()->model()->rowCount(), 1);  // 00006/13 is missing on the right

  // Each column's picker answers its own boxes.
  click(w, "cmdMagacin1");
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 28);
  closeWindow("frmDelobj1");
  settle();
  // Codes the lists lack: every box says so, the grid stays.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  msgs.clear();
  type(w, "txtMagacin1", "8");
  type(w, "txtVidDok2", "99");
  click(w, "cmdPregled");
  EXPECT_EQ(msgs.texts(), (QStringList{"Molam odberete magacin 1!!", "Molam odberete vid dokument magacin 2 !!!"}));
  EXPECT_EQ(w->grid()->model()->rowCount(), 1);
  // A threshold that is no number or below 0 is refused.
  type(w, "txtMagacin1", "3");
  type(w, "txtVidDok2", "46");
  for (const char* t : {"x", "-1"}) {
    msgs.clear();
    type(w, "txtRazlika", t);
    click(w, "cmdPregled");
    EXPECT_EQ(msgs.texts(), QStringList{kMsgPragBroj}) << t;
  }
}
