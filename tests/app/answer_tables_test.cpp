// Every answer table of the program names real windows and controls: each
// window it writes into is a window of the program or a window still to come
// that the menu or the dispatch table names; each window that exists is
// created and must hold every control the table writes into or focuses.
#include <gtest/gtest.h>

#include <QStringList>
#include <QWidget>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/answer_registry.h"
#include "common/core/codelist/registry.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "testenv.h"

namespace answer_tables_test {

// Windows that another window opens (with a button, or for a code it does
// not know), not the menu: the window and the window that opens it.
const std::pair<const char*, const char*> kOpenedFromWindows[] = {
    {"frmZavisniTrosoci", "frmPriemMat"},     // dependent costs of a material receipt
    {"frmUgoZavisniTrosoci", "frmUgoPriem"},  // dependent costs of an outlet purchase
    {"frmKopiraj", "frmPriemPreglMat"},       // copy of a stock document, from the receipt review
    {"frmPromeni", "frmPriemPreglMat"},       // change of a stock document, from the receipt review
    {"frmKopirajMag", "frmFaktPregled"},      // copy of a warehouse document, from its review
    {"frmPromeniMag", "frmFaktPregled"},      // change of a warehouse document, from its review
    {"frmCenKupuvac1", "frmCenKupuvac"},      // review of a buyer's price list, from the price list
};

QString lower(const QString& s) { return s.toLower(); }

// The window names the menu and the dispatch table reach.
std::set<QString> menuWindowNames() {
  std::set<QString> names;
  auto add = [&](const dx::app::MenuEntry& e) {
    switch (e.kind) {
      case dx::app::MenuKind::Rights:
      case dx::app::MenuKind::CompanyOnly:
      case dx::app::MenuKind::Unconditional:
        names.insert(lower(e.target));
        break;
      default:
        break;
    }
  };
  for (const dx::app::MenuEntry& e : dx::app::menuEntries()) add(e);
  for (const dx::app::MenuEntry& e : dx::app::dispatchEntries()) {
    add(e);
    names.insert(lower(e.control));
  }
  return names;
}

class AnswerTablesTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels.fill(4);
    dx::firma().Korisnik = "proba";
    main = std::make_unique<dx::app::MainWindow>();
    dx::app::installShell(main.get());
  }
  void TearDown() override {
    dx::closeAllWindows();
    main.reset();
    dx::app::setDispatchHost({});
    dx::unregisterWindow("frmFirma");
    DxTest::TearDown();
  }
  std::unique_ptr<dx::app::MainWindow> main;
};

TEST_F(AnswerTablesTest, EveryTableNamesKnownWindowsAndTheirControls) {
  const std::set<QString> menu = menuWindowNames();
  std::map<QString, QString> openedBy;
  for (const auto& [w, opener] : kOpenedFromWindows) {
    EXPECT_TRUE(menu.count(lower(opener)) || dx::hasWindowFactory(opener)) << w << " is opened by unknown " << opener;
    openedBy[lower(w)] = opener;
  }

  // What each asking window must hold, gathered over every table.
  struct Need {
    QStringList controls;
    QStringList askedBy;
  };
  std::map<QString, Need> needs;  // by window name as written
  const std::vector<dx::RegisteredAnswerTable> tables = dx::registeredAnswerTables();
  ASSERT_FALSE(tables.empty());
  for (const dx::RegisteredAnswerTable& t : tables) {
    SCOPED_TRACE((t.window + " / " + t.use).toStdString());
    // The window that answers exists.
    EXPECT_TRUE(dx::hasWindowFactory(t.window)) << "no window " << t.window.toStdString();
    const dx::AnswerTable table = t.table();
    EXPECT_FALSE(table.entries.empty());
    for (const dx::PickAnswer& e : table.entries) {
      const QString who = QString("%1 (%2) for code %3").arg(t.window, t.use).arg(e.value);
      EXPECT_FALSE(e.window.isEmpty()) << who.toStdString();
      Need& n = needs[e.window];
      n.askedBy << who;
      for (const dx::PickWrite& w : e.writes) {
        if (w.window.isEmpty() || w.window.compare(e.window, Qt::CaseInsensitive) == 0) {
          n.controls << w.control;
        } else {
          needs[w.window].controls << w.control;
          needs[w.window].askedBy << who;
        }
      }
      if (!e.focus.isEmpty()) n.controls << e.focus;
    }
  }

  QStringList pending, checked;
  for (auto& [window, need] : needs) {
    SCOPED_TRACE(window.toStdString());
    need.controls.removeDuplicates();
    if (!dx::hasWindowFactory(window)) {
      // A window of a later issue: allowed only under a name the menu, the
      // dispatch table or a window of the program knows.
      const bool known = menu.count(lower(window)) || openedBy.count(lower(window));
      EXPECT_TRUE(known) << window.toStdString() << " is no window of the program, asked by "
                         << need.askedBy.join("; ").toStdString();
      pending << QString("%1 [%2]").arg(window, need.controls.join(", "));
      continue;
    }
    msgs.clear();
    QWidget* w = dx::showWindow(window);
    ASSERT_NE(w, nullptr) << "the window could not be opened";
    for (const QString& control : need.controls)
      EXPECT_NE(w->findChild<QWidget*>(control), nullptr)
          << window.toStdString() << " has no control " << control.toStdString() << ", written by "
          << need.askedBy.join("; ").toStdString();
    checked << window;
    dx::closeAllWindows();
  }
  std::cout << "answer tables: " << tables.size() << "; windows checked: " << checked.join(", ").toStdString()
            << "\nwindows still to come (" << pending.size() << "):\n  " << pending.join("\n  ").toStdString() << "\n";
}

// The code lists in the registry: their entry and list windows point at
// each other and exist, and each list's answer table is in the registry.
TEST_F(AnswerTablesTest, CodeListsAreRegisteredWithTheirWindowsAndTables) {
  const std::vector<dx::codelist::CodeListDefs> lists = dx::codelist::registeredCodeLists();
  ASSERT_FALSE(lists.empty());
  std::set<QString> pickTables;
  for (const dx::RegisteredAnswerTable& t : dx::registeredAnswerTables())
    if (t.use == "pick") pickTables.insert(lower(t.window));
  for (const dx::codelist::CodeListDefs& d : lists) {
    const QString entry = d.entry ? d.entry().window : QString();
    const QString list = d.list ? d.list().window : QString();
    SCOPED_TRACE((entry + " / " + list).toStdString());
    if (d.entry) {
      EXPECT_TRUE(dx::hasWindowFactory(entry));
      EXPECT_EQ(lower(d.entry().listWindow), lower(list));
    }
    if (d.list) {
      EXPECT_TRUE(dx::hasWindowFactory(list));
      // A list that picks nothing (one only looked at) has no pick table.
      EXPECT_EQ(pickTables.count(lower(list)) == 1, !d.list().answers.entries.empty());
    }
  }
}

}  // namespace answer_tables_test
