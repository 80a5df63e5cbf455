/*
 * Tests clip playback on a live object and the JSON form of clips and curves. Most tests add a
 * small clip, play it, advance simulated time in steps of 0.05 seconds, and then read the object's
 * pose, the playing state and the events raised on the way. The standard clip moves x in a
 * straight line, so the expected position is simply ten times the clip's local time. The last
 * playback test builds the object from a template, where a clip event calls a component's
 * operation by name.
 */
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/AnimationCurveJson.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Animation;
using engine::AnimationClip;
using engine::ClipWrapMode;

namespace {

// A parse error is reported here, and an empty clip is returned so that the caller can go on
// without reading a missing value.
AnimationClip ReadClip(const std::string& text) {
    auto read = engine::json::FromString<AnimationClip>(text);
    EXPECT_TRUE(read.Ok()) << read.error;
    return read.value.value_or(AnimationClip{});
}

// A clip moving x from 0 to 10 over one second, with an event at 0.5 s.
AnimationClip Slide(const std::string& name, ClipWrapMode mode) {
    AnimationClip clip = ReadClip(R"({"name": "slide", "length": 1,
        "curves": [{"path": "", "property": "position.x", "curve": {"keys": [[0, 0], [1, 10]]}}],
        "events": [{"time": 0.5, "name": "half"}]})");
    // Replaces the name in the JSON, so that one text can serve for several clips on the same
    // component.
    clip.name = name;
    clip.wrapMode = mode;
    return clip;
}

class AnimationTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = engine::GameObject::Create("Mover");
        anim = object->AddComponent<Animation>();
        // Keeps playback in the hands of the tests, which start it with Play.
        anim->playAutomatically = false;
        anim->clipEvent.Subscribe([this](const std::string& clip, const std::string& name) {
            // Each event is stored as clip and name, such as slide:half.
            events.push_back(clip + ":" + name);
        });
    }
    float X() const { return object->transform().localPosition().x; }

    engine::GameObject* object = nullptr;
    Animation* anim = nullptr;
    std::vector<std::string> events;
};

// One row gives the wrap mode and the time to run, followed by the expected x, playing state and
// number of half events.
struct WrapCase {
    ClipWrapMode mode;
    double seconds;
    float x;
    bool playing;
    int halfEvents;
};

class AnimationWrap : public AnimationTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(AnimationWrap, PoseAndPlayingAfterTime) {
    const WrapCase& c = GetParam();
    anim->AddClip(Slide("slide", c.mode));
    ASSERT_TRUE(anim->Play("slide"));
    RunSeconds(c.seconds, 0.05);
    EXPECT_NEAR(X(), c.x, 1e-3);
    EXPECT_EQ(anim->IsPlaying(), c.playing);
    EXPECT_EQ(static_cast<int>(events.size()), c.halfEvents);
}

// Loop at 2.25 s is a quarter into its third pass, so x is 2.5, and the event has fired at 0.5 and
// 1.5. PingPong at 1.6 s is on the way back at local time 0.4, so x is 4, and it crosses the event
// once in each direction. Once and Hold both rest at 10, but Hold still counts as playing.
INSTANTIATE_TEST_SUITE_P(Modes, AnimationWrap,
                         ::testing::Values(WrapCase{ClipWrapMode::Once, 0.25, 2.5f, true, 0},
                                           WrapCase{ClipWrapMode::Once, 2.0, 10.0f, false, 1},
                                           WrapCase{ClipWrapMode::Loop, 2.25, 2.5f, true, 2},
                                           WrapCase{ClipWrapMode::PingPong, 1.6, 4.0f, true, 2},
                                           WrapCase{ClipWrapMode::Hold, 3.0, 10.0f, true, 1}));

