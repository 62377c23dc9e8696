// The three windows that read a calculated pay as a user drives them: the
// Enter chains and the bound checks that open the lists, the answers of the
// lists, the shown slip, grids and totals, and each print.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "codelists_fixture.h"
#include "common/core/answer_table.h"
#include "common/core/cyrillic.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "drive.h"
#include "look.h"
#include "payroll/core/employee_list.h"
#include "payroll/core/pay_codes.h"
#include "payroll/core/pay_slips.h"
#include "payroll/core/pay_summary.h"
#include "payroll/core/pay_tax_municipality.h"
#include "payroll/core/units.h"
#include "payroll/ui/frmplatalist.h"
#include "payroll/ui/frmplatapersopstini.h"
#include "payroll/ui/frmplatasmetk.h"
#include "payroll/ui/payroll_windows.h"
#include "slips_fixture.h"

using dxtest::child;
using dxtest::focusName;
using dxtest::typeEnter;
using slipfix::addPayRow;

namespace slips_windows_test {

class SlipWindowsTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    payfix::setLevel(2);
    dx::firma().RabotenDatum = QDate(2013, 3, 15);
    sql("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (1, 'Direkcija', 120), (2, 'Prodavnica', 130)");
    sql("INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (120, 'Kumanovo'), (130, 'Ohrid')");
    payfix::addEmployee({101, "Aleksandra", "Trajkovska-Petrovska", "120", 250, 30});
    payfix::addEmployee({102, "Boris", "Petrovski", "130", 180, 0});
    sql("UPDATE dKadrova SET kadMaticBroj = '1203985450012' WHERE kadKluc = 101");
    addPayRow({.vraboten = 101, .ime = "Aleksandra", .prezime = "Trajkovska-Petrovska", .delEdinica = 1,
               .amounts = {{"plaNetoPlata", 25000.50}, {"plaHrana", 1000.25}, {"plaPrevoz", 500},
                           {"plaZadrski", 1200}, {"plaOsloboduvanje", 7269}, {"plaPersDanok15", 1800},
                           {"plaPridBruto1", 10000.25}},
               .casNeto = 176});
    addPayRow({.vraboten = 102, .ime = "Boris", .prezime = "Petrovski", .delEdinica = 2, .opstina = "130",
               .amounts = {{"plaNetoPlata", 18000}, {"plaPridBruto1", 7000}}});
    sql("INSERT INTO dMatPridones (mprKluc, mprOpis) VALUES (1, 'Penzisko i invalidsko osiguruvawe'), "
        "(91, 'Personalen danok')");
    slipfix::addTaxRow(101, 1, 6300, 120, 1, 3, 18);
    slipfix::addTaxRow(101, 91, 1800, 120, 1, 3, 10);
    slipfix::addTaxRow(102, 91, 1100.5, 130, 1, 3, 10);
    sql("INSERT INTO dNacin (nacKluc, nacOpis) VALUES (1, 'Redovna rabota')");
    sql("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos) VALUES "
        "(2013, 3, 101, 1, 176, 250005000)");
    slipfix::addMonth(2013, 3, 1, 168, 250.5);
  }
  // The box with the focus emptied, then Enter.
  static void emptyEnter() {
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(e, nullptr);
    e->clear();
    QTest::keyClick(e, Qt::Key_Return);
    dxtest::settle();
  }
  static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
  static QString total(QWidget* w, const char* name) { return child<QLabel>(w, name)->text(); }
  static QString caption(QWidget* w, const char* name) { return dx::cyr::caption(child<QLabel>(w, name)); }
  static QStringList gridRow(QTableWidget* g, int r) {
    QStringList out;
    for (int c = 0; c < g->columnCount(); ++c) out << (g->item(r, c) ? g->item(r, c)->text() : QString());
    return out;
  }
  // The list window opened for `code` answers with `row`.
  static void answer(const char* list, const dx::AnswerTable& t, const QVariantMap& row, QWidget* asker) {
    QWidget* l = dx::findWindow(list);
    ASSERT_NE(l, nullptr) << list;
    dx::VratiIzbor(t, dx::PickRow(row), true, l);
    asker->activateWindow();
    dxtest::settle();
  }
  QStringList naslov(const char* columns) {
    return dxtest::rows(dx::bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(columns));
  }
};

