/*
 * Exercises the tap logic shared by story animators without a skeleton: how the sequence style
 * picks the next name, which conditions refuse a tap and in what order, and how links, successors,
 * delays and sounds follow. Most tests give the animator its record as text and run one frame
 * before tapping. Others serve design files by key, and then have to wait until loading is done.
 * Much is checked through exact log lines, so changing a message in the controller breaks these
 * tests.
 */
#include "AnimatorFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

using namespace marivel;
using animator_testing::AnimatorFixture;
using Style = StoryAnimatorController::SequenceStyle;

namespace {

// Four names in sequence, plus a "tap" entry that is not part of it, so the result shows whether a
// tap used the sequence. No entry has a successor, so what is tracked after a tap is the entry
// that the tap chose.
const char* kSequenced = R"({"touch_anim_sequence": ["a", "b", "c", "d"], "animation_list": [
    {"name": "idle"}, {"name": "tap"}, {"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}]})";

class StoryAnimatorTest : public AnimatorFixture {
protected:
    // As with the skeleton tests, the GlobalCoroutine is created after the base set-up and before
    // any animator.
    void SetUp() override {
        AnimatorFixture::SetUp();
        engine::GameObject::Create("Host")->AddComponent<GlobalCoroutine>();
    }
};

// One style with its loop count and the ten results expected, where "-" stands for a tap that
// played nothing. The count x makes a difference only to the style that repeats the last few
// names.
struct StyleCase {
    Style style;
    int x;
    const char* played;
};

class SequenceStyles : public StoryAnimatorTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(SequenceStyles, TenTapsPlay) {
    auto* animator = Animator<StoryAnimatorController>("Owl", kSequenced);
    animator->howToSequence = GetParam().style;
    animator->numAnimationsToLoop = GetParam().x;
    RunFrames(1);
    std::string played;
    for (int i = 0; i < 10; ++i) {
        // Cleared before the tap so that a refused one reads as "-" and not as the entry played
        // before. No frame runs between taps, so an entry has to end within its own tap, or the
        // next tap would be refused as busy.
        animator->_trackingAnimationData = nullptr;
        animator->TapAnimation();
        played += (i ? " " : "") + Playing(animator);
    }
    EXPECT_EQ(played, GetParam().played);
}

// With four names and a count of 2, the repeat goes back to position 4 - 2 = 2 and alternates
// between "c" and "d". A count of 5 is more than the sequence holds, so the whole of it repeats
// from "a".
INSTANTIATE_TEST_SUITE_P(
    Taps, SequenceStyles,
    ::testing::Values(StyleCase{Style::Loop, 2, "a b c d a b c d a b"},
                      StyleCase{Style::LoopOnceThenHold, 2, "a b c d d d d d d d"},
                      StyleCase{Style::LoopOnlyOnce, 2, "a b c d - - - - - -"},
                      StyleCase{Style::LoopOnceThenRepeatLastX, 2, "a b c d c d c d c d"},
                      StyleCase{Style::LoopOnceThenRepeatLastX, 5, "a b c d a b c d a b"},
                      StyleCase{Style::NoSequence, 2, "tap tap tap tap tap tap tap tap tap tap"}));

// The flags describe the state before the tap, and several may be set together to show which check
// comes first. The refusal text is what follows the animator's name in the log.
struct RefusalCase {
    const char* label;
    bool manager, panelOpen, modal, busy, linkBusy, processLinks, force, custom;
    const char* refusal; // empty: the tap plays
};

class TapRefusals : public StoryAnimatorTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TapRefusals, InOrderWithTheirTexts) {
    const RefusalCase& c = GetParam();
    if (c.manager) {
        Manager(c.panelOpen);
    }
    auto* owl = Animator<StoryAnimatorController>("Owl", kSequenced);
    auto* mouse = Animator<StoryAnimatorController>("Mouse", kSequenced);
    // The second link is left unset, so the cases also cover an empty reference in the list.
    owl->linkedSkeletonAnimations = {engine::Ref<StoryAnimatorController>(mouse), {}};
    owl->processLinkedControllersOnSpecificTaps = c.processLinks;
    owl->forceLinkedAnimations = c.force;
    owl->useCustomLinkBehaviours = c.custom;
    RunFrames(1);
    // A static flag, shared by all animators, so it is written in each case, also when the value
    // is false.
    WindowManager::modalDialogOpen = c.modal;
    owl->_midTransition = c.busy;
    mouse->_midTransition = c.linkBusy;
    testing_support::LogCapture log;
    // Drops whatever the start-up left tracked, so that "-" below can only mean that this tap
    // played nothing.
    owl->_trackingAnimationData = nullptr;
    owl->TapAnimation();
    if (*c.refusal) {
        // The name is part of the text searched for, so a refusal logged by the linked mouse would
        // not count.
        EXPECT_EQ(log.Count(std::string("Owl") + c.refusal), 1) << c.label;
        EXPECT_EQ(Playing(owl), "-") << c.label;
    } else {
        EXPECT_EQ(Playing(owl), "a") << c.label;
        // Looks for a refusal from either animator, so a busy link that is forced or switched off
        // must not complain either.
        EXPECT_FALSE(log.Contains("cannot tap")) << c.label;
    }
}

// These are matched letter by letter after the name, so the leading space and the exact wording
// have to agree with the controller's messages.
constexpr const char* kNotAllowed = " cannot tap because it is not allowed to tap";
constexpr const char* kBusy = " cannot tap because it is midTransition";
constexpr const char* kLinkBusy = " cannot tap because one of it's linked controllers is midTransition";

// The first case sets all the obstacles and gets the "not allowed" text, and a busy animator with
// a busy link gets its own text. The order is therefore permission, own state, links. An open
// panel and an open modal dialog share one text, so their order between themselves cannot be seen
// here.
INSTANTIATE_TEST_SUITE_P(
    Checks, TapRefusals,
    ::testing::Values(
        RefusalCase{"panel before everything", true, true, true, true, true, true, false, false, kNotAllowed},
        RefusalCase{"panel alone", true, true, false, false, false, true, false, false, kNotAllowed},
        RefusalCase{"modal without a story manager", false, false, true, false, false, true, false, false,
                    kNotAllowed},
        RefusalCase{"no manager, nothing else", false, false, false, false, false, true, false, false, ""},
        RefusalCase{"busy before links", true, false, false, true, true, true, false, false, kBusy},
        RefusalCase{"busy link", true, false, false, false, true, true, false, false, kLinkBusy},
        RefusalCase{"busy link through behaviours", true, false, false, false, true, true, false, true,
                    kLinkBusy},
        RefusalCase{"busy link, links switched off", true, false, false, false, true, false, false, false,
                    ""},
        RefusalCase{"busy link, forced", true, false, false, false, true, true, true, false, ""}));

TEST_F(StoryAnimatorTest, LoopOnlyOnceRefusesTheFifthTapAndALinkThenLeavesItIdle) {
    auto* owl = Animator<StoryAnimatorController>("Owl", kSequenced);
    owl->howToSequence = Style::LoopOnlyOnce;
    auto* leader = Animator<StoryAnimatorController>("Leader", R"({"animation_list": [{"name": "tap"}]})");
    leader->linkedSkeletonAnimations = {engine::Ref<StoryAnimatorController>(owl)};
    RunFrames(1);
    for (int i = 0; i < 4; ++i) {
        owl->TapAnimation();
    }
    // Begins after the four accepted taps, so only the fifth can add to the count.
    testing_support::LogCapture log;
    owl->TapAnimation();
    EXPECT_EQ(log.Count("Owl cannot tap because it's set to only loop once and it's already past the count"),
              1);
    EXPECT_FALSE(owl->IsMidTransition());
    // The leader's tap reaches the owl through the link, past the owl's own refusal. With the
    // sequence used up there is no name left to play, and the blank one must not leave the owl
    // marked as busy.
    leader->TapAnimation();
    EXPECT_TRUE(log.Contains("Owl was asked to play the animation ''")) << "the link plays the empty name";
    EXPECT_FALSE(owl->_midTransition);
}

// A sequence of one name takes the place of the default "tap". With two names the default stays,
// even though that record has no entry of that name.
TEST_F(StoryAnimatorTest, OneSequenceNameBecomesTheTapEntryTwoDoNot) {
    auto* one = Animator<StoryAnimatorController>(
        "One", R"({"touch_anim_sequence": ["wave"], "animation_list": [{"name": "wave"}]})");
    auto* two = Animator<StoryAnimatorController>(
        "Two", R"({"touch_anim_sequence": ["a", "b"], "animation_list": []})");
    RunFrames(1);
    EXPECT_EQ(one->_interactionAnimationName, "wave");
    EXPECT_EQ(two->_interactionAnimationName, "tap");
}

TEST_F(StoryAnimatorTest, EndEventAndSuccessorLines) {
    auto* owl = Animator<StoryAnimatorController>("Owl", R"({"animation_list": [
        {"name": "tap", "next_anim": "hop", "customEventTrigger": "OnStateEnd"},
        {"name": "hop", "next_anim": "  "}, {"name": "rest"}]})");
    RunFrames(1);
    int ends = 0;
    owl->_skeletonAnimatorDesignData.animationDesignDataList[0].customOnAnimationEndEvent.AddListener(
        [&] { ++ends; });
    testing_support::LogCapture log;
    // The tap runs through two entries before it returns. "tap" ends, its end event fires once,
    // and "hop" follows. The successor of "hop" is only spaces, which counts as no name, so the
    // chain stops there with its own log line. "rest", with no successor at all, gets a different
    // line.
    owl->TapAnimation();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Playing(owl), "hop");
    EXPECT_EQ(log.Count("Next clip on Owl (hop was null)"), 1);
    owl->PlayAnimation(std::string("rest"));
    EXPECT_EQ(log.Count("No next_anim is available for animation with name rest, but it doesn't loop. No "
                        "animation will play."),
              1);
}

