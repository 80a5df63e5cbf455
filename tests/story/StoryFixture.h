/*
 * Builds a small but complete story world for tests: a map of assets becomes a temporary content
 * catalog, and the real services and StoryManager run on it frame by frame. The usual order is
 * AddStory9(), changes to the assets map, Serve(), MarkNarrationDownloaded() if narration is
 * wanted, OpenStory() and then RunUntilLoaded(). OpenStory() subscribes to the manager's events,
 * and the handlers fill closes and contentLoaded, which the waiting helpers and the tests read.
 * SetUp and TearDown reset the static state that would otherwise pass from one test to the next.
 */
#pragma once

#include "core/GameManager.h"
#include "core/GlobalCoroutine.h"
#include "core/LocalizationManager.h"
#include "core/assets/AssetDecoding.h"
#include "core/assets/AssetManager.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/registry/LinkRegistry.h"
#include "core/registry/NotBuilt.h"
#include "core/services/IStoryProgression.h"
#include "core/sound/SoundController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "story/SoundStoryController.h"
#include "story/StoryManager.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace story_testing {

// The progression model's gem rules as the story player reads them, set by each test.
struct FixedProgression : marivel::IStoryProgression {
    // By default a reading places at most two gems, with a chance of 30 in 100 at a page start.
    // Tests change these fields through the shared progression pointer, before they open the
    // story.
    int maxGems = 2;
    int chance = 30;
    int maxGemsPerPlaythrough() override { return maxGems; }
    int gemSpawnChance() override { return chance; }
    void TriviaQuestionAnswered(const std::string& questionId) override { answered.push_back(questionId); }
    std::vector<std::string> answered;
};

// A page art template: a camera-space canvas holding a "ScrollCanvas" scroll view, and a
// "GemPoint" when asked for.
inline std::string PageTemplate(const std::string& name, bool gemPoint, bool scrollCanvas = true) {
    std::string children;
    if (scrollCanvas) {
        // The scroll content is named by its path below the root. The art is 2400 wide in a view
        // of 1280, which leaves 1120 to scroll sideways.
        children += R"({"name": "ScrollCanvas", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [1280, 720]}},
            {"type": "ScrollRect", "fields": {"content": "ScrollCanvas/Art", "horizontal": true, "vertical": false}}],
          "children": [{"name": "Art", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [2400, 720]}}]}]})";
    }
    if (gemPoint) {
        // The comma is written only when the scroll view stands before this entry, so the child
        // list stays valid JSON for every combination of the two flags.
        children += std::string(children.empty() ? "" : ",") + R"({"name": "Spot", "tag": "GemPoint"})";
    }
    return R"({"name": ")" + name + R"(", "root": {"name": ")" + name + R"(",
        "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera"}}],
        "children": [)" +
           children + "]}}";
}

// A page entry of a story data file.
inline std::string PageEntry(int story, int page) {
    // PageEntry(9, 1) names the text "s9_p1", the audio "sounds/narration_story9_p1.mp3" and the
    // music "music_story9". AddStory9() has to use the same spellings in its string table and
    // asset keys.
    const std::string n = std::to_string(story), p = std::to_string(page);
    return R"({"narration": {"text": "s)" + n + "_p" + p + R"(", "audio": "sounds/narration_story)" + n +
           "_p" + p + R"(.mp3"}, "background_audio": "music_story)" + n + R"("})";
}

