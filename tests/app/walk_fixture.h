#pragma once
// A test fixture for the walks a new user takes from the main menu: the main
// window with its shell, a session on a fresh company with every right, and
// the steps of a user at the keyboard (choosing a menu item, typing and
// pressing Enter, pressing buttons), with every print captured as a PDF file.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "app/core/company_template.h"
#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/db/db.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "testenv.h"

namespace dxtest {

// A test on a company a new user makes: "nova firma" in a year folder,
// filled from the template company.
class TemplateCompanyTest : public DxTest {
 protected:
  // Makes the company `code` of `year` from the template and opens it in
  // the session, its user holding every right at `level`.
  void openTemplateCompany(int year, const QString& code, int level = 4) {
    QDir().mkpath(dx::yearFolder(year));
    const QString company = makeCompany(year, code);
    const dx::ResultOf<int> filled = dx::app::fillFromTemplate(company);
    ASSERT_TRUE(filled.isOk()) << filled.message().toStdString();
    openSession(company);
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels.fill(level);
  }
};

class WalkTest : public TemplateCompanyTest {
 protected:
  void SetUp() override {
    TemplateCompanyTest::SetUp();
    main = std::make_unique<dx::app::MainWindow>();
    dx::app::installShell(main.get());
    if (!withSession) return;
    openSession(makeCompany(2013, "proba"));
    // The company's own data with its tax number, as its papers carry it.
    dx::exec(dx::bazaFirma(), "UPDATE dDobkup SET dobDanBroj = '4030993123456' WHERE dobKluc = 1");
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels.fill(4);
  }
  void TearDown() override {
    dx::report::setReportSinkForTests({});
    dx::closeAllWindows();
    main.reset();
    dx::app::setDispatchHost({});
    TemplateCompanyTest::TearDown();
  }

  // Chooses a menu item and returns the window it shows, active.
  template <class W>
  W* fromMenu(const char* item, const char* window) {
    main->item(item)->trigger();
    settle();
    auto* w = dx::findWindow<W>(window);
    EXPECT_NE(w, nullptr) << window;
    if (w) EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    settle();
    return w;
  }
  static void settle() {
    for (int i = 0; i < 6; ++i) QApplication::processEvents();
  }
  // Whether a user sees the menu entry: it and every submenu above it shown.
  bool inSight(const char* control) const {
    QAction* a = main->item(control);
    if (!a || !a->isVisible()) return false;
    for (QObject* p = a->parent(); p; p = p->parent())
      if (auto* m = qobject_cast<QMenu*>(p); m && !m->menuAction()->isVisible()) return false;
    return true;
  }
  static void setLevel(const char* field, int level) {
    dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(field)] = level;
  }
  static QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
  }
  // Types into the widget that has the focus (over what a box holds), then
  // presses Enter.
  static void type(const QString& text) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    if (auto* e = qobject_cast<QLineEdit*>(f)) e->selectAll();
    QTest::keyClicks(f, text);
    QTest::keyClick(f, Qt::Key_Return);
    settle();
  }
  static void enter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
  }
  // Presses every print button ("cmdPec...") of a list window.
  static void printEvery(QWidget* list) {
    for (QPushButton* b : list->findChildren<QPushButton*>())
      if (b->objectName().startsWith("cmdPec")) b->click();
    settle();
  }
  enum class ClickBy { Signal, Mouse };
  // Presses an enabled button of `w`; with the mouse, the focus moves as a
  // user's click moves it.
  static void click(QWidget* w, const char* name, ClickBy by = ClickBy::Signal) {
    auto* b = w->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    if (by == ClickBy::Mouse)
      QTest::mouseClick(b, Qt::LeftButton);
    else
      b->click();
    settle();
  }

  // The rows a query of the company database returns, cells joined by "|".
  static QStringList rows(const QString& sql) { return dxtest::rows(dx::bazaFirma(), sql); }
  // The cells of the first row a query returns.
  static QStringList row(const QString& sql) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), sql);
    QStringList out;
    if (q.next())
      for (int i = 0; i < q.record().count(); ++i) out << q.value(i).toString();
    return out;
  }

  // From now on every report run goes to a PDF file `<stem><n>.pdf` in the
  // root (and into `printed`); the files are in `pdfs`, cleared here.
  void printToPdf(const QString& stem) {
    pdfs.clear();
    dx::report::setReportSinkForTests([this, stem](const dx::report::ReportRun& run) {
      const QString path = root->path() + QString("/%1%2.pdf").arg(stem).arg(pdfs.size());
      QString error;
      dx::report::PdfOutput out(path);
      EXPECT_TRUE(out.deliver(run, &error)) << error.toStdString();
      pdfs << path;
      printed.push_back(run);
    });
  }
  static bool isPdf(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
  }
  void expectPdfs(int n) {
    ASSERT_EQ(pdfs.size(), n);
    for (const QString& p : pdfs) EXPECT_TRUE(isPdf(p)) << p.toStdString();
  }

  // False (set in the constructor of a walk): the walk starts with no
  // company open, as the program starts.
  bool withSession = true;
  std::unique_ptr<dx::app::MainWindow> main;
  QStringList pdfs;
  std::vector<dx::report::ReportRun> printed;
};

}  // namespace dxtest
