// The review window of cash receipts and payments: display, choice, prints
// and deletion as a user drives them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "cash_fixture.h"
#include "cashdesk/ui/frmkpipregled.h"
#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "finance/ui/journal_ui.h"

namespace frm_kpi_pregled_test {

using dx::Money;
using dx::cashdesk::FrmKPIpregled;

class FrmKPIpregledTest : public cash_test::CashTest {
 protected:
  void SetUp() override {
    CashTest::SetUp();
    sql("INSERT INTO dVidBlagajna (blvKluc, blvOpis) VALUES (2, ' tro{kovna blagajna')");
    sql("INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (2, 'Primi', '12000'), (66, 'Isplati', '44000')");
    document(2, 2, "00012/KP", QDate(2013, 3, 5), 100);
    document(2, 66, "00012/KI", QDate(2013, 3, 6), 40);
    document(2, 2, "00013/KP", QDate(2013, 4, 5), 10);
    dx::report::setReportSinkForTests([this](const dx::report::ReportRun& r) { runs.push_back(r); });
    w = new FrmKPIpregled;
    box("txtDatPoc")->setText("01-01-2013");
    box("txtDatZav")->setText("31-12-2013");
  }
  void TearDown() override {
    delete w;
    dx::report::setReportSinkForTests({});
    CashTest::TearDown();
  }
  QLineEdit* box(const char* n) const { return w->findChild<QLineEdit*>(n); }
  QPushButton* button(const char* n) const { return w->findChild<QPushButton*>(n); }
  QString naslov(const QString& cols) const { return dxtest::rows(dx::bazaNaslov(), "SELECT " + cols + " FROM Naslov").value(0); }
  FrmKPIpregled* w = nullptr;
  std::vector<dx::report::ReportRun> runs;
};

TEST_F(FrmKPIpregledTest, OpensEmptyThenShowsTheSelectionWithCountAndTotals) {
  EXPECT_EQ(box("txtVidBlag")->text(), "2");
  EXPECT_EQ(box("txtVidDok")->text(), "999");
  EXPECT_EQ(box("txtSifDobavuvac")->text(), "99999");
  for (const char* b : {"cmdFaktura", "cmdBrisi", "cmdPecati", "cmdSite"}) EXPECT_FALSE(button(b)->isEnabled()) << b;
  w->chooseRow(0);
  EXPECT_FALSE(button("cmdFaktura")->isEnabled());

  w->Prikazi();
  EXPECT_EQ(w->grid()->model()->rowCount(), 3);
  EXPECT_EQ(w->totals().count, 3);
  EXPECT_EQ(w->findChild<QLabel*>("lblVkupno")->text(), "150.00");
  EXPECT_TRUE(button("cmdPecati")->isEnabled());
  EXPECT_EQ(dx::finance::boxValue(box("txtImeDok")), "site vidovi dokumenti");

  w->findChild<QRadioButton*>("optKasaIsplati")->click();
  EXPECT_EQ(w->totals().count, 1);
  EXPECT_TRUE(button("cmdSite")->isEnabled());
  w->chooseRow(0);
  EXPECT_EQ(w->izbranDokument(), "00012/KI");
  EXPECT_TRUE(button("cmdBrisi")->isEnabled());
}

TEST_F(FrmKPIpregledTest, PrintsTheListWithTheDirectionInBroj2) {
  w->findChild<QRadioButton*>("optKasaPrimi")->click();
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::No};
  button("cmdPecati")->click();
  ASSERT_EQ(runs.size(), 1u) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(runs[0].templateFile, "J:\\Blagajna\\crKPIpregled.rpt");
  EXPECT_EQ(runs[0].selectionFormula,
            "{dBlagajna.blaVidBlagajna} = {Naslov.Broj1} and {dBlagajna.blaVidDokument} <  {Naslov.Broj2} and "
            "{dBlagajna.blaDatum} >= {Naslov.Datum1} and {dBlagajna.blaDatum} <= {Naslov.Datum2}");
  EXPECT_EQ(naslov("Broj2, Tekst7, Tekst1"), "50|site kasa primi| ");
  ASSERT_TRUE(runs[0].report);

  // All receipts; under "site dokumenti" nothing is printed.
  button("cmdSite")->click();
  ASSERT_EQ(runs.size(), 2u) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(runs[1].templateFile, "j:\\Blagajna\\crKasaPrimiZb.rpt");
  // The list's sort field stays on the report control.
  EXPECT_EQ(runs[1].sortFields[0], "+{dBlagajna.blaBrojDokument}");
  w->findChild<QRadioButton*>("optSite")->click();
  msgs.clear();
  button("cmdSite")->setEnabled(true);
  button("cmdSite")->click();
  EXPECT_EQ(runs.size(), 2u);
  EXPECT_EQ(msgs.lastText(),
            "Ne moze da gi pecatite SITE DOKUMENTI odednas.\r\n\r\nMolam odberete: SITE KASA PRIMI  ili  SITE KASA ISPLATI");
}

TEST_F(FrmKPIpregledTest, PrintsTheChosenSlipByItsOwnKindUnderAnyDirection) {
  w->findChild<QRadioButton*>("optKasaIsplati")->click();
  w->chooseRow(0);
  button("cmdFaktura")->click();
  ASSERT_EQ(runs.size(), 1u) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(runs[0].templateFile, "j:\\Blagajna\\crKasaIsplati.rpt");
  EXPECT_EQ(runs[0].selectionFormula,
            "{dBlagajna.blaVidBlagajna} = {Naslov.Broj1} and {dBlagajna.blaVidDokument} =  {Naslov.Broj2} and "
            "{dBlagajna.blaBrojDokument} =  {Naslov.Tekst1}");
  EXPECT_EQ(naslov("Broj2, Tekst1, Tekst7"), "66|00012/KI|site kasa isplati");
  ASSERT_TRUE(runs[0].report);
  EXPECT_EQ(runs[0].report->rows().size(), 1u);
}

TEST_F(FrmKPIpregledTest, DeletesTheChosenSlipAtLevelFour) {
  w->Prikazi();
  w->chooseRow(1);  // 00012/KP and 00012/KI sort as equals; the second row
  const QString chosen = w->izbranDokument();
  setCashLevel(3);
  msgs.clear();
  button("cmdBrisi")->click();
  EXPECT_EQ(msgs.texts(), QStringList{"Nemate dozvola za Brisenje kasa primi/isplati !!!"});
  EXPECT_FALSE(button("cmdBrisi")->isEnabled());
  EXPECT_EQ(countOf("dBlagajna"), 3);
  setCashLevel(4);
  w->chooseRow(1);
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  button("cmdBrisi")->click();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_TRUE(msgs.shown[0].text.startsWith("Dali sakate da go izbrisete prikazaniot dokument  2/"));
  EXPECT_EQ(countOf("dBlagajna"), 2);
  EXPECT_EQ(countOf("dBlagajna", "blaBrojDokument = '" + chosen + "'"), 0);
  EXPECT_EQ(w->totals().count, 2);
  EXPECT_FALSE(button("cmdBrisi")->isEnabled());
}

}  // namespace frm_kpi_pregled_test