TEST_F(SlipWindowsTest, SlipWindowListsShowsAndPrintsOneAndAll) {
  auto* w = show<dx::payroll::FrmPlataList>(dx::payroll::kSlipWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Presmetkoven List za plata");
  EXPECT_EQ(focusName(), "txtMesec");
  auto* grid = child<QTableWidget>(w, "Grid2");
  // The work date's pay is listed at once.
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(gridRow(grid, 0), (QStringList{"101", "Aleksandra", "Trajkovska-Petrovska", "1", "120", "100", "5", "100"}));

  // A year outside the range is refused, the focus stays.
  dxtest::focusOn(w, "txtGodina");
  typeEnter("2051");
  EXPECT_EQ(msgs.lastText(), "Molam vnesete GODINA");
  EXPECT_EQ(focusName(), "txtGodina");
  typeEnter("2013");
  typeEnter("5");
  EXPECT_EQ(msgs.lastText(), "Dozvoleni se najmalku 1,  a najmnogu 4 plati vo 1 mesec");
  EXPECT_EQ(focusName(), "txtBroj");
  // Employee 1 is no employee: the employee list opens for the lowest bound.
  typeEnter("1");
  typeEnter("1");
  answer(dx::payroll::kEmployeeListWindow, dx::payroll::employeeListAnswers(), {{"kadKluc", 101}}, w);
  EXPECT_EQ(text(w, "txtSifra1"), "101");
  EXPECT_EQ(focusName(), "txtSifra2");
  typeEnter("9999");
  EXPECT_EQ(dx::findWindow(dx::payroll::kEmployeeListWindow), nullptr);
  EXPECT_EQ(focusName(), "txtDelEdinica1");
  // Unit 7 is none: the unit list answers for the highest bound.
  typeEnter("1");
  typeEnter("7");
  answer("frmDelEdinici1", dx::payroll::unitAnswers(), {{"ediKluc", 1}, {"ediOpis", "Direkcija"}}, w);
  EXPECT_EQ(text(w, "txtDelEdinica2"), "1");
  child<QPushButton>(w, "cmdPrikazi")->click();
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(caption(w, "lblZaIsplata"), "0.00");

  // The slip of the clicked employee.
  grid->setCurrentCell(0, 1);
  w->showSlip(0);
  EXPECT_EQ(caption(w, "lblDosie"), "101");
  EXPECT_EQ(caption(w, "lblImePrezime"), "Aleksandra Trajkovska-Petrovska");
  EXPECT_EQ(caption(w, "lblHrana"), "1,000.20");
  EXPECT_EQ(caption(w, "lblVkNadomestoci"), "1,500.20");
  // 1500.2 + 25000.5 - 1200 = 25300.7
  EXPECT_EQ(caption(w, "lblZaIsplata"), "25,300.70");
  EXPECT_EQ(caption(w, "lblVkCasovi"), "176");
  EXPECT_EQ(caption(w, "lblBruto"), "38,301.00");
  auto* work = child<QTableWidget>(w, "DbGrid1");
  ASSERT_EQ(work->rowCount(), 1);
  EXPECT_EQ(gridRow(work, 0), (QStringList{"1", "Redovna rabota", "176.00", "25,000.50"}));
  auto* contributions = child<QTableWidget>(w, "DbGrid3");
  ASSERT_EQ(contributions->rowCount(), 2);
  EXPECT_EQ(gridRow(contributions, 1), (QStringList{"91", "Personalen danok", "10.00", "1,800.00"}));

  // One slip, plain paper.
  msgs.answers = {dx::MsgAnswer::No};
  child<QPushButton>(w, "cmdPecatiEdno")->click();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, dx::payroll::kSlipTemplate);
  EXPECT_EQ(msgs.lastText(), "Dali ke pecatite DATA-MAJLERI: ");
  EXPECT_EQ(naslov("Broj1, Broj2, Broj3, Broj4, Iznos7, Tekst1, Tekst2"),
            (QStringList{"3|2013|1|101|1680000|Aleksandra Trajkovska-Petrovska|1203985450012"}));
  EXPECT_EQ(runs[0].pageCount, 1);
  // The print carries every line of the window: the work line, the hours
  // and net, the two contributions and the ten totals; its figures are the
  // window's.
  const std::vector<QStringList> printed = runs[0].rows();
  ASSERT_EQ(printed.size(), 14u);
  EXPECT_EQ(printed[0].mid(2), (QStringList{"176.00", "25,000.50"}));
  EXPECT_EQ(printed[3].join('|'), "91|" + dx::cyr::toDisplay("Personalen danok") + "|10.00|1,800.00");
  EXPECT_EQ(printed[8].last(), caption(w, "lblBruto"));
  EXPECT_EQ(printed[13].last(), caption(w, "lblZaIsplata"));
  // All slips follow the boxes: units 1 to 2 now, data-mailer forms.
  dxtest::focusOn(w, "txtDelEdinica2");
  child<QLineEdit>(w, "txtDelEdinica2")->setText("2");
  msgs.answers = {dx::MsgAnswer::Yes};
  child<QPushButton>(w, "cmdPecatiSite")->click();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].templateFile, dx::payroll::kSlipTemplateDM);
  EXPECT_EQ(runs[1].pageCount, 2);
  EXPECT_EQ(naslov("Broj4, Broj5, Broj6, Broj7"), (QStringList{"101|9999|1|2"}));
  dxtest::shoot(w, "frmPlataList", runs);
  w->resize(1366, 768);
  dxtest::shoot(w, "frmPlataList-1366", {});
}

