/*
 * Steps a voice's clock; a length of zero or less ends even a paused or looping voice before fmod
 * could divide by it.
 */
#include "engine/audio/AudioVoice.h"

#include <cmath>

namespace engine {

bool AudioVoice::Advance(double seconds, double length) {
    if (length <= 0.0) {
        return true;
    }
    if (paused) {
        return false;
    }
    time += seconds;
    if (loop) {
        time = std::fmod(time, length);
        return false;
    }
    if (time >= length) {
        time = length;
        return true;
    }
    return false;
}

} // namespace engine
