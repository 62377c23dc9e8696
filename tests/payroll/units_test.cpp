// The payroll business units: the entry window (the next code, the code
// check, the municipality proposed and named, an unknown one refused, a
// unit the employees name kept, the rights), the list by code and by name
// with starting letters typed as they are, its print of the units below 100
// with the letters upper-cased in its heading, and the picker answering
// only the window that asked.
#include <QRadioButton>

#include "codelists_fixture.h"
#include "payroll/core/employee.h"
#include "payroll/core/units.h"
#include "payroll/ui/payroll_windows.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;

namespace units_test {

class UnitsTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::payroll::kRightsField)] = 4;
  }
  static void option(ListWindow* l, const char* name) {
    auto* o = l->findChild<QRadioButton*>(name);
    ASSERT_NE(o, nullptr) << name;
    o->click();
  }
  static void addUnit(int key, const QString& name, int opstina = 182) {
    sql("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (?, ?, ?)", {key, name, opstina});
  }
};

TEST_F(UnitsTest, EntryProposesChecksAndKeepsAUnitInUse) {
  sql("INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (182, 'Centar'), (120, 'Karpo{')");
  for (int k : {1, 2, 7}) addUnit(k, QString("Edinica %1").arg(k));
  addUnit(9, "Edinica 9", 120);
  EntryWindow* w = entry("frmDelEdinici");
  EXPECT_EQ(w->windowTitle(), "Delovni Edinici");
  EXPECT_EQ(box(w, "ediKluc"), "10");
  EXPECT_EQ(box(w, "ediOpstina"), "182");
  // The name beside the proposed municipality is its own.
  EXPECT_EQ(box(w, "lblImeOpstina"), "Centar");
  // A code taken, typed while adding: the name box sends the focus back.
  w->textBox("ediKluc")->setFocus(Qt::TabFocusReason);
  setBox(w, "ediKluc", "2");
  w->textBox("ediOpis")->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 8; ++i) QApplication::processEvents();
  EXPECT_EQ(msgs.lastText(), "Taa SIFRA e veke VNESENA !!!");
  EXPECT_EQ(msgs.shown.back().title, "DUPLA SIFRA NA DELOVNA EDINICA !!!");
  // A municipality no list has is refused at the save, nothing written.
  setBox(w, "ediKluc", "8");
  setBox(w, "ediOpis", "Magacin Bitola");
  setBox(w, "ediOpstina", "999");
  msgs.clear();
  click(w, "cmdPisi");
  EXPECT_EQ(msgs.lastText(), "Opstinata 999 ne postoi vo sifrarnikot na opstini !!!");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dDelEdinica WHERE ediKluc = 8"), QStringList{"0"});
  // A known one saves; the window then shows the first unit, with its own
  // municipality's name.
  setBox(w, "ediOpstina", "182");
  click(w, "cmdPisi");
  EXPECT_EQ(column("SELECT ediOpis FROM dDelEdinica WHERE ediKluc = 8"), QStringList{"Magacin Bitola"});
  EXPECT_EQ(column("SELECT ediOpstina FROM dDelEdinica WHERE ediKluc = 8"), QStringList{"182"});
  EXPECT_EQ(box(w, "ediKluc"), "1");
  EXPECT_EQ(box(w, "lblImeOpstina"), "Centar");
  click(w, "cmdPosleden");
  EXPECT_EQ(box(w, "ediKluc"), "9");
  EXPECT_EQ(box(w, "lblImeOpstina"), "Karpo{");
  click(w, "cmdPrv");

  // Unit 1 named by an employee stays; unit 2 goes.
  dx::payroll::EmployeeBoxes e = dx::payroll::newEmployeeBoxes("10", QDate(2013, 12, 31));
  e.kluc = "1";
  e.ime = "Ana";
  e.prezime = "Trajkovska";
  ASSERT_TRUE(dx::payroll::saveEmployee(dx::bazaFirma(), firma().DozvoliKorisnik, e, std::nullopt).isOk());
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dDelEdinica WHERE ediKluc = 1"), QStringList{"1"});
  EXPECT_TRUE(msgs.lastText().startsWith("Delovnata Edinica 1 ne moze da se izbrise")) << msgs.lastText().toStdString();
  click(w, "cmdNareden");
  ASSERT_EQ(box(w, "ediKluc"), "2");
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dDelEdinica WHERE ediKluc = 2"), QStringList{"0"});

  // Without the payroll's change level nothing is rewritten.
  firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::payroll::kRightsField)] = 2;
  click(w, "cmdPrv");
  setBox(w, "ediOpis", "Drugo ime");
  click(w, "cmdPisi");
  EXPECT_EQ(column("SELECT ediOpis FROM dDelEdinica WHERE ediKluc = 1"), QStringList{"Edinica 1"});
}

TEST_F(UnitsTest, ListLettersPrintAndPicker) {
  addUnit(1, "Direkcija");
  addUnit(2, "AB' 100% _x");
  addUnit(150, "ABC Skladiste");
  addUnit(3, "Prodavnica");
  ListWindow* l = list("frmDelEdinici1");
  EXPECT_EQ(l->windowTitle(), "Pregled na Delovni Edinici");
  EXPECT_EQ(gridColumn(l), (QStringList{"1", "2", "3", "150"}));
  // Letters with a quote, "%" and "_" match only themselves.
  msgs.inputs = {QString("ab' 100% _")};
  option(l, "optPocBuk");
  EXPECT_EQ(gridColumn(l), (QStringList{"2"}));
  std::vector<dx::report::ReportRun> runs;
  dx::report::setReportSinkForTests([&](const dx::report::ReportRun& r) { runs.push_back(r); });
  l->findChild<QPushButton*>("cmdPecati")->click();
  dx::report::setReportSinkForTests({});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].selectionFormula.endsWith("and {dDelEdinica.ediKluc} < 100")) << runs[0].selectionFormula.toStdString();
  EXPECT_EQ(runs[0].rows().size(), 1u);
  // The letters as typed, upper-cased: the print's heading.
  EXPECT_EQ(dx::scalar(dx::bazaNaslov(), "SELECT Tekst1 FROM Naslov").toString(), "AB' 100% _");
  msgs.inputs = {QString("")};
  option(l, "optSite");
  runs.clear();
  dx::report::setReportSinkForTests([&](const dx::report::ReportRun& r) { runs.push_back(r); });
  l->findChild<QPushButton*>("cmdPecati")->click();
  dx::report::setReportSinkForTests({});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 3u);  // unit 150 is listed, never printed
  dx::closeAllWindows();

  // The employee window asked (PovikuvacOpsto 4): the pick writes there.
  QWidget* kadrova = asker("frmKadrova", {"txtDelEdinica", "lblImeDelEdinica"});
  ListWindow* pick = static_cast<ListWindow*>(dx::requestPick(Caller::Opsto, 4, "frmDelEdinici1", kadrova));
  ASSERT_NE(pick, nullptr);
  pickRow(pick, 2);
  EXPECT_EQ(value(kadrova, "txtDelEdinica"), "3");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
}

}  // namespace units_test
