/*
 * Drives the page scripts directly, with their fields filled in by hand, and checks them through
 * their state and the log. The animators come from Tapper, which gives each one the same two
 * clips, and Taps counts by name how often one has played its tap. Tests that count taps fill the
 * fields, run one frame, open the log capture and only then call the script, so that counting
 * starts from zero. Run then moves time past the delays under test.
 */
#include "tests/story/animation/AnimatorFixture.h"

#include "accounts/UserDataManager.h"
#include "engine/world/SpriteRenderer.h"
#include "story/pages/DreamAnimatinHandler.h"
#include "story/pages/ImageToggle.h"
#include "story/pages/PlanetAnimatinHandler.h"
#include "story/pages/Story3ArkToggle.h"

using namespace marivel;
using animator_testing::AnimatorFixture;

namespace {

// Each animator plays its one-second "tap" clip on a plain tap and rests on a looping "idle".
const char* kTapper = R"({"animation_list": [{"name": "idle", "anim_name": "idle", "loop": true},
    {"name": "tap", "anim_name": "tap", "next_anim": "idle"}]})";

class PageScriptsTest : public AnimatorFixture {
protected:
    void SetUp() override {
        AnimatorFixture::SetUp();
        engine::GameObject::Create("Host")->AddComponent<GlobalCoroutine>();
    }
    // The name given here is the one Taps later looks for in the log, so each animator in a test
    // needs its own.
    engine::Ref<SkeletonAnimatorController> Tapper(const std::string& name) {
        return engine::Ref<SkeletonAnimatorController>(Skeletal(name, kTapper));
    }
    // Adds up two wordings, since an accepted tap may be logged as either. The first has a fixed
    // 0, so this suits animators without linked controllers, as Tapper makes them; one with a
    // linked controller would not match that text.
    int Taps(testing_support::LogCapture& log, const std::string& name) {
        return log.Count("Processing 0 Linked Controllers from " + name) +
               log.Count("Tried to Process Linked Controllers from " + name + " but both lists are empty!");
    }
};

TEST_F(PageScriptsTest, TheDreamChainRunsOnceAndStartlesTheAnimalsSixSecondsLater) {
    auto* dream = engine::GameObject::Create("Dream")->AddComponent<DreamAnimatinHandler>();
    dream->dreamCloud = Tapper("Cloud");
    dream->hills = Tapper("Hills");
    dream->sky = Tapper("Sky");
    dream->fencedAnimals = Tapper("Sheep");
    // The empty entry sits between two real ones, so the tap on Goat shows that the script goes on
    // past a missing animal.
    dream->anamlesToStartle = {Tapper("Cow"), {}, Tapper("Goat")};
    RunFrames(1);
    testing_support::LogCapture log;
    dream->StartAnimation();
    Run(2);
    dream->StartAnimation(); // within six seconds: ignored
    EXPECT_EQ(Taps(log, "Cloud"), 1);
    EXPECT_EQ(Taps(log, "Cow"), 0);
    // Brings the time to 6.1 seconds after the first start. Had the second call restarted the
    // chain, the animals would not be due until 8 seconds and the counts below would still be 0.
    Run(4.1);
    EXPECT_EQ(Taps(log, "Cow"), 1);
    EXPECT_EQ(Taps(log, "Goat"), 1);
    EXPECT_FALSE(dream->_isMidSequence);
}

TEST_F(PageScriptsTest, ABusyDreamAnimatorKeepsTheChainFromStarting) {
    auto* dream = engine::GameObject::Create("Dream")->AddComponent<DreamAnimatinHandler>();
    dream->dreamCloud = Tapper("Cloud");
    dream->hills = Tapper("Hills");
    dream->sky = Tapper("Sky");
    dream->fencedAnimals = Tapper("Sheep");
    RunFrames(1);
    // Leaves the sky in its one-second tap clip; no time passes before StartAnimation, so it is
    // still busy then.
    dream->sky->TapAnimation();
    dream->StartAnimation();
    EXPECT_FALSE(dream->_isMidSequence);
    // Clearing the field also takes the busy animator out of play, so the second refusal can only
    // come from the missing one.
    dream->sky = {};
    dream->StartAnimation();
    EXPECT_FALSE(dream->_isMidSequence) << "a missing animator does nothing";
}

TEST_F(PageScriptsTest, WithThePanelOpenTheChainKeepsItsTimingButEveryTapIsRefused) {
    Manager(true);
    auto* dream = engine::GameObject::Create("Dream")->AddComponent<DreamAnimatinHandler>();
    dream->dreamCloud = Tapper("Cloud");
    dream->hills = Tapper("Hills");
    dream->sky = Tapper("Sky");
    dream->fencedAnimals = Tapper("Sheep");
    dream->anamlesToStartle = {Tapper("Cow")};
    RunFrames(1);
    testing_support::LogCapture log;
    dream->StartAnimation();
    // The chain starts although the panel is open; the refusals come from the single animators,
    // each logging its own.
    EXPECT_TRUE(dream->_isMidSequence);
    Run(6.1);
    EXPECT_EQ(log.Count("Cloud cannot tap because it is not allowed to tap"), 1);
    // Cow logs a refusal only if it is asked to tap, so this line shows that the chain got as far
    // as its six-second step.
    EXPECT_EQ(log.Count("Cow cannot tap because it is not allowed to tap"), 1);
    EXPECT_FALSE(dream->_isMidSequence);
}

