/*
 * Checks the map screen as a whole: one map with its icons in either reading direction, the scroll
 * back to the last story, download overlays, earned stars and the clearing of the content cache.
 * Tests start the app, change one piece of state such as the language, a download record or the
 * progress, trigger the matching refresh and read the scene. Changing a record directly does not
 * redraw the icons, so the refresh call or the notification is part of the steps. Map pointers go
 * stale at a language switch, because the spawner rebuilds the map.
 */
#include "accounts/UserDataManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "map/GlobalMenuMapSpawner.h"
#include "map/MapIconsController.h"
#include "map/MenuManager.h"
#include "tests/map/MapFixture.h"

using namespace marivel;

namespace {

class MapScreenTest : public map_test::MapFixture {
protected:
    // The map root of the only menu, which must be the only one in the scene.
    engine::GameObject* OnlyMap() {
        // Uses EXPECT because the function returns a value, which ASSERT does not allow. With two
        // menus the failure is recorded and the first is returned; with none the result is null.
        auto menus = Menus();
        EXPECT_EQ(menus.size(), 1u);
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<StoryPanelManager>(true).size(), 1u);
        return menus.empty() ? nullptr : menus.front()->gameObject();
    }
    // Looks for the name anywhere in the object's name, so extra text around it does no harm. A
    // null map gives false, and OnlyMap has then already recorded a failure.
    static bool IsRightToLeftMap(engine::GameObject* map) {
        return map && map->name().find("GlobalMenuMapRTL") != std::string::npos;
    }
    void SwitchLanguage(Languages language) {
        UserDataManager::SetLanguage(language);
        // Gives the spawner ten frames to answer the notifications and replace the map.
        RunFrames(10);
    }
};

TEST_F(MapScreenTest, TheFirstStartShowsOneMapWithItsFortyOneIcons) {
    StartApp();
    engine::GameObject* map = OnlyMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(IsRightToLeftMap(map));
    auto icons = map->GetComponentsInChildren<StoryIconDisplay>(true);
    ASSERT_EQ(icons.size(), 41u);
    for (int story = 1; story <= 41; ++story) {
        ASSERT_NE(Icon(story), nullptr) << story;
        // The activity types repeat in groups of four: story 1 gives 0, story 4 gives 3, story 5
        // gives 0 again and story 41 also 0.
        EXPECT_EQ(Icon(story)->GetStoryIcon()->activityType, static_cast<ActivityType>((story - 1) % 4));
    }
    // The spawner's own record has to name the map found in the scene, or its next rebuild would
    // remove the wrong one.
    EXPECT_EQ(GlobalMenuMapSpawner::Current()->activeMenuMap.Get(), map);
}

// One map and one menu whatever the switches: the spawner rebuilds at both notifications of a
// switch, and a menu whose direction is wrong has the spawner rebuild instead of building a map
// of its own beside the spawner's.
TEST_F(MapScreenTest, OneMapAtATimeThroughSwitchesAndReturns) {
    WriteLanguage("_ar");
    StartApp();
    EXPECT_TRUE(IsRightToLeftMap(OnlyMap()));
    SwitchLanguage(Languages::_en);
    EXPECT_FALSE(IsRightToLeftMap(OnlyMap()));
    SwitchLanguage(Languages::_ar);
    EXPECT_TRUE(IsRightToLeftMap(OnlyMap()));

    // A return to the map in Arabic, then a switch.
    engine::SceneManager::LoadScene(GameManager::MenuSceneName);
    RunFrames(5);
    EXPECT_TRUE(IsRightToLeftMap(OnlyMap()));
    SwitchLanguage(Languages::_en);
    EXPECT_FALSE(IsRightToLeftMap(OnlyMap()));
}

// The story id left behind, whether the map moves for it, and the id expected afterwards.
struct LastStoryCase {
    int lastStoryID;
    bool scrolls;
    int afterwards;
};

class MapScrollToLastStory : public MapScreenTest, public testing::WithParamInterface<LastStoryCase> {};

TEST_P(MapScrollToLastStory, CentresTheIconOfTheStoryJustLeft) {
    StartApp();
    auto* controller = engine::GameObject::FindObjectOfType<MapIconsController>();
    ASSERT_NE(controller, nullptr);
    auto* scroll = controller->mapScrollRect.Get();
    // The layout position before the call, which the cases without an icon must leave as it is.
    const engine::Vec2 before = scroll->content->anchoredPosition();
    GameManager::Instance()->lastStoryID = GetParam().lastStoryID;
    controller->ScrollToLastStory();
    EXPECT_EQ(GameManager::Instance()->lastStoryID, GetParam().afterwards);
    if (!GetParam().scrolls) {
        EXPECT_EQ(scroll->content->anchoredPosition().x, before.x);
        return;
    }
    // Brings the layout up to date after the scroll, since the icon's position is read without
    // running a frame.
    engine::Canvas::ForceUpdateCanvases();
    auto* viewport = scroll->gameObject()->GetComponent<engine::RectTransform>();
    // Both values are in the viewport's own space. The middle is the left edge plus half the
    // width, so it holds for any pivot: from x = -500 and a width of 1000 it is 0.
    const float iconX =
        viewport->transform().InverseTransformPoint(Icon(GetParam().lastStoryID)->transform().position()).x;
    const engine::Rect view = viewport->rect();
    EXPECT_NEAR(iconX, view.x + view.width * 0.5f, 1.0f);
}

