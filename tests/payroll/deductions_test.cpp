// The month's deductions and loan instalments: the checks of a line, the
// pick by row identity (one of two equal lines changed or deleted alone),
// the month's grid and its total over every line, the rights by level, the
// review's range of years and months apart, the copy into the entry month
// without the union fee and as one transaction, both prints, and the window
// as a clerk drives it.
#include <QTableView>
#include <set>
#include <tuple>

#include "codelists_fixture.h"
#include "common/core/db/dialect.h"
#include "drive.h"
#include "look.h"
#include "payroll/core/deductions.h"
#include "payroll/core/employee.h"
#include "payroll/ui/frmzadrska.h"
#include "payroll/ui/payroll_windows.h"
#include "screen.h"

using dx::Caller;
using dx::firma;
using dx::Money;
using dx::payroll::DeductionBoxes;
using dx::payroll::DeductionLine;
using dx::payroll::DeductionRange;
using dx::payroll::FrmZadrska;

namespace deductions_test {

class DeductionsTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    setPayroll(4);
    firma().RabotenDatum = QDate(2013, 12, 15);
    addEmployee(1, "Ana", "Trajkovska");
    addEmployee(2, "Petar", "Petrovski");
    addEmployee(3, "Marko", "Markovski", 3);  // left the company
    addCreditor(3, "Stopanska banka", "Kredit za stan");
    addCreditor(10, "Sindikat", "Clenarina");
    addCreditor(12, "Ohridska banka", "Potrosuvacki kredit");
  }
  static void setPayroll(int level) { firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::payroll::kRightsField)] = level; }
  static void addEmployee(int key, const QString& ime, const QString& prezime, int rabOdnos = 1) {
    sql("INSERT INTO dKadrova (kadKluc, kadIme, kadPrezime, kadRabOdnos) VALUES (?, ?, ?, ?)",
        {key, ime, prezime, rabOdnos});
  }
  static void addCreditor(int key, const QString& naziv, const QString& opis) {
    sql("INSERT INTO dKreditor (kreKluc, kreNaziv, kreOpis) VALUES (?, ?, ?)", {key, naziv, opis});
  }
  static void addLine(int y, int m, int emp, int kre, const QString& doc, qint64 denars) {
    sql("INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten, zadKreditor, zadDokument, zadIznos) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {y, m, emp, kre, doc, Money::fromDenars(denars).toDb()});
  }
  // The lines of a month as "employee|creditor|document|amount", in entry order.
  static QStringList monthRows(int y, int m) {
    return dxtest::rows(dx::bazaFirma(),
                        QString("SELECT zadVraboten, zadKreditor, zadDokument, zadIznos FROM dZadrska "
                                "WHERE zadGodina = %1 AND zadMesec = %2 ORDER BY %3")
                            .arg(y)
                            .arg(m)
                            .arg(dx::Dialect::rowId()));
  }
  static qint64 raw(qint64 denars) { return Money::fromDenars(denars).raw(); }
  static FrmZadrska* open() {
    auto* w = dynamic_cast<FrmZadrska*>(dx::showWindow(FrmZadrska::kName));
    EXPECT_NE(w, nullptr);
    if (w) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    dxtest::settle();
    return w;
  }
  static QString shotName(const QString& n) {
    const QSize s = dxtest::testScreenSize();
    return QString("%1-%2x%3").arg(n).arg(s.width()).arg(s.height());
  }
  static QLineEdit* edit(QWidget* w, const char* n) { return dxtest::child<QLineEdit>(w, n); }
  static QString labelText(QWidget* w, const char* n) { return value(w, n); }
  static void doubleClickRow(FrmZadrska* w, int row) {
    QTableView* g = w->grid();
    g->setCurrentIndex(g->model()->index(row, 0));
    const QRect r = g->visualRect(g->model()->index(row, 0));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    dxtest::settle();
  }
};

