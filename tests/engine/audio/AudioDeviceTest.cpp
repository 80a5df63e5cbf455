#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdlib>
#include <optional>
#include <string>

using engine::AudioClip;
using engine::AudioLoadType;
using engine::AudioMode;
using engine::AudioSource;
using engine::AudioSystem;

namespace audio_test {

namespace {

// The mixer volumes of the channels that are playing, in channel order.
std::vector<int> PlayingChannelVolumes() {
    std::vector<int> volumes;
    int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel) {
        if (Mix_Playing(channel)) {
            volumes.push_back(Mix_Volume(channel, -1));
        }
    }
    return volumes;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(AudioSystemInit, ADeviceThatCannotOpenFallsBackToSilentWithAWarning) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    testing_support::LogCapture log;
    EXPECT_EQ(AudioSystem::Init(AudioMode::Device), AudioMode::Silent);
    EXPECT_EQ(AudioSystem::Mode(), AudioMode::Silent);
    EXPECT_TRUE(log.Contains("falling back to silent audio"));
    // Clips still decode on the silent device.
    EXPECT_NEAR(AudioClip::Decode("tone", SineWav(0.5))->Length(), 0.5, 1e-3);
    AudioSystem::Shutdown();
    EXPECT_FALSE(AudioSystem::IsRunning());
}

// The silent mode opens the mixer (on the dummy driver) only when a clip is first decoded, so a
// headless run that plays nothing starts no audio subsystem at all.
TEST(AudioSystemInit, TheSilentModeOpensNoAudioDeviceUntilAClipIsDecoded) {
    AudioSystem::Shutdown();
    AudioSystem::WaitUntilClosed();
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(AudioSystem::Init(AudioMode::Silent), AudioMode::Silent);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_NEAR(AudioClip::Decode("tone", SineWav(0.5))->Length(), 0.5, 1e-3);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    AudioSystem::Shutdown();
    AudioSystem::WaitUntilClosed();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// The silent mixer closes in the background; a restart right after waits for it and decodes again.
TEST(AudioSystemInit, ASilentRestartRightAfterAShutdownDecodesAgain) {
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(AudioSystem::Init(AudioMode::Silent), AudioMode::Silent);
        EXPECT_NEAR(AudioClip::Decode("tone", SineWav(0.25))->Length(), 0.25, 1e-3) << "run " << run;
        AudioSystem::Shutdown();
    }
    AudioSystem::WaitUntilClosed();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// In the silent mode nothing reaches the mixer's channels.
TEST_F(SilentAudio, PlaysNothingOnTheMixer) {
    AudioSource source;
    source.SetClip(AudioClip::Decode("tone", SineWav(1.0)));
    source.Play();
    source.PlayOneShot(AudioClip::Decode("tap", SineWav(1.0), AudioLoadType::Streamed));
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(DeviceAudio, VolumeAndMuteReachTheMixerChannels) {
    auto clip = AudioClip::Decode("tone", SineWav(2.0));
    AudioSource source;
    source.SetClip(clip);
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>({64}));
    source.PlayOneShot(clip, 0.5f);
    EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>({64, 32}));
    source.SetMute(true);
    EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>({0, 0}));
    EXPECT_TRUE(source.IsPlaying());
    source.SetMute(false);
    source.SetVolume(1.0f);
    EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>({128, 64}));
    source.Stop();
    EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>({64}));
}

// The mixer has one stream slot: music takes it, and streamed narration
// started beside it plays from decoded samples on a channel.
TEST_F(DeviceAudio, StreamedMusicAndStreamedNarrationPlayTogether) {
    AudioSource music;
    AudioSource narration;
    music.SetClip(AudioClip::Decode("music", SineWav(3.0), AudioLoadType::Streamed));
    music.SetLoop(true);
    narration.SetClip(AudioClip::Decode("narration", SineWav(2.0), AudioLoadType::Streamed));
    music.Play();
    narration.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(narration.IsPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    AudioSystem::Update(0.1);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(narration.IsPlaying());

    narration.Stop();
    music.Stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(DeviceAudio, PauseHoldsTheMixerVoiceAndTheTime) {
    AudioSource source;
    source.SetClip(AudioClip::Decode("tone", SineWav(1.0)));
    source.Play();
    AudioSystem::Update(0.2);
    source.Pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    AudioSystem::Update(5.0);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_NEAR(source.Time(), 0.2, 1e-9);
    source.UnPause();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(source.IsPlaying());
}

// The device decides when a sound has ended: a short sound on the dummy
// driver ends once the mixer has played it, however the clock was moved.
TEST_F(DeviceAudio, TheMixerEndsAVoice) {
    AudioSource source;
    int finished = 0;
    source.Finished().Subscribe([&] { ++finished; });
    source.SetClip(AudioClip::Decode("blip", SineWav(0.05)));
    source.Play();
    for (int frame = 0; frame < 500 && source.IsPlaying(); ++frame) {
        SDL_Delay(10);
        AudioSystem::Update(0.01);
    }
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(AudioSystem::VoiceCount(), 0);
}

// The mixer thread reads a chunk while it plays; releasing the clip must
// halt it first (the sanitizer build checks that nothing reads freed data).
TEST_F(DeviceAudio, ReleasingAClipWhilePlayingStopsItCleanly) {
    for (auto type : {AudioLoadType::Decoded, AudioLoadType::Streamed}) {
        auto clip = AudioClip::Decode("effect", SineWav(2.0), type);
        AudioSource source;
        source.PlayOneShot(clip);
        AudioSystem::PlayClipAtPoint(clip, {}, 1.0f);
        EXPECT_EQ(Mix_Playing(-1) + Mix_PlayingMusic(), 2);
        SDL_Delay(30);
        clip.reset();
        EXPECT_EQ(Mix_Playing(-1) + Mix_PlayingMusic(), 0);
        EXPECT_EQ(AudioSystem::VoiceCount(), 0);
        SDL_Delay(30);
        AudioSystem::Update(0.1);
    }
    {
        AudioSource owner;
        owner.SetClip(AudioClip::Decode("only-holder", SineWav(2.0), AudioLoadType::Streamed));
        owner.Play();
        SDL_Delay(30);
    }
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    AudioSystem::Update(0.1);
}

TEST_F(DeviceAudio, ManyOneShotsGetTheirOwnChannels) {
    auto clip = AudioClip::Decode("tap", SineWav(1.0));
    AudioSource source;
    for (int i = 0; i < 40; ++i) {
        source.PlayOneShot(clip);
    }
    EXPECT_EQ(source.OneShotCount(), 40);
    EXPECT_EQ(Mix_Playing(-1), 40);
}

} // namespace audio_test
