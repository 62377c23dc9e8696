// The print preview on a real desktop: opened from a list's print, over the
// list that printed, its frame lies within the free screen below the menu,
// when the window manager answers at once and when it answers late.
#include <QPushButton>

#include "common/ui/report/report_output.h"
#include "common/ui/report/report_preview.h"
#include "common/ui/windows.h"
#include "desktop_fixture.h"

namespace preview_test {

using namespace dxdesk;

class PreviewTest : public DesktopTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PreviewTest, APreviewOpensOnTheScreen) {
  const bool held = GetParam();
  // The prints go to the preview, as on a workstation without a printer.
  dx::report::setReportSinkForTests({});
  QStringList faults;
  for (const auto& [entry, list] : {std::pair{"frmDelEdinici", "frmDelEdinici1"},
                                    {"frmMatPridonesi", "frmMatPridonesi1"},
                                    {"frmNacin", "frmNacin1"},
                                    {"frmKplan", "frmKplan1"}}) {
    openAsMenu(entry, false);
    QWidget* l = openAsMenu(list, false);
    ASSERT_NE(l, nullptr) << list;
    auto* print = l->findChild<QPushButton*>("cmdPecati");
    ASSERT_NE(print, nullptr) << list;
    opening(held, [&] { print->click(); });
    dx::report::ReportPreviewWindow* preview = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<dx::report::ReportPreviewWindow*>(t); p && p->isVisible()) preview = p;
    if (!preview) {
      faults << QString("%1: no preview").arg(list);
    } else {
      faults << faultsOf(QString("the preview of %1").arg(list), preview, held ? "opened late" : "opened");
      if (!standsAbove(preview, l)) faults << QString("the preview of %1 stands behind the list").arg(list);
      preview->close();
    }
    closeAllAndSettle();
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktop, PreviewTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WindowManagerLate" : "WindowManagerAtOnce"; });

}  // namespace preview_test
