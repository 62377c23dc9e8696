// A prefix of account codes as a key range.
#include <gtest/gtest.h>

#include "finance/cards/core/key_range.h"

using dx::cards::prefixRange;

TEST(KeyRangeTest, APrefixAndTheNextOne) {
  struct Case {
    QString prefix, lo, hi;
  };
  const Case cases[] = {
      {"22", "22", "23"},
      {"12000", "12000", "12001"},
      {"19", "19", "1:"},  // the character after '9'
      {QString("2") + QChar(0xFFFF), QString("2") + QChar(0xFFFF), "3"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix.toStdString());
    EXPECT_EQ(prefixRange(c.prefix).lo, c.lo);
    EXPECT_EQ(prefixRange(c.prefix).hi, c.hi);
  }
  EXPECT_TRUE(prefixRange("").unbounded());
}