TEST_F(StoryAnimatorTest, ASpecificLinkToAMissingPositionLeavesTheLinkBusy) {
    auto* owl = Animator<StoryAnimatorController>("Owl", R"({"animation_list": [{"name": "tap"}]})");
    auto* mouse = Animator<StoryAnimatorController>("Mouse", R"({"animation_list": [{"name": "tap"}]})");
    owl->linkedSkeletonAnimations = {engine::Ref<StoryAnimatorController>(mouse)};
    StoryAnimatorController::LinkedAnimationBehaviour link(mouse);
    link.linkedBehaviour = StoryAnimatorController::LinkedAnimationBehaviour::BehaviourOptions::Specific;
    // The mouse has one entry, so 0 is its only valid position.
    link.specificAnimationIndex = 7;
    owl->customLinkedBehaviours = {link};
    RunFrames(1);
    // The list of behaviours is rebuilt from the links at start-up. A behaviour set beforehand for
    // a controller that is still linked has to survive this, or the index below would not be used.
    EXPECT_EQ(owl->customLinkedBehaviours.at(0).linkedBehaviour, link.linkedBehaviour)
        << "kept by the rebuild";
    testing_support::LogCapture log;
    owl->TapAnimation();
    EXPECT_TRUE(log.Contains("Processing 1 Custom Linked Behaviours from Owl"));
    EXPECT_TRUE(log.Contains("Mouse was asked to play the animation at index 7"));
    EXPECT_FALSE(owl->IsMidTransition());
    // The mouse was marked busy for the request, but position 7 started no entry whose end could
    // clear the mark. Its next tap is refused for that reason, while the owl's own entry has ended
    // normally.
    EXPECT_TRUE(mouse->IsMidTransition());
    mouse->TapAnimation();
    EXPECT_EQ(log.Count("Mouse cannot tap because it is midTransition"), 1);
}

