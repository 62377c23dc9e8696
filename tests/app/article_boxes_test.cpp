// Every registered window's article box takes an article code whole: as
// many characters as the article list keys its articles by, so that a code
// typed or picked in full is never cut and then not found.
#include <QLineEdit>
#include <gtest/gtest.h>

#include "all_windows_fixture.h"
#include "common/core/db/schema.h"

namespace article_boxes_test {

class ArticleBoxesTest : public dxtest::AllWindowsTest {};

TEST_F(ArticleBoxesTest, EveryArticleBoxTakesAWholeArticleCode) {
  const int code = dx::schema::columnWidth("dArtikal", "artKluc");
  ASSERT_EQ(code, 15);
  QStringList cut;
  int boxes = 0;
  for (const QString& name : windows()) {
    QWidget* w = dx::showWindow(name);
    ASSERT_NE(w, nullptr) << name.toStdString();
    settle();
    for (const QLineEdit* box : w->findChildren<QLineEdit*>("txtArtikal")) {
      ++boxes;
      if (box->maxLength() < code) cut << QString("%1: takes %2 characters").arg(name).arg(box->maxLength());
    }
    closeAll();
  }
  EXPECT_GE(boxes, 10);  // the stock documents, the cards and the lists by article
  EXPECT_TRUE(cut.isEmpty()) << "article boxes that cut a code of " << code << " characters:\n  "
                             << cut.join("\n  ").toStdString();
}

}  // namespace article_boxes_test
