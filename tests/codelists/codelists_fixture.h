#pragma once
// A company with the code-list tables, a user with every right on the code
// lists, the code-list windows registered, stand-ins for asking windows, and
// the reports captured instead of shown.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <vector>

#include "codelists/ui/codelist_windows.h"
#include "codelists/core/codelists.h"
#include "common/ui/codelist/entry_window.h"
#include "common/ui/codelist/list_window.h"
#include "common/core/db/db.h"
#include "common/ui/report/report_output.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "common/core/cyrillic.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/picker.h"
#include "common/ui/windows.h"
#include "testenv.h"

namespace codelists_test {

class CodeListsTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    setLevel(4);
    dx::codelists::registerCodeListWindows();
    dx::report::setReportSinkForTests([this](const dx::report::ReportRun& r) { runs.push_back(r); });
  }
  void TearDown() override {
    dx::report::setReportSinkForTests({});
    dx::closeAllWindows();
    QApplication::processEvents();
    DxTest::TearDown();
  }

  static void setLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozSifrarnici")] = level;
  }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  static QStringList column(const QString& text) {
    QStringList out;
    QSqlQuery q = dx::exec(dx::bazaFirma(), text);
    while (q.next()) out << q.value(0).toString();
    return out;
  }

  // Opens a registered window and waits until it is active.
  template <class W>
  static W* show(const QString& name) {
    auto* w = dynamic_cast<W*>(dx::showWindow(name));
    EXPECT_NE(w, nullptr) << name.toStdString();
    if (w) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    return w;
  }
  static dx::codelist::EntryWindow* entry(const QString& name) { return show<dx::codelist::EntryWindow>(name); }
  static dx::codelist::ListWindow* list(const QString& name) { return show<dx::codelist::ListWindow>(name); }

  // The stored text of a box of an entry window.
  static QString box(dx::codelist::EntryWindow* w, const QString& column) {
    auto* b = static_cast<dx::CyrLineEdit*>(w->textBox(column));
    return b ? b->value() : QString();
  }
  static void setBox(dx::codelist::EntryWindow* w, const QString& column, const QString& value) {
    static_cast<dx::CyrLineEdit*>(w->textBox(column))->setValue(value);
  }
  static void click(QWidget* w, const char* button) {
    auto* b = w ? w->findChild<QPushButton*>(button) : nullptr;
    if (!b) {
      ADD_FAILURE() << "no button " << button;
      return;
    }
    b->click();
  }

  // A stand-in for an asking window: line edits "txt...", labels "lbl...",
  // buttons "cmd...".
  static QWidget* asker(const QString& name, const QStringList& controls) {
    auto* w = new QWidget;
    w->setObjectName(name);
    int y = 0;
    for (const QString& c : controls) {
      QWidget* child = c.startsWith("lbl") ? static_cast<QWidget*>(new QLabel(w))
                       : c.startsWith("cmd") ? static_cast<QWidget*>(new QPushButton(w))
                                             : static_cast<QWidget*>(new QLineEdit(w));
      child->setObjectName(c);
      child->setGeometry(0, y, 120, 20);
      y += 22;
    }
    w->resize(200, y + 10);
    dx::trackWindow(w, name);
    w->show();
    return w;
  }
  static QString value(QWidget* window, const QString& control) {
    return dx::controlValue(window->findChild<QWidget*>(control)).toString();
  }
  static bool focused(QWidget* window, const QString& control) {
    return QApplication::focusWidget() == window->findChild<QWidget*>(control);
  }

  // Picks row `row` of a list window's grid with a double click.
  static void pickRow(dx::codelist::ListWindow* l, int row) {
    QTableView* g = l->grid();
    const QRect r = g->visualRect(g->model()->index(row, 0));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
  }
  static QStringList gridColumn(dx::codelist::ListWindow* l, int col = 0) {
    QStringList out;
    for (int i = 0; i < l->model()->rowCount(); ++i) out << l->model()->data(l->model()->index(i, col)).toString();
    return out;
  }

  std::vector<dx::report::ReportRun> runs;
};

}  // namespace codelists_test
