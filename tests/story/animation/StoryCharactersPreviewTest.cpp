/*
 * Builds whole preview templates from the packed catalog, taps them through their buttons, and
 * judges the outcome by log lines, active flags, positions and playing clips. SetUp loads the
 * catalog and has each frame update it. Build then loads one template by key, instantiates it and
 * runs frames until its animators are ready, and Tap presses a button found by its path. Each test
 * opens its log capture before Build, so the checks also cover what is logged while the template
 * comes up.
 */
#include "AnimatorFixture.h"

#include "engine/anim/Animation.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "story/pages/PlanetAnimatinHandler.h"

using namespace marivel;

namespace {

// The sample stories' animated objects, built from the generated preview
// templates over the built-in catalog the build packs, and tapped through
// their tap areas as a reader would.
class StoryCharactersPreview : public animator_testing::AnimatorFixture {
protected:
    void SetUp() override {
        AnimatorFixture::SetUp();
        engine::GameObject::Create("Host")->AddComponent<GlobalCoroutine>();
        engine::ContentCatalogSettings settings;
        settings.cacheFolder = DataDir() / "cache";
        engine::ContentCatalog::Instance().Configure(settings);
        RegisterAssetDecoders(engine::ContentCatalog::Instance());
        auto load = engine::ContentCatalog::Instance().LoadCatalog(std::string(MARIVEL_TEST_BINARY_DIR) +
                                                                   "/content/builtin/catalog.json");
        load->WaitForCompletion(10.0);
        // A fatal failure here leaves SetUp before the hook is added, and GoogleTest then skips
        // the test body.
        ASSERT_TRUE(load->Succeeded()) << load->Error();
        hook_ = engine::Engine::AddPhaseHook(engine::Engine::Phase::Early,
                                             [] { engine::ContentCatalog::Instance().Update(); });
    }
    // Returns null when the JSON gives no template, so a test must check the root before it taps.
    // A failed load is only recorded, and the function carries on to the parse.
    engine::GameObject* Build(const std::string& key) {
        auto handle = engine::ContentCatalog::Instance().LoadTemplate(key);
        handle->WaitForCompletion(10.0);
        EXPECT_TRUE(handle->Succeeded()) << handle->Error();
        auto made = engine::Template::FromJson(handle->Json(), key);
        // Released only after FromJson has read the handle's JSON.
        engine::ContentCatalog::Instance().Release(handle);
        EXPECT_TRUE(made.Ok()) << made.error();
        if (!made.Ok()) {
            return nullptr;
        }
        engine::GameObject* root = made.value()->Instantiate();
        // At most 60 frames, with the animators gathered anew after each one. With no animators
        // the condition holds at once and the loop ends after one frame. Running out of frames
        // still returns the root, so a test that depends on readiness checks IsInitialized itself.
        for (int i = 0; i < 60; ++i) {
            RunFrames(1);
            auto animators = root->GetComponentsInChildren<StoryAnimatorController>();
            if (std::all_of(animators.begin(), animators.end(), [](auto* a) { return a->IsInitialized(); })) {
                break;
            }
        }
        return root;
    }
    static void Tap(engine::GameObject* root, const std::string& path) {
        engine::GameObject* area = root->FindChild(path);
        // A failed assertion leaves only Tap; the calling test goes on with its next line.
        ASSERT_NE(area, nullptr) << path;
        area->GetComponent<engine::Button>()->Press();
    }
};

TEST_F(StoryCharactersPreview, Story1SequenceLinkedPairClipObjectAndImageToggle) {
    testing_support::LogCapture log;
    engine::GameObject* root = Build("StoryCharactersPreview1");
    ASSERT_NE(root, nullptr);
    for (auto* animator : root->GetComponentsInChildren<StoryAnimatorController>()) {
        EXPECT_TRUE(animator->IsInitialized()) << animator->gameObject()->name();
    }
    // Each tap is expected to ask for the next clip in this list, and the 1.2 seconds give one
    // clip time to end before the next tap.
    for (const char* clip : {"peck", "flap", "cluck"}) {
        Tap(root, "Art/Hen");
        EXPECT_TRUE(log.Contains(std::string("Hen attempting to play ") + clip)) << clip;
        Run(1.2);
    }
    Tap(root, "Art/Lamb");
    EXPECT_TRUE(log.Contains("Lamb attempting to play hop"));
    EXPECT_TRUE(log.Contains("Ewe attempting to play baa")) << "the linked ewe answers";
    Tap(root, "Art/Sun");
    Run(0.1);
    EXPECT_TRUE(root->FindChild("Art/Sun")->GetComponent<engine::Animation>()->IsPlaying("spin"));
    Tap(root, "Art/Lamp");
    EXPECT_FALSE(root->FindChild("Art/Lamp/On")->activeSelf());
    EXPECT_TRUE(root->FindChild("Art/Lamp/Off")->activeSelf());
    Tap(root, "Art/Dove");
    EXPECT_TRUE(log.Contains("Dove attempting to play coo"));
    EXPECT_FALSE(log.Contains("cannot tap"));
    EXPECT_FALSE(log.Contains("but the AssetManager doesn not have the clip chached"));
}

TEST_F(StoryCharactersPreview, Story41RespawnAndPlanetCycle) {
    testing_support::LogCapture log;
    engine::GameObject* root = Build("StoryCharactersPreview41");
    ASSERT_NE(root, nullptr);
    Tap(root, "Art/Planets");
    EXPECT_TRUE(log.Contains("Earth attempting to play tap"));
    EXPECT_TRUE(log.Contains("Mars attempting to play tap"));
    EXPECT_EQ(root->FindChild("Art/Planets")->GetComponent<PlanetAnimatinHandler>()->_animatorIndex, 1);
    engine::GameObject* bird = root->FindChild("Art/Bird");
    // Taken before the tap as the resting place: 1.25 seconds later the bird must be left of it,
    // and after 2.35 seconds in all back within 0.01 of it.
    const float x = bird->transform().position().x;
    Tap(root, "Art/Bird");
    Run(1.25);
    EXPECT_LT(bird->transform().position().x, x) << "back in from the left";
    Run(1.1);
    EXPECT_NEAR(bird->transform().position().x, x, 1e-2);
}

} // namespace