// No icon exists for -1, 0 or 99, so nothing scrolls and the id stays. For 30 the map scrolls and
// the id is used up: it becomes -1, and a later call does not scroll again.
INSTANTIATE_TEST_SUITE_P(Stories, MapScrollToLastStory,
                         testing::Values(LastStoryCase{-1, false, -1}, LastStoryCase{0, false, 0},
                                         LastStoryCase{99, false, 99}, LastStoryCase{30, true, -1}));

TEST_F(MapScreenTest, OverlaysFollowTheDownloadRecordAndStoryOneTheCatalog) {
    StartApp();
    // Story 1 came with the start-up's automatic download; story 2 is on no device.
    RunUntil([] { return DlcDownloadManager::Instance()->IsAnyDownloaded(1); });
    StoryPanelManager::Instance()->RefreshStoryNavIcons();
    EXPECT_FALSE(OverlayShown(*Icon(1)));
    EXPECT_TRUE(OverlayShown(*Icon(2)));
    // A story on the device in another language only shows no overlay.
    DlcDownloadManager::Instance()->SetDownloaded(Languages::_ar, 5);
    // Setting the record does not touch the icon, so it is refreshed by hand.
    Icon(5)->RefreshAudioPresentStatus();
    EXPECT_FALSE(OverlayShown(*Icon(5)));
    // Story 1 without any record: the catalog's download size of 0 hides the overlay.
    DlcDownloadManager::Instance()->ClearAllLanguages(1);
    Icon(1)->RefreshAudioPresentStatus();
    EXPECT_FALSE(OverlayShown(*Icon(1)));
}

// Stars earned against star images lit. An icon has three images, so 5 stars light 3.
struct StarsCase {
    int stars;
    int shown;
};

class MapStars : public MapScreenTest, public testing::WithParamInterface<StarsCase> {};

TEST_P(MapStars, ShowTheEarnedStarsUpToTheImages) {
    StartApp();
    auto* icon = Icon(4);
    const Achievement* achievement =
        MetaProgression::Instance()->GetAchievementForStoryId(MetaProgression::TranslateStoryId("story4"));
    ASSERT_NE(achievement, nullptr);
    auto* progress = UserDataManager::CurrentKidProgress();
    ASSERT_NE(progress, nullptr);
    // Writes the achievement straight into the kid's progress. Nothing is told of that, so the
    // update event is raised by hand to make the icons read it.
    progress->Achievements.push_back(AchievementProgress(achievement->achievement_id, 0));
    progress->Achievements.back().stars = GetParam().stars;
    MetaProgression::playerProgressUpdated.Invoke();
    int shown = 0;
    for (auto& star : icon->starIcons) {
        // Adds 1 for an active star image and 0 for a hidden one.
        shown += star->gameObject()->activeSelf();
    }
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Stars, MapStars, testing::Values(StarsCase{0, 0}, StarsCase{3, 3}, StarsCase{5, 3}));

TEST_F(MapScreenTest, ClearingTheDownloadedContentOnlyWhenAskedAndOnlyItsFolder) {
    StartApp();
    RunUntil([] { return DlcDownloadManager::Instance()->IsAnyDownloaded(1); });
    const auto cache = engine::ContentCatalog::Instance().CacheFolder();
    // The folder has to exist now, or its absence at the end would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(cache));
    const std::string record = DlcDownloadManager::Workingcopy();

    MenuManager::ClearDLCIfNecessary();
    EXPECT_TRUE(std::filesystem::exists(cache)) << "nothing is cleared without the key";

    // A link inside the cache folder is removed, never followed.
    const auto outside = DataDir() / "keep";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "precious.txt") << "kept";
    std::filesystem::create_directory_symlink(outside, cache / "link");
    // The key is the request to clear. It has to be gone afterwards, so that the next start does
    // not clear the content again.
    PlayerPrefs::Get().SetInt(MenuManager::ClearDLCCacheKey, 1);
    MenuManager::ClearDLCIfNecessary();
    EXPECT_FALSE(std::filesystem::exists(cache));
    EXPECT_TRUE(std::filesystem::exists(outside / "precious.txt"));
    EXPECT_FALSE(PlayerPrefs::Get().HasKey(MenuManager::ClearDLCCacheKey));
    EXPECT_TRUE(std::filesystem::exists(record)) << "the download record is not touched";
}

} // namespace