TEST_F(PageScriptsTest, ThePlanetCycleTapsThisAndTheNextAndWaitsForABusyPlanet) {
    auto* cycle = engine::GameObject::Create("Planets")->AddComponent<PlanetAnimatinHandler>();
    cycle->earth = Tapper("Earth");
    cycle->mars = Tapper("Mars");
    cycle->jupiter = Tapper("Jupiter");
    cycle->saturn = Tapper("Saturn");
    cycle->uranus = Tapper("Uranus");
    cycle->neptune = Tapper("Neptune");
    cycle->mercury = Tapper("Mercury");
    cycle->venus = {}; // a missing planet is skipped
    RunFrames(1);
    testing_support::LogCapture log;
    // From index 0 this taps Earth (0) and Mars (1) and leaves the index at 1, the planet the next
    // call starts from.
    cycle->NextPlanet();
    EXPECT_EQ(Taps(log, "Earth"), 1);
    EXPECT_EQ(Taps(log, "Mars"), 1);
    EXPECT_EQ(cycle->_animatorIndex, 1);
    cycle->NextPlanet(); // Mars is busy
    EXPECT_EQ(cycle->_animatorIndex, 1);
    // Each 1.1 seconds outlasts the one-second tap clip, so no call finds its planet busy. The six
    // calls take the index from 1 to 7, and the last of them starts at 6 with an empty slot as its
    // neighbour.
    for (int i = 0; i < 6; ++i) {
        Run(1.1);
        cycle->NextPlanet();
    }
    EXPECT_EQ(cycle->_animatorIndex, 7) << "on the missing eighth";
    // Needs no Run before it: slot 7 is empty, so nothing there can be busy, and Earth's first tap
    // ended long ago. The index wraps from 7 to 0 and Earth gets its second tap.
    cycle->NextPlanet();
    EXPECT_EQ(cycle->_animatorIndex, 0);
    EXPECT_EQ(Taps(log, "Earth"), 2) << "after the eighth comes the first";
}

TEST_F(PageScriptsTest, ImageToggleFlipsEachObjectAndDisposesItsAssetsWhenDisabled) {
    auto* a = engine::GameObject::Create("Day");
    auto* b = engine::GameObject::Create("Night");
    // The two objects start in opposite states, which tells flipping each one apart from setting
    // both to the same value.
    b->SetActive(false);
    auto* toggle = engine::GameObject::Create("Toggle")->AddComponent<ImageToggle>();
    toggle->gameObjects = {engine::Ref<engine::GameObject>(a), engine::Ref<engine::GameObject>(b), {}};
    toggle->ToggleImages();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    WindowManager::modalDialogOpen = true;
    toggle->ToggleImages();
    EXPECT_FALSE(a->activeSelf()) << "ignored under a modal window";
    // The flag is static and would outlast this test, so it is put back here, which also lets the
    // next toggle through.
    WindowManager::modalDialogOpen = false;
    Manager(true);
    toggle->ToggleImages();
    EXPECT_TRUE(a->activeSelf()) << "the narration panel does not block it";
    EXPECT_FALSE(b->activeSelf());
    // Without this the last check would also pass if no asset manager had ever been held.
    ASSERT_TRUE(toggle->assetManager);
    toggle->gameObject()->SetActive(false);
    EXPECT_FALSE(toggle->assetManager);
}

TEST_F(PageScriptsTest, TheArkBuildsInTwoStagesOnceEachAndSilentlyWithMusicOff) {
    // The user data is process-wide, so it is reset here and again at the end to keep the music
    // setting from reaching other tests.
    UserDataManager::ResetForTests();
    UserDataManager::Instance().ExecuteInit(nullptr);
    UserDataManager::SetBackgroundMusicEnabled(false);
    // Makes a parent with two sprite children at the given alpha: 1 for the stage that is visible
    // at the start, 0 for those still to fade in.
    auto group = [](const std::string& name, float alpha) {
        auto* root = engine::GameObject::Create(name);
        for (const char* part : {"Hull", "Roof"}) {
            auto* sprite = engine::GameObject::Create(part, root)->AddComponent<engine::SpriteRenderer>();
            sprite->color.a = alpha;
        }
        return engine::Ref<engine::GameObject>(root);
    };
    auto* ark = engine::GameObject::Create("Ark")->AddComponent<Story3ArkToggle>();
    ark->stage1PFade = group("Stage1", 1);
    ark->stage2Permanent = group("Stage2", 0);
    ark->stage2PFade = group("Stage2Fade", 0);
    ark->stage3Permanent = group("Stage3", 0);
    RunFrames(1);
    ark->NextStage();
    ark->NextStage(); // while stage 1 runs: nothing
    // Long enough for the stage to finish. Had the second call counted as well, the stage would
    // now be past 1.
    Run(2.1);
    EXPECT_EQ(ark->_stage, 1);
    // Reads the first child, Hull, to speak for its group.
    auto alpha = [](const engine::Ref<engine::GameObject>& g) {
        return g->GetChild(0)->GetComponent<engine::SpriteRenderer>()->color.a;
    };
    EXPECT_NEAR(alpha(ark->stage1PFade), 0.0f, 1e-4);
    EXPECT_NEAR(alpha(ark->stage2PFade), 1.0f, 1e-4);
    ark->NextStage();
    Run(2.1);
    EXPECT_EQ(ark->_stage, 2);
    EXPECT_NEAR(alpha(ark->stage2PFade), 0.0f, 1e-4);
    EXPECT_NEAR(alpha(ark->stage3Permanent), 1.0f, 1e-4);
    // Stage 2 is the last, so a further call must leave the number as it is.
    ark->NextStage();
    Run(2.1);
    EXPECT_EQ(ark->_stage, 2);
    EXPECT_EQ(engine::AudioSystem::VoiceCount(), 0) << "the music switch is off";
    UserDataManager::ResetForTests();
}

} // namespace
