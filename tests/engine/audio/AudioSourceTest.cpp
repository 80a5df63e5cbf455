/*
 * Drives sources through time in known steps and checks their position, playing state, voice
 * counts and finish notifications. Most tests run on the silent system, where calls to
 * AudioSystem::Update are what moves a sound on, so results follow from the step sizes and not
 * from real time. The main clip and the one-shots of a source are separate voices, and only the
 * main clip is expected to raise Finished. The last fixture makes no Update calls of its own and
 * lets the engine's frame loop move the clock.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/EngineFixture.h"

#include <memory>

using engine::AudioClip;
using engine::AudioLoadType;
using engine::AudioSource;
using engine::AudioSystem;

namespace audio_test {

// The parameters are the frame step in seconds and the load type.
class AudioSourceClock : public SilentAudio,
                         public testing::WithParamInterface<std::tuple<double, AudioLoadType>> {};

// However large the frames, the narration plays exactly its length on the
// clock: playing before its end, stopped with one notification after it.
TEST_P(AudioSourceClock, NarrationPlaysForItsLength) {
    auto [step, type] = GetParam();
    auto clip = AudioClip::Decode("narration", SineWav(1.5), type);
    // The loop below compares against 1.5 itself, so the clip must have just that length: 33075
    // frames at 22050 Hz.
    ASSERT_DOUBLE_EQ(clip->Length(), 1.5);
    AudioSource source;
    int finished = 0;
    source.Finished().Subscribe([&] { ++finished; });
    source.SetClip(clip);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());

    double elapsed = 0;
    // Runs to twice the length to catch a late second notification. With a step of 0.35 the source
    // still plays at 1.4, and at 1.75 it has stopped, notified once and gone back to time 0.
    while (elapsed < 3.0) {
        AudioSystem::Update(step);
        elapsed += step;
        SCOPED_TRACE(elapsed);
        ASSERT_EQ(source.IsPlaying(), elapsed < 1.5);
        ASSERT_EQ(finished, elapsed < 1.5 ? 0 : 1);
        ASSERT_NEAR(source.Time(), elapsed < 1.5 ? elapsed : 0.0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, AudioSourceClock,
                         testing::Combine(testing::Values(1.0 / 60, 0.1, 0.35, 1.4),
                                          testing::Values(AudioLoadType::Decoded, AudioLoadType::Streamed)));

// SetUp starts the system first because decoding needs it running. Narration of 1.5 s is the main
// clip; the tap of 0.5 s and the chime of 1.0 s serve as one-shots or replacements.
class AudioSourceTest : public SilentAudio {
protected:
    void SetUp() override {
        SilentAudio::SetUp();
        narration_ = AudioClip::Decode("narration", SineWav(1.5));
        shortSound_ = AudioClip::Decode("tap", SineWav(0.5));
        longSound_ = AudioClip::Decode("chime", SineWav(1.0));
        source_.Finished().Subscribe([this] { ++finished_; });
        source_.SetClip(narration_);
    }

    std::shared_ptr<AudioClip> narration_, shortSound_, longSound_;
    // Built with the fixture, before SetUp starts the system, and destroyed after TearDown has
    // shut it down, so a source has to cope with both.
    AudioSource source_;
    int finished_ = 0;
};

TEST_F(AudioSourceTest, TheExactBoundaryFromTheTaskIsPlayingAt1_4AndNotAt1_6) {
    source_.Play();
    Run(1.4);
    EXPECT_TRUE(source_.IsPlaying());
    Run(0.2);
    EXPECT_FALSE(source_.IsPlaying());
    EXPECT_EQ(finished_, 1);
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndUnPauseGoesOn) {
    source_.Play();
    Run(0.5);
    source_.Pause();
    EXPECT_FALSE(source_.IsPlaying());
    EXPECT_TRUE(source_.IsPaused());
    // Longer than the whole clip, so a clock that ran on during the pause would have ended it.
    Run(5.0);
    EXPECT_NEAR(source_.Time(), 0.5, 1e-9);
    EXPECT_EQ(finished_, 0);

    source_.UnPause();
    EXPECT_TRUE(source_.IsPlaying());
    Run(0.9);
    EXPECT_NEAR(source_.Time(), 1.4, 1e-9);
    Run(0.2);
    EXPECT_FALSE(source_.IsPlaying());
    EXPECT_EQ(finished_, 1);
}

TEST_F(AudioSourceTest, LoopWrapsTheTimeAndNeverFinishes) {
    source_.SetLoop(true);
    source_.Play();
    // The third half second lands on the end at 1.5 and wraps to 0.
    for (double expected : {0.5, 1.0, 0.0, 0.5, 1.0}) {
        Run(0.5);
        EXPECT_NEAR(source_.Time(), expected, 1e-9);
        EXPECT_TRUE(source_.IsPlaying());
    }
    // One large frame from 1.0 reaches 1.7; the 0.2 beyond the end carries over into the next pass
    // instead of being dropped.
    Run(0.7, 0.7);
    EXPECT_NEAR(source_.Time(), 0.2, 1e-9);
    EXPECT_EQ(finished_, 0);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndStopRaisesNothing) {
    source_.Play();
    Run(1.0);
    source_.Play();
    EXPECT_NEAR(source_.Time(), 0.0, 1e-9);
    // Two seconds have run in all, more than the clip's 1.5, so it still plays only because the
    // second Play began again at 0.
    Run(1.0);
    EXPECT_TRUE(source_.IsPlaying());
    source_.Stop();
    EXPECT_FALSE(source_.IsPlaying());
    EXPECT_EQ(source_.Time(), 0.0);
    Run(2.0);
    EXPECT_EQ(finished_, 0);
}

TEST_F(AudioSourceTest, OneShotsCutNeitherEachOtherNorTheMainClip) {
    source_.Play();
    source_.PlayOneShot(shortSound_);
    source_.PlayOneShot(shortSound_, 0.5f);
    source_.PlayOneShot(longSound_);
    AudioSystem::PlayClipAtPoint(shortSound_, {3, 4, 0}, 0.8f);
    EXPECT_EQ(source_.OneShotCount(), 3);
    // The main clip, three one-shots and the clip played at a point, which counts as a voice but
    // not as a one-shot of this source.
    EXPECT_EQ(AudioSystem::VoiceCount(), 5);
    EXPECT_TRUE(source_.IsPlaying());

    // At 0.6 the three taps of 0.5 s are over, leaving the main clip and the chime; at 1.1 the
    // chime has gone too.
    Run(0.6);
    EXPECT_EQ(source_.OneShotCount(), 1);
    EXPECT_EQ(AudioSystem::VoiceCount(), 2);
    Run(0.5);
    EXPECT_EQ(source_.OneShotCount(), 0);
    EXPECT_TRUE(source_.IsPlaying());
    EXPECT_NEAR(source_.Time(), 1.1, 1e-9);
    EXPECT_EQ(finished_, 0);
}

TEST_F(AudioSourceTest, StoppingTheMainClipLeavesOneShotsPlaying) {
    source_.Play();
    source_.PlayOneShot(longSound_);
    source_.Stop();
    EXPECT_EQ(source_.OneShotCount(), 1);
}

TEST_F(AudioSourceTest, PuttingInAnotherClipStopsThePlayingOne) {
    source_.Play();
    Run(0.5);
    source_.SetClip(longSound_);
    EXPECT_FALSE(source_.IsPlaying());
    EXPECT_EQ(AudioSystem::VoiceCount(), 0);
    source_.Play();
    Run(1.1);
    // The one notification is for the chime; the narration that was replaced raised none.
    EXPECT_EQ(finished_, 1);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndMuteKeepsPlaying) {
    for (auto [set, expected] : {std::pair{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {1.0f, 1.0f}}) {
        source_.SetVolume(set);
        EXPECT_EQ(source_.Volume(), expected);
    }
    source_.Play();
    source_.SetMute(true);
    EXPECT_TRUE(source_.Mute());
    Run(1.0);
    EXPECT_TRUE(source_.IsPlaying());
    EXPECT_NEAR(source_.Time(), 1.0, 1e-9);
    // Mute leaves the stored volume alone, so unmuting has a level to return to.
    EXPECT_EQ(source_.Volume(), 1.0f);
}

// A handler may chain the next narration, or get rid of the source.
TEST_F(AudioSourceTest, FinishedHandlersMayPlayAgainOrDestroyTheSource) {
    int passes = 0;
    source_.Finished().Subscribe([&] {
        if (++passes < 3) {
            source_.Play();
        }
    });
    source_.Play();
    // Three plays take 4.5 s, or 4.8 s if each needs one frame more, so 5.0 s covers them all. The
    // handler calls Play while Finished is still being raised.
    Run(5.0);
    EXPECT_EQ(passes, 3);
    EXPECT_FALSE(source_.IsPlaying());

    auto doomed = std::make_unique<AudioSource>();
    auto other = std::make_unique<AudioSource>();
    doomed->SetClip(shortSound_);
    other->SetClip(shortSound_);
    int otherFinished = 0;
    // Both taps are due to end in the same frame, so the other source is destroyed just as its own
    // end comes up, and must not notify. Resetting doomed comes last because it destroys the
    // source whose event is running this handler, after which the captures may be gone.
    doomed->Finished().Subscribe([&] {
        other.reset();
        doomed.reset();
    });
    other->Finished().Subscribe([&] { ++otherFinished; });
    doomed->Play();
    other->Play();
    Run(0.6);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(otherFinished, 0);
}

// Voices do not own their clip: when the last holder lets go, the voice
// stops before the data goes, and later frames never touch it.
TEST_F(AudioSourceTest, ReleasingAClipWhilePlayingStopsItCleanly) {
    auto oneShot = AudioClip::Decode("effect", SineWav(1.0));
    source_.PlayOneShot(oneShot);
    AudioSystem::PlayClipAtPoint(oneShot, {}, 1.0f);
    EXPECT_EQ(AudioSystem::VoiceCount(), 2);
    oneShot.reset();
    EXPECT_EQ(AudioSystem::VoiceCount(), 0);
    Run(0.3);

    {
        // Here the source is the clip's only holder, so leaving the block takes the source, the
        // clip and its voice away together.
        AudioSource owner;
        owner.SetClip(AudioClip::Decode("only-holder", SineWav(1.0)));
        owner.Play();
        Run(0.3);
    }
    EXPECT_EQ(AudioSystem::VoiceCount(), 0);
    Run(0.3);
}

} // namespace audio_test

namespace audio_test {

// Audio starts after the engine and shuts down before it, so the frame loop exists for as long as
// the audio system runs.
class AudioInFrameLoop : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioSystem::Init(engine::AudioMode::Silent);
    }
    void TearDown() override {
        AudioSystem::Shutdown();
        EngineFixture::TearDown();
    }
};

// Once running, the audio system follows the frame loop's unscaled clock
// without anyone calling Update by hand, whatever the time scale.
TEST_F(AudioInFrameLoop, NarrationFollowsTheFrameClock) {
    // With a scale of 0 scaled time stands still, so the source can only advance on the unscaled
    // clock.
    engine::Time::setTimeScale(0.0f);
    AudioSource source;
    source.SetClip(AudioClip::Decode("narration", SineWav(1.5)));
    source.Play();
    RunFrames(14, 0.1);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 1.4, 1e-5);
    RunFrames(2, 0.1);
    EXPECT_FALSE(source.IsPlaying());
    // The time scale is shared by the whole program and would otherwise stay at 0 for later tests.
    engine::Time::setTimeScale(1.0f);
}

} // namespace audio_test
