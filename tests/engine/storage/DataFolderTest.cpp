/*
 * Covers how the data folder's path is chosen, how the folder is created and with what mode, and
 * what it reports about the device. The choice depends on environment variables, so the tests set
 * these through a scope guard that restores them even when an assertion returns early. The current
 * folder is shared by the whole process and has to be put back by hand.
 */
#include "engine/storage/DataFolder.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace storage_test {
namespace {

using engine::DataFolder;

// Sets an environment variable for the scope and puts the old value back afterwards.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The name is kept as a pointer, so it must
    // outlive the guard, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied, since the setenv or unsetenv below may invalidate the pointer getenv
            // returned.
            old_ = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that was not set before is removed again, which differs from leaving it empty.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StorageDataFolder, CommandLineOptionWinsOverTheUserDataFolder) {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    ScopedEnv home("HOME", "/home/kid");
    const char* spaced[] = {"marivel", "--headless", "--data-dir", "/tmp/run 1"};
    const char* joined[] = {"marivel", "--data-dir=/tmp/run2"};
    // The option without a value after it is ignored, and the default path is used.
    const char* dangling[] = {"marivel", "--data-dir"};
    // This argument begins with the same letters as the option but is another word, so comparing
    // just the prefix would accept it wrongly.
    const char* none[] = {"marivel", "--data-directory=/x"};
    EXPECT_EQ(DataFolder::FromCommandLine(4, spaced), "/tmp/run 1");
    EXPECT_EQ(DataFolder::FromCommandLine(2, joined), "/tmp/run2");
    EXPECT_EQ(DataFolder::FromCommandLine(2, dangling), "/xdg/data/marivel");
    EXPECT_EQ(DataFolder::FromCommandLine(2, none), "/xdg/data/marivel");
}

TEST(StorageDataFolder, DefaultFollowsXdgThenHome) {
    ScopedEnv home("HOME", "/home/kid");
    {
        // The inner scope ends this setting before the next case makes its own.
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(DataFolder::DefaultPath(), "/xdg/data/marivel");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored"); // only absolute values count
        EXPECT_EQ(DataFolder::DefaultPath(), "/home/kid/.local/share/marivel");
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataFolder::DefaultPath(), "/home/kid/.local/share/marivel");
}

TEST(StorageDataFolder, CreatesItsFolderAndReportsDeviceSpace) {
    TempFolder temp;
    // Neither level exists yet, so Create has to make both.
    DataFolder folder(temp.Path() / "a" / "b");
    ASSERT_TRUE(folder.Create());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Root()));
    auto space = folder.Space();
    ASSERT_TRUE(space);
    EXPECT_GT(space->totalBytes, 0u);
    EXPECT_LE(space->freeBytes, space->totalBytes);
    // Without a folder on disk there is nothing to measure, and the result is empty instead of
    // zero.
    EXPECT_FALSE(DataFolder(temp.Path() / "missing").Space());

    std::string error;
    ASSERT_TRUE(folder.Write("settings.json", "{}"));
    // A regular file stands at this path, so the folder cannot be made and the reason is reported.
    EXPECT_FALSE(DataFolder(temp.Path() / "a" / "b" / "settings.json").Create(&error));
    EXPECT_FALSE(error.empty());
}

TEST(StorageDataFolder, CurrentFolderIsSetOnceAtStartUp) {
    DataFolder::SetCurrent("/tmp/marivel-current-test");
    EXPECT_EQ(DataFolder::Current().Root(), "/tmp/marivel-current-test");
    // Put back so that tests running later in this process do not inherit the path.
    DataFolder::SetCurrent(DataFolder::DefaultPath());
}

} // namespace
} // namespace storage_test

namespace storage_test {
namespace {

TEST(StorageDataFolder, AFolderItMakesIsTheUsersAloneAndAnExistingOneKeepsItsMode) {
    TempFolder parent;
    ::umask(022);
    engine::DataFolder made(parent.Path() / "new" / "marivel");
    // With umask 022 a plainly created folder would get 0755; 0700 shows that the mode is narrowed
    // on purpose.
    ASSERT_TRUE(made.Create());
    EXPECT_EQ(std::filesystem::status(made.Root()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    std::filesystem::create_directories(parent.Path() / "given");
    // Set explicitly, so the starting mode does not depend on the umask. Create must succeed here
    // without narrowing it.
    std::filesystem::permissions(parent.Path() / "given", static_cast<std::filesystem::perms>(0755));
    ASSERT_TRUE(engine::DataFolder(parent.Path() / "given").Create());
    EXPECT_EQ(std::filesystem::status(parent.Path() / "given").permissions() & std::filesystem::perms::all,
              static_cast<std::filesystem::perms>(0755));
}

} // namespace
} // namespace storage_test
