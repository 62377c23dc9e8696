#pragma once
// Production's windows driven as a user drives them: from the menu, box to
// box with Enter, the buttons and the grids; every report run kept.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "production_fixture.h"
#include "drive.h"

namespace production_test {

class ProductionWindowTest : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    dx::report::setReportSinkForTests([this](const dx::report::ReportRun& r) { runs.push_back(r); });
    main = std::make_unique<dx::app::MainWindow>();
    dx::app::installShell(main.get());
  }
  void TearDown() override {
    dx::closeAllWindows();
    main.reset();
    dx::app::setDispatchHost({});
    ProductionTest::TearDown();
  }
  template <class W>
  W* fromMenu(const char* item, const char* name) {
    QAction* a = main->item(item);
    EXPECT_NE(a, nullptr) << item;
    if (!a) return nullptr;
    a->trigger();
    auto* w = dx::findWindow<W>(name);
    EXPECT_NE(w, nullptr) << name;
    if (w) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
      settle();
    }
    return w;
  }
  template <class W = QLineEdit>
  static W* c(QWidget* w, const char* name) {
    return dxtest::child<W>(w, name);
  }
  static void settle() { dxtest::settle(); }
  static QString focusName() { return dxtest::focusName(); }
  static void go(QWidget* w, const char* box) { dxtest::focusOn(w, box); }
  // Types `text` over the box's text (none: keeps it) and presses Enter.
  static void enter(QWidget* w, const char* box, const char* text = nullptr) {
    auto* e = c(w, box);
    if (focusName() != box) go(w, box);
    if (text) {
      e->selectAll();
      QTest::keyClicks(e, text);
    }
    QTest::keyClick(e, Qt::Key_Return);
    settle();
  }
  static QString val(QWidget* w, const char* box) {
    auto* e = c(w, box);
    if (auto* cyrBox = qobject_cast<dx::CyrLineEdit*>(e)) return cyrBox->value();
    return e->text();
  }
  static bool enabled(QWidget* w, const char* name) { return c<QWidget>(w, name)->isEnabled(); }
  static void click(QWidget* w, const char* button) {
    auto* b = c<QPushButton>(w, button);
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
    settle();
  }
  static QString caption(QWidget* w, const char* button) {
    return dx::cyr::caption(c<QPushButton>(w, button));
  }
  static void pickRow(QWidget* w, const char* grid, int row) {
    auto* g = c<QTableView>(w, grid);
    const QModelIndex i = g->model()->index(row, 0);
    g->setCurrentIndex(i);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    settle();
  }
  static QString cell(QWidget* w, const char* grid, int row, int col) {
    auto* g = c<QTableView>(w, grid);
    return g->model()->data(g->model()->index(row, col)).toString();
  }
  QStringList texts() const { return msgs.texts(); }

  std::unique_ptr<dx::app::MainWindow> main;
  std::vector<dx::report::ReportRun> runs;
};

}  // namespace production_test
