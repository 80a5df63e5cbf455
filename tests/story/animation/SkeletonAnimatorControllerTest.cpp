/*
 * Drives skeleton animators through small skeleton documents and design texts, and checks when an
 * entry ends and what follows it. A test usually creates the animator, runs one frame so that it
 * starts, taps it, and then advances time while reading the clip on the skeleton or the entry
 * being tracked. Those two can differ, since a looping entry leaves nothing tracked while its clip
 * plays on. The last test covers a simpler controller that toggles several skeletons together.
 */
#include "AnimatorFixture.h"

#include "engine/skeleton/SkeletonGraphic.h"
#include "story/animation/SimpleSkeletonAnimatorController.h"

using namespace marivel;
using animator_testing::AnimatorFixture;

namespace {

// The base set-up runs first, then a GlobalCoroutine is added, so one exists before a test creates
// its first animator.
class SkeletonAnimatorTest : public AnimatorFixture {
protected:
    void SetUp() override {
        AnimatorFixture::SetUp();
        engine::GameObject::Create("Host")->AddComponent<GlobalCoroutine>();
    }
    // Runs until the skeleton plays the clip `name` (at most `limit` seconds); the time it took.
    double Until(SkeletonAnimatorController* a, const std::string& name, double limit) {
        double t = 0;
        // The clip is compared before a frame is run, so the result is 0 if it already plays. A
        // result at or beyond the limit means it did not come in time. The step of 1/64 is exact
        // in binary, so the sum gathers no rounding error.
        while (t < limit && Clip(a) != name) {
            RunFrames(1, 1.0 / 64.0);
            t += 1.0 / 64.0;
        }
        return t;
    }
};

TEST_F(SkeletonAnimatorTest, AFrameRangeEndsTheEntryEarlyAtAWholeFrame) {
    // The end frame is drawn at random, so several seeds try different frames of the range.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        engine::Random::SetSeed(seed);
        auto* hen =
            Skeletal("Hen", R"({"animation_list": [{"name": "idle", "anim_name": "idle", "loop": true},
            {"name": "tap", "anim_name": "long", "next_anim": "idle", "transition_frame_min_max": [10, 20]}]})");
        RunFrames(1);
        hen->TapAnimation();
        const double ended = Until(hen, "idle", 3);
        // Keyframes count 32 to the second: frame 10 is 0.3125 s, and frame 19 is 0.59375 s. The
        // upper bound of 20 is thus not itself drawn. The extra 1/64 s allows for the step in
        // which the change is noticed.
        EXPECT_GE(ended, 0.3125 - 1e-9) << "seed " << seed;
        EXPECT_LE(ended, 0.59375 + 1.0 / 64.0) << "seed " << seed;
        EXPECT_EQ(Clip(hen), "idle") << "the successor's clip replaced the long one";
        // Removed at once so that the next round begins with a single animator named Hen.
        engine::DestroyImmediate(hen->gameObject());
    }
}

// A range from 10 to 10 holds no frame to draw, because the upper bound is excluded. The entry
// therefore runs for the clip's full second and does not stop at 10/32, or 0.3125 s.
TEST_F(SkeletonAnimatorTest, EqualFrameBoundsEndOnlyAtCompletion) {
    auto* hen = Skeletal("Hen", R"({"animation_list": [{"name": "idle", "anim_name": "idle", "loop": true},
        {"name": "tap", "anim_name": "tap", "next_anim": "idle", "transition_frame_min_max": [10, 10]}]})");
    RunFrames(1);
    hen->TapAnimation();
    EXPECT_NEAR(Until(hen, "idle", 3), 1.0, 1.0 / 32.0);
}

TEST_F(SkeletonAnimatorTest, ALoopingEntryIsIdleAtOnceWithNoSuccessorAndAnEmptyClipHandsOver) {
    auto* hen = Skeletal("Hen", R"({"animation_list": [
        {"name": "idle", "anim_name": "idle", "loop": true, "next_anim": "tap"},
        {"name": "tap", "anim_name": "", "next_anim": "cluck"},
        {"name": "cluck", "anim_name": "short"}]})");
    RunFrames(1);
    EXPECT_FALSE(hen->IsMidTransition());
    EXPECT_EQ(Playing(hen), "-") << "a looping entry tracks nothing";
    EXPECT_EQ(Clip(hen), "idle");
    // No frame runs between this call and the checks, so the whole chain happens inside it: "tap"
    // has a blank clip and ends, then its successor "cluck" starts the clip "short". The
    // "next_anim" on the looping entry is not followed at any point before this.
    hen->TapSpecificAnimation(std::string("tap"));
    EXPECT_EQ(Playing(hen), "cluck") << "an empty clip hands over at once";
    EXPECT_EQ(Clip(hen), "short");
}

