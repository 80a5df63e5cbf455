/*
 * Tests the parental gate, its denied window and the onboarding window against a clock fixed in
 * 2026. The gate offers birth years from the current one down to 1905, and Continue grants or
 * denies by the chosen year. A refused gate goes at once and leaves a denied window, while a
 * passed one turns its buttons off and closes over time. The tests count the granted and denied
 * events, both on the window itself and through the gate object that other code opens.
 */
#include "accounts/windows/ParentConsentFormDeniedWindow.h"
#include "accounts/windows/ParentConsentFormWindow.h"
#include "accounts/windows/ParentGateWindowLink.h"
#include "accounts/windows/ProfileOnboardingWindow.h"
#include "core/WindowManager.h"
#include "core/links/ParentConsentGate.h"
#include "engine/core/WallClock.h"
#include "tests/core/windows/WindowFixture.h"
#include "tests/support/LogCapture.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace marivel;
using engine::GameObject;

namespace {

// Noon of 15 June of `year`, UTC, with no local offset.
void SetYear(int year) {
    using namespace std::chrono;
    // Noon in mid-June with a zero offset is far from both ends of the year, so no time zone can
    // shift the year under test.
    auto moment = sys_days{std::chrono::year{year} / June / 15} + hours{12};
    // The moment is captured by value, so the clock stands still until SetYear is called again.
    engine::WallClock::SetSource([moment] { return moment; });
    engine::WallClock::SetTimeZoneOffset(minutes{0});
}

// Fixes the year at 2026 before the gate is installed, so the expected years can be written as
// plain numbers.
class ParentGateTest : public window_testing::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        SetYear(2026);
        InstallParentGateWindow();
    }
    void TearDown() override {
        // The clock source and offset are global; clearing both ends the fixed year for later
        // tests.
        engine::WallClock::SetSource({});
        engine::WallClock::SetTimeZoneOffset(std::nullopt);
        WindowFixture::TearDown();
    }
    static int Count(const char* type) {
        if (std::string(type) == "gate") {
            return static_cast<int>(GameObject::FindObjectsOfType<ParentConsentFormWindow>().size());
        }
        // Any text other than "gate" counts the denied windows.
        return static_cast<int>(GameObject::FindObjectsOfType<ParentConsentFormDeniedWindow>().size());
    }
};

struct YearCase {
    // Index in the year list, which is also the number of years back from 2026. A negative value
    // stands for the last entry.
    int option;
    bool granted;
};

class GateYearTest : public ParentGateTest, public testing::WithParamInterface<YearCase> {};

TEST_P(GateYearTest, OnlyYearsAtLeastFourteenYearsBackOpenTheGate) {
    StartIn(Languages::_en);
    ParentConsentFormWindow* window = ParentConsentFormWindow::Create();
    ASSERT_NE(window, nullptr);
    int granted = 0, denied = 0;
    window->EventAccessGranted.Subscribe([&] { ++granted; });
    window->EventAccessDenied.Subscribe([&] { ++denied; });
    RunSeconds(0.6);
    // From 2026 down to 1905 there are 122 entries, so -1 becomes index 121, and 2026 - 121 gives
    // 1905.
    int option = GetParam().option < 0 ? static_cast<int>(window->_yearDropdown->options.size()) - 1
                                       : GetParam().option;
    // The default case leaves the list untouched, to prove that the window has a birth year
    // selected before anyone picks one.
    if (option != ParentConsentFormWindow::YearOptionDefault) {
        window->_yearDropdown->setValue(option);
    }
    EXPECT_EQ(window->_birthYearSelected, 2026 - option);
    // A granted or refused gate disposes itself, so afterwards its existence is tested through the
    // Ref and not through the raw pointer.
    engine::Ref<ParentConsentFormWindow> ref(window);
    window->_continueButton->Press();
    EXPECT_EQ(granted, GetParam().granted ? 1 : 0);
    EXPECT_EQ(denied, GetParam().granted ? 0 : 1);
    if (GetParam().granted) {
        EXPECT_TRUE(ref) << "a passed gate plays its close first";
        // With the buttons off, a second tap during the closing cannot grant access twice.
        EXPECT_FALSE(window->_continueButton->interactable());
        EXPECT_FALSE(window->_closeButton->interactable());
        RunSeconds(0.6);
        EXPECT_FALSE(ref);
        EXPECT_EQ(Count("denied"), 0);
    } else {
        EXPECT_FALSE(ref) << "a refused gate is gone at once";
        EXPECT_EQ(Count("denied"), 1);
    }
}

// The limit lies between 13 and 14: 2013 is refused and 2012 passes. Just the year is asked for,
// so the month plays no part. The untouched default and the current year are refused, and 1905
// passes.
INSTANTIATE_TEST_SUITE_P(Options, GateYearTest,
                         testing::Values(YearCase{13, false}, YearCase{14, true},
                                         YearCase{ParentConsentFormWindow::YearOptionDefault, false},
                                         YearCase{-1, true}, YearCase{0, false}));

// Arabic years ("٢٠٢٦") are kept with their digit run reversed, ready for drawing.
TEST_F(ParentGateTest, TheListRunsFromThisYearDownTo1905InTheLanguagesDigits) {
    for (auto [language, first, last] :
         {std::tuple{Languages::_en, "2026", "1905"}, std::tuple{Languages::_ar, "٦٢٠٢", "٥٠٩١"}}) {
        StartIn(language);
        ParentConsentFormWindow* window = ParentConsentFormWindow::Create();
        const auto& options = window->_yearDropdown->options;
        // Both ends are in the list, hence 1904 and not 1905: 2026 - 1904 gives 122 entries.
        ASSERT_EQ(options.size(), 2026u - 1904u);
        EXPECT_EQ(options.front(), first);
        EXPECT_EQ(options.back(), last);
        EXPECT_EQ(window->_yearDropdown->value(), 4);
        // The caption has to match the selected entry from the start; with value 4 that is 2022.
        EXPECT_EQ(window->_yearDropdown->captionText->text, options[4]);
        window->Dispose();
    }
}

