// Whether a content file really lies inside its catalog's folder: plain files
// named in the folder, links that stay inside or leave it, ".." and missing files.
#include "engine/content/ContentPath.h"
#include "tests/engine/storage/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using engine::ContentPath;

struct InsideCase {
    const char* file; // relative to the temporary folder
    bool inside;
};

// The temporary folder holds: catalog/ with a.bundle, sub/b.bundle, link.bundle -> a.bundle,
// away.bundle -> ../secret.bundle, away/ -> .. (a folder link leaving it); secret.bundle
// beside catalog/; alias/ -> catalog (the folder reached through a link).
class RealPathInsideTest : public ::testing::TestWithParam<InsideCase> {
protected:
    void SetUp() override {
        const fs::path root = temp_.Path();
        fs::create_directories(root / "catalog" / "sub");
        for (const char* file : {"catalog/a.bundle", "catalog/sub/b.bundle", "secret.bundle"}) {
            std::ofstream(root / file) << "x";
        }
        fs::create_symlink("a.bundle", root / "catalog" / "link.bundle");
        fs::create_symlink("../secret.bundle", root / "catalog" / "away.bundle");
        fs::create_directory_symlink("..", root / "catalog" / "away");
        fs::create_directory_symlink("catalog", root / "alias");
    }
    storage_test::TempFolder temp_;
};

TEST_P(RealPathInsideTest, FollowsEveryLinkBeforeItAnswers) {
    const fs::path root = temp_.Path();
    EXPECT_EQ(ContentPath::RealPathInside(root / "catalog", root / GetParam().file), GetParam().inside)
        << GetParam().file;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RealPathInsideTest,
    ::testing::Values(InsideCase{"catalog/a.bundle", true}, InsideCase{"catalog/sub/b.bundle", true},
                      InsideCase{"catalog/sub", true}, InsideCase{"catalog/link.bundle", true},
                      InsideCase{"catalog/missing.bundle", false}, InsideCase{"catalog/away.bundle", false},
                      InsideCase{"catalog/away/secret.bundle", false},
                      InsideCase{"catalog/../secret.bundle", false},
                      InsideCase{"catalog/sub/../../secret.bundle", false}, InsideCase{"catalog/..", false},
                      InsideCase{"catalog/.", false}, InsideCase{"catalog", false},
                      InsideCase{"secret.bundle", false}));

TEST_F(RealPathInsideTest, AFolderReachedThroughALinkHoldsItsFiles) {
    const fs::path root = temp_.Path();
    EXPECT_TRUE(ContentPath::RealPathInside(root / "alias", root / "alias" / "a.bundle"));
    EXPECT_TRUE(ContentPath::RealPathInside(root / "alias", root / "catalog" / "a.bundle"));
    EXPECT_TRUE(ContentPath::RealPathInside(root / "catalog", root / "alias" / "a.bundle"));
    EXPECT_FALSE(ContentPath::RealPathInside(root / "alias", root / "alias" / "away.bundle"));
    EXPECT_FALSE(ContentPath::RealPathInside(root / "missing", root / "missing" / "a.bundle"));
    EXPECT_FALSE(ContentPath::RealPathInside("", "a.bundle"));
}

} // namespace
