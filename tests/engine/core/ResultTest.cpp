/*
 * Pins the contract of Result: it holds a value or a non-empty message, tests true on success, and
 * throws when a failure is asked for its value.
 */
#include "engine/core/Result.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

using engine::Result;

namespace {

Result<int> Half(int n) {
    // Comparing with 0 also catches negative odd numbers, as -7 % 2 is -1.
    if (n % 2 != 0) {
        return Result<int>::Failure(std::to_string(n) + " is odd");
    }
    return n / 2;
}

TEST(ResultTest, AValueOrAMessageNeverBoth) {
    Result<int> half = Half(8);
    ASSERT_TRUE(half);
    EXPECT_EQ(*half, 4);
    EXPECT_TRUE(half.error().empty());

    Result<int> odd = Half(7);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.error(), "7 is odd");
    EXPECT_EQ(odd.ValueOr(-1), -1);
    EXPECT_THROW((void)odd.value(), std::logic_error)
        << "asking a failure for its value is a programming error";
}

TEST(ResultTest, AFailureAlwaysSaysSomethingAndMoveOnlyValuesMoveOut) {
    // An empty message is replaced, so a failure stays distinct from a success, whose error() is
    // empty.
    EXPECT_EQ(Result<int>::Failure("").error(), "failed");
    EXPECT_EQ(Result<void>::Failure("").error(), "failed");
    EXPECT_TRUE(Result<void>());

    Result<std::unique_ptr<int>> owned(std::make_unique<int>(3));
    // A unique_ptr cannot be copied, so value() is called on an rvalue to move it out.
    std::unique_ptr<int> taken = std::move(owned).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 3);
}

} // namespace