// The minimum of 0.5 is larger than the maximum of 0.25, and the delay is still drawn between the
// two. At 0.24 s no seed may have started the entry, and at 0.51 s all six must have. Until the
// delay is over the entry is not tracked.
TEST_F(StoryAnimatorTest, ReversedDelayBoundsDrawBetweenThem) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        engine::Random::SetSeed(seed);
        auto* owl = Animator<StoryAnimatorController>(
            "Owl",
            R"({"animation_list": [{"name": "tap", "randomDelay": true, "randomMin": 0.5, "randomMax": 0.25}]})");
        RunFrames(1);
        owl->TapAnimation();
        Run(0.24);
        EXPECT_EQ(Playing(owl), "-") << "seed " << seed;
        Run(0.27);
        EXPECT_EQ(Playing(owl), "tap") << "seed " << seed;
        engine::DestroyImmediate(owl->gameObject());
    }
}

TEST_F(StoryAnimatorTest, SoundsStartAtTheirKeyframeAndAMissingClipIsReported) {
    Serve({{"ctr_owl", R"({"animation_list": [{"name": "tap", "sound_effects": [
        {"sound_file": "roar", "start_keyframe": 16}, {"sound_file": "meow"}]}]})"}});
    auto* object = engine::GameObject::Create("Owl");
    auto* owl = object->AddComponent<StoryAnimatorController>();
    owl->_ctrJsonFile = engine::AssetRef{"ctr_owl"};
    // Loading takes an unstated number of frames, so this waits for the flag, with a limit that
    // turns a stuck load into a failure and not an endless loop.
    for (int i = 0; i < 30 && !owl->IsInitialized(); ++i) {
        RunFrames(1);
    }
    ASSERT_TRUE(owl->IsInitialized());
    testing_support::LogCapture log;
    owl->TapAnimation();
    // "meow" has no start keyframe, and its absence is reported during the tap itself. The odd
    // spelling is part of the message being matched.
    EXPECT_TRUE(
        log.Contains("StoryAnimatorController wants to play the audio clip 'meow', but the AssetManager "
                     "doesn not have the clip chached."));
    // Keyframe 16 at 32 a second is 0.5 s. The checks at 0.48 s and 0.52 s lie just before and
    // just after it.
    Run(0.48);
    // The reference is kept across the next Run, so the second count reads the list as it is then.
    const auto& playing = SoundStoryController::PlayingNames();
    EXPECT_EQ(std::count(playing.begin(), playing.end(), "roar"), 0);
    Run(0.04);
    EXPECT_EQ(std::count(playing.begin(), playing.end(), "roar"), 1) << "16 frames at 32 a second";
}

