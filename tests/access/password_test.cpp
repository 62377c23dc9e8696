#include <gtest/gtest.h>

#include "access/core/password.h"

using namespace dx;

namespace {

TEST(Password, VerifierRoundTrip) {
  const QString v = access::makeVerifier("Lozinka1", 1000);
  EXPECT_TRUE(access::isVerifier(v));
  EXPECT_FALSE(v.contains("Lozinka1"));
  EXPECT_TRUE(access::verifyPassword("Lozinka1", v));
  EXPECT_FALSE(access::verifyPassword("lozinka1", v));
  EXPECT_NE(access::makeVerifier("Lozinka1", 1000), v);  // salted
  EXPECT_FALSE(access::verifyPassword("x", "pbkdf2-sha256$0$$"));
}

}  // namespace
