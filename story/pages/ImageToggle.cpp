#include "story/pages/ImageToggle.h"

#include "core/WindowManager.h"
#include "core/sound/SoundController.h"
#include "engine/core/GameObject.h"

namespace marivel {

void ImageToggle::OnEnable() {
    // Each enable caches afresh; the manager of the previous enable was
    // disposed when the toggle was disabled.
    DisposeAssets();
    assetManager = std::make_unique<AssetManager>();
    StartRoutine(assetManager->CacheAudioClip(soundFile));
}

void ImageToggle::OnDisable() {
    DisposeAssets();
}

void ImageToggle::OnDestroy() {
    DisposeAssets();
}

void ImageToggle::DisposeAssets() {
    if (assetManager) {
        assetManager->Dispose();
        assetManager.reset();
    }
}

void ImageToggle::ToggleImages() {
    if (WindowManager::modalDialogOpen) {
        return;
    }
    for (const auto& object : gameObjects) {
        if (engine::GameObject* o = object.Get()) {
            o->SetActive(!o->activeSelf());
        }
    }
    SoundController::PlayOneShot(AssetManager::GetCachedAudioClip(soundFile));
}

} // namespace marivel
