#pragma once

#include "core/SerializableDictionary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace marivel {

// The app's single audio service: one music player, one narration player and
// one-shot sounds played at the listener. The two players follow the user's
// narration and background-music switches: a switched-off player does not
// start, and switching it off stops it. One-shots ignore both switches.
//
// One controller lives for the whole run on the global-assets object, so it
// outlasts every scene change (the app manager stops its players on each).
class SoundController : public engine::Component {
public:
    using ClipTable = SerializableDictionary<std::string, std::shared_ptr<engine::AudioClip>>;

    SoundController() { _musicPlayer.SetLoop(true); }

    // The controller; the last one created wins. Null before the first.
    static SoundController* Instance() { return _instance.Get(); }

    // One-shot of the named-sound cache's clip; a missing name raises KeyNotFoundError.
    static void PlaySound(const std::string& name);
    // A missing name raises KeyNotFoundError ("{name} not found in SerializableDictionary").
    static std::shared_ptr<engine::AudioClip> GetAudioClipByName(const std::string& name);
    // One-shot of the asset manager's cached clip; nothing plays without a clip.
    static void PlayCatalogSound(const std::string& name);
    // Plays `clip` once at full volume at the listener's position.
    static void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);

    // Puts the cached clip into the narration player and starts it when
    // narration is switched on. Raises std::logic_error without a controller.
    static engine::AudioSource& PlayNarration(const std::string& name);
    // Nothing without a controller; otherwise puts the cached clip into the
    // music player and starts it when background music is switched on.
    static void PlayMusicTrack(const std::string& name);
    static void StopMusicTrack();
    // Restarts the music player's clip when music is switched on. Raises
    // std::logic_error without a controller.
    static void PlayCurrentMusicTrack();
    // Stops both players. Raises std::logic_error without a controller.
    static void StopAllAudio();

    // Sound tables: the first clip registered under a name wins; removing
    // takes every name of the table out, whatever clip it holds there.
    static void AddToSoundCache(const ClipTable& soundCache);
    static void RemoveFromSoundCache(const ClipTable& soundCache);
    static const ClipTable& AudioClipsByName() { return _AudioClipsByName(); }

    // The value at "audio/" + audioKey in the story's cached string table.
    static std::optional<std::string> GetLocalizedStoryAudioFileName(int storyId,
                                                                     const std::string& audioKey);

    engine::AudioSource& musicPlayer() { return _musicPlayer; }
    engine::AudioSource& narrationPlayer() { return _narrationPlayer; }

    // Template data: the music player loops (on by default).
    void SetMusicLoops(bool loop) { _musicPlayer.SetLoop(loop); }

    // Empties the named-sound cache and forgets the controller (tests).
    static void ResetForTests();

    std::string TypeName() const override { return "SoundController"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static ClipTable& _AudioClipsByName();
    static SoundController& Require(const char* operation);
    static bool NarrationEnabled();
    static bool BackgroundMusicEnabled();

    void OnNarrationEnabledChanged(bool newValue);
    void OnBackgroundMusicEnabledChanged(bool newValue);

    static inline engine::Ref<SoundController> _instance{};
    engine::AudioSource _musicPlayer;
    engine::AudioSource _narrationPlayer;
    engine::ScopedSubscription<bool> _narrationSubscription;
    engine::ScopedSubscription<bool> _musicSubscription;
};

} // namespace marivel
