/*
 * Plays voices on SDL_mixer channels or its one music stream and keeps its own record of which are
 * taken. Start claims a slot and returns a handle naming it; the other calls act on that handle,
 * and a handle of neither kind passes through them untouched and counts as ended. A claim lasts
 * until Stop, even when the sound has run out by itself, so a started voice needs its Stop before
 * the slot can be used again.
 */
#include "engine/audio/MixerAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kInitialChannels = 16;

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. The clamp matters below zero too:
// SDL_mixer takes a negative volume as a query and changes nothing.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

MixerAudioDevice::MixerAudioDevice() {
    Mix_AllocateChannels(kInitialChannels);
    channelTaken_.assign(kInitialChannels, false);
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

// Gives the lowest free channel, doubling the pool when none is left: with 16 taken it grows to 32
// and returns 16.
int MixerAudioDevice::TakeChannel() {
    auto free = std::find(channelTaken_.begin(), channelTaken_.end(), false);
    if (free == channelTaken_.end()) {
        // Growing keeps the playing channels; only shrinking would halt some.
        std::size_t count = channelTaken_.size();
        Mix_AllocateChannels(static_cast<int>(count * 2));
        channelTaken_.resize(count * 2, false);
        free = channelTaken_.begin() + static_cast<std::ptrdiff_t>(count);
    }
    *free = true;
    return static_cast<int>(free - channelTaken_.begin());
}

DeviceVoice MixerAudioDevice::Start(AudioClip& clip, bool loop, float volume) {
    if (clip.LoadType() == AudioLoadType::Streamed && clip.Music() != nullptr && !streamTaken_) {
        // The last argument counts repeats: -1 goes on forever, 0 plays the clip once.
        if (Mix_PlayMusic(clip.Music(), loop ? -1 : 0) == 0) {
            Mix_VolumeMusic(MixerVolume(volume));
            streamTaken_ = true;
            return {DeviceVoice::Kind::Stream, -1};
        }
        Log::Warning("AudioClip '" + clip.Name() + "' could not start as a stream (" + Mix_GetError() +
                     "); playing it from decoded samples");
    }
    Mix_Chunk* chunk = clip.Chunk();
    if (chunk == nullptr) {
        return {};
    }
    int channel = TakeChannel();
    // A channel keeps its last volume, so it is set before the first sample can play.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("AudioClip '" + clip.Name() + "' could not start on a mixer channel: " + Mix_GetError());
        // No voice will hold this channel, so no Stop would give it back.
        channelTaken_[static_cast<std::size_t>(channel)] = false;
        return {};
    }
    return {DeviceVoice::Kind::Channel, channel};
}

void MixerAudioDevice::Stop(const DeviceVoice& voice) {
    if (voice.kind == DeviceVoice::Kind::Stream) {
        Mix_HaltMusic();
        streamTaken_ = false;
    } else if (voice.kind == DeviceVoice::Kind::Channel) {
        Mix_HaltChannel(voice.channel);
        channelTaken_[static_cast<std::size_t>(voice.channel)] = false;
    }
}

void MixerAudioDevice::Pause(const DeviceVoice& voice) {
    if (voice.kind == DeviceVoice::Kind::Stream) {
        Mix_PauseMusic();
    } else if (voice.kind == DeviceVoice::Kind::Channel) {
        Mix_Pause(voice.channel);
    }
}

void MixerAudioDevice::Resume(const DeviceVoice& voice) {
    if (voice.kind == DeviceVoice::Kind::Stream) {
        Mix_ResumeMusic();
    } else if (voice.kind == DeviceVoice::Kind::Channel) {
        Mix_Resume(voice.channel);
    }
}

void MixerAudioDevice::SetVolume(const DeviceVoice& voice, float volume) {
    if (voice.kind == DeviceVoice::Kind::Stream) {
        Mix_VolumeMusic(MixerVolume(volume));
    } else if (voice.kind == DeviceVoice::Kind::Channel) {
        Mix_Volume(voice.channel, MixerVolume(volume));
    }
}

bool MixerAudioDevice::HasEnded(const DeviceVoice& voice) const {
    // The mixer counts paused voices as playing, so a paused voice never ends here.
    if (voice.kind == DeviceVoice::Kind::Stream) {
        return Mix_PlayingMusic() == 0;
    }
    if (voice.kind == DeviceVoice::Kind::Channel) {
        return Mix_Playing(voice.channel) == 0;
    }
    return true;
}

} // namespace engine
