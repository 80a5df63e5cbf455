#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// How a clip keeps its sound. Decoded clips hold all their samples in memory
// and play on mixer channels (short sounds, narration); streamed clips decode
// while they play (long music). The mixer has a single stream slot: a streamed
// clip that starts while another stream plays is decoded in full once and
// plays on a channel, so music and narration always play together.
enum class AudioLoadType { Decoded, Streamed };

// A sound decoded from WAV, OGG or MP3 bytes. Shared by std::shared_ptr: the
// clip lives while someone holds it (a cache, a source's clip slot), and
// when the last holder lets go every voice still playing it is stopped
// before its data is freed. A clip whose bytes cannot be decoded logs an
// error with its name and is silence of length zero.
class AudioClip {
public:
    static std::shared_ptr<AudioClip> Decode(std::string name, std::vector<std::uint8_t> bytes,
                                             AudioLoadType type = AudioLoadType::Decoded);
    static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes,
                                             AudioLoadType type = AudioLoadType::Decoded);
    // Reads and decodes a file; the clip is named after the file's stem.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path,
                                               AudioLoadType type = AudioLoadType::Decoded);
    ~AudioClip();

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    // Length in seconds, measured on the decoded data.
    double Length() const { return length_; }
    AudioLoadType LoadType() const { return loadType_; }
    // False for a clip that failed to decode or whose data the audio system
    // released when it shut down: such a clip plays as silence that ends at once.
    bool HasData() const { return chunk_ != nullptr || music_ != nullptr; }

    // For the mixer device: the decoded samples. A streamed clip decodes them
    // from its bytes on the first call (to play beside the stream slot's owner).
    Mix_Chunk* Chunk();
    _Mix_Music* Music() const { return music_; }
    // Called by the audio system when it shuts down, after it stopped every voice.
    void ReleaseData();

private:
    AudioClip(std::string name, AudioLoadType type) : name_(std::move(name)), loadType_(type) {}
    bool DecodeChunk();
    bool DecodeStream();
    double ChunkSeconds() const;

    std::string name_;
    AudioLoadType loadType_;
    double length_ = 0.0;
    // A stream reads its bytes while it plays, so they live as long as the clip.
    std::vector<std::uint8_t> bytes_;
    Mix_Chunk* chunk_ = nullptr;
    _Mix_Music* music_ = nullptr;
    bool chunkFailed_ = false;
    bool registered_ = false;
};

} // namespace engine
