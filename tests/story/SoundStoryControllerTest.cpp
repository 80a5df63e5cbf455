/*
 * Checks how long a sound name stays in PlayingNames() after SoundStoryController::PlayAudioClip,
 * and that a second call with a marked name starts no new voice. The tests generate sine clips in
 * memory, play them through the static controller, step simulated frames and read the name list
 * and the voice count. The controller and the audio system are global state, so the base SetUp has
 * to reset them before a test plays anything.
 */
#include "engine/audio/AudioClip.h"
#include "tests/story/StoryFixture.h"

#include <gtest/gtest.h>

using namespace marivel;

namespace {

class SoundStoryControllerTest : public story_testing::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        host_ = engine::GameObject::Create("Host");
        // Serve() normally adds GlobalCoroutine, but these tests need no catalog and never call
        // it, so the host object supplies one.
        host_->AddComponent<GlobalCoroutine>();
    }
    static std::shared_ptr<engine::AudioClip> Clip(double seconds) {
        auto bytes = audio_test::SineWav(seconds);
        return engine::AudioClip::Decode("clip", std::move(bytes));
    }
    static bool Marked(const std::string& name) {
        const auto& names = SoundStoryController::PlayingNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    engine::GameObject* host_ = nullptr;
};

TEST_F(SoundStoryControllerTest, TheSameNameWithinTheClipPlaysOnceAndAfterItPlaysAgain) {
    auto clip = Clip(1.0);
    SoundStoryController::PlayAudioClip("roar", clip);
    SoundStoryController::PlayAudioClip("roar", clip);
    EXPECT_EQ(engine::AudioSystem::VoiceCount(), 1);
    RunSeconds(0.5);
    SoundStoryController::PlayAudioClip("roar", clip);
    EXPECT_EQ(engine::AudioSystem::VoiceCount(), 1);
    // The clock is now at 0.5 + 0.6 = 1.1 s, just past the 1.0 s clip. The ignored call at 0.5 s
    // did not renew the mark, or it would last until 1.5 s and the next check would fail.
    RunSeconds(0.6);
    EXPECT_FALSE(Marked("roar"));
    SoundStoryController::PlayAudioClip("roar", clip);
    EXPECT_TRUE(Marked("roar"));
    EXPECT_EQ(engine::AudioSystem::VoiceCount(), 1) << "the first one has ended, the second plays";
}

TEST_F(SoundStoryControllerTest, DifferentNamesPlayTogether) {
    auto clip = Clip(1.0);
    SoundStoryController::PlayAudioClip("roar", clip);
    SoundStoryController::PlayAudioClip("chirp", clip);
    EXPECT_EQ(engine::AudioSystem::VoiceCount(), 2);
    EXPECT_TRUE(Marked("roar"));
    EXPECT_TRUE(Marked("chirp"));
}

// The mark is held in scaled time for length × time scale, so it lasts the clip's real length;
// a stopped clock holds it for 1 % of the length in scaled time.
class SoundStoryControllerTimeScale : public SoundStoryControllerTest,
                                      public testing::WithParamInterface<float> {};

TEST_P(SoundStoryControllerTimeScale, HoldsTheMarkForTheScaledLength) {
    const float scale = GetParam();
    engine::Time::setTimeScale(scale);
    SoundStoryController::PlayAudioClip("roar", Clip(2.0));
    // The scale is floored at 0.01, so the 2.0 s clip gives a hold of 1.0 at scale 0.5, 4.0 at
    // scale 2 and 0.02 at scale 0.
    const double hold = 2.0 * std::max(scale, 0.01f);
    if (scale == 0) {
        // Scaled time stands still: the mark waits, and goes 1 % of the length after it moves again.
        RunSeconds(3.0);
        EXPECT_TRUE(Marked("roar"));
        engine::Time::setTimeScale(1);
        // One step short of the hold the name must still be marked. The two steps that follow end
        // one step beyond it, so the check does not depend on the exact frame.
        RunSeconds(hold - kStep);
        EXPECT_TRUE(Marked("roar"));
        RunSeconds(2 * kStep);
        EXPECT_FALSE(Marked("roar"));
        return;
    }
    const double realStart = engine::Time::unscaledTime();
    RunUntil([] { return !Marked("roar"); }, 10.0);
    EXPECT_FALSE(Marked("roar"));
    // Dividing the hold by the scale gives 2.0 s of real time in both running cases: 1.0 / 0.5 and
    // 4.0 / 2.
    EXPECT_NEAR(engine::Time::unscaledTime() - realStart, hold / scale, 2 * kStep)
        << "the clip's real length";
}

INSTANTIATE_TEST_SUITE_P(SoundStoryController, SoundStoryControllerTimeScale,
                         testing::Values(0.0f, 0.5f, 2.0f));

} // namespace
