/*
 * Loads a screen's named clips from the content catalog and publishes them to SoundController.
 * Awake starts one load per entry, and each successful one fills the local table, which is added
 * to the shared cache on enable and taken out on disable. The handles are kept so that OnDestroy
 * can release them.
 */
#include "core/sound/SoundCacher.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Log.h"

namespace marivel {

void SoundCacher::Awake() {
    auto& catalog = engine::ContentCatalog::Instance();
    // A load may complete after the component is gone; the Ref then tests as empty, where a
    // captured this would dangle.
    engine::Ref<SoundCacher> self(this);
    for (const Entry& entry : clips) {
        std::string name = entry.name;
        _loads.push_back(catalog.Load(
            entry.clip.key, engine::AssetType::AudioClip, [self, name](const engine::AssetHandle& handle) {
                if (!self) {
                    return;
                }
                auto clip = handle->Succeeded() ? handle->Get<engine::AudioClip>() : nullptr;
                if (!clip) {
                    engine::Log::Warning("Sound \"" + name + "\" of " + self->name() +
                                         " could not be loaded: " + handle->Error());
                    return;
                }
                // Only the new clip is published; those loaded earlier are handled by their own
                // callbacks or by OnEnable.
                SoundController::ClipTable added;
                added.Add(name, clip);
                self->_localAudioClipsByName.Add(name, clip);
                // While the component is disabled the clip waits in the local table, and the next
                // OnEnable publishes it.
                if (self->isActiveAndEnabled()) {
                    SoundController::AddToSoundCache(added);
                }
            }));
    }
}

void SoundCacher::OnDestroy() {
    auto& catalog = engine::ContentCatalog::Instance();
    for (auto& load : _loads) {
        catalog.Release(load);
    }
    _loads.clear();
}

} // namespace marivel