// Three animators cover a good file, a malformed one and a key that is not served. All of them
// join the manager's list in the first frame and all have to leave it, because one left behind
// would hold up the page.
TEST_F(StoryAnimatorTest, ThePageWaitsForEveryAnimatorAndABadFileStillReportsReady) {
    Serve(
        {{"ctr_good",
          R"({"start_anim": "idle", "animation_list": [{"name": "idle", "sound_effects": [{"sound_file": "roar"}]}]})"},
         {"ctr_bad", R"({"animation_list": [{"name": "idle", "loop": "often"}]})"}});
    StoryManager* manager = Manager(false);
    std::vector<StoryAnimatorController*> animators;
    for (const char* key : {"ctr_good", "ctr_bad", "ctr_missing"}) {
        auto* object = engine::GameObject::Create(key);
        auto* animator = object->AddComponent<StoryAnimatorController>();
        animator->_ctrJsonFile = engine::AssetRef{key};
        animators.push_back(animator);
    }
    testing_support::LogCapture log;
    RunFrames(1);
    EXPECT_EQ(manager->initializingMBs.size(), 3u);
    for (int i = 0; i < 30 && !manager->initializingMBs.empty(); ++i) {
        RunFrames(1);
    }
    EXPECT_TRUE(manager->initializingMBs.empty());
    EXPECT_TRUE(log.Contains("$.animation_list[0].loop")) << "the malformed file is logged with its place";
    // The malformed file is replaced by an empty record. That record has no start name, so the
    // animator falls back to "idle" and then reports that entry as missing too.
    EXPECT_TRUE(log.Contains("ctr_bad has no design record from 'ctr_bad'; it uses an empty one"));
    EXPECT_TRUE(
        log.Contains("ctr_bad was asked to play the animation 'idle', but it does not have that animation"));
    // The record is empty, so the tap finds no entry. It was accepted first, though, and with no
    // entry to end, the busy mark remains.
    animators[1]->TapAnimation();
    EXPECT_TRUE(animators[1]->IsMidTransition()) << "an accepted tap of a missing entry leaves it busy";
}

