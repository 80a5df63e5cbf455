/*
 * Turns encoded bytes into mixer data and ties that data's lifetime to the running audio system.
 * LoadFile reads a file and hands over to Decode, which fills either a chunk or a stream and
 * registers the clip with the playback on success. Every failure still returns a clip, without
 * data and unregistered, so callers get silence instead of null. Decoding needs a running playback
 * whose mixer can open.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

void LogDecodeError(const std::string& name, const std::string& reason) {
    Log::Error("AudioClip '" + name + "' could not be decoded: " + reason);
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const std::uint8_t> bytes,
                                             AudioLoadType type) {
    return Decode(std::move(name), std::vector<std::uint8_t>(bytes.begin(), bytes.end()), type);
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::vector<std::uint8_t> bytes,
                                             AudioLoadType type) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), type));
    AudioPlayback* playback = AudioSystem::Playback();
    // Output() may open the mixer right here, so this check must come before any decoding call.
    if (playback == nullptr || playback->Output() == nullptr) {
        LogDecodeError(clip->name_, "the audio system is not running");
        return clip;
    }
    if (bytes.empty()) {
        LogDecodeError(clip->name_, "no data");
        return clip;
    }
    clip->bytes_ = std::move(bytes);
    bool decoded = type == AudioLoadType::Streamed ? clip->DecodeStream() : clip->DecodeChunk();
    if (!decoded) {
        // The mixer's error text is read before ReleaseData, whose own mixer calls could replace
        // it.
        LogDecodeError(clip->name_, Mix_GetError());
        clip->ReleaseData();
        return clip;
    }
    if (type == AudioLoadType::Decoded) {
        clip->length_ = clip->ChunkSeconds();
        // A chunk holds its own converted copy of the samples.
        clip->bytes_ = {};
    }
    // Registration lets the playback release this data before its mixer closes, even if the clip
    // lives longer.
    playback->RegisterClip(clip.get());
    clip->registered_ = true;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path, AudioLoadType type) {
    std::string name = path.stem().string();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::shared_ptr<AudioClip> clip(new AudioClip(name, type));
        LogDecodeError(name, "cannot read " + path.string());
        return clip;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Decode(std::move(name), std::move(bytes), type);
}

AudioClip::~AudioClip() {
    // Voices first: the mixer must let go of the samples before they are freed.
    if (registered_) {
        if (AudioPlayback* playback = AudioSystem::Playback()) {
            playback->ForgetClip(this);
        }
    }
    ReleaseData();
}

bool AudioClip::DecodeChunk() {
    // The memory source does not copy the bytes, so bytes_ must stay unchanged while anything
    // reads from it. The 1 passed to the load calls makes the mixer close the source, also on
    // failure.
    SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    if (source == nullptr) {
        return false;
    }
    chunk_ = Mix_LoadWAV_RW(source, 1);
    return chunk_ != nullptr;
}

double AudioClip::ChunkSeconds() const {
    AudioPlayback* playback = AudioSystem::Playback();
    if (chunk_ == nullptr || playback == nullptr || playback->Output() == nullptr) {
        return 0.0;
    }
    // alen is a byte count, so the length depends on the output format the samples were converted
    // to.
    return playback->Output()->SecondsOf(chunk_->alen);
}

bool AudioClip::DecodeStream() {
    SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    if (source == nullptr) {
        return false;
    }
    music_ = Mix_LoadMUS_RW(source, 1);
    if (music_ == nullptr) {
        return false;
    }
    // A negative duration means the mixer cannot tell it; zero is accepted as a real answer.
    double duration = Mix_MusicDuration(music_);
    if (duration >= 0.0) {
        length_ = duration;
        return true;
    }
    // Some formats cannot tell their length without decoding them.
    if (!DecodeChunk()) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        return false;
    }
    // The chunk made for measuring is kept, so a later Chunk() returns it without decoding again.
    length_ = ChunkSeconds();
    return true;
}

Mix_Chunk* AudioClip::Chunk() {
    // After ReleaseData music_ is null, so the emptied bytes are never decoded.
    if (chunk_ == nullptr && music_ != nullptr && !chunkFailed_) {
        if (!DecodeChunk()) {
            Log::Error("AudioClip '" + name_ +
                       "' could not be decoded to play beside another stream: " + Mix_GetError());
            // Not tried again: the stream still plays whenever the slot is free.
            chunkFailed_ = true;
        }
    }
    return chunk_;
}

void AudioClip::ReleaseData() {
    if (chunk_ != nullptr) {
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
    // The stream is freed before bytes_ is cleared because it reads from them. Pointers are reset,
    // which makes a second call harmless.
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    bytes_ = {};
    registered_ = false;
}

} // namespace engine
