#pragma once

namespace engine {

// Where the audio system sends its sound. `Device` plays through the sound
// card (the window front end); `Silent` plays nothing and lets voices run on
// the frame clock (headless runs and tests).
enum class AudioMode { Silent, Device };

const char* AudioModeName(AudioMode mode);

} // namespace engine