TEST_F(DeductionsTest, ChecksOfALine) {
  struct Case {
    DeductionBoxes b;
    QString refusal;  // empty: saved
    QString title;
  };
  const Case cases[] = {
      {{"2003", "12", "1", "3", "K-1", "100"}, "Molam vnesete godina", "POGRESNA GODINA !!!"},
      {{"2051", "12", "1", "3", "K-1", "100"}, "Molam vnesete godina", "POGRESNA GODINA !!!"},
      {{"2013", "13", "1", "3", "K-1", "100"}, "Molam vnesete mesec", "POGRESEN MESEC !!!"},
      {{"2013", "", "1", "3", "K-1", "100"}, "Molam vnesete mesec", "POGRESEN MESEC !!!"},
      {{"2013", "12", "1", "3", "  ", "100"}, "Greska vo DOKUMENT", ""},
      {{"2013", "12", "1", "3", "K-1", "0"}, "Molam vnesete IZNOS", ""},
      {{"2013", "12", "1", "3", "K-1", "1.2.3"}, "Molam vnesete IZNOS", ""},
      {{"2013", "12", "0", "3", "K-1", "100"}, "Nema vraboten so takva sifra !!!", ""},
      {{"2013", "12", "9", "3", "K-1", "100"}, "Nema vraboten so takva sifra !!!", ""},
      {{"2013", "12", "3", "3", "K-1", "100"}, "Nema vraboten so takva sifra !!!", ""},  // departed
      {{"2013", "12", "1", "7", "K-1", "100"}, "Ne postoi kreditor so takva sifra !!!", ""},
      {{"2004", "1", "1", "3", "K-1", "-150.5"}, "", ""},  // negative kept
      {{"2050", "12", "2", "12", "K-2", "12,5"}, "", ""},  // a comma for the point
  };
  for (const Case& c : cases) {
    const dx::ResultOf<qint64> r = dx::payroll::saveDeduction(dx::bazaFirma(), firma().DozvoliKorisnik, c.b, std::nullopt);
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(r.isOk()) << c.b.iznos.toStdString() << " " << r.message().toStdString();
      continue;
    }
    EXPECT_TRUE(r.isRefused()) << c.refusal.toStdString();
    EXPECT_EQ(r.message(), c.refusal);
    if (!c.title.isEmpty()) EXPECT_EQ(r.title(), c.title);
  }
  EXPECT_EQ(monthRows(2004, 1), QStringList{QString("1|3|K-1|%1").arg(-raw(150) - Money::fromDenars(1).raw() / 2)});
  EXPECT_EQ(monthRows(2050, 12), QStringList{QString("2|12|K-2|%1").arg(raw(12) + Money::fromDenars(1).raw() / 2)});
  EXPECT_EQ(column("SELECT COUNT(*) FROM dZadrska"), QStringList{"2"});
}

