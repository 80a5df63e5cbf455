/*
 * Runs command lines through the developer console without a window or a frame loop. A line is
 * split at single blanks; the first word picks a handler from a static registry and the rest
 * become its arguments. The handler's result, or the exception it threw, is turned into the
 * response text. LocalConsoleCommandManager adds commands that leave the registry with their
 * owner. Because the registry is shared by the whole process, the fixture clears it before and
 * after each test.
 */
#include "core/console/DeveloperConsole.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace marivel;

namespace {

class DeveloperConsoleTest : public testing::Test {
protected:
    void SetUp() override {
        DeveloperConsole::ClearCommandsForTests();
        DeveloperConsole::AddConsoleCommand("GetUILayoutType",
                                            [](auto&) { return ConsoleResult("LeftToRight"); });
        DeveloperConsole::AddConsoleCommand("Nothing", [](auto&) { return ConsoleResult(); });
        DeveloperConsole::AddConsoleCommand("StartLevel", [](const std::vector<std::string>& args) {
            std::size_t used = 0;
            // Both calls here can throw on purpose: at(0) when no argument was given, stoi when
            // the argument is not a number. The table below expects the console to catch either
            // and report it.
            int level = std::stoi(args.at(0), &used);
            return ConsoleResult("Ran successfully. " + std::to_string(level));
        });
    }
    void TearDown() override { DeveloperConsole::ClearCommandsForTests(); }
    DeveloperConsole console;
};

TEST_F(DeveloperConsoleTest, ResponsesForKnownUnknownAndFailingCommands) {
    // "StartLevel  2" splits into "StartLevel", "" and "2", so stoi gets the empty text. The
    // exception texts, including the one from vector::at, are those of libstdc++; another standard
    // library words them differently.
    struct Case {
        const char* line;
        const char* response;
    } cases[] = {
        {"GetUILayoutType", "GetUILayoutType response: LeftToRight"},
        {"Nothing", "Nothing response: null"},
        {"Foo", "Foo not found."},
        {"StartLevel 2", "StartLevel response: Ran successfully. 2"},
        // Two blanks give an empty first argument, which does not parse.
        {"StartLevel  2", "StartLevel response: std::invalid_argument: stoi"},
        {"StartLevel", "StartLevel response: std::out_of_range: vector::_M_range_check: __n (which is 0) >= "
                       "this->size() (which is 0)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(console.ProcessCommandRequest(c.line), c.response) << c.line;
    }
    EXPECT_EQ(DeveloperConsole::Split("a  b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(DeveloperConsoleTest, HistoryKeepsRepeatsOnceAndClampsBrowsing) {
    EXPECT_FALSE(console.InputPreviousCommandRequest().has_value());
    console.ProcessCommandRequest("A");
    console.ProcessCommandRequest("B");
    console.ProcessCommandRequest("B");
    console.ProcessCommandRequest("Foo");
    EXPECT_EQ(console.RecentCommands(), (std::vector<std::string>{"A", "B", "Foo"}));
    // Submitting leaves the cursor on the newest entry, so the first step back skips "Foo" and
    // gives "B". Both ends clamp: "A" and "Foo" repeat instead of wrapping or returning nothing.
    EXPECT_EQ(console.InputPreviousCommandRequest(), "B");
    EXPECT_EQ(console.InputPreviousCommandRequest(), "A");
    EXPECT_EQ(console.InputPreviousCommandRequest(), "A");
    EXPECT_EQ(console.InputNextCommandRequest(), "B");
    EXPECT_EQ(console.InputNextCommandRequest(), "Foo");
    EXPECT_EQ(console.InputNextCommandRequest(), "Foo");
}

class WinCommands : public LocalConsoleCommandManager {
public:
    // Called here and not in the base constructor, where a virtual call would not yet reach the
    // InitializeCommands override below.
    WinCommands() { Initialize(); }

protected:
    void InitializeCommands() override {
        AddCommand("Win", [](auto&) { return ConsoleResult("Ran successfully."); });
    }
};

TEST_F(DeveloperConsoleTest, LocalCommandsComeAndGoAndDuplicatesAreRefused) {
    {
        WinCommands local;
        EXPECT_TRUE(DeveloperConsole::HasCommand("Win"));
        // The name is still held by local, and registration happens in the constructor, so the
        // throw comes from the declaration itself.
        EXPECT_THROW(WinCommands second, DuplicateCommandError);
        local.Dispose();
    }
    EXPECT_FALSE(DeveloperConsole::HasCommand("Win"));
    EXPECT_TRUE(DeveloperConsole::HasCommand("GetUILayoutType"));

    // Torn down without Dispose (its feature's scene went): the commands go with it, and the
    // feature's next run registers them again.
    { WinCommands dropped; }
    EXPECT_FALSE(DeveloperConsole::HasCommand("Win"));
    EXPECT_NO_THROW(WinCommands again);
}

} // namespace
