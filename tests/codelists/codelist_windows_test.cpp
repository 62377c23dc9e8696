// The code-list windows in the registry, and the rights of their entry
// windows whoever opens them.
#include "codelists_fixture.h"

using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;

namespace codelist_windows_test {

class CodeListWindowsTest : public codelists_test::CodeListsTest {};

TEST_F(CodeListWindowsTest, EveryWindowIsRegisteredOnce) {
  const std::pair<const char*, const char*> pairs[] = {{"frmKplan", "frmKplan1"},
                                                       {"frmVidNalog", "frmVidNalog1"},
                                                       {"frmDeviza", "frmDeviza1"},
                                                       {"frmVidTros", "frmVidTros1"},
                                                       {"frmVidBilans", "frmVidBilansi1"}};
  for (auto [e, l] : pairs) {
    SCOPED_TRACE(e);
    EntryWindow* w = entry(e);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), e);
    EXPECT_EQ(w->def().listWindow, l);
    EXPECT_EQ(dx::showWindow(e), w);  // one instance, brought forward
    click(w, "cmdIzlez");
    click(w, "cmdVidi");
    auto* list = dynamic_cast<ListWindow*>(dx::findWindow(l));
    ASSERT_NE(list, nullptr);
    click(w, "cmdIzlez");  // closes the list window with it
    EXPECT_EQ(dx::findWindow(e), nullptr);
    EXPECT_EQ(dx::findWindow(l), nullptr);
  }
}

// Opened from a document window the menu's test is not made; the window's
// own writes still need their levels.
TEST_F(CodeListWindowsTest, WritesNeedTheirLevel) {
  struct Case {
    const char* window;
    const char* key;
    const char* keyValue;
    const char* name;
    const char* table;
  };
  const Case cases[] = {{"frmKplan", "kplKonto", "100", "kplNaziv", "dKplan"},
                        {"frmVidNalog", "vdnKluc", "TF", "vdnOpis", "dVidNal"},
                        {"frmDeviza", "devKluc", "EUR", "devNaziv", "dDevizi"},
                        {"frmVidTros", "vtrKluc", "5", "vtrOpis", "dVidTros"},
                        {"frmVidBilans", "vblKluc", "5", "vblOpis", "dVidBilans"}};
  const dx::codelist::Rights rights;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    dx::firma().caller(dx::Caller::Nalog) = 1;
    setLevel(1);
    EntryWindow* w = entry(c.window);
    setBox(w, c.key, c.keyValue);
    setBox(w, c.name, "opis");
    msgs.clear();
    click(w, "cmdSnimi");
    EXPECT_EQ(msgs.texts(), QStringList{rights.insertRefused});
    EXPECT_EQ(column(QString("SELECT count(*) FROM %1").arg(c.table)), QStringList{"0"});
    setLevel(2);
    click(w, "cmdSnimi");
    EXPECT_EQ(column(QString("SELECT count(*) FROM %1").arg(c.table)), QStringList{"1"});
    setBox(w, c.name, "izmena");
    msgs.clear();
    click(w, "cmdSnimi");
    EXPECT_EQ(msgs.texts(), QStringList{rights.updateRefused});
    setLevel(3);
    msgs.clear();
    click(w, "cmdBrisi");
    EXPECT_EQ(msgs.texts(), QStringList{rights.removeRefused});
    EXPECT_EQ(column(QString("SELECT count(*) FROM %1").arg(c.table)), QStringList{"1"});
    dx::closeAllWindows();
    dx::firma().caller(dx::Caller::Nalog) = 0;
  }
}

}  // namespace codelist_windows_test
