/*
 * Checks how TerminalText turns colour tags into escape sequences for a terminal and drops them
 * for other output. Each table row gives one input with both expected outputs, and the test runs
 * the function once per mode.
 */
#include "engine/core/TerminalText.h"

#include <gtest/gtest.h>

namespace {

// The two expectations belong to the second argument of TerminalText: onTerminal to true,
// elsewhere to false.
struct Line {
    const char* text;
    const char* onTerminal;
    const char* elsewhere;
};

class TerminalTextLines : public ::testing::TestWithParam<Line> {};

TEST_P(TerminalTextLines, ColoursOnATerminalAndNoTagsElsewhere) {
    EXPECT_EQ(engine::TerminalText(GetParam().text, true), GetParam().onTerminal);
    EXPECT_EQ(engine::TerminalText(GetParam().text, false), GetParam().elsewhere);
}

// Each pair of hex digits becomes a decimal number: fa8323 gives 250;131;35. The sequence ending
// in 39m restores the default text colour. A colour name or five digits do not make a tag, and a
// closing tag with no accepted opening before it stays as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalTextLines,
    ::testing::Values(Line{"plain line", "plain line", "plain line"},
                      Line{"<color=#fa8323>GameManager Startup Processed</color>",
                           "\x1b[38;2;250;131;35mGameManager Startup Processed\x1b[39m",
                           "GameManager Startup Processed"},
                      Line{"a <color=#00FF00> StoreFile->WriteKids</color> b",
                           "a \x1b[38;2;0;255;0m StoreFile->WriteKids\x1b[39m b",
                           "a  StoreFile->WriteKids b"},
                      // A closing tag goes back to the colour around it.
                      Line{"<color=#ff0000>x<color=#0000ff>y</color>z</color>",
                           "\x1b[38;2;255;0;0mx\x1b[38;2;0;0;255my\x1b[38;2;255;0;0mz\x1b[39m", "xyz"},
                      // A tag left open does not colour the next line.
                      Line{"<color=#40e0d0>open", "\x1b[38;2;64;224;208mopen\x1b[39m", "open"},
                      // Other text that looks like a tag stays.
                      Line{"<color=red>x</color> <color=#12345>y 1 < 2 </b>",
                           "<color=red>x</color> <color=#12345>y 1 < 2 </b>",
                           "<color=red>x</color> <color=#12345>y 1 < 2 </b>"},
                      Line{"", "", ""}));

} // namespace
