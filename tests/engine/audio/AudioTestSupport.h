#pragma once

#include "engine/audio/AudioMode.h"
#include "engine/audio/AudioSystem.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace audio_test {

// A 16-bit PCM WAV file of a sine tone, written here so tests know the exact
// number of samples without any tool.
inline std::vector<std::uint8_t> SineWav(double seconds, int rate = 22050, int channels = 1,
                                         double frequency = 440.0) {
    auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::vector<std::uint8_t> out;
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xff));
        }
    };
    auto tag = [&](const char* text) { out.insert(out.end(), text, text + 4); };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels * 2), 4);
    put(static_cast<std::uint32_t>(channels * 2), 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        double value = std::sin(2.0 * M_PI * frequency * frame / rate) * 0.3;
        auto sample = static_cast<std::int16_t>(std::lround(value * 32767.0));
        for (int channel = 0; channel < channels; ++channel) {
            put(static_cast<std::uint16_t>(sample), 2);
        }
    }
    return out;
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("marivel-audio-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline bool HaveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs the audio system in one mode for the length of a test.
class AudioModeFixture : public testing::Test {
protected:
    explicit AudioModeFixture(engine::AudioMode mode) : mode_(mode) {}
    void SetUp() override { ASSERT_EQ(engine::AudioSystem::Init(mode_), mode_); }
    void TearDown() override { engine::AudioSystem::Shutdown(); }

    // Runs the clock on by `seconds` in frames of `step`.
    static void Run(double seconds, double step = 0.1) {
        for (double done = 0; done + 1e-9 < seconds; done += step) {
            engine::AudioSystem::Update(step);
        }
    }

private:
    engine::AudioMode mode_;
};

class SilentAudio : public AudioModeFixture {
protected:
    SilentAudio() : AudioModeFixture(engine::AudioMode::Silent) {}
};

// The sound card path, on SDL's dummy driver (the test program selects it).
class DeviceAudio : public AudioModeFixture {
protected:
    DeviceAudio() : AudioModeFixture(engine::AudioMode::Device) {}
};

} // namespace audio_test