TEST_F(SlipWindowsTest, SummaryWindowGroupsByUnitAndPrintsBoth) {
  auto* w = show<dx::payroll::FrmPlataSmetk>(dx::payroll::kSummaryWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Pregled za Smetkovodstvo");
  EXPECT_EQ(text(w, "txtGodina"), "2013");
  EXPECT_EQ(text(w, "txtMesecK"), "12");
  dxtest::focusOn(w, "txtMesec");
  typeEnter("13");
  EXPECT_EQ(msgs.lastText(), "Molam vnesete poceten MESEC");
  EXPECT_EQ(focusName(), "txtMesec");
  typeEnter("3");
  typeEnter("2013");
  typeEnter("1");
  typeEnter("3");
  emptyEnter();
  EXPECT_EQ(msgs.lastText(), "Molam vnesete krajna GODINA");
  EXPECT_EQ(text(w, "txtGodinaK"), "0");
  typeEnter("2013");
  typeEnter("2");
  // An emptied from unit reads 1, which is a unit: no list opens.
  emptyEnter();
  EXPECT_EQ(text(w, "txtDelEd1"), "1");
  EXPECT_EQ(dx::findWindow("frmDelEdinici1"), nullptr);
  typeEnter("998");
  answer("frmDelEdinici1", dx::payroll::unitAnswers(), {{"ediKluc", 2}, {"ediOpis", "Prodavnica"}}, w);
  EXPECT_EQ(text(w, "txtDelEd2"), "2");
  EXPECT_EQ(focusName(), "cmdPrikazi");
  child<QPushButton>(w, "cmdPrikazi")->click();
  auto* grid = child<QTableWidget>(w, "Grid2");
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(gridRow(grid, 0), (QStringList{"1", "Direkcija", "25,001.00", "1,500.00", "1,200.00", "25,301.00",
                                           "1,800.00", "10,000.00", "36,801.00", "0.00", "0.00"}));
  EXPECT_EQ(total(w, "txtNeto"), "43,001.00");
  EXPECT_EQ(total(w, "txtBruto"), "61,801.00");
  // The top-up of the month's pays 1 and 2: 250.5 rounds to 251.
  EXPECT_EQ(total(w, "txtDoplata"), "251.00");
  EXPECT_TRUE(child<QLineEdit>(w, "txtDoplataZdravstvo")->isVisible());
  child<QPushButton>(w, "cmdBruto")->click();
  child<QPushButton>(w, "cmdPlatenSpisok")->click();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].templateFile, dx::payroll::kSummaryPostingTemplate);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(runs[1].templateFile, dx::payroll::kSummaryPaymentTemplate);
  EXPECT_EQ(runs[1].rows().size(), 2u);
  EXPECT_EQ(naslov("Broj1, Broj2, Broj3, Broj4, Broj5, Broj6, Broj7, Iznos1"),
            (QStringList{"3|2013|1|3|2013|1|2|20000"}));
  dxtest::shoot(w, "frmPlataSmetk", runs);
  w->resize(1366, 768);
  dxtest::shoot(w, "frmPlataSmetk-1366", {});
}

