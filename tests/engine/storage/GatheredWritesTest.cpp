/*
 * Checks that writes made inside a frame are held back and merged per file until the frame ends,
 * while writes outside one go to disk at once. The tests compare three views of a file: its text
 * on disk, its pending contents and the number of real writes. That number tells a skipped write
 * from a repeated one, which the text cannot show.
 */
#include "engine/storage/GatheredWrites.h"
#include "tests/engine/storage/DataFileFixture.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using engine::GatheredWrites;
namespace fs = std::filesystem;

class GatheredWritesTest : public DataFileFixture {
protected:
    void SetUp() override {
        DataFileFixture::SetUp();
        // The counts are shared by the whole process, so they are cleared before each test.
        GatheredWrites::ResetCounts();
    }
};

TEST_F(GatheredWritesTest, WritesOfOneFrameReachTheFileOnceWithTheLatestContentsAtItsEnd) {
    // Starts as true so that the test fails if the frame's function never runs.
    bool onDiskDuringTheFrame = true;
    std::optional<std::string> seen;
    InOneFrame([&] {
        GatheredWrites::Write(Folder(), "kids.json", "1");
        GatheredWrites::Write(Folder(), "settings.json", "s");
        GatheredWrites::Write(Folder(), "kids.json", "2");
        onDiskDuringTheFrame = fs::exists(File("kids.json"));
        // Taken inside the frame, since nothing is pending any more once it has ended.
        seen = GatheredWrites::Pending(Folder(), "kids.json");
    });
    EXPECT_FALSE(onDiskDuringTheFrame);
    EXPECT_EQ(seen, "2") << "a read within the frame sees the latest contents";
    EXPECT_EQ(Text("kids.json"), "2");
    EXPECT_EQ(GatheredWrites::WritesOf(File("kids.json")), 1);
    EXPECT_EQ(GatheredWrites::WritesOf(File("settings.json")), 1);
    EXPECT_EQ(GatheredWrites::Pending(Folder(), "kids.json"), std::nullopt);
}

TEST_F(GatheredWritesTest, OutsideAFrameTheFileIsWrittenAtOnce) {
    ASSERT_TRUE(GatheredWrites::Write(Folder(), "kids.json", "now"));
    EXPECT_EQ(Text("kids.json"), "now");
}

// Identical bytes are not written again, but a file deleted meanwhile is.
TEST_F(GatheredWritesTest, OnlyAFileThatHoldsExactlyTheBytesIsSkipped) {
    GatheredWrites::Write(Folder(), "kids.json", "same");
    GatheredWrites::Write(Folder(), "kids.json", "same");
    InOneFrame([&] { GatheredWrites::Write(Folder(), "kids.json", "same"); });
    // Three requests make one write: the second and the framed one find the same bytes in place.
    EXPECT_EQ(GatheredWrites::WritesOf(File("kids.json")), 1);
    fs::remove(File("kids.json"));
    // The bytes equal the last ones written, so the skip must look at the disk and not just
    // remember them.
    GatheredWrites::Write(Folder(), "kids.json", "same");
    EXPECT_EQ(Text("kids.json"), "same");
    // Same length and one letter different, so comparing sizes would miss it. The writes so far
    // are the first, the one after the removal and this one, which makes 3.
    GatheredWrites::Write(Folder(), "kids.json", "samE");
    EXPECT_EQ(GatheredWrites::WritesOf(File("kids.json")), 3);
}

TEST_F(GatheredWritesTest, ADeletionOrAClearedFolderDropsTheGatheredWrite) {
    InOneFrame([&] {
        GatheredWrites::Write(Folder(), "kids.json", "k");
        GatheredWrites::Write(Folder(), "sub/a.json", "a");
        GatheredWrites::Write(Folder(), "settings.json", "s");
        GatheredWrites::Cancel(Folder(), "kids.json");
        // Drops the two writes still waiting, including the one in a subfolder; kids.json was
        // cancelled by name just before.
        GatheredWrites::CancelUnder(DataDir());
    });
    EXPECT_FALSE(fs::exists(File("kids.json")));
    EXPECT_FALSE(fs::exists(File("sub/a.json")));
    EXPECT_FALSE(fs::exists(File("settings.json")));
}

TEST_F(GatheredWritesTest, ANameLeavingTheFolderIsRefused) {
    std::string error;
    EXPECT_FALSE(GatheredWrites::Write(Folder(), "../outside.json", "x", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
