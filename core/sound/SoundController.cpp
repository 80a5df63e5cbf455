/*
 * Routes one-shots, narration and music to the engine's audio, taking clips from the named-sound
 * cache, which SoundCacher tables fill, or from the asset manager's cache. Static calls reach the
 * two players through _instance, which Awake sets, so a controller has to be awake before
 * narration is played. The user's switches act twice: they are read before a static call starts a
 * player, and their change events stop narration or stop and start music.
 */
#include "core/sound/SoundController.h"

#include "core/LocalizationManager.h"
#include "core/assets/AssetManager.h"
#include "core/services/IUserSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"

#include <stdexcept>

namespace marivel {

// A function-local static is built on first use, so tables can be added without depending on the
// order of static initialisation.
SoundController::ClipTable& SoundController::_AudioClipsByName() {
    static ClipTable cache;
    return cache;
}

void SoundController::Awake() {
    _instance = engine::Ref<SoundController>(this);
    // Held by the controller, so they end when it is destroyed.
    IUserSettings& settings = Link<IUserSettings>::Get();
    // The events come from the settings service linked at this moment; a later Link::Use does not
    // move the subscriptions to the new service.
    _narrationSubscription = engine::ScopedSubscription<bool>(
        settings.NarrationEnabledChanged(), [this](bool value) { OnNarrationEnabledChanged(value); });
    _musicSubscription =
        engine::ScopedSubscription<bool>(settings.BackgroundMusicEnabledChanged(),
                                         [this](bool value) { OnBackgroundMusicEnabledChanged(value); });
}

void SoundController::OnDestroy() {
    _narrationSubscription.Reset();
    _musicSubscription.Reset();
}

// Switching narration on starts nothing here; the next PlayNarration reads the switch itself.
void SoundController::OnNarrationEnabledChanged(bool newValue) {
    if (!newValue && _narrationPlayer.IsPlaying()) {
        _narrationPlayer.Stop();
    }
}

void SoundController::OnBackgroundMusicEnabledChanged(bool newValue) {
    // A track chosen while music was off is still held by the player, so switching music on starts
    // it; without a clip there is nothing to start.
    if (newValue && _musicPlayer.Clip()) {
        _musicPlayer.Play();
    } else {
        StopMusicTrack();
    }
}

// Without the settings (a program without user data) both switches are on,
// as they are in fresh settings.
bool SoundController::NarrationEnabled() {
    return Link<IUserSettings>::Get().IsNarrationEnabled();
}

bool SoundController::BackgroundMusicEnabled() {
    return Link<IUserSettings>::Get().IsBackgroundMusicEnabled();
}

// Turns a missing controller into an exception that names the operation. PlayMusicTrack and
// StopMusicTrack test _instance themselves, because for them a missing controller means doing
// nothing.
SoundController& SoundController::Require(const char* operation) {
    SoundController* controller = _instance.Get();
    if (!controller) {
        throw std::logic_error(std::string("SoundController.") + operation + " needs a sound controller");
    }
    return *controller;
}

void SoundController::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) {
        return;
    }
    engine::Camera* listener = engine::Camera::main();
    // Without a main camera there is no listener to follow, so the sound is placed at a
    // value-initialised position instead of being dropped.
    engine::Vec3 at = listener ? listener->transform().position() : engine::Vec3{};
    engine::AudioSystem::PlayClipAtPoint(clip, at, 1.0f);
}

void SoundController::PlaySound(const std::string& name) {
    PlayOneShot(GetAudioClipByName(name));
}

std::shared_ptr<engine::AudioClip> SoundController::GetAudioClipByName(const std::string& name) {
    // Get raises an error for an unknown name, so PlaySound fails loudly, while PlayCatalogSound
    // passes a null clip on to PlayOneShot, which ignores it.
    return _AudioClipsByName().Get(name);
}

void SoundController::PlayCatalogSound(const std::string& name) {
    PlayOneShot(AssetManager::GetCachedAudioClip(name));
}

engine::AudioSource& SoundController::PlayNarration(const std::string& name) {
    SoundController& controller = Require("PlayNarration");
    // The clip is set before the switch is read, so the returned source holds the new clip even
    // when narration is off and nothing starts.
    controller._narrationPlayer.SetClip(AssetManager::GetCachedAudioClip(name));
    if (NarrationEnabled()) {
        controller._narrationPlayer.Play();
    }
    return controller._narrationPlayer;
}

void SoundController::PlayMusicTrack(const std::string& name) {
    SoundController* controller = _instance.Get();
    if (!controller) {
        return;
    }
    // The new track replaces the old one even while music is off, so that switching music on, or
    // PlayCurrentMusicTrack, later plays this one.
    controller->_musicPlayer.SetClip(AssetManager::GetCachedAudioClip(name));
    if (BackgroundMusicEnabled()) {
        controller->_musicPlayer.Play();
    }
}

void SoundController::StopMusicTrack() {
    SoundController* controller = _instance.Get();
    if (controller && controller->_musicPlayer.IsPlaying()) {
        controller->_musicPlayer.Stop();
    }
}

void SoundController::PlayCurrentMusicTrack() {
    SoundController& controller = Require("PlayCurrentMusicTrack");
    // Both conditions matter: the switch may be off, or no track may have been chosen yet.
    if (BackgroundMusicEnabled() && controller._musicPlayer.Clip()) {
        controller._musicPlayer.Play();
    }
}

void SoundController::StopAllAudio() {
    SoundController& controller = Require("StopAllAudio");
    controller._narrationPlayer.Stop();
    controller._musicPlayer.Stop();
}

void SoundController::AddToSoundCache(const ClipTable& soundCache) {
    _AudioClipsByName().AddOtherDictionaryKVPs(soundCache);
}

void SoundController::RemoveFromSoundCache(const ClipTable& soundCache) {
    _AudioClipsByName().RemoveOtherDictionaryKVPs(soundCache);
}

std::optional<std::string> SoundController::GetLocalizedStoryAudioFileName(int storyId,
                                                                           const std::string& audioKey) {
    // The prefix is added here, so callers pass the bare key: "intro" is looked up as
    // "audio/intro".
    return LocalizationManager::GetStoryValueDirectly(storyId, "audio/" + audioKey);
}

// Clears only the static state that would carry over from one test to the next; a controller that
// still exists keeps its players and subscriptions.
void SoundController::ResetForTests() {
    _AudioClipsByName() = ClipTable{};
    _instance = {};
}

} // namespace marivel
