// A unit of measure is a text typed for the display font, as the article
// catalogue holds it: every window that shows an article's unit shows it in
// that font ("kg" as "кг"), the purchase of an outlet as its recipe, sale
// and transfer do.
#include <QLineEdit>
#include <gtest/gtest.h>

#include "all_windows_fixture.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"

using namespace dx;

namespace unit_display_test {

class UnitDisplayTest : public dxtest::AllWindowsTest {};

TEST_F(UnitDisplayTest, EveryUnitBoxShowsTheUnitInTheDisplayFont) {
  QStringList shown;
  for (const QString& name : windows()) {
    QWidget* w = open(name);
    if (!w) continue;
    for (QLineEdit* box : w->findChildren<QLineEdit*>("txtEdm")) {
      SCOPED_TRACE(name.toStdString());
      setControlValue(box, QStringLiteral("kg"));
      EXPECT_EQ(box->text(), QString::fromUtf8("кг"));
      EXPECT_EQ(controlValue(box).toString(), "kg");  // stored as typed
      shown << name;
    }
    closeAll();
  }
  // The windows of the walk at an outlet among them.
  for (const char* n : {"frmUgoPriem", "frmUgoNormativi", "frmUgoProdazba", "frmUgoPrenosnica", "frmArtikal"})
    EXPECT_TRUE(shown.contains(n)) << n;
}

}  // namespace unit_display_test