TEST_F(DeductionsTest, PickedLineChangedAndDeletedAloneAndRightsByLevel) {
  // Two equal lines and a third of the same employee and document.
  addLine(2013, 12, 1, 3, "K-1", 500);
  addLine(2013, 12, 1, 3, "K-1", 500);
  addLine(2013, 12, 1, 12, "K-1", 700);
  addLine(2013, 12, 2, 99, "K-9", 40);   // creditor not in the list: counted, not shown
  addLine(2013, 12, 8, 3, "K-8", 60);    // employee not in the list
  addLine(2013, 11, 1, 3, "K-1", 1000);  // another month
  dx::ResultOf<std::vector<DeductionLine>> grid = dx::payroll::deductionMonthLines(dx::bazaFirma(), 2013, 12);
  ASSERT_TRUE(grid.isOk());
  ASSERT_EQ(grid.value.size(), 3u);
  EXPECT_EQ(grid.value[0].kreNaziv, "Stopanska banka");
  EXPECT_EQ(grid.value[2].kreditor, 12);
  EXPECT_EQ(dx::payroll::deductionMonthTotal(dx::bazaFirma(), 2013, 12).value, Money::fromDenars(1800));

  const qint64 second = grid.value[1].id;
  const DeductionBoxes changed{"2013", "12", "1", "3", "K-1", "450"};
  const dx::RightsRow& rights = firma().DozvoliKorisnik;
  // Levels: 1 adds nothing, 2 adds but does not change, 3 changes but does
  // not delete, 4 deletes.
  setPayroll(1);
  EXPECT_EQ(dx::payroll::saveDeduction(dx::bazaFirma(), rights, changed, std::nullopt).message(),
            "Nemate dozvola za vnesuvanje vo Platata");
  EXPECT_TRUE(dx::payroll::copyDeductions(dx::bazaFirma(), rights, grid.value, 2014, 1).isRefused());
  setPayroll(2);
  EXPECT_EQ(dx::payroll::saveDeduction(dx::bazaFirma(), rights, changed, second).message(),
            "Nemate dozvola za promena vo Platata");
  setPayroll(3);
  ASSERT_TRUE(dx::payroll::saveDeduction(dx::bazaFirma(), rights, changed, second).isOk());
  EXPECT_EQ(dx::payroll::deleteDeduction(dx::bazaFirma(), rights, grid.value[0].id).message(),
            "Nemate dozvola za brisenje vo Platata");
  EXPECT_EQ(monthRows(2013, 12), (QStringList{QString("1|3|K-1|%1").arg(raw(500)), QString("1|3|K-1|%1").arg(raw(450)),
                                              QString("1|12|K-1|%1").arg(raw(700)), QString("2|99|K-9|%1").arg(raw(40)),
                                              QString("8|3|K-8|%1").arg(raw(60))}));
  // The first of the equal lines deleted: the same employee's and document's
  // other lines stay.
  setPayroll(4);
  ASSERT_TRUE(dx::payroll::deleteDeduction(dx::bazaFirma(), rights, grid.value[0].id).isOk());
  EXPECT_EQ(monthRows(2013, 12).size(), 4);
  EXPECT_EQ(monthRows(2013, 12).first(), QString("1|3|K-1|%1").arg(raw(450)));
  // A line deleted meanwhile is told, not written again.
  EXPECT_EQ(dx::payroll::saveDeduction(dx::bazaFirma(), rights, changed, grid.value[0].id).message(),
            dx::payroll::kMsgDeductionGone);
  EXPECT_EQ(monthRows(2013, 12).size(), 4);
}

TEST_F(DeductionsTest, MonthGridReadAPageAtATimeKeepsEveryLineOnce) {
  // Equal lines across the page breaks: each read once, in the grid's order.
  for (int i = 0; i < 450; ++i) addLine(2013, 12, 1 + (i % 3 == 0), i % 2 ? 3 : 12, "K-1", 10);
  dx::payroll::MonthLineRows paged;
  ASSERT_TRUE(paged.open(dx::bazaFirma(), {2013, 12}).isOk());
  EXPECT_EQ(paged.rows().size(), size_t(dx::payroll::MonthLineRows::kPage));
  while (paged.fetchMore()) {
  }
  ASSERT_EQ(paged.rows().size(), 450u);
  std::set<qint64> ids;
  for (size_t i = 0; i < paged.rows().size(); ++i) {
    const DeductionLine& l = paged.rows()[i];
    ids.insert(l.id);
    if (i == 0) continue;
    const DeductionLine& p = paged.rows()[i - 1];
    EXPECT_TRUE(std::tie(p.vraboten, p.kreditor, p.id) < std::tie(l.vraboten, l.kreditor, l.id)) << i;
  }
  EXPECT_EQ(ids.size(), 450u);
}

