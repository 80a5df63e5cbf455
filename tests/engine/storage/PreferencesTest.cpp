/*
 * Checks the typed key-value store that keeps its values in one JSON file: exact bytes, type
 * rules, skipped saves, damaged files and use from several threads. Values live in memory until
 * Save, so the tests open a second store, or read the file through AtomicFile, to see what really
 * reached the disk. How an existing file loads decides what Save may do later: a corrupt one is
 * moved aside and replaced, an unreadable one is left in place and blocks saving.
 */
#include "engine/storage/Preferences.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <vector>

namespace storage_test {
namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;
using engine::DataFolder;
using engine::Preferences;

TEST(StoragePreferences, ValuesSurviveSaveAndReopen) {
    TempFolder temp;
    DataFolder folder(temp.Path());
    {
        // The scope ends the first store, so the one opened later can only know what the file
        // holds.
        Preferences prefs(folder);
        prefs.SetInt("startCount", 3);
        // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has
        // no direct literal.
        prefs.SetInt("negative", -2147483647 - 1);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetFloat("whole", 1.0f);
        prefs.SetString("language", "_fr");
        prefs.SetString("unicode", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \"quoted\"");
        ASSERT_TRUE(prefs.Save());
    }
    // The whole text is compared. Keys keep the order in which they were set, 0.1f is written in
    // its short form, and 1.0 keeps its decimal point, which marks it as a float when read back.
    // Non-ASCII bytes go out unchanged; just the quotes are escaped.
    EXPECT_EQ(AtomicFile::Read(temp.Path() / "preferences.json").contents,
              "{\"startCount\":3,\"negative\":-2147483648,\"volume\":0.1,\"whole\":1.0,\"language\":\"_fr\","
              "\"unicode\":\"\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \\\"quoted\\\"\"}");
    Preferences again(folder);
    EXPECT_EQ(again.GetInt("startCount"), 3);
    EXPECT_EQ(again.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_EQ(again.GetFloat("whole"), 1.0f);
    EXPECT_EQ(again.GetString("language"), "_fr");
    EXPECT_EQ(again.GetString("unicode"), "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \"quoted\"");
}

TEST(StoragePreferences, TypedGettersFallBackToTheirDefaults) {
    TempFolder temp;
    Preferences prefs(temp.Path() / "preferences.json");
    prefs.SetInt("count", 4);
    prefs.SetFloat("ratio", 0.5f);
    prefs.SetString("name", "x");
    EXPECT_EQ(prefs.GetInt("missing", 7), 7);
    // A value of another type counts as missing: 0.5 is not cut down to 0, and below the int 4 is
    // not widened to 4.0.
    EXPECT_EQ(prefs.GetInt("ratio", 7), 7);
    EXPECT_EQ(prefs.GetInt("name", 7), 7);
    EXPECT_EQ(prefs.GetFloat("count", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("count", "d"), "d");
    prefs.SetString("count", "now a text"); // a key takes the type of its last set
    EXPECT_EQ(prefs.GetString("count"), "now a text");
    EXPECT_EQ(prefs.GetInt("count", -1), -1);
}

TEST(StoragePreferences, HasDeleteAndDeleteAll) {
    TempFolder temp;
    Preferences prefs(temp.Path() / "preferences.json");
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    EXPECT_TRUE(prefs.HasKey("a"));
    prefs.DeleteKey("a");
    // Deleting a key that does not exist does nothing.
    prefs.DeleteKey("never there");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(AtomicFile::Read(prefs.File()).contents, R"({"b":2})");
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(AtomicFile::Read(prefs.File()).contents, "{}");
}

TEST(StoragePreferences, MissingFileStartsEmptyWithoutError) {
    TempFolder temp;
    testing_support::LogCapture log;
    Preferences prefs(temp.Path() / "sub" / "preferences.json");
    EXPECT_FALSE(prefs.HasKey("anything"));
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_TRUE(prefs.Save()); // nothing to keep: no file is made
    EXPECT_FALSE(fs::exists(prefs.File()));
    prefs.SetInt("a", 1);
    EXPECT_TRUE(prefs.Save()); // creates the folder on the way
    EXPECT_EQ(AtomicFile::Read(prefs.File()).contents, R"({"a":1})");
}

// A save that would write the bytes the file already holds leaves the file alone (the
// app manager saves the preferences at every start; a write costs two disk syncs).
TEST(StoragePreferences, ASaveWithNothingChangedDoesNotRewriteTheFile) {
    TempFolder temp;
    // Gives the file's inode number, or -1 if there is no file. A save puts a new file in place of
    // the old one, so an unchanged number means that nothing was written.
    auto fileId = [&](const fs::path& file) {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? static_cast<long long>(info.st_ino) : -1LL;
    };
    const fs::path file = temp.Path() / "preferences.json";
    {
        Preferences prefs(file);
        prefs.SetInt("a", 1);
        ASSERT_TRUE(prefs.Save());
    }
    const auto written = fileId(file);
    // This store has only loaded the file and never saved, so it must recognise its contents as
    // already on disk.
    Preferences prefs(file);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(fileId(file), written) << "an unchanged store was written again";
    prefs.SetInt("a", 1); // the same value: still nothing to write
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(fileId(file), written);
    prefs.SetInt("a", 2);
    ASSERT_TRUE(prefs.Save());
    EXPECT_NE(fileId(file), written);
    EXPECT_EQ(AtomicFile::Read(file).contents, R"({"a":2})");
    fs::remove(file); // removed behind the store's back: the next save writes it again
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(AtomicFile::Read(file).contents, R"({"a":2})");
}

TEST(StoragePreferences, CorruptFileIsKeptAsideAndNeverOverwritten) {
    const std::string corrupt[] = {
        R"({"a":1,)",               // cut off mid-write by an older, non-atomic writer
        R"([1,2])",                 // not an object
        R"({"a":{"nested":true}})", // a value the store cannot hold
        R"({"big":3000000000})",    // an int out of range
    };
    for (const std::string& contents : corrupt) {
        // Each text gets its own folder, since the names of the kept copies depend on what is
        // already there.
        TempFolder temp;
        fs::path file = temp.Path() / "preferences.json";
        ASSERT_TRUE(AtomicFile::Write(file, contents));
        // The first name for a kept copy is taken, so the store has to move on to ".2.corrupt" and
        // leave the earlier copy alone.
        ASSERT_TRUE(AtomicFile::Write(temp.Path() / "preferences.json.corrupt", "an earlier corrupt copy"));

        testing_support::LogCapture log;
        Preferences prefs(file);
        // Nothing is salvaged, even from the first text, where "a" stands complete before the cut.
        EXPECT_FALSE(prefs.HasKey("a")) << contents;
        EXPECT_EQ(log.Errors(), 1) << contents;
        EXPECT_TRUE(log.Contains("is corrupt")) << contents;
        EXPECT_TRUE(log.Contains("preferences.json.2.corrupt")) << contents;

        prefs.SetInt("fresh", 1);
        // With the damaged file out of the way, saving works again and writes the new key alone.
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(AtomicFile::Read(temp.Path() / "preferences.json.2.corrupt").contents, contents);
        EXPECT_EQ(AtomicFile::Read(temp.Path() / "preferences.json.corrupt").contents,
                  "an earlier corrupt copy");
        EXPECT_EQ(AtomicFile::Read(file).contents, R"({"fresh":1})");
    }
}

TEST(StoragePreferences, UnreadableFileIsNotSavedOver) {
    TempFolder temp;
    fs::path file = temp.Path() / "preferences.json";
    // Unlike a corrupt file, this one cannot be read at all, so its contents are unknown and Save
    // refuses to replace it.
    fs::create_directory(file); // something that is not a readable file stands in its place
    testing_support::LogCapture log;
    Preferences prefs(file);
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_GE(log.Errors(), 2);
}

TEST(StoragePreferences, ConcurrentUseFromSeveralThreads) {
    TempFolder temp;
    Preferences prefs(temp.Path() / "preferences.json");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&prefs, t] {
            for (int i = 0; i < 200; ++i) {
                // Each thread uses ten keys of its own and sets each of them 20 times, so threads
                // compete for the store but not for a value, and the result is predictable.
                std::string key = "k" + std::to_string(t) + "_" + std::to_string(i % 10);
                prefs.SetInt(key, i);
                prefs.GetInt(key);
                prefs.HasKey(key);
                // Saves at i = 0, 50, 100 and 150, while other threads may be setting values.
                if (i % 50 == 0) {
                    prefs.Save();
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // The last save inside a thread comes at i = 150, so later values may still be in memory only.
    // This one runs after the joins and writes them all.
    ASSERT_TRUE(prefs.Save());
    Preferences again(prefs.File());
    for (int t = 0; t < 4; ++t) {
        // Key 9 was last set at i = 199, as 199 % 10 is 9.
        EXPECT_EQ(again.GetInt("k" + std::to_string(t) + "_9"), 199);
    }
}

} // namespace
} // namespace storage_test