TEST_F(AnimationTest, PlayStopsTheOthersAndRefusesAnUnknownName) {
    anim->AddClip(Slide("a", ClipWrapMode::Loop));
    anim->AddClip(Slide("b", ClipWrapMode::Loop));
    ASSERT_TRUE(anim->Play("a"));
    RunSeconds(0.2, 0.05);
    ASSERT_TRUE(anim->Play("b"));
    EXPECT_FALSE(anim->IsPlaying("a"));
    EXPECT_TRUE(anim->IsPlaying("b"));
    // Clip a had moved x to about 2 by now. The zero is read without running a frame, so Play
    // itself must apply the first pose.
    EXPECT_FLOAT_EQ(X(), 0.0f) << "a new play rewinds and poses at once";
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(anim->IsPlaying("b")) << "an unknown name changes nothing";
    EXPECT_EQ(anim->ClipNames(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(AnimationTest, SpeedAndNormalisedTime) {
    anim->AddClip(Slide("slide", ClipWrapMode::Loop));
    anim->Play("slide");
    engine::AnimationState* state = anim->GetState("slide");
    ASSERT_NE(state, nullptr);
    state->speed = 2;
    // Starting at a quarter, 0.25 s at double speed adds half of the one-second clip: 0.25 + 0.5 =
    // 0.75, hence x = 7.5.
    state->setNormalizedTime(0.25f);
    RunSeconds(0.25, 0.05);
    EXPECT_NEAR(state->normalizedTime(), 0.75f, 1e-4);
    EXPECT_NEAR(X(), 7.5f, 1e-3);
    EXPECT_EQ(anim->GetState("nothing"), nullptr);
}

TEST_F(AnimationTest, StepColourSpriteAndActiveKeys) {
    auto* child = engine::GameObject::Create("Lamp", object);
    // A path names a child, and an empty path means the animated object itself. The stepped key
    // holds its value of 1 until the next key instead of sliding towards 0.
    anim->AddClip(ReadClip(R"({"name": "blink", "wrapMode": "Once",
        "curves": [
          {"path": "Lamp", "property": "active", "curve": {"keys": [{"time": 0, "value": 1, "step": true}, {"time": 0.5, "value": 0}]}},
          {"path": "", "property": "scale.y", "curve": {"keys": [[0, 1, 0, 0], [1, 3, 0, 0]]}}]})"));
    anim->Play("blink");
    RunSeconds(0.25, 0.05);
    EXPECT_TRUE(child->activeSelf());
    // A quarter of the way, the smooth curve has covered 3 * 0.0625 - 2 * 0.015625 = 0.15625 of
    // the rise from 1 to 3, which gives 1.3125. A straight line would give 1.5.
    EXPECT_NEAR(object->transform().localScale().y, 1.3125f, 1e-3) << "flat tangents ease in and out";
    RunSeconds(0.5, 0.05);
    EXPECT_FALSE(child->activeSelf()) << "the stepped key switched it off at 0.5 s";
}

TEST_F(AnimationTest, EventHandlerMayPlayAnotherClip) {
    anim->AddClip(Slide("a", ClipWrapMode::Once));
    anim->AddClip(Slide("b", ClipWrapMode::Loop));
    // Starts the second clip while the first one's event is still being delivered, so playback
    // must tolerate a change of clip inside a handler. The name check matters because b raises the
    // same event itself.
    anim->clipEvent.Subscribe([this](const std::string& clip, const std::string&) {
        if (clip == "a") {
            anim->Play("b");
        }
    });
    anim->Play("a");
    RunSeconds(0.6, 0.05);
    EXPECT_TRUE(anim->IsPlaying("b"));
    EXPECT_FALSE(anim->IsPlaying("a"));
}

TEST(AnimationCurveJson, ReadsBareKeysAsLinesAndWritesBack) {
    // The first two keys are given out of order and the third uses the long form. Sorted, they run
    // 0, 4, 0 at times 0, 1 and 2.
    auto read = engine::json::FromString<engine::AnimationCurve>(
        R"({"keys": [[1, 4], [0, 0], {"time": 2, "value": 0}], "postWrapMode": "PingPong"})");
    ASSERT_TRUE(read.Ok()) << read.error;
    const engine::AnimationCurve& curve = *read.value;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.0f) << "keys are sorted and joined by straight lines";
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 2.0f);
    EXPECT_EQ(curve.PostWrapMode(), engine::WrapMode::PingPong);
    auto again = engine::json::FromString<engine::AnimationCurve>(engine::json::ToString(curve));
    ASSERT_TRUE(again.Ok()) << again.error;
    // Time 2.5 lies past the last key, so the comparison also needs the wrap mode to survive
    // writing: folded back to 1.5 it gives 2, where a clamped curve would give 0.
    EXPECT_FLOAT_EQ(again.value->Evaluate(2.5f), curve.Evaluate(2.5f));
}

TEST(AnimationCurveJson, ErrorsNameThePlace) {
    // The key holds a time but no value, and the message must give the full path to it within the
    // clip.
    auto read = engine::json::FromString<AnimationClip>(
        R"({"name": "x", "curves": [{"property": "position.x", "curve": {"keys": [[0]]}}]})");
    EXPECT_FALSE(read.Ok());
    EXPECT_NE(read.error.find("$.curves[0].curve.keys[0]"), std::string::npos) << read.error;
}

TEST_F(AnimationTest, TemplateClipsCallTheirBoundOperations) {
    struct Counter : engine::Component {
        int hits = 0;
        void Hit() { ++hits; }
    };
    // The type registry outlives the test, so the flag keeps a repeated run in the same process
    // from registering the type twice.
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::TypeRegistry::Register<Counter>("AnimTestCounter").Operation("Hit", &Counter::Hit);
    }
    // The test never calls Play: the template's clip starts by itself. Its event sits exactly at
    // the clip's end of 0.5 s and must still fire, once, before playback stops.
    auto* root = engine::Template::Instantiate(R"({"root": {"name": "Door", "components": [
        {"type": "AnimTestCounter"},
        {"type": "Animation", "fields": {"clip": "open", "clips": [
          {"name": "open", "wrapMode": "Once", "length": 0.5,
           "curves": [{"path": "", "property": "rotation.z", "curve": {"keys": [[0, 0], [0.5, 90]]}}],
           "events": [{"time": 0.5, "name": "opened", "calls": [{"operation": "Hit"}]}]}]}}]}})",
                                               "Door");
    ASSERT_NE(root, nullptr);
    RunSeconds(1.0, 0.05);
    EXPECT_EQ(root->GetComponent<Counter>()->hits, 1);
    EXPECT_NEAR(root->transform().localEulerAngles().z, 90.0f, 1e-3);
    EXPECT_FALSE(root->GetComponent<Animation>()->IsPlaying());
}

} // namespace