// Story 9 in five entries (three shown pages), on a temporary catalog: its data file, its string
// table with narration names, its music and narration, and page art with gem points on pages 1
// and 3 only.
class StoryFixture : public testing_support::EngineFixture {
protected:
    static constexpr int kStory = 9;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioSystem::Init(engine::AudioMode::Silent);
        engine::TweenDriver::Install();
        engine::TweenManager::Instance().Init();
        marivel::LinkRegistry::ResetAll();
        marivel::NotBuilt::Clear();
        marivel::GameManager::ResetForTests();
        marivel::LocalizationManager::ResetForTests();
        marivel::SoundController::ResetForTests();
        marivel::SoundStoryController::ResetForTests();
        marivel::PrefabCacher::ResetForTests();
        marivel::DlcDownloadManager::ResetForTests();
        marivel::AssetManager::ClearCaches();
        // The progression is linked after LinkRegistry::ResetAll(), so the reset cannot remove it
        // again.
        progression = std::make_shared<FixedProgression>();
        marivel::Link<marivel::IStoryProgression>::Use(progression);
        // A fixed seed makes the gem draws repeat from run to run. Tests that depend on particular
        // draws set their own seed later.
        engine::Random::SetSeed(17);
    }

    void TearDown() override {
        marivel::GameManager::currentStoryInt.reset();
        marivel::AssetManager::ClearCaches();
        marivel::LocalizationManager::ResetForTests();
        marivel::LinkRegistry::ResetAll();
        // A test may end with the clock stopped or scaled; without this the next one would start
        // at that speed.
        engine::Time::setTimeScale(1);
        EngineFixture::TearDown();
    }

    // The catalog's assets by key; tests change them before Serve().
    std::map<std::string, std::pair<engine::AssetType, std::string>> assets;

    void AddStory9() {
        // The list opens with an empty entry, so the array index of each shown page equals its
        // page number. With the trivia entry at the end, the three pages make five entries.
        std::string pages = "[{}";
        for (int page = 1; page <= 3; ++page) {
            pages += "," + PageEntry(kStory, page);
        }
        pages += R"(, {"end_scene_trivia": "q_story9"}])";
        assets["story9_data"] = {engine::AssetType::Text,
                                 R"({"title": "Nine", "activity_type": "coloring_page",
            "pages": )" + pages + "}"};
        std::string strings, audio;
        for (int page = 1; page <= 3; ++page) {
            const std::string p = std::to_string(page);
            strings += std::string(page > 1 ? "," : "") + "\"s9_p" + p + "\": \"Page " + p + " of nine\"";
            // The table leads from the neutral name to the language's file:
            // "sounds/narration_story9_p1.mp3" becomes "sounds/en/narration_story9_p1_en.mp3". The
            // catalog key is the bare file name without folder or extension,
            // "narration_story9_p1_en".
            audio += std::string(page > 1 ? "," : "") + "\"sounds/narration_story9_p" + p +
                     ".mp3\": \"sounds/en/narration_story9_p" + p + "_en.mp3\"";
            assets["narration_story9_p" + p + "_en"] = {engine::AssetType::AudioClip, Wav(0.5)};
        }
        assets["localizedStrings_story9_en"] = {
            engine::AssetType::Text, "{\"strings\": {" + strings + "}, \"audio\": {" + audio + "}}"};
        // Two seconds let a test play the music for one second and still read a position inside
        // the clip.
        assets["music_story9"] = {engine::AssetType::AudioClip, Wav(2.0)};
        assets["Story9_page1_content"] = {engine::AssetType::Template,
                                          PageTemplate("Story9_page1_content", true)};
        assets["Story9_page2_content"] = {engine::AssetType::Template,
                                          PageTemplate("Story9_page2_content", false)};
        assets["Story9_page3_content"] = {engine::AssetType::Template,
                                          PageTemplate("Story9_page3_content", true)};
        // The gem has nothing but its tag, which is what GemCount() searches for.
        assets["TestGem"] = {engine::AssetType::Template,
                             R"({"name": "TestGem", "root": {"name": "TestGem", "tag": "Gem"}})"};
    }

    // The assets map holds file contents as strings, so the bytes are copied unchanged, zero bytes
    // included.
    static std::string Wav(double seconds) {
        auto bytes = audio_test::SineWav(seconds);
        return std::string(bytes.begin(), bytes.end());
    }

    // Writes the catalog, loads it, and starts the app-wide services the story scene uses.
    void Serve() {
        content_test::CatalogBuilder builder;
        builder.Bundle("story");
        for (const auto& [key, asset] : assets) {
            // Text and templates both fall through to ".json"; the asset type passed alongside
            // tells them apart.
            const char* extension = asset.first == engine::AssetType::AudioClip ? ".wav"
                                    : asset.first == engine::AssetType::Sprite  ? ".png"
                                                                                : ".json";
            builder.Asset(key, key + extension, asset.first, asset.second);
        }
        // A failed assertion returns from Serve() only, and the calling test runs on with services
        // and downloads still null.
        ASSERT_TRUE(ServeCatalog(builder.Write(DataDir() / "content"), marivel::RegisterAssetDecoders));
        services = engine::GameObject::Create("Services");
        // The object stays inactive until SetPrefabs() has run, so the PrefabCacher does not
        // become active with an empty list.
        services->SetActive(false);
        auto* prefabs = services->AddComponent<marivel::PrefabCacher>();
        std::vector<marivel::PrefabEntry> entries;
        for (const auto& [name, variants] : PrefabNames()) {
            entries.push_back({name, variants});
        }
        prefabs->SetPrefabs(std::move(entries));
        services->SetActive(true);
        services->AddComponent<marivel::GlobalCoroutine>();
        services->AddComponent<marivel::SoundController>();
        downloads = services->AddComponent<marivel::DlcDownloadManager>();
        // Needs the loaded catalog, so it comes last. Tests that add no string table skip it.
        if (assets.count("localizedStrings_story9_en")) {
            marivel::LocalizationManager::CacheStoryJson(kStory);
        }
    }

    // The template registry's names: the fades, and whatever a test adds.
    virtual std::vector<std::pair<std::string, std::vector<marivel::PrefabVariantEntry>>> PrefabNames() {
        return {{"ScreenFadeToColor", {{marivel::UILayoutType::Any, {"ScreenFadeToColor"}}}}};
    }

    // Call it after Serve(), which sets downloads, and before OpenStory(), so that the manager
    // finds the narration present when it starts.
    void MarkNarrationDownloaded() { downloads->SetDownloaded(marivel::Languages::_en, kStory); }

    // The story scene's objects: a content object under a canvas and the story manager.
    marivel::StoryManager* OpenStory(std::optional<int> story = kStory) {
        // The current story is set before the manager becomes active. Passing nullopt opens the
        // scene with no story at all.
        marivel::GameManager::currentStoryInt = story;
        auto* canvas = engine::GameObject::Create("StoryCanvas");
        canvas->AddComponent<engine::Canvas>();
        content = engine::GameObject::Create("Content", canvas);
        auto* object = engine::GameObject::Create("StoryManager");
        // Fields and subscriptions are set while the object is inactive. A story with broken data
        // closes as soon as it starts, and a later subscription would miss that event.
        object->SetActive(false);
        auto* manager = object->AddComponent<marivel::StoryManager>();
        manager->contentObject = engine::Ref<engine::GameObject>(content);
        manager->dazidGemTemplate = engine::TemplateRef{"TestGem"};
        closedSubscription = manager->EventClosed().Subscribe([this](marivel::IStoryManager& m, bool open) {
            // The state is read inside the handler, so the record shows it as it was at the moment
            // of closing.
            closes.push_back({open, m.storyState()});
        });
        manager->StoryContentLoaded().Subscribe([this] { ++contentLoaded; });
        object->SetActive(true);
        // Each OpenStory() replaces this reference, so helpers that use it act on the newest
        // manager.
        story_ = engine::Ref<marivel::StoryManager>(manager);
        return manager;
    }

    // Runs frames until the story reports its page ready (at most `seconds`).
    bool RunUntilLoaded(double seconds = 5.0) {
        // Compares with the count on entry, because the counter runs on across pages: with one
        // page loaded it waits for the second. A load that finished before the call is not seen,
        // so call it straight after the action that starts the load.
        int before = contentLoaded;
        for (int i = 0; i < static_cast<int>(seconds / kStep) && contentLoaded == before; ++i) {
            RunFrames(1);
        }
        return contentLoaded > before;
    }
    void RunUntil(const std::function<bool()>& done, double seconds = 5.0) {
        // The condition is tested before each frame, so one that already holds costs no frame.
        // Nothing is returned on a timeout; the caller has to check the condition again.
        for (int i = 0; i < static_cast<int>(seconds / kStep) && !done(); ++i) {
            RunFrames(1);
        }
    }

    // Number of gems in the scene and the page objects they sit under.
    static int GemCount() {
        return static_cast<int>(engine::GameObject::FindGameObjectsWithTag("Gem").size());
    }

    // One EventClosed call: the flag it passed and the story state at that time.
    struct Close {
        bool openStoryTitle;
        marivel::StoryState state;
    };
    std::vector<Close> closes;
    // Counts page loads since the test began; opening a second story does not reset it.
    int contentLoaded = 0;
    engine::Event<marivel::IStoryManager&, bool>::Id closedSubscription = 0;
    std::shared_ptr<FixedProgression> progression;
    // The raw pointers below are null until Serve() sets services and downloads and OpenStory()
    // sets content.
    engine::GameObject* services = nullptr;
    engine::GameObject* content = nullptr;
    marivel::DlcDownloadManager* downloads = nullptr;
    engine::Ref<marivel::StoryManager> story_;
};

} // namespace story_testing