TEST_F(DeductionsTest, ReviewRangeAndCopyWithoutTheUnionFee) {
  for (int y : {2012, 2013})
    for (int m = 1; m <= 12; ++m) addLine(y, m, 1, 3, QString("R %1/%2").arg(m).arg(y), 100);
  addLine(2013, 2, 1, 10, "Sindikat 2/2013", 30);
  addLine(2013, 2, 2, 12, "P-7", 250);
  const auto listed = [](DeductionRange r) {
    dx::ResultOf<std::vector<DeductionLine>> l = dx::payroll::deductionReviewLines(dx::bazaFirma(), r);
    EXPECT_TRUE(l.isOk());
    return l.value;
  };
  // Months 11 to 2 select no month; months 1 to 3 of two years only those.
  EXPECT_TRUE(listed({2012, 2013, 11, 2}).empty());
  const std::vector<DeductionLine> q = listed({2012, 2013, 1, 3});
  ASSERT_EQ(q.size(), 8u);
  EXPECT_EQ(dx::payroll::deductionTotal(q), Money::fromDenars(100 * 6 + 30 + 250));
  EXPECT_EQ(q.front().dokument, "R 1/2012");
  EXPECT_EQ(listed({2012, 2013, 1, 3, 1, 0}).size(), 7u);
  EXPECT_EQ(listed({2012, 2013, 1, 3, 0, 12}).size(), 1u);
  EXPECT_EQ(listed({2012, 2013, 1, 3, 1, 10}).size(), 1u);

  // The copy of the listing leaves out the union fee and says how many.
  dx::ResultOf<dx::payroll::DeductionCopy> c =
      dx::payroll::copyDeductions(dx::bazaFirma(), firma().DozvoliKorisnik, q, 2014, 1);
  ASSERT_TRUE(c.isOk()) << c.errorText().toStdString();
  EXPECT_EQ(c.value.copied, 7);
  EXPECT_EQ(c.value.unionSkipped, 1);
  EXPECT_EQ(column("SELECT COUNT(*) FROM dZadrska WHERE zadGodina = 2014 AND zadMesec = 1 AND zadKreditor = 10"),
            QStringList{"0"});
  EXPECT_EQ(dx::payroll::deductionMonthTotal(dx::bazaFirma(), 2014, 1).value, Money::fromDenars(100 * 6 + 250));

  // One transaction: a line the database refuses, far into the copy, leaves
  // the month as it was.
  std::vector<DeductionLine> many(900, q.front());
  many[850].dokument = "ODBIJ";
  dxtest::refuseWrites(dx::bazaFirma(), "ne_zadrska", "INSERT", "dZadrska", "NEW.zadDokument = 'ODBIJ'", "odbieno");
  c = dx::payroll::copyDeductions(dx::bazaFirma(), firma().DozvoliKorisnik, many, 2014, 2);
  dxtest::allowWrites(dx::bazaFirma(), "ne_zadrska", "dZadrska");
  EXPECT_TRUE(c.isDbError());
  EXPECT_EQ(c.errorTitle(), dx::payroll::kDedTitleCopy);
  EXPECT_EQ(column("SELECT COUNT(*) FROM dZadrska WHERE zadGodina = 2014 AND zadMesec = 2"), QStringList{"0"});
}

TEST_F(DeductionsTest, PrintsByEmployeeAndByCreditor) {
  addLine(2013, 1, 1, 3, "K-1", 500);
  addLine(2013, 1, 2, 12, "P-1", 300);
  addLine(2013, 2, 1, 12, "P-2", 200);
  addLine(2013, 6, 1, 3, "K-1", 900);  // outside the months
  struct Case {
    DeductionRange r;
    QString formulaEnd;
    size_t rows;
  };
  const QString base =
      "{dZadrska.zadGodina} >= {Naslov.Broj1} and {dZadrska.zadGodina} <= {Naslov.Broj2} and "
      "{dZadrska.zadMesec} >= {Naslov.Broj3} and {dZadrska.zadMesec} <= {Naslov.Broj4}";
  const Case cases[] = {
      {{2013, 2013, 1, 2, 0, 0}, base, 3},
      {{2013, 2013, 1, 2, 0, 12}, base + " and {dZadrska.zadKreditor} = {Naslov.Broj6}", 2},
      {{2013, 2013, 1, 2, 1, 0}, base + " and {dZadrska.zadVraboten} = {Naslov.Broj5}", 2},
      {{2013, 2013, 1, 2, 1, 12},
       base + "  and {dZadrska.zadVraboten} = {Naslov.Broj5} and {dZadrska.zadKreditor} = {Naslov.Broj6}", 1},
  };
  for (const Case& c : cases)
    for (auto p : {dx::payroll::DeductionPrint::ByEmployee, dx::payroll::DeductionPrint::ByCreditor}) {
      runs.clear();
      ASSERT_TRUE(dx::report::showReport(dx::payroll::deductionPrintLaunch(p, c.r)));
      ASSERT_EQ(runs.size(), 1u);
      EXPECT_EQ(runs[0].selectionFormula, c.formulaEnd);
      EXPECT_EQ(runs[0].sortFields[0], "+{dZadrska.zadVraboten}");
      EXPECT_EQ(runs[0].rows().size(), c.rows) << runs[0].templateFile.toStdString();
    }
}

