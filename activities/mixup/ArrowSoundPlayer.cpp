/*
 * Fills an empty source from the cache before playing, so a clip already set wins over `clipName`;
 * with neither, it warns and stays silent.
 */
#include "activities/mixup/ArrowSoundPlayer.h"

#include "core/assets/AssetManager.h"
#include "engine/core/Log.h"

namespace marivel::mixup {

void ArrowSoundPlayer::PlayAudioClip() {
    if (!source.Clip() && !clipName.empty()) {
        source.SetClip(AssetManager::GetCachedAudioClip(clipName));
    }
    if (!source.Clip()) {
        engine::Log::Warning("ArrowSoundPlayer: no clip \"" + clipName + "\" to play");
        return;
    }
    source.Play();
}

} // namespace marivel::mixup
