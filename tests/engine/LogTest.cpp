/*
 * Tests the logger's three visible results: the lines passed to listeners, the rotating log file
 * and the shortened excerpts of long replies. The file settings are global to the process, so the
 * rotation test puts them back before it checks the files.
 */
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

TEST(Log, ListenersSeeExactLinesAndColourTags) {
    testing_support::LogCapture capture;
    engine::Log::Info(engine::Log::Color("#fa8323", "GameManager Startup Processed"));
    engine::Log::Error("broken");
    EXPECT_EQ(capture.Count("<color=#fa8323>GameManager Startup Processed</color>"), 1);
    EXPECT_EQ(capture.Errors(), 1);
}

TEST(Log, TheFileIsPrivateAndRotatesKeepingOneOldCopy) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("marivel-log-" + std::to_string(::getpid()));
    // Removes what an earlier process with the same id may have left, which would upset the size
    // and file checks.
    std::filesystem::remove_all(folder);
    const auto file = folder / "marivel.log";
    engine::Log::SetFileRotation(1000);
    engine::Log::SetEchoToStderr(false);
    engine::Log::SetFile(file);
    // Each line takes about 74 bytes with its prefix and line break, some 3,700 in all. That
    // forces several rotations at a limit of 1000, so a second old copy would show up if it were
    // kept.
    for (int i = 0; i < 50; ++i) {
        engine::Log::Info("line " + std::to_string(i) + std::string(60, '.'));
    }
    // Detaches the log from the file before it is measured and read.
    engine::Log::SetFile({});
    engine::Log::SetFileRotation(engine::Log::kRotateBytes);
    engine::Log::SetEchoToStderr(true);
    EXPECT_LE(std::filesystem::file_size(file), 1000u);
    EXPECT_LE(std::filesystem::file_size(folder / "marivel.log.1"), 1100u);
    EXPECT_FALSE(std::filesystem::exists(folder / "marivel.log.2"));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::ifstream in(file);
    std::string last, line;
    while (std::getline(in, line)) {
        last = line;
    }
    EXPECT_TRUE(last.starts_with("[Log] line 49")) << last;
    std::filesystem::remove_all(folder);
}

TEST(Log, ARepliesExcerptIsCutWithAMarker) {
    EXPECT_EQ(engine::Log::Excerpt("short"), "short");
    const std::string huge(100 * 1024, 'x');
    const std::string cut = engine::Log::Excerpt(huge);
    // The default limit is 64 KiB, and the marker gives the full size of 102400 bytes, not the
    // size of the part cut off.
    EXPECT_EQ(cut, std::string(64 * 1024, 'x') + "... [cut: 102400 bytes in all]");
    // The last character takes two bytes, so a limit of 3 falls inside it and the cut moves back
    // to 2.
    EXPECT_EQ(engine::Log::Excerpt("ab\xc3\xa9", 3), "ab... [cut: 4 bytes in all]")
        << "never inside a character";
}
