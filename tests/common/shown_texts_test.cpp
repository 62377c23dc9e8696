// The texts a grid model keeps: each made once while its rows stand, made
// anew after a clear, and past the rows kept made anew rather than wrongly.
#include <gtest/gtest.h>

#include "common/core/shown_texts.h"

using dx::ShownTexts;

TEST(ShownTextsTest, EachCellIsMadeOnceUntilTheRowsAreCleared) {
  ShownTexts texts(3);
  int made = 0;
  auto ask = [&](int row, int column) {
    return texts.text(row, column, [&] {
      ++made;
      return QString("%1/%2").arg(row).arg(column);
    });
  };
  // Rows asked in any order, far apart; an empty text is kept like any other.
  for (int pass = 0; pass < 2; ++pass)
    for (int row : {5, 0, 4999, 5})
      for (int column = 0; column < 3; ++column) EXPECT_EQ(ask(row, column), QString("%1/%2").arg(row).arg(column));
  EXPECT_EQ(made, 9);
  EXPECT_EQ(texts.text(7, 1, [&] { ++made; return QString(""); }), "");
  EXPECT_EQ(texts.text(7, 1, [&] { ++made; return QString("again"); }), "");
  EXPECT_EQ(made, 10);
  // A column outside the model's, or no row: made at every ask.
  for (auto [row, column] : {std::pair{0, 3}, std::pair{0, -1}, std::pair{-1, 0}}) {
    const int before = made;
    EXPECT_EQ(ask(row, column), QString("%1/%2").arg(row).arg(column));
    EXPECT_EQ(ask(row, column), QString("%1/%2").arg(row).arg(column));
    EXPECT_EQ(made, before + 2);
  }
  texts.clear();
  made = 0;
  EXPECT_EQ(texts.text(5, 0, [&] { ++made; return QString("new"); }), "new");
  EXPECT_EQ(made, 1);
}

TEST(ShownTextsTest, PastTheRowsKeptTextsAreMadeAnewAndStillRight) {
  ShownTexts texts(2);
  int made = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (int row = 0; row < 3000; ++row)
      ASSERT_EQ(texts.text(row, 1, [&] { ++made; return QString::number(row); }), QString::number(row)) << row;
  EXPECT_GT(made, 3000);
}
