/*
 * Checks how one story's sticker scene goes to disk and back, by placing profile files directly,
 * loading them into a new model and reading what is on disk afterwards. A load ends as missing,
 * restored or unreadable, and the tests follow each of these to the files it leaves behind. The
 * common rule is that text which could not be fully taken over is still found, byte for byte,
 * under another name.
 */
#include "activities/stickers/StickerSaveFile.h"
#include "accounts/UserDataManager.h"
#include "tests/activities/StickerTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace marivel;
using namespace marivel::stickers;

namespace {

// Without a current kid the profile files live in LocalProfileData/Default.
class StickerSaveFileTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The user data manager keeps static state, so it is reset on both sides of a test: no kid
        // or cached file from one test reaches the next.
        UserDataManager::ResetForTests();
    }
    void TearDown() override {
        UserDataManager::ResetForTests();
        EngineFixture::TearDown();
    }
    std::filesystem::path ProfileFile(const std::string& name) const {
        return DataDir() / "LocalProfileData" / "Default" / name;
    }
    // Creates the folder first, since an output stream does not. The stream is a temporary that
    // closes at the end of its statement, so the file is complete before a test loads it.
    void WriteProfileFile(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(ProfileFile(name).parent_path());
        std::ofstream(ProfileFile(name), std::ios::binary) << text;
    }
    // A missing file reads as an empty string, so a comparison with real text fails instead of
    // throwing.
    std::string ReadProfileFile(const std::string& name) const {
        std::ifstream in(ProfileFile(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    StickerDataManager NewModel() const {
        return StickerDataManager(activities_test::FixtureSheet().stickers);
    }

    activities_test::SoundRecorder sounds;
    // The number becomes part of the save name: 7 gives StickerStoryTime7_Data.
    StickerSaveFile file{7};
};

TEST_F(StickerSaveFileTest, SaveAndLoadRoundTripByteForByte) {
    EXPECT_EQ(file.SaveName(), "StickerStoryTime7_Data");
    const std::string fixture = activities_test::ReadFixture("StickerStoryTime7_Data.json");
    WriteProfileFile("StickerStoryTime7_Data.json", fixture);

    StickerDataManager model = NewModel();
    ASSERT_TRUE(file.Exists());
    EXPECT_EQ(file.Load(model), StickerSaveFile::LoadOutcome::Restored);
    EXPECT_EQ(model.Stickers().size(), 3u);
    EXPECT_TRUE(file.KeptAsideName().empty());

    // With the input gone, the text compared below can only come from Save. Field order and number
    // format count too.
    std::filesystem::remove(ProfileFile("StickerStoryTime7_Data.json"));
    ASSERT_TRUE(file.Save(model));
    EXPECT_EQ(ReadProfileFile("StickerStoryTime7_Data.json"), fixture);
}

TEST_F(StickerSaveFileTest, MissingFileStartsAnEmptyScene) {
    StickerDataManager model = NewModel();
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(file.Load(model), StickerSaveFile::LoadOutcome::Missing);
    EXPECT_TRUE(model.Stickers().empty());
    EXPECT_EQ(model.HighestId(), -1);
}

TEST_F(StickerSaveFileTest, CorruptFileIsKeptAsideAndTheSceneStartsEmpty) {
    testing_support::LogCapture log;
    // Cut off inside the first sticker, after a readable highest id, so a load that kept what it
    // had parsed so far would show up.
    const std::string broken = "{\"_highestId\":3,\"_stickerDataset\":[{\"id\":1,";
    WriteProfileFile("StickerStoryTime7_Data.json", broken);

    StickerDataManager model = NewModel();
    EXPECT_EQ(file.Load(model), StickerSaveFile::LoadOutcome::Unreadable);
    EXPECT_TRUE(model.Stickers().empty());
    EXPECT_EQ(file.KeptAsideName(), "StickerStoryTime7_Data.unreadable");
    EXPECT_EQ(ReadProfileFile("StickerStoryTime7_Data.unreadable.json"), broken);
    EXPECT_TRUE(log.Contains("kept aside as \"StickerStoryTime7_Data.unreadable.json\""));

    // The fresh scene's save replaces the broken file; the copy stays.
    model.CreateStickerData(model.GetStickerDesignDataset()[0]);
    ASSERT_TRUE(file.Save(model));
    EXPECT_EQ(ReadProfileFile("StickerStoryTime7_Data.unreadable.json"), broken);

    // A second broken save never replaces the first copy.
    WriteProfileFile("StickerStoryTime7_Data.json", "[]");
    // "[]" is valid JSON but not an object, so it is unreadable as well. The name .unreadable is
    // taken, and the new copy becomes .unreadable2.
    StickerDataManager again = NewModel();
    EXPECT_EQ(file.Load(again), StickerSaveFile::LoadOutcome::Unreadable);
    EXPECT_EQ(file.KeptAsideName(), "StickerStoryTime7_Data.unreadable2");
    EXPECT_EQ(ReadProfileFile("StickerStoryTime7_Data.unreadable2.json"), "[]");
    EXPECT_EQ(ReadProfileFile("StickerStoryTime7_Data.unreadable.json"), broken);
}

// The only sticker refers to a design that the fixture sheet does not have. The load still counts
// as restored, with an empty scene, and the full old text goes to the .previous copy because the
// next save would lose that sticker.
TEST_F(StickerSaveFileTest, StickersLeftOutOfARestoreSurviveInACopy) {
    const std::string saved =
        R"({"_highestId":1,"_stickerDataset":[{"id":1,"sortOrder":0,"xPosition":1.0,"yPosition":2.0,)"
        R"("scale":1.0,"isMirrored":false,"designDataGuid":"RetiredSticker"}]})";
    WriteProfileFile("StickerStoryTime7_Data.json", saved);
    StickerDataManager model = NewModel();
    EXPECT_EQ(file.Load(model), StickerSaveFile::LoadOutcome::Restored);
    EXPECT_TRUE(model.Stickers().empty());
    EXPECT_EQ(ReadProfileFile("StickerStoryTime7_Data.previous.json"), saved);
}

} // namespace