TEST_F(DeductionsTest, WindowEntersPicksChangesAndDeletesALine) {
  addLine(2013, 12, 1, 3, "K-1", 500);
  addLine(2013, 12, 1, 3, "K-1", 500);
  FrmZadrska* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Zadrski / Krediti od Plata");
  EXPECT_EQ(edit(w, "txtMesec")->text(), "12");
  EXPECT_EQ(edit(w, "txtGodina")->text(), "2013");
  EXPECT_EQ(edit(w, "txtVkIznos")->text(), "1,000.00");
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);
  EXPECT_FALSE(edit(w, "txtVraboten")->isEnabled());
  EXPECT_EQ(dxtest::focusName(), "txtMesec");

  // Month 13 refused on entering the year box; then the month is confirmed.
  dxtest::typeEnter("13");
  EXPECT_EQ(msgs.lastText(), "Molam vnesete mesec");
  EXPECT_EQ(dxtest::focusName(), "txtMesec");
  dxtest::typeEnter("12");
  EXPECT_EQ(dxtest::focusName(), "txtGodina");
  dxtest::typeEnter("2013");
  EXPECT_EQ(dxtest::focusName(), "txtVraboten");
  EXPECT_EQ(w->lineMode(), 1);
  EXPECT_EQ(dx::cyr::caption(dxtest::child<QPushButton>(w, "cmdIzlez")), "otka`i se");
  EXPECT_FALSE(dxtest::child<QPushButton>(w, "cmdBrisi")->isEnabled());

  // A new line typed through the boxes; a comma becomes the point.
  dxtest::typeEnter("2");
  EXPECT_EQ(labelText(w, "lblImePrezime"), "Petar Petrovski");
  dxtest::typeEnter("12");
  EXPECT_EQ(labelText(w, "lblImeRabota"), "Ohridska banka");
  EXPECT_EQ(labelText(w, "lblOpis"), "Potrosuvacki kredit");
  dxtest::typeEnter("Dog. 7/2013");
  EXPECT_EQ(dxtest::focusName(), "txtIznos");
  dxtest::typeEnter("-1234,5");
  EXPECT_EQ(edit(w, "txtIznos")->text(), "-1234.5");
  EXPECT_EQ(dxtest::focusName(), "cmdZapisi");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  EXPECT_EQ(monthRows(2013, 12).last(), QString("2|12|Dog. 7/2013|%1").arg(-raw(1234) - raw(1) / 2));
  EXPECT_EQ(edit(w, "txtVkIznos")->text(), "-234.50");
  EXPECT_EQ(dxtest::focusName(), "txtVraboten");
  EXPECT_EQ(edit(w, "txtIznos")->text(), "0");
  // "zapi{i " stays enabled, but a save with the amount 0 is refused.
  ASSERT_TRUE(dxtest::child<QPushButton>(w, "cmdZapisi")->isEnabled());
  dxtest::child<QPushButton>(w, "cmdZapisi")->click();
  dxtest::settle();
  EXPECT_EQ(msgs.lastText(), "Molam vnesete IZNOS");
  EXPECT_EQ(monthRows(2013, 12).size(), 3);

  // The second of two equal lines picked, changed: only it.
  ASSERT_EQ(w->grid()->model()->rowCount(), 3);
  const qint64 secondId = w->shownLines()[1].id;
  doubleClickRow(w, 1);
  EXPECT_EQ(w->lineMode(), 2);
  EXPECT_EQ(w->pickedLine(), secondId);
  EXPECT_TRUE(dxtest::child<QPushButton>(w, "cmdSnimi")->isEnabled());
  EXPECT_TRUE(dxtest::child<QPushButton>(w, "cmdBrisi")->isEnabled());
  EXPECT_EQ(labelText(w, "lblImePrezime"), "Ana Trajkovska");
  edit(w, "txtIznos")->setText("480");
  dxtest::child<QPushButton>(w, "cmdSnimi")->click();
  dxtest::settle();
  EXPECT_EQ(monthRows(2013, 12).mid(0, 2),
            (QStringList{QString("1|3|K-1|%1").arg(raw(500)), QString("1|3|K-1|%1").arg(raw(480))}));
  EXPECT_EQ(w->lineMode(), 1);
  EXPECT_FALSE(dxtest::child<QPushButton>(w, "cmdSnimi")->isEnabled());

  // The first picked and deleted: that line only.
  doubleClickRow(w, 0);
  const qint64 firstId = w->pickedLine().value_or(0);
  msgs.answers = {dx::MsgAnswer::Yes};
  dxtest::child<QPushButton>(w, "cmdBrisi")->click();
  dxtest::settle();
  EXPECT_EQ(msgs.shown[msgs.shown.size() - 2].text, "Dali sakate da go izbrisete prikazaniot vid rabota ?");
  EXPECT_EQ(msgs.lastText(), "Uspesno izbrisan vid rabota");
  EXPECT_EQ(monthRows(2013, 12).size(), 2);
  EXPECT_EQ(column(QString("SELECT COUNT(*) FROM dZadrska WHERE %1 = %2").arg(dx::Dialect::rowId()).arg(firstId)),
            QStringList{"0"});
  EXPECT_FALSE(dxtest::child<QPushButton>(w, "cmdBrisi")->isEnabled());

  // A cancel leaves the window in new-line mode.
  doubleClickRow(w, 0);
  dxtest::child<QPushButton>(w, "cmdIzlez")->click();
  dxtest::settle();
  EXPECT_EQ(w->lineMode(), 1);
  EXPECT_FALSE(w->pickedLine().has_value());
  EXPECT_FALSE(dxtest::child<QPushButton>(w, "cmdBrisi")->isEnabled());
  EXPECT_EQ(dx::cyr::caption(dxtest::child<QPushButton>(w, "cmdIzlez")), "izlezi");
}