TEST_F(SkeletonAnimatorTest, AClipTheSkeletonLacksEndsTheEntryAtOnce) {
    auto* hen = Skeletal("Hen", R"({"animation_list": [{"name": "idle", "anim_name": "idle", "loop": true},
        {"name": "tap", "anim_name": "fly", "next_anim": "idle"}]})");
    hen->doDebugs = true;
    RunFrames(1);
    testing_support::LogCapture log;
    // Again no frame follows the tap. The unknown clip is reported, the entry ends and the
    // successor's clip is in place by the time the call returns; waiting for a completion would
    // leave the animator busy.
    hen->TapAnimation();
    EXPECT_EQ(log.Count("Hen has no clip to play fly"), 1);
    EXPECT_FALSE(hen->IsMidTransition());
    EXPECT_EQ(Clip(hen), "idle");
}

TEST_F(SkeletonAnimatorTest, AMalformedSkeletonPlaysNothingAndItsEntriesHandOver) {
    // The capture begins before the animator is made, because the skeleton document is parsed, and
    // its error logged, during creation. The bone's name is a number where a string belongs.
    testing_support::LogCapture log;
    auto* hen = Skeletal("Hen", R"({"animation_list": [{"name": "idle", "anim_name": "idle", "loop": true},
        {"name": "tap", "anim_name": "tap", "next_anim": "idle"}]})",
                         R"({"format": "marivel-skeleton", "version": 1, "bones": [{"name": 4}]})");
    EXPECT_TRUE(log.Contains("$.bones[0].name"));
    RunFrames(1);
    hen->TapAnimation();
    EXPECT_FALSE(hen->IsMidTransition()) << "no clip can complete, so the entry ends now";
    // A looping entry with a working clip leaves "-" here. This one has no clip to loop, so it
    // stays behind as the last entry tracked.
    EXPECT_EQ(Playing(hen), "idle") << "its successor followed (and ended at once too)";
}

// The range from 40 to 41 holds only frame 40, which is 1.25 s in and later than the end of the
// short clip. The completion and the timed end both run, and as "tap" has no successor, each of
// them logs the line.
TEST_F(SkeletonAnimatorTest, AnEarlyEndAfterTheCompletedClipEndsTheEntryTwice) {
    auto* hen = Skeletal("Hen", R"({"animation_list": [{"name": "idle", "anim_name": "idle", "loop": true},
        {"name": "tap", "anim_name": "short", "transition_frame_min_max": [40, 41]}]})");
    RunFrames(1);
    testing_support::LogCapture log;
    hen->TapAnimation();
    Run(2);
    EXPECT_EQ(log.Count("No next_anim is available for animation with name tap, but it doesn't loop. No "
                        "animation will play."),
              2);
}

// The start entry is called "rest" but plays the clip "idle", so the check on the clip shows that
// the entry is looked up and its clip name used. After 0.52 s the short clip is over and the hen
// has been moved off to the left; 1.1 s later it is back at its old x of 100.
TEST_F(SkeletonAnimatorTest, RespawnComesBackAndLoopsTheStartEntrysClip) {
    engine::GameObject* page = engine::GameObject::Create("Page");
    auto* hen = Skeletal("Hen", R"({"start_anim": "rest", "animation_list": [
        {"name": "rest", "anim_name": "idle", "loop": true},
        {"name": "tap", "anim_name": "short"}]})");
    hen->gameObject()->SetParent(page);
    hen->gameObject()->AddComponent<engine::SkeletonGraphic>();
    hen->gameObject()->transform().setPosition({100, 50, 0});
    hen->respawnAfter = "tap";
    hen->_respawnFrom = {-1, 0};
    RunFrames(1);
    hen->TapAnimation();
    Run(0.52);
    EXPECT_LT(hen->gameObject()->transform().position().x, 0.0f) << "put off the left side";
    EXPECT_EQ(Clip(hen), "idle") << "the start entry's clip, looping";
    EXPECT_TRUE(hen->_skeletonAnimation->GetCurrent(0)->loop());
    Run(1.1);
    EXPECT_NEAR(hen->gameObject()->transform().position().x, 100.0f, 1e-3);
}