TEST_F(ParentGateTest, YearsTheTableLacksShowTheirDigitsWithOneLogLine) {
    // Before any table has arrived, and for years past the table's end.
    for (bool loaded : {false, true}) {
        // The first round runs before StartIn, so no numbers table is there at all. The second has
        // the table but moves the year to 2103, past its end.
        if (loaded) {
            StartIn(Languages::_en);
            SetYear(2103);
        }
        // Made anew in each round, so a line logged in the first cannot be counted in the second.
        testing_support::LogCapture log;
        ParentConsentFormWindow* window = ParentConsentFormWindow::Create();
        ASSERT_NE(window, nullptr);
        const auto& options = window->_yearDropdown->options;
        EXPECT_EQ(options.front(), loaded ? "2103" : "2026");
        EXPECT_EQ(options.back(), "1905");
        int lines = 0;
        for (const auto& line : log.Lines()) {
            lines +=
                line.text.find("The numbers table has no text for the years") != std::string::npos ? 1 : 0;
        }
        // One line for the whole list, however many years are missing, not one per year.
        EXPECT_EQ(lines, 1) << loaded;
        window->Dispose();
    }
}

TEST_F(ParentGateTest, TheCloseButtonGrantsNothingAndShowsNoDeniedWindow) {
    StartIn(Languages::_en);
    auto gate = ParentConsentGate::Open();
    // Both events feed one counter, because closing the gate must raise neither of them.
    int answers = 0;
    gate->EventAccessGranted.Subscribe([&] { ++answers; });
    gate->EventAccessDenied.Subscribe([&] { ++answers; });
    ASSERT_EQ(Count("gate"), 1);
    GameObject::FindObjectOfType<ParentConsentFormWindow>()->_closeButton->Press();
    RunSeconds(0.6);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(Count("gate"), 0);
    EXPECT_EQ(Count("denied"), 0);
}

TEST_F(ParentGateTest, TheLinkPassesTheAnswerOnAndEachRequestOpensItsOwnGate) {
    StartIn(Languages::_en);
    // One gate is opened through WindowManager and one directly, so both entrances are shown to
    // reach the real window.
    auto first = WindowManager::CreateParentalConsentWindow();
    auto second = ParentConsentGate::Open();
    int granted = 0, denied = 0;
    for (auto* gate : {first.get(), second.get()}) {
        gate->EventAccessGranted.Subscribe([&] { ++granted; });
        gate->EventAccessDenied.Subscribe([&] { ++denied; });
    }
    auto windows = GameObject::FindObjectsOfType<ParentConsentFormWindow>();
    ASSERT_EQ(windows.size(), 2u);
    // Just the first window gets a passing year; the second keeps its default. One grant and one
    // denial then prove that the gates do not share their answers.
    windows[0]->_yearDropdown->setValue(30);
    windows[0]->_continueButton->Press();
    windows[1]->_continueButton->Press();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(denied, 1);
    // An entry here would mean that the create call was noted as not built instead of opening the
    // window.
    EXPECT_FALSE(NotBuilt::Contains("ParentConsentFormWindow.Create"));
}

TEST_F(ParentGateTest, TheDeniedWindowsButtonsAreOffWhileItCloses) {
    StartIn(Languages::_en);
    ParentConsentFormDeniedWindow* denied = ParentConsentFormDeniedWindow::Create();
    ASSERT_NE(denied, nullptr);
    engine::Ref<ParentConsentFormDeniedWindow> ref(denied);
    denied->_continueButton->Press();
    // Tested with no frame in between: the buttons go off in the press itself, while the window is
    // still there.
    EXPECT_FALSE(denied->_continueButton->interactable());
    EXPECT_FALSE(denied->_closeButton->interactable());
    RunSeconds(0.6);
    EXPECT_FALSE(ref);
}

TEST_F(ParentGateTest, OnboardingRaisesContinueForEveryTapWhileItCloses) {
    StartIn(Languages::_en);
    ProfileOnboardingWindow* window = ProfileOnboardingWindow::Create();
    ASSERT_NE(window, nullptr);
    int continued = 0;
    window->EventContinue.Subscribe([&] { ++continued; });
    RunSeconds(0.6);
    engine::Ref<ProfileOnboardingWindow> ref(window);
    // Unlike the gate and the denied window, this window keeps its button live while it closes.
    // The second press comes three frames into the closing and still raises the event, so a
    // listener has to cope with more than one.
    window->_continueButton->Press();
    RunFrames(3);
    window->_continueButton->Press();
    EXPECT_EQ(continued, 2);
    RunSeconds(0.7);
    EXPECT_FALSE(ref);
    // The new window feeds the same counter, so a total still at 2 means its close button raised
    // nothing.
    ProfileOnboardingWindow* closing = ProfileOnboardingWindow::Create();
    closing->EventContinue.Subscribe([&] { ++continued; });
    closing->_closeButton->Press();
    RunSeconds(0.6);
    EXPECT_EQ(continued, 2) << "the close button only closes";
}

} // namespace
