/*
 * Checks what a clip reports once its bytes have been decoded: name, load type, length and whether
 * it holds data. Good WAV and Ogg input, broken bytes and a missing file go through the decode and
 * load calls, mostly once per load type. Tests on the SilentAudio fixture get a running silent
 * system before the body and a shutdown after it. The last two start and stop the system by hand,
 * because they are about clips that are decoded without it or outlive it.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"

#include <fstream>

using engine::AudioClip;
using engine::AudioLoadType;
using engine::AudioSource;
using engine::AudioSystem;

namespace audio_test {

struct WavCase {
    double seconds;
    int rate;
    int channels;
};

// SilentAudio already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class AudioClipLength : public SilentAudio,
                        public testing::WithParamInterface<std::tuple<WavCase, AudioLoadType>> {};

// Lengths come from the decoded data, whatever the file's own rate and
// channel count, for chunks and streams alike.
TEST_P(AudioClipLength, MeasuresTheDecodedData) {
    auto [wav, type] = GetParam();
    auto clip = AudioClip::Decode("tone", SineWav(wav.seconds, wav.rate, wav.channels), type);
    EXPECT_TRUE(clip->HasData());
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_EQ(clip->LoadType(), type);
    // The input is exact, since 1.5 s at 22050 Hz is 33075 whole frames, so the slack of 2 ms is
    // there for the decoding alone.
    EXPECT_NEAR(clip->Length(), wav.seconds, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(Wav, AudioClipLength,
                         testing::Combine(testing::Values(WavCase{1.5, 22050, 1}, WavCase{0.25, 44100, 2},
                                                          WavCase{3.0, 8000, 1}, WavCase{0.5, 48000, 2}),
                                          testing::Values(AudioLoadType::Decoded, AudioLoadType::Streamed)));

using AudioClipDecode = SilentAudio;

TEST_F(AudioClipDecode, OggMadeBySoxHasItsLengthInBothLoadTypes) {
    if (!HaveTool("sox")) {
        GTEST_SKIP() << "sox is not installed";
    }
    TempFolder folder;
    auto path = folder.Path() / "tone.ogg";
    // The null input (-n) leaves the synth effect to make the sound, and -R keeps sox's random
    // numbers the same from run to run.
    std::string command = "sox -R -n -r 22050 -c 1 '" + path.string() + "' synth 1.5 sine 440 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (auto type : {AudioLoadType::Decoded, AudioLoadType::Streamed}) {
        auto clip = AudioClip::LoadFile(path, type);
        EXPECT_EQ(clip->Name(), "tone");
        EXPECT_TRUE(clip->HasData());
        EXPECT_NEAR(clip->Length(), 1.5, 0.01);
    }
}

struct CorruptCase {
    const char* label;
    std::vector<std::uint8_t> bytes;
};

std::vector<CorruptCase> CorruptCases() {
    std::vector<std::uint8_t> truncated = SineWav(1.0);
    // The cut at 30 bytes falls inside the 16-byte fmt body, which starts at byte 20, so the
    // format is incomplete and no data chunk follows.
    truncated.resize(30);
    std::vector<std::uint8_t> garbage(4096);
    // A fixed formula instead of a random source, so a failure repeats: the first bytes are 13,
    // 252 and 235.
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        garbage[i] = static_cast<std::uint8_t>((i * 7919 + 13) & 0xff);
    }
    std::vector<std::uint8_t> fakeOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4};
    return {{"empty", {}}, {"truncated wav header", truncated}, {"garbage", garbage}, {"fake ogg", fakeOgg}};
}

// A clip that does not decode says so with its name, is silence of length
// zero, and a source playing it completes at once.
TEST_F(AudioClipDecode, CorruptBytesGiveASilentZeroLengthClipThatCompletesAtOnce) {
    for (const auto& corrupt : CorruptCases()) {
        for (auto type : {AudioLoadType::Decoded, AudioLoadType::Streamed}) {
            SCOPED_TRACE(corrupt.label);
            // A new capture for each pass, so the single error expected below belongs to this
            // decode alone.
            testing_support::LogCapture log;
            auto clip = AudioClip::Decode("broken-page", corrupt.bytes, type);
            EXPECT_FALSE(clip->HasData());
            EXPECT_EQ(clip->Length(), 0.0);
            EXPECT_EQ(log.Errors(), 1);
            EXPECT_TRUE(log.Contains("AudioClip 'broken-page' could not be decoded"));

            AudioSource source;
            int finished = 0;
            source.Finished().Subscribe([&] { ++finished; });
            source.SetClip(clip);
            source.Play();
            EXPECT_FALSE(source.IsPlaying());
            EXPECT_EQ(AudioSystem::VoiceCount(), 0);
            // Two frames run before the count is read, so a completion raised again on the second
            // one would show as 2.
            AudioSystem::Update(0.0);
            AudioSystem::Update(0.1);
            EXPECT_EQ(finished, 1);
        }
    }
}

TEST_F(AudioClipDecode, MissingFileLogsAnErrorNamingTheClip) {
    testing_support::LogCapture log;
    auto clip = AudioClip::LoadFile("/nonexistent/narration-page9.ogg");
    // The name comes from the path without folder or extension, so it is there even when nothing
    // could be read.
    EXPECT_EQ(clip->Name(), "narration-page9");
    EXPECT_FALSE(clip->HasData());
    EXPECT_TRUE(log.Contains("AudioClip 'narration-page9' could not be decoded"));
}

TEST(AudioClipWithoutSystem, DecodingBeforeTheSystemRunsIsAnError) {
    // The system is global to the process; this makes sure none is left running from an earlier
    // test.
    AudioSystem::Shutdown();
    testing_support::LogCapture log;
    auto clip = AudioClip::Decode("early", SineWav(0.2));
    EXPECT_FALSE(clip->HasData());
    EXPECT_EQ(log.Errors(), 1);
}

// Shutting down frees every clip's data while the clips may live on; they
// stay usable as silence and free nothing twice.
TEST(AudioClipWithoutSystem, ClipsOutlivingTheSystemBecomeSilence) {
    // Init returns the mode it really got, and a device that cannot open falls back to silent, so
    // the test stops here unless it has a device.
    ASSERT_EQ(AudioSystem::Init(engine::AudioMode::Device), engine::AudioMode::Device);
    auto clip = AudioClip::Decode("tone", SineWav(1.0));
    AudioSource source;
    source.SetClip(clip);
    source.Play();
    AudioSystem::Shutdown();
    EXPECT_FALSE(clip->HasData());
    EXPECT_FALSE(source.IsPlaying());

    // A new system does not bring the old data back: the clip stays empty and Play starts nothing.
    AudioSystem::Init(engine::AudioMode::Silent);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    AudioSystem::Update(0.1);
    // The source and the clip are destroyed after this second shutdown, so their destructors run
    // with no system up.
    AudioSystem::Shutdown();
}

} // namespace audio_test