// The respawn hangs on the end of the named entry, and a looping entry has no end. The 2.1 s wait
// is longer than the 1.62 s that the whole trip took in the test above.
TEST_F(SkeletonAnimatorTest, RespawnAfterALoopingEntryNeverRespawns) {
    auto* hen =
        Skeletal("Hen", R"({"animation_list": [{"name": "idle", "anim_name": "idle", "loop": true}]})");
    hen->gameObject()->AddComponent<engine::SkeletonGraphic>();
    hen->gameObject()->transform().setPosition({100, 50, 0});
    hen->respawnAfter = "idle";
    hen->_respawnFrom = {-1, 0};
    RunFrames(1);
    Run(2.1);
    EXPECT_FLOAT_EQ(hen->gameObject()->transform().position().x, 100.0f);
}

// The manager's list of initialising components must become empty even without a skeleton, or the
// page would go on waiting. The warning comes in the first frame, after the capture has begun.
TEST_F(SkeletonAnimatorTest, AMissingSkeletonReportsReadyAndWarns) {
    StoryManager* manager = Manager(false);
    auto* hen = Animator<SkeletonAnimatorController>("Hen", R"({"animation_list": []})");
    testing_support::LogCapture log;
    RunFrames(1);
    EXPECT_TRUE(hen->IsInitialized());
    EXPECT_TRUE(manager->initializingMBs.empty());
    EXPECT_TRUE(log.Contains("Hen has no skeleton"));
}

// The two documents differ only in the length of "tap", 1 s against 3 s, which lets the test tell
// a shared count of completions from a wait for the slowest.
const char* kShortTap = R"({"format": "marivel-skeleton", "version": 1, "bones": [{"name": "root"}],
    "animations": [{"name": "idle", "duration": 1}, {"name": "tap", "duration": 1}]})";
const char* kLongTap = R"({"format": "marivel-skeleton", "version": 1, "bones": [{"name": "root"}],
    "animations": [{"name": "idle", "duration": 1}, {"name": "tap", "duration": 3}]})";

TEST_F(SkeletonAnimatorTest, SimpleToggleCountsCompletionsOverAllSkeletons) {
    auto* host = engine::GameObject::Create("Flock");
    // The host stays inactive while its list is filled, so the controller starts with both
    // skeletons already in place.
    host->SetActive(false);
    auto* toggle = host->AddComponent<SimpleSkeletonAnimatorController>();
    for (const char* doc : {kShortTap, kLongTap}) {
        // This compares pointers, not text. It works because the loop runs over these same two
        // constants.
        auto* bird = engine::GameObject::Create(doc == kShortTap ? "Quick" : "Slow")
                         ->AddComponent<engine::SkeletonAnimation>();
        bird->SetSkeletonData(engine::SkeletonDataCache::FromText(bird->gameObject()->name(), doc));
        toggle->animations.emplace_back(bird);
    }
    host->SetActive(true);
    EXPECT_EQ(toggle->animations[0]->GetCurrent(0)->animationName(), "idle");
    // The quick bird completes its tap clip at 1 s and again at 2 s. At 1.5 s the count is one of
    // the two needed, so the second tap does nothing. By 2.05 s it has reached two, and both birds
    // return to "idle" although the slow one is only 2 s into its 3 s clip.
    toggle->TapAnimation();
    EXPECT_TRUE(toggle->_isMidTransition);
    Run(1.5);
    toggle->TapAnimation(); // ignored
    EXPECT_EQ(toggle->animations[1]->GetCurrent(0)->animationName(), "tap");
    Run(0.55);
    EXPECT_FALSE(toggle->_isMidTransition) << "the quick bird's second pass already returned both";
    EXPECT_EQ(toggle->animations[1]->GetCurrent(0)->animationName(), "idle");
}

} // namespace
