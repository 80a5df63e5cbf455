/*
 * Checks which names SafePath::Resolve accepts under a data folder laced with symbolic links, and
 * that DataFolder refuses such names in reads, writes, removals and existence checks. SetUp builds
 * a new tree for each test; the first test runs a table of names straight through Resolve, the
 * second drives a DataFolder opened on the same root. Links lead both within and beyond the root,
 * so one table covers escapes by spelling and escapes by link.
 */
#include "engine/storage/SafePath.h"
#include "engine/storage/DataFolder.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

namespace storage_test {
namespace {

namespace fs = std::filesystem;
using engine::SafePath;

struct PathCase {
    // A std::string rather than a C string, so that a case can carry a zero byte in its middle.
    std::string name;
    bool allowed;
};

// The folder holds: sub/, inside -> sub (link inside), outside -> a folder beside the data
// folder, dangling -> a missing path beside it, sub/up -> ../.. (link leaving through a subfolder).
class StorageSafePath : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = temp_.Path() / "data";
        fs::create_directories(root_ / "sub");
        fs::create_directories(temp_.Path() / "elsewhere");
        fs::create_directory_symlink(root_ / "sub", root_ / "inside");
        fs::create_directory_symlink(temp_.Path() / "elsewhere", root_ / "outside");
        // The target is never created: a link is judged by where it points, even when nothing is
        // there.
        fs::create_symlink(temp_.Path() / "missing.json", root_ / "dangling");
        // A relative target is read from the folder holding the link, so ../.. climbs from
        // data/sub to the temporary folder, and sub/up/elsewhere reaches a folder that exists.
        fs::create_directory_symlink("../..", root_ / "sub" / "up");
        fs::create_symlink("../sub", root_ / "sub" / "relative_inside");
    }
    TempFolder temp_;
    fs::path root_;
};

TEST_F(StorageSafePath, RefusesNamesThatLeaveTheFolder) {
    // Names of files not yet created must pass, since a write needs them. A ".." part is refused
    // even when the result would stay inside, as in sub/../x, while "..a" is an ordinary name.
    const PathCase cases[] = {
        {"settings.json", true},
        {"LocalProfileData/-1/page.png", true},
        {"./kids.json", true},
        {"sub//a.json", true},
        {"not/yet/created/file.json", true},
        {"inside/x.json", true},
        {"sub/relative_inside/x.json", true},
        {"..a", true},
        {"", false},
        {"/etc/passwd", false},
        {"//etc/passwd", false},
        {"..", false},
        {"../kids.json", false},
        {"sub/../../x", false},
        {"sub/../x", false},
        {"sub\\..\\..\\x", false},
        {std::string("a\0b", 3), false},
        {"outside/x.json", false},
        {"outside", false},
        {"dangling", false},
        {"sub/up/elsewhere/x", false},
    };
    for (const PathCase& c : cases) {
        std::string why;
        auto resolved = SafePath::Resolve(root_, c.name, &why);
        EXPECT_EQ(resolved.has_value(), c.allowed) << '"' << c.name << "\": " << why;
        if (resolved) {
            // The root is canonicalised first, because the temporary folder may itself lie behind
            // a link.
            EXPECT_TRUE(resolved->string().starts_with(fs::weakly_canonical(root_).string())) << *resolved;
        } else {
            EXPECT_FALSE(why.empty()) << c.name;
        }
    }
}

TEST_F(StorageSafePath, DataFolderRefusesEscapesForEveryOperation) {
    engine::DataFolder folder(root_);
    std::string error;
    EXPECT_FALSE(folder.Write("outside/planted.json", "x", &error));
    EXPECT_NE(error.find("refused"), std::string::npos);
    // Looks on the far side of the link, since a false return alone would not prove that nothing
    // was written.
    EXPECT_FALSE(fs::exists(temp_.Path() / "elsewhere" / "planted.json"));
    EXPECT_FALSE(folder.Read("../data/sub/../../x").Ok());
    EXPECT_FALSE(folder.Remove("/tmp", &error));
    // The link is there on disk, yet a refused name reads as absent.
    EXPECT_FALSE(folder.Exists("outside"));

    ASSERT_TRUE(folder.Write("LocalProfileData/-2/work.json", "{}", &error)) << error;
    EXPECT_EQ(folder.Read("LocalProfileData/-2/work.json").contents, "{}");
    EXPECT_TRUE(folder.Remove("LocalProfileData/-2/work.json"));
    EXPECT_TRUE(folder.Remove("LocalProfileData/-2/work.json")); // a missing file is no error
}

} // namespace
} // namespace storage_test
