/*
 * Keeps the table of playing voices and drives them through one device. Start adds a voice under a
 * new id, and Advance moves each one on by the frame time and removes those that ended. Ends of
 * main voices go into a queue that the caller drains with PopFinished after Advance, so no handler
 * runs while the table is being walked. Voices point to clips without owning them, so a clip must
 * call ForgetClip before it goes away.
 */
#include "engine/audio/AudioPlayback.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

// Voice ids never repeat in a run, not even across restarts of the audio
// system, so a source can never mistake a new voice for its old one.
std::uint64_t NextVoiceId() {
    // The first id is 1, which leaves 0 free to mean "no voice" in a source.
    static std::uint64_t next = 0;
    return ++next;
}

} // namespace

AudioPlayback::AudioPlayback(std::unique_ptr<MixerOutput> output, std::unique_ptr<AudioDevice> device)
    : output_(std::move(output)), device_(std::move(device)) {}

AudioPlayback::AudioPlayback(std::function<std::unique_ptr<MixerOutput>()> openOutput,
                             std::unique_ptr<AudioDevice> device)
    : openOutput_(std::move(openOutput)), device_(std::move(device)) {}

const MixerOutput* AudioPlayback::Output() {
    if (openOutput_) {
        // The opener is moved out and cleared before it runs, so opening is tried once; after a
        // failure later calls just return null.
        auto open = std::move(openOutput_);
        openOutput_ = nullptr;
        output_ = open();
    }
    return output_.get();
}

AudioPlayback::~AudioPlayback() {
    // End erases the entry, so the loop takes the new first voice each time.
    while (!voices_.empty()) {
        End(voices_.begin());
    }
    // Clips may outlive the mixer; their data must not.
    for (AudioClip* clip : clips_) {
        clip->ReleaseData();
    }
    clips_.clear();
    // The order matters: voices stop first, clip data is freed while the mixer is still open, then
    // the device goes and the mixer closes last.
    device_.reset();
    MixerOutput::Close(std::move(output_));
}

void AudioPlayback::ForgetClip(AudioClip* clip) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        // The next position is taken first because End erases the current entry; erasing from a
        // map leaves other iterators valid.
        auto next = std::next(it);
        if (it->second.clip == clip) {
            End(it);
        }
        it = next;
    }
    clips_.erase(clip);
}

std::uint64_t AudioPlayback::Start(AudioClip& clip, std::uint64_t sourceId, bool main, bool loop,
                                   float volumeScale, float sourceVolume) {
    std::uint64_t id = NextVoiceId();
    DeviceVoice device;
    if (clip.HasData() && clip.Length() > 0.0) {
        device = device_->Start(clip, loop, volumeScale * sourceVolume);
    }
    if (!device.IsValid()) {
        if (main) {
            // Only queued here, not raised, so the caller has received the id before its source
            // hears of the end.
            finished_.push_back({sourceId, id});
        }
        return id;
    }
    AudioVoice voice;
    voice.id = id;
    voice.clip = &clip;
    voice.sourceId = sourceId;
    voice.main = main;
    voice.loop = loop;
    // The scale is stored apart from the source volume so that SetSourceVolume can recompute the
    // product. With scale 0.5, source volume 0.8 gives 0.4, and a change to 0.4 gives 0.2 without
    // building on the earlier result.
    voice.volumeScale = volumeScale;
    voice.device = device;
    voices_.emplace(id, voice);
    return id;
}

void AudioPlayback::End(std::map<std::uint64_t, AudioVoice>::iterator it) {
    device_->Stop(it->second.device);
    voices_.erase(it);
}

void AudioPlayback::Stop(std::uint64_t voiceId) {
    auto it = voices_.find(voiceId);
    if (it != voices_.end()) {
        End(it);
    }
}

void AudioPlayback::Pause(std::uint64_t voiceId) {
    auto it = voices_.find(voiceId);
    // The paused flag guards the device, which hears only real changes; repeated calls and ended
    // voices do nothing.
    if (it != voices_.end() && !it->second.paused) {
        it->second.paused = true;
        device_->Pause(it->second.device);
    }
}

void AudioPlayback::Resume(std::uint64_t voiceId) {
    auto it = voices_.find(voiceId);
    if (it != voices_.end() && it->second.paused) {
        it->second.paused = false;
        device_->Resume(it->second.device);
    }
}

const AudioVoice* AudioPlayback::Find(std::uint64_t voiceId) const {
    auto it = voices_.find(voiceId);
    return it == voices_.end() ? nullptr : &it->second;
}

void AudioPlayback::SetSourceVolume(std::uint64_t sourceId, float volume) {
    for (auto& [id, voice] : voices_) {
        if (voice.sourceId == sourceId) {
            device_->SetVolume(voice.device, voice.volumeScale * volume);
        }
    }
}

void AudioPlayback::StopSource(std::uint64_t sourceId, bool main) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        auto next = std::next(it);
        // With `main` false the main voice is spared and only the one-shots stop.
        if (it->second.sourceId == sourceId && (main || !it->second.main)) {
            End(it);
        }
        it = next;
    }
}

int AudioPlayback::OneShotCount(std::uint64_t sourceId) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const auto& entry) {
        return entry.second.sourceId == sourceId && !entry.second.main;
    }));
}

void AudioPlayback::Advance(double seconds) {
    bool byClock = device_->EndsByClock();
    for (auto it = voices_.begin(); it != voices_.end();) {
        auto next = std::next(it);
        AudioVoice& voice = it->second;
        // The voice's clock runs even when the device decides the end, because sources read their
        // playing time from it.
        bool clockEnded = voice.Advance(seconds, voice.clip->Length());
        bool ended = byClock ? clockEnded : device_->HasEnded(voice.device);
        if (ended) {
            if (voice.main) {
                // The ids are copied before End, which destroys the voice that the reference
                // points to.
                finished_.push_back({voice.sourceId, voice.id});
            }
            End(it);
        }
        it = next;
    }
}

// Hands out the oldest entry and removes it before the caller acts on it, so a handler may change
// the queue or the voices.
std::optional<AudioPlayback::Finished> AudioPlayback::PopFinished() {
    if (finished_.empty()) {
        return std::nullopt;
    }
    Finished finished = finished_.front();
    finished_.pop_front();
    return finished;
}

} // namespace engine
