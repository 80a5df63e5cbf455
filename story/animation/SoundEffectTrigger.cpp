/*
 * Caches the named clips when enabled, plays them together on request and disposes of the asset
 * manager when disabled.
 */
#include "story/animation/SoundEffectTrigger.h"

#include "core/sound/SoundController.h"

namespace marivel::story {

void SoundEffectTrigger::OnEnable() {
    _assetManager = std::make_unique<AssetManager>();
    StartRoutine(CacheClips());
}

void SoundEffectTrigger::OnDisable() {
    if (_assetManager) {
        _assetManager->Dispose();
        _assetManager.reset();
    }
}

engine::Routine<> SoundEffectTrigger::CacheClips() {
    // Copied, so a change to clipsToPlay during a wait cannot upset the loop.
    const std::vector<std::string> names = clipsToPlay;
    for (const std::string& name : names) {
        // OnDisable may have reset the manager during the previous wait.
        if (!_assetManager) {
            co_return;
        }
        co_await _assetManager->CacheAudioClip(name);
    }
}

void SoundEffectTrigger::PlayMyClip() {
    for (const std::string& name : clipsToPlay) {
        SoundController::PlayOneShot(AssetManager::GetCachedAudioClip(name));
    }
}

} // namespace marivel::story
