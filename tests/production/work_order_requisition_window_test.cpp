// The work order's requisition as a user makes it from the work-order
// window: "trebuvaj" refused for a shortage, then made, a second refused,
// both prints, and "kontiraj" locking the order once its requisition is
// posted.
#include <gtest/gtest.h>

#include "materials/core/journal_number.h"
#include "production/core/work_order_requisition.h"
#include "production/ui/frmrabnalozi.h"
#include "window_fixture.h"

namespace wo_requisition_window_test {

using dx::production::FrmRabNalozi;

class WorkOrderRequisitionWindowTest : public production_test::ProductionWindowTest {
 protected:
  void SetUp() override {
    ProductionWindowTest::SetUp();
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Surovini'), (2, 'Proizvodstvo')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (4, 'Priem vo proizvodstvo', 'TREB'), "
        "(44, 'Trebuvanje', 'TREB')");
    article("P1", "leb", "kom");
    article("S1", "bra{no", "kg");
    article("S2", "sol", "kg");
    person(1, "Petre");
    person(2, "Marko");
    billRow("P1", 1, 1, "S1", 0.5);
    billRow("P1", 1, 2, "S2", 0.01);
    stock("S1", 40, 10);
    stock("S2", 5, 2);
  }
  static void stock(const QString& art, double kol, double cena) {
    static int n = 0;
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
        "matKolicina, matFaktCena, matZavTros, matRabatIzn) VALUES (1, 1, ?, 1, ?, 5, ?, ?, ?, 0, 0)",
        {"R" + QString::number(++n), dx::value::dateToDb(QDate(2013, 3, 1)), art, kol,
         dx::Money::fromDouble(cena).toDb()});
  }
  static qint64 pairs() { return countOf("dMater", "matVidDok IN (4, 44)"); }
};

TEST_F(WorkOrderRequisitionWindowTest, TrebuvajRefusedForAShortageThenMadeOncePrintedAndPosted) {
  auto* w = fromMenu<FrmRabNalozi>("mnuRabotniNalozi", FrmRabNalozi::kName);
  ASSERT_NE(w, nullptr);
  enter(w, "txtBrojDok");
  enter(w, "txtDatum", "05-03-2013");
  enter(w, "txtIzdavac", "1");
  enter(w, "txtIzvrsitel", "2");
  ASSERT_EQ(focusName(), "txtArtikal");
  enter(w, "txtArtikal", "P1");
  enter(w, "txtKolicina", "100");
  enter(w, "txtNormativ", "1");
  enter(w, "txtPocetok");
  QTest::keyClick(c<QPushButton>(w, "cmdZapisi"), Qt::Key_Return);
  settle();
  ASSERT_EQ(cell(w, "Grid1", 0, 4), "50.0000");

  // No to the question: nothing.
  msgs.answers = {dx::MsgAnswer::No};
  click(w, "cmdTrebuvaj");
  EXPECT_EQ(pairs(), 0);
  // 50 of S1 needed, 40 in store 1.
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdTrebuvaj");
  EXPECT_EQ(texts().value(0), "Dali sakate da gi TREBUVATE prikazanite surovini od magacin 1 vo magacin 2 ?");
  EXPECT_EQ(texts().value(1), "Na zaliha nemate dovolno od surovinata: S1 bra{no");
  ASSERT_GE(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[1].title, "Imate: 40 , a potrebni se: 50.0000");
  EXPECT_EQ(pairs(), 0);

  stock("S1", 20, 16);
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdTrebuvaj");
  EXPECT_EQ(texts().value(1), "Uspesno trebuvani surovini");
  EXPECT_EQ(pairs(), 4);
  EXPECT_FALSE(cell(w, "Grid1", 0, 5).isEmpty());  // the cost: (400 + 320) / 60
  EXPECT_EQ(dx::scalar(db(), "SELECT matFaktCena FROM dMater WHERE matVidDok = 44 AND matStavka = 1").toLongLong(),
            dx::Money::fromDouble(12).toDb().toLongLong());

  // A second requisition of the same order is refused.
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdTrebuvaj");
  EXPECT_TRUE(texts().value(1).startsWith("Za rabotniot nalog 10001/13 veke e napraveno trebuvanje"));
  EXPECT_EQ(pairs(), 4);

  // "rab.nalog" hands the needs as shown; "pe~ati" the requisition's issue side.
  runs.clear();
  click(w, "cmdPecati");
  click(w, "cmdPecTreb");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(runs[1].rows().size(), 2u);

  // "kontiraj": nothing until the journal exists; then the order is locked.
  msgs.clear();
  click(w, "cmdKontiraj");
  EXPECT_TRUE(texts().isEmpty());
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('TREB', 10001, 1)");
  click(w, "cmdKontiraj");
  EXPECT_EQ(texts().value(0), dx::materials::postedMessage());
  EXPECT_TRUE(w->posted());
  EXPECT_FALSE(enabled(w, "cmdKontiraj"));
  EXPECT_TRUE(enabled(w, "cmdTrebuvaj"));
}

}  // namespace wo_requisition_window_test
