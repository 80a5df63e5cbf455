/*
 * Plays the clips of a small test figure and checks the poses, times and events that result, then
 * feeds broken documents to the loader. The fixture puts a skeleton component on a new object; a
 * test starts a clip on track 0, runs time forward in short frames, and reads the pose or the
 * returned entry. Handlers are subscribed before time runs, because entries raise their events
 * while it advances. The document tests need no running engine: they load text directly and look
 * for the expected message in the captured log.
 */
#include "SkeletonTestData.h"

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::SkeletonAnimation;
using engine::TrackEntry;

namespace {

class SkeletonAnimationTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* object = engine::GameObject::Create("Figure");
        skeleton = object->AddComponent<SkeletonAnimation>();
        skeleton->SetSkeletonData(skeleton_testing::Figure());
    }
    // Index 2 is the arm in the figure's bone order, so reordering the bones in the test data
    // breaks the rotation checks.
    float ArmRotation() const { return skeleton->pose()->bones()[2].rotation; }
    // Steps of 0.05 s, so pass boundaries fall on frames.
    void Run(double seconds) { RunSeconds(seconds, 0.05); }

    // Borrowed from the object it was added to; the fixture never deletes it.
    SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonAnimationTest, ClipNamesInDocumentOrderAndUnknownNamesGiveNoEntry) {
    EXPECT_EQ(skeleton->skeletonData()->AnimationNames(),
              (std::vector<std::string>{"idle", "wave", "steps", "ease"}));
    auto idle = skeleton->SetAnimation(0, "idle", true);
    ASSERT_TRUE(idle);
    EXPECT_EQ(skeleton->SetAnimation(0, "missing", false), nullptr);
    EXPECT_EQ(skeleton->GetCurrent(0), idle) << "an unknown name changes nothing";
}

// The two runs add up to 3.1 s of a one-second loop: passes end at 1, 2 and 3 s, and the event
// falls at 0.5, 1.5 and 2.5 s. Stopping at 3.1 keeps the counts clear of rounding at the 3 s
// boundary.
TEST_F(SkeletonAnimationTest, LoopingEntryCompletesAtEveryPass) {
    auto idle = skeleton->SetAnimation(0, "idle", true);
    int completions = 0;
    std::vector<std::string> events;
    idle->Complete.Subscribe([&](TrackEntry&) { ++completions; });
    idle->EventRaised.Subscribe(
        [&](TrackEntry&, const engine::SkeletonEventKey& e) { events.push_back(e.name); });
    Run(0.5);
    EXPECT_FALSE(idle->IsComplete());
    EXPECT_NEAR(ArmRotation(), 45.0f, 1e-3);
    Run(2.6);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(events.size(), 3u) << "the event at 0.5 s fires once per pass";
    EXPECT_TRUE(idle->IsComplete());
}

