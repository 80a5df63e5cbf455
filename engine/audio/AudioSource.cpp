/*
 * Gives a sound player its controls while the voices themselves live in the running playback. A
 * source holds only the id of its main voice and asks the playback for its state each time, so a
 * stopped audio system simply reads as not playing. Finished voices come back through the audio
 * system, which finds the source by id and calls OnVoiceFinished.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// Maps ids to live sources, so a notification queued for a destroyed source finds nothing instead
// of a dangling pointer.
std::unordered_map<std::uint64_t, AudioSource*>& Sources() {
    static std::unordered_map<std::uint64_t, AudioSource*> sources;
    return sources;
}

std::uint64_t NextSourceId() {
    static std::uint64_t next = 0;
    // Ids start at 1; the audio system plays clips at a point under source id 0, which therefore
    // matches no source.
    return ++next;
}

} // namespace

AudioSource::AudioSource() : id_(NextSourceId()) {
    Sources().emplace(id_, this);
}

AudioSource::~AudioSource() {
    if (AudioPlayback* playback = AudioSystem::Playback()) {
        playback->StopSource(id_, true);
    }
    Sources().erase(id_);
}

AudioSource* AudioSource::FindById(std::uint64_t id) {
    auto it = Sources().find(id);
    return it == Sources().end() ? nullptr : it->second;
}

void AudioSource::StopMain() {
    if (AudioPlayback* playback = AudioSystem::Playback(); playback && mainVoice_ != 0) {
        playback->Stop(mainVoice_);
    }
    // Cleared even without a playback. It also makes OnVoiceFinished ignore an end already queued
    // for the old voice.
    mainVoice_ = 0;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) {
        return;
    }
    // The voice must stop while the old clip is still alive.
    StopMain();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    // Stopping comes before the checks, so Play without a clip still ends the old voice.
    StopMain();
    AudioPlayback* playback = AudioSystem::Playback();
    if (!clip_ || !playback) {
        return;
    }
    // The id is kept even when no voice could start: Find then returns null, and the queued end
    // still matches it.
    mainVoice_ = playback->Start(*clip_, id_, true, loop_, 1.0f, EffectiveVolume());
}

void AudioSource::Stop() {
    StopMain();
}

void AudioSource::Pause() {
    if (AudioPlayback* playback = AudioSystem::Playback()) {
        playback->Pause(mainVoice_);
    }
}

void AudioSource::UnPause() {
    if (AudioPlayback* playback = AudioSystem::Playback()) {
        playback->Resume(mainVoice_);
    }
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioPlayback* playback = AudioSystem::Playback()) {
        // While muted the effective volume stays 0; the new value is stored and heard after
        // unmuting.
        playback->SetSourceVolume(id_, EffectiveVolume());
    }
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioPlayback* playback = AudioSystem::Playback()) {
        playback->SetSourceVolume(id_, EffectiveVolume());
    }
}

bool AudioSource::IsPlaying() const {
    AudioPlayback* playback = AudioSystem::Playback();
    // Id 0 is never in the table, so a stopped source needs no separate test.
    const AudioVoice* voice = playback ? playback->Find(mainVoice_) : nullptr;
    return voice != nullptr && !voice->paused;
}

bool AudioSource::IsPaused() const {
    AudioPlayback* playback = AudioSystem::Playback();
    const AudioVoice* voice = playback ? playback->Find(mainVoice_) : nullptr;
    return voice != nullptr && voice->paused;
}

double AudioSource::Time() const {
    AudioPlayback* playback = AudioSystem::Playback();
    const AudioVoice* voice = playback ? playback->Find(mainVoice_) : nullptr;
    return voice != nullptr ? voice->time : 0.0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    AudioPlayback* playback = AudioSystem::Playback();
    if (!clip || !playback) {
        return;
    }
    // The id is dropped because one-shots are reached through the source id, and their end is not
    // reported.
    playback->Start(*clip, id_, false, false, std::clamp(volumeScale, 0.0f, 1.0f), EffectiveVolume());
}

int AudioSource::OneShotCount() const {
    AudioPlayback* playback = AudioSystem::Playback();
    return playback ? playback->OneShotCount(id_) : 0;
}

void AudioSource::OnVoiceFinished(std::uint64_t voiceId) {
    // If voice 7 ended but Play has since started voice 8, the late notice for 7 is ignored.
    if (voiceId != mainVoice_) {
        return;
    }
    // Cleared before the handlers run: a handler that calls Play sets a new id, which clearing
    // afterwards would lose.
    mainVoice_ = 0;
    finished_.Invoke();
}

} // namespace engine
