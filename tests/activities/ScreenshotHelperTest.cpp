// The sticker scene's export: the capture without the controls, the GUID file in the data folder,
// the gallery copy and the flash.
#include "activities/ScreenshotHelper.h"
#include "core/transitions/ScreenFlash.h"
#include "engine/core/GameObject.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/platform/FolderPhotoGallery.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/activities/ActivityTestScene.h"
#include "tests/support/FakePhotoGallery.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;
using marivel::ScreenshotHelper;

// Gives a test a 64 by 48 software renderer, a ScreenshotHelper and two objects on its hide list,
// one active and one already inactive. Export() then drives a whole capture, and ReadPng() and
// GuidFiles() look at what it left in the data folder.
class ScreenshotHelperTest : public activity_testing::ActivitySceneFixture {
protected:
    void SetUp() override {
        ActivitySceneFixture::SetUp();
        // The screen and the renderer must have the same size, as the tests count on it: a saved
        // picture is 64 wide and 48 high, with its last pixel at (63, 47).
        engine::Screen::SetSize(64, 48);
        renderer_ = engine::Renderer::CreateSoftware(64, 48);
        engine::Renderer::SetCurrent(renderer_.get());
        helper_ = engine::GameObject::Create("Export")->AddComponent<ScreenshotHelper>();
        shown_ = engine::GameObject::Create("TopBar");
        hidden_ = engine::GameObject::Create("Drawer");
        // Switched off before the helper sees it, so a helper that turned on its whole list after
        // the capture would fail the check that this one stays hidden.
        hidden_->SetActive(false);
        helper_->hideBeforeScreenshot = {engine::Ref<engine::GameObject>(shown_),
                                         engine::Ref<engine::GameObject>(hidden_)};
    }
    void TearDown() override {
        // Background work has to end before the gallery, the renderer and the scene are taken away
        // from under it.
        engine::platform::BackgroundJobs::WaitUntilIdle();
        engine::platform::PhotoGallery::Use(nullptr);
        // The current renderer is held as a raw pointer, so it is cleared before renderer_ frees
        // the object further down.
        engine::Renderer::SetCurrent(nullptr);
        ActivitySceneFixture::TearDown();
        renderer_.reset();
        // The size is set through a static call and would outlast the test, so it is put to 1280
        // by 720 for whatever runs next.
        engine::Screen::SetSize(1280, 720);
    }
    // Runs one export to its end and waits for its files.
    void Export() {
        // The check on the next line comes before a frame has run, so the hiding must happen
        // inside this call and not on a later frame.
        helper_->TakeScreenshot();
        EXPECT_FALSE(shown_->activeSelf()) << "the controls are hidden for the capture";
        RunFrames(4);
        EXPECT_FALSE(helper_->isCapturing());
        // The end of the capture does not mean the files exist, because they are written by
        // background jobs. Waiting here lets the callers read the folder straight away.
        engine::platform::BackgroundJobs::WaitUntilIdle();
    }
    // A canvas on `object` covered by one plain colour.
    static void Cover(engine::GameObject* object, int sortingOrder, engine::Color colour) {
        object->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        auto* picture = engine::GameObject::Create("Picture", object);
        auto* rect = picture->AddComponent<engine::RectTransform>();
        // Anchors at (0, 0) and (1, 1) with a size delta of zero stretch the picture over its
        // whole parent, so the corner pixels take the colour too.
        rect->setAnchorMin({0, 0});
        rect->setAnchorMax({1, 1});
        rect->setSizeDelta({0, 0});
        picture->AddComponent<engine::Image>()->color = colour;
    }
    engine::Picture ReadPng(const std::string& fileName) const {
        std::ifstream in(DataDir() / fileName, std::ios::binary);
        // The extra parentheses round the first iterator keep this from being parsed as a function
        // declaration.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        auto png = engine::PngCodec::Decode(bytes);
        // ASSERT_TRUE needs a function returning void, so a failed decode is only recorded here
        // and the picture is returned regardless.
        EXPECT_TRUE(png.Ok()) << fileName << ": " << png.error;
        return png.picture;
    }
    std::vector<std::string> GuidFiles() const {
        std::vector<std::string> names;
        // The iterator does not enter subfolders and its order is unspecified, so callers should
        // rely on the number of names and not on their order.
        for (const auto& entry : fs::directory_iterator(DataDir())) {
            std::string name = entry.path().filename().string();
            // The whole name must match: 36 characters, the length of 32 hex digits and 4 hyphens,
            // then ".png". Other entries such as "Gallery" or "NotAFolder" are passed over.
            if (std::regex_match(name, std::regex("[0-9a-f-]{36}\\.png"))) {
                names.push_back(name);
            }
        }
        return names;
    }

    std::unique_ptr<engine::Renderer> renderer_;
    ScreenshotHelper* helper_ = nullptr;
    engine::GameObject* shown_ = nullptr;
    engine::GameObject* hidden_ = nullptr;
};

