#pragma once
// The journal windows shown on a company with a chart of accounts, journal
// kinds, partners, business units and currencies; reports captured.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <vector>

#include "codelists/ui/codelist_windows.h"
#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/ui/finance_windows.h"
#include "finance/ui/journal_ui.h"
#include "finance_fixture.h"

namespace finance_test {

class JournalWindowTest : public FinanceTest {
 protected:
  void SetUp() override {
    FinanceTest::SetUp();
    // Accounts: konto, knizi, partner, devizno.
    for (const auto& [konto, knizi, par, dev] : std::vector<std::tuple<const char*, int, int, int>>{
             {"10000", 1, 0, 0}, {"12000", 1, 1, 0}, {"22000", 1, 1, 0}, {"10200", 1, 0, 1},
             {"1200", 1, 1, 0},  {"100", 0, 0, 0},   {"74000", 1, 0, 0}})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner, kplDevizno) VALUES (?, ?, ?, ?, ?, ?)",
          {konto, QString("opis %1").arg(konto), QString("naziv %1").arg(konto), knizi ? -1 : 0, par ? -1 : 0,
           dev ? -1 : 0});
    sql("INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('F', 'fakturi'), ('5', 'izlezni'), (' PS', 'pocetna')");
    // A new company holds its own partner already: the fixture's rows replace it.
    sql("DELETE FROM dDobkup");
    sql("DELETE FROM dPatnik");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobPatnik) VALUES (1, 'firmata', 0), (17, 'kupuvac', 3), "
        "(245, ?, 0)",
        {QString(60, 'k')});
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (0, 'bez edinica'), (3, 'edinica tri')");
    sql("INSERT INTO dDevizi (devKluc, devNaziv) VALUES ('EUR', 'evro'), ('MKD', 'denar')");
    dx::codelists::registerCodeListWindows();
    dx::finance::registerFinanceWindows();
    dx::report::setReportSinkForTests([this](const dx::report::ReportRun& r) { runs.push_back(r); });
  }
  void TearDown() override {
    dx::report::setReportSinkForTests({});
    dx::closeAllWindows();
    settle();
    FinanceTest::TearDown();
  }

  static void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  template <class W>
  W* open(const char* name) {
    W* w = dx::showWindow<W>(name);
    EXPECT_TRUE(w);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    settle();
    return w;
  }
  template <class T = QLineEdit>
  static T* c(QWidget* w, const char* name) {
    T* x = w->findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  // Puts the focus into a box as the user does (its focus handlers run).
  static void focusTo(QWidget* w, const char* name) {
    QWidget* b = w->findChild<QWidget*>(name);
    ASSERT_TRUE(b) << name;
    b->setFocus(Qt::TabFocusReason);
    settle();
  }
  static void type(QWidget* w, const char* name, const QString& text) {
    auto* b = c(w, name);
    dx::finance::setBoxValue(b, text);
  }
  static void enter(QWidget* w, const char* name) {
    QTest::keyClick(w->findChild<QWidget*>(name), Qt::Key_Return);
    settle();
  }
  static QString text(QWidget* w, const char* name) { return dx::finance::boxValue(c(w, name)); }
  static bool enabled(QWidget* w, const char* name) { return w->findChild<QWidget*>(name)->isEnabled(); }
  static QString focused() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
  }
  static void click(QWidget* w, const char* name) {
    auto* b = c<QPushButton>(w, name);
    b->click();
    settle();
  }

  std::vector<dx::report::ReportRun> runs;
};

}  // namespace finance_test
