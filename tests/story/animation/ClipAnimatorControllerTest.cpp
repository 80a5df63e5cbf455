/*
 * Checks how an animator plays design entries on an Animation component: when it refuses a tap,
 * when a delayed clip starts, and how the end of a clip leads to the next entry. Door assembles
 * the animator, one frame lets it start, and the tests then tap or play by name and let time pass.
 * Refused taps are recognised by their log message. The last test calls static record builders and
 * needs no engine.
 */
#include "AnimatorFixture.h"

#include "engine/anim/Animation.h"

using namespace marivel;
using animator_testing::AnimatorFixture;

namespace {

class ClipAnimatorTest : public AnimatorFixture {
protected:
    ClipAnimatorController* Door(const std::string& record) {
        auto* door = Animator<ClipAnimatorController>("Door", record);
        auto* animation = door->gameObject()->AddComponent<engine::Animation>();
        // Off, so that any clip found playing was started by the animator.
        animation->playAutomatically = false;
        // The clips have lengths but no curves, as the tests look at timing alone. "swing" and
        // "creak" stop by themselves after 1 s and 0.25 s; "sway" loops and does not.
        for (auto [name, length, mode] : {std::tuple{"swing", 1.0f, engine::ClipWrapMode::Once},
                                          std::tuple{"creak", 0.25f, engine::ClipWrapMode::Once},
                                          std::tuple{"sway", 1.0f, engine::ClipWrapMode::Loop}}) {
            engine::AnimationClip clip;
            clip.name = name;
            clip.length = length;
            clip.wrapMode = mode;
            animation->AddClip(clip);
        }
        door->_animationComponent = animation;
        return door;
    }
    engine::Animation* Anim(ClipAnimatorController* door) { return door->_animationComponent.Get(); }
};

TEST_F(ClipAnimatorTest, ANonLoopingEntryHoldsTapsUntilTheClipStops) {
    auto* door = Door(R"({"animation_list": [{"name": "idle", "anim_name": "sway", "loop": true},
        {"name": "tap", "anim_name": "swing", "next_anim": "idle"}]})");
    RunFrames(1);
    EXPECT_TRUE(Anim(door)->IsPlaying("sway"));
    door->TapAnimation();
    // The 1 s swing is still running at 0.9 s, so the next tap has to be refused.
    Run(0.9);
    testing_support::LogCapture log;
    door->TapAnimation();
    EXPECT_EQ(log.Count("Door cannot tap because it is midTransition"), 1);
    // Brings the time since the tap to about 1.05 s, a few frames past the end of the swing.
    Run(0.15);
    EXPECT_TRUE(Anim(door)->IsPlaying("sway")) << "the successor starts in the first frame after the stop";
    EXPECT_FALSE(door->IsMidTransition());
}

TEST_F(ClipAnimatorTest, ALoopingEntryWithATransitionStaysBusy) {
    auto* door = Door(R"({"animation_list": [{"name": "idle", "anim_name": "sway", "loop": true}]})");
    door->_skeletonAnimatorDesignData.animationDesignDataList[0].hasTransition = true;
    RunFrames(1);
    // Raised by hand to imitate a transition under way. Playing a looping entry that has a
    // transition must leave the flag set, so the tap below is refused.
    door->_midTransition = true;
    door->PlayAnimation(std::string("idle"));
    testing_support::LogCapture log;
    door->TapAnimation();
    EXPECT_EQ(log.Count("Door cannot tap because it is midTransition"), 1);
}

TEST_F(ClipAnimatorTest, AFixedDelayStartsTheClipExactlyThen) {
    // Equal minimum and maximum leave the random delay a single value, 0.5 s. The checks at 0.49 s
    // and 0.51 s close in on it in steps of 0.01 s.
    auto* door = Door(R"({"animation_list": [{"name": "idle"},
        {"name": "tap", "anim_name": "swing", "randomDelay": true, "randomMin": 0.5, "randomMax": 0.5}]})");
    RunFrames(1);
    door->TapAnimation();
    RunSeconds(0.49, 0.01);
    // The idle entry names no clip, so nothing at all may be playing until the delay is over.
    EXPECT_FALSE(Anim(door)->IsPlaying());
    RunSeconds(0.02, 0.01);
    EXPECT_TRUE(Anim(door)->IsPlaying("swing"));
}

TEST_F(ClipAnimatorTest, ANewPlayStopsTheOldEndWaiterSoAnEntryEndsOnce) {
    auto* door = Door(R"({"animation_list": [{"name": "idle"},
        {"name": "swing", "anim_name": "swing", "callCustomEventOnAnimationEnd": true, "next_anim": ""},
        {"name": "creak", "anim_name": "creak", "callCustomEventOnAnimationEnd": true, "next_anim": ""}]})");
    RunFrames(1);
    int swingEnds = 0, creakEnds = 0;
    // Taken by reference, since listeners added to a copy would not be on the entries the animator
    // plays. Index 0 is idle, 1 is swing and 2 is creak.
    auto& list = door->_skeletonAnimatorDesignData.animationDesignDataList;
    list[1].customOnAnimationEndEvent.AddListener([&] { ++swingEnds; });
    list[2].customOnAnimationEndEvent.AddListener([&] { ++creakEnds; });
    door->PlayAnimation(std::string("swing"));
    Run(0.5);
    door->PlayAnimation(std::string("creak"));
    // Runs to 2.0 s after the first play. The creak ends at about 0.75 s and the swing would have
    // ended at 1.0 s, so a waiter left over from it would have fired by now.
    Run(1.5);
    EXPECT_EQ(swingEnds, 0) << "the replaced entry's waiter was stopped";
    EXPECT_EQ(creakEnds, 1);
}

TEST_F(ClipAnimatorTest, AClipTheComponentLacksEndsInTheNextFrame) {
    // Door adds no clip called "slam", so there is no playback whose end could be awaited.
    auto* door = Door(R"({"animation_list": [{"name": "idle"},
        {"name": "tap", "anim_name": "slam", "next_anim": "idle"}]})");
    RunFrames(1);
    door->TapAnimation();
    EXPECT_TRUE(door->IsMidTransition());
    // If a missing clip did not count as ended, the animator would stay in mid transition and
    // refuse taps for good.
    RunFrames(2);
    EXPECT_FALSE(door->IsMidTransition());
    EXPECT_EQ(Playing(door), "idle");
}

// A separate suite name, because gtest does not allow TEST and TEST_F to share one.
TEST(ClipAnimatorTooling, GeneratedRecordsStartWithTheFirstEntry) {
    engine::AnimationClip clip;
    clip.name = "sway";
    clip.wrapMode = engine::ClipWrapMode::Loop;
    auto entry = ClipAnimatorController::ConvertAnimationClipToDesignData(clip);
    EXPECT_EQ(entry.clipName, "sway");
    EXPECT_TRUE(entry.loop);
    auto record = ClipAnimatorController::GenerateNewAnimatorDesignData({entry});
    EXPECT_EQ(record.start_anim, "sway");
    EXPECT_TRUE(record.initialized());
    // An empty list has no first entry to take the start name from, and must still give a record.
    EXPECT_EQ(ClipAnimatorController::GenerateNewAnimatorDesignData({}).start_anim, "");
}

} // namespace