TEST_F(ScreenshotHelperTest, TwoExportsGiveTwoGuidFilesAndTwoNumberedGalleryPictures) {
    engine::platform::PhotoGallery::Use(
        std::make_shared<engine::platform::FolderPhotoGallery>(DataDir() / "Gallery"));
    testing_support::LogCapture log;
    Export();
    // Copied, because the second export replaces the helper's last file name.
    const std::string first = helper_->lastFileName();
    Export();
    const std::string second = helper_->lastFileName();

    EXPECT_NE(first, second);
    auto files = GuidFiles();
    EXPECT_EQ(files.size(), 2u);
    EXPECT_TRUE(log.Contains(DataDir().string() + "/" + first)) << "the file's full path is logged";
    EXPECT_TRUE(fs::exists(DataDir() / "Gallery" / "Marivel" / "StickerTime.png"));
    // The first export already took "StickerTime.png", so the second picture gets a number and
    // does not overwrite it.
    EXPECT_TRUE(fs::exists(DataDir() / "Gallery" / "Marivel" / "StickerTime (2).png"));

    EXPECT_EQ(ReadPng(first).Width(), 64);
}

// The scene is blue and the bar over it red: both files hold the frame drawn without the bar, in
// its true colours, and the next frame has the bar again.
TEST_F(ScreenshotHelperTest, BothFilesHoldTheFrameWithoutTheControls) {
    auto gallery = std::make_shared<testing_support::FakePhotoGallery>();
    engine::platform::PhotoGallery::Use(gallery);
    Cover(engine::GameObject::Create("Scene"), 0, engine::Color(0, 0, 1, 1));
    Cover(shown_, 10, engine::Color(1, 0, 0, 1));
    RunFrames(1);
    const engine::Rgba8 blue{0, 0, 255, 255}, red{255, 0, 0, 255};
    // Proves that the bar really covers the scene before the export. Without this, blue pixels in
    // the saved file would say nothing about the hiding.
    ASSERT_EQ(renderer_->ReadPixels().GetPixel(32, 24), red);

    Export();

    const engine::Picture saved = ReadPng(helper_->lastFileName());
    ASSERT_EQ(saved.Height(), 48);
    // Two opposite corners and the centre are sampled, so a bar left over part of the picture is
    // likely to show.
    EXPECT_EQ(saved.GetPixel(0, 0), blue);
    EXPECT_EQ(saved.GetPixel(32, 24), blue);
    EXPECT_EQ(saved.GetPixel(63, 47), blue);
    ASSERT_EQ(gallery->saved().size(), 1u);
    auto inGallery = engine::PngCodec::Decode(gallery->saved()[0].png);
    ASSERT_TRUE(inGallery.Ok());
    // The decoded pixels are compared and not the PNG bytes, so the check does not depend on how
    // either file was encoded.
    EXPECT_EQ(inGallery.picture, saved) << "one capture serves both files";
    // Export() ran several frames, so the renderer now holds one drawn after the bar came back.
    EXPECT_EQ(renderer_->ReadPixels().GetPixel(32, 24), red) << "the bar is drawn again";
}

TEST_F(ScreenshotHelperTest, ControlsComeBackAndAnObjectHiddenBeforeStaysHidden) {
    auto gallery = std::make_shared<testing_support::FakePhotoGallery>();
    engine::platform::PhotoGallery::Use(gallery);
    Export();
    EXPECT_TRUE(shown_->activeSelf());
    EXPECT_FALSE(hidden_->activeSelf());
    ASSERT_EQ(gallery->saved().size(), 1u);
    EXPECT_EQ(gallery->saved()[0].album, "Marivel");
    EXPECT_EQ(gallery->saved()[0].fileName, "StickerTime.png");
    EXPECT_NE(engine::GameObject::FindObjectOfType<marivel::ScreenFlash>(), nullptr) << "the flash shows";
}

TEST_F(ScreenshotHelperTest, AFailedGalleryWriteIsLoggedAndTheFlashStillShows) {
    // The gallery folder is a file, so no album folder can be made in it.
    std::ofstream(DataDir() / "NotAFolder") << "x";
    // The album folder would have to be created below a plain file, which the file system refuses,
    // so the gallery write fails while the data folder stays writable.
    engine::platform::PhotoGallery::Use(
        std::make_shared<engine::platform::FolderPhotoGallery>(DataDir() / "NotAFolder"));
    testing_support::LogCapture log;
    Export();
    EXPECT_TRUE(log.Contains("Gallery: cannot make the album folder"));
    EXPECT_NE(engine::GameObject::FindObjectOfType<marivel::ScreenFlash>(), nullptr);
    EXPECT_EQ(GuidFiles().size(), 1u) << "the data folder's copy is still written";
}

} // namespace
