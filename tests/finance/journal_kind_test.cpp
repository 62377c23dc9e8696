// A journal kind added while the journal window is open: the window finds it
// at once, and a kind the list lacks is said before its list is offered.
#include <gtest/gtest.h>

#include "codelists/core/code_lists.h"
#include "common/core/session.h"
#include "finance/ui/frmnalog.h"
#include "journal_window_fixture.h"

using namespace dx;
using namespace dx::finance;
using finance_test::JournalWindowTest;

TEST_F(JournalWindowTest, AKindAddedWhileTheJournalWindowIsOpenIsFoundAndAnUnknownOneIsSaid) {
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSifrarnici")] = 4;
  auto* w = open<FrmNalog>("frmNalog");
  auto header = [&](const QString& kind) {
    focusTo(w, "txtVidNalog");
    type(w, "txtVidNalog", kind);
    focusTo(w, "txtBrojNalog");
  };
  msgs.clear();
  header("ps");
  EXPECT_FALSE(w->ispravno());
  EXPECT_EQ(msgs.texts(), QStringList{QString(codelists::kJournalKinds.missing).arg("PS")});
  closeWindow("frmVidNalog1");

  // The kind entered in the kind window the journal window's button opens.
  click(w, "cmdVidNalog");
  settle();
  QWidget* kinds = findWindow("frmVidNalog");
  ASSERT_NE(kinds, nullptr);
  click(kinds, "cmdNov");
  type(kinds, "txtKluc", "PS");
  type(kinds, "txtNaziv", "pocetna sostojba");
  click(kinds, "cmdSnimi");
  closeWindow("frmVidNalog");
  settle();
  w->activateWindow();
  settle();
  msgs.clear();
  header("ps");
  EXPECT_TRUE(w->ispravno());
  EXPECT_EQ(text(w, "txtImeNalog"), "pocetna sostojba");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("|").toStdString();
  EXPECT_EQ(findWindow("frmVidNalog1"), nullptr);
}
