/*
 * Caches one sound through an asset manager that the component owns, and plays it on demand. The
 * first OnEnable starts the load, Play looks the clip up by name in the static cache, and
 * OnDestroy gives the manager up. A Play that finds no cached clip only logs a warning.
 */
#include "core/sound/PlaySoundEffect.h"

#include "core/sound/SoundController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace marivel {

void PlaySoundEffect::OnEnable() {
    // Enabling the component again keeps the first manager, so the load is started once; disabling
    // does not release it.
    if (_assetManager) {
        return;
    }
    _assetManager = std::make_unique<AssetManager>();
    StartRoutine(_assetManager->CacheAudioClip(audioClipName));
}

void PlaySoundEffect::Play() {
    auto clip = AssetManager::GetCachedAudioClip(audioClipName);
    if (!clip) {
        engine::Log::Warning("PlaySoundEffect wants to play the audio clip '" + audioClipName +
                             "', but the AssetManager doesn not have the clip chached.");
        return;
    }
    double now = engine::Time::time();
    // With a clip of length 2 accepted at 10, a call at 11.5 is refused and one at 12 plays. A
    // refused call leaves lastPlayTime alone, so it does not extend the wait.
    if (now < lastPlayTime + clip->Length()) {
        engine::Log::Warning("PlaySoundEffect wants to play the audio clip '" + audioClipName +
                             "', but not enough time has passed for the clip to finish playing from a "
                             "previous trigger.");
        return;
    }
    SoundController::PlayOneShot(clip);
    lastPlayTime = now;
}

void PlaySoundEffect::OnDestroy() {
    if (_assetManager) {
        _assetManager->Dispose();
        _assetManager.reset();
    }
}

} // namespace marivel
