/*
 * Checks when the progression model reads its definitions: at its creation, in the GameManager
 * start-up run, and on a later InitializeData after a document has changed. Two further tests
 * follow a second model through scene loads and look at the avatar lists held by UserDataManager.
 * Apart from the first test, which needs the state before start-up, each test begins with the
 * fixture's StartApp.
 */
#include "engine/templates/ResourceStore.h"
#include "tests/map/ProgressionFixture.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <fstream>

using namespace marivel;

namespace map_test {
namespace {

using MetaProgressionStartupTest = ProgressionFixture;

// Looks a key up in the list of waiting start-up entries and gives the number of objects under it.
// The two low results differ: 0 means the entry is there but holds no object yet, and -1 means no
// entry has that key.
int StepsUnder(const std::string& key) {
    for (auto& entry : GameManager::pendingStartupObjects().Entries()) {
        if (entry.key == key) {
            return static_cast<int>(entry.objects.size());
        }
    }
    return -1;
}

TEST_F(MetaProgressionStartupTest, RegistersWhenFirstEnabledAndReadsTheDefinitionsInTheRun) {
    engine::SceneManager::LoadScene("First");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(MetaProgression::Instance(), model) << "creation reads the definitions";
    EXPECT_EQ(StepsUnder("MetaProgression"), 0) << "not registered at creation";
    // Forget the definitions so the run has to read them again.
    model->QueueUIAchievementNotification(model->GetAchievement("ach_scholar"));
    // Creation has already filled these lists, so without emptying them the checks after the run
    // would pass even if the run read nothing.
    model->appDataChallenges.clear();
    model->appDataAchievements.clear();
    model->appDataCollectibles.clear();
    int registeredBeforeRun = -1;
    // The flag goes from -1 to 1 when the start-up complete event fires; it counts no objects.
    GameManager::OnStartupComplete().Subscribe([&] { registeredBeforeRun = 1; });
    RunFrames(2);
    ASSERT_TRUE(GameManager::startupRan);
    EXPECT_EQ(registeredBeforeRun, 1);
    EXPECT_EQ(StepsUnder("MetaProgression"), -1) << "its entry ran and left the list";
    EXPECT_FALSE(model->appDataChallenges.empty());
    EXPECT_EQ(model->appDataAchievements.size(), 47u);
    EXPECT_FALSE(model->appDataCollectibles.empty());
    // The queue holds pointers to achievements, so an award queued before the definitions were
    // read again must not stay in it.
    EXPECT_TRUE(model->achievementUINotificationQueue.empty());
}

// The start-up step reads the definitions again: an unchanged document gives the same records (and
// the same errors in the log), a changed one its new records.
TEST_F(MetaProgressionStartupTest, DefinitionsReadAgainFollowTheirDocuments) {
    StartApp();
    namespace fs = std::filesystem;
    auto& store = engine::ResourceStore::Shared();
    const fs::path shipped = store.root();
    const fs::path root = DataDir() / "resources";
    fs::create_directories(root / "progression");
    // Only the achievements document varies here. The other two are copied so that a reading from
    // the new root still finds them.
    for (const char* name : {"challenges.json", "collections.json"}) {
        fs::copy_file(shipped / "progression" / name, root / "progression" / name);
    }
    // Each call replaces the whole document. The temporary stream closes at the end of the
    // statement, so the text is written out before InitializeData reads it.
    auto writeAchievements = [&](const std::string& text) {
        std::ofstream(root / "progression" / "achievements.json", std::ios::trunc) << text;
    };
    // The second achievement has no levels member, so each reading keeps one record and logs one
    // error. Two readings of this text give the count of 2 below.
    writeAchievements(R"({"achievements":[{"achievement_id":"ach_a","levels":[{"count":1}]},)"
                      R"({"achievement_id":"ach_b"}]})");
    store.SetRoot(root);
    testing_support::LogCapture log;
    model->InitializeData();
    ASSERT_EQ(model->appDataAchievements.size(), 1u);
    // Otherwise the size check after the second reading could pass on the record left by the
    // first.
    model->appDataAchievements.clear();
    model->InitializeData();
    ASSERT_EQ(model->appDataAchievements.size(), 1u);
    EXPECT_EQ(model->appDataAchievements[0].achievement_id, "ach_a");
    EXPECT_EQ(log.Count("The achievement \"ach_b\" has no levels and cannot be scored; it is left out"), 2);
    writeAchievements(R"({"achievements":[{"achievement_id":"ach_c","levels":[{"count":2}]}]})");
    model->InitializeData();
    ASSERT_EQ(model->appDataAchievements.size(), 1u);
    EXPECT_EQ(model->appDataAchievements[0].achievement_id, "ach_c");
    EXPECT_EQ(model->appDataAchievements[0].levels[0].count, 2);
    EXPECT_FALSE(model->appDataChallenges.empty());
    // The store is shared, so tests that run later need the shipped root back.
    store.SetRoot(shipped);
}

TEST_F(MetaProgressionStartupTest, ItsCreationNeitherRemovesDuplicatesNorSurvivesLoadsByItself) {
    StartApp();
    engine::SceneManager::Register("Second", [](engine::Scene&) {
        // Unlike the fixture's holder, this object is not given to DontDestroyOnLoad, so it
        // belongs to its scene.
        engine::GameObject::Create("SceneModel")->AddComponent<MetaProgression>();
    });
    engine::Ref<MetaProgression> first(model);
    engine::SceneManager::LoadScene("Second");
    RunFrames(1);
    ASSERT_TRUE(first) << "the first model lives on its surviving holder";
    MetaProgression* second = MetaProgression::Instance();
    ASSERT_NE(second, model) << "the later model is kept and is Instance";
    // The Ref can be asked whether the model still exists after the next load, which a raw pointer
    // cannot tell.
    engine::Ref<MetaProgression> secondRef(second);
    engine::SceneManager::Register("Third", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Third");
    RunFrames(1);
    EXPECT_FALSE(secondRef) << "a model on a scene object goes with its scene";
}

TEST_F(MetaProgressionStartupTest, AvatarListsComeFromTheBuiltInDataWithTheirPictures) {
    StartApp();
    auto& badges = UserDataManager::AvatarForegrounds();
    auto& colours = UserDataManager::AvatarBackgrounds();
    // The default choice is checked at index 2 below, so both lists need at least three elements
    // before they are indexed.
    ASSERT_GE(badges.size(), 3u);
    ASSERT_GE(colours.size(), 3u);
    for (auto* list : {&badges, &colours}) {
        for (auto& element : *list) {
            ASSERT_NE(element.sprite, nullptr);
        }
    }
    Kid* kid = UserDataManager::CurrentKid();
    ASSERT_NE(kid, nullptr);
    EXPECT_NE(UserDataManager::GetAvatarForegroundSpriteById(kid->avatar_id), nullptr);
    EXPECT_NE(UserDataManager::GetAvatarBackgroundSpriteById(kid->color_id), nullptr);
    EXPECT_TRUE(badges[2].unlocked && colours[2].unlocked) << "the default choice is open to every kid";
    EXPECT_NE(UserDataManager::GetAvatarBackgroundSpriteByName("mrv_profile_background_gold"), nullptr);
}

} // namespace
} // namespace map_test
