/*
 * Checks that a photo gallery kept in a folder numbers repeated names, refuses names that lead out
 * of the album, and logs a failed save without throwing. The tests work in a temporary folder of
 * their own and judge by the files left there and the captured log.
 */
#include "engine/platform/FolderPhotoGallery.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::platform::FolderPhotoGallery;

class FolderPhotoGalleryTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("marivel-gallery-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, since an old file
        // would shift the numbering.
        fs::remove_all(root_);
    }
    void TearDown() override {
        std::error_code ec;
        // Write access is given back first, or the removal could fail. The error codes keep both
        // calls from throwing when the folder was never made.
        fs::permissions(root_, fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    fs::path root_;
};

TEST_F(FolderPhotoGalleryTest, ASecondPictureOfANameIsNumberedAndNothingIsOverwritten) {
    FolderPhotoGallery gallery(root_);
    // The bytes are stored as they come, so two arbitrary ones are enough to tell the files apart.
    gallery.SavePng({1, 1}, "Marivel", "StickerTime.png");
    gallery.SavePng({2, 2}, "Marivel", "StickerTime.png");
    gallery.SavePng({3, 3}, "Marivel", "StickerTime.png");
    EXPECT_EQ(Read(root_ / "Marivel" / "StickerTime.png"), std::string("\1\1"));
    EXPECT_EQ(Read(root_ / "Marivel" / "StickerTime (2).png"), std::string("\2\2"));
    EXPECT_EQ(Read(root_ / "Marivel" / "StickerTime (3).png"), std::string("\3\3"));
}

TEST_F(FolderPhotoGalleryTest, NamesThatLeaveTheAlbumAreRefusedAndLogged) {
    testing_support::LogCapture log;
    FolderPhotoGallery gallery(root_);
    // With this album name the file would land beside root_, which is where the check below looks.
    gallery.SavePng({1}, "..", "x.png");
    gallery.SavePng({1}, "Marivel", "../x.png");
    EXPECT_FALSE(fs::exists(root_.parent_path() / "x.png"));
    EXPECT_TRUE(log.Contains("names must be plain file names"));
}

TEST_F(FolderPhotoGalleryTest, AFailedWriteIsOnlyLogged) {
    // The album's place is taken by a file, so no folder can be made there.
    fs::create_directories(root_);
    std::ofstream(root_ / "Marivel") << "x";
    testing_support::LogCapture log;
    FolderPhotoGallery gallery(root_);
    gallery.SavePng({1}, "Marivel", "StickerTime.png");
    EXPECT_TRUE(log.Contains("Gallery: cannot make the album folder"));
}

} // namespace
