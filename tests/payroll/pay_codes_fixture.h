#pragma once
// The payroll's code lists on a company with every payroll right: the
// windows registered, rows put in directly.
#include <QRadioButton>

#include "codelists_fixture.h"
#include "payroll/core/employee.h"
#include "payroll/core/pay_codes.h"
#include "payroll/ui/payroll_windows.h"

namespace pay_codes_test {

class PayCodesTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    setPayrollLevel(4);
  }
  static void setPayrollLevel(int level) {
    dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::payroll::kRightsField)] = level;
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  }
  static void option(dx::codelist::ListWindow* l, const char* name) {
    auto* o = l->findChild<QRadioButton*>(name);
    ASSERT_NE(o, nullptr) << name;
    o->click();
  }
  // Enters a box as the user does, letting the focus callbacks run.
  static void enter(dx::codelist::EntryWindow* w, const QString& column) {
    w->textBox(column)->setFocus(Qt::TabFocusReason);
    settle();
  }
  static void press(dx::codelist::EntryWindow* w, const dx::codelist::Button& b) {
    click(w, b.name.toLatin1().constData());
    settle();
  }
};

}  // namespace pay_codes_test