TEST_F(DeductionsTest, ListsAnswerIntoTheBoxesOfTheEntryAndTheReview) {
  // The employee and creditor lists open for an unknown code (caller 7) and
  // from the review's "..." (caller 8); their picks land in the window.
  const auto pickKey = [](const char* list, const QString& key) {
    auto* l = dynamic_cast<dx::codelist::ListWindow*>(dx::findWindow(list));
    ASSERT_NE(l, nullptr) << list;
    const int row = int(gridColumn(l).indexOf(key));
    ASSERT_GE(row, 0) << key.toStdString();
    pickRow(l, row);
    dxtest::settle();
  };
  FrmZadrska* w = open();
  ASSERT_NE(w, nullptr);
  dxtest::focusOn(w, "txtGodina");
  dxtest::typeEnter("2013");
  dxtest::typeEnter("77");  // no such employee
  EXPECT_EQ(firma().caller(Caller::Opsto), FrmZadrska::kEntryPick);
  pickKey("frmKadrova1", "2");
  EXPECT_EQ(edit(w, "txtVraboten")->text(), "2");
  EXPECT_EQ(labelText(w, "lblImePrezime"), "Petar Petrovski");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
  EXPECT_EQ(dxtest::focusName(), "txtKreditor");
  dxtest::typeEnter("55");  // no such creditor
  pickKey("frmKreditor1", "12");
  EXPECT_EQ(edit(w, "txtKreditor")->text(), "12");
  EXPECT_EQ(labelText(w, "lblImeRabota"), "Ohridska banka");
  EXPECT_EQ(labelText(w, "lblOpis"), "Potrosuvacki kredit");
  EXPECT_EQ(dxtest::focusName(), "txtDokument");

  // The review's filters.
  dxtest::child<QPushButton>(w, "cmdPecati")->click();
  dxtest::settle();
  dxtest::child<QPushButton>(w, "cmdVrab1")->click();
  dxtest::settle();
  EXPECT_EQ(firma().caller(Caller::Opsto), FrmZadrska::kReviewPick);
  pickKey("frmKadrova1", "1");
  EXPECT_EQ(edit(w, "txtVrab1")->text(), "1");
  EXPECT_EQ(labelText(w, "lblVrab1"), "Ana Trajkovska");
  dxtest::child<QPushButton>(w, "cmdVid1")->click();
  dxtest::settle();
  pickKey("frmKreditor1", "3");
  EXPECT_EQ(edit(w, "txtVid1")->text(), "3");
  EXPECT_EQ(labelText(w, "lblVid1"), "Stopanska banka");
}