TEST_F(SlipWindowsTest, TaxWindowListsByMunicipalityAndPrintsTheShownRows) {
  auto* w = show<dx::payroll::FrmPlataPersPoOpstini>(dx::payroll::kTaxWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Presmetan personalen danok po opstini");
  EXPECT_EQ(text(w, "txtMesec"), "3");
  EXPECT_EQ(total(w, "txtVkPers"), "0.00");
  dxtest::focusOn(w, "txtMesec");
  typeEnter("3");
  typeEnter("2003");
  EXPECT_EQ(msgs.lastText(), "Molam vnesete GODINA");
  typeEnter("2013");
  typeEnter("1");
  // The lower bound 1 is no municipality: the list answers with its name.
  typeEnter("1");
  answer("frmOpstina1", dx::payroll::municipalityAnswers(), {{"opsKluc", 120}, {"opsNaziv", "Kumanovo"}}, w);
  EXPECT_EQ(text(w, "txtDelEd1"), "120");
  EXPECT_EQ(caption(w, "lblDelEdin1"), "Kumanovo");
  dxtest::focusOn(w, "txtDelEd2");
  typeEnter("999");
  EXPECT_EQ(dx::findWindow("frmOpstina1"), nullptr);
  child<QPushButton>(w, "cmdPrikazi")->click();
  auto* grid = child<QTableWidget>(w, "Grid2");
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(gridRow(grid, 0).mid(0, 7), (QStringList{"120", "101", "Aleksandra", "Trajkovska-Petrovska", "25,000.50",
                                                     "7,269.00", "1,800.00"}));
  EXPECT_EQ(total(w, "txtPers15"), "2,901");  // 1800 + 1100.5, half up
  EXPECT_EQ(total(w, "txtVkPers"), "2,901");
  EXPECT_EQ(total(w, "txtPers18"), "0");
  EXPECT_EQ(total(w, "txtNetoPlata"), "43,001");
  // Printing takes the rows shown, whatever the boxes say now.
  child<QLineEdit>(w, "txtMesec")->setText("4");
  child<QPushButton>(w, "cmdPlatenSpisok")->click();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, dx::payroll::kTaxTemplate);
  EXPECT_EQ(naslov("Broj1, Broj6, Broj7"), (QStringList{"4|120|999"}));
  EXPECT_EQ(dxtest::rows(dx::bazaNaslov(), "SELECT Stavka, Broj1, Tekst1, Iznos1, Iznos3 FROM Izlez ORDER BY Stavka"),
            (QStringList{"1|120|Kumanovo|250005000|18000000", "2|130|Ohrid|180000000|11005000"}));
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(runs[0].pageCount, 1);
  dxtest::shoot(w, "frmPlataPersPoOpstini", runs);
  w->resize(1366, 768);
  dxtest::shoot(w, "frmPlataPersPoOpstini-1366", {});
}

// Long names of units, creditors and documents: the grids of the summary
// and of the slip show them whole, each column as wide as its values need.
TEST_F(SlipWindowsTest, GridsShowLongNamesWhole) {
  auto whole = [](QTableWidget* g, int column) {
    ASSERT_GT(g->rowCount(), 0);
    EXPECT_GE(g->horizontalHeader()->sectionSize(column), dx::columnValuesWidth(g, column)) << column;
    // The column stands within the grid as it is shown.
    EXPECT_LE(g->columnViewportPosition(column) + g->horizontalHeader()->sectionSize(column), g->viewport()->width())
        << column;
  };
  sql("UPDATE dDelEdinica SET ediOpis = 'Pogon za proizvodstvo na leb i pecivo, Bitola' WHERE ediKluc = 1");
  auto* s = show<dx::payroll::FrmPlataSmetk>(dx::payroll::kSummaryWindow);
  ASSERT_NE(s, nullptr);
  child<QLineEdit>(s, "txtMesec")->setText("3");
  child<QLineEdit>(s, "txtMesecK")->setText("3");
  child<QPushButton>(s, "cmdPrikazi")->click();
  dxtest::settle();
  auto* units = child<QTableWidget>(s, "Grid2");
  whole(units, 1);
  s->close();

  sql("INSERT INTO dKreditor (kreKluc, kreNaziv) VALUES (7, 'Stopanska banka AD Skopje - potrosuvacki kredit')");
  sql("INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten, zadKreditor, zadDokument, zadIznos) VALUES "
      "(2013, 3, 101, 7, 'Dogovor za kredit br. 0123/2012-445', 12000000)");
  auto* w = show<dx::payroll::FrmPlataList>(dx::payroll::kSlipWindow);
  ASSERT_NE(w, nullptr);
  w->showSlip(0);
  dxtest::settle();
  auto* withholdings = child<QTableWidget>(w, "DbGrid2");
  whole(withholdings, 1);
  whole(withholdings, 2);
}

}  // namespace slips_windows_test
