/*
 * Checks the debug menu's actions by their effects on preferences, files in the data folder, the
 * engine's time scale and the log. The fixture starts from reset preferences and a fake settings
 * service, and puts the global time scale back afterwards. Messages count as part of the
 * behaviour, so a LogCapture is set up before the action whose text is checked.
 */
#include "core/console/DebugOptions.h"
#include "core/PlayerPrefs.h"
#include "core/downloads/DlcDownloadManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "tests/core/FakeUserServices.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace marivel;
namespace fs = std::filesystem;

namespace {

class DebugOptionsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::Reset();
        settings = testing_support::FakeUserSettings::Install();
    }
    void TearDown() override {
        // The time scale is global to the engine, so a value left by one test would change the
        // speed of the next.
        engine::Time::setTimeScale(1);
        PlayerPrefs::Reset();
        EngineFixture::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the file is on disk when Touch
    // returns. The folder must exist already, since ofstream creates none.
    static void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

    std::shared_ptr<testing_support::FakeUserSettings> settings;
    // Constructed with the fixture, so before SetUp installs the fake settings.
    DebugOptions options;
};

TEST_F(DebugOptionsTest, ClearCatalogCacheLeavesTheRequestForTheNextStart) {
    testing_support::LogCapture log;
    options.ClearCatalogCache();
    EXPECT_TRUE(PlayerPrefs::Get().HasKey("ClearDLCCache"));
    EXPECT_TRUE(log.Contains("DLC Cache Clear Requested, Restart Game To Clear Cache."));
    // Reset drops the loaded preferences but not the stored ones, so the next Get shows what was
    // really saved.
    PlayerPrefs::Reset();
    EXPECT_TRUE(PlayerPrefs::Get().HasKey("ClearDLCCache")) << "the request is saved";
}

TEST_F(DebugOptionsTest, ClearLocalDataKeepsOnlyThePlayerLog) {
    PlayerPrefs::Get().SetString("lastVersion", "1.0");
    PlayerPrefs::Get().Save();
    Touch(DataDir() / "Player.log");
    Touch(DataDir() / "marivel.log");
    Touch(DataDir() / "marivel.log.1");
    Touch(DataDir() / "kids.json");
    fs::create_directories(DataDir() / "catalog" / "deep");
    // Player.log is kept at the top level only; this copy goes with its folder.
    Touch(DataDir() / "catalog" / "deep" / "Player.log");
    // Lies beside the data folder, named after it to keep runs apart, and so needs its own removal
    // at the end.
    const fs::path outside = DataDir().parent_path() / ("outside-" + DataDir().filename().string());
    fs::create_directories(outside);
    Touch(outside / "keep.txt");
    fs::create_directory_symlink(outside, DataDir() / "link");

    testing_support::LogCapture log;
    options.ClearLocalData();

    EXPECT_TRUE(fs::exists(DataDir() / "Player.log"));
    EXPECT_TRUE(fs::exists(DataDir() / "marivel.log"));
    EXPECT_TRUE(fs::exists(DataDir() / "marivel.log.1"));
    EXPECT_FALSE(fs::exists(DataDir() / "kids.json"));
    EXPECT_FALSE(fs::exists(DataDir() / "catalog")) << "subfolders go with everything in them";
    // symlink_status looks at the link itself. A plain exists follows it, and would take a
    // dangling link for a removed one.
    EXPECT_FALSE(fs::exists(fs::symlink_status(DataDir() / "link")));
    EXPECT_TRUE(fs::exists(outside / "keep.txt")) << "a link is not followed out of the folder";
    EXPECT_FALSE(PlayerPrefs::Get().HasKey("lastVersion"));
    EXPECT_TRUE(log.Contains("Cleared preferences and persistent data path: " + DataDir().string()));
    fs::remove_all(outside);
}

TEST_F(DebugOptionsTest, ClearStoryAudioFlagsDeletesTheRecordThroughTheManager) {
    testing_support::LogCapture log;
    // Must run before the manager is created below: without one, the call only logs.
    options.ClearStoryAudioFlags();
    EXPECT_TRUE(log.Contains("no DlcDownloadManager exists"));

    engine::GameObject::Create("Downloads")->AddComponent<DlcDownloadManager>();
    Touch(DataDir() / "TitleAudioDlc.json");
    options.ClearStoryAudioFlags();
    EXPECT_FALSE(fs::exists(DataDir() / "TitleAudioDlc.json"));
    EXPECT_TRUE(log.Contains("working copy : " + DlcDownloadManager::Workingcopy() + " deleted."));
}

TEST_F(DebugOptionsTest, UIScaleCyclesThroughItsList) {
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        options.ToggleUIScale();
        seen.push_back(options.UIScale());
    }
    // After 2.0 the scale drops to 0.5 and climbs again. The vectors compare floats exactly, so
    // scales reached by adding steps could fail through rounding.
    EXPECT_EQ(seen, (std::vector<float>{1.5f, 2.0f, 0.5f, 0.9f, 1.0f}));
}

TEST_F(DebugOptionsTest, TimeScaleReadsWritesAndResets) {
    options.SetTimeScale(0.25f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
    EXPECT_FLOAT_EQ(options.TimeScale(), 0.25f);
    options.ResetTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DebugOptionsTest, OverflowToggleFlipsDebugStateAndReportsIt) {
    std::vector<std::string> changed;
    // The handler refers to a local, while options lives on in the fixture, so nothing may raise
    // this event after the test body ends.
    options.propertyChanged.Subscribe([&](const std::string& name) { changed.push_back(name); });
    EXPECT_EQ(options.DebugState(), "Off");
    options.ToggleDebugTextOverflow();
    EXPECT_EQ(options.DebugState(), "On");
    options.ToggleDebugTextOverflow();
    EXPECT_EQ(options.DebugState(), "Off");
    EXPECT_EQ(changed, (std::vector<std::string>{"DebugState", "DebugState"}));

    options.ShowIntroBanner();
    EXPECT_FALSE(settings->hideIntroBanner);
}

} // namespace