TEST_F(DeductionsTest, ReviewListsPrintsAndCopiesIntoTheEntryMonth) {
  const QString longDoc = "Dogovor za kredit br. 0123456789/2013 od Stopanska banka AD Skopje";
  addLine(2013, 10, 1, 3, longDoc, 1234567);
  addLine(2013, 11, 1, 3, "K-1", 500);
  addLine(2013, 11, 1, 10, "Sindikat 11/2013", 30);
  addLine(2013, 11, 2, 12, "P-7", 250);
  addLine(2013, 12, 2, 12, "P-7", 250);
  FrmZadrska* w = open();
  ASSERT_NE(w, nullptr);
  dxtest::shoot(w, shotName("frmZadrska"));
  // The entry month: January 2014.
  dxtest::typeEnter("1");
  dxtest::typeEnter("2014");
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);
  EXPECT_EQ(edit(w, "txtVkIznos")->text(), "0.00");

  dxtest::child<QPushButton>(w, "cmdPecati")->click();
  dxtest::settle();
  EXPECT_TRUE(w->findChild<QFrame*>("Frame1")->isVisible());
  EXPECT_EQ(dxtest::focusName(), "txtMes1");
  EXPECT_FALSE(dxtest::child<QPushButton>(w, "cmdIzlez")->isEnabled());
  EXPECT_FALSE(dxtest::child<QPushButton>(w, "cmdKopiraj")->isEnabled());
  // A month 13 in the chain is refused when the next box is entered.
  dxtest::typeEnter("13");
  EXPECT_EQ(msgs.lastText(), "Molam vnesete MESEC");
  EXPECT_EQ(msgs.shown.back().title, "POGRESEN MESEC");
  EXPECT_EQ(dxtest::focusName(), "txtMes1");
  dxtest::typeEnter("10");
  dxtest::typeEnter("2013");
  dxtest::typeEnter("11");
  dxtest::typeEnter("2013");
  dxtest::typeEnter("0");
  dxtest::typeEnter("0");
  EXPECT_EQ(dxtest::focusName(), "cmdPrikazi");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  EXPECT_EQ(w->grid()->model()->rowCount(), 4);
  EXPECT_EQ(edit(w, "txtVkIznos")->text(), "1,235,347.00");
  EXPECT_FALSE(w->grid()->isEnabled());
  EXPECT_TRUE(dxtest::child<QPushButton>(w, "cmdKopiraj")->isEnabled());
  dxtest::shoot(w, shotName("frmZadrska-pregled"));
  // The window and its panel within a laptop's screen.
  EXPECT_LE(w->minimumSizeHint().width(), 1366 - 10);
  EXPECT_LE(w->minimumSizeHint().height(), 700);

  // Both prints, each from the table by the range.
  runs.clear();
  dxtest::child<QPushButton>(w, "cmdPec1")->click();
  dxtest::child<QPushButton>(w, "cmdZbirno")->click();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0].templateFile.endsWith("crZadPregl.rpt"));
  EXPECT_TRUE(runs[1].templateFile.endsWith("crZadKreditor.rpt"));
  for (const dx::report::ReportRun& r : runs) {
    EXPECT_EQ(r.rows().size(), 4u);
    EXPECT_EQ(r.pageCount, 1);
    bool longShown = false, total = false;
    for (const QStringList& row : r.rows()) {
      longShown = longShown || row.join("|").contains(dx::cyr::toDisplay(longDoc));
      total = total || row.contains("1,234,567.00");
    }
    EXPECT_TRUE(longShown);
    EXPECT_TRUE(total);
  }
  const QStringList naslov = dxtest::rows(dx::bazaNaslov(), "SELECT Broj1, Broj2, Broj3, Broj4, Broj5, Broj6 FROM Naslov");
  ASSERT_EQ(naslov.size(), 1);
  EXPECT_TRUE(naslov[0].startsWith("2013|2013|10|11|0|0")) << naslov[0].toStdString();
  dxtest::shoot(w, shotName("frmZadrska-prints"), runs);

  // The copy: the union fee left out and said so; the window opened anew.
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  dxtest::child<QPushButton>(w, "cmdKopiraj")->click();
  dxtest::settle();
  ASSERT_GE(msgs.shown.size(), 3u);
  EXPECT_EQ(msgs.shown[0].text, dx::payroll::kDedAskCopy);
  EXPECT_TRUE(msgs.shown[1].text.startsWith("Zadrskite za SINDIKAT (kreditor 10) ne se kopirani: 1 stavki."));
  EXPECT_EQ(msgs.shown[2].text, "Uspesno kopirani zadrski");
  EXPECT_EQ(msgs.shown[2].title, "KOPIRANjE ZADRSKI OD PRETHODEN MESEC");
  EXPECT_EQ(monthRows(2014, 1), (QStringList{QString("1|3|%1|%2").arg(longDoc).arg(raw(1234567)),
                                             QString("1|3|K-1|%1").arg(raw(500)), QString("2|12|P-7|%1").arg(raw(250))}));
  auto* again = dynamic_cast<FrmZadrska*>(dx::findWindow(FrmZadrska::kName));
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, w);
  dxtest::settle();
  EXPECT_EQ(edit(again, "txtMesec")->text(), "12");  // the work date's month, not the one copied into
  EXPECT_FALSE(again->findChild<QFrame*>("Frame1")->isVisible());

  // No: nothing copied, no message, the window opened anew.
  again->findChild<QPushButton*>("cmdPecati")->click();
  dxtest::settle();
  again->findChild<QPushButton*>("cmdPrikazi")->click();
  dxtest::settle();
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::No};
  again->findChild<QPushButton*>("cmdKopiraj")->click();
  dxtest::settle();
  EXPECT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(column("SELECT COUNT(*) FROM dZadrska WHERE zadGodina = 2013 AND zadMesec = 12"), QStringList{"1"});
}

// The window on a laptop's screen, in a test program of its own started on it.
TEST(DeductionsOnALaptop, WindowAndPrints) {
  const QSize laptop(1366, 768);
  if (dxtest::testScreenSize() == laptop) GTEST_SKIP() << "this program runs on the laptop's screen already";
  QString output;
  EXPECT_TRUE(dxtest::runOnScreen(laptop, "DeductionsTest.ReviewListsPrintsAndCopiesIntoTheEntryMonth", &output))
      << output.toStdString();
}

}  // namespace deductions_test
