// The input rules shared by the e-mail sign-in and sign-up windows.
#include "accounts/windows/EmailInputRules.h"

#include <gtest/gtest.h>

using namespace marivel;

namespace {

// One typed text and what each rule must make of it.
struct InputCase {
    const char* typed;
    // The text without its outer spaces and tabs; inner spaces stay.
    const char* clean;
    bool filled;
    bool address;
};

class EmailInputRulesTest : public testing::TestWithParam<InputCase> {};

TEST_P(EmailInputRulesTest, CleansFillsAndTestsTheAddress) {
    const InputCase& c = GetParam();
    EXPECT_EQ(EmailInputRules::Clean(c.typed), c.clean);
    EXPECT_EQ(!EmailInputRules::Clean(c.typed).empty(), c.filled);
    EXPECT_EQ(EmailInputRules::IsEmailAddress(c.typed), c.address);
}

// The refused addresses each break one rule: no dot after the @, an inner space, a second @,
// nothing before the dot, nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Typed, EmailInputRulesTest,
    testing::Values(InputCase{"ann@example.test", "ann@example.test", true, true},
                    InputCase{"  ann@example.test \t", "ann@example.test", true, true},
                    InputCase{"ann@example", "ann@example", true, false},
                    InputCase{"ann lee@example.test", "ann lee@example.test", true, false},
                    InputCase{"ann@ex@ample.test", "ann@ex@ample.test", true, false},
                    InputCase{"ann@.test", "ann@.test", true, false},
                    InputCase{"ann@example.", "ann@example.", true, false},
                    InputCase{"   ", "", false, false}, InputCase{" pass word ", "pass word", true, false}));

} // namespace
