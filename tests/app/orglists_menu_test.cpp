// The organisation code lists are kept from the code-list menu: each item
// opens its entry window ready for a new record, and a user without the
// code-list right is refused.
#include <QApplication>
#include <gtest/gtest.h>

#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/db/db.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "common/ui/codelist/entry_window.h"
#include "common/ui/windows.h"
#include "testenv.h"

namespace {

class OrgListsMenuTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    main = std::make_unique<dx::app::MainWindow>();
    dx::app::installShell(main.get());
    openSession(makeCompany(2013, "proba"));
  }
  void TearDown() override {
    dx::closeAllWindows();
    main.reset();
    dx::app::setDispatchHost({});
    dx::unregisterWindow("frmFirma");
    DxTest::TearDown();
  }
  static void setLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozSifrarnici")] = level;
  }
  std::unique_ptr<dx::app::MainWindow> main;
};

TEST_F(OrgListsMenuTest, EachItemOpensItsEntryWindow) {
  const std::pair<const char*, const char*> items[] = {{"mnuKomerc", "frmPatnik"},
                                                       {"mnuPrfCent", "frmProfCentar"},
                                                       {"mnuDelobjekti", "frmDelobj"},
                                                       {"mnuViddok", "frmViddok"},
                                                       {"mnuProdavac", "frmProdavaci"}};
  for (const auto& [item, window] : items) {
    SCOPED_TRACE(item);
    setLevel(0);
    msgs.clear();
    EXPECT_EQ(dx::app::dispatch(item), dx::app::Outcome::Refused);
    EXPECT_EQ(msgs.lastText(), "Nemate dozvola za pristap do Sifrarnicite");
    EXPECT_EQ(dx::findWindow(window), nullptr);

    setLevel(1);
    EXPECT_EQ(dx::app::dispatch(item), dx::app::Outcome::Shown);
    auto* w = dynamic_cast<dx::codelist::EntryWindow*>(dx::findWindow(window));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->logic().state(), dx::codelist::State::Entry);
    dx::closeAllWindows();
    QApplication::processEvents();
  }
}

}  // namespace
