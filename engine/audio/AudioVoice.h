#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>

namespace engine {

class AudioClip;

// One playing clip: a source's main clip, one of its one-shots, or a clip
// played at a point. Its position runs on the frame clock in every mode, so
// time and looping read the same with or without a sound card.
struct AudioVoice {
    std::uint64_t id = 0;
    // Not owned: a clip that goes away stops its voices first.
    AudioClip* clip = nullptr;
    // The source that started it, 0 for clips played at a point.
    std::uint64_t sourceId = 0;
    bool main = false;
    bool loop = false;
    bool paused = false;
    double time = 0.0;
    // The voice's own volume; the source's volume multiplies it.
    float volumeScale = 1.0f;
    DeviceVoice device;

    // Moves the position on by `seconds` (nothing while paused). A looping
    // voice wraps around; one that does not loop stops at the clip's end.
    // Returns true once a voice that does not loop has reached that end.
    bool Advance(double seconds, double length);
};

} // namespace engine
