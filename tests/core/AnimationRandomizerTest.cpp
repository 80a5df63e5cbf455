/*
 * Checks that a randomizer gives a looping clip a speed and start time inside its ranges, and that
 * two decor components read their curves from a template. Build makes a bird with one clip and
 * returns that clip's state; running a frame then lets the randomizer act, after which the state
 * is examined.
 */
#include "core/decor/AnimationRandomizer.h"
#include "core/decor/StoryPreviewManipulator.h"
#include "core/decor/TweenScale.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/templates/Template.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace marivel;

namespace {

class AnimationRandomizerTest : public testing_support::EngineFixture {
protected:
    engine::AnimationState* Build(bool setSpeed, bool setTime, float minSpeed, float maxSpeed, float minTime,
                                  float maxTime) {
        auto* object = engine::GameObject::Create("Bird");
        auto* animation = object->AddComponent<engine::Animation>();
        engine::AnimationClip flap;
        flap.name = "flap";
        flap.wrapMode = engine::ClipWrapMode::Loop;
        flap.length = 2;
        animation->AddClip(flap);
        auto* randomizer = object->AddComponent<AnimationRandomizer>();
        // The fields are filled in after AddComponent, so this works only because the values are
        // used no earlier than the next frame.
        randomizer->myAnimation = animation;
        randomizer->animationClip = "flap";
        randomizer->setSpeed = setSpeed;
        randomizer->setTime = setTime;
        randomizer->minSpeed = minSpeed;
        randomizer->maxSpeed = maxSpeed;
        randomizer->minNormalizedTime = minTime;
        randomizer->maxNormalizedTime = maxTime;
        // Automatic play is off, so the clip is not started by itself and the state shows what the
        // randomizer set.
        animation->playAutomatically = false;
        return animation->GetState("flap");
    }
};

TEST_F(AnimationRandomizerTest, DrawsSpeedAndTimeWithinTheRanges) {
    // A fixed seed makes the draw repeatable from run to run.
    engine::Random::SetSeed(7);
    engine::AnimationState* state = Build(true, true, 0.5f, 1.5f, 0.2f, 0.4f);
    RunFrames(1);
    EXPECT_GE(state->speed, 0.5f);
    EXPECT_LE(state->speed, 1.5f);
    EXPECT_GE(state->normalizedTime(), 0.2f);
    EXPECT_LE(state->normalizedTime(), 0.4f);
}

TEST_F(AnimationRandomizerTest, LeavesTheSpeedAloneWhenNotAsked) {
    // Equal time bounds leave 0.5 as the only possible draw. The speed range of 3 to 4 excludes
    // the default 1, so an unwanted speed change would show.
    engine::AnimationState* state = Build(false, true, 3, 4, 0.5f, 0.5f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(state->speed, 1.0f);
    EXPECT_FLOAT_EQ(state->normalizedTime(), 0.5f);
}

TEST_F(AnimationRandomizerTest, BoundsTheWrongWayRoundStillDrawBetweenThem) {
    // Twenty seeds give varied draws, so a result outside 1 to 2 is unlikely to slip through. Each
    // round builds a new bird and checks only its state.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::SetSeed(seed);
        engine::AnimationState* state = Build(true, false, 2.0f, 1.0f, 0, 0);
        RunFrames(1);
        EXPECT_GE(state->speed, 1.0f);
        EXPECT_LE(state->speed, 2.0f);
    }
}

TEST_F(AnimationRandomizerTest, DecorCurvesAreTemplateFields) {
    auto* root = engine::Template::Instantiate(R"({"root": {"name": "Pulse", "components": [
        {"type": "TweenScale", "fields": {"animCurve": {"keys": [[0, 1], [1, 2]]}}},
        {"type": "StoryPreviewManipulator", "fields": {"alphaCurve": {"keys": [[0, 0.5], [1, 0.5]]}}}]}})",
                                               "Pulse");
    ASSERT_NE(root, nullptr);
    // Keys are pairs of time and value, so halfway between 1 and 2 the curve gives 1.5.
    EXPECT_FLOAT_EQ(root->GetComponent<TweenScale>()->animCurve.Evaluate(0.5f), 1.5f);
    EXPECT_FLOAT_EQ(root->GetComponent<StoryPreviewManipulator>()->alphaCurve.Evaluate(0.2f), 0.5f);
}

} // namespace