TEST_F(SkeletonAnimationTest, NonLoopingEntryCompletesOnceWithItsEvents) {
    auto wave = skeleton->SetAnimation(0, "wave", false);
    int completions = 0;
    // Keeps a copy of the latest event, so its fields can be checked after the run.
    engine::SkeletonEventKey seen;
    wave->Complete.Subscribe([&](TrackEntry&) { ++completions; });
    wave->EventRaised.Subscribe([&](TrackEntry&, const engine::SkeletonEventKey& e) { seen = e; });
    Run(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(seen.name, "hand");
    EXPECT_EQ(seen.number, 2.0f);
    EXPECT_EQ(seen.text, "hi");
    EXPECT_NEAR(skeleton->pose()->slots()[1].color.a, 0.0f, 1e-4) << "holds its last pose";
}

TEST_F(SkeletonAnimationTest, ReplacedEntryRaisesNothingMoreAndHandlersMayRemoveThemselves) {
    auto first = skeleton->SetAnimation(0, "wave", true);
    int firstCompletions = 0;
    // Declared before the subscription because the handler captures it by reference; it holds the
    // real id by the time the handler first runs.
    engine::Event<TrackEntry&>::Id id = 0;
    id = first->Complete.Subscribe([&](TrackEntry& e) {
        ++firstCompletions;
        e.Complete.Unsubscribe(id);
        skeleton->SetAnimation(0, "idle", true);
    });
    int laterHandler = 0;
    // This handler never unsubscribes, so its count would rise if the replaced entry went on
    // completing. The count of 1 also shows that replacing the entry inside the first handler does
    // not cut off the second.
    first->Complete.Subscribe([&](TrackEntry&) { ++laterHandler; });
    Run(3);
    EXPECT_EQ(firstCompletions, 1);
    EXPECT_EQ(laterHandler, 1) << "the dispatch under way finishes";
    EXPECT_TRUE(first->IsReplaced());
    EXPECT_EQ(skeleton->GetCurrent(0)->animationName(), "idle");
}

TEST_F(SkeletonAnimationTest, MixBlendsOverThePairsDuration) {
    skeleton->SetAnimation(0, "idle", true);
    Run(0.5); // arm at 45 degrees
    auto wave = skeleton->SetAnimation(0, "wave", false);
    EXPECT_NEAR(wave->mixDuration, 0.2f, 1e-6);
    EXPECT_NEAR(ArmRotation(), 45.0f, 1e-3) << "no weight yet on the new entry";
    Run(0.1); // idle arm at 54, wave arm at 45, half mixed
    EXPECT_NEAR(ArmRotation(), 49.5f, 1e-2);
    // That makes 0.3 s since the change, past the 0.2 s mix, so the arm follows the new clip
    // alone.
    Run(0.2);
    EXPECT_NEAR(ArmRotation(), 45.0f, 1e-3);
    // Mix times depend on direction: idle to wave has 0.2 s, while wave to idle has no entry of
    // its own.
    auto back = skeleton->SetAnimation(0, "idle", true);
    EXPECT_EQ(back->mixDuration, 0.0f) << "pairs not listed use the default mix of 0";
}

TEST_F(SkeletonAnimationTest, SteppedAndBezierKeys) {
    skeleton->SetAnimation(0, "steps", false);
    Run(0.4);
    // Stepped keys hold their value until the next key, so exact comparison works here, unlike the
    // blended angles elsewhere.
    EXPECT_EQ(ArmRotation(), 0.0f);
    EXPECT_EQ(skeleton->pose()->slots()[1].attachment, 1);
    Run(0.2);
    EXPECT_EQ(skeleton->pose()->slots()[1].attachment, -1) << "the attachment key hid the arm";
    Run(0.5);
    EXPECT_EQ(ArmRotation(), 60.0f);

    skeleton->SetAnimation(0, "ease", false);
    Run(0.25);
    const float early = ArmRotation();
    EXPECT_GT(early, 0.0f);
    // A straight line reaching 50 degrees at 0.5 s would stand at 25 here.
    EXPECT_LT(early, 25.0f) << "the curve starts slower than a line";
    Run(0.25);
    EXPECT_NEAR(ArmRotation(), 50.0f, 0.5f) << "a symmetric curve passes the middle at half time";
}

// The component's 2 times the entry's 0.5 gives 1, so half a second of running moves the track by
// 0.5 s.
TEST_F(SkeletonAnimationTest, TimeScalesMultiply) {
    skeleton->timeScale = 2;
    auto idle = skeleton->SetAnimation(0, "idle", true);
    idle->timeScale = 0.5f;
    Run(0.5);
    EXPECT_NEAR(idle->trackTime, 0.5f, 1e-4);
    engine::Time::setTimeScale(0);
    Run(0.5);
    EXPECT_NEAR(idle->trackTime, 0.5f, 1e-4) << "runs on scaled engine time";
    // The engine's scale is set through a static call, not on this skeleton, so it is put back to
    // keep later tests running at normal speed.
    engine::Time::setTimeScale(1);
}

// A faulty document and the text its log message must contain, usually the path to the bad member.
struct BadDocument {
    const char* text;
    const char* where;
};

class SkeletonDocumentErrors : public ::testing::TestWithParam<BadDocument> {};

// A broken document still yields a data object, but one without animations, so callers get no
// half-read clips.
TEST_P(SkeletonDocumentErrors, NameThePlaceAndGiveNoClips) {
    // Must exist before the load, since the message is logged during it.
    testing_support::LogCapture log;
    auto data = engine::SkeletonDataCache::FromText("broken", GetParam().text);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->animations.empty());
    EXPECT_TRUE(log.Contains(GetParam().where));
    // The cases share the name "broken", so the cache is emptied after each one.
    engine::SkeletonDataCache::Clear();
}

// Paths count array items from 0 and name bones and slots by key: times 0.5 then 0.25 are reported
// at scale[1], the second key. The unknown bone "b" is refused even though its key list is empty.
// The last document is cut off in the middle of its bones array, so parsing itself fails and the
// message gives no path.
INSTANTIATE_TEST_SUITE_P(
    Documents, SkeletonDocumentErrors,
    ::testing::Values(
        BadDocument{
            R"({"format": "marivel-skeleton", "version": 1, "bones": [{"name": "a", "parent": "b"}]})",
            "$.bones[0].parent"},
        BadDocument{R"({"format": "marivel-skeleton", "version": 1, "bones": [{"name": "a"}],
                        "animations": [{"name": "x", "bones": {"a": {"rotate": [{"time": "soon"}]}}}]})",
                    "$.animations[0].bones.a.rotate[0].time"},
        BadDocument{R"({"format": "marivel-skeleton", "version": 1, "bones": [{"name": "a"}],
                        "animations": [{"name": "x", "bones": {"a": {"scale": [{"time": 0.5}, {"time": 0.25}]}}}]})",
                    "$.animations[0].bones.a.scale[1]: key times must not decrease"},
        BadDocument{R"({"format": "marivel-skeleton", "version": 1, "bones": [{"name": "a"}],
                        "slots": [{"name": "s", "bone": "a"}],
                        "animations": [{"name": "x", "slots": {"s": {"attachment": [{"time": 0, "curve": "stepped"}]}}}]})",
                    "$.animations[0].slots.s.attachment[0].curve: unknown member"},
        BadDocument{R"({"format": "marivel-skeleton", "version": 1, "bones": [{"name": "a"}],
                        "slots": [{"name": "s", "bone": "a"}],
                        "animations": [{"name": "x", "slots": {"s": {"attachment": [{"time": 0, "name": "hat"}]}}}]})",
                    "$.animations[0].slots.s.attachment[0].name: the attachment \"hat\" is not listed"},
        BadDocument{R"({"format": "marivel-skeleton", "version": 1, "bones": [{"name": "a"}],
                        "animations": [{"name": "x", "bones": {"b": {"rotate": []}}}]})",
                    "no bone is named \"b\""},
        BadDocument{R"({"format": "other", "version": 1})", "marivel-skeleton"},
        BadDocument{R"({"format": "marivel-skeleton", "version": 1, "bones": [)", "could not be read"}));

} // namespace
