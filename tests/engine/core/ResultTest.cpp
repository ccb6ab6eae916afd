/*
 * Checks how Result and Status carry a value or a failure message, how a failure is passed on to
 * another result type, and that a message stays on one line.
 */
#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

Result<int> ParsePositive(int value) {
  if (value <= 0) return Fail("value " + std::to_string(value) + " is not positive");
  return value;
}

TEST(ResultTest, CarriesTheValueOrTheMessage) {
  const Result<int> good = ParsePositive(3);
  ASSERT_TRUE(good);
  EXPECT_EQ(*good, 3);
  // A success has an empty message, so Error() may be asked without checking first.
  EXPECT_EQ(good.Error(), "");

  const Result<int> bad = ParsePositive(-1);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.Error(), "value -1 is not positive");
  EXPECT_EQ(bad.ValueOr(7), 7);
}

TEST(ResultTest, MoveOnlyValuesAndStatus) {
  Result<std::unique_ptr<int>> owned = std::make_unique<int>(5);
  ASSERT_TRUE(owned);
  // A unique_ptr cannot be copied, so the value is moved out of the result, which is not used
  // again.
  std::unique_ptr<int> taken = std::move(owned).Value();
  EXPECT_EQ(*taken, 5);

  const Status fine = Ok();
  EXPECT_TRUE(fine);
  const Status broken = Fail("disk full");
  EXPECT_FALSE(broken);
  EXPECT_EQ(broken.Error(), "disk full");
  // The failure of a Status becomes that of a Result<std::string>, with its message unchanged.
  const Result<std::string> passedOn = broken.TakeFailure();
  EXPECT_EQ(passedOn.Error(), "disk full");
}

// A value quoted from outside may hold line breaks; the message stays one line all the same.
TEST(ResultTest, AMessageIsOneLine) {
  EXPECT_EQ(Fail("'fill\nlatency' is not NAME=VALUE\r\n").Message(), "'fill\\nlatency' is not NAME=VALUE\\r\\n");
  // The line break turns into two characters, a backslash and an n.
  EXPECT_EQ(Status(Fail("\n")).Error(), "\\n");
}

}  // namespace
}  // namespace engine