TEST_F(StoryAnimatorTest, AnAnimatorDisabledOrDestroyedWhileInitialisingCountsAsReady) {
    Serve({{"ctr_owl",
            R"({"animation_list": [{"name": "idle", "sound_effects": [{"sound_file": "roar"}]}]})"}});
    StoryManager* manager = Manager(false);
    std::vector<StoryAnimatorController*> animators;
    for (const char* name : {"Disabled", "Destroyed"}) {
        auto* animator = engine::GameObject::Create(name)->AddComponent<StoryAnimatorController>();
        animator->_ctrJsonFile = engine::AssetRef{"ctr_owl"};
        animators.push_back(animator);
    }
    // One frame is enough for both to join the list but not to finish loading, which the assertion
    // below confirms. Otherwise the interruption would come too late to test anything.
    RunFrames(1);
    ASSERT_EQ(manager->initializingMBs.size(), 2u);
    animators[0]->gameObject()->SetActive(false);
    engine::Destroy(animators[1]->gameObject());
    RunFrames(2);
    // The disabled animator still exists and so has to report itself ready.
    EXPECT_TRUE(animators[0]->IsInitialized());
    for (int i = 0; i < 5; ++i) {
        RunFrames(1);
    }
    // The list may keep references to destroyed components, which convert to false. Only a live
    // component would still hold up the page, and the disabled animator is one, so it must have
    // left the list.
    EXPECT_TRUE(std::none_of(manager->initializingMBs.begin(), manager->initializingMBs.end(),
                             [](const engine::Ref<engine::Component>& c) { return static_cast<bool>(c); }));
}

TEST_F(StoryAnimatorTest, InTheMapSceneANotTouchingTapIsAllowedDespiteASelectedButton) {
    // The scene is registered with an empty builder, so loading it needs no content; only its name
    // matters to the tap check.
    engine::SceneManager::Register("GlobalMenu", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("GlobalMenu");
    RunFrames(1);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "GlobalMenu");
    // In the refusal cases above an open panel alone is enough to refuse a tap, so the accepted
    // tap below shows that the scene lifts that rule.
    Manager(true); // the panel does not count in this scene
    auto* button = engine::GameObject::Create("Close")->AddComponent<engine::Button>();
    engine::EventSystem::current().SetSelectedGameObject(button->gameObject());
    auto* owl = Animator<StoryAnimatorController>("Owl", kSequenced);
    RunFrames(1);
    owl->TapAnimation();
    EXPECT_EQ(Playing(owl), "a") << "no finger touches: nothing can lie in front";
    // The selection belongs to the current event system and not to this test, so it is cleared
    // before later tests run.
    engine::EventSystem::current().Reset();
}

} // namespace
