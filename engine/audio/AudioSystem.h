#pragma once

#include "engine/audio/AudioMode.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class AudioClip;
class AudioPlayback;

// The process-wide audio service. The front end starts it once: the window
// with `AudioMode::Device`, headless runs and tests with `AudioMode::Silent`.
// Update runs once per frame with the unscaled frame time (Init hooks it into
// the frame loop's early phase); that clock moves every voice on, and
// finished notifications are raised from Update only. Main thread only.
class AudioSystem {
public:
    // Starts the audio system in `mode` (restarting it when it runs) and
    // returns the mode in effect: a sound card that cannot open falls back to
    // the silent mode with a logged warning.
    static AudioMode Init(AudioMode mode);
    // Stops every voice and releases the decoded data of every clip still
    // alive; such clips play as silence afterwards. The silent mode's mixer
    // closes in the background (MixerOutput::Close); a restart waits for it.
    static void Shutdown();
    // Returns once the mixer closed by Shutdown is closed, with the audio
    // subsystem stopped.
    static void WaitUntilClosed();
    static bool IsRunning();
    // The mode in effect; Silent when the system does not run.
    static AudioMode Mode();

    // Moves every voice on by `unscaledSeconds`, ends those that are done and
    // raises the finished notifications of sources whose clip ended.
    static void Update(double unscaledSeconds);

    // Plays `clip` once at `volume` (0..1). Sound is not positioned in 2D, so
    // `position` is accepted and ignored. Like a one-shot, the voice does not
    // keep the clip alive: it stops when the clip's last holder lets go.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vec3 position, float volume = 1.0f);

    // Voices playing now (main clips, one-shots and clips at a point).
    static int VoiceCount();

    // For clips and sources: the running state, null when stopped.
    static AudioPlayback* Playback();
};

} // namespace engine
